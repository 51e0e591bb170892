#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The parsed form of layout and clip files (assets/FORMAT.md), independent of the display
// tree so that it can be checked, listed and tested on its own.
namespace rt {

enum class ElementKind { Picture, Rect, Text, OutlinedText, Clip, Container, Layout };
enum class Tween { None, Linear, EaseIn, EaseOut, EaseInOut };
enum class AlignSpec { Left, Center, Right };

// Channel multipliers as written in the file.
struct TintSpec {
    double r = 1, g = 1, b = 1, a = 1;
    bool operator==(const TintSpec&) const = default;
};

// 0xRRGGBBAA
using Colour = std::uint32_t;

struct TextStyleSpec {
    bool bold = false;
    double size = 24;
    Colour colour = 0x000000ff;
    AlignSpec align = AlignSpec::Left;
    double width = 0;
    double height = 0;
    bool wrap = false;
    double leading = 0;
};

struct OutlineSpec {
    Colour colour = 0x000000ff;
    double width = 2;
    int copies = 8;
    std::string prefix = "txt";
};

// The properties a clip animates (and the tint, which stays as the element sets it).
struct ChildState {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    TintSpec tint;
    bool operator==(const ChildState&) const = default;
};

struct KeyframeSpec {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    Tween tween = Tween::None;
};

struct ElementSpec {
    ElementKind kind = ElementKind::Container;
    std::string name;
    std::string path;  // names from the file's root, for messages
    ChildState state;  // position, scale, rotation, alpha, visible, tint
    bool mouseEnabled = true;
    bool mouseChildren = true;

    std::string ref;  // picture, clip or layout name
    std::optional<std::array<double, 4>> source;
    double pivotX = 0, pivotY = 0;
    double width = 0, height = 0;  // rect
    Colour colour = 0x000000ff;    // rect
    std::string text;
    TextStyleSpec style;
    OutlineSpec outline;
    bool textOutline = false;  // a text element's own one-pass outline (outline's colour, width)
    int startFrame = 1;        // clip instance
    bool playing = true;
    std::vector<ElementSpec> children;

    // Timeline of a clip's direct child; lastFrame 0 = to the end.
    int firstFrame = 1, lastFrame = 0;
    std::vector<KeyframeSpec> keys;

    // The animated properties on a frame of the owning clip (1-based), keys applied and
    // tweened; outside [firstFrame, lastFrame] the child is hidden.
    ChildState stateAt(int frame) const;
    bool onStage(int frame) const {
        return frame >= firstFrame && (lastFrame == 0 || frame <= lastFrame);
    }
};

struct ClipSpec {
    int totalFrames = 1;
    std::map<std::string, int> labels;
    bool loop = true;
    ElementSpec root;  // a container; its children carry the timelines
};

// Throw AssetError naming `file` (relative to the asset folder) and the element.
ElementSpec parseLayout(const std::string& text, const std::string& file,
                        const std::string& rootName);
ClipSpec parseClip(const std::string& text, const std::string& file, const std::string& rootName);

}  // namespace rt
