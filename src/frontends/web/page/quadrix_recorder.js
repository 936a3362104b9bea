// SPDX-License-Identifier: GPL-3.0-or-later
// The "Aufnahme" button: records the screen (at 1280 × 960, the size of the
// native program's videos, whatever the window's) and the page's sound with
// MediaRecorder, and offers the recording as a WebM download, its duration
// written in (quadrix_webm_duration.js), when it is pressed again.
//
//   picture ─► 1280 × 960 canvas ─► captureStream ─┐
//                                                  ├─► MediaRecorder ─► WebM ─► quadrix-aufnahme-NNNN.webm
//   speaker output ─► MediaStream (never silent) ──┘
Module.quadrixRecorder = (() => {
  const page = Module.quadrixPage;  // quadrix_page.js comes first
  const text = Module.quadrixPageText;
  const kFramesPerSecond = 25, kWidth = 1280, kHeight = 960;
  // The shell has the button, so that the header keeps its size when this runs.
  let button = document.getElementById('record');
  if (!button) {
    button = document.createElement('button');
    button.id = 'record';
    button.type = 'button';
    document.getElementById('screenshot').after(button);
  }
  button.setAttribute('aria-pressed', 'false');
  button.title = text('recordTitle');
  button.textContent = text('record');
  if (!window.MediaRecorder || !HTMLCanvasElement.prototype.captureStream) {
    button.disabled = true;
    button.title = text('recordUnsupported');
  }

  let recorder = null, recordings = 0, frame = null, stoppedAt = 0;
  page.onPicture((changed) => { if (frame) page.drawScaled(frame, changed); });

  // The best WebM this browser records: VP9 where it can.
  function webmType() {
    for (const type of ['video/webm;codecs=vp9,opus', 'video/webm;codecs=vp8,opus', 'video/webm']) {
      if (MediaRecorder.isTypeSupported(type)) return type;
    }
    return '';
  }

  function offer(blob) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = `quadrix-aufnahme-${String(++recordings).padStart(4, '0')}.webm`;
    document.body.appendChild(link); link.click(); link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function start() {
    frame = document.createElement('canvas');
    frame.width = kWidth; frame.height = kHeight;
    if (document.getElementById('picture').width) page.drawScaled(frame);
    const stream = frame.captureStream(kFramesPerSecond);
    for (const track of page.speakerStream().getAudioTracks()) stream.addTrack(track);
    const chunks = [];
    const started = performance.now();
    recorder = new MediaRecorder(stream, { mimeType: webmType() });
    recorder.ondataavailable = (e) => { if (e.data.size) chunks.push(e.data); };
    recorder.onstop = async () => {
      for (const track of stream.getTracks()) track.stop();
      const bytes = new Uint8Array(await new Blob(chunks).arrayBuffer());
      offer(new Blob([Module.quadrixWebmWithDuration(bytes, stoppedAt - started)], { type: 'video/webm' }));
    };
    recorder.start(1000);
    button.setAttribute('aria-pressed', 'true');
    button.textContent = text('recordStop');
  }

  function stop() {
    stoppedAt = performance.now();
    recorder.stop();
    recorder = null;
    frame = null;
    button.setAttribute('aria-pressed', 'false');
    button.textContent = text('record');
  }

  button.addEventListener('click', (e) => {
    if (recorder) stop(); else start();
    e.currentTarget.blur();
  });

  return { get recording() { return recorder !== null; } };
})();
