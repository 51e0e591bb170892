// ravu-gallery: shows any picture, clip (at any frame) or layout of the asset library in a
// window, or writes it to a PNG without one. It is how art is reviewed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "hosts/desktop/DesktopHost.h"
#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/HeadlessRender.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "hosts/sdl/SdlWindow.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "tools/gallery/Gallery.h"

namespace {

using Kind = rt::AssetLibrary::Kind;

// Filled by parse. Empty texts mean the option was not given, and frame 0 means a clip plays
// instead of being stopped.
struct Options {
    std::string name;
    std::string png;
    std::string kind;
    int frame = 0;
    int scale = 1;
    bool list = false;
    bool check = false;
};

void usage() {
    std::fputs(
        "usage: ravu-gallery [NAME] [--frame N] [--kind picture|clip|layout]\n"
        "                    [--png OUT.png [--scale 1|2]] [--list] [--check]\n"
        "  NAME      a layout, clip or picture of the asset folder ($RAVU_ASSET_DIR)\n"
        "  --frame   show a clip stopped at frame N (default: playing)\n"
        "  --png     write the stage to a PNG instead of opening a window\n"
        "  --list    print every asset the gallery can show\n"
        "  --check   parse and check every layout and clip, load every picture\n"
        "In the window: Left/Right the previous/next asset, Up/Down a clip's frame,\n"
        "Space plays or stops a clip, F11 fullscreen.\n",
        stderr);
}

// Returns false for anything it cannot take, and for -h and --help as well, so in each of these
// cases main prints the usage and returns 2. Only one NAME is accepted; a second one ends the
// parse.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value so that the loop does not read it again as an option. The value
        // is taken as it stands, even when it starts with a dash; null means the arguments ran
        // out.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--png") {
            const char* v = value();
            if (!v) return false;
            o.png = v;
        } else if (a == "--frame" || a == "--scale") {
            const char* v = value();
            if (!v) return false;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            // A rest after the digits is refused, so "12x" fails at the x. An empty argument has
            // no rest but yields 0 and fails n < 1. The upper limit keeps the cast to int within
            // range.
            if (*end || n < 1 || n > 1000000) return false;
            (a == "--frame" ? o.frame : o.scale) = static_cast<int>(n);
        } else if (a == "--kind") {
            const char* v = value();
            if (!v) return false;
            o.kind = v;
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "-h" || a == "--help" || a.empty() || a[0] == '-' || !o.name.empty()) {
            return false;
        } else {
            o.name = a;
        }
    }
    // --scale shares its number check with --frame, so its narrower range is tested here, after
    // the last argument has been read.
    return o.scale == 1 || o.scale == 2;
}

// With --kind only that kind is searched. A kind that is none of the three finds nothing, so the
// caller reports it in the same way as an unknown name.
std::optional<ravu::Gallery::Entry> lookup(const ravu::Gallery& g, const Options& o) {
    if (o.kind.empty()) return g.find(o.name);
    for (Kind k : {Kind::Layout, Kind::Clip, Kind::Picture})
        if (o.kind == ravu::Gallery::kindName(k)) return g.find(k, o.name);
    return std::nullopt;
}

int writePng(const Options& o) {
    // One scale goes to the library, the text and the render alike. The library is shared because
    // the application's ports hold it beside the gallery's reference.
    auto assets = std::make_shared<rt::AssetLibrary>(
        rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()), o.scale);
    ravu::Gallery gallery(*assets);
    auto entry = lookup(gallery, o);
    if (!entry) {
        std::fprintf(stderr, "ravu-gallery: no asset named \"%s\"\n", o.name.c_str());
        // Status 2 stands for a request that names nothing, 1 for a PNG that could not be written.
        return 2;
    }
    rt::Application app;
    app.ports().assets = assets;
    app.ports().text = std::make_shared<rt::SdlTextRasterizer>();
    app.setTextScale(o.scale);
    app.root().addChild(gallery.show(*entry, o.frame));
    rt::HeadlessRender render(o.scale);
    render.render(app.stage());
    if (!render.writePng(o.png)) {
        std::fprintf(stderr, "ravu-gallery: cannot write %s: %s\n", o.png.c_str(), SDL_GetError());
        return 1;
    }
    return 0;
}

// The window: one asset at a time, switched with the arrow keys.
struct Browser {
    // Held by reference, so the host has to outlive the browser; openWindow declares it first for
    // that order.
    rt::DesktopHost& host;
    ravu::Gallery gallery;
    std::vector<ravu::Gallery::Entry> entries;
    size_t index = 0;
    // 0 lets a clip play, any other value is the 1-based frame it is stopped at. Moving to another
    // entry sets it back to 0.
    int frame = 0;
    // The node now on the application's root, kept so that the next show() can take it off again;
    // null while there is nothing to show.
    std::shared_ptr<rt::Node> shown;

    Browser(rt::DesktopHost& h, rt::AssetLibrary& assets) : host(h), gallery(assets) {
        entries = gallery.entries();
    }

    // Builds the node anew from index and frame, so key() only has to change those two and call
    // this. The old node leaves the root first, otherwise the assets would pile up on top of each
    // other.
    void show() {
        if (shown) shown->removeFromParent();
        shown.reset();
        if (entries.empty()) {
            SDL_SetWindowTitle(host.window().window(), "Ravun gallery: no assets");
            return;
        }
        const auto& e = entries[index];
        shown = gallery.show(e, frame);
        host.app().root().addChild(shown);
        std::string title = "Ravun gallery: " + std::string(ravu::Gallery::kindName(e.kind)) + " " +
                            e.name + "  (" + std::to_string(index + 1) + "/" +
                            std::to_string(entries.size()) + ")";
        // Read once, right after the node is built, so the number of a playing clip does not
        // advance in the title.
        if (auto c = clip())
            title += "  frame " + std::to_string(c->currentFrame()) + "/" +
                     std::to_string(c->totalFrames());
        SDL_SetWindowTitle(host.window().window(), title.c_str());
    }

    // The clip on show, or null. It relies on Gallery::show putting a clip as the first child of a
    // wrapping node. The kind is tested first because a layout has children of its own, and one of
    // them could be a clip.
    std::shared_ptr<rt::Clip> clip() const {
        if (!shown || entries.empty() || entries[index].kind != Kind::Clip) return nullptr;
        return shown->numChildren() ? std::dynamic_pointer_cast<rt::Clip>(shown->childAt(0))
                                    : nullptr;
    }

    void key(SDL_Keycode k) {
        if (entries.empty()) return;
        auto c = clip();
        switch (k) {
            case SDLK_RIGHT:
                // Wraps from the last entry to the first: with 5 entries, (4 + 1) % 5 = 0.
                index = (index + 1) % entries.size();
                frame = 0;
                break;
            case SDLK_LEFT:
                // The size is added before the 1 is taken off because index is unsigned and must
                // not drop below zero: with 5 entries, (0 + 5 - 1) % 5 = 4.
                index = (index + entries.size() - 1) % entries.size();
                frame = 0;
                break;
            case SDLK_UP:
            case SDLK_DOWN:
                if (!c) return;
                // Counts from the frame the clip is at now, so stepping also stops a playing clip.
                // At frame 7 of 7, Up stays at 7; at frame 1, Down stays at 1, never reaching the
                // 0 that means playing.
                frame =
                    std::clamp(c->currentFrame() + (k == SDLK_UP ? 1 : -1), 1, c->totalFrames());
                break;
            case SDLK_SPACE:
                if (!c) return;
                // Stopping keeps the current frame. Playing again goes through a fresh clip, so it
                // starts from the beginning and not from where it stood.
                frame = frame == 0 ? c->currentFrame() : 0;
                break;
            default:
                // Other keys leave here without show(), which would restart a playing clip.
                return;
        }
        show();
    }

    // Static because SDL takes a plain function pointer; the browser travels in the user data.
    // Repeats of a held key are skipped, so one press is one step. SDL ignores what an event watch
    // returns.
    static int watch(void* self, SDL_Event* e) {
        if (e->type == SDL_KEYDOWN && !e->key.repeat)
            static_cast<Browser*>(self)->key(e->key.keysym.sym);
        return 0;
    }
};

int openWindow(const Options& o) {
    rt::DesktopHost host("Ravun gallery");
    auto& assets = *host.app().ports().assets;
    Browser browser(host, assets);
    if (!o.name.empty()) {
        auto entry = lookup(browser.gallery, o);
        if (!entry) {
            std::fprintf(stderr, "ravu-gallery: no asset named \"%s\"\n", o.name.c_str());
            return 2;
        }
        // Turns the entry found into its place in the list, from which the arrow keys go on. The
        // kind is compared too, since a layout, a clip and a picture may share a name.
        for (size_t i = 0; i < browser.entries.size(); ++i)
            if (browser.entries[i].kind == entry->kind && browser.entries[i].name == entry->name)
                browser.index = i;
        browser.frame = o.frame;
    }
    // The watch holds a raw pointer to a local object, so it is removed when run returns, before
    // the browser goes away.
    SDL_AddEventWatch(&Browser::watch, &browser);
    int code = host.run([&] { browser.show(); });
    SDL_DelEventWatch(&Browser::watch, &browser);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // --png needs a NAME, as there is no window in which to pick an asset.
    if (!parse(argc, argv, o) || (!o.png.empty() && o.name.empty())) {
        usage();
        return 2;
    }
    try {
        // These two come before the window and the PNG and may be given together; the list is then
        // printed first.
        if (o.list || o.check) {
            rt::AssetLibrary assets(
                rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()), o.scale);
            ravu::Gallery gallery(assets);
            if (o.list)
                for (const auto& e : gallery.entries())
                    std::printf("%-8s %s\n", ravu::Gallery::kindName(e.kind), e.name.c_str());
            if (o.check) {
                assets.checkAll();
                assets.preload(Kind::Picture, assets.names(Kind::Picture));
                std::printf("%s: every layout, clip and picture checks clean\n",
                            assets.location().c_str());
            }
            return 0;
        }
        return o.png.empty() ? openWindow(o) : writePng(o);
    } catch (const rt::AssetError& e) {
        std::fprintf(stderr, "ravu-gallery: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravu-gallery: %s\n", e.what());
        return 1;
    }
}
