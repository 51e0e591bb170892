/*
 * Turns the log of one finished play into a Markdown report, three CSV tables and two plots, all
 * in one folder. The levels and the purchases are each walked once, writing a rounded row for
 * readers and a plainer row for other programs side by side. The days fill a CSV and the plot
 * series in the same pass, so the plots can only be drawn after it. The log is only read, and an
 * early failure leaves behind what was written so far.
 */
#include "tools/checks/Report.h"

#include <cstdio>
#include <fstream>

#include "common/MyUtil.h"
#include "tools/checks/Plot.h"

namespace ravu {

namespace {

// One decimal is kept: 5400 seconds give "1.5".
std::string hours(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", seconds / 3600);
    return buf;
}

// The cast cuts the fraction off rather than rounding, so 1234.9 is formatted as 1234.
std::string whole(double v) {
    return MyUtil::split3degitNumber(static_cast<long long>(v));
}

}  // namespace

bool writeBalanceReport(const PlayLog& log, const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    // With an error code passed, a failure here does not throw; it shows when the files below
    // cannot be opened.
    std::filesystem::create_directories(dir, ec);
    std::ofstream md(dir / "report.md"), levels(dir / "levels.csv"), days(dir / "days.csv"),
        bought(dir / "purchases.csv");
    if (!md || !levels || !days || !bought) {
        if (error) *error = "cannot write into " + dir.string();
        return false;
    }

    md << "# Balance of one scripted play\n\n"
       << "Strategy: buy what adds the most experience per use for its price, drop the best "
          "item four times a day, leave when the next useful purchase needs more than a day "
          "of play (every third absence closes the game).\n\n"
       << "| | |\n|---|---|\n"
       << "| days | " << (log.days.empty() ? 0 : log.days.back().day) << " |\n"
       << "| drops | " << log.drops << " |\n"
       << "| play time (h) | " << hours(log.playSeconds) << " |\n"
       << "| time away (h) | " << hours(log.awaySeconds) << " |\n"
       << "| absences / restarts | " << log.absences << " / " << log.restarts << " |\n"
       << "| frames | " << log.frames << " |\n"
       << "| ending seen | " << (log.endingSeen ? "yes" : "no") << " |\n\n"
       << "## Each level\n\n"
       << "| level | day | drops | play (h) | away (h) | money | money/s |\n"
       << "|---|---|---|---|---|---|---|\n";
    levels << "level,day,drops,play_seconds,away_seconds,money,money_per_second\n";
    for (const PlayLog::Level& l : log.levels) {
        md << "| " << l.level << " | " << l.day << " | " << l.drops << " | " << hours(l.playSeconds)
           << " | " << hours(l.awaySeconds) << " | " << whole(l.money) << " | " << whole(l.speed)
           << " |\n";
        // Money goes out as an integer because a stream writes a large double with six digits and
        // an exponent: 12345678.0 would become 1.23457e+07.
        levels << l.level << ',' << l.day << ',' << l.drops << ',' << l.playSeconds << ','
               << l.awaySeconds << ',' << static_cast<long long>(l.money) << ',' << l.speed << '\n';
    }
    md << "\n## Items bought, in order\n\n| # | day | level | item | rank | price |\n"
       << "|---|---|---|---|---|---|\n";
    bought << "order,day,level,genre,item,name,rank,price\n";
    int k = 0;
    for (const PlayLog::Purchase& p : log.purchases) {
        // Counted from 1 and shared by both outputs, so row 3 of the report is order 3 in the CSV.
        ++k;
        md << "| " << k << " | " << p.day << " | " << p.level << " | " << p.name << " | " << p.rank
           << " | " << whole(p.price) << " |\n";
        bought << k << ',' << p.day << ',' << p.level << ',' << p.genre << ',' << p.itemNo << ','
               << p.name << ',' << p.rank << ',' << static_cast<long long>(p.price) << '\n';
    }
    days << "day,level,money,money_per_second,play_seconds,away_seconds\n";
    PlotSpec level, money;
    level.path = (dir / "level_over_days.png").string();
    money.path = (dir / "money_over_days.png").string();
    money.logY = true;
    level.series.resize(1);
    money.series.resize(2);
    // The second series is money per second; this red is what the caption at the end of the report
    // refers to.
    money.series[1].rgb = 0xc04020;
    for (const PlayLog::Day& d : log.days) {
        days << d.day << ',' << d.level << ',' << static_cast<long long>(d.money) << ',' << d.speed
             << ',' << d.playSeconds << ',' << d.awaySeconds << '\n';
        level.series[0].x.push_back(d.day);
        level.series[0].y.push_back(d.level);
        money.series[0].x.push_back(d.day);
        money.series[0].y.push_back(d.money);
        money.series[1].x.push_back(d.day);
        money.series[1].y.push_back(d.speed);
    }
    md << "\n## Plots\n\n![level over days](level_over_days.png)\n\n"
       << "![money (blue) and money per second (red) over days, log scale](money_over_days.png)\n";
    // The money plot is not tried when the level plot fails, so the error names the first failure.
    if (!writePlot(level, error) || !writePlot(money, error)) return false;
    return true;
}

}  // namespace ravu
