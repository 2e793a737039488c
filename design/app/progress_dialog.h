#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

#include <functional>

// A progress dialog with Cancel for a step that may take long (an edit of many elements, the
// reading of a large model): it comes up once the step has run for half a second, and its
// progress stops the step when Cancel is pressed.
class ProgressDialog {
public:
    ProgressDialog(QWidget* parent, const QString& label);
    // Told how many of the step's units are done out of how many; false once Cancel was pressed.
    std::function<bool(int done, int total)> progress();
    QProgressDialog& dialog() { return m_dialog; }

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_clock;
    qint64 m_shown = -1;
};
