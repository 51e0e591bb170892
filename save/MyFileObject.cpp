#include "save/MyFileObject.h"

#include <map>

#include "runtime/storage/KeyValueStores.h"
#include "runtime/storage/PrivateFolder.h"

namespace ravu {

struct MyFileObject::Impl {};

namespace {
std::map<std::string, std::shared_ptr<MyFileObject>>& registry() {
    static std::map<std::string, std::shared_ptr<MyFileObject>> r;
    return r;
}
}  // namespace

MyFileObject::MyFileObject(std::string name) : fileName(std::move(name)) {
    data.set("savelastIterator", 1);
    loaded_iterator = 1;
}
MyFileObject::~MyFileObject() = default;

std::shared_ptr<MyFileObject> MyFileObject::getLocal(const std::string& name) {
    auto& r = registry();
    auto it = r.find(name);
    if (it != r.end()) return it->second;
    std::shared_ptr<MyFileObject> so(new MyFileObject(name));
    r[name] = so;
    return so;
}
void MyFileObject::close(const std::string& name) {
    registry().erase(name);
}
bool MyFileObject::flush() {
    return false;
}
void MyFileObject::clear() {}
void MyFileObject::viewAlertMessage() {}
void MyFileObject::useStorage(std::shared_ptr<rt::PrivateFolder>,
                              std::shared_ptr<rt::KeyValueStores>) {}
void MyFileObject::resetProcess() {
    registry().clear();
}
void MyFileObject::setWarningSink(std::function<void(const std::string&)>) {}
MfoAlertDialog* MyFileObject::alertDialog() {
    return nullptr;
}

}  // namespace ravu
