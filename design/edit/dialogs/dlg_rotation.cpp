/*
 * A single shared dialog turns the current selection by a typed angle. showFor remembers the
 * document and shows the window; accept later reads the angle and hands the resulting commands to
 * CommManager as one macro. The instance outlives each use, so the field keeps its last text, and
 * showFor has to run again whenever another document is meant.
 */
#include "design/edit/dialogs/dlg_rotation.h"

#include "design/edit/comm_base.h"
#include "design/edit/dialogs/dialog_support.h"
#include "design/edit/rotate_selection.h"
#include "design/model/document.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

DlgRotation* g_instance = nullptr;

// Texts translated under the name of the form or class they belong to.
struct DlgRotationClass {
    Q_DECLARE_TR_FUNCTIONS(DlgRotationClass)
};

} // namespace

// The parent and flags count only in the call that creates the dialog; later calls return the
// existing one unchanged.
DlgRotation* DlgRotation::instance(QWidget* parent, Qt::WindowFlags flags) {
    if (!g_instance) g_instance = new DlgRotation(parent, flags);
    return g_instance;
}

// Resetting the pointer lets a later instance() build a new dialog. With none created, the delete
// does nothing.
void DlgRotation::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

DlgRotation::DlgRotation(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setObjectName(QStringLiteral("DlgRotationClass"));
    setWindowTitle(DlgRotationClass::tr("In-plane Rotation"));
    editui::setProgramIcon(*this);
    resize(313, 110);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("widget"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto* label = new QLabel(DlgRotationClass::tr("rotational angle"), row);
    label->setObjectName(QStringLiteral("rotLabel"));
    m_edit = new QLineEdit(row);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    // No bounds are set, so negative angles such as -45 are accepted too.
    m_edit->setValidator(new QDoubleValidator(m_edit));
    rowLayout->addWidget(label);
    rowLayout->addWidget(m_edit);
    m_buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    // An empty field holds no number, so OK starts disabled until the first acceptable text
    // arrives.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(row);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DlgRotation::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DlgRotation::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &DlgRotation::OnLineEditTextChanged);
}

void DlgRotation::showFor(PMCdata* document) {
    m_document = document;
    show();
}

void DlgRotation::OnLineEditTextChanged() {
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(editui::acceptable(m_edit));
}

void DlgRotation::accept() {
    m_angle = m_edit->text().toDouble();
    if (m_document) {
        auto* macro = new CommMacro(m_document->id());
        pushRotateSelection(macro, m_angle, m_document->id(), true);
        // A macro that received no commands is deleted here, which keeps an empty step out of the
        // undo history; otherwise the manager gets the pointer.
        if (macro->count() > 0)
            CommManager::instance()->addCommand(macro);
        else
            delete macro;
    }
    QDialog::accept();
}
