/*
 * Wraps a folder so that each successful sync, of a file or of the folder itself, also asks for a
 * copy to lasting storage. Both paths meet in durable(); reads and writes pass straight through.
 */
#include "hosts/web/SyncedFolder.h"

namespace rt {

namespace {

class SyncedFile : public File {
  public:
    SyncedFile(std::unique_ptr<File> inner, std::function<IoError(IoError)> durable)
        : inner_(std::move(inner)), durable_(std::move(durable)) {}
    IoError read(void* buf, std::size_t n, std::size_t& got) override {
        return inner_->read(buf, n, got);
    }
    IoError write(const void* buf, std::size_t n, std::size_t& put) override {
        return inner_->write(buf, n, put);
    }
    IoError sync() override { return durable_(inner_->sync()); }
    IoError close() override { return inner_->close(); }

  private:
    std::unique_ptr<File> inner_;
    std::function<IoError(IoError)> durable_;
};

}  // namespace

// A local failure is returned as it is and requests no copy. lastOk_ is read after the request, so
// a copy that fails at once already counts.
IoError SyncedFolder::durable(IoError local) {
    if (local != IoError::None) return local;
    if (persist_) persist_();
    return lastOk_ ? IoError::None : IoError::Io;
}

IoError SyncedFolder::open(const std::string& name, Mode mode, std::unique_ptr<File>& out) {
    std::unique_ptr<File> inner;
    const IoError e = inner_->open(name, mode, inner);
    if (e != IoError::None) return e;
    // The file calls back into this folder, which must therefore outlive it.
    out = std::make_unique<SyncedFile>(std::move(inner), [this](IoError l) { return durable(l); });
    return IoError::None;
}

IoError SyncedFolder::syncFolder() {
    return durable(inner_->syncFolder());
}

}  // namespace rt
