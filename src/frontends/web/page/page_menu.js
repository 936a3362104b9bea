// SPDX-License-Identifier: GPL-3.0-or-later
// The "Menü" button of a narrow header (page_layout.css): it opens the
// page's buttons as a list over the page, and a choice, Esc, or a touch
// elsewhere closes it again.
(() => {
  const menu = document.getElementById('menu');
  const buttons = document.getElementById('page-buttons');
  const root = document.documentElement;

  function setOpen(open) {
    root.classList.toggle('menu-open', open);
    menu.setAttribute('aria-expanded', String(open));
  }
  const isOpen = () => root.classList.contains('menu-open');

  menu.addEventListener('click', () => {
    setOpen(!isOpen());
    if (isOpen()) buttons.querySelector('button:not([disabled])').focus({ preventScroll: true });
    else menu.blur();
  });
  buttons.addEventListener('click', (e) => { if (e.target.closest('button') && isOpen()) setOpen(false); });
  document.addEventListener('pointerdown', (e) => {
    if (isOpen() && !buttons.contains(e.target) && !menu.contains(e.target)) setOpen(false);
  }, true);
  // Esc closes the menu and goes no further: the program does not get it.
  document.addEventListener('keydown', (e) => {
    if (!isOpen() || e.key !== 'Escape') return;
    e.stopImmediatePropagation();
    e.preventDefault();
    setOpen(false);
    menu.focus();
  }, true);
})();
