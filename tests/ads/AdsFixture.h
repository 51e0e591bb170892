#pragma once
// The whole game on the headless host with web views that load: the recording views play the
// ad pages, the test finishes or fails each load.
#include "ads/AdDirector.h"
#include "ads/Appjisha.h"
#include "ads/InterAdMC.h"
#include "ads/Zengamen.h"
#include "hosts/headless/FakePushService.h"
#include "hosts/headless/RecordingBrowser.h"
#include "hosts/headless/RecordingWebViews.h"
#include "hosts/headless/ScriptedHttpPort.h"
#include "tests/shell/ShellFixture.h"

namespace ravu {

class AdsFixture : public ShellFixture {
  protected:
    // A run of the game on a device where the title has been seen before (the push turn and
    // the opening are behind it); `seen` 0 gives a very first start.
    void startRun(int seen = 1) {
        if (seen) {
            storeBeforeStart([](Record& r) {
                r.set(keys::pushFlg, 1);
                r.set(keys::shokaiKidou, 1);
            });
        }
        host->webViews().setAvailable(true);
        start();
    }
    AdDirector& ads() { return *main->ads; }
    Zengamen& wall() { return *ads().ad_zengamen; }
    InterAdMC& inter() { return *ads().interAdMC; }

    static rt::RecordingWebView& viewOf(AdView& v) {
        return *static_cast<rt::RecordingWebView*>(v.port());
    }
    static rt::RecordingWebView& viewOf(Ad& slot) { return viewOf(*slot.view()); }

    // Steps frames until the scene has started (the settle check is done).
    int framesUntilSceneStarts(int maxFrames = 200) {
        for (int k = 1; k <= maxFrames; ++k) {
            host->stepFrames(1);
            if (!main->settle.running) return k;
        }
        return 0;
    }
    // The footer and the interstitial's first slot have their pages.
    void pagesReady() {
        viewOf(main->banners.ad_fotter).finish("footer");
        viewOf(inter().ad1).finish("ad");
    }
};

}  // namespace ravu
