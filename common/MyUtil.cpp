#include "common/MyUtil.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace ravu {

namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}

std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}

double defaultDraw() {
    // 53 random bits over 2^53: every value is below 1.
    return static_cast<double>(engine()() >> 11) * 0x1.0p-53;
}

}  // namespace

void MyUtil::setRandomSource(std::function<double()> s) {
    source() = std::move(s);
}

void MyUtil::seed(unsigned value) {
    engine().seed(value);
}

double MyUtil::random() {
    double r = source() ? source()() : defaultDraw();
    // A source that strays out of [0, 1) must not push a draw out of its range.
    if (!(r >= 0)) r = 0;
    if (r >= 1) r = std::nextafter(1.0, 0.0);
    return r;
}

int MyUtil::xGetRandom(int nMin, int nMax) {
    if (nMin > nMax) std::swap(nMin, nMax);
    const auto span = static_cast<double>(static_cast<long long>(nMax) - nMin + 1);
    const auto pick = static_cast<long long>(std::floor(random() * span));
    return static_cast<int>(nMin + std::min(pick, static_cast<long long>(span) - 1));
}

std::string MyUtil::split3degitNumber(double objNum) {
    if (!std::isfinite(objNum)) return "0";
    const double whole = std::trunc(objNum);
    char buf[400];
    // %.0f writes every digit of a whole double exactly, beyond the range of any integer type.
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(whole));
    const std::string digits = buf;
    std::string out = whole < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const std::size_t after = digits.size() - 1 - i;
        if (after > 0 && after % 3 == 0) out += ',';
    }
    return out;
}

}  // namespace ravu
