/*
 * Computes and lays out the read-only tables that the game looks up by genre, item, rank, level
 * and field. The constructor runs three steps that do not read each other's results: the catalogue
 * grows prices and experience along the combined index and deals the rows out to four genres, the
 * progression grows two numbers level by level, and the fields unpack constant arrays. Apart from
 * the field levels, which start at level 0, the lists carry a filler entry 0, so the game's
 * 1-based numbers index them directly, while the constant arrays here count from 0. Text lookups
 * share one range check.
 */
#include "data/Tables.h"

#include <cmath>
#include <stdexcept>

#include "data/GenreOrder.h"
#include "data/ReactionTexts.h"

namespace ravu {
namespace {

// Every value of the tables comes from 64-bit reals. A half always goes up, also a product
// that lands a hair above the half in binary (150 x 1.37 gives 206, not 205).
std::int32_t nearest(double v) {
    // Adding a half before the floor sends ties upward: 205.5 becomes 206.0 and stays 206, while
    // 51.86 becomes 52.36 and gives 52. The cast checks no range, so the value has to fit 32 bits.
    return static_cast<std::int32_t>(std::floor(v + 0.5));
}

// In the order of the combined index: food 1, goods 1, mecha 1, book 1, food 2, ...
constexpr const char* kItemNames[Tables::kItemCount] = {
    "バナナ",       "ボール",   "やり",         "絵の具",        //
    "タマゴ",       "ピコハン", "釣竿",         "お金(石)",      //
    "お肉",         "花束",     "マッチ",       "ゴミ箱",        //
    "牛乳",         "布団",     "弓",           "植物のたね",    //
    "ブドウ",       "ラジカセ", "傘",           "大人の本",      //
    "チョコレート", "バスタブ", "ボート",       "さんすう入門",  //
    "ケーキ",       "トランプ", "電球",         "時計",          //
    "漢方薬",       "手紙",     "ダイナマイト", "地球儀",        //
    "コーヒー",     "人形",     "カメラ",       "知恵の箱",      //
    "缶詰",         "スーツ",   "車",           "テレビ",        //
    "カップめん",   "お墓",     "ロボット",     "有名な絵画",    //
    "おせち",       "王冠",     "ロケット",     "祈りのココロ",
};

// Field levels of fields 1..9 (rock, farm, snow, hunt, village, sea, volcano, desert, forest)
// by development level 0..50.
constexpr std::int32_t kFieldLevels[Tables::kMaxLevel + 1][Tables::kFieldCount] = {
    {0, 0, 0, 0, 1, 0, 0, 0, 0},  // 0
    {0, 0, 0, 0, 1, 0, 0, 0, 0},  // 1
    {0, 0, 0, 0, 2, 0, 0, 0, 0},  // 2
    {0, 0, 0, 0, 3, 0, 0, 0, 0},  // 3
    {0, 1, 0, 0, 3, 0, 0, 0, 0},  // 4
    {0, 2, 0, 0, 3, 0, 0, 0, 0},  // 5
    {0, 3, 0, 0, 3, 0, 0, 0, 0},  // 6
    {0, 3, 0, 0, 4, 0, 0, 0, 0},  // 7
    {0, 3, 0, 1, 4, 0, 0, 0, 0},  // 8
    {0, 3, 0, 2, 4, 0, 0, 0, 0},  // 9
    {0, 3, 0, 3, 4, 0, 0, 0, 0},  // 10
    {0, 4, 0, 3, 4, 0, 0, 0, 0},  // 11
    {0, 5, 0, 3, 4, 0, 0, 0, 0},  // 12
    {0, 5, 0, 3, 4, 1, 0, 0, 0},  // 13
    {0, 5, 0, 4, 4, 1, 0, 0, 0},  // 14
    {0, 5, 0, 4, 4, 2, 0, 0, 0},  // 15
    {0, 5, 0, 4, 5, 2, 0, 0, 0},  // 16
    {0, 6, 0, 4, 5, 2, 0, 0, 0},  // 17
    {0, 6, 0, 4, 5, 2, 0, 1, 0},  // 18
    {0, 6, 0, 4, 5, 3, 0, 1, 0},  // 19
    {0, 6, 0, 4, 5, 3, 0, 2, 0},  // 20
    {0, 6, 0, 4, 5, 3, 0, 3, 0},  // 21
    {0, 6, 0, 4, 5, 4, 0, 3, 0},  // 22
    {0, 6, 0, 4, 5, 4, 0, 4, 0},  // 23
    {0, 6, 0, 4, 5, 4, 0, 4, 1},  // 24
    {0, 6, 0, 4, 5, 5, 0, 4, 1},  // 25
    {0, 6, 0, 4, 5, 5, 0, 4, 2},  // 26
    {0, 6, 0, 4, 5, 5, 0, 5, 2},  // 27
    {0, 6, 0, 4, 5, 5, 0, 5, 3},  // 28
    {0, 6, 0, 4, 6, 5, 0, 5, 3},  // 29
    {0, 6, 1, 4, 6, 5, 0, 5, 3},  // 30
    {0, 6, 1, 4, 6, 5, 0, 5, 4},  // 31
    {0, 6, 2, 4, 6, 5, 0, 5, 4},  // 32
    {0, 6, 3, 4, 6, 5, 0, 5, 4},  // 33
    {0, 6, 4, 4, 6, 5, 0, 5, 4},  // 34
    {0, 6, 4, 4, 6, 5, 0, 5, 5},  // 35
    {0, 6, 4, 4, 6, 5, 1, 5, 5},  // 36
    {0, 6, 4, 4, 6, 5, 2, 5, 5},  // 37
    {0, 6, 5, 4, 6, 5, 2, 5, 5},  // 38
    {0, 6, 5, 4, 6, 5, 2, 5, 6},  // 39
    {0, 6, 5, 4, 6, 5, 3, 5, 6},  // 40
    {0, 6, 6, 4, 6, 5, 3, 5, 6},  // 41
    {0, 6, 6, 4, 6, 5, 4, 5, 6},  // 42
    {1, 6, 6, 4, 6, 5, 4, 5, 6},  // 43
    {2, 6, 6, 4, 6, 5, 4, 5, 6},  // 44
    {3, 6, 6, 4, 6, 5, 4, 5, 6},  // 45
    {4, 6, 6, 4, 6, 5, 4, 5, 6},  // 46
    {5, 6, 6, 4, 7, 5, 4, 5, 6},  // 47
    {5, 6, 6, 4, 7, 5, 4, 5, 6},  // 48
    {5, 6, 6, 4, 7, 5, 4, 6, 6},  // 49
    {5, 6, 6, 5, 7, 5, 4, 6, 6},  // 50
};

// People of each field by field level 0 up to the highest level the field reaches.
const std::vector<std::int32_t> kFieldPeople[Tables::kFieldCount] = {
    {0, 0, 1, 1, 2, 2},        // rock
    {0, 0, 1, 2, 3, 4, 4},     // farm
    {0, 0, 2, 3, 3, 4, 4},     // snow
    {0, 0, 1, 2, 2, 2},        // hunt
    {0, 2, 3, 3, 4, 4, 6, 6},  // village
    {0, 0, 0, 1, 3, 3},        // sea
    {0, 0, 1, 1, 2},           // volcano
    {0, 0, 0, 2, 4, 4, 4},     // desert
    {0, 0, 0, 2, 4, 5, 6},     // forest
};

// The field levels that place scenery; every other level of a field leaves its slots empty.
struct SceneryRow {
    // Counts from 1, because buildFields uses it directly as an index into allFieldInstanceArray,
    // whose entry 0 is empty.
    int field;
    // Must be a level that kFieldPeople lists for the same field; a higher one makes the checked
    // access in buildFields throw.
    int level;
    // Positions 0..8 hold the objects of slots 1..9, and 0 leaves a slot empty.
    std::int32_t slots[Tables::kFieldCount];
};
// Each row is the complete state of its level, not an addition to the level below. Field 1 has 31
// in slot 3 at level 2, so its level 3 row has to repeat that 31 next to the new 32 in slots 4 and
// 6.
constexpr SceneryRow kScenery[] = {
    {1, 2, {0, 0, 31, 0, 0, 0, 0, 0, 0}},      {1, 3, {0, 0, 31, 32, 0, 32, 0, 0, 0}},
    {1, 4, {0, 0, 31, 32, 0, 32, 0, 0, 0}},    {1, 5, {33, 0, 31, 32, 33, 32, 33, 0, 0}},
    {2, 3, {6, 6, 6, 6, 0, 6, 6, 6, 6}},       {2, 4, {7, 7, 7, 7, 0, 7, 14, 14, 14}},
    {2, 5, {8, 8, 8, 8, 0, 8, 15, 15, 15}},    {2, 6, {9, 10, 11, 12, 34, 12, 16, 17, 18}},
    {3, 4, {0, 28, 0, 0, 0, 28, 0, 0, 0}},     {3, 5, {0, 28, 0, 0, 0, 28, 0, 0, 0}},
    {3, 6, {0, 28, 29, 29, 0, 28, 0, 29, 0}},  {4, 2, {0, 0, 2, 0, 0, 0, 0, 0, 0}},
    {4, 3, {0, 0, 2, 0, 0, 0, 0, 0, 0}},       {4, 4, {20, 0, 2, 0, 0, 0, 0, 0, 0}},
    {4, 5, {20, 0, 2, 0, 21, 0, 0, 0, 0}},     {5, 2, {1, 0, 0, 0, 0, 1, 0, 1, 0}},
    {5, 3, {1, 0, 0, 0, 0, 1, 2, 1, 0}},       {5, 4, {1, 3, 3, 3, 0, 1, 2, 1, 0}},
    {5, 5, {4, 3, 3, 3, 0, 1, 2, 1, 0}},       {5, 6, {4, 3, 3, 3, 0, 1, 2, 1, 0}},
    {5, 7, {4, 3, 3, 3, 5, 1, 2, 1, 0}},       {6, 2, {0, 36, 0, 35, 22, 0, 22, 0, 36}},
    {6, 3, {0, 36, 0, 35, 22, 0, 22, 0, 36}},  {6, 4, {0, 36, 0, 35, 22, 0, 22, 0, 36}},
    {6, 5, {0, 36, 0, 35, 22, 0, 22, 23, 36}}, {7, 3, {30, 0, 0, 0, 0, 0, 0, 0, 0}},
    {7, 4, {30, 0, 0, 0, 0, 0, 0, 0, 0}},      {8, 2, {0, 0, 24, 0, 0, 0, 24, 0, 24}},
    {8, 3, {0, 0, 24, 0, 0, 0, 24, 0, 24}},    {8, 4, {0, 0, 24, 0, 0, 0, 24, 0, 24}},
    {8, 5, {0, 0, 24, 25, 0, 0, 24, 0, 24}},   {8, 6, {26, 0, 24, 25, 0, 0, 24, 0, 24}},
    {9, 2, {27, 0, 0, 0, 0, 0, 0, 0, 0}},      {9, 3, {27, 0, 0, 0, 0, 0, 0, 0, 0}},
    {9, 4, {27, 0, 0, 0, 0, 0, 0, 0, 0}},      {9, 5, {27, 0, 0, 0, 0, 0, 0, 0, 0}},
    {9, 6, {27, 0, 0, 0, 0, 0, 0, 0, 0}},
};

// Shifts nine 0-based values to positions 1..9. The reference to an array of fixed size makes the
// compiler refuse a list of another length, so the loop cannot run past either side.
FieldRow withLeadingZero(const std::int32_t (&values)[Tables::kFieldCount]) {
    FieldRow row{};
    for (int i = 0; i < Tables::kFieldCount; ++i) row[i + 1] = values[i];
    return row;
}

// The text getters return references, so a lookup out of range needs an empty string that outlives
// the call; a local one would dangle.
const std::string kNoText;

}  // namespace

Tables::Tables() {
    buildCatalogue();
    buildProgression();
    buildFields();
}

void Tables::buildCatalogue() {
    // The combined tables first: the genre tables are cut from them.
    std::vector<SharedRows<PriceRow>::RowPtr> costs{std::make_shared<const PriceRow>()};
    // Entry 0 belongs to no item. Like the empty price row put into costs above, it keeps c usable
    // as an index without subtracting 1.
    allItemExpArray.assign(1, 0);
    double exp = 5;
    double price = 0;
    for (int c = 1; c <= kItemCount; ++c) {
        // Item 1 costs nothing and the growth formula starts only at item 3, since a price of 0
        // would give it nothing to grow from. The purchase prices begin 0, 150, 306: 150 x 1.37 is
        // 205.5, rounded to 206, plus 100.
        if (c == 2) {
            price = 150;
        } else if (c > 2) {
            price = nearest(price * 1.37) + 100;
        }
        // Experience rounds up, not to the nearest, and each item grows from the already rounded
        // value before it: 5, 7, 10 (from 9.8), 14, 20 (from 19.6).
        if (c > 1) exp = std::ceil(exp * 1.4);
        // The rank-up prices derive from this item's own price and do not feed the next item. Item
        // 2 at 150 gives 325 for rank 2 and, from 487.5 rounded to 488, 588 for rank 3. By item 48
        // the rank 3 price is about 1.8 billion, close to the 32-bit limit of 2,147,483,647, so
        // steeper factors would not fit.
        const double rank2 = nearest(price * 1.5) + 100;
        const double rank3 = nearest(rank2 * 1.5) + 100;
        costs.push_back(std::make_shared<const PriceRow>(
            PriceRow{0, static_cast<std::int32_t>(price), static_cast<std::int32_t>(rank2),
                     static_cast<std::int32_t>(rank3)}));
        allItemExpArray.push_back(static_cast<std::int32_t>(exp));
    }
    allItemCostArray = SharedRows<PriceRow>(std::move(costs));

    // Picks the twelve items of one genre out of the combined tables and writes its four lists,
    // each with a filler entry 0. It reads allItemCostArray and allItemExpArray, so both have to
    // be complete before the first call.
    auto cut = [this](int genre, std::vector<std::string>& names, SharedRows<PriceRow>& cost,
                      std::vector<std::int32_t>& exps, SharedRows<TextRow>& texts) {
        const GenreReactions& reactions = reactionTexts(genre);
        names.assign(1, std::string());
        exps.assign(1, 0);
        std::vector<SharedRows<PriceRow>::RowPtr> costRows{allItemCostArray.row(0)};
        std::vector<SharedRows<TextRow>::RowPtr> textRows{std::make_shared<const TextRow>()};
        for (int n = 1; n <= kItemsPerGenre; ++n) {
            // Genre 2, n = 3 gives c = 4 x 2 + 2 = 10, so the name comes from position 9 of
            // kItemNames, which has no filler entry.
            const int c = combinedIndex(genre, n);
            names.emplace_back(kItemNames[c - 1]);
            // This adds the shared pointer, not a new row, which keeps the price row of a genre
            // identical to the combined one.
            costRows.push_back(allItemCostArray.row(c));
            exps.push_back(allItemExpArray[c]);
            // The reaction texts count items and ranks from 0; the row built from them moves ranks
            // 1..3 to positions 1..3.
            const ItemReactions& r = reactions[n - 1];
            textRows.push_back(std::make_shared<const TextRow>(TextRow{"", r[0], r[1], r[2]}));
        }
        cost = SharedRows<PriceRow>(std::move(costRows));
        texts = SharedRows<TextRow>(std::move(textRows));
    };
    // All four cuts have to run before the master lists are assigned. Each assignment takes the
    // handle as it is at that moment, and before the cut that is still the empty list of a new
    // SharedRows.
    cut(1, foodNameArray, foodCostArray, foodExpArray, foodthrowTxtArray);
    cut(2, goodsNameArray, goodsCostArray, goodsExpArray, goodsthrowTxtArray);
    cut(3, mechaNameArray, mechaCostArray, mechaExpArray, mechathrowTxtArray);
    cut(4, bookNameArray, bookCostArray, bookExpArray, bookthrowTxtArray);

    // The encyclopedia reads the reaction lists under these names; they are the same lists.
    foodMasterArray = foodthrowTxtArray;
    goodsMasterArray = goodsthrowTxtArray;
    mechaMasterArray = mechathrowTxtArray;
    bookMasterArray = bookthrowTxtArray;
}

// Both series feed the rounded value back into the next level, so changing one factor moves every
// later level. The need starts 20, 52, 95 and the money speed 1, 3, 6; level 1 keeps the starting
// values.
void Tables::buildProgression() {
    levelUpTableArray.assign(1, 0);
    MoneySpeedArray.assign(1, 0);
    double need = 20;
    double speed = 1;
    for (int level = 1; level <= kMaxLevel; ++level) {
        if (level > 1) {
            need = nearest(need * 1.343 + 25);
            speed = nearest(speed * 1.25 + 2);
        }
        levelUpTableArray.push_back(static_cast<std::int32_t>(need));
        MoneySpeedArray.push_back(static_cast<std::int32_t>(speed));
    }
}

void Tables::buildFields() {
    fldLvArray.clear();
    for (const auto& levels : kFieldLevels) fldLvArray.push_back(withLeadingZero(levels));

    // Fields count from 1 in both lists, so an empty entry stands at 0. Inside a field the levels
    // count from 0 and need no filler.
    allFieldHumanArray.assign(1, {});
    allFieldInstanceArray.assign(1, {});
    for (int f = 1; f <= kFieldCount; ++f) {
        const auto& people = kFieldPeople[f - 1];
        allFieldHumanArray.push_back(people);
        // The length of the people list decides how many levels a field has, so both tables accept
        // the same field levels. The rows start all zero, which is what levels without scenery
        // keep.
        allFieldInstanceArray.emplace_back(people.size(), FieldRow{});
    }
    // Runs after the loop because it overwrites rows that must already exist.
    for (const auto& s : kScenery)
        allFieldInstanceArray[s.field].at(s.level) = withLeadingZero(s.slots);
}

namespace {
const std::string& textAt(const SharedRows<TextRow>& list, int n, int r) {
    // The check comes before any access: the list would throw on a bad n, and the std::array of
    // texts does not check r at all. Item 0 and rank 0 count as out of range here.
    if (n < 1 || n > Tables::kItemsPerGenre || r < 1 || r > Tables::kMaxRank) return kNoText;
    return list[n][r];
}
}  // namespace

const std::string& Tables::getFoodTalkString(int n, int r) const {
    return textAt(foodthrowTxtArray, n, r);
}
const std::string& Tables::getGoodsTalkString(int n, int r) const {
    return textAt(goodsthrowTxtArray, n, r);
}
const std::string& Tables::getMechaTalkString(int n, int r) const {
    return textAt(mechathrowTxtArray, n, r);
}
const std::string& Tables::getBookTalkString(int n, int r) const {
    return textAt(bookthrowTxtArray, n, r);
}

// The lists go to ofGenre in genre order, food, goods, mecha, book; the other genre getters keep
// the same order, so that one genre number names matching lists.
const std::vector<std::string>& Tables::nameArray(int genre) const {
    return ofGenre(genre, foodNameArray, goodsNameArray, mechaNameArray, bookNameArray);
}

const SharedRows<PriceRow>& Tables::costArray(int genre) const {
    return ofGenre(genre, foodCostArray, goodsCostArray, mechaCostArray, bookCostArray);
}

const std::vector<std::int32_t>& Tables::expArray(int genre) const {
    return ofGenre(genre, foodExpArray, goodsExpArray, mechaExpArray, bookExpArray);
}

const SharedRows<TextRow>& Tables::throwTxtArray(int genre) const {
    return ofGenre(genre, foodthrowTxtArray, goodsthrowTxtArray, mechathrowTxtArray,
                   bookthrowTxtArray);
}

const std::string& Tables::getTalkString(int genre, int n, int r) const {
    // Only n and r fall back to the empty text; the genre is resolved first by throwTxtArray.
    return textAt(throwTxtArray(genre), n, r);
}

}  // namespace ravu
