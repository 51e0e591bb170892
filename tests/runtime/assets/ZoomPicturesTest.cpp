// The zoom's sharper renderings as the asset library offers them: which scales a picture
// has, its tiles and their files, and a source that fetches in the background.
#include "runtime/assets/ZoomPictures.h"

#include <gtest/gtest.h>

#include <deque>

#include "hosts/files/FolderAssetSource.h"
#include "runtime/assets/AssetError.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/DisplayList.h"
#include "runtime/display/Image.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureChoice.h"
#include "runtime/display/SharperPictures.h"
#include "tests/runtime/assets/AssetFolder.h"

namespace rt {
namespace {

// "land" (100 × 60) at 3x in tiles of 128 pixels and whole at 4x; "sign" only at 1x and 2x.
class ZoomFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.dir() / "art/zoom");
        ASSERT_TRUE(folder.png("art/land@1x.png", 100, 60));
        ASSERT_TRUE(folder.png("art/land@2x.png", 200, 120));
        ASSERT_TRUE(folder.png("art/sign@1x.png", 10, 10));
        folder.write("art/zoom/index.txt", "land 3 300 180 128\nland 4 400 240 0\n");
        ASSERT_TRUE(folder.png("art/zoom/land@4x.png", 400, 240));
        // Each tile reaches a pixel into its neighbours: columns 0..129, 127..257, 255..300.
        const int widths[] = {129, 130, 45}, heights[] = {129, 53};
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r) {
                if (c == 2 && r == 1) continue;  // one left out
                ASSERT_TRUE(folder.png(
                    "art/zoom/land@3x-" + std::to_string(c) + "-" + std::to_string(r) + ".png",
                    widths[c], heights[r]));
            }
    }
    test::AssetFolder folder{"zoom_pictures"};
};

TEST_F(ZoomFolder, APictureOffersTheScalesAboveItsOwn) {
    auto source = FolderAssetSource::open(folder.dir().string());
    AssetLibrary one(source, 1), two(source, 2);
    EXPECT_EQ(one.picture("land")->sharper->scales(), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(two.picture("land")->sharper->scales(), (std::vector<double>{3, 4}));
    EXPECT_TRUE(one.picture("sign")->sharper->scales().empty());
    // Assets without the zoom's renderings: nothing sharper, nothing fails.
    std::filesystem::remove(folder.dir() / "art/zoom/index.txt");
    AssetLibrary plain(FolderAssetSource::open(folder.dir().string()), 1);
    EXPECT_TRUE(plain.picture("land")->sharper->scales().empty());
}

TEST_F(ZoomFolder, TilesLieWhereTheirFilesShowThem) {
    AssetLibrary lib(FolderAssetSource::open(folder.dir().string()), 2);
    auto& sharper = *lib.picture("land")->sharper;
    std::vector<SharperPictures::Tile> tiles;
    sharper.tiles(0, Box{0, 0, 100, 60}, tiles);
    ASSERT_EQ(tiles.size(), 6u);
    const double unit = 1.0 / 3;  // one pixel of the 3x rendering
    for (const auto& t : tiles) {
        if (t.index == 5) {  // column 2, row 1: its file is missing
            try {
                (void)sharper.load(0, t.index);
                ADD_FAILURE() << "a missing tile loads";
            } catch (const AssetError& e) {
                EXPECT_NE(std::string(e.what()).find("art/zoom/land@3x-2-1.png"),
                          std::string::npos);
            }
            continue;
        }
        auto image = sharper.load(0, t.index);
        // The file covers the tile's box and the pixel around it inside the picture.
        EXPECT_NEAR(t.origin.x, std::max(0.0, t.box.x - unit), 1e-9);
        EXPECT_NEAR(t.origin.y, std::max(0.0, t.box.y - unit), 1e-9);
        EXPECT_GE(t.origin.x + image->width() + 1e-9, t.box.right());
        EXPECT_GE(t.origin.y + image->height() + 1e-9, t.box.bottom());
        EXPECT_LE(t.origin.x + image->width(), 100 + 1e-9);
    }
    // Only the tiles an area touches.
    tiles.clear();
    sharper.tiles(0, Box{50, 10, 2, 2}, tiles);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].index, 1);
    tiles.clear();
    sharper.tiles(1, Box{50, 10, 2, 2}, tiles);  // the whole 4x file
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].box, (Box{0, 0, 100, 60}));
}

// The folder, read as a server would be: in the background, answered when the test says.
class FetchingSource : public AssetSource {
  public:
    explicit FetchingSource(std::shared_ptr<AssetSource> folder) : folder_(std::move(folder)) {}
    bool exists(std::string_view p) const override { return folder_->exists(p); }
    std::optional<std::vector<std::uint8_t>> read(std::string_view p) const override {
        return folder_->read(p);
    }
    std::vector<std::string> list(std::string_view f) const override { return folder_->list(f); }
    std::string location() const override { return "fetching"; }
    bool readLater(std::string_view p, Arrival done) const override {
        if (p.rfind("art/zoom/", 0) != 0 || p.find(".png") == std::string_view::npos) return false;
        waiting.emplace_back(std::string(p), std::move(done));
        return true;
    }
    void answer(bool ok) const {
        auto [path, done] = std::move(waiting.front());
        waiting.pop_front();
        done(ok ? folder_->read(path) : std::nullopt);
    }
    mutable std::deque<std::pair<std::string, Arrival>> waiting;

  private:
    std::shared_ptr<AssetSource> folder_;
};

TEST_F(ZoomFolder, AFetchedTileIsDrawnOnceItHasComeAndAFailedOneNever) {
    auto source = std::make_shared<FetchingSource>(FolderAssetSource::open(folder.dir().string()));
    AssetLibrary lib(source, 2);
    auto node = std::make_shared<Picture>(lib.picture("land"));
    // Seen at 3.6 (the 4x file), then at 3 (the tiles of the 3x one).
    for (double seen : {3.6, 3.0}) {
        const auto items = collectDrawItems(*node, Matrix{seen, 0, 0, seen, 0, 0}, 2000, 2000);
        PictureChoice choice;
        (void)choice.choose(items, 2000, 2000);
        ASSERT_FALSE(source->waiting.empty()) << seen;
        choice.newFrame();
        EXPECT_EQ(choice.choose(items, 2000, 2000)[0].level, 0) << "not here yet";
        const bool tiled = seen == 3.0;
        while (!source->waiting.empty()) {
            const bool missing = source->waiting.front().first == "art/zoom/land@3x-2-1.png";
            source->answer(!missing);
        }
        choice.newFrame();
        const auto chosen = choice.choose(items, 2000, 2000)[0];
        // The missing tile keeps the tiled rendering off: the picture stays as it was.
        EXPECT_EQ(chosen.level, tiled ? 0 : 2) << seen;
    }
}

}  // namespace
}  // namespace rt
