// The offline copy: the files of one build of the game, kept in a cache named after the
// build, so that the game starts and plays with no network. A new build installs beside the
// running one and takes over at the next start, never in the middle of a game.
"use strict";
const VERSION = /*@VERSION@*/"dev";
const FILES = /*@FILES@*/["./"];
const CACHE = "wordblocks-" + VERSION;

self.addEventListener("install", event => {
  // Straight from the network, past the browser's own cache, so the copy is this build's.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: "reload" })))));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys().then(names => Promise.all(
    names.filter(name => name.startsWith("wordblocks-") && name !== CACHE).map(name => caches.delete(name)))));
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
