#pragma once

#include "design/edit/divide_operation.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

class QDialog;
class QLineEdit;

namespace editui {

// The program's window icon on the dialog.
void setProgramIcon(QDialog& dialog);
// Whether the line edit's validator takes its text as it stands.
bool acceptable(const QLineEdit* edit);
// "%1" with a number in the general format.
QString number(double value);

// A progress dialog with Cancel for an edit that may take long: it comes up once the edit has
// run for half a second, and its progress stops the edit when Cancel is pressed.
class EditProgressDialog {
public:
    EditProgressDialog(QWidget* parent, const QString& label);
    EditProgress progress();
    QProgressDialog& dialog() { return m_dialog; }

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_clock;
    qint64 m_shown = -1;
};

} // namespace editui
