// The game's sound in the browser as a phone plays it: the sounds load after the first frame
// (the music last), the first tap starts the audio and the title music, the settings popup's
// switches silence the effects and pause and resume the music, the switches stay as set after
// a reload, and a hidden page goes quiet.
//   node --test tests/web/sound.test.mjs      (WB_WEB_BUILD=folder to test another build)
import { test, before } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { phonePage, gameReady, until, finger, toPage, buildFolder, browserAndSite } from "./support.mjs";

const shots = path.join(buildFolder, "..", "shots");

let browser, site;
browserAndSite((b, s) => { browser = b; site = s; });
before(() => mkdir(shots, { recursive: true }));

const audio = page => page.evaluate(() => wbAudio.state());
/** A real touch on the middle of the object at `path` (see wb_locate). */
async function tapOn(page, path) {
  const at = await page.evaluate(p => JSON.parse(Module.ccall("wb_locate", "string", ["string"], [p])), path);
  assert.ok(at, path + " is not on screen");
  const hand = finger(page);
  await hand.down(await toPage(page, at));
  await hand.up();
  await page.waitForTimeout(150);
}
async function setHidden(page, hidden) {
  await page.evaluate(h => {
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await page.waitForTimeout(200);
}

test("sounds load after the first frame, start with the first tap, and follow the settings switches", async () => {
  const page = await phonePage(browser);
  await page.goto(site.url);
  await gameReady(page);
  await page.waitForFunction(() => wbAudio.state().fetched === wbAudio.state().clips, null, { timeout: 20000 });
  let s = await audio(page);
  assert.ok(s.decoded >= s.clips - 2, "every effect is decoded: " + s.decoded + " of " + s.clips);
  assert.ok(!s.tunesDecoded.includes("bgm2"), "the play tune waits for a stage: " + s.tunesDecoded);
  assert.ok(s.clips > 20, "every take of every sound: " + s.clips);
  assert.ok(s.firstFrameAt > 0 && s.musicFetchedAt >= s.firstFrameAt, "the music is fetched after the first frame");
  assert.deepEqual(s.loads.slice(-2).sort(), ["bgm1", "bgm2"], "the two tunes load last: " + s.loads);
  assert.equal(s.context, "none", "no audio before a tap");

  // The first tap starts the audio; the title's music plays on through the menus.
  await tapOn(page, "TitleScreen/TapArea");
  await page.waitForFunction(() => wbAudio.state().context === "running", null, { timeout: 5000 });
  await until(page, st => st.screen === "Main" && !st.fading, "the main menu");
  await page.waitForFunction(() => wbAudio.state().musicPlaying, null, { timeout: 5000 });
  assert.deepEqual((await audio(page)).tunesDecoded, ["bgm1"], "only the tune that plays is decoded");

  // The settings popup sounds its opening; the effect switch's own tap is the last effect heard.
  let heard = (await audio(page)).heardOneShots;
  await tapOn(page, "MainScreen/Settings");
  await until(page, st => st.popups.includes("Setting"), "the settings popup");
  await page.waitForTimeout(400);
  s = await audio(page);
  assert.ok(s.heardOneShots > heard, `the popup's opening is heard (${heard} -> ${s.heardOneShots})`);
  await page.screenshot({ path: path.join(shots, "settings.png") });
  assert.ok(await page.evaluate(() => !!JSON.parse(Module.ccall("wb_locate", "string", ["string"], ["SettingPopup/Panel/Haptic"]))),
            "a browser that can vibrate shows the vibration's switch");
  await tapOn(page, "SettingPopup/Panel/Sound/Switch");
  s = await audio(page);
  heard = s.heardOneShots;
  const asked = s.oneShots;

  // Music off pauses the tune; its tap asks for a sound that is not heard.
  await tapOn(page, "SettingPopup/Panel/Music/Switch");
  s = await audio(page);
  assert.equal(s.musicPlaying, false, "music off: the tune pauses");
  assert.ok(s.oneShots > asked, "the switch asked for its tap sound");
  assert.equal(s.heardOneShots, heard, "with effects off no effect is heard");
  await tapOn(page, "SettingPopup/Panel/Music/Switch");
  assert.ok((await audio(page)).musicPlaying, "music on: the tune goes on");

  // A hidden page suspends the audio; shown again, it resumes.
  await setHidden(page, true);
  assert.equal((await audio(page)).context, "suspended");
  await setHidden(page, false);
  await page.waitForFunction(() => wbAudio.state().context === "running", null, { timeout: 5000 });

  // The effect switch is kept; the music switch is on again.
  await page.reload();
  await gameReady(page);
  const prefs = await page.evaluate(() => JSON.parse(Module.FS.readFile("/wordblocks/prefs.json", { encoding: "utf8" })));
  assert.equal(prefs.SoundPreference, 0, "effects off survives a reload: " + JSON.stringify(prefs));
  assert.equal(prefs.MusicPreference, 1);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test("a stage plays its own tune, and the menus take the title's back, each decoded only while it plays", async () => {
  const page = await phonePage(browser);
  await page.goto(site.url + "?stage=1&mode=check");
  await gameReady(page);
  await page.waitForFunction(() => wbAudio.state().fetched === wbAudio.state().clips, null, { timeout: 20000 });
  // A tap beside the board lets the page sound; the stage's tune plays.
  const hand = finger(page);
  await hand.down({ x: 20, y: 780 });
  await hand.up();
  await page.waitForFunction(() => wbAudio.state().musicPlaying, null, { timeout: 5000 });
  assert.deepEqual((await audio(page)).tunesDecoded, ["bgm2"]);
  // Back to the list: the title's tune fades in, the stage's lets its samples go.
  await page.keyboard.press("Escape");
  await until(page, st => st.popups.includes("PlayBack"), "the pause popup");
  await page.waitForTimeout(400);
  await tapOn(page, "PlayBackPopup/Panel/List");
  await until(page, st => st.screen === "List" && !st.fading, "the stage list");
  await page.waitForFunction(() => wbAudio.state().tunesDecoded.join() === "bgm1", null, { timeout: 5000 });
  assert.ok((await audio(page)).musicPlaying, "the title's tune sounds at the list");
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
