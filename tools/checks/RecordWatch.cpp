/*
 * Checks each record against fixed ranges and against what the previous check saw, gathering
 * breaches as lines of text. check() compares ranks, month, money and save counter with the values
 * kept from last time, then stores the new ones for the next call. Flushes are verified by loading
 * a copy of the folder with a fresh save object, either from check() when the save counter moves
 * or from copyWritten(), whose findings wait in pending_ until the next check().
 */
#include "tools/checks/RecordWatch.h"

#include <algorithm>
#include <cmath>

#include "common/MoneyCeiling.h"
#include "data/Tables.h"
#include "hosts/storage/PosixFolder.h"
#include "hosts/storage/SqliteStores.h"
#include "save/Count.h"
#include "save/MyFileObject.h"
#include "save/Record.h"
#include "shell/RecordDefaults.h"

namespace ravu {

namespace {

void inRange(std::vector<std::string>& out, const char* what, double v, double lo, double hi) {
    // Written as a negated test so that NaN, which fails both comparisons, is reported too.
    if (!(v >= lo && v <= hi))
        out.push_back(std::string(what) + " " + std::to_string(v) + " outside " +
                      std::to_string(lo) + ".." + std::to_string(hi));
}

bool isWhole(double v) {
    return std::floor(v) == v;
}

// The first key on which the two records differ, described; empty when equal.
std::string firstDifference(const Record& got, const Record& want) {
    for (const auto& [key, v] : want) {
        if (!(got.get(AnyKey{key}) == v)) return "key " + key + " reads back differently";
    }
    for (const auto& [key, v] : got) {
        // A key that reads back as null counts the same as one never written, so only extras that
        // hold a value are a difference.
        if (!want.contains(AnyKey{key}) && !v.isNull())
            return "key " + key + " read back but not written";
    }
    return {};
}

}  // namespace

std::vector<std::string> RecordWatch::check(const Record& data) {
    ++checks_;
    // Start-up brings every key to its kind and range; play keeps it there.
    std::vector<std::string> out = RecordDefaults::misshapen(data);
    const double level = data.numberOf(keys::growLv);
    inRange(out, "growLv", level, 1, 50);
    if (!isWhole(level)) out.push_back("growLv is not whole");
    inRange(out, "oddWeek", data.numberOf(keys::oddWeek), 0, 4);
    const double money = data.numberOf(keys::money);
    inRange(out, "money", money, 0, MONEY_MAX);
    double spent = 0;
    int genre = 0;
    for (RecordKey k : {keys::FoodKaihouArray, keys::GoodsKaihouArray, keys::MechaKaihouArray,
                        keys::BookKaihouArray}) {
        // Counted before the shape test, so a malformed list still uses up its number and the
        // later lists keep theirs: 1 to 4 in the order above, for both ranks_ and costArray().
        ++genre;
        const std::string key(k.name());
        const Value& ranks = data.get(k);
        if (!ranks.isArray() || ranks.size() != 13) {
            out.push_back(std::string(key) + " is not a list of 13 ranks");
            // The ranks kept for this list stay as they were, so its next well-formed state is
            // compared with the last one that could be read.
            continue;
        }
        if (ranks.at(0).toNumber() != 0) out.push_back(std::string(key) + "[0] is not 0");
        for (int n = 1; n <= 12; ++n) {
            const double r = ranks.at(n).toNumber();
            if (!(r >= 0 && r <= 3) || !isWhole(r))
                out.push_back(std::string(key) + "[" + std::to_string(n) +
                              "] = " + std::to_string(r) + " is no rank");
            // Converting a double outside the range of int is undefined, so the value is clamped
            // first; NaN and infinity count as 0.
            const int now = std::isfinite(r) ? static_cast<int>(std::clamp(r, -1.0, 4.0)) : 0;
            int& before = ranks_[genre][n];
            if (!first_ && now < before)
                out.push_back(std::string(key) + "[" + std::to_string(n) + "] fell");
            // Adds the price of each rank gained since the last check: going from 1 to 3 adds the
            // entries for 2 and 3. Nothing is added without a price table or on the first check.
            for (int k = std::max(before + 1, 1); tables_ && k <= now && k <= 3 && !first_; ++k)
                spent += tables_->costArray(genre)[n][k];
            before = now;
        }
    }
    const std::int64_t month = countOf(data.get(keys::oddMonth));
    if (month < 1) out.push_back("oddMonth " + std::to_string(month) + " below 1");
    if (!first_) {
        if (month < lastMonth_)
            out.push_back("oddMonth went back from " + std::to_string(lastMonth_) + " to " +
                          std::to_string(month));
        // The stored money is the running money rounded up; a purchase takes its price.
        if (money < lastMoney_ - spent - 1e-6)
            out.push_back("money fell from " + std::to_string(lastMoney_) + " to " +
                          std::to_string(money) + " without a purchase");
    }
    first_ = false;
    // Kept even after a breach, so the next check measures from here and one wrong step is not
    // reported again and again.
    lastMonth_ = month;
    lastMoney_ = money;

    const std::int64_t iterator = static_cast<std::int64_t>(data.numberOf(keys::savelastIterator));
    if (iterator != lastIterator_) {
        if (lastIterator_ >= 0 && iterator < lastIterator_)
            out.push_back("the save counter went back from " + std::to_string(lastIterator_));
        // A counter at -1 has no earlier value to compare with, so the first one seen only sets
        // the starting point and does not count as a flush.
        const bool flushed = lastIterator_ >= 0;
        lastIterator_ = iterator;
        // Once tapped_ is set the increment is not reached, so copyWritten() alone counts the
        // flushes. With every_ at 3, flushes 3, 6 and 9 are read.
        if (flushed && !tapped_ && ++flushesSeen_ % every_ == 0) {
            ++flushesRead_;
            if (std::string d = freshLoadDiffers(folder_, data); !d.empty())
                out.push_back("a fresh save object: " + d);
        }
    }
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    return out;
}

void RecordWatch::copyWritten(const Record& data) {
    tapped_ = true;
    if (++flushesSeen_ % every_ != 0) return;
    ++flushesRead_;
    if (std::string d = freshLoadDiffers(folder_, data); !d.empty())
        pending_.push_back("a fresh save object after a flush: " + d);
}

std::string RecordWatch::freshLoadDiffers(const std::filesystem::path& folder,
                                          const Record& expected) {
    // A copy of the folder, so that a load that mends a copy leaves the game's files alone.
    std::error_code ec;
    const std::filesystem::path copy = folder.string() + "-read";
    // A copy left by an interrupted run has to go first: the recursive copy below overwrites
    // nothing and would fail on files already there.
    std::filesystem::remove_all(copy, ec);
    std::filesystem::copy(folder, copy, std::filesystem::copy_options::recursive, ec);
    if (ec) return "cannot copy the folder: " + ec.message();
    std::string answer;
    {
        // The inner block lets go of the save object before the copied folder is removed below.
        auto so = MyFileObject::readApart("ravu", rt::PosixFolder::create(copy.string()),
                                          std::make_shared<rt::SqliteStores>(copy.string()));
        if (so->FILE_STATUS == MyFileObject::READ_FAILURE)
            answer = "neither copy can be read";
        else
            answer = firstDifference(so->data, expected);
        if (!answer.empty()) answer += " (load status " + std::to_string(so->FILE_STATUS) + ")";
    }
    std::filesystem::remove_all(copy, ec);
    return answer;
}

}  // namespace ravu
