#include "design/edit/dialogs/dialog_support.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QValidator>

namespace editui {

void setProgramIcon(QDialog& dialog) {
    dialog.setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));
}

void fitTitle(QDialog& dialog) {
    // Title bars set the title in a bold face; the icon and three buttons take about 120 px.
    QFont bold = dialog.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 140;
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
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
