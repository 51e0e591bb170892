#pragma once
// The saved game record: a flat map from key (case-sensitive) to value. Entries live at
// stable addresses: a reference to an entry (say, a rank array) stays valid and sees every
// change until that key is erased, also when the whole record is overwritten key by key.
//
// The game names its keys with the constants of save/RecordKeys.h (`keys::growLv`); the
// forms that take an AnyKey are for code whose job is arbitrary keys (the coding, the save
// tool's import and export, the save object's own tests).
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "save/RecordKeys.h"
#include "save/Value.h"

namespace ravu {

// A key given as text. Only code whose job is arbitrary keys spells it (the coding, the save
// tool's import and export, the save object's own tests): `rec.intOf(AnyKey{"growLv"})`.
// The game uses keys:: (save/RecordKeys.h); a bare literal does not convert, so
// `rec.intOf("gorwLv")` does not compile.
class AnyKey {
  public:
    explicit constexpr AnyKey(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }

  private:
    std::string_view name_;
};

class Record {
  public:
    using Map = std::map<std::string, Value, std::less<>>;

    // True when the key holds a value other than null (a stored null counts as absent).
    bool has(RecordKey key) const { return has(AnyKey{key.name()}); }
    bool has(AnyKey key) const;
    // True when the key is present at all, null included.
    bool contains(RecordKey key) const { return contains(AnyKey{key.name()}); }
    bool contains(AnyKey key) const;
    // The value of a key; null when absent.
    const Value& get(RecordKey key) const { return get(AnyKey{key.name()}); }
    const Value& get(AnyKey key) const;
    // The entry of a key, created as null when absent.
    Value& operator[](RecordKey key) { return (*this)[AnyKey{key.name()}]; }
    Value& operator[](AnyKey key);
    void set(RecordKey key, Value v) { set(AnyKey{key.name()}, std::move(v)); }
    void set(AnyKey key, Value v) { (*this)[key] = std::move(v); }
    void erase(RecordKey key) { erase(AnyKey{key.name()}); }
    void erase(AnyKey key);
    void clear() { entries_.clear(); }

    // "Integer value of a key" and friends: absent and null read as 0 (and "null" as text).
    int intOf(RecordKey key) const { return get(key).toInt(); }
    int intOf(AnyKey key) const { return get(key).toInt(); }
    double numberOf(RecordKey key) const { return get(key).toNumber(); }
    double numberOf(AnyKey key) const { return get(key).toNumber(); }
    std::string textOf(RecordKey key) const { return get(key).toText(); }
    std::string textOf(AnyKey key) const { return get(key).toText(); }

    // Copies every key of `other` into this record, overwriting; keys only here stay.
    // Existing entries are assigned in place, so references to them stay valid.
    void copyFrom(const Record& other);
    // Makes this record read like `other` without moving any entry: keys of `other` are
    // assigned in place, every other key is set to null (null reads as absent), so
    // references held elsewhere never dangle.
    void resetTo(const Record& other);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Map::const_iterator begin() const { return entries_.begin(); }
    Map::const_iterator end() const { return entries_.end(); }
    Map::iterator begin() { return entries_.begin(); }
    Map::iterator end() { return entries_.end(); }

    friend bool operator==(const Record& a, const Record& b) { return a.entries_ == b.entries_; }

  private:
    Map entries_;
};

}  // namespace ravu
