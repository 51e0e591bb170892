#include "tools/checks/Monkey.h"

#include <cmath>
#include <exception>
#include <functional>

#include "common/MyUtil.h"
#include "field_scene/RavunScene.h"
#include "modern_scene/ModernScene.h"
#include "runtime/display/Node.h"
#include "runtime/display/Stage.h"
#include "save/MyFileObject.h"
#include "save/Record.h"

namespace ravu {

Monkey::Monkey(GameRig& rig, const Options& options)
    : rig_(rig), opt_(options), watch_(rig.folder()), rng_(options.seed) {
    watch_.readFlushesEvery(opt_.readFlushesEvery);
    watch_.usePrices(&tables_);
    rig_.onCopyWritten([this] { watch_.copyWritten(rig_.record()); });
}

// A saved game such as a player may have left: any level, any money, any point of the first
// start and of the month, some items bought.
void Monkey::randomSave() {
    // The damaged copies are not the game's doing: nobody reads them back as they land.
    rig_.onCopyWritten(nullptr);
    MyFileObject::resetProcess();
    rig_.startProcess();  // a first start lays out the store
    Record& r = rig_.record();
    // The top level often, so that the ending and its replay in the diary come up.
    const int level = pick(0, 4) == 0 ? 50 : pick(1, 50);
    r.set(keys::growLv, level);
    r.set(keys::growExp, std::floor(tables_.levelUpTableArray.at(level) * uniform(0, 1.2)));
    r.set(keys::money, std::floor(std::pow(10.0, uniform(0, 11.5))));
    r.set(keys::shokaiKidou, pick(0, 2));
    r.set(keys::oddWeek, pick(0, 4));
    r.set(keys::oddMonth, pick(1, 500));
    r.set(keys::endingPlayFlg, level == 50 ? pick(0, 1) : 0);
    for (RecordKey key : {keys::FoodKaihouArray, keys::GoodsKaihouArray, keys::MechaKaihouArray,
                          keys::BookKaihouArray})
        for (int n = 1; n <= 12; ++n)
            if (pick(0, 3) == 0) r[key].at(n) = pick(1, 3);
    r[keys::fieldLvArray] = Value::array(10, 0);
    for (int f = 0; f <= 9; ++f) r[keys::fieldLvArray].at(f) = tables_.fldLvArray.at(level)[f];
    if (uniform(0, 1) < opt_.damagedSaves) damage(r);
    rig_.main().so->flush();
    rig_.endProcess();
    rig_.onCopyWritten([this] { watch_.copyWritten(rig_.record()); });
}

// A saved game as a broken device, an old version or a hand edit may leave it: about a third
// of the keys missing or wrong, the start-up must put it right before anything reads it.
void Monkey::damage(Record& r) {
    ++actions_["(a damaged saved game)"];
    for (RecordKey key : keys::all) {
        if (pick(0, 2) != 0) continue;
        const int how = pick(0, 9);
        if (how == 0) {
            r.erase(key);  // nothing at the title holds an entry
            continue;
        }
        const Value& now = r.get(key);
        if (!now.isArray() || how > 6) {
            r.set(key, junk());
            continue;
        }
        Value list = now;
        const int n = static_cast<int>(list.size());
        if (how <= 2)
            list.items().resize(static_cast<std::size_t>(pick(0, n - 1)));
        else if (how <= 4)
            list.items().resize(list.size() + static_cast<std::size_t>(pick(1, 40)), Value(1));
        for (Value& entry : list.items())
            if (pick(0, 3) == 0) entry = junk();
        r.set(key, list);
    }
}

Value Monkey::junk() {
    switch (pick(0, 11)) {
        case 0:
            return std::nan("");
        case 1:
            return INFINITY;
        case 2:
            return -INFINITY;
        case 3:
            return -std::floor(std::pow(10.0, uniform(0, 12)));
        case 4:
            return std::pow(10.0, uniform(9, 308));
        case 5:
            // Around the powers of two where integer types end.
            return std::ldexp(1.0, pick(31, 64)) + pick(-2, 2);
        case 6:
            return uniform(-5, 60);
        case 7:
            return "たくさん";
        case 8:
            return std::to_string(pick(-10, 100));  // a number written as a text
        case 9:
            return pick(0, 1) ? "NaN" : "-Infinity";
        case 10:
            return Value::array(static_cast<std::size_t>(pick(0, 3)), Value(pick(-5, 5)));
        default:
            return nullptr;
    }
}

void Monkey::check(const std::string& what) {
    // The cap matters because frames() goes on to the end of its batch after a fault, and a
    // lasting fault would be added again at each frame.
    for (const std::string& f : watch_.check(rig_.record()))
        if (faults_.size() < 20)
            faults_.push_back("seed " + std::to_string(opt_.seed) + ", action " +
                              std::to_string(actionNo_) + " (" + what + "), frame " +
                              std::to_string(frames_) + ": " + f);
}

void Monkey::frames(int n) {
    for (int k = 0; k < n; ++k) {
        rig_.host().stepFrames(1);
        ++frames_;
        check("a frame");
    }
    // Noted once per batch, even for a batch of 0 frames.
    noteScreen();
}

// Counts one base screen per call plus whatever pop-ups are on the screen: the field with its
// tutorial open raises both "field" and "RavunScene.tutorial_pop".
void Monkey::noteScreen() {
    Main& m = rig_.main();
    std::string s = m.homeScene    ? "title"
                    : m.ravunScene ? "field"
                    : m.modernScene
                        ? (m.modernScene->patern == ModernScene::DIARY ? "diary" : "encyclopedia")
                        : "other";
    for (const char* pop :
         {"HomeScene.op_pop", "RavunScene.tutorial_pop", "RavunScene.nextMonth_pop",
          "RavunScene.zouka_pop", "RavunScene.rankup_pop", "RavunScene.whiteOut",
          "RavunScene.ed_pop", "RavunScene.movie_pop", "RavunScene._multiArea.ItemMenu.kounyu_pop",
          "RavunScene._multiArea.periodMenu", "ModernScene.items_page", "ModernScene.reactionPage",
          "ModernScene.diary_carnelPage", "ModernScene.diary_page", "ModernScene.op_pop",
          "ModernScene.ed_pop"}) {
        if (rig_.onScreen(pop)) ++screens_[pop];
    }
    // The application's pop-ups and the ad overlays, by name.
    for (const char* layer : {"popups", "overlays"}) {
        auto n = rig_.node(layer);
        if (!n) continue;
        for (const auto& c : n->children()) {
            const std::string path = std::string(layer) + "." + c->name();
            if (!c->name().empty() && rig_.onScreen(path)) ++screens_[path];
        }
    }
    ++screens_[s];
}

// A random visible node on the stage, a button or a pop-up most of the time.
rt::Node* Monkey::randomNode(bool interactiveOnly) {
    std::vector<rt::Node*> found;
    const rt::Stage& stage = rig_.host().stage();
    std::function<void(rt::Node&)> walk = [&](rt::Node& n) {
        // A hidden node hides its whole subtree, so its children are not visited.
        if (!n.visible) return;
        auto box = n.bounds(&stage);
        // Partial overlap is enough: a box at x = -20 with width 50 reaches 30 and counts. A node
        // without a box is passed over, but its children are still walked.
        const bool onScreen = box && box->w > 0 && box->h > 0 && box->x + box->w > 0 &&
                              box->x < 640 && box->y + box->h > 0 && box->y < 960;
        const bool interactive =
            n.hasEventListener(rt::EventType::Press) || n.hasEventListener(rt::EventType::Release);
        if (onScreen && (!interactiveOnly || interactive)) found.push_back(&n);
        for (const auto& c : n.children()) walk(*c);
    };
    walk(rig_.host().stage());
    // Without this the draw below would run from 0 to -1.
    if (found.empty()) return nullptr;
    return found[static_cast<std::size_t>(pick(0, static_cast<int>(found.size()) - 1))];
}

void Monkey::act() {
    ++actionNo_;
    rt::HeadlessHost& h = rig_.host();
    const double roll = uniform(0, 100);
    auto pointIn = [&](rt::Node* n) {
        auto box = n->bounds(&h.stage());
        return rt::Point{box->x + uniform(0, box->w), box->y + uniform(0, box->h)};
    };
    std::string what;
    if (roll < 33) {
        what = "frames";
        frames(pick(1, 40));
    } else if (roll < 35) {
        // The period menu leads to the modern era: a button among dozens, so it gets its own
        // share of the taps to be reached often, and so do the diary's pages.
        what = "period menu";
        const std::string menu = "RavunScene._multiArea.periodMenu";
        if (rig_.field() && !rig_.onScreen(menu) && rig_.onScreen("RavunScene.period_btn")) {
            h.tryTap("RavunScene.period_btn");
            frames(1);  // the field carries out its taps at the start of a frame
        }
        if (rig_.onScreen(menu)) h.tryTap(menu + (pick(0, 1) ? "._history" : "._zukan"));
        // The diary's last page, where the ending's replay is, lies five pages on.
        const std::string next = "ModernScene.diary_carnelPage.next_btn";
        for (int k = 0; k < 5 && rig_.main().modernScene && rig_.onScreen(next); ++k)
            h.tryTap(next);
    } else if (roll < 60) {
        what = "tap on a button";
        if (rt::Node* n = randomNode(roll < 55)) {
            const rt::Point p = pointIn(n);
            h.tap(p.x, p.y);
            // The field carries out a tap at the start of the next frame: the next button
            // (the shop's icon, the use button) is there only then.
            if (rig_.field()) frames(1);
        }
    } else if (roll < 70) {
        what = "tap anywhere";
        h.tap(uniform(-50, 690), uniform(-50, 1010));
    } else if (roll < 78) {
        what = "drag";
        h.press(uniform(0, 640), uniform(0, 960));
        for (int k = pick(1, 8); k > 0; --k) {
            h.move(uniform(-100, 740), uniform(-100, 1060));
            frames(pick(0, 3));
        }
        if (pick(0, 4) == 0) {
            what = "drag and leave";
            h.pointerLeave();
        } else {
            h.release(uniform(0, 640), uniform(0, 960));
        }
    } else if (roll < 81) {
        what = "press";
        h.press(uniform(0, 640), uniform(0, 960));
        pressed_ = true;
    } else if (roll < 84) {
        what = "release";
        h.release(uniform(0, 640), uniform(0, 960));
        pressed_ = false;
    } else if (roll < 86) {
        what = "leave";
        h.pointerLeave();
    } else if (roll < 89) {
        what = "pinch";
        for (int k = pick(1, 6); k > 0; --k) {
            h.zoom(uniform(0.5, 1.8), uniform(0, 640), uniform(0, 960));
            frames(pick(0, 2));
        }
    } else if (roll < 92) {
        what = "wheel";
        h.zoom(pick(0, 1) ? 1.1 : 1 / 1.1, uniform(0, 640), uniform(0, 960));
    } else if (roll < 97) {
        what = "short absence";
        rig_.leaveFor(static_cast<std::int64_t>(uniform(0, 899'000)));
    } else if (roll < 99) {
        what = "long absence";
        rig_.leaveFor(static_cast<std::int64_t>(uniform(900'000, 72'000'000)));
    } else if (roll < 99.6) {
        what = "deactivated twice";
        h.deactivate();
        h.deactivate();
        h.advanceMs(static_cast<std::int64_t>(uniform(0, 2'000'000)));
        h.activate();
        h.activate();
    } else if (roll < 99.8) {
        what = "closed game";
        rig_.endProcess();
        rig_.startProcess(static_cast<std::int64_t>(uniform(0, 100'000'000)));
        watch_.newProcess();
    } else {
        what = "another saved game";
        rig_.endProcess();
        randomSave();
        rig_.startProcess();
        watch_.forget();
    }
    ++actions_[what];
    check(what);
}

bool Monkey::run() {
    MyUtil::seed(static_cast<unsigned>(opt_.seed));
    randomSave();
    rig_.startProcess();
    check("the start");
    long reported = 0;
    // The frame count is tested between actions, so a batch may overshoot: from 999 of 1000 a
    // batch of 40 ends at 1039.
    while (frames_ < opt_.frames && faults_.empty()) {
        // Measured from the last report: with reportEvery at 100, a report at 130 puts the next at
        // 230 or later.
        if (opt_.report && opt_.reportEvery > 0 && frames_ - reported >= opt_.reportEvery) {
            reported = frames_;
            opt_.report(frames_);
        }
        try {
            act();
        } catch (const std::exception& e) {
            // An exception becomes a fault and so ends the loop. One thrown by the set-up above
            // leaves run() instead.
            faults_.push_back("seed " + std::to_string(opt_.seed) + ", action " +
                              std::to_string(actionNo_) + ": " + e.what());
        }
    }
    return faults_.empty();
}

}  // namespace ravu
