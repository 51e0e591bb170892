#include "shell/RecordDefaults.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/MoneyCeiling.h"
#include "data/Tables.h"
#include "save/Count.h"
#include "save/MyFileObject.h"
#include "save/Record.h"

namespace ravu {

namespace {

enum class Kind { Integer, Real, Text, IntegerArray, TextArray };

// What a key that is absent (or null) gets: its starting value, or nothing, for the keys the
// game reads as 0 while they are absent.
enum class Absent { Fill, Leave };

// What a number outside the range becomes: the nearest end, or the starting value.
enum class Outside { Clamp, Default };

constexpr double kTop = static_cast<double>(kCountMax);

// One key: its kind, range (of each entry, for arrays) and starting value (the whole array,
// whose entries also stand in for missing or broken ones).
struct Shape {
    RecordKey key;
    Kind kind;
    double lo = 0, hi = 0;
    Absent absent = Absent::Fill;
    Outside outside = Outside::Clamp;
    Value start{};
};

Value rankRow(int first) {
    Value row = Value::array(Tables::kItemsPerGenre + 1, 0);
    row.at(1) = first;
    return row;
}

Value itemRow() {
    Value row = Value::array(Tables::kItemCount + 1, 0);
    row.at(1) = 1;
    return row;
}

constexpr double kRank = Tables::kMaxRank;

// Every key of the record. Start-up fills the starting values in this order.
const Shape kShapes[] = {
    {keys::boxLv, Kind::Integer, 1, kTop, Absent::Fill, Outside::Clamp, 1},
    {keys::growLv, Kind::Integer, 1, Tables::kMaxLevel, Absent::Fill, Outside::Clamp, 1},
    // Money may hold a fraction.
    {keys::money, Kind::Real, 0, MONEY_MAX, Absent::Fill, Outside::Clamp, 0},
    {keys::ItemKaihouArray, Kind::IntegerArray, 0, kRank, Absent::Fill, Outside::Clamp, itemRow()},
    // Food item 1 is owned from the start, so the very first drop is possible.
    {keys::FoodKaihouArray, Kind::IntegerArray, 0, kRank, Absent::Fill, Outside::Clamp, rankRow(1)},
    {keys::GoodsKaihouArray, Kind::IntegerArray, 0, kRank, Absent::Fill, Outside::Clamp,
     rankRow(0)},
    {keys::MechaKaihouArray, Kind::IntegerArray, 0, kRank, Absent::Fill, Outside::Clamp,
     rankRow(0)},
    {keys::BookKaihouArray, Kind::IntegerArray, 0, kRank, Absent::Fill, Outside::Clamp, rankRow(0)},
    {keys::usedHistoryArray, Kind::TextArray, 0, 0, Absent::Fill, Outside::Clamp,
     Value::array(5, "")},
    // Stamped with the moment of the start (see fill).
    {keys::lastTimeStamp, Kind::Real, 0, kTop, Absent::Fill, Outside::Clamp, 0},
    // Only the village is open at the start.
    {keys::fieldLvArray, Kind::IntegerArray, 0, 7, Absent::Fill, Outside::Clamp,
     Value::array({0, 0, 0, 0, 0, 1, 0, 0, 0, 0})},
    {keys::endingKaihouArray, Kind::IntegerArray, 0, kTop, Absent::Fill, Outside::Clamp,
     Value::array(13, 0)},
    {keys::oddMonth, Kind::Integer, 1, kTop, Absent::Fill, Outside::Clamp, 1},
    // A month with more uses left than it has, or fewer than none, starts afresh.
    {keys::oddWeek, Kind::Integer, 0, 4, Absent::Fill, Outside::Default, 4},
    {keys::clearCounter, Kind::Integer, 0, kTop, Absent::Fill, Outside::Clamp, 0},
    {keys::endingPlayFlg, Kind::Integer, 0, 1, Absent::Fill, Outside::Clamp, 0},
    {keys::totalMoney, Kind::Integer, 0, kTop, Absent::Fill, Outside::Clamp, 0},
    // Read as 0 while absent.
    {keys::growExp, Kind::Integer, 0, kTop, Absent::Leave, Outside::Clamp, 0},
    {keys::lastAppData, Kind::Integer, 0, kTop, Absent::Leave, Outside::Clamp, 0},
    {keys::play_jikan, Kind::Integer, 0, kTop, Absent::Leave, Outside::Clamp, 0},
    {keys::shokaiKidou, Kind::Integer, 0, 2, Absent::Leave, Outside::Clamp, 0},
    // Anything but 1 means sound on.
    {keys::soundNg, Kind::Integer, 0, 1, Absent::Leave, Outside::Default, 0},
    {keys::pushFlg, Kind::Integer, 0, 1, Absent::Leave, Outside::Clamp, 0},
    {keys::pushYes, Kind::Integer, 0, 1, Absent::Leave, Outside::Clamp, 0},
    {keys::pushComp, Kind::Integer, 0, 1, Absent::Leave, Outside::Clamp, 0},
    {keys::install, Kind::Integer, 0, 1, Absent::Leave, Outside::Clamp, 0},
    // The save object's own; it rewrites the first two at every store.
    {keys::savelastIterator, Kind::Integer, 0, kTop, Absent::Leave, Outside::Clamp, 0},
    {keys::used_mfo_version_no_logx, Kind::Text, 0, 0, Absent::Leave, Outside::Clamp,
     std::string(MyFileObject::version)},
    {keys::oldSharedObjectDataConvertedFlg, Kind::Integer, 0, 1, Absent::Leave, Outside::Clamp, 0},
};

// A number where one belongs: a number, or a text that reads as one; NaN and the infinities
// are no numbers here.
std::optional<double> numberIn(const Value& v) {
    if (!v.isNumber() && !v.isText()) return std::nullopt;
    const double n = v.toNumber();
    if (!std::isfinite(n)) return std::nullopt;
    return n;
}

// One number brought into its range; the fallback stands in for what is no number.
Value numberShaped(const Value& v, bool whole, double lo, double hi, Outside outside,
                   const Value& fallback) {
    std::optional<double> n = numberIn(v);
    if (!n) return fallback;
    double x = whole ? std::trunc(*n) : *n;
    if (x < lo || x > hi) {
        if (outside == Outside::Default) return fallback;
        x = std::clamp(x, lo, hi);
    }
    return x == 0 ? Value(0) : Value(x);  // no negative zero
}

Value textShaped(const Value& v, const Value& fallback) {
    return v.isText() ? v : fallback;
}

// An array of the starting value's length; entry 0 is always the starting value's.
Value arrayShaped(const Shape& s, const Value& v, const Value& start) {
    if (!v.isArray()) return start;
    Value out = start;
    for (std::size_t i = 1; i < start.size() && i < v.size(); ++i)
        out.at(i) = s.kind == Kind::TextArray
                        ? textShaped(v.at(i), start.at(i))
                        : numberShaped(v.at(i), true, s.lo, s.hi, s.outside, start.at(i));
    return out;
}

// The value brought to the key's shape; start is its starting value.
Value shaped(const Shape& s, const Value& v, const Value& start) {
    switch (s.kind) {
        case Kind::Integer:
            return numberShaped(v, true, s.lo, s.hi, s.outside, start);
        case Kind::Real:
            return numberShaped(v, false, s.lo, s.hi, s.outside, start);
        case Kind::Text:
            return textShaped(v, start);
        case Kind::IntegerArray:
        case Kind::TextArray:
            return arrayShaped(s, v, start);
    }
    return v;
}

}  // namespace

void RecordDefaults::fill(Record& data, double nowMs) {
    for (const Shape& s : kShapes) {
        const Value start = s.key == keys::lastTimeStamp ? Value(nowMs) : s.start;
        if (!data.has(s.key)) {
            if (s.absent == Absent::Fill) data.set(s.key, start);
            continue;
        }
        // Assigned in place, and only when it changes.
        Value v = shaped(s, data.get(s.key), start);
        if (!(v == data.get(s.key))) data.set(s.key, std::move(v));
    }
}

std::vector<std::string> RecordDefaults::misshapen(const Record& data) {
    std::vector<std::string> out;
    for (const Shape& s : kShapes) {
        const Value& v = data.get(s.key);
        if (!data.has(s.key)) {
            if (s.absent == Absent::Fill) out.push_back(std::string(s.key.name()) + " is absent");
            continue;
        }
        if (!(shaped(s, v, s.start) == v))
            out.push_back(std::string(s.key.name()) + " = " + v.toText() +
                          " is not of its kind or outside its range");
    }
    return out;
}

}  // namespace ravu
