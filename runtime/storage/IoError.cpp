/*
 * Reduces errno values to the few outcomes callers tell apart and gives each outcome a fixed
 * English text.
 */
#include "runtime/storage/IoError.h"

#include <cerrno>

namespace rt {

const char* describe(IoError e) {
    switch (e) {
        case IoError::None:
            return "no error";
        case IoError::NotFound:
            return "not found";
        case IoError::EndOfFile:
            return "ended early";
        case IoError::Io:
            return "input/output error";
        case IoError::NoSpace:
            return "no space left on the device";
        case IoError::Access:
            return "permission denied";
        case IoError::Corrupt:
            return "damaged content";
        case IoError::Other:
            return "storage error";
    }
    // Reached only by a value outside the enumerators. With no default above, compilers can warn
    // about an enumerator without a text.
    return "storage error";
}

IoError ioErrorFromErrno(int err) {
    switch (err) {
        case 0:
            return IoError::None;
        case ENOENT:
            return IoError::NotFound;
        case EIO:
            return IoError::Io;
        case ENOSPC:
        case EDQUOT:
            return IoError::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS:
            return IoError::Access;
        // EndOfFile and Corrupt never come out of this mapping; an errno such as EINTR ends up as
        // Other.
        default:
            return IoError::Other;
    }
}

}  // namespace rt
