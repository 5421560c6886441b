// The page served without a secure context (plain http to a phone on the same network): the
// browser has no Web Crypto there, and the saves are enciphered by the page's own library,
// in the same format, so that they read the same either way.
//   node --test tests/web/plain.test.mjs      (WB_WEB_BUILD=folder to test another build)
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { phonePage, gameReady, until, playScreen, carryTrayBlock, browserAndSite } from "./support.mjs";

let browser, site;
browserAndSite((b, s) => { browser = b; site = s; });

const here = path.dirname(new URL(import.meta.url).pathname);
const STAGE = "?stage=1&mode=check";
const LIBRARY = /\/(library-cipher\.js|vendor\/noble-ciphers\/[^/]+\.js)$/;

// A page as the browser gives it without a secure context: no crypto.subtle.
async function plainPage(options = {}) {
  const page = await phonePage(browser, options);
  await page.addInitScript(() => Object.defineProperty(window.crypto, "subtle", { value: undefined, configurable: true }));
  page.library = [];
  page.on("request", r => { if (LIBRARY.test(r.url())) page.library.push(r.url()); });
  return page;
}
async function placeBlock(page) {
  const { hand, block } = await carryTrayBlock(page);
  await hand.up();
  await until(page, s => s.play.fitted.some(b => b.index === block.index) && s.play.touch === 0, "the block to fit");
}
const fitted = state => state.play.fitted.map(b => [b.index, b.record]).sort((a, b) => a[0] - b[0]);
const savesNotice = page => page.evaluate(() => Module.wbSavesHeldByAnother);

test("without Web Crypto a block placed is still placed after a reload, and the save reads with Web Crypto too", async () => {
  const page = await plainPage();
  await page.goto(site.url + STAGE);
  await gameReady(page);
  await placeBlock(page);
  const before = fitted(await playScreen(page));
  assert.equal(before.length, 1);
  assert.notEqual(await savesNotice(page), true, "no other tab holds the saves");
  const stored = await page.evaluate(async () => {
    await wordblocksPage.cipher.storedFile("save.dat");  // every write before is stored enciphered
    return { save: localStorage.getItem("wordblocks/file/save.dat"),
             clear: Object.keys(localStorage).filter(k => k.startsWith("wordblocks/clear/")) };
  });
  assert.ok(stored.save, "the save is stored");
  assert.deepEqual(stored.clear, []);
  assert.ok(page.library.some(u => u.endsWith("/library-cipher.js")), "the library was loaded");

  await page.reload();
  await gameReady(page);
  assert.deepEqual(fitted(await playScreen(page)), before);
  assert.deepEqual(page.problems, []);

  // The same storage in a secure context: the browser's cipher reads what the library wrote.
  const storageState = await page.context().storageState();
  await page.context().close();
  const secure = await phonePage(browser, { storageState });
  const library = [];
  secure.on("request", r => { if (LIBRARY.test(r.url())) library.push(r.url()); });
  await secure.goto(site.url + STAGE);
  await gameReady(secure);
  assert.equal(await secure.evaluate(() => !!crypto.subtle), true);
  assert.deepEqual(fitted(await playScreen(secure)), before);
  assert.deepEqual(library, [], "a secure page fetches no cipher library");
  assert.deepEqual(secure.problems, []);
  await secure.context().close();
});

test("without Web Crypto the shared test vectors and an earlier build's saves decipher", async () => {
  const vectors = JSON.parse(await readFile(path.join(here, "../persistence/fixtures/vectors.json"), "utf8"));
  const earlier = JSON.parse(await readFile(path.join(here, "fixtures", "saves-stage0-cleared.json"), "utf8"));
  const page = await plainPage();
  await page.addInitScript(saves => {
    if (sessionStorage.getItem("filled")) return;
    sessionStorage.setItem("filled", "1");
    for (const [key, value] of Object.entries(saves)) localStorage.setItem(key, value);
  }, earlier);
  await page.goto(site.url);
  await gameReady(page);
  const defaultKey = "k7#Qm9%Zx4&Hn2$W";
  const cases = vectors.filter(v => v.key === defaultKey && !v.plainHex.match(/^(efbbbf|fffe|feff|0000feff)/));
  assert.ok(cases.length > 0);
  for (const v of cases)
    assert.equal(await page.evaluate(c => wordblocksPage.cipher.decipher(c), v.cipherText), v.text, `vector ${v.name}`);
  // Text that is no envelope, or that does not decipher, is no save.
  for (const text of ["", "no base64 here", btoa("x".repeat(32))])
    assert.equal(await page.evaluate(c => wordblocksPage.cipher.decipher(c), text), null, JSON.stringify(text));
  const round = await page.evaluate(async () => {
    const c = await wordblocksPage.cipher.encipher("가로 세로 낱말");
    return [c.length, await wordblocksPage.cipher.decipher(c)];
  });
  assert.deepEqual(round, [64, "가로 세로 낱말"]);
  const stages = await page.evaluate(async () => JSON.parse(await wordblocksPage.cipher.storedFile("stage.dat")));
  assert.deepEqual(stages["0"], { completed: true, checkMode: true, star: 3 });
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

// Offline without the library: the game plays on and nothing stored is touched, as in a tab
// that does not hold the saves (the game's only word for playing without saving); the page
// says why in the console.
test("without Web Crypto and without the library the game plays on and the stored saves stay as they were", async () => {
  const earlier = JSON.parse(await readFile(path.join(here, "fixtures", "saves-stage0-cleared.json"), "utf8"));
  const page = await plainPage();
  await page.route(LIBRARY, route => route.abort());
  await page.addInitScript(saves => {
    if (sessionStorage.getItem("filled")) return;
    sessionStorage.setItem("filled", "1");
    for (const [key, value] of Object.entries(saves)) localStorage.setItem(key, value);
  }, earlier);
  await page.goto(site.url + STAGE);
  await gameReady(page);
  await placeBlock(page);
  assert.equal(await savesNotice(page), true);
  const kept = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
    .filter(k => k.startsWith("wordblocks/")).map(k => [k, localStorage.getItem(k)])));
  for (const [key, value] of Object.entries(earlier)) assert.equal(kept[key], value, key);
  assert.deepEqual(Object.keys(kept).filter(k => k.startsWith("wordblocks/clear/")), []);
  assert.ok(page.lines.some(l => l.includes("save cipher could not be loaded")), page.lines.join("\n"));
  // The game's own warnings of the files it cannot read are expected here; nothing raised.
  const unexpected = page.problems.filter(p => p.startsWith("page error") || p.startsWith("HTTP"));
  assert.deepEqual(unexpected, []);
  await page.context().close();
});
