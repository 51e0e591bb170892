/*
 * Turns the JSON text of a layout or a clip into a checked tree of plain structs, and works out
 * how a clip's child stands on a given frame. parseLayout and parseClip parse the text, check the
 * root and pass its children to readChildren, which recurses through readElement: identity first,
 * then the allowed properties, the common ones, those of the kind, and the timing for a clip's
 * direct children. A Reader goes along by reference with the file name and the nesting depth. The
 * first problem throws an AssetError and ends the parse. stateAt relies on the frame order that
 * readKeys enforces.
 */
#include "runtime/assets/AssetSpec.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "runtime/assets/AssetError.h"

namespace rt {
namespace {

using json = nlohmann::json;

// Parsing state for one file: errors name the file and the element being read.
struct Reader {
    // Held by reference, so the caller's string must outlive the Reader.
    const std::string& file;
    // Mutable because the readers take the Reader by const reference, yet readChildren has to
    // count up and down.
    mutable int depth = 0;  // containers open around the element being read

    // An empty element stands for the file's root. As this does not return, callers can use a
    // value straight after its check, without an else.
    [[noreturn]] void fail(const std::string& element, const std::string& problem) const {
        throw AssetError(file, element, problem);
    }

    // The JSON library keeps signed, unsigned and floating numbers as separate types; the default
    // case folds them into one phrase.
    static const char* typeName(const json& v) {
        switch (v.type()) {
            case json::value_t::object:
                return "an object";
            case json::value_t::array:
                return "a list";
            case json::value_t::string:
                return "a string";
            case json::value_t::boolean:
                return "true/false";
            case json::value_t::null:
                return "null";
            default:
                return "a number";
        }
    }

    // The type is checked before get(), so wrong input ends in an AssetError naming the element
    // and not in the JSON library's own exception. The value readers below follow the same
    // pattern; key serves only the message.
    double number(const json& v, const std::string& el, const char* key) const {
        if (!v.is_number())
            fail(el, std::string("\"") + key + "\" must be a number, not " + typeName(v));
        double d = v.get<double>();
        if (!std::isfinite(d)) fail(el, std::string("\"") + key + "\" must be finite");
        return d;
    }
    // Goes by how the number is written: 3 passes, but 3.0 is stored as a float and is refused.
    int integer(const json& v, const std::string& el, const char* key) const {
        if (!v.is_number_integer())
            fail(el, std::string("\"") + key + "\" must be a whole number, not " + typeName(v));
        auto i = v.get<long long>();
        if (i < -1000000000LL || i > 1000000000LL)
            fail(el, std::string("\"") + key + "\" is out of range");
        return static_cast<int>(i);
    }
    bool boolean(const json& v, const std::string& el, const char* key) const {
        if (!v.is_boolean())
            fail(el, std::string("\"") + key + "\" must be true or false, not " + typeName(v));
        return v.get<bool>();
    }
    std::string string(const json& v, const std::string& el, const char* key) const {
        if (!v.is_string())
            fail(el, std::string("\"") + key + "\" must be a string, not " + typeName(v));
        return v.get<std::string>();
    }
    std::string nonEmpty(const json& v, const std::string& el, const char* key) const {
        std::string s = string(v, el, key);
        if (s.empty()) fail(el, std::string("\"") + key + "\" must not be empty");
        return s;
    }

    // Both forms end as 0xRRGGBBAA. "#ff8000" gathers 0xff8000, then moves up by eight bits and
    // gets an opaque alpha: 0xff8000ff. "#ff800080" already fills all 32 bits and is returned as
    // it is.
    Colour colour(const json& v, const std::string& el, const char* key) const {
        std::string s = string(v, el, key);
        auto bad = [&] {
            fail(el, std::string("\"") + key + "\" must be \"#rrggbb\" or \"#rrggbbaa\", not \"" +
                         s + "\"");
        };
        // The length is tested first, so that s[0] exists when the next line looks at it.
        if (s.size() != 7 && s.size() != 9) bad();
        if (s[0] != '#') bad();
        Colour c = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            char ch = s[i];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) bad();
            // Pushes the earlier digits up by four bits, so the first digit of the string ends
            // highest.
            c = c << 4 | static_cast<Colour>(d);
        }
        return s.size() == 7 ? (c << 8 | 0xff) : c;
    }

    // The values are multipliers, so 1 leaves a channel alone, and they are not held to 0..1 here.
    // With three entries the alpha keeps its default of 1.
    TintSpec tint(const json& v, const std::string& el) const {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            fail(el, "\"tint\" must be a list [r, g, b] or [r, g, b, a]");
        TintSpec t;
        t.r = number(v[0], el, "tint");
        t.g = number(v[1], el, "tint");
        t.b = number(v[2], el, "tint");
        if (v.size() == 4) t.a = number(v[3], el, "tint");
        return t;
    }

    Tween tween(const json& v, const std::string& el) const {
        static const std::map<std::string, Tween> names{{"none", Tween::None},
                                                        {"linear", Tween::Linear},
                                                        {"easeIn", Tween::EaseIn},
                                                        {"easeOut", Tween::EaseOut},
                                                        {"easeInOut", Tween::EaseInOut}};
        std::string s = string(v, el, "tween");
        auto it = names.find(s);
        if (it == names.end())
            fail(el, "unknown tween \"" + s + "\" (none, linear, easeIn, easeOut, easeInOut)");
        return it->second;
    }

    // Makes a misspelt property an error instead of something silently ignored. A property added
    // to one of the readers must therefore also go into the matching set, or files that use it are
    // refused here.
    void allowOnly(const json& obj, const std::string& el, const std::set<std::string>& allowed,
                   const char* what) const {
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (!allowed.count(it.key()))
                fail(el, "unknown property \"" + it.key() + "\" for " + what);
    }
};

const std::set<std::string>& commonKeys() {
    static const std::set<std::string> keys{
        "kind",     "name",  "x",       "y",    "scale",        "scaleX",       "scaleY",
        "rotation", "alpha", "visible", "tint", "mouseEnabled", "mouseChildren"};
    return keys;
}

// Works on a copy of the common keys, so that what one kind adds does not leak into the shared
// set. inClip is true only for a clip's direct children: "keys" on an element inside a container
// within a clip is refused as unknown.
std::set<std::string> keysFor(ElementKind kind, bool inClip) {
    std::set<std::string> k = commonKeys();
    auto add = [&](std::initializer_list<const char*> more) { k.insert(more.begin(), more.end()); };
    static const std::initializer_list<const char*> text{
        "text", "font", "size", "color", "align", "width", "height", "wrap", "leading"};
    switch (kind) {
        case ElementKind::Picture:
            add({"picture", "source", "pivot"});
            break;
        case ElementKind::Rect:
            add({"width", "height", "color"});
            break;
        case ElementKind::Text:
            add(text);
            add({"outline"});
            break;
        case ElementKind::OutlinedText:
            add(text);
            add({"outline", "prefix"});
            break;
        case ElementKind::Clip:
            add({"clip", "frame", "playing"});
            break;
        case ElementKind::Container:
            add({"children"});
            break;
        case ElementKind::Layout:
            add({"layout"});
            break;
    }
    if (inClip) add({"frames", "keys", "tween"});
    return k;
}

// Gives the spelling used in the files, for messages; keep it in step with the map in
// readIdentity.
const char* kindName(ElementKind k) {
    switch (k) {
        case ElementKind::Picture:
            return "picture";
        case ElementKind::Rect:
            return "rect";
        case ElementKind::Text:
            return "text";
        case ElementKind::OutlinedText:
            return "outlinedText";
        case ElementKind::Clip:
            return "clip";
        case ElementKind::Container:
            return "container";
        case ElementKind::Layout:
            return "layout";
    }
    return "?";
}

// Absent properties keep the defaults of ElementSpec. For a clip's child the result is the base
// state from which stateAt starts before it applies any keys.
void readCommon(const Reader& r, const json& o, ElementSpec& e) {
    const std::string& el = e.path;
    ChildState& s = e.state;
    if (o.contains("x")) s.x = r.number(o["x"], el, "x");
    if (o.contains("y")) s.y = r.number(o["y"], el, "y");
    // Read before scaleX and scaleY, so that the single axis wins: "scale" 2 with "scaleX" -1
    // gives -1 across and 2 down.
    if (o.contains("scale")) s.scaleX = s.scaleY = r.number(o["scale"], el, "scale");
    if (o.contains("scaleX")) s.scaleX = r.number(o["scaleX"], el, "scaleX");
    if (o.contains("scaleY")) s.scaleY = r.number(o["scaleY"], el, "scaleY");
    if (o.contains("rotation")) s.rotation = r.number(o["rotation"], el, "rotation");
    if (o.contains("alpha")) s.alpha = r.number(o["alpha"], el, "alpha");
    if (o.contains("visible")) s.visible = r.boolean(o["visible"], el, "visible");
    if (o.contains("tint")) s.tint = r.tint(o["tint"], el);
    if (o.contains("mouseEnabled"))
        e.mouseEnabled = r.boolean(o["mouseEnabled"], el, "mouseEnabled");
    if (o.contains("mouseChildren"))
        e.mouseChildren = r.boolean(o["mouseChildren"], el, "mouseChildren");
}

// Shared by both text kinds. What the file leaves out keeps the style's defaults: regular, size
// 24, opaque black, aligned left, no wrapping.
void readTextStyle(const Reader& r, const json& o, ElementSpec& e) {
    const std::string& el = e.path;
    if (o.contains("text")) e.text = r.string(o["text"], el, "text");
    if (o.contains("font")) {
        std::string f = r.string(o["font"], el, "font");
        if (f != "regular" && f != "bold")
            r.fail(el, "\"font\" must be \"regular\" or \"bold\", not \"" + f + "\"");
        e.style.bold = f == "bold";
    }
    if (o.contains("size")) {
        e.style.size = r.number(o["size"], el, "size");
        // Zero is refused, while 1000 itself is accepted.
        if (e.style.size <= 0 || e.style.size > 1000)
            r.fail(el, "\"size\" must be between 0 and 1000");
    }
    if (o.contains("color")) e.style.colour = r.colour(o["color"], el, "color");
    if (o.contains("align")) {
        std::string a = r.string(o["align"], el, "align");
        if (a == "left")
            e.style.align = AlignSpec::Left;
        else if (a == "center")
            e.style.align = AlignSpec::Center;
        else if (a == "right")
            e.style.align = AlignSpec::Right;
        else
            r.fail(el, "\"align\" must be \"left\", \"center\" or \"right\", not \"" + a + "\"");
    }
    if (o.contains("width")) e.style.width = r.number(o["width"], el, "width");
    if (o.contains("height")) e.style.height = r.number(o["height"], el, "height");
    if (o.contains("wrap")) e.style.wrap = r.boolean(o["wrap"], el, "wrap");
    if (o.contains("leading")) e.style.leading = r.number(o["leading"], el, "leading");
    // One check after both reads is enough: the defaults are 0, so a width or height left out
    // passes.
    if (e.style.width < 0 || e.style.height < 0)
        r.fail(el, "\"width\" and \"height\" must not be negative");
}

// Reads one child's keyframes in file order; dflt is the tween for keys that name none. An empty
// list is accepted and leaves the child in its base state. Whether the frames lie within the clip
// is checked by readTiming afterwards.
std::vector<KeyframeSpec> readKeys(const Reader& r, const json& v, const std::string& el,
                                   Tween dflt) {
    if (!v.is_array()) r.fail(el, "\"keys\" must be a list of keyframes");
    std::vector<KeyframeSpec> keys;
    static const std::set<std::string> allowed{"frame",  "x",        "y",     "scale",   "scaleX",
                                               "scaleY", "rotation", "alpha", "visible", "tween"};
    for (const json& k : v) {
        if (!k.is_object()) r.fail(el, "each key must be an object");
        r.allowOnly(k, el, allowed, "a key");
        if (!k.contains("frame")) r.fail(el, "a key without \"frame\"");
        KeyframeSpec key;
        key.frame = r.integer(k["frame"], el, "frame");
        // Leaves the optional empty when the key does not mention the property. apply() then lets
        // the earlier value stand, which is not the same as setting 0.
        auto num = [&](const char* name, std::optional<double>& out) {
            if (k.contains(name)) out = r.number(k[name], el, name);
        };
        num("x", key.x);
        num("y", key.y);
        // As in readCommon, the value for both axes goes first, so that scaleX or scaleY in the
        // same key overrides it.
        if (k.contains("scale")) key.scaleX = key.scaleY = r.number(k["scale"], el, "scale");
        num("scaleX", key.scaleX);
        num("scaleY", key.scaleY);
        num("rotation", key.rotation);
        num("alpha", key.alpha);
        if (k.contains("visible")) key.visible = r.boolean(k["visible"], el, "visible");
        key.tween = k.contains("tween") ? r.tween(k["tween"], el) : dflt;
        // Frames must strictly rise, because stateAt stops at the first key beyond the wanted
        // frame. With frames 1, 10, 5 the last key would have no effect until frame 10 and would
        // then override the one before it.
        if (!keys.empty() && key.frame <= keys.back().frame)
            r.fail(el, "key at frame " + std::to_string(key.frame) +
                           " must come after the key at frame " +
                           std::to_string(keys.back().frame));
        keys.push_back(key);
    }
    return keys;
}

// Declared ahead because readChildren and readElement call each other.
ElementSpec readElement(const Reader& r, const json& o, const std::string& parentPath, size_t index,
                        const ClipSpec* clip, Tween clipTween);

// A missing list is accepted and leaves the element without children. clip reaches the direct
// children only, since readElement hands nullptr to the children of a container, so timing stops
// at the first level.
void readChildren(const Reader& r, const json& o, ElementSpec& e, const ClipSpec* clip,
                  Tween clipTween) {
    if (!o.contains("children")) return;
    const json& list = o["children"];
    if (!list.is_array()) r.fail(e.path, "\"children\" must be a list");
    // Reading nests as deep as the file does; far past any real screen it would run out of
    // stack instead of stopping with a message.
    constexpr int kMaxDepth = 100;
    // Counts open lists: the root's children are level 1, level 100 still reads and level 101
    // fails. The matching decrement follows the loop; an exception skips it, but that also ends
    // the parse, and the Reader with it.
    if (++r.depth > kMaxDepth)
        r.fail(e.path, "elements nested more than " + std::to_string(kMaxDepth) + " deep");
    std::string prefix = e.path;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        ElementSpec child = readElement(r, list[i], prefix, i, clip, clipTween);
        // The same name may occur again under another parent, as each list has its own set.
        // Nameless elements are left out of the comparison, so there can be several.
        if (!child.name.empty() && !seen.insert(child.name).second)
            r.fail(child.path, "a second element of the same name among its siblings");
        e.children.push_back(std::move(child));
    }
    --r.depth;
}

// The element's name, its path in the file (a nameless one by its place) and its kind.
ElementSpec readIdentity(const Reader& r, const json& o, const std::string& parentPath,
                         size_t index) {
    ElementSpec e;
    // The index counts from 0: the third entry under "panel" is "panel.#2" when it has no name.
    // Directly under the root there is no prefix, because the root's path is empty. An empty name
    // counts as none.
    auto pathOf = [&](const std::string& name) {
        std::string own = name.empty() ? "#" + std::to_string(index) : name;
        return parentPath.empty() ? own : parentPath + "." + own;
    };
    // Set by place first, so that an error about the entry's type, or about the name itself,
    // already has something to point to.
    e.path = pathOf("");
    if (!o.is_object())
        r.fail(e.path, std::string("an element must be an object, not ") + Reader::typeName(o));
    if (o.contains("name")) {
        e.name = r.string(o["name"], e.path, "name");
        e.path = pathOf(e.name);
    }
    if (!o.contains("kind")) r.fail(e.path, "missing \"kind\"");
    static const std::map<std::string, ElementKind> kinds{
        {"picture", ElementKind::Picture}, {"rect", ElementKind::Rect},
        {"text", ElementKind::Text},       {"outlinedText", ElementKind::OutlinedText},
        {"clip", ElementKind::Clip},       {"container", ElementKind::Container},
        {"layout", ElementKind::Layout}};
    std::string kind = r.string(o["kind"], e.path, "kind");
    auto it = kinds.find(kind);
    if (it == kinds.end())
        r.fail(e.path, "unknown kind \"" + kind +
                           "\" (picture, rect, text, outlinedText, clip, container, layout)");
    e.kind = it->second;
    return e;
}

// A reference to another asset by name ("picture", "clip", "layout").
void readRef(const Reader& r, const json& o, ElementSpec& e, const char* key) {
    // Only the name is stored. Whether an asset of that name exists is not looked up here.
    if (!o.contains(key)) r.fail(e.path, std::string("missing \"") + key + "\"");
    e.ref = r.nonEmpty(o[key], e.path, key);
}

void readPicture(const Reader& r, const json& o, ElementSpec& e) {
    const std::string& el = e.path;
    readRef(r, o, e, "picture");
    if (o.contains("source")) {
        const json& s = o["source"];
        if (!s.is_array() || s.size() != 4) r.fail(el, "\"source\" must be a list [x, y, w, h]");
        std::array<double, 4> rc{};
        for (int i = 0; i < 4; ++i) rc[i] = r.number(s[i], el, "source");
        // Only the size is checked. Whether the rectangle lies inside the picture cannot be told
        // here, where the picture is just a name.
        if (rc[2] <= 0 || rc[3] <= 0)
            r.fail(el, "\"source\" must have a positive width and height");
        e.source = rc;
    }
    if (o.contains("pivot")) {
        const json& p = o["pivot"];
        if (!p.is_array() || p.size() != 2) r.fail(el, "\"pivot\" must be a list [px, py]");
        e.pivotX = r.number(p[0], el, "pivot");
        e.pivotY = r.number(p[1], el, "pivot");
    }
}

void readRect(const Reader& r, const json& o, ElementSpec& e) {
    const std::string& el = e.path;
    // Both sizes are mandatory, though 0 is accepted; a colour left out means opaque black.
    if (!o.contains("width") || !o.contains("height"))
        r.fail(el, "a rect needs \"width\" and \"height\"");
    e.width = r.number(o["width"], el, "width");
    e.height = r.number(o["height"], el, "height");
    if (e.width < 0 || e.height < 0) r.fail(el, "\"width\" and \"height\" must not be negative");
    if (o.contains("color")) e.colour = r.colour(o["color"], el, "color");
}

// A text's own outline, drawn by the text itself.
void readText(const Reader& r, const json& o, ElementSpec& e) {
    const std::string& el = e.path;
    readTextStyle(r, o, e);
    if (!o.contains("outline")) return;
    const json& ol = o["outline"];
    if (!ol.is_object()) r.fail(el, "\"outline\" must be an object");
    r.allowOnly(ol, el, {"color", "width"}, "a text's outline");
    if (ol.contains("color")) e.outline.colour = r.colour(ol["color"], el, "color");
    if (ol.contains("width")) e.outline.width = r.number(ol["width"], el, "width");
    // Also runs when the width was left out, and the default of 2 passes. An empty "outline"
    // object therefore turns on an opaque black outline of width 2.
    if (e.outline.width <= 0) r.fail(el, "\"width\" of an outline must be above 0");
    // The outline struct holds usable defaults either way, so this flag is what tells a text with
    // an outline from one without.
    e.textOutline = true;
}

// Stacked copies of one text ("txt1".."txtN").
void readOutlinedText(const Reader& r, const json& o, ElementSpec& e) {
    const std::string& el = e.path;
    readTextStyle(r, o, e);
    // Without this object the defaults stand: 8 copies, opaque black, width 2. No flag is set as
    // in readText, because the kind itself already says that there is an outline.
    if (o.contains("outline")) {
        const json& ol = o["outline"];
        if (!ol.is_object()) r.fail(el, "\"outline\" must be an object");
        r.allowOnly(ol, el, {"color", "width", "copies"}, "an outline");
        if (ol.contains("color")) e.outline.colour = r.colour(ol["color"], el, "color");
        if (ol.contains("width")) e.outline.width = r.number(ol["width"], el, "width");
        if (ol.contains("copies")) {
            e.outline.copies = r.integer(ol["copies"], el, "copies");
            if (e.outline.copies != 4 && e.outline.copies != 8)
                r.fail(el, "\"copies\" must be 4 or 8");
        }
    }
    if (o.contains("prefix")) e.outline.prefix = r.nonEmpty(o["prefix"], el, "prefix");
}

void readClipElement(const Reader& r, const json& o, ElementSpec& e) {
    const std::string& el = e.path;
    readRef(r, o, e, "clip");
    if (o.contains("frame")) {
        e.startFrame = r.integer(o["frame"], el, "frame");
        // Only the lower bound can be checked, as the clip is known by name alone here.
        if (e.startFrame < 1) r.fail(el, "\"frame\" must be 1 or more");
    }
    if (o.contains("playing")) e.playing = r.boolean(o["playing"], el, "playing");
}

// A child of a clip: the frames it shows on and its keyframes, within the clip's frames.
void readTiming(const Reader& r, const json& o, ElementSpec& e, const ClipSpec& clip,
                Tween clipTween) {
    const std::string& el = e.path;
    if ((o.contains("keys") || o.contains("frames")) && e.name.empty())
        r.fail(el, "a child with \"keys\" or \"frames\" needs a \"name\"");
    // The nearest level that names a tween wins: the key, then the child, then the clip. With
    // "easeIn" on the clip and "none" on a child, that child's keys jump unless a key says
    // otherwise.
    Tween t = o.contains("tween") ? r.tween(o["tween"], el) : clipTween;
    if (o.contains("frames")) {
        const json& f = o["frames"];
        if (!f.is_array() || f.empty() || f.size() > 2)
            r.fail(el, "\"frames\" must be [first, last] or [first]");
        e.firstFrame = r.integer(f[0], el, "frames");
        // [5] stores 0, which onStage takes as "to the end", while [5, 5] shows the child on frame
        // 5 alone. A 0 written as the second entry cannot pass for that marker: it is below the
        // first frame, so the check on two entries refuses it.
        e.lastFrame = f.size() == 2 ? r.integer(f[1], el, "frames") : 0;
        if (e.firstFrame < 1 || e.firstFrame > clip.totalFrames)
            r.fail(el, "first frame " + std::to_string(e.firstFrame) + " is outside 1.." +
                           std::to_string(clip.totalFrames));
        if (f.size() == 2 && (e.lastFrame < e.firstFrame || e.lastFrame > clip.totalFrames))
            r.fail(el, "last frame " + std::to_string(e.lastFrame) + " is outside " +
                           std::to_string(e.firstFrame) + ".." + std::to_string(clip.totalFrames));
    }
    if (o.contains("keys")) {
        e.keys = readKeys(r, o["keys"], el, t);
        // Keys need only lie within the clip, not within "frames". A key before the first shown
        // frame still counts, so a child can appear halfway through a movement.
        for (const KeyframeSpec& k : e.keys)
            if (k.frame < 1 || k.frame > clip.totalFrames)
                r.fail(el, "key at frame " + std::to_string(k.frame) + " is beyond totalFrames " +
                               std::to_string(clip.totalFrames));
    }
}

// The kind must be known before the allowed keys can be chosen, and those are checked before the
// properties are read, so that one which belongs to another kind is reported and not skipped. clip
// is null except for a clip's direct children.
ElementSpec readElement(const Reader& r, const json& o, const std::string& parentPath, size_t index,
                        const ClipSpec* clip, Tween clipTween) {
    ElementSpec e = readIdentity(r, o, parentPath, index);
    r.allowOnly(o, e.path, keysFor(e.kind, clip != nullptr),
                (std::string("a ") + kindName(e.kind)).c_str());
    readCommon(r, o, e);
    switch (e.kind) {
        case ElementKind::Picture:
            readPicture(r, o, e);
            break;
        case ElementKind::Rect:
            readRect(r, o, e);
            break;
        case ElementKind::Text:
            readText(r, o, e);
            break;
        case ElementKind::OutlinedText:
            readOutlinedText(r, o, e);
            break;
        case ElementKind::Clip:
            readClipElement(r, o, e);
            break;
        case ElementKind::Container:
            readChildren(r, o, e, nullptr, clipTween);
            break;
        case ElementKind::Layout:
            readRef(r, o, e, "layout");
            break;
    }
    if (clip) readTiming(r, o, e, *clip, clipTween);
    return e;
}

json parseJson(const Reader& r, const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // A syntax error's message already carries "line L, column C: ..."; keep that part.
        // A number too large for a double ("1e400") comes as another kind of exception.
        std::string m = e.what();
        auto at = m.find("parse error at ");
        if (at != std::string::npos)
            m = m.substr(at + 15);
        else if (auto br = m.find("] "); br != std::string::npos)
            m = m.substr(br + 2);
        r.fail("", m);
    }
}

double ease(Tween t, double f) {
    switch (t) {
        case Tween::None:
            return 0;
        case Tween::Linear:
            return f;
        case Tween::EaseIn:
            return f * f;
        case Tween::EaseOut:
            return 1 - (1 - f) * (1 - f);
        case Tween::EaseInOut:
            // The two halves join at f = 0.5, where both formulas give 0.5.
            return f < 0.5 ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
    }
    return f;
}

// Overwrites only what the key mentions. Keys carry no tint, so the element's own stays.
void apply(ChildState& s, const KeyframeSpec& k) {
    if (k.x) s.x = *k.x;
    if (k.y) s.y = *k.y;
    if (k.scaleX) s.scaleX = *k.scaleX;
    if (k.scaleY) s.scaleY = *k.scaleY;
    if (k.rotation) s.rotation = *k.rotation;
    if (k.alpha) s.alpha = *k.alpha;
    if (k.visible) s.visible = *k.visible;
}

}  // namespace

// Applies the keys up to the frame in order, then blends towards the next one. With linear keys x
// = 0 at frame 1 and x = 100 at frame 11, frame 6 gives f = 5 / 10 and x = 50; easeIn would give
// 25. Before the first key the base state holds, after the last one the last values do.
ChildState ElementSpec::stateAt(int frame) const {
    ChildState s = state;
    size_t i = 0;
    while (i < keys.size() && keys[i].frame <= frame) apply(s, keys[i++]);
    // keys[i] is now the first key beyond the frame, so the distance divided by below is at least
    // 1 and f stays under 1.
    if (i > 0 && i < keys.size() && keys[i - 1].tween != Tween::None) {
        const KeyframeSpec& from = keys[i - 1];
        // Starts from the current state, so a property that the next key leaves out has equal ends
        // and stands still while the others move.
        ChildState to = s;
        apply(to, keys[i]);
        double f =
            ease(from.tween, double(frame - from.frame) / double(keys[i].frame - from.frame));
        auto mix = [f](double a, double b) { return a + (b - a) * f; };
        // visible is not blended: it keeps the earlier value until the next key's frame is
        // reached.
        s.x = mix(s.x, to.x);
        s.y = mix(s.y, to.y);
        s.scaleX = mix(s.scaleX, to.scaleX);
        s.scaleY = mix(s.scaleY, to.scaleY);
        s.rotation = mix(s.rotation, to.rotation);
        s.alpha = mix(s.alpha, to.alpha);
    }
    // Comes last, so that it also overrides a key that sets visible to true.
    if (!onStage(frame)) s.visible = false;
    return s;
}

ElementSpec parseLayout(const std::string& text, const std::string& file,
                        const std::string& rootName) {
    Reader r{file};
    json o = parseJson(r, text);
    if (!o.is_object()) r.fail("", "a layout must be an object with \"children\"");
    if (o.contains("name")) r.fail("", "the root takes its name from the file; remove \"name\"");
    // "kind" may be left out. Comparing without a type check is enough, since a value that is not
    // a string is unequal too.
    if (o.contains("kind") && o["kind"] != "container")
        r.fail("", "the root of a layout is a container");
    r.allowOnly(o, "", keysFor(ElementKind::Container, false), "a layout's root");
    ElementSpec e;
    e.name = rootName;
    readCommon(r, o, e);
    // With no clip, "frames", "keys" and "tween" are refused throughout a layout, so the tween
    // passed here is never applied.
    readChildren(r, o, e, nullptr, Tween::None);
    return e;
}

ClipSpec parseClip(const std::string& text, const std::string& file, const std::string& rootName) {
    Reader r{file};
    json o = parseJson(r, text);
    if (!o.is_object())
        r.fail("", "a clip must be an object with \"totalFrames\" and \"children\"");
    r.allowOnly(o, "", {"totalFrames", "labels", "loop", "tween", "children"}, "a clip");
    ClipSpec c;
    if (!o.contains("totalFrames")) r.fail("", "missing \"totalFrames\"");
    // Read before the labels and the children, because both are checked against it.
    c.totalFrames = r.integer(o["totalFrames"], "", "totalFrames");
    if (c.totalFrames < 1 || c.totalFrames > 100000)
        r.fail("", "\"totalFrames\" must be 1 to 100000");
    if (o.contains("loop")) c.loop = r.boolean(o["loop"], "", "loop");
    if (o.contains("labels")) {
        const json& l = o["labels"];
        if (!l.is_object()) r.fail("", "\"labels\" must be an object of label: frame");
        for (auto it = l.begin(); it != l.end(); ++it) {
            int f = r.integer(it.value(), "", "labels");
            if (f < 1 || f > c.totalFrames)
                r.fail("", "label \"" + it.key() + "\" at frame " + std::to_string(f) +
                               " is outside 1.." + std::to_string(c.totalFrames));
            // Several labels may share one frame.
            c.labels[it.key()] = f;
        }
    }
    Tween t = o.contains("tween") ? r.tween(o["tween"], "") : Tween::None;
    c.root.kind = ElementKind::Container;
    c.root.name = rootName;
    // The clip is still being built at this point; readTiming reads nothing but totalFrames
    // through the pointer.
    readChildren(r, o, c.root, &c, t);
    return c;
}

}  // namespace rt
