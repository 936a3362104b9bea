// SPDX-License-Identifier: GPL-3.0-or-later
// The "Aufnahme" button: records the screen as the page shows it (the #view
// canvas) and the speaker (the page's Web Audio output) with MediaRecorder,
// and offers the recording as a WebM download when it is pressed again.
//
//   #view ─► captureStream ─┐
//                           ├─► MediaRecorder ─► WebM ─► quadrix-aufnahme-NNNN.webm
//   speaker ─► MediaStream ─┘
Module.quadrixRecorder = (() => {
  const page = Module.quadrixPage;  // quadrix_page.js comes first
  const kFramesPerSecond = 25;
  const button = document.createElement('button');
  button.id = 'record';
  button.type = 'button';
  button.setAttribute('aria-pressed', 'false');
  button.title = 'Bild und Ton aufnehmen; noch einmal drücken beendet die Aufnahme und lädt sie als WebM herunter';
  button.textContent = 'Aufnahme';
  document.getElementById('screenshot').after(button);
  if (!window.MediaRecorder || !HTMLCanvasElement.prototype.captureStream) {
    button.disabled = true;
    button.title = 'Dieser Browser kann nicht aufnehmen';
  }

  let recorder = null, recordings = 0;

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
    const stream = document.getElementById('view').captureStream(kFramesPerSecond);
    for (const track of page.speakerStream().getAudioTracks()) stream.addTrack(track);
    const chunks = [];
    recorder = new MediaRecorder(stream, { mimeType: webmType() });
    recorder.ondataavailable = (e) => { if (e.data.size) chunks.push(e.data); };
    recorder.onstop = () => {
      for (const track of stream.getTracks()) track.stop();
      offer(new Blob(chunks, { type: 'video/webm' }));
    };
    recorder.start(1000);
    button.setAttribute('aria-pressed', 'true');
    button.textContent = 'Aufnahme beenden';
  }

  function stop() {
    recorder.stop();
    recorder = null;
    button.setAttribute('aria-pressed', 'false');
    button.textContent = 'Aufnahme';
  }

  button.addEventListener('click', (e) => {
    if (recorder) stop(); else start();
    e.currentTarget.blur();
  });

  return { get recording() { return recorder !== null; } };
})();
