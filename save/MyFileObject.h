#pragma once
// The save object: keeps one named record on the device in two copies that go through two
// storage channels (the primary file, written while the game is active, and the secondary
// key/value store, written while it is being sent to the background), so that a damaged or
// lagging copy is mended from the other at the next load. When neither copy can be read,
// every write is refused and the reset dialog lets the player start over.
//
//   auto so = ravu::MyFileObject::getLocal("ravu");
//   so->data.set(ravu::keys::growLv, 1);
//   so->flush();
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "save/Record.h"

namespace rt {
class PrivateFolder;
class KeyValueStores;
}  // namespace rt

namespace ravu {

class MfoAlertDialog;

class MyFileObject {
  public:
    static constexpr const char* version = "1.0.6";

    // FILE_STATUS
    static constexpr int READ_SUCCESS = 0;
    static constexpr int READ_FAILURE = 1;
    static constexpr int READ_PRIM_ONLY = 2;
    static constexpr int READ_SECO_ONLY = 3;
    static constexpr int READ_INITIALIZE = 4;
    static constexpr int READ_OLD_RESERVE = 5;

    // primErrorFlg, secoErrorFlg, mastErrorFlg
    static constexpr int ERROR_TYPE_READ_EOF = 1;
    static constexpr int ERROR_TYPE_READ_IO = 2;
    static constexpr int ERROR_TYPE_READ_DEF = 3;
    static constexpr int ERROR_TYPE_WRITE_Error = 4;
    static constexpr int ERROR_TYPE_NOTFOUND = 5;

    // The one save object of `name`; the first call loads it (and may mend the copies).
    static std::shared_ptr<MyFileObject> getLocal(const std::string& name);
    // Closes and forgets the object of `name`; the next getLocal loads afresh.
    static void close(const std::string& name);

    // Stores `data`. True when a copy was written.
    bool flush();
    // Deletes the master file, the primary and the error log and starts a fresh store.
    void clear();
    // Shows the reset dialog (once per process, and only with an application).
    void viewAlertMessage();

    Record data;
    Record prim_data;
    Record seco_data;
    std::string fileName;
    std::int64_t loaded_iterator = 0;
    int FILE_STATUS = READ_SUCCESS;
    int primErrorFlg = 0;
    int secoErrorFlg = 0;
    int mastErrorFlg = 0;
    int DENY_FLG = 0;
    int activationFlg = 0;
    int exitFlg = 0;
    int IGNORE_FLG = 0;
    int LAST_WRITE_NO = 0;
    int CLOSED_FLG = 0;
    // True when the record came from storage (loaded or taken over).
    bool isExist = false;

    // Process-wide state, shared by every save object.
    static inline int ERROR_FLG = 0;
    static inline int LESS_MEMORY_FLG = 0;
    static inline int ALERT_FLG = 0;
    static inline int RESET_DIALOG_FLG = 0;

    // Where the files and stores of save objects opened from now on live. By default the
    // running application's storage ports; tools and tests that run without an application
    // set them here. Passing nulls returns to the default.
    static void useStorage(std::shared_ptr<rt::PrivateFolder> files,
                           std::shared_ptr<rt::KeyValueStores> stores);
    // Loads the copies of `name` from these storage ports as the next start would, but apart
    // from the running game: the object is not registered, not hooked into the application and
    // shows no reset dialog, and the process-wide flags stay as they were. A load that mends a
    // copy writes through the ports given (checks hand it a copy of the folder).
    static std::unique_ptr<MyFileObject> readApart(const std::string& name,
                                                   std::shared_ptr<rt::PrivateFolder> files,
                                                   std::shared_ptr<rt::KeyValueStores> stores);
    // Forgets every save object and clears the process-wide flags, as a restart of the
    // application would (tests and tools only).
    static void resetProcess();
    // Where the closed-object warning goes (the debug log by default; tests capture it).
    static void setWarningSink(std::function<void(const std::string&)> sink);

    // The dialog of this process, if it was put up (tests tap through it).
    static MfoAlertDialog* alertDialog();

    ~MyFileObject();
    MyFileObject(const MyFileObject&) = delete;
    MyFileObject& operator=(const MyFileObject&) = delete;

    // Gives every registered save object a fresh record and freshly written copies (the
    // reset dialog's last step).
    static void resetAll();

  private:
    struct Impl;
    explicit MyFileObject(std::string name);
    void load();
    void loadCurrentLayout();
    void loadFirstStart();
    bool initializeStore();
    void takeOverLegacyStore();
    void takeOverReserves();
    bool readPrimary(Record& out);
    bool readSecondary(Record& out);
    void useCopy(const Record& copy);
    bool writePrimary(Record& r);
    bool writeSecondary(const Record& r);
    bool writeMarker(const std::string& file);
    bool warnIfClosed() const;

    std::unique_ptr<Impl> impl_;
    bool apart_ = false;
};

}  // namespace ravu
