// The game's sound in the browser as a phone plays it: the sounds load after the first frame
// (the music last), the first tap starts the audio, effects are heard, effects switched off
// silence the ones that follow and stay off after a reload, and a hidden page goes quiet.
//   node --test tests/web/sound.test.mjs      (WB_WEB_BUILD=folder to test another build)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, phonePage, gameReady, until, playScreen, finger, toPage } from "./support.mjs";

let browser, site;
before(async () => {
  browser = await launch();
  site = await serve();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

const audio = page => page.evaluate(() => wbAudio.state());
async function back(page) {
  await page.keyboard.press("Escape");
  await page.waitForTimeout(500);  // a popup's opening or closing
}
async function setHidden(page, hidden) {
  await page.evaluate(h => {
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await page.waitForTimeout(200);
}

test("sounds load after the first frame, start with the first tap, and stop when effects are off", async () => {
  const page = await phonePage(browser);
  await page.goto(site.url + "?stage=1&mode=check");
  await gameReady(page);
  await playScreen(page);
  await page.waitForFunction(() => wbAudio.state().decoded === 11, null, { timeout: 15000 });
  let s = await audio(page);
  assert.ok(s.firstFrameAt > 0 && s.musicFetchedAt >= s.firstFrameAt, "the music is fetched after the first frame");
  assert.equal(s.loads.at(-1), "bgm1", "the music loads last: " + s.loads);
  assert.equal(s.context, "none", "no audio before a tap");

  // A tap on the stage's title strip, where nothing answers, starts the audio.
  const hand = finger(page);
  const size = await page.evaluate(() => [Module.wbCanvas.width, Module.wbCanvas.height]);
  await hand.down(await toPage(page, [size[0] / 2, size[1] * 0.985]));
  await hand.up();
  await page.waitForFunction(() => wbAudio.state().context === "running", null, { timeout: 5000 });

  // The back key opens the pause popup, which sounds its opening.
  let heard = (await audio(page)).heardOneShots;
  await back(page);
  await until(page, st => st.popups.includes("PlayBack"), "the pause popup");
  s = await audio(page);
  assert.ok(s.heardOneShots > heard, `the popup's sound is heard (${heard} -> ${s.heardOneShots})`);
  await back(page);

  // Effects off: the popup still asks for its sound, and nothing is heard.
  await page.evaluate(() => Module._wb_sound_set_effects(0));
  s = await audio(page);
  const asked = s.oneShots;
  heard = s.heardOneShots;
  await back(page);
  await until(page, st => st.popups.includes("PlayBack"), "the pause popup again");
  s = await audio(page);
  assert.ok(s.oneShots > asked, "the popup asked for its sound");
  assert.equal(s.heardOneShots, heard, "no effect is heard with effects off");
  await back(page);

  // A hidden page suspends the audio; shown again, it resumes.
  await setHidden(page, true);
  assert.equal((await audio(page)).context, "suspended");
  await setHidden(page, false);
  await page.waitForFunction(() => wbAudio.state().context === "running", null, { timeout: 5000 });

  // The switch is kept.
  await page.reload();
  await gameReady(page);
  const prefs = await page.evaluate(() => JSON.parse(Module.FS.readFile("/wordblocks/prefs.json", { encoding: "utf8" })));
  assert.equal(prefs.SoundPreference, 0, "effects off survives a reload: " + JSON.stringify(prefs));
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
