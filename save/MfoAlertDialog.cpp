/*
 * Builds a modal panel from display nodes and walks the player through two taps that reset the
 * saved records. The first show creates the node tree and keeps it in the View; later ones reuse
 * it and go back to the first page. Which step a tap performs is decided by
 * MyFileObject::RESET_DIALOG_FLG, static state outside the dialog: show sets it to 1, and _initTap
 * moves it to 2 and then 3.
 */
#include "save/MfoAlertDialog.h"

#include "runtime/app/Application.h"
#include "runtime/display/Node.h"
#include "runtime/display/Rect.h"
#include "runtime/display/Text.h"
#include "save/MyFileObject.h"

namespace ravu {

namespace {

constexpr double kPanelX = 60, kPanelY = 220, kPanelW = 520, kPanelH = 520;

rt::TextStyle messageStyle() {
    rt::TextStyle s;
    s.size = 24;
    s.color = 0x3A2A1A;
    s.align = rt::TextAlign::Center;
    s.multiline = true;
    s.leading = 8;
    return s;
}

std::shared_ptr<rt::Node> panel(const std::string& name) {
    auto p = std::make_shared<rt::Node>(name);
    auto back = p->addChild(std::make_shared<rt::Rect>(kPanelW, kPanelH, 0xFFF6E4, 1, "haikei"));
    back->x = kPanelX;
    back->y = kPanelY;
    return p;
}

// The text box is 460 wide, inset 30 on both sides of the panel, and spans y 260 to 580, so it
// ends 30 above the button's top at 610.
std::shared_ptr<rt::Text> message(const std::string& name, const char* text) {
    auto t = std::make_shared<rt::Text>(text, messageStyle(), kPanelW - 60, 320, name);
    t->x = kPanelX + 30;
    t->y = kPanelY + 40;
    t->mouseEnabled = false;
    return t;
}

}  // namespace

struct MfoAlertDialog::View {
    rt::Application* app = nullptr;
    std::shared_ptr<rt::Node> root;  // MFO_ALERT_DIALOG
    std::shared_ptr<rt::Node> dialog, page1, page2, button, restart;
    rt::Subscription tap;

    // Compares addresses without dereferencing app, which may point to an application that has
    // gone.
    bool appAlive() const { return app && rt::Application::tryCurrent() == app; }

    // Cuts the tap callback, which holds the dialog's raw pointer, before the nodes go; the root
    // is taken off its layer only while the application it was shown in is still the current one.
    ~View() {
        tap.reset();
        if (appAlive() && root) root->removeFromParent();
    }
};

MfoAlertDialog::MfoAlertDialog() : view_(std::make_unique<View>()) {}
MfoAlertDialog::~MfoAlertDialog() = default;

std::shared_ptr<rt::Node> MfoAlertDialog::view() const {
    return view_->root;
}

// With no application running this returns before anything changes, so view() stays null if
// nothing was shown earlier.
void MfoAlertDialog::show() {
    View& v = *view_;
    v.app = rt::Application::tryCurrent();
    if (!v.app) return;
    if (!v.root) {
        v.root = std::make_shared<rt::Node>("MFO_ALERT_DIALOG");
        // Covers the whole screen (also beyond the stage on other aspect ratios) so that
        // nothing of the game below can be tapped.
        auto cover =
            v.root->addChild(std::make_shared<rt::Rect>(3 * 640, 3 * 960, 0x000000, 0.6, "cover"));
        cover->x = -640;
        cover->y = -960;

        v.dialog = v.root->addChild(panel("dialog"));
        v.page1 = v.dialog->addChild(message("page1",
                                             "セーブデータを読み込めませんでした。\n"
                                             "端末の空き容量が足りないか、\n"
                                             "データが壊れているおそれがあります。\n\n"
                                             "データを初期化すると、\n"
                                             "はじめから遊ぶことができます。"));
        v.page2 = v.dialog->addChild(message("page2",
                                             "本当に初期化しますか？\n\n"
                                             "これまでの記録はすべて消え、\n"
                                             "元には戻せません。"));
        v.button = v.dialog->addChild(std::make_shared<rt::Node>("init_btn"));
        // Centres the 300-wide button: 60 + 110 = 170, and 170 + 150 = 320 is also the panel's
        // middle, 60 + 260.
        v.button->x = kPanelX + 110;
        v.button->y = kPanelY + kPanelH - 130;
        v.button->mouseChildren = false;
        v.button->addChild(std::make_shared<rt::Rect>(300, 90, 0xC8642A, 1, "btn_back"));
        rt::TextStyle label = messageStyle();
        label.color = 0xFFFFFF;
        label.font = "bold";
        label.multiline = false;
        auto text = v.button->addChild(
            std::make_shared<rt::Text>("データを初期化する", label, 300, 40, "btn_txt"));
        text->y = 24;

        v.restart = v.root->addChild(panel("restart_dialog"));
        v.restart->addChild(message("message",
                                    "データを初期化しました。\n\n"
                                    "アプリをいったん終了して、\nもう一度起動してください。"));
    }
    v.app->layer(rt::StageLayer::popup).addChild(v.root);
    v.restart->visible = false;
    v.dialog->visible = true;
    v.page1->visible = true;
    v.page2->visible = false;
    // Subscribed again on a repeated show, because the final step drops the handle.
    v.tap = v.button->listen(rt::EventType::Press, [this](rt::PointerEvent&) { _initTap(); });
    MyFileObject::RESET_DIALOG_FLG = 1;
}

// One tap advances one step: without the else, the first tap would set 2 and fall straight into
// the reset.
void MfoAlertDialog::_initTap() {
    View& v = *view_;
    if (MyFileObject::RESET_DIALOG_FLG == 1) {
        v.page1->visible = false;
        v.page2->visible = true;
        MyFileObject::RESET_DIALOG_FLG = 2;
    } else if (MyFileObject::RESET_DIALOG_FLG == 2) {
        MyFileObject::resetAll();
        v.dialog->visible = false;
        v.restart->visible = true;
        v.tap.reset();
        MyFileObject::RESET_DIALOG_FLG = 3;
    }
}

}  // namespace ravu
