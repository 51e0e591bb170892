#include "save/MfoAppLink.h"

#include <climits>

#include "runtime/app/Application.h"
#include "runtime/app/Debug.h"
#include "save/MyFileObject.h"

namespace ravu {

bool MfoAppLink::available() {
    return rt::Application::tryCurrent() != nullptr;
}

std::shared_ptr<rt::PrivateFolder> MfoAppLink::files() {
    auto* app = rt::Application::tryCurrent();
    return app ? app->ports().files : nullptr;
}

std::shared_ptr<rt::KeyValueStores> MfoAppLink::stores() {
    auto* app = rt::Application::tryCurrent();
    return app ? app->ports().stores : nullptr;
}

void MfoAppLink::debugLog(const std::string& text) {
    rt::debugLog(text);
}

void MfoAppLink::attach(MyFileObject& so) {
    detach();
    rt::Application* app = rt::Application::tryCurrent();
    if (!app) return;
    MyFileObject* o = &so;
    // The flushes the game makes in its own deactivation handler must already see the
    // object as being deactivated, and a flush after every handler has run must see it as
    // done; so the first mark goes before everyone and the second after everyone.
    subs_.push_back(app->listenDeactivate([o] { o->activationFlg = 1; }, INT_MAX));
    subs_.push_back(app->listenDeactivate([o] { o->activationFlg = 2; }, INT_MIN));
    subs_.push_back(app->listenActivate([o] { o->activationFlg = 0; }, 99));
    subs_.push_back(app->listenExit([o] { o->exitFlg = 1; }, INT_MAX));
}

void MfoAppLink::detach() {
    // An application that has gone took the listeners with it; the handles only forget them.
    subs_.clear();
}

}  // namespace ravu
