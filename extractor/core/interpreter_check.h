// Whether an interpreter can run the extraction scripts: it is run, not judged by its name.
#pragma once

#include <QString>

namespace dravik {

// Runs `program` with a short Python program that imports what the scripts need (NumPy and
// SciPy), as a child process with an argument list. Empty when it is Python 3 with both;
// otherwise, in the words of the main window's pages (translated, context "Dravik_GUI"), what it
// lacks or why it did not run. Waits up to 30 s.
QString interpreterFault(const QString& program);

} // namespace dravik
