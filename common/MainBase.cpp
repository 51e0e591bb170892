/*
 * Gives scenes the asset library and applies and saves the sound setting.
 */
#include "common/MainBase.h"

#include "data/Tables.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "save/MyFileObject.h"

namespace ravu {

MainBase::MainBase(rt::Application& application) : app(application) {}
// Defined here because deleting _tables needs the complete Tables type.
MainBase::~MainBase() = default;

rt::AssetLibrary& MainBase::assets() const {
    return *app.ports().assets;
}

// --- sound ---

void MainBase::soundSet(int chudan) {
    // Only soundNg is stored, so chudan silences without changing the saved setting.
    sound.setLevels(soundNg == 0 && chudan == 0);
    so->data.set(keys::soundNg, soundNg);
    so->flush();
}

}  // namespace ravu
