/*
 * Checks how assets are found by kind and name, what the errors for broken references say, and
 * when picture files are read. The fixture writes a small folder, and its tests open a fresh
 * AssetLibrary on it. MemorySource puts maps in the folder's place and counts reads, which shows
 * that the library goes through AssetSource and that pictures with a listed size are read late.
 * The tests using it still need the folder to make a real PNG, whose bytes they copy into the map.
 * The last test runs on the built asset folder, and is skipped where there is none.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "hosts/files/FolderAssetSource.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/AssetSpec.h"
#include "runtime/display/Image.h"
#include "runtime/display/Node.h"
#include "tests/runtime/assets/AssetFolder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A small asset folder written by the test: two pictures, a clip, layouts that refer to them.
class AssetLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pictures and the sound are empty files, which is enough here: looking up names and
        // checking references does not decode them.
        folder.write("art/bg@1x.png", "");
        folder.write("art/bg@2x.png", "");
        folder.write("art/only2x@2x.png", "");
        folder.write("sound/chime.wav", "");
        folder.write("clips/Fire.json", R"({"totalFrames": 4, "children": [
            {"kind": "picture", "name": "f", "picture": "bg"}]})");
        folder.write("layouts/Home.json", R"({"children": [
            {"kind": "picture", "name": "haikei", "picture": "bg"},
            {"kind": "clip", "name": "fire", "clip": "Fire"},
            {"kind": "layout", "name": "part", "layout": "Part"}]})");
        folder.write("layouts/Part.json",
                     R"({"children": [{"kind": "rect", "width": 1, "height": 1}]})");
    }
    // Preloads one asset in a library of its own, so nothing loaded for an earlier name can hide a
    // problem, and returns the error text or "(no error)".
    std::string checkError(AssetLibrary::Kind kind, const std::string& name) {
        AssetLibrary lib(FolderAssetSource::open(dir.string()));
        try {
            lib.preload(kind, {name});
        } catch (const AssetError& e) {
            return e.what();
        }
        return "(no error)";
    }
    rt::test::AssetFolder folder{"assets"};
    const fs::path dir = folder.dir();
};

TEST_F(AssetLibraryTest, FindsAssetsByKindAndName) {
    AssetLibrary lib(FolderAssetSource::open(dir.string()), 2);
    // Without a kind, has() looks across kinds: bg is a picture and chime a sound. With a kind it
    // keeps to that one, so bg is not found as a layout.
    EXPECT_TRUE(lib.has("bg"));
    EXPECT_TRUE(lib.has(AssetLibrary::Kind::Picture, "only2x"));
    EXPECT_FALSE(lib.has(AssetLibrary::Kind::Layout, "bg"));
    EXPECT_TRUE(lib.has("chime"));
    EXPECT_FALSE(lib.has("nothing"));
    // Names are single path components; anything else is not an asset.
    EXPECT_FALSE(lib.has("../art/bg"));
    EXPECT_FALSE(lib.has(""));
    EXPECT_EQ(lib.names(AssetLibrary::Kind::Picture), (std::vector<std::string>{"bg", "only2x"}));
    EXPECT_EQ(lib.names(AssetLibrary::Kind::Layout), (std::vector<std::string>{"Home", "Part"}));
    EXPECT_EQ(lib.soundFile("chime"), "sound/chime.wav");
    // Seen from the sound folder this path would lead back to the existing chime.wav, so the throw
    // comes from the form of the name and not from a missing file.
    EXPECT_THROW(lib.soundFile("../sound/chime"), AssetError);
    EXPECT_NO_THROW(lib.checkAll());
}

TEST_F(AssetLibraryTest, MissingReferencesNameTheFileAndTheElement) {
    // The unknown picture sits inside a container to show that the message gives the dotted path,
    // menu.btn.
    folder.write("layouts/Bad.json", R"({"children": [{"kind": "container", "name": "menu",
        "children": [{"kind": "picture", "name": "btn", "picture": "start_buton"}]}]})");
    // A layout that includes itself has to be reported as an error, since following it would not
    // end.
    folder.write("layouts/Loop.json",
                 R"({"children": [{"kind": "layout", "name": "me", "layout": "Loop"}]})");
    folder.write("layouts/Deep.json",
                 R"({"children": [{"kind": "clip", "name": "c", "clip": "Broken"}]})");
    folder.write("clips/Broken.json", R"({"totalFrames": 2, "children": [
        {"kind": "picture", "name": "x", "picture": "gone"}]})");
    using K = AssetLibrary::Kind;
    EXPECT_EQ(checkError(K::Layout, "Bad"),
              R"(layouts/Bad.json: element "menu.btn": unknown picture "start_buton")");
    EXPECT_EQ(checkError(K::Layout, "Loop"),
              R"(layouts/Loop.json: element "me": "Loop" includes itself)");
    // A problem inside a nested clip names the clip's own file.
    EXPECT_EQ(checkError(K::Layout, "Deep"),
              R"(clips/Broken.json: element "x": unknown picture "gone")");
    EXPECT_EQ(checkError(K::Layout, "Absent"), R"(layouts/Absent.json: missing layout "Absent")");
    EXPECT_EQ(checkError(K::Picture, "nope"), R"(art/nope@1x.png: missing picture "nope")");
    EXPECT_EQ(checkError(K::Sound, "nope"), R"(sound/nope.ogg: missing sound "nope")");
    EXPECT_EQ(checkError(K::Layout, "Home"), "(no error)");
}

// A source that is not a folder, as a phone's bundle reader is: the library asks it for
// every byte, listing and existence check.
class MemorySource : public AssetSource {
  public:
    std::map<std::string, std::vector<std::uint8_t>> files;
    mutable int reads = 0;
    bool exists(std::string_view path) const override { return files.count(std::string(path)); }
    std::optional<std::vector<std::uint8_t>> read(std::string_view path) const override {
        // Counts the attempt before the lookup, so a read of a path that is gone counts too.
        ++reads;
        auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> list(std::string_view folder) const override {
        std::vector<std::string> out;
        const std::string prefix = std::string(folder) + "/";
        for (const auto& [path, bytes] : files)
            if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
                out.push_back(path.substr(prefix.size()));
        return out;
    }
    std::string location() const override { return "memory"; }
    std::optional<PictureSize> pictureSize(std::string_view path) const override {
        auto it = sizes.find(std::string(path));
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, PictureSize> sizes;  // as a web page's list gives them
    void put(const std::string& path, const std::string& text) {
        files[path] = std::vector<std::uint8_t>(text.begin(), text.end());
    }
};

TEST_F(AssetLibraryTest, EveryAssetComesThroughTheHostsSource) {
    ASSERT_TRUE(folder.png("art/dot@1x.png", 3, 2));
    std::ifstream png(dir / "art/dot@1x.png", std::ios::binary);
    auto source = std::make_shared<MemorySource>();
    // Stream buffer iterators copy the bytes as they are, whereas istream_iterator would by
    // default skip those that look like white space.
    source->files["art/dot@1x.png"] = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(png),
                                                                std::istreambuf_iterator<char>());
    source->put("layouts/Home.json", R"({"children": [
        {"kind": "picture", "name": "haikei", "picture": "dot"},
        {"kind": "clip", "name": "fire", "clip": "Fire"}]})");
    source->put("clips/Fire.json", R"({"totalFrames": 2, "children": [
        {"kind": "picture", "name": "f", "picture": "dot"}]})");
    source->put("sound/chime.ogg", "");

    AssetLibrary lib(source);
    EXPECT_EQ(lib.location(), "memory");
    EXPECT_EQ(lib.names(AssetLibrary::Kind::Layout), std::vector<std::string>{"Home"});
    EXPECT_TRUE(lib.has(AssetLibrary::Kind::Sound, "chime"));
    EXPECT_EQ(lib.soundFile("chime"), "sound/chime.ogg");
    EXPECT_NO_THROW(lib.checkAll());
    auto home = lib.makeLayout("Home");
    ASSERT_NE(home->child("fire"), nullptr);
    auto dot = lib.picture("dot");
    ASSERT_EQ(dot->pixelWidth(), 3);
    ASSERT_EQ(dot->pixelHeight(), 2);
    lib.finishPictures();
    const std::vector<std::uint8_t> px = dot->pixels();
    ASSERT_EQ(px.size(), 3u * 2 * 4);
    // Four bytes per pixel, row by row: the last pixel, x 2 and y 1, starts at (1 * 3 + 2) * 4 =
    // 20. Its value is the fill colour of AssetFolder::png.
    EXPECT_EQ((std::vector<std::uint8_t>{px[20], px[21], px[22], px[23]}),
              (std::vector<std::uint8_t>{200, 100, 50, 255}));
    EXPECT_GT(source->reads, 0);
}

// A source that lists the pictures' sizes (the web page's) is read only when a picture's
// pixels are first wanted, once; a file that is gone by then or differs from its listed size
// fails there, naming it.
TEST_F(AssetLibraryTest, PicturesOfKnownSizeAreReadWhenFirstShown) {
    ASSERT_TRUE(folder.png("art/dot@1x.png", 3, 2));
    std::ifstream png(dir / "art/dot@1x.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(png),
                                          std::istreambuf_iterator<char>()};
    auto source = std::make_shared<MemorySource>();
    for (const char* name : {"dot", "gone", "wrong"}) {
        source->files[std::string("art/") + name + "@1x.png"] = bytes;
        // The three files hold the same 3 x 2 picture, but wrong is listed as 3 x 3.
        source->sizes[std::string("art/") + name + "@1x.png"] = {3, name[0] == 'w' ? 3 : 2};
    }
    AssetLibrary lib(source);
    auto dot = lib.picture("dot");
    auto gone = lib.picture("gone");
    auto wrong = lib.picture("wrong");
    lib.finishPictures();
    EXPECT_EQ(source->reads, 0);
    EXPECT_EQ(dot->width(), 3);
    EXPECT_EQ(wrong->pixelHeight(), 3);
    EXPECT_EQ(dot->pixels().size(), 3u * 2 * 4);
    // Asking for the pixels a second time must not read the file again, so the count below stays
    // at 1.
    EXPECT_EQ(dot->pixels()[20], 200);
    EXPECT_EQ(source->reads, 1);
    // Removed after picture() has handed out the image, so the loss shows at the first use of its
    // pixels.
    source->files.erase("art/gone@1x.png");
    auto failure = [](const std::shared_ptr<const Image>& image) -> std::string {
        try {
            image->pixels();
        } catch (const AssetError& e) {
            return e.what();
        }
        return "(no error)";
    };
    EXPECT_EQ(failure(gone), "art/gone@1x.png: cannot be read as a PNG: the file cannot be read");
    EXPECT_EQ(failure(wrong), "art/wrong@1x.png: cannot be read as a PNG: 3x2, listed as 3x3");
    // One read for dot, one failed attempt for gone and one for wrong, whose size can be compared
    // once its file is read.
    EXPECT_EQ(source->reads, 3);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// The game's own asset folder, as the build made it: everything must check clean, or the
// game would stop at start-up.
TEST(BuiltAssets, EveryLayoutAndClipChecksClean) {
    AssetLibrary lib(FolderAssetSource::open(FolderAssetSource::defaultDir()));
    // Without built assets there is nothing to check, so the test is skipped instead of failing.
    if (!std::filesystem::is_directory(lib.location() + "/layouts"))
        GTEST_SKIP() << "assets not built in " << lib.location();
    EXPECT_NO_THROW(lib.checkAll());
    // checkAll() would find nothing to object to in an empty folder, so this makes sure layouts
    // were really there.
    EXPECT_FALSE(lib.names(AssetLibrary::Kind::Layout).empty());
}

}  // namespace
}  // namespace rt
