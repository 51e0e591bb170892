/*
 * Turns the log of one scripted play into a Markdown report, three CSV files and two plots in one
 * folder. writeBalanceReport() writes the texts first, then a gnuplot script, and runs gnuplot as
 * a child process that reads days.csv back from disk. The column order of days.csv is therefore
 * shared between the writer and plotScript(), and that file must be closed before gnuplot starts.
 * The tables are written even when the plots then fail.
 */
#include "tools/checks/Report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "common/MyUtil.h"

extern char** environ;

namespace ravu {

namespace {

// One decimal is kept: 5400 seconds give 1.5.
std::string hours(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", seconds / 3600);
    return buf;
}

// The fraction is cut off, not rounded, before the digits are grouped: 1234.9 is shown as 1234
// with its grouping.
std::string whole(double v) {
    return MyUtil::split3degitNumber(static_cast<long long>(v));
}

// A path as a gnuplot string: single quotes, with a quote inside doubled.
std::string quoted(const std::filesystem::path& p) {
    // Inside gnuplot's single quotes a backslash is an ordinary character, so the quote itself is
    // the only one to treat: a folder it's becomes 'it''s'.
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("''") : std::string(1, c);
    return s + "'";
}

// The two plots, drawn by gnuplot from days.csv.
std::string plotScript(const std::filesystem::path& dir) {
    // Columns are taken by number: 1 is the day, 2 the level, 3 the money and 4 the money speed,
    // and skip 1 passes over the header line. Settings carry over from the first plot to the
    // second, so the level is drawn before the log scales are set, and the second plot frees the y
    // range that the first had tied to 0. Zero and negative values become NaN because a log axis
    // cannot show them.
    const std::string days = quoted(dir / "days.csv");
    return "set datafile separator ','\n"
           "set terminal pngcairo enhanced size 1000,600 font 'Noto Sans CJK JP,11'\n"
           "set grid\n"
           "set key top left box opaque\n"
           "set xlabel 'day of the game'\n"
           "\n"
           "set output " +
           quoted(dir / "level_over_days.png") +
           "\n"
           "set title 'Development level over the days of one scripted play'\n"
           "set ylabel 'development level'\n"
           "set yrange [0:*]\n"
           "plot " +
           days +
           " using 1:2 skip 1 with steps linewidth 2 title 'level at the end of the day'\n"
           "\n"
           "set output " +
           quoted(dir / "money_over_days.png") +
           "\n"
           "set title 'Money and money speed over the days of one scripted play'\n"
           "set ylabel 'money held (￥, log scale)'\n"
           "set y2label 'money speed (￥ per second, log scale)'\n"
           "set logscale y\n"
           "set logscale y2\n"
           "set yrange [*:*]\n"
           "set ytics nomirror\n"
           "set y2tics\n"
           "set format y '10^{%L}'\n"
           "set format y2 '10^{%L}'\n"
           "plot " +
           days +
           " using 1:($3 > 0 ? $3 : NaN) skip 1 axes x1y1 with lines linewidth 2"
           " title 'money held at the end of the day (left)', \\\n"
           "     " +
           days +
           " using 1:($4 > 0 ? $4 : NaN) skip 1 axes x1y2 with lines linewidth 2"
           " dashtype 2 title 'money speed (right)'\n";
}

// Runs gnuplot on the script; false with the reason when it is missing or fails.
bool runGnuplot(const std::filesystem::path& script, std::string* error) {
    const std::string path = script.string();
    // The list must end with a null pointer. No shell is involved, so spaces in the path need no
    // quoting here.
    const char* argv[] = {"gnuplot", path.c_str(), nullptr};
    pid_t pid = 0;
    // Looks gnuplot up along PATH. The error number is the return value, not errno, which is why e
    // is what gets tested and described.
    if (const int e =
            posix_spawnp(&pid, "gnuplot", nullptr, nullptr, const_cast<char**>(argv), environ);
        e != 0) {
        if (error)
            *error = e == ENOENT ? "gnuplot is not installed (scripts/deps.sh --test installs it)"
                                 : std::string("cannot start gnuplot: ") + std::strerror(e);
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended; the loop then simply waits
    // again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (error) *error = "gnuplot failed on " + path;
    return false;
}

}  // namespace

bool writeBalanceReport(const PlayLog& log, const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that could not be made shows up here as streams that do not open, so ec itself is
    // not looked at.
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
        // The cast keeps large sums in plain digits; a double of 123456789 would be written as
        // 1.23457e+08 at the stream's default precision.
        levels << l.level << ',' << l.day << ',' << l.drops << ',' << l.playSeconds << ','
               << l.awaySeconds << ',' << static_cast<long long>(l.money) << ',' << l.speed << '\n';
    }
    md << "\n## Items bought, in order\n\n| # | day | level | item | rank | price |\n"
       << "|---|---|---|---|---|---|\n";
    bought << "order,day,level,genre,item,name,rank,price\n";
    int k = 0;
    for (const PlayLog::Purchase& p : log.purchases) {
        ++k;
        md << "| " << k << " | " << p.day << " | " << p.level << " | " << p.name << " | " << p.rank
           << " | " << whole(p.price) << " |\n";
        bought << k << ',' << p.day << ',' << p.level << ',' << p.genre << ',' << p.itemNo << ','
               << p.name << ',' << p.rank << ',' << static_cast<long long>(p.price) << '\n';
    }
    // plotScript() relies on this column order and on there being exactly one header line; a new
    // column belongs at the end.
    days << "day,level,money,money_per_second,play_seconds,away_seconds\n";
    for (const PlayLog::Day& d : log.days)
        days << d.day << ',' << d.level << ',' << static_cast<long long>(d.money) << ',' << d.speed
             << ',' << d.playSeconds << ',' << d.awaySeconds << '\n';
    md << "\n## Plots\n\n![level over days](level_over_days.png)\n\n"
       << "![money and money speed over days](money_over_days.png)\n";
    // Flushes the rows to disk now; otherwise gnuplot could read a file whose tail is still in the
    // buffer.
    days.close();
    // The texts are complete by now, but the result is still false, since there would be nothing
    // to draw.
    if (log.days.empty()) {
        if (error) *error = "no days to plot";
        return false;
    }
    const std::filesystem::path script = dir / "plots.gp";
    // The unnamed stream is closed at the end of this statement, so the script is whole when
    // gnuplot opens it.
    std::ofstream(script) << plotScript(dir);
    return runGnuplot(script, error);
}

}  // namespace ravu
