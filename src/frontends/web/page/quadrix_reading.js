// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as text (page_reading.cpp sends it after each answered key):
//   #mirror    every row, hidden from view, for a screen reader to browse;
//   #announce  a polite live region with the rows that changed since the last
//              key (not the blinking ones), the cursor row as the field being
//              typed; emptied again once read out, so that a reader browsing
//              the page meets each text once, in the mirror; a picture that
//              changes key by key (the animation) at most every so often;
//   #aid       the English reading aid, row by row, shown by the "English" switch.
Module.quadrixPageExtend((() => {
  const byId = (id) => document.getElementById(id);
  const text = Module.quadrixPageText;
  const mirror = byId('mirror'), announce = byId('announce'), aid = byId('aid'), english = byId('english');
  let last = null, reading = null, announcedRows = [];
  // The live region is emptied this long after it spoke, and a picture
  // following a picture waits this long after the last one.
  const kAnnouncedForMs = 4000, kPictureIntervalMs = 700;
  let clearTimer = null, pictureTimer = null, lastPictureMs = -Infinity;

  function lines(container, rows) {
    container.replaceChildren(...rows.map((row) => {
      const line = document.createElement('div');
      line.textContent = row;
      return line;
    }));
  }

  // The rows to announce: on a new screen mode all of it, else what changed.
  function changedRows(now, before) {
    const rows = [];
    now.rows.forEach((row, i) => {
      const changed = !before || before.graphics !== now.graphics || before.rows[i] !== row;
      if (!changed || row === '' || now.blinking[i]) return;
      rows.push(now.cursorRow === i + 1 ? fieldOf(now) : row);
    });
    return rows;
  }

  // The field being typed, named by its label: "Eingabefeld Koeffizient d: 5".
  function fieldOf(now) {
    const field = now.cursorField || now.rows[now.cursorRow - 1];
    const label = text('fieldLabel');
    return field.startsWith(label) ? text('cursorField') + field.slice(label.length) : text('cursorRow') + field;
  }

  function speak(rows) {
    clearTimeout(clearTimer);
    lines(announce, rows);
    announcedRows = rows;
    clearTimer = setTimeout(() => announce.replaceChildren(), kAnnouncedForMs);
  }

  // A picture after a picture (a move of the animation's circle): the newest
  // one, once the reader had time for the last.
  function speakPicture(rows) {
    clearTimeout(pictureTimer);
    const wait = lastPictureMs + kPictureIntervalMs - performance.now();
    const now = () => { lastPictureMs = performance.now(); speak(rows); };
    if (wait <= 0) now(); else pictureTimer = setTimeout(now, wait);
  }

  function screenText(json) {
    reading = JSON.parse(json);
    lines(mirror, reading.rows);
    const rows = changedRows(reading, last);
    if (reading.graphics && last && last.graphics) speakPicture(rows);
    else { clearTimeout(pictureTimer); if (reading.graphics) lastPictureMs = performance.now(); speak(rows); }
    last = reading;
    if (Module.quadrixPage.curveShown) Module.quadrixPage.curveShown(reading.curve || null);
    if (!aid.hidden) aid.textContent = reading.english.join('\n');
  }

  english.addEventListener('click', () => {
    aid.hidden = !aid.hidden;
    english.setAttribute('aria-pressed', String(!aid.hidden));
    if (!aid.hidden && reading) aid.textContent = reading.english.join('\n');
    english.blur();
  });

  return {
    screenText,
    get reading() { return reading; },
    // What the live region said last (it is emptied once read out).
    get announced() { return announcedRows; },
  };
})());
