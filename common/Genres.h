#pragma once
// What each of the four genres is called wherever the game looks one up: its rank list in
// the record, the first letters of its pictures, its buttons and its preloaded item pictures.
#include <string>

#include "common/Pictures.h"
#include "save/RecordKeys.h"

namespace ravu {

struct Genre {
    int number;                 // 1 food, 2 goods, 3 mecha, 4 book
    RecordKey rankKey;          // the record's rank list, [1..12]
    const char* picturePrefix;  // reaction pictures "F-3-2": prefix, item, rank
    const char* thumbPrefix;    // the encyclopedia's thumbnails "FS-3-2"
    const char* button;         // the genre's button on the field and encyclopedia screens
    Pictures::BitmapRow Pictures::*pictures;  // the item pictures, [0] the "secret" one

    // A reaction picture's or thumbnail's name.
    std::string pictureName(int itemNo, int rank) const;
    std::string thumbName(int itemNo, int rank) const;
};

// Genre 1..4; any other number throws std::out_of_range.
const Genre& genreOf(int genre);

}  // namespace ravu
