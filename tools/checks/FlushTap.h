/*
 * Decorates a folder and a store provider so that a callback runs inside the very call that
 * completed a write, after the inner port returned None. Results and error codes pass back
 * unchanged. The folder recognises the copy by the target name of a rename; the stores hand out a
 * wrapped store for the secondary name and the plain one for other names.
 */
#pragma once
// Storage ports that pass everything through to the real ones and say when a copy of the
// saved record has reached the folder: the primary file renamed into place, or the secondary
// store committed. The checks read every flush back at that moment.
#include <functional>
#include <memory>
#include <string>

#include "runtime/storage/KeyValueStores.h"
#include "runtime/storage/PrivateFolder.h"

namespace ravu {

using CopyWritten = std::function<void()>;

class TappedFolder : public rt::PrivateFolder {
  public:
    TappedFolder(std::shared_ptr<rt::PrivateFolder> inner, std::string primaryName,
                 CopyWritten written)
        : inner_(std::move(inner)),
          primary_(std::move(primaryName)),
          written_(std::move(written)) {}
    rt::IoError open(const std::string& name, Mode mode, std::unique_ptr<rt::File>& out) override {
        return inner_->open(name, mode, out);
    }
    rt::IoError stat(const std::string& name, rt::FileInfo& info) override {
        return inner_->stat(name, info);
    }
    // `from` plays no part: data written under another name goes unreported until it is renamed to
    // the primary name. The callback runs before this returns, so the code that flushes is still
    // in the middle of its work.
    rt::IoError rename(const std::string& from, const std::string& to) override {
        const rt::IoError e = inner_->rename(from, to);
        if (e == rt::IoError::None && to == primary_ && written_) written_();
        return e;
    }
    rt::IoError remove(const std::string& name) override { return inner_->remove(name); }
    rt::IoError syncFolder() override { return inner_->syncFolder(); }

  private:
    std::shared_ptr<rt::PrivateFolder> inner_;
    std::string primary_;
    CopyWritten written_;
};

class TappedStores : public rt::KeyValueStores {
  public:
    TappedStores(std::shared_ptr<rt::KeyValueStores> inner, std::string secondaryName,
                 CopyWritten written)
        : inner_(std::move(inner)),
          secondary_(std::move(secondaryName)),
          written_(std::move(written)) {}
    rt::IoError open(const std::string& name, bool readOnly,
                     std::unique_ptr<rt::KeyValueStore>& out) override {
        std::unique_ptr<rt::KeyValueStore> real;
        const rt::IoError e = inner_->open(name, readOnly, real);
        // On failure `out` stays as the caller passed it.
        if (e != rt::IoError::None) return e;
        if (name != secondary_) {
            out = std::move(real);
            return e;
        }
        // The wrapper owns the real store and a copy of the callback, so it keeps no link to this
        // object.
        out = std::make_unique<Store>(std::move(real), written_);
        return e;
    }

  private:
    class Store : public rt::KeyValueStore {
      public:
        Store(std::unique_ptr<rt::KeyValueStore> inner, CopyWritten written)
            : inner_(std::move(inner)), written_(std::move(written)) {}
        rt::IoError readAll(Entries& out) override { return inner_->readAll(out); }
        // A failed replacement is not reported to the callback. An empty callback is skipped,
        // since calling an empty std::function throws.
        rt::IoError replaceAll(const Entries& entries) override {
            const rt::IoError e = inner_->replaceAll(entries);
            if (e == rt::IoError::None && written_) written_();
            return e;
        }

      private:
        std::unique_ptr<rt::KeyValueStore> inner_;
        CopyWritten written_;
    };
    std::shared_ptr<rt::KeyValueStores> inner_;
    std::string secondary_;
    CopyWritten written_;
};

}  // namespace ravu
