#pragma once
// The reaction texts of the 48 items, as written for the game: what the people of the Ravun
// era make of each modern item at rank 1 (they misread it or play with it), rank 2 (they use
// it as meant) and rank 3 (they take it further).
#include <array>

namespace ravu {

using ItemReactions = std::array<const char*, 3>;      // ranks 1..3
using GenreReactions = std::array<ItemReactions, 12>;  // items 1..12

// Genre 1..4 (food, goods, mecha, book).
const GenreReactions& reactionTexts(int genre);

}  // namespace ravu
