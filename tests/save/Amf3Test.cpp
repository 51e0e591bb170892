/*
 * Pins the AMF 3 codec to exact bytes in both directions and to exact error codes for input it
 * must refuse. Two layers are tested: decode() and encode() work on AmfValue, which can represent
 * dates, XML, byte arrays and objects, while the Value and Record functions hold less. Bytes can
 * therefore pass the first layer and come back as Unsupported from the second. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "save/Amf3.h"

using ravu::Amf3;
using ravu::AmfError;
using ravu::AmfValue;
using ravu::Record;
using ravu::Value;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

}  // namespace

// Byte forms worked out from the published AMF 3 format: U29 integers take 7 bits per byte
// for the first three bytes and 8 in the fourth; strings are (length << 1 | 1) + UTF-8 or a
// table reference (index << 1); an anonymous dynamic object opens with traits byte 0x0B.
TEST(Amf3, ValuesEncodeToTheirHandWrittenBytesAndBack) {
    // Long enough to need a two-byte header: 200 << 1 | 1 = 401 = 3 * 128 + 17, written 0x83 0x11.
    const std::string long200(200, 'x');
    // Integers from -2^28 to 2^28 - 1 use marker 0x04. Numbers outside that range go out as
    // doubles under 0x05, and so does minus zero, because an integer cannot keep its sign. 2097152
    // is 2^21, the first to need a fourth byte; with 8 bits in that byte, bit 21 lands in the
    // second one, giving 0x80 0xC0 0x80 0x00. In the repeated string the second "ab" is reference
    // 0, since the empty key 0x01 takes no place in the table.
    struct Case {
        const char* what;
        Value value;
        Bytes bytes;
    } cases[] = {
        {"zero", 0, {0x04, 0x00}},
        {"127", 127, {0x04, 0x7F}},
        {"128", 128, {0x04, 0x81, 0x00}},
        {"16383", 16383, {0x04, 0xFF, 0x7F}},
        {"16384", 16384, {0x04, 0x81, 0x80, 0x00}},
        {"2097152", 2097152, {0x04, 0x80, 0xC0, 0x80, 0x00}},
        {"largest 29-bit", 268435455, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {"smallest 29-bit", -268435456, {0x04, 0xC0, 0x80, 0x80, 0x00}},
        {"-1", -1, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"one past the top", 268435456, {0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}},
        {"one past the bottom", -268435457, {0x05, 0xC1, 0xB0, 0, 0, 0x01, 0, 0, 0}},
        {"a double", 1.5, {0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
        {"minus zero", -0.0, {0x05, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"null", Value{}, {0x01}},
        {"empty string", "", {0x06, 0x01}},
        {"string", "abc", {0x06, 0x07, 'a', 'b', 'c'}},
        {"repeated string",
         Value::array({"ab", "ab"}),
         {0x09, 0x05, 0x01, 0x06, 0x05, 'a', 'b', 0x06, 0x00}},
        {"string over 127 bytes", long200, cat({{0x06, 0x83, 0x11}, text(long200)})},
        {"nested arrays",
         Value::array({Value::array({1}), Value::array({})}),
         {0x09, 0x05, 0x01, 0x09, 0x03, 0x01, 0x04, 0x01, 0x09, 0x01, 0x01}},
        {"japanese text", "日目", cat({{0x06, 0x0D}, text("日目")})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Amf3::encodeValue(c.value), c.bytes) << c.what;
        Value back;
        ASSERT_EQ(Amf3::decodeValue(c.bytes, back), AmfError::None) << c.what;
        EXPECT_EQ(back, c.value) << c.what;
        // Zero and minus zero compare equal, so the sign needs a check of its own.
        if (c.value.isNumber()) {
            EXPECT_EQ(std::signbit(back.number()), std::signbit(c.value.number())) << c.what;
        }
    }
}

// Keys and string values share one table: the key "a" takes index 0, so the later value "a" is
// written as the reference 0x06 0x00. The 0x01 at the end is an empty key, which closes the
// object.
TEST(Amf3, RecordIsOneAnonymousDynamicObjectSharingItsStrings) {
    Record r;
    r.set(ravu::AnyKey{"a"}, 1);
    r.set(ravu::AnyKey{"b"}, "a");
    const Bytes bytes{0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x03, 'b', 0x06, 0x00, 0x01};
    EXPECT_EQ(Amf3::encodeRecord(r), bytes);
    Record back;
    bool empty = true;
    ASSERT_EQ(Amf3::decodeRecord(bytes, back, empty), AmfError::None);
    EXPECT_FALSE(empty);
    EXPECT_EQ(back, r);
}

TEST(Amf3, FullGameRecordSurvivesTheRoundTrip) {
    Record r;
    r.set(ravu::keys::growLv, 50);
    r.set(ravu::keys::growExp, 123456);
    r.set(ravu::keys::money, 999999999999.75);
    r.set(ravu::keys::lastTimeStamp, 1766440000123.0);
    r.set(ravu::keys::lastAppData, 1766440000);
    r.set(ravu::keys::FoodKaihouArray, Value::array({0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    r.set(ravu::keys::usedHistoryArray, Value::array({"", "土器", "ラジオ", "", ""}));
    r.set(ravu::keys::ItemKaihouArray, Value::array(49, 0));
    r.set(ravu::keys::pushYes, Value{});
    r.set(ravu::keys::used_mfo_version_no_logx, "1.0.6");
    Record back;
    bool empty;
    ASSERT_EQ(Amf3::decodeRecord(Amf3::encodeRecord(r), back, empty), AmfError::None);
    EXPECT_EQ(back, r);
}

// What other writers put into such files: all of it must decode, and what a record cannot
// hold must be refused rather than guessed at.
TEST(Amf3, ReadsWhatPeersWrite) {
    AmfValue v;
    // Two anonymous objects, the second by trait reference, its key by string reference.
    ASSERT_EQ(Amf3::decode(Bytes{0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'x', 0x04, 0x01, 0x01,
                                 0x0A, 0x01, 0x00, 0x04, 0x02, 0x01},
                           v),
              AmfError::None);
    ASSERT_EQ(v.dense.size(), 2u);
    // The second object's 0x0A 0x01 reuses trait set 0, and its key 0x00 is string 0, which is
    // "x".
    EXPECT_EQ(v.dense[1].members.at(0).first, "x");
    EXPECT_EQ(v.dense[1].members.at(0).second.integer, 2);

    // An object reference: [[7], <ref 1>].
    Value refd;
    // The outer array is object 0 and the inner one object 1, so 0x09 0x02 (1 << 1) names the
    // inner. The resulting Value equals one with two separate arrays.
    ASSERT_EQ(
        Amf3::decodeValue(Bytes{0x09, 0x05, 0x01, 0x09, 0x03, 0x01, 0x04, 0x07, 0x09, 0x02}, refd),
        AmfError::None);
    EXPECT_EQ(refd, Value::array({Value::array({7}), Value::array({7})}));

    // A sealed class member reads into the record like a dynamic one.
    Record sealed;
    bool empty;
    // Traits 0x13 are 1 << 4 | 3: one sealed member and not dynamic, so no empty key closes the
    // object.
    ASSERT_EQ(
        Amf3::decodeRecord(Bytes{0x0A, 0x13, 0x03, 'P', 0x03, 'x', 0x04, 0x05}, sealed, empty),
        AmfError::None);
    EXPECT_EQ(sealed.intOf(ravu::AnyKey{"x"}), 5);

    // Undefined reads as null; null and undefined at the top are an empty value.
    Value u = 3;
    EXPECT_EQ(Amf3::decodeValue(Bytes{0x00}, u), AmfError::None);
    EXPECT_TRUE(u.isNull());
    for (const Bytes& b : {Bytes{0x01}, Bytes{0x00}}) {
        EXPECT_EQ(Amf3::decodeRecord(b, sealed, empty), AmfError::None);
        EXPECT_TRUE(empty);
    }

    struct Peer {
        const char* what;
        Bytes bytes;
        AmfValue::Kind kind;
    } peers[] = {
        {"true", {0x03}, AmfValue::Kind::True},
        {"false", {0x02}, AmfValue::Kind::False},
        {"date", {0x08, 0x01, 0x42, 0x79, 0, 0, 0, 0, 0, 0}, AmfValue::Kind::Date},
        {"associative array", {0x09, 0x01, 0x03, 'k', 0x04, 0x01, 0x01}, AmfValue::Kind::Array},
        {"byte array", {0x0C, 0x05, 0x01, 0x02}, AmfValue::Kind::ByteArray},
        {"xml", {0x0B, 0x05, '<', 'a'}, AmfValue::Kind::Xml},
        {"xml document", {0x07, 0x05, '<', 'a'}, AmfValue::Kind::XmlDoc},
        {"nested object", {0x09, 0x03, 0x01, 0x0A, 0x0B, 0x01, 0x01}, AmfValue::Kind::Array},
    };
    for (const auto& p : peers) {
        ASSERT_EQ(Amf3::decode(p.bytes, v), AmfError::None) << p.what;
        EXPECT_EQ(v.kind, p.kind) << p.what;
        EXPECT_EQ(Amf3::encode(v), p.bytes) << p.what;
        Value held;
        // The last case is an ordinary array with an object in it: one element a Value cannot hold
        // makes the whole array Unsupported.
        EXPECT_EQ(Amf3::decodeValue(p.bytes, held), AmfError::Unsupported) << p.what;
    }
    EXPECT_EQ(Amf3::decodeRecord(Bytes{0x04, 0x01}, sealed, empty), AmfError::Unsupported);
}

TEST(Amf3, DamagedBytesEndInAnErrorNeverACrash) {
    Bytes deep;
    // Each round opens an array of one element (0x03 = 1 << 1 | 1) without keys, so the final null
    // sits 100 arrays deep.
    for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {0x09, 0x03, 0x01});
    deep.push_back(0x01);
    // One array of 1000 numbers, then 1000 references to it: tiny input, huge expansion.
    Bytes bomb{0x09, 0x8F, 0x51, 0x01, 0x09, 0x8F, 0x51, 0x01};
    bomb.insert(bomb.end(), 1000, 0x01);
    // The length 0x8F 0x51 is 15 * 128 + 81 = 2001 = 1000 << 1 | 1. The outer array's first
    // element is the inner array of 1000 nulls; these 999 references to object 1 fill the rest, so
    // about 3000 bytes would expand to 1000 * 1000 values.
    for (int i = 0; i < 999; ++i) bomb.push_back(0x09), bomb.push_back(0x02);
    // Near cases must give different errors. Inside an open array, 0x00 names object 0, the array
    // still being read, so it is Cyclic, while 0x04 names object 2, which does not exist, so it is
    // a BadReference. The huge array claims 268435455 elements and the huge sealed count is
    // 33554431, each with a single byte left, so both are Truncated.
    struct Bad {
        const char* what;
        Bytes bytes;
        AmfError error;
    } cases[] = {
        {"nothing", {}, AmfError::Truncated},
        {"cut string", {0x06, 0x07, 'a'}, AmfError::Truncated},
        {"cut double", {0x05, 0x00}, AmfError::Truncated},
        {"cut integer", {0x04, 0x81}, AmfError::Truncated},
        {"unterminated object", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01}, AmfError::Truncated},
        {"huge array length", {0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, AmfError::Truncated},
        {"huge sealed count", {0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01}, AmfError::Truncated},
        {"unknown marker", {0x20}, AmfError::Malformed},
        {"string reference to nothing", {0x06, 0x02}, AmfError::BadReference},
        {"object reference to nothing", {0x09, 0x03, 0x01, 0x09, 0x04}, AmfError::BadReference},
        {"trait reference to nothing", {0x0A, 0x05}, AmfError::BadReference},
        {"array that holds itself", {0x09, 0x03, 0x01, 0x09, 0x00}, AmfError::Cyclic},
        {"object that holds itself",
         {0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00, 0x01},
         AmfError::Cyclic},
        {"externalizable object", {0x0A, 0x07, 0x03, 'E'}, AmfError::Unsupported},
        {"deep nesting", deep, AmfError::TooDeep},
        {"reference bomb", bomb, AmfError::TooLarge},
    };
    for (const auto& c : cases) {
        AmfValue v;
        EXPECT_EQ(Amf3::decode(c.bytes, v), c.error) << c.what;
    }
}
