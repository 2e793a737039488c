#pragma once

#include <QString>
#include <QVariant>

// The text of one parameter value in the netlist, which must mean to the simulator what the value
// means here. A real length (unit index 1 "m", value type 6) is scaled by G_SCALE into metres;
// every other value is written unscaled. Numbers are written to read back as the same double.
//
// With formulas set: an invalid value gives empty text; a number (with or without a unit suffix,
// 10u is 1e-05) is written as that number, scaled; an integer parameter (value type 2) is
// truncated toward zero; a formula is written in braces in the simulator's grammar
// (GVarManager::deckFormula: "{w/2}", or "{(w/2) * 1e-06}" scaled), and as "0" when it cannot be
// evaluated. Without formulas every value is evaluated to a number ("0" when that fails).
QString netlistValueText(const QVariant& value, int unitIndex, int valueType, bool formulas);

// value in model units times the length scale: a decimal shift when the scale is a power of ten
// (100 with 1e-6 is the double nearest 1e-4), else the product.
double scaledLength(double value, double scale);
