#pragma once
// The game's fixed data: the item catalogue (names, prices, experience, reaction texts) and
// the progression tables (experience per level, money speed, field growth). Built once at
// start-up and only read afterwards; hold it as `const Tables`.
//
// Every list is indexed the way the game counts: items n from 1 (entry 0 carries no item),
// combined items c from 1, ranks and target ranks from 1, levels from 1 (fldLvArray from 0),
// fields from 1, field levels from 0.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/SharedRows.h"

namespace ravu {

// Prices of one item by target rank: [1] the purchase, [2] and [3] the two rank-ups; [0] = 0.
using PriceRow = std::array<std::int32_t, 4>;
// Reaction texts of one item by rank 1..3; [0] is empty (an item of rank 0 cannot drop).
using TextRow = std::array<std::string, 4>;
// Ten entries, [0] always 0: the field levels of fields 1..9, or the objects of slots 1..9.
using FieldRow = std::array<std::int32_t, 10>;

class Tables {
  public:
    static constexpr int kGenreCount = 4;      // 1 food, 2 goods, 3 mecha, 4 book
    static constexpr int kItemsPerGenre = 12;  // n = 1..12
    static constexpr int kItemCount = 48;      // c = 1..48
    static constexpr int kMaxRank = 3;
    static constexpr int kMaxLevel = 50;
    static constexpr int kFieldCount = 9;

    Tables();

    // Item catalogue, combined over the genres: c = 4 * (n - 1) + genre. 49 entries.
    SharedRows<PriceRow> allItemCostArray;
    std::vector<std::int32_t> allItemExpArray;

    // Item catalogue by genre, 13 entries each. The price rows are those of allItemCostArray.
    std::vector<std::string> foodNameArray, goodsNameArray, mechaNameArray, bookNameArray;
    SharedRows<PriceRow> foodCostArray, goodsCostArray, mechaCostArray, bookCostArray;
    std::vector<std::int32_t> foodExpArray, goodsExpArray, mechaExpArray, bookExpArray;
    SharedRows<TextRow> foodthrowTxtArray, goodsthrowTxtArray, mechathrowTxtArray,
        bookthrowTxtArray;
    // The encyclopedia's names for the very same reaction lists (not copies).
    SharedRows<TextRow> foodMasterArray, goodsMasterArray, mechaMasterArray, bookMasterArray;

    // Progression by development level L = 1..50 (51 entries, [0] = 0).
    std::vector<std::int32_t> levelUpTableArray;  // experience needed at L to reach L + 1
    std::vector<std::int32_t> MoneySpeedArray;    // money per second at L
    // Field levels by development level 0..50 (51 rows).
    std::vector<FieldRow> fldLvArray;
    // People by [field 1..9][field level 0..highest]; [0] is an empty list.
    std::vector<std::vector<std::int32_t>> allFieldHumanArray;
    // Objects of target slots 1..9 by [field 1..9][field level 0..highest]; [0] is empty.
    std::vector<std::vector<FieldRow>> allFieldInstanceArray;

    // The reaction text of item n at rank r; empty outside n 1..12, r 1..3.
    const std::string& getFoodTalkString(int n, int r) const;
    const std::string& getGoodsTalkString(int n, int r) const;
    const std::string& getMechaTalkString(int n, int r) const;
    const std::string& getBookTalkString(int n, int r) const;

    // The lists of one genre 1..4, for screens that show whichever genre was chosen.
    // A genre outside 1..4 throws std::out_of_range, as a bad index into a list does.
    const std::vector<std::string>& nameArray(int genre) const;
    const SharedRows<PriceRow>& costArray(int genre) const;
    const std::vector<std::int32_t>& expArray(int genre) const;
    const SharedRows<TextRow>& throwTxtArray(int genre) const;
    const std::string& getTalkString(int genre, int n, int r) const;

    static int combinedIndex(int genre, int n) { return 4 * (n - 1) + genre; }

  private:
    void buildCatalogue();
    void buildProgression();
    void buildFields();
};

}  // namespace ravu
