// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a phone and a tablet without a keyboard: Chromium with touch
// emulation runs a whole session by tapping the on-screen keypad only, and
// turns the device between portrait and landscape from stop to stop. At each
// stop the program's picture is the native program's for the keys so far,
// and the keypad, the screen and the page fit the viewport without covering
// each other or scrolling. Also: sound from the first tap, no zoom from a
// double tap, a held key repeating, the keypad hidden and shown by its button.
//
// On every screen size from a small phone to a tablet, upright and turned,
// taps alone reach the factorial of 5 and a curve discussion's plot (its
// first coefficient typed with the E key); every key lies inside the
// viewport and measures 40 px at least, the screen takes the full width
// upright and at least 45 % of it turned, and nothing moves by itself while
// the page loads (layout shifts measured by a PerformanceObserver).
//
//   node touch_test.cjs SITE_DIR NATIVE_PROGRAM DRV_DIR
// QUADRIX_LAYOUT_SHOTS=DIR also saves screenshots of both layouts there.

const fs = require('fs');
const path = require('path');
const harness = require('./page_harness.cjs');

const { check } = harness;
const [siteDir, nativeProgram, drvDir] = process.argv.slice(2);
const shotsDir = process.env.QUADRIX_LAYOUT_SHOTS;

const devices = [
  { name: 'phone', width: 390, height: 844, scale: 3 },
  { name: 'tablet', width: 768, height: 1024, scale: 2 },
];
// Each size upright and turned.
const screenSizes = [[320, 480], [320, 568], [300, 740], [360, 640], [390, 844], [768, 1024]];
const kMaxLayoutShift = 0.05;

// The session, stop by stop: what the fingers do, giving the keys they typed
// (headless key script syntax); the stops take turns in portrait and landscape.
const session = [
  ['the menu', (pad) => pad.type(' ')],
  ['the curve discussion of 0.5x³ − x² − 2x + 1, typed with a decimal comma',
    (pad) => pad.type('10,5{Enter}-1{Enter}-2{Enter}1{Enter}')],
  ['its precision-9 plot', (pad) => pad.type('9')],
  ['the menu after SPACE', (pad) => pad.type('{Space}')],
  ['the trigonometry table', (pad) => pad.type('52{Enter}')],
  ['its sine curve', (pad) => pad.type('s5{Enter}')],
  ['the complex product, entered with Strg+F and Strg+D',
    (pad) => pad.type('{Space}81,5{Enter}{Ctrl-F}{Enter}-1{Enter}{Ctrl-D}{Ctrl-F}{Enter}m')],
  ['its vectors', (pad) => pad.type('{Space}')],
  ['the animation', (pad) => pad.type('{Space}9')],
  ['the circle moved with the pad, 8 double-tapped', async (pad) => (await pad.type('462+')) + (await pad.doubleTap('8'))],
  ['the circle moved by a held 6', (pad) => pad.hold('6', 1300)],
  ['the menu after Q', (pad) => pad.type('q')],
  ['the end', (pad) => pad.type('0')],
];

// The keypad key of a key script's token: a character, or {Name}.
const named = { Enter: ['Enter'], Space: [' '], Esc: ['Escape'], Backspace: ['Backspace'],
                'Ctrl-D': ['d', true], 'Ctrl-F': ['f', true] };
const tokens = (script) => [...script.matchAll(/\{([\w-]+)\}|(.)/gu)].map(([, name, ch]) => (name ? named[name] : [ch]));

function fingers(page, client) {
  async function centreOf(key, ctrl = false) {
    const centre = await page.evaluate((key, ctrl) => {
      const button = [...document.querySelectorAll('#keypad .key')]
        .find((b) => b.dataset.key === key && ('ctrl' in b.dataset) === ctrl);
      if (!button) return null;
      const box = button.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }, key, ctrl);
    if (!centre) throw new Error(`no key ${ctrl ? 'Strg+' : ''}${key} on the keypad`);
    return centre;
  }
  const touch = (type, points) => client.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  async function tapAt(point) { await touch('touchStart', [point]); await touch('touchEnd', []); }
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const pressed = () => page.evaluate(() => window.keysPressed.length);
  // The keys the page must have had so far, as "Strg+d" or "d": a touch
  // reaches the page's handlers after the browser has taken it, so a check
  // waits for them.
  const expected = [];
  const name = (key, ctrl) => (ctrl ? `Strg+${key}` : key);
  return {
    tapAt,
    async type(script) {
      for (const [key, ctrl] of tokens(script)) { await tapAt(await centreOf(key, ctrl)); expected.push(name(key, ctrl)); }
      return script;
    },
    async doubleTap(key) {
      const point = await centreOf(key);
      await tapAt(point); await pause(60); await tapAt(point);
      expected.push(key, key);
      return key + key;
    },
    // Holds a key down; gives as many of it as the page typed.
    async hold(key, ms) {
      await this.settled();
      const typed = expected.length;
      await touch('touchStart', [await centreOf(key)]);
      await pause(ms);
      await touch('touchEnd', []);
      await pause(200);
      const repeats = await pressed() - typed;
      await pause(300);
      const later = await pressed() - typed;
      for (let i = 0; i < later; ++i) expected.push(key);
      check(repeats >= 4 && repeats <= 2 + Math.ceil((ms - 500) / (1000 / 10.9)) && later === repeats,
        `a ${key} held for ${ms} ms typed ${repeats} times and stopped when the finger lifted (${later})`);
      return key.repeat(later);
    },
    // Waits for the keys tapped so far; throws when the page had others.
    async settled() {
      await page.waitForFunction((count) => window.keysPressed.length >= count, { timeout: 10000 }, expected.length);
      const got = await page.evaluate(() => window.keysPressed);
      if (got.join(' ') !== expected.join(' ')) throw new Error(`tapped ${expected.join(' ')}, the page had ${got.join(' ')}`);
    },
  };
}

// Turns the device; a finger finds the keys where the next frame shows them.
async function emulate(page, client, device, landscape) {
  const [width, height] = landscape ? [device.height, device.width] : [device.width, device.height];
  await client.send('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor: device.scale, mobile: true,
    screenOrientation: landscape ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
  });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Where the screen, the keypad and its keys lie; what does not fit.
async function layoutFaults(page, landscape) {
  return page.evaluate((landscape) => {
    const box = (element) => element.getBoundingClientRect();
    const view = box(document.getElementById('view')), keypad = document.getElementById('keypad');
    const pad = box(keypad);
    const scroller = document.scrollingElement;
    // The layout viewport, which a page wider than the screen would widen.
    const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
    const faults = [];
    if (keypad.hidden || pad.width === 0) faults.push('the keypad is hidden');
    const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= width + 0.5 && r.bottom <= height + 0.5;
    if (!inside(view)) faults.push('the screen leaves the viewport');
    if (!inside(pad)) faults.push('the keypad leaves the viewport');
    const apart = landscape ? pad.left >= view.right - 0.5 : pad.top >= view.bottom - 0.5;
    if (!apart) faults.push(`the keypad is not ${landscape ? 'beside' : 'below'} the screen`);
    if (!landscape && view.width < width - 1) faults.push(`the screen is ${view.width} of ${width} px wide`);
    if (landscape && view.width < 0.45 * width) faults.push(`the screen is ${view.width} of ${width} px wide`);
    if (scroller.scrollWidth > width || scroller.scrollHeight > height) {
      faults.push(`the page is ${scroller.scrollWidth}×${scroller.scrollHeight} px in a ${width}×${height} px viewport`);
    }
    for (const key of keypad.querySelectorAll('.key')) {
      const r = box(key);
      if (r.width < 40 || r.height < 40) faults.push(`key ${key.textContent} is ${r.width}×${r.height} px`);
      if (!inside(r)) faults.push(`key ${key.textContent} leaves the viewport`);
    }
    // The header's buttons as shown: one menu button on a narrow header.
    for (const button of document.querySelectorAll('header button')) {
      const r = box(button);
      if (r.width === 0 && r.height === 0) continue;
      if (r.height < 44 || r.width < 44) faults.push(`button ${button.textContent} is ${r.width}×${r.height} px`);
      if (!inside(r)) faults.push(`button ${button.textContent} leaves the viewport`);
    }
    return faults;
  }, landscape);
}

// A new page on a device with a finger for a pointer, each key it gets
// counted (window.keysPressed) and the layout shifts that no input caused
// added up (window.layoutShift).
async function openTouchPage(browser, width, height, scale) {
  const page = await browser.newPage();
  const errors = harness.collectErrors(page);
  await page.evaluateOnNewDocument(() => {
    window.audioContexts = [];
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) { super(...args); window.audioContexts.push(this); }
    };
    window.layoutShift = 0;
    window.layoutShifts = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.hadRecentInput) continue;
        window.layoutShift += entry.value;
        window.layoutShifts.push(entry.sources.map((source) => source.node && (source.node.id || source.node.nodeName)).join('+'));
      }
    }).observe({ type: 'layout-shift', buffered: true });
  });
  const client = await page.createCDPSession();
  await client.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await client.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: true });
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('picture').width > 0, { timeout: 30000 });
  await page.evaluate(() => {
    window.keysPressed = [];
    const pressKey = Module.quadrixPage.pressKey;
    Module.quadrixPage.pressKey = (key) => {
      window.keysPressed.push(key.ctrlKey ? `Strg+${key.key}` : key.key);
      return pressKey(key);
    };
  });
  return { page, client, errors };
}

// One screen size: the factorial of 5 and a curve discussion's plot, by taps.
async function tapOnScreen(browser, native, width, height) {
  const label = `${width}×${height}`;
  const landscape = width > height;
  const { page, client, errors } = await openTouchPage(browser, width, height, 2);
  const pad = fingers(page, client);
  const faults = await layoutFaults(page, landscape);
  let keys = await pad.type(' 35{Enter}');
  await pad.settled();
  await harness.waitForKeyWait(page);
  const rows = await page.evaluate(() => Module.quadrixPage.reading.rows.join('\n'));
  const factorial = await harness.pictureDifference(page, native.picture(keys));
  keys += await pad.type(' 11e0{Enter}0{Enter}-12{Enter}0{Enter}9');
  await pad.settled();
  await harness.waitForKeyWait(page);
  const plot = await harness.pictureDifference(page, native.picture(keys));
  faults.push(...await layoutFaults(page, landscape));
  const shift = await page.evaluate(() => [window.layoutShift, window.layoutShifts.join(', ')]);
  check(faults.length === 0, `${label}: every key inside the viewport and 40 px at least, the screen ${
    landscape ? 'at least 45 % of the width' : 'across the full width'}`, [...new Set(faults)].join('; '));
  check(rows.includes('120.00') && factorial === 0 && plot === 0,
    `${label}: taps give the factorial of 5 (120.00) and the curve's plot, its coefficient typed with E`,
    `${factorial} and ${plot} pixels differ from the native pictures`);
  check(shift[0] <= kMaxLayoutShift, `${label}: the layout shifts by ${shift[0].toFixed(3)} at most ${kMaxLayoutShift}`,
    shift[1]);
  check(errors.length === 0, `${label}: no errors in the console`, errors.join(' | '));
  await page.close();
}

async function runSession(browser, native, device) {
  const { page, client, errors } = await openTouchPage(browser, device.width, device.height, device.scale);
  const warnings = [];
  page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
  check(await page.evaluate(() => !document.getElementById('keypad').hidden),
    `${device.name}: the keypad is shown at the start on a device with a finger for a pointer`);

  const pad = fingers(page, client);
  let keys = '';
  for (const [index, [what, act]] of session.entries()) {
    const landscape = index % 2 === 1;
    await emulate(page, client, device, landscape);
    keys += await act(pad);
    await pad.settled();
    if (index === 0) {
      const audio = await page.waitForFunction(() => window.audioContexts.length === 1 && audioContexts[0].state === 'running',
        { timeout: 5000 }).then(() => true, () => false);
      check(audio, `${device.name}: the first tap starts the sound`);
    }
    if (what === 'the end') await page.waitForSelector('#notice:not([hidden])', { timeout: 30000 });
    else await harness.waitForKeyWait(page);
    const differing = await harness.pictureDifference(page, native.picture(keys));
    if (differing) await harness.keepDifference(page, native.picture(keys), `touch-${device.name}-${index + 1}`);
    const faults = await layoutFaults(page, landscape);
    const orientation = landscape ? 'landscape' : 'portrait';
    check(differing === 0 && faults.length === 0,
      `${device.name} ${orientation}: ${what}${differing ? `: ${differing} pixels differ from the native picture` : ''}` +
      `${faults.length ? `: ${faults.join('; ')}` : ''}`);
    if (shotsDir && what === 'its precision-9 plot' || shotsDir && what === 'its sine curve') {
      const [width, height] = await page.evaluate(() => [innerWidth, innerHeight]);
      const shot = await client.send('Page.captureScreenshot',  // in CSS pixels, as small as a README wants
        { format: 'png', clip: { x: 0, y: 0, width, height, scale: 1 / device.scale } });
      fs.writeFileSync(path.join(shotsDir, `${device.name}-${orientation}.png`), Buffer.from(shot.data, 'base64'));
    }
    if (what.includes('double-tapped')) {
      const view = await page.evaluate(() => {
        const box = document.getElementById('view').getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
      });
      await pad.tapAt(view); await pad.tapAt(view);
      await new Promise((resolve) => setTimeout(resolve, 400));
      const scale = await page.evaluate(() => visualViewport.scale);
      check(scale === 1, `${device.name}: double taps on keys and screen do not zoom (scale ${scale})`);
    }
  }

  // The button hides the keypad, and the screen may take the room; a second tap brings it back.
  const viewWidth = () => page.evaluate(() => document.getElementById('view').getBoundingClientRect().width);
  const before = await viewWidth();
  const centreOf = (id) => page.evaluate((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return box.width ? { x: box.left + box.width / 2, y: box.top + box.height / 2 } : null;
  }, id);
  // On a narrow header the button is in the menu.
  const toggle = async () => {
    if (!await centreOf('keypad-toggle')) await pad.tapAt(await centreOf('menu'));
    await page.waitForFunction(() => document.getElementById('keypad-toggle').getBoundingClientRect().width > 0);
    await pad.tapAt(await centreOf('keypad-toggle'));
    await new Promise((resolve) => setTimeout(resolve, 100));
  };
  await toggle();
  const hidden = await page.evaluate(() => document.getElementById('keypad').hidden);
  const wider = await viewWidth();
  await toggle();
  const shownAgain = await page.evaluate(() => !document.getElementById('keypad').hidden);
  check(hidden && wider >= before && shownAgain,
    `${device.name}: "Tastenfeld" hides the keypad (the screen ${before} px wide, then ${wider} px) and shows it again`);

  const audioWarnings = warnings.filter((text) => /AudioContext/.test(text));
  check(errors.length === 0 && audioWarnings.length === 0,
    `${device.name}: no errors and no sound warnings in the console${[...errors, ...audioWarnings].map((e) => ` | ${e}`).join('')}`);
  await page.close();
}

let server;
harness.runTests('touch', async () => {
  const native = harness.nativePictures(nativeProgram, drvDir);
  server = await harness.serve(siteDir);
  server.url = `http://127.0.0.1:${server.address().port}/quadrix.html`;
  // As on a phone: sound only after the user's gesture. The layout shots
  // show the page in German, the program's language, whatever this
  // machine's locale.
  const browser = await harness.launch(['--autoplay-policy=user-gesture-required',
    ...(shotsDir ? ['--lang=de-DE', '--accept-lang=de-DE,de'] : [])]);
  try {
    if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true });
    for (const device of devices) {
      const started = Date.now();
      await runSession(browser, native, device);
      console.log(`     ${device.name}: the session took ${Date.now() - started} ms`);
    }
    for (const [width, height] of screenSizes) {
      await tapOnScreen(browser, native, width, height);
      await tapOnScreen(browser, native, height, width);
    }
  } finally {
    await browser.close();
    server.close();
    native.remove();
  }
});
