/*
 * Serves asset bytes and names from one folder on disk. Lookups pass their relative path through
 * inside() before full() joins it to dir_, so an absolute path or one with ".." never gets that
 * far. read() starts with exists(), so a refused path, a folder and a missing file alike give
 * nullopt.
 */
#include "hosts/files/FolderAssetSource.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace rt {
namespace fs = std::filesystem;

namespace {

std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

// A path that stays inside the folder: relative, with no "." or ".." steps.
bool inside(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos)
        return false;
    // The loop still runs at start == size, to see the empty step after a trailing slash: "a/"
    // reaches start 2 and is refused, while "a/b" ends at start 4, past its size of 3.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string FolderAssetSource::defaultDir() {
    if (const char* env = std::getenv("RAVU_ASSET_DIR"); env && *env) return env;
    std::string exe = executableDir();
    if (exe.empty()) return "assets";
    // exe is already a folder, so base is the one above it: /opt/game/bin/run gives /opt/game.
    fs::path base = fs::path(exe).parent_path();
    for (const fs::path& p : {base / "assets", base / "share" / "ravun" / "assets"}) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) return p.string();
    }
    return (base / "assets").string();
}

std::string FolderAssetSource::full(std::string_view path) const {
    return dir_ + "/" + std::string(path);
}

bool FolderAssetSource::exists(std::string_view path) const {
    if (!inside(path)) return false;
    std::error_code ec;
    return fs::is_regular_file(full(path), ec);
}

std::optional<std::vector<std::uint8_t>> FolderAssetSource::read(std::string_view path) const {
    if (!exists(path)) return std::nullopt;
    std::FILE* f = std::fopen(full(path).c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[1 << 16];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(chunk, 1, sizeof chunk, f);
        bytes.insert(bytes.end(), chunk, chunk + n);
        // A short read is the end or an error, and ferror() tells which; a file of exactly 65536
        // bytes takes a second read of 0.
        if (n < sizeof chunk) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) return std::nullopt;
    return bytes;
}

std::vector<std::string> FolderAssetSource::list(std::string_view folder) const {
    std::vector<std::string> out;
    if (!inside(folder)) return out;
    std::error_code ec;
    fs::directory_iterator it(full(folder), ec), end;
    // A folder that cannot be opened gives an empty list; an error midway keeps the names found so
    // far.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (it->is_regular_file(fe)) out.push_back(it->path().filename().string());
    }
    return out;
}

}  // namespace rt
