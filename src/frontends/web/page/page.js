// The page around the game: the canvas's size and place, the frame loop at the game's rate,
// touch, wheel and keys, the phone's back gesture, the saves in the browser's storage, the
// screen wake lock and the offline copy. The game (wordblocks.js and .wasm) is reached
// through Module; index.html loads this file before the game's code.
//
// Other parts of the page hook in with wordblocksPage.on(event, listener):
//   "ready"    the first game frame is on screen and events reach the game
//   "gesture"  a press on the game (a user gesture: audio may start here)
//   "hide"     the page was hidden (the game has saved); "show": it is shown again
"use strict";
window.wordblocksPage = (() => {
  const DATA_FOLDER = "/wordblocks";
  const canvas = document.getElementById("game");
  const listeners = { ready: [], gesture: [], hide: [], show: [] };
  function emit(event) {
    for (const listener of listeners[event]) {
      try { listener(); } catch (e) { console.error(e); }
    }
  }
  // Developer aids, as on the desktop's command line: ?stage=3&mode=check&seed=7, and
  // ?autoplay=1 for the robot player.
  const query = new URLSearchParams(location.search);
  const gameArguments = [];
  for (const name of ["stage", "mode", "seed"])
    if (query.has(name)) gameArguments.push("--" + name, query.get(name));
  if (query.get("autoplay") === "1") gameArguments.push("--autoplay");

  let started = false;  // the game runs
  let ready = false;    // its first frame is shown: events go to it from now on

  // --- size and place --------------------------------------------------------------------
  // The page's style gives the canvas its size and place (a 9:16 screen inside the safe
  // area, centred); the game draws it at the device's pixel ratio.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const pw = Math.round(box.width * ratio), ph = Math.round(box.height * ratio);
    if (pw === 0 || ph === 0 || (canvas.width === pw && canvas.height === ph)) return;
    canvas.width = pw;
    canvas.height = ph;
    if (started) {
      Module._wb_resize(pw, ph);
      drawFrame(performance.now());
    }
    wake();
  }
  fit();
  window.addEventListener("resize", fit);
  // A page moved to a screen with another pixel ratio gets no resize everywhere.
  function watchPixelRatio() {
    const query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    query.addEventListener("change", () => { fit(); watchPixelRatio(); }, { once: true });
  }
  watchPixelRatio();

  // The bands around the game take the colours of its edges: above and below it on a tall
  // screen, left and right of it on a wide one; the status bar takes the top edge's. An edge
  // is read at a few points and gives its most common colour, so each band is one colour
  // whatever the game draws along that edge.
  const themeColour = document.querySelector('meta[name="theme-color"]');
  const probe = document.createElement("canvas");
  probe.width = probe.height = 1;
  const probeContext = probe.getContext("2d", { willReadFrequently: true });
  const EDGE_POINTS = 9;
  function edgeColour(x0, y0, x1, y1) {
    // Read through a one-pixel canvas: the game's canvas is never read back itself.
    const seen = new Map();
    for (let i = 0; i < EDGE_POINTS; ++i) {
      const t = (i + 0.5) / EDGE_POINTS;
      probeContext.drawImage(canvas, Math.floor(x0 + (x1 - x0) * t), Math.floor(y0 + (y1 - y0) * t), 1, 1, 0, 0, 1, 1);
      const d = probeContext.getImageData(0, 0, 1, 1).data;
      const colour = `rgb(${d[0]}, ${d[1]}, ${d[2]})`;
      seen.set(colour, (seen.get(colour) || 0) + 1);
    }
    return [...seen].reduce((a, b) => (b[1] > a[1] ? b : a))[0];
  }
  Module.wbDrawnWhole = () => {
    const w = canvas.width, h = canvas.height;
    const box = canvas.getBoundingClientRect();
    const sideways = innerWidth - box.width > innerHeight - box.height;
    const top = edgeColour(0, 0, w, 0);
    document.body.style.background = sideways
      ? `linear-gradient(to right, ${edgeColour(0, 0, 0, h)} 50%, ${edgeColour(w - 1, 0, w - 1, h)} 50%)`
      : `linear-gradient(${top} 50%, ${edgeColour(0, h - 1, w, h - 1)} 50%)`;
    themeColour.content = top;
  };

  // --- saves -----------------------------------------------------------------------------
  // The game's data folder lives in memory; every file of it is kept in the browser's local
  // storage under its own key. The game tells the page after each write, rename or removal,
  // and the page copies the changed files there at once, before the game goes on: a page
  // that is closed the moment after has lost nothing. Files are stored byte for byte, the
  // enciphered ones as the other builds write them (see the save cipher below).
  const KEY_PREFIX = "wordblocks/file/";
  // The text of an enciphered file written last, while the browser enciphers it: a page
  // closed meanwhile leaves it here, and the next start enciphers it before the game reads.
  const CLEAR_PREFIX = "wordblocks/clear/";
  const RESTORED_KEY = "wordblocks/restored";
  const storedText = new Map();  // file name -> the text its key holds (or the provisional envelope sealed)
  const fileName = /^[A-Za-z0-9._-]+$/;
  function storage() {
    try { return window.localStorage; } catch (e) { return null; }
  }
  function bytesToText(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 8192)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
  }
  function textToBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }
  function folderFiles() {
    const FS = Module.FS;
    return FS.readdir(DATA_FOLDER).filter(name => fileName.test(name) && !name.endsWith(".tmp") &&
                                                  FS.isFile(FS.stat(DATA_FOLDER + "/" + name).mode));
  }
  let warnedFull = false;
  function warnFull(e) {
    // Full or switched off: the file stays in memory and is tried again at the next save.
    if (!warnedFull) console.warn("the browser's storage refused a save: " + e);
    warnedFull = true;
  }
  function saveFiles() {
    const store = storage();
    if (!store || !writer) return;
    const names = folderFiles();
    for (const name of names) {
      const text = bytesToText(Module.FS.readFile(DATA_FOLDER + "/" + name));
      if (storedText.get(name) === text) continue;
      const sealing = provisional.get(text);
      try {
        if (sealing) {
          store.setItem(CLEAR_PREFIX + name, bytesToText(sealing.plain));
          queueSeal(name, sealing);
        } else {
          store.setItem(KEY_PREFIX + name, text);
          forgetWrite(name);
          store.removeItem(CLEAR_PREFIX + name);
        }
        storedText.set(name, text);
      } catch (e) {
        warnFull(e);
      }
      keepOpened(name, sealing);
    }
    for (const name of [...storedText.keys()]) {
      if (names.includes(name)) continue;
      forgetWrite(name);
      store.removeItem(KEY_PREFIX + name);
      store.removeItem(CLEAR_PREFIX + name);
      storedText.delete(name);
      keepOpened(name, null);
    }
  }

  // --- the save cipher -------------------------------------------------------------------
  // The save files are enciphered (AES-128-CBC, a fresh vector each time, Base64) by the
  // browser's Web Crypto, which answers later, while the game reads and writes its files at
  // once (WebCipher). So the page deciphers every stored file before the game starts, and a
  // read of the game finds its text here. A write gets a provisional envelope at once: its
  // vector and a random ticket, which the game keeps in its folder and reads back as the
  // text it sealed. The storage gets that text at once under the file's clear key, and its
  // enciphered form under the file's own key once the browser has it, in the order written;
  // the clear copy goes then.
  // Without a secure context the browser has no Web Crypto: the same cipher then comes from
  // a JavaScript library, fetched only on such a page (library-cipher.js).
  const AES = { name: "AES-CBC" };
  const subtle = window.crypto && crypto.subtle;  // only in a secure context (https, this machine)
  let library = null;
  function libraryCipher() {
    if (!library) library = import("./library-cipher.js").catch(e => { library = null; throw e; });
    return library;
  }
  async function aesEncrypt(key, iv, plain) {
    if (!subtle) return (await libraryCipher()).encrypt(key, iv, plain);
    return new Uint8Array(await subtle.encrypt({ ...AES, iv }, await cryptoKey(key), plain));
  }
  async function aesDecrypt(key, iv, body) {
    if (!subtle) return (await libraryCipher()).decrypt(key, iv, body);
    return new Uint8Array(await subtle.decrypt({ ...AES, iv }, await cryptoKey(key), body));
  }
  let saveKey = null;  // the game's key, asked of it once its runtime is up (wb_save_key)
  const opened = new Map();  // vector + body, as text -> { key, plain } the game may read
  const openedOf = new Map();  // file name -> its entry in opened
  const provisional = new Map();  // provisional envelope -> the write it stands for, until stored
  const cryptoKeys = new Map();
  function cryptoKey(key) {
    const name = bytesToText(key);
    if (!cryptoKeys.has(name)) cryptoKeys.set(name, subtle.importKey("raw", key, AES, false, ["encrypt", "decrypt"]));
    return cryptoKeys.get(name);
  }
  function encodeBase64(bytes) { return textToBytes(btoa(bytesToText(bytes))); }
  // Standard Base64; ASCII white space is passed over, anything else outside the alphabet,
  // or fill that is missing or misplaced, makes it no Base64 (null).
  const ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  function decodeBase64(bytes) {
    let text = "";
    for (const c of bytes) if (!(c === 32 || (c >= 9 && c <= 13))) text += String.fromCharCode(c);
    let fill = 0;
    if (text.length % 4 !== 0) return null;
    for (const c of text) {
      if (c === "=") ++fill;
      else if (fill > 0 || ALPHABET.indexOf(c) < 0) return null;
    }
    return fill > 2 ? null : textToBytes(atob(text));
  }
  // WebCipher's calls, at once.
  function seal(key, iv, plain) {
    const envelope = new Uint8Array(32);
    envelope.set(iv);
    envelope.set(crypto.getRandomValues(new Uint8Array(16)), 16);
    const openedAs = bytesToText(envelope);
    opened.set(openedAs, { key: bytesToText(key), plain });
    const text = btoa(openedAs);
    provisional.set(text, { key, iv, plain, text, openedAs });
    return textToBytes(text);
  }
  function open(key, iv, body) {
    const entry = opened.get(bytesToText(iv) + bytesToText(body));
    return entry && entry.key === bytesToText(key) ? entry.plain : null;
  }
  Module.wbSaves = { seal, open, encodeBase64, decodeBase64 };

  // Only the entry of each file's last text stays.
  function keepOpened(name, write) {
    const before = openedOf.get(name);
    if (before && (!write || before !== write.openedAs)) opened.delete(before);
    if (write) openedOf.set(name, write.openedAs);
    else openedOf.delete(name);
  }
  async function encipher(key, iv, plain) {
    const body = await aesEncrypt(key, iv, plain);
    return btoa(bytesToText(iv) + bytesToText(body));
  }
  // The vector and body of a stored text and what they decipher to; null for a text that is
  // no envelope or does not decipher under this key (the game then tells of it).
  async function decipher(key, text) {
    const bytes = decodeBase64(textToBytes(text));
    if (!bytes || bytes.length < 32 || bytes.length % 16 !== 0) return null;
    try {
      const plain = await aesDecrypt(key, bytes.subarray(0, 16), bytes.subarray(16));
      return { openedAs: bytesToText(bytes), plain };
    } catch (e) {
      return null;
    }
  }

  // The writes waiting for their enciphered form, one file's after another in the order
  // written; of a file written again meanwhile, only the last is stored.
  const lastWrite = new Map();  // file name -> its write not yet stored enciphered
  let sealQueue = Promise.resolve();
  function forgetWrite(name) {
    const write = lastWrite.get(name);
    if (write) provisional.delete(write.text);
    lastWrite.delete(name);
  }
  function queueSeal(name, write) {
    const before = lastWrite.get(name);
    if (before && before !== write) provisional.delete(before.text);
    lastWrite.set(name, write);
    sealQueue = sealQueue.then(async () => {
      if (lastWrite.get(name) !== write) return;
      let text;
      try {
        text = await encipher(write.key, write.iv, write.plain);
      } catch (e) {
        console.warn("a save could not be enciphered (" + e + "); its text is kept for the next start");
        return;
      }
      if (lastWrite.get(name) !== write) return;
      const store = storage();
      try {
        store.setItem(KEY_PREFIX + name, text);
        store.removeItem(CLEAR_PREFIX + name);
        forgetWrite(name);
      } catch (e) {
        warnFull(e);
        storedText.delete(name);  // tried again at the next save
      }
    });
  }

  // Before the game reads them (and again when this tab takes over the saves): the stored
  // files deciphered, and the clear copies a page closed too early left given new envelopes.
  let clearCopies = new Map();  // file name -> its clear copy's text, as the storage holds it
  async function openFiles() {
    const FS = Module.FS;
    if (!saveKey) saveKey = heapBytes(Module._wb_save_key(), 16);
    opened.clear();
    openedOf.clear();
    for (const name of folderFiles()) {
      const path = DATA_FOLDER + "/" + name;
      const clear = clearCopies.get(name);
      if (clear !== undefined) {
        const write = provisional.get(bytesToText(seal(saveKey, crypto.getRandomValues(new Uint8Array(16)), textToBytes(clear))));
        FS.writeFile(path, textToBytes(write.text));
        openedOf.set(name, write.openedAs);
        continue;
      }
      const found = await decipher(saveKey, bytesToText(FS.readFile(path)));
      if (!found) continue;
      opened.set(found.openedAs, { key: bytesToText(saveKey), plain: found.plain });
      openedOf.set(name, found.openedAs);
    }
    clearCopies = new Map();
    saveFiles();  // the clear copies' new envelopes go to be enciphered
  }
  function heapBytes(address, count) { return Module.HEAPU8.slice(address, address + count); }
  // The page's own look at the storage (the browser tests use it): the stored text of a file,
  // deciphered once every write before has been stored.
  async function storedFile(name) {
    for (let queue = null; queue !== sealQueue;) await (queue = sealQueue);
    const store = storage();
    const text = store && store.getItem(KEY_PREFIX + name);
    if (text === null || text === undefined) return null;
    const found = await decipher(saveKey, text);
    return found ? new TextDecoder().decode(found.plain) : null;
  }
  const cipher = {
    encipher: async text => encipher(saveKey, crypto.getRandomValues(new Uint8Array(16)), new TextEncoder().encode(text)),
    decipher: async text => {
      const found = await decipher(saveKey, text);
      return found ? new TextDecoder().decode(found.plain) : null;
    },
    storedFile,
  };

  // Saves of the first browser builds were kept in IndexedDB; they are taken over once.
  function readEarlierSaves() {
    return new Promise(resolve => {
      const none = new Map();
      let request;
      try { request = indexedDB.open(DATA_FOLDER); } catch (e) { resolve(none); return; }
      request.onupgradeneeded = () => request.transaction.abort();  // there were none: make nothing
      request.onerror = event => { event.preventDefault(); resolve(none); };
      request.onblocked = () => resolve(none);
      request.onsuccess = () => {
        const db = request.result;
        const files = new Map();
        try {
          const transaction = db.transaction("FILE_DATA", "readonly");
          const cursor = transaction.objectStore("FILE_DATA").openCursor();
          cursor.onsuccess = () => {
            const entry = cursor.result;
            if (!entry) return;
            const path = String(entry.key), name = path.slice(DATA_FOLDER.length + 1);
            if (path.startsWith(DATA_FOLDER + "/") && fileName.test(name) && entry.value && entry.value.contents)
              files.set(name, new Uint8Array(entry.value.contents));
            entry.continue();
          };
          transaction.oncomplete = () => { db.close(); resolve(files); };
          transaction.onerror = transaction.onabort = event => { event.preventDefault(); db.close(); resolve(none); };
        } catch (e) {
          db.close();
          resolve(none);
        }
      };
    });
  }
  // The game's files as the storage holds them now, in place of those in memory.
  function readStoredFiles(store) {
    const FS = Module.FS;
    for (const name of folderFiles()) FS.unlink(DATA_FOLDER + "/" + name);
    storedText.clear();
    clearCopies = new Map();
    for (let i = 0; i < store.length; ++i) {
      const key = store.key(i);
      const prefix = key && [KEY_PREFIX, CLEAR_PREFIX].find(p => key.startsWith(p));
      if (!prefix) continue;
      const name = key.slice(prefix.length);
      if (!fileName.test(name)) continue;
      const text = store.getItem(key);
      if (prefix === CLEAR_PREFIX) {
        clearCopies.set(name, text);
        if (storedText.has(name)) continue;
      } else {
        storedText.set(name, text);
        if (clearCopies.has(name)) continue;
      }
      FS.writeFile(DATA_FOLDER + "/" + name, textToBytes(text));  // a clear copy's gets its envelope in openFiles
    }
  }

  // One writer. The tabs of a browser share its storage: the first holds a lock for as long
  // as it is open and alone writes. A later tab plays on without saving (the game says so)
  // and waits for the lock; once it has it, it reads the saves again before it writes, so it
  // never puts back what it read before the other tab's clears.
  const LOCK_NAME = "wordblocks/saves";
  let writer = true;
  let takenOverBeforeStart = false;
  function claimSaves() {
    if (!navigator.locks) return Promise.resolve(true);  // no locks in this browser: as before
    return new Promise(resolve => {
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, lock => {
        resolve(lock !== null);
        return lock ? new Promise(() => {}) : undefined;  // held until the page goes
      }).catch(() => resolve(true));
    });
  }
  let filesOpened;
  const opening = new Promise(resolve => { filesOpened = resolve; });  // start's openFiles is done
  function waitForSaves() {
    navigator.locks.request(LOCK_NAME, async () => {
      await opening;
      const store = storage();
      if (store) readStoredFiles(store);
      writer = true;
      await openFiles();
      if (started) Module._wb_saves_taken_over();
      else takenOverBeforeStart = true;
      return new Promise(() => {});
    }).catch(() => {});
  }

  async function restoreSaves() {
    const FS = Module.FS;
    FS.mkdir(DATA_FOLDER);
    Module.wbFilesChanged = saveFiles;
    const store = storage();
    if (!store) {
      console.warn("the browser keeps no storage for this page: progress lasts until it is closed");
      return;
    }
    if (!subtle && !(await libraryCipher().then(() => true, e => {
      console.warn("the page is not served securely and the save cipher could not be loaded (" + e + "): " +
                   "nothing is saved, and the stored saves are left as they are (the game, having no word " +
                   "for this, says that another tab holds them)");
      return false;
    }))) {
      // The game then neither writes nor sets aside the files it cannot read, as for a tab
      // that does not hold the saves.
      writer = false;
      Module.wbSavesHeldByAnother = true;
      readStoredFiles(store);
      return;
    }
    writer = await claimSaves();
    Module.wbSavesHeldByAnother = !writer;
    if (!writer) waitForSaves();
    readStoredFiles(store);
    if (!writer) return;
    if (storedText.size === 0 && !store.getItem(RESTORED_KEY) && window.indexedDB) {
      for (const [name, bytes] of await readEarlierSaves()) FS.writeFile(DATA_FOLDER + "/" + name, bytes);
      saveFiles();
    }
    try { store.setItem(RESTORED_KEY, "1"); } catch (e) { /* a full storage is reported at the first save */ }
  }
  // Asked at the first press, so that a browser that asks the player asks about something
  // the player has just started.
  let persistenceAsked = false;
  function askPersistentStorage() {
    if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
    persistenceAsked = true;
    navigator.storage.persisted().then(kept => kept || navigator.storage.persist()).catch(() => {});
  }

  // --- frames ----------------------------------------------------------------------------
  // The game runs at its own rate (30 a second), not the display's, and slower still while
  // nothing moves: each frame tells when the next is due. A timer waits out most of the gap
  // and an animation frame draws, so no callback runs for frames that are skipped.
  let due = 0;
  let interval = 1000 / 30;
  let timer = 0;
  let frameAsked = false;
  let broken = false;
  function drawFrame(now) {
    if (broken) return 1000;
    let next;
    try {
      next = Module._wb_frame(now);
    } catch (e) {
      broken = true;
      console.error("the game stopped: " + e);
      return 1000;
    }
    keepHistoryGuard();
    return next;
  }
  function askFrame() {
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(tick);
  }
  // While the game idles, its few frames come straight from the timer: an animation frame
  // would make the browser run its whole rendering step for each one.
  const IDLE_INTERVAL = 100;
  function schedule() {
    clearTimeout(timer);
    const wait = due - performance.now();
    if (interval >= IDLE_INTERVAL) timer = setTimeout(() => tick(performance.now()), Math.max(0, wait));
    else if (wait < 20) askFrame();
    else timer = setTimeout(askFrame, wait - 12);
  }
  function tick(now) {
    frameAsked = false;
    if (hidden || broken) return;
    if (now < due - 2) { schedule(); return; }
    interval = drawFrame(now);
    due = now - due > interval ? now + interval : due + interval;
    schedule();
  }
  // Input wakes a game that idles at once (its clock catching up before the input reaches
  // it); while it runs, input waits for its next frame.
  function wake() {
    if (!started || interval < IDLE_INTERVAL) return;
    Module._wb_wake(performance.now());
    interval = 1000 / 30;
    due = 0;
    clearTimeout(timer);
    askFrame();
  }

  // --- pointers, wheel, keys -------------------------------------------------------------
  // Game pixels: origin at the bottom-left, y up.
  function gamePoint(e) {
    const r = canvas.getBoundingClientRect();
    const sx = canvas.width / r.width, sy = canvas.height / r.height;
    return [(e.clientX - r.left) * sx, canvas.height - (e.clientY - r.top) * sy];
  }
  const held = new Set();  // pointers pressed on the game and not yet released
  canvas.addEventListener("pointerdown", e => {
    e.preventDefault();
    if (!ready || (e.pointerType === "mouse" && e.button !== 0)) return;
    canvas.focus({ preventScroll: true });
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* the pointer is already gone */ }
    held.add(e.pointerId);
    wake();
    Module._wb_pointer_down(e.pointerId, ...gamePoint(e));
    askPersistentStorage();
    emit("gesture");
  });
  canvas.addEventListener("pointermove", e => {
    if (!held.has(e.pointerId)) return;
    wake();
    Module._wb_pointer_move(e.pointerId, ...gamePoint(e));
  });
  canvas.addEventListener("pointerup", e => {
    if (!held.delete(e.pointerId)) return;
    wake();
    Module._wb_pointer_up(e.pointerId, ...gamePoint(e));
  });
  // The system took the touch (a gesture, a call): the game puts back what it held.
  canvas.addEventListener("pointercancel", e => {
    if (!held.delete(e.pointerId)) return;
    wake();
    Module._wb_pointer_cancel(e.pointerId);
  });
  function cancelHeldPointers() {
    for (const id of held) Module._wb_pointer_cancel(id);
    held.clear();
  }
  canvas.addEventListener("contextmenu", e => e.preventDefault());
  // The wheel scrolls by its own distance, in both directions.
  const LINE_PIXELS = 16;
  canvas.addEventListener("wheel", e => {
    e.preventDefault();
    if (!ready) return;
    const unit = e.deltaMode === 1 ? LINE_PIXELS : e.deltaMode === 2 ? canvas.clientHeight : 1;
    const toPixels = canvas.width / canvas.clientWidth;
    wake();
    Module._wb_wheel(...gamePoint(e), e.deltaX * unit * toPixels, e.deltaY * unit * toPixels);
  }, { passive: false });
  window.addEventListener("keydown", e => {
    if (!ready || e.repeat) return;
    if (e.key === "Escape") {
      e.preventDefault();
      wake();
      Module._wb_key_back();
    } else if (e.key >= "0" && e.key <= "9" && e.key.length === 1) {
      wake();
      Module._wb_key_digit(e.key.charCodeAt(0) - 48);
    }
  });

  // --- the back gesture ------------------------------------------------------------------
  // While the game is away from its root, the page keeps one history entry of its own above
  // the page's entry; the phone's back takes the page off it, and the game hears its back
  // key. At the root (the title, no popup) there is no such entry: back leaves the page.
  let guarded = !!(history.state && history.state.wordblocksGuard);
  let leavingGuard = false;  // a history.back() of ours is on its way
  let atRoot = false;  // the title with no popup, as of the last frame
  function keepHistoryGuard() {
    atRoot = Module._wb_at_root() !== 0;
    showUpdateNote(atRoot);
    if (leavingGuard) return;
    if (!atRoot && !guarded) {
      history.pushState({ wordblocksGuard: true }, "");
      guarded = true;
    } else if (atRoot && guarded) {
      leavingGuard = true;
      history.back();
    }
  }
  window.addEventListener("popstate", e => {
    guarded = !!(e.state && e.state.wordblocksGuard);
    if (leavingGuard) {
      leavingGuard = false;
      return;
    }
    if (!guarded && ready && Module._wb_at_root() === 0) {
      wake();
      Module._wb_key_back();
    }
  });

  // --- hidden and shown ------------------------------------------------------------------
  // Hiding pauses the game, which saves the stage and the preferences then and there.
  let hidden = false;
  function hide() {
    if (hidden || !started) return;
    hidden = true;
    cancelHeldPointers();
    Module._wb_pause(1);
    emit("hide");
  }
  function show() {
    if (!hidden || document.visibilityState !== "visible") return;
    hidden = false;
    due = 0;
    Module._wb_pause(0);
    schedule();
    refreshWakeLock();
    emit("show");
  }
  document.addEventListener("visibilitychange", () => (document.visibilityState === "hidden" ? hide() : show()));
  window.addEventListener("pagehide", hide);
  window.addEventListener("pageshow", show);
  document.addEventListener("freeze", hide);

  // --- the screen wake lock --------------------------------------------------------------
  let wantAwake = false;
  let wakeLock = null;
  function refreshWakeLock() {
    if (!navigator.wakeLock) return;
    if (wantAwake && !wakeLock && document.visibilityState === "visible") {
      navigator.wakeLock.request("screen").then(lock => {
        wakeLock = lock;
        lock.addEventListener("release", () => { wakeLock = null; });
      }, () => { /* refused (no permission, battery saver): the screen may sleep */ });
    } else if (!wantAwake && wakeLock) {
      wakeLock.release();
      wakeLock = null;
    }
  }
  Module.wbKeepAwake = awake => {
    wantAwake = awake;
    refreshWakeLock();
  };

  // --- start -----------------------------------------------------------------------------
  // Pictures decode in the background; the loading screen stays until the first frame has
  // them, or a second has passed.
  function picturesDecoded() {
    const pending = Module.wbPictures ? [...Module.wbPictures.loading] : [];
    const timeout = new Promise(resolve => setTimeout(resolve, 1000));
    return Promise.race([Promise.all(pending), timeout]);
  }
  // The start comes in tasks short enough not to hold up the page: the scene wakes, then the
  // first frame's updates, then its drawing.
  const nextTask = () => new Promise(resolve => setTimeout(resolve, 0));
  async function start() {
    await openFiles();
    filesOpened();
    await nextTask();
    Module.callMain(gameArguments);  // the scene is built in a task of its own
    await nextTask();
    started = true;
    Module._wb_wake_scene();  // main built the scene; it wakes in this task of its own
    await nextTask();
    if (takenOverBeforeStart) Module._wb_saves_taken_over();
    fit();
    Module._wb_resize(canvas.width, canvas.height);
    Module._wb_update(performance.now());
    await nextTask();
    interval = drawFrame(performance.now());
    due = performance.now() + interval;
    schedule();
    picturesDecoded().then(() => {
      drawFrame(performance.now());
      const loading = document.getElementById("loading");
      loading.classList.add("done");
      setTimeout(() => { loading.style.display = "none"; }, 400);  // after its fade
      performance.mark("wordblocks-first-frame");  // the benchmark's finish line
      ready = true;
      canvas.focus({ preventScroll: true });
      fetchContent();  // before the sounds: a stage needs it
      emit("ready");
      keepOfflineCopy();
    });
  }
  // --- the content after the first frame -----------------------------------------------
  // The stage documents, and the rest of the game's content set, come in one pack after the
  // first frame, straight into the room the game keeps for them; a stage opened before they
  // are in waits with a word on screen. A failed fetch is said there too and tried again,
  // later and later.
  const CONTENT_RETRY_MS = [1000, 2000, 4000, 8000, 15000, 30000];
  function hex(buffer) { return Array.from(new Uint8Array(buffer), b => b.toString(16).padStart(2, "0")).join(""); }
  async function fetchContentOnce(pack, attempt) {
    // Tried again past the browser's cache: a copy there may be what failed.
    const response = await fetch(pack.file, { cache: attempt > 0 ? "reload" : "default" });
    if (!response.ok) throw new Error(pack.file + ": " + response.status);
    const bytes = await response.arrayBuffer();
    if (bytes.byteLength !== pack.size) throw new Error(`${pack.file} has ${bytes.byteLength} bytes, not ${pack.size}`);
    if (subtle && hex(await subtle.digest("SHA-256", bytes)) !== pack.sha256)
      throw new Error(pack.file + " is not this build's");
    Module.HEAPU8.set(new Uint8Array(bytes), pack.room);
    Module._wb_content_arrived();
    performance.mark("wordblocks-content");  // the benchmark's: the stages are in
  }
  function fetchContent(attempt = 0) {
    const about = Module.ccall("wb_content_pack", "string", [], []);
    if (!about) return;
    const pack = JSON.parse(about);
    fetchContentOnce(pack, attempt).then(wake, e => {
      console.warn("the game's content could not be fetched (" + e + "); it is tried again");
      Module._wb_content_failed();
      wake();
      setTimeout(() => fetchContent(attempt + 1), CONTENT_RETRY_MS[Math.min(attempt, CONTENT_RETRY_MS.length - 1)]);
    });
  }

  // --- the offline copy and new builds --------------------------------------------------
  // A new build installs beside the running one. Once it is waiting, the title says so, and
  // its button reloads the page into it (the game saves as the page goes).
  const updateNote = document.getElementById("update");
  let waitingBuild = null;
  let takingOver = false;
  function keepOfflineCopy() {
    if (!navigator.serviceWorker || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").then(registration => {
      const noteWaiting = () => {
        // The first build of a visit takes over by itself: there is nothing to announce.
        if (!registration.waiting || !registration.active) return;
        waitingBuild = registration.waiting;
        showUpdateNote(atRoot);
      };
      const watch = worker => worker && worker.addEventListener("statechange", noteWaiting);
      noteWaiting();
      watch(registration.installing);
      registration.addEventListener("updatefound", () => watch(registration.installing));
    }, () => { /* no offline copy this time */ });
    updateNote.querySelector("button").addEventListener("click", () => {
      if (!waitingBuild || takingOver) return;
      takingOver = true;
      showUpdateNote(atRoot);
      // The page reloads once the new build is active (a page it controls hears it change).
      let reloading = false;
      const reload = () => {
        if (reloading) return;
        reloading = true;
        location.reload();
      };
      navigator.serviceWorker.addEventListener("controllerchange", reload);
      // The build waiting now (the one announced may have been replaced by the same again).
      navigator.serviceWorker.getRegistration().then(registration => {
        const worker = (registration && registration.waiting) || waitingBuild;
        worker.addEventListener("statechange", () => { if (worker.state === "activated") reload(); });
        worker.postMessage("take-over");
      });
    });
  }
  function showUpdateNote(atTitle) {
    updateNote.hidden = !(waitingBuild && atTitle && !takingOver);
  }

  // A browser may drop a canvas's pixels (memory pressure on a phone); it is drawn whole again.
  canvas.addEventListener("contextrestored", () => { Module.wbWholeRedraw = true; wake(); });

  // The page's mirror of the screen (access.js) presses as a finger does: its presses go
  // through the same path, in game pixels.
  const pointer = {
    down(id, x, y) { if (!ready) return; wake(); Module._wb_pointer_down(id, x, y); },
    move(id, x, y) { if (!ready) return; wake(); Module._wb_pointer_move(id, x, y); },
    up(id, x, y) { if (!ready) return; wake(); Module._wb_pointer_up(id, x, y); },
  };

  return {
    restoreSaves,
    cipher,
    start,
    pointer,
    on(event, listener) { listeners[event].push(listener); },
    get ready() { return ready; },
  };
})();
