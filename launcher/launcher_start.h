// The launcher's start: its program folder, the first-start test, the Japanese translation files
// copied on the first start, and the run from the language dialog to the launcher window.
#pragma once

#include <QString>

#include <functional>

class QDialog;

namespace launcher {

// The folder of the launcher's own program file, with forward slashes and no trailing slash.
QString programFolder();

// True while the folder holds no entry named "*.INI" or "*.qm" (letter case ignored).
bool isFirstStart(const QString& folder);

// Copies every "*_ja.qm" file of the folder's "translations" sub-folder into the folder; a file
// already there is kept, and a copy that fails is passed over.
void installJapanese(const QString& folder);

// Runs a dialog modally and gives its result (QDialog::exec in the program).
using ModalRun = std::function<int(QDialog&)>;
// Runs the event loop once the launcher window is shown (QApplication::exec in the program).
using EventLoop = std::function<int()>;

// The launcher's start-up, called by main() and the tests. After the application object
// exists: the compiled-in icons, the language dialog on a first start (cancelled: 0),
// the launcher's Japanese translation (with Qt's own) when the folder has it, then the launcher
// window and the event loop, whose result is returned.
int launcherRun(const QString& folder, const ModalRun& modal, const EventLoop& loop);

} // namespace launcher
