/*
 * Builds node trees and clips from JSON data and real PNG files, and checks the types, properties,
 * images, timelines and error messages that result. SetUp writes the data into a throw-away
 * folder, and each test opens its own AssetLibrary on it, so the picture scale can differ between
 * tests. Home refers to Part and Fire by name, so one makeLayout call covers nested files too.
 * Taps and frame steps come from a HeadlessHost and need the tree to hang under the host's root
 * first. The last test adds damaged files and expects errors that name them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/HeadlessHost.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/PivotPicture.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Image.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Text.h"
#include "tests/runtime/assets/AssetFolder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// An asset folder with real PNGs (a 40 x 20 picture at 1x and 2x) and data that uses every
// kind of element.
class AssetBuildTest : public ::testing::Test {
  protected:
    // sign exists at both scales and small at 1x alone, so a library at picture scale 2 has to
    // take the larger file for one and fall back for the other.
    void SetUp() override {
        ASSERT_TRUE(folder.png("art/sign@1x.png", 40, 20));
        ASSERT_TRUE(folder.png("art/sign@2x.png", 80, 40));
        ASSERT_TRUE(folder.png("art/small@1x.png", 10, 10));
        folder.write("layouts/Home.json", R"({"children": [
          {"kind": "picture", "name": "sign", "picture": "sign", "x": 100, "y": 50,
           "pivot": [20, 10], "scaleX": -1},
          {"kind": "picture", "name": "cut", "picture": "sign", "source": [0, 0, 10, 10]},
          {"kind": "rect", "name": "_touch", "width": 640, "height": 960, "color": "#ff000000"},
          {"kind": "container", "name": "menu", "y": 700, "mouseEnabled": false, "children": [
            {"kind": "text", "name": "label", "text": "はじめる", "width": 300, "height": 40,
             "color": "#12345680", "align": "right", "size": 30, "font": "bold",
             "outline": {"color": "#fff0e0", "width": 2}}]},
          {"kind": "outlinedText", "name": "money", "text": "0", "width": 200, "height": 40,
           "outline": {"color": "#5a3a1a", "width": 3, "copies": 4}},
          {"kind": "layout", "name": "part", "layout": "Part", "x": 5, "visible": false},
          {"kind": "clip", "name": "fire", "clip": "Fire", "frame": 3, "playing": false,
           "mouseChildren": false}]})");
        // Part sets its own x to 99, so the test can tell that the including element's x of 5
        // wins.
        folder.write("layouts/Part.json", R"({"x": 99, "children": [{"kind": "picture", "name": "p",
            "picture": "small"}]})");
        // Label hot is frame 6, the middle of flame's run from frame 1 to 11: (6 - 1) / (11 - 1) =
        // 0.5. The spark's range 4 to 6 includes both ends.
        folder.write("clips/Fire.json", R"({"totalFrames": 11, "loop": false, "labels": {"hot": 6},
          "children": [
            {"kind": "picture", "name": "flame", "picture": "small", "x": 3,
             "keys": [{"frame": 1, "y": 0, "tween": "easeInOut"}, {"frame": 11, "y": 100}]},
            {"kind": "picture", "name": "spark", "picture": "small", "frames": [4, 6]},
            {"kind": "rect", "name": "still", "width": 1, "height": 1, "x": 7}]})");
    }
    // dir is filled from folder, and members are initialised in the order they are declared, so
    // folder has to come first.
    rt::test::AssetFolder folder{"build"};
    const fs::path dir = folder.dir();
};

TEST_F(AssetBuildTest, LayoutsBecomeNamedTypedTrees) {
    HeadlessHost host;
    AssetLibrary lib(FolderAssetSource::open(dir.string()), 2);
    auto home = lib.makeLayout("Home");
    EXPECT_EQ(home->name(), "Home");

    auto sign = home->require<PivotPicture>("sign");
    EXPECT_EQ(sign->image()->scale(), 2) << "the 2x file at picture scale 2";
    EXPECT_EQ(sign->image()->width(), 40);
    // The pivot [20, 10] becomes the origin, so the 40 x 20 picture runs from -20 to 20 across and
    // from -10 to 10 down. The bounds are the node's own, before scaleX mirrors them.
    EXPECT_EQ(sign->contentBounds(), (Box{-20, -10, 40, 20}));
    EXPECT_EQ(sign->scaleX, -1);
    EXPECT_EQ(sign->x, 100);
    EXPECT_EQ(lib.makePicture("sign")->image(), sign->image()) << "one shared image";
    EXPECT_EQ(home->require<Picture>("cut")->source(), (Box{0, 0, 10, 10}));
    EXPECT_EQ(lib.picture("small")->scale(), 1) << "falls back to the 1x file";

    auto touch = home->require<Rect>("_touch");
    // An eight-digit colour ends with its alpha: #ff000000 is red ff0000 with alpha 00.
    EXPECT_EQ(touch->color, 0xff0000u);
    EXPECT_EQ(touch->fillAlpha, 0) << "invisible but hittable";

    // A disabled container lets presses through to what lies below, its contents too.
    EXPECT_FALSE(home->require("menu")->mouseEnabled);
    // The data sets just mouseEnabled to false on menu; for a container this turns mouseChildren
    // off as well.
    EXPECT_FALSE(home->require("menu")->mouseChildren);
    host.root().addChild(home);
    int touched = 0;
    touch->addEventListener(EventType::Press, [&](PointerEvent&) { ++touched; });
    host.tap(20, 710);  // on the label inside the disabled menu
    EXPECT_EQ(touched, 1);
    home->removeFromParent();
    auto label = home->require<Text>("menu.label");
    EXPECT_EQ(label->text(), "はじめる");
    EXPECT_EQ(label->style().font, "bold");
    EXPECT_EQ(label->style().color, 0x123456u);
    EXPECT_EQ(label->style().align, TextAlign::Right);
    EXPECT_EQ(label->fieldWidth(), 300);
    EXPECT_NEAR(label->alpha, 0x80 / 255.0, 1e-9) << "the colour's alpha part";
    EXPECT_EQ(label->style().outlineWidth, 2) << "a text's own one-pass outline";
    EXPECT_EQ(label->style().outlineColor, 0xfff0e0u);

    // The first of the four outline copies draws the whole outline in one pass, shifted so
    // that its fill lines up with the fill on top (txt5); the other copies stay for code
    // that sets them all, hidden.
    auto money = home->require("money");
    ASSERT_EQ(money->numChildren(), 5);
    for (int i = 0; i < 5; ++i) {
        auto t = money->require<Text>("txt" + std::to_string(i + 1));
        // txt1 is moved left and up by the outline width, 3. Copies txt1 to txt4 take the outline
        // colour, while the fill txt5 is black because money names no colour.
        const Point at = i == 0 ? Point{-3, -3} : Point{0, 0};
        EXPECT_EQ((Point{t->x, t->y}), at) << t->name();
        EXPECT_EQ(t->style().color, i < 4 ? 0x5a3a1au : 0u) << t->name();
        EXPECT_EQ(t->style().outlineWidth, i == 0 ? 3 : 0) << t->name();
        EXPECT_EQ(t->visible, i == 0 || i == 4) << t->name();
    }
    EXPECT_EQ(money->require<Text>("txt1")->style().outlineColor, 0x5a3a1au);

    auto part = home->require("part");
    EXPECT_EQ(part->x, 5) << "an included layout takes the element's properties";
    EXPECT_FALSE(part->visible);
    EXPECT_NE(part->find<Picture>("p"), nullptr);

    auto fire = home->require<Clip>("fire");
    EXPECT_EQ(fire->currentFrame(), 3);
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_TRUE(fire->mouseEnabled);
    EXPECT_FALSE(fire->mouseChildren) << "presses on its pieces target the clip";
    EXPECT_NE(lib.makeLayout("Home")->require("sign"), sign) << "a fresh tree on every call";
}

TEST_F(AssetBuildTest, ClipTimelinesEaseHideAndStopAtTheEnd) {
    HeadlessHost host;
    AssetLibrary lib(FolderAssetSource::open(dir.string()));
    auto fire = lib.makeClip("Fire");
    auto flame = fire->require("flame");
    auto spark = fire->require("spark");
    EXPECT_EQ(fire->totalFrames(), 11);
    EXPECT_EQ(flame->y, 0);
    EXPECT_FALSE(spark->visible) << "frame 1 shows before any step";
    EXPECT_EQ(fire->require("still")->x, 7);

    fire->gotoAndStop("hot");
    EXPECT_DOUBLE_EQ(flame->y, 50) << "easeInOut is halfway at the middle";
    EXPECT_EQ(flame->x, 3) << "properties no key touches keep the element's own";
    EXPECT_TRUE(spark->visible);
    // Frame 3 is (3 - 1) / 10 = 0.2 of the way, where even speed would give y 20; the eased value
    // has to lie below that.
    fire->gotoAndStop(3);
    EXPECT_LT(flame->y, 20) << "easing in: slow at first";
    EXPECT_FALSE(spark->visible);
    fire->gotoAndStop(7);
    EXPECT_FALSE(spark->visible) << "after its last frame";

    host.root().addChild(fire);
    fire->gotoAndPlay(1);
    // Ten steps lead from frame 1 to 11; the other ten would show up a clip that wraps round or
    // plays on.
    host.stepFrames(20);
    EXPECT_EQ(fire->currentFrame(), 11) << "loop false: it stops on the last frame";
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_DOUBLE_EQ(flame->y, 100);
}

TEST_F(AssetBuildTest, BrokenPicturesAndReferencesStopWithTheirNames) {
    folder.write("art/broken@1x.png", "not a png");
    folder.write("layouts/Bad.json",
                 R"({"children": [{"kind": "clip", "name": "c", "clip": "Nope"}]})");
    AssetLibrary lib(FolderAssetSource::open(dir.string()));
    HeadlessHost host;
    // Runs make and returns the text of the AssetError it throws. The fixed text for no error
    // makes a failed comparison readable, and other exception types pass through and fail the
    // test.
    auto messageOf = [&](auto&& make) -> std::string {
        try {
            make();
        } catch (const AssetError& e) {
            return e.what();
        }
        return "(no error)";
    };
    EXPECT_NE(messageOf([&] {
                  lib.picture("broken");
              }).find("art/broken@1x.png: cannot be read as a PNG"),
              std::string::npos);
    EXPECT_EQ(messageOf([&] { lib.makeLayout("Bad"); }),
              R"(layouts/Bad.json: element "c": unknown clip "Nope")");
    EXPECT_EQ(messageOf([&] { lib.makePicture("gone"); }),
              R"(art/gone@1x.png: missing picture "gone")");

    // A PNG whose header is whole but whose pixels break off: its size is there at once, and
    // the break shows when the pictures are finished, or when its pixels are first read.
    ASSERT_TRUE(folder.png("art/cut@1x.png", 30, 20));
    // The closing IEND chunk of a PNG takes 12 bytes, so losing 20 also cuts 8 bytes off the chunk
    // before it. The header at the front, with the size, stays whole.
    fs::resize_file(dir / "art/cut@1x.png", fs::file_size(dir / "art/cut@1x.png") - 20);
    auto cut = lib.picture("cut");
    EXPECT_EQ(cut->pixelWidth(), 30);
    EXPECT_NE(
        messageOf([&] { lib.finishPictures(); }).find("art/cut@1x.png: cannot be read as a PNG"),
        std::string::npos);
    // finishPictures has already reported the break, yet reading the pixels must throw again
    // instead of giving out a partial picture.
    EXPECT_THROW(cut->pixels(), AssetError);
}

}  // namespace
}  // namespace rt
