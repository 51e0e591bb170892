/*
 * Puts a loaded record into a playable state: fill supplies starting values and repairMonths
 * resets negative month counters. Both change the record in place and leave saving to the caller.
 */
#include "shell/RecordDefaults.h"

#include "save/Record.h"

namespace ravu {

namespace {

void setIfAbsent(Record& data, RecordKey key, const Value& v) {
    if (!data.has(key)) data.set(key, v);
}

}  // namespace

void RecordDefaults::fill(Record& data, double nowMs) {
    // A stored 0 is replaced as well as a missing level, since levels start at 1.
    if (data.intOf(keys::boxLv) == 0) data.set(keys::boxLv, 1);
    if (data.intOf(keys::growLv) == 0) data.set(keys::growLv, 1);
    // Read as a real, because a 32-bit reading would turn 3000000000 into -1294967296 and wipe the
    // money.
    if (!data.has(keys::money) || data.numberOf(keys::money) < 0) data.set(keys::money, 0);
    if (!data.has(keys::ItemKaihouArray)) {
        Value items = Value::array(49, 0);
        items.at(1) = 1;
        data.set(keys::ItemKaihouArray, items);
    }
    // Food item 1 is owned from the start, so the very first drop is possible.
    setIfAbsent(data, keys::FoodKaihouArray, Value::array({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // 13 entries let ranks 1..12 be indexed directly, with entry 0 spare.
    setIfAbsent(data, keys::GoodsKaihouArray, Value::array(13, 0));
    setIfAbsent(data, keys::MechaKaihouArray, Value::array(13, 0));
    setIfAbsent(data, keys::BookKaihouArray, Value::array(13, 0));
    setIfAbsent(data, keys::usedHistoryArray, Value::array(5, ""));
    setIfAbsent(data, keys::lastTimeStamp, nowMs);
    // Only the village is open at the start.
    setIfAbsent(data, keys::fieldLvArray, Value::array({0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    setIfAbsent(data, keys::endingKaihouArray, Value::array(13, 0));
    setIfAbsent(data, keys::oddMonth, 1);
    setIfAbsent(data, keys::oddWeek, 4);
    setIfAbsent(data, keys::clearCounter, 0);
    setIfAbsent(data, keys::endingPlayFlg, 0);
    if (data.intOf(keys::totalMoney) <= 0) data.set(keys::totalMoney, 0);
}

bool RecordDefaults::repairMonths(Record& data) {
    bool weekRepaired = false;
    // Only negative values are reset; 0 is a valid count of uses left.
    if (data.intOf(keys::oddWeek) < 0) {
        data.set(keys::oddWeek, 4);
        weekRepaired = true;
    }
    if (data.intOf(keys::oddMonth) < 0) data.set(keys::oddMonth, 1);
    return weekRepaired;
}

}  // namespace ravu
