#pragma once
// The record a new game starts with, written out once as the game's rules give it: what the
// start-up stores on an empty device, without the save object's own keys and the sound setting.
#include "save/Record.h"

namespace ravu {

inline Record startingRecord(double nowMs) {
    Record r;
    r.set(keys::boxLv, 1);
    r.set(keys::growLv, 1);
    r.set(keys::money, 0);
    Value items = Value::array(49, 0);
    items.at(1) = 1;
    r.set(keys::ItemKaihouArray, items);
    r.set(keys::FoodKaihouArray, Value::array({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    r.set(keys::GoodsKaihouArray, Value::array(13, 0));
    r.set(keys::MechaKaihouArray, Value::array(13, 0));
    r.set(keys::BookKaihouArray, Value::array(13, 0));
    r.set(keys::usedHistoryArray, Value::array({"", "", "", "", ""}));
    r.set(keys::lastTimeStamp, nowMs);
    r.set(keys::fieldLvArray, Value::array({0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    r.set(keys::endingKaihouArray, Value::array(13, 0));
    r.set(keys::oddMonth, 1);
    r.set(keys::oddWeek, 4);
    r.set(keys::clearCounter, 0);
    r.set(keys::endingPlayFlg, 0);
    r.set(keys::totalMoney, 0);
    return r;
}

}  // namespace ravu
