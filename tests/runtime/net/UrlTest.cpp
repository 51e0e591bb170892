/*
 * Checks the string helpers for addresses: percent-encoding a value, adding query variables, and
 * telling web addresses from others, each against exact results.
 */
#include "runtime/net/Url.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Url, EncodesEverythingButUnreservedCharacters) {
    EXPECT_EQ(urlEncode("abc-XYZ_0.9~"), "abc-XYZ_0.9~");
    // A value cannot add a variable, end the query or change the host.
    EXPECT_EQ(urlEncode("a&b=c?d#e f/g"), "a%26b%3Dc%3Fd%23e%20f%2Fg");
    EXPECT_EQ(urlEncode("+%"), "%2B%25");
    // Encoding works on UTF-8 bytes, so this one character becomes three escapes.
    EXPECT_EQ(urlEncode("日"), "%E6%97%A5");
}

TEST(Url, AppendsVariablesAfterTheRightSeparator) {
    // The variables keep this order, and their values are encoded on the way in. A fragment has to
    // stay last, since anything after "#" is no longer part of the query.
    const std::vector<std::pair<std::string, std::string>> vars{{"ram", "5"}, {"os", "a b"}};
    struct Case {
        const char* url;
        const char* expected;
    } cases[] = {
        {"http://h/p.php", "http://h/p.php?ram=5&os=a%20b"},
        {"http://h/p.php?app_id=56", "http://h/p.php?app_id=56&ram=5&os=a%20b"},
        {"http://h/p.php?", "http://h/p.php?ram=5&os=a%20b"},
        {"http://h/p.php?x=1&", "http://h/p.php?x=1&ram=5&os=a%20b"},
        {"http://h/p.php#top", "http://h/p.php?ram=5&os=a%20b#top"},
    };
    for (const auto& c : cases) EXPECT_EQ(withQuery(c.url, vars), c.expected) << c.url;
    // With nothing to add, no bare "?" is left behind.
    EXPECT_EQ(withQuery("http://h/p", {}), "http://h/p");
}

TEST(Url, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    for (const char* ok :
         {"http://example.com", "https://127.0.0.1:8080/a?b=c", "HTTP://X/y", "http://user@host/"})
        EXPECT_TRUE(isWebAddress(ok)) << ok;
    // Besides other schemes, this covers hosts that are empty once the user part or port is taken
    // off, and spaces or line breaks anywhere.
    for (const char* bad :
         {"javascript:alert(1)", "file:///etc/passwd", "ftp://host/", "http:/host", "http://",
          "http:///path", "http://@/", "http://host/a b", "http://host/\n", "mailto:a@b",
          "//host/path", "", "data:text/html,x", "http://:80/"})
        EXPECT_FALSE(isWebAddress(bad)) << bad;
    EXPECT_EQ(urlScheme("JavaScript:x"), "javascript");
    // A colon after a slash belongs to the path and does not end a scheme.
    EXPECT_EQ(urlScheme("/relative:path"), "");
}

}  // namespace
}  // namespace rt
