// `ravu-tool tables`: the game's fixed data as JSON, each list under the name the game code
// reads it by. Lists keep the game's own numbering: entry 0 of an item list, a price row, a
// level list or a field row is the unused slot, so a JSON index is the item, rank or level.
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ToolCommand.h"
#include "data/Tables.h"

namespace ravu::tool {
namespace {

using nlohmann::ordered_json;

template <class Row>
ordered_json rowsJson(const SharedRows<Row>& rows) {
    ordered_json out = ordered_json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(rows[i]);
    return out;
}

std::vector<std::pair<std::string, ordered_json>> tablesJson(const Tables& t) {
    std::vector<std::pair<std::string, ordered_json>> out;
    auto put = [&out](const char* name, ordered_json value) {
        out.emplace_back(name, std::move(value));
    };
    put("allItemCostArray", rowsJson(t.allItemCostArray));
    put("allItemExpArray", t.allItemExpArray);
    const char* genres[] = {"food", "goods", "mecha", "book"};
    for (int g = 1; g <= Tables::kGenreCount; ++g) {
        const std::string genre = genres[g - 1];
        put((genre + "NameArray").c_str(), t.nameArray(g));
        put((genre + "CostArray").c_str(), rowsJson(t.costArray(g)));
        put((genre + "ExpArray").c_str(), t.expArray(g));
        put((genre + "throwTxtArray").c_str(), rowsJson(t.throwTxtArray(g)));
    }
    put("foodMasterArray", rowsJson(t.foodMasterArray));
    put("goodsMasterArray", rowsJson(t.goodsMasterArray));
    put("mechaMasterArray", rowsJson(t.mechaMasterArray));
    put("bookMasterArray", rowsJson(t.bookMasterArray));
    put("levelUpTableArray", t.levelUpTableArray);
    put("MoneySpeedArray", t.MoneySpeedArray);
    put("fldLvArray", t.fldLvArray);
    put("allFieldHumanArray", t.allFieldHumanArray);
    put("allFieldInstanceArray", t.allFieldInstanceArray);
    return out;
}

int tablesCommand(const std::vector<std::string>& args, const Options&) {
    if (args.size() > 1) {
        std::fprintf(stderr, "ravu-tool: tables takes at most one table name\n");
        return 2;
    }
    const Tables tables;
    const auto all = tablesJson(tables);
    if (args.size() == 1) {
        for (const auto& [name, value] : all) {
            if (name == args[0]) {
                std::cout << value.dump() << '\n';
                return 0;
            }
        }
        std::fprintf(stderr, "ravu-tool: no table named '%s'\n", args[0].c_str());
        return 2;
    }
    // One table a line: still one JSON object, and a diff of two dumps shows which table moved.
    std::cout << "{\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::cout << "  " << ordered_json(all[i].first).dump() << ": " << all[i].second.dump()
                  << (i + 1 < all.size() ? ",\n" : "\n");
    }
    std::cout << "}\n";
    return 0;
}

const Registration reg{"tables", "[NAME]  print every game table (or the one named) as JSON",
                       &tablesCommand};

}  // namespace
}  // namespace ravu::tool
