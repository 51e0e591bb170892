// Any bytes into the AMF 3 decoder: it must end in a value or an error, never a crash, a
// hang or an unbounded allocation; and whatever it accepts must encode to bytes that read
// back to the same value.
#include <cstdint>
#include <cstdlib>

#include "save/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ravu::AmfValue v;
    if (ravu::Amf3::decode(data, size, v) != ravu::AmfError::None) return 0;
    const ravu::Amf3::Bytes once = ravu::Amf3::encode(v);
    ravu::AmfValue back;
    if (ravu::Amf3::decode(once, back) != ravu::AmfError::None) std::abort();
    if (ravu::Amf3::encode(back) != once) std::abort();

    // What a record can hold survives the trip through the record too.
    ravu::Record r;
    bool empty = false;
    // (Compared as bytes: a NaN is not equal to itself.)
    if (ravu::Amf3::toRecord(v, r, empty) == ravu::AmfError::None && !empty) {
        const ravu::Amf3::Bytes stored = ravu::Amf3::encodeRecord(r);
        ravu::Record again;
        if (ravu::Amf3::decodeRecord(stored, again, empty) != ravu::AmfError::None ||
            ravu::Amf3::encodeRecord(again) != stored)
            std::abort();
    }
    return 0;
}
