#include "save/MfoAppLink.h"

#include <climits>
#include <cstdio>

#include "save/MyFileObject.h"

#if RAVU_SAVE_WITH_APP
#include "runtime/app/Application.h"
#include "runtime/app/Debug.h"
#endif

namespace ravu {

#if RAVU_SAVE_WITH_APP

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
    app_ = rt::Application::tryCurrent();
    if (!app_) return;
    MyFileObject* o = &so;
    // The flushes the game makes in its own deactivation handler must already see the
    // object as being deactivated, and a flush after every handler has run must see it as
    // done; so the first mark goes before everyone and the second after everyone.
    ids_.push_back(app_->addDeactivateListener([o] { o->activationFlg = 1; }, INT_MAX));
    ids_.push_back(app_->addDeactivateListener([o] { o->activationFlg = 2; }, INT_MIN));
    ids_.push_back(app_->addActivateListener([o] { o->activationFlg = 0; }, 99));
    ids_.push_back(app_->addExitListener([o] { o->exitFlg = 1; }, INT_MAX));
}

void MfoAppLink::detach() {
    if (app_ && rt::Application::tryCurrent() == app_)
        for (auto id : ids_) app_->removeLifecycleListener(id);
    ids_.clear();
    app_ = nullptr;
}

#else

bool MfoAppLink::available() {
    return false;
}
std::shared_ptr<rt::PrivateFolder> MfoAppLink::files() {
    return nullptr;
}
std::shared_ptr<rt::KeyValueStores> MfoAppLink::stores() {
    return nullptr;
}
void MfoAppLink::debugLog(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}
void MfoAppLink::attach(MyFileObject&) {
    app_ = nullptr;
}
void MfoAppLink::detach() {
    app_ = nullptr;
    ids_.clear();
}

#endif

}  // namespace ravu
