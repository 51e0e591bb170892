/*
 * Keeps named sets of key/value entries in SQLite files, read and replaced as a whole.
 * SqliteStores::open() checks the name, creates the file if needed and connects a SqliteStore;
 * readAll() copies the table out and replaceAll() swaps its content in one transaction. Damage in
 * a writable store is remembered in damaged_, which makes readAll() report Corrupt until
 * replaceAll() starts a new file. Connections are opened without SQLite's mutex, so one store must
 * not be used by two threads at once.
 */
#include "hosts/storage/SqliteStores.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include "hosts/storage/PosixFolder.h"

namespace rt {

namespace {

// Masks to the primary code, since connect() turns on extended codes with detail in the higher
// bits: SQLITE_IOERR_READ is 266, and 266 & 0xFF is 10, SQLITE_IOERR. A lock that outlasts the
// busy timeout ends up as Other.
IoError fromSqlite(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return IoError::None;
        case SQLITE_FULL:
            return IoError::NoSpace;
        case SQLITE_IOERR:
            return IoError::Io;
        case SQLITE_CANTOPEN:
            return IoError::NotFound;
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            return IoError::Access;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return IoError::Corrupt;
        default:
            return IoError::Other;
    }
}

// Owns the connection. SQLite can hand back a handle even when opening fails, and that one must be
// closed too.
struct Db {
    sqlite3* db = nullptr;
    ~Db() {
        if (db) sqlite3_close_v2(db);
    }
};

// Finalizes the statement at the end of its scope. When preparing failed st_ is null, which
// sqlite3_finalize accepts; check rc() before using get().
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr);
    }
    ~Statement() { sqlite3_finalize(st_); }
    int rc() const { return rc_; }
    sqlite3_stmt* get() { return st_; }

  private:
    sqlite3_stmt* st_ = nullptr;
    int rc_;
};

class SqliteStore : public KeyValueStore {
  public:
    SqliteStore(std::string file, bool readOnly) : file_(std::move(file)), readOnly_(readOnly) {}

    IoError connect() {
        db_ = std::make_unique<Db>();
        int flags = readOnly_ ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        int rc = sqlite3_open_v2(file_.c_str(), &db_->db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return fromSqlite(rc);
        sqlite3_extended_result_codes(db_->db, 1);
        sqlite3_busy_timeout(db_->db, 2000);
        // SQLite puts off reading the file until the first query, so this one brings out damage or
        // a foreign format here instead of in readAll().
        if (readOnly_) return fromSqlite(exec("SELECT count(*) FROM sqlite_master"));
        rc = exec(
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
            "NULL) WITHOUT ROWID;");
        return fromSqlite(rc);
    }

    IoError readAll(Entries& out) override {
        out.clear();
        if (damaged_) return IoError::Corrupt;
        Statement st(db_->db, "SELECT key, value FROM entries");
        if (st.rc() != SQLITE_OK) return fromSqlite(st.rc());
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            auto key = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            auto blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(st.get(), 1));
            int n = sqlite3_column_bytes(st.get(), 1);
            // SQLite's pointers are valid only until the next step, so key and value are copied
            // here.
            out[key ? key : ""] = std::vector<std::uint8_t>(blob, blob + n);
        }
        // A failure halfway returns no partial entries.
        if (rc != SQLITE_DONE) {
            out.clear();
            return fromSqlite(rc);
        }
        return IoError::None;
    }

    IoError replaceAll(const Entries& entries) override { return replaceAll(entries, false); }

    // `retried` limits the recovery at the end to one round, so a second failure is returned
    // instead of recursing again.
    IoError replaceAll(const Entries& entries, bool retried) {
        if (readOnly_) return IoError::Access;
        if (damaged_) {
            // A damaged store holds nothing worth keeping: start its file afresh.
            db_.reset();
            // The connection is closed before its files are deleted. A leftover -wal file could
            // otherwise be applied to the new database.
            for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((file_ + suffix).c_str());
            damaged_ = false;
            if (IoError e = connect(); e != IoError::None) return e;
        }
        // IMMEDIATE takes the write lock up front, so waiting for another writer happens before
        // any row is deleted.
        int rc = exec("BEGIN IMMEDIATE; DELETE FROM entries;");
        if (rc == SQLITE_OK) {
            Statement st(db_->db, "INSERT INTO entries(key, value) VALUES(?, ?)");
            rc = st.rc();
            // SQLITE_STATIC lets SQLite read the entry's memory without a copy, so `entries` must
            // stay unchanged during the loop. rc keeps the result of the step, and a failure stops
            // the loop.
            for (auto it = entries.begin(); rc == SQLITE_OK && it != entries.end(); ++it) {
                sqlite3_bind_text(st.get(), 1, it->first.data(), static_cast<int>(it->first.size()),
                                  SQLITE_STATIC);
                sqlite3_bind_blob(st.get(), 2, it->second.data(),
                                  static_cast<int>(it->second.size()), SQLITE_STATIC);
                rc = sqlite3_step(st.get());
                if (rc == SQLITE_DONE) rc = SQLITE_OK;
                sqlite3_reset(st.get());
            }
        }
        if (rc == SQLITE_OK) rc = exec("COMMIT");
        if (rc != SQLITE_OK) {
            // Some errors make SQLite roll back by itself; autocommit is then on again and there
            // is no transaction left to end.
            if (!sqlite3_get_autocommit(db_->db)) exec("ROLLBACK");
            // Damage found only now: replace the file once, as if it had shown at opening.
            if (fromSqlite(rc) == IoError::Corrupt && !retried) {
                damaged_ = true;
                return replaceAll(entries, true);
            }
            return fromSqlite(rc);
        }
        return IoError::None;
    }

    void markDamaged() { damaged_ = true; }

  private:
    int exec(const char* sql) { return sqlite3_exec(db_->db, sql, nullptr, nullptr, nullptr); }

    std::string file_;
    bool readOnly_;
    bool damaged_ = false;
    std::unique_ptr<Db> db_;
};

}  // namespace

IoError SqliteStores::open(const std::string& name, bool readOnly,
                           std::unique_ptr<KeyValueStore>& out) {
    out.reset();
    if (!PosixFolder::validName(name)) return IoError::Access;
    const std::string file = fileOf(name);
    // Creating the file before SQLite opens it gives it owner-only permissions from the start.
    // SQLite treats an empty file as an empty database.
    if (::access(file.c_str(), F_OK) != 0) {
        if (readOnly) return IoError::NotFound;
        // The store is the player's alone; SQLite gives its journal files the same mode.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return ioErrorFromErrno(errno);
        ::close(fd);
    }
    auto store = std::make_unique<SqliteStore>(file, readOnly);
    IoError e = store->connect();
    // A file that is not a database (or a damaged one) still opens: it reads as damaged
    // and the next write replaces it.
    if (e == IoError::Corrupt && !readOnly) {
        store->markDamaged();
        e = IoError::None;
    }
    if (e != IoError::None) return e;
    out = std::move(store);
    return IoError::None;
}

}  // namespace rt
