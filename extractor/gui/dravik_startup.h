// Dravik_GUI's start-up, called by main() and by the tests.
#pragma once

#include "extractor/gui/dravik_gui.h"

#include <QString>

#include <memory>

namespace dravik {

// After the application object exists: registers the compiled-in icons, installs the
// Japanese translation "dravik_gui_ja" of the program folder when it is there, and with it Qt's
// own Japanese texts (English texts otherwise), and builds the main window, which creates its
// settings file and checks its tools. programFolder empty: the program's own folder.
std::unique_ptr<Dravik_GUI> startDravik(const QString& programFolder = QString());

} // namespace dravik
