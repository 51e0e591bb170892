#pragma once
// The private folder on a POSIX file system.
#include <memory>
#include <string>

#include "runtime/storage/PrivateFolder.h"

namespace rt {

class PosixFolder : public PrivateFolder {
  public:
    // Opens the folder at `path`, creating it (and its parents) owner-only when missing.
    // Null when it cannot be created or is not a folder; `err` tells why.
    static std::shared_ptr<PosixFolder> create(const std::string& path, IoError* err = nullptr);

    // The game's own folder: the per-user data folder of the platform (on Linux the XDG
    // data home), as SDL names it. Empty when the platform has none.
    static std::string defaultPath();

    const std::string& path() const { return path_; }

    IoError open(const std::string& name, Mode mode, std::unique_ptr<File>& out) override;
    IoError stat(const std::string& name, FileInfo& info) override;
    IoError rename(const std::string& from, const std::string& to) override;
    IoError remove(const std::string& name) override;
    IoError syncFolder() override;

    // File names are plain names inside the folder: no separators, no "." or "..".
    static bool validName(const std::string& name);

  private:
    explicit PosixFolder(std::string path) : path_(std::move(path)) {}
    std::string full(const std::string& name) const { return path_ + "/" + name; }
    std::string path_;
};

}  // namespace rt
