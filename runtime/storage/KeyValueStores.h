#pragma once
// Named persistent key/value stores kept by the platform. Values are opaque bytes; a write
// replaces the store's whole content and reports success only once it has reached the disk.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/IoError.h"

namespace rt {

class KeyValueStore {
  public:
    using Entries = std::map<std::string, std::vector<std::uint8_t>>;
    virtual ~KeyValueStore() = default;
    virtual IoError readAll(Entries& out) = 0;
    // One durable commit: None only when every entry is on disk; on failure the store
    // keeps its previous content.
    virtual IoError replaceAll(const Entries& entries) = 0;
};

class KeyValueStores {
  public:
    virtual ~KeyValueStores() = default;
    // Opens the store `name`. A writable store is created when missing; a read-only one
    // never is (a missing one gives NotFound).
    virtual IoError open(const std::string& name, bool readOnly,
                         std::unique_ptr<KeyValueStore>& out) = 0;
};

}  // namespace rt
