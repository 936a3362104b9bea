// SPDX-License-Identifier: GPL-3.0-or-later
// The plotted curve for those who do not see it (page_reading's "curve",
// while a plot is on the screen):
//   "Kurve erkunden"  a focusable region: Left/Right move x by one pixel
//       column, with Shift by one unit; Home/End go to the window's edges;
//       Page Down/Up to the next/previous zero, high, low or turning point;
//       each step says "x = 1,50; y = −7,31" (and the point's name, or
//       "außerhalb des Bildes") in its live region and sounds y as a short
//       tone; A plays the whole curve; Escape leaves it, SPACE leaves it and
//       goes on to the program. Other keys stay with the explorer.
//   "Kurve anhören"   plays the whole curve (quadrix_curve_sound.js).
// Neither takes a key from the program while it is not focused.
Module.quadrixPageExtend((() => {
  const sound = Module.quadrixCurveSound;
  const text = Module.quadrixPageText;
  const kColumnsPerUnit = 25;

  const bar = document.createElement('div');
  bar.id = 'curve-bar';
  bar.hidden = true;
  const explorer = document.createElement('div');
  explorer.id = 'explorer';
  explorer.tabIndex = 0;
  explorer.setAttribute('role', 'application');
  explorer.setAttribute('aria-label', text('explorer'));
  explorer.setAttribute('aria-describedby', 'explorer-keys');
  explorer.textContent = text('explorer');
  const keysHelp = document.createElement('span');
  keysHelp.id = 'explorer-keys';
  keysHelp.className = 'visually-hidden';
  keysHelp.textContent = text('explorerKeys');
  const listen = document.createElement('button');
  listen.id = 'listen';
  listen.type = 'button';
  listen.textContent = text('listen');
  listen.setAttribute('aria-pressed', 'false');
  const says = document.createElement('div');
  says.id = 'explorer-says';
  says.className = 'visually-hidden';
  says.setAttribute('aria-live', 'assertive');
  says.lang = 'de';
  bar.append(explorer, keysHelp, listen, says);
  document.getElementById('announce').after(bar);

  let curve = null, position = null, lastSaid = '';

  // A number as German writes it: a decimal comma and a real minus sign.
  const german = (number) => number.replace('.', ',').replace(/^-/, '\u2212');

  function curveShown(shown) {
    curve = shown;
    bar.hidden = !curve;
    if (!curve) {
      sound.stop();
      listenDone();
      if (document.activeElement === explorer) explorer.blur();
    }
    position = null;
  }

  // The points at a column: the marks whose nearest column it is.
  function marksAt(column) {
    const columns = curve.columns;
    const step = columns[1][0] - columns[0][0];
    return curve.marks.filter((mark) => Math.round((mark[0] - columns[0][0]) / step) === column);
  }

  function describe() {
    // (No destructuring: Debian's emscripten minifies it wrongly.)
    let point, names;
    if (position.mark !== null) {
      point = curve.marks[position.mark];
      names = curve.marks.filter((m) => m[1] === point[1] && m[2] === point[2]).map((m) => m[4]);
    } else {
      point = curve.columns[position.column];
      names = marksAt(position.column).map((m) => m[4]);
    }
    const x = point[1], y = point[2], visible = position.mark !== null ? point[5] : point[4];
    let said = `x = ${german(x)}; y = ${german(y)}`;
    if (names.length) said += `; ${[...new Set(names)].join(', ')}`;
    if (!visible) said += `; ${text('outside')}`;
    return { said, y: position.mark !== null ? curve.marks[position.mark][3] : curve.columns[position.column][3],
             visible, zero: names.includes('Nullstelle') };
  }

  function say() {
    const point = describe();
    lastSaid = point.said;
    says.textContent = point.said;
    const columns = curve.columns;
    const x = position.mark !== null ? curve.marks[position.mark][0] : columns[position.column][0];
    const pan = -1 + 2 * (x - columns[0][0]) / (columns[columns.length - 1][0] - columns[0][0]);
    sound.step({ y: point.y, visible: point.visible, pan, zero: point.zero });
  }

  function currentX() {
    return position.mark !== null ? curve.marks[position.mark][0] : curve.columns[position.column][0];
  }

  // The column nearest to x.
  function columnOf(x) {
    const columns = curve.columns, step = columns[1][0] - columns[0][0];
    return Math.min(columns.length - 1, Math.max(0, Math.round((x - columns[0][0]) / step)));
  }

  function moveBy(columns) {
    const from = position.mark !== null ? columnOf(currentX()) : position.column;
    let to = from + columns;
    // From a point between two columns, one step goes to the column on that side.
    if (position.mark !== null && Math.sign(curve.columns[from][0] - currentX()) === Math.sign(columns)
        && Math.abs(columns) === 1) to = from;
    position = { column: Math.min(curve.columns.length - 1, Math.max(0, to)), mark: null };
  }

  function jump(forward) {
    const x = currentX(), marks = curve.marks;
    const epsilon = 1e-9;
    let found = -1;
    if (forward) found = marks.findIndex((mark) => mark[0] > x + epsilon);
    else for (let i = marks.length - 1; i >= 0; --i) if (marks[i][0] < x - epsilon) { found = i; break; }
    if (found >= 0) position = { column: null, mark: found };
    return found >= 0;
  }

  explorer.addEventListener('focus', () => {
    if (!curve) return;
    if (!position) position = { column: columnOf(0), mark: null };
    say();
  });

  explorer.addEventListener('keydown', (e) => {
    if (!curve || e.key === 'Tab' || e.ctrlKey || e.altKey || e.metaKey) return;  // the page's own keys go on
    e.stopPropagation();
    if (e.key === ' ') {  // leaves the explorer; the program takes the key
      explorer.blur();
      Module.quadrixPage.pressKey(e);
      e.preventDefault();
      return;
    }
    e.preventDefault();
    if (!position) position = { column: columnOf(0), mark: null };
    const unit = e.shiftKey ? kColumnsPerUnit : 1;
    switch (e.key) {
      case 'ArrowLeft': moveBy(-unit); break;
      case 'ArrowRight': moveBy(unit); break;
      case 'Home': position = { column: 0, mark: null }; break;
      case 'End': position = { column: curve.columns.length - 1, mark: null }; break;
      case 'PageDown': if (!jump(true)) { says.textContent = text('noNextPoint'); return; } break;
      case 'PageUp': if (!jump(false)) { says.textContent = text('noPreviousPoint'); return; } break;
      case 'Escape': explorer.blur(); return;
      case 'a': case 'A': playCurve(); return;
      default: return;
    }
    say();
  });

  function listenDone() {
    listen.setAttribute('aria-pressed', 'false');
  }
  function playCurve() {
    if (!curve) return;
    listen.setAttribute('aria-pressed', 'true');
    sound.play(curve, listenDone);
  }
  listen.addEventListener('click', () => {
    if (sound.playing) { sound.stop(); listenDone(); } else playCurve();
  });

  return {
    curveShown,
    // What the explorer said last, for tests.
    get explorerSaid() { return lastSaid; },
    get listening() { return sound.playing; },
  };
})());
