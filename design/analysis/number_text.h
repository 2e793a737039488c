#pragma once

#include <QString>

// Reals in analysis lines and cards: printf's %g with 6 significant digits (1e-06, 0.001,
// 1000, 2.5e+07).
inline QString generalText(double value) {
    return QString::asprintf("%g", value);
}
