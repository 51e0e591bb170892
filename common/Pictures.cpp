/*
 * Fills the shared picture tables from the asset library, building each name from a prefix and the
 * entry's own indices. Local helpers fill one row or table each, so names and table positions
 * follow the same numbers.
 */
#include "common/Pictures.h"

#include "runtime/assets/AssetLibrary.h"

namespace ravu {

void Pictures::load(rt::AssetLibrary& assets) {
    // Every one of them ships with the game: a missing one stops the start, naming it.
    auto bitmap = [&assets](const std::string& name) -> Bitmap { return assets.picture(name); };
    auto items = [&bitmap](BitmapRow& row, const std::string& prefix) {
        // Slots 0 to 12; assign replaces old content, so loading again does not append.
        row.assign(13, nullptr);
        row[0] = bitmap("secret");
        for (int n = 1; n <= 12; ++n) row[n] = bitmap(prefix + std::to_string(n));
    };
    items(bmDataFoodArray, "food");
    items(bmDataGoodsArray, "goods");
    items(bmDataMechaArray, "mecha");
    items(bmDataBookArray, "book");

    levelBitmapDataArray.assign(51, nullptr);
    detailBitmapDataArray.assign(51, nullptr);
    for (int lv = 1; lv <= 50; ++lv) {
        // Level 7 takes D-7-1 here and D-7-2 as its detail picture.
        levelBitmapDataArray[lv] = bitmap("D-" + std::to_string(lv) + "-1");
        detailBitmapDataArray[lv] = bitmap("D-" + std::to_string(lv) + "-2");
    }
    levelthumbBmArray.assign(53, nullptr);
    // Slot 0 holds a real picture here, hence 53 entries for 0 to 52.
    for (int n = 0; n <= 52; ++n) levelthumbBmArray[n] = bitmap("DS-" + std::to_string(n));

    // These frames sit at 0 and 1, without the empty slot of the animation rows below.
    humMaleBmpDataArray = {bitmap("hum4-1-1"), bitmap("hum4-1-2")};
    humFemaleBmpDataArray = {bitmap("hum4-2-1"), bitmap("hum4-2-2")};

    // Two animation frames each, [0] empty.
    auto frames = [&bitmap](const std::string& stem) {
        // The stem ends just before the frame digit: "field6-3-" gives field6-3-1 and field6-3-2.
        return BitmapRow{nullptr, bitmap(stem + "1"), bitmap(stem + "2")};
    };
    animalBmpDataArray.assign(10, {});
    for (int f = 1; f <= 9; ++f) {
        BitmapTable& field = animalBmpDataArray[f];
        // Field 9 has 4 variants, so 5 slots, filled from Animal9-1-1 to Animal9-4-2.
        field.assign(animalVariants[f] + 1, {});
        for (int v = 1; v <= animalVariants[f]; ++v)
            field[v] = frames("Animal" + std::to_string(f) + "-" + std::to_string(v) + "-");
    }
    // stem is a function because the number k sits inside the name, not at its end.
    auto figures = [&frames](BitmapTable& table, int count, auto stem) {
        table.assign(count + 1, {});
        for (int k = 1; k <= count; ++k) table[k] = frames(stem(k));
    };
    figures(Field2BmpDataArray, 2, [](int k) { return "field2-" + std::to_string(k) + "-1-"; });
    figures(Field2BmpDataArrayF, 2, [](int k) { return "field2-" + std::to_string(k) + "-2-"; });
    figures(Field3BmpDataArray, 2, [](int k) { return "field3-" + std::to_string(k) + "-"; });
    figures(Field6BmpDataArray, 3, [](int k) { return "field6-" + std::to_string(k) + "-"; });
    figures(Field8BmpDataArray, 2, [](int k) { return "field8-" + std::to_string(k) + "-"; });
}

}  // namespace ravu
