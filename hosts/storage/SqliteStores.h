#pragma once
// Named key/value stores as SQLite databases, one file per store name in the private
// folder. A write is one transaction committed in WAL mode with synchronous=FULL, so it
// reports success only once the commit is durable.
#include <memory>
#include <string>

#include "runtime/storage/KeyValueStores.h"

namespace rt {

class SqliteStores : public KeyValueStores {
  public:
    explicit SqliteStores(std::string folderPath) : folder_(std::move(folderPath)) {}

    IoError open(const std::string& name, bool readOnly,
                 std::unique_ptr<KeyValueStore>& out) override;

    // The database file of a store.
    std::string fileOf(const std::string& name) const { return folder_ + "/" + name + ".sqlite"; }

  private:
    std::string folder_;
};

}  // namespace rt
