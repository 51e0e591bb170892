// The game at its most careless: loads the record in the folder given, then flushes as
// fast as it can, now and then in the background so both copies are written, and prints
// "ready" once loaded and then each counter the moment its flush has returned true. The crash test
// kills it at random.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "save/MyFileObject.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    auto folder = rt::PosixFolder::create(dir);
    if (!folder) return 3;
    ravu::MyFileObject::useStorage(folder, std::make_shared<rt::SqliteStores>(dir));
    auto so = ravu::MyFileObject::getLocal("ravu");
    if (so->DENY_FLG || ravu::MyFileObject::LESS_MEMORY_FLG) return 4;
    if (::write(1, "ready\n", 6) != 6) return 6;
    for (int i = 0;; ++i) {
        so->activationFlg = i % 4 == 3 ? 1 : 0;
        so->data.set(ravu::keys::money, i * 1.5);
        so->data[ravu::keys::FoodKaihouArray].at(static_cast<std::size_t>(i % 13)) = i % 4;
        if (!so->flush()) return 5;
        std::string line = std::to_string(so->data.intOf(ravu::keys::savelastIterator)) + "\n";
        if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 6;
    }
}
