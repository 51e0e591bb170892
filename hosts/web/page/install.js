// The game as an app of the phone: the service worker (sw.js) keeps the release, with the art
// of this screen's scale, for offline play. The game reads its pictures and sounds with
// synchronous requests, which the browser does not hand to a service worker; so when the
// server does not answer, the kept files are put into the game's own files before it starts,
// where it looks first. Runs after page.js, before the game.
(function() {
  "use strict";
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  var scale = (window.devicePixelRatio || 1) >= 1.5 ? 2 : 1;
  window.ravunOffline = navigator.serviceWorker.register("sw.js?scale=" + scale).then(
      function(reg) { return reg; },
      function(err) { console.warn("ravun: no offline play:", err && err.message); });

  // The whole release for offline play, asked of the worker once the game has been in sight
  // for a while (the first session fetches only what it shows; the rest waits until the player
  // stays), not at all while the browser is told to save data, unless the game was started
  // as an installed app. ravunKeep() asks at once; it settles when all is kept.
  window.ravunKeep = function() {
    return navigator.serviceWorker.ready.then(function(reg) {
      return new Promise(function(resolve, reject) {
        var channel = new MessageChannel();
        channel.port1.onmessage = function(e) {
          if (e.data && e.data.whole) resolve();
          else reject(new Error((e.data && e.data.error) || "not kept"));
        };
        reg.active.postMessage("ravun-keep", [channel.port2]);
      });
    });
  };
  var installed = matchMedia("(display-mode: standalone), (display-mode: fullscreen)").matches;
  var saveData = navigator.connection && navigator.connection.saveData;
  var keepAfterMs = window.ravunKeepAfterMs === undefined ? 45000 : window.ravunKeepAfterMs;
  if ((!saveData || installed) && isFinite(keepAfterMs)) {
    var seenMs = 0, since = document.hidden ? null : performance.now();
    var tick = setInterval(function() {
      var now = performance.now();
      if (since !== null) seenMs += now - since;
      since = document.hidden ? null : now;
      if (seenMs < keepAfterMs) return;
      clearInterval(tick);
      window.ravunKeep().catch(function(err) {
        console.warn("ravun: the release could not be kept for offline play:", err && err.message);
      });
    }, 1000);
  }

  if (!navigator.serviceWorker.controller) return;  // nothing kept yet

  function online() {
    var ctl = new AbortController();
    var timer = setTimeout(function() { ctl.abort(); }, 2500);
    return fetch("./?ravun-online=1", {method: "HEAD", cache: "no-store", signal: ctl.signal})
        .then(function(r) { return r.ok; }, function() { return false; })
        .then(function(ok) { clearTimeout(timer); return ok; });
  }

  function unpackKept() {
    return fetch("./?ravun-release=1").then(function(r) { return r.json(); }).then(function(release) {
      return caches.open(release.cache).then(function(cache) {
        var queue = release.files.slice();
        function next() {
          var path = queue.shift();
          if (path === undefined) return Promise.resolve();
          return cache.match(new URL(path, location.href).href).then(function(hit) {
            return hit ? hit.arrayBuffer() : null;
          }).then(function(buf) {
            if (buf) put("/" + path, new Uint8Array(buf));
            return next();
          });
        }
        return Promise.all([next(), next(), next(), next()]);
      });
    });
  }

  function put(path, bytes) {
    var parts = path.split("/");
    for (var i = 2; i < parts.length; i++) {
      try { Module.FS.mkdir(parts.slice(0, i).join("/")); } catch (e) { /* there already */ }
    }
    Module.FS.writeFile(path, bytes);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    Module.addRunDependency("ravun-offline");
    online().then(function(ok) { return ok ? null : unpackKept(); }).then(
        function() { Module.removeRunDependency("ravun-offline"); },
        function(err) {
          console.warn("ravun: the kept release could not be read:", err);
          Module.removeRunDependency("ravun-offline");
        });
  });
})();
