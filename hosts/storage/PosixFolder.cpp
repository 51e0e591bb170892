/*
 * Gives access to the files of a single folder by bare name, over POSIX calls. create() makes the
 * folder and returns null if it can't; after that each operation on a named file checks the name
 * before touching the disk and reports failures as IoError values made from errno. open() hands
 * out a file object that owns its descriptor. To replace a file so that it survives a power cut,
 * write and sync a new one, rename it over the old and then call syncFolder().
 */
#include "hosts/storage/PosixFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rt {

namespace {

// A read or a write, called again while a signal cuts it short; done is how many bytes moved.
template <class Call>
IoError untilDone(std::size_t& done, Call call) {
    done = 0;
    for (;;) {
        const ssize_t r = call();
        if (r >= 0) {
            // A short count is still a success, so a caller with more to write must call again
            // with the rest. For a read of a nonzero size, 0 is the end of the file.
            done = static_cast<std::size_t>(r);
            return IoError::None;
        }
        if (errno != EINTR) return ioErrorFromErrno(errno);
    }
}

class PosixFile : public File {
  public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override {
        // Covers a file dropped without close(); an error here goes unreported, so a writer that
        // cares calls close() itself.
        if (fd_ >= 0) ::close(fd_);
    }

    IoError read(void* buf, std::size_t n, std::size_t& got) override {
        return untilDone(got, [&] { return ::read(fd_, buf, n); });
    }
    IoError write(const void* buf, std::size_t n, std::size_t& put) override {
        return untilDone(put, [&] { return ::write(fd_, buf, n); });
    }
    IoError sync() override { return ::fsync(fd_) == 0 ? IoError::None : ioErrorFromErrno(errno); }
    IoError close() override {
        int fd = fd_;
        // Cleared before the call so that the destructor can't close the same number again, even
        // when close reports an error.
        fd_ = -1;
        // Retrying close after EINTR would risk closing a descriptor reused meanwhile.
        return ::close(fd) == 0 || errno == EINTR ? IoError::None : ioErrorFromErrno(errno);
    }

  private:
    int fd_;
};

// Works from the innermost folder outwards until one exists, then creates on the way back: for
// a/b/c with only a present, it makes a/b and then a/b/c. Something at the path that isn't a
// folder gives Other.
IoError makeFolders(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? IoError::None : IoError::Other;
    auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        if (IoError e = makeFolders(path.substr(0, slash)); e != IoError::None) return e;
    }
    // EEXIST is accepted because another process may create the folder after the check above, and
    // because a path ending in a slash has already been made by the inner call.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return ioErrorFromErrno(errno);
    return IoError::None;
}

}  // namespace

// The mode is set even on a folder that was there before, since mkdir's mode applies only to new
// ones. err may be null.
std::shared_ptr<PosixFolder> PosixFolder::create(const std::string& path, IoError* err) {
    IoError e = path.empty() ? IoError::NotFound : makeFolders(path);
    // The record is the player's alone.
    if (e == IoError::None && ::chmod(path.c_str(), 0700) != 0) e = ioErrorFromErrno(errno);
    if (err) *err = e;
    if (e != IoError::None) return nullptr;
    return std::shared_ptr<PosixFolder>(new PosixFolder(path));
}

std::string PosixFolder::defaultPath() {
    // No organisation folder: the game's files sit directly in <data home>/ravu.
    char* p = SDL_GetPrefPath("", "ravu");
    // An empty path reports the failure; create() answers it with NotFound.
    if (!p) return {};
    std::string path(p);
    SDL_free(p);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A name must be a single path component, so that it can't lead out of the folder. An embedded
// zero is refused because c_str() would end there and another file would be meant.
bool PosixFolder::validName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\0') return false;
    return true;
}

IoError PosixFolder::open(const std::string& name, Mode mode, std::unique_ptr<File>& out) {
    out.reset();
    if (!validName(name)) return IoError::Access;
    // Opening for writing empties an existing file at once, before the first write.
    int flags = mode == Mode::Read ? O_RDONLY : (O_WRONLY | O_CREAT | O_TRUNC);
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started later. The 0600 counts only when
        // the file is created.
        fd = ::open(full(name).c_str(), flags | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return ioErrorFromErrno(errno);
    out = std::make_unique<PosixFile>(fd);
    return IoError::None;
}

// A missing file is not an error: the result is None with info.exists false.
IoError PosixFolder::stat(const std::string& name, FileInfo& info) {
    info = FileInfo{};
    if (!validName(name)) return IoError::Access;
    struct stat st;
    if (::stat(full(name).c_str(), &st) != 0)
        return errno == ENOENT ? IoError::None : ioErrorFromErrno(errno);
    info.exists = true;
    info.size = static_cast<std::uint64_t>(st.st_size);
    // Whole milliseconds: 12 s and 345678901 ns give 12345.
    info.modifiedMs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return IoError::None;
}

IoError PosixFolder::rename(const std::string& from, const std::string& to) {
    if (!validName(from) || !validName(to)) return IoError::Access;
    // An existing target is replaced in one step, so its name refers to either the old file or the
    // new one.
    return ::rename(full(from).c_str(), full(to).c_str()) == 0 ? IoError::None
                                                               : ioErrorFromErrno(errno);
}

IoError PosixFolder::remove(const std::string& name) {
    if (!validName(name)) return IoError::Access;
    // A file that is already gone counts as removed, so repeating the call does no harm.
    if (::unlink(full(name).c_str()) == 0 || errno == ENOENT) return IoError::None;
    return ioErrorFromErrno(errno);
}

// Syncing a file doesn't ensure that its folder entry is on disk; new names, renames and removals
// need the folder itself synced.
IoError PosixFolder::syncFolder() {
    int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ioErrorFromErrno(errno);
    // The result is taken before the descriptor is closed, as close may change errno.
    IoError e = ::fsync(fd) == 0 ? IoError::None : ioErrorFromErrno(errno);
    ::close(fd);
    return e;
}

}  // namespace rt
