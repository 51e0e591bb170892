#pragma once
// The reset dialog put up when the saved record cannot be read: a notice with a button that
// initialises the data, a confirmation with the same button, and a request to restart.
#include <memory>

namespace ravu {

class MfoAlertDialog {
  public:
    MfoAlertDialog();
    ~MfoAlertDialog();
    MfoAlertDialog(const MfoAlertDialog&) = delete;
    MfoAlertDialog& operator=(const MfoAlertDialog&) = delete;

    // Puts the dialog at the bottom of the display root at its first page (step 1).
    void show();
    // What a tap on `init_btn` does: step 1 -> confirmation, step 2 -> reset and restart page.
    void _initTap();

  private:
    struct View;
    std::unique_ptr<View> view_;
};

}  // namespace ravu
