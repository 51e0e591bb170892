#include "hosts/web/WebAssetSource.h"

#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rt {

namespace {

constexpr std::string_view kZoomFolder = "art/zoom/";

// The game reads assets synchronously. A synchronous request is the one way to wait for
// the server without giving the frame back to the browser; the bytes come as text with one
// character per byte.
// clang-format off
EM_JS(int, ravun_fetch_asset, (const char* path, unsigned char** out), {
    var xhr = new XMLHttpRequest();
    var url = (Module.ravunAssetBase || "assets/") + UTF8ToString(path);
    try {
        xhr.open("GET", url, false);
        xhr.overrideMimeType("text/plain; charset=x-user-defined");
        xhr.send(null);
    } catch (e) {
        return -1;
    }
    if (xhr.status !== 200 && xhr.status !== 0) return -1;
    var s = xhr.responseText;
    var n = s.length;
    var p = _malloc(n || 1);
    for (var i = 0; i < n; i++) HEAPU8[p + i] = s.charCodeAt(i) & 0xff;
    HEAPU32[out >> 2] = p;
    return n;
});
// clang-format on

// The same request without waiting: the bytes come to ravun_asset_arrived() with the id.
// clang-format off
EM_JS(void, ravun_fetch_asset_later, (double id, const char* path), {
    var url = (Module.ravunAssetBase || "assets/") + UTF8ToString(path);
    function arrive(bytes) {
        var n = bytes ? bytes.length : -1;
        var p = _malloc(n > 0 ? n : 1);
        if (n > 0) HEAPU8.set(bytes, p);
        _ravun_asset_arrived(id, p, n);
        _free(p);
    }
    fetch(url)
        .then(function(res) { return res.ok ? res.arrayBuffer() : null; })
        .then(function(b) { arrive(b ? new Uint8Array(b) : null); },
              function() { arrive(null); });
});
// clang-format on

std::map<double, AssetSource::Arrival>& waiting() {
    static std::map<double, AssetSource::Arrival> w;
    return w;
}

std::optional<std::vector<std::uint8_t>> readLocal(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

WebAssetSource::WebAssetSource(std::string root, int scale) : root_(std::move(root)) {
    std::ifstream in(root_ + "/index@" + std::to_string(scale) + "x.txt");
    std::string line;
    while (std::getline(in, line)) {
        // Paths have no spaces; a PNG's line ends in its width and height.
        std::istringstream fields(line);
        std::string path;
        Entry e;
        if (!(fields >> path >> e.bytes)) continue;
        if (!(fields >> e.width >> e.height) || e.width <= 0 || e.height <= 0)
            e.width = e.height = 0;
        files_[path] = e;
    }
}

bool WebAssetSource::exists(std::string_view path) const {
    return files_.find(path) != files_.end();
}

std::optional<std::vector<std::uint8_t>> WebAssetSource::read(std::string_view path) const {
    // The zoom's pictures are listed in a file of their own, fetched when first zoomed.
    if (!exists(path) && path.rfind(kZoomFolder, 0) != 0) return std::nullopt;
    const std::string p(path);
    if (auto local = readLocal(root_ + "/" + p)) return local;
    unsigned char* bytes = nullptr;
    const int n = ravun_fetch_asset(p.c_str(), &bytes);
    if (n < 0) return std::nullopt;
    std::vector<std::uint8_t> out(bytes, bytes + n);
    std::free(bytes);
    ++fetched_;
    fetchedBytes_ += std::size_t(n);
    return out;
}

std::optional<AssetSource::PictureSize> WebAssetSource::pictureSize(std::string_view path) const {
    const auto it = files_.find(path);
    if (it == files_.end() || it->second.width == 0) return std::nullopt;
    return PictureSize{it->second.width, it->second.height};
}

bool WebAssetSource::readLater(std::string_view path, Arrival done) const {
    if (!exists(path) && path.rfind(kZoomFolder, 0) != 0) return false;
    const std::string p(path);
    // What the page keeps itself (offline) is read at once.
    if (std::ifstream(root_ + "/" + p)) return false;
    static double next = 0;
    const double id = ++next;
    waiting()[id] = std::move(done);
    ++fetched_;
    ravun_fetch_asset_later(id, p.c_str());
    return true;
}

std::vector<std::string> WebAssetSource::list(std::string_view folder) const {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto it = files_.lower_bound(prefix); it != files_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        const std::string rest = it->first.substr(prefix.size());
        if (rest.find('/') == std::string::npos) out.push_back(rest);
    }
    return out;
}

}  // namespace rt

extern "C" EMSCRIPTEN_KEEPALIVE void ravun_asset_arrived(double id, const unsigned char* bytes,
                                                         int n) {
    auto& w = rt::waiting();
    auto it = w.find(id);
    if (it == w.end()) return;
    rt::AssetSource::Arrival done = std::move(it->second);
    w.erase(it);
    if (n < 0)
        done(std::nullopt);
    else
        done(std::vector<std::uint8_t>(bytes, bytes + n));
}
