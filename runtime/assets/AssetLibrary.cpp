#include "runtime/assets/AssetLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/assets/AssetSpec.h"

namespace rt {
namespace fs = std::filesystem;

namespace {

std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

bool isFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isDir(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Asset names become file names: keep them to one plain path component.
bool plainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

const char* subdir(AssetLibrary::Kind k) {
    switch (k) {
        case AssetLibrary::Kind::Picture:
            return "art";
        case AssetLibrary::Kind::Layout:
            return "layouts";
        case AssetLibrary::Kind::Clip:
            return "clips";
        case AssetLibrary::Kind::Sound:
            return "sound";
    }
    return "";
}

std::string readText(const std::string& path, const std::string& rel) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(rel, "", "cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

AssetLibrary::AssetLibrary(std::string dir, int pictureScale)
    : dir_(std::move(dir)), scale_(pictureScale >= 2 ? 2 : 1) {}

AssetLibrary::~AssetLibrary() = default;

std::string AssetLibrary::defaultDir() {
    if (const char* env = std::getenv("RAVU_ASSET_DIR"); env && *env) return env;
    std::string exe = executableDir();
    if (exe.empty()) return "assets";
    fs::path base = fs::path(exe).parent_path();
    for (fs::path p : {base / "assets", base / "share" / "ravun" / "assets"})
        if (isDir(p.string())) return p.string();
    return (base / "assets").string();
}

std::string AssetLibrary::pictureFile(std::string_view name, int scale) const {
    return dir_ + "/art/" + std::string(name) + (scale == 2 ? "@2x.png" : "@1x.png");
}

bool AssetLibrary::has(Kind kind, std::string_view name) const {
    if (!plainName(name)) return false;
    std::string n(name);
    switch (kind) {
        case Kind::Picture:
            return pictures_.count(n) || isFile(pictureFile(n, 1)) || isFile(pictureFile(n, 2));
        case Kind::Layout:
            return layouts_.count(n) || isFile(dir_ + "/layouts/" + n + ".json");
        case Kind::Clip:
            return clips_.count(n) || isFile(dir_ + "/clips/" + n + ".json");
        case Kind::Sound:
            return isFile(dir_ + "/sound/" + n + ".ogg") || isFile(dir_ + "/sound/" + n + ".wav");
    }
    return false;
}

bool AssetLibrary::has(std::string_view name) const {
    for (Kind k : {Kind::Picture, Kind::Layout, Kind::Clip, Kind::Sound})
        if (has(k, name)) return true;
    return false;
}

std::vector<std::string> AssetLibrary::names(Kind kind) const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(dir_ + "/" + subdir(kind), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string f = it->path().filename().string();
        auto cut = [&](std::string_view suffix) {
            if (f.size() > suffix.size() &&
                f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0) {
                out.push_back(f.substr(0, f.size() - suffix.size()));
                return true;
            }
            return false;
        };
        switch (kind) {
            case Kind::Picture:
                if (!cut("@1x.png")) cut("@2x.png");
                break;
            case Kind::Layout:
            case Kind::Clip:
                cut(".json");
                break;
            case Kind::Sound:
                if (!cut(".ogg")) cut(".wav");
                break;
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string AssetLibrary::soundFile(const std::string& name) const {
    if (plainName(name)) {
        for (const char* ext : {".ogg", ".wav"})
            if (std::string p = dir_ + "/sound/" + name + ext; isFile(p)) return p;
    }
    throw AssetError("sound/" + name + ".ogg", "", "missing sound \"" + name + "\"");
}

std::shared_ptr<const ElementSpec> AssetLibrary::layoutSpec(const std::string& name) {
    if (auto it = layouts_.find(name); it != layouts_.end()) return it->second;
    std::string rel = "layouts/" + name + ".json";
    if (!plainName(name) || !isFile(dir_ + "/" + rel))
        throw AssetError(rel, "", "missing layout \"" + name + "\"");
    auto spec = std::make_shared<const ElementSpec>(
        parseLayout(readText(dir_ + "/" + rel, rel), rel, name));
    layouts_[name] = spec;
    return spec;
}

std::shared_ptr<const ClipSpec> AssetLibrary::clipSpec(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::string rel = "clips/" + name + ".json";
    if (!plainName(name) || !isFile(dir_ + "/" + rel))
        throw AssetError(rel, "", "missing clip \"" + name + "\"");
    auto spec =
        std::make_shared<const ClipSpec>(parseClip(readText(dir_ + "/" + rel, rel), rel, name));
    clips_[name] = spec;
    return spec;
}

// Every picture, clip and layout an element tree names must exist and parse; includes and
// nested clips must not lead back to themselves (that would build forever).
void AssetLibrary::checkRefs(const ElementSpec& e, const std::string& file,
                             std::vector<std::string>& stack) {
    auto missing = [&](const char* what) {
        throw AssetError(file, e.path, std::string("unknown ") + what + " \"" + e.ref + "\"");
    };
    auto nested = [&](const std::string& key, auto&& spec) {
        if (std::find(stack.begin(), stack.end(), key) != stack.end())
            throw AssetError(file, e.path, "\"" + e.ref + "\" includes itself");
        stack.push_back(key);
        spec();
        stack.pop_back();
    };
    switch (e.kind) {
        case ElementKind::Picture:
            if (!has(Kind::Picture, e.ref)) missing("picture");
            break;
        case ElementKind::Clip:
            if (!has(Kind::Clip, e.ref)) missing("clip");
            nested("clip:" + e.ref, [&] {
                auto c = clipSpec(e.ref);
                checkRefs(c->root, "clips/" + e.ref + ".json", stack);
            });
            break;
        case ElementKind::Layout:
            if (!has(Kind::Layout, e.ref)) missing("layout");
            nested("layout:" + e.ref, [&] {
                auto l = layoutSpec(e.ref);
                checkRefs(*l, "layouts/" + e.ref + ".json", stack);
            });
            break;
        default:
            break;
    }
    for (const ElementSpec& c : e.children) checkRefs(c, file, stack);
}

void AssetLibrary::preload(Kind kind, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        std::vector<std::string> stack;
        switch (kind) {
            case Kind::Picture:
                if (!has(Kind::Picture, n))
                    throw AssetError("art/" + n + "@1x.png", "", "missing picture \"" + n + "\"");
                break;
            case Kind::Layout:
                stack.push_back("layout:" + n);
                checkRefs(*layoutSpec(n), "layouts/" + n + ".json", stack);
                break;
            case Kind::Clip:
                stack.push_back("clip:" + n);
                checkRefs(clipSpec(n)->root, "clips/" + n + ".json", stack);
                break;
            case Kind::Sound:
                soundFile(n);
                break;
        }
    }
}

void AssetLibrary::checkAll() {
    preload(Kind::Layout, names(Kind::Layout));
    preload(Kind::Clip, names(Kind::Clip));
}

}  // namespace rt
