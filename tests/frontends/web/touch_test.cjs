// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a phone and a tablet without a keyboard: Chromium with touch
// emulation runs a whole session by tapping the on-screen keypad only, and
// turns the device between portrait and landscape from stop to stop. At each
// stop the program's picture is the native program's for the keys so far,
// and the keypad, the screen and the page fit the viewport without covering
// each other or scrolling. Also: sound from the first tap, no zoom from a
// double tap, a held key repeating, the keypad hidden and shown by its button.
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
    if (view.width < 200) faults.push(`the screen is only ${view.width} px wide`);
    const apart = landscape ? pad.left >= view.right - 0.5 : pad.top >= view.bottom - 0.5;
    if (!apart) faults.push(`the keypad is not ${landscape ? 'beside' : 'below'} the screen`);
    if (!landscape && view.width < width - 1) faults.push(`the screen is ${view.width} of ${width} px wide`);
    if (scroller.scrollWidth > width || scroller.scrollHeight > height) {
      faults.push(`the page is ${scroller.scrollWidth}×${scroller.scrollHeight} px in a ${width}×${height} px viewport`);
    }
    for (const key of keypad.querySelectorAll('.key')) {
      const r = box(key);
      if (r.width < 44 || r.height < 44) faults.push(`key ${key.textContent} is ${r.width}×${r.height} px`);
    }
    for (const button of document.querySelectorAll('header button')) {
      const r = box(button);
      if (r.height < 44 || r.width < 44) faults.push(`button ${button.textContent} is ${r.width}×${r.height} px`);
    }
    return faults;
  }, landscape);
}

async function runSession(browser, native, device) {
  const page = await browser.newPage();
  const errors = harness.collectErrors(page);
  const warnings = [];
  page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
  await page.evaluateOnNewDocument(() => {
    window.audioContexts = [];
    const Original = window.AudioContext;
    window.AudioContext = class extends Original {
      constructor(...args) { super(...args); window.audioContexts.push(this); }
    };
  });
  const client = await page.createCDPSession();
  await client.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await client.send('Emulation.setDeviceMetricsOverride', {
    width: device.width, height: device.height, deviceScaleFactor: device.scale, mobile: true });
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('picture').width > 0, { timeout: 30000 });
  check(await page.evaluate(() => !document.getElementById('keypad').hidden),
    `${device.name}: the keypad is shown at the start on a device with a finger for a pointer`);
  await page.evaluate(() => {
    window.keysPressed = [];
    const pressKey = Module.quadrixPage.pressKey;
    Module.quadrixPage.pressKey = (key) => {
      window.keysPressed.push(key.ctrlKey ? `Strg+${key.key}` : key.key);
      return pressKey(key);
    };
  });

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
  const toggle = async () => {
    const point = await page.evaluate(() => {
      const box = document.getElementById('keypad-toggle').getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    });
    await pad.tapAt(point);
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
  // As on a phone: sound only after the user's gesture.
  const browser = await harness.launch(['--autoplay-policy=user-gesture-required']);
  try {
    if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true });
    for (const device of devices) {
      const started = Date.now();
      await runSession(browser, native, device);
      console.log(`     ${device.name}: the session took ${Date.now() - started} ms`);
    }
  } finally {
    await browser.close();
    server.close();
    native.remove();
  }
});
