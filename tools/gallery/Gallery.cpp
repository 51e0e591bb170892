/*
 * Indexes an asset library and turns one entry at a time into a display node. The constructor
 * copies the names once, while find asks the library and show builds from it on each call. Layouts
 * come back as made; clips and pictures get a parent node that carries any centring and scaling.
 * The library is held by reference, so it must outlive the gallery.
 */
#include "tools/gallery/Gallery.h"

#include <algorithm>

#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"

namespace ravu {

using Kind = rt::AssetLibrary::Kind;

Gallery::Gallery(rt::AssetLibrary& assets) : assets_(assets) {
    for (Kind k : {Kind::Layout, Kind::Clip, Kind::Picture})
        for (const std::string& n : assets_.names(k)) entries_.push_back({k, n});
}

const char* Gallery::kindName(Kind kind) {
    switch (kind) {
        case Kind::Picture:
            return "picture";
        case Kind::Layout:
            return "layout";
        case Kind::Clip:
            return "clip";
        case Kind::Sound:
            return "sound";
    }
    return "";
}

std::optional<Gallery::Entry> Gallery::find(const std::string& name) const {
    for (Kind k : {Kind::Layout, Kind::Clip, Kind::Picture})
        if (auto e = find(k, name)) return e;
    return std::nullopt;
}

std::optional<Gallery::Entry> Gallery::find(Kind kind, const std::string& name) const {
    if (!assets_.has(kind, name)) return std::nullopt;
    return Entry{kind, name};
}

std::shared_ptr<rt::Node> Gallery::show(const Entry& entry, int frame) {
    std::shared_ptr<rt::Node> node;
    switch (entry.kind) {
        case Kind::Layout:
            return assets_.makeLayout(entry.name);
        case Kind::Clip: {
            auto clip = assets_.makeClip(entry.name);
            if (frame > 0) clip->gotoAndStop(std::clamp(frame, 1, clip->totalFrames()));
            node = clip;
            break;
        }
        case Kind::Picture:
            node = assets_.makePicture(entry.name);
            break;
        case Kind::Sound:
            return std::make_shared<rt::Node>(entry.name);
    }
    // Hold it in a frame of its own so that its own position stays as authored.
    auto frameNode = std::make_shared<rt::Node>("gallery");
    frameNode->addChild(node);
    const auto b = node->bounds();
    // Missing or empty bounds leave nothing to fit, and a zero width or height would divide by
    // zero below.
    if (!b || b->w <= 0 || b->h <= 0) return frameNode;
    const double W = rt::Stage::kWidth, H = rt::Stage::kHeight;
    if (b->x >= 0 && b->y >= 0 && b->right() <= W && b->bottom() <= H) return frameNode;
    // The 1.0 keeps small art from being enlarged. On a stage of 800 by 600, art of 1600 by 600
    // gets min(1, 0.5, 1) = 0.5.
    const double s = std::min({1.0, W / b->w, H / b->h});
    frameNode->scaleX = frameNode->scaleY = s;
    // Continuing that example with b->x = 100: 400 - 900 * 0.5 = -50, so the left edge lands at
    // -50 + 100 * 0.5 = 0.
    frameNode->x = W / 2 - (b->x + b->w / 2) * s;
    frameNode->y = H / 2 - (b->y + b->h / 2) * s;
    return frameNode;
}

}  // namespace ravu
