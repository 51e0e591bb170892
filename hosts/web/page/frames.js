// The ad frames over the canvas: the game's web views (FrameViews.cpp) as frames laid over
// the stage at their rectangles, scaled with the stage as the game is. An ad page is of
// another origin, so the page sees little of it: that its frame finished loading, and what
// the ad page posts of its own accord ({ravunAd: 1, title} once loaded, {ravunAd: 1, open:
// url} for a tapped link). The frames are sandboxed: scripts of their own, windows opened by
// a tap only (outside the sandbox, for the advertiser's page), and no reach into the game's
// page or its address.
(function() {
  "use strict";
  var STAGE_W = 640, STAGE_H = 960;
  // An ad page posts its title as it finishes; a frame that has said "load" gets this long.
  var REPORT_WAIT_MS = 1000;
  var layer = document.createElement("div");
  layer.id = "frames";
  layer.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;overflow:visible";
  document.body.appendChild(layer);
  var frames = {};

  function call(name, types, values) {
    if (window.Module && Module.ccall) Module.ccall(name, null, types, values);
  }

  function sandboxFor(url) {
    var flags = "allow-scripts allow-popups allow-popups-to-escape-sandbox";
    // A page of another origin keeps its own (its cookies, its storage); one of the game's
    // own origin does not, or it could lift the sandbox and reach into the game.
    var origin = "";
    try {
      var u = new URL(url, location.href);
      if (u.protocol === "http:" || u.protocol === "https:") origin = u.origin;
    } catch (e) { /* no address: no origin of its own */ }
    if (origin && origin !== location.origin) flags += " allow-same-origin";
    return flags;
  }

  function layout(f) {
    var c = Module.canvas.getBoundingClientRect();
    var s = Math.min(c.width / STAGE_W, c.height / STAGE_H) || 1;
    var ox = c.left + (c.width - STAGE_W * s) / 2, oy = c.top + (c.height - STAGE_H * s) / 2;
    var b = f.box, st = f.el.style;
    // The page lays out in stage units, as it would on the stage, and is scaled with it.
    st.width = Math.max(0, b.w) + "px";
    st.height = Math.max(0, b.h) + "px";
    // A hidden frame goes far off the page too: a frame of another site's process may still
    // catch the fingers where it lay.
    var x = f.shown ? ox + b.x * s : -30000, y = f.shown ? oy + b.y * s : -30000;
    st.transform = "translate(" + x + "px," + y + "px) scale(" + s + ")";
    st.visibility = f.shown ? "visible" : "hidden";
    st.pointerEvents = f.shown ? "auto" : "none";
  }
  window.addEventListener("resize", function() {
    for (var id in frames) layout(frames[id]);
  });

  function report(f) {
    clearTimeout(f.wait);
    f.wait = 0;
    var title = f.title;
    f.title = null;
    call("ravun_frame_loaded", ["number", "number", "number", "string"],
         [f.id, f.n, title !== null ? 1 : 0, title || ""]);
  }

  function forget(f) {
    f.pending = false;
    f.loaded = false;
    clearTimeout(f.wait);
    clearTimeout(f.limit);
    f.wait = f.limit = 0;
  }

  window.ravunFrames = {
    // A load that has not finished by then is given up (a server that never answers); a
    // check of the page may set a shorter one before the page starts.
    timeLimitMs: window.ravunFrameTimeLimitMs || 60000,

    create: function(id) {
      var el = document.createElement("iframe");
      el.setAttribute("sandbox", sandboxFor("about:blank"));
      el.setAttribute("allow", "");
      el.setAttribute("referrerpolicy", "strict-origin-when-cross-origin");
      el.title = "広告";
      el.style.cssText = "position:absolute;left:0;top:0;border:0;margin:0;padding:0;" +
                         "transform-origin:0 0;visibility:hidden;background:transparent";
      var f = frames[id] = {id: id, el: el, n: 0, pending: false, loaded: false, title: null,
                            wait: 0, limit: 0, box: {x: 0, y: -1000, w: 0, h: 0}, shown: false};
      el.addEventListener("load", function() {
        // The frame's first blank page, and pages the ad went to by itself, are no load of
        // the game's.
        if (!f.pending) return;
        f.pending = false;
        clearTimeout(f.limit);
        f.limit = 0;
        if (f.title !== null) return report(f);
        f.loaded = true;
        f.wait = setTimeout(function() { f.loaded = false; report(f); }, REPORT_WAIT_MS);
      });
      layer.appendChild(el);
      layout(f);
    },

    load: function(id, n, url) {
      var f = frames[id];
      if (!f) return;
      forget(f);
      f.n = n;
      f.pending = true;
      f.title = null;
      f.limit = setTimeout(function() {
        if (!f.pending || f.n !== n) return;
        forget(f);
        call("ravun_frame_timed_out", ["number", "number"], [id, n]);
      }, ravunFrames.timeLimitMs);
      f.el.setAttribute("sandbox", sandboxFor(url));
      f.el.src = url;
    },

    forget: function(id) {
      if (frames[id]) forget(frames[id]);
    },

    place: function(id, x, y, w, h, shown) {
      var f = frames[id];
      if (!f) return;
      f.box = {x: x, y: y, w: w, h: h};
      f.shown = shown;
      layout(f);
    },

    destroy: function(id) {
      var f = frames[id];
      if (!f) return;
      forget(f);
      delete frames[id];
      f.el.remove();
    },

    // For the page's checks: every frame as {id, src, box, shown, sandbox} and its place on
    // the page in CSS pixels.
    list: function() {
      return Object.keys(frames).map(function(id) {
        var f = frames[id], r = f.el.getBoundingClientRect();
        return {id: f.id, src: f.el.src, box: f.box, shown: f.shown,
                sandbox: f.el.getAttribute("sandbox"),
                rect: {x: r.left, y: r.top, w: r.width, h: r.height}};
      });
    },
  };

  window.addEventListener("message", function(e) {
    var d = e.data;
    if (!d || typeof d !== "object" || d.ravunAd !== 1) return;
    for (var id in frames) {
      var f = frames[id];
      if (e.source !== f.el.contentWindow) continue;
      if (typeof d.title === "string" && (f.pending || f.loaded)) {
        f.title = d.title.slice(0, 500);
        if (f.loaded) {
          f.loaded = false;
          report(f);
        }
      }
      if (typeof d.open === "string" && d.open.length < 4096)
        call("ravun_frame_open", ["number", "string"], [f.id, d.open]);
      return;
    }
  });
})();
