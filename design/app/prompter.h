#pragma once

#include <QMessageBox>
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace korvath {

// Every message box, question, file dialog and modal run of the shell goes through here, so that
// a test can answer them without a person at the screen.
class Prompter {
public:
    virtual ~Prompter() = default;
    // The box answers Return and Enter with the default button (NoButton: the box's own choice).
    virtual QMessageBox::StandardButton box(
        QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    virtual void about(QWidget* parent, const QString& title, const QString& text);
    // Empty when cancelled; filter may list several filters joined by ";;".
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& start,
                             const QString& filter);
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& proposed,
                             const QString& filter);
    // Runs a dialog modally and returns its result code.
    virtual int exec(QDialog& dialog);
    // Runs a pop-up menu at the global position; the chosen action, null for none.
    virtual QAction* runMenu(QMenu& menu, const QPoint& at);
};

// The prompter in use; the default one shows real dialogs.
Prompter& prompter();
// Installs another prompter (not owned); null goes back to the default.
void setPrompter(Prompter* replacement);

// Critical box with one OK button.
void critical(QWidget* parent, const QString& title, const QString& text);
QMessageBox::StandardButton question(
    QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::Icon icon = QMessageBox::Question,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace korvath
