// Serves the browser build on localhost, opens it in headless Chromium, checks that the game
// draws and answers a real tap, and keeps a screenshot to look at.
//   node smoke.mjs [build-folder] [screenshot.png]
import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { execSync } from "node:child_process";
import path from "node:path";

const root = path.resolve(process.argv[2] ?? "../../build/web/web");
const shot = process.argv[3] ?? path.join(root, "..", "smoke.png");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".ttf": "font/ttf" };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execSync(`command -v ${name}`, { encoding: "utf8" }).trim(); } catch {}
  }
  throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
}

const server = createServer(async (req, res) => {
  const file = path.join(root, decodeURIComponent(new URL(req.url, "http://x").pathname.replace(/\/$/, "/index.html")));
  if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    res.writeHead(200, { "content-type": types[path.extname(file)] ?? "application/octet-stream" }).end(body);
  } catch { res.writeHead(404).end(); }
});
await new Promise(r => server.listen(0, "127.0.0.1", r));
const url = `http://127.0.0.1:${server.address().port}/`;

const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync"];
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
let failed = false;
const fail = message => { console.error("FAIL: " + message); failed = true; };
try {
  const page = await browser.newPage({ viewport: { width: 405, height: 720 }, deviceScaleFactor: 1, hasTouch: true });
  const lines = [];
  page.on("console", m => lines.push(m.text()));
  page.on("pageerror", e => fail("page error: " + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun === true, null, { timeout: 30000 });
  await page.waitForTimeout(800);

  // The title's letter blocks are drawn: the orange of the first block sits left of centre.
  const pixel = await page.evaluate(() => {
    const c = document.getElementById("game");
    const d = c.getContext("2d").getImageData(Math.round(c.width * 0.2), Math.round(c.height * 0.325), 1, 1).data;
    return [d[0], d[1], d[2]];
  });
  if (!(pixel[0] > 200 && pixel[1] > 100 && pixel[1] < 170 && pixel[2] < 100)) fail("title blocks not drawn: " + pixel);

  // Real taps reach the game through the pointer path: the title leads to the main menu, its
  // start button to the stage list, and the first stage's button opens the play screen.
  // Points are given on the screens' 720 x 1280 layout, which sits above the 100-unit banner
  // and shrinks as a whole to fit the room left.
  const box = await page.locator("#game").boundingBox();
  const tapOnScreens = async (x, yFromBottom) => {
    const canvasScale = box.width / 720, room = box.height / canvasScale - 100;
    const fit = Math.min(1, room / 1280), width = 720 / fit;
    const cx = 360 + (x - width / 2) * fit, cy = 100 + yFromBottom * fit;
    await page.touchscreen.tap(box.x + cx * canvasScale, box.y + box.height - cy * canvasScale);
    await page.waitForTimeout(900);  // the screen fade
  };
  await tapOnScreens(360, 260);  // the title's "tap to start"
  const menuWidth = 720 / Math.min(1, (box.height / (box.width / 720) - 100) / 1280);
  await tapOnScreens(menuWidth / 2, 420);  // the main menu's start button
  await tapOnScreens(menuWidth / 2 - 234, 818);  // stage 1, top left of the first page
  await page.screenshot({ path: shot });
  console.log("screenshot: " + shot);

  // The browser's cipher reads the shared test vectors and round-trips Korean text.
  const vectors = JSON.parse(await readFile(path.join(path.dirname(new URL(import.meta.url).pathname),
                                                      "../persistence/fixtures/vectors.json"), "utf8"));
  const defaultKey = "k7#Qm9%Zx4&Hn2$W";
  for (const v of vectors.filter(v => v.key === defaultKey && !v.plainHex.match(/^(efbbbf|fffe|feff|0000feff)/))) {
    const got = await page.evaluate(c => wordblocksPage.cipher.decipher(c), v.cipherText);
    if (got !== v.text) fail(`vector ${v.name}: got ${JSON.stringify(got)}`);
  }
  const round = await page.evaluate(async () => {
    const c = await wordblocksPage.cipher.encipher("가로 세로 낱말");
    return [c.length, await wordblocksPage.cipher.decipher(c)];
  });
  // 20 bytes of text: the vector and two blocks, 48 bytes, 64 Base64 characters.
  if (round[1] !== "가로 세로 낱말" || round[0] !== 64) fail("round trip: " + round);

  // The stage start wrote its snapshot; it is still there after the page is loaded again.
  await page.waitForTimeout(600);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.calledRun === true, null, { timeout: 30000 });
  const files = await page.evaluate(() => Module.FS.readdir("/wordblocks"));
  for (const f of ["save.dat", "prefs.json"]) if (!files.includes(f)) fail(`${f} did not survive a reload: ${files}`);
} finally {
  await browser.close();
  server.close();
}
if (failed) process.exit(1);
console.log("browser smoke test: 1 passed, 0 failed");
