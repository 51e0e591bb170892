#pragma once
// The private folder of the page: files in the browser's memory file system, copied into
// IndexedDB whenever the game makes something durable. IndexedDB only answers later, so a
// sync cannot wait for it: a sync hands the folder to the browser and reports how the last
// copy that the browser finished went. A failing IndexedDB (full, refused, gone) is so seen
// by the flush after the one that met it; the key/value store beside it is written at once.
#include <functional>
#include <memory>

#include "runtime/storage/PrivateFolder.h"

namespace rt {

class SyncedFolder : public PrivateFolder {
  public:
    // persist asks the browser to copy the folder; it may coalesce requests.
    SyncedFolder(std::shared_ptr<PrivateFolder> inner, std::function<void()> persist)
        : inner_(std::move(inner)), persist_(std::move(persist)) {}

    IoError open(const std::string& name, Mode mode, std::unique_ptr<File>& out) override;
    IoError stat(const std::string& name, FileInfo& info) override {
        return inner_->stat(name, info);
    }
    IoError rename(const std::string& from, const std::string& to) override {
        return inner_->rename(from, to);
    }
    IoError remove(const std::string& name) override { return inner_->remove(name); }
    IoError syncFolder() override;

    // The browser's answer to the last copy.
    void persisted(bool ok) { lastOk_ = ok; }
    bool lastPersistOk() const { return lastOk_; }

  private:
    IoError durable(IoError local);

    std::shared_ptr<PrivateFolder> inner_;
    std::function<void()> persist_;
    bool lastOk_ = true;
};

}  // namespace rt
