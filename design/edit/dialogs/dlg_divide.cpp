/*
 * Asks for the numbers of division and divides the selected element of a document. showFor binds
 * the document and decides by the element's kind whether a Y number is needed; each text change
 * then re-evaluates the OK button. On OK the numbers are checked against the model's capacity
 * before the division runs under a progress dialog, and the dialog stays open when they do not fit
 * or the user stops the work.
 */
#include "design/edit/dialogs/dlg_divide.h"

#include "design/app/model_frame.h"
#include "design/app/progress_dialog.h"
#include "design/app/prompter.h"
#include "design/edit/dialogs/dialog_support.h"
#include "design/edit/divide_operation.h"
#include "design/model/document.h"
#include "design/model/element_kind.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

DlgDivide* g_instance = nullptr;

// Texts translated under the name of the form or class they belong to.
struct DlgDivideClass {
    Q_DECLARE_TR_FUNCTIONS(DlgDivideClass)
};

} // namespace

// Parent and flags take effect on the call that creates the dialog; later calls return the same
// one unchanged.
DlgDivide* DlgDivide::instance(QWidget* parent, Qt::WindowFlags flags) {
    if (!g_instance) g_instance = new DlgDivide(parent, flags);
    return g_instance;
}

// The pointer is cleared so that the next instance() creates a new dialog.
void DlgDivide::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

DlgDivide::DlgDivide(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setObjectName(QStringLiteral("DlgDivideClass"));
    setWindowTitle(DlgDivideClass::tr("Divide the Selected Element"));
    editui::setProgramIcon(*this);
    resize(342, 131);
    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("layoutWidget"));
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto* labelX = new QLabel(DlgDivideClass::tr("Number of division in X direction"), grid);
    labelX->setObjectName(QStringLiteral("labelX"));
    m_labelY = new QLabel(DlgDivideClass::tr("Number of division in Y direction"), grid);
    m_labelY->setObjectName(QStringLiteral("labelY"));
    m_x = new QLineEdit(grid);
    m_x->setObjectName(QStringLiteral("lineEditNDivX"));
    m_y = new QLineEdit(grid);
    m_y->setObjectName(QStringLiteral("lineEditNDivY"));
    // Whole numbers from 1 up are acceptable; 0 or an empty field keeps OK disabled. Each
    // validator belongs to its line edit and is deleted with it.
    for (QLineEdit* edit : {m_x, m_y}) {
        auto* validator = new QIntValidator(edit);
        validator->setBottom(1);
        edit->setValidator(validator);
    }
    gridLayout->addWidget(labelX, 0, 0);
    gridLayout->addWidget(m_x, 0, 1);
    gridLayout->addWidget(m_labelY, 1, 0);
    gridLayout->addWidget(m_y, 1, 1);
    m_buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    // Both fields start empty, so OK starts disabled until a text change finds them acceptable.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DlgDivide::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DlgDivide::reject);
    connect(m_x, &QLineEdit::textChanged, this, &DlgDivide::OnLineEditTextChanged);
    connect(m_y, &QLineEdit::textChanged, this, &DlgDivide::OnLineEditTextChanged);
}

// Kinds divided as a grid take an X and a Y number; for other kinds the Y row is hidden, which the
// check and accept() read as "no Y".
void DlgDivide::showFor(PMCdata* document, int elementType) {
    m_document = document;
    const bool plate = kindOf(elementType).division == ElementKind::Division::Grid;
    m_labelY->setVisible(plate);
    m_y->setVisible(plate);
    // The fields keep their texts between uses; the Y field may now count where it did not.
    OnLineEditTextChanged();
    show();
}

void DlgDivide::OnLineEditTextChanged() {
    // isHidden() tells whether the field itself was hidden, even while the dialog is not yet on
    // screen. isVisible() would be false when showFor calls this before show(), and the Y text
    // would be skipped for a grid as well.
    const bool ok = editui::acceptable(m_x) && (m_y->isHidden() || editui::acceptable(m_y));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

void DlgDivide::accept() {
    m_divisionsX = m_x->text().toInt();
    // A hidden Y field may still hold a number from an earlier grid element, so it is replaced by
    // 1: X 4 with a leftover Y of 3 divides 4 by 1.
    m_divisionsY = m_y->isHidden() ? 1 : m_y->text().toInt();
    if (m_document) {
        const int id = m_document->id();
        const int x = static_cast<int>(m_divisionsX);
        const int y = static_cast<int>(m_divisionsY);
        // Checked before the progress dialog is created, so a refusal leaves the element untouched
        // and its message stands alone.
        if (!divisionFits(id, x, y)) {
            // The dialog stays open for smaller numbers.
            korvath::critical(this, QCoreApplication::translate("DlgDivide", "Velmora"),
                              QCoreApplication::translate(
                                  "DlgDivide", "The model cannot hold so many new elements. "
                                               "Please enter a smaller number."));
            m_x->setFocus();
            m_x->selectAll();
            return;
        }
        ProgressDialog progress(
            this, QCoreApplication::translate("DlgDivide", "Dividing the element..."));
        const bool divided = divideSelection(id, x, y, progress.progress());
        // Repaints whether the division finished or was stopped, as the view may have to show
        // either result.
        if (ModelFrame* frame = m_document->window()) frame->repaint();
        // Stopped: the element is whole again and the dialog stays for other numbers.
        if (!divided && progress.dialog().wasCanceled()) return;
    }
    QDialog::accept();
}
