#include "save/Record.h"

namespace ravu {

bool Record::has(std::string_view key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && !it->second.isNull();
}

bool Record::contains(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

const Value& Record::get(std::string_view key) const {
    static const Value none;
    auto it = entries_.find(key);
    return it == entries_.end() ? none : it->second;
}

Value& Record::operator[](std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::string(key), Value{}).first;
    return it->second;
}

void Record::erase(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

void Record::copyFrom(const Record& other) {
    if (&other == this) return;
    for (const auto& [k, v] : other.entries_) (*this)[k] = v;
}

void Record::resetTo(const Record& other) {
    if (&other == this) return;
    for (auto& [k, v] : entries_)
        if (!other.contains(k)) v = Value{};
    copyFrom(other);
}

}  // namespace ravu
