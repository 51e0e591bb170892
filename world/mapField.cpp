/*
 * Builds the nine-field map, fills it with scenery and members from the saved field levels, and
 * handles panning, picking up and dropping. Levels choose table rows, rows give object numbers for
 * the target slots and member counts, and members are only ever added. A press marks the members
 * under the pointer as held, drags shift those members, and the release judges where everyone
 * stands before clearing the marks. Field and member positions share the map's local coordinates,
 * so pointer positions are converted from the stage first.
 */
#include "world/mapField.h"

#include <cmath>
#include <string>

#include "common/MainBase.h"
#include "data/Tables.h"
#include "runtime/app/Application.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"
#include "save/MyFileObject.h"
#include "save/RecordKeys.h"
#include "world/Human.h"
#include "world/StageParts.h"

namespace ravu {

namespace {

// Field 1 keeps within these limits of the map; the whole map moves with it.
constexpr double kPanMinX = -1460, kPanMaxX = 850;
constexpr double kPanMinY = -1371, kPanMaxY = 1035;
// A press released sooner than this is a tap on whoever it picked up.
constexpr double kTapMs = 200;

// Parts of the field clips that stay hidden until an object number reveals them.
struct Decoration {
    // Index into the field array, so the part is looked up inside that field's clip.
    int field;
    const char* name;
};
constexpr Decoration kDecorations[] = {
    {VOLCANO, "magma"},    {VOLCANO, "kaseki1"}, {VOLCANO, "kaseki2"}, {VOLCANO, "kaseki3"},
    {VOLCANO, "volcanic"}, {SEA, "island"},      {DESERT, "sphinx1"},  {DESERT, "sphinx2"},
    {DESERT, "pyramid1"},  {DESERT, "pyramid2"}, {FOREST, "lake"},     {HUNT, "stone"},
};

}  // namespace

mapField::mapField(StageParts& stage) : parentMC(stage), main(stage.main) {
    mc = main.assets().makeLayout("mapField");
    for (int f = 1; f <= kFields; ++f)
        field[f] = mc->require<rt::Clip>("field" + std::to_string(f));
    // Must run before field_reload: placeObject only reveals these parts, so hiding them
    // afterwards would lose what the levels had opened.
    hideDecorations();
    for (int f = 1; f <= kFields; ++f) defaultXYArray[f] = {field[f]->x, field[f]->y};
    field_reload();
    if (auto swipeArea = mc->find<rt::Clip>("swipeArea")) {
        swipeArea->gotoAndStop(1);
        swipeArea->alpha = 1;
        swipeArea->visible = true;
        mc->bringToFront(*swipeArea);
    }
    // Repeating the pass made by field_reload adds no duplicates, because each slot is emptied
    // before it is filled.
    _MapInstanceReCreate();
    dayChange();
}

// Defined here because the header only forward-declares Human, and destroying the unique_ptr
// members needs the complete type.
mapField::~mapField() = default;

void mapField::hideDecorations() {
    for (const Decoration& d : kDecorations) {
        auto node = field[d.field]->require(d.name);
        node->visible = false;
        if (auto clip = std::dynamic_pointer_cast<rt::Clip>(node)) clip->stop();
    }
}

void mapField::play_loop() {
    for (int f = 1; f <= kFields; ++f)
        for (const auto& h : humanArray[f]) h->play_loop();
}

void mapField::dayChange() {
    for (int f = 1; f <= kFields; ++f)
        for (const auto& h : humanArray[f]) h->dayChangeMotion();
}

void mapField::field_reload() {
    const Tables& tables = *main._tables;
    const auto& levels = main.so->data.get(keys::fieldLvArray);
    for (int f = 1; f <= kFields; ++f) {
        const auto& rows = tables.allFieldInstanceArray[f];
        // A level beyond the field's table is read as its highest one.
        const int highest = static_cast<int>(rows.size()) - 1;
        // With six rows, a saved level of 8 becomes 5 and a negative one becomes 0, which hides
        // the field.
        ACTION_LV_ARRAY[f] = std::clamp(levels.at(static_cast<std::size_t>(f)).toInt(), 0, highest);
        field[f]->visible = ACTION_LV_ARRAY[f] != 0;
        const auto& row = rows[ACTION_LV_ARRAY[f]];
        for (int s = 0; s <= 9; ++s) fieldInstanceShuruiArray[f][s] = row[s];
    }
    _MapInstanceReCreate();
    for (int f = 1; f <= kFields; ++f) {
        const int count = tables.allFieldHumanArray[f][ACTION_LV_ARRAY[f]];
        // Numbering goes on from the present population: with 3 members and a count of 5, numbers
        // 3 and 4 are created. A lower count adds and removes nobody.
        for (int no = HUM_NUM_ARRAY[f]; no < count; ++no) {
            humanArray[f].push_back(std::make_unique<Human>(*this, no, f, ACTION_LV_ARRAY[f]));
            mc->addChild(humanArray[f].back()->mc);
        }
        HUM_NUM_ARRAY[f] = std::max(HUM_NUM_ARRAY[f], count);
    }
}

void mapField::_MapInstanceReCreate() {
    for (int f = 1; f <= kFields; ++f)
        for (int s = 1; s <= 9; ++s) placeObject(f, s, fieldInstanceShuruiArray[f][s]);
}

// Some numbers fill the slot with a clip or picture; others reveal fixed parts of a particular
// field, whichever field the slot belongs to. Nothing here hides a revealed part again, so it
// stays visible even if the number later changes.
void mapField::placeObject(int fieldNo, int slot, int objectNo) {
    rt::AssetLibrary& assets = main.assets();
    auto target = field[fieldNo]->require("target" + std::to_string(slot));
    target->removeChildren();
    auto reveal = [this](int f, const char* name) { field[f]->require(name)->visible = true; };
    auto putClip = [&](const char* name, double scale) {
        auto clip = assets.makeClip(name);
        clip->scaleX = clip->scaleY = scale;
        target->addChild(clip);
    };
    switch (objectNo) {
        case 0:
            return;
        case 2:
            return putClip("Fire", 2);
        case 21:
            return reveal(HUNT, "stone");
        case 23:
            return reveal(SEA, "island");
        case 25:
            reveal(DESERT, "sphinx1"), reveal(DESERT, "sphinx2");
            return;
        case 26:
            reveal(DESERT, "pyramid1"), reveal(DESERT, "pyramid2");
            return;
        case 27:
            return reveal(FOREST, "lake");
        case 29:
            return putClip("X-Tree", 0.8);
        case 30: {
            for (const char* name : {"magma", "kaseki1", "kaseki2", "kaseki3", "volcanic"})
                reveal(VOLCANO, name);
            // hideDecorations stopped this clip, so it has to be started again once shown.
            field[VOLCANO]->require<rt::Clip>("volcanic")->play();
            return;
        }
        case 33:
            return putClip("Windmill", 0.5);
        case 36:
            return putClip("SeaWeed", 0.8);
        default: {
            auto picture = assets.makePicture("Object" + std::to_string(objectNo));
            const double scale = objectNo == 1 ? 0.8 : 0.4;
            picture->scaleX = picture->scaleY = scale;
            // Centres the picture on the slot using its scaled size: 200 wide at scale 0.4 is
            // drawn 80 wide, so x is -40.
            picture->x = -picture->pictureWidth() * scale / 2;
            picture->y = -picture->pictureHeight() * scale / 2;
            target->addChild(picture);
        }
    }
}

double mapField::mapScale() const {
    return mc->scaleX;
}

// The step is shortened so that field 1 lands exactly on a limit. From x = 800, dx = -100 would
// reach 900, so dx becomes -50 and the field stops at 850. Every field and member then shifts by
// that same step, which keeps their relative positions.
void mapField::_move(double dx, double dy) {
    const rt::Node& reference = *field[ROCK];
    if (reference.x - dx >= kPanMaxX) dx = reference.x - kPanMaxX;
    if (reference.x - dx <= kPanMinX) dx = reference.x - kPanMinX;
    if (reference.y - dy >= kPanMaxY) dy = reference.y - kPanMaxY;
    if (reference.y - dy <= kPanMinY) dy = reference.y - kPanMinY;
    for (int f = 1; f <= kFields; ++f) {
        field[f]->x -= dx;
        field[f]->y -= dy;
        defaultXYArray[f] = {field[f]->x, field[f]->y};
    }
    for (int f = 1; f <= kFields; ++f)
        for (const auto& h : humanArray[f]) {
            h->setXY(h->x() - dx, h->y() - dy);
            // The target point moves with the map too; otherwise the pan would change its distance
            // from the member.
            h->nextX -= dx;
            h->nextY -= dy;
            h->_moveXYUpdate();
        }
}

void mapField::_MouseDown(double stageX, double stageY) {
    if (mouseDownFlg == 1) return;
    parentMC.showZoomSlider(false);
    mouseDownFlg = 1;
    // Press time in milliseconds; _MouseUp measures the tap from it.
    countN = static_cast<double>(main.app.nowMs());
    const rt::Point p = mc->globalToLocal({stageX, stageY});
    click_X = p.x;
    click_Y = p.y;
    // Everyone under the finger is picked up together.
    for (int f = 1; f <= kFields; ++f)
        for (const auto& h : humanArray[f]) {
            if (h->fallFlg == 1) continue;
            // The hit box is centred on the member and includes its edges: at x = 100 and width
            // 40, presses from 80 to 120 count.
            if (std::abs(p.x - h->x()) <= h->width() / 2 &&
                std::abs(p.y - h->y()) <= h->height() / 2)
                h->_hold();
        }
}

void mapField::_swipeHandler(double stageX, double stageY) {
    if (mouseDownFlg != 1) return;
    const rt::Point p = mc->globalToLocal({stageX, stageY});
    const double scale = mapScale();
    // Converted to screen pixels for the threshold below, then divided back for the members. At
    // zoom 0.5, one map unit is half a pixel and waits, while two units move. The early return
    // leaves click_X and click_Y alone, so small movements accumulate.
    const double moveX = (click_X - p.x) * scale;
    const double moveY = (click_Y - p.y) * scale;
    // Less than a pixel on the screen: wait until the movement adds up.
    if (std::abs(moveX) < 1 && std::abs(moveY) < 1) return;
    for (int f = 1; f <= kFields; ++f)
        for (const auto& h : humanArray[f])
            if (h->holdFlg == 1) h->setXY(h->x() - moveX / scale, h->y() - moveY / scale);
    click_X = p.x;
    click_Y = p.y;
}

void mapField::_MouseUp(double, double) {
    if (mouseDownFlg != 1) return;
    parentMC.showZoomSlider(true);
    mouseDownFlg = 0;
    // A release after 199 ms is a tap, after 200 ms it is not.
    const bool tap = static_cast<double>(main.app.nowMs()) - countN < kTapMs;
    for (int f = 1; f <= kFields; ++f)
        for (const auto& h : humanArray[f])
            if (tap && h->holdFlg == 1) h->tapping();
    // Each member is judged against its own field, wherever it was dropped.
    for (int f = 1; f <= kFields; ++f) {
        const rt::Clip& own = *field[f];
        const double halfWidth = own.width() / 2;
        const double halfTop = own.require("_top")->height() / 2;
        for (const auto& h : humanArray[f]) {
            // The sides are tested first, so a member beyond a side and also above the top gets 1,
            // not 2. These tests ignore holdFlg, so members nobody held are judged as well; only
            // _put requires a hold.
            if (h->x() <= own.x - halfWidth || h->x() >= own.x + halfWidth)
                h->fall_standBy(1);
            else if (h->y() <= own.y - halfTop)
                h->fall_standBy(2);
            else if (h->y() >= own.y + halfTop)
                h->fall_standBy(1);
            else if (h->holdFlg == 1)
                h->_put();
        }
    }
    // Cleared last, since both the tap and the drop loops read it. StageParts pans instead of
    // dragging members when no flag is set.
    for (int f = 1; f <= kFields; ++f)
        for (const auto& h : humanArray[f]) h->holdFlg = 0;
}

}  // namespace ravu
