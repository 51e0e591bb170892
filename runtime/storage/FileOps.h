#pragma once
// Whole-file reads and safe whole-file writes on a private folder, built from its single
// steps so that a fault in any one of them is seen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/storage/PrivateFolder.h"

namespace rt {

struct FileOutcome {
    IoError error = IoError::None;
    // The file could not be closed: on a phone that means the device is out of storage.
    // A write with a failed close has failed; the bytes of a read are still complete.
    bool closeFailed = false;
    bool ok() const { return error == IoError::None; }
};

// Reads the whole file. Files above `limit` bytes are refused (IoError::Other).
FileOutcome readFile(PrivateFolder& folder, const std::string& name, std::vector<std::uint8_t>& out,
                     std::size_t limit = 16u << 20);

// Writes the file so that a crash at any moment leaves either the old or the new content:
// the bytes go to name + ".tmp", which is synced, closed and renamed over `name`, and then
// the folder is synced.
FileOutcome writeFileAtomically(PrivateFolder& folder, const std::string& name,
                                const std::uint8_t* data, std::size_t size);

}  // namespace rt
