// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own texts (help line, buttons) in German, or in English when
// the browser prefers English. The program's screen stays German, and so do
// the notices about links, whose reasons come from the program; the
// "English" switch shows the reading aid beside the screen.
Module.quadrixPageLanguage = (navigator.languages && navigator.languages[0] || navigator.language || 'de')
  .toLowerCase().startsWith('en') ? 'en' : 'de';

Module.quadrixPageText = (() => {
  const linkKiB = Module.quadrixLinkScriptBytes / 1024;  // quadrix_tables.js
  const texts = {
    // The German page's texts are the shell's own; these are the ones
    // the scripts write.
    de: {
      soundOff: 'Ton aus', soundOn: 'Ton an',
      cursorRow: 'Eingabefeld: ',
      fieldLabel: 'Eingabe von ', cursorField: 'Eingabefeld ',
      explorer: 'Kurve erkunden',
      explorerKeys: 'Pfeil links und rechts: ein Bildpunkt, mit Umschalt eine Einheit; Pos1, Ende: Rand des Bildes; '
        + 'Bild ab, Bild auf: nächster, voriger besonderer Punkt; A: Kurve anhören; Esc: verlassen; Leertaste: weiter im Programm.',
      listen: 'Kurve anhören', outside: 'außerhalb des Bildes',
      noNextPoint: 'Kein weiterer besonderer Punkt', noPreviousPoint: 'Kein früherer besonderer Punkt',
      linkRefused: (reason) => `${reason}. Das Programm startet ohne die Tasten des Links.`,
      linkTooLong: `Die Tasten des Links sind länger als ${linkKiB} KiB`,
      linkBadEncoding: 'Der Link ist nicht richtig kodiert',
      linkTooManyKeys: `Zu viele Tasten für einen Link (höchstens ${linkKiB} KiB).`,
      linkCopied: 'Link kopiert:',
      linkNotCopied: 'Der Link ließ sich nicht kopieren; hier ist er zum Kopieren:',
      linkReplaying: 'Ein neuer Link: das Programm beginnt neu und tippt seine Tasten.',
      keysMute: 'Strg+Umschalt+M', keysFullscreen: 'Alt+Eingabe', keysScreenshot: 'Strg+Umschalt+S, Strg+F5',
      record: 'Aufnahme', recordStop: 'Aufnahme beenden',
      recordTitle: 'Bild und Ton aufnehmen; noch einmal drücken beendet die Aufnahme und lädt sie als WebM herunter',
      recordUnsupported: 'Dieser Browser kann nicht aufnehmen',
      keypad: 'Tastenfeld', enter: 'Eingabe', space: 'Leer\u00adtaste', ctrl: 'Strg', backspace: 'Rücktaste',
      minus: 'Minus', plus: 'Plus', comma: 'Komma', point: 'Punkt',
      ctrlD: 'Steuerung D: nächstes Zeichen der letzten Eingabe', ctrlF: 'Steuerung F: Rest der letzten Eingabe',
    },
    en: {
      help: 'Keyboard as on the PC: digits, comma or point, Enter, Esc, Space, letters; '
        + 'Ctrl+D, Ctrl+F: last entry. Alt+Enter: full screen · Ctrl+Shift+S or Ctrl+F5: screenshot · '
        + 'Ctrl+Shift+M: sound off/on · Tab: to the buttons. Sound starts with the first key or touch.',
      soundOff: 'Sound off', soundOn: 'Sound on', fullscreen: 'Full screen', screenshot: 'Screenshot',
      copyLink: 'Copy link', restart: 'Start again',
      ended: 'The program has ended. Reload the page to start again',
      canvas: 'The program’s screen – its text is in the section Screen text',
      mirror: 'Screen text',
      cursorRow: 'Input field: ', cursorField: 'Input field: ',
      explorer: 'Explore the curve',
      explorerKeys: 'Left and right arrow: one pixel, with Shift one unit; Home, End: edge of the picture; '
        + 'Page Down, Page Up: next, previous special point; A: listen to the curve; Esc: leave; Space: on in the program.',
      listen: 'Listen to the curve',
      linkTooManyKeys: `Too many keys for a link (${linkKiB} KiB at most).`,
      linkCopied: 'Link copied:',
      linkNotCopied: 'The link could not be copied; here it is to copy:',
      linkReplaying: 'A new link: the program starts again and types its keys.',
      keysMute: 'Ctrl+Shift+M', keysFullscreen: 'Alt+Enter', keysScreenshot: 'Ctrl+Shift+S, Ctrl+F5',
      record: 'Record', recordStop: 'Stop recording',
      recordTitle: 'Records picture and sound; pressed again it stops and downloads the recording as WebM',
      recordUnsupported: 'This browser cannot record',
      keypad: 'Keypad', enter: 'Enter', space: 'Space', ctrl: 'Ctrl', backspace: 'Backspace',
      minus: 'Minus', plus: 'Plus', comma: 'Comma', point: 'Point',
      ctrlD: 'Control D: next character of the last entry', ctrlF: 'Control F: rest of the last entry',
      menu: 'Menu',
    },
  };
  const chosen = texts[Module.quadrixPageLanguage];
  return (name, ...args) => {
    const entry = name in chosen ? chosen[name] : texts.de[name];
    return typeof entry === 'function' ? entry(...args) : entry;
  };
})();

// Adds the calls of another page part to Module.quadrixPage, getters included.
Module.quadrixPageExtend = (part) => {
  Object.defineProperties(Module.quadrixPage, Object.getOwnPropertyDescriptors(part));
};

// An English page's texts (the shell has the German ones).
(() => {
  if (Module.quadrixPageLanguage !== 'en') return;
  const text = Module.quadrixPageText;
  const set = (id, name, attribute) => {
    const element = document.getElementById(id);
    if (!element) return;
    if (attribute) element.setAttribute(attribute, text(name)); else element.textContent = text(name);
  };
  document.documentElement.lang = Module.quadrixPageLanguage;
  set('help', 'help');
  set('mute', 'soundOff');
  set('fullscreen', 'fullscreen');
  set('screenshot', 'screenshot');
  set('copy-link', 'copyLink');
  set('keypad-toggle', 'keypad');
  set('menu', 'menu');
  set('restart', 'restart');
  set('view', 'canvas', 'aria-label');
  set('mirror', 'mirror', 'aria-label');
  const notice = document.getElementById('notice');
  if (notice && notice.firstChild) notice.firstChild.textContent = `${text('ended')} `;
})();
