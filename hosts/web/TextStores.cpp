/*
 * Stores a whole set of key/value entries as one text item and reads it back. TextStores::open()
 * hands out a TextStore bound to one item name; its readAll() and replaceAll() go through decode()
 * and encode() to the shared TextStorage. The text is a header line, then one line per entry with
 * key and value in base64.
 */
#include "hosts/web/TextStores.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace rt {

namespace {

constexpr std::string_view kHeader = "ravun-kv 1\n";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Base64 keeps every byte as a plain character: browsers store strings of UTF-16 units, and
// bytes that are not valid text would not come back as they went in.
template <class Bytes>
void base64(const Bytes& in, std::string& out) {
    std::size_t i = 0;
    // Three bytes become four characters of 6 bits each: 77, 97, 110 give the indexes 19, 22, 5,
    // 46, written "TWFu".
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = unsigned(std::uint8_t(in[i])) << 16 |
                           unsigned(std::uint8_t(in[i + 1])) << 8 | std::uint8_t(in[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    // One byte left over gives two characters and "==" (77 becomes "TQ=="), two give three and "="
    // (77, 97 become "TWE=").
    if (const std::size_t rest = in.size() - i; rest > 0) {
        unsigned v = unsigned(std::uint8_t(in[i])) << 16;
        if (rest == 2) v |= unsigned(std::uint8_t(in[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
}

// Appends to out and may leave part of the bytes there on failure, so callers discard it then.
// Empty input is valid and adds nothing.
bool unbase64(std::string_view in, std::vector<std::uint8_t>& out) {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i) t[std::uint8_t(kAlphabet[i])] = i;
        return t;
    }();
    if (in.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < in.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = in[i + k];
            // Padding counts only in the last two places of the last group; elsewhere '=' is not
            // in the table and fails.
            if (c == '=' && k >= 2 && i + 4 == in.size()) {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Once padding has begun only more padding may follow, so "AB=C" is refused.
            if (pad > 0 || (v[k] = table[std::uint8_t(c)]) < 0) return false;
        }
        const unsigned n =
            unsigned(v[0]) << 18 | unsigned(v[1]) << 12 | unsigned(v[2]) << 6 | unsigned(v[3]);
        // Each padding character stands for one byte fewer: "TQ==" yields one byte, "TWE=" two.
        out.push_back(std::uint8_t(n >> 16));
        if (pad < 2) out.push_back(std::uint8_t(n >> 8));
        if (pad < 1) out.push_back(std::uint8_t(n));
    }
    return true;
}

class TextStore : public KeyValueStore {
  public:
    TextStore(std::shared_ptr<TextStorage> storage, std::string key, bool readOnly)
        : storage_(std::move(storage)), key_(std::move(key)), readOnly_(readOnly) {}

    IoError readAll(Entries& out) override {
        out.clear();
        std::optional<std::string> text;
        if (IoError e = storage_->get(key_, text); e != IoError::None) return e;
        if (!text) return IoError::None;  // created and never written: empty
        return TextStores::decode(*text, out);
    }
    // Entries left out of the argument are gone afterwards, since the whole item is rewritten.
    IoError replaceAll(const Entries& entries) override {
        if (readOnly_) return IoError::Access;
        return storage_->set(key_, TextStores::encode(entries));
    }

  private:
    std::shared_ptr<TextStorage> storage_;
    std::string key_;
    bool readOnly_;
};

}  // namespace

IoError MemoryTextStorage::get(const std::string& key, std::optional<std::string>& out) {
    if (failure != IoError::None) return failure;
    auto it = items.find(key);
    out = it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
    return IoError::None;
}

IoError MemoryTextStorage::set(const std::string& key, const std::string& value) {
    if (failure != IoError::None) return failure;
    // The item's old value is left out because it is being replaced. With a quota of 10 and
    // another item of 3 characters, a value of 7 fits and one of 8 is NoSpace, with nothing
    // changed.
    std::size_t used = value.size();
    for (const auto& [k, v] : items)
        if (k != key) used += v.size();
    if (used > quota) return IoError::NoSpace;
    items[key] = value;
    return IoError::None;
}

// Space and newline are outside the base64 alphabet, so they can separate fields whatever bytes
// the entries hold. No entries gives the header alone, which decodes to an empty set.
std::string TextStores::encode(const KeyValueStore::Entries& entries) {
    std::string out(kHeader);
    for (const auto& [key, value] : entries) {
        base64(key, out);
        out += ' ';
        base64(value, out);
        out += '\n';
    }
    return out;
}

// All or nothing: every failure leaves out empty. An empty text lacks the header and is Corrupt,
// unlike a missing item, which readAll() takes as an empty store.
IoError TextStores::decode(const std::string& text, KeyValueStore::Entries& out) {
    out.clear();
    std::string_view rest = text;
    if (rest.substr(0, kHeader.size()) != kHeader) return IoError::Corrupt;
    rest.remove_prefix(kHeader.size());
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        // Every line written ends in a newline, so a last line without one means the text lost its
        // end.
        if (nl == std::string_view::npos) {  // cut short
            out.clear();
            return IoError::Corrupt;
        }
        const std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl + 1);
        const std::size_t sp = line.find(' ');
        std::vector<std::uint8_t> key, value;
        // The split is at the first space; a second one would fall into the value and fail there.
        // An empty key or value is accepted.
        if (sp == std::string_view::npos || !unbase64(line.substr(0, sp), key) ||
            !unbase64(line.substr(sp + 1), value)) {
            out.clear();
            return IoError::Corrupt;
        }
        out[std::string(key.begin(), key.end())] = std::move(value);
    }
    return IoError::None;
}

// A read-only open needs the item to exist. A writable one does not ask the storage at all, so
// trouble there shows up at the first read or write, and a new item appears only with
// replaceAll().
IoError TextStores::open(const std::string& name, bool readOnly,
                         std::unique_ptr<KeyValueStore>& out) {
    out.reset();
    const std::string key = prefix_ + name;
    if (readOnly) {
        std::optional<std::string> text;
        if (IoError e = storage_->get(key, text); e != IoError::None) return e;
        if (!text) return IoError::NotFound;
    }
    out = std::make_unique<TextStore>(storage_, key, readOnly);
    return IoError::None;
}

}  // namespace rt
