// The game as a screen reader and a keyboard meet it: the page's mirror of the screen, read
// through the accessibility tree alone (roles and names), walked with Tab, Enter and the
// arrow keys from the title through the menus to a stage, its blocks placed by keyboard,
// and the clear popup.
//   node --test tests/web/access.test.mjs      (WB_WEB_BUILD=folder to test another build)
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { buildFolder, phonePage, gameReady, inspect, until, finger, toPage, browserAndSite, playScreen, carryTrayBlock } from "./support.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const shots = path.join(buildFolder, "..", "shots");
let browser, site;
browserAndSite((b, s) => { browser = b; site = s; });

/** A player whose first stage is cleared (a save of the earlier build): the second is open. */
async function returningPlayer() {
  const saves = JSON.parse(await readFile(path.join(here, "fixtures", "saves-stage0-cleared.json"), "utf8"));
  const page = await phonePage(browser);
  await page.addInitScript(s => {
    if (sessionStorage.getItem("filled")) return;
    sessionStorage.setItem("filled", "1");
    for (const [key, value] of Object.entries(s)) localStorage.setItem(key, value);
  }, saves);
  await page.goto(site.url);
  await gameReady(page);
  return page;
}

const focusedName = page => page.evaluate(() => {
  const e = document.activeElement;
  return e ? e.getAttribute("aria-label") || e.textContent : "";
});

/** Tabs until the focused element's accessible name matches, and returns it. */
async function tabTo(page, name, limit = 40) {
  for (let i = 0; i < limit; ++i) {
    const now = await focusedName(page);
    if (name.test(now)) return now;
    await page.keyboard.press("Tab");
  }
  throw new Error(`no ${name} within ${limit} tabs; the page reads: ${await page.locator("#mirror").ariaSnapshot()}`);
}

/** Waits until the accessibility tree holds a `role` named `name`. */
async function shows(page, role, name, timeout = 8000) {
  try {
    await page.getByRole(role, { name }).first().waitFor({ state: "attached", timeout });
  } catch (e) {
    throw new Error(`no ${role} ${name}; the page reads:\n${await page.locator("#mirror").ariaSnapshot()}`);
  }
}

test("the title, the menus, a stage played by keyboard and its clear, through the accessibility tree", async () => {
  const page = await returningPlayer();
  const snapshots = [];

  // The title: its name and its one button.
  await shows(page, "heading", "낱말 블록");
  await tabTo(page, /^시작하기$/);
  snapshots.push(await page.locator("#mirror").ariaSnapshot());
  await page.keyboard.press("Enter");

  // The main menu: the coin balance and its buttons; the focus has moved into it.
  await shows(page, "heading", "메인 메뉴");
  await shows(page, "button", /^코인 \d+개/);
  for (const name of ["게임 시작", "트로피", "게임 방법", "설정", "뒤로"]) await shows(page, "button", name);
  snapshots.push(await page.locator("#mirror").ariaSnapshot());

  // The settings popup: a dialog with its switches; Escape closes it.
  await tabTo(page, /^설정$/);
  await page.keyboard.press("Enter");
  await shows(page, "dialog", /.+/);
  const switches = await page.getByRole("switch").all();
  assert.ok(switches.length >= 2, "the settings' switches");
  for (const s of switches) assert.match(await s.getAttribute("aria-checked"), /^(true|false)$/);
  await page.keyboard.press("Escape");
  await page.getByRole("dialog").waitFor({ state: "detached", timeout: 5000 });

  // The stage list: the first stage cleared with its stars, the second open, the third locked.
  await tabTo(page, /^게임 시작$/);
  await page.keyboard.press("Enter");
  await shows(page, "heading", "단계 목록");
  await shows(page, "button", /^단계 1, 별 3개$/);
  await shows(page, "button", /^단계 3, 잠김$/);
  snapshots.push(await page.locator("#mirror").ariaSnapshot());
  await tabTo(page, /^단계 2$/);
  await page.keyboard.press("Enter");

  // The stage popup: a dialog; its start button begins the stage.
  await shows(page, "dialog", /.+/);
  const start = await tabTo(page, /^(시작|이어 하기)$/);
  assert.ok(start);
  await page.keyboard.press("Enter");

  // The play screen: the stars, the coins, the clue's buttons, the blocks.
  await shows(page, "heading", "게임");
  await page.locator("#mirror").getByText(/^남은 별 3개$/).waitFor({ state: "attached", timeout: 5000 });
  await shows(page, "group", /^블록 놓는 곳/);
  snapshots.push(await page.locator("#mirror").ariaSnapshot());

  // Every block by keyboard: to the tray with Tab, the block with the arrows, Enter to take
  // it, the arrows to the cell where its first letter belongs, Enter to drop it.
  for (let placed = 0; ; ++placed) {
    const state = await inspect(page);
    if (!state.play || state.play.tray.length === 0) break;
    assert.ok(placed < 30, "the tray empties");
    const [col, row] = state.play.tray[0].cells[0].answer;
    await tabTo(page, /^블록 1\//);
    await page.keyboard.press("Enter");
    await shows(page, "button", /^놓을 칸: /, 3000);
    for (let step = 0; step < 60; ++step) {
      const [, r, c] = (await focusedName(page)).match(/(\d+)행 (\d+)열/).map(Number);
      if (r === row + 1 && c === col + 1) break;
      await page.keyboard.press(r !== row + 1 ? (r < row + 1 ? "ArrowDown" : "ArrowUp") : (c < col + 1 ? "ArrowRight" : "ArrowLeft"));
    }
    assert.match(await focusedName(page), new RegExp(`^놓을 칸: ${row + 1}행 ${col + 1}열`));
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => /놓았어요|놓을 수 없어요|낱말 완성|깼어요/.test(document.getElementById("announcer").textContent),
                               null, { timeout: 5000 });
    if (placed === 0) {
      assert.match(await page.locator("#announcer").textContent(), /^블록을 놓았어요(\. 낱말 완성: .+)?$/);
      await page.screenshot({ path: path.join(shots, "keyboard-placed.png") });
    }
    await page.waitForFunction(() => !document.activeElement || !document.activeElement.dataset.key?.startsWith("board/"),
                               null, { timeout: 5000 });
  }

  // The clear: said in the live region, and the clear popup as a dialog with its buttons.
  await shows(page, "dialog", /.+/, 15000);
  await shows(page, "button", "다음 단계");
  await shows(page, "button", "목록");
  await page.waitForFunction(() => document.getElementById("announcer").textContent.startsWith("단계를 깼어요"), null,
                             { timeout: 5000 });
  snapshots.push(await page.locator("#mirror").ariaSnapshot());
  await page.screenshot({ path: path.join(shots, "keyboard-cleared.png") });
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("the page lets itself be zoomed, and its canvas is sized before any script runs", async () => {
  const html = await readFile(path.join(buildFolder, "index.html"), "utf8");
  const viewport = html.match(/<meta name="viewport" content="([^"]+)">/)[1];
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/);
  const page = await phonePage(browser);
  await page.route("**/*.js", route => route.abort());  // no script at all
  await page.goto(site.url);
  const box = await page.evaluate(() => {
    const r = document.getElementById("game").getBoundingClientRect();
    return { width: r.width, height: r.height };
  });
  assert.ok(Math.abs(box.width / box.height - 9 / 16) < 0.01 && box.width > 300, JSON.stringify(box));
  await page.context().close();
});

test("the calendar of the stage of the day by keyboard: its days and buttons named, a locked day said, the focus kept", async () => {
  const page = await returningPlayer();
  await tabTo(page, /^시작하기$/);
  await page.keyboard.press("Enter");
  await shows(page, "heading", "메인 메뉴");
  await shows(page, "button", "오늘의 낱말");
  await tabTo(page, /^달력$/);
  await page.keyboard.press("Enter");
  await shows(page, "dialog", "오늘의 낱말");
  const dialog = page.getByRole("dialog");
  await dialog.getByRole("button", { name: "닫기" }).waitFor({ state: "attached", timeout: 5000 });
  const today = await page.evaluate(() => new Date().getDate());
  await dialog.getByRole("button", { name: new RegExp(`^${today}일(, 별 \\d개)?$`) }).waitFor({ state: "attached" });
  for (const button of await dialog.getByRole("button").all())
    assert.match(await button.getAttribute("aria-label") ?? await button.textContent(), /[가-힣]/, "every button is named in words");

  // Back through the months to the oldest open one, whose arrow goes: the focus stays in the
  // calendar, where Tab and Enter go on.
  for (let month = 0; await dialog.getByRole("button", { name: "이전 달" }).count(); ++month) {
    assert.ok(month < 3, "the oldest open day is at most two months back");
    await tabTo(page, /^이전 달$/);
    await page.keyboard.press("Enter");
    await page.waitForTimeout(600);  // the mirror looks again after the key
    assert.ok(await page.evaluate(() => !!document.activeElement?.closest("[role=dialog]")),
              "the focus is still in the calendar: " + await focusedName(page));
  }
  // The oldest month begins with locked days unless its first day is still open.
  if (await dialog.getByRole("button", { name: /잠김$/ }).count()) {
    await tabTo(page, /잠김$/);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => /지난 낱말은 풀 수 없어요|열리지 않은 날/.test(document.getElementById("announcer").textContent),
                               null, { timeout: 5000 });
  }
  await page.keyboard.press("Escape");
  await page.getByRole("dialog").waitFor({ state: "detached", timeout: 5000 });
  await page.waitForFunction(() => document.getElementById("mirror").contains(document.activeElement), null, { timeout: 5000 });
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("a player who taps keeps the focus on the game, with no keyboard ring over the next screens", async () => {
  const page = await returningPlayer();
  const tap = async objectPath => {
    const at = await page.evaluate(p => JSON.parse(Module.ccall("wb_locate", "string", ["string"], [p])), objectPath);
    assert.ok(at, objectPath + " is not on screen");
    const hand = finger(page);
    await hand.down(await toPage(page, at));
    await hand.up();
  };
  const focusedId = () => page.evaluate(() => document.activeElement?.id || document.activeElement?.dataset.key || "");
  await tap("TitleScreen/TapArea");
  await until(page, s => s.screen === "Main" && !s.fading, "the main menu");
  await page.waitForTimeout(800);  // the mirror looks again
  assert.equal(await focusedId(), "game", "the menu after a tap");
  await tap("MainScreen/Calendar/Face");
  await until(page, s => s.popups.includes("DailyCalendar"), "the calendar");
  await page.waitForTimeout(800);
  assert.equal(await focusedId(), "game", "the calendar after a tap");
  // A key brings the keyboard back: the next layer takes the focus.
  await page.keyboard.press("Escape");
  await until(page, s => s.popups.length === 0 && !s.fading, "the calendar to close");
  await page.waitForTimeout(800);
  assert.match(await focusedId(), /^screen\//, "the menu after a key");
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("an advertising card after a clear is the top layer in words, and its close button is reached and pressed by keyboard", async () => {
  const page = await phonePage(browser);
  await page.goto(site.url);
  await gameReady(page);
  const describe = () => page.evaluate(() => JSON.parse(Module.ccall("wb_describe", "string", [], [])));
  const tapAt = async ([x, y]) => {
    const hand = finger(page);
    await hand.down(await toPage(page, [x, y]));
    await hand.up();
  };
  const tap = async objectPath => {
    const at = await page.evaluate(p => JSON.parse(Module.ccall("wb_locate", "string", ["string"], [p])), objectPath);
    assert.ok(at, objectPath + " is not on screen");
    await tapAt(at);
  };
  await tap("TitleScreen/TapArea");
  await until(page, s => s.screen === "Main" && !s.fading, "the main menu");
  await page.waitForTimeout(2500);  // today's stage is made ahead
  await tap("MainScreen/Daily/Face");
  await playScreen(page);
  for (let n = 0; n < 40; ++n) {
    const state = await inspect(page);
    if (!state.play || state.play.state !== 1 || !state.play.tray.length) break;
    const { hand } = await carryTrayBlock(page);
    await hand.up();
    await page.waitForTimeout(300);
  }
  await until(page, s => s.popups.includes("Clear"), "the clear popup", 10000);
  let calendarButton = null;
  for (let i = 0; i < 50 && !calendarButton; ++i) {
    calendarButton = (await describe()).popups.at(-1).items.find(item => item.role === "button" && /달력 보기/.test(item.name));
    if (!calendarButton) await page.waitForTimeout(200);
  }
  assert.ok(calendarButton, "the clear popup offers the calendar");
  const [x, y, w, h] = calendarButton.rect;
  await tapAt([x + w / 2, y + h / 2]);
  // A new player's first way on from a clear shows the interstitial card above the popup.
  const card = page.locator('[role="dialog"][data-popup="InterstitialCard"]');
  await card.waitFor({ state: "attached", timeout: 5000 });
  assert.equal(await card.evaluate(e => e.inert), false, "the card is the layer in use");
  assert.equal(await page.locator('[role="dialog"][data-popup="Clear"]').evaluate(e => e.inert), true);
  const close = card.getByRole("button", { name: "닫기" });
  await page.waitForTimeout(3300);  // the card may be closed after its count
  await close.focus();
  await page.keyboard.press("Enter");
  await until(page, s => s.popups.includes("DailyCalendar") && !s.popups.includes("Clear"), "the calendar after the card");
  await card.waitFor({ state: "detached", timeout: 3000 });
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
