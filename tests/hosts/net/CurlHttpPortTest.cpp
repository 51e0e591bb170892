/*
 * Runs the curl port against an HTTP server on loopback and checks what reaches a request's
 * handlers. The fixture sets up the routes and starts the server; a test then starts requests with
 * `get()`, and the handlers made by an `Outcome` record the results while the test loops over
 * `poll()` and `wait()`. Those handlers keep a pointer to their `Outcome`, so it must stay in
 * place until it is done. Routes that hold a request open watch the server's `stopping` flag,
 * which lets the fixture end without waiting for them.
 */
#include "hosts/net/CurlHttpPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/hosts/net/LoopbackServer.h"

namespace rt {
namespace {

using namespace std::chrono_literals;

// What one request reported.
struct Outcome {
    std::vector<int> statuses;
    std::optional<HttpAnswer> answer;
    std::optional<HttpError> error;
    // A status alone does not end a request: /missing counts as done through its error, not
    // through the 404 noted in `statuses`.
    bool done() const { return answer || error; }
    HttpHandlers handlers() {
        return {[this](int s) { statuses.push_back(s); },
                [this](const HttpAnswer& a) { answer = a; },
                [this](const HttpError& e) { error = e; }};
    }
};

class CurlHttpPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Echoes the variables as the server decoded them. One that was not sent reads as empty,
        // so "?ram=9&os=2" gives "ram=9 os=2 k=".
        server.http.Get("/install/ravu_install.php", [](const auto& req, auto& res) {
            res.set_content("ram=" + req.get_param_value("ram") + " os=" +
                                req.get_param_value("os") + " k=" + req.get_param_value("k"),
                            "text/plain");
        });
        server.http.Get("/missing", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("<title>404 Not Found</title>", "text/html");
        });
        server.http.Get("/slow", [](const auto&, auto& res) {
            std::this_thread::sleep_for(300ms);
            res.set_content("late", "text/plain");
        });
        server.http.Get("/huge", [](const auto&, auto& res) {
            res.set_content(std::string(2 * HttpAnswer::kMaxBody, 'x'), "text/plain");
        });
        server.http.Get("/endless", [this](const auto&, auto& res) {
            // A body that never ends, without a length.
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'y');
                // Returning false ends the body, either because the server is stopping or because
                // the write failed.
                return !server.stopping && sink.write(block.data(), block.size());
            });
        });
        server.http.Get("/never", [this](const auto&, auto& res) {
            const auto end = std::chrono::steady_clock::now() + kPatience;
            // The server joins its thread when the fixture ends, so without the `stopping` check
            // this route could hold up the end of the test for the whole of `kPatience`.
            while (!server.stopping && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(10ms);
            res.set_content("too late", "text/plain");
        });
        server.http.Get("/to-file",
                        [](const auto&, auto& res) { res.set_redirect("file:///etc/passwd"); });
        server.http.Get("/to-ok", [](const auto&, auto& res) {
            res.set_redirect("/install/ravu_install.php?ram=9&os=2");
        });
        server.start();
    }

    // How long a test waits for what must come: generous, for a loaded machine.
    static constexpr auto kPatience = 90s;

    // Polls as the host's loop does until every outcome is in (or the patience is over).
    void runUntilDone(std::initializer_list<Outcome*> outcomes) {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        auto allDone = [&] {
            for (auto* o : outcomes)
                if (!o->done()) return false;
            return true;
        };
        // Running out of patience is not reported here, so the tests must assert on each outcome
        // before they read it.
        while (!allDone() && std::chrono::steady_clock::now() < end) {
            port.poll();
            port.wait(20);
        }
    }

    test::LoopbackServer server;
    // The time limit lies well above the slow answer's 300 ms, so that on a loaded machine
    // the slow answer still comes in time.
    CurlHttpPort port{"Ravun-test", 5000};
};

TEST_F(CurlHttpPortTest, AnAnswerArrivesWithItsStatusAndTheEncodedVariables) {
    Outcome o;
    port.get(
        {server.url("/install/ravu_install.php"), {{"ram", "42"}, {"os", "1"}, {"k", "a&b=c"}}},
        o.handlers());
    EXPECT_FALSE(o.done()) << "never inside get()";
    runUntilDone({&o});
    ASSERT_TRUE(o.answer);
    EXPECT_EQ(o.statuses, std::vector<int>{200});
    // The value of k comes back whole only if its & and = were escaped in the query. Sent raw,
    // "k=a&b=c" would be read as two variables, and the answer would end in "k=a".
    EXPECT_EQ(o.answer->body, "ram=42 os=1 k=a&b=c");
    EXPECT_EQ(port.pending(), 0u);
}

TEST_F(CurlHttpPortTest, FailuresAreReportedByKind) {
    Outcome refused, missing, slow, file, timedOut, notWeb, redirected;
    port.get({"http://127.0.0.1:" + std::to_string(test::closedPort()) + "/x", {}},
             refused.handlers());
    port.get({server.url("/missing"), {}}, missing.handlers());
    port.get({server.url("/slow"), {}}, slow.handlers());
    port.get({server.url("/to-file"), {}}, file.handlers());
    port.get({server.url("/never"), {}}, timedOut.handlers());
    port.get({"file:///etc/passwd", {}}, notWeb.handlers());
    port.get({server.url("/to-ok"), {}}, redirected.handlers());
    // The requests all start before the first poll, so they are waited for together. The slowest
    // is /never, which the port's 5000 ms limit ends long before the route would answer by itself.
    runUntilDone({&refused, &missing, &slow, &file, &timedOut, &notWeb, &redirected});

    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->kind, HttpErrorKind::Network);
    // No response came back, so there was no status to report, unlike the 404 below, which is seen
    // both as a status and as the error's code.
    EXPECT_TRUE(refused.statuses.empty());
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->kind, HttpErrorKind::Status);
    EXPECT_EQ(missing.error->code, 404);
    EXPECT_EQ(missing.statuses, std::vector<int>{404});
    ASSERT_TRUE(slow.answer) << "a slow answer within the limit still counts";
    EXPECT_EQ(slow.answer->body, "late");
    ASSERT_TRUE(file.error) << "redirects go to web addresses only";
    EXPECT_EQ(file.error->kind, HttpErrorKind::Security);
    ASSERT_TRUE(timedOut.error);
    EXPECT_EQ(timedOut.error->kind, HttpErrorKind::Timeout);
    ASSERT_TRUE(notWeb.error);
    EXPECT_EQ(notWeb.error->kind, HttpErrorKind::Security);
    ASSERT_TRUE(redirected.answer);
    EXPECT_EQ(redirected.answer->body, "ram=9 os=2 k=");
}

TEST_F(CurlHttpPortTest, BodiesAboveTheCapAreAnswersWithoutTheirBody) {
    Outcome huge, endless;
    port.get({server.url("/huge"), {}}, huge.handlers());
    port.get({server.url("/endless"), {}}, endless.handlers());
    // The route of /endless sends until the server stops, so this request can end in an answer
    // only if the port itself gives up reading above the cap. Running into the time limit would
    // give an error instead.
    runUntilDone({&huge, &endless});
    for (Outcome* o : {&huge, &endless}) {
        ASSERT_TRUE(o->answer);
        EXPECT_TRUE(o->answer->bodyDropped);
        EXPECT_TRUE(o->answer->body.empty());
        EXPECT_EQ(o->statuses, std::vector<int>{200});
    }
}

TEST_F(CurlHttpPortTest, ACancelledRequestReportsNothingAndHandlersMayStartMore) {
    Outcome cancelled, second;
    std::optional<Outcome> chained;
    const auto id = port.get({server.url("/slow"), {}}, cancelled.handlers());
    port.get({server.url("/install/ravu_install.php"), {}},
             {nullptr,
              [&](const HttpAnswer&) {
                  // Filled before `handlers()` is called, as the handlers point at the object
                  // inside the optional.
                  chained.emplace();
                  port.get({server.url("/install/ravu_install.php"), {{"os", "2"}}},
                           chained->handlers());
              },
              [&](const HttpError& e) { second.error = e; }});
    EXPECT_TRUE(port.cancel(id));
    // The first cancel has already forgotten the id, so a second one finds nothing to cancel.
    EXPECT_FALSE(port.cancel(id));
    const auto end = std::chrono::steady_clock::now() + kPatience;
    // `runUntilDone` does not fit here: the chained outcome does not exist until the first answer
    // arrives, so there is no pointer to hand over at the start.
    while (!(chained && chained->done()) && std::chrono::steady_clock::now() < end) {
        port.poll();
        port.wait(20);
    }
    ASSERT_TRUE(chained && chained->answer);
    EXPECT_EQ(chained->answer->body, "ram= os=2 k=");
    // Longer than the 300 ms of /slow, so an answer that had survived the cancel would be there
    // for the next poll to deliver.
    std::this_thread::sleep_for(400ms);
    port.poll();
    EXPECT_FALSE(cancelled.done());
    EXPECT_FALSE(second.error);
}

}  // namespace
}  // namespace rt
