#include "shell/RecordDefaults.h"

#include "save/Record.h"

namespace ravu {

namespace {

void setIfAbsent(Record& data, const char* key, const Value& v) {
    if (!data.has(key)) data.set(key, v);
}

}  // namespace

void RecordDefaults::fill(Record& data, double nowMs) {
    if (data.intOf("boxLv") == 0) data.set("boxLv", 1);
    if (data.intOf("growLv") == 0) data.set("growLv", 1);
    if (!data.has("money") || data.numberOf("money") < 0) data.set("money", 0);
    if (!data.has("ItemKaihouArray")) {
        Value items = Value::array(49, 0);
        items.at(1) = 1;
        data.set("ItemKaihouArray", items);
    }
    // Food item 1 is owned from the start, so the very first drop is possible.
    setIfAbsent(data, "FoodKaihouArray", Value::array({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    setIfAbsent(data, "GoodsKaihouArray", Value::array(13, 0));
    setIfAbsent(data, "MechaKaihouArray", Value::array(13, 0));
    setIfAbsent(data, "BookKaihouArray", Value::array(13, 0));
    setIfAbsent(data, "usedHistoryArray", Value::array(5, ""));
    setIfAbsent(data, "lastTimeStamp", nowMs);
    // Only the village is open at the start.
    setIfAbsent(data, "fieldLvArray", Value::array({0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    setIfAbsent(data, "endingKaihouArray", Value::array(13, 0));
    setIfAbsent(data, "oddMonth", 1);
    setIfAbsent(data, "oddWeek", 4);
    setIfAbsent(data, "clearCounter", 0);
    setIfAbsent(data, "endingPlayFlg", 0);
    if (data.intOf("totalMoney") <= 0) data.set("totalMoney", 0);
}

bool RecordDefaults::repairMonths(Record& data) {
    bool weekRepaired = false;
    if (data.intOf("oddWeek") < 0) {
        data.set("oddWeek", 4);
        weekRepaired = true;
    }
    if (data.intOf("oddMonth") < 0) data.set("oddMonth", 1);
    return weekRepaired;
}

}  // namespace ravu
