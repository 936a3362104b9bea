// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as text (page_reading.cpp sends it after each answered key):
//   #mirror    every row, hidden from view, for a screen reader to browse;
//   #announce  a polite live region with the rows that changed since the last
//              key (not the blinking ones), the cursor row named as the field
//              being typed;
//   #aid       the English reading aid, row by row, shown by the "English" switch.
Module.quadrixPageExtend((() => {
  const byId = (id) => document.getElementById(id);
  const text = Module.quadrixPageText;
  const mirror = byId('mirror'), announce = byId('announce'), aid = byId('aid'), english = byId('english');
  let last = null, reading = null;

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
      rows.push(now.cursorRow === i + 1 ? text('cursorRow') + row : row);
    });
    return rows;
  }

  function screenText(json) {
    reading = JSON.parse(json);
    lines(mirror, reading.rows);
    lines(announce, changedRows(reading, last));
    last = reading;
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
    get announced() { return [...announce.children].map((line) => line.textContent); },
  };
})());
