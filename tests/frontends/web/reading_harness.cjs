// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the page's reading share (access_test.cjs,
// curve_test.cjs): opening the page in a browser language, typing a key
// script and waiting for the program, the accessibility tree, axe-core.

const fs = require('fs');
const { check, watchStalls, watched } = require('./page_harness.cjs');

const namedKeys = { Enter: 'Enter', Space: 'Space', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab' };
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The page with its errors gathered in page.errors; downloads into a folder when given.
async function open(browser, url, { english = false, downloads = null } = {}) {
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
  if (downloads) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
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

const announced = (page) => page.evaluate(() => Module.quadrixPage.announced);

module.exports = { open, settled, typeScript, treeTexts, inTree, axeFindings, announced };
