#pragma once
// The pictures every scene and world object shares, loaded once at start-up and copied per
// use (a picture node shares its image). Index 0 of a table is empty unless noted.
#include <memory>
#include <string>
#include <vector>

namespace rt {
class AssetLibrary;
class Image;
}  // namespace rt

namespace ravu {

struct Pictures {
    using Bitmap = std::shared_ptr<const rt::Image>;
    using BitmapRow = std::vector<Bitmap>;
    using BitmapTable = std::vector<BitmapRow>;

    // Animal variants of each field 1..9.
    static constexpr int animalVariants[10] = {0, 1, 1, 2, 1, 2, 1, 2, 1, 4};

    // Every picture of the tables below; a missing one stops the start, naming it.
    void load(rt::AssetLibrary& assets);

    BitmapRow bmDataFoodArray;  // [0] "secret": an item not bought yet
    BitmapRow bmDataGoodsArray;
    BitmapRow bmDataMechaArray;
    BitmapRow bmDataBookArray;
    BitmapRow levelBitmapDataArray;               // [1..50]
    BitmapRow detailBitmapDataArray;              // [1..50]
    BitmapRow levelthumbBmArray;                  // [0..52]
    BitmapRow humMaleBmpDataArray;                // [0..1]: two frames
    BitmapRow humFemaleBmpDataArray;              // [0..1]
    std::vector<BitmapTable> animalBmpDataArray;  // [field 1..9][variant 1..][frame 1..2]
    BitmapTable Field2BmpDataArray;               // [kind 1..2][frame 1..2], men
    BitmapTable Field2BmpDataArrayF;              // the same, women
    BitmapTable Field3BmpDataArray;               // [variant 1..2][frame 1..2]
    BitmapTable Field6BmpDataArray;               // [variant 1..3][frame 1..2]
    BitmapTable Field8BmpDataArray;               // [variant 1..2][frame 1..2]
};

}  // namespace ravu
