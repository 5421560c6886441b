// A small static server for the browser build: it sends the precompressed copy (brotli or
// gzip) that the browser accepts when it is smaller, with the right type, and lets the
// browser revalidate every file (the offline copy keeps the game; names carry no version).
//   node serve.mjs [folder] [--port N] [--host H]
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { readFile, realpath, stat } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".ttf": "font/ttf",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".md": "text/plain; charset=utf-8",
};
const ENCODINGS = [["br", ".br"], ["gzip", ".gz"]];

async function fileSize(file) {
  try {
    const s = await stat(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

function accepts(header, encoding) {
  return (header || "").split(",").some(part => {
    const [name, ...params] = part.trim().split(";");
    const q = params.find(p => p.trim().startsWith("q="));
    return name.trim() === encoding && (!q || Number(q.trim().slice(2)) > 0);
  });
}

// The file itself, wherever links lead, if it lies inside the served folder; else null.
async function insideRoot(root, file) {
  try {
    const real = await realpath(file);
    return real.startsWith(root + path.sep) ? real : null;
  } catch {
    return null;
  }
}

const scriptHash = text => `'sha256-${createHash("sha256").update(text).digest("base64")}'`;

// What the page may do, and nothing more: its own files; its inline loader and the scripts
// the loader runs from their fetched text (page.js, audio.js, access.js, the game's code), each by its
// hash; the game's WebAssembly; pictures decoded from blobs; no frames around it, no plugins,
// no forms. The inline styles of the loading screen are allowed.
async function contentPolicy(root, html) {
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map(m => scriptHash(m[1]));
  const handlers = [...html.matchAll(/\son\w+="([^"]*)"/g)].map(m => scriptHash(m[1]));
  for (const name of ["page.js", "audio.js", "access.js", "wordblocks.js"]) {
    try { scripts.push(scriptHash(await readFile(path.join(root, name), "utf8"))); } catch { /* not built */ }
  }
  return [
    "default-src 'self'",
    `script-src 'self' 'wasm-unsafe-eval' ${scripts.join(" ")}${handlers.length ? " 'unsafe-hashes' " + handlers.join(" ") : ""}`,
    "style-src 'self' 'unsafe-inline'",
    "img-src 'self' blob: data:",
    "media-src 'self' blob:",
    "connect-src 'self'",
    "worker-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
    "frame-ancestors 'none'",
  ].join("; ");
}

/** Serves `root`; resolves to the running server. `log(line)` hears each request. */
export async function startServer(root, { port = 0, host = "127.0.0.1", log = null } = {}) {
  root = await realpath(path.resolve(root));
  const server = createServer(async (req, res) => {
    const done = (status, headers = {}, body = null) => {
      res.writeHead(status, {
        "x-content-type-options": "nosniff",
        "referrer-policy": "no-referrer",
        "x-frame-options": "DENY",
        ...headers,
      });
      res.end(req.method === "HEAD" ? null : body);
      if (log) log(`${status} ${req.method} ${req.url}`);
    };
    if (req.method !== "GET" && req.method !== "HEAD") return done(405, { allow: "GET, HEAD" });
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://local").pathname);
    } catch {
      return done(400);
    }
    if (name.endsWith("/")) name += "index.html";
    const asked = path.join(root, path.normalize(name));
    if (!asked.startsWith(root + path.sep) || ENCODINGS.some(([, suffix]) => asked.endsWith(suffix))) return done(404);
    // A link inside the folder that leads out of it is not served.
    const file = await insideRoot(root, asked);
    if (!file) return done(404);
    const plain = await fileSize(file);
    if (!plain) return done(404);

    // The smallest form the browser takes.
    let chosen = { file, size: plain.size, encoding: null };
    for (const [encoding, suffix] of ENCODINGS) {
      if (!accepts(req.headers["accept-encoding"], encoding)) continue;
      if (!(await insideRoot(root, file + suffix))) continue;
      const copy = await fileSize(file + suffix);
      if (copy && copy.size < chosen.size && copy.mtimeMs >= plain.mtimeMs) chosen = { file: file + suffix, size: copy.size, encoding };
    }
    const tag = `"${plain.size.toString(36)}-${Math.floor(plain.mtimeMs).toString(36)}-${chosen.encoding || "identity"}"`;
    const headers = {
      "content-type": TYPES[path.extname(file)] || "application/octet-stream",
      "cache-control": "no-cache",
      "vary": "Accept-Encoding",
      "etag": tag,
    };
    if (chosen.encoding) headers["content-encoding"] = chosen.encoding;
    if (path.extname(file) === ".html")
      headers["content-security-policy"] = await contentPolicy(root, await readFile(file, "utf8"));
    if (req.headers["if-none-match"] === tag) return done(304, headers);
    let body;
    try {
      body = await readFile(chosen.file);
    } catch {
      return done(404);
    }
    headers["content-length"] = body.length;
    done(200, headers, body);
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, resolve);
  });
  return server;
}

export function addressOf(server) {
  const { address, port } = server.address();
  return `http://${address.includes(":") ? `[${address}]` : address}:${port}/`;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    if (i < 0) return fallback;
    const value = args[i + 1];
    args.splice(i, 2);
    return value;
  };
  const port = Number(option("--port", "8080"));
  const host = option("--host", "127.0.0.1");
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("serve: --port needs a port number");
    process.exit(2);
  }
  const root = args[0] || ".";
  try {
    const server = await startServer(root, { port, host });
    console.log(`serving ${path.resolve(root)} at ${addressOf(server)}`);
  } catch (e) {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  }
}
