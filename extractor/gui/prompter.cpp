/*
 * Sends the message boxes, file dialogs and form dialogs of the windows through one replaceable
 * Prompter. Callers reach it through prompter(), or through critical(), information() and
 * question(), which build on box(). The calls block until the user answers, and a cancelled file
 * or folder dialog gives an empty string.
 */
#include "extractor/gui/prompter.h"

#include <QDialog>
#include <QFileDialog>

namespace dravik {

QMessageBox::StandardButton Prompter::box(QWidget* parent, QMessageBox::Icon icon,
                                          const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    // With NoButton, Qt picks the default button itself.
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    // exec() returns the pressed standard button as an int, hence the cast.
    return QMessageBox::StandardButton(box.exec());
}

void Prompter::about(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::about(parent, title, text);
}

QString Prompter::openFile(QWidget* parent, const QString& caption, const QString& folder,
                           const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString Prompter::saveFile(QWidget* parent, const QString& caption, const QString& proposed,
                           const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString Prompter::folder(QWidget* parent, const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
}

int Prompter::exec(QDialog& dialog) {
    return dialog.exec();
}

namespace {
Prompter defaultPrompter;
// Not owned: a replacement must outlive its use here, until setPrompter() is called again.
Prompter* current = &defaultPrompter;
} // namespace

Prompter& prompter() {
    return *current;
}

// Null brings the built-in prompter back, so prompter() always has an object to return.
void setPrompter(Prompter* replacement) {
    current = replacement ? replacement : &defaultPrompter;
}

void critical(QWidget* parent, const QString& title, const QString& text) {
    prompter().box(parent, QMessageBox::Critical, title, text, QMessageBox::Ok,
                   QMessageBox::NoButton);
}

void information(QWidget* parent, const QString& title, const QString& text) {
    prompter().box(parent, QMessageBox::Information, title, text, QMessageBox::Ok,
                   QMessageBox::NoButton);
}

// No default button is set, and the caller compares the result with the buttons it passed.
QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons) {
    return prompter().box(parent, QMessageBox::Question, title, text, buttons,
                          QMessageBox::NoButton);
}

} // namespace dravik
