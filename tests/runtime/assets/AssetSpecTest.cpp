/*
 * Feeds JSON text straight into parseLayout and parseClip and checks the specs that come back,
 * without any files or display nodes. The file paths passed in serve as labels that must turn up
 * in error messages, and the names become those of the root elements. Successful parses are
 * inspected field by field; clip children are also asked for their state on chosen frames, which
 * tests keys, tweens and easings. Failures go through one helper that turns the exception into
 * text.
 */
#include <gtest/gtest.h>

#include "runtime/assets/AssetError.h"
#include "runtime/assets/AssetSpec.h"

namespace rt {
namespace {

// Picks the parser by `clip` and returns the message of the AssetError, or a fixed text when
// parsing succeeds. Exceptions of other types pass through and fail the test, so the parser may
// not leak those of its JSON reader.
std::string errorOf(const std::string& text, bool clip = false) {
    try {
        if (clip)
            parseClip(text, "clips/Test.json", "Test");
        else
            parseLayout(text, "layouts/Test.json", "Test");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(AssetSpec, LayoutReadsKindsStylesAndNesting) {
    ElementSpec root = parseLayout(R"({
      "x": 5,
      "children": [
        {"kind": "picture", "name": "haikei", "picture": "bg", "source": [0, 0, 200, 100], "pivot": [10, 20]},
        {"kind": "container", "name": "menu", "y": 700, "scaleX": -1, "tint": [0.5, 0.5, 0.5],
         "children": [
          {"kind": "text", "name": "label", "text": "はじめる", "font": "bold", "size": 28,
           "color": "#ff000080", "align": "center", "width": 400},
          {"kind": "rect", "width": 10, "height": 20, "color": "#00ff00"}]},
        {"kind": "outlinedText", "name": "money", "outline": {"copies": 4, "width": 3, "color": "#112233"}},
        {"kind": "clip", "name": "fire", "clip": "Bonfire", "frame": 3, "playing": false},
        {"kind": "layout", "name": "inc", "layout": "Other", "visible": false}
      ]})",
                                   "layouts/Test.json", "Test");
    // The root has no name in the JSON; it takes the last argument of parseLayout.
    EXPECT_EQ(root.name, "Test");
    EXPECT_EQ(root.state.x, 5);
    // Stops the test here if elements are missing, since the lines below index into the list.
    ASSERT_EQ(root.children.size(), 5u);
    const ElementSpec& pic = root.children[0];
    EXPECT_EQ(pic.kind, ElementKind::Picture);
    EXPECT_EQ(pic.ref, "bg");
    // "source" is optional and holds x, y, width and height, so index 2 is the width.
    EXPECT_EQ((*pic.source)[2], 200);
    EXPECT_EQ(pic.pivotY, 20);
    const ElementSpec& menu = root.children[1];
    EXPECT_EQ(menu.state.scaleX, -1);
    // Setting scaleX alone leaves scaleY at its default of 1.
    EXPECT_EQ(menu.state.scaleY, 1);
    // The data gives three tint factors; the fourth is filled in as 1.
    EXPECT_EQ(menu.state.tint, (TintSpec{0.5, 0.5, 0.5, 1}));
    const ElementSpec& label = menu.children[0];
    EXPECT_EQ(label.path, "menu.label");
    EXPECT_TRUE(label.style.bold);
    // Colours are held as rrggbbaa, so the 80 at the end is the alpha. "#00ff00" below has no
    // alpha digits and gets ff, fully opaque.
    EXPECT_EQ(label.style.colour, 0xff000080u);
    EXPECT_EQ(label.style.align, AlignSpec::Center);
    EXPECT_EQ(label.text, "はじめる");
    EXPECT_EQ(menu.children[1].colour, 0x00ff00ffu);
    // An element without a name is known by its position among its siblings, counted from 0 with
    // named ones included: the rect follows the label, so it is "#1".
    EXPECT_EQ(menu.children[1].path, "menu.#1");
    EXPECT_EQ(root.children[2].outline.copies, 4);
    EXPECT_EQ(root.children[2].outline.colour, 0x112233ffu);
    EXPECT_EQ(root.children[3].startFrame, 3);
    EXPECT_FALSE(root.children[3].playing);
    EXPECT_FALSE(root.children[4].state.visible);
}

// Containers nested `depth` deep, the innermost named "in".
std::string nested(int depth) {
    // Each container opened in the first loop is closed by one "]}" in the second, and the final
    // "]}" closes the root. With depth 1 this gives a root, one container and "in" inside it.
    std::string s = R"({"children": [)";
    for (int i = 0; i < depth; ++i) s += R"({"kind": "container", "children": [)";
    s += R"({"kind": "container", "name": "in"})";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

TEST(AssetSpec, MalformedFilesNameTheFileAndTheElement) {
    // `clip` selects the parser. `message` need only occur somewhere in the actual text, so some
    // cases state the full message and others just the telling part.
    struct Case {
        std::string text;
        bool clip;
        const char* message;
    };
    // Each case breaks one rule, apart from the 50-deep nesting, which must pass to show that the
    // depth limit spares reasonable files. In the syntax error, column 32 is the second of the two
    // commas. The value 1e400 is valid JSON but too large for a double, and must be reported as an
    // AssetError like the rest. In the range [4, 2] the last frame comes before the first, hence
    // the allowed span of 4 to 10.
    const Case cases[] = {
        {R"({"children": [{"kind": "picture", "name": "a", "picture": "x", "aplha": 1}]})", false,
         R"(layouts/Test.json: element "a": unknown property "aplha" for a picture)"},
        {R"({"children": [{"kind": "container", "name": "m", "children": [{"kind": "pic"}]}]})",
         false, R"(layouts/Test.json: element "m.#0": unknown kind "pic")"},
        {R"({"children": [{"kind": "text", "name": "t", "size": "big"}]})", false,
         R"(layouts/Test.json: element "t": "size" must be a number, not a string)"},
        {R"({"children": [{"kind": "rect", "name": "r", "width": 1, "height": 1, "color": "red"}]})",
         false, R"(layouts/Test.json: element "r": "color" must be "#rrggbb")"},
        {R"({"children": [{"kind": "rect", "name": "d", "width": 1, "height": 1},
                          {"kind": "rect", "name": "d", "width": 1, "height": 1}]})",
         false, R"(layouts/Test.json: element "d": a second element of the same name)"},
        {R"({"children": [{"kind": "picture", "name": "p"}]})", false,
         R"(element "p": missing "picture")"},
        {R"({"children": [ {"kind": "rect",, } ]})", false, "layouts/Test.json: line 1, column 32"},
        {R"({"totalFrames": 10, "children": [{"kind": "rect", "name": "c", "width": 1, "height": 1,
            "keys": [{"frame": 11, "x": 1}]}]})",
         true, R"(clips/Test.json: element "c": key at frame 11 is beyond totalFrames 10)"},
        {R"({"totalFrames": 10, "children": [{"kind": "rect", "name": "c", "width": 1, "height": 1,
            "keys": [{"frame": 5}, {"frame": 5}]}]})",
         true, "must come after the key at frame 5"},
        {R"({"totalFrames": 10, "children": [{"kind": "rect", "name": "c", "width": 1, "height": 1,
            "frames": [4, 2]}]})",
         true, "last frame 2 is outside 4..10"},
        {R"({"totalFrames": 10, "children": [{"kind": "rect", "width": 1, "height": 1,
            "frames": [2]}]})",
         true, R"(clips/Test.json: element "#0": a child with "keys" or "frames" needs a "name")"},
        {R"({"totalFrames": 10, "labels": {"end": 12}, "children": []})", true,
         "label \"end\" at frame 12"},
        {R"({"children": []})", true, "clips/Test.json: missing \"totalFrames\""},
        {R"({"children": [{"kind": "rect", "name": "r", "width": 1e400, "height": 1}]})", false,
         "layouts/Test.json: number overflow parsing '1e400'"},
        {R"({"totalFrames": 1e400, "children": []})", true, "clips/Test.json: number overflow"},
        // Nesting far past any screen stops with a message instead of exhausting the stack.
        {nested(50), false, "(no error)"},
        {nested(20000), false, R"(#0.#0": elements nested more than 100 deep)"},
        // Timeline properties belong to a clip's own children only.
        {R"({"children": [{"kind": "rect", "name": "r", "width": 1, "height": 1, "keys": []}]})",
         false, "unknown property \"keys\""},
    };
    for (const Case& c : cases) {
        std::string m = errorOf(c.text, c.clip);
        // EXPECT instead of ASSERT lets the remaining cases run after a failure, and the text
        // shows both messages.
        EXPECT_NE(m.find(c.message), std::string::npos)
            << "got: " << m << "\nwanted: " << c.message;
    }
}

TEST(AssetSpec, KeysCarryForwardAndTween) {
    // The clip's own "tween" is the default for keys that name none, so the key at 10 moves
    // linearly while the key at 20 overrides it with "none".
    ClipSpec c = parseClip(R"({
      "totalFrames": 40, "labels": {"mid": 20}, "loop": false, "tween": "linear",
      "children": [
        {"kind": "rect", "name": "r", "width": 1, "height": 1, "x": 7, "frames": [5, 30],
         "keys": [{"frame": 10, "x": 0, "alpha": 0},
                  {"frame": 20, "x": 100, "tween": "none"},
                  {"frame": 25, "alpha": 1, "visible": false, "scale": 2}]}]})",
                           "clips/Test.json", "Test");
    EXPECT_EQ(c.totalFrames, 40);
    EXPECT_EQ(c.labels.at("mid"), 20);
    EXPECT_FALSE(c.loop);
    const ElementSpec& r = c.root.children[0];
    // The range [5, 30] includes both ends: frame 4 is hidden and frame 5 shows, although the
    // first key comes only at 10.
    EXPECT_FALSE(r.stateAt(4).visible) << "before its first frame the child is off stage";
    EXPECT_EQ(r.stateAt(5).x, 7) << "before the first key the element's own values hold";
    EXPECT_TRUE(r.stateAt(5).visible);
    // Halfway between the keys at 10 and 20, x is halfway from 0 to 100.
    EXPECT_EQ(r.stateAt(15).x, 50);
    EXPECT_EQ(r.stateAt(15).alpha, 0) << "alpha is untouched by the key at 20, so it holds";
    EXPECT_EQ(r.stateAt(22).x, 100) << "tween none holds until the next key";
    // Alpha is next set at 25, yet it does not start to rise at 20, because that key's "none"
    // holds every property until the next key.
    EXPECT_EQ(r.stateAt(22).alpha, 0);
    ChildState at25 = r.stateAt(25);
    EXPECT_EQ(at25.alpha, 1);
    EXPECT_EQ(at25.scaleX, 2);
    // The key at 25 says nothing about x, so the 100 from the key at 20 carries forward.
    EXPECT_EQ(at25.x, 100);
    // Visibility can be keyed too, and hides the child although frame 25 lies within its range.
    EXPECT_FALSE(at25.visible);
    EXPECT_FALSE(r.stateAt(31).visible);
}

TEST(AssetSpec, EasingsMeetTheirEndpoints) {
    for (const char* t : {"easeIn", "easeOut", "easeInOut"}) {
        // Splices the easing name into a clip with keys at frames 1 and 11, which makes frame 6
        // the exact middle: (6 - 1) / 10 is 0.5, where a linear tween would give 5.
        ClipSpec c =
            parseClip(std::string(R"({"totalFrames": 11, "children": [{"kind": "rect", "name": "r",
          "width": 1, "height": 1, "keys": [{"frame": 1, "y": 0, "tween": ")") +
                          t + R"("}, {"frame": 11, "y": 10}]}]})",
                      "clips/Test.json", "Test");
        const ElementSpec& r = c.root.children[0];
        // Compared exactly, not approximately: an easing may bend the path between two keys but
        // must not miss their values.
        EXPECT_EQ(r.stateAt(1).y, 0) << t;
        EXPECT_EQ(r.stateAt(11).y, 10) << t;
        double mid = r.stateAt(6).y;
        std::string name = t;
        if (name == "easeIn") {
            // A slow start leaves the value behind the linear 5 at the middle; easeOut starts fast
            // and is ahead of it.
            EXPECT_LT(mid, 5);
        } else if (name == "easeOut") {
            EXPECT_GT(mid, 5);
        } else {
            // easeInOut is symmetric, so its two halves meet exactly at the linear value.
            EXPECT_DOUBLE_EQ(mid, 5);
        }
    }
}

}  // namespace
}  // namespace rt
