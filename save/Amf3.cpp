/*
 * Turns AMF 3 bytes into values and back. Decoding runs a Reader over the bytes to build an
 * AmfValue tree, which toRecord or toValue then narrows to what a saved record can hold. Encoding
 * goes through a Writer, which takes a Record or Value directly or walks an AmfValue tree. Reader
 * and Writer each number the non-empty strings in the order they first appear, so both must add to
 * their tables at the same points or later references go astray. Failures travel as AmfError
 * return values, and the public decoding calls hand back no half-read tree.
 */
#include "save/Amf3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ravu {

namespace {

// The byte in front of every value. The first four are complete in themselves; the others are
// followed by a payload.
enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDoc = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
};

// The range of a signed 29-bit number, -268435456 to 268435455. Whole numbers outside it are
// written as doubles.
constexpr std::int32_t kIntMin = -(1 << 28);
constexpr std::int32_t kIntMax = (1 << 28) - 1;

// ---- reading ----

struct Traits {
    std::string className;
    bool dynamic = false;
    // Names only. Each object using these traits supplies the values, in this order.
    std::vector<std::string> sealed;
};

// Serves a single pass over one block of bytes, since the position, the tables and the budget all
// carry on from value to value. Methods stop at the first error and may leave their output half
// filled; decode() clears it.
class Reader {
  public:
    // Without `copies` no completed value is kept for later references, which saves
    // copying the whole tree; the first reference then stops the read (needsCopies()), and
    // it is read again with them. Our own files never hold object references.
    Reader(const std::uint8_t* data, std::size_t size, bool copies)
        : p_(data),
          end_(data + size),
          budget_(std::min<std::size_t>(size * 1024 + (4u << 20), 256u << 20)),
          copies_(copies) {}

    // True once reference() has met a usable reference in a pass without copies. The BadReference
    // returned with it then only means "read again".
    bool needsCopies() const { return needsCopies_; }

    // `depth` is 0 for the outermost value and grows by one per level of nesting in the bytes,
    // which bounds the recursion here.
    AmfError value(AmfValue& out, int depth) {
        if (depth > Amf3::kMaxDepth) return AmfError::TooDeep;
        std::uint8_t marker;
        if (auto e = byte(marker); e != AmfError::None) return e;
        switch (marker) {
            case kUndefined:
                out.kind = AmfValue::Kind::Undefined;
                return AmfError::None;
            case kNull:
                out.kind = AmfValue::Kind::Null;
                return AmfError::None;
            case kFalse:
                out.kind = AmfValue::Kind::False;
                return AmfError::None;
            case kTrue:
                out.kind = AmfValue::Kind::True;
                return AmfError::None;
            case kInteger: {
                std::uint32_t u;
                if (auto e = u29(u); e != AmfError::None) return e;
                out.kind = AmfValue::Kind::Integer;
                // Shifting left by 3 drops the unused top bits and puts bit 28 in the sign
                // position; shifting back spreads it. 0x1FFFFFFF becomes 0xFFFFFFF8 and then -1,
                // while 0x0FFFFFFF stays 268435455.
                out.integer = static_cast<std::int32_t>(u << 3) >> 3;  // sign of bit 28
                return AmfError::None;
            }
            case kDouble:
                out.kind = AmfValue::Kind::Double;
                return float64(out.number);
            case kString:
                out.kind = AmfValue::Kind::String;
                return string(out.text);
            case kXmlDoc:
            case kXml:
                out.kind = marker == kXml ? AmfValue::Kind::Xml : AmfValue::Kind::XmlDoc;
                // XML, byte arrays, dates, arrays and objects share one reference table. A
                // reference replaces `out` whole, kind included, so the kind set above stands only
                // for an inline value.
                return referencedOr(out, [&](AmfValue& v) { return rawBytes(v.text); });
            case kByteArray:
                out.kind = AmfValue::Kind::ByteArray;
                return referencedOr(out, [&](AmfValue& v) { return rawBytes(v.text); });
            case kDate:
                out.kind = AmfValue::Kind::Date;
                // The header's remaining bits are unused for a date.
                return referencedOr(out, [&](AmfValue& v) { return float64(v.number); });
            case kArray:
                out.kind = AmfValue::Kind::Array;
                return referencedOr(out, [&](AmfValue& v) { return arrayBody(v, depth); });
            case kObject:
                return object(out, depth);
            default:
                return AmfError::Malformed;
        }
    }

  private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    // Bytes of memory the result may still take: 1024 per input byte plus 4 MiB, at most 256 MiB.
    // An input of 1000 bytes gets 1024000 + 4194304 = 5218304.
    std::size_t budget_;
    bool copies_;
    bool needsCopies_ = false;
    std::uint32_t header_ = 0;  // the U29 header of the value being read, its low bit cleared
    // Non-empty strings in the order read, member names and class names included; a reference
    // gives the index.
    std::vector<std::string> strings_;
    // Inline traits in the order read. Objects that refer to earlier traits add nothing here.
    std::vector<Traits> traits_;
    // Completed complex values, to be copied on reference; null while still being read,
    // so that a reference to an enclosing value is caught as a cycle.
    std::vector<std::shared_ptr<AmfValue>> objects_;

    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

    // Called before the memory is taken. Comparing before subtracting keeps the unsigned budget
    // from wrapping round.
    AmfError spend(std::size_t cost) {
        if (cost > budget_) return AmfError::TooLarge;
        budget_ -= cost;
        return AmfError::None;
    }

    AmfError byte(std::uint8_t& b) {
        if (p_ == end_) return AmfError::Truncated;
        b = *p_++;
        return AmfError::None;
    }

    // A number of one to four bytes, high bits first. The first three bytes give 7 bits each and
    // use the top bit to say that another follows; a fourth gives all 8, making 29. For example
    // 0x82 0x2C is 2 * 128 + 44 = 300.
    AmfError u29(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b;
            if (auto e = byte(b); e != AmfError::None) return e;
            if (i == 3) {
                out = (out << 8) | b;
                return AmfError::None;
            }
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return AmfError::None;
        }
        return AmfError::None;
    }

    AmfError float64(double& out) {
        if (left() < 8) {
            p_ = end_;
            return AmfError::Truncated;
        }
        // The most significant byte comes first. Building the number by shifts gives the same
        // result on a machine of either byte order.
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | *p_++;
        std::memcpy(&out, &bits, sizeof out);
        return AmfError::None;
    }

    AmfError take(std::size_t n, std::string& out) {
        // The length is checked against the bytes present before anything is allocated, so a short
        // input cannot claim a huge text.
        if (n > left()) return AmfError::Truncated;
        if (auto e = spend(n); e != AmfError::None) return e;
        out.assign(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        return AmfError::None;
    }

    AmfError string(std::string& out) {
        std::uint32_t h;
        if (auto e = u29(h); e != AmfError::None) return e;
        // A clear low bit means a reference, a set one an inline string with its length above it:
        // 0x02 is string 1 of the table, 0x07 is three bytes that follow.
        if (!(h & 1)) {
            std::size_t i = h >> 1;
            if (i >= strings_.size()) return AmfError::BadReference;
            // A reference of a byte or two can repeat a long string many times, so every copy is
            // charged.
            if (auto e = spend(strings_[i].size()); e != AmfError::None) return e;
            out = strings_[i];
            return AmfError::None;
        }
        if (auto e = take(h >> 1, out); e != AmfError::None) return e;
        // Empty strings take no index, and the Writer gives them none either. Storing one here
        // would shift every later reference.
        if (!out.empty()) strings_.push_back(out);
        return AmfError::None;
    }

    // For bodies run by referencedOr(), which has just put the length into header_.
    AmfError rawBytes(std::string& out) { return take(header_ >> 1, out); }

    // Reads a value kept in the object table: either a reference to an earlier one (a copy
    // of it) or a new one read by `body`.
    template <class Body>
    AmfError referencedOr(AmfValue& out, Body body) {
        std::uint32_t h;
        if (auto e = u29(h); e != AmfError::None) return e;
        if (!(h & 1)) return reference(h >> 1, out);
        // Kept as read, with the low bit that marks an inline value, hence the shift by one where
        // it is used. Values nested in the body overwrite it, so a body must take what it needs
        // first.
        header_ = h;
        // The slot is taken before the body is read because an enclosing value is numbered ahead
        // of the values inside it. An index is kept, as objects_ may reallocate meanwhile.
        std::size_t slot = objects_.size();
        objects_.push_back(nullptr);
        if (auto e = body(out); e != AmfError::None) return e;
        return keep(slot, out);
    }

    AmfError reference(std::size_t i, AmfValue& out) {
        if (i >= objects_.size()) return AmfError::BadReference;
        // The slot is filled only when its value is complete, so a null one belongs to a value
        // that encloses this reference.
        if (!objects_[i]) return AmfError::Cyclic;
        if (!copies_) {
            needsCopies_ = true;
            return AmfError::BadReference;
        }
        // The charge is for the whole expanded value. Arrays that each refer twice to the one
        // before double in size at every step while the input grows by a few bytes.
        if (auto e = spend(cost(*objects_[i])); e != AmfError::None) return e;
        out = *objects_[i];
        return AmfError::None;
    }

    // Estimates the memory of a value and everything below it: the structure itself plus its texts
    // and names.
    static std::size_t cost(const AmfValue& v) {
        std::size_t c = sizeof(AmfValue) + v.text.size() + v.className.size();
        for (const auto& d : v.dense) c += cost(d);
        for (const auto& [k, m] : v.members) c += k.size() + cost(m);
        return c;
    }

    // Name and value pairs up to the empty name that ends them: an array's named entries and
    // an object's dynamic members.
    AmfError namedMembers(AmfValue& out, int depth) {
        for (;;) {
            // Names go through the string table like any other string. A repeated name is appended
            // as a second entry; nothing is merged here.
            std::string key;
            if (auto e = string(key); e != AmfError::None) return e;
            if (key.empty()) return AmfError::None;
            AmfValue v;
            if (auto e = value(v, depth + 1); e != AmfError::None) return e;
            if (auto e = spend(sizeof(AmfValue) + key.size()); e != AmfError::None) return e;
            out.members.emplace_back(std::move(key), std::move(v));
        }
    }

    AmfError arrayBody(AmfValue& out, int depth) {
        // Must be read before namedMembers(), whose nested values may overwrite header_. A header
        // of 0x07 gives 3 dense entries.
        std::size_t count = header_ >> 1;
        if (auto e = namedMembers(out, depth); e != AmfError::None) return e;
        // Each entry takes at least one byte.
        if (count > left()) return AmfError::Truncated;
        // Charged before resize(), since an entry of one byte in the input takes a whole AmfValue
        // in memory.
        if (auto e = spend(count * sizeof(AmfValue)); e != AmfError::None) return e;
        out.dense.resize(count);
        for (auto& v : out.dense)
            if (auto e = value(v, depth + 1); e != AmfError::None) return e;
        return AmfError::None;
    }

    AmfError object(AmfValue& out, int depth) {
        out.kind = AmfValue::Kind::Object;
        // The low bits are flags: 1 inline object, 2 inline traits, 4 externalizable, 8 dynamic,
        // with the sealed count above them. 0x13 is an inline object with inline traits, not
        // dynamic, with one sealed member. The header stays in a local, so nested values cannot
        // disturb it.
        std::uint32_t h;
        if (auto e = u29(h); e != AmfError::None) return e;
        if (!(h & 1)) return reference(h >> 1, out);
        std::size_t slot = objects_.size();
        objects_.push_back(nullptr);
        // A copy, not a reference into traits_: objects nested in the member values may add traits
        // and move the table.
        Traits t;
        if (!(h & 2)) {
            // With traits by reference only two flag bits precede the index, so 0x05 means traits
            // 1.
            std::size_t i = h >> 2;
            if (i >= traits_.size()) return AmfError::BadReference;
            t = traits_[i];
        } else {
            // Externalizable objects carry a format only their class knows.
            if (h & 4) return AmfError::Unsupported;
            t.dynamic = (h & 8) != 0;
            std::size_t sealed = h >> 4;
            if (auto e = string(t.className); e != AmfError::None) return e;
            // Each name takes at least one byte, so a larger count cannot be met; this is settled
            // before resize().
            if (sealed > left()) return AmfError::Truncated;
            t.sealed.resize(sealed);
            for (auto& name : t.sealed)
                if (auto e = string(name); e != AmfError::None) return e;
            // Stored before the member values are read, so that an object nested in them can
            // already refer to these traits.
            traits_.push_back(t);
        }
        // Charged per object, since referenced traits bring all their members without spelling out
        // the names again.
        if (auto e = spend(t.sealed.size() * sizeof(AmfValue)); e != AmfError::None) return e;
        out.className = t.className;
        out.dynamic = t.dynamic;
        // Sealed members come first in `members`; this count lets the Writer tell them from the
        // dynamic ones.
        out.sealedCount = t.sealed.size();
        for (const auto& name : t.sealed) {
            AmfValue v;
            if (auto e = value(v, depth + 1); e != AmfError::None) return e;
            out.members.emplace_back(name, std::move(v));
        }
        if (t.dynamic) {
            if (auto e = namedMembers(out, depth); e != AmfError::None) return e;
        }
        return keep(slot, out);
    }

    // The table keeps a copy of each completed value; it counts against the bound like
    // the value itself.
    AmfError keep(std::size_t slot, const AmfValue& v) {
        // Without copies, finished slots share one blank value. It only has to be non-null, so
        // that cycles are still told apart from ordinary references in the first pass.
        if (!copies_) {
            static const auto completed = std::make_shared<AmfValue>();
            objects_[slot] = completed;
            return AmfError::None;
        }
        if (auto e = spend(cost(v)); e != AmfError::None) return e;
        objects_[slot] = std::make_shared<AmfValue>(v);
        return AmfError::None;
    }
};

// ---- writing ----

// Whole numbers within the signed 29-bit range are integers; -0 stays a double so that it
// reads back as -0.
bool isAmfInteger(double n) {
    // NaN and the infinities fail the range test and so stay doubles. Callers cast to int32 only
    // after this test, when the number is sure to fit.
    return n >= kIntMin && n <= kIntMax && n == std::trunc(n) && !(n == 0 && std::signbit(n));
}

// Holds the string table of one output, so every encoding starts with a new Writer. Only strings
// are written as references; objects and their traits are spelled out each time.
class Writer {
  public:
    Amf3::Bytes out;

    // The record's own values, written straight from it (what every flush does).
    void value(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null:
                out.push_back(kNull);
                break;
            case Value::Kind::Number:
                if (isAmfInteger(v.number())) {
                    out.push_back(kInteger);
                    // The mask keeps the low 29 bits of the two's complement form: -1 becomes
                    // 0x1FFFFFFF, which the Reader extends back to -1.
                    u29(static_cast<std::uint32_t>(static_cast<std::int32_t>(v.number())) &
                        0x1FFFFFFF);
                } else {
                    out.push_back(kDouble);
                    float64(v.number());
                }
                break;
            case Value::Kind::Text:
                out.push_back(kString);
                string(v.text());
                break;
            case Value::Kind::Array:
                out.push_back(kArray);
                u29(static_cast<std::uint32_t>(v.items().size() << 1) | 1);
                // Named entries come before the dense ones. There are none here, but the empty
                // name that ends them is still required.
                string("");
                for (const Value& item : v.items()) value(item);
                break;
        }
    }

    void record(const Record& r, bool withNulls) {
        out.push_back(kObject);
        u29(0x0B);  // inline object, inline traits, dynamic, no sealed members
        string("");
        for (const auto& [k, v] : r) {
            // An empty name would end the member list early, so such an entry is left out. Nulls
            // are written only on request.
            if (k.empty() || (!withNulls && v.isNull())) continue;
            string(k);
            value(v);
        }
        string("");
    }

    void value(const AmfValue& v) {
        using K = AmfValue::Kind;
        switch (v.kind) {
            case K::Undefined:
                out.push_back(kUndefined);
                break;
            case K::Null:
                out.push_back(kNull);
                break;
            case K::False:
                out.push_back(kFalse);
                break;
            case K::True:
                out.push_back(kTrue);
                break;
            case K::Integer:
                // AmfValue holds a full 32-bit integer. One outside the 29-bit range goes out as a
                // double and reads back with kind Double.
                if (v.integer < kIntMin || v.integer > kIntMax) {
                    out.push_back(kDouble);
                    float64(v.integer);
                } else {
                    out.push_back(kInteger);
                    u29(static_cast<std::uint32_t>(v.integer) & 0x1FFFFFFF);
                }
                break;
            case K::Double:
                // Stays a double even when it is a whole number, so a decoded tree keeps its kinds
                // when written again.
                out.push_back(kDouble);
                float64(v.number);
                break;
            case K::String:
                out.push_back(kString);
                string(v.text);
                break;
            case K::Date:
                out.push_back(kDate);
                // An inline date; the bits above the lowest carry nothing.
                u29(1);
                float64(v.number);
                break;
            case K::Xml:
            case K::XmlDoc:
            case K::ByteArray:
                out.push_back(v.kind == K::Xml ? kXml : v.kind == K::XmlDoc ? kXmlDoc : kByteArray);
                u29(static_cast<std::uint32_t>(v.text.size() << 1) | 1);
                out.insert(out.end(), v.text.begin(), v.text.end());
                break;
            case K::Array:
                out.push_back(kArray);
                u29(static_cast<std::uint32_t>(v.dense.size() << 1) | 1);
                // An array has no sealed members, so its named entries start at 0. They must
                // precede the dense values, as arrayBody() reads them in that order.
                namedMembers(v, 0);
                for (const auto& d : v.dense) value(d);
                break;
            case K::Object:
                object(v);
                break;
        }
    }

  private:
    // Views into the value being written, which outlives the writer's work.
    std::unordered_map<std::string_view, std::uint32_t> strings_;

    void u29(std::uint32_t n) {
        // Picks the shortest form. `n` must fit 29 bits, as higher bits would be lost without
        // notice.
        if (n < 0x80) {
            out.push_back(static_cast<std::uint8_t>(n));
        } else if (n < 0x4000) {
            out.push_back(static_cast<std::uint8_t>(((n >> 7) & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(n & 0x7F));
        } else if (n < 0x200000) {
            out.push_back(static_cast<std::uint8_t>(((n >> 14) & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(((n >> 7) & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(n & 0x7F));
        } else {
            // The last of four bytes carries 8 bits, so the shifts are 22, 15 and 8 instead of
            // multiples of 7. 0x200000 becomes 80 C0 80 00.
            out.push_back(static_cast<std::uint8_t>(((n >> 22) & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(((n >> 15) & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(((n >> 8) & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(n & 0xFF));
        }
    }

    void float64(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        for (int i = 7; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(bits >> (i * 8)));
    }

    void string(std::string_view s) {
        if (s.empty()) {
            // An inline string of length 0, written without touching the table, to match the
            // Reader.
            out.push_back(0x01);
            return;
        }
        auto it = strings_.find(s);
        if (it != strings_.end()) {
            u29(it->second << 1);
            return;
        }
        // The next free index, equal to the one the Reader will give this string when it comes to
        // it.
        auto index = static_cast<std::uint32_t>(strings_.size());
        strings_.emplace(s, index);
        u29(static_cast<std::uint32_t>(s.size() << 1) | 1);
        out.insert(out.end(), s.begin(), s.end());
    }

    void object(const AmfValue& v) {
        out.push_back(kObject);
        // sealedCount is a field of its own and may exceed the members present; the smaller number
        // keeps the loops below in range.
        std::size_t sealed = std::min(v.sealedCount, v.members.size());
        // Inline object, inline traits, dynamic flag, sealed member count.
        u29(static_cast<std::uint32_t>(sealed << 4) | (v.dynamic ? 8u : 0u) | 3u);
        string(v.className);
        // All sealed names come first and then all their values, because the names belong to the
        // traits.
        for (std::size_t i = 0; i < sealed; ++i) string(v.members[i].first);
        for (std::size_t i = 0; i < sealed; ++i) value(v.members[i].second);
        // Only a dynamic object has a list for members beyond the sealed ones; without the flag
        // they are not written.
        if (v.dynamic) namedMembers(v, sealed);
    }

    // The members from `first` on as name and value pairs, and the empty name that ends them.
    void namedMembers(const AmfValue& v, std::size_t first) {
        for (std::size_t i = first; i < v.members.size(); ++i) {
            // An empty name would read as the end of the list.
            if (v.members[i].first.empty()) continue;
            string(v.members[i].first);
            value(v.members[i].second);
        }
        string("");
    }
};

}  // namespace

// Texts for people to read. Unsupported can come from decoding, for an externalizable object, as
// well as from the conversions to Value and Record.
const char* describe(AmfError e) {
    switch (e) {
        case AmfError::None:
            return "no error";
        case AmfError::Truncated:
            return "the data ends inside a value";
        case AmfError::Malformed:
            return "not AMF 3 data";
        case AmfError::BadReference:
            return "a reference to nothing";
        case AmfError::Cyclic:
            return "a value that contains itself";
        case AmfError::TooDeep:
            return "values nested too deeply";
        case AmfError::TooLarge:
            return "references expand beyond the size limit";
        case AmfError::Unsupported:
            return "a value the saved record cannot hold";
    }
    return "AMF 3 error";
}

// Reads one value from the start of the data; bytes after it are not looked at. The first pass
// keeps no copies, and a second one runs only when a reference calls for them.
AmfError Amf3::decode(const std::uint8_t* data, std::size_t size, AmfValue& out) {
    out = AmfValue{};
    Reader r(data, size, false);
    AmfError e = r.value(out, 0);
    if (r.needsCopies()) {
        // The first pass may have left part of a tree, and members are appended, so the second
        // must start from a blank value.
        out = AmfValue{};
        Reader again(data, size, true);
        e = again.value(out, 0);
    }
    if (e != AmfError::None) out = AmfValue{};
    return e;
}

Amf3::Bytes Amf3::encodeRecord(const Record& r, bool withNulls) {
    Writer w;
    w.out.reserve(64 + 16 * r.size());
    w.record(r, withNulls);
    // `w.out` is a member, not a local variable, so without the move it would be copied.
    return std::move(w.out);
}

Amf3::Bytes Amf3::encodeValue(const Value& v) {
    Writer w;
    w.value(v);
    return std::move(w.out);
}

Amf3::Bytes Amf3::encode(const AmfValue& v) {
    Writer w;
    w.value(v);
    return std::move(w.out);
}

AmfValue Amf3::fromValue(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return AmfValue::null();
        case Value::Kind::Number: {
            double n = v.number();
            // The same test as in the Writer, so a number gets the same marker whether it is
            // encoded directly or by way of a tree.
            if (isAmfInteger(n)) return AmfValue::integerValue(static_cast<std::int32_t>(n));
            return AmfValue::doubleValue(n);
        }
        case Value::Kind::Text:
            return AmfValue::string(v.text());
        case Value::Kind::Array: {
            AmfValue a = AmfValue::array();
            a.dense.reserve(v.items().size());
            for (const auto& item : v.items()) a.dense.push_back(fromValue(item));
            return a;
        }
    }
    return AmfValue::null();
}

// Undefined becomes null. Booleans, dates, XML, byte arrays and objects are refused instead of
// being approximated. On an error `out` keeps what it held.
AmfError Amf3::toValue(const AmfValue& a, Value& out) {
    using K = AmfValue::Kind;
    switch (a.kind) {
        case K::Undefined:
        case K::Null:
            out = Value{};
            return AmfError::None;
        case K::Integer:
            out = Value(a.integer);
            return AmfError::None;
        case K::Double:
            out = Value(a.number);
            return AmfError::None;
        case K::String:
            out = Value(a.text);
            return AmfError::None;
        case K::Array: {
            // A Value array has only its items, so named entries would be lost; the whole array is
            // refused.
            if (!a.members.empty()) return AmfError::Unsupported;
            // Filled aside and moved into `out` at the end, so a failure in a nested item does not
            // leave a partial array there.
            Array items(a.dense.size());
            for (std::size_t i = 0; i < items.size(); ++i)
                if (auto e = toValue(a.dense[i], items[i]); e != AmfError::None) return e;
            out = Value(std::move(items));
            return AmfError::None;
        }
        default:
            return AmfError::Unsupported;
    }
}

AmfValue Amf3::fromRecord(const Record& r) {
    AmfValue o = AmfValue::object();
    o.members.reserve(r.size());
    // Nulls are carried over as members; leaving them out is a choice only encodeRecord() offers.
    for (const auto& [k, v] : r) o.members.emplace_back(k, fromValue(v));
    return o;
}

// `empty` tells a null or undefined value, which is no error, from an object without members: both
// clear the record, but only the first sets it. The class name and the split into sealed and
// dynamic members are dropped.
AmfError Amf3::toRecord(const AmfValue& a, Record& out, bool& empty) {
    out.clear();
    empty = a.kind == AmfValue::Kind::Null || a.kind == AmfValue::Kind::Undefined;
    if (empty) return AmfError::None;
    if (a.kind != AmfValue::Kind::Object) return AmfError::Unsupported;
    for (const auto& [k, m] : a.members) {
        // A sealed member may have an empty name, but the record could never write it back.
        if (k.empty()) {
            out.clear();
            return AmfError::Unsupported;
        }
        Value v;
        if (auto e = toValue(m, v); e != AmfError::None) {
            // Members converted so far are discarded, so a failed call gives an empty record and
            // never a partial one.
            out.clear();
            return e;
        }
        out.set(AnyKey{k}, std::move(v));
    }
    return AmfError::None;
}

AmfError Amf3::decodeRecord(const Bytes& bytes, Record& out, bool& empty) {
    AmfValue a;
    // Set before decoding, so bytes that cannot be read come back as an error with `empty` false,
    // not as an empty record.
    empty = false;
    out.clear();
    if (auto e = decode(bytes, a); e != AmfError::None) return e;
    return toRecord(a, out, empty);
}

AmfError Amf3::decodeValue(const Bytes& bytes, Value& out) {
    AmfValue a;
    // Reset first, so both a decoding error and an unsupported kind leave a null value.
    out = Value{};
    if (auto e = decode(bytes, a); e != AmfError::None) return e;
    return toValue(a, out);
}

}  // namespace ravu
