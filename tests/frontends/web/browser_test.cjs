// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core. Loads the page from a local server on 127.0.0.1 and the
// single file from file://, types key scripts, and compares the picture the
// program drew with the native program's headless PNG; checks the screenshot
// download, the speaker's oscillator and a console free of errors.
//
// Records a short session with the page's "Aufnahme" button and plays the
// WebM it offers, and plays the native program's VP9 video of a session.
//
//   node browser_test.cjs WEB_DIR NATIVE_OUTPUTS_DIR
// NATIVE_OUTPUTS_DIR/NAME/native/screen.png for the key scripts of key_scripts.tsv,
// NATIVE_OUTPUTS_DIR/session.webm the native --video-out of a session.

const fs = require('fs');
const os = require('os');
const path = require('path');
const { check, serve, launch, waitForKeyWait, pictureDifference: differenceFromPng, runTests } =
  require('./page_harness.cjs');

const [webDir, nativeDir] = process.argv.slice(2);
const keyScripts = new Map(fs.readFileSync(path.join(__dirname, 'key_scripts.tsv'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t')));
const namedKeys = { Enter: 'Enter', Space: 'Space', Esc: 'Escape', Backspace: 'Backspace', Tab: 'Tab' };

// Types a headless key script: characters as they are, {Name} as that key.
async function typeScript(page, script) {
  for (const [, name, ch] of script.matchAll(/\{(\w+)\}|(.)/gu)) {
    if (name) await page.keyboard.press(namedKeys[name]); else await page.keyboard.type(ch);
  }
}

// The picture the program drew against a native PNG file: the differing
// pixels, 0 when identical.
const pictureDifference = (page, pngFile) => differenceFromPng(page, fs.readFileSync(pngFile));

async function openPage(browser, url, downloads) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  // Every oscillator the page starts, with its frequency, and every picture
  // put on a canvas.
  await page.evaluateOnNewDocument(() => {
    window.picturesShown = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      ++window.picturesShown;
      return put.apply(this, args);
    };
    window.startedOscillators = [];
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) {
      window.startedOscillators.push(this.frequency.value);
      return start.apply(this, args);
    };
  });
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(url);
  return { page, errors };
}

// Runs a key script on a fresh start of the program; returns how long the
// program took from its last key to the next key wait, how many pictures it
// showed meanwhile, and the longest the page took to answer then.
async function runScript(page, name) {
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.quadrixPage, { timeout: 30000 });
  const script = keyScripts.get(name);
  const last = script.match(/(\{\w+\}|.)$/u)[0];
  if (script.length > last.length) {
    await typeScript(page, script.slice(0, -last.length));
    await waitForKeyWait(page);
  }
  const shownBefore = await page.evaluate(() => window.picturesShown);
  const started = Date.now();
  await typeScript(page, last);
  let longestAnswerMs = 0, shown = 0;
  for (;;) {
    const asked = Date.now();
    const [waiting, shownNow] = await page.evaluate(() => [Module.quadrixPage.waitingForKey, window.picturesShown]);
    longestAnswerMs = Math.max(longestAnswerMs, Date.now() - asked);
    shown = shownNow - shownBefore;
    if (waiting) break;
    if (Date.now() - started > 60000) throw new Error(`${name}: no key wait after 60 s`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return { ms: Date.now() - started, shown, longestAnswerMs };
}

async function testPage(browser, label, url) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrix-downloads-'));
  const { page, errors } = await openPage(browser, url, downloads);
  await page.waitForFunction(() => document.getElementById('picture').width > 0, { timeout: 30000 });
  check(await page.title() !== '', `${label}: the page has a title`);

  for (const name of ['menu', 'cubic', 'cubic-plot-9']) {
    await runScript(page, name);
    const differing = await pictureDifference(page, path.join(nativeDir, name, 'native', 'screen.png'));
    check(differing === 0, `${label}: ${name} shows the native picture${differing ? ` (${differing} pixels differ)` : ''}`);
  }

  // The screenshot key downloads the PNG of the moment: the plot's, as the native program writes it.
  await page.keyboard.down('Control'); await page.keyboard.press('F5'); await page.keyboard.up('Control');
  const shot = path.join(downloads, 'quadrix-0001.png');
  for (let i = 0; i < 100 && !fs.existsSync(shot); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
  const native = fs.readFileSync(path.join(nativeDir, 'cubic-plot-9', 'native', 'screen.png'));
  check(fs.existsSync(shot) && fs.readFileSync(shot).equals(native), `${label}: Ctrl+F5 downloads the headless PNG`);

  await runScript(page, 'factorial-beep');
  const tones = await page.evaluate(() => window.startedOscillators);
  check(tones.includes(440), `${label}: the error beep starts an oscillator at 440 Hz (started: ${[...new Set(tones)].join(', ')} Hz)`);

  // While the plot computes, the page answers and the curve grows on screen.
  const plot = await runScript(page, 'cubic-plot-9');
  check(plot.shown >= 3 && plot.longestAnswerMs < 1000,
    `${label}: during the plot the page showed ${plot.shown} pictures and answered within ${plot.longestAnswerMs} ms`);
  console.log(`     ${label}: a precision-9 cubic plot, from its key to the next key wait, took ${plot.ms} ms`);
  // The same on a CPU a quarter as fast, roughly a low-end laptop.
  const throttle = await page.createCDPSession();
  await throttle.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const slowPlot = await runScript(page, 'cubic-plot-9');
  await throttle.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  console.log(`     ${label}: the same at 4× CPU throttling took ${slowPlot.ms} ms`);

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.quadrixPage, { timeout: 30000 });
  await typeScript(page, keyScripts.get('end'));
  await page.waitForSelector('#notice:not([hidden])', { timeout: 30000 });
  const lastScreen = await pictureDifference(page, path.join(nativeDir, 'end', 'native', 'screen.png'));
  check(lastScreen === 0, `${label}: at the end the last screen stays and the page says how to start again`);

  check(errors.length === 0, `${label}: no errors in the console${errors.length ? `: ${errors.join(' | ')}` : ''}`);
  await page.close();
  fs.rmSync(downloads, { recursive: true, force: true });
}

// Plays a WebM in a <video> of the page to its end; its size and whether it ended.
async function playWebm(page, file) {
  const base64 = fs.readFileSync(file).toString('base64');
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const video = document.createElement('video');
    video.muted = true;
    video.src = URL.createObjectURL(new Blob([bytes], { type: 'video/webm' }));
    document.body.appendChild(video);
    const ended = new Promise((resolve) => {
      video.addEventListener('ended', () => resolve(true));
      video.addEventListener('error', () => resolve(false));
      setTimeout(() => resolve(false), 60000);
    });
    video.playbackRate = 4;
    await video.play().catch(() => {});
    const result = { ended: await ended, width: video.videoWidth, height: video.videoHeight };
    video.remove();
    return result;
  }, base64);
}

// The "Aufnahme" button records a short session: the menu, a wrong key's
// beep and the signum picture; pressed again it offers a WebM that plays.
async function testRecording(browser, url) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrix-recording-'));
  const { page, errors } = await openPage(browser, url, downloads);
  await page.waitForFunction(() => window.Module && Module.quadrixPage && Module.quadrixRecorder, { timeout: 30000 });
  await typeScript(page, ' ');
  await waitForKeyWait(page);
  await page.click('#record');
  check(await page.evaluate(() => Module.quadrixRecorder.recording
    && document.getElementById('record').getAttribute('aria-pressed') === 'true'), 'recording: the button starts a recording');
  await typeScript(page, 'x');
  await waitForKeyWait(page);
  await typeScript(page, '7');
  await waitForKeyWait(page);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.click('#record');
  const file = path.join(downloads, 'quadrix-aufnahme-0001.webm');
  for (let i = 0; i < 200 && !(fs.existsSync(file) && fs.statSync(file).size > 0); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  check(fs.existsSync(file), 'recording: pressed again, it downloads quadrix-aufnahme-0001.webm');
  if (fs.existsSync(file)) {
    await new Promise((resolve) => setTimeout(resolve, 500));  // the download complete
    const played = await playWebm(page, file);
    check(played.ended && played.width > 0,
      `recording: the WebM plays to its end (${played.width}×${played.height}, ended: ${played.ended})`);
    check(fs.readFileSync(file).includes('A_OPUS'), 'recording: the WebM has the sound track (Opus)');
  }
  check(errors.length === 0, `recording: no errors in the console${errors.length ? `: ${errors.join(' | ')}` : ''}`);
  await page.close();
  fs.rmSync(downloads, { recursive: true, force: true });
}

// The native program's VP9 video of a session plays in the browser at its full size.
async function testNativeVideo(browser, url) {
  const file = path.join(nativeDir, 'session.webm');
  if (!fs.existsSync(file)) { check(false, 'native video: session.webm was not made'); return; }
  const page = await browser.newPage();
  await page.goto(url);
  const played = await playWebm(page, file);
  check(played.ended && played.width === 1280 && played.height === 960,
    `native video: the VP9 WebM of a session plays to its end (${played.width}×${played.height}, ended: ${played.ended})`);
  await page.close();
}

runTests('browser', async () => {
  const server = await serve(webDir);
  const browser = await launch(['--autoplay-policy=no-user-gesture-required']);
  const served = `http://127.0.0.1:${server.address().port}/quadrix.html`;
  try {
    await testPage(browser, 'served page', served);
    await testPage(browser, 'single file', `file://${path.resolve(webDir, 'quadrix-single.html')}`);
    await testRecording(browser, served);
    await testNativeVideo(browser, served);
  } finally {
    await browser.close();
    server.close();
  }
});
