/*
 * Builds the title layout, wires its three touch targets and sends a tap either straight to the
 * game or through the opening first. The stored shokaiKidou stays 0 until a first opening has
 * ended, while shokaiKidouFlg marks a play begun by such a tap, so that openningEnd can tell it
 * from a replay.
 */
#include "shell/HomeScene.h"

#include "common/MainBase.h"
#include "common/Openning.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "save/MyFileObject.h"

namespace ravu {

HomeScene::HomeScene(MainBase& m) : main(m), so(m.so) {
    mc = main.assets().makeLayout("HomeScene");
    main.sound.setMainSound(MainSound::MEMORY);

    // The buttons stay at the bottom edge of taller screens.
    const double below = (main.settings.displaynHeight - main.settings.stageHeight) / 2.0;
    // With a visible height of 1136 and a stage of 960, below is 88.
    mc->require("jisha_btn")->y += below;
    mc->require("play_btn")->y += below;

    listen("_touch", &HomeScene::touchStart);
    listen("play_btn", &HomeScene::replay);
    listen("jisha_btn", &HomeScene::jishaStart);

    // The replay is offered once the opening has been seen.
    mc->require("play_btn")->visible = so->data.intOf(keys::shokaiKidou) != 0;
}

HomeScene::~HomeScene() {
    _remove();
}

void HomeScene::listen(const char* name, void (HomeScene::*handler)()) {
    // The handler captures this, so its subscription is held in listeners_, which _remove()
    // clears.
    listeners_.push_back(mc->require(name)->listen(
        rt::EventType::Press, [this, handler](rt::PointerEvent&) { (this->*handler)(); }));
}

void HomeScene::_start() {
    if (auto cover = mc->child("loading")) cover->removeFromParent();
}

void HomeScene::touchStart() {
    if (so->data.intOf(keys::shokaiKidou) == 0) {
        shokaiKidouFlg = 1;
        // No click here: the opening's own chime opens it.
        playOpenning();
        return;
    }
    main.sound.clickSE();
    main.toRavun();
}

void HomeScene::replay() {
    main.sound.clickSE();
    playOpenning();
}

void HomeScene::playOpenning() {
    auto holder = mc->require("op_pop");
    if (!openning) {
        openning = std::make_unique<Openning>(main.assets(), main.sound, [this] { openningEnd(); });
        holder->addChild(openning->mc);
    }
    main.sound.setMainSound(MainSound::SILENCE);
    openning->play();
    holder->visible = true;
}

void HomeScene::openningEnd() {
    // The flag is stored only now, so an opening cut short by the end of the process plays again
    // next time. op_pop stays visible here, since the requested switch removes the whole scene.
    if (shokaiKidouFlg == 1) {
        so->data.set(keys::shokaiKidou, 1);
        so->flush();
        main.toRavun();
        return;
    }
    mc->require("op_pop")->visible = false;
    main.sound.setMainSound(MainSound::MEMORY);
}

void HomeScene::jishaStart() {
    main.sound.clickSE();
    main.banners.call_appJisha_start();
    main.appTashaStart();
}

// Main's remove hook calls this and the destructor calls it again. openning stays set in between,
// so its own _remove() must bear a second call.
void HomeScene::_remove() {
    listeners_.clear();
    if (openning) {
        openning->mc->removeFromParent();
        openning->_remove();
    }
}

}  // namespace ravu
