/*
 * Looks up a genre's fixed row by its number and builds picture names from the prefixes in that
 * row.
 */
#include "common/Genres.h"

#include <array>
#include <stdexcept>

namespace ravu {

namespace {

// Rows must stay in genre order: genreOf indexes by position and never looks at the number field.
const std::array<Genre, 4> kGenres{{
    {1, keys::FoodKaihouArray, "F", "FS", "food_btn", &Pictures::bmDataFoodArray},
    {2, keys::GoodsKaihouArray, "G", "GS", "goods_btn", &Pictures::bmDataGoodsArray},
    {3, keys::MechaKaihouArray, "M", "MS", "mecha_btn", &Pictures::bmDataMechaArray},
    {4, keys::BookKaihouArray, "B", "BS", "book_btn", &Pictures::bmDataBookArray},
}};

std::string named(const char* prefix, int itemNo, int rank) {
    return std::string(prefix) + "-" + std::to_string(itemNo) + "-" + std::to_string(rank);
}

}  // namespace

std::string Genre::pictureName(int itemNo, int rank) const {
    return named(picturePrefix, itemNo, rank);
}

std::string Genre::thumbName(int itemNo, int rank) const {
    return named(thumbPrefix, itemNo, rank);
}

const Genre& genreOf(int genre) {
    // Checked before the index is computed, because genre 0 would otherwise turn into a huge
    // unsigned index.
    if (genre < 1 || genre > static_cast<int>(kGenres.size()))
        throw std::out_of_range("no such genre");
    return kGenres[static_cast<std::size_t>(genre - 1)];
}

}  // namespace ravu
