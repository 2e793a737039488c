/*
 * Shows message boxes, modal dialogs and folder pickers through one replaceable object. The global
 * pointer starts at a built-in default, and filesPrompter() dereferences it on each call, so a
 * replacement takes effect at once and filesCritical() follows it too.
 */
#include "design/files/dialogs/files_prompter.h"

#include <QFileDialog>

QMessageBox::StandardButton FilesPrompter::box(QWidget* parent, QMessageBox::Icon icon,
                                               const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int FilesPrompter::exec(QDialog& dialog) { return dialog.exec(); }

QString FilesPrompter::existingDirectory(QWidget* parent, const QString& caption,
                                         const QString& start) {
    return QFileDialog::getExistingDirectory(parent, caption, start,
                                             QFileDialog::ShowDirsOnly);
}

namespace {
FilesPrompter g_defaultPrompter;
FilesPrompter* g_prompter = &g_defaultPrompter;
} // namespace

FilesPrompter& filesPrompter() { return *g_prompter; }

void setFilesPrompter(FilesPrompter* replacement) {
    // The pointer is never null, so callers need no check; an installed replacement must stay
    // alive until it is reset or replaced.
    g_prompter = replacement ? replacement : &g_defaultPrompter;
}

void filesCritical(QWidget* parent, const QString& title, const QString& text) {
    filesPrompter().box(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}
