// The push registrar with a fake push service and the scripted HTTP port.
#include "common/KwPushIOS.h"

#include "hosts/headless/FakePushService.h"
#include "tests/online/RecordFixture.h"

namespace ravu {
namespace {

// The production line is commented out, so the result must be development. The comment marks sit
// inside CDATA, where an XML parser treats them as plain text, so they have to be taken out
// separately.
const char* kDescriptor = R"(<application xmlns="http://ns.adobe.com/air/application/3.9">
  <iPhone><Entitlements><![CDATA[
    <key>aps-environment</key>
    <!--<string>production</string>-->
    <string>development</string>
  ]]></Entitlements></iPhone>
</application>)";

class KwPushIOSTest : public RecordFixture {
  protected:
    // The fake goes into the host's ports before any registrar is made. The test keeps its own
    // pointer to deliver tokens and count listeners.
    KwPushIOSTest() { host.ports().push = push; }
    // Sets the device facts first, since the registrar works out its environment from the
    // descriptor. It writes to the fixture's log through a pointer, so it must not outlive the
    // fixture.
    std::unique_ptr<KwPushIOS> make(const std::string& descriptor = kDescriptor) {
        rt::DeviceFacts facts;
        facts.manufacturer = "Apple iOS";
        facts.applicationDescriptor = descriptor;
        host.setDeviceFacts(facts);
        return std::make_unique<KwPushIOS>(host.app(), "qz-ravu", "1", "push.test", so, &log);
    }
    std::shared_ptr<rt::FakePushService> push = std::make_shared<rt::FakePushService>();
    std::string log;
};

TEST(KwPushIOSEnvironment, CommentedOutChoicesDoNotCountAndProductionWins) {
    struct Case {
        const char* descriptor;
        const char* env;
    };
    // White space around the word is dropped, and production wins when both words stand. One
    // literal is split in two because a hex escape takes in every hex digit after it, and the d of
    // development is one.
    const Case cases[] = {
        {kDescriptor, "development"},
        {"<string>development</string><string>production</string>", "production"},
        {"<string>\n  production \t</string>", "production"},
        {"<string>\xE3\x80\x80"
         "development</string>",
         "development"},
        {"<!--<string>development</string>--><!--<string>production</string>-->", ""},
        // Only the first commented-out choice is taken away.
        {"<!--<string>production</string>--><!--<string>production</string>-->", "production"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KwPushIOS::readEnvironment(c.descriptor), c.env) << c.descriptor;
}

TEST_F(KwPushIOSTest, ATokenIsSavedAndSentWithTheFourVariablesAnAnswerOf200Completes) {
    host.http().script("/APN/regist.php", rt::ScriptedHttpPort::Reply::ok());
    auto reg = make();
    EXPECT_EQ(reg->apn_div, "development");
    reg->_regist();
    ASSERT_EQ(push->subscriptions().size(), 1u);
    EXPECT_TRUE(push->subscriptions()[0].styles.empty());
    // The space and the ampersand are there to test the encoding: they must travel as %20 and %26,
    // or the token would break into two variables.
    push->deliverToken("ab cd&ef");
    EXPECT_EQ(so->data.intOf("pushYes"), 1);
    const auto* r = host.http().last("/APN/regist.php");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->url.rfind("http://push.test/APN/regist.php?", 0), 0u);
    EXPECT_EQ(r->var("registration_id"), "ab cd&ef");  // encoded on the wire, whole here
    EXPECT_NE(r->url.find("registration_id=ab%20cd%26ef"), std::string::npos) << r->url;
    EXPECT_EQ(r->var("app_id"), "qz-ravu");
    EXPECT_EQ(r->var("client_id"), "1");
    EXPECT_EQ(r->var("apn_div"), "development");
    // The scripted answer arrives only when the host's clock moves. Until then the token is saved
    // but pushComp has not been set.
    host.advanceMs(1);
    EXPECT_EQ(stored("pushComp"), 1);
    EXPECT_NE(log.find("\n_regist\n"), std::string::npos);
    EXPECT_NE(log.find("Remote Notifications OK !"), std::string::npos);
}

TEST_F(KwPushIOSTest, AnAnswerOf404LeavesPushCompUnset) {
    host.http().script("*", rt::ScriptedHttpPort::Reply::withStatus(404));
    auto reg = make();
    reg->_regist();
    push->deliverToken("t");
    host.advanceMs(1);
    EXPECT_EQ(stored("pushYes"), 1);
    EXPECT_EQ(stored("pushComp"), 0);
    EXPECT_NE(log.find("status 404"), std::string::npos) << log;
}

TEST_F(KwPushIOSTest, ASecondRegistWithinAMinuteIsRefusedWithTheGuardLine) {
    auto reg = make();
    // Moves the clock off zero, so the guard is tested with an ordinary time; the test after this
    // one covers a first call at zero.
    host.advanceMs(5000);
    reg->_regist();
    host.advanceMs(10'000);
    reg->_regist();
    EXPECT_EQ(push->subscriptions().size(), 1u);
    EXPECT_NE(log.find("_reggistZUMI10"), std::string::npos) << log;
    // The clock now reads 65 seconds, exactly 60 after the accepted call at 5, and that is enough.
    // The refused call at 15 did not restart the minute, or only 50 would have passed. The 10 in
    // the log line is the seconds since the accepted call.
    host.advanceMs(50'000);
    reg->_regist();
    EXPECT_EQ(push->subscriptions().size(), 2u);
}

TEST_F(KwPushIOSTest, TheGuardHoldsAlsoAfterACallInTheFirstSecond) {
    auto reg = make();
    // A stored time of 0 must not be taken for "never called", or the second call would get
    // through.
    reg->_regist();  // the clock still reads 0 seconds
    host.advanceMs(10'000);
    reg->_regist();
    EXPECT_EQ(push->subscriptions().size(), 1u);
    EXPECT_NE(log.find("_reggistZUMI10"), std::string::npos) << log;
}

TEST_F(KwPushIOSTest, WithoutAnEnvironmentItStaysInert) {
    auto reg = make("<application/>");
    reg->_regist();
    EXPECT_TRUE(push->subscriptions().empty());
    // Without an environment the registrar does not even listen to the push service, so a token
    // could not reach it.
    EXPECT_EQ(push->listeners(), 0u);
    EXPECT_NE(log.find("ERROR:app.xml"), std::string::npos);
}

TEST_F(KwPushIOSTest, WithoutNotificationStylesNothingIsSubscribed) {
    push->setSupportedStyles({});
    auto reg = make();
    reg->_regist();
    EXPECT_TRUE(push->subscriptions().empty());
    EXPECT_NE(log.find("Remote Notifications not supported on this Platform !"), std::string::npos);
}

TEST_F(KwPushIOSTest, NotificationsAndStatusReportsOnlyGoToTheLog) {
    auto reg = make();
    reg->_regist();
    push->deliverNotification({"notification", false, true, {{"aps", "hello"}}});
    push->deliverStatus({"error", "refused", "push"});
    EXPECT_NE(log.find("aps:  hello"), std::string::npos) << log;
    EXPECT_NE(log.find("code=refused"), std::string::npos);
    EXPECT_TRUE(host.http().requests().empty());
    // Only a token sets pushYes; a notification or a status report neither saves nor sends
    // anything.
    EXPECT_EQ(so->data.intOf("pushYes"), 0);
}

TEST_F(KwPushIOSTest, AnAnswerAfterTheRegistrarHasGoneIsStillSaved) {
    // The answer takes 500 ms, so the registrar is destroyed while its request is still under way.
    // Whatever handles the answer must therefore not depend on the registrar being alive.
    host.http().script("*", rt::ScriptedHttpPort::Reply::ok("", 500));
    auto reg = make();
    reg->_regist();
    push->deliverToken("t");
    reg.reset();
    // Destroying the registrar takes its listeners off the push service, which outlives it here.
    EXPECT_EQ(push->listeners(), 0u);
    host.advanceMs(600);
    EXPECT_EQ(stored("pushComp"), 1);
}

}  // namespace
}  // namespace ravu
