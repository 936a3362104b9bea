// SPDX-License-Identifier: GPL-3.0-or-later
// The page for everyone, in Debian's Chromium (headless, puppeteer-core):
// the screen's text in the accessibility tree and the live region, axe-core
// without serious or critical findings, the English reading aid and the
// page's English, and links that replay keys (#keys=…).
//
//   node access_test.cjs WEB_DIR NATIVE_OUTPUTS_DIR
// NATIVE_OUTPUTS_DIR/NAME/native/screen.png for the key scripts of key_scripts.tsv.

const fs = require('fs');
const path = require('path');
const {
  check, serve, launch, pictureDifference: differenceFromPng, runTests, watchStalls, watched,
} = require('./page_harness.cjs');

const [webDir, nativeDir] = process.argv.slice(2);
const keyScripts = new Map(fs.readFileSync(path.join(__dirname, 'key_scripts.tsv'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t')));
const namedKeys = { Enter: 'Enter', Space: 'Space', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab' };
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

async function open(browser, url, { english = false } = {}) {
  const page = await browser.newPage();
  await watchStalls(page);
  page.errors = [];
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  // The browser's language, as the page reads it (headless Chromium says en-US).
  await page.evaluateOnNewDocument((languages) => {
    Object.defineProperty(navigator, 'languages', { get: () => languages });
    Object.defineProperty(navigator, 'language', { get: () => languages[0] });
  }, english ? ['en-GB', 'en'] : ['de-DE', 'de']);
  await page.goto(url);
  // Keys typed before the program runs could meet a title that is not yet listening.
  await page.waitForFunction(() => window.Module && Module.quadrixPage && Module.quadrixPage.reading !== undefined
    && document.getElementById('picture').width > 0, { timeout: 30000 });
  return page;
}

// The program has typed the link's keys and waits for the user's.
async function settled(page, timeoutMs = 60000) {
  await page.waitForFunction(() => !Module.quadrixPage.replaying && Module.quadrixPage.waitingForKey
    && Module.quadrixPage.reading !== null, { timeout: timeoutMs, polling: 20 });
}

async function typeScript(page, script) {
  await watched(page, `typing "${script}"`, (async () => {
    for (const [, name, ch] of script.matchAll(/\{(\w+)\}|(.)/gu)) {
      if (name) await page.keyboard.press(namedKeys[name]); else await page.keyboard.type(ch);
    }
    await settled(page);
  })());
}

// Every name and value of the accessibility tree, as Chromium gives it.
async function treeTexts(page) {
  const session = await page.createCDPSession();
  const { nodes } = await watched(page, 'the accessibility tree', session.send('Accessibility.getFullAXTree'));
  await session.detach();
  const texts = [];
  for (const node of nodes) {
    if (node.ignored) continue;
    for (const field of [node.name, node.value, node.description]) {
      if (field && field.value) texts.push(String(field.value));
    }
  }
  return { nodes, texts };
}

async function inTree(page, label, wanted) {
  const { texts } = await treeTexts(page);
  for (const text of wanted) {
    check(texts.some((t) => t.includes(text)), `${label}: "${text}" is in the accessibility tree`);
  }
}

async function axeFindings(page, label) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) await page.evaluate(axeSource);
  const findings = page.evaluate(async () => (await axe.run(document, { resultTypes: ['violations'] })).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  const violations = await watched(page, `axe-core on the ${label}`, findings);
  check(violations.length === 0, `${label}: axe-core finds nothing serious or critical`, violations.join('; '));
}

// Differing pixels between the picture the program drew and a native PNG file.
const pictureDifference = (page, pngFile) => differenceFromPng(page, fs.readFileSync(pngFile));

const reading = (page) => page.evaluate(() => Module.quadrixPage.reading);
const announced = (page) => page.evaluate(() => Module.quadrixPage.announced);
const aidText = (page) => page.$eval('#aid', (aid) => (aid.hidden ? null : aid.textContent));

async function testReading(browser, url) {
  const page = await open(browser, url);
  await typeScript(page, keyScripts.get('menu'));
  await inTree(page, 'menu', ['Differentialrechnung ^3', 'Komplexe Zahlen', 'Bitte die gewünschte Nummer eingeben']);
  const { nodes } = await treeTexts(page);
  const canvas = nodes.find((n) => n.role && ['img', 'image'].includes(n.role.value) && n.name && n.name.value.includes('Bildschirmtext'));
  check(Boolean(canvas), 'the canvas is an image whose name points to the screen text');
  const buttons = nodes.filter((n) => n.role && n.role.value === 'button' && !n.ignored).map((n) => n.name && n.name.value);
  check(buttons.length >= 5 && buttons.every((name) => name), `every button has a name (${buttons.join(', ')})`);
  const menu = await reading(page);
  const menuAnnounced = await announced(page);
  check(menuAnnounced.every((row) => !menu.rows.some((r, i) => menu.blinking[i] && row.endsWith(r))),
    'the live region leaves out the blinking rows');
  await axeFindings(page, 'menu');

  // A form: one key changes the field being typed, and only that field is
  // announced, named by its label.
  await typeScript(page, '11{Enter}');
  const before = await reading(page);
  await typeScript(page, '-');
  const after = await reading(page);
  const changed = after.rows.map((row, i) => [row, i]).filter(([row, i]) => row !== before.rows[i] && row && !after.blinking[i]);
  const expected = changed.map(([row, i]) => (i + 1 === after.cursorRow
    ? `Eingabefeld ${after.cursorField.replace(/^Eingabe von /u, '')}` : row));
  const got = await announced(page);
  check(changed.length >= 1 && JSON.stringify(got) === JSON.stringify(expected),
    'after a key the live region holds the changed rows, the cursor row as the field being typed',
    `announced ${JSON.stringify(got)}, changed ${JSON.stringify(expected)}`);
  await typeScript(page, '3{Enter}0{Enter}0{Enter}');
  await inTree(page, 'curve discussion', ['Eingabe von Koeffizient a: 1', 'Extrempunkt 1: (2.00/-4.00)',
    'Wendepunkt: (1.00/-2.00)']);
  await axeFindings(page, 'form');

  // The English reading aid, for the results on the screen.
  check(await aidText(page) === null, 'the reading aid is off at first');
  await page.click('#english');
  const aid = await aidText(page);
  check(aid !== null && aid.includes('Input of coefficient b: -3') && aid.includes('Extreme point 1: (2.00/-4.00)')
    && aid.includes('Inflection point: (1.00/-2.00)'), 'the reading aid shows the curve discussion in English', aid);
  check(await page.$eval('#english', (b) => b.getAttribute('aria-pressed')) === 'true', 'the English switch says it is on');

  // A plot: what is drawn, and its texts.
  await typeScript(page, '9');
  await inTree(page, 'plot', ['SPACE drücken', 'Graph der Funktion']);
  check((await aidText(page)).includes('Press SPACE'), 'the reading aid reads the plot in English');
  await axeFindings(page, 'plot');
  check(page.errors.length === 0, 'no errors in the console', page.errors.join(' | '));
  await page.close();

  // The menu in English from the start.
  const menuPage = await open(browser, url);
  await typeScript(menuPage, ' ');
  await menuPage.click('#english');
  const menuAid = await aidText(menuPage);
  check(menuAid.includes('Differential calculus ^3') && menuAid.includes('Complex numbers'),
    'the reading aid shows the menu in English', menuAid);
  await menuPage.close();
}

async function testPageLanguage(browser, url) {
  const page = await open(browser, url, { english: true });
  const texts = await page.evaluate(() => ({
    help: document.getElementById('help').textContent,
    copy: document.getElementById('copy-link').textContent,
    mute: document.getElementById('mute').textContent,
    lang: document.documentElement.lang,
    mirrorLang: document.getElementById('mirror').lang,
  }));
  check(texts.help.startsWith('Keyboard as on the PC') && texts.copy === 'Copy link' && texts.mute === 'Sound off'
    && texts.lang === 'en' && texts.mirrorLang === 'de', 'an English browser gets the page\'s own texts in English',
    JSON.stringify(texts));
  // Every button and key, by its text, its name and its title, also the recorder's once it records.
  const german = /Aufnahme|Tastenfeld|Eingabe|Leer|Strg|Steuerung|Rücktaste|Komma|Punkt|Ton |Vollbild|Bildschirmfoto|kopieren|Menü|Neu starten|beenden/;
  const buttonTexts = () => page.evaluate(() => [...document.querySelectorAll('button, [role=group]')].flatMap((element) =>
    [element.textContent, element.getAttribute('aria-label'), element.title]).filter(Boolean));
  const idle = await buttonTexts();
  await page.click('#record');
  const recording = await buttonTexts();
  await page.click('#record');
  const found = [...idle, ...recording].filter((name) => german.test(name));
  check(found.length === 0 && idle.some((name) => name.includes('Keypad')) && recording.includes('Stop recording'),
    'an English browser sees no German button or key name', found.join(' | '));
  await page.close();
}

async function testLinks(browser, url, label) {
  // Typed by hand, then handed on.
  const page = await open(browser, url);
  await typeScript(page, keyScripts.get('cubic-plot-9'));
  await page.click('#copy-link');
  await page.waitForSelector('#link-box:not([hidden])');
  const link = await page.$eval('#link-field', (field) => field.value);
  check(link.includes('#keys='), `${label}: "Link kopieren" gives a link`, link);
  await page.close();

  const started = Date.now();
  const receiver = await open(browser, link);
  await settled(receiver);
  const differing = await pictureDifference(receiver, path.join(nativeDir, 'cubic-plot-9', 'native', 'screen.png'));
  check(differing === 0, `${label}: the link shows the native headless picture of its keys`, `${differing} pixels differ`);
  console.log(`     ${label}: the link's curve discussion and plot took ${Date.now() - started} ms to replay`);
  // The user goes on from there: SPACE closes the plot.
  await typeScript(receiver, '{Space}');
  check(!(await reading(receiver)).graphics, `${label}: after the link the user's keys go on`);
  check(receiver.errors.length === 0, `${label}: no errors in the console`, receiver.errors.join(' | '));
  await receiver.close();

  // A link pasted into the open page: it says so and starts again with the link's keys.
  const open2 = await open(browser, url);
  await typeScript(open2, keyScripts.get('menu'));
  // window.beforeLink marks the document that was open: the replay is a new one.
  await open2.evaluate((fragment) => { window.beforeLink = true; location.hash = fragment; },
    `#keys=${encodeURIComponent(keyScripts.get('factorial'))}`).catch(() => {});  // the page may be gone before the answer
  await open2.waitForFunction(() => !window.beforeLink && window.Module && Module.quadrixPage
    && Module.quadrixPage.typedScript && !Module.quadrixPage.replaying && Module.quadrixPage.waitingForKey,
  { timeout: 60000, polling: 20 });
  const replayed = await pictureDifference(open2, path.join(nativeDir, 'factorial', 'native', 'screen.png'));
  const said = await open2.$eval('#link-message', (m) => m.textContent);
  check(replayed === 0 && said.includes('beginnt neu'), `${label}: a link pasted into the open page says so and replays`,
    `${replayed} pixels differ; the page said "${said}"`);
  await open2.close();

  // The link's last key starts the disclaimer's tone and pause: the menu comes without them.
  const menuLink = await open(browser, `${url}#keys=%20`);
  await menuLink.evaluateOnNewDocument(() => {
    window.tonesStarted = 0;
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) { ++window.tonesStarted; return start.apply(this, args); };
  });
  await menuLink.reload();
  await settled(menuLink);
  const menuShown = await pictureDifference(menuLink, path.join(nativeDir, 'menu', 'native', 'screen.png'));
  const tones = await menuLink.evaluate(() => window.tonesStarted);
  check(menuShown === 0 && tones === 0, `${label}: #keys=%20 shows the menu without the disclaimer's tone and wait`,
    `${menuShown} pixels differ, ${tones} tones`);
  await menuLink.close();

  // Bad fragments: a notice, and the usual start.
  const bad = [
    ['an unknown key', `#keys=${encodeURIComponent(' 11{Bogus}')}`, 'ungültig'],
    // A NUL or another control character makes the whole script invalid, not its end.
    ['a NUL', '#keys=%201%00%7BBogus%7D', 'ungültig'],
    ['a NUL at the end', '#keys=%201%00', 'ungültig'],
    ['an escape character', '#keys=%201%1B%5B2J', 'ungültig'],
    ['a broken escape', '#keys=%E0%A4%A', 'nicht richtig kodiert'],
    ['more than 16 KiB', `#keys=${'1'.repeat(16 * 1024 + 1)}`, 'länger als 16 KiB'],
  ];
  for (const [what, fragment, notice] of bad) {
    const refused = await open(browser, url + fragment);
    await refused.waitForSelector('#link-box:not([hidden])', { timeout: 30000 });
    const message = await refused.$eval('#link-message', (m) => m.textContent);
    check(message.includes(notice) && message.includes('startet ohne die Tasten'), `${label}: ${what} gives a notice`, message);
    await typeScript(refused, keyScripts.get('menu'));
    const menu = await pictureDifference(refused, path.join(nativeDir, 'menu', 'native', 'screen.png'));
    const typed = await refused.evaluate(() => Module.quadrixPage.typedScript);
    check(menu === 0 && typed === ' ', `${label}: after ${what} the program starts as usual`, `${menu} pixels differ, typed ${typed}`);
    await refused.close();
  }

  // The keys without a character reach the program through the page's key
  // table, which the build makes from the program's: each comes back by its
  // name in the key scripts.
  const keys = await open(browser, `${url}#keys=%20`);
  await settled(keys);
  await watched(keys, 'the cursor, function and editing keys', (async () => {
    for (const key of ['ArrowUp', 'F2', 'End', 'Delete', 'PageDown']) await keys.keyboard.press(key);
    await settled(keys);
  })());
  const typedKeys = await keys.evaluate(() => Module.quadrixPage.typedScript);
  check(typedKeys === ' {Up}{F2}{End}{Del}{PgDn}', `${label}: the cursor, function and editing keys reach the program by their names`,
    typedKeys);
  await keys.close();
}

runTests('access', async () => {
  const server = await serve(webDir);
  const browser = await launch(['--autoplay-policy=no-user-gesture-required']);
  const served = `http://127.0.0.1:${server.address().port}/quadrix.html`;
  try {
    await testReading(browser, served);
    await testPageLanguage(browser, served);
    await testLinks(browser, served, 'served page');
    await testLinks(browser, `file://${path.resolve(webDir, 'quadrix-single.html')}`, 'single file');
  } finally {
    await browser.close();
    server.close();
  }
});
