// Short forms of the whole-game checks: the scripted player from a new game through the
// first levels, the seeded monkey for a few thousand frames, and the checks themselves
// catching a record put wrong on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "field_scene/RavunScene.h"
#include "save/MyFileObject.h"
#include "save/Record.h"
#include "tools/checks/Monkey.h"
#include "tools/checks/Player.h"
#include "tools/checks/Report.h"

namespace ravu {
namespace {

// Runs the scripted player, the seeded monkey and the record watch against a game rig and reads
// their faults as text, where an empty string means none. The player and monkey tests build a new
// rig for each run. The RecordChecks tests keep one rig per test and compare each record with what
// was checked before it, so the order of changes inside a test is part of the case.
std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += f + "\n";
    return s;
}

TEST(ScriptedPlayer, ANewGameToLevelTenWithAbsencesAndRestarts) {
    GameRig rig;
    Player::Options o;
    o.targetLevel = 10;
    Player player(rig, o);
    ASSERT_TRUE(player.play()) << joined(player.faults());
    const PlayLog& log = player.log();
    ASSERT_FALSE(log.levels.empty());
    EXPECT_EQ(log.levels.back().level, 10);
    // A clean play() alone would not show that the run met restarts, absences and purchases, so
    // the log must prove that each happened.
    EXPECT_GT(log.restarts, 0);
    EXPECT_GT(log.drops, 0);
    EXPECT_FALSE(log.purchases.empty());
    EXPECT_GT(log.absences, 0);
    EXPECT_GT(player.watch().flushesRead(), 10);

    const std::filesystem::path dir = rig.folder() / "report";
    std::string error;
    ASSERT_TRUE(writeBalanceReport(log, dir, &error)) << error;
    for (const char* f : {"report.md", "levels.csv", "days.csv", "purchases.csv",
                          "level_over_days.png", "money_over_days.png"})
        EXPECT_GT(std::filesystem::file_size(dir / f), 100u) << f;
}

TEST(ScriptedPlayer, StopsAtAGameThatLosesMoneyOnTheThirdDay) {
    GameRig rig;
    Player::Options o;
    o.targetLevel = 10;
    o.sabotage = [](GameRig& game, int day) {
        if (day != 3) return;
        // Money stands both in the running field's purse and in the record, so both are zeroed
        // before the flush puts the loss on the device.
        game.field()->purse.money = 0;
        game.record().set(keys::money, 0);
        game.main().so->flush();
    };
    Player player(rig, o);
    EXPECT_FALSE(player.play());
    ASSERT_FALSE(player.faults().empty());
    EXPECT_NE(player.faults()[0].find("day 3"), std::string::npos) << player.faults()[0];
    EXPECT_NE(player.faults()[0].find("money fell"), std::string::npos) << player.faults()[0];
}

// Every saved game damaged: the start-up puts it right, then the same invariants hold.
TEST(SeededMonkey, TwoSeedsOnDamagedSavedGames) {
    for (std::uint64_t seed : {11u, 12u}) {
        GameRig rig;
        Monkey::Options o;
        o.seed = seed;
        o.frames = 2000;
        o.damagedSaves = 1;
        Monkey monkey(rig, o);
        EXPECT_TRUE(monkey.run()) << joined(monkey.faults());
        EXPECT_GE(monkey.framesRun(), 2000);
    }
}

TEST(SeededMonkey, ThreeSeedsOfTwoThousandFrames) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        GameRig rig;
        Monkey::Options o;
        o.seed = seed;
        o.frames = 2000;
        Monkey monkey(rig, o);
        EXPECT_TRUE(monkey.run()) << joined(monkey.faults());
        EXPECT_GE(monkey.framesRun(), 2000);
    }
}

// The checks themselves: each broken record is caught.
class RecordChecks : public ::testing::Test {
  protected:
    // The first check gives the watch its starting values; it must find no fault, or later faults
    // could not be put down to the change a test makes.
    RecordChecks() {
        rig.startProcess();
        watch.usePrices(&tables);
        EXPECT_TRUE(watch.check(rig.record()).empty());
    }
    // Breaks the running record, flushes it and checks.
    std::string breakWith(const std::function<void(Record&)>& change) {
        change(rig.record());
        // Flushing before the check keeps the device copy in step with the record, so a fault
        // comes from the changed value and not from an unsaved key.
        rig.main().so->flush();
        return joined(watch.check(rig.record()));
    }
    GameRig rig;
    const Tables tables;
    RecordWatch watch{rig.folder()};
};

TEST_F(RecordChecks, ValuesOutOfRangeOrGoingBack) {
    struct Case {
        RecordKey key;
        double value;
        const char* caught;
    };
    for (const Case& c : {Case{keys::growLv, 51, "growLv"}, Case{keys::growLv, 0, "growLv"},
                          Case{keys::oddWeek, 5, "oddWeek"}, Case{keys::oddWeek, -1, "oddWeek"},
                          Case{keys::money, -1, "money"}, Case{keys::money, 1e12, "money"},
                          Case{keys::growExp, -1, "growExp"}}) {
        // 5, 51 and 1e12 are rises from these starting values of 4, 1 and 1e12 - 1, so going back
        // cannot be what catches them.
        rig.record().set(keys::oddWeek, 4);
        rig.record().set(keys::growLv, 1);
        rig.record().set(keys::money, 1e12 - 1);
        // A new watch has no memory of the last round; the old one could take the reset itself,
        // such as growLv going from 51 back to 1, for a fault.
        watch = RecordWatch(rig.folder());
        watch.check(rig.record());
        EXPECT_NE(breakWith([&](Record& r) { r.set(c.key, c.value); }).find(c.caught),
                  std::string::npos)
            << c.key.name() << " " << c.value;
    }
    EXPECT_NE(breakWith([](Record& r) { r[keys::BookKaihouArray].at(3) = 4; }).find("no rank"),
              std::string::npos);
    // Relies on the 4 set just before: 0 is a fall only against an earlier, higher value.
    EXPECT_NE(breakWith([](Record& r) { r[keys::BookKaihouArray].at(3) = 0; }).find("fell"),
              std::string::npos);
}

TEST_F(RecordChecks, MoneyFallsOnlyByWhatAPurchaseCosts) {
    breakWith([](Record& r) { r.set(keys::money, 1000); });
    // Goods item 1 costs 150.
    EXPECT_EQ(breakWith([](Record& r) {
                  r.set(keys::money, 850);
                  r[keys::GoodsKaihouArray].at(1) = 1;
              }),
              "");
    EXPECT_NE(breakWith([](Record& r) { r.set(keys::money, 849); }).find("money fell"),
              std::string::npos);
    breakWith([](Record& r) { r.set(keys::oddMonth, 9); });
    EXPECT_NE(breakWith([](Record& r) { r.set(keys::oddMonth, 8); }).find("oddMonth went back"),
              std::string::npos);
}

TEST_F(RecordChecks, AFlushThatAFreshSaveObjectCannotReadBack) {
    EXPECT_EQ(breakWith([](Record& r) { r.set(keys::growExp, 7); }), "");
    // A key set without a flush is not on the device.
    rig.record().set(keys::growExp, 9);
    EXPECT_NE(RecordWatch::freshLoadDiffers(rig.folder(), rig.record()).find("growExp"),
              std::string::npos);
    // A primary copy torn after the flush: the next start cannot read it.
    rig.main().so->flush();
    // The temporary stream closes at the end of this statement, so the torn text is in the file
    // before the check reads it.
    std::ofstream(rig.folder() / "ravu_prim", std::ios::trunc) << "torn";
    EXPECT_NE(joined(watch.check(rig.record())).find("a fresh save object"), std::string::npos);
}

TEST_F(RecordChecks, EveryFlushOfTheRunningGameIsReadBackAsItLands) {
    rig.onCopyWritten([this] { watch.copyWritten(rig.record()); });
    for (int k = 1; k <= 3; ++k) {
        rig.record().set(keys::growExp, k);
        rig.main().so->flush();
    }
    EXPECT_EQ(watch.flushesRead(), 3);
    EXPECT_EQ(joined(watch.check(rig.record())), "");
    // A copy that lands torn is reported with the next check.
    std::ofstream(rig.folder() / "ravu_prim", std::ios::trunc) << "torn";
    // The file was overwritten without a flush, so the hook did not run and the test announces the
    // write itself.
    watch.copyWritten(rig.record());
    EXPECT_NE(joined(watch.check(rig.record())).find("after a flush"), std::string::npos);
    // The hook uses watch, which is destroyed before rig, so it is removed before teardown.
    rig.onCopyWritten(nullptr);
}

}  // namespace
}  // namespace ravu
