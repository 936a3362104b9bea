// SPDX-License-Identifier: GPL-3.0-or-later
// build/web/site as a web server serves it, in Chromium on a desktop: the
// folder holds only what is to be served; the manifest passes the browser's
// installability check; after the first visit the page starts with the
// network off, and a new build's service worker replaces the old cache. The
// page's own keys (screenshot, mute, Tab to the buttons) leave the program's
// keys alone; a first touch brings the keypad; and quadrix.html opened as a
// file says in German what to do.
//
//   node site_test.cjs SITE_DIR NATIVE_PROGRAM DRV_DIR

const fs = require('fs');
const os = require('os');
const path = require('path');
const harness = require('./page_harness.cjs');

const { check } = harness;
const [siteDir, nativeProgram, drvDir] = process.argv.slice(2);

const siteFiles = ['quadrix-192.png', 'quadrix-512.png', 'quadrix-single.html', 'quadrix.html', 'quadrix.js',
                   'quadrix.wasm', 'quadrix.webmanifest', 'service-worker.js'];

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const cacheNames = (page) => page.evaluate(() => caches.keys());

async function startProgram(page, native) {
  await page.waitForFunction(() => window.Module && Module.quadrixPage && document.getElementById('picture').width > 0,
    { timeout: 30000 });
  await page.keyboard.press('Space');
  await harness.waitForKeyWait(page);
  return harness.pictureDifference(page, native.picture(' '));
}

async function installedAndOffline(browser, server, native) {
  const page = await browser.newPage();
  const errors = harness.collectErrors(page);
  const client = await page.createCDPSession();
  await page.goto(server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const [first] = await cacheNames(page);

  const { errors: manifestErrors, data } = await client.send('Page.getAppManifest');
  const manifest = JSON.parse(data || '{}');
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  check(manifestErrors.length === 0 && installabilityErrors.length === 0 && manifest.short_name === 'Quadrix',
    `the manifest reads without errors and the page is installable${
      [...manifestErrors.map((e) => e.message), ...installabilityErrors.map((e) => e.errorId)].map((e) => ` | ${e}`).join('')}`);

  check(await page.evaluate(() => document.getElementById('keypad').hidden),
    'without a finger for a pointer the keypad starts hidden');
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 300, y: 300 }] });
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => !document.getElementById('keypad').hidden, { timeout: 5000 }).catch(() => {});
  check(await page.evaluate(() => !document.getElementById('keypad').hidden), 'the first touch shows the keypad');

  // No network at all: the server drops every connection, and Chromium is offline.
  server.offline = true;
  await client.send('Network.emulateNetworkConditions',
    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.reload();
  const offline = await startProgram(page, native);
  check(offline === 0, `with the network off a reload starts the program from the cache${offline ? ` (${offline} pixels differ)` : ''}`);
  await client.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  server.offline = false;

  // The next build: another version in service-worker.js.
  server.rewrite = (name, data) => (name === 'service-worker.js'
    ? Buffer.from(data.toString().replace(/const version = '[^']*'/, "const version = 'next-build'")) : data);
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
  });
  let names = [];
  for (let i = 0; i < 100; ++i) {
    names = await cacheNames(page);
    if (names.length === 1 && names[0] !== first) break;
    await pause(50);
  }
  check(first && first.endsWith(` ${/const version = '([^']*)'/.exec(fs.readFileSync(path.join(siteDir, 'service-worker.js'), 'utf8'))[1]}`)
    && names.length === 1 && names[0].endsWith(' next-build'),
    `a new build's service worker replaces the old cache (${first} → ${names.join(', ')})`);
  server.rewrite = null;

  check(errors.length === 0, `no errors in the console${errors.map((e) => ` | ${e}`).join('')}`);
  await page.close();
}

async function pageKeys(browser, server, native) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrix-downloads-'));
  const page = await browser.newPage();
  const client = await page.createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(server.url);
  await startProgram(page, native);

  // Strg+Umschalt+S: the screenshot on a keyboard without F5.
  await page.keyboard.down('Control'); await page.keyboard.down('Shift');
  await page.keyboard.press('KeyS');
  await page.keyboard.up('Shift'); await page.keyboard.up('Control');
  const shot = path.join(downloads, 'quadrix-0001.png');
  check(await harness.waitForDownload(shot) && fs.readFileSync(shot).equals(native.picture(' ')),
    'Strg+Umschalt+S downloads the headless PNG');

  await page.keyboard.down('Control'); await page.keyboard.down('Shift');
  await page.keyboard.press('KeyM');
  await page.keyboard.up('Shift'); await page.keyboard.up('Control');
  check(await page.evaluate(() => document.getElementById('mute').getAttribute('aria-pressed') === 'true'),
    'Strg+Umschalt+M switches the sound off');

  // Tab goes to the buttons, a digit still to the program, Enter to the button.
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => document.activeElement.id);
  await page.keyboard.press('Enter');
  const unmuted = await page.evaluate(() => document.getElementById('mute').getAttribute('aria-pressed') === 'false');
  await page.keyboard.press('Tab');
  await page.keyboard.type('3');
  await harness.waitForKeyWait(page);
  const differing = await harness.pictureDifference(page, native.picture(' 3'));
  check(focused === 'mute' && unmuted && differing === 0,
    `Tab reaches the buttons (${focused}), Enter presses the button, and the program gets only the digit${
      differing ? ` (${differing} pixels differ)` : ''}`);
  await page.close();
  fs.rmSync(downloads, { recursive: true, force: true });
}

async function openedAsFile(browser) {
  const page = await browser.newPage();
  await page.goto(`file://${path.resolve(siteDir, 'quadrix.html')}`);
  const notice = await page.waitForSelector('#file-notice', { visible: true, timeout: 10000 }).catch(() => null);
  const found = notice && await page.evaluate(() => {
    const notice = document.getElementById('file-notice');
    const link = notice.querySelector('a');
    return { text: notice.textContent, link: link && link.href };
  });
  const single = `file://${path.resolve(siteDir, 'quadrix-single.html')}`;
  check(found && /Webserver/.test(found.text) && found.link === single,
    `opened as a file, the page says it needs a web server and links to the single file (${found && found.link})`);
  await page.close();
}

harness.runTests('site', async () => {
  const present = fs.readdirSync(siteDir).sort();
  check(present.join(' ') === siteFiles.join(' '), `build/web/site holds only what is served: ${present.join(', ')}`);

  const native = harness.nativePictures(nativeProgram, drvDir);
  const server = await harness.serve(siteDir);
  server.url = `http://127.0.0.1:${server.address().port}/quadrix.html`;
  const browser = await harness.launch();
  try {
    await installedAndOffline(browser, server, native);
    await pageKeys(browser, server, native);
    await openedAsFile(browser);
  } finally {
    await browser.close();
    server.close();
    native.remove();
  }
});
