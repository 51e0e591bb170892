#include "save/MfoAppLink.h"

#include <cstdio>

#include "save/MyFileObject.h"

namespace ravu {

bool MfoAppLink::available() {
    return false;
}
rt::PrivateFolder* MfoAppLink::files() {
    return nullptr;
}
rt::KeyValueStores* MfoAppLink::stores() {
    return nullptr;
}
void MfoAppLink::debugLog(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}
void MfoAppLink::attach(MyFileObject&) {
    attached_ = true;
}
void MfoAppLink::detach() {
    attached_ = false;
}

}  // namespace ravu
