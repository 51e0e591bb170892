/*
 * Moves whole files through a folder's single steps, keeping the first error as the result. Once a
 * file is open, it is closed after a failure too. A write works on a temporary name until its
 * bytes are synced and closed.
 */
#include "runtime/storage/FileOps.h"

#include <memory>

namespace rt {

FileOutcome readFile(PrivateFolder& folder, const std::string& name, std::vector<std::uint8_t>& out,
                     std::size_t limit) {
    out.clear();
    FileOutcome r;
    std::unique_ptr<File> f;
    r.error = folder.open(name, PrivateFolder::Mode::Read, f);
    if (!r.ok()) return r;
    std::uint8_t buf[8192];
    for (;;) {
        std::size_t got = 0;
        r.error = f->read(buf, sizeof buf, got);
        if (!r.ok() || got == 0) break;
        // Checked before appending, so a file of exactly limit bytes passes; on refusal, the bytes
        // read so far remain in out.
        if (out.size() + got > limit) {
            r.error = IoError::Other;
            break;
        }
        out.insert(out.end(), buf, buf + got);
    }
    // The bytes already read stand; a handle that will not close only tells the caller
    // that the device is failing.
    if (f->close() != IoError::None) r.closeFailed = true;
    return r;
}

FileOutcome writeFileAtomically(PrivateFolder& folder, const std::string& name,
                                const std::uint8_t* data, std::size_t size) {
    const std::string tmp = name + ".tmp";
    FileOutcome r;
    std::unique_ptr<File> f;
    r.error = folder.open(tmp, PrivateFolder::Mode::Replace, f);
    if (!r.ok()) return r;
    std::size_t done = 0;
    while (r.ok() && done < size) {
        std::size_t put = 0;
        r.error = f->write(data + done, size - done, put);
        // A device that takes nothing and reports nothing is full.
        if (r.ok() && put == 0) r.error = IoError::NoSpace;
        done += put;
    }
    // Must precede the rename, or a crash could leave the final name on bytes not yet stored.
    if (r.ok()) r.error = f->sync();
    if (f->close() != IoError::None) {
        r.closeFailed = true;
        if (r.ok()) r.error = IoError::Io;
    }
    if (r.ok()) r.error = folder.rename(tmp, name);
    if (r.ok()) r.error = folder.syncFolder();
    // If only the folder sync failed, the rename has already taken place, so name holds the new
    // content despite the error.
    if (!r.ok()) folder.remove(tmp);
    return r;
}

}  // namespace rt
