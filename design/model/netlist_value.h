#pragma once

#include <QString>
#include <QVariant>

// The text of one parameter value in the netlist. A real length (unit index 1 "m", value type 6)
// is scaled by G_SCALE into metres; every other value is written unscaled.
//
// With formulas set: an invalid value gives empty text; a number (with or without a unit suffix)
// keeps its own text when unscaled, else is written scaled in the general 6-digit form; an
// integer parameter (value type 2) is truncated toward zero; a formula is written in braces
// ("{w/2}", or "{(w/2) * 1e-06}" scaled), and as "0" when it cannot be evaluated. Without
// formulas every value is evaluated to a number ("0" when that fails).
QString netlistValueText(const QVariant& value, int unitIndex, int valueType, bool formulas);
