#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"

namespace rt {
class Node;
}

namespace ravu {

// What the gallery can show: every layout, clip and picture of the asset library, each
// placed so that it can be seen whole on the stage.
class Gallery {
  public:
    struct Entry {
        rt::AssetLibrary::Kind kind = rt::AssetLibrary::Kind::Picture;
        std::string name;
    };

    explicit Gallery(rt::AssetLibrary& assets);

    // Layouts, then clips, then pictures, each sorted by name.
    const std::vector<Entry>& entries() const { return entries_; }
    // By name; layouts win over clips and clips over pictures of the same name.
    std::optional<Entry> find(const std::string& name) const;
    std::optional<Entry> find(rt::AssetLibrary::Kind kind, const std::string& name) const;

    // A fresh node showing the entry. A clip stops at `frame` (1-based, clamped), or plays
    // from frame 1 when frame is 0. Layouts keep their own place; clips and pictures that
    // would not be seen whole are centred and shrunk to fit the stage.
    std::shared_ptr<rt::Node> show(const Entry& entry, int frame = 0);

    static const char* kindName(rt::AssetLibrary::Kind kind);

  private:
    rt::AssetLibrary& assets_;
    std::vector<Entry> entries_;
};

}  // namespace ravu
