#pragma once
// The save object's tie to the running application: the storage ports the host put there,
// the debug output, and the lifecycle notifications that tell the save object which copy
// to write. Without an application the save object still loads and stores, following no
// activation state and showing no dialog.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Subscription.h"

namespace rt {
class Application;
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
    static std::shared_ptr<rt::PrivateFolder> files();
    static std::shared_ptr<rt::KeyValueStores> stores();
    static void debugLog(const std::string& text);

    // Subscribes `so` to activation, deactivation and exit; detach undoes it.
    void attach(MyFileObject& so);
    void detach();

  private:
    std::vector<rt::Subscription> subs_;
};

}  // namespace ravu
