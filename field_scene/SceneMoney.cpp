/*
 * Keeps the balance as a fraction, with each gain here passing through add and its cap, and rounds
 * it only for display.
 */
#include "field_scene/SceneMoney.h"

#include <algorithm>
#include <cmath>

#include "common/AwayCredit.h"
#include "common/MoneyCeiling.h"
#include "common/MyUtil.h"
#include "field_scene/PopUp.h"
#include "runtime/display/Node.h"
#include "save/Record.h"

namespace ravu {

SceneMoney::SceneMoney(std::shared_ptr<rt::Node> moneyText, std::shared_ptr<rt::Node> speedText)
    : moneyText_(std::move(moneyText)), speedText_(std::move(speedText)) {}

// At a speed of 12 a call adds 0.5, so a balance of 0 already reads 1 after one frame.
void SceneMoney::money_loop() {
    add(addCoin / 24);
    money_reload();
}

void SceneMoney::add(double amount) {
    money = std::min(money + amount, MONEY_MAX);
}

// Needs addCoin set beforehand, as the credit is computed from it. A zero stamp returns before the
// balance or record changes.
bool SceneMoney::creditAway(Record& data, std::int64_t nowMs) {
    const double last = data.numberOf(keys::lastTimeStamp);
    if (last == 0) return false;
    add(awayCredit(last, static_cast<double>(nowMs), addCoin));
    data.set(keys::lastTimeStamp, static_cast<double>(nowMs));
    data.set(keys::money, money);
    return true;
}

void SceneMoney::money_reload() {
    pop::setText(*moneyText_, MyUtil::split3degitNumber(std::ceil(money)));
}

void SceneMoney::writeaddCoinTxt() {
    pop::setText(*speedText_, speedText(addCoin));
}

std::string SceneMoney::speedText(double perSecond) {
    return "+" + MyUtil::split3degitNumber(perSecond) + "/秒";
}

}  // namespace ravu
