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
