// The browser version's first load and idle cost on a slow phone line: headless Chromium in a
// phone's context (390 x 844, touch, pixel ratio 3) with the network throttled to 1.6 Mbit/s
// down, 750 kbit/s up, 150 ms latency and the CPU slowed four times, through the DevTools
// protocol. Each run is a first visit (nothing cached, no offline copy), and alternates with
// a baseline: a one-line page from the same server under the same throttling, the floor any
// page pays. Reports medians of the runs:
//   - the loading screen: the page's first paint;
//   - the first game frame: the loading screen gone, the game drawn;
//   - the content in: the pack of stage documents fetched after the first frame has arrived;
//   - the bytes transferred before the first game frame, file by file, and the brotli sizes
//     of the same files (the browser may ask for gzip over plain http);
//   - idle main-thread time per second on the play screen (a stage open, nobody touching).
//   node bench/web/page_load.mjs [build-folder] [--runs N] [--shot loading.png]
import { execSync } from "node:child_process";
import { createRequire } from "node:module";
import { mkdtemp, writeFile, cp, rm, stat } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer, addressOf } from "../../src/frontends/web/tools/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// The browser tests' playwright-core (scripts/setup installs it in tests/web).
const { chromium } = createRequire(path.join(here, "../../tests/web/package.json"))("playwright-core");
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const [, value] = args.splice(i, 2);
  return value;
};
const runs = Number(option("--runs", "5"));
const shot = option("--shot", null);
const build = path.resolve(args[0] ?? path.join(here, "../../build/web/web"));

const THROTTLE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CPU_SLOWDOWN = 4;
// Two turns of the advertising banner (8 s each): the play screen's one motion without input.
const IDLE_SECONDS = 16;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execSync(`command -v ${name}`, { encoding: "utf8" }).trim(); } catch {}
  }
  throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
}
const median = values => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The served folder plus the baseline page.
const folder = await mkdtemp(path.join(os.tmpdir(), "wordblocks-bench-"));
await cp(build, folder, { recursive: true, preserveTimestamps: true });
await writeFile(path.join(folder, "baseline.html"), "<!doctype html><title>-</title><p>.</p>");
const server = await startServer(folder);
const url = addressOf(server);
const browser = await chromium.launch({
  executablePath: findChromium(), headless: true,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});

async function throttledPage() {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  await cdp.send("Network.emulateNetworkConditions", THROTTLE);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU_SLOWDOWN });
  await cdp.send("Performance.enable");
  return { context, page, cdp };
}

async function firstPaint(page) {
  await page.waitForFunction(() => performance.getEntriesByType("paint").some(e => e.name === "first-contentful-paint"),
                             null, { timeout: 60000 });
  return page.evaluate(() => performance.getEntriesByType("paint").find(e => e.name === "first-contentful-paint").startTime);
}

async function idleShare(page, cdp) {
  const sample = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const get = name => metrics.find(m => m.name === name).value;
    return { time: get("Timestamp"), task: get("TaskDuration") };
  };
  const a = await sample();
  await page.waitForTimeout(IDLE_SECONDS * 1000);
  const b = await sample();
  return (b.task - a.task) / (b.time - a.time);
}

async function baselineRun() {
  const { context, page, cdp } = await throttledPage();
  await page.goto(url + "baseline.html");
  const paint = await firstPaint(page);
  const idle = await idleShare(page, cdp);
  await context.close();
  return { paint, idle };
}

async function gameRun(index) {
  const { context, page, cdp } = await throttledPage();
  const files = new Map();
  cdp.on("Network.responseReceived", e => files.set(e.requestId, {
    url: e.response.url, encoding: e.response.headers["content-encoding"] || e.response.headers["Content-Encoding"] || "none",
  }));
  cdp.on("Network.loadingFinished", e => {
    const f = files.get(e.requestId);
    if (f) { f.bytes = e.encodedDataLength; f.at = e.timestamp; }
  });
  const problems = [];
  page.on("pageerror", e => problems.push(e.message));
  await page.goto(url + "?stage=1&mode=check", { waitUntil: "commit" });
  if (index === 0 && shot) {
    await page.waitForTimeout(700);
    await page.screenshot({ path: shot });
  }
  const loading = await firstPaint(page);
  await page.waitForFunction(() => performance.getEntriesByName("wordblocks-first-frame").length > 0, null,
                             { timeout: 120000, polling: 50 });
  const firstFrame = await page.evaluate(() => performance.getEntriesByName("wordblocks-first-frame")[0].startTime);
  const frameAt = await page.evaluate(() => performance.timeOrigin + performance.getEntriesByName("wordblocks-first-frame")[0].startTime);
  // Bytes of the files that arrived before the first frame (the clock of the protocol's
  // timestamps is monotonic seconds; compare with the page's through the navigation's start).
  const navigationStart = await page.evaluate(() => performance.timeOrigin);
  const transfers = [...files.values()].filter(f => f.bytes !== undefined && f.url.startsWith("http"));
  const firstTimestamp = Math.min(...transfers.map(f => f.at));
  const firstFinishOffset = await page.evaluate(() => {
    const entries = performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"));
    return Math.min(...entries.map(e => e.responseEnd));
  });
  const cutoff = firstTimestamp + (frameAt - navigationStart - firstFinishOffset) / 1000;
  const before = transfers.filter(f => f.at <= cutoff + 0.05);

  // The content (the stage documents) after it: the stage opens once it is in.
  await page.waitForFunction(() => performance.getEntriesByName("wordblocks-content").length > 0, null,
                             { timeout: 120000, polling: 50 });
  const content = await page.evaluate(() => performance.getEntriesByName("wordblocks-content")[0].startTime);

  // Idle: the stage open and nobody touching, after its opening moves have ended.
  await page.waitForTimeout(4000);
  const idle = await idleShare(page, cdp);
  await context.close();
  return {
    loading, firstFrame, content, idle, problems,
    files: before.map(f => ({ name: new URL(f.url).pathname.slice(1) || "index.html", encoding: f.encoding, bytes: f.bytes })),
  };
}

try {
  const results = [];
  const baselines = [];
  for (let i = 0; i < runs; ++i) {
    baselines.push(await baselineRun());
    results.push(await gameRun(i));
    const r = results[i];
    console.log(`run ${i + 1}: loading screen ${r.loading.toFixed(0)} ms, first frame ${r.firstFrame.toFixed(0)} ms, ` +
                `content ${r.content.toFixed(0)} ms, ` +
                `idle ${(r.idle * 100).toFixed(2)} % of the main thread; baseline page ${baselines[i].paint.toFixed(0)} ms, ` +
                `idle ${(baselines[i].idle * 100).toFixed(2)} %`);
  }
  const brotli = async name => {
    try { return (await stat(path.join(folder, name + ".br"))).size; } catch { return 0; }
  };
  const files = results[0].files;
  let transferred = 0, brotliTotal = 0;
  console.log("\nbefore the first frame (first run):");
  for (const f of files) {
    const br = await brotli(f.name === "index.html" ? "index.html" : f.name.split("?")[0]);
    transferred += f.bytes;
    brotliTotal += br;
    console.log(`  ${f.name.padEnd(34)} ${String(f.bytes).padStart(9)} bytes sent (${f.encoding}), brotli ${br}`);
  }
  const kb = n => (n / 1000).toFixed(0) + " KB";
  console.log(`  ${"all".padEnd(34)} ${String(transferred).padStart(9)} bytes sent, brotli ${brotliTotal}`);
  console.log(`\nmedians of ${runs} runs (budget):`);
  console.log(`  loading screen      ${median(results.map(r => r.loading)).toFixed(0)} ms (0.5 s); ` +
              `baseline page ${median(baselines.map(b => b.paint)).toFixed(0)} ms`);
  console.log(`  first game frame    ${median(results.map(r => r.firstFrame)).toFixed(0)} ms (5 s)`);
  console.log(`  content in          ${median(results.map(r => r.content)).toFixed(0)} ms (the stage documents, after the first frame)`);
  console.log(`  first frame bytes   ${kb(transferred)} sent, ${kb(brotliTotal)} as brotli (450 KB brotli)`);
  console.log(`  idle main thread    ${(median(results.map(r => r.idle)) * 100).toFixed(2)} % (2 %); ` +
              `baseline page ${(median(baselines.map(b => b.idle)) * 100).toFixed(2)} %`);
  const problems = results.flatMap(r => r.problems);
  if (problems.length) console.log("page errors: " + problems.join("; "));
} finally {
  await browser.close();
  server.close();
  await rm(folder, { recursive: true, force: true });
}
