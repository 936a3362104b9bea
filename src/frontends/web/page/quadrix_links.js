// SPDX-License-Identifier: GPL-3.0-or-later
// Links that open a result: quadrix.html#keys=<the key script, URL-encoded>.
// The program asks for the link's script at its start (link_replay.cpp),
// checks it whole and replays it; every key it takes comes back through
// typed(), so "Link kopieren" can hand on a link to the same screen.
Module.quadrixPageExtend((() => {
  const kMaxScriptBytes = Module.quadrixLinkScriptBytes;  // link_keys.h, through quadrix_tables.js
  const byId = (id) => document.getElementById(id);
  const text = Module.quadrixPageText;
  let typedScript = '';
  let replaying = true;

  function say(message, link) {
    byId('link-message').textContent = message;
    const field = byId('link-field');
    field.hidden = link === undefined;
    field.value = link || '';
    byId('link-box').hidden = false;
  }

  function linkRefused(reason) {
    replaying = false;
    say(text('linkRefused', reason));
  }

  // The fragment's script, or null: without "#keys=", or when it cannot be
  // decoded (then the page says so and the program starts as usual).
  function linkScript() {
    const hash = location.hash;
    if (!hash.startsWith('#keys=')) return null;
    const encoded = hash.slice('#keys='.length);
    // Each byte of the script takes at most three characters encoded.
    if (encoded.length > 3 * kMaxScriptBytes) { linkRefused(text('linkTooLong')); return null; }
    try {
      return decodeURIComponent(encoded);
    } catch {
      linkRefused(text('linkBadEncoding'));
      return null;
    }
  }

  function linkToScreen() { return `${location.href.split('#')[0]}#keys=${encodeURIComponent(typedScript)}`; }

  byId('copy-link').addEventListener('click', async (e) => {
    e.currentTarget.blur();
    if (new TextEncoder().encode(typedScript).length > kMaxScriptBytes) { say(text('linkTooManyKeys')); return; }
    const link = linkToScreen();
    try {
      await navigator.clipboard.writeText(link);
      say(text('linkCopied'), link);
    } catch {
      say(text('linkNotCopied'), link);  // no clipboard (a file:// page, no permission): copy it by hand
    }
  });

  // A link pasted into the address of the open page changes only its
  // fragment: the page says that the program starts again, and starts it
  // with the link's keys (a reload replays the fragment). The notice stays
  // for the new start.
  const kReplayNotice = 'quadrix.replaying';
  window.addEventListener('hashchange', () => {
    if (!location.hash.startsWith('#keys=')) return;
    say(text('linkReplaying'));
    try { sessionStorage.setItem(kReplayNotice, '1'); } catch { /* private mode: said once */ }
    requestAnimationFrame(() => requestAnimationFrame(() => location.reload()));
  });
  try {
    if (sessionStorage.getItem(kReplayNotice)) {
      sessionStorage.removeItem(kReplayNotice);
      say(text('linkReplaying'));
    }
  } catch { /* private mode */ }
  // A touch on a notice puts it away.
  byId('link-box').addEventListener('click', (e) => {
    if (e.target !== byId('link-field')) byId('link-box').hidden = true;
  });

  return {
    linkScript,
    linkRefused,
    typed(token) { typedScript += token; },
    replayDone() { replaying = false; },
    get replaying() { return replaying; },
    get typedScript() { return typedScript; },
    linkToScreen,
  };
})());
