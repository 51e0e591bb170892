// The game's service worker: after one visit the game starts and plays without a network.
// Each release lives in a cache of its own, named by its version and filled whole before the
// release takes over, and only that cache answers: a page never gets files of two releases.
// A new release waits until the game is started afresh in its only tab; that start loads the
// new release from the beginning, and the old cache goes. The save is the page's storage,
// which no release touches.
"use strict";
// Written in by offline.py: {version, shell: [paths], scales: {"1": [paths], "2": [paths]}}.
const RELEASE = __RELEASE__;
const CACHE = "ravun-" + RELEASE.version;
const scope = self.registration.scope;
// The worker is registered as sw.js?scale=N: the art of that scale is kept, not both.
const scale = new URL(location.href).searchParams.get("scale") === "2" ? "2" : "1";

function own(path) { return new URL(path, scope).href; }

self.addEventListener("install", event => {
  const files = RELEASE.shell.concat(RELEASE.scales[scale] || []);
  event.waitUntil(caches.open(CACHE).then(async cache => {
    // A few at a time; each asked of the server afresh (it answers "not changed" cheaply).
    const queue = files.slice();
    async function next() {
      for (let path; (path = queue.shift()) !== undefined;) {
        const res = await fetch(new Request(own(path), {cache: "no-cache"}));
        if (!res.ok) throw new Error(path + ": " + res.status);
        await cache.put(own(path), res);
      }
    }
    await Promise.all([next(), next(), next(), next(), next(), next()]);
  }));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys().then(keys => Promise.all(
      keys.filter(k => k.startsWith("ravun-") && k !== CACHE).map(k => caches.delete(k)))));
});

self.addEventListener("message", event => {
  if (event.data === "ravun-activate") self.skipWaiting();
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
    event.respondWith(new Response(JSON.stringify({cache: CACHE, files: RELEASE.scales[scale]}),
                                   {headers: {"Content-Type": "application/json"}}));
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
