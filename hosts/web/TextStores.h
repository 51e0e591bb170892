#pragma once
// Named key/value stores kept as one text value each in a string store of the browser
// (localStorage on the page). One store is one item, so replacing its content is a single
// write that lands whole or not at all. The browser side is a small interface so that the
// stores' own logic runs, and is tested, anywhere.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/storage/KeyValueStores.h"

namespace rt {

class TextStorage {
  public:
    virtual ~TextStorage() = default;
    // nullopt for a missing item; Access when the browser keeps no storage at all.
    virtual IoError get(const std::string& key, std::optional<std::string>& out) = 0;
    // NoSpace when the browser's quota is reached; the old value then stays.
    virtual IoError set(const std::string& key, const std::string& value) = 0;
};

// The headless twin: items in memory, with a quota and a switch that makes it fail.
class MemoryTextStorage : public TextStorage {
  public:
    IoError get(const std::string& key, std::optional<std::string>& out) override;
    IoError set(const std::string& key, const std::string& value) override;

    std::map<std::string, std::string> items;
    std::size_t quota = std::size_t(-1);  // characters over every item
    IoError failure = IoError::None;      // when set, every call fails with it
};

class TextStores : public KeyValueStores {
  public:
    // Items are named prefix + store name.
    explicit TextStores(std::shared_ptr<TextStorage> storage, std::string prefix = "ravun-kv:")
        : storage_(std::move(storage)), prefix_(std::move(prefix)) {}

    IoError open(const std::string& name, bool readOnly,
                 std::unique_ptr<KeyValueStore>& out) override;

    // The text of a store's entries and back; decode fails (Corrupt) on anything it did not
    // write.
    static std::string encode(const KeyValueStore::Entries& entries);
    static IoError decode(const std::string& text, KeyValueStore::Entries& out);

  private:
    std::shared_ptr<TextStorage> storage_;
    std::string prefix_;
};

}  // namespace rt
