/*
 * Writes entries of raw bytes as lines of text into an in-memory storage and checks that they come
 * back unchanged. A store opened by name replaces or reads its whole content at once and lives in
 * one storage item, the name behind a fixed prefix. The tests keep hold of the storage too, so
 * they can look at the text, limit its size or make it fail.
 */
#include "hosts/web/TextStores.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using Entries = KeyValueStore::Entries;

// Values that plain text cannot hold as they are: each of the 256 byte values, a zero byte inside
// a value and a key outside ASCII.
Entries sample() {
    Entries e;
    std::vector<std::uint8_t> every;
    for (int b = 0; b < 256; ++b) every.push_back(std::uint8_t(b));
    e["all bytes"] = every;
    e[""] = {};
    e["one"] = {0x41};
    e["two"] = {0x00, 0xff};
    e["ラヴン"] = {1, 2, 3};
    return e;
}

TEST(TextStores, EntriesComeBackAsTheyWentInAsPlainText) {
    auto storage = std::make_shared<MemoryTextStorage>();
    TextStores stores(storage);
    std::unique_ptr<KeyValueStore> s;
    ASSERT_EQ(stores.open("ravu_seco", false, s), IoError::None);
    Entries got;
    EXPECT_EQ(s->readAll(got), IoError::None);
    EXPECT_TRUE(got.empty());  // a new store is empty
    ASSERT_EQ(s->replaceAll(sample()), IoError::None);

    // Browsers keep strings: the item is printable ASCII only.
    const std::string& item = storage->items.at("ravun-kv:ravu_seco");
    for (char c : item) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
    std::unique_ptr<KeyValueStore> again;
    ASSERT_EQ(stores.open("ravu_seco", true, again), IoError::None);
    EXPECT_EQ(again->readAll(got), IoError::None);
    EXPECT_EQ(got, sample());
    EXPECT_EQ(again->replaceAll({}), IoError::Access);  // read-only
}

TEST(TextStores, AMissingReadOnlyStoreIsNotFoundAndNotCreated) {
    auto storage = std::make_shared<MemoryTextStorage>();
    TextStores stores(storage);
    std::unique_ptr<KeyValueStore> s;
    EXPECT_EQ(stores.open("ravu", true, s), IoError::NotFound);
    EXPECT_FALSE(s);
    EXPECT_TRUE(storage->items.empty());
}

TEST(TextStores, AFailedWriteKeepsTheOldContent) {
    auto storage = std::make_shared<MemoryTextStorage>();
    TextStores stores(storage);
    std::unique_ptr<KeyValueStore> s;
    ASSERT_EQ(stores.open("ravu_seco", false, s), IoError::None);
    ASSERT_EQ(s->replaceAll({{"k", {1}}}), IoError::None);
    // The limit is exactly the size of the text just stored, so the one-byte entry fits and the
    // hundred bytes do not.
    storage->quota = storage->items.begin()->second.size();
    Entries big{{"k", std::vector<std::uint8_t>(100, 7)}};
    EXPECT_EQ(s->replaceAll(big), IoError::NoSpace);
    Entries got;
    ASSERT_EQ(s->readAll(got), IoError::None);
    EXPECT_EQ(got, (Entries{{"k", {1}}}));
    storage->failure = IoError::Access;  // storage switched off in the browser
    EXPECT_EQ(s->replaceAll({}), IoError::Access);
    EXPECT_EQ(s->readAll(got), IoError::Access);
}

TEST(TextStores, DamagedTextIsCorruptNeverAPartOfIt) {
    const std::string good = TextStores::encode(sample());
    std::string cut = good.substr(0, good.size() - 3);
    std::string flipped = good;
    // The star is not a Base64 character, and one such character is enough to refuse the whole
    // text.
    flipped[flipped.find(' ') + 2] = '*';
    // The appended lines fail for different reasons: no line end, a key without a value, padding
    // in the middle of a group, and a single character before the padding, which carries 6 bits
    // and so cannot make a byte.
    for (const std::string& bad :
         {std::string("garbage"), std::string(""), cut, flipped,
          good + "QQ== QQ==", good + "QQ==\n", good + "QQ=A QQ==\n", good + "Q=== QQ==\n"}) {
        // Starts filled to show that a failed decode empties the result instead of leaving old
        // entries in it.
        Entries got{{"left", {1}}};
        EXPECT_EQ(TextStores::decode(bad, got), IoError::Corrupt) << bad;
        EXPECT_TRUE(got.empty());
    }
    Entries got;
    EXPECT_EQ(TextStores::decode(good, got), IoError::None);
}

}  // namespace
}  // namespace rt
