// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: the canvas, the keyboard, the speaker and the
// buttons. The WebAssembly program calls in through Module.quadrixPage
// (page_bridge.cpp) and sleeps in wait() until a key or a request arrives.
//
//   keydown, on-screen keypad (keypad.js) ─► pressKey ─► PC key (character,
//     code, or 0 + scan code) ─► keys[] ─► program
//   program ─► show(colour numbers) ─► #picture (as is) ─► #view (scaled, 4:3)
//   program ─► tone(hertz) ─► OscillatorNode with the band-limited square wave
Module.quadrixPage = (() => {
  const kCharacter = 1, kCode = 2, kExtended = 3;  // page_bridge.h's PageKeyKind
  const byId = (id) => document.getElementById(id);
  const view = byId('view'), picture = byId('picture'), stage = byId('stage');
  const prescaled = document.createElement('canvas');

  const keys = [];
  let screenshotWanted = false;
  let wake = null;  // resolves the program's wait
  let palette = null, wave = null;

  function setup(rgb, level, fadeMs, maxHarmonics) {
    palette = new Uint32Array(16);
    const bytes = new Uint8Array(palette.buffer);
    for (let i = 0; i < 16; ++i) bytes.set([rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255], 4 * i);
    wave = { level, fadeS: fadeMs / 1000, maxHarmonics };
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
  function show(pixels, width, height) {
    if (picture.width !== width || picture.height !== height) { picture.width = width; picture.height = height; }
    const context = picture.getContext('2d');
    const image = context.createImageData(width, height);
    const rgba = new Uint32Array(image.data.buffer);
    for (let i = 0; i < rgba.length; ++i) rgba[i] = palette[pixels[i] & 15];
    context.putImageData(image, 0, 0);
    drawView();
  }

  // Both screen modes fill the same 4:3 area, as on a monitor. Sharp: the
  // picture is enlarged by whole factors without smoothing, then smoothly
  // brought to size, which keeps pixel edges to a one-pixel blend. Sized in
  // device pixels, so a HiDPI screen gets its full resolution.
  function drawView() {
    if (!picture.width) return;
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    let width = Math.max(1, Math.floor(box.width * ratio)), height = Math.max(1, Math.floor(box.height * ratio));
    if (width * 3 > height * 4) width = Math.floor(height * 4 / 3); else height = Math.floor(width * 3 / 4);
    if (view.width !== width || view.height !== height) {
      view.width = width; view.height = height;
      view.style.width = `${width / ratio}px`; view.style.height = `${height / ratio}px`;
    }
    const fx = Math.max(1, Math.ceil(width / picture.width)), fy = Math.max(1, Math.ceil(height / picture.height));
    const context = view.getContext('2d');
    if (fx * picture.width === width && fy * picture.height === height) {
      context.imageSmoothingEnabled = false;
      context.drawImage(picture, 0, 0, width, height);
      return;
    }
    prescaled.width = picture.width * fx; prescaled.height = picture.height * fy;
    const pre = prescaled.getContext('2d');
    pre.imageSmoothingEnabled = false;
    pre.drawImage(picture, 0, 0, prescaled.width, prescaled.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(prescaled, 0, 0, width, height);
  }
  // Whatever changes the stage's size (the window, full screen, the keypad
  // coming or going) draws the picture anew.
  new ResizeObserver(() => drawView()).observe(stage);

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
  const buttonKeys = { mute: ['Strg+Umschalt+M', 'Control+Shift+M'], fullscreen: ['Alt+Eingabe', 'Alt+Enter'],
                       screenshot: ['Strg+Umschalt+S, Strg+F5', 'Control+Shift+S Control+F5'] };
  for (const id of Object.keys(buttonKeys)) {  // not destructured: Debian's emscripten minifies that wrongly
    byId(id).title = buttonKeys[id][0];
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
    startAudio();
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

  // --- the speaker --------------------------------------------------------------
  // Browsers let a page sound only after a key, a click or a touch; a touch
  // counts once the finger lifts (a context made earlier stays silent).
  let audio = null, output = null, muted = false;
  let oscillator = null, envelope = null;
  function startAudio() {
    if (!audio) {
      audio = new AudioContext();
      output = audio.createGain();
      output.gain.value = muted ? 0 : 1;
      output.connect(audio.destination);
    }
    if (audio.state === 'suspended') audio.resume();
  }
  document.addEventListener('pointerdown', (e) => { if (e.pointerType === 'mouse') startAudio(); });
  document.addEventListener('pointerup', startAudio);

  // What the speaker sounds, as a stream (for the recording, quadrix_recorder.js).
  function speakerStream() {
    startAudio();
    const destination = audio.createMediaStreamDestination();
    output.connect(destination);
    return destination.stream;
  }

  // The PC speaker's square wave from its odd harmonics below the Nyquist
  // frequency, (4/π) Σ sin(kθ)/k, as the window's speaker renders it.
  function squareWave(hertz) {
    const nyquist = audio.sampleRate / 2;
    let count = 0;
    while (count < wave.maxHarmonics && (2 * count + 1) * hertz < nyquist) ++count;
    const imag = new Float32Array(2 * count + 1), real = new Float32Array(2 * count + 1);
    for (let k = 0; k < count; ++k) imag[2 * k + 1] = 4 / (Math.PI * (2 * k + 1));
    return audio.createPeriodicWave(real, imag, { disableNormalization: true });
  }

  // Each start and stop fades over a few milliseconds, so switching does not click.
  function tone(hertz) {
    if (!audio) return;
    const now = audio.currentTime;
    if (hertz > 0) {
      if (!oscillator) {
        envelope = audio.createGain();
        envelope.gain.setValueAtTime(0, now);
        envelope.gain.linearRampToValueAtTime(wave.level, now + wave.fadeS);
        envelope.connect(output);
        oscillator = audio.createOscillator();
        oscillator.frequency.value = hertz;
        oscillator.setPeriodicWave(squareWave(hertz));
        oscillator.connect(envelope);
        oscillator.start(now);
      } else if (oscillator.frequency.value !== hertz) {
        oscillator.frequency.setValueAtTime(hertz, now);
        oscillator.setPeriodicWave(squareWave(hertz));
      }
    } else if (oscillator) {
      envelope.gain.cancelScheduledValues(now);
      envelope.gain.setValueAtTime(envelope.gain.value, now);
      envelope.gain.linearRampToValueAtTime(0, now + wave.fadeS);
      oscillator.stop(now + wave.fadeS);
      oscillator = null;
      envelope = null;
    }
  }

  const muteButton = byId('mute');
  function toggleMute() {
    muted = !muted;
    muteButton.setAttribute('aria-pressed', String(muted));
    muteButton.textContent = Module.quadrixPageText(muted ? 'soundOn' : 'soundOff');
    if (output) output.gain.value = muted ? 0 : 1;
  }
  muteButton.addEventListener('click', () => { toggleMute(); muteButton.blur(); });

  // --- fullscreen, screenshot, the end ---------------------------------------------
  // The screen alone; with the on-screen keypad the whole page, keys and buttons included.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else (document.body.classList.contains('keypad-shown') ? document.documentElement : stage).requestFullscreen().catch(() => {});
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
    const notice = byId('notice');
    notice.hidden = false;
    notice.dataset.exitCode = String(exitCode);
    byId('restart').addEventListener('click', () => location.reload());
  }

  return {
    setup, wait, show, takeKey, takeScreenshotRequest, tone, download, ended, pressKey, speakerStream,
    // The program waits for a key and has none: what a script typing into the page waits for.
    get waitingForKey() { return wake !== null && keys.length === 0; },
  };
})();
