// SPDX-License-Identifier: GPL-3.0-or-later
// The page with its files beside it (quadrix.html, not the single file):
// from a web server it keeps its files for use without a network
// (service-worker.js); opened as a file it cannot load quadrix.wasm, and says
// so on the page, with the way out.
(() => {
  if (location.protocol === 'http:' || location.protocol === 'https:') {
    // Browsers allow service workers only in secure contexts (https, localhost).
    if ('serviceWorker' in navigator && window.isSecureContext) {
      window.addEventListener('load', () => navigator.serviceWorker.register('service-worker.js').catch(() => {}));
    }
    return;
  }
  if (location.protocol !== 'file:') return;
  function showNotice() {
    const notice = document.createElement('div');
    notice.id = 'file-notice';
    notice.setAttribute('role', 'alert');
    const single = document.createElement('a');
    single.href = 'quadrix-single.html';
    single.textContent = 'quadrix-single.html';
    notice.append('Diese Seite braucht einen Webserver: als Datei geöffnet, lädt der Browser das Programm ',
      '(quadrix.wasm) nicht. Ohne Server läuft die Fassung in einer einzigen Datei: ', single,
      ' im selben Ordner.');
    document.getElementById('stage').append(notice);
  }
  // The browser's own answer: most refuse a file beside a file.
  fetch('quadrix.wasm', { method: 'HEAD' }).then((response) => { if (!response.ok) showNotice(); }, showNotice);
})();
