/*
 * Checks a folder wrapper, whole-file writes and SQLite-backed key-value stores against real
 * files, with a new temporary folder for each test. Results are judged from two sides: the IoError
 * a call returns, and what then lies on disk, seen through stat, the temporary folder or a plain
 * SQLite connection. Tests that check what a store has kept let go of it before opening the name
 * again, so the second read has to come from the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "runtime/storage/FileOps.h"

using rt::IoError;
using Bytes = std::vector<std::uint8_t>;

namespace {

mode_t modeOf(const std::string& path) {
    // Zeroed first, so a path that cannot be looked up gives mode 0, which the comparisons with
    // 0700 and 0600 reject.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Puts an environment variable back as it was when the test ends.
class EnvVar {
  public:
    // The old value is copied, because the pointer from getenv may no longer hold after setenv.
    // had_ keeps a variable that was set to empty text apart from one that was not set at all.
    explicit EnvVar(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v, had_ = true;
    }
    ~EnvVar() {
        // A variable that was not set has to be removed again; setting it to empty text would
        // leave a different environment for the next test.
        if (had_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    void set(const std::string& v) { ::setenv(name_, v.c_str(), 1); }
    void unset() { ::unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive this object. The callers here pass string
    // literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(PosixFolder, IsCreatedOwnerOnlyAndRefusesWhatIsNoFolder) {
    TempFolder tmp;
    const std::string deep = tmp.file("a/b/ravu");
    // Starts as Other, so that finding None below proves create() writes the result on success
    // too.
    IoError err = IoError::Other;
    auto folder = rt::PosixFolder::create(deep, &err);
    ASSERT_TRUE(folder);
    EXPECT_EQ(err, IoError::None);
    // Neither a nor a/b existed before, so create() also had to make the parents on the way down.
    EXPECT_EQ(modeOf(deep), 0700u);

    // A folder someone left open to others is closed again.
    ::chmod(deep.c_str(), 0755);
    ASSERT_TRUE(rt::PosixFolder::create(deep));
    EXPECT_EQ(modeOf(deep), 0700u);

    // Three paths that cannot become a folder: one taken by a plain file, one below a plain file,
    // and the empty path.
    tmp.write("plain", {1});
    EXPECT_FALSE(rt::PosixFolder::create(tmp.file("plain"), &err));
    // err still held None from the first create(), so a refusal has to set it anew.
    EXPECT_NE(err, IoError::None);
    EXPECT_FALSE(rt::PosixFolder::create(tmp.file("plain/below"), &err));
    EXPECT_FALSE(rt::PosixFolder::create("", &err));
}

TEST(PosixFolder, DefaultsToTheGameFolderInTheDataHome) {
    TempFolder tmp;
    // Both variables are saved before either is changed, and their destructors restore them even
    // when a check fails.
    EnvVar xdg("XDG_DATA_HOME"), home("HOME");
    // HOME still has its outside value here, so the expected path can only come from
    // XDG_DATA_HOME. Once that is unset, the path is built from HOME with .local/share added.
    xdg.set(tmp.file("data"));
    EXPECT_EQ(rt::PosixFolder::defaultPath(), tmp.file("data/ravu"));
    xdg.unset();
    home.set(tmp.path());
    EXPECT_EQ(rt::PosixFolder::defaultPath(), tmp.file(".local/share/ravu"));
}

TEST(PosixFolder, WholeFileWritesReplaceAtomicallyAndReadBack) {
    TempFolder tmp;
    auto folder = rt::PosixFolder::create(tmp.path());
    ASSERT_TRUE(folder);
    // The two contents share no byte value and differ in length, so a read that equals the second
    // cannot be the first or a mix of both.
    const Bytes first{1, 2, 3}, second(20000, 7);
    ASSERT_TRUE(rt::writeFileAtomically(*folder, "ravu_prim", first.data(), first.size()).ok());
    ASSERT_TRUE(rt::writeFileAtomically(*folder, "ravu_prim", second.data(), second.size()).ok());
    // The new content must not leave its temporary neighbour behind once the write has succeeded.
    EXPECT_FALSE(tmp.exists("ravu_prim.tmp"));
    EXPECT_EQ(modeOf(tmp.file("ravu_prim")), 0600u);

    Bytes back;
    ASSERT_TRUE(rt::readFile(*folder, "ravu_prim", back).ok());
    EXPECT_EQ(back, second);
    rt::FileInfo info;
    ASSERT_EQ(folder->stat("ravu_prim", info), IoError::None);
    EXPECT_TRUE(info.exists);
    EXPECT_EQ(info.size, second.size());
    // The time is in milliseconds. A value in seconds, about a thousand times smaller, would fail
    // here.
    EXPECT_GT(info.modifiedMs, 1600000000000);

    // A missing file is an error for readFile but not for stat, which succeeds and reports exists
    // as false.
    EXPECT_EQ(rt::readFile(*folder, "ravu_seco", back).error, IoError::NotFound);
    ASSERT_EQ(folder->stat("ravu_seco", info), IoError::None);
    EXPECT_FALSE(info.exists);
    // Removing twice gives None both times: a file that is already gone counts as removed.
    EXPECT_EQ(folder->remove("ravu_prim"), IoError::None);
    EXPECT_EQ(folder->remove("ravu_prim"), IoError::None);
    EXPECT_FALSE(tmp.exists("ravu_prim"));
}

TEST(PosixFolder, NamesNeverLeaveTheFolder) {
    TempFolder tmp;
    // The folder lies one level below the temporary one, so a name that got out through
    // "../escape" would land where the last check looks.
    auto folder = rt::PosixFolder::create(tmp.file("inner"));
    ASSERT_TRUE(folder);
    std::unique_ptr<rt::File> f;
    for (const char* name : {"../escape", "a/b", "..", ".", ""}) {
        EXPECT_EQ(folder->open(name, rt::PrivateFolder::Mode::Replace, f), IoError::Access) << name;
        EXPECT_EQ(folder->remove(name), IoError::Access) << name;
    }
    // There is no file "x", yet the answer is Access and not NotFound, so the bad target name
    // decides the result.
    EXPECT_EQ(folder->rename("x", "../escape"), IoError::Access);
    EXPECT_FALSE(tmp.exists("escape"));
}

TEST(SqliteStores, KeepsTheLastCommittedContentAcrossReopening) {
    TempFolder tmp;
    rt::SqliteStores stores(tmp.path());
    std::unique_ptr<rt::KeyValueStore> store;
    ASSERT_EQ(stores.open("ravu_seco", false, store), IoError::None);
    rt::KeyValueStore::Entries entries, back;
    // A store that was just created reads as empty, without an error.
    ASSERT_EQ(store->readAll(back), IoError::None);
    EXPECT_TRUE(back.empty());
    entries["growLv"] = {0x04, 0x05};
    entries["old"] = {0x01};
    ASSERT_EQ(store->replaceAll(entries), IoError::None);
    // "old" is dropped and "money" added before the second write. The final comparison fails if
    // replaceAll() merges entries instead of replacing the whole set.
    entries.erase("old");
    entries["money"] = Bytes(300, 0xAB);
    ASSERT_EQ(store->replaceAll(entries), IoError::None);
    store.reset();

    ASSERT_EQ(stores.open("ravu_seco", false, store), IoError::None);
    ASSERT_EQ(store->readAll(back), IoError::None);
    EXPECT_EQ(back, entries);

    // The durable journal mode is a property of the file itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(stores.fileOf("ravu_seco").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    // The text compared above belongs to the statement, so it must be used before finalize. The
    // statement in turn has to go before the connection can close.
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The mask 077 looks at the group and other bits only, so the test does not fix the owner's
    // bits.
    EXPECT_EQ(modeOf(stores.fileOf("ravu_seco")) & 077, 0u);
}

TEST(SqliteStores, ReadOnlyStoreIsNeverCreatedNorWritten) {
    TempFolder tmp;
    rt::SqliteStores stores(tmp.path());
    std::unique_ptr<rt::KeyValueStore> store;
    // A read-only open of a missing store must fail without side effects: no store object is
    // handed out and no file appears.
    EXPECT_EQ(stores.open("ravu", true, store), IoError::NotFound);
    EXPECT_FALSE(store);
    EXPECT_FALSE(tmp.exists("ravu.sqlite"));

    ASSERT_EQ(stores.open("ravu", false, store), IoError::None);
    ASSERT_EQ(store->replaceAll({{"install", {0x04, 0x01}}}), IoError::None);
    store.reset();

    ASSERT_EQ(stores.open("ravu", true, store), IoError::None);
    rt::KeyValueStore::Entries back;
    ASSERT_EQ(store->readAll(back), IoError::None);
    EXPECT_EQ(back.at("install"), (Bytes{0x04, 0x01}));
    // Even an empty replacement is refused. The store is opened again afterwards to show that the
    // one entry is still in the file.
    EXPECT_EQ(store->replaceAll({}), IoError::Access);
    store.reset();
    ASSERT_EQ(stores.open("ravu", true, store), IoError::None);
    ASSERT_EQ(store->readAll(back), IoError::None);
    EXPECT_EQ(back.size(), 1u);

    EXPECT_EQ(stores.open("../ravu", false, store), IoError::Access);
}

TEST(SqliteStores, DamagedFileReadsAsDamagedAndIsReplacedByTheNextWrite) {
    TempFolder tmp;
    rt::SqliteStores stores(tmp.path());
    // 4096 bytes of 0x5A lack the header that an SQLite file begins with, so this cannot be read
    // as a database.
    tmp.write("ravu_seco.sqlite", Bytes(4096, 0x5A));
    std::unique_ptr<rt::KeyValueStore> store;
    // Opening succeeds in spite of the damage. It is readAll() that reports Corrupt, and the same
    // open store must then accept a write that leaves a readable file with just the new entry.
    ASSERT_EQ(stores.open("ravu_seco", false, store), IoError::None);
    rt::KeyValueStore::Entries back;
    EXPECT_EQ(store->readAll(back), IoError::Corrupt);
    ASSERT_EQ(store->replaceAll({{"savelastIterator", {0x04, 0x01}}}), IoError::None);
    store.reset();
    ASSERT_EQ(stores.open("ravu_seco", false, store), IoError::None);
    ASSERT_EQ(store->readAll(back), IoError::None);
    EXPECT_EQ(back.size(), 1u);
}
