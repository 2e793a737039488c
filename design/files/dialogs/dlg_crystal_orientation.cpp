/*
 * Shows three axis vectors in a 3 by 3 grid of line edits and writes them back to the ElemManager
 * when they are accepted. setManager fills the fields and keeps the pointer, accept runs validate
 * and only then stores the axes, and Cancel leaves the manager untouched. The field array is
 * indexed by axis first and component second throughout. The manager is not owned by the dialog
 * and has to stay alive until it closes.
 */
#include "design/files/dialogs/dlg_crystal_orientation.h"

#include "design/files/dialogs/files_prompter.h"
#include "design/model/elem_manager.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Texts translated under the name of the form or class they belong to.
struct DlgCrystalOrientationClass {
    Q_DECLARE_TR_FUNCTIONS(DlgCrystalOrientationClass)
};

} // namespace

DlgCrystalOrientation::DlgCrystalOrientation(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {
    setObjectName(QStringLiteral("DlgCrystalOrientationClass"));
    resize(333, 98);
    setMaximumSize(554, 130);
    setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));
    setWindowTitle(DlgCrystalOrientationClass::tr("Crystal Orientation of Coordinate Axis"));
    auto* grid = new QGridLayout;
    // The macro only marks the texts for translation; tr looks them up in the loop, where the
    // label is made.
    const char* labels[3] = {QT_TRANSLATE_NOOP("DlgCrystalOrientationClass", "X Axis"),
                             QT_TRANSLATE_NOOP("DlgCrystalOrientationClass", "Y Axis"),
                             QT_TRANSLATE_NOOP("DlgCrystalOrientationClass", "Z Axis")};
    const char axes[3] = {'X', 'Y', 'Z'};
    for (int row = 0; row < 3; ++row) {
        auto* label = new QLabel(DlgCrystalOrientationClass::tr(labels[row]), this);
        label->setObjectName(QStringLiteral("lblAxis%1").arg(QLatin1Char(axes[row])));
        grid->addWidget(label, row, 0);
        for (int c = 0; c < 3; ++c) {
            auto* edit = new QLineEdit(this);
            // Names combine axis and component: row 0, column 1 is editXY.
            edit->setObjectName(
                QStringLiteral("edit%1%2").arg(QChar(axes[row])).arg(QChar(axes[c])));
            // One validator serves all nine fields. It lets unfinished input such as an empty
            // field or a lone minus sign stand, so validate still has to check that each text is a
            // number.
            edit->setValidator(&m_validator);
            grid->addWidget(edit, row, c + 1);
            m_fields[row][c] = edit;
        }
    }
    m_ok = new QPushButton(DlgCrystalOrientationClass::tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(DlgCrystalOrientationClass::tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // accept is the override below, so the OK button passes through validation before the dialog
    // closes.
    connect(m_ok, &QPushButton::clicked, this, &DlgCrystalOrientation::accept);
    connect(m_cancel, &QPushButton::clicked, this, &DlgCrystalOrientation::reject);
}

void DlgCrystalOrientation::setManager(ElemManager* manager) {
    // Returning before m_manager is set keeps an earlier manager and its values in place.
    if (!manager) return;
    m_manager = manager;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 v = manager->crystalAxis(axis);
        for (int c = 0; c < 3; ++c)
            m_fields[axis][c]->setText(QString::number(v[c], 'g', 6));
    }
}

bool DlgCrystalOrientation::readComponent(QLineEdit* field, double& value) const {
    bool ok = false;
    value = field->text().toDouble(&ok);
    return ok;
}

// Reads the fields row by row and stops at the first unreadable one, then tests the pairs X-Y, Y-Z
// and Z-X. The message names the first pair that fails, and for these errors the focus stays where
// it is.
bool DlgCrystalOrientation::validate(QString& message) {
    Vec3 axes[3];
    for (int axis = 0; axis < 3; ++axis) {
        for (int c = 0; c < 3; ++c) {
            if (readComponent(m_fields[axis][c], axes[axis][c])) continue;
            message = tr("Invalid value.");
            m_fields[axis][c]->setFocus();
            m_fields[axis][c]->selectAll();
            return false;
        }
    }
    auto perpendicular = [](const Vec3& a, const Vec3& b) {
        // Perpendicular means a dot product of nearly 0. (1, 1, 0) and (1, -1, 0) give 1 - 1 = 0
        // and pass; (1, 0, 0) and (1, 1, 0) give 1 and fail.
        const double d = a.dot(b);
        return -1e-6 < d && d < 1e-6;
    };
    if (!perpendicular(axes[0], axes[1])) {
        message = tr("X axis must be perpendicular to Y axis");
        return false;
    }
    if (!perpendicular(axes[1], axes[2])) {
        message = tr("Y axis must be perpendicular to Z axis");
        return false;
    }
    if (!perpendicular(axes[2], axes[0])) {
        message = tr("Z axis must be perpendicular to X axis");
        return false;
    }
    return true;
}

void DlgCrystalOrientation::accept() {
    QString message;
    if (!validate(message)) {
        filesCritical(this, tr("Error"), message);
        // Returning without QDialog::accept keeps the dialog open with the entries as typed.
        return;
    }
    if (m_manager) {
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 v;
            // The result can be ignored because validate has just read the same fields
            // successfully. The components are passed on as typed, without scaling to unit length
            // here.
            for (int c = 0; c < 3; ++c) readComponent(m_fields[axis][c], v[c]);
            m_manager->setCrystalAxis(axis, v);
        }
    }
    QDialog::accept();
}
