// The file names of programs on this platform, for every program lookup of the suite: the
// suite's own programs, the simulator, the extraction engine and the interpreter.
#pragma once

#include <QString>

namespace velmora {

// base + ".exe" on Windows, base elsewhere ("Korvath" -> "Korvath.exe" or "Korvath").
QString programFileName(const QString& base);

// The name pattern of program files for a file dialog filter: "*.exe" on Windows, else "*".
QString programFilePattern();

} // namespace velmora
