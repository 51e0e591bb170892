#pragma once
// The page's two places to keep the save, as on a phone: the private folder lives in
// IndexedDB (through Emscripten's file system, mounted at kSaveFolder before the game
// starts) and the key/value stores in localStorage, a store of its own that IndexedDB
// trouble does not touch.
#include <memory>

#include "hosts/web/TextStores.h"

namespace rt {

class SyncedFolder;

inline constexpr const char* kSaveFolder = "/save";

// localStorage. Writes land at once in the browser's own copy; a full quota fails the write
// and keeps the old item.
class LocalTextStorage : public TextStorage {
  public:
    IoError get(const std::string& key, std::optional<std::string>& out) override;
    IoError set(const std::string& key, const std::string& value) override;
};

// The save folder over IndexedDB; null when the file system has no such folder.
std::shared_ptr<SyncedFolder> openSaveFolder();

}  // namespace rt
