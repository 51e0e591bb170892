// Texts the game writes at run time stay inside the frames drawn for them, measured with the
// real fonts: the level text in its pill, every item name in the white-out's summary, the
// encyclopedia's rank labels in their row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Tables.h"
#include "hosts/files/FolderAssetSource.h"
#include "hosts/sdl/SdlTextRasterizer.h"
#include "runtime/app/Application.h"
#include "runtime/app/ManualClock.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Text.h"

namespace ravu {
namespace {

class TextFit : public ::testing::Test {
  protected:
    TextFit() {
        app.ports().text = std::make_shared<rt::SdlTextRasterizer>();
        app.ports().assets = std::make_shared<rt::AssetLibrary>(
            rt::FolderAssetSource::open(rt::FolderAssetSource::defaultDir()));
    }
    std::shared_ptr<rt::Node> layout(const std::string& name) {
        auto n = app.ports().assets->makeLayout(name);
        app.root().addChild(n);
        return n;
    }
    // Where a field's drawn block lies on the stage with this text (outline included).
    static rt::Box block(rt::Text& t, const std::string& text) {
        t.setText(text);
        const rt::Point o = t.textOrigin();
        const rt::Point a = t.localToGlobal(o);
        const rt::Point b = t.localToGlobal({o.x + t.textWidth(), o.y + t.textHeight()});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    static rt::Box box(const rt::Node& n) {
        auto b = n.bounds(nullptr);
        const rt::Point a = n.parent()->localToGlobal({b->x, b->y});
        return {a.x, a.y, b->w, b->h};
    }

    rt::Application app{std::make_shared<rt::ManualClock>()};
};

TEST_F(TextFit, TheLevelTextStaysInsideItsPill) {
    auto scene = layout("RavunScene");
    const rt::Box pill = box(*scene->require("_statusMenu.badge"));
    // The outline copy carries the whole drawn block.
    auto& level = *scene->require<rt::Text>("_statusMenu.level_txt.txt1");
    for (const char* text : {"Lv1", "Lv20", "Lv48", "LvMAX"}) {
        const rt::Box b = block(level, text);
        // Clear of the pill's rounded ends by a few pixels.
        EXPECT_GE(b.x, pill.x + 10) << text;
        EXPECT_LE(b.right(), pill.right() - 10) << text << " from " << b.x << " to " << b.right();
    }
}

TEST_F(TextFit, EveryItemNameFitsItsPlaceInTheWhiteOut) {
    auto whiteOut = layout("RavunWhiteOut");
    const rt::Box panel = box(*whiteOut->require("_result.panel"));
    const Tables tables;
    for (int line = 1; line <= 4; ++line) {
        auto& field = *whiteOut->require<rt::Text>("_result.item" + std::to_string(line) + "_txt");
        // The left column ends before the right column's time icon, the right one inside
        // the panel's face.
        const double end =
            line % 2 ? box(*whiteOut->require("_result.time2")).x - 12 : panel.right() - 30;
        for (int genre = 1; genre <= 4; ++genre)
            for (const std::string& name : tables.nameArray(genre)) {
                if (name.empty()) continue;
                const rt::Box b = block(field, name);
                EXPECT_LE(b.right(), end) << name << " in line " << line << " from " << b.x;
            }
    }
}

TEST_F(TextFit, TheRankLabelsStayInsideTheirRow) {
    auto modern = layout("ModernScene");
    for (int row = 1; row <= 3; ++row) {
        const std::string menu = "items_page._menu" + std::to_string(row);
        // The row's face, without its shadow below.
        const rt::Box face = box(*modern->require(menu + ".panel"));
        for (int rank = 1; rank <= 3; ++rank) {
            auto& label = *modern->require<rt::Text>(menu + ".rank" + std::to_string(rank));
            const rt::Box b = block(label, label.text());
            EXPECT_LE(b.bottom(), face.bottom() - 10) << menu << " rank " << rank;
            EXPECT_GE(b.y, box(*modern->require(menu + ".frame1")).bottom() - 6) << menu;
        }
    }
}

}  // namespace
}  // namespace ravu
