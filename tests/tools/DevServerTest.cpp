/*
 * Starts the development server and talks to it over real HTTP, first as the game would and then
 * with faults switched on. Faults come from text such as "404@/ad/", parsed by parseFault, and are
 * set either directly or through the /_fault path. Pages are told apart by their title, and the
 * server's own request log is checked as well.
 */
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>

namespace ravu {
namespace {

// Gives an empty string when either tag is missing, which is how the cases mark an answer that is
// not a page. The 7 is the length of the opening tag.
std::string titleOf(const std::string& html) {
    const auto a = html.find("<title>"), b = html.find("</title>");
    if (a == std::string::npos || b == std::string::npos) return {};
    return html.substr(a + 7, b - a - 7);
}

class DevServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The client needs the address of a running server, so the start comes first. If it fails,
        // the test body is not run.
        ASSERT_GT(server.start(), 0);
        client = std::make_unique<httplib::Client>("http://" + server.host());
        client->set_read_timeout(std::chrono::seconds(5));
    }
    DevServer server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DevServerTest, ServesEveryPathTheGameAsksForWithPagesThatAreNotErrorPages) {
    struct Case {
        const char* path;
        int status;
        const char* title;  // empty: not a page
    } cases[] = {
        {"/ad/ravu/ravu_fotter.php?app_id=56&v_no=2.0.0&airVer=1&xram=5", 200, "Ravun banner"},
        {"/ad/ravu/ravu_600_500.php?app_id=56&icon_no=1&v_no=2.0.0&airVer=1&xram=9", 200,
         "Ravun ad"},
        {"/app_cm/300x250_disp_ver2.php?app_id=56&v_no=2.0.0&airVer=1&xram=1", 200, "Ravun wall"},
        {"/prof/index_ver3.php?app_id=56&v_no=2.0.0&width=620&height=840&airVer=1&xram=2", 200,
         "Ravun apps"},
        {"/apps/bonfire-chef", 200, "たき火シェフ"},
        {"/apps/no-such-app", 404, ""},
        {"/install/ravu_install.php?ram=77&os=2", 200, ""},
        {"/APN/regist.php?registration_id=t&app_id=qz-ravu&client_id=1&apn_div=production", 200,
         ""},
    };
    for (const Case& c : cases) {
        auto res = client->Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        const std::string title = titleOf(res->body);
        EXPECT_EQ(title, c.title) << c.path;
        // A title containing one of these words would mark the page as an error page.
        for (const char* marker : {"404", "Not", "ページが"})
            EXPECT_EQ(title.find(marker), std::string::npos) << c.path;
    }
    // The page takes its size from the width and height in the query.
    EXPECT_NE(client->Get(cases[3].path)->body.find("width:620px;min-height:840px"),
              std::string::npos);
    const auto seen = server.requests();
    // The extra one is the request just above, made after the loop.
    ASSERT_EQ(seen.size(), std::size(cases) + 1);
    // The log lists the parameters sorted by name, so os comes before ram although the request had
    // them the other way round.
    EXPECT_EQ(seen[6], "/install/ravu_install.php?os=2&ram=77");
}

TEST_F(DevServerTest, FaultsApplyToTheirPathsAndCanBeSwitchedWhileRunning) {
    server.setFault(*DevServer::parseFault("404@/ad/"));
    server.setFault(*DevServer::parseFault("ja-ng@/ad/ravu/ravu_600"));
    auto footer = client->Get("/ad/ravu/ravu_fotter.php");
    EXPECT_EQ(footer->status, 404);
    EXPECT_EQ(titleOf(footer->body), "404 Not Found");
    EXPECT_EQ(titleOf(client->Get("/ad/ravu/ravu_600_500.php")->body), "ページが見つかりません")
        << "the longest prefix wins";
    // This path lies under neither prefix, so it is served normally.
    EXPECT_EQ(titleOf(client->Get("/app_cm/300x250_disp_ver2.php")->body), "Ravun wall");

    // Without a prefix the fault also reaches this path, and an unknown mode is refused with 400.
    EXPECT_EQ(client->Get("/_fault?set=not-title")->status, 200);
    EXPECT_EQ(titleOf(client->Get("/app_cm/300x250_disp_ver2.php")->body), "Not available today");
    EXPECT_EQ(client->Get("/_fault?set=bogus")->status, 400);
    // Clearing also removes the faults set directly on the server, so the footer that gave 404
    // works again.
    client->Get("/_fault?clear=1");
    EXPECT_EQ(client->Get("/ad/ravu/ravu_fotter.php")->status, 200);

    server.setFault(*DevServer::parseFault("slow:300"));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(client->Get("/install/ravu_install.php")->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(300));

    server.setFault(*DevServer::parseFault("hang"));
    // Shortened from 5 seconds so that the hanging request ends quickly, with no response at all.
    client->set_read_timeout(std::chrono::milliseconds(200));
    EXPECT_FALSE(client->Get("/install/ravu_install.php"));
}

TEST(DevServerFaults, ParsesModesAndPrefixes) {
    EXPECT_EQ(DevServer::parseFault("slow:3100")->ms, 3100);
    EXPECT_EQ(DevServer::parseFault("huge@/prof/")->prefix, "/prof/");
    EXPECT_EQ(DevServer::parseFault("garbage")->fault, DevServer::Fault::Garbage);
    // Refused are a missing, negative or trailing-letter delay, an unknown mode, and a prefix that
    // is empty or lacks its leading slash.
    for (const char* bad : {"", "slow:", "slow:-1", "slow:1x", "nope", "404@", "404@ad"})
        EXPECT_FALSE(DevServer::parseFault(bad)) << bad;
}

}  // namespace
}  // namespace ravu
