#pragma once
// The reset dialog put up when the saved record cannot be read: a notice with a button that
// initialises the data, a confirmation with the same button, and then a request to restart.
// It lies in the application's pop-up layer: above every scene, also one built later, and
// below the ad overlays, so that the full-screen wall stays tappable over it.
#include <memory>

namespace rt {
class Node;
}

namespace ravu {

class MfoAlertDialog {
  public:
    MfoAlertDialog();
    ~MfoAlertDialog();
    MfoAlertDialog(const MfoAlertDialog&) = delete;
    MfoAlertDialog& operator=(const MfoAlertDialog&) = delete;

    // Puts the dialog on top of the pop-up layer at its first page (step 1).
    void show();
    // A tap on `init_btn`: step 1 -> confirmation; step 2 -> every save object starts
    // afresh and the restart page shows (step 3).
    void _initTap();
    // The panel `MFO_ALERT_DIALOG`, null until shown.
    std::shared_ptr<rt::Node> view() const;

  private:
    struct View;
    std::unique_ptr<View> view_;
};

}  // namespace ravu
