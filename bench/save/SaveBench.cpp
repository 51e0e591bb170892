// The save object's costs: coding the whole record, a flush of the primary next to the bare
// write + sync + rename of the same bytes (the atomic write should cost little beyond the
// syncs themselves), and a write of the secondary store.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "save/Amf3.h"
#include "save/MyFileObject.h"

namespace {

using ravu::Record;
using ravu::Value;

// Every key of the saved game record, filled as a long game leaves it.
Record fullRecord() {
    Record r;
    r.set(ravu::keys::growLv, 50);
    r.set(ravu::keys::growExp, 1234567);
    // Neither whole nor small enough for AMF3's 29-bit integers, so the record exercises doubles
    // as well as integers.
    r.set(ravu::keys::money, 987654321012.25);
    r.set(ravu::keys::lastTimeStamp, 1766440000123.0);
    r.set(ravu::keys::lastAppData, 1766440000);
    r.set(ravu::keys::play_jikan, 864000);
    // Thirteen entries in each array, with entry 0 left at 0.
    for (ravu::RecordKey k : {ravu::keys::FoodKaihouArray, ravu::keys::GoodsKaihouArray,
                              ravu::keys::MechaKaihouArray, ravu::keys::BookKaihouArray})
        r.set(k, Value::array({0, 3, 3, 2, 3, 1, 3, 3, 2, 3, 3, 1, 3}));
    r.set(ravu::keys::usedHistoryArray, Value::array({"", "土器", "ラジオ", "自転車", "図鑑"}));
    r.set(ravu::keys::fieldLvArray, Value::array({0, 7, 7, 6, 7, 7, 7, 5, 7, 6}));
    r.set(ravu::keys::oddMonth, 412);
    r.set(ravu::keys::oddWeek, 2);
    r.set(ravu::keys::endingPlayFlg, 1);
    r.set(ravu::keys::shokaiKidou, 2);
    r.set(ravu::keys::soundNg, 0);
    r.set(ravu::keys::pushFlg, 1);
    r.set(ravu::keys::pushYes, 1);
    r.set(ravu::keys::pushComp, 1);
    r.set(ravu::keys::install, 1);
    r.set(ravu::keys::boxLv, 1);
    // This form takes a count and a fill value, here 49 zeros, unlike the braced lists above that
    // name each element.
    Value items = Value::array(49, 0);
    items.at(1) = 1;
    r.set(ravu::keys::ItemKaihouArray, items);
    r.set(ravu::keys::endingKaihouArray, Value::array(13, 0));
    r.set(ravu::keys::clearCounter, 0);
    r.set(ravu::keys::totalMoney, 0);
    r.set(ravu::keys::savelastIterator, 98765);
    r.set(ravu::keys::used_mfo_version_no_logx, "1.0.6");
    r.set(ravu::keys::oldSharedObjectDataConvertedFlg, 1);
    return r;
}

// A temporary directory that lives as long as the object. Pass it by reference, as openIn does: a
// copy's destructor would delete the directory under the original.
struct Folder {
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ravu-bench-XXXXXX").string();
        // mkdtemp writes the real name over the X's in pattern, which is why pattern is a
        // modifiable string and is read only after the call. On failure the path stays empty.
        path = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ec;
        // The error_code overload reports file system errors through ec, so the destructor does
        // not throw for them; an empty path removes nothing.
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// The storage belongs to the whole process, so what an earlier benchmark left is reset first, and
// the new folder is set before getLocal asks for the object.
std::shared_ptr<ravu::MyFileObject> openIn(const Folder& f) {
    ravu::MyFileObject::resetProcess();
    ravu::MyFileObject::useStorage(rt::PosixFolder::create(f.path),
                                   std::make_shared<rt::SqliteStores>(f.path));
    auto so = ravu::MyFileObject::getLocal("ravu");
    so->data.copyFrom(fullRecord());
    return so;
}

// One iteration is a full round trip into a fresh Record; DoNotOptimize keeps the compiler from
// dropping the decoded result.
void BM_EncodeDecodeFullRecord(benchmark::State& state) {
    const Record r = fullRecord();
    for (auto _ : state) {
        auto bytes = ravu::Amf3::encodeRecord(r);
        Record back;
        bool empty;
        ravu::Amf3::decodeRecord(bytes, back, empty);
        benchmark::DoNotOptimize(back);
    }
    state.counters["bytes"] = static_cast<double>(ravu::Amf3::encodeRecord(r).size());
}
BENCHMARK(BM_EncodeDecodeFullRecord);

void BM_FlushPrimary(benchmark::State& state) {
    Folder f;
    auto so = openIn(f);
    for (auto _ : state)
        if (!so->flush()) state.SkipWithError("flush failed");
    // Runs while the folder still exists, because f, declared first, is destroyed last.
    ravu::MyFileObject::resetProcess();
}
// Waiting for the disk uses hardly any CPU time, so wall time is what has to be measured.
BENCHMARK(BM_FlushPrimary)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under a safe flush: the same bytes written, synced, renamed, folder synced.
void BM_RawWriteSyncRename(benchmark::State& state) {
    Folder f;
    const auto bytes = ravu::Amf3::encodeRecord(fullRecord());
    const std::string tmp = f.path + "/ravu_prim.tmp", prim = f.path + "/ravu_prim";
    for (auto _ : state) {
        // O_CREAT is needed in each round because the rename takes the temporary name away;
        // O_TRUNC clears what a failed round may have left.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The data is synced before the rename, so that after a crash the final name does not
        // point at half-written contents. A short write counts as a failure.
        bool ok = fd >= 0 &&
                  ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
        // close stands before ok in the condition so that the descriptor is released even when the
        // write or sync failed.
        if (fd >= 0) ok = ::close(fd) == 0 && ok;
        ok = ok && std::rename(tmp.c_str(), prim.c_str()) == 0;
        // The rename is a change to the directory, so it takes a sync of the directory itself to
        // make it last.
        int dir = ::open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0) ::close(dir);
        if (!ok) state.SkipWithError("raw write failed");
    }
}
BENCHMARK(BM_RawWriteSyncRename)->Unit(benchmark::kMillisecond)->UseRealTime();

// Differs from BM_FlushPrimary only in activationFlg, set before the first flush, so the two
// results can be compared directly.
void BM_WriteSecondary(benchmark::State& state) {
    Folder f;
    auto so = openIn(f);
    so->activationFlg = 1;
    for (auto _ : state)
        if (!so->flush()) state.SkipWithError("flush failed");
    ravu::MyFileObject::resetProcess();
}
BENCHMARK(BM_WriteSecondary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
