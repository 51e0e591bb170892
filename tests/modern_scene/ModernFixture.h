#pragma once
// The game on the headless host, taken from the title screen straight into the modern scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "modern_scene/ModernScene.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Text.h"
#include "save/RecordKeys.h"
#include "tests/shell/ShellFixture.h"

namespace ravu {

class ModernFixture : public ShellFixture {
  protected:
    // Starts the game with these record values and opens the scene in this pattern.
    void open(int patern, const std::function<void(Record&)>& change = {}) {
        storeBeforeStart([&](Record& r) {
            r.set(keys::shokaiKidou, 1);
            if (change) change(r);
        });
        start();
        ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
        toModern(patern);
    }
    void toModern(int patern) {
        main->toModern(patern);
        ASSERT_GT(framesUntilStarted("ModernScene.loading"), 0);
        sound().clear();
    }
    ModernScene& scene() { return *main->modernScene; }

    std::string textOf(std::string_view path) {
        auto text = host->root().find<rt::Text>(path);
        return text ? text->text() : "<no text " + std::string(path) + ">";
    }
    // The asset name of the one picture in a holder ("" when it is empty).
    std::string pictureIn(std::string_view path) {
        auto holder = host->root().require(path);
        if (holder->numChildren() != 1) return "";
        return holder->childAt(0)->name();
    }
    std::shared_ptr<const rt::Image> imageIn(std::string_view path) {
        auto holder = host->root().require(path);
        auto picture = std::dynamic_pointer_cast<rt::Picture>(holder->childAt(0));
        return picture ? picture->image() : nullptr;
    }
    bool shown(std::string_view path) { return host->root().require(path)->visible; }
    int flushes() { return main->so->data.intOf(keys::savelastIterator); }
    // The effects played since the last look, in order, by name.
    std::string effects() {
        std::string names;
        for (const auto& p : sound().played()) {
            if (p->name().ends_with("Sound") && p->plays() == 1 && p->name() != "EndingSound")
                names += (names.empty() ? "" : " ") + p->name();
        }
        sound().clear();
        return names;
    }
};

}  // namespace ravu
