// What the player sees of the title screen: the loading cover dims it until the frame rate
// settles, and the replay button shows only once the opening has been seen.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessRender.h"
#include "runtime/display/Stage.h"
#include "tests/shell/ShellFixture.h"

namespace ravu {
namespace {

class TitleScreenshot : public ShellFixture {
  protected:
    rt::HeadlessRender::Pixel at(int x, int y) {
        render.render(host->stage());
        return render.pixel(x, y);
    }
    static int brightness(rt::HeadlessRender::Pixel p) { return p.r + p.g + p.b; }

    rt::HeadlessRender render{1};
};

TEST_F(TitleScreenshot, TheCoverDimsTheTitleUntilItStarts) {
    start();
    // The sky beside the mountains, clear of the loading badge.
    const int covered = brightness(at(60, 400));
    ASSERT_GT(framesUntilStarted("HomeScene.loading"), 0);
    const int shown = brightness(at(60, 400));
    EXPECT_GT(shown, covered + 100);
}

TEST_F(TitleScreenshot, TheReplayButtonAppearsOnceTheOpeningHasBeenSeen) {
    start();
    framesUntilStarted("HomeScene.loading");
    const auto firstRun = at(160, 898);  // the middle of the replay button's place
    newProcess();
    storeBeforeStart([](Record& r) { r.set(keys::shokaiKidou, 1); });
    start();
    framesUntilStarted("HomeScene.loading");
    const auto laterRun = at(160, 898);
    EXPECT_NE(firstRun, laterRun);
}

}  // namespace
}  // namespace ravu
