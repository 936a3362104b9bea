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
const { check, serve, launch, waitForKeyWait, waitForDownload, pictureDifference: differenceFromPng, runTests } =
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
    window.pixelsPut = [];  // the pixels of each picture put
    window.putTimes = [];  // and when (performance.now())
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      ++window.picturesShown;
      window.putTimes.push(performance.now());
      window.pixelsPut.push(args.length >= 7 ? args[5] * args[6] : args[0].width * args[0].height);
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

// Waiting at the menu the page draws only what blinks (the cursor, the
// blinking texts): never the whole picture. Its main thread's work over 10 s
// is printed, with its parts and the CPU of the browser's processes: a
// measurement, not a check.
async function idleAtMenu(page, label) {
  await page.evaluate(() => { window.pixelsPut = []; });
  await page.waitForFunction(() => window.pixelsPut.length >= 4, { timeout: 30000 });
  const pixels = await page.evaluate(() => window.pixelsPut);
  check(Math.max(...pixels) < 720 * 400 / 4,
    `${label}: at the menu only what blinks is drawn again (${pixels.join(', ')} of 288000 pixels)`);
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const parts = ['TaskDuration', 'ScriptDuration', 'LayoutDuration', 'RecalcStyleDuration'];
  const metrics = async () => {
    const all = (await session.send('Performance.getMetrics')).metrics;
    return parts.map((name) => all.find((metric) => metric.name === name).value);
  };
  const before = await metrics(), cpuBefore = browserCpuSeconds(page);
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const after = await metrics(), cpuAfter = browserCpuSeconds(page);
  const [task, script, layout, style] = after.map((value, i) => (value - before[i]).toFixed(3));
  const cpu = Object.keys(cpuAfter).map((type) => `${type} ${((cpuAfter[type] - (cpuBefore[type] || 0)) * 10).toFixed(1)} %`);
  console.log(`     ${label}: waiting at the menu took ${task} s of main-thread work in 10 s (script ${script} s, ` +
              `layout ${layout} s, style ${style} s); CPU of a core: ${cpu.join(', ') || 'not known here'}`);
  await session.detach();
}

// The CPU seconds the browser's processes used so far, by process type
// (renderer, gpu-process, …), from /proc where there is one.
function browserCpuSeconds(page) {
  const seconds = {};
  const root = page.browser().process();
  if (!root || !fs.existsSync('/proc/self/stat')) return seconds;
  const processes = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      processes.set(Number(pid), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]),
                                   type: (command.match(/--type=([\w-]+)/) || [null, 'browser'])[1] });
    } catch (error) { /* ended meanwhile */ }
  }
  const ours = new Set([root.pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, info] of processes) if (!ours.has(pid) && ours.has(info.parent)) { ours.add(pid); grown = true; }
  }
  const ticksPerSecond = 100;  // USER_HZ on Linux
  for (const pid of ours) {
    const info = processes.get(pid);
    if (info) seconds[info.type] = (seconds[info.type] || 0) + info.ticks / ticksPerSecond;
  }
  return seconds;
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
    if (name === 'menu') await idleAtMenu(page, label);
  }

  // The screenshot key downloads the PNG of the moment: the plot's, as the native program writes it.
  await page.keyboard.down('Control'); await page.keyboard.press('F5'); await page.keyboard.up('Control');
  const shot = path.join(downloads, 'quadrix-0001.png');
  const native = fs.readFileSync(path.join(nativeDir, 'cubic-plot-9', 'native', 'screen.png'));
  check(await waitForDownload(shot) && fs.readFileSync(shot).equals(native), `${label}: Ctrl+F5 downloads the headless PNG`);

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

// Plays a video (WebM, MP4) in a <video> of the page to its end; its size and whether it ended.
async function playVideo(page, file) {
  const base64 = fs.readFileSync(file).toString('base64');
  return page.evaluate(async (data, type) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const video = document.createElement('video');
    video.muted = true;
    video.src = URL.createObjectURL(new Blob([bytes], { type: type }));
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
  }, base64, file.endsWith('.mp4') ? 'video/mp4' : 'video/webm');
}

// A WebM's length and size as a <video> has them before it plays, and the
// spans of its sound track that are not silent (start and length in ms).
async function recordingFacts(page, file) {
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const video = document.createElement('video');
    video.src = URL.createObjectURL(new Blob([bytes], { type: 'video/webm' }));
    await new Promise((resolve) => { video.onloadedmetadata = resolve; video.onerror = resolve; });
    const sound = await new OfflineAudioContext(1, 1, 48000).decodeAudioData(bytes.buffer.slice(0));
    const samples = sound.getChannelData(0), rate = sound.sampleRate;
    // A tone is where the wave passes a fiftieth of full scale, with no gap longer than its period.
    const spans = [], gap = rate * 0.004;
    let start = -1, last = -1;
    for (let i = 0; i <= samples.length; ++i) {
      const loud = i < samples.length && Math.abs(samples[i]) > 0.02;
      if (loud && start < 0) start = i;
      if (loud) last = i;
      if (start >= 0 && (!loud && i - last > gap || i === samples.length)) {
        spans.push({ startMs: 1000 * start / rate, lengthMs: 1000 * (last + 1 - start) / rate });
        start = -1;
      }
    }
    return { duration: video.duration, width: video.videoWidth, height: video.videoHeight,
             soundMs: 1000 * sound.duration, spans };
  }, fs.readFileSync(file).toString('base64'));
}

// Where in a WebM the text "E R R O R" (light cyan, at column 33 of row 20)
// first shows: the time of its first frame in ms, searched in 4 ms steps
// from fromMs to toMs; -1 when it does not show.
async function errorTextShownMs(page, file, fromMs, toMs) {
  return page.evaluate(async (data, from, to) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const video = document.createElement('video');
    video.muted = true;
    video.src = URL.createObjectURL(new Blob([bytes], { type: 'video/webm' }));
    await new Promise((resolve) => { video.onloadeddata = resolve; video.onerror = resolve; });
    const canvas = document.createElement('canvas');
    canvas.width = 1280; canvas.height = 960;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    // The text's cells, 9 × 16 pixels each on the 720 × 400 screen.
    const x = Math.round(32 * 9 * 1280 / 720), y = Math.round(19 * 16 * 960 / 400);
    const width = Math.round(9 * 9 * 1280 / 720), height = Math.round(16 * 960 / 400);
    for (let ms = Math.max(0, from); ms <= to; ms += 4) {
      video.currentTime = ms / 1000;
      await new Promise((resolve) => { video.onseeked = resolve; });
      context.drawImage(video, 0, 0, 1280, 960);
      const pixels = context.getImageData(x, y, width, height).data;
      let cyan = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i] < 160 && pixels[i + 1] > 200 && pixels[i + 2] > 200) ++cyan;
      }
      if (cyan > width * height / 20) return ms;
    }
    return -1;
  }, fs.readFileSync(file).toString('base64'), fromMs, toMs);
}

// The "Aufnahme" button records a short session: the disclaimer's tone, the
// menu, a wrong key's beep and the signum picture; pressed again it offers a
// WebM that plays, with its duration, at 1280 × 960, with the tones as long
// as the program sounds them and a sound track from start to end.
async function testRecording(browser, url) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrix-recording-'));
  const { page, errors } = await openPage(browser, url, downloads);
  await page.waitForFunction(() => window.Module && Module.quadrixPage && Module.quadrixRecorder
    && document.getElementById('picture').width > 0, { timeout: 30000 });
  const recordedFrom = Date.now();
  await page.click('#record');
  check(await page.evaluate(() => Module.quadrixRecorder.recording
    && document.getElementById('record').getAttribute('aria-pressed') === 'true'), 'recording: the button starts a recording');
  await typeScript(page, ' ');
  await waitForKeyWait(page);
  // The page's side of the same: the first picture after the beep's end
  // (its tone(0), stamped with the moment it sounds) is put at that moment.
  await page.evaluate(() => {
    const speaker = Module.quadrixSpeaker, tone = speaker.tone;
    window.tonesAt = [];
    speaker.tone = (hertz, atMs) => { window.tonesAt.push({ hertz, atMs, calledMs: performance.now() }); tone(hertz, atMs); };
  });
  await typeScript(page, 'x');
  await waitForKeyWait(page);
  const { endMs, putMs } = await page.evaluate(() => {
    const end = window.tonesAt.find((tone, i) => tone.hertz === 0 && i > 0 && window.tonesAt[i - 1].hertz > 0);
    return { endMs: end ? end.atMs : NaN, putMs: end ? window.putTimes.find((ms) => ms > end.calledMs) : NaN };
  });
  check(putMs - endMs >= -9 && putMs - endMs <= 50,
    `recording: "E R R O R" is drawn as the beep ends (${(putMs - endMs).toFixed(1)} ms after its end)`);
  await typeScript(page, '7');
  await waitForKeyWait(page);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.click('#record');
  const recordedMs = Date.now() - recordedFrom;
  const file = path.join(downloads, 'quadrix-aufnahme-0001.webm');
  const downloaded = await waitForDownload(file);
  check(downloaded, 'recording: pressed again, it downloads quadrix-aufnahme-0001.webm');
  if (downloaded) {
    const played = await playVideo(page, file);
    check(played.ended && played.width > 0,
      `recording: the WebM plays to its end (${played.width}×${played.height}, ended: ${played.ended})`);
    check(fs.readFileSync(file).includes('A_OPUS'), 'recording: the WebM has the sound track (Opus)');
    const facts = await recordingFacts(page, file);
    const lengths = facts.spans.map((span) => Math.round(span.lengthMs));
    // A tone's fade out (3 ms) lies partly above the threshold.
    const near = (ms) => facts.spans.some((span) => Math.abs(span.lengthMs - ms) <= 5);
    check(near(1000) && near(100), 'recording: the disclaimer\'s tone lasts 1000 ms and the rejection\'s 100 ms (± 5 ms)',
      `tones of ${lengths.join(', ')} ms`);
    // The text the program draws after the beep shows as the beep ends:
    // within a frame (25 a second; the recorder's sound and pictures keep
    // step to some 20 ms).
    const beep = facts.spans.find((span) => Math.abs(span.lengthMs - 100) <= 20);
    if (beep) {
      const beepEndMs = beep.startMs + beep.lengthMs;
      const errorMs = await errorTextShownMs(page, file, beepEndMs - 300, beepEndMs + 300);
      check(errorMs >= 0 && Math.abs(errorMs - beepEndMs) <= 40,
        `recording: "E R R O R" shows with the rejection beep's end (${Math.round(errorMs)} ms, the beep ends at ${Math.round(beepEndMs)} ms)`);
    } else {
      check(false, 'recording: a rejection beep to time "E R R O R" by');
    }
    check(Number.isFinite(facts.duration) && Math.abs(facts.duration * 1000 - facts.soundMs) < 500
      && facts.width === 1280 && facts.height === 960,
      `recording: the file says its duration (${facts.duration} s) and is 1280 × 960 (${facts.width} × ${facts.height})`);
    check(facts.soundMs > recordedMs - 1000 && facts.spans.length > 0 && facts.spans.at(-1).startMs + facts.spans.at(-1).lengthMs < facts.soundMs - 1000,
      `recording: the sound track spans the recording (${Math.round(facts.soundMs)} ms of about ${recordedMs} ms), `
      + 'also the silence after the last tone');
  }
  check(errors.length === 0, `recording: no errors in the console${errors.length ? `: ${errors.join(' | ')}` : ''}`);
  await page.close();
  fs.rmSync(downloads, { recursive: true, force: true });
}

// The native program's videos of a session, VP9 in WebM and H.264 in MP4,
// play in the browser to their end at their full size.
async function testNativeVideo(browser, url) {
  for (const [name, kind] of [['session.webm', 'VP9 WebM'], ['session.mp4', 'H.264 MP4']]) {
    const file = path.join(nativeDir, name);
    if (!fs.existsSync(file)) { check(false, `native video: ${name} was not made`); continue; }
    const page = await browser.newPage();
    await page.goto(url);
    const played = await playVideo(page, file);
    check(played.ended && played.width === 1280 && played.height === 960,
      `native video: the ${kind} of a session plays to its end (${played.width}×${played.height}, ended: ${played.ended})`);
    await page.close();
  }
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
