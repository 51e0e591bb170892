#include "field_scene/RavunScene.h"

#include "common/MainBase.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Node.h"

namespace ravu {

RavunScene::RavunScene(MainBase& m) : main(m), mc(m.app.ports().assets->makeLayout("RavunScene")) {
    // Coming from the opening, its field music simply carries on.
    main.setMainSound(MainSound::FIELD);
}

void RavunScene::_start() {
    if (auto cover = mc->child("loading")) cover->removeFromParent();
}

}  // namespace ravu
