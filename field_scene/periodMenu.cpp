/*
 * Loads the menu's layout and wires two buttons that lead to toModern with 1 or 2.
 */
#include "field_scene/periodMenu.h"

#include "common/MainBase.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Node.h"

namespace ravu {

// Both handlers keep a raw pointer to main, which must outlive them.
periodMenu::periodMenu(MainBase& main) : mc(main.assets().makeLayout("periodMenu")) {
    MainBase* m = &main;
    presses_.add(mc->require("_history"), [m] {
        m->sound.clickSE();
        m->toModern(1);
    });
    presses_.add(mc->require("_zukan"), [m] {
        m->sound.clickSE();
        m->toModern(2);
    });
}

}  // namespace ravu
