// The robot player in the browser: ?autoplay=1 plays a stage (or the game from the title)
// through the game's own input path and prints the desktop's one-line summary to the console.
//   node --test tests/web/robot.test.mjs      (WB_WEB_BUILD=folder to test another build)
import { test } from "node:test";
import assert from "node:assert/strict";
import { phonePage, browserAndSite } from "./support.mjs";

let browser, site;
browserAndSite((b, s) => { browser = b; site = s; });

/** The first console line that reads as the robot's summary. */
async function summaryOf(page, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const line = page.lines.find(l => l.startsWith("{\"stage\":"));
    if (line) return JSON.parse(line);
    if (Date.now() > end) throw new Error("no summary; the console said: " + page.lines.slice(-5).join(" | "));
    await page.waitForTimeout(200);
  }
}

test("the robot plays a stage to its clear and prints the desktop's summary", async t => {
  const cases = [
    { query: "?autoplay=1&stage=1&mode=check", stage: 1, mode: "check" },
    { query: "?autoplay=1&stage=2&mode=noncheck", stage: 2, mode: "noncheck" },
    { query: "?autoplay=1", stage: 0, mode: "check", from: "title" },
  ];
  for (const c of cases) {
    await t.test(c.query, async () => {
      const page = await phonePage(browser);
      await page.goto(site.url + c.query);
      const summary = await summaryOf(page, 120000);
      assert.equal(summary.stage, c.stage);
      assert.equal(summary.cleared, true);
      assert.equal(summary.mode, c.mode);
      assert.equal(summary.from, c.from);
      assert.ok(summary.stars >= 1 && summary.stars <= 3, "stars " + summary.stars);
      assert.ok(Number.isFinite(summary.elapsed) && summary.elapsed > 0);
      assert.equal(page.lines.filter(l => l.startsWith("{\"stage\":")).length, 1, "one summary");
      assert.deepEqual(page.problems, []);
      await page.context().close();
    });
  }
});

test("an address the robot cannot follow is reported and the game starts as usual", async () => {
  const page = await phonePage(browser);
  await page.goto(site.url + "?autoplay=1&stage=banana");
  await page.waitForFunction(() => window.wordblocksPage && wordblocksPage.ready, null, { timeout: 30000 });
  await page.waitForTimeout(1500);
  assert.ok(page.lines.some(l => l.includes("not understood")), page.lines.join(" | "));
  assert.ok(!page.lines.some(l => l.startsWith("{\"stage\":")), "the robot did not run");
  await page.context().close();
});
