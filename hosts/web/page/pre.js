// Runs inside the game's module before it starts: the save folder comes back from IndexedDB
// and the first part of the assets is unpacked, both before main().
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("ravun-save");
  FS.syncfs(true, function(err) {
    if (err) console.warn("ravun: the save could not be read from IndexedDB", err);
    removeRunDependency("ravun-save");
  });

  // core.pack: a little-endian length, a JSON list of [path, size], then the files' bytes.
  FS.mkdir("/assets");
  addRunDependency("ravun-core");
  Module.ravunCorePack.then(function(buf) {
    var view = new DataView(buf);
    var n = view.getUint32(0, true);
    var list = JSON.parse(new TextDecoder().decode(new Uint8Array(buf, 4, n)));
    var at = 4 + n;
    list.forEach(function(entry) {
      var path = "/assets/" + entry[0];
      var parts = path.split("/");
      for (var i = 2; i < parts.length; i++) {
        var dir = parts.slice(0, i).join("/");
        try { FS.mkdir(dir); } catch (e) { /* there already */ }
      }
      FS.writeFile(path, new Uint8Array(buf, at, entry[1]));
      at += entry[1];
    });
    removeRunDependency("ravun-core");
  }, function(err) {
    Module.ravunEnded && Module.ravunEnded("assets: " + err);
  });
});
