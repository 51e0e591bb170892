#include "save/MyFileObject.h"

#include <cstdio>
#include <map>
#include <vector>

#include "runtime/storage/FileOps.h"
#include "runtime/storage/KeyValueStores.h"
#include "runtime/storage/PrivateFolder.h"
#include "save/Amf3.h"
#include "save/Count.h"
#include "save/MfoAlertDialog.h"
#include "save/MfoAppLink.h"

namespace ravu {

namespace {

const std::uint8_t kMarker[4] = {0, 0, 0, 1};

struct Process {
    std::map<std::string, std::shared_ptr<MyFileObject>> registry;
    std::shared_ptr<rt::PrivateFolder> files;
    std::shared_ptr<rt::KeyValueStores> stores;
    std::function<void(const std::string&)> warn;
    std::unique_ptr<MfoAlertDialog> dialog;
};

Process& proc() {
    static Process p;
    return p;
}

Record freshRecord() {
    Record r;
    r.set(keys::savelastIterator, 1);
    return r;
}

int readErrorOf(rt::IoError e) {
    switch (e) {
        case rt::IoError::None:
            return 0;
        case rt::IoError::NotFound:
            return MyFileObject::ERROR_TYPE_NOTFOUND;
        case rt::IoError::EndOfFile:
            return MyFileObject::ERROR_TYPE_READ_EOF;
        case rt::IoError::Io:
            return MyFileObject::ERROR_TYPE_READ_IO;
        default:
            return MyFileObject::ERROR_TYPE_READ_DEF;
    }
}

int decodeErrorOf(AmfError e) {
    return e == AmfError::Truncated ? MyFileObject::ERROR_TYPE_READ_EOF
                                    : MyFileObject::ERROR_TYPE_READ_DEF;
}

}  // namespace

struct MyFileObject::Impl {
    MfoAppLink app;

    // Tools and tests may set storage of their own; the game uses the application's ports.
    // Held for the object's life, so a host that swaps its ports cannot pull them away.
    std::shared_ptr<rt::PrivateFolder> files_ = proc().files ? proc().files : MfoAppLink::files();
    std::shared_ptr<rt::KeyValueStores> stores_ =
        proc().stores ? proc().stores : MfoAppLink::stores();
    rt::PrivateFolder* files() const { return files_.get(); }
    rt::KeyValueStores* stores() const { return stores_.get(); }
};

// ---- reading ----

namespace {

// Reads one AMF 3 record file. False with err 0 when the file holds an empty value.
bool readRecordFile(rt::PrivateFolder* files, const std::string& file, Record& out, int& err,
                    std::int64_t* modifiedMs = nullptr) {
    out.clear();
    err = 0;
    rt::FileInfo info;
    if (!files || files->stat(file, info) != rt::IoError::None) {
        err = MyFileObject::ERROR_TYPE_READ_DEF;
        return false;
    }
    if (!info.exists) {
        err = MyFileObject::ERROR_TYPE_NOTFOUND;
        return false;
    }
    if (modifiedMs) *modifiedMs = info.modifiedMs;
    std::vector<std::uint8_t> bytes;
    rt::FileOutcome r = rt::readFile(*files, file, bytes);
    if (r.closeFailed) MyFileObject::LESS_MEMORY_FLG = 1;
    if (!r.ok()) {
        err = readErrorOf(r.error);
        return false;
    }
    bool empty = false;
    if (AmfError e = Amf3::decodeRecord(bytes, out, empty); e != AmfError::None) {
        err = decodeErrorOf(e);
        return false;
    }
    return !empty;
}

}  // namespace

// ---- the object ----

MyFileObject::MyFileObject(std::string name) : fileName(std::move(name)), impl_(new Impl) {}

MyFileObject::~MyFileObject() = default;

std::shared_ptr<MyFileObject> MyFileObject::getLocal(const std::string& name) {
    auto& reg = proc().registry;
    if (auto it = reg.find(name); it != reg.end()) return it->second;
    std::shared_ptr<MyFileObject> so(new MyFileObject(name));
    reg[name] = so;
    so->load();
    return so;
}

std::unique_ptr<MyFileObject> MyFileObject::readApart(const std::string& name,
                                                      std::shared_ptr<rt::PrivateFolder> files,
                                                      std::shared_ptr<rt::KeyValueStores> stores) {
    const int error = ERROR_FLG, lessMemory = LESS_MEMORY_FLG, alert = ALERT_FLG,
              resetDialog = RESET_DIALOG_FLG;
    ERROR_FLG = LESS_MEMORY_FLG = RESET_DIALOG_FLG = 0;
    ALERT_FLG = 1;  // no dialog
    std::unique_ptr<MyFileObject> so(new MyFileObject(name));
    so->impl_->files_ = std::move(files);
    so->impl_->stores_ = std::move(stores);
    so->apart_ = true;
    so->load();
    ERROR_FLG = error;
    LESS_MEMORY_FLG = lessMemory;
    ALERT_FLG = alert;
    RESET_DIALOG_FLG = resetDialog;
    return so;
}

void MyFileObject::close(const std::string& name) {
    auto& reg = proc().registry;
    auto it = reg.find(name);
    if (it == reg.end()) return;
    std::shared_ptr<MyFileObject> so = it->second;
    reg.erase(it);
    so->impl_->app.detach();
    so->data.clear();
    so->prim_data.clear();
    so->seco_data.clear();
    so->CLOSED_FLG = 1;
}

void MyFileObject::useStorage(std::shared_ptr<rt::PrivateFolder> files,
                              std::shared_ptr<rt::KeyValueStores> stores) {
    proc().files = std::move(files);
    proc().stores = std::move(stores);
}

void MyFileObject::resetProcess() {
    Process& p = proc();
    for (auto& [name, so] : p.registry) {
        so->impl_->app.detach();
        so->CLOSED_FLG = 1;
    }
    p.registry.clear();
    p.dialog.reset();
    ERROR_FLG = LESS_MEMORY_FLG = ALERT_FLG = RESET_DIALOG_FLG = 0;
}

void MyFileObject::setWarningSink(std::function<void(const std::string&)> sink) {
    proc().warn = std::move(sink);
}

MfoAlertDialog* MyFileObject::alertDialog() {
    return proc().dialog.get();
}

bool MyFileObject::warnIfClosed() const {
    if (!CLOSED_FLG) return false;
    std::string text = "★警告対象★：" + fileName + "：クローズ宣言をしたものへアクセスしています" +
                       "\u3000" + "再度getLocalをするまで処理は全て無効化されます";
    if (proc().warn) {
        proc().warn(text);
    } else {
        MfoAppLink::debugLog(text);
    }
    return true;
}

// ---- load ----

void MyFileObject::load() {
    // A device already out of storage gets nothing more from this process, not even a dialog.
    if (LESS_MEMORY_FLG) return;
    data = freshRecord();
    if (!impl_->files() || !impl_->stores()) {
        // No folder to keep the record in: the device counts as out of storage.
        LESS_MEMORY_FLG = 1;
    } else {
        rt::FileInfo master;
        if (impl_->files()->stat(fileName + "_master", master) != rt::IoError::None) {
            // Taking an unreadable folder for a first start would lay a fresh store over
            // the player's copies.
            LESS_MEMORY_FLG = 1;
        } else if (master.exists) {
            loadCurrentLayout();
        } else {
            loadFirstStart();
        }
        if (!DENY_FLG && !LESS_MEMORY_FLG) {
            takeOverLegacyStore();
            takeOverReserves();
        }
    }
    if (!apart_) impl_->app.attach(*this);
    if (ERROR_FLG || LESS_MEMORY_FLG) viewAlertMessage();
}

bool MyFileObject::readPrimary(Record& out) {
    return readRecordFile(impl_->files(), fileName + "_prim", out, primErrorFlg);
}

bool MyFileObject::readSecondary(Record& out) {
    out.clear();
    std::unique_ptr<rt::KeyValueStore> store;
    if (impl_->stores()->open(fileName + "_seco", false, store) != rt::IoError::None) {
        LESS_MEMORY_FLG = 1;
        secoErrorFlg = ERROR_TYPE_READ_IO;
        return false;
    }
    rt::KeyValueStore::Entries entries;
    if (rt::IoError e = store->readAll(entries); e != rt::IoError::None) {
        secoErrorFlg = readErrorOf(e);
        if (secoErrorFlg == ERROR_TYPE_NOTFOUND) secoErrorFlg = ERROR_TYPE_READ_DEF;
        return false;
    }
    if (entries.empty()) {
        secoErrorFlg = ERROR_TYPE_NOTFOUND;
        return false;
    }
    for (const auto& [key, bytes] : entries) {
        Value v;
        if (Amf3::decodeValue(bytes, v) != AmfError::None) {
            secoErrorFlg = ERROR_TYPE_READ_DEF;
            out.clear();
            return false;
        }
        out.set(AnyKey{key}, std::move(v));
    }
    return true;
}

void MyFileObject::useCopy(const Record& copy) {
    data = copy;
    loaded_iterator = countOf(data.get(keys::savelastIterator));
    isExist = true;
}

void MyFileObject::loadCurrentLayout() {
    bool havePrim = readPrimary(prim_data);
    bool haveSeco = readSecondary(seco_data);
    // A device out of storage gets no mending either: a store that would not open may still
    // hold the newer copy, and writing the other one over it would lose those saves.
    const bool mend = !LESS_MEMORY_FLG;
    bool loaded = false;
    if (havePrim && haveSeco) {
        const std::int64_t p = countOf(prim_data.get(keys::savelastIterator));
        const std::int64_t s = countOf(seco_data.get(keys::savelastIterator));
        if (p > s) {
            useCopy(prim_data);
            if (mend && p - s > 5) writeSecondary(data);
        } else {
            useCopy(seco_data);
            if (mend && s - p > 5) writePrimary(data);
        }
        FILE_STATUS = READ_SUCCESS;
        loaded = true;
    } else if (havePrim) {
        useCopy(prim_data);
        if (mend) writeSecondary(data);
        FILE_STATUS = READ_PRIM_ONLY;
        loaded = true;
    } else if (haveSeco) {
        useCopy(seco_data);
        if (mend) writePrimary(data);
        FILE_STATUS = READ_SECO_ONLY;
        loaded = true;
    } else if (primErrorFlg && secoErrorFlg) {
        writeMarker(fileName + "_errorlog");
        FILE_STATUS = READ_FAILURE;
        DENY_FLG = 1;
        ERROR_FLG = 1;
    }
    if (!loaded) {
        data = freshRecord();
        loaded_iterator = 1;
    } else {
        impl_->files()->remove(fileName + "_errorlog");
    }
}

void MyFileObject::loadFirstStart() {
    // A primary from an older layout is taken over only when it never counted saves.
    Record old;
    bool haveOld = readPrimary(old) && countOf(old.get(keys::savelastIterator)) == 0;
    // A device that failed while the old copy was read would see its only copy laid over
    // with a fresh store that is then refused anyway; it stays for the next start instead.
    bool initialised = !LESS_MEMORY_FLG && initializeStore();
    FILE_STATUS = READ_INITIALIZE;
    bool takenOver = false;
    if (haveOld && !LESS_MEMORY_FLG) {
        data.copyFrom(old);
        // The old file may carry a counter of 0; the store just began counting at 1.
        data.set(keys::savelastIterator, loaded_iterator);
        writePrimary(data);
        writeSecondary(data);
        FILE_STATUS = READ_OLD_RESERVE;
        isExist = true;
        takenOver = true;
    }
    if (!initialised && !takenOver) {
        data = freshRecord();
        DENY_FLG = 1;
        ERROR_FLG = 1;
    }
}

bool MyFileObject::initializeStore() {
    primErrorFlg = secoErrorFlg = mastErrorFlg = 0;
    // The copies on disk are exactly the fresh record; the one in memory keeps its entries
    // in place (as nulls) for whoever holds them.
    Record fresh = freshRecord();
    writeSecondary(fresh);
    writePrimary(fresh);
    data.resetTo(fresh);
    prim_data = fresh;
    seco_data = fresh;
    loaded_iterator = 1;
    if (!writeMarker(fileName + "_master")) mastErrorFlg = ERROR_TYPE_WRITE_Error;
    if (LESS_MEMORY_FLG || primErrorFlg || secoErrorFlg || mastErrorFlg) return false;
    impl_->files()->remove(fileName + "_errorlog");
    return true;
}

void MyFileObject::takeOverLegacyStore() {
    std::unique_ptr<rt::KeyValueStore> store;
    if (impl_->stores()->open(fileName, true, store) != rt::IoError::None) return;
    rt::KeyValueStore::Entries entries;
    if (store->readAll(entries) != rt::IoError::None) return;
    Record legacy;
    for (const auto& [key, bytes] : entries) {
        Value v;
        if (Amf3::decodeValue(bytes, v) == AmfError::None) legacy.set(AnyKey{key}, std::move(v));
    }
    if (data.intOf(keys::oldSharedObjectDataConvertedFlg) != 0 || legacy.intOf(keys::install) != 1)
        return;
    data.copyFrom(legacy);
    data.set(keys::oldSharedObjectDataConvertedFlg, 1);
    flush();
    FILE_STATUS = READ_OLD_RESERVE;
    isExist = true;
}

void MyFileObject::takeOverReserves() {
    Record picked;
    std::int64_t pickedTime = 0;
    bool found = false;
    for (const char* suffix : {"_reserve1", "_reserve2"}) {
        const std::string file = fileName + suffix;
        rt::FileInfo info;
        impl_->files()->stat(file, info);
        if (!info.exists) continue;
        Record r;
        int err = 0;
        std::int64_t modified = 0;
        bool ok = readRecordFile(impl_->files(), file, r, err, &modified);
        if (LESS_MEMORY_FLG) return;
        // A copy that stays on the device would be taken over again at every start, each
        // time rolling the game back to it; so only a copy that is gone counts.
        if (impl_->files()->remove(file) != rt::IoError::None) continue;
        // The later one wins; reserve1 on a tie.
        if (ok && (!found || modified > pickedTime)) {
            picked = std::move(r);
            pickedTime = modified;
            found = true;
        }
    }
    if (!found) return;
    data.copyFrom(picked);
    flush();
    FILE_STATUS = READ_OLD_RESERVE;
    isExist = true;
}

// ---- writing ----

bool MyFileObject::writePrimary(Record& r) {
    rt::PrivateFolder* files = impl_->files();
    bool ok = false;
    if (files) {
        r.set(keys::used_mfo_version_no_logx, version);
        // Nulls read as absent, and the record keeps them only so that entries held elsewhere
        // stay put (after a reset, say); the file leaves them out.
        Amf3::Bytes bytes = Amf3::encodeRecord(r, false);
        rt::FileOutcome out =
            rt::writeFileAtomically(*files, fileName + "_prim", bytes.data(), bytes.size());
        if (out.closeFailed) LESS_MEMORY_FLG = 1;
        ok = out.ok();
    }
    if (!ok) primErrorFlg = ERROR_TYPE_WRITE_Error;
    return ok;
}

bool MyFileObject::writeSecondary(const Record& r) {
    rt::KeyValueStores* stores = impl_->stores();
    std::unique_ptr<rt::KeyValueStore> store;
    if (!stores || stores->open(fileName + "_seco", false, store) != rt::IoError::None) {
        LESS_MEMORY_FLG = 1;
        secoErrorFlg = ERROR_TYPE_WRITE_Error;
        return false;
    }
    rt::KeyValueStore::Entries entries;
    for (const auto& [key, v] : r)
        if (!v.isNull()) entries.emplace(key, Amf3::encodeValue(v));
    if (store->replaceAll(entries) != rt::IoError::None) {
        secoErrorFlg = ERROR_TYPE_WRITE_Error;
        return false;
    }
    return true;
}

bool MyFileObject::writeMarker(const std::string& file) {
    rt::PrivateFolder* files = impl_->files();
    if (!files) return false;
    rt::FileOutcome r = rt::writeFileAtomically(*files, file, kMarker, sizeof kMarker);
    if (r.closeFailed) LESS_MEMORY_FLG = 1;
    return r.ok();
}

bool MyFileObject::flush() {
    if (warnIfClosed()) return false;
    if (ALERT_FLG || LESS_MEMORY_FLG || DENY_FLG) return false;
    loaded_iterator = addCount(loaded_iterator, 1);
    data.set(keys::savelastIterator, loaded_iterator);
    bool written = false;
    int channel = IGNORE_FLG;
    if (IGNORE_FLG == 0) {
        if (activationFlg == 0) {
            channel = 1;
        } else if (activationFlg == 1 || exitFlg == 1) {
            channel = 2;
        }
        if (channel != 0) LAST_WRITE_NO = channel;
    }
    if (channel == 1) written = writePrimary(data);
    if (channel == 2) written = writeSecondary(data);
    if (!written) {
        // A failed write pins every later one to the channel last chosen by the
        // activation state, so the two copies stop taking turns.
        if (IGNORE_FLG == 0) IGNORE_FLG = LAST_WRITE_NO;
        return false;
    }
    return true;
}

void MyFileObject::clear() {
    if (warnIfClosed()) return;
    if (rt::PrivateFolder* files = impl_->files()) {
        for (const char* suffix : {"_master", "_prim", "_errorlog"})
            files->remove(fileName + suffix);
    }
    if (impl_->files() && impl_->stores()) initializeStore();
}

void MyFileObject::viewAlertMessage() {
    if (warnIfClosed()) return;
    if (ALERT_FLG || !MfoAppLink::available()) return;
    ALERT_FLG = 1;
    if (!proc().dialog) proc().dialog = std::make_unique<MfoAlertDialog>();
    proc().dialog->show();
}

void MyFileObject::resetAll() {
    for (auto& [name, so] : proc().registry) {
        if (so->impl_->files() && so->impl_->stores()) {
            so->initializeStore();
        } else {
            so->data.resetTo(freshRecord());
        }
    }
}

}  // namespace ravu
