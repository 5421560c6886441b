// The stage of the day in the browser: the page's own WebAssembly (its word bank, its standard
// library, its mathematics library) makes, for a date, the very documents the desktop's
// stagegen makes, byte for byte; and the phone reaches it from the main menu and the calendar.
//   node --test tests/web/daily.test.mjs      (WB_WEB_BUILD=folder, WB_STAGEGEN=program)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdir, mkdtemp, readFile, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { buildFolder, serve, launch, phonePage, gameReady, until, finger, toPage, playScreen } from "./support.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const stagegen = process.env.WB_STAGEGEN ?? path.join(root, "build/default/tools/stagegen/stagegen");
const shots = path.join(buildFolder, "..", "shots");
// Days at different places in their blocks of ten (the first, the eighth, the fourth), one of
// them a leap day.
const DATES = ["2027-01-01", "2027-02-28", "2028-02-29"];

let browser, site, work;
before(async () => {
  await mkdir(shots, { recursive: true });
  work = await mkdtemp(path.join(os.tmpdir(), "wordblocks-daily-"));
  browser = await launch();
  site = await serve();
});
after(async () => {
  await browser?.close();
  await site?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

const documentsOf = (page, date) =>
  page.evaluate(d => JSON.parse(Module.ccall("wb_daily_documents", "string", ["string"], [d])), date);

async function tapOn(page, objectPath) {
  const at = await page.evaluate(p => JSON.parse(Module.ccall("wb_locate", "string", ["string"], [p])), objectPath);
  assert.ok(at, objectPath + " is not on screen");
  const hand = finger(page);
  await hand.down(await toPage(page, at));
  await hand.up();
  await page.waitForTimeout(150);
}

test("the browser makes the desktop's stage of the day, byte for byte", async () => {
  const page = await phonePage(browser);
  await page.goto(site.url);
  await gameReady(page);
  for (const date of DATES) {
    const out = path.join(work, date);
    execFileSync(stagegen, ["daily", date, "--out", out, "--words", path.join(root, "content/words")]);
    const desktop = {
      map: await readFile(path.join(out, `daily_${date}.xml`), "utf8"),
      pieces: await readFile(path.join(out, `daily_${date}.json`), "utf8"),
    };
    // The bank may still be on its way after the first frame.
    let browserMade;
    for (let i = 0; i < 200; ++i) {
      browserMade = await documentsOf(page, date);
      if (browserMade.error !== "no word bank yet") break;
      await page.waitForTimeout(100);
    }
    assert.equal(browserMade.error, undefined, date + ": " + browserMade.error);
    assert.equal(browserMade.map, desktop.map, date + ": the map documents differ");
    assert.equal(browserMade.pieces, desktop.pieces, date + ": the piece documents differ");
  }
  assert.match((await documentsOf(page, "2027-02-30")).error, /not a day of the calendar/);
  assert.deepEqual(page.problems, []);
});

test("the phone opens today's stage from the menu and the calendar shows the month", async () => {
  const page = await phonePage(browser);
  await page.goto(site.url);
  await gameReady(page);
  await tapOn(page, "TitleScreen/TapArea");
  await until(page, s => s.screen === "Main" && !s.fading, "the main menu");
  await page.waitForTimeout(600);  // today's stage is made ahead, a step a frame
  await page.screenshot({ path: path.join(shots, "daily-menu.png") });

  const describe = () => page.evaluate(() => JSON.parse(Module.ccall("wb_describe", "string", [], [])));
  const menu = await describe();
  assert.ok(JSON.stringify(menu).includes('"name":"달력"'), "the calendar's round button has a name to be read out");

  await tapOn(page, "MainScreen/Calendar/Face");
  await until(page, s => s.popups.includes("DailyCalendar"), "the calendar");
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, "daily-calendar.png") });
  // Each day reads out as its date in the month, locked or not.
  const calendar = (await describe()).popups.find(p => p.id === "DailyCalendar");
  const days = calendar.items.filter(i => i.role === "button" && /^\d+일/.test(i.name));
  assert.ok(days.length >= 28, "the days of the month: " + days.map(d => d.name).join(" / "));
  const today = await page.evaluate(() => new Date().getDate());
  const cell = days.find(d => d.name.startsWith(today + "일"));
  assert.ok(cell && !cell.name.includes("잠김"), "today is open: " + cell?.name);
  await tapOn(page, "DailyCalendarPopup/Panel/Today");
  const state = await playScreen(page);
  assert.ok(state.play.tray.length >= 12, "a stage of the middle of the catalogue: " + state.play.tray.length + " blocks");
  await page.screenshot({ path: path.join(shots, "daily-stage.png") });
  assert.deepEqual(page.problems, []);
});
