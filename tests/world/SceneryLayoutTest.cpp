// Where the scenery of each field stands: at every level of every field, the pieces its
// target slots hold and the decorations it shows keep clear of each other, and of the places
// where members gather (the village's fire place, the boats' moorings).
#include <string>
#include <vector>

#include "WorldFixture.h"

namespace ravu::test {
namespace {

struct Piece {
    std::string name;
    rt::Box box;  // in the field's space
};

class SceneryLayout : public WorldFixture {
  protected:
    std::vector<Piece> pieces(int f) {
        rt::Clip& field = *map().field[f];
        std::vector<Piece> out;
        for (int s = 1; s <= 9; ++s) {
            auto slot = field.require("target" + std::to_string(s));
            if (slot->numChildren() == 0) continue;
            if (auto b = slot->bounds(&field)) out.push_back({slot->name(), *b});
        }
        for (const char* deco :
             {"stone", "island", "magma", "kaseki1", "kaseki2", "kaseki3", "volcanic", "sphinx1",
              "sphinx2", "pyramid1", "pyramid2", "lake"}) {
            auto n = field.find(deco);
            if (n && n->visible)
                if (auto b = n->bounds(&field)) out.push_back({deco, *b});
        }
        return out;
    }
    // Where a member at a gathering place stands, with the room its picture takes.
    static rt::Box around(const rt::Node& slot, double spread, double w, double h) {
        return {slot.x - spread - w / 2, slot.y - spread - h / 2, 2 * spread + w, 2 * spread + h};
    }
    static double overlap(double a0, double a1, double b0, double b1) {
        return std::min(a1, b1) - std::max(a0, b0);
    }
};

TEST_F(SceneryLayout, PiecesKeepClearOfEachOtherAtEveryLevel) {
    setDevelopmentLevel(50);
    build();
    // A person is drawn half size: 40 by 48 units round its position.
    const double personW = 40, personH = 48;
    for (int f = 1; f <= 9; ++f) {
        const auto& levels = app->_tables->allFieldInstanceArray[f];
        for (size_t level = 1; level < levels.size(); ++level) {
            for (int s = 0; s <= 9; ++s) map().fieldInstanceShuruiArray[f][s] = levels[level][s];
            map()._MapInstanceReCreate();
            std::vector<Piece> all = pieces(f);
            rt::Clip& field = *map().field[f];
            // Villagers sit round the fire within 30 units of it, in front and behind.
            if (f == VILLAGE)
                all.push_back(
                    {"fire place", around(*field.require("target7"), 30, personW, personH)});
            // The lake boat and the sea boat rock up to 12 units right of their moorings.
            auto mooring = [&](const char* slot) {
                rt::Box b = around(*field.require(slot), 0, 80, 52);
                b.w += 12;
                all.push_back({std::string("mooring ") + slot, b});
            };
            if (f == 9) mooring("target1");
            if (f == 6)
                for (const char* slot : {"target7", "target8", "target9"}) mooring(slot);
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    const Piece &a = all[i], &b = all[j];
                    // The fire stands on its place and the lake's boat on the lake; the sea
                    // boat's moorings are slots that hold a palm and seaweed of their own.
                    if ((a.name == "target7" && b.name == "fire place") ||
                        (a.name == "lake" && b.name == "mooring target1") ||
                        (f == 6 && b.name == "mooring " + a.name))
                        continue;
                    const double dx = overlap(a.box.x, a.box.right(), b.box.x, b.box.right());
                    const double dy = overlap(a.box.y, a.box.bottom(), b.box.y, b.box.bottom());
                    EXPECT_FALSE(dx > 2 && dy > 2)
                        << "field " << f << " level " << level << ": " << a.name << " and "
                        << b.name << " overlap by " << dx << " x " << dy << " (" << a.box.x << ", "
                        << a.box.y << " / " << b.box.x << ", " << b.box.y << ")";
                }
        }
    }
}

}  // namespace
}  // namespace ravu::test
