/*
 * Turns asset names into display objects. A name becomes a file path under the source's folders,
 * the file is parsed or decoded once into a cached, shared form, and build() walks the parsed
 * element tree to make fresh nodes from it. makeLayout() and makeClip() run checkRefs() before
 * they build, because build() calls them again for nested layouts and clips and has no guard of
 * its own against a cycle. The caches are filled only after a load succeeds, so a name that threw
 * is tried again at the next ask.
 */
#include "runtime/assets/AssetLibrary.h"

#include <algorithm>

#include "runtime/assets/AssetSpec.h"
#include "runtime/assets/PictureDecoder.h"
#include "runtime/assets/PivotPicture.h"
#include "runtime/assets/ZoomPictures.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Image.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Text.h"
#include "runtime/display/Timeline.h"

namespace rt {

namespace {

// Asset names become file names: keep them to one plain path component.
bool plainName(std::string_view name) {
    // "." and ".." hold no separator, so the search below would let them through; they need their
    // own test. "a.b" passes, "a/b" does not.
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
    // Reached only by a value outside the enumerators; the switch has no default.
    return "";
}

// Where a layout or a clip lies.
std::string specPath(AssetLibrary::Kind kind, const std::string& name) {
    return std::string(subdir(kind)) + "/" + name + ".json";
}

// A layout's or a clip's file, which must be there.
std::string specFile(const AssetSource& source, AssetLibrary::Kind kind, const char* what,
                     const std::string& name) {
    std::string rel = specPath(kind, name);
    // The name is tested before the source is asked, so a name with a separator never reaches
    // exists(). The path is composed first because the error needs it either way.
    if (!plainName(name) || !source.exists(rel))
        throw AssetError(rel, "", std::string("missing ") + what + " \"" + name + "\"");
    return rel;
}

// Layouts and clips are read at the first ask and kept while the library lives.
template <class Spec, class Read>
std::shared_ptr<const Spec> kept(
    std::map<std::string, std::shared_ptr<const Spec>, std::less<>>& specs, const std::string& name,
    Read read) {
    if (auto it = specs.find(name); it != specs.end()) return it->second;
    // read() runs before anything is stored: if it throws, the map has no entry and the next ask
    // reads the file again.
    auto spec = std::make_shared<const Spec>(read());
    specs[name] = spec;
    return spec;
}

TextAlign toAlign(AlignSpec a) {
    switch (a) {
        case AlignSpec::Center:
            return TextAlign::Center;
        case AlignSpec::Right:
            return TextAlign::Right;
        case AlignSpec::Left:
            break;
    }
    return TextAlign::Left;
}

// Overwrites the node's alpha instead of multiplying it, so any factor of the node's own has to be
// applied after this call, as build() does for text.
void applyState(Node& n, const ChildState& s) {
    n.x = s.x;
    n.y = s.y;
    n.scaleX = s.scaleX;
    n.scaleY = s.scaleY;
    n.rotation = s.rotation;
    n.alpha = s.alpha;
    n.visible = s.visible;
    n.tint = Tint{s.tint.r, s.tint.g, s.tint.b, s.tint.a};
}

TrackState toTrack(const ChildState& s, bool present) {
    TrackState t;
    t.present = present;
    t.x = s.x;
    t.y = s.y;
    t.scaleX = s.scaleX;
    t.scaleY = s.scaleY;
    t.rotation = s.rotation;
    t.alpha = s.alpha;
    t.visible = s.visible;
    return t;
}

// The clip's timeline with every child's keys resolved frame by frame: eased tweens and
// carried-forward properties become plain held keys wherever the state changes.
std::shared_ptr<const Timeline> makeTimeline(const ClipSpec& c) {
    std::vector<Track> tracks;
    for (const ElementSpec& e : c.root.children) {
        // An element without keys whose frame range is 1 to 0 gets no track: the timeline holds
        // nothing for it, and it starts with the state build() gave it.
        if (e.keys.empty() && e.firstFrame == 1 && e.lastFrame == 0) continue;
        Track t;
        t.child = e.name;
        for (int f = 1; f <= c.totalFrames; ++f) {
            TrackState s = toTrack(e.stateAt(f), e.onStage(f));
            // A key is pushed only where the state differs from the last key's. States A A B B A
            // over frames 1 to 5 give keys at 1, 3 and 5. Frame 1 always gets one, since the list
            // is still empty. Being off stage is part of the state too, so entering or leaving
            // also makes a key.
            if (t.keys.empty() || !(t.keys.back().state == s)) t.keys.push_back({f, s, false});
        }
        tracks.push_back(std::move(t));
    }
    std::map<std::string, int, std::less<>> labels(c.labels.begin(), c.labels.end());
    return std::make_shared<const Timeline>(c.totalFrames, std::move(tracks), std::move(labels));
}

std::shared_ptr<Node> buildPicture(const std::shared_ptr<const Image>& image,
                                   const ElementSpec& e) {
    // One nonzero coordinate is enough. A pivot of exactly (0, 0) takes the plain Picture, with or
    // without a source box.
    const bool pivot = e.pivotX != 0 || e.pivotY != 0;
    const Point pv{e.pivotX, e.pivotY};
    if (e.source) {
        const Box src{(*e.source)[0], (*e.source)[1], (*e.source)[2], (*e.source)[3]};
        if (pivot) return std::make_shared<PivotPicture>(image, src, pv, e.name);
        return std::make_shared<Picture>(image, src, e.name);
    }
    if (pivot) return std::make_shared<PivotPicture>(image, pv, e.name);
    return std::make_shared<Picture>(image, e.name);
}

TextStyle textStyleOf(const ElementSpec& e) {
    TextStyle style;
    style.font = e.style.bold ? "bold" : "regular";
    style.size = e.style.size;
    // Colours in the specs carry alpha in the lowest byte and the style takes only the upper
    // three: 0x3366CC80 becomes 0x3366CC. The 0x80 is applied separately through textAlphaOf().
    style.color = e.style.colour >> 8;
    style.align = toAlign(e.style.align);
    style.multiline = true;
    style.wrap = e.style.wrap;
    style.leading = e.style.leading;
    // Only plain text gets its outline here. For OutlinedText the style stays without one, because
    // buildOutlinedText() puts the outline on its first copy and the fill on top must not draw it
    // again.
    if (e.kind == ElementKind::Text && e.textOutline) {
        style.outlineWidth = e.outline.width;
        style.outlineColor = e.outline.colour >> 8;
    }
    return style;
}

// The colour's alpha part, which the field takes as its opacity.
double textAlphaOf(const ElementSpec& e) {
    // 0xFF gives 1, 0x80 gives 128 / 255, about 0.502.
    return (e.style.colour & 0xff) / 255.0;
}

std::shared_ptr<Text> textField(const ElementSpec& e, TextStyle style, std::uint32_t colour,
                                std::string name) {
    // style is a by-value copy, so the caller can reuse its own for further fields in other
    // colours.
    style.color = colour;
    auto t = std::make_shared<Text>(e.text, style, e.style.width, e.style.height, std::move(name));
    // A field of width or height 0 takes the size of its text.
    if (e.style.width <= 0 || e.style.height <= 0)
        t->setFieldSize(e.style.width > 0 ? e.style.width : t->textWidth(),
                        e.style.height > 0 ? e.style.height : t->textHeight());
    // This lasts for the fields of an outlined text, which are not passed through applyState().
    // For a plain text element build() overwrites it with the state's alpha and then multiplies
    // the colour's part back in.
    t->alpha = textAlphaOf(e);
    return t;
}

// Makes a container with outline.copies outline fields and one fill field, named by the prefix and
// a number from 1. With 4 copies they are prefix1 to prefix4, and the fill is prefix5.
std::shared_ptr<Node> buildOutlinedText(const ElementSpec& e) {
    const TextStyle style = textStyleOf(e);
    // The stacked fields stay for code that sets the same text on all of them, but shifted
    // copies leave steps in the outline's curves (the wider, the coarser the picture scale).
    // The first copy draws the whole outline in one smooth pass, placed so that its fill
    // lines up with the fill on top; the other copies hide.
    auto n = std::make_shared<Node>(e.name);
    const double w = e.outline.width;
    for (int i = 0; i < e.outline.copies; ++i) {
        auto t =
            textField(e, style, e.outline.colour >> 8, e.outline.prefix + std::to_string(i + 1));
        // The outline's opacity is scaled by the text's: with 0x80 in both colours it is 0.502 *
        // 0.502, about 0.25.
        t->alpha = (e.outline.colour & 0xff) / 255.0 * textAlphaOf(e);
        if (i == 0) {
            TextStyle s = t->style();
            s.outlineWidth = w;
            s.outlineColor = e.outline.colour >> 8;
            t->setStyle(s);
            // The outlined block is 2w wider and taller, with the fill inset by w.
            t->x = style.align == TextAlign::Left ? -w : style.align == TextAlign::Right ? w : 0;
            // With w = 3 and left alignment the copy sits at (-3, -3), so its fill, inset by 3,
            // lands at (0, 0) under the top field. Right alignment shifts x by +3 instead, and
            // centred text needs no x shift because the block grows evenly on both sides.
            t->y = -w;
        } else {
            t->visible = false;
        }
        n->addChild(t);
    }
    // Added last so that it is drawn over the outline. With no copies at all it is the only child
    // and gets number 1.
    n->addChild(
        textField(e, style, style.color, e.outline.prefix + std::to_string(e.outline.copies + 1)));
    return n;
}

// A picture file's bytes; a file the source cannot give stops the game with its name.
std::vector<std::uint8_t> pngBytes(const AssetSource& source, const std::string& file) {
    auto bytes = source.read(file);
    if (!bytes) throw AssetError(file, "", "cannot be read as a PNG: the file cannot be read");
    return std::move(*bytes);
}

// The pixels of a picture whose size the source knew: its file is read and decoded by the
// first reader (the renderer, at the first frame that shows it).
class PixelsOnFirstRead : public PendingPixels {
  public:
    PixelsOnFirstRead(std::shared_ptr<const AssetSource> source, std::string file, int w, int h)
        : source_(std::move(source)), file_(std::move(file)), width_(w), height_(h) {}
    // Runs when the pixels are wanted, not when the picture is asked for, so a missing or broken
    // file throws from the reader's call.
    std::vector<std::uint8_t> take() override {
        const std::vector<std::uint8_t> bytes = pngBytes(*source_, file_);
        int w = 0, h = 0;
        auto px = PictureDecoder::decodeNow(bytes, file_, w, h);
        // The Image was already created with the listed size and may have been laid out by it, so
        // pixels of another size are refused.
        if (w != width_ || h != height_)
            throw AssetError(file_, "",
                             "cannot be read as a PNG: " + std::to_string(w) + "x" +
                                 std::to_string(h) + ", listed as " + std::to_string(width_) + "x" +
                                 std::to_string(height_));
        return px;
    }
    // Taking them reads the file first.
    bool ready() const override { return false; }

  private:
    // Shared ownership: an Image can outlive the library, and its file must still be readable
    // then.
    std::shared_ptr<const AssetSource> source_;
    std::string file_;
    int width_, height_;
};

}  // namespace

// The scale is forced to 1 or 2 (0 gives 1, 3 gives 2), which picture() relies on when it computes
// the other scale as 3 - scale_. zoom_ is built from the three members before it, so it has to
// stay declared after them in the class.
AssetLibrary::AssetLibrary(std::shared_ptr<const AssetSource> source, int pictureScale)
    : source_(std::move(source)),
      scale_(pictureScale >= 2 ? 2 : 1),
      decoder_(std::make_shared<PictureDecoder>()),
      zoom_(std::make_shared<ZoomPictures>(source_, decoder_, scale_)) {}

AssetLibrary::~AssetLibrary() = default;

std::vector<std::uint8_t> AssetLibrary::read(const std::string& file) const {
    auto bytes = source_->read(file);
    if (!bytes) throw AssetError(file, "", "cannot be read");
    return std::move(*bytes);
}

std::string AssetLibrary::readText(const std::string& file) const {
    const std::vector<std::uint8_t> bytes = read(file);
    return std::string(bytes.begin(), bytes.end());
}

// The cache key is the bare name, without a scale: whichever file was found first serves that name
// from then on.
std::shared_ptr<const Image> AssetLibrary::picture(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    const std::string rel = pictureFile(name, scale_);
    if (!plainName(name)) throw AssetError(rel, "", "not a picture name");
    // Tries the wanted scale, then the other: 2 then 1, or 1 then 2. The Image is given s, the
    // scale of the file found, not the one wanted.
    for (int s : {scale_, 3 - scale_}) {
        const std::string file = pictureFile(name, s);
        if (!source_->exists(file)) continue;
        std::shared_ptr<const Image> image;
        // With a size from the source, nothing is read here and a bad file shows only when the
        // pixels are taken. Without one, the file is read at once and handed to the decoder, whose
        // failures show in finishPictures().
        if (auto size = source_->pictureSize(file)) {
            image = std::make_shared<const Image>(
                size->width, size->height,
                std::make_shared<PixelsOnFirstRead>(source_, file, size->width, size->height), s,
                name);
        } else {
            image = decoder_->decode(pngBytes(*source_, file), file, s, name);
        }
        // Set before the image is cached and returned, so no holder sees it without its sharper
        // renderings.
        image->sharper = zoom_->of(name);
        pictures_[name] = image;
        return image;
    }
    throw AssetError(rel, "", "missing picture \"" + name + "\"");
}

void AssetLibrary::finishPictures() {
    // Waits for what was handed to decoder_. Pictures made with PixelsOnFirstRead do not go
    // through it and are decoded when their pixels are taken.
    decoder_->finish();
}

std::shared_ptr<Picture> AssetLibrary::makePicture(const std::string& name) {
    return std::make_shared<Picture>(picture(name), name);
}

std::shared_ptr<Node> AssetLibrary::makeLayout(const std::string& name) {
    auto spec = layoutSpec(name);
    const std::string file = "layouts/" + name + ".json";
    if (!checked_.count(file)) {
        // The stack starts with the layout's own key, so a layout that includes itself directly is
        // caught at the first step.
        std::vector<std::string> stack{"layout:" + name};
        checkRefs(*spec, file, stack);
        // Marked only after checkRefs() has returned; a layout that failed is checked again, and
        // throws again, at the next make. The key is the path, so a clip of the same name has its
        // own entry.
        checked_.insert(file);
    }
    return build(*spec, file);
}

std::shared_ptr<Clip> AssetLibrary::makeClip(const std::string& name) {
    auto spec = clipSpec(name);
    const std::string file = "clips/" + name + ".json";
    if (!checked_.count(file)) {
        std::vector<std::string> stack{"clip:" + name};
        checkRefs(spec->root, file, stack);
        checked_.insert(file);
    }
    // Creates an empty entry at the first ask and fills it below. All clips made from one name
    // share this timeline; only their nodes are new.
    auto& timeline = timelines_[name];
    if (!timeline) timeline = makeTimeline(*spec);
    auto clip = std::make_shared<Clip>(timeline, name);
    // The children must be in place before applyTimeline(), because the tracks refer to them by
    // name.
    for (const ElementSpec& c : spec->root.children) clip->addChild(build(c, file));
    // Children on the timeline show their frame-1 state from the start.
    clip->applyTimeline();
    if (!spec->loop) {
        // The clip owns its scripts, so the raw pointer cannot outlive it.
        Clip* self = clip.get();
        // A clip that does not loop stops itself on reaching its last frame.
        clip->addFrameScript(spec->totalFrames, [self] { self->stop(); });
    }
    return clip;
}

// Makes the node for one element and, through containers, layouts and clips, everything below it.
// It assumes that checkRefs() has passed for the tree: a cycle would recurse without end.
std::shared_ptr<Node> AssetLibrary::build(const ElementSpec& e, const std::string& file) {
    std::shared_ptr<Node> n;
    double alphaFactor = 1;  // a text colour's alpha part
    switch (e.kind) {
        case ElementKind::Picture:
            n = buildPicture(picture(e.ref), e);
            break;
        case ElementKind::Rect:
            n = std::make_shared<Rect>(e.width, e.height, e.colour >> 8, (e.colour & 0xff) / 255.0,
                                       e.name);
            break;
        case ElementKind::Text: {
            const TextStyle style = textStyleOf(e);
            n = textField(e, style, style.color, e.name);
            alphaFactor = textAlphaOf(e);
            break;
        }
        case ElementKind::OutlinedText:
            n = buildOutlinedText(e);
            break;
        case ElementKind::Clip: {
            auto c = makeClip(e.ref);
            // The clip comes back named after its asset. It takes the element's name because a
            // parent clip's tracks find their children by that name.
            c->setName(e.name);
            if (e.playing)
                c->gotoAndPlay(e.startFrame);
            else
                c->gotoAndStop(e.startFrame);
            n = c;
            break;
        }
        case ElementKind::Container:
            n = std::make_shared<Node>(e.name);
            for (const ElementSpec& c : e.children) n->addChild(build(c, file));
            break;
        case ElementKind::Layout:
            n = makeLayout(e.ref);
            n->setName(e.name);
            break;
    }
    // Runs for every kind. For an included layout it replaces the state that the inner build()
    // gave the layout's root, so the including element decides position, scale and alpha.
    applyState(*n, e.state);
    // Must follow applyState(), which sets alpha afresh. A state alpha of 0.5 with a colour alpha
    // of 0x80 ends at about 0.25.
    n->alpha *= alphaFactor;
    n->mouseEnabled = e.mouseEnabled;
    // A disabled element lets presses through with all it holds, as the format says.
    n->mouseChildren = e.mouseEnabled && e.mouseChildren;
    return n;
}

std::string AssetLibrary::pictureFile(std::string_view name, int scale) const {
    return "art/" + std::string(name) + (scale == 2 ? "@2x.png" : "@1x.png");
}

// Looks for a cached entry or a file and does not parse or decode, so true does not mean the asset
// is well formed. A name that is not plain gives false here, where the loading calls throw.
bool AssetLibrary::has(Kind kind, std::string_view name) const {
    if (!plainName(name)) return false;
    std::string n(name);
    switch (kind) {
        case Kind::Picture:
            return pictures_.count(n) || source_->exists(pictureFile(n, 1)) ||
                   source_->exists(pictureFile(n, 2));
        case Kind::Layout:
            return layouts_.count(n) || source_->exists(specPath(kind, n));
        case Kind::Clip:
            return clips_.count(n) || source_->exists(specPath(kind, n));
        case Kind::Sound:
            return source_->exists("sound/" + n + ".ogg") || source_->exists("sound/" + n + ".wav");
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
    for (const std::string& f : source_->list(subdir(kind))) {
        auto cut = [&](std::string_view suffix) {
            // The strict comparison skips a file that is nothing but the suffix, which would give
            // an empty name.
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
    // Sorting has to come first, since unique() drops only neighbouring duplicates.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string AssetLibrary::soundFile(const std::string& name) const {
    if (plainName(name)) {
        // The .ogg file wins when both exist. When neither does, or the name is not plain, the
        // error names the .ogg path.
        for (const char* ext : {".ogg", ".wav"})
            if (std::string p = "sound/" + name + ext; source_->exists(p)) return p;
    }
    throw AssetError("sound/" + name + ".ogg", "", "missing sound \"" + name + "\"");
}

std::shared_ptr<const ElementSpec> AssetLibrary::layoutSpec(const std::string& name) {
    // The lambda runs only on a cache miss, so a layout already parsed is returned without asking
    // the source whether its file still exists.
    return kept(layouts_, name, [&] {
        const std::string rel = specFile(*source_, Kind::Layout, "layout", name);
        return parseLayout(readText(rel), rel, name);
    });
}

std::shared_ptr<const ClipSpec> AssetLibrary::clipSpec(const std::string& name) {
    return kept(clips_, name, [&] {
        const std::string rel = specFile(*source_, Kind::Clip, "clip", name);
        return parseClip(readText(rel), rel, name);
    });
}

// Every picture, clip and layout an element tree names must exist and parse; includes and
// nested clips must not lead back to themselves (that would build forever).
void AssetLibrary::checkRefs(const ElementSpec& e, const std::string& file,
                             std::vector<std::string>& stack) {
    auto missing = [&](const char* what) {
        throw AssetError(file, e.path, std::string("unknown ") + what + " \"" + e.ref + "\"");
    };
    // The stack holds the chain of layouts and clips now being walked. If clip a holds b and b
    // holds a, it is [clip:a, clip:b] when clip:a turns up again, and that throws. The kind is in
    // the key, so a layout and a clip may share a name.
    auto nested = [&](const std::string& key, auto&& spec) {
        if (std::find(stack.begin(), stack.end(), key) != stack.end())
            throw AssetError(file, e.path, "\"" + e.ref + "\" includes itself");
        stack.push_back(key);
        spec();
        // Popped on the way out, so the same clip may stand twice side by side; only a repeat
        // along one chain is an error. A throw skips this, but the caller's stack is local and
        // goes with it.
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
                // Passes the nested file's path, so that an error inside it names that file and
                // not the one that refers to it.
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
    // The children belong to the same file and chain, so both are passed on unchanged.
    for (const ElementSpec& c : e.children) checkRefs(c, file, stack);
}

void AssetLibrary::preload(Kind kind, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        // A new stack for each name: one asset's chain must not count against the next.
        std::vector<std::string> stack;
        switch (kind) {
            case Kind::Picture:
                // Only starts the decoding where the decoder is used. The wait comes once, after
                // the loop, so the pictures need not be finished one by one.
                picture(n);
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
                // Called for its throw when the sound is missing; the path is not needed and the
                // file is not read.
                soundFile(n);
                break;
        }
    }
    // A picture that is there but broken shows once it is decoded.
    if (kind == Kind::Picture) finishPictures();
}

// Pictures that layouts and clips refer to are checked for existence only, through has(). Pictures
// and sounds of the folder that nothing refers to are not looked at.
void AssetLibrary::checkAll() {
    preload(Kind::Layout, names(Kind::Layout));
    preload(Kind::Clip, names(Kind::Clip));
}

}  // namespace rt
