// The screen in words, for a screen reader and for the keyboard: a hidden mirror of what the
// game shows (its buttons where they lie on the canvas, its texts, the open popup as a
// dialog, the play screen's clue, chosen word, stars, blocks and board), kept in step with
// the game, and its announcements (a word finished, a stage cleared, a toast) in a polite
// live region. The mirror's buttons press the game as a finger does (wordblocksPage.pointer):
// Tab and Enter walk the menus and popups, Escape is the game's back key (page.js), and in
// play the arrow keys choose a block in the tray, Enter takes it, the arrow keys choose the
// cell where its first letter goes, and Enter drops it there.
"use strict";
(() => {
  const canvas = document.getElementById("game");
  const mirror = document.getElementById("mirror");
  const announcer = document.getElementById("announcer");
  const FINGER = 901;           // the mirror's pointer id, apart from real touches
  const STEP_MS = 40;           // a little over one game frame (30 a second)
  // The mirror looks again soon after input and after a whole redraw (a new screen; the
  // looks reach past the glides and the popups' openings), and every few seconds besides (a
  // star going out): looking costs the game a description, which an idle page should not pay
  // at every frame.
  const SOON_MS = [150, 600, 1500, 3000];
  const REFRESH_MS = 2500;

  const describe = () => JSON.parse(Module.ccall("wb_describe", "string", [], []));
  const wait = ms => new Promise(resolve => setTimeout(resolve, ms));
  const centre = ([x, y, w, h]) => [x + w / 2, y + h / 2];

  // --- saying ----------------------------------------------------------------------------
  // What is said together is said at once: a block placed and the word it finished.
  let pending = [];
  function say(text) {
    if (!text) return;
    if (!pending.length) {
      // The same words twice are said twice: the region is emptied first.
      announcer.textContent = "";
      setTimeout(() => {
        announcer.textContent = pending.join(". ");
        pending = [];
      }, 60);
    }
    pending.push(text);
  }

  // --- the mirror ------------------------------------------------------------------------
  let size = [1, 1];
  function place(element, rect) {
    const [x, y, w, h] = rect;
    element.style.left = (x / size[0] * 100) + "%";
    element.style.top = ((size[1] - y - h) / size[1] * 100) + "%";
    element.style.width = (w / size[0] * 100) + "%";
    element.style.height = (h / size[1] * 100) + "%";
  }
  function fitMirror() {
    const box = canvas.getBoundingClientRect();
    Object.assign(mirror.style, { left: box.left + "px", top: box.top + "px", width: box.width + "px", height: box.height + "px" });
  }
  window.addEventListener("resize", fitMirror);

  // Where the item of `key` lies now, once it has come to rest (a popup opens with a
  // growing panel): null when it is gone.
  async function restingRect(key) {
    let before = null;
    for (let i = 0; i < 25; ++i) {
      const now = findItem(describe(), key);
      if (!now) return null;
      if (before && now.rect.every((v, k) => Math.abs(v - before.rect[k]) < 0.5)) return now.rect;
      before = now;
      await wait(STEP_MS);
    }
    return before.rect;
  }
  function findItem(state, key) {
    const [part, owner, name, n] = key.split("/");
    const list = part === "popup" ? (state.popups.find(p => p.id === owner) || { items: [] }).items
      : part === "clue" ? (state.screen && state.screen.clueItems) || []
      : state.screen && state.screen.id === owner ? state.screen.items : [];
    return list.filter(item => item.key === name)[Number(n) - 1] || null;
  }
  async function tap(key) {
    const rect = await restingRect(key);
    if (!rect) return;
    const [x, y] = centre(rect);
    wordblocksPage.pointer.down(FINGER, x, y);
    await wait(STEP_MS * 2);
    wordblocksPage.pointer.up(FINGER, x, y);
  }

  function text(words) {
    const p = document.createElement("p");
    p.textContent = words;
    return p;
  }
  function button(item, key, onPress) {
    const b = document.createElement("button");
    b.type = "button";
    b.dataset.key = key;
    b.setAttribute("aria-label", item.name);
    if (item.role === "switch") {
      b.setAttribute("role", "switch");
      b.setAttribute("aria-checked", String(item.checked));
    }
    if (item.enabled === false) b.setAttribute("aria-disabled", "true");
    place(b, item.rect);
    b.addEventListener("click", () => {
      if (b.getAttribute("aria-disabled") === "true") return;
      onPress ? onPress() : tap(key);
    });
    return b;
  }
  function items(list, prefix) {
    const seen = new Map();
    return list.map(item => {
      const n = (seen.get(item.key) || 0) + 1;
      seen.set(item.key, n);
      return item.role === "text" ? text(item.name) : button(item, `${prefix}/${item.key}/${n}`);
    });
  }

  // --- play by keyboard ------------------------------------------------------------------
  let picked = null;     // the index of the block taken from the tray
  let cursor = null;     // [x, y] of the cell where its first letter is to go
  let dropping = false;
  // The board's places, cells or not, one grid step apart; a place without a cell has the
  // rectangle its cell would have.
  function placeAt(play, [x, y]) {
    const cell = play.board.find(c => c.at[0] === x && c.at[1] === y);
    if (cell) return cell;
    const ref = play.board[0];
    const [rx, ry, w, h] = ref.rect;
    return { at: [x, y], letter: null, hole: true, rect: [rx + (x - ref.at[0]) * w, ry - (y - ref.at[1]) * h, w, h] };
  }
  function placeName(place) {
    const where = `${place.at[1] + 1}행 ${place.at[0] + 1}열`;
    return place.hole ? where + ", 칸 없음" : `${where}, ${place.letter || "빈칸"}`;
  }
  function blockName(block, number, count) {
    return `블록 ${number}/${count}: ${block.name}`;
  }
  async function drop(index, target) {
    if (dropping) return;
    dropping = true;
    try {
      let state = describe().screen.play;
      const block = state.tray.find(b => b.index === index);
      const cell = state.board.find(c => c.at[0] === target[0] && c.at[1] === target[1]);
      if (!block || !cell) return;
      // Press the block's first letter and lift it, as a finger does, then carry it so that
      // its first letter lies over the cell, and let go.
      let [x, y] = centre(block.cells[0].rect);
      wordblocksPage.pointer.down(FINGER, x, y);
      await wait(STEP_MS);
      const lift = Math.max(120, size[1] * 0.08);
      for (let i = 1; i <= 4; ++i) {
        wordblocksPage.pointer.move(FINGER, x, y + lift * i / 4);
        await wait(STEP_MS);
      }
      y += lift;
      await wait(STEP_MS * 2);
      state = describe().screen.play;
      if (state.held) {
        const [hx, hy] = centre(state.held.cells[0].rect);
        const [tx, ty] = centre(cell.rect);
        const fromX = x, fromY = y;
        for (let i = 1; i <= 6; ++i) {
          x = fromX + (tx - hx) * i / 6;
          y = fromY + (ty - hy) * i / 6;
          wordblocksPage.pointer.move(FINGER, x, y);
          await wait(STEP_MS);
        }
      }
      await wait(STEP_MS);
      wordblocksPage.pointer.up(FINGER, x, y);
      await wait(STEP_MS * 12);  // the glide to its place, or back to the tray
      const after = describe().screen;
      const placed = after && after.play && !after.play.tray.some(b => b.index === index);
      say(placed ? "블록을 놓았어요" : "그 칸에는 놓을 수 없어요");
    } finally {
      dropping = false;
      picked = null;
      cursor = null;
      refresh(true);
      const next = mirror.querySelector('[data-key^="tray/"]') || mirror.querySelector("button");
      if (next) next.focus({ preventScroll: true });
    }
  }
  function trayButtons(play, section) {
    const group = document.createElement("div");
    group.setAttribute("role", "group");
    group.setAttribute("aria-label", "블록 놓는 곳: 화살표로 블록을 고르고 Enter로 집으세요");
    play.tray.forEach((block, i) => {
      const b = button({ name: blockName(block, i + 1, play.tray.length), rect: block.rect, role: "button" },
                       "tray/" + block.index, () => {
        picked = block.index;
        const start = play.board.find(c => !c.letter) || play.board[0];
        cursor = start ? start.at : null;
        refresh(true);
        const target = mirror.querySelector('[data-key="board/cursor"]');
        if (target) target.focus({ preventScroll: true });
        say("블록을 집었어요. 화살표로 첫 글자를 놓을 칸을 고르고 Enter를 누르세요. Esc는 취소예요");
      });
      b.tabIndex = i === 0 ? 0 : -1;  // one stop in the Tab order; the arrows move inside
      b.addEventListener("keydown", e => {
        const step = e.key === "ArrowRight" || e.key === "ArrowDown" ? 1 : e.key === "ArrowLeft" || e.key === "ArrowUp" ? -1 : 0;
        if (!step) return;
        e.preventDefault();
        const all = [...group.querySelectorAll("button")];
        const to = all[(all.indexOf(b) + step + all.length) % all.length];
        b.tabIndex = -1;
        to.tabIndex = 0;
        to.focus({ preventScroll: true });
      });
      group.appendChild(b);
    });
    section.appendChild(group);
  }
  function boardCursor(play, section) {
    if (!play.board.length) return;
    const at = placeAt(play, cursor);
    const b = button({ name: "놓을 칸: " + placeName(at), rect: at.rect, role: "button" }, "board/cursor", () => {
      if (placeAt(play, cursor).hole) say("칸이 없는 곳이에요");
      else drop(picked, cursor);
    });
    b.addEventListener("keydown", e => {
      const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      if (e.key === "Escape") {
        e.preventDefault();
        e.stopPropagation();  // not the game's back key: only the block is put down
        picked = null;
        cursor = null;
        refresh(true);
        const back = mirror.querySelector('[data-key^="tray/"]');
        if (back) back.focus({ preventScroll: true });
        say("블록을 내려놓았어요");
        return;
      }
      const move = moves[e.key];
      if (!move) return;
      e.preventDefault();
      const x = Math.min(play.columns - 1, Math.max(0, cursor[0] + move[0]));
      const y = Math.min(play.rows - 1, Math.max(0, cursor[1] + move[1]));
      cursor = [x, y];
      const next = placeAt(play, cursor);
      b.setAttribute("aria-label", "놓을 칸: " + placeName(next));
      place(b, next.rect);
    });
    section.appendChild(b);
  }

  // --- keeping in step -------------------------------------------------------------------
  let lastText = "";
  let last = null;
  function render(state) {
    size = state.size;
    const focusedKey = document.activeElement && mirror.contains(document.activeElement) ? document.activeElement.dataset.key : null;
    const place = focusedKey ? placeOf(document.activeElement) : null;
    mirror.replaceChildren();
    const screen = state.screen;
    if (screen) {
      const section = document.createElement("section");
      section.setAttribute("aria-label", screen.name || screen.id);
      const heading = document.createElement("h1");
      heading.textContent = screen.name || screen.id;
      heading.tabIndex = -1;
      heading.dataset.key = "heading";
      section.appendChild(heading);
      const play = screen.play;
      if (play) {
        section.appendChild(text(`남은 별 ${play.stars}개`));
        section.append(...items(screen.clueItems || [], "clue/" + screen.id));
        if (play.clue) section.appendChild(text("뜻: " + play.clue));
        if (play.word) section.appendChild(text(`고른 낱말: ${play.word.direction}, ${play.word.letters}`));
      }
      section.append(...items(screen.items, "screen/" + screen.id));
      if (play && play.tray.length) trayButtons(play, section);
      if (play && picked !== null && cursor) boardCursor(play, section);
      section.inert = state.popups.length > 0;
      mirror.appendChild(section);
    }
    state.popups.forEach((popup, i) => {
      const dialog = document.createElement("div");
      dialog.setAttribute("role", "dialog");
      dialog.setAttribute("aria-modal", "true");
      const title = popup.items.find(item => item.role === "text");
      dialog.setAttribute("aria-label", title ? title.name : popup.id);
      dialog.dataset.popup = popup.id;
      dialog.append(...items(popup.items, "popup/" + popup.id));
      dialog.inert = i < state.popups.length - 1;
      mirror.appendChild(dialog);
    });
    const again = (focusedKey && mirror.querySelector(`[data-key="${CSS.escape(focusedKey)}"]`)) || (place && samePlace(place));
    if (again) again.focus({ preventScroll: true });
    return focusedKey && !again;
  }

  // Where a focused button sits: its layer and its rank among the layer's buttons. A button that
  // goes while its layer stays (the previous month's arrow at the oldest open month) hands the
  // focus to the one now at its rank, instead of dropping it out of the page.
  const LAYER = "section, [role=dialog]";
  const layerName = layer => layer.dataset.popup ?? "screen:" + layer.getAttribute("aria-label");
  const buttonsOf = layer => [...layer.querySelectorAll("button:not([aria-disabled=true])")];
  function placeOf(element) {
    const layer = element.closest(LAYER);
    return layer && { layer: layerName(layer), rank: buttonsOf(layer).indexOf(element) };
  }
  function samePlace({ layer, rank }) {
    const now = [...mirror.querySelectorAll(LAYER)].find(l => layerName(l) === layer && !l.inert);
    const buttons = now ? buttonsOf(now) : [];
    return rank >= 0 && buttons.length ? buttons[Math.min(rank, buttons.length - 1)] : null;
  }

  // What changed since the last look that a player hears about, and where the focus goes.
  function follow(before, now, lostFocus) {
    const top = s => (s.popups.length ? "popup:" + s.popups[s.popups.length - 1].id : "screen:" + (s.screen ? s.screen.id : ""));
    const moved = !before || top(before) !== top(now);
    if (now.toast && (!before || before.toast !== now.toast)) say(now.toast);
    const words = s => (s.screen && s.screen.play ? s.screen.play.finished : []);
    if (before && now.screen && before.screen && before.screen.id === now.screen.id)
      for (const word of words(now)) if (!words(before).includes(word)) say("낱말 완성: " + word);
    if (moved && now.popups.some(p => p.id === "Clear") && !(before && before.popups.some(p => p.id === "Clear")))
      say("단계를 깼어요! " + now.popups.find(p => p.id === "Clear").items.filter(i => i.role === "text").map(i => i.name).join(", "));
    // A new screen or popup takes the focus if the player was in the mirror (or it was lost), or
    // on the game by keyboard: one who taps keeps it on the game, with no keyboard ring drawn.
    const onGame = document.activeElement === canvas && !tapping;
    const inMirror = mirror.contains(document.activeElement) || onGame || lostFocus;
    if (moved && inMirror && document.hasFocus()) {
      const layer = mirror.lastElementChild;
      const first = layer && (layer.querySelector("button:not([aria-disabled=true])") || layer.querySelector("h1"));
      if (first && !(document.activeElement === canvas && !before)) first.focus({ preventScroll: true });
    }
  }

  function refresh(force = false) {
    if (!wordblocksPage.ready || document.hidden) return;
    const raw = Module.ccall("wb_describe", "string", [], []);
    if (!force && raw === lastText) return;
    const state = JSON.parse(raw);
    if (state.busy && !force) return;  // mid-fade: the next look sees where it ends
    lastText = raw;
    // A dragged block or a mirror drop in progress keeps the mirror as it is.
    if (dropping && !force) return;
    fitMirror();
    const lostFocus = render(state);
    follow(last, state, lostFocus);
    last = state;
  }

  let soon = [];
  function lookSoon() {
    soon.forEach(clearTimeout);
    soon = SOON_MS.map(ms => setTimeout(refresh, ms));
  }
  for (const type of ["pointerup", "keydown", "click"]) window.addEventListener(type, lookSoon, { capture: true, passive: true });
  let tapping = false;  // whether the last input was a touch or a pointer rather than a key
  window.addEventListener("pointerdown", () => { tapping = true; }, { capture: true, passive: true });
  window.addEventListener("keydown", () => { tapping = false; }, { capture: true, passive: true });
  const drawnWhole = Module.wbDrawnWhole;
  Module.wbDrawnWhole = () => {
    if (drawnWhole) drawnWhole();
    lookSoon();
  };
  wordblocksPage.on("ready", () => {
    refresh(true);
    setInterval(refresh, REFRESH_MS);
  });
  wordblocksPage.on("show", () => refresh(true));
})();
