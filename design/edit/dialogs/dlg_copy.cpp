/*
 * Builds the modeless dialog for copying a selection, and runs the previews and copies it asks
 * for. Widgets start from the defaults in the two parameter structs. On Preview or OK, readFields
 * writes the widgets back into those structs, and the struct of the chosen type goes to the copy
 * functions with the document's id and display mode. A preview group is handed to the document's
 * element manager and stays there until reject clears it, which is also how a successful OK closes
 * the dialog. The slots keep the enabled and visible state of the widgets in step with the check
 * boxes and the type.
 */
#include "design/edit/dialogs/dlg_copy.h"

#include "design/app/model_frame.h"
#include "design/app/progress_dialog.h"
#include "design/app/prompter.h"
#include "design/edit/dialogs/dialog_support.h"
#include "design/model/document.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/view_mode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

DlgCopy* g_instance = nullptr;

// Texts translated under the name of the form or class they belong to.
struct DlgCopyClass {
    Q_DECLARE_TR_FUNCTIONS(DlgCopyClass)
};

// These names must match the object names given in the constructor: edit() returns null for an
// unknown name, and the validity check dereferences the result.
const char* const kParallelFields[] = {"editParAng", "editParItvX", "editParItvY", "editParItvZ",
                                       "editParNum", "editParPosX", "editParPosY", "editParPosZ"};
const char* const kArcFields[] = {"editArcAng", "editArcNum", "editArcCentX", "editArcCentY",
                                  "editArcCentZ"};

} // namespace

// The parent counts on the call that creates the dialog; later calls return the existing one and
// ignore the argument.
DlgCopy* DlgCopy::instance(QWidget* parent) {
    if (!g_instance) g_instance = new DlgCopy(parent);
    return g_instance;
}

// Resetting the pointer lets a later instance() build a fresh dialog instead of returning a
// deleted one. Calling this with no dialog does nothing.
void DlgCopy::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

DlgCopy::DlgCopy(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DlgCopyClass"));
    setWindowTitle(DlgCopyClass::tr("Copy the selected components"));
    editui::setProgramIcon(*this);
    resize(442, 336);

    // The text is set before textChanged is connected, so building a field does not run
    // OnEditChanged, which needs m_ok and all the other fields to exist.
    auto makeEdit = [this](QWidget* owner, const char* name, const QString& text, bool count) {
        auto* e = new QLineEdit(text, owner);
        e->setObjectName(QString::fromLatin1(name));
        if (count) {
            auto* validator = new QIntValidator(e);
            // A count of 0 or an empty field is not acceptable and so disables OK; 1 is the
            // smallest count that passes.
            validator->setBottom(1);
            e->setValidator(validator);
        } else {
            e->setValidator(new QDoubleValidator(e));
        }
        connect(e, &QLineEdit::textChanged, this, &DlgCopy::OnEditChanged);
        return e;
    };
    auto vectorRow = [&](QWidget* owner, const char* x, const char* y, const char* z,
                         const Vec3& v) {
        auto* row = new QHBoxLayout;
        row->addWidget(makeEdit(owner, x, editui::number(v.x), false));
        row->addWidget(makeEdit(owner, y, editui::number(v.y), false));
        row->addWidget(makeEdit(owner, z, editui::number(v.z), false));
        return row;
    };

    m_typeLabel = new QLabel(DlgCopyClass::tr("Copy type"), this);
    m_typeLabel->setObjectName(QStringLiteral("lblType"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbType"));
    // The order of the items must follow CopyType, because the current index is compared with
    // Parallel: index 0 is parallel, index 1 is arc-like.
    m_type->addItem(tr("Parallel Copy"));
    m_type->addItem(tr("Arc-like Copy"));

    m_par = new QGroupBox(this);
    m_par->setObjectName(QStringLiteral("gbPar"));
    m_par->setFlat(true);
    auto* par = new QVBoxLayout(m_par);
    auto* posLabel =
        new QLabel(DlgCopyClass::tr("Copy position (relative position of the first component)"), m_par);
    posLabel->setObjectName(QStringLiteral("lblParPos"));
    par->addWidget(posLabel);
    par->addLayout(
        vectorRow(m_par, "editParPosX", "editParPosY", "editParPosZ", m_linear.position));
    auto* numRow = new QHBoxLayout;
    auto* numLabel = new QLabel(DlgCopyClass::tr("Number"), m_par);
    numLabel->setObjectName(QStringLiteral("lblParNum"));
    numRow->addWidget(numLabel);
    numRow->addWidget(makeEdit(m_par, "editParNum", QString::number(m_linear.count), true));
    par->addLayout(numRow);
    m_sync = new QCheckBox(DlgCopyClass::tr("Copy position is synchronized with copy interval."), m_par);
    m_sync->setObjectName(QStringLiteral("cbParSync"));
    m_sync->setChecked(true);
    par->addWidget(m_sync);
    m_intervalLabel =
        new QLabel(DlgCopyClass::tr("Copy Interval (gap width of components except the first one)"), m_par);
    m_intervalLabel->setObjectName(QStringLiteral("lblParItv"));
    par->addWidget(m_intervalLabel);
    par->addLayout(
        vectorRow(m_par, "editParItvX", "editParItvY", "editParItvZ", m_linear.interval));
    auto* mirrorRow = new QHBoxLayout;
    m_mirror = new QCheckBox(DlgCopyClass::tr("Mirror"), m_par);
    m_mirror->setObjectName(QStringLiteral("cbParMirror"));
    // The two radio buttons share the parent m_par, which makes them exclude each other; that is
    // why readFields needs to look at m_upDown alone.
    m_leftRight = new QRadioButton(DlgCopyClass::tr("Right-and-left"), m_par);
    m_leftRight->setObjectName(QStringLiteral("rbParLR"));
    m_leftRight->setChecked(true);
    m_upDown = new QRadioButton(DlgCopyClass::tr("Up-and-Down"), m_par);
    m_upDown->setObjectName(QStringLiteral("rbParUD"));
    mirrorRow->addWidget(m_mirror);
    mirrorRow->addWidget(m_leftRight);
    mirrorRow->addWidget(m_upDown);
    par->addLayout(mirrorRow);
    auto* rotRow = new QHBoxLayout;
    m_rotation = new QCheckBox(DlgCopyClass::tr("Rotation"), m_par);
    m_rotation->setObjectName(QStringLiteral("cbParRot"));
    m_angleLabel = new QLabel(DlgCopyClass::tr("Angle [deg.]"), m_par);
    m_angleLabel->setObjectName(QStringLiteral("lblParAng"));
    rotRow->addWidget(m_rotation);
    rotRow->addWidget(m_angleLabel);
    rotRow->addWidget(makeEdit(m_par, "editParAng", editui::number(m_linear.angle), false));
    par->addLayout(rotRow);

    m_arcBox = new QGroupBox(this);
    m_arcBox->setObjectName(QStringLiteral("gbArc"));
    m_arcBox->setFlat(true);
    auto* arc = new QVBoxLayout(m_arcBox);
    auto* centreLabel = new QLabel(DlgCopyClass::tr("Center position"), m_arcBox);
    centreLabel->setObjectName(QStringLiteral("lblArcCent"));
    arc->addWidget(centreLabel);
    arc->addLayout(
        vectorRow(m_arcBox, "editArcCentX", "editArcCentY", "editArcCentZ", m_arc.centre));
    auto* arcGrid = new QGridLayout;
    auto* arcNumLabel = new QLabel(DlgCopyClass::tr("Number"), m_arcBox);
    arcNumLabel->setObjectName(QStringLiteral("lblArcNum"));
    auto* arcAngLabel = new QLabel(DlgCopyClass::tr("Angle [deg.]"), m_arcBox);
    arcAngLabel->setObjectName(QStringLiteral("lblArcAng"));
    arcGrid->addWidget(arcNumLabel, 0, 0);
    arcGrid->addWidget(makeEdit(m_arcBox, "editArcNum", QString::number(m_arc.count), true), 0, 1);
    arcGrid->addWidget(arcAngLabel, 1, 0);
    arcGrid->addWidget(makeEdit(m_arcBox, "editArcAng", editui::number(m_arc.angle), false), 1, 1);
    arc->addLayout(arcGrid);
    // The chooser starts at index 0, so the arc fields start hidden to match it.
    m_arcBox->hide();

    m_preview = new QPushButton(DlgCopyClass::tr("Preview"), this);
    m_preview->setObjectName(QStringLiteral("previewButton"));
    m_ok = new QPushButton(DlgCopyClass::tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(DlgCopyClass::tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_preview);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_typeLabel);
    typeRow->addWidget(m_type);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(typeRow);
    layout->addWidget(m_par);
    layout->addWidget(m_arcBox);
    layout->addLayout(buttons);

    // The clicked signal is not sent for setChecked, so the dependent widgets are brought in line
    // with the starting check marks by hand: sync on, mirror and rotation off.
    OnSyncClicked(true);
    OnMirrorClicked(false);
    OnRotationClicked(false);

    connect(m_ok, &QPushButton::clicked, this, &DlgCopy::accept);
    connect(m_cancel, &QPushButton::clicked, this, &DlgCopy::reject);
    connect(m_rotation, &QCheckBox::clicked, this, &DlgCopy::OnRotationClicked);
    connect(m_sync, &QCheckBox::clicked, this, &DlgCopy::OnSyncClicked);
    connect(m_mirror, &QCheckBox::clicked, this, &DlgCopy::OnMirrorClicked);
    // Both the signal and the slot may be overloaded, so qOverload picks the variants that take
    // the index. The activated signal comes from the user's choice, not from setCurrentIndex.
    connect(m_type, qOverload<int>(&QComboBox::activated), this,
            qOverload<int>(&DlgCopy::OnTypeChanged));
    connect(m_preview, &QPushButton::clicked, this, &DlgCopy::OnPreview);
    // Has to come after m_ok and the fields are created, since it reads the fields and sets the
    // button.
    OnEditChanged();
}

DlgCopy::~DlgCopy() = default;

// The search is recursive, so it finds fields that are children of the group boxes and not of the
// dialog itself.
QLineEdit* DlgCopy::edit(const char* objectName) const {
    return findChild<QLineEdit*>(QString::fromLatin1(objectName));
}

// Binds the dialog to a document and shows it. Outside the 2D structure mode the type is forced to
// parallel and its chooser hidden, because the arc-like copy is not offered there. The texts and
// check marks from the last use are kept.
void DlgCopy::showFor(PMCdata* document) {
    m_document = document;
    const bool structure = displayMode() == DisplayMode::STRUCTURE_2D;
    if (!structure) {
        m_type->setCurrentIndex(Parallel);
        // setCurrentIndex does not send activated, so the group boxes are switched explicitly.
        OnTypeChanged(Parallel);
    }
    m_typeLabel->setVisible(structure);
    m_type->setVisible(structure);
    show();
}

// Enables OK when each field of the current type is acceptable. Fields greyed out by a check box
// are tested too, as readFields reads them whatever their state; the fields of the other type are
// left out.
void DlgCopy::OnEditChanged() {
    bool ok = true;
    if (m_type->currentIndex() == Parallel) {
        for (const char* name : kParallelFields)
            ok = ok && editui::acceptable(edit(name));
    } else {
        for (const char* name : kArcFields)
            ok = ok && editui::acceptable(edit(name));
    }
    m_ok->setEnabled(ok);
}

void DlgCopy::OnTypeChanged(int index) {
    m_par->setVisible(index == Parallel);
    m_arcBox->setVisible(index != Parallel);
}

void DlgCopy::OnTypeChanged(DlgCopy::CopyType type) {
    OnTypeChanged(static_cast<int>(type));
}

// With sync on, the interval fields are greyed but keep their own texts, which count again once
// sync is switched off.
void DlgCopy::OnSyncClicked(bool checked) {
    m_intervalLabel->setEnabled(!checked);
    for (const char* name : {"editParItvX", "editParItvY", "editParItvZ"})
        edit(name)->setEnabled(!checked);
}

void DlgCopy::OnMirrorClicked(bool checked) {
    m_leftRight->setEnabled(checked);
    m_upDown->setEnabled(checked);
}

void DlgCopy::OnRotationClicked(bool checked) {
    m_angleLabel->setEnabled(checked);
    edit("editParAng")->setEnabled(checked);
}

// Fills both structs whatever type is chosen; the caller picks the one to use. A text that does
// not parse as a number gives 0.
void DlgCopy::readFields() {
    auto real = [this](const char* name) { return edit(name)->text().toDouble(); };
    auto integer = [this](const char* name) { return edit(name)->text().toInt(); };
    m_linear.position = Vec3(real("editParPosX"), real("editParPosY"), real("editParPosZ"));
    m_linear.count = integer("editParNum");
    m_linear.interval = Vec3(real("editParItvX"), real("editParItvY"), real("editParItvZ"));
    m_linear.angle = real("editParAng");
    // Must follow the reading of the interval fields, since it overrides them. With position (50,
    // 0, 0) and a greyed interval of (100, 0, 0), the interval becomes (50, 0, 0), so three copies
    // lie at 50, 100 and 150 along X.
    if (m_sync->isChecked()) m_linear.interval = m_linear.position;
    m_linear.mirror = m_mirror->isChecked();
    m_linear.upDown = m_upDown->isChecked();
    m_linear.rotate = m_rotation->isChecked();
    m_arc.centre = Vec3(real("editArcCentX"), real("editArcCentY"), real("editArcCentZ"));
    m_arc.count = integer("editArcNum");
    m_arc.angle = real("editArcAng");
}

// Falls back to the 2D structure mode when there is no document or the document has no window.
int DlgCopy::displayMode() const {
    ModelFrame* frame = m_document ? m_document->window() : nullptr;
    return frame ? frame->displayMode() : DisplayMode::STRUCTURE_2D;
}

// Tells the user why nothing was copied, and returns whether the dialog should stay open.
// Cancelled counts as refused but shows no box, since the user stopped it. Copied and Nothing both
// return false, so an OK that found nothing to copy closes the dialog without a message.
bool DlgCopy::refused(CopyResult result) {
    if (result == CopyResult::Cancelled) return true;
    if (result == CopyResult::TooMany) {
        korvath::critical(this, tr("Velmora"),
                          tr("The model cannot hold so many new elements. Please enter a "
                             "smaller number."));
        return true;
    }
    if (result != CopyResult::SamePosition) return false;
    korvath::critical(this, tr("Velmora"),
                      tr("You make the elements be copied at the same position"));
    return true;
}

void DlgCopy::repaintDocument() const {
    if (ModelFrame* frame = m_document ? m_document->window() : nullptr) frame->repaint();
}

void DlgCopy::OnPreview() {
    if (!m_document) return;
    readFields();
    // The preview functions report through this pointer; Nothing is a start value that refused()
    // passes without a box.
    CopyResult result = CopyResult::Nothing;
    const int id = m_document->id();
    ElemGroup* group = nullptr;
    {
        // Gone before any message, so that it cannot come up beside it.
        ProgressDialog progress(this, tr("Copying the elements..."));
        group = m_type->currentIndex() == Parallel
                    ? previewLinear(id, displayMode(), m_linear, &result, progress.progress())
                    : previewArc(id, displayMode(), m_arc, &result, progress.progress());
    }
    refused(result);
    // Handed over after a refusal or a stop as well, so that an earlier preview does not stay on
    // the view with numbers that no longer apply.
    m_document->manager()->setPreviewGroup(group);
    repaintDocument();
}

// Copies with the current numbers, then closes through reject() so that the preview is cleared and
// the view repainted in one place. The dialog's result code is therefore Rejected even after a
// successful copy. Without a document it just closes.
void DlgCopy::accept() {
    if (m_document) {
        readFields();
        const int id = m_document->id();
        // A refused or stopped copy keeps the dialog open for other numbers.
        CopyResult result = CopyResult::Nothing;
        {
            // The inner block ends the progress dialog before refused() can open a message box.
            ProgressDialog progress(this, tr("Copying the elements..."));
            result = m_type->currentIndex() == Parallel
                         ? copyLinear(id, displayMode(), m_linear, progress.progress())
                         : copyArc(id, displayMode(), m_arc, progress.progress());
        }
        if (refused(result)) {
            repaintDocument();
            return;
        }
    }
    reject();
}

// Reached from Cancel, from Escape, from closing the window and from a successful accept(). The
// preview group is removed before the repaint, so the view is drawn without it.
void DlgCopy::reject() {
    if (m_document) {
        m_document->manager()->setPreviewGroup(nullptr);
        repaintDocument();
    }
    QDialog::reject();
}
