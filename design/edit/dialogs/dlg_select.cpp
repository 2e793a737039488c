/*
 * Two choosers that turn an ambiguous pick into one answer through radio buttons. DlgSelectElem
 * reduces the selection to the types that fit the display mode and builds rows unless a single
 * type remains; DlgSelectNode lists element and terminal pairs supplied by the caller. Both are
 * filled after construction, check their first button themselves, and are then read through their
 * selected... methods, which look only at the button states.
 */
#include "design/edit/dialogs/dlg_select.h"

#include "design/app/model_frame.h"
#include "design/edit/dialogs/dialog_support.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/view_mode.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <set>

DlgSelectElem::DlgSelectElem(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    editui::setProgramIcon(*this);
}

// The return value tells the caller whether to run the dialog: 0 and a plain type need no
// question, while ELEM_GROUP means that buildRows has run.
int DlgSelectElem::setDocument(PMCdata* document) {
    m_document = document;
    if (!document) return 0;
    Ary1d<ElemBase*> selection;
    document->manager()->selection(selection);
    if (selection.size() == 0) return 0;
    // The set drops duplicates and sorts, so rows appear in ascending type order whatever the
    // order of selection.
    std::set<int> types;
    for (int i = 0; i < selection.size(); ++i)
        types.insert(selection.at(i)->type());
    ModelFrame* frame = document->window();
    // A document without a window is treated as showing the 2D structure. In the modes other than
    // that and the circuit, nothing is offered.
    const int mode = frame ? frame->displayMode() : DisplayMode::STRUCTURE_2D;
    if (mode != DisplayMode::STRUCTURE_2D && mode != DisplayMode::CIRCUIT) return 0;
    QList<int> kept;
    for (int type : types)
        if (mode == DisplayMode::STRUCTURE_2D ? isMechanicalType(type) : isElectricalType(type))
            kept.append(type);
    // Elements numbered 3 and 8 of the same type leave one entry here, so that type is returned
    // and no rows are built.
    if (kept.size() == 1) return kept.first();
    buildRows(kept, selection);
    return ElemType::ELEM_GROUP;
}

// Fills m_buttons, m_choosers and m_types in step, one entry per row. It installs the dialog's
// layout, and a widget takes only one, so it may run once per dialog object.
void DlgSelectElem::buildRows(const QList<int>& types, const Ary1d<ElemBase*>& selection) {
    setWindowTitle(
        QCoreApplication::translate("DlgSelectElem", "Select Target Whose Property Is Displayed"));
    auto* layout = new QVBoxLayout(this);
    for (int row = 0; row < types.size(); ++row) {
        const int type = types.at(row);
        auto* line = new QHBoxLayout;
        // All radio buttons share the dialog as parent, which makes Qt keep them exclusive across
        // the separate row layouts.
        auto* button = new QRadioButton(elemTypeName(type), this);
        line->addWidget(button);
        QComboBox* chooser = nullptr;
        QStringList ids;
        for (int i = 0; i < selection.size(); ++i)
            if (selection.at(i)->type() == type)
                ids << QStringLiteral("%1").arg(selection.at(i)->id());
        // A lone element needs no chooser; its null entry still goes into m_choosers so that the
        // indexes match.
        if (ids.size() >= 2) {
            chooser = new QComboBox(this);
            chooser->addItem(QCoreApplication::translate("DlgSelectElem", "All"));
            chooser->addItems(ids);
            line->addWidget(chooser);
        }
        layout->addLayout(line);
        // The row is captured by value because the loop variable is gone when the signal arrives.
        // It is sent doubled, and OnActivate halves it again.
        connect(button, &QRadioButton::pressed, this, [this, row] { OnActivate(2 * row); });
        connect(button, &QRadioButton::clicked, this, [this, row] { OnActivate(2 * row); });
        m_buttons.append(button);
        m_choosers.append(chooser);
        m_types.append(type);
    }
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgSelectElem::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgSelectElem::reject);
    editui::fitTitle(*this);
    // click() emits the signals as a user would, so the first row is checked and the other
    // choosers are disabled. All rows must exist by then.
    if (!m_buttons.isEmpty()) m_buttons.first()->click();
}

// Leaves only the chosen row's chooser enabled. Row 2 arrives as 4, and 4 / 2 gives 2 back; a row
// past the end is ignored.
void DlgSelectElem::OnActivate(int value) {
    const int row = value / 2;
    if (row < 0 || row >= m_buttons.size()) return;
    for (int r = 0; r < m_choosers.size(); ++r)
        if (m_choosers.at(r)) m_choosers.at(r)->setEnabled(r == row);
}

int DlgSelectElem::selectedType() const {
    for (int r = 0; r < m_buttons.size(); ++r)
        if (m_buttons.at(r)->isChecked()) return m_types.at(r);
    return 0;
}

// Entry 0 is the translated "All", so the index is tested and not the text. With entries All, 4
// and 9, index 2 yields 9. A row without a chooser gives -1 as well, although it stands for one
// element.
int DlgSelectElem::selectedId() const {
    for (int r = 0; r < m_buttons.size(); ++r) {
        if (!m_buttons.at(r)->isChecked()) continue;
        QComboBox* chooser = m_choosers.at(r);
        if (chooser && chooser->currentIndex() != 0) return chooser->currentText().toInt();
        return -1;
    }
    return -1;
}

DlgSelectNode::DlgSelectNode(const QString& word, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {
    editui::setProgramIcon(*this);
    setWindowTitle(QCoreApplication::translate("DlgSelectNode", "Select %1").arg(word));
}

// Pairs the lists by index and ignores the surplus of the longer one. Button i stands for pair i,
// which is what lets selectedIndex answer with a position in the caller's lists. Like buildRows,
// it installs the layout and so may run once per object.
void DlgSelectNode::setCandidates(const Ary1d<ElemBase*>& elements, const Ary1d<int>& terminals) {
    auto* layout = new QVBoxLayout(this);
    const int n = std::min(elements.size(), terminals.size());
    for (int i = 0; i < n; ++i) {
        const ElemBase* e = elements.at(i);
        const QString element = QStringLiteral("%1%2").arg(elemTypeName(e->type())).arg(e->id());
        // A negative terminal offers the element itself.
        auto* button = new QRadioButton(
            terminals.at(i) < 0 ? element + QStringLiteral("     ") + e->name()
                                : element + QStringLiteral(":     ") +
                                      QCoreApplication::translate("DlgSelectNode", "Terminal%1")
                                          .arg(terminals.at(i)),
            this);
        layout->addWidget(button);
        m_buttons.append(button);
    }
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgSelectNode::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgSelectNode::reject);
    editui::fitTitle(*this);
    if (!m_buttons.isEmpty()) m_buttons.first()->click();
}

int DlgSelectNode::selectedIndex() const {
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked()) return i;
    return -1;
}
