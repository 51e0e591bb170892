#pragma once

#include <memory>
#include <string>

namespace rt {
class Application;
}  // namespace rt

namespace ravu {

class MyFileObject;

// The client of our application server. Its one call tells the server once per installation
// that the game was installed, and on which kind of system.
class MyDB {
  public:
    // Sends the installation registration and returns at once: os is 1 on iOS, 2 elsewhere.
    // An answer sets the record's install to 1; a failure leaves it, so the next title start
    // asks again.
    static void _install(rt::Application& app, const std::string& domain,
                         const std::string& appName, const std::shared_ptr<MyFileObject>& so,
                         int os);
};

}  // namespace ravu
