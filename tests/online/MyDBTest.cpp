// The installation registration against the scripted HTTP port.
#include "online/MyDB.h"

#include "common/MyUtil.h"
#include "tests/online/RecordFixture.h"

namespace ravu {
namespace {

using MyDBTest = RecordFixture;

TEST_F(MyDBTest, OneRequestWithARandomNumberAndTheSystemAnAnswerSetsInstall) {
    host.http().script("/install/ravu_install.php", rt::ScriptedHttpPort::Reply::ok("whatever"));
    MyDB::_install(host.app(), "app.test", "ravu", so, 1);
    ASSERT_EQ(host.http().requests().size(), 1u);
    const auto& r = host.http().requests()[0];
    // rfind with position 0 yields 0 just when the address begins with this text, so the random
    // number after it is left open.
    EXPECT_EQ(r.url.rfind("http://app.test/install/ravu_install.php?ram=", 0), 0u) << r.url;
    const int ram = std::stoi(*r.var("ram"));
    EXPECT_GE(ram, 1);
    EXPECT_LE(ram, 99999);
    EXPECT_EQ(r.var("os"), "1");
    EXPECT_EQ(so->data.intOf("install"), 0);  // fire and forget: nothing before the answer
    host.advanceMs(1);
    // stored() drops the loaded save object and reads the folder again, so this shows that the
    // answer was written out and not merely set in memory.
    EXPECT_EQ(stored("install"), 1);
}

TEST_F(MyDBTest, FailuresWriteNothingAndTheNextAttemptDrawsANewNumber) {
    using Reply = rt::ScriptedHttpPort::Reply;
    // A fixed seed makes the drawn numbers repeatable, so the comparison of the first two at the
    // end cannot fail by chance.
    MyUtil::seed(7);
    for (const Reply& reply : {Reply::refused(), Reply::withStatus(500), Reply::withStatus(404)}) {
        host.http().script("*", reply);
        MyDB::_install(host.app(), "app.test", "ravu", so, 2);
        host.advanceMs(1);
    }
    // One that never answers ends after the port's limit, also without a write.
    host.http().script("*", Reply::hangs());
    MyDB::_install(host.app(), "app.test", "ravu", so, 2);
    host.advanceMs(rt::ScriptedHttpPort::kTimeLimitMs + 1);
    EXPECT_EQ(host.http().pending(), 0u);
    EXPECT_EQ(stored("install"), 0);
    // Three failures and the one that hangs make four requests: a failed attempt does not hold
    // back the next.
    const auto& all = host.http().requests();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].var("os"), "2");
    EXPECT_NE(all[0].var("ram"), all[1].var("ram"));
}

// The body is 3 << 20 = 3145728 characters that mean nothing; a successful answer counts whatever
// its size or content.
TEST_F(MyDBTest, AHugeAnswerStillCounts) {
    host.http().script("*", rt::ScriptedHttpPort::Reply::ok(std::string(3 << 20, 'x')));
    MyDB::_install(host.app(), "app.test", "ravu", so, 2);
    host.advanceMs(1);
    EXPECT_EQ(stored("install"), 1);
}

}  // namespace
}  // namespace ravu
