#pragma once
// The balance report of a scripted play: what the game's designer reads to judge a change to
// a table. A table of every level reached (day, drops, play time and time away), the items
// bought in order, money and money speed by day, and two plots (level over days, money over
// days), all written into one folder.
#include <filesystem>
#include <string>

#include "tools/checks/Player.h"

namespace ravu {

// Writes report.md, levels.csv, days.csv, purchases.csv and the two plots,
// level_over_days.png and money_over_days.png, into `dir` (made if need be); gnuplot draws
// the plots from days.csv by the script plots.gp, left there to draw them again. False with
// the reason when it cannot (also without gnuplot).
bool writeBalanceReport(const PlayLog& log, const std::filesystem::path& dir, std::string* error);

}  // namespace ravu
