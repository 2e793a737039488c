/*
 * Offers two radio buttons as a modal choice and checks the first at the start, so that choice()
 * has an answer even when the user touches neither.
 */
#include "extractor/gui/dlg_form_sel.h"

namespace dravik {

DlgFormSel::DlgFormSel(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    ui.setupUi(this);
    setModal(true);
    ui.rd1->setChecked(true);
}

void DlgFormSel::setChoiceText(int index, const QString& text) {
    if (index == 0)
        ui.rd1->setText(text);
    else if (index == 1)
        ui.rd2->setText(text);
}

int DlgFormSel::choice() const {
    return ui.rd1->isChecked() ? 0 : 1;
}

void DlgFormSel::setChoice(int index) {
    (index == 0 ? ui.rd1 : ui.rd2)->setChecked(true);
}

} // namespace dravik
