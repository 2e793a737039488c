/*
 * Shows a node's probe value as twelve check boxes and turns an accepted change into one command.
 * setTarget stores the document and node and refreshes the boxes, and accept compares the sum of
 * the checked flags with the node's value, adding a command only when they differ. The box order
 * fixed in the constructor is the raw data type index, on which both reading and writing the flags
 * depend.
 */
#include "design/analysis/ui/dlg_probe.h"

#include "design/edit/comm_base.h"
#include "design/edit/comm_node.h"

#include "design/model/document.h"
#include "design/model/enum_names.h"
#include "design/model/node.h"

#include <QIcon>

#include <algorithm>
#include <iterator>

DlgProbe::DlgProbe(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    ui.setupUi(this);
    setWindowIcon(QIcon(":/Korvath/Resources/idr_main.png"));
    QCheckBox* ordered[12] = {ui.checkX,  ui.checkY,   ui.checkZ,   ui.checkPX,
                              ui.checkPY, ui.checkPZ,  ui.checkVX,  ui.checkVY,
                              ui.checkVZ, ui.checkVPX, ui.checkVPY, ui.checkVPZ};
    std::copy(std::begin(ordered), std::end(ordered), boxes);
}

void DlgProbe::setTarget(PMCdata* doc, Node* target) {
    document = doc;
    node = target;
    showFlags();
}

void DlgProbe::showFlags() {
    // A probe value of 1 checks all twelve boxes; without a node they are all cleared.
    const int value = node ? node->probe() : 0;
    for (int i = 0; i < 12; ++i)
        boxes[i]->setChecked(node && (value == 1 || (value & rawDataTypeFlag(i)) != 0));
}

int DlgProbe::checkedFlags() const {
    int value = 0;
    for (int i = 0; i < 12; ++i)
        if (boxes[i]->isChecked()) value += rawDataTypeFlag(i);
    return value;
}

void DlgProbe::OnSelectAll() {
    for (QCheckBox* check : boxes)
        check->setChecked(true);
}

void DlgProbe::OnDeselectAll() {
    for (QCheckBox* check : boxes)
        check->setChecked(false);
}

void DlgProbe::accept() {
    const int value = checkedFlags();
    if (node && document && value != node->probe()) {
        Node edited(*node);
        edited.setProbe(value);
        CommManager::instance()->addCommand(new CommNodeProperty(&edited, document->id(), true));
    }
    QDialog::accept();
}
