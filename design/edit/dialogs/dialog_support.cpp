#include "design/edit/dialogs/dialog_support.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QValidator>

namespace editui {

void setProgramIcon(QDialog& dialog) {
    dialog.setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));
}

bool acceptable(const QLineEdit* edit) {
    QString text = edit->text();
    int position = 0;
    const QValidator* validator = edit->validator();
    return !validator || validator->validate(text, position) == QValidator::Acceptable;
}

QString number(double value) {
    return QStringLiteral("%1").arg(value, 0, 'g', -1);
}

EditProgressDialog::EditProgressDialog(QWidget* parent, const QString& label)
    : m_dialog(label, QCoreApplication::translate("EditProgressDialog", "Cancel"), 0, 1, parent) {
    m_dialog.setWindowTitle(QStringLiteral("Velmora"));
    m_dialog.setWindowModality(Qt::ApplicationModal);
    m_dialog.setMinimumDuration(500);
    m_dialog.setAutoReset(false);
    m_dialog.setValue(0);
    m_clock.start();
}

EditProgress EditProgressDialog::progress() {
    return [this](int done, int total) {
        // The dialog and the events are looked at every 50 ms, not at every step.
        const qint64 now = m_clock.elapsed();
        if (m_shown >= 0 && now - m_shown < 50) return !m_dialog.wasCanceled();
        m_shown = now;
        m_dialog.setMaximum(std::max(total, 1));
        m_dialog.setValue(std::min(done, total));
        return !m_dialog.wasCanceled();
    };
}

} // namespace editui
