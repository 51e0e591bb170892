#pragma once
// The save object's tie to the running application: the storage ports the host put there,
// and the lifecycle notifications that tell the save object which copy to write. Without
// an application the save object still loads and stores, following no activation state.
#include <string>

namespace rt {
class PrivateFolder;
class KeyValueStores;
}  // namespace rt

namespace ravu {

class MyFileObject;

class MfoAppLink {
  public:
    MfoAppLink() = default;
    MfoAppLink(const MfoAppLink&) = delete;
    MfoAppLink& operator=(const MfoAppLink&) = delete;
    ~MfoAppLink() { detach(); }

    // True when an application is running (it can show the dialog).
    static bool available();
    static rt::PrivateFolder* files();
    static rt::KeyValueStores* stores();
    static void debugLog(const std::string& text);

    // Subscribes `so` to activation, deactivation and exit; detach undoes it.
    void attach(MyFileObject& so);
    void detach();

  private:
    bool attached_ = false;
};

}  // namespace ravu
