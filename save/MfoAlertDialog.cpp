#include "save/MfoAlertDialog.h"

#include "save/MyFileObject.h"

namespace ravu {

struct MfoAlertDialog::View {};

MfoAlertDialog::MfoAlertDialog() : view_(new View) {}
MfoAlertDialog::~MfoAlertDialog() = default;

void MfoAlertDialog::show() {
    MyFileObject::RESET_DIALOG_FLG = 1;
}

void MfoAlertDialog::_initTap() {
    if (MyFileObject::RESET_DIALOG_FLG == 1) {
        MyFileObject::RESET_DIALOG_FLG = 2;
    } else if (MyFileObject::RESET_DIALOG_FLG == 2) {
        MyFileObject::resetAll();
        MyFileObject::RESET_DIALOG_FLG = 3;
    }
}

}  // namespace ravu
