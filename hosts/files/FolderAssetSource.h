#pragma once

#include <memory>
#include <string>

#include "runtime/assets/AssetSource.h"

namespace rt {

// The built asset folder on disk.
class FolderAssetSource : public AssetSource {
  public:
    explicit FolderAssetSource(std::string dir) : dir_(std::move(dir)) {}
    static std::shared_ptr<FolderAssetSource> open(std::string dir) {
        return std::make_shared<FolderAssetSource>(std::move(dir));
    }

    // $RAVU_ASSET_DIR, else "assets" beside the executable's folder, else the installed
    // "share/ravun/assets" beside it (the game runs from wherever it was installed to).
    static std::string defaultDir();

    bool exists(std::string_view path) const override;
    std::optional<std::vector<std::uint8_t>> read(std::string_view path) const override;
    std::vector<std::string> list(std::string_view folder) const override;
    std::string location() const override { return dir_; }

    const std::string& dir() const { return dir_; }

  private:
    std::string full(std::string_view path) const;
    std::string dir_;
};

}  // namespace rt
