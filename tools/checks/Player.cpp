/*
 * Plays the game through its rig with taps and single frames, checking the record after each one
 * and logging progress. play() runs playToTarget(), which alternates a day in playDay() with a
 * possible absence in maybeLeave(). settle() joins the steps: it runs handleOne() until
 * fieldFree() holds, and the code that chooses, buys and drops counts on that, since it uses the
 * field without testing for null. Faults gather in faults_, and once there is one no further day
 * is started.
 */
#include "tools/checks/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "common/ENDING.h"
#include "common/MainBase.h"
#include "common/Openning.h"
#include "data/Tables.h"
#include "field_scene/ItemMenu.h"
#include "field_scene/RavunScene.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "save/Record.h"
#include "shell/HomeScene.h"

namespace ravu {

namespace {

// genre runs from 1 to 4; the blank in slot 0 lets it index the array directly.
const char* genreButton(int genre) {
    static const char* names[] = {"", "food_btn", "goods_btn", "mecha_btn", "book_btn"};
    return names[genre];
}

std::string shop(const std::string& rest) {
    return "RavunScene._multiArea.ItemMenu." + rest;
}

// Counted in passes of settle(), and a pass can run more than one frame, so the limit in frames
// can be higher.
constexpr int kFramesAtRest = 30000;  // a screen that asks for nothing this long is stuck

}  // namespace

Player::Player(GameRig& rig, const Options& options)
    : rig_(rig), opt_(options), watch_(rig.folder()) {
    watch_.readFlushesEvery(opt_.readFlushesEvery);
    // tables_ is declared ahead of watch_, so the pointer stays good for the watch's whole life.
    watch_.usePrices(&tables_);
    // The callback holds this, so the destructor has to clear it and the class must not be copied.
    rig_.onCopyWritten([this] { watch_.copyWritten(rig_.record()); });
}

const Tables& Player::tables() {
    return tables_;
}

void Player::fault(const std::string& what) {
    // Keeps the first twenty, so a fault that comes back on every frame cannot grow the list
    // without end.
    if (faults_.size() >= 20) return;
    const Record& r = rig_.record();
    faults_.push_back("day " + std::to_string(r.intOf(keys::oddMonth)) + ", level " +
                      std::to_string(r.intOf(keys::growLv)) + ", frame " +
                      std::to_string(log_.frames) + ", after " + lastStep_ + ": " + what);
}

// lastStep_ has to be set before the watch is asked, because fault() puts it in the message. The
// trace leaves out plain frames by comparing with the exact text that frame() passes.
void Player::check(const char* after) {
    if (std::getenv("RAVU_CHECKS_TRACE") && std::string(after) != "a frame")
        std::fprintf(stderr, "%ld %s [%s]\n", log_.frames, after, state().c_str());
    lastStep_ = after;
    for (const std::string& f : watch_.check(rig_.record())) fault(f);
}

// Play time is read off the host's clock around the step, not assumed from a frame rate. Absences
// are not part of it; maybeLeave() adds those to awaySeconds.
void Player::frame() {
    const std::int64_t before = rig_.host().clock().nowMs();
    rig_.host().stepFrames(1);
    log_.playSeconds += static_cast<double>(rig_.host().clock().nowMs() - before) / 1000.0;
    ++log_.frames;
    check("a frame");
}

void Player::tap(const std::string& path) {
    rig_.host().tap(path);
    check(path.c_str());
    // On a device the input of a frame comes just before its step, which carries it out.
    frame();
}

void Player::tapAt(double x, double y) {
    rig_.host().tap(x, y);
    check("a tap on the screen");
    frame();
}

// Has to work without a field, since check() can trace while the home screen is up.
std::string Player::state() {
    RavunScene* f = rig_.field();
    if (!f) return "no field";
    return "movieStartFlg " + std::to_string(f->movieStartFlg) + ", dropStartFlg " +
           std::to_string(f->dropStartFlg) + ", AnimationLoopFlg " +
           std::to_string(f->levelUp.AnimationLoopFlg) + ", fadeOutFlg " +
           std::to_string(f->month.fadeOutFlg) + ", nextMonthFlg " +
           std::to_string(f->month.nextMonthFlg) + ", oddWeek " + std::to_string(f->month.oddWeek) +
           ", nextMonthWaitCnt " + std::to_string(f->month.nextMonthWaitCnt) + ", whiteoutCnt " +
           std::to_string(f->month.whiteoutCnt) + ", levelUpedFlg " +
           std::to_string(f->reaction.levelUpedFlg) + ", loopStartFlg " +
           std::to_string(f->loopStartFlg) + ", waitingCnt " + std::to_string(f->month.waitingCnt);
}

// A true result also tells that rig_.field() is not null, which the callers of settle() build on.
// The flags and the pop-ups are both tested, and one of either is enough to keep the player
// waiting.
bool Player::fieldFree() {
    RavunScene* f = rig_.field();
    if (!f || rig_.node("RavunScene.loading")) return false;
    if (f->movieStartFlg != 0 || f->dropStartFlg != 0 || f->levelUp.AnimationLoopFlg != 0 ||
        f->levelUp.edFinishFlg != 0 || f->levelUp.clearedPlayerFlg != 0 ||
        f->month.fadeOutFlg != 0 || f->month.nextMonthFlg != 0)
        return false;
    for (const char* pop : {"RavunScene.tutorial_pop", "RavunScene.nextMonth_pop",
                            "RavunScene.zouka_pop", "RavunScene.rankup_pop", "RavunScene.whiteOut",
                            "RavunScene.ed_pop", "RavunScene.movie_pop", "RavunScene._levelup"})
        if (rig_.shown(pop)) return false;
    // No ad over the controls.
    return rig_.host().reachable("RavunScene.period_btn") &&
           rig_.host().reachable("RavunScene.food_btn");
}

// Taps the close button of an ad overlay when one is up and can be reached.
bool Player::closeOverlay() {
    auto layer = rig_.node("overlays");
    if (!layer || !layer->visible) return false;
    std::vector<std::string> closers;
    // Builds the dotted path of each visible close_btn. A hidden node ends its branch, and a
    // nameless child is skipped because no path could name it.
    std::function<void(const rt::Node&, const std::string&)> walk = [&](const rt::Node& n,
                                                                        const std::string& at) {
        if (!n.visible) return;
        if (n.name() == "close_btn") closers.push_back(at);
        for (const auto& c : n.children())
            if (!c->name().empty()) walk(*c, at + "." + c->name());
    };
    walk(*layer, "overlays");
    // Tapping waits until the walk is over, since a tap steps the game and may change the nodes.
    // For the same reason the call ends after one tap: the other paths may be out of date.
    for (const std::string& path : closers) {
        if (rig_.onScreen(path) && rig_.host().reachable(path)) {
            tap(path);
            return true;
        }
    }
    return false;
}

// Taps the node, or when an overlay covers it closes the overlay or waits a frame.
void Player::tapOrWait(const std::string& path) {
    if (rig_.host().reachable(path)) return tap(path);
    if (!closeOverlay()) frame();
}

// One thing a player does on the screen as it stands, or one frame of waiting.
bool Player::handleOne() {
    // The tests stand in order of precedence. Each way out steps at least one frame, so settle()
    // cannot spin without the game moving on. The result is true on every path, and settle()
    // ignores it.
    Main& m = rig_.main();
    if (m.homeScene) {
        if (rig_.node("HomeScene.loading")) return frame(), true;
        if (m.homeScene->openning && rig_.shown("HomeScene.op_pop")) {
            rt::Clip& clip = *m.homeScene->openning->mc;
            // A clip that stopped short of its last frame is taken to wait for a tap; while it
            // plays, or at its end, stepping is enough.
            if (!clip.isPlaying() && clip.currentFrame() < clip.totalFrames()) tapAt(320, 480);
            return frame(), true;
        }
        tapOrWait("HomeScene._touch");
        return frame(), true;
    }
    RavunScene* f = rig_.field();
    if (!f) return frame(), true;
    if (rig_.node("RavunScene.loading")) {
        if (!closeOverlay()) frame();
        return true;
    }
    // When no overlay can be closed the pass goes on, because a pop-up of the field itself may be
    // what covers the button.
    if (!rig_.host().reachable("RavunScene.period_btn") && closeOverlay()) return frame(), true;
    if (rig_.shown("RavunScene.ed_pop")) {
        log_.endingSeen = true;
        if (f->levelUp.endingMC && !f->levelUp.endingMC->mc->isPlaying()) tapAt(320, 480);
        return frame(), true;
    }
    // The increase pop-up lies over the level pop-up.
    for (const char* closer :
         {"RavunScene.tutorial_pop.close_btn", "RavunScene.zouka_pop.close_btn",
          "RavunScene.nextMonth_pop.close_btn", "RavunScene.whiteOut.ok_btn",
          "RavunScene.rankup_pop"}) {
        // A closer that is still covered is left for a later pass. After one tap the pass ends, so
        // the next pop-up is judged on the screen as it then stands.
        if (rig_.shown(closer) && rig_.host().reachable(closer)) {
            tap(closer);
            return frame(), true;
        }
    }
    if (f->movieStartFlg == 2 && f->reaction.moviePlayCnt > 25 &&
        rig_.shown("RavunScene.movie_pop"))
        tap("RavunScene.movie_pop");
    return frame(), true;
}

bool Player::settle() {
    // noteLevel() runs on each pass, so a level gained while pop-ups are still up is logged with
    // the time it came, not the time the field is free again.
    for (int k = 0; k < kFramesAtRest; ++k) {
        if (fieldFree()) {
            noteLevel();
            return true;
        }
        handleOne();
        noteLevel();
    }
    fault("the game did not come to rest");
    return false;
}

void Player::noteLevel() {
    const int level = rig_.record().intOf(keys::growLv);
    // One row per change. play() starts from lastLevel_ 0, so the first level gets a row too; a
    // jump of two levels between calls gives a single row.
    if (level == lastLevel_) return;
    lastLevel_ = level;
    RavunScene* f = rig_.field();
    log_.levels.push_back({level, rig_.record().intOf(keys::oddMonth), log_.drops, log_.playSeconds,
                           log_.awaySeconds,
                           f ? f->purse.money : rig_.record().numberOf(keys::money),
                           static_cast<double>(tables().MoneySpeedArray.at(level))});
}

// Experience per use is the table value times the rank: 30 at rank 2 gives 60 and beats 50 at rank
// 1. Rank 0 is skipped, and a tie keeps the item met first.
Player::Choice Player::bestUse() {
    RavunScene& f = *rig_.field();
    Choice best;
    for (int g = 1; g <= 4; ++g)
        for (int n = 1; n <= 12; ++n) {
            const int r = f.rankOf(g, n);
            const double e = static_cast<double>(tables().expArray(g).at(n)) * r;
            if (r > 0 && e > best.exp) best = {g, n, r, 0, e};
        }
    return best;
}

// If the best use gives 50, an item worth 30 at rank 1 would give 60 at rank 2, a gain of 10; at a
// price of 200 its ratio is 0.05. In the result exp holds this gain, not the full experience, and
// genre 0 means that no step qualified.
Player::Choice Player::bestPurchase(bool affordableOnly) {
    RavunScene& f = *rig_.field();
    const double best = bestUse().exp;
    const double money = f.purse.money;
    Choice pick;
    double pickRatio = 0;
    for (int g = 1; g <= 4; ++g)
        for (int n = 1; n <= 12; ++n) {
            const int r = f.rankOf(g, n);
            // Rank 3 is the top, so r + 1 below stays within 1 to 3.
            if (r >= 3) continue;
            const double price = tables().costArray(g)[n][r + 1];
            const double gain = static_cast<double>(tables().expArray(g).at(n)) * (r + 1) - best;
            if (gain <= 0 || (affordableOnly && price > money)) continue;
            // Without the money: the cheapest step that helps, the one to save for.
            const double ratio = affordableOnly ? gain / std::max(price, 1.0) : 1.0 / (price + 1);
            if (ratio > pickRatio) {
                pickRatio = ratio;
                pick = {g, n, r + 1, price, gain};
            }
        }
    return pick;
}

void Player::openItem(int genre, int itemNo) {
    RavunScene& f = *rig_.field();
    if (!f.itemMenu || f.ItemPageNo != genre) tap(std::string("RavunScene.") + genreButton(genre));
    // Thrown because the taps that follow need the shop. play() turns it into a fault, while
    // openShopItem() passes it on to its caller.
    if (!rig_.field()->itemMenu)
        throw std::runtime_error("the shop did not open (" + state() + ")");
    tap(shop("icon" + std::to_string(itemNo)));
    frame();  // the buy button lights on the next frame
}

bool Player::buy(const Choice& c) {
    RavunScene& f = *rig_.field();
    const int before = f.rankOf(c.genre, c.itemNo);
    openItem(c.genre, c.itemNo);
    tap(shop("kounyu_pop.rankUp_btn"));
    // Without this test a purchase that failed would be chosen again and again by the loop in
    // playDay().
    if (rig_.field()->rankOf(c.genre, c.itemNo) != before + 1) {
        fault("a purchase of " + tables().nameArray(c.genre).at(c.itemNo) + " did not go through");
        return false;
    }
    log_.purchases.push_back({rig_.record().intOf(keys::oddMonth),
                              rig_.record().intOf(keys::growLv), c.genre, c.itemNo, c.rank, c.price,
                              tables().nameArray(c.genre).at(c.itemNo)});
    return settle();
}

bool Player::dropBest() {
    const Choice use = bestUse();
    openItem(use.genre, use.itemNo);
    tap(shop("kounyu_pop.ok_btn"));
    // Read before settle(), which waits for the flag to return to 0. The field was at rest when
    // the item was opened, so a 1 here comes from this use.
    if (rig_.field()->dropStartFlg != 1) {
        fault("the use button dropped nothing");
        return false;
    }
    ++log_.drops;
    return settle();
}

bool Player::playDay() {
    const int day = rig_.record().intOf(keys::oddMonth);
    if (opt_.sabotage) opt_.sabotage(rig_, day);
    while (rig_.record().intOf(keys::oddMonth) == day) {
        if (!settle()) return false;
        // Chosen afresh after each purchase, since the money and the best use may both have
        // changed. The loop ends because each purchase lifts a rank and ranks stop at 3.
        for (Choice c = bestPurchase(true); c.genre; c = bestPurchase(true))
            if (!buy(c)) return false;
        if (!dropBest()) return false;
        if (lastLevel_ >= opt_.targetLevel) break;
    }
    return settle();
}

void Player::maybeLeave(double dayPlaySeconds) {
    RavunScene& f = *rig_.field();
    const Choice next = bestPurchase(false);
    if (!next.genre || next.price <= f.purse.money) return;
    const double speed = f.purse.addCoin;
    // Being 5000 short at a speed of 20 takes 250 seconds of play. If the day took 200, the player
    // leaves for 250 * 10 + 10 = 2510 seconds. The floor of 1 avoids dividing by zero.
    const double inPlay = (next.price - f.purse.money) / std::max(speed, 1.0);
    if (inPlay <= dayPlaySeconds) return;
    // Away, money comes at a tenth of the rate, once per started ten seconds, for at most ten
    // hours.
    const std::int64_t seconds =
        std::min<std::int64_t>(10 * 3600, static_cast<std::int64_t>(std::ceil(inPlay * 10)) + 10);
    ++log_.absences;
    log_.awaySeconds += static_cast<double>(seconds);
    // absences was raised just above, so with restartEvery at 3 the third, sixth and ninth close
    // the game. Zero turns restarts off.
    if (opt_.restartEvery > 0 && log_.absences % opt_.restartEvery == 0) {
        ++log_.restarts;
        rig_.endProcess();
        rig_.startProcess(seconds * 1000);
        watch_.newProcess();
        check("a new process");
    } else {
        rig_.leaveFor(seconds * 1000);
        check("coming back");
    }
}

bool Player::play() {
    try {
        playToTarget();
    } catch (const std::exception& e) {
        // The log keeps what was gathered up to the exception.
        fault(e.what());
    }
    return faults_.empty();
}

void Player::playToTarget() {
    rig_.startProcess();
    check("the start");
    lastLevel_ = 0;
    if (!settle()) return;
    int days = 0;
    while (lastLevel_ < opt_.targetLevel && days < opt_.maxDays && faults_.empty()) {
        const double playBefore = log_.playSeconds;
        if (!playDay()) break;
        ++days;
        RavunScene& f = *rig_.field();
        // Unless the target level cut the day short, the record has already turned, so the row
        // carries the number of the day about to start.
        log_.days.push_back({rig_.record().intOf(keys::oddMonth), rig_.record().intOf(keys::growLv),
                             f.purse.money, f.purse.addCoin, log_.playSeconds, log_.awaySeconds});
        if (lastLevel_ >= opt_.targetLevel) break;
        maybeLeave(log_.playSeconds - playBefore);
        if (!settle()) break;
    }
    // The ending is proved twice over, by the flag in the record and by the pop-up that
    // handleOne() saw.
    if (lastLevel_ >= 50 && faults_.empty()) {
        settle();
        if (rig_.record().intOf(keys::endingPlayFlg) != 1) fault("level 50 without the ending");
        if (!log_.endingSeen) fault("the ending never showed");
    }
    // Left out after another fault, which already explains why the run stopped early.
    if (lastLevel_ < opt_.targetLevel && faults_.empty())
        fault("the target level was not reached in " + std::to_string(days) + " days");
}

}  // namespace ravu
