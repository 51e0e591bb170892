#pragma once
// The reset dialog put up when the saved record cannot be read: a notice with a button that
// initialises the data, a confirmation with the same button, and then a request to restart.
// It lies on the application's display root, above the scenes and below the full-screen ad
// wall, which must stay tappable over it.
#include <memory>

namespace rt {
class Node;
}

namespace ravu {

class MfoAlertDialog {
  public:
    // The node name the full-screen ad wall carries on the display root.
    static constexpr const char* kWallName = "ad_zengamen";

    MfoAlertDialog();
    ~MfoAlertDialog();
    MfoAlertDialog(const MfoAlertDialog&) = delete;
    MfoAlertDialog& operator=(const MfoAlertDialog&) = delete;

    // Puts the dialog at the bottom of the display root at its first page (step 1).
    void show();
    // A tap on `init_btn`: step 1 -> confirmation; step 2 -> every save object starts
    // afresh and the restart page shows (step 3).
    void _initTap();
    // Once a frame: keeps the dialog over the scenes and right under the wall.
    void stacking_loop();

    // The panel `MFO_ALERT_DIALOG`, null until shown.
    std::shared_ptr<rt::Node> view() const;

  private:
    struct View;
    std::unique_ptr<View> view_;
};

}  // namespace ravu
