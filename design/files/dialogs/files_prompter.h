#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box and folder dialog of the file dialogs goes through here, so that a test can
// answer them without a person at the screen.
class FilesPrompter {
public:
    virtual ~FilesPrompter() = default;
    virtual QMessageBox::StandardButton box(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons);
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
