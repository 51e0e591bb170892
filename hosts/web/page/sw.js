// The game's service worker: after one visit the game starts and plays without a network.
// Each release lives in a cache of its own, named by its version, and only that cache
// answers: a page never gets files of two releases. The first visit keeps only what the
// game needs before its first frame; the art and sounds follow once the game has been played
// for a while (install.js asks, "ravun-keep"), a couple at a time, so that the first session
// pays for what it shows and no more. A new release over a release kept whole is kept whole
// before it takes over, so offline play goes on across it; it waits until the game is started
// afresh in its only tab, that start loads the new release from the beginning, and the old
// cache goes. The save is the page's storage, which no release touches.
"use strict";
// Written in by offline.py: {version, shell: [paths], scales: {"1": [paths], "2": [paths]}}.
const RELEASE = __RELEASE__;
const CACHE = "ravun-" + RELEASE.version;
const scope = self.registration.scope;
// The worker is registered as sw.js?scale=N: the art of that scale is kept, not both.
const scale = new URL(location.href).searchParams.get("scale") === "2" ? "2" : "1";
// Put into a release's cache once every one of its files is in it.
const WHOLE = "ravun-whole";

function own(path) { return new URL(path, scope).href; }

// The files not yet in the cache, fetched `lanes` at a time; each asked of the server afresh
// (it answers "not changed" cheaply when the page has fetched the file already).
async function keep(cache, files, lanes) {
  const have = new Set((await cache.keys()).map(r => r.url));
  const queue = files.filter(path => !have.has(own(path)));
  async function next() {
    for (let path; (path = queue.shift()) !== undefined;) {
      // Marked as the worker's, for the server's count of what a visit costs (bench/web).
      const res = await fetch(new Request(own(path), {cache: "no-cache",
                                                      headers: {"X-Ravun-Keep": "1"}}));
      if (!res.ok) throw new Error(path + ": " + res.status);
      await cache.put(own(path), res);
    }
  }
  await Promise.all(Array.from({length: lanes}, next));
}
async function keepWhole(cache, lanes) {
  if (await cache.match(own(WHOLE))) return;
  await keep(cache, RELEASE.shell.concat(RELEASE.scales[scale] || []), lanes);
  await cache.put(own(WHOLE), new Response(RELEASE.version));
}
// Whether an older release is kept whole: then this one must be too before it takes over.
async function olderWhole() {
  for (const key of await caches.keys()) {
    if (key === CACHE || !key.startsWith("ravun-")) continue;
    if (await (await caches.open(key)).match(own(WHOLE))) return true;
  }
  return false;
}

self.addEventListener("install", event => {
  event.waitUntil(caches.open(CACHE).then(async cache => {
    if (await olderWhole()) await keepWhole(cache, 6);
    else await keep(cache, RELEASE.shell, 6);
  }));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys().then(keys => Promise.all(
      keys.filter(k => k.startsWith("ravun-") && k !== CACHE).map(k => caches.delete(k)))));
});

self.addEventListener("message", event => {
  if (event.data === "ravun-activate") self.skipWaiting();
  // The rest of the release, for offline play; the port hears when it is all kept.
  if (event.data === "ravun-keep") {
    const reply = event.ports[0];
    event.waitUntil(caches.open(CACHE).then(cache => keepWhole(cache, 2)).then(
        () => reply && reply.postMessage({whole: true}),
        err => reply && reply.postMessage({whole: false, error: String(err)})));
  }
});

async function page(request) {
  // A release waiting and the game open nowhere else: this start is the new release's. The
  // answer only reloads the page, which by then the new worker serves.
  const waiting = self.registration.waiting;
  if (waiting) {
    const open = await self.clients.matchAll({type: "window"});
    if (open.length <= 1) {
      waiting.postMessage("ravun-activate");
      return new Response("<!doctype html><meta http-equiv=refresh content=0>",
                          {headers: {"Content-Type": "text/html; charset=utf-8", "Refresh": "0"}});
    }
  }
  const cache = await caches.open(CACHE);
  const hit = await cache.match(own("./")) || await cache.match(own("index.html"));
  if (hit) return hit;
  return fetch(request);
}

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  // Only the game's own files: the ad frames and the registration go to their servers as
  // they would without a worker.
  if (url.origin !== self.location.origin || !request.url.startsWith(scope)) return;
  // The page asks whether the server answers: that one goes to the network.
  if (url.searchParams.has("ravun-online")) return;
  // And which files this release kept, when it does not (install.js).
  if (url.searchParams.has("ravun-release")) {
    event.respondWith(caches.open(CACHE).then(cache => cache.match(own(WHOLE))).then(whole =>
        new Response(JSON.stringify({cache: CACHE, files: RELEASE.scales[scale], whole: !!whole}),
                     {headers: {"Content-Type": "application/json"}})));
    return;
  }
  const start = new URL(scope).pathname;
  if (request.mode === "navigate" && (url.pathname === start || url.pathname === start + "index.html")) {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.open(CACHE).then(cache => cache.match(request, {ignoreVary: true}))
                        .then(hit => hit || fetch(request)));
});
