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

// What a project name must be, since it names the macromodel (translated, context "Mprj").
QString projectNameRule();

} // namespace dravik
