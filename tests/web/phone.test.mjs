// The browser build as a phone plays it: headless Chromium in a phone's context (390 x 844,
// touch, pixel ratio 3), real touches, the page reloaded, left and hidden.
//   node --test tests/web/phone.test.mjs      (WB_WEB_BUILD=folder to test another build)
import { test, before } from "node:test";
import assert from "node:assert/strict";
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { createHash } from "node:crypto";
import os from "node:os";
import path from "node:path";
import {
  buildFolder, serve, phonePage, gameReady, inspect, until, playScreen, finger, carryTrayBlock, pixelAt,
  settleFrames, toPage, shownPixels, PHONE, browserAndSite
} from "./support.mjs";

const shots = path.join(buildFolder, "..", "shots");
let browser, site;
browserAndSite((b, s) => { browser = b; site = s; });
before(() => mkdir(shots, { recursive: true }));

const PLAYING = 1;       // GameController's Play state
const WON = 4;           // its Win state
const STAGE = "?stage=1&mode=check";

async function openStage(page, query = STAGE) {
  await page.goto(site.url + query);
  await gameReady(page);
  return playScreen(page);
}

async function placeBlock(page) {
  const { hand, block } = await carryTrayBlock(page);
  await hand.up();
  await until(page, s => s.play.fitted.some(b => b.index === block.index) && s.play.touch === 0, "the block to fit");
  return block.index;
}

// What "resumed as it was" compares: the blocks' places and what every cell shows.
const board = state => ({
  fitted: state.play.fitted.map(b => [b.index, b.record]).sort((a, b) => a[0] - b[0]),
  tray: state.play.tray.map(b => b.index),
  cells: state.play.board.map(c => [c.letter, c.state, c.changed]),
});

test("a block placed is still placed after a reload, a trip away and back, or a hidden page", async t => {
  const ways = {
    "reload at once": async page => {
      await page.reload();
      return page;
    },
    "away and back": async page => {
      await page.goto("about:blank");
      await page.goBack();
      return page;
    },
    // Hidden, then closed: only what reached the browser's storage comes back.
    "hidden, then closed": async page => {
      await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
        Object.defineProperty(document, "hidden", { value: true, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      });
      const storageState = await page.context().storageState();
      await page.context().close();
      const again = await phonePage(browser, { storageState });
      await again.goto(site.url + STAGE);
      return again;
    },
  };
  for (const [way, leave] of Object.entries(ways)) {
    await t.test(way, async () => {
      const page = await phonePage(browser);
      await openStage(page);
      const placed = await placeBlock(page);
      const before = board(await inspect(page));
      const back = await leave(page);
      await gameReady(back);
      const after = await playScreen(back);
      assert.deepEqual(board(after), before, `block ${placed} after "${way}"`);
      assert.deepEqual(back.problems, []);
      await back.context().close();
    });
  }
});

// The browser enciphers a save after the game has written it; a page closed before that has
// stored the save's text in the clear, and the next start enciphers it and plays on from it.
test("a block placed while the browser has not yet enciphered the save is still placed after the page closes", async () => {
  const page = await phonePage(browser);
  await openStage(page);
  await page.evaluate(() => { crypto.subtle.encrypt = () => new Promise(() => {}); });  // never answers
  const placed = await placeBlock(page);
  const before = board(await inspect(page));
  // Hidden: the game saves the stage then and there.
  const waiting = await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    return Object.keys(localStorage).filter(k => k.startsWith("wordblocks/clear/"));
  });
  assert.ok(waiting.length > 0, "a clear copy waits for its cipher");
  const storageState = await page.context().storageState();
  await page.context().close();
  const again = await phonePage(browser, { storageState });
  await again.goto(site.url + STAGE);
  await gameReady(again);
  assert.deepEqual(board(await playScreen(again)), before, `block ${placed}`);
  assert.deepEqual(await again.evaluate(async () => {
    await wordblocksPage.cipher.storedFile("save.dat");  // every write before is stored enciphered
    return Object.keys(localStorage).filter(k => k.startsWith("wordblocks/clear/"));
  }), []);
  assert.deepEqual(again.problems, []);
  await again.context().close();
});

test("the phone's back opens the pause popup in play, closes it again, and leaves the page at the title", async () => {
  const page = await phonePage(browser);
  await openStage(page);
  await page.goBack();
  await until(page, s => s.popups.includes("PlayBack"), "the pause popup");
  assert.equal(page.url(), site.url + STAGE, "the page stays");
  await page.waitForTimeout(500);  // the popup's opening
  await page.screenshot({ path: path.join(shots, "pause-popup.png") });
  await page.goBack();
  await until(page, s => s.popups.length === 0 && s.play.state === PLAYING, "play to go on");
  assert.equal(page.url(), site.url + STAGE);

  // At the title the back gesture is the browser's own: it leaves for the page before.
  await page.goto("about:blank");
  await page.goto(site.url);
  await gameReady(page);
  await until(page, s => s.screen === "Title", "the title");
  await page.goBack();
  await page.waitForURL("about:blank");
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("Escape works without a click, and the wheel scrolls the tray by its own distance, sideways too", async () => {
  const page = await phonePage(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  await openStage(page, "?stage=120&mode=check");
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), "game", "the canvas has the focus");
  const trayX = async () => (await inspect(page)).play.tray[0].centre[0];
  const before = await inspect(page);
  assert.ok(before.play.tray.length > 6, "a tray longer than the screen");
  const over = await toPage(page, before.play.tray[0].centre);
  await page.mouse.move(over.x, over.y);
  // The tray moves as far on the canvas as the wheel said, in the canvas's own pixels.
  await page.evaluate(() => {
    window.wheelSeen = [];
    document.getElementById("game").addEventListener("wheel", e => wheelSeen.push(e.deltaX || e.deltaY));
  });
  const canvasPerCss = await page.evaluate(() => { const c = document.getElementById("game"); return c.width / c.clientWidth; });
  const cases = [
    { what: "sideways", dx: 150, dy: 0 },
    { what: "down", dx: 0, dy: 120 },
    { what: "up", dx: 0, dy: -120 },
  ];
  for (const c of cases) {
    const x0 = await trayX();
    await page.mouse.wheel(c.dx, c.dy);
    await settleFrames(page);
    const moved = (await trayX()) - x0;
    const wheel = -(await page.evaluate(() => wheelSeen.pop())) * canvasPerCss;
    assert.ok(Math.abs(wheel) > 20, `${c.what}: the wheel moved ${wheel}`);
    assert.ok(Math.abs(moved - wheel) <= 1, `${c.what}: the tray moved ${moved} pixels, the wheel ${wheel}`);
  }
  await page.keyboard.press("Escape");
  await until(page, s => s.popups.includes("PlayBack"), "the pause popup from Escape");
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("a cancelled touch sends the block back to the tray even over its own place", async () => {
  const page = await phonePage(browser);
  await openStage(page);
  const { hand, block } = await carryTrayBlock(page);
  const over = await inspect(page);
  assert.deepEqual(over.play.targets[0], block.cells[0].answer, "carried over its place");
  await hand.cancel();
  const back = await until(page, s => s.play.touch === 0 && s.play.tray.some(b => b.index === block.index),
                           "the block back in the tray");
  assert.ok(!back.play.fitted.some(b => b.index === block.index), "not fitted");
  for (const { answer } of block.cells) {
    const cell = back.play.board.find(c => c.at[0] === answer[0] && c.at[1] === answer[1]);
    assert.equal(cell.letter, "", `the cell ${answer} is empty again`);
  }
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("the drop target's cells are tinted on the canvas as on the desktop", async () => {
  const page = await phonePage(browser);
  const { play: { cellSize } } = await openStage(page);
  // The block floats a little above its targets, so the lower part of a target shows.
  const { hand, block } = await carryTrayBlock(page, null, 0.3);
  const dragging = await until(page, s => s.play.targets.length > 0, "target cells");
  assert.deepEqual(dragging.play.targets[0], block.cells[0].answer);
  // The lowest of the block's cells: no part of the floating block lies over its lower part.
  const [x, y] = block.cells.map(c => c.answer).reduce((low, at) => (at[1] > low[1] ? at : low));
  const cell = dragging.play.board.find(c => c.at[0] === x && c.at[1] === y);
  const pixel = await pixelAt(page, [cell.centre[0] - 0.33 * cellSize, cell.centre[1] - 0.33 * cellSize]);
  await page.screenshot({ path: path.join(shots, "drag.png") });
  // The empty cell's white face times the highlight colour #FFE3A3.
  const expected = [0xFF, 0xE3, 0xA3];
  assert.ok(pixel.every((v, i) => Math.abs(v - expected[i]) <= 3), `pixel ${pixel}, expected ${expected} at ${cell.centre}`);
  await hand.up();
  await page.context().close();
});

test("events during loading raise nothing, and a whole stage plays to its clear with a clean console", async () => {
  const page = await phonePage(browser);
  // The phone's vibrations, as the page asks for them.
  await page.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = pattern => { window.vibrations.push([].concat(pattern)); return true; };
  });
  await page.goto(site.url + STAGE, { waitUntil: "commit" });
  // Taps, keys, wheels and resizes while the game is still loading.
  const hand = finger(page, 7);
  for (let i = 0; !(await page.evaluate(() => !!(window.wordblocksPage && wordblocksPage.ready))); ++i) {
    await hand.down({ x: 100 + i % 50, y: 400 });
    await hand.up();
    await page.keyboard.press("Escape");
    await page.mouse.wheel(0, 40);
    await page.setViewportSize({ width: 390 - (i % 2) * 20, height: 844 });
    if (i > 400) throw new Error("the game never became ready");
  }
  await page.setViewportSize(PHONE.viewport);
  // The last of those may reach the game once it is ready (none is lost then): an Escape
  // that arrived after the first frame has paused the stage; the next one resumes it.
  await settleFrames(page);
  if ((await inspect(page)).popups.includes("PlayBack")) await page.keyboard.press("Escape");
  await playScreen(page);
  let state = await inspect(page);
  while (state.play.tray.length > 0) {
    await placeBlock(page);
    state = await inspect(page);
  }
  await until(page, s => s.play.state === WON, "the stage to be cleared", 10000);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(shots, "cleared.png") });
  // A light tap at each lift and fit, a short pattern at the clear.
  await page.waitForFunction(() => window.vibrations.some(p => p.length > 1), null, { timeout: 5000 });
  const vibrations = await page.evaluate(() => window.vibrations);
  assert.ok(vibrations.filter(p => p.length === 1).length >= 2, "taps: " + JSON.stringify(vibrations));
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("after one visit the game starts and plays with no network", async () => {
  const page = await phonePage(browser);
  await openStage(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.context().setOffline(true);
  await page.reload();
  await gameReady(page);
  await playScreen(page);
  await placeBlock(page);
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "served by the offline copy");
  assert.deepEqual(page.problems.filter(p => !p.startsWith("request failed")), []);
  await page.context().close();
});

/** Makes the build in `folder` the next one: another page and another worker. */
async function nextBuild(folder) {
  // Their compressed copies go, so that the changed files are sent.
  for (const name of ["index.html", "sw.js"]) {
    await rm(path.join(folder, name + ".br"));
    await rm(path.join(folder, name + ".gz"));
  }
  const indexFile = path.join(folder, "index.html");
  const index = (await readFile(indexFile, "utf8")).replace("<html lang=\"ko\">", "<html lang=\"ko\" data-build=\"second\">");
  await writeFile(indexFile, index);
  // The worker knows the page by its bytes.
  const digest = createHash("sha256").update(index).digest("hex");
  const worker = (await readFile(path.join(folder, "sw.js"), "utf8"))
    .replace(/const VERSION = "([^"]+)"/, 'const VERSION = "$1-next"').replace(/"\.\/": "[0-9a-f]+"/, `"./": "${digest}"`);
  await writeFile(path.join(folder, "sw.js"), worker);
}

test("the first frame waits for the interface's characters of the font only; the whole font follows it", async () => {
  const page = await phonePage(browser);
  await openStage(page, "?stage=3&mode=check");
  await page.waitForFunction(() => [...document.fonts].filter(f => f.family === "WordblocksFont" && f.status === "loaded").length === 4,
                             null, { timeout: 10000 });
  const timing = await page.evaluate(() => {
    const frame = performance.getEntriesByName("wordblocks-first-frame")[0].startTime;
    return performance.getEntriesByType("resource").filter(e => e.name.includes("/fonts/"))
      .map(e => ({ file: new URL(e.name).pathname, afterFrame: e.startTime >= frame }));
  });
  assert.deepEqual(timing.map(t => t.file).sort(), ["/fonts/wordblocks-bold-whole.woff2", "/fonts/wordblocks-bold.woff2",
    "/fonts/wordblocks-regular-whole.woff2", "/fonts/wordblocks-regular.woff2"]);
  for (const t of timing) assert.equal(t.afterFrame, t.file.includes("-whole"), t.file);
  // Every letter of the stage is in the game's own font now.
  const letters = (await inspect(page)).play.board.map(c => c.letter).join("");
  assert.ok(letters.length > 0);
  assert.ok(await page.evaluate(text => document.fonts.check("30px WordblocksFont", text), letters), letters);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("saves made by an earlier build are still read, and this build's saves as well", async t => {
  const earlier = JSON.parse(await readFile(path.join(path.dirname(new URL(import.meta.url).pathname), "fixtures",
                                                      "saves-stage0-cleared.json"), "utf8"));
  const storedStages = page => page.evaluate(async () => JSON.parse(await wordblocksPage.cipher.storedFile("stage.dat")));

  await t.test("a returning player", async () => {
    const page = await phonePage(browser);
    await page.addInitScript(saves => {
      if (sessionStorage.getItem("filled")) return;
      sessionStorage.setItem("filled", "1");
      for (const [key, value] of Object.entries(saves)) localStorage.setItem(key, value);
    }, earlier);
    await page.goto(site.url);
    await gameReady(page);
    const stages = await storedStages(page);
    assert.deepEqual(stages["0"], { completed: true, checkMode: true, star: 3 });
    await page.reload();  // kept and rewritten by this build, still read the same
    await gameReady(page);
    assert.deepEqual((await storedStages(page))["0"], { completed: true, checkMode: true, star: 3 });
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });

  // The text of the last save is kept in the clear until the browser has enciphered it: a
  // page closed in between leaves it, and the next start reads and enciphers it.
  await t.test("a page closed while its last save was being enciphered", async () => {
    const page = await phonePage(browser);
    const later = { "0": { completed: true, checkMode: true, star: 3 }, "1": { completed: true, checkMode: false, star: 2 } };
    await page.addInitScript(([saves, clear]) => {
      if (sessionStorage.getItem("filled")) return;
      sessionStorage.setItem("filled", "1");
      for (const [key, value] of Object.entries(saves)) localStorage.setItem(key, value);
      localStorage.setItem("wordblocks/clear/stage.dat", clear);
    }, [earlier, JSON.stringify(later)]);
    await page.goto(site.url);
    await gameReady(page);
    assert.deepEqual(await storedStages(page), later);
    assert.equal(await page.evaluate(() => localStorage.getItem("wordblocks/clear/stage.dat")), null);
    await page.reload();
    await gameReady(page);
    assert.deepEqual(await storedStages(page), later);
    assert.deepEqual((await page.evaluate(() => Module.FS.readdir("/wordblocks"))).filter(f => f.includes("damaged")), []);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });

  await t.test("a new player", async () => {
    const page = await phonePage(browser);
    await openStage(page);
    await placeBlock(page);
    await page.reload();
    await gameReady(page);
    const state = await playScreen(page);
    assert.equal(state.play.fitted.length, 1, "the move was saved");
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
});

test("the stages come after the first frame; a stage opened before them waits with a word, and a failed fetch is tried again", async () => {
  const page = await phonePage(browser);
  let release;
  const held = new Promise(resolve => { release = resolve; });
  let fetches = 0;
  await page.route("**/content.pack", async route => {
    if (++fetches === 1) return route.abort("failed");
    await held;
    return route.continue();
  });
  await page.goto(site.url + "?stage=3&mode=check");
  await gameReady(page);  // the first frame is drawn with no stage documents
  const toasts = () => page.lines.filter(l => l.includes("toast: ")).map(l => l.slice(l.indexOf("toast: ") + 7));
  const said = async word => {
    for (let i = 0; !toasts().includes(word); ++i) {
      if (i > 50) throw new Error(`"${word}" was never said: ${toasts()}`);
      await page.waitForTimeout(100);
    }
  };
  await said("단계를 불러오는 중이에요");
  await said("단계를 불러오지 못해서 다시 받고 있어요");
  const waiting = await inspect(page);
  assert.equal(waiting.screen, "Play");
  assert.notEqual(waiting.play.state, PLAYING, "no play before the stage is in");
  release();
  const state = await playScreen(page);
  assert.ok(state.play.board.length > 0);
  assert.equal(fetches, 2);
  // The failure cut short, told in the console, and nothing else.
  assert.deepEqual(page.problems.filter(p => !/content\.pack|could not be fetched|net::ERR_FAILED/.test(p)), []);
  await page.context().close();
});

test("a first visit fetches each file once, the offline copy included", async () => {
  const fetched = new Map();  // path -> responses that carried the file
  const counted = await serve(buildFolder, line => {
    const [status, , url] = line.split(" ");
    if (status !== "200") return;
    const name = new URL(url, "http://local").pathname;
    fetched.set(name, (fetched.get(name) || 0) + 1);
  });
  try {
    const page = await phonePage(browser);
    await page.goto(counted.url);
    await gameReady(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(1500);  // the sounds, fetched after the first frame
    const kept = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
    const worker = await readFile(path.join(buildFolder, "sw.js"), "utf8");
    const files = Object.keys(JSON.parse(worker.match(/const FILES = (\{.*\});/)[1]));
    assert.equal(kept, files.length, "the offline copy holds every file of the build");
    const twice = [...fetched].filter(([, n]) => n > 1);
    assert.deepEqual(twice, [], "files sent more than once");
    assert.deepEqual(page.problems, []);
    await page.context().close();
  } finally {
    await counted.close();
  }
});

test("a new build takes over at the next start, not in the running game", async () => {
  const folder = await mkdtemp(path.join(os.tmpdir(), "wordblocks-update-"));
  const copy = await serve(await (async () => { await cp(buildFolder, folder, { recursive: true, preserveTimestamps: true }); return folder; })());
  try {
    const context = await browser.newContext(PHONE);
    let page = await context.newPage();
    const marker = () => page.evaluate(() => document.documentElement.dataset.build || "first");
    await page.goto(copy.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await nextBuild(folder);

    await page.reload();
    assert.equal(await marker(), "first", "the running game keeps its build");
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then(r => !!r.waiting), null,
                               { timeout: 10000 });
    await page.close();
    await new Promise(r => setTimeout(r, 300));
    page = await context.newPage();
    await page.goto(copy.url);
    await page.waitForFunction(() => document.documentElement.dataset.build === "second", null, { timeout: 10000 });
    await context.close();
  } finally {
    await copy.close();
    await rm(folder, { recursive: true, force: true });
  }
});

test("a waiting build is announced at the title, and its button reloads into it", async () => {
  const folder = await mkdtemp(path.join(os.tmpdir(), "wordblocks-update-"));
  await cp(buildFolder, folder, { recursive: true, preserveTimestamps: true });
  const copy = await serve(folder);
  try {
    const page = await phonePage(browser);
    await page.goto(copy.url);
    await gameReady(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();  // a player's next visit: the page runs from the offline copy
    await gameReady(page);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller));
    await nextBuild(folder);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then(r => !!r.waiting), null,
                               { timeout: 10000 });
    const note = page.getByRole("status").filter({ hasText: "새 버전이 있어요" });
    // Only at the title itself: the main menu has no note.
    await note.waitFor({ state: "visible", timeout: 5000 });
    await page.mouse.click(195, 420);
    await until(page, s => s.screen === "Main" && !s.fading, "the main menu");
    assert.equal(await note.isVisible(), false, "not on the main menu");
    await page.reload();  // the title again, the running build still the first
    await gameReady(page);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.build || "first"), "first");
    await note.waitFor({ state: "visible", timeout: 5000 });
    // A build takes over once the running one has no request in hand: the sounds are in.
    await page.waitForFunction(() => wbAudio.state().fetched === wbAudio.state().clips, null, { timeout: 15000 });
    await page.screenshot({ path: path.join(shots, "new-build.png") });
    await note.getByRole("button").click();
    try {
      await page.waitForFunction(() => document.documentElement.dataset.build === "second", null, { timeout: 10000 });
    } catch (e) {
      const workers = await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => ({
        active: r.active && r.active.state, waiting: r.waiting && r.waiting.state, installing: r.installing && r.installing.state,
        controller: !!navigator.serviceWorker.controller, note: document.getElementById("update").hidden })));
      throw new Error("not the second build: " + JSON.stringify(workers) + " " + page.lines.slice(-8).join(" | "));
    }
    await gameReady(page);
    assert.equal(await page.getByText("새 버전이 있어요").isVisible(), false, "said no more");
    assert.deepEqual(page.problems, []);
    await page.context().close();
  } finally {
    await copy.close();
    await rm(folder, { recursive: true, force: true });
  }
});

test("the page is named in Korean, installable, and keeps the screen awake while it is shown", async () => {
  const page = await phonePage(browser);
  // A wake lock that counts its requests; the browser releases it when the page is hidden.
  await page.addInitScript(() => {
    window.persistAsked = 0;
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => { ++window.persistAsked; return Promise.resolve(true); };
    window.wakeRequests = [];
    Object.defineProperty(navigator, "wakeLock", { value: { request: type => {
      const listeners = [];
      window.wakeRequests.push(type);
      window.releaseWakeLock = () => listeners.forEach(l => l());
      return Promise.resolve({ addEventListener: (name, l) => listeners.push(l), release: () => Promise.resolve() });
    } } });
  });
  await page.goto(site.url);
  await gameReady(page);
  // The canvas is a picture of what the page's mirror says in words.
  const named = await page.evaluate(() => ({
    title: document.title, lang: document.documentElement.lang,
    canvas: document.getElementById("game").getAttribute("aria-hidden"),
  }));
  assert.deepEqual(named, { title: "낱말 블록", lang: "ko", canvas: "true" });
  await page.getByRole("heading", { name: "낱말 블록" }).waitFor({ state: "attached", timeout: 5000 });
  // No browser gesture on the game: no panning or zooming, selecting, callout menu or flash.
  const gestures = await page.evaluate(() => {
    const canvas = document.getElementById("game");
    const style = getComputedStyle(canvas), body = getComputedStyle(document.body);
    const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    canvas.dispatchEvent(menu);
    return { touch: style.touchAction, bodyTouch: body.touchAction, select: body.userSelect || body.webkitUserSelect,
             highlight: body.webkitTapHighlightColor, menuPrevented: menu.defaultPrevented };
  });
  assert.deepEqual(gestures, { touch: "none", bodyTouch: "none", select: "none", highlight: "rgba(0, 0, 0, 0)",
                               menuPrevented: true });
  assert.deepEqual(await page.evaluate(() => wakeRequests), ["screen"]);
  // The browser is asked to keep the saves at the first tap, once.
  assert.equal(await page.evaluate(() => persistAsked), 0);
  for (let i = 0; i < 2; ++i) {
    const hand = finger(page);
    await hand.down({ x: 195, y: 120 });
    await hand.up();
  }
  await page.waitForTimeout(50);
  assert.equal(await page.evaluate(() => persistAsked), 1, "persistent storage asked for");
  const visibility = state => page.evaluate(state => {
    Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
    Object.defineProperty(document, "hidden", { value: state === "hidden", configurable: true });
    if (state === "hidden") releaseWakeLock();
    document.dispatchEvent(new Event("visibilitychange"));
  }, state);
  await visibility("hidden");
  await visibility("visible");
  await page.waitForTimeout(100);
  assert.deepEqual(await page.evaluate(() => wakeRequests), ["screen", "screen"], "taken again when shown");

  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const data = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of data.icons) {
      const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
      icons.push([icon.sizes, `${bitmap.width}x${bitmap.height}`, icon.purpose]);
    }
    return { name: data.name, lang: data.lang, orientation: data.orientation, display: data.display,
             theme: data.theme_color, icons };
  });
  assert.equal(manifest.name, "낱말 블록");
  assert.equal(manifest.lang, "ko");
  assert.equal(manifest.orientation, "portrait");
  assert.equal(manifest.display, "standalone");
  assert.match(manifest.theme, /^#[0-9A-Fa-f]{6}$/);
  for (const [sizes, actual] of manifest.icons) assert.equal(actual, sizes, "an icon of the size it says");
  assert.ok(manifest.icons.some(([sizes]) => sizes === "192x192") && manifest.icons.some(([sizes]) => sizes === "512x512"));
  assert.ok(manifest.icons.some(([, , purpose]) => purpose === "maskable"));
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("every served file has a brotli and a gzip copy, and the server sends the smallest one taken", async () => {
  const { readdir } = await import("node:fs/promises");
  const files = (await readdir(buildFolder, { recursive: true, withFileTypes: true }))
    .filter(e => e.isFile() && !/\.(br|gz)$/.test(e.name)).map(e => path.relative(buildFolder, path.join(e.parentPath ?? e.path, e.name)));
  const all = new Set((await readdir(buildFolder, { recursive: true })).map(f => f.toString()));
  for (const f of files) for (const suffix of [".br", ".gz"]) assert.ok(all.has(f + suffix), `${f}${suffix}`);
  const cases = [
    { accept: "gzip, deflate, br", encoding: "br" },
    { accept: "gzip", encoding: "gzip" },
    { accept: "br;q=0, gzip", encoding: "gzip" },
    { accept: "identity", encoding: null },
  ];
  for (const c of cases) {
    const response = await fetch(site.url + "wordblocks.wasm", { headers: { "accept-encoding": c.accept } });
    assert.equal(response.headers.get("content-encoding"), c.encoding, c.accept);
    assert.equal(response.headers.get("content-type"), "application/wasm");
    await response.arrayBuffer();
  }
  const outside = await fetch(site.url + "%2e%2e/%2e%2e/CMakeCache.txt");
  assert.equal(outside.status, 404, "nothing outside the folder");
});

test("the game is centred on a tall phone and a wide screen; a phone on its side is asked to turn", async () => {
  const cases = [
    { what: "tall phone", options: PHONE, note: false },
    { what: "wide screen", options: { viewport: { width: 1280, height: 720 } }, note: false },
    { what: "phone on its side", options: { ...PHONE, viewport: { width: 844, height: 390 } }, note: true },
  ];
  for (const c of cases) {
    const page = await phonePage(browser, c.options);
    await page.goto(site.url);
    await gameReady(page);
    const box = await page.evaluate(() => {
      const r = document.getElementById("game").getBoundingClientRect();
      const c = document.getElementById("game");
      return { left: r.left, right: innerWidth - r.right, top: r.top, bottom: innerHeight - r.bottom,
               width: r.width, height: r.height, pixels: c.width, ratio: devicePixelRatio,
               note: getComputedStyle(document.getElementById("turn")).display !== "none" };
    });
    assert.ok(Math.abs(box.left - box.right) <= 1 && Math.abs(box.top - box.bottom) <= 1, `${c.what}: ${JSON.stringify(box)}`);
    assert.ok(Math.abs(box.width / box.height - 9 / 16) < 0.01, `${c.what}: 9:16`);
    assert.equal(box.pixels, Math.round(box.width * box.ratio), `${c.what}: drawn at the pixel ratio`);
    assert.equal(box.note, c.note, `${c.what}: the note to turn the phone`);
    await page.waitForTimeout(300);
    await page.screenshot({ path: path.join(shots, c.what.replaceAll(" ", "-") + ".png") });
    assert.deepEqual(page.problems, []);
    await page.context().close();
  }
});

test("each band beside the game is one colour, at any screen shape", async () => {
  const shapes = [
    { what: "tall phone", options: PHONE },
    { what: "portrait tablet", options: { viewport: { width: 820, height: 1180 }, hasTouch: true } },
    { what: "wide screen", options: { viewport: { width: 1280, height: 720 } } },
  ];
  for (const shape of shapes) {
    const page = await phonePage(browser, shape.options);
    await page.goto(site.url);
    await gameReady(page);
    await until(page, s => s.screen === "Title" && !s.fading, "the title");
    await page.waitForTimeout(500);
    const r = await page.evaluate(() => {
      const b = document.getElementById("game").getBoundingClientRect();
      return { left: b.left, right: b.right, top: b.top, bottom: b.bottom, width: innerWidth, height: innerHeight };
    });
    // A column of points down each side band, or a row along each top and bottom band.
    const line = (x0, y0, x1, y1) => Array.from({ length: 12 }, (_, i) => [x0 + (x1 - x0) * i / 11, y0 + (y1 - y0) * i / 11]);
    const bands = r.left > 2
      ? { left: line(r.left / 2, 1, r.left / 2, r.height - 1), right: line((r.right + r.width) / 2, 1, (r.right + r.width) / 2, r.height - 1) }
      : { top: line(1, r.top / 2, r.width - 1, r.top / 2), bottom: line(1, (r.bottom + r.height) / 2, r.width - 1, (r.bottom + r.height) / 2) };
    for (const [side, points] of Object.entries(bands)) {
      const colours = new Set(await shownPixels(page, points));
      assert.equal(colours.size, 1, `${shape.what}, ${side} band: ${[...colours].join(" / ")}`);
    }
    await page.screenshot({ path: path.join(shots, "bands-" + shape.what.replaceAll(" ", "-") + ".png") });
    assert.deepEqual(page.problems, []);
    await page.context().close();
  }
});

test("the bands take the dim of a popup over the game, and lose it when it closes", async () => {
  const page = await phonePage(browser, { viewport: { width: 820, height: 1180 }, hasTouch: true });
  await page.goto(site.url + STAGE);
  await gameReady(page);
  await playScreen(page);
  const r = await page.evaluate(() => {
    const b = document.getElementById("game").getBoundingClientRect();
    return { left: b.left, height: innerHeight };
  });
  // The left band, and the game just inside its left edge, at mid-height.
  const points = [[r.left / 2, r.height / 2], [r.left + 3, r.height / 2]];
  const near = (a, b) => a.split(",").every((v, i) => Math.abs(Number(v) - Number(b.split(",")[i])) <= 3);
  const plain = await shownPixels(page, points);
  assert.ok(near(plain[0], plain[1]), `band ${plain[0]}, game ${plain[1]}`);
  await page.keyboard.press("Escape");
  await until(page, s => s.popups.includes("PlayBack"), "the pause popup");
  await page.waitForTimeout(900);  // its dim has faded in
  const dimmed = await shownPixels(page, points);
  assert.ok(!near(dimmed[1], plain[1]), "the popup dims the game");
  assert.ok(near(dimmed[0], dimmed[1]), `band ${dimmed[0]}, dimmed game ${dimmed[1]}`);
  await page.keyboard.press("Escape");
  await until(page, s => s.popups.length === 0, "the popup to close");
  await page.waitForTimeout(900);
  const again = await shownPixels(page, points);
  assert.ok(near(again[0], plain[1]), `band ${again[0]} after the popup`);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
