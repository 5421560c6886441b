// Two tabs of one browser share its storage. The first one open writes it; a second plays on
// without saving and says so, so it never puts back what it read before the first tab's
// clears; once the first is closed, the second reads the saves again and writes from then on.
//   node --test tests/web/tabs.test.mjs      (WB_WEB_BUILD=folder to test another build)
import { test } from "node:test";
import assert from "node:assert/strict";
import { phonePage, inspect, browserAndSite } from "./support.mjs";

let browser, site;
browserAndSite((b, s) => { browser = b; site = s; });

async function lineOf(page, test, what, timeout = 120000) {
  const end = Date.now() + timeout;
  for (;;) {
    const line = page.lines.find(test);
    if (line) return line;
    if (Date.now() > end) throw new Error(`no ${what}; the console said: ` + page.lines.slice(-5).join(" | "));
    await page.waitForTimeout(200);
  }
}
const summaryOf = page => lineOf(page, l => l.startsWith("{\"stage\":"), "summary").then(JSON.parse);

/** What the browser's storage holds: the coins and the stages recorded as cleared. */
async function stored(page) {
  return page.evaluate(async () => {
    const file = name => localStorage.getItem("wordblocks/file/" + name);
    const prefs = JSON.parse(file("prefs.json") || "{}");
    const progress = JSON.parse(await wordblocksPage.cipher.storedFile("stage.dat") || "{}");
    return { coins: prefs.coin ?? 0, cleared: Object.keys(progress).filter(k => progress[k].completed).map(Number).sort() };
  });
}

/** A second page in the same browser context (the same storage), hearing its console. */
async function pageBeside(first) {
  const page = await first.context().newPage();
  page.lines = [];
  page.on("console", m => page.lines.push(m.text()));
  return page;
}

test("a second tab never writes over the first one's saves, and reads them again once it is alone", async () => {
  const first = await phonePage(browser);
  await first.goto(site.url + "?autoplay=1&stage=1&mode=noncheck");
  const firstClear = await summaryOf(first);
  assert.equal(firstClear.cleared, true);
  assert.deepEqual(await stored(first), { coins: firstClear.coins, cleared: [1] });

  const second = await pageBeside(first);
  await second.goto(site.url + "?autoplay=1&stage=2&mode=check");
  const secondClear = await summaryOf(second);
  assert.equal(secondClear.cleared, true);
  await lineOf(second, l => l.includes("another game is using the data folder"), "line saying another tab saves");
  assert.equal(second.lines.filter(l => l.includes("another game")).length, 1, "said once");
  assert.deepEqual(await stored(first), { coins: firstClear.coins, cleared: [1] }, "the second tab wrote nothing");
  assert.equal((await inspect(second)).coins, firstClear.coins + secondClear.coins, "it played on with its own balance");

  await first.close();
  await lineOf(second, l => l.includes("read the saves again"), "line saying the saves were read again", 30000);
  assert.equal((await inspect(second)).coins, firstClear.coins, "the balance it holds is the stored one");

  // The second tab holds the saves now: a third one is the one that plays without saving.
  const third = await pageBeside(second);
  await third.goto(site.url);
  await lineOf(third, l => l.includes("another game is using the data folder"), "line in the third tab", 30000);
  await second.context().close();
});
