#pragma once
// One AMF 3 value as it appears in a file, with every kind a peer may write. The saved
// game record holds only some of them (see Amf3::toValue); the maintainer's tool shows all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ravu {

struct AmfValue {
    enum class Kind {
        Undefined,
        Null,
        False,
        True,
        Integer,    // `integer`
        Double,     // `number`
        String,     // `text`
        Date,       // `number`: milliseconds since the Unix epoch
        Array,      // `dense`, and `members` for the associative part
        Object,     // `className`, `members` (the first `sealedCount` sealed), `dynamic`
        Xml,        // `text`
        XmlDoc,     // `text`
        ByteArray,  // `text` holds the raw bytes
    };

    Kind kind = Kind::Undefined;
    std::int32_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<AmfValue> dense;
    std::vector<std::pair<std::string, AmfValue>> members;
    std::string className;
    std::size_t sealedCount = 0;
    bool dynamic = true;

    static AmfValue null() { return of(Kind::Null); }
    static AmfValue boolean(bool b) { return of(b ? Kind::True : Kind::False); }
    static AmfValue integerValue(std::int32_t n) {
        AmfValue v = of(Kind::Integer);
        v.integer = n;
        return v;
    }
    static AmfValue doubleValue(double n) {
        AmfValue v = of(Kind::Double);
        v.number = n;
        return v;
    }
    static AmfValue string(std::string s) {
        AmfValue v = of(Kind::String);
        v.text = std::move(s);
        return v;
    }
    // An anonymous dynamic object, as a record is written.
    static AmfValue object() { return of(Kind::Object); }
    static AmfValue array() { return of(Kind::Array); }

    friend bool operator==(const AmfValue&, const AmfValue&) = default;

  private:
    static AmfValue of(Kind k) {
        AmfValue v;
        v.kind = k;
        return v;
    }
};

}  // namespace ravu
