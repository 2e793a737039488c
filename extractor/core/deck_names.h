#pragma once

#include <QString>

namespace dravik {

// The longest name a macromodel carries: the simulator builds longer ones from it (the
// instance path and the names of the sources inside).
inline constexpr int maxDeckNameLength = 63;

// A name the simulator's deck reader keeps whole wherever a macromodel puts it: as the
// subcircuit's name, as a terminal and as a node inside an expression. A letter first (a
// character beyond ASCII counts as one), then letters, digits and "_"; not "anchor", the fixed
// node.
bool isDeckName(const QString& name);

// A name a terminal of the macromodel can take: a deck name other than the names its subcircuit
// uses inside ("m", one of q w d c p r g and a digit, then anything: mq1, mw2, mc1_x, in any case).
bool isTerminalName(const QString& name);

// Why a conductor name of an analysis data file or a CAP file cannot be a terminal of the
// macromodel; empty when it can. "q" is the CAP file's mark of a modal coordinate, and a name that
// was no UTF-8 text (read with U+FFFD in it) is refused rather than changed.
QString conductorNameFault(const QString& name);

// What a project name must be, since it names the macromodel (translated, context "Mprj").
QString projectNameRule();

} // namespace dravik
