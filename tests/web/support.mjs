// What the browser tests share: the build served on localhost, headless Chromium with a
// phone's context, real touches through the DevTools protocol, and the game's own
// description of itself (wb_inspect) to know where the blocks and cells are.
import { before, after } from "node:test";
import { chromium } from "playwright-core";
import { execSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer, addressOf } from "../../src/frontends/web/tools/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const buildFolder = path.resolve(process.env.WB_WEB_BUILD ?? path.join(here, "../../build/web/web"));

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execSync(`command -v ${name}`, { encoding: "utf8" }).trim(); } catch {}
  }
  throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
}

/** Serves `root` on localhost; `log(line)` hears each request ("200 GET /path"). */
export async function serve(root = buildFolder, log = null) {
  const server = await startServer(root, { log });
  return { server, url: addressOf(server), close: () => new Promise(r => server.close(r)) };
}

export async function launch() {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

/**
 * One browser and the build served for a test file: started before its first test, closed
 * after its last; `take(browser, site)` hears them once they are up.
 */
export function browserAndSite(take) {
  let browser, site;
  before(async () => {
    browser = await launch();
    site = await serve();
    take(browser, site);
  });
  after(async () => {
    await browser?.close();
    await site?.close();
  });
}

/** A page in a phone's context that collects every console line and page error. */
export async function phonePage(browser, options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  const page = await context.newPage();
  page.lines = [];
  page.problems = [];
  page.on("console", m => {
    page.lines.push(m.text());
    if (m.type() === "error" || m.type() === "warning") page.problems.push(`console ${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", e => page.problems.push("page error: " + e.message));
  page.on("requestfailed", r => {
    // The sounds, the whole font and the content load after the first frame: leaving the page
    // may cut one short.
    if (/\/(sounds\/[\w-]+\.ogg|fonts\/[\w-]+-whole\.woff2|content\.pack)$/.test(r.url()) && r.failure()?.errorText === "net::ERR_ABORTED") return;
    page.problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
  page.on("response", r => { if (r.status() >= 400) page.problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  page.touch = await context.newCDPSession(page);
  return page;
}

/** Waits until the game's first frame is shown and it takes events. */
export async function gameReady(page) {
  await page.waitForFunction(() => window.wordblocksPage && wordblocksPage.ready, null, { timeout: 30000 });
}

export const inspect = page => page.evaluate(() => JSON.parse(Module.ccall("wb_inspect", "string", [], [])));

/** Waits until `test(state)` holds for the game's description, and returns it. */
export async function until(page, test, what, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    const state = await inspect(page);
    if (test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(state).slice(0, 400)}`);
    await page.waitForTimeout(50);
  }
}

/** Waits for the play screen with its stage set up and its board's opening moves over. */
export async function playScreen(page) {
  let last = "";
  for (let i = 0; ; ++i) {
    const state = await until(page, s => s.screen === "Play" && !s.fading && s.play && s.play.state === 1, "the play screen");
    const cells = JSON.stringify(state.play.board.map(c => c.centre));
    if (cells === last) return state;
    if (i > 100) throw new Error("the board never came to rest");
    last = cells;
    await page.waitForTimeout(100);
  }
}

/** Game pixels (origin bottom-left, y up) to the page's CSS pixels. */
export async function toPage(page, [x, y]) {
  const box = await page.evaluate(() => {
    const c = document.getElementById("game");
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pw: c.width, ph: c.height };
  });
  return { x: box.left + x * box.width / box.pw, y: box.top + (box.ph - y) * box.height / box.ph };
}

/** Lets a few of the game's frames (30 a second) take what was sent. */
export const settleFrames = page => page.waitForTimeout(120);

/** One finger through the DevTools protocol: the touches a phone sends. */
export function finger(page, id = 1) {
  const send = (type, points) => page.touch.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  let at = null;
  return {
    async down(p) { at = p; await send("touchStart", [{ x: p.x, y: p.y, id }]); },
    async move(p, steps = 6) {
      const from = at;
      for (let i = 1; i <= steps; ++i) {
        at = { x: from.x + (p.x - from.x) * i / steps, y: from.y + (p.y - from.y) * i / steps };
        await send("touchMove", [{ x: at.x, y: at.y, id }]);
        await page.waitForTimeout(16);
      }
    },
    async up() { await send("touchEnd", []); },
    async cancel() { await send("touchCancel", []); },
  };
}

/**
 * Presses the first tray block, lifts it, and carries it until its first cell lies over the
 * board cell `target` (its own place when none is given), `lift` cells higher than the cell's
 * centre (still over it below half a cell). Leaves the finger down; returns it.
 */
export async function carryTrayBlock(page, target = null, lift = 0) {
  const state = await until(page, s => s.play && s.play.state === 1 && s.play.tray.length > 0, "a block in the tray");
  const block = state.play.tray[0];
  const hand = finger(page);
  const start = await toPage(page, block.cells[0].centre);
  await hand.down(start);
  await hand.move({ x: start.x, y: start.y - 60 });
  await settleFrames(page);  // the game takes its events at its next frame
  const held = await until(page, s => s.play.held && s.play.touch === 2, "the block to lift");
  // The block follows the finger rigidly: move the finger by what its first cell lacks.
  const want = target ?? block.cells[0].answer;
  const cell = held.play.board.find(c => c.at[0] === want[0] && c.at[1] === want[1]);
  const now = await toPage(page, held.play.held.cells[0].centre);
  const goal = await toPage(page, [cell.centre[0], cell.centre[1] + lift * held.play.cellSize]);
  const fingerAt = { x: start.x + (goal.x - now.x), y: start.y - 60 + (goal.y - now.y) };
  await hand.move(fingerAt);
  await settleFrames(page);
  return { hand, block };
}

/** The canvas pixel at game pixel `p`, as [r, g, b]. */
export const pixelAt = (page, [x, y]) => page.evaluate(([x, y]) => {
  const c = document.getElementById("game");
  const d = c.getContext("2d").getImageData(Math.round(x), Math.round(c.height - y), 1, 1).data;
  return [d[0], d[1], d[2]];
}, [x, y]);

/** Pixels of the page as shown (a screenshot), at CSS points `points` ([x, y]), as "r,g,b". */
export async function shownPixels(page, points) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async ([png, points]) => {
    const image = new Image();
    image.src = "data:image/png;base64," + png;
    await image.decode();
    const scale = image.naturalWidth / innerWidth;
    const c = document.createElement("canvas");
    c.width = image.naturalWidth;
    c.height = image.naturalHeight;
    const ctx = c.getContext("2d", { willReadFrequently: true });
    ctx.drawImage(image, 0, 0);
    return points.map(([x, y]) => [...ctx.getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data].slice(0, 3).join());
  }, [png, points]);
}
