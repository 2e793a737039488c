#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

// Every message box, modal run and folder dialog of the file dialogs goes through here, so that a test can
// answer them without a person at the screen.
class FilesPrompter {
public:
    virtual ~FilesPrompter() = default;
    virtual QMessageBox::StandardButton box(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons);
    // Runs a dialog modally and returns its result code.
    virtual int exec(QDialog& dialog);
    // Empty when cancelled.
    virtual QString existingDirectory(QWidget* parent, const QString& caption,
                                      const QString& start);
};

// The prompter in use; the default one shows real dialogs.
FilesPrompter& filesPrompter();
// Installs another prompter (not owned); null goes back to the default.
void setFilesPrompter(FilesPrompter* replacement);

// Critical box with one OK button.
void filesCritical(QWidget* parent, const QString& title, const QString& text);
