/*
 * Puts message boxes, file dialogs, modal dialogs and menus on the screen with Qt's blocking
 * calls, behind one replaceable object. The free functions critical and question go through
 * prompter(), so an installed replacement answers them too. The pointer to the prompter in use is
 * never null: it starts at the default object and returns to it when null is installed.
 */
#include "design/app/prompter.h"

#include <QDialog>
#include <QFileDialog>
#include <QIcon>
#include <QMenu>

namespace korvath {

QMessageBox::StandardButton Prompter::box(QWidget* parent, QMessageBox::Icon icon,
                                          const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    // NoButton is skipped, so that Qt picks the default itself from the buttons given.
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    // Without a parent there is no window icon to inherit, so the box gets its own.
    if (!parent) box.setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void Prompter::about(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::about(parent, title, text);
}

QString Prompter::openFile(QWidget* parent, const QString& caption, const QString& start,
                           const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString Prompter::saveFile(QWidget* parent, const QString& caption, const QString& proposed,
                           const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

int Prompter::exec(QDialog& dialog) { return dialog.exec(); }

QAction* Prompter::runMenu(QMenu& menu, const QPoint& at) { return menu.exec(at); }

namespace {
Prompter defaultPrompter;
Prompter* current = &defaultPrompter;
} // namespace

Prompter& prompter() { return *current; }

// The caller keeps ownership and must install null or another prompter before destroying the
// replacement, or prompter() would return a dangling reference.
void setPrompter(Prompter* replacement) { current = replacement ? replacement : &defaultPrompter; }

void critical(QWidget* parent, const QString& title, const QString& text) {
    prompter().box(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                     QMessageBox::StandardButton defaultButton) {
    return prompter().box(parent, icon, title, text, buttons, defaultButton);
}

} // namespace korvath
