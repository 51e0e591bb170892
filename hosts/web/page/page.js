// The page around the game: which art to load, the canvas's pointers, the page going out of
// sight and back, sound unlocked by the first tap, the wake lock and the persistent storage
// request. The game itself is ravun.js.
(function() {
  "use strict";
  var canvas = document.getElementById("canvas");
  var notice = document.getElementById("notice");
  // Dense screens get the art drawn at twice the size.
  var scale = (window.devicePixelRatio || 1) >= 1.5 ? 2 : 1;

  var Module = window.Module = {
    canvas: canvas,
    arguments: [String(scale)],
    ravunScale: scale,
    ravunCorePack: fetch("assets/core.pack").then(function(r) {
      if (!r.ok) throw new Error("core.pack " + r.status);
      return r.arrayBuffer();
    }),
    print: function(t) { console.log(t); },
    printErr: function(t) { console.warn(t); },
    ravunFirstFrame: function() {
      // From the start of the page's navigation.
      window.ravunTitleMs = performance.now();
      notice.style.display = "none";
    },
    ravunEnded: function(message) {
      notice.style.display = "block";
      notice.textContent = message ? "エラー: " + message : "";
    },
  };

  // --- pointers: CSS pixels from the canvas's corner ---
  var DOWN = 0, MOVE = 1, UP = 2, CANCEL = 3, HOVER = 4, LEAVE = 5;
  var ready = false;
  function send(phase, e) {
    if (!ready) return;
    var r = canvas.getBoundingClientRect();
    Module._ravun_pointer(phase, e.pointerId, e.clientX - r.left, e.clientY - r.top);
  }
  canvas.addEventListener("pointerdown", function(e) {
    if (e.cancelable) e.preventDefault();
    if (e.pointerType === "mouse" && e.button !== 0) return;
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* gone already */ }
    send(DOWN, e);
  });
  canvas.addEventListener("pointermove", function(e) {
    if (e.cancelable) e.preventDefault();
    var held = e.pointerType !== "mouse" || (e.buttons & 1) !== 0;
    send(held ? MOVE : HOVER, e);
  });
  canvas.addEventListener("pointerup", function(e) {
    if (e.cancelable) e.preventDefault();
    if (e.pointerType === "mouse" && e.button !== 0) return;
    send(UP, e);
    unlockSound();
  });
  canvas.addEventListener("pointercancel", function(e) { send(CANCEL, e); });
  canvas.addEventListener("pointerleave", function(e) {
    if (e.pointerType === "mouse") send(LEAVE, e);
  });
  // The wheel (and a trackpad's pinch, which browsers send as a wheel with ctrl) zooms the
  // map instead of the page: a notch away from the player zooms in by a tenth.
  canvas.addEventListener("wheel", function(e) {
    e.preventDefault();
    if (!ready) return;
    var notches = e.deltaMode === 1 ? e.deltaY / 3 : e.deltaMode === 2 ? e.deltaY : e.deltaY / 100;
    if (!notches) return;
    var f = e.ctrlKey ? Math.exp(-e.deltaY / 100) : Math.pow(1.1, -notches);
    var r = canvas.getBoundingClientRect();
    Module._ravun_zoom(f, e.clientX - r.left, e.clientY - r.top);
  }, {passive: false});
  ["touchstart", "touchmove", "gesturestart", "gesturechange", "dblclick"].forEach(function(t) {
    document.addEventListener(t, function(e) { if (e.cancelable) e.preventDefault(); },
                              {passive: false});
  });
  document.addEventListener("touchend", unlockSound);
  document.addEventListener("keydown", unlockSound);

  // --- sound: browsers start it only from a tap ---
  function unlockSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== "running") ctx.resume();
  }

  // --- the page out of sight is the game in the background ---
  document.addEventListener("visibilitychange", function() {
    if (ready) Module._ravun_visible(document.visibilityState === "visible" ? 1 : 0);
    if (document.visibilityState === "visible") keepAwake(awake);
  });
  window.addEventListener("pagehide", function() { if (ready) Module._ravun_page_hidden(); });
  window.addEventListener("pageshow", function(e) {
    if (ready && e.persisted) Module._ravun_visible(1);
  });

  // --- the screen stays on while the game asks ---
  var awake = false, lock = null;
  function keepAwake(on) {
    awake = on;
    if (!navigator.wakeLock) return;
    if (on && !lock && document.visibilityState === "visible") {
      navigator.wakeLock.request("screen").then(function(l) {
        lock = l;
        l.addEventListener("release", function() { lock = null; });
      }, function() { /* refused: the screen may dim */ });
    } else if (!on && lock) {
      lock.release();
      lock = null;
    }
  }
  Module.ravunKeepAwake = keepAwake;

  Module.onRuntimeInitialized = function() { ready = true; };

  // The browser may otherwise clear the save's storage when it runs short of space.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function(granted) { window.ravunPersistent = granted; });
  }
})();
