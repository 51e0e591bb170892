#pragma once
// The keys of the saved game record, each named once. Game code reads and writes the record
// only through these, so a misspelt key does not compile:
//
//   so->data.intOf(keys::growLv);
//   so->data.set(keys::money, 0);
//   Value& ranks = so->data[keys::FoodKaihouArray];
//
// The stored names are exactly the constants' names (case-sensitive).
#include <array>
#include <string_view>

namespace ravu {

// One key of the saved game record. Only the table below makes them.
class RecordKey {
  public:
    constexpr std::string_view name() const { return name_; }
    friend constexpr bool operator==(RecordKey a, RecordKey b) { return a.name_ == b.name_; }

  private:
    constexpr explicit RecordKey(std::string_view name) : name_(name) {}
    friend struct RecordKeyTable;
    std::string_view name_;
};

// X(name): every key of the record, in the order of the game's own keys, the reserved keys and
// the save object's keys.
#define RAVU_RECORD_KEYS(X)                                                                     \
    /* development level 1..50, and the experience collected toward the next */                 \
    X(growLv)                                                                                   \
    X(growExp)                                                                                  \
    /* the money, 0 and up (a real); the moment up to which time away has been credited (ms) */ \
    X(money)                                                                                    \
    X(lastTimeStamp)                                                                            \
    /* the last deactivation (s); the total foreground play time (s) */                         \
    X(lastAppData)                                                                              \
    X(play_jikan)                                                                               \
    /* item ranks 0..3 per genre, [1..12] */                                                    \
    X(FoodKaihouArray)                                                                          \
    X(GoodsKaihouArray)                                                                         \
    X(MechaKaihouArray)                                                                         \
    X(BookKaihouArray)                                                                          \
    /* names of the items dropped this month, [1..4] */                                         \
    X(usedHistoryArray)                                                                         \
    /* level 0..7 of each field, [1..9] */                                                      \
    X(fieldLvArray)                                                                             \
    /* the month counter from 1; the uses left in the month, 4..0 */                            \
    X(oddMonth)                                                                                 \
    X(oddWeek)                                                                                  \
    /* 1 once the ending has started at level 50 */                                             \
    X(endingPlayFlg)                                                                            \
    /* 0 opening not seen, 1 seen, 2 the tutorial closed */                                     \
    X(shokaiKidou)                                                                              \
    /* 1 = sound off */                                                                         \
    X(soundNg)                                                                                  \
    /* the push registration: turn taken, token handed out, server confirmed */                 \
    X(pushFlg)                                                                                  \
    X(pushYes)                                                                                  \
    X(pushComp)                                                                                 \
    /* 1 once the installation registration has succeeded */                                    \
    X(install)                                                                                  \
    /* reserved: stored with their defaults, read by nobody */                                  \
    X(boxLv)                                                                                    \
    X(ItemKaihouArray)                                                                          \
    X(endingKaihouArray)                                                                        \
    X(clearCounter)                                                                             \
    X(totalMoney)                                                                               \
    /* the save object's own: save counter, writer version, legacy store taken over */          \
    X(savelastIterator)                                                                         \
    X(used_mfo_version_no_logx)                                                                 \
    X(oldSharedObjectDataConvertedFlg)

struct RecordKeyTable {
#define RAVU_RECORD_KEY_MAKE(k) static constexpr RecordKey k{#k};
    RAVU_RECORD_KEYS(RAVU_RECORD_KEY_MAKE)
#undef RAVU_RECORD_KEY_MAKE
};

namespace keys {

#define RAVU_RECORD_KEY_NAME(k) inline constexpr const RecordKey& k = RecordKeyTable::k;
RAVU_RECORD_KEYS(RAVU_RECORD_KEY_NAME)
#undef RAVU_RECORD_KEY_NAME

// Every key above, in that order.
#define RAVU_RECORD_KEY_LIST(k) RecordKeyTable::k,
inline constexpr std::array all{RAVU_RECORD_KEYS(RAVU_RECORD_KEY_LIST)};
#undef RAVU_RECORD_KEY_LIST

}  // namespace keys

}  // namespace ravu
