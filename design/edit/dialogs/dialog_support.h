#pragma once

#include <QString>

class QDialog;
class QLineEdit;

namespace editui {

// The program's window icon on the dialog.
void setProgramIcon(QDialog& dialog);
// A minimum width at which the window title fits beside the title bar's icon and buttons.
void fitTitle(QDialog& dialog);
// Whether the line edit's validator takes its text as it stands.
bool acceptable(const QLineEdit* edit);
// "%1" with a number in the general format.
QString number(double value);

} // namespace editui
