// SPDX-License-Identifier: GPL-3.0-or-later
// The page's sound: one AudioContext, one output (muted by "Ton aus",
// recorded by "Aufnahme"), and the PC speaker on it.
//
// The program stamps each tone with its own clock (web_host.cpp: page time in
// ms, a fixed lead ahead), and the speaker plays it at that moment of the
// audio clock, not when JavaScript gets to run: a tone lasts what the program
// meant to the sample. Within one tone the page clock is tied to the audio
// clock once, at its start, so that the jitter of currentTime does not
// reach its length.
//
// For other sounds of the page, Module.quadrixSpeaker:
//   start()          after the user's gesture: makes or resumes the context
//   keepAwake(t)     the context plays at least until audio time t
//   context, output  the AudioContext and the node to connect to (null before
//                    the first gesture); the output is muted and recorded
//   audioTimeOf(ms)  a page time (performance.now()) on the audio clock
//   stream()         the output as a MediaStream
//   inStep           the context plays: pictures wait for their moment on its clock
//
// A context that plays nothing still keeps its audio thread and the
// browser's audio service busy: after a few quiet seconds it is suspended,
// and the next tone, gesture or sound of the page resumes it. A tone a key
// starts finds it running: the key resumed it.
Module.quadrixSpeaker = (() => {
  let audio = null, output = null, muted = false;
  let wave = { level: 0.2, fadeS: 0.003, maxHarmonics: 400 };
  // The sounding tone: its oscillator and envelope, when it started, its
  // harmonics; clockBase ties page time to audio time while it sounds.
  let sounding = null, clockBase = null;

  function configure(level, fadeMs, maxHarmonics) { wave = { level, fadeS: fadeMs / 1000, maxHarmonics }; }

  // Browsers let a page sound only after a key, a click or a touch; a touch
  // counts once the finger lifts (a context made earlier stays silent).
  function start() {
    if (!audio) {
      audio = new AudioContext();
      output = audio.createGain();
      output.gain.value = muted ? 0 : 1;
      output.connect(audio.destination);
    }
    if (audio.state === 'suspended') audio.resume();
    restLater();
  }

  const kQuietMs = 3000;
  let quietTimer = null, awakeUntil = 0;
  let streams = [];  // { tracks, hum } of each stream(): awake while one of its tracks is live (recorded)
  function keepAwake(audioTime) {
    awakeUntil = Math.max(awakeUntil, audioTime);
    if (audio && audio.state === 'suspended') audio.resume();
    restLater();
  }
  function restLater() {
    clearTimeout(quietTimer);
    quietTimer = setTimeout(rest, kQuietMs);
  }
  function rest() {
    quietTimer = null;
    if (!audio || audio.state !== 'running') return;
    const live = (stream) => stream.tracks.some((track) => track.readyState === 'live');
    for (const stream of streams) if (!live(stream)) stream.hum.stop();
    streams = streams.filter(live);
    if (sounding || waiting.length || streams.length || audio.currentTime < awakeUntil) { restLater(); return; }
    audio.suspend();
  }
  document.addEventListener('keydown', start, true);
  document.addEventListener('pointerdown', (e) => { if (e.pointerType === 'mouse') start(); });
  document.addEventListener('pointerup', start);

  function audioTimeOf(pageMs) {
    const base = clockBase !== null ? clockBase : audio.currentTime - performance.now() / 1000;
    return Math.max(audio.currentTime, base + pageMs / 1000);
  }

  // What the page sounds, as a stream. A silent source keeps the stream's
  // track going between tones, so a recording's sound spans all of it.
  function stream() {
    start();
    const destination = audio.createMediaStreamDestination();
    output.connect(destination);
    const hum = audio.createConstantSource();
    hum.offset.value = 0;
    hum.connect(destination);
    hum.start();
    const tracks = destination.stream.getAudioTracks();
    for (const track of tracks) track.addEventListener('ended', () => hum.stop());
    streams.push({ tracks, hum });
    return destination.stream;
  }

  // The PC speaker's square wave from its odd harmonics below the Nyquist
  // frequency, (4/π) Σ sin(kθ)/k, as the window's speaker renders it.
  function harmonicsOf(hertz) {
    const nyquist = audio.sampleRate / 2;
    let count = 0;
    while (count < wave.maxHarmonics && (2 * count + 1) * hertz < nyquist) ++count;
    return count;
  }
  function squareWave(count) {
    const imag = new Float32Array(2 * count + 1), real = new Float32Array(2 * count + 1);
    for (let k = 0; k < count; ++k) imag[2 * k + 1] = 4 / (Math.PI * (2 * k + 1));
    return audio.createPeriodicWave(real, imag, { disableNormalization: true });
  }

  // Each start and stop fades over a few milliseconds, so switching does not click.
  function begin(hertz, when) {
    const harmonics = harmonicsOf(hertz);
    const envelope = audio.createGain();
    envelope.gain.setValueAtTime(0, when);
    envelope.gain.linearRampToValueAtTime(wave.level, when + wave.fadeS);
    envelope.connect(output);
    const oscillator = audio.createOscillator();
    oscillator.frequency.value = hertz;
    oscillator.setPeriodicWave(squareWave(harmonics));
    oscillator.connect(envelope);
    oscillator.start(when);
    sounding = { oscillator, envelope, started: when, harmonics };
  }
  function end(when) {
    // Not destructured: Debian's emscripten minifies that wrongly.
    const oscillator = sounding.oscillator, envelope = sounding.envelope;
    const reached = wave.level * Math.min(1, (when - sounding.started) / wave.fadeS);  // a tone shorter than its fade
    envelope.gain.cancelScheduledValues(when);
    envelope.gain.setValueAtTime(reached, when);
    envelope.gain.linearRampToValueAtTime(0, when + wave.fadeS);
    oscillator.stop(when + wave.fadeS);
    sounding = null;
    keepAwake(when + wave.fadeS + 0.1);
  }

  // The speaker at hertz (0: silent) from the page time atMs on.
  // A tone for a context that rests waits until it plays again, and is then
  // placed on its clock as the program meant it: late only by what the
  // wake takes beyond the lead.
  let waiting = [];
  function tone(hertz, atMs) {
    if (!audio) return;
    if (audio.state === 'running' && !waiting.length) { toneNow(hertz, atMs); return; }
    waiting.push([hertz, atMs]);
    if (waiting.length > 1) return;
    audio.resume().then(() => {
      const tones = waiting;
      waiting = [];
      for (const waited of tones) toneNow(waited[0], waited[1]);
    }, () => { waiting = []; });
  }
  function toneNow(hertz, atMs) {
    if (!sounding && hertz > 0) clockBase = audio.currentTime - performance.now() / 1000;
    const when = audioTimeOf(atMs);
    if (hertz > 0 && sounding && harmonicsOf(hertz) === sounding.harmonics) {
      sounding.oscillator.frequency.setValueAtTime(hertz, when);
      return;
    }
    if (sounding) end(when);
    if (hertz > 0) begin(hertz, when); else clockBase = null;
  }

  function setMuted(on) {
    muted = on;
    if (output) output.gain.value = muted ? 0 : 1;
  }

  return {
    configure, start, keepAwake, tone, audioTimeOf, stream, setMuted,
    get context() { return audio; },
    get output() { return output; },
    get muted() { return muted; },
    get sounding() { return sounding !== null; },
    // The speaker plays: the page's pictures keep step with its clock.
    get inStep() { return audio !== null && audio.state === 'running'; },
  };
})();
