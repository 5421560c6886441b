// The page audit on a phone (the audit's mobile preset: a mid-range phone's screen, a slow
// 4G line and a CPU slowed four times, simulated): the build served on localhost, audited
// a few times alternating with the one-line baseline page from the same server, and the
// medians reported: the four category scores, layout shift, blocking time, first and
// largest contentful paint, and each failed audit of the last run.
//   node bench/web/audit.mjs [build-folder] [--runs N] [--throttling simulate|devtools]
import { createRequire } from "node:module";
import { execSync } from "node:child_process";
import { mkdtemp, cp, writeFile, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer, addressOf } from "../../src/frontends/web/tools/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// The audit and its browser launcher come with the browser tests' packages (scripts/setup).
const tools = createRequire(path.join(here, "../../tests/web/package.json"));
const { default: runAudit } = await import(tools.resolve("lighthouse"));
const chromeLauncher = await import(tools.resolve("chrome-launcher"));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const [, value] = args.splice(i, 2);
  return value;
};
const runs = Number(option("--runs", "3"));
// "simulate" (the audit's default: a fast load, its timings scaled) or "devtools" (the page
// really slowed: the network throttled and the CPU four times slower while it loads).
const throttling = option("--throttling", "simulate");
const build = path.resolve(args[0] ?? path.join(here, "../../build/web/web"));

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

const folder = await mkdtemp(path.join(os.tmpdir(), "wordblocks-audit-"));
await cp(build, folder, { recursive: true, preserveTimestamps: true });
await writeFile(path.join(folder, "baseline.html"),
                '<!doctype html><html lang="ko"><meta name="viewport" content="width=device-width"><title>-</title><p>.</p>');
const server = await startServer(folder);
const url = addressOf(server);
const chrome = await chromeLauncher.launch({
  chromePath: findChromium(),
  // As root (a container) Chromium starts only without its sandbox, as the browser tests' launcher does.
  chromeFlags: ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-sync",
                ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});

async function audit(address) {
  const result = await runAudit(address, { port: chrome.port, output: "json", logLevel: "error", throttlingMethod: throttling,
                                             onlyCategories: ["performance", "accessibility", "best-practices", "seo"] });
  const lhr = result.lhr;
  const score = id => Math.round((lhr.categories[id]?.score ?? 0) * 100);
  const value = id => lhr.audits[id]?.numericValue ?? NaN;
  const failed = Object.values(lhr.audits).filter(a => a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== "informative" &&
                                                       a.scoreDisplayMode !== "manual" && a.scoreDisplayMode !== "notApplicable")
    .map(a => `${a.id} (${a.displayValue || a.score})`);
  return { performance: score("performance"), accessibility: score("accessibility"), bestPractices: score("best-practices"),
           seo: score("seo"), cls: value("cumulative-layout-shift"), tbt: value("total-blocking-time"),
           fcp: value("first-contentful-paint"), lcp: value("largest-contentful-paint"), failed };
}

try {
  const game = [], baseline = [];
  for (let i = 0; i < runs; ++i) {
    baseline.push(await audit(url + "baseline.html"));
    game.push(await audit(url));
    const g = game[i];
    console.log(`run ${i + 1}: performance ${g.performance}, accessibility ${g.accessibility}, best practices ${g.bestPractices}, ` +
                `layout shift ${g.cls.toFixed(3)}, blocking ${g.tbt.toFixed(0)} ms, FCP ${g.fcp.toFixed(0)} ms, LCP ${g.lcp.toFixed(0)} ms; ` +
                `baseline page performance ${baseline[i].performance}, FCP ${baseline[i].fcp.toFixed(0)} ms`);
  }
  const m = key => median(game.map(r => r[key]));
  console.log(`\nmedians of ${runs} runs, ${throttling} throttling (goal):`);
  console.log(`  performance     ${m("performance")} (90)`);
  console.log(`  accessibility   ${m("accessibility")} (95)`);
  console.log(`  best practices  ${m("bestPractices")} (100)`);
  console.log(`  layout shift    ${m("cls").toFixed(3)} (0.05)`);
  console.log(`  blocking time   ${m("tbt").toFixed(0)} ms; first contentful paint ${m("fcp").toFixed(0)} ms ` +
              `(baseline page ${median(baseline.map(b => b.fcp)).toFixed(0)} ms); largest ${m("lcp").toFixed(0)} ms`);
  const last = game[game.length - 1];
  if (last.failed.length) console.log("  below 0.9 in the last run: " + last.failed.join(", "));
} finally {
  await chrome.kill();
  server.close();
  await rm(folder, { recursive: true, force: true });
}
