/*
 * Checks on a temporary folder that FolderAssetSource reads and lists the files under its root,
 * and refuses paths that climb out of it, are absolute or empty, name a folder or are not in plain
 * form.
 */
#include "hosts/files/FolderAssetSource.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace rt {
namespace {

namespace fs = std::filesystem;

TEST(FolderAssetSource, ReadsAndListsOnlyWhatLiesInsideItsFolder) {
    const fs::path root = fs::temp_directory_path() / ("ravu_src_" + std::to_string(::getpid()));
    fs::create_directories(root / "assets/layouts/nested");
    std::ofstream(root / "assets/layouts/Home.json") << "{}";
    // This file does exist beside the asset folder, so a refusal below comes from the path itself
    // and not from a missing file. The odd spellings of Home.json likewise lead to a real file.
    std::ofstream(root / "secret.txt") << "outside";
    FolderAssetSource src((root / "assets").string());

    EXPECT_TRUE(src.exists("layouts/Home.json"));
    auto bytes = src.read("layouts/Home.json");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{}");
    // Files only, no folders; no way out of the asset folder.
    EXPECT_EQ(src.list("layouts"), std::vector<std::string>{"Home.json"});
    EXPECT_TRUE(src.list("nothing").empty());
    for (const char* bad : {"../secret.txt", "layouts/../../secret.txt", "/etc/passwd", "",
                            "layouts//Home.json", "./layouts/Home.json", "layouts"}) {
        EXPECT_FALSE(src.exists(bad)) << bad;
        EXPECT_FALSE(src.read(bad)) << bad;
    }
    EXPECT_TRUE(src.list("..").empty());
    fs::remove_all(root);
}

}  // namespace
}  // namespace rt
