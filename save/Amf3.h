#pragma once
// AMF 3 (Action Message Format, version 3) as the classic runtimes' object serialisation
// writes it: the record as one anonymous dynamic object, whole numbers within the signed
// 29-bit range as integers and every other number as a double, strings through the string
// reference table, dense arrays, null.
//
// Decoding is safe on any bytes: every length is checked against what is left before
// anything is allocated, nesting is bounded, references are checked, a cycle is an error,
// and references cannot multiply the decoded size beyond a bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "save/AmfValue.h"
#include "save/Record.h"
#include "save/Value.h"

namespace ravu {

enum class AmfError {
    None,
    Truncated,     // the bytes ended inside a value
    Malformed,     // an unknown marker or an impossible length
    BadReference,  // a reference to an entry not (yet) in its table
    Cyclic,        // a reference to a value that contains it
    TooDeep,       // nesting beyond the bound
    TooLarge,      // references would expand the value beyond the bound
    Unsupported,   // valid AMF 3, but not something a record can hold
};

const char* describe(AmfError e);

class Amf3 {
  public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr int kMaxDepth = 64;

    // One value from the start of `bytes` (bytes after it are ignored).
    static AmfError decode(const std::uint8_t* data, std::size_t size, AmfValue& out);
    static AmfError decode(const Bytes& bytes, AmfValue& out) {
        return decode(bytes.data(), bytes.size(), out);
    }
    static Bytes encode(const AmfValue& v);

    // Between the file form and the record's values.
    static AmfValue fromValue(const Value& v);
    static AmfError toValue(const AmfValue& a, Value& out);
    static AmfValue fromRecord(const Record& r);
    // An object becomes a record. `empty` is set (with no error) for a null or undefined,
    // which hold no record but are no damage either.
    static AmfError toRecord(const AmfValue& a, Record& out, bool& empty);

    // Shortcuts for the record and for one value of it.
    // `withNulls` false leaves out the keys that hold null (they read as absent anyway).
    static Bytes encodeRecord(const Record& r, bool withNulls = true);
    static AmfError decodeRecord(const Bytes& bytes, Record& out, bool& empty);
    static Bytes encodeValue(const Value& v);
    static AmfError decodeValue(const Bytes& bytes, Value& out);
};

}  // namespace ravu
