/*
 * Checks the gallery twice over: in process, as a Gallery built on an AssetLibrary, and from
 * outside, as a command run through the shell. SetUp writes the same small asset folder to disk
 * before each test, and both ways read it from there. The in-process tests look at the entries,
 * the lookup and the node tree that show() returns. The command test can judge by the exit status
 * and the PNG file alone, because the command's output is thrown away.
 */
#include "tests/runtime/assets/AssetFolder.h"
#include "tools/gallery/Gallery.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/files/FolderAssetSource.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "tests/hosts/HeadlessDrivers.h"

namespace ravu {
namespace {

namespace fs = std::filesystem;
using Kind = rt::AssetLibrary::Kind;

// A small asset folder: a picture far wider than the stage, a small one at the origin, a
// clip, and a layout that shares its name with the small picture.
class GalleryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.png("art/wide@1x.png", 2000, 100));
        ASSERT_TRUE(folder.png("art/dot@1x.png", 10, 10));
        ASSERT_TRUE(folder.png("art/dot@2x.png", 20, 20));
        folder.write("clips/Fire.json", R"({"totalFrames": 5, "children": [
          {"kind": "picture", "name": "flame", "picture": "dot"}]})");
        folder.write("layouts/dot.json", R"({"children": [
          {"kind": "picture", "name": "d", "picture": "dot", "x": 600, "y": 900}]})");
    }
    // Runs the command with this folder as its asset library; returns its exit status.
    int gallery(const std::string& args) {
        // The single quotes keep paths with spaces in one piece for the shell. The variable is set
        // for this one command and leaves the test's own environment as it was.
        const std::string command = "RAVU_ASSET_DIR='" + dir.string() + "' '" + RAVU_GALLERY +
                                    "' " + args + " >/dev/null 2>&1";
        // system() returns a wait status, not the exit code, so it has to be unpacked. A command
        // ended by a signal gives -1, which matches none of the expected codes.
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    rt::test::AssetFolder folder{"gallery"};
    // Initialised from folder, so it must stay declared after it.
    const fs::path dir = folder.dir();
};

TEST_F(GalleryTest, ListsEveryKindAndLayoutsWinOnASharedName) {
    rt::AssetLibrary assets(rt::FolderAssetSource::open(dir.string()), 1);
    Gallery g(assets);
    // Five files were written besides the layout, yet there are four entries: dot@1x and dot@2x
    // are two sizes of one picture.
    ASSERT_EQ(g.entries().size(), 4u);
    EXPECT_EQ(g.entries()[0].kind, Kind::Layout);
    EXPECT_EQ(g.entries()[1].kind, Kind::Clip);
    EXPECT_EQ(g.entries()[2].name, "dot");
    EXPECT_EQ(g.entries()[3].name, "wide");

    EXPECT_EQ(g.find("dot")->kind, Kind::Layout);
    EXPECT_EQ(g.find(Kind::Picture, "dot")->kind, Kind::Picture);
    EXPECT_FALSE(g.find("nothing"));
    EXPECT_FALSE(g.find(Kind::Clip, "dot"));
}

TEST_F(GalleryTest, ClipsStopAtAClampedFrameOrPlay) {
    rt::AssetLibrary assets(rt::FolderAssetSource::open(dir.string()), 1);
    Gallery g(assets);
    const Gallery::Entry fire{Kind::Clip, "Fire"};
    // Frame 0 asks for a playing clip, which starts at 1. Any other number stops the clip there,
    // with 99 brought down to the last of its 5 frames.
    for (auto [asked, shown] : {std::pair{0, 1}, {3, 3}, {99, 5}}) {
        auto frame = g.show(fire, asked);
        auto clip = std::dynamic_pointer_cast<rt::Clip>(frame->childAt(0));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->currentFrame(), shown) << "asked " << asked;
        EXPECT_EQ(clip->isPlaying(), asked == 0) << "asked " << asked;
    }
}

TEST_F(GalleryTest, WhatWouldNotBeSeenWholeIsShrunkAndCentred) {
    rt::AssetLibrary assets(rt::FolderAssetSource::open(dir.string()), 1);
    Gallery g(assets);
    auto wide = g.show({Kind::Picture, "wide"});
    auto b = wide->bounds();
    ASSERT_TRUE(b);
    // The picture is 2000 wide, so its width decides the scale and ends up equal to the stage's.
    EXPECT_NEAR(b->w, rt::Stage::kWidth, 1e-9);
    EXPECT_NEAR(b->x + b->w / 2, rt::Stage::kWidth / 2, 1e-9);
    EXPECT_NEAR(b->y + b->h / 2, rt::Stage::kHeight / 2, 1e-9);

    // Already on the stage: left where the artist put it.
    auto layout = g.show({Kind::Layout, "dot"});
    b = layout->bounds();
    ASSERT_TRUE(b);
    // The picture covers 600 to 610 by 900 to 910, inside the 640 x 960 stage, so neither scale
    // nor place may change.
    EXPECT_EQ(*b, (rt::Box{600, 900, 10, 10}));
}

TEST_F(GalleryTest, CommandWritesPngsAndRefusesBadRequests) {
    const fs::path out = dir / "out.png";
    for (auto [scale, w, h] : {std::tuple{1, 640, 960}, {2, 1280, 1920}}) {
        // Without this the second round could pass on the file left by the first.
        fs::remove(out);
        ASSERT_EQ(gallery("dot --png '" + out.string() + "' --scale " + std::to_string(scale)), 0);
        SDL_Surface* s = IMG_Load(out.string().c_str());
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, w);
        EXPECT_EQ(s->h, h);
        SDL_FreeSurface(s);
    }
    fs::remove(out);
    // An unknown name, no name at all and a scale of 3 each give status 2, and none of them may
    // leave a file behind.
    EXPECT_EQ(gallery("nothing --png '" + out.string() + "'"), 2);
    EXPECT_EQ(gallery("--png '" + out.string() + "'"), 2);
    EXPECT_EQ(gallery("dot --png '" + out.string() + "' --scale 3"), 2);
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace ravu
