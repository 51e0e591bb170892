/*
 * Draws text with the real fonts into a headless render target and judges the result by classes of
 * pixel colour. The fixture writes a one-layout asset folder, puts a text rasterizer and an asset
 * library into the application's ports and hangs the built screen under the root. A test then
 * renders the stage and measures regions with ink(), which gives a bounding box and a count. Two
 * kinds of outline are covered: the layout's label, made of nine stacked text fields, and a single
 * Text whose style carries the outline.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hosts/files/FolderAssetSource.h"
#include "hosts/headless/HeadlessRender.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "runtime/app/Application.h"
#include "runtime/app/ManualClock.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Text.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using Pixel = HeadlessRender::Pixel;

// A screen as the game's layouts make it: a coloured background, an outlined bold label
// centred in its field and a plain caption, drawn with the real fonts.
class OutlinedTextRenderTest : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test processes that run side by side out of each
    // other's files.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ravu_textrender_" + std::to_string(::getpid()));
        fs::create_directories(dir / "layouts");
        // The stream is a temporary that closes at the end of this statement, so the layout is
        // complete on disk before the folder is opened as an asset source.
        std::ofstream(dir / "layouts/Sign.json") << R"({"children": [
          {"kind": "rect", "name": "haikei", "width": 640, "height": 960, "color": "#3060c0"},
          {"kind": "outlinedText", "name": "label", "x": 120, "y": 400, "width": 400,
           "height": 80, "text": "発展力", "font": "bold", "size": 48, "color": "#ffffff",
           "align": "center", "outline": {"color": "#402000", "width": 3}},
          {"kind": "text", "name": "caption", "x": 0, "y": 800, "width": 640, "height": 50,
           "text": "12日目", "size": 32, "color": "#000000"}]})";
        app.ports().text = std::make_shared<SdlTextRasterizer>();
        app.ports().assets = std::make_shared<AssetLibrary>(FolderAssetSource::open(dir.string()));
        screen = app.ports().assets->makeLayout("Sign");
        app.root().addChild(screen);
    }
    void TearDown() override { fs::remove_all(dir); }

    // As an argument to ink() the right and bottom edges are exclusive; in the box that ink()
    // returns they are the last matching column and row.
    struct Region {
        int x0, y0, x1, y1;
    };
    // Bounding box of the pixels in a region that match, and how many match.
    template <class Pred>
    std::pair<Region, int> ink(Region r, Pred match) const {
        // The box starts inside out so that the first match sets all four sides. For the label
        // region {120, 400, 520, 480} it starts as {520, 480, 119, 399}, and it stays so when
        // nothing matches. Check the count before using the box.
        Region box{r.x1, r.y1, r.x0 - 1, r.y0 - 1};
        int n = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                if (match(out.pixel(x, y))) {
                    ++n;
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                           std::max(box.y1, y)};
                }
        return {box, n};
    }
    static bool background(Pixel p) { return p == Pixel{0x30, 0x60, 0xc0, 255}; }
    static bool fill(Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; }
    // The outline colour is (64, 32, 0), just under these limits of 80, 48 and 32, while the
    // background fails on green and blue. Black passes too, so the region searched must not
    // include the caption.
    static bool outline(Pixel p) { return p.r < 0x50 && p.g < 0x30 && p.b < 0x20; }

    fs::path dir;
    Application app{std::make_shared<ManualClock>()};
    std::shared_ptr<Node> screen;
    HeadlessRender out{1};
};

TEST_F(OutlinedTextRenderTest, RegionsShowBackgroundOutlineFillAndCaption) {
    out.render(app.stage());
    // Setting RAVU_KEEP_PNG to a file path keeps the rendered picture for a look by eye; the
    // checks are the same either way.
    if (const char* keep = std::getenv("RAVU_KEEP_PNG")) out.writePng(keep);
    const Region label{120, 400, 520, 480};
    // Away from the texts the background is untouched.
    for (Region r : {Region{0, 0, 640, 390}, Region{0, 490, 640, 790}, Region{0, 0, 110, 790}})
        EXPECT_EQ(ink(r, [](Pixel p) { return !background(p); }).second, 0)
            << "region " << r.x0 << "," << r.y0;

    auto [fillBox, fillCount] = ink(label, fill);
    auto [lineBox, lineCount] = ink(label, outline);
    ASSERT_GT(fillCount, 300) << "the white fill is drawn";
    ASSERT_GT(lineCount, 300) << "the dark outline is drawn";
    // The outline copies surround the fill on every side.
    EXPECT_LT(lineBox.x0, fillBox.x0);
    EXPECT_GT(lineBox.x1, fillBox.x1);
    EXPECT_LT(lineBox.y0, fillBox.y0);
    EXPECT_GT(lineBox.y1, fillBox.y1);
    // Centred in its 400-unit field: as much room on the left as on the right.
    const int left = lineBox.x0 - label.x0, right = label.x1 - 1 - lineBox.x1;
    // Both values count the columns without ink. The box's right edge is inclusive, hence the - 1
    // in the right one: ink in columns 248 to 391 leaves 128 on each side.
    EXPECT_NEAR(left, right, 4);
    EXPECT_GT(lineBox.x1 - lineBox.x0, 3 * 40) << "three wide characters, not tofu or nothing";

    // The caption is black, left-aligned at the stage's edge.
    auto [capBox, capCount] =
        ink(Region{0, 800, 640, 850}, [](Pixel p) { return p.r < 40 && p.g < 40 && p.b < 40; });
    EXPECT_GT(capCount, 100);
    EXPECT_LT(capBox.x0, 6);
    EXPECT_LT(capBox.x1, 200);
}

TEST_F(OutlinedTextRenderTest, NewTextOnEveryCopyRedrawsOnlyTheLabel) {
    out.render(app.stage());
    std::vector<Pixel> before;
    for (int y = 400; y < 480; ++y)
        for (int x = 120; x < 520; ++x) before.push_back(out.pixel(x, y));
    const Pixel captionPixel = out.pixel(20, 820);

    // Code sets the same text on all the stacked fields, as the game's screens do.
    auto label = screen->require("label");
    // The label is nine texts on top of each other, txt1 to txt9. One left out of the loop below
    // would still show the old characters among the new ones.
    ASSERT_EQ(label->numChildren(), 9);
    for (int i = 1; i <= 9; ++i)
        screen->require<Text>("label.txt" + std::to_string(i))->setText("力発展");
    out.render(app.stage());
    // The index i runs through the saved pixels in the same row by row order in which they were
    // stored.
    int changed = 0, i = 0;
    for (int y = 400; y < 480; ++y)
        for (int x = 120; x < 520; ++x) changed += !(out.pixel(x, y) == before[i++]);
    EXPECT_GT(changed, 200) << "different characters draw differently: real glyphs";
    EXPECT_EQ(out.pixel(20, 820), captionPixel);
    EXPECT_EQ(ink(Region{0, 0, 640, 390}, [](Pixel p) { return !background(p); }).second, 0);
}

TEST_F(OutlinedTextRenderTest, AnOutlinedStyleDrawsItsOutlineInOnePass) {
    TextStyle style;
    style.font = "bold";
    style.size = 40;
    style.color = 0xffffff;
    style.outlineWidth = 3;
    style.outlineColor = 0x402000;
    auto one = app.root().addChild(std::make_shared<Text>("力", style, 100, 60));
    one->x = 20;
    one->y = 100;
    out.render(app.stage());
    // The region starts 10 pixels left of the text's x of 20, so an outline spilling out of the
    // block would be found and fail the last check.
    const Region r{10, 90, 130, 170};
    auto [fillBox, fillCount] = ink(r, fill);
    auto [lineBox, lineCount] = ink(r, outline);
    ASSERT_GT(fillCount, 50);
    ASSERT_GT(lineCount, 50);
    EXPECT_LT(lineBox.x0, fillBox.x0);
    EXPECT_GT(lineBox.x1, fillBox.x1);
    EXPECT_LT(lineBox.y0, fillBox.y0);
    EXPECT_GT(lineBox.y1, fillBox.y1);
    EXPECT_GE(lineBox.x0, 20) << "the outline stays inside the text's own block";
}

}  // namespace
}  // namespace rt
