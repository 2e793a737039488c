#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dravik {

// The most grid points of a capacitance analysis, bounded where a grid is entered (the
// Capacitance Analysis page, the script) and where a CAP file is read: the file then holds some
// 10 MB, the dialog shows it in seconds, and a fit of it takes up to 167 terms in its memory.
inline constexpr int maxCapGridPoints = 100000;

// The number of grid values from minimum to maximum by step (step > 0, maximum >= minimum), as
// the capacitance analysis script counts them; a double, since it may be far beyond any integer.
double capGridCount(double minimum, double maximum, double step);

// The capacitance coefficients of a CAP file. A column is a modal coordinate when its header
// is "q", wherever it stands; the second line gives its mode number, or for a capacitance
// column the second conductor.
struct CapTable {
    QStringList labels;          // q1, q2, ..., C(E1-E2), ...
    QList<QStringList> rows;     // cell texts, "%1" with format 'e' and precision 5 (not strict)
    QStringList headers;         // the column line
    QStringList seconds;         // the second line
    QList<bool> coordinates;     // per column
    QList<QList<double>> values; // per data line, per column; a non-number is 0
    QList<int> lineNumbers;      // of each data line
};

// Reads a CAP file of at most maxCapGridPoints data lines. With strict set, every data field must
// be a finite real and every conductor a name the macromodel can carry (the project check and the
// engine); otherwise a non-number shows as 0 (the dialog).
bool readCapTable(const QString& path, QString& messages, CapTable* table, bool strict);

} // namespace dravik
