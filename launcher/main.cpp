/*
 * Creates the Qt application first, since programFolder and the dialogs need it, then returns
 * launcherRun's result as the exit code.
 */
#include <QApplication>
#include <QDialog>

#include "launcher/launcher_start.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    return launcher::launcherRun(
        launcher::programFolder(), [](QDialog& dialog) { return dialog.exec(); },
        [] { return QApplication::exec(); });
}
