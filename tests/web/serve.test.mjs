// The small static server of the browser build: it serves its folder and nothing outside it,
// and sends the headers that keep the page to itself.
//   node --test tests/web/serve.test.mjs
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, mkdir, writeFile, symlink, rm } from "node:fs/promises";
import { createHash } from "node:crypto";
import os from "node:os";
import path from "node:path";
import { startServer, addressOf } from "../../src/frontends/web/tools/serve.mjs";

const LOADER = "console.log('the loader');";
let server, url, work;
before(async () => {
  work = await mkdtemp(path.join(os.tmpdir(), "wordblocks-serve-"));
  const site = path.join(work, "site"), outside = path.join(work, "outside");
  await mkdir(path.join(site, "fonts"), { recursive: true });
  await mkdir(outside);
  await writeFile(path.join(outside, "secret.txt"), "not the page's");
  await writeFile(path.join(site, "index.html"), `<!doctype html><script>${LOADER}</script><button onclick="location.reload()">`);
  await writeFile(path.join(site, "page.js"), "console.log('page');");
  await writeFile(path.join(site, "fonts", "a.woff2"), "font");
  await symlink(path.join(outside, "secret.txt"), path.join(site, "leaving.txt"));
  await symlink(outside, path.join(site, "leaving"));
  await symlink(path.join(site, "page.js"), path.join(site, "staying.js"));
  server = await startServer(site);
  url = addressOf(server);
});
after(async () => {
  await new Promise(r => server?.close(r));
  await rm(work, { recursive: true, force: true });
});

test("a link that leads out of the folder is not served; one that stays inside is", async () => {
  const cases = [
    ["index.html", 200], ["page.js", 200], ["fonts/a.woff2", 200], ["staying.js", 200],
    ["leaving.txt", 404], ["leaving/secret.txt", 404], ["..%2Foutside%2Fsecret.txt", 404], ["missing.js", 404],
  ];
  for (const [name, status] of cases) {
    const response = await fetch(url + name);
    assert.equal(response.status, status, name);
    if (status === 404) assert.doesNotMatch(await response.text(), /not the page's/, name);
  }
});

test("every answer keeps the page out of frames and its address to itself; the page gets its policy", async () => {
  const hash = text => `'sha256-${createHash("sha256").update(text).digest("base64")}'`;
  for (const name of ["index.html", "page.js", "missing.js"]) {
    const response = await fetch(url + name);
    assert.equal(response.headers.get("referrer-policy"), "no-referrer", name);
    assert.equal(response.headers.get("x-frame-options"), "DENY", name);
    assert.equal(response.headers.get("x-content-type-options"), "nosniff", name);
  }
  const policy = (await fetch(url)).headers.get("content-security-policy");
  const directives = Object.fromEntries(policy.split("; ").map(d => [d.split(" ")[0], d.split(" ").slice(1)]));
  assert.deepEqual(directives["frame-ancestors"], ["'none'"]);
  assert.deepEqual(directives["object-src"], ["'none'"]);
  const scripts = directives["script-src"];
  for (const allowed of ["'self'", "'wasm-unsafe-eval'", hash(LOADER), hash("console.log('page');"), hash("location.reload()")])
    assert.ok(scripts.includes(allowed), `script-src allows ${allowed}: ${scripts.join(" ")}`);
  assert.ok(!scripts.includes("'unsafe-inline'") && !scripts.includes("'unsafe-eval'"), scripts.join(" "));
});
