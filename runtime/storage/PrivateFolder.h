#pragma once
// The application's private storage folder: named files, read and written through handles
// so that every step (open, read, write, sync, close) can fail on its own, as it can on a
// real device. Names are plain file names inside the folder, never paths.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/storage/IoError.h"

namespace rt {

struct FileInfo {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modifiedMs = 0;  // milliseconds since the Unix epoch
};

class File {
  public:
    virtual ~File() = default;
    // Reads up to n bytes; `got` is 0 at the end of the file.
    virtual IoError read(void* buf, std::size_t n, std::size_t& got) = 0;
    // Writes up to n bytes; `put` may be less than n (a short write) without an error.
    virtual IoError write(const void* buf, std::size_t n, std::size_t& put) = 0;
    // Makes what was written durable.
    virtual IoError sync() = 0;
    // Must be called once; a handle destroyed unclosed is closed quietly.
    virtual IoError close() = 0;
};

class PrivateFolder {
  public:
    enum class Mode {
        Read,     // an existing file
        Replace,  // created, or emptied when it exists
    };
    virtual ~PrivateFolder() = default;
    virtual IoError open(const std::string& name, Mode mode, std::unique_ptr<File>& out) = 0;
    // A missing file is not an error: info.exists is false.
    virtual IoError stat(const std::string& name, FileInfo& info) = 0;
    // Replaces `to` atomically.
    virtual IoError rename(const std::string& from, const std::string& to) = 0;
    // Removing a missing file succeeds.
    virtual IoError remove(const std::string& name) = 0;
    // Makes the folder's entries (creations, renames, removals) durable.
    virtual IoError syncFolder() = 0;
};

}  // namespace rt
