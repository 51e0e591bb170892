#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/net/WebViewPort.h"

namespace rt {

// What the page does for the frame views (frames.js in the browser): one frame per view,
// laid over the canvas at a stage rectangle.
class FrameDriver {
  public:
    virtual ~FrameDriver() = default;
    virtual void create(int id) = 0;
    // Points the frame at url; loadNo names the load in what the page reports of it.
    virtual void load(int id, int loadNo, const std::string& url) = 0;
    // The page forgets the load: a frame of another origin cannot be stopped from outside,
    // so its answer, if it comes, is simply not reported.
    virtual void forget(int id) = 0;
    virtual void place(int id, Box stageRect, bool shown) = 0;
    virtual void destroy(int id) = 0;
};

// Web views as frames of the game's page. A browser hides a frame of another origin from the
// page that holds it, so the views learn less than the desktop's: a load has finished when its
// frame says "load", which it also says for the browser's own error page; the title is what
// the ad page itself posts to the game (a message {ravunAd: 1, title}), and a page that posts
// none reports an empty title, which the game counts as an error page; the status is never
// known (0). A navigation is asked about only when the page posts {ravunAd: 1, open: url} for
// a tapped link; links the page follows on its own are neither seen nor stopped. The page
// reports through loaded(), timedOut() and openRequested(), each delivered to the view's
// handlers at once (the page calls them between frames).
class FrameViews : public WebViewPort {
  public:
    explicit FrameViews(std::shared_ptr<FrameDriver> driver);
    ~FrameViews() override;
    FrameViews(const FrameViews&) = delete;
    FrameViews& operator=(const FrameViews&) = delete;

    std::shared_ptr<WebView> create() override;
    bool available() const override { return true; }

    // --- from the page ---
    // The frame finished load loadNo; reported tells whether the page posted its title.
    void loaded(int id, int loadNo, bool reported, const std::string& title);
    // Load loadNo did not finish within the page's time limit.
    void timedOut(int id, int loadNo);
    // The player tapped a link to url in the frame's page.
    void openRequested(int id, const std::string& url);

    class View;

  private:
    std::shared_ptr<View> find(int id) const;
    std::shared_ptr<FrameDriver> driver_;
    std::map<int, std::weak_ptr<View>> views_;
    int nextId_ = 1;
};

}  // namespace rt
