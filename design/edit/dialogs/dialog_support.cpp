#include "design/edit/dialogs/dialog_support.h"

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

} // namespace editui
