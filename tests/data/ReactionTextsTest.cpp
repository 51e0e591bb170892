/*
 * Holds the reaction texts to one style: a single polite sentence of 10 to 21 characters, with no
 * text used twice. The texts are UTF-8, so a small decoder turns them into code points first, and
 * length, punctuation and endings are judged on those. The decoder throws on malformed bytes,
 * which fails the test for the text concerned, and it has a test of its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "data/ReactionTexts.h"
#include "data/Tables.h"

namespace ravu {
namespace {

// Decodes UTF-8 strictly; the pop-up's length limit counts characters, not bytes.
std::u32string codePoints(const std::string& s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = lead;
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. The
        // ranges are tried from the top down, so later branches need no upper bound.
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3, cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = 2, cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1, cp = lead & 0x1F;
        } else if (lead >= 0x80) {
            throw std::invalid_argument("bad UTF-8 lead byte");
        }
        // Leads from 0xF8 up fall into the second branch and are turned away here. The other half
        // catches a cut-off character before its missing bytes are read: "\xE3\x81" needs index 2
        // but has size 2.
        if (lead >= 0xF8 || i + extra >= s.size()) {
            throw std::invalid_argument("bad UTF-8");
        }
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) throw std::invalid_argument("bad UTF-8 continuation");
            // Six payload bits per continuation byte: E3 80 82 goes from 0x3 through 0xC0 to
            // 0x3002, the full stop.
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

bool endsWith(const std::u32string& s, const std::u32string& tail) {
    // The size test must come first, because the unsigned subtraction would wrap for a text
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ReactionTexts, CodePointsCountCharacters) {
    EXPECT_EQ(codePoints("3分。").size(), 3u);
    EXPECT_EQ(codePoints("a b").size(), 3u);
    EXPECT_THROW(codePoints("\xE3\x81"), std::exception);
    EXPECT_THROW(codePoints("\xFF"), std::exception);
}

TEST(ReactionTexts, EveryTextIsOnePoliteSentenceOfTenToTwentyOneCharacters) {
    const Tables t;
    std::set<std::string> seen;
    for (int g = 1; g <= 4; ++g) {
        for (int n = 1; n <= 12; ++n) {
            EXPECT_EQ(t.throwTxtArray(g)[n][0], "");
            for (int r = 1; r <= 3; ++r) {
                const std::string& text = t.getTalkString(g, n, r);
                SCOPED_TRACE(text);
                const std::u32string cps = codePoints(text);
                EXPECT_GE(cps.size(), 10u);
                EXPECT_LE(cps.size(), 21u);
                // The first full stop must also be the last character, which rules out a second
                // sentence and a missing stop at once.
                EXPECT_EQ(cps.find(U'。'), cps.size() - 1);
                EXPECT_EQ(cps.find_first_of(U"！？!?\n"), std::u32string::npos);
                EXPECT_TRUE(endsWith(cps, U"ます。") || endsWith(cps, U"です。") ||
                            endsWith(cps, U"ました。") || endsWith(cps, U"ません。"));
                EXPECT_TRUE(seen.insert(text).second) << "used twice";
            }
        }
    }
    // 4 genres x 12 items x 3 ranks.
    EXPECT_EQ(seen.size(), 144u);
}

TEST(ReactionTexts, UnknownGenreIsRefused) {
    EXPECT_THROW(reactionTexts(0), std::out_of_range);
    EXPECT_THROW(reactionTexts(5), std::out_of_range);
}

}  // namespace
}  // namespace ravu
