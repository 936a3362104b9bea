// SPDX-License-Identifier: GPL-3.0-or-later
// The plotted curve as sound, through the page's sound output
// (quadrix_speaker.js: the mute switch and the recording include it):
//   step(point)   a short tone for one point of the explorer;
//   play(curve)   the whole curve from left to right in about five seconds.
// The pitch rises with y on a logarithmic scale from 200 Hz (the window's
// bottom) to 1600 Hz (its top); above the x-axis a soft triangle wave, below
// it a square wave; outside the window a soft noise; a click at each zero;
// panned from left to right with x.
Module.quadrixCurveSound = (() => {
  const speaker = Module.quadrixSpeaker;
  function audioOutput() {
    speaker.start();
    return { context: speaker.context, node: speaker.output };
  }
  const kLowHz = 200, kHighHz = 1600, kBottomY = -19.95, kTopY = 19.85;
  const kPlaySeconds = 5, kStepSeconds = 0.09;
  const kToneLevel = 0.2, kSquareLevel = 0.1, kNoiseLevel = 0.03, kClickLevel = 0.5;

  function pitch(y) {
    const share = Math.min(1, Math.max(0, (y - kBottomY) / (kTopY - kBottomY)));
    return kLowHz * (kHighHz / kLowHz) ** share;
  }

  let noiseBuffer = null, clickBuffer = null;
  function buffers(context) {
    if (!noiseBuffer) {
      noiseBuffer = context.createBuffer(1, context.sampleRate, context.sampleRate);
      const data = noiseBuffer.getChannelData(0);
      for (let i = 0; i < data.length; ++i) data[i] = Math.random() * 2 - 1;
      clickBuffer = context.createBuffer(1, Math.round(context.sampleRate * 0.006), context.sampleRate);
      const click = clickBuffer.getChannelData(0);
      for (let i = 0; i < click.length; ++i) click[i] = (i % 8 < 4 ? 1 : -1) * Math.exp(-i / (click.length / 4));
    }
  }

  // One voice: a triangle and a square oscillator and a noise, each with its
  // own gain, through a stereo panner.
  function voice(context, output, start) {
    buffers(context);
    const pan = context.createStereoPanner();
    pan.connect(output);
    const gain = (source) => {
      const g = context.createGain();
      g.gain.setValueAtTime(0, start);
      source.connect(g);
      g.connect(pan);
      return g;
    };
    const above = context.createOscillator(), below = context.createOscillator();
    above.type = 'triangle'; below.type = 'square';
    const noise = context.createBufferSource();
    noise.buffer = noiseBuffer; noise.loop = true;
    const v = { pan, above, below, noise, aboveGain: gain(above), belowGain: gain(below), noiseGain: gain(noise) };
    for (const source of [above, below, noise]) source.start(start);
    return v;
  }

  // The voice at time t for a point { y, visible }.
  function setPoint(v, point, t, glide) {
    const f = pitch(point.y === null ? 0 : point.y);
    for (const o of [v.above, v.below]) {
      if (glide) o.frequency.linearRampToValueAtTime(f, t); else o.frequency.setValueAtTime(f, t);
    }
    const inside = point.visible && point.y !== null;
    v.aboveGain.gain.setTargetAtTime(inside && point.y >= 0 ? kToneLevel : 0, t, 0.003);
    v.belowGain.gain.setTargetAtTime(inside && point.y < 0 ? kSquareLevel : 0, t, 0.003);
    v.noiseGain.gain.setTargetAtTime(inside ? 0 : kNoiseLevel, t, 0.003);
  }

  function click(context, output, t, pan) {
    const source = context.createBufferSource();
    source.buffer = clickBuffer;
    const g = context.createGain();
    g.gain.value = kClickLevel;
    const panner = context.createStereoPanner();
    panner.pan.value = pan;
    source.connect(g); g.connect(panner); panner.connect(output);
    source.start(t);
  }

  function stopVoice(v, t) {
    for (const g of [v.aboveGain, v.belowGain, v.noiseGain]) g.gain.setTargetAtTime(0, t, 0.003);
    for (const source of [v.above, v.below, v.noise]) source.stop(t + 0.03);
  }

  // point: { y, visible, pan (−1 … 1), zero }.
  function step(point) {
    const output = audioOutput(), context = output.context, node = output.node;
    const t = context.currentTime + 0.01;
    const v = voice(context, node, t);
    v.pan.pan.setValueAtTime(point.pan, t);
    setPoint(v, point, t, false);
    if (point.zero) click(context, node, t, point.pan);
    stopVoice(v, t + kStepSeconds);
    speaker.keepAwake(t + kStepSeconds + 0.1);
  }

  let playing = null;
  // curve: page_reading's "curve" (columns [x, "x", "y", y, visible], marks).
  // Calls done() when it has sounded to the end.
  function play(curve, done) {
    stop();
    const output = audioOutput(), context = output.context, node = output.node;
    const columns = curve.columns, first = columns[0][0], last = columns[columns.length - 1][0];
    const start = context.currentTime + 0.05;
    const at = (x) => start + (x - first) / (last - first) * kPlaySeconds;
    const panAt = (x) => -1 + 2 * (x - first) / (last - first);
    const v = voice(context, node, start);
    // (No destructuring: Debian's emscripten minifies it wrongly.)
    columns.forEach((column, i) => {
      const x = column[0];
      v.pan.pan.linearRampToValueAtTime(panAt(x), at(x));
      setPoint(v, { y: column[3], visible: column[4] }, at(x), i > 0);
    });
    for (const mark of curve.marks) if (mark[4] === 'Nullstelle') click(context, node, at(mark[0]), panAt(mark[0]));
    stopVoice(v, at(last));
    speaker.keepAwake(at(last) + 0.1);
    const timer = setTimeout(() => { playing = null; if (done) done(); }, (at(last) - context.currentTime) * 1000 + 50);
    playing = { v, timer, context };
  }

  function stop() {
    if (!playing) return;
    clearTimeout(playing.timer);
    stopVoice(playing.v, playing.context.currentTime);
    playing = null;
  }

  return { step, play, stop, pitch, get playing() { return playing !== null; } };
})();
