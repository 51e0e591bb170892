#pragma once
// How a storage operation ended.
namespace rt {

enum class IoError {
    None,
    NotFound,   // no such file or store
    EndOfFile,  // the data ended early
    Io,         // EIO: the device failed
    NoSpace,    // ENOSPC / EDQUOT: the device is full
    Access,     // EACCES / EPERM / EROFS: not allowed
    Corrupt,    // the content is not what it should be (a damaged store file)
    Other,
};

const char* describe(IoError e);
// Maps an errno value.
IoError ioErrorFromErrno(int err);

}  // namespace rt
