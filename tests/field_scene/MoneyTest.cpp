// Money in the field: it accrues every frame, is credited for the time away and is stored
// whenever the game may end.
#include <gtest/gtest.h>

#include <cmath>

#include "common/MoneyCeiling.h"
#include "field_scene/SceneMoney.h"
#include "tests/field_scene/FieldFixture.h"

namespace ravu {
namespace {

using FieldMoney = FieldFixture;

constexpr double kWallStart = 1'700'000'000'000;

struct AwayCase {
    const char* name;
    double secondsAway;  // before the title screen starts
    double units;        // money speeds credited
};

class FieldAway : public FieldFixture, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(FieldAway, CreditsOnceForEveryStartedTenSecondsForAtMostTenHours) {
    const AwayCase& c = GetParam();
    enterField([&](Record& r) {
        r.set(keys::growLv, 5);  // 15 a second
        r.set(keys::money, 1000);
        r.set(keys::lastTimeStamp, kWallStart - c.secondsAway * 1000);
    });
    // The record holds the credit as soon as the scene is built; play adds to it only in memory.
    EXPECT_DOUBLE_EQ(record().numberOf(keys::money), 1000 + c.units * 15);
    EXPECT_GT(record().numberOf(keys::lastTimeStamp), kWallStart);
    EXPECT_EQ(main->reflectFlg, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldAway,
                         ::testing::Values(AwayCase{"FiveSeconds", 5, 1},
                                           AwayCase{"TwoDays", 2 * 86400, 3600},
                                           // A clock set back an hour takes nothing.
                                           AwayCase{"ClockSetBack", -3600, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldMoney, NoStampNoCredit) {
    enterField([](Record& r) {
        r.set(keys::money, 10.2);
        r.set(keys::lastTimeStamp, 0);
    });
    EXPECT_EQ(record().numberOf(keys::lastTimeStamp), 0);
    EXPECT_EQ(main->reflectFlg, 0);
    // The ceiling is shown: a part of a coin counts as a coin.
    EXPECT_EQ(text("RavunScene._statusMenu.money"), "11");
}

TEST_F(FieldMoney, AccruesTheSpeedEverySecondAndStopsAtTheCeiling) {
    enterField([](Record& r) {
        r.set(keys::growLv, 5);
        r.set(keys::money, 0);
        r.set(keys::lastTimeStamp, 0);
    });
    const double before = scene().purse.money;
    host->stepFrames(24);
    EXPECT_NEAR(scene().purse.money - before, 15, 1e-9);
    EXPECT_EQ(text("RavunScene._statusMenu.addMoney_txt"), "+15/秒");
    EXPECT_EQ(text("RavunScene._statusMenu.level_txt"), "Lv5");

    scene().purse.money = MONEY_MAX - 1;
    host->stepFrames(2);
    EXPECT_EQ(scene().purse.money, MONEY_MAX);
    EXPECT_EQ(text("RavunScene._statusMenu.money"), "999,999,999,999");
}

TEST_F(FieldMoney, LevelFiftyShowsMaxAndAFullGauge) {
    enterField([](Record& r) {
        r.set(keys::growLv, 50);
        r.set(keys::growExp, 3);
        r.set(keys::endingPlayFlg, 1);
    });
    EXPECT_EQ(text("RavunScene._statusMenu.level_txt"), "LvMAX");
    EXPECT_EQ(text("RavunScene._statusMenu.addMoney_txt"), "+534,341/秒");
    EXPECT_DOUBLE_EQ(gauge(), 1);
}

TEST_F(FieldMoney, WhatWasEarnedIsStoredWhenTheGameGoesToTheBackground) {
    enterField([](Record& r) {
        r.set(keys::growLv, 5);
        r.set(keys::money, 0);
    });
    host->stepFrames(240);
    const double earned = scene().purse.money;
    ASSERT_GT(earned, 150);
    const double t = static_cast<double>(host->app().wallMs());
    host->deactivate();
    // The system may end the game now: the record on the device holds it all.
    main.reset();
    const Record r = stored();
    EXPECT_EQ(r.numberOf(keys::money), std::ceil(earned));
    EXPECT_EQ(r.numberOf(keys::lastTimeStamp), t);
}

TEST_F(FieldMoney, ClosingTheWindowStoresTheMoneyAndTheMoment) {
    enterField([](Record& r) { r.set(keys::growLv, 5); });
    host->stepFrames(240);
    const double earned = scene().purse.money;
    const double t = static_cast<double>(host->app().wallMs());
    host->requestExit();
    ASSERT_EQ(host->exitCode(), 0);
    const Record r = stored();
    EXPECT_EQ(r.numberOf(keys::money), std::ceil(earned));
    EXPECT_EQ(r.numberOf(keys::lastTimeStamp), t);
}

TEST_F(FieldMoney, AnExitInTheBackgroundKeepsTheTimeAway) {
    enterField([](Record& r) {
        r.set(keys::growLv, 5);
        r.set(keys::money, 0);
    });
    host->stepFrames(24);
    const double away = static_cast<double>(host->app().wallMs());
    host->deactivate();
    host->advanceMs(3'600'000);
    host->requestExit();
    main.reset();  // the process ends: the scene goes with it
    EXPECT_EQ(stored().numberOf(keys::lastTimeStamp), away);

    // The next start credits the hour away: 360 started ten-second spans.
    newProcess({.wallStartMs = static_cast<std::int64_t>(away) + 3'600'000});
    const double before = stored().numberOf(keys::money);
    enterField();
    EXPECT_DOUBLE_EQ(record().numberOf(keys::money), before + 360 * 15);
}

}  // namespace
}  // namespace ravu
