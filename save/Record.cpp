/*
 * Every lookup searches one ordered map by string_view, and copyFrom and resetTo write through
 * operator[], which reuses the node of a known key.
 */
#include "save/Record.h"

namespace ravu {

bool Record::has(AnyKey key) const {
    auto it = entries_.find(key.name());
    return it != entries_.end() && !it->second.isNull();
}

bool Record::contains(AnyKey key) const {
    return entries_.find(key.name()) != entries_.end();
}

const Value& Record::get(AnyKey key) const {
    // All misses share this one null, so the returned reference stays valid and reading adds no
    // entry.
    static const Value none;
    auto it = entries_.find(key.name());
    return it == entries_.end() ? none : it->second;
}

Value& Record::operator[](AnyKey key) {
    auto it = entries_.find(key.name());
    if (it == entries_.end()) it = entries_.emplace(std::string(key.name()), Value{}).first;
    return it->second;
}

void Record::erase(AnyKey key) {
    auto it = entries_.find(key.name());
    if (it != entries_.end()) entries_.erase(it);
}

void Record::copyFrom(const Record& other) {
    if (&other == this) return;
    for (const auto& [k, v] : other.entries_) (*this)[AnyKey{k}] = v;
}

void Record::resetTo(const Record& other) {
    if (&other == this) return;
    // Resetting {a: 5, b: 2} to {a: 1} gives {a: 1, b: null}, so size() stays 2.
    for (auto& [k, v] : entries_)
        if (!other.contains(AnyKey{k})) v = Value{};
    copyFrom(other);
}

}  // namespace ravu
