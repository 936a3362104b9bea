// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: the canvas, the keyboard, the speaker and the
// buttons. The WebAssembly program calls in through Module.quadrixPage
// (page_bridge.cpp) and sleeps in wait() until a key or a request arrives.
//
//   keydown, on-screen keypad (keypad.js) ─► pressKey ─► PC key (character,
//     code, or 0 + scan code) ─► keys[] ─► program
//   program ─► show(colour numbers) ─► #picture (as is) ─► #view (scaled, 4:3)
//   program ─► tone(hertz, at) ─► the speaker (quadrix_speaker.js) on the audio clock
Module.quadrixPage = (() => {
  const kCharacter = 1, kCode = 2, kExtended = 3;  // page_bridge.h's PageKeyKind
  const byId = (id) => document.getElementById(id);
  const view = byId('view'), picture = byId('picture'), stage = byId('stage');

  const speaker = Module.quadrixSpeaker;
  const keys = [];
  let screenshotWanted = false;
  let wake = null;  // resolves the program's wait
  let palette = null;

  function setup(rgb, level, fadeMs, maxHarmonics) {
    palette = new Uint32Array(16);
    const bytes = new Uint8Array(palette.buffer);
    for (let i = 0; i < 16; ++i) bytes.set([rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255], 4 * i);
    Module.quadrixSpeaker.configure(level, fadeMs, maxHarmonics);
  }

  // A turn for the browser (drawing, events) without the delay that nested
  // timers get: a message to ourselves.
  const turns = [], channel = new MessageChannel();
  channel.port1.onmessage = () => turns.shift()();
  function yieldTurn(resolve) { turns.push(resolve); channel.port2.postMessage(0); }

  function wait(timeoutMs) {
    return new Promise((resolve) => {
      if (timeoutMs === 0 || keys.length || screenshotWanted) { yieldTurn(resolve); return; }
      let timer = null;
      const done = () => { clearTimeout(timer); wake = null; resolve(); };
      wake = done;
      if (timeoutMs > 0) timer = setTimeout(done, timeoutMs);
    });
  }
  function wakeProgram() { if (wake) wake(); }

  // --- the picture ------------------------------------------------------------
  // Only the rectangle that changed is converted and drawn (a waiting text
  // screen changes in its cursor and its blinking cells alone); the rest of
  // each canvas stays as it was. A rectangle is { left, top, right, bottom },
  // right and bottom exclusive, in the picture's pixels.
  //
  // Each picture comes stamped with its moment on the speaker's clock
  // (atMs, page time, as tones are): while the speaker plays, it is held
  // until then and drawn with the next animation frame, so that the text
  // drawn after a tone shows as the tone ends. Drawing happens in frames of
  // its own, never inside the program's delays, so it wakes them on time.
  const held = [];  // { atMs, width, height, area, image }, oldest first
  let frameRequested = false, lastWidth = 0, lastHeight = 0;  // the picture the last show gave
  function show(pixels, width, height, left = 0, top = 0, right = width, bottom = height, atMs = 0) {
    const whole = lastWidth !== width || lastHeight !== height;
    lastWidth = width; lastHeight = height;
    const area = whole ? { left: 0, top: 0, right: width, bottom: height } : { left, top, right, bottom };
    const image = new ImageData(area.right - area.left, area.bottom - area.top);
    const rgba = new Uint32Array(image.data.buffer);
    for (let y = area.top, o = 0; y < area.bottom; ++y) {
      for (let i = y * width + area.left, end = y * width + area.right; i < end; ++i) rgba[o++] = palette[pixels[i] & 15];
    }
    const entry = { atMs, width, height, area, image, whole };
    if (held.length && document.hidden) drawHeld(0);
    if (held.length || speaker.inStep && atMs > performance.now() && !document.hidden) {
      held.push(entry);
      requestFrame();
    } else {
      draw([entry]);
    }
  }
  // Puts the pictures on #picture and into the page's own copy of it, then
  // scales what they changed: each rectangle by itself, except where they
  // overlap or nearly touch (a screen that changes everywhere is scaled once).
  const own = { picture, rgba: new Uint32Array(0) };  // the picture as #picture holds it: what every small scaled drawing reads
  function draw(entries) {
    let changed = [];  // null: all
    const sent = [];
    for (const entry of entries) {
      if (picture.width !== entry.width || picture.height !== entry.height) {
        picture.width = entry.width; picture.height = entry.height;
        own.rgba = new Uint32Array(entry.width * entry.height);
      }
      const area = entry.area, w = area.right - area.left;
      picture.getContext('2d').putImageData(entry.image, area.left, area.top);
      const rows = new Uint32Array(entry.image.data.buffer);
      for (let y = area.top, o = 0; y < area.bottom; ++y, o += w) own.rgba.set(rows.subarray(o, o + w), y * entry.width + area.left);
      if (entry.whole || changed === null) changed = null;
      else changed = joined(changed, area);
      sent.push({ width: entry.width, height: entry.height, area, pixels: entry.image.data.buffer });
    }
    drawView(changed, sent);
  }
  // The rectangles with one more: joined with those it overlaps or nearly touches.
  function joined(rectangles, area) {
    const near = (a, b) => a.left <= b.right + 16 && b.left <= a.right + 16 && a.top <= b.bottom + 16 && b.top <= a.bottom + 16;
    let join = { left: area.left, top: area.top, right: area.right, bottom: area.bottom };
    for (let again = true; again;) {
      again = false;
      for (let i = 0; i < rectangles.length; ++i) {
        const other = rectangles[i];
        if (!near(join, other)) continue;
        join = { left: Math.min(join.left, other.left), top: Math.min(join.top, other.top),
                 right: Math.max(join.right, other.right), bottom: Math.max(join.bottom, other.bottom) };
        rectangles.splice(i, 1);
        again = true;
        break;
      }
    }
    rectangles.push(join);
    return rectangles;
  }
  // Every held picture whose moment has come, with the animation frame it
  // shows in: half a frame early rather than a frame late. A page in the
  // background gets no frames: it draws at once.
  // Until a frame or two before the next moment a timer waits (it only asks
  // for the frame: cheap inside a delay), not every frame.
  let frameTimer = null;
  function requestFrame() {
    if (frameRequested || frameTimer !== null || !held.length) return;
    const waitMs = held[0].atMs - performance.now() - 25;
    if (waitMs > 0) {
      frameTimer = setTimeout(() => { frameTimer = null; requestFrame(); }, waitMs);
      return;
    }
    frameRequested = true;
    requestAnimationFrame(drawHeld);
  }
  function drawHeld(frameMs) {
    frameRequested = false;
    const due = document.hidden ? Infinity : Math.max(frameMs, performance.now()) + 8;
    let count = 0;
    while (count < held.length && held[count].atMs <= due) ++count;
    draw(held.splice(0, count));
    if (held.length) requestFrame();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) { clearTimeout(frameTimer); frameTimer = null; drawHeld(0); }
  });

  // Both screen modes fill the same 4:3 area, as on a monitor. Sized in
  // device pixels, so a HiDPI screen gets its full resolution. Without a
  // rectangle, all of it. The stage's box is measured when it changes, not
  // at every blink.
  let stageBox = null;
  // Drawn by a worker that owns #view's offscreen canvas, where the browser
  // has both: handing each new picture of a canvas this size to the screen
  // is a copy of all of it, which grows with the screen and would otherwise
  // be the page's work at every blink. The worker keeps its own copy of the
  // picture, from the rectangles it is sent. Without a worker, the page
  // draws the offscreen canvas itself, or the canvas.
  const viewWorker = startViewWorker();
  const viewCanvas = viewWorker ? null : view.transferControlToOffscreen ? view.transferControlToOffscreen() : view;
  const drawScaled = scalerOf(own);
  let viewWidth = 0, viewHeight = 0;
  function drawView(changed = null, sent = []) {
    if (!picture.width) return;
    const ratio = window.devicePixelRatio || 1;
    const box = stageBox || (stageBox = stage.getBoundingClientRect());
    let width = Math.max(1, Math.floor(box.width * ratio)), height = Math.max(1, Math.floor(box.height * ratio));
    if (width * 3 > height * 4) width = Math.floor(height * 4 / 3); else height = Math.floor(width * 3 / 4);
    if (viewWidth !== width || viewHeight !== height) {
      viewWidth = width; viewHeight = height;
      view.style.width = `${width / ratio}px`; view.style.height = `${height / ratio}px`;
      changed = null;
    }
    if (viewWorker) {
      viewWorker.postMessage({ entries: sent, changed, width, height }, sent.map((entry) => entry.pixels));
    } else {
      if (viewCanvas.width !== width || viewCanvas.height !== height) { viewCanvas.width = width; viewCanvas.height = height; }
      if (changed === null) drawScaled(viewCanvas, null);
      else for (const area of changed) drawScaled(viewCanvas, area);
    }
    for (const listener of pictureListeners) {
      if (changed === null) listener(null);
      else for (const area of changed) listener(area);
    }
  }
  const pictureListeners = [];
  function startViewWorker() {
    if (!view.transferControlToOffscreen || typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function') return null;
    let worker;
    try {
      const url = URL.createObjectURL(new Blob([`(${viewWorkerMain})(${scalerOf});`], { type: 'text/javascript' }));
      worker = new Worker(url);
      URL.revokeObjectURL(url);
    } catch (e) {
      return null;  // a page whose rules forbid such workers draws by itself
    }
    const canvas = view.transferControlToOffscreen();
    worker.postMessage({ canvas }, [canvas]);
    return worker;
  }
  // The worker: its copy of the picture, put together from the rectangles
  // (with their size) sent, and #view drawn from it as the page would.
  function viewWorkerMain(scalerOf) {
    const copy = { picture: null, rgba: new Uint32Array(0) };
    const drawScaled = scalerOf(copy);
    let canvas = null;
    self.onmessage = ({ data }) => {
      if (data.canvas) { canvas = data.canvas; return; }
      for (const entry of data.entries) {
        const area = entry.area, w = area.right - area.left, h = area.bottom - area.top;
        if (!copy.picture || copy.picture.width !== entry.width || copy.picture.height !== entry.height) {
          copy.picture = new OffscreenCanvas(entry.width, entry.height);
          copy.rgba = new Uint32Array(entry.width * entry.height);
        }
        copy.picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(entry.pixels), w, h), area.left, area.top);
        const rows = new Uint32Array(entry.pixels);
        for (let y = area.top, o = 0; y < area.bottom; ++y, o += w) copy.rgba.set(rows.subarray(o, o + w), y * entry.width + area.left);
      }
      if (!canvas || !copy.picture) return;
      let changed = data.changed;
      if (canvas.width !== data.width || canvas.height !== data.height) {
        canvas.width = data.width; canvas.height = data.height;
        changed = null;
      }
      if (changed === null) drawScaled(canvas, null);
      else for (const area of changed) drawScaled(canvas, area);
    };
  }

  // The scaling, for a picture and its RGBA copy ({ picture, rgba }, read as
  // they are at each call): on the page and, as its source text, in the
  // view's worker, so it uses nothing from outside.
  function scalerOf(source) {
    // The picture (or its rectangle changed) on a canvas of any size, sharp:
    // enlarged by whole factors without smoothing, then smoothly brought to
    // size, which keeps pixel edges to a one-pixel blend. A rectangle is drawn
    // from two pixels more on each side, clipped to its own, so that it blends
    // with its neighbours as the whole picture would.
    // A small rectangle (the cursor, blinking cells) is enlarged here, from the
    // page's copy of the picture, onto a canvas used once: a canvas that
    // another one was drawn from is copied whole by the browser when it
    // changes next, and its smoothed levels made anew, which at every blink
    // was most of the page's work. A large one is enlarged by the browser.
    function drawScaled(target, changed = null) {
      const picture = source.picture, rgba = source.rgba;
      if (!picture) return;
      const width = target.width, height = target.height, pw = picture.width, ph = picture.height;
      if (!pw) return;
      const fx = Math.max(1, Math.ceil(width / pw)), fy = Math.max(1, Math.ceil(height / ph));
      // Read back (the kept small rectangles, below): a canvas in memory, where
      // that costs no copy from the GPU and the browser warns of nothing.
      const context = target.getContext('2d', { willReadFrequently: true });
      const area = changed || { left: 0, top: 0, right: pw, bottom: ph };
      const small = (area.right - area.left + 4) * (area.bottom - area.top + 4) * 16 <= pw * ph && rgba.length === pw * ph;
      if (fx * pw === width && fy * ph === height) {  // whole factors: the enlarged picture is the end
        if (small) {
          context.putImageData(enlarged(area, fx, fy), area.left * fx, area.top * fy);
        } else {
          const w = area.right - area.left, h = area.bottom - area.top;
          context.imageSmoothingEnabled = false;
          context.drawImage(picture, area.left, area.top, w, h, area.left * fx, area.top * fy, w * fx, h * fy);
        }
        return;
      }
      let l = Math.max(0, area.left - 2), t = Math.max(0, area.top - 2);
      let r = Math.min(pw, area.right + 2), b = Math.min(ph, area.bottom + 2);
      const sx = width / pw, sy = height / ph;
      const x0 = Math.floor(area.left * sx), y0 = Math.floor(area.top * sy);
      const clipWidth = Math.ceil(area.right * sx) - x0, clipHeight = Math.ceil(area.bottom * sy) - y0;
      const remembered = small && changed ? scaledBefore(target, { left: l, top: t, right: r, bottom: b }, x0, y0) : null;
      if (remembered && remembered.image) { context.putImageData(remembered.image, x0, y0); return; }
      let from, sourceLeft = 0, sourceTop = 0;
      if (small) {
        // Starting and ending on a multiple of 8 of its pixels, as the whole
        // enlarged picture's smoothed levels are grouped.
        l = alignedDown(l, fx); t = alignedDown(t, fy);
        r = Math.min(pw, alignedUp(r, fx)); b = Math.min(ph, alignedUp(b, fy));
        from = smallScratch((r - l) * fx, (b - t) * fy);
        from.getContext('2d').putImageData(enlarged({ left: l, top: t, right: r, bottom: b }, fx, fy), 0, 0);
      } else {
        from = newCanvas(pw * fx, ph * fy);
        const sourceContext = from.getContext('2d');
        sourceContext.imageSmoothingEnabled = false;
        sourceContext.drawImage(picture, 0, 0, pw * fx, ph * fy);
        sourceLeft = l * fx; sourceTop = t * fy;
      }
      const sourceWidth = (r - l) * fx, sourceHeight = (b - t) * fy;
      context.save();
      if (changed) {
        context.beginPath();
        context.rect(x0, y0, clipWidth, clipHeight);
        context.clip();
      }
      context.imageSmoothingEnabled = true;
      context.imageSmoothingQuality = 'high';
      context.drawImage(from, sourceLeft, sourceTop, sourceWidth, sourceHeight, l * sx, t * sy, (r - l) * sx, (b - t) * sy);
      context.restore();
      if (remembered) remembered.image = context.getImageData(x0, y0, clipWidth, clipHeight);
    }
    // What a small rectangle came out as on a canvas, by the pixels it was
    // scaled from (with their margin): a waiting screen alternates among a few
    // such pictures (cursor on and off, blinking text shown and hidden), which
    // are scaled once and then put as they came out. Returns the entry to
    // fill, or the one filled ({ image }).
    const scaledOf = new WeakMap();  // canvas → { width, height, entries: [{ key, pixels, image }] }
    function scaledBefore(target, area, x, y) {
      let remembered = scaledOf.get(target);
      if (!remembered || remembered.width !== target.width || remembered.height !== target.height) {
        remembered = { width: target.width, height: target.height, entries: [] };
        scaledOf.set(target, remembered);
      }
      const rgba = source.rgba, pw = source.picture.width, w = area.right - area.left, key = `${area.left},${area.top},${w},${x},${y}`;
      const same = (entry) => {
        if (entry.key !== key) return false;
        for (let row = area.top, o = 0; row < area.bottom; ++row) {
          for (let i = row * pw + area.left, end = i + w; i < end; ++i) if (entry.pixels[o++] !== rgba[i]) return false;
        }
        return true;
      };
      const found = remembered.entries.find(same);
      if (found) return found;
      const pixels = new Uint32Array(w * (area.bottom - area.top));
      for (let row = area.top, o = 0; row < area.bottom; ++row, o += w) {
        pixels.set(rgba.subarray(row * pw + area.left, row * pw + area.right), o);
      }
      if (remembered.entries.length >= 16) remembered.entries.length = 0;
      const entry = { key, pixels, image: null };
      remembered.entries.push(entry);
      return entry;
    }
    // The nearest picture coordinate at or before (after) x whose enlarged one, x * factor, is a multiple of 8.
    const alignment = (factor) => 8 / gcd(8, factor);
    const gcd = (a, b) => (b ? gcd(b, a % b) : a);
    const alignedDown = (x, factor) => Math.max(0, Math.floor(x / alignment(factor)) * alignment(factor));
    const alignedUp = (x, factor) => Math.ceil(x / alignment(factor)) * alignment(factor);
    // A rectangle of the picture, each pixel repeated fx times across and fy down.
    function enlarged(area, fx, fy) {
      const rgba = source.rgba, pw = source.picture.width, w = area.right - area.left, h = area.bottom - area.top, rowLength = w * fx;
      const image = new ImageData(rowLength, h * fy);
      const out = new Uint32Array(image.data.buffer);
      for (let y = 0, o = 0; y < h; ++y) {
        const start = o;
        for (let i = (area.top + y) * pw + area.left, end = i + w; i < end; ++i) {
          const colour = rgba[i];
          for (let k = 0; k < fx; ++k) out[o++] = colour;
        }
        for (let k = 1; k < fy; ++k, o += rowLength) out.copyWithin(o, start, start + rowLength);
      }
      return image;
    }
    const newCanvas = typeof OffscreenCanvas === 'function' ? (w, h) => new OffscreenCanvas(w, h) : (w, h) => {
      const canvas = document.createElement('canvas');
      canvas.width = w; canvas.height = h;
      return canvas;
    };
    // The one canvas for small rectangles, grown as they need: small, so that
    // the browser's copy of it costs little.
    let scratch = null;
    function smallScratch(w, h) {
      if (!scratch || scratch.width < w || scratch.height < h) {
        scratch = newCanvas(Math.max(w, scratch ? scratch.width : 0), Math.max(h, scratch ? scratch.height : 0));
      }
      return scratch;
    }
    return drawScaled;
  }
  // Whatever changes the stage's size (the window, full screen, the keypad
  // coming or going) draws the picture anew.
  new ResizeObserver(() => { stageBox = null; drawView(); }).observe(stage);

  // --- keys -------------------------------------------------------------------
  // The PC scan codes by KeyboardEvent.key, from the program's key table
  // (quadrix_tables.js, made when the page is built).
  const scanCodes = Module.quadrixScanCodes;
  // Function keys reach the program but keep their meaning for the browser
  // (reload, fullscreen, developer tools): the program only passes over them.
  const browserKeys = new Set(['F1', 'F3', 'F5', 'F6', 'F7', 'F11', 'F12']);
  // Ctrl+letters the program acts on (recalling the previous entry); the
  // others keep the browser's shortcuts and reach the program as well.
  const programCtrlLetters = new Set(['d', 'f']);

  // The PC key of a keydown event: [kind, value, the browser must not act on it].
  function pcKeyOf(e) {
    const ctrl = e.ctrlKey && !e.altKey;  // Ctrl+Alt is AltGr on some systems: it types characters
    switch (e.key) {
      case 'Enter': return [kCode, ctrl ? 10 : 13, true];  // Ctrl+Enter is the line feed on the PC
      case 'Escape': return [kCode, 27, true];
      case 'Backspace': return [kCode, ctrl ? 127 : 8, true];
      default: break;
    }
    if (e.key in scanCodes) return [kExtended, scanCodes[e.key], !browserKeys.has(e.key)];
    if (e.metaKey) return null;
    const letter = e.key.length === 1 ? e.key.toLowerCase() : '';
    if (ctrl && letter >= 'a' && letter <= 'z') {
      return [kCode, letter.charCodeAt(0) - 96, programCtrlLetters.has(letter)];
    }
    const chars = [...e.key];
    if (chars.length === 1 && !ctrl) return [kCharacter, chars[0].codePointAt(0), true];
    return null;
  }

  // The page's own keys, each on a combination no screen of the program acts
  // on; Strg+Umschalt+S for keyboards without F5 (Chromebooks).
  function pageShortcut(e) {
    const letter = e.key.length === 1 ? e.key.toLowerCase() : '';
    const ctrlShift = e.ctrlKey && e.shiftKey && !e.altKey && !e.metaKey;
    if (e.key === 'Enter' && e.altKey) return toggleFullscreen;
    if (e.key === 'F5' && e.ctrlKey && !e.altKey || ctrlShift && letter === 's') return requestScreenshot;
    if (ctrlShift && letter === 'm') return toggleMute;
    return null;
  }

  // The buttons say their keys, to the mouse pointer and to screen readers.
  const buttonKeys = { mute: ['keysMute', 'Control+Shift+M'], fullscreen: ['keysFullscreen', 'Alt+Enter'],
                       screenshot: ['keysScreenshot', 'Control+Shift+S Control+F5'] };
  for (const id of Object.keys(buttonKeys)) {  // not destructured: Debian's emscripten minifies that wrongly
    byId(id).title = Module.quadrixPageText(buttonKeys[id][0]);
    byId(id).setAttribute('aria-keyshortcuts', buttonKeys[id][1]);
  }

  // A key as a keydown event names it ({ key, ctrlKey, altKey, … }): the
  // keyboard's and the on-screen keypad's one way to the program.
  function pressKey(e) {
    const key = pcKeyOf(e);
    if (!key) return null;
    keys.push(key[0] << 24 | key[1]);
    wakeProgram();
    return key;
  }

  document.addEventListener('keydown', (e) => {
    const shortcut = pageShortcut(e);
    if (shortcut) { e.preventDefault(); if (!e.repeat) shortcut(); return; }
    // Tab moves between the page's buttons: no screen of the program acts on
    // it (its line input passes over control keys, the other screens beep).
    if (e.key === 'Tab' || e.isComposing) return;
    if (e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' ')) return;
    const key = pressKey(e);
    if (key && key[2]) e.preventDefault();
  });
  function takeKey() { return keys.length ? keys.shift() : 0; }

  // --- the speaker (quadrix_speaker.js) ---------------------------------------------
  const tone = (hertz, atMs) => speaker.tone(hertz, atMs);
  const speakerStream = () => speaker.stream();

  const muteButton = byId('mute');
  function toggleMute() {
    const muted = !speaker.muted;
    speaker.setMuted(muted);
    muteButton.setAttribute('aria-pressed', String(muted));
    muteButton.textContent = Module.quadrixPageText(muted ? 'soundOn' : 'soundOff');
  }
  muteButton.addEventListener('click', () => { toggleMute(); muteButton.blur(); });

  // --- fullscreen, screenshot, the end ---------------------------------------------
  // The screen alone; with the on-screen keypad the whole page, keys and buttons included.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else (document.documentElement.classList.contains('keypad-shown') ? document.documentElement : stage).requestFullscreen().catch(() => {});
  }
  byId('fullscreen').addEventListener('click', (e) => { toggleFullscreen(); e.currentTarget.blur(); });

  function requestScreenshot() { screenshotWanted = true; wakeProgram(); }
  function takeScreenshotRequest() { const wanted = screenshotWanted; screenshotWanted = false; return wanted; }
  byId('screenshot').addEventListener('click', (e) => { requestScreenshot(); e.currentTarget.blur(); });

  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const link = document.createElement('a');
    link.href = url; link.download = name;
    document.body.appendChild(link); link.click(); link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function ended(exitCode) {
    draw(held.splice(0));  // the last screen, now
    const notice = byId('notice');
    notice.hidden = false;
    notice.dataset.exitCode = String(exitCode);
    byId('restart').addEventListener('click', () => location.reload());
  }

  return {
    setup, wait, show, takeKey, takeScreenshotRequest, tone, download, ended, pressKey, speakerStream,
    // Another canvas that shows the picture: drawScaled(canvas, changed)
    // when onPicture's listener(changed) hears of a changed rectangle (null: all).
    drawScaled, onPicture(listener) { pictureListeners.push(listener); },
    // The program waits for a key and has none, and every picture it drew is
    // on the screen: what a script typing into the page waits for.
    get waitingForKey() { return wake !== null && keys.length === 0 && held.length === 0; },
  };
})();
