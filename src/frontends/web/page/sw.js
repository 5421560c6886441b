// The offline copy: the files of one build of the game, kept in a cache named after the
// build, so that the game starts and plays with no network. A new build installs beside the
// running one and takes over at the next start, or when the player takes it at the title
// (the page asks with the message "take-over"), never in the middle of a game.
"use strict";
const VERSION = /*@VERSION@*/"dev";
// Each file of the build, with the SHA-256 of its bytes.
const FILES = /*@FILES@*/{};
const CACHE = "wordblocks-" + VERSION;

async function sha256(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), b => b.toString(16).padStart(2, "0")).join("");
}

// A file of this build: the copy the page has just fetched, from the browser's own cache,
// when its bytes are this build's (a first visit downloads nothing twice); otherwise, or
// when there is none, straight from the network.
async function buildFile(url, hash) {
  for (const cache of ["force-cache", "reload"]) {
    const response = await fetch(url, { cache });
    if (response.ok && (await sha256(response)) === hash) return response;
  }
  throw new Error(url + ": the server sends another build");
}

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE).then(cache => Promise.all(
    Object.entries(FILES).map(async ([url, hash]) => cache.put(url, await buildFile(url, hash))))));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys().then(names => Promise.all(
    names.filter(name => name.startsWith("wordblocks-") && name !== CACHE).map(name => caches.delete(name)))));
});

self.addEventListener("message", event => {
  // Kept alive until it has taken over: a worker may be stopped once its event is handled.
  if (event.data === "take-over") event.waitUntil(self.skipWaiting());
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  const lookup = request.mode === "navigate" ? caches.match("./", { cacheName: CACHE }) : caches.match(request, { cacheName: CACHE });
  event.respondWith(lookup.then(cached => cached || fetch(request).then(response => {
    // Files the build does not list (a fallback font) are kept once they have been used.
    if (response.ok && response.type === "basic") {
      const copy = response.clone();
      caches.open(CACHE).then(cache => cache.put(request, copy));
    }
    return response;
  })));
});
