#include "hosts/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "hosts/storage/PosixFolder.h"
#include "hosts/web/SyncedFolder.h"

namespace rt {

namespace {

SyncedFolder* g_folder = nullptr;

// 0 done, 1 missing, 2 no storage at all (blocked by the browser's settings).
// clang-format off
EM_JS(int, ravun_ls_get, (const char* key, char** out), {
    var v;
    try {
        v = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return 2;
    }
    if (v === null) return 1;
    HEAPU32[out >> 2] = stringToNewUTF8(v);
    return 0;
});
// clang-format on

// 0 done, 1 over the quota, 2 no storage.
// clang-format off
EM_JS(int, ravun_ls_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        return e && (e.name === "QuotaExceededError" || e.code === 22) ? 1 : 2;
    }
});
// clang-format on

// Copies the save folder into IndexedDB. A copy asked for while one is on its way runs
// once that one is done, so the last state always lands. IndexedDB's side is read first:
// the folder's side is then read and copied in one go, before the game can change it again
// (the file system's own syncfs reads the folder first and trips over files the game has
// since renamed).
// clang-format off
EM_JS(void, ravun_persist, (), {
    var s = Module.ravunSync = Module.ravunSync || {busy : false, again : false};
    if (s.busy) {
        s.again = true;
        return;
    }
    s.busy = true;
    function finish(err) {
        s.busy = false;
        if (err) console.warn("ravun: the save could not be copied to IndexedDB: " + err);
        _ravun_persisted(err ? 0 : 1);
        if (Module.ravunPersisted) Module.ravunPersisted(!err);
        if (s.again) {
            s.again = false;
            _ravun_persist_again();
        }
    }
    var mount;
    try {
        mount = FS.lookupPath("/save").node.mount;
    } catch (e) {
        return finish(e);
    }
    IDBFS.getRemoteSet(
        mount, function(err, remote) {
            if (err) return finish(err);
            IDBFS.getLocalSet(
                mount, function(err, local) {
                    if (err) return finish(err);
                    IDBFS.reconcile(local, remote, finish);
                });
        });
});
// clang-format on

}  // namespace

IoError LocalTextStorage::get(const std::string& key, std::optional<std::string>& out) {
    char* text = nullptr;
    switch (ravun_ls_get(key.c_str(), &text)) {
        case 0:
            out = std::string(text);
            std::free(text);
            return IoError::None;
        case 1:
            out.reset();
            return IoError::None;
        default:
            return IoError::Access;
    }
}

IoError LocalTextStorage::set(const std::string& key, const std::string& value) {
    switch (ravun_ls_set(key.c_str(), value.c_str())) {
        case 0:
            return IoError::None;
        case 1:
            return IoError::NoSpace;
        default:
            return IoError::Access;
    }
}

std::shared_ptr<SyncedFolder> openSaveFolder() {
    auto inner = PosixFolder::create(kSaveFolder);
    if (!inner) return nullptr;
    auto folder = std::make_shared<SyncedFolder>(inner, [] { ravun_persist(); });
    g_folder = folder.get();
    return folder;
}

}  // namespace rt

extern "C" {

EMSCRIPTEN_KEEPALIVE void ravun_persisted(int ok) {
    if (rt::g_folder) rt::g_folder->persisted(ok != 0);
}

EMSCRIPTEN_KEEPALIVE void ravun_persist_again() {
    rt::ravun_persist();
}

}  // extern "C"
