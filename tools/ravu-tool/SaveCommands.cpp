// `ravu-tool save ...` and `ravu-tool amf ...`: the saved record and single AMF 3 values as
// JSON. Looking at a record never changes the device: dump and export load through a folder
// and stores that refuse every change, so even a copy the loader would mend stays as it is.
// Import writes through the save object itself, into both copies, and only after the whole
// input has been read and checked.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ToolCommand.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "save/Amf3.h"
#include "save/AmfValue.h"
#include "save/Count.h"
#include "save/MyFileObject.h"

namespace ravu::tool {
namespace {

using nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

// Thrown for input that cannot be taken; its text is the whole error line.
struct BadInput {
    // Holds the message without the "ravu-tool: " prefix or the newline; fail adds both when
    // saveCommand or amfCommand catches this.
    std::string what;
};

// Returns the status it was given, so a caller can print and leave in one statement. The default 2
// means bad input; callers pass 1 when reading or writing stored data or an output file went
// wrong.
int fail(const std::string& what, int status = 2) {
    std::fprintf(stderr, "ravu-tool: %s\n", what.c_str());
    return status;
}

// An empty file succeeds and gives no bytes. When the file cannot be opened, out keeps what it
// held.
bool readBytes(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Also carries raw AMF bytes, so the file is opened in binary mode. Opening truncates, so the old
// content is lost even if the write then fails; callers finish reading and checking their input
// first.
bool writeBytes(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered data out before the stream state is tested; otherwise a full disk could show
    // up only in the destructor, after success was returned.
    out.flush();
    return static_cast<bool>(out);
}

ordered_json parseJsonFile(const std::string& path) {
    Bytes bytes;
    if (!readBytes(path, bytes)) throw BadInput{"cannot read " + path};
    // The last argument turns parse exceptions off: bad text comes back as a discarded value,
    // which the next line turns into a BadInput.
    ordered_json j = ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded()) throw BadInput{path + " is not JSON"};
    return j;
}

// Texts in a file need not be valid UTF-8; JSON must be, so bad bytes show as U+FFFD.
std::string show(const ordered_json& j) {
    return j.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

// ---- record values ----

ordered_json numberJson(double n) {
    // A whole number prints without a fraction, so 3.0 shows as 3. The limit is 2^53, up to which
    // a double holds every whole number exactly. Negative zero is left out because an integer has
    // no sign for it; it goes on as a double and prints -0.0.
    if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 9007199254740992.0 &&
        !(n == 0 && std::signbit(n)))
        return static_cast<std::int64_t>(n);
    // The JSON library would write NaN and the infinities as null, and an import would then read
    // them back as null values.
    if (!std::isfinite(n)) return ordered_json{{"$double", numberToText(n)}};
    return n;
}

ordered_json valueJson(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Number:
            return numberJson(v.number());
        case Value::Kind::Text:
            return v.text();
        case Value::Kind::Array: {
            ordered_json a = ordered_json::array();
            for (const Value& item : v.items()) a.push_back(valueJson(item));
            return a;
        }
    }
    return nullptr;
}

// {"$double": "NaN"} and friends: the numbers JSON has no spelling for.
bool specialDouble(const ordered_json& j, double& out) {
    // Anything but an object with "$double" as its one member returns false and leaves out alone,
    // so the caller can try other forms. Once that key is found, a wrong value throws instead of
    // falling through.
    if (!j.is_object() || j.size() != 1 || !j.contains("$double")) return false;
    const auto& t = j["$double"];
    if (!t.is_string()) throw BadInput{"$double takes NaN, Infinity or -Infinity"};
    const std::string s = t.get<std::string>();
    if (s == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
    } else if (s == "Infinity") {
        out = std::numeric_limits<double>::infinity();
    } else if (s == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
    } else {
        throw BadInput{"$double takes NaN, Infinity or -Infinity"};
    }
    return true;
}

// The where argument is the path to the value and grows with each array level, so an error names
// the exact spot: for {"a": [1, [true]]} the message starts with "a[1][0]".
Value jsonValue(const ordered_json& j, const std::string& where) {
    double special = 0;
    if (j.is_null()) return Value{};
    // Every number in a record is a double, so a whole number above 2^53 may be rounded:
    // 9007199254740993 becomes 9007199254740992.
    if (j.is_number_integer() || j.is_number_unsigned() || j.is_number_float())
        return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    if (specialDouble(j, special)) return Value(special);
    if (j.is_array()) {
        Array items;
        for (std::size_t i = 0; i < j.size(); ++i)
            items.push_back(jsonValue(j[i], where + "[" + std::to_string(i) + "]"));
        return Value(std::move(items));
    }
    // Booleans end up here, and so do all objects other than the "$double" form.
    throw BadInput{where + ": the record holds only numbers, texts, arrays and null"};
}

ordered_json recordJson(const Record& r) {
    ordered_json o = ordered_json::object();
    // An ordered_json object keeps insertion order, so members appear in the order the record
    // yields them, not sorted by name.
    for (const auto& [k, v] : r) o[k] = valueJson(v);
    return o;
}

// Builds a complete record or throws, so saveImport never sees half of one.
Record jsonRecord(const ordered_json& j) {
    if (!j.is_object()) throw BadInput{"a record is one JSON object"};
    Record r;
    for (const auto& [k, v] : j.items()) {
        // AMF 3 ends an object's members at an empty name, so such a key cannot be stored.
        if (k.empty()) throw BadInput{"a record key cannot be empty"};
        r.set(AnyKey{k}, jsonValue(v, k));
    }
    return r;
}

// ---- any AMF 3 value ----

ordered_json amfJson(const AmfValue& v) {
    using K = AmfValue::Kind;
    // Kinds that JSON lacks become objects with names starting in "$", which jsonAmf reads back. A
    // new kind needs a case in both functions.
    switch (v.kind) {
        case K::Undefined:
            return ordered_json{{"$undefined", true}};
        case K::Null:
            return nullptr;
        case K::False:
            return false;
        case K::True:
            return true;
        case K::Integer:
            return v.integer;
        case K::Double:
            if (!std::isfinite(v.number)) return ordered_json{{"$double", numberToText(v.number)}};
            // Unlike numberJson, this keeps whole doubles as floats: 3.0 prints as 3.0 and an
            // Integer 3 as 3, so encoding the output again restores the same kind.
            return v.number;
        case K::String:
            return v.text;
        case K::Date:
            return ordered_json{{"$date", v.number}};
        case K::Xml:
            return ordered_json{{"$xml", v.text}};
        case K::XmlDoc:
            return ordered_json{{"$xmldoc", v.text}};
        case K::ByteArray: {
            static const char* hex = "0123456789abcdef";
            std::string h;
            // Two digits a byte, high half first: 0xA3 gives "a3". The loop variable is unsigned
            // because a negative char would index outside the digit table.
            for (unsigned char c : v.text) h += {hex[c >> 4], hex[c & 15]};
            return ordered_json{{"$bytes", h}};
        }
        case K::Array: {
            ordered_json dense = ordered_json::array();
            for (const AmfValue& d : v.dense) dense.push_back(amfJson(d));
            // A list without named members stays a plain JSON array. With named members both parts
            // are written, "$array" even when it is empty, since jsonAmf recognises the form by
            // that key.
            if (v.members.empty()) return dense;
            ordered_json assoc = ordered_json::object();
            for (const auto& [k, m] : v.members) assoc[k] = amfJson(m);
            return ordered_json{{"$array", dense}, {"$assoc", assoc}};
        }
        case K::Object: {
            ordered_json members = ordered_json::object();
            for (const auto& [k, m] : v.members) members[k] = amfJson(m);
            // The short form drops the class name, the sealed names and the dynamic flag, so it is
            // used just for an anonymous, dynamic object without sealed members.
            bool plain = v.className.empty() && v.sealedCount == 0 && v.dynamic;
            // A member name starting with "$" could be taken for a marker on the way back: an
            // object whose single member is "$date": 5 would return as a date. Such objects get
            // the long form, where the names sit inside "$members".
            for (const auto& [k, m] : v.members) plain = plain && !k.starts_with("$");
            if (plain) return members;
            ordered_json sealed = ordered_json::array();
            // Sealed members are the first sealedCount entries of members, so their names are read
            // from the front. The second bound keeps the loop inside the list if the count is
            // larger.
            for (std::size_t i = 0; i < v.sealedCount && i < v.members.size(); ++i)
                sealed.push_back(v.members[i].first);
            return ordered_json{{"$class", v.className},
                                {"$sealed", sealed},
                                {"$dynamic", v.dynamic},
                                {"$members", members}};
        }
    }
    return nullptr;
}

// The key must be present, because operator[] on a const JSON object does not allow a missing one;
// callers test contains first.
std::string textField(const ordered_json& j, const char* key) {
    if (!j[key].is_string()) throw BadInput{std::string(key) + " takes a text"};
    return j[key].get<std::string>();
}

// The reverse of amfJson. The scalar and array tests come first, so everything after them can rely
// on j being an object. The depth grows by one for each nested value, which ends the recursion on
// deeply nested input with an error.
AmfValue jsonAmf(const ordered_json& j, int depth = 0) {
    if (depth > Amf3::kMaxDepth) throw BadInput{"values nested too deeply"};
    AmfValue v;
    using K = AmfValue::Kind;
    if (j.is_null()) return AmfValue::null();
    if (j.is_boolean()) return AmfValue::boolean(j.get<bool>());
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Whole numbers beyond 32 bits can only be doubles in AMF 3.
        if (j.is_number_integer()) {
            auto n = j.get<std::int64_t>();
            // The range is inclusive: 2147483647 stays an integer, while 2147483648 becomes a
            // double below.
            if (n >= std::numeric_limits<std::int32_t>::min() &&
                n <= std::numeric_limits<std::int32_t>::max())
                return AmfValue::integerValue(static_cast<std::int32_t>(n));
        }
        return AmfValue::doubleValue(j.get<double>());
    }
    if (j.is_number_float()) return AmfValue::doubleValue(j.get<double>());
    if (j.is_string()) return AmfValue::string(j.get<std::string>());
    if (j.is_array()) {
        v = AmfValue::array();
        for (const auto& d : j) v.dense.push_back(jsonAmf(d, depth + 1));
        return v;
    }
    double special = 0;
    if (specialDouble(j, special)) return AmfValue::doubleValue(special);
    // The value beside "$undefined" is not looked at; the key alone decides.
    if (j.size() == 1 && j.contains("$undefined")) return AmfValue{};
    if (j.size() == 1 && j.contains("$date")) {
        if (!j["$date"].is_number()) throw BadInput{"$date takes milliseconds"};
        v.kind = K::Date;
        v.number = j["$date"].get<double>();
        return v;
    }
    // These markers count only as the sole member. {"$xml": "a", "b": 1} falls through and becomes
    // an ordinary object with a member named "$xml".
    for (auto [key, kind] : {std::pair{"$xml", K::Xml}, std::pair{"$xmldoc", K::XmlDoc}}) {
        if (j.size() == 1 && j.contains(key)) {
            v.kind = kind;
            v.text = textField(j, key);
            return v;
        }
    }
    if (j.size() == 1 && j.contains("$bytes")) {
        const std::string h = textField(j, "$bytes");
        auto nibble = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            throw BadInput{"$bytes takes hexadecimal digits"};
        };
        // Checked before the loop, which reads h[i + 1] for each even i.
        if (h.size() % 2) throw BadInput{"$bytes takes pairs of hexadecimal digits"};
        v.kind = K::ByteArray;
        // "a3" gives 10 * 16 + 3 = 163, stored as one byte.
        for (std::size_t i = 0; i < h.size(); i += 2)
            v.text += static_cast<char>(nibble(h[i]) * 16 + nibble(h[i + 1]));
        return v;
    }
    // Unlike the markers above, "$array" decides whatever else the object holds; members other
    // than "$assoc" are ignored.
    if (j.contains("$array")) {
        if (!j["$array"].is_array() || (j.contains("$assoc") && !j["$assoc"].is_object()))
            throw BadInput{"$array takes a list and $assoc an object"};
        // Passes depth unchanged because the wrapper is not a level of its own in the AMF value.
        // The list check above guarantees that the result is an array.
        v = jsonAmf(j["$array"], depth);
        if (j.contains("$assoc"))
            for (const auto& [k, m] : j["$assoc"].items())
                v.members.emplace_back(k, jsonAmf(m, depth + 1));
        return v;
    }
    v = AmfValue::object();
    // Without "$members" the JSON object itself is the member list, and names such as "$class" are
    // then ordinary members. With it, the outer object holds only the traits.
    const ordered_json* members = &j;
    if (j.contains("$members")) {
        if (!j["$members"].is_object()) throw BadInput{"$members takes an object"};
        members = &j["$members"];
        if (j.contains("$class")) v.className = textField(j, "$class");
        if (j.contains("$dynamic")) {
            if (!j["$dynamic"].is_boolean()) throw BadInput{"$dynamic takes true or false"};
            v.dynamic = j["$dynamic"].get<bool>();
        }
        if (j.contains("$sealed")) {
            if (!j["$sealed"].is_array()) throw BadInput{"$sealed takes a list of names"};
            // Sealed members go in first and in the order of this list, since sealedCount marks a
            // leading part of members. With "$sealed": ["b"] and members a and b, the result is b,
            // a with a count of 1.
            for (const auto& name : j["$sealed"]) {
                if (!name.is_string() || !members->contains(name.get<std::string>()))
                    throw BadInput{"each $sealed name must be one of $members"};
                const std::string n = name.get<std::string>();
                v.members.emplace_back(n, jsonAmf((*members)[n], depth + 1));
            }
            // Set before the loop below, which uses it to recognise the members already added.
            v.sealedCount = v.members.size();
        }
    }
    for (const auto& [k, m] : members->items()) {
        bool sealed = false;
        // Searches just the sealed part at the front, not the members this loop appends.
        for (std::size_t i = 0; i < v.sealedCount; ++i) sealed = sealed || v.members[i].first == k;
        if (sealed) continue;
        // With "$dynamic" false, every member must therefore be named in "$sealed".
        if (!v.dynamic) throw BadInput{"a sealed object has only its $sealed members"};
        v.members.emplace_back(k, jsonAmf(m, depth + 1));
    }
    return v;
}

// ---- storage that only looks ----

// How many changes the loader asked for and was refused: a copy it would have mended.
using Refusals = std::shared_ptr<int>;

// LookingFolder hands these out for files opened to read. The refusals here are not added to the
// count, which is kept where a file is opened for change, renamed or removed.
class LookingFile : public rt::File {
  public:
    explicit LookingFile(std::unique_ptr<rt::File> inner) : inner_(std::move(inner)) {}
    rt::IoError read(void* buf, std::size_t n, std::size_t& got) override {
        return inner_->read(buf, n, got);
    }
    rt::IoError write(const void*, std::size_t, std::size_t& put) override {
        // Reports zero bytes written, so the caller does not act on an old count.
        put = 0;
        return rt::IoError::Access;
    }
    rt::IoError sync() override { return rt::IoError::Access; }
    rt::IoError close() override { return inner_->close(); }

  private:
    std::unique_ptr<rt::File> inner_;
};

// Reading and stat go to the real folder; each attempted change is counted and answered with
// Access. The loader therefore sees the true files, and look learns afterwards whether it tried to
// mend them.
class LookingFolder : public rt::PrivateFolder {
  public:
    LookingFolder(std::shared_ptr<rt::PrivateFolder> inner, Refusals refused)
        : inner_(std::move(inner)), refused_(std::move(refused)) {}
    rt::IoError open(const std::string& name, Mode mode, std::unique_ptr<rt::File>& out) override {
        // Cleared first, so every failing path leaves the caller with no file.
        out.reset();
        if (mode != Mode::Read) return refuse();
        std::unique_ptr<rt::File> f;
        rt::IoError e = inner_->open(name, mode, f);
        if (e == rt::IoError::None) out = std::make_unique<LookingFile>(std::move(f));
        return e;
    }
    rt::IoError stat(const std::string& name, rt::FileInfo& info) override {
        return inner_->stat(name, info);
    }
    rt::IoError rename(const std::string&, const std::string&) override { return refuse(); }
    rt::IoError remove(const std::string& name) override {
        // Removing a missing file changes nothing, so it succeeds as it would on the disk.
        rt::FileInfo info;
        // Success needs a stat that worked and found no file. If stat itself fails, the file may
        // exist, so the removal is counted as refused.
        if (inner_->stat(name, info) == rt::IoError::None && !info.exists) return rt::IoError::None;
        return refuse();
    }
    // Refused but not counted: syncing alters no content, and the count stands for copies left
    // unmended.
    rt::IoError syncFolder() override { return rt::IoError::Access; }

  private:
    rt::IoError refuse() {
        // The counter is shared with the stores and with look, which reads it once loading is
        // over.
        ++*refused_;
        return rt::IoError::Access;
    }
    std::shared_ptr<rt::PrivateFolder> inner_;
    Refusals refused_;
};

class LookingStore : public rt::KeyValueStore {
  public:
    LookingStore(std::unique_ptr<rt::KeyValueStore> inner, Refusals refused)
        : inner_(std::move(inner)), refused_(std::move(refused)) {}
    rt::IoError readAll(Entries& out) override {
        out.clear();
        // A store that does not exist reads as empty and succeeds, the same as an existing store
        // without entries.
        return inner_ ? inner_->readAll(out) : rt::IoError::None;
    }
    rt::IoError replaceAll(const Entries&) override {
        ++*refused_;
        return rt::IoError::Access;
    }

  private:
    std::unique_ptr<rt::KeyValueStore> inner_;  // null: the store does not exist (empty)
    Refusals refused_;
};

class LookingStores : public rt::KeyValueStores {
  public:
    LookingStores(std::shared_ptr<rt::KeyValueStores> inner, Refusals refused)
        : inner_(std::move(inner)), refused_(std::move(refused)) {}
    rt::IoError open(const std::string& name, bool readOnly,
                     std::unique_ptr<rt::KeyValueStore>& out) override {
        std::unique_ptr<rt::KeyValueStore> real;
        // Opens the real store read-only even when a writable one was asked for; replaceAll of the
        // wrapper does the refusing.
        rt::IoError e = inner_->open(name, true, real);
        // A writable store would be created on opening; here it only reads as empty.
        if (e == rt::IoError::NotFound && !readOnly) e = rt::IoError::None;
        // A read-only request for a missing store still gets NotFound here, with out left as it
        // was.
        if (e != rt::IoError::None) return e;
        // The real store is null when it was missing, which LookingStore takes as empty.
        out = std::make_unique<LookingStore>(std::move(real), refused_);
        return rt::IoError::None;
    }

  private:
    std::shared_ptr<rt::KeyValueStores> inner_;
    Refusals refused_;
};

// ---- commands ----

std::string folderOf(const Options& opts) {
    return opts.dir.empty() ? rt::PosixFolder::defaultPath() : opts.dir;
}

// The status is used as an index, so the names must stay in the numeric order of the MyFileObject
// constants, and the bound 6 must match the length of the table.
const char* statusName(int s) {
    static const char* names[] = {"READ_SUCCESS",   "READ_FAILURE",    "READ_PRIM_ONLY",
                                  "READ_SECO_ONLY", "READ_INITIALIZE", "READ_OLD_RESERVE"};
    return s >= 0 && s < 6 ? names[s] : "unknown";
}

// Loads the record of the folder without changing anything in it.
// `refused` counts the repairs the loader would have made (and the game will make at its next
// start), such as bringing a copy that fell behind up to date.
bool look(const Options& opts, std::shared_ptr<MyFileObject>& so, int* refused = nullptr) {
    const std::string dir = folderOf(opts);
    std::error_code ec;
    // With the error_code form, a path that cannot be examined gives false instead of an
    // exception.
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return false;
    auto folder = rt::PosixFolder::create(dir);
    if (!folder) return false;
    auto refusals = std::make_shared<int>(0);
    // Storage is set on the class, not on an object, so it must be in place before getLocal loads
    // the record. The folder and the stores share one counter.
    MyFileObject::useStorage(
        std::make_shared<LookingFolder>(folder, refusals),
        std::make_shared<LookingStores>(std::make_shared<rt::SqliteStores>(dir), refusals));
    // The loader's warnings about refused repairs are expected here.
    MyFileObject::setWarningSink([](const std::string&) {});
    so = MyFileObject::getLocal("ravu");
    // Copied after loading, so it covers just what the loader tried.
    if (refused) *refused = *refusals;
    return true;
}

// A record that could not be read is still dumped with exit status 0; "status" and the error flags
// tell of it. Just a missing folder is an error here.
int saveDump(const Options& opts) {
    std::shared_ptr<MyFileObject> so;
    int refused = 0;
    if (!look(opts, so, &refused)) return fail("no saved game folder at " + folderOf(opts));
    // An error flag of a copy the loader wanted to mend stems from the tool's refusal, not from
    // the disk: repairsLeftUndone says so.
    ordered_json out = {{"folder", folderOf(opts)},         {"status", statusName(so->FILE_STATUS)},
                        {"repairsLeftUndone", refused > 0}, {"primErrorFlg", so->primErrorFlg},
                        {"secoErrorFlg", so->secoErrorFlg}, {"mastErrorFlg", so->mastErrorFlg},
                        {"record", recordJson(so->data)}};
    std::printf("%s\n", show(out).c_str());
    return 0;
}

int saveExport(const Options& opts, const std::string& file) {
    std::shared_ptr<MyFileObject> so;
    if (!look(opts, so)) return fail("no saved game folder at " + folderOf(opts));
    // Tested before the file is opened, so a failed read does not truncate an earlier export. Any
    // other status goes on and writes so->data as it stands.
    if (so->FILE_STATUS == MyFileObject::READ_FAILURE)
        return fail("neither copy of the saved game can be read", 1);
    if (!writeBytes(file, show(recordJson(so->data)) + "\n"))
        return fail("cannot write " + file, 1);
    return 0;
}

int saveImport(const Options& opts, const std::string& file) {
    // Runs before any storage is opened: bad JSON or an unfit value throws here with the stored
    // copies untouched.
    Record imported = jsonRecord(parseJsonFile(file));
    const std::string dir = folderOf(opts);
    auto folder = rt::PosixFolder::create(dir);
    if (!folder) return fail("cannot open the folder " + dir, 1);
    // The real folder and stores, not the looking ones, so changes asked for from here on reach
    // the disk, including those made while loading.
    MyFileObject::useStorage(folder, std::make_shared<rt::SqliteStores>(dir));
    auto so = MyFileObject::getLocal("ravu");
    // Must come before the record is replaced and flushed: copies that could not be loaded give no
    // counter to compare with.
    if (so->DENY_FLG || MyFileObject::LESS_MEMORY_FLG)
        return fail("the stored copies cannot be read or written; nothing imported", 1);
    // The imported counter is kept only when it is ahead, so that both copies come out
    // ahead of anything stored before.
    const std::int64_t counter =
        std::max(so->loaded_iterator, countOf(imported.get(keys::savelastIterator)));
    so->data.resetTo(imported);
    // With 40 loaded and 12 in the file the counter is 40; with 50 in the file it is 50.
    so->loaded_iterator = counter;
    // The flag selects the copy that flush writes, so the record is flushed once with 0 and once
    // with 1.
    so->activationFlg = 0;
    bool prim = so->flush();
    so->activationFlg = 1;
    bool seco = so->flush();
    // The second flush is tried even if the first failed, so after this error one of the copies
    // may already hold the imported record.
    if (!prim || !seco) return fail("the record could not be written to both copies", 1);
    return 0;
}

// Picks the command by its word and the exact number of arguments; anything else gets the usage
// line and status 2. BadInput thrown anywhere below ends here, so the helpers need no error
// returns of their own.
int saveCommand(const std::vector<std::string>& args, const Options& opts) {
    try {
        if (args.size() == 1 && args[0] == "dump") return saveDump(opts);
        if (args.size() == 2 && args[0] == "export") return saveExport(opts, args[1]);
        if (args.size() == 2 && args[0] == "import") return saveImport(opts, args[1]);
        return fail("usage: save dump | save export FILE | save import FILE");
    } catch (const BadInput& e) {
        return fail(e.what);
    }
}

// Works on the named files alone, so --dir has no effect on it.
int amfCommand(const std::vector<std::string>& args, const Options&) {
    try {
        if (args.size() == 2 && args[0] == "decode") {
            Bytes bytes;
            if (!readBytes(args[1], bytes)) return fail("cannot read " + args[1]);
            AmfValue v;
            // The decoder reports by return value, not by BadInput, so its error is turned into a
            // message here.
            if (AmfError e = Amf3::decode(bytes, v); e != AmfError::None)
                return fail(args[1] + ": " + describe(e));
            std::printf("%s\n", show(amfJson(v)).c_str());
            return 0;
        }
        if (args.size() == 3 && args[0] == "encode") {
            // Parsing, checking and encoding are finished before OUTFILE is opened, so bad input
            // leaves an existing file as it was.
            Bytes bytes = Amf3::encode(jsonAmf(parseJsonFile(args[1])));
            // Built from a range and not from a C string, so zero bytes in the encoded value are
            // kept.
            if (!writeBytes(args[2], std::string(bytes.begin(), bytes.end())))
                return fail("cannot write " + args[2], 1);
            return 0;
        }
        return fail("usage: amf decode FILE | amf encode JSONFILE OUTFILE");
    } catch (const BadInput& e) {
        return fail(e.what);
    }
}

// Constructing this object enters the command in the registry of main.cpp before main looks it up.
// The registry is a static inside a function, so it exists by then whichever file is initialised
// first.
Registration saveReg{"save", "dump | export FILE | import FILE   (the stored record as JSON)",
                     &saveCommand};
// The registry is a map, so the usage text lists amf before save regardless of the order here.
Registration amfReg{"amf", "decode FILE | encode JSONFILE OUTFILE   (one AMF 3 value)",
                    &amfCommand};

}  // namespace
}  // namespace ravu::tool
