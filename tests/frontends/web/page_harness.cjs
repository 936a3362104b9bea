// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's device and site tests share: counting checks, a local web
// server for build/web/site that can go offline, Chromium, the native
// program's picture for a key script, and the comparison of the picture the
// page's program drew with it.

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const results = { passed: 0, failed: 0 };
// A failed check may say what was found instead (detail).
function check(ok, what, detail = '') {
  if (ok) { ++results.passed; console.log(`ok   ${what}`); return; }
  ++results.failed;
  console.log(`FAIL ${what}${detail ? `\n     ${detail}` : ''}`);
}

// The types a web server must give these files (README: publishing the site).
const contentTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// Serves a folder on 127.0.0.1. server.offline: every request fails as with
// no network; server.rewrite(name, text): changes a text file on its way out.
function serve(directory) {
  const server = http.createServer((request, response) => {
    if (server.offline) { request.socket.destroy(); return; }
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^[/\\]+/, '');
    fs.readFile(path.join(directory, name), (error, data) => {
      if (error) { response.writeHead(404); response.end(); return; }
      if (server.rewrite) data = server.rewrite(name, data);
      response.writeHead(200, { 'Content-Type': contentTypes[path.extname(name)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(data);
    });
  });
  server.offline = false;
  server.rewrite = null;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launch(extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.QUADRIX_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--mute-audio', ...extraArgs],
    protocolTimeout: 60000,  // a page that stops answering fails in a minute, not three
  });
}

// The native program's PNG for a key script, from a folder where DRV lies.
function nativePictures(program, drvDir) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrix-native-'));
  fs.symlinkSync(path.resolve(drvDir), path.join(work, 'DRV'));
  program = path.resolve(program);
  const made = new Map();
  return {
    picture(keys) {
      if (!made.has(keys)) {
        const out = path.join(work, `${made.size}.png`);
        childProcess.execFileSync(program, ['--frontend=headless', `--keys=${keys}`, `--png-out=${out}`],
          { cwd: work, timeout: 60000 });
        made.set(keys, fs.readFileSync(out));
      }
      return made.get(keys);
    },
    remove() { fs.rmSync(work, { recursive: true, force: true }); },
  };
}

async function waitForKeyWait(page, timeoutMs = 60000) {
  await page.waitForFunction(() => window.Module && Module.quadrixPage && Module.quadrixPage.waitingForKey,
    { timeout: timeoutMs, polling: 20 });
}

// The pixels in which the program's picture (#picture) differs from a PNG; 0
// when identical. The text cursor blinks, so it is tried for a few periods.
async function pictureDifference(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const expected = document.createElement('canvas');
    expected.width = image.width; expected.height = image.height;
    const context = expected.getContext('2d');
    context.drawImage(image, 0, 0);
    const want = context.getImageData(0, 0, image.width, image.height).data;
    const picture = document.getElementById('picture');
    let differing = -1;
    for (let attempt = 0; attempt < 50 && differing !== 0; ++attempt) {
      if (attempt) await new Promise((resolve) => setTimeout(resolve, 20));
      if (picture.width !== image.width || picture.height !== image.height) { differing = want.length / 4; continue; }
      const got = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
      differing = 0;
      for (let i = 0; i < want.length; i += 4) {
        if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2]) ++differing;
      }
    }
    return differing;
  }, png.toString('base64'));
}

// Keeps a differing picture and the native one in build/web-test-failures.
async function keepDifference(page, png, name) {
  const dir = path.resolve(__dirname, '../../build/web-test-failures');
  fs.mkdirSync(dir, { recursive: true });
  const shown = await page.evaluate(() => document.getElementById('picture').toDataURL('image/png'));
  fs.writeFileSync(path.join(dir, `${name}-page.png`), Buffer.from(shown.split(',')[1], 'base64'));
  fs.writeFileSync(path.join(dir, `${name}-native.png`), png);
  console.log(`     the page's and the native picture are kept in ${dir}/${name}-*.png`);
}

// Console errors and uncaught exceptions of a page, collected.
function collectErrors(page) {
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  return errors;
}

// A step that takes far longer than it should leaves evidence of where the
// time goes: whether the page's script still answers, what its main thread
// spent the last seconds on, and which of the browser's processes used the
// CPU. Chromium answers the last two between two pieces of script, so even a
// page whose script never stops gives them. watchStalls once per page, then
// watched(page, label, promise) around each step.
const kStallMs = 20000, kStallWindowMs = 2000;

async function watchStalls(page) {
  const browser = page.browser();
  if (!browser.stallSession) browser.stallSession = await browser.target().createCDPSession();
  page.stallSession = await page.createCDPSession();
  await page.stallSession.send('Performance.enable');
}

async function stallReport(page, label) {
  const within = (promise, ms) => Promise.race([promise, new Promise((resolve) => setTimeout(resolve, ms, null))]);
  const metrics = async () => {
    const answer = await within(page.stallSession.send('Performance.getMetrics'), kStallWindowMs);
    return answer && Object.fromEntries(answer.metrics.map((m) => [m.name, m.value]));
  };
  const cpu = async () => new Map((await page.browser().stallSession.send('SystemInfo.getProcessInfo')).processInfo
    .map((p) => [`${p.type} ${p.id}`, p.cpuTime]));
  const started = Date.now();
  const [metricsBefore, cpuBefore] = await Promise.all([metrics(), cpu()]);
  const program = 'JSON.stringify({ waitingForKey: Module.quadrixPage.waitingForKey, replaying: Module.quadrixPage.replaying })';
  const state = await within(page.stallSession.send('Runtime.evaluate', { expression: program, returnByValue: true })
    .then((r) => r.result.value), kStallWindowMs);
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, started + kStallWindowMs - Date.now())));
  const [metricsAfter, cpuAfter] = await Promise.all([metrics(), cpu()]);
  const seconds = (Date.now() - started) / 1000;
  const share = (before, after) => `${Math.round((100 * (after - before)) / seconds)}%`;
  // Tasks count as they run; script, layout and style once their task has ended.
  const duration = (name) => share(metricsBefore[`${name}Duration`], metricsAfter[`${name}Duration`]);
  const mainThread = metricsBefore && metricsAfter
    ? ['Task', 'Script', 'Layout', 'RecalcStyle'].map((name) => `${name.toLowerCase()} ${duration(name)}`).join(', ')
    : 'no answer';
  const processes = [...cpuAfter].filter(([key]) => cpuBefore.has(key))
    .map(([key, time]) => `${key} ${share(cpuBefore.get(key), time)}`).filter((entry) => !entry.endsWith(' 0%'));
  console.log(`STALL ${label}: still going after ${kStallMs / 1000} s. The page's script `
    + `${state ? `answers: ${state}` : 'does not answer'}; its main thread over ${seconds.toFixed(1)} s: ${mainThread}; `
    + `CPU by process: ${processes.join(', ') || 'none'}`);
}

async function watched(page, label, promise) {
  const timer = setTimeout(() => stallReport(page, label)
    .catch((error) => console.log(`STALL ${label}: no report (${error.message})`)), kStallMs);
  try {
    return await promise;
  } finally {
    clearTimeout(timer);
  }
}

// Runs the test body with the browser and server, counts a thrown error as a
// failure, prints the sums and exits with the outcome.
async function runTests(label, body) {
  try {
    await body();
  } catch (error) {
    ++results.failed;
    console.log(`FAIL ${error.stack || error}`);
  }
  console.log(`${label}: ${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed ? 1 : 0);
}

// Waits for a download: the file there, Chromium's partial file gone and
// its size steady; false when it has not come within the limit.
async function waitForDownload(file, timeoutMs = 60000) {
  const deadline = Date.now() + timeoutMs;
  let lastSize = -1;
  for (; Date.now() < deadline; await new Promise((resolve) => setTimeout(resolve, 100))) {
    if (!fs.existsSync(file) || fs.existsSync(`${file}.crdownload`)) continue;
    const size = fs.statSync(file).size;
    if (size > 0 && size === lastSize) return true;
    lastSize = size;
  }
  return false;
}

module.exports = {
  check, serve, launch, nativePictures, waitForKeyWait, waitForDownload, pictureDifference, keepDifference, collectErrors, runTests,
  watchStalls, watched,
};
