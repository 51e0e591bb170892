// Put into a page before it loads (bench.mjs): times every animation frame and counts its
// WebGL draws (a frame that drew waits for the GPU to finish it: WebGL only queues the work,
// which the next call that waits would otherwise pay for); with ravunGl.capture set, also
// records each draw as SDL made it (the frame's watchMs is the time that took): the texture
// drawn (its id and size, none for a fill), the target (a texture's framebuffer or the canvas)
// and the destination's box in the target's pixels, from the vertex data SDL uploaded.
(function() {
  "use strict";
  var W = window.ravunGl = {capture: false, frames: []};
  var raf = window.requestAnimationFrame.bind(window);
  var current = null;
  window.requestAnimationFrame = function(cb) {
    return raf(function(t) {
      var f = current = {draws: 0, list: W.capture ? [] : null, watchMs: 0, glMs: 0, calls: {}};
      var s = performance.now();
      try { cb(t); } finally {
        if (f.draws && f.gl) f.gl.readPixels(0, 0, 1, 1, f.gl.RGBA, f.gl.UNSIGNED_BYTE, pixel);
        f.ms = performance.now() - s;
        delete f.gl;
        current = null;
        if (f.draws) W.frames.push(f);
      }
    });
  };
  var ids = new WeakMap(), sizes = new WeakMap(), data = new WeakMap(), fbTex = new WeakMap();
  var nextId = 0, pixel = new Uint8Array(4);
  function id(o) {
    if (!ids.has(o)) ids.set(o, nextId++);
    return ids.get(o);
  }
  function watch(P) {
    var S = new WeakMap();
    function st(gl) {
      if (!S.has(gl))
        S.set(gl, {unit: 0, tex: {}, array: null, fb: null, attribs: {}, enabled: {},
                   names: {a_position: 0, a_texCoord: 2}});
      return S.get(gl);
    }
    function wrap(name, after) {
      var orig = P[name];
      if (!orig) return;
      P[name] = function() {
        var r = orig.apply(this, arguments);
        // What recording costs is kept apart, so that a recorded frame can still be timed.
        var t = W.capture && current ? performance.now() : 0;
        after.call(this, st(this), arguments, r);
        if (t && current) current.watchMs += performance.now() - t;
        return r;
      };
    }
    // The time a frame spends in WebGL's calls (glMs; the last one waits for the GPU), and in
    // a recorded frame every call counted by name: where a frame's time goes.
    Object.getOwnPropertyNames(P).forEach(function(name) {
      var d = Object.getOwnPropertyDescriptor(P, name);
      if (name === "constructor" || typeof d.value !== "function") return;
      var orig = d.value;
      P[name] = function() {
        if (!current) return orig.apply(this, arguments);
        if (W.capture) current.calls[name] = (current.calls[name] || 0) + 1;
        var t = performance.now();
        try {
          return orig.apply(this, arguments);
        } finally {
          current && (current.glMs += performance.now() - t);
        }
      };
    });
    wrap("bindAttribLocation", function(s, a) { s.names[a[2]] = a[1]; });
    wrap("activeTexture", function(s, a) { s.unit = a[0] - this.TEXTURE0; });
    wrap("bindTexture", function(s, a) { s.tex[s.unit] = a[1]; });
    wrap("texImage2D", function(s, a) {
      if (a.length >= 9 && s.tex[s.unit]) sizes.set(s.tex[s.unit], [a[3], a[4]]);
    });
    wrap("bindBuffer", function(s, a) { if (a[0] === this.ARRAY_BUFFER) s.array = a[1]; });
    wrap("bindFramebuffer", function(s, a) { s.fb = a[1]; });
    wrap("framebufferTexture2D", function(s, a) { if (s.fb) fbTex.set(s.fb, a[3]); });
    function keep(s, offset, src) {
      if (!W.capture || !s.array || !src || !src.buffer) return;
      var bytes = new Uint8Array(src.buffer, src.byteOffset, src.byteLength);
      var old = data.get(s.array);
      var need = offset + bytes.length;
      var d = old && old.length >= need ? old : new Uint8Array(need);
      if (d !== old && old) d.set(old.subarray(0, Math.min(old.length, need)));
      d.set(bytes, offset);
      data.set(s.array, d);
    }
    wrap("bufferData", function(s, a) { if (typeof a[1] === "object") keep(s, 0, a[1]); });
    wrap("bufferSubData", function(s, a) { keep(s, a[1], a[2]); });
    wrap("enableVertexAttribArray", function(s, a) { s.enabled[a[0]] = true; });
    wrap("disableVertexAttribArray", function(s, a) { s.enabled[a[0]] = false; });
    wrap("vertexAttribPointer", function(s, a) {
      s.attribs[a[0]] = {size: a[1], stride: a[4], offset: a[5], buffer: s.array};
    });
    function draw(gl, s, first, count) {
      if (!current) return;
      current.draws++;
      current.gl = gl;
      if (!current.list) return;
      var p = s.attribs[s.names.a_position];
      var d = p && data.get(p.buffer);
      if (!d) return;
      var view = new DataView(d.buffer);
      var stride = p.stride || 8;
      var textured = !!s.enabled[s.names.a_texCoord];
      var tex = textured ? s.tex[0] : null;
      var target = s.fb ? fbTex.get(s.fb) : null;
      // SDL joins the copies of one texture in a row into one draw of six vertices each.
      var per = count % 6 === 0 ? 6 : count;
      for (var q = first; q < first + count; q += per) {
        var x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
        for (var i = q; i < q + per; i++) {
          var at = p.offset + i * stride;
          if (at + 8 > d.length) break;
          var x = view.getFloat32(at, true), y = view.getFloat32(at + 4, true);
          x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        }
        current.list.push({tex: tex ? id(tex) : null, size: tex ? sizes.get(tex) || [0, 0] : null,
                           target: target ? id(target) : null,
                           targetSize: target ? sizes.get(target) || [0, 0] : null,
                           box: [x0, y0, x1 - x0, y1 - y0]});
      }
    }
    wrap("drawArrays", function(s, a) { draw(this, s, a[1], a[2]); });
    wrap("drawElements", function(s) { draw(this, s, 0, 0); });
  }
  watch(WebGLRenderingContext.prototype);
  if (window.WebGL2RenderingContext) watch(WebGL2RenderingContext.prototype);
})();
