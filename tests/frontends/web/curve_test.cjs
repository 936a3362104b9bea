// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures for those who do not see them, in Debian's Chromium
// (headless, puppeteer-core): the first screen's words before any key, each
// picture's description in the accessibility tree (the cubic's zeros, high
// and low points; the integral's bounds and area; the complex vectors' tips;
// the animation's circle after a move), the farewell, the field being typed
// named; the explorer stepped along the curve, every y checked against the
// formula, Page Down landing on the next special point; "Kurve anhören" in
// the page's recording, about five seconds with a pitch that rises, falls
// and rises as the cubic does.
//
//   node curve_test.cjs WEB_DIR

const fs = require('fs');
const os = require('os');
const path = require('path');
const { check, serve, launch, runTests, watchStalls, watched } = require('./page_harness.cjs');

const [webDir] = process.argv.slice(2);
const namedKeys = { Enter: 'Enter', Space: 'Space', Esc: 'Escape' };
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
// f(x) = 0.5x³ − 6x at precision 9.
const cubic = (x) => 0.5 * x * x * x - 6 * x;
const cubicKeys = ' 10.5{Enter}0{Enter}-6{Enter}0{Enter}9';

async function open(browser, url, downloads) {
  const page = await browser.newPage();
  await watchStalls(page);
  page.errors = [];
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['de-DE', 'de'] });
  });
  if (downloads) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.quadrixPage && Module.quadrixPage.reading !== undefined
    && document.getElementById('picture').width > 0, { timeout: 30000 });
  return page;
}

async function settled(page) {
  await page.waitForFunction(() => !Module.quadrixPage.replaying && Module.quadrixPage.waitingForKey
    && Module.quadrixPage.reading !== null, { timeout: 60000, polling: 20 });
}

async function typeScript(page, script) {
  await watched(page, `typing "${script}"`, (async () => {
    for (const [, name, ch] of script.matchAll(/\{(\w+)\}|(.)/gu)) {
      if (name) await page.keyboard.press(namedKeys[name]); else await page.keyboard.type(ch);
    }
    await settled(page);
  })());
}

async function treeTexts(page) {
  const session = await page.createCDPSession();
  const { nodes } = await watched(page, 'the accessibility tree', session.send('Accessibility.getFullAXTree'));
  await session.detach();
  const texts = [];
  for (const node of nodes) {
    if (node.ignored) continue;
    for (const field of [node.name, node.value]) if (field && field.value) texts.push(String(field.value));
  }
  return texts;
}

async function inTree(page, label, wanted) {
  const texts = await treeTexts(page);
  for (const text of wanted) check(texts.some((t) => t.includes(text)), `${label}: "${text}" is in the accessibility tree`);
}

async function axeFindings(page, label) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) await page.evaluate(axeSource);
  const violations = await watched(page, `axe-core on the ${label}`, page.evaluate(async () => (await axe.run(document,
    { resultTypes: ['violations'] })).violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)));
  check(violations.length === 0, `${label}: axe-core finds nothing serious or critical`, violations.join('; '));
}

const announced = (page) => page.evaluate(() => Module.quadrixPage.announced);
const said = (page) => page.evaluate(() => Module.quadrixPage.explorerSaid);
// "x = −3,46; y = 0,00; Nullstelle" → { x, y, rest }
function parseSaid(text) {
  const number = (s) => Number(s.replace('\u2212', '-').replace(',', '.'));
  const match = /^x = ([^;]+); y = ([^;]+)(?:; (.*))?$/u.exec(text);
  return match ? { x: number(match[1]), y: number(match[2]), rest: match[3] || '' } : null;
}

async function testStartAndEnd(browser, url) {
  const page = await open(browser, url);
  await page.waitForFunction(() => Module.quadrixPage.reading
    && Module.quadrixPage.reading.rows.some((row) => row.includes('präsentiert das Matheprogramm')), { timeout: 30000 });
  await inTree(page, 'title before any key', ['präsentiert das Matheprogramm', 'Press RETURN to start']);
  const order = await page.evaluate(() => {
    const keypad = document.getElementById('keypad');
    const mirror = document.getElementById('mirror');
    return Boolean(keypad) && Boolean(mirror.compareDocumentPosition(keypad) & Node.DOCUMENT_POSITION_FOLLOWING);
  });
  check(order, 'the screen text comes before the keypad in the DOM');
  // SPACE at the title: the disclaimer is read even when its key was typed ahead.
  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module.quadrixPage.reading.rows.some((row) => row.startsWith('WICHTIG')),
    { timeout: 30000 });
  check(true, 'the disclaimer is read out');
  await settled(page);
  // A form of two columns: the field being typed is named.
  await typeScript(page, '11{Enter}-3{Enter}0{Enter}5');
  const field = await announced(page);
  check(field.length === 1 && field[0] === 'Eingabefeld Parameter d: 5', 'the two-column form names the field being typed',
    JSON.stringify(field));
  // Read once: the live region empties itself, and the mirror keeps the text.
  await page.waitForFunction(() => document.getElementById('announce').children.length === 0, { timeout: 15000 })
    .then(() => check(true, 'the live region is emptied once read out'),
      () => check(false, 'the live region is emptied once read out'));
  await typeScript(page, '{Enter}{Esc}');
  await page.close();

  const farewell = await open(browser, url);
  await typeScript(farewell, ' ');
  await farewell.keyboard.type('0');
  await farewell.waitForSelector('#notice:not([hidden])', { timeout: 30000 });
  await farewell.waitForFunction(() => Module.quadrixPage.reading.rows.some((row) => row.includes('au revoir')),
    { timeout: 30000 });
  await inTree(farewell, 'the end', ['au revoir']);
  check(farewell.errors.length === 0, 'start and end: no errors in the console', farewell.errors.join(' | '));
  await farewell.close();
}

async function testDescriptions(browser, url) {
  const cases = [
    ['integral', ' 21{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}-1{Enter}1{Enter}{Space}3',
      ['f(x) = 1.00x^5 + 2.00x^4 + 3.00x^3 + 4.00x^2 + 5.00x + 6.00', 'Integralgrenzen rot markiert bei x = -1.00 und x = 1.00',
        'Das Integral von -1.00 nach 1.00 beträgt: 15.47']],
    ['complex', ' 83{Enter}4{Enter}5{Enter}6{Enter}a{Space}',
      ['Zeiger z1 (grün) zur Spitze (3.00|4.00)', 'Zeiger z2 (rot) zur Spitze (5.00|6.00)',
        'Ergebnis z (gelb) zur Spitze (8.00|10.00)']],
    ['animation', ' 96', ['Kreis um (0.12|0.00), Radius 50 Bildpunkte']],
    ['signum', ' 7', ['Gelb: abs x']],
  ];
  for (const [label, keys, wanted] of cases) {
    const page = await open(browser, url);
    await typeScript(page, keys);
    await inTree(page, label, wanted);
    // A picture after a picture (the animation's move) is announced a moment later.
    const spoken = await page.waitForFunction((all) => {
      const text = Module.quadrixPage.announced.join('\n');
      return all.every((w) => text.includes(w)) && text;
    }, { timeout: 10000, polling: 50 }, wanted).then((h) => h.jsonValue()).catch(async () => (await announced(page)).join('\n'));
    check(wanted.every((w) => spoken.includes(w)), `${label}: the live region announces the description`, spoken);
    await page.close();
  }
}

async function testCubic(browser, url) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrix-curve-'));
  const page = await open(browser, url, downloads);
  await typeScript(page, cubicKeys);
  const description = ['f(x) = 0.50x^3 + 0.00x^2 + -6.00x + 0.00', 'Nullstelle bei x = -3.46', 'Nullstelle bei x = 0.00',
    'Nullstelle bei x = 3.46', 'Hochpunkt (-2.00|8.00)', 'Tiefpunkt (2.00|-8.00)', 'Wendepunkt (0.00|0.00)',
    'Bei x = -4.56 kommt die Kurve unten ins Bild', 'Bei x = 4.55 verlässt die Kurve das Bild oben'];
  await inTree(page, 'cubic plot', description);
  await inTree(page, 'cubic plot', ['Kurve erkunden', 'Kurve anhören']);
  await axeFindings(page, 'plot with the explorer');

  // The explorer: from x = 0, column by column, each y the formula's.
  await page.focus('#explorer');
  let bad = [];
  let previous = parseSaid(await said(page));
  check(previous && previous.x === 0 && previous.rest.includes('Nullstelle'), 'the explorer starts at x = 0, a zero',
    await said(page));
  for (let i = 0; i < 60; ++i) {
    await page.keyboard.press('ArrowRight');
    const now = parseSaid(await said(page));
    if (!now || Math.abs(now.x - previous.x - 0.04) > 1e-9 || Math.abs(now.y - cubic(now.x)) > 0.0051) bad.push(await said(page));
    previous = now;
  }
  check(bad.length === 0, 'Right steps x by one pixel column and says the formula\'s y', bad.join(' | '));
  await page.keyboard.down('Shift');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.up('Shift');
  const unit = parseSaid(await said(page));
  check(unit && Math.abs(unit.x - previous.x - 1) < 1e-9 && Math.abs(unit.y - cubic(unit.x)) <= 0.0051,
    'Shift+Right steps by one unit', await said(page));
  await page.keyboard.press('Home');
  check((await said(page)).startsWith('x = \u221212,00; y = \u2212792,00') && (await said(page)).endsWith('außerhalb des Bildes'),
    'Home goes to the left edge, outside the picture', await said(page));
  const jumps = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('PageDown');
    jumps.push(await said(page));
  }
  check(JSON.stringify(jumps) === JSON.stringify(['x = \u22123,46; y = 0,00; Nullstelle', 'x = \u22122,00; y = 8,00; Hochpunkt',
    'x = 0,00; y = 0,00; Nullstelle, Wendepunkt']), 'Page Down lands on the next zero, high point, …', jumps.join(' | '));
  await page.keyboard.press('PageUp');
  check(await said(page) === 'x = \u22122,00; y = 8,00; Hochpunkt', 'Page Up goes back to the previous point', await said(page));
  // Escape leaves it; the program still waits on its plot, and takes SPACE as before.
  await page.keyboard.press('Escape');
  check(await page.evaluate(() => document.activeElement.id !== 'explorer' && Module.quadrixPage.reading.graphics),
    'Escape leaves the explorer and the plot stays');

  // "Kurve anhören" in the recording, once the explorer's last tone is over.
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.click('#record');
  // The bar shows once the keyboard reaches it.
  await page.focus('#listen');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.quadrixPage.listening, { timeout: 10000 });
  await page.waitForFunction(() => !Module.quadrixPage.listening, { timeout: 30000, polling: 50 });
  await page.click('#record');
  const file = path.join(downloads, 'quadrix-aufnahme-0001.webm');
  for (let i = 0; i < 600 && !fs.existsSync(file); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
  await new Promise((resolve) => setTimeout(resolve, 500));  // the download complete
  const heard = fs.existsSync(file) ? await pitchTrack(page, fs.readFileSync(file)) : null;
  check(heard && heard.soundSeconds > 4.5 && heard.soundSeconds < 6,
    `"Kurve anhören" sounds for about five seconds in the recording (${heard && heard.soundSeconds.toFixed(2)} s)`);
  const shape = heard && riseFallRise(heard.pitches);
  check(Boolean(shape), `its pitch rises, falls and rises as the cubic does (${heard && heard.pitches.map(Math.round).join(' ')} Hz)`);
  check(heard && heard.panned, 'it is panned from left to right');
  await page.keyboard.press('Space');
  await settled(page);
  check(!(await page.evaluate(() => Module.quadrixPage.reading.graphics)), 'SPACE goes on in the program as before');
  check(await page.$eval('#curve-bar', (bar) => bar.hidden), 'the curve\'s controls go with the plot');
  check(page.errors.length === 0, 'cubic: no errors in the console', page.errors.join(' | '));
  await page.close();
  fs.rmSync(downloads, { recursive: true, force: true });
}

// The recording's sound decoded in the page: how long it sounds, and the
// pitch (zero crossings) of each 0.1 s where the tone is loud.
async function pitchTrack(page, bytes) {
  return page.evaluate(async (base64) => {
    const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const context = new OfflineAudioContext(1, 48000, 48000);
    const audio = await context.decodeAudioData(data.buffer);
    // Both channels, and their sum for the pitch (the sound is panned).
    const left = audio.getChannelData(0), right = audio.getChannelData(audio.numberOfChannels - 1);
    const samples = left.map((l, i) => l + right[i]), rate = audio.sampleRate;
    const energy = (channel, from, to) => channel.slice(from, to).reduce((sum, v) => sum + v * v, 0);
    const window = Math.round(rate / 10);
    let first = -1, last = -1;
    const tone = [];  // per window: its pitch where the tone is loud, else null
    for (let start = 0; start + window <= samples.length; start += window) {
      let sum = 0, crossings = 0;
      for (let i = start; i < start + window; ++i) {
        sum += samples[i] * samples[i];
        if (i > start && (samples[i - 1] < 0) !== (samples[i] < 0)) ++crossings;
      }
      const rms = Math.sqrt(sum / window);
      if (rms > 0.005) { if (first < 0) first = start; last = start + window; }
      tone.push(rms > 0.04 ? crossings / 2 * 10 : null);
    }
    // Where it sounds, the first second against the last: left, then right.
    const second = Math.round(rate);
    const panned = energy(left, first, first + second) > 4 * energy(right, first, first + second)
      && energy(right, last - second, last) > 4 * energy(left, last - second, last);
    // The pitch where the tone sounds on both sides of a window too (not
    // where noise and tone meet).
    const pitches = tone.filter((t, i) => i > 0 && i + 1 < tone.length && tone[i - 1] && tone[i + 1] && t).map((t) => t);
    return { soundSeconds: (last - first) / rate, pitches, panned };
  }, bytes.toString('base64'));
}

// Rising to a top, falling to a bottom, rising again, each by a fifth at least.
function riseFallRise(pitches) {
  if (pitches.length < 8) return false;
  const half = Math.floor(pitches.length / 2);
  const top = pitches.slice(0, half).indexOf(Math.max(...pitches.slice(0, half)));
  const bottom = half + pitches.slice(half).indexOf(Math.min(...pitches.slice(half)));
  const end = pitches[pitches.length - 1];
  return pitches[0] * 1.5 < pitches[top] && pitches[bottom] * 1.5 < pitches[top] && pitches[bottom] * 1.5 < end;
}

runTests('curve', async () => {
  const server = await serve(webDir);
  const browser = await launch(['--autoplay-policy=no-user-gesture-required']);
  const served = `http://127.0.0.1:${server.address().port}/quadrix.html`;
  try {
    await testStartAndEnd(browser, served);
    await testDescriptions(browser, served);
    await testCubic(browser, served);
  } finally {
    await browser.close();
    server.close();
  }
});
