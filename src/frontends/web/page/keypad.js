// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen PC keypad, for tablets and phones without a keyboard. Each
// key goes the keyboard's way to the program (Module.quadrixPage.pressKey),
// as the keydown event of that key would. The digits sit as on the PC's
// numeric keypad, so 8, 4, 6 and 2 are the animation's cross of directions.
//
// Shown at the start when the device's pointer is a finger (the shell
// decides before the first picture, so that nothing moves), and at the first
// touch unless a keyboard was used or the user chose; the "Tastenfeld"
// button hides and shows it. A held key repeats like the PC keyboard's.
//
// Every key a screen of the program takes is here: E for the exponent of a
// number (1E-5), A S M D for the complex operations, S C for the curves, Q.
// Each key has a grid area by name (area); page_layout.css places the areas
// for the screen's size.
(() => {
  const page = Module.quadrixPage;
  const text = Module.quadrixPageText;

  // [label, key, options]. key is the keydown event's key; options: ctrl
  // (with Strg), over and sub (small labels above and in the corner), name
  // (for screen readers, a text's name in quadrix_language.js).
  const layout = [
    ['Esc', 'Escape', { area: 'esc' }], ['⌫', 'Backspace', { name: 'backspace', area: 'back' }],
    ['7', '7'], ['8', '8', { sub: '↑' }], ['9', '9'], ['−', '-', { name: 'minus', area: 'minus' }],
    ['A', 'a'], ['S', 's'], ['4', '4', { sub: '←' }], ['5', '5'], ['6', '6', { sub: '→' }],
    ['+', '+', { name: 'plus', area: 'plus' }],
    ['M', 'm'], ['D', 'd'], ['1', '1'], ['2', '2', { sub: '↓' }], ['3', '3'],
    ['↵', 'Enter', { over: 'enter', name: 'enter', area: 'enter' }],
    ['C', 'c'], ['Q', 'q'], ['E', 'e'], ['0', '0'], [',', ',', { name: 'comma', area: 'comma' }],
    ['.', '.', { name: 'point', area: 'point' }],
    ['D', 'd', { ctrl: true, over: 'ctrl', name: 'ctrlD', area: 'ctrl-d' }],
    ['F', 'f', { ctrl: true, over: 'ctrl', name: 'ctrlF', area: 'ctrl-f' }],
    [text('space'), ' ', { area: 'space' }],
  ];

  // The PC keyboard's typematic as it comes from the factory: the first
  // repeat after half a second, then 10.9 a second.
  const kRepeatDelayMs = 500, kRepeatIntervalMs = 1000 / 10.9;

  // The shell has the keypad's place, so that the layout is there before its keys.
  const keypad = document.getElementById('keypad');
  keypad.setAttribute('aria-label', text('keypad'));
  for (const entry of layout) {  // not destructured: Debian's emscripten minifies that wrongly
    const label = entry[0], key = entry[1], options = entry[2] || {};
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'key';
    button.tabIndex = -1;  // the keyboard has these keys itself; Tab stays with the page's buttons
    button.dataset.key = key;
    if (options.ctrl) button.dataset.ctrl = '';
    if (options.name) button.setAttribute('aria-label', text(options.name));
    button.style.gridArea = options.area || `key-${key}`;
    button.append(label);
    for (const small of ['over', 'sub']) {
      if (!options[small]) continue;
      const span = document.createElement('span');
      span.className = small;
      span.setAttribute('aria-hidden', 'true');
      span.textContent = small === 'over' ? text(options[small]) : options[small];
      button.append(span);
    }
    keypad.append(button);
  }

  const keyOf = (button) => ({ key: button.dataset.key, ctrlKey: 'ctrl' in button.dataset });

  // The held key: pressed once at once, then repeated until the finger lifts.
  let held = null;
  function release() {
    if (!held) return;
    clearTimeout(held.timer);
    held.button.classList.remove('down');
    held = null;
  }
  function hold(button, pointerId) {
    release();
    const key = keyOf(button);
    page.pressKey(key);
    button.classList.add('down');
    const repeat = () => { page.pressKey(key); held.timer = setTimeout(repeat, kRepeatIntervalMs); };
    held = { button, pointerId, timer: setTimeout(repeat, kRepeatDelayMs) };
  }

  keypad.addEventListener('pointerdown', (e) => {
    const button = e.target.closest('.key');
    if (!button || e.button > 0) return;
    e.preventDefault();  // no focus, no selection, no mouse events after a touch
    if (button.setPointerCapture) button.setPointerCapture(e.pointerId);
    hold(button, e.pointerId);
  });
  for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    keypad.addEventListener(type, (e) => { if (held && held.pointerId === e.pointerId) release(); });
  }
  window.addEventListener('blur', release);
  // A click without a pointer (a screen reader's, or Enter on a focused key) types the key once.
  keypad.addEventListener('click', (e) => {
    const button = e.target.closest('.key');
    if (button && e.detail === 0) page.pressKey(keyOf(button));
  });
  keypad.addEventListener('contextmenu', (e) => e.preventDefault());

  // --- shown or hidden ------------------------------------------------------------
  const toggle = document.getElementById('keypad-toggle');

  const choiceKey = 'quadrix.keypad';  // the user's choice, kept while the tab lives
  function storedChoice() {
    try { return sessionStorage.getItem(choiceKey); } catch (error) { return null; }
  }
  function show(shown) {
    keypad.hidden = !shown;
    document.documentElement.classList.toggle('keypad-shown', shown);
    toggle.setAttribute('aria-pressed', String(shown));
    if (!shown) release();
  }
  toggle.addEventListener('click', () => {
    const shown = keypad.hidden;
    show(shown);
    try { sessionStorage.setItem(choiceKey, shown ? 'shown' : 'hidden'); } catch (error) { /* private mode: not kept */ }
    toggle.blur();
  });

  const choice = storedChoice();
  show(choice ? choice === 'shown' : matchMedia('(pointer: coarse)').matches);
  let keyboardUsed = false;
  document.addEventListener('keydown', (e) => { if (e.isTrusted) keyboardUsed = true; }, { once: true });
  document.addEventListener('touchstart', () => {
    if (!keyboardUsed && !storedChoice()) show(true);
  }, { once: true, passive: true });
})();
