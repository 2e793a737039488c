#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dravik {

// The capacitance coefficients of a CAP file. A column is a modal coordinate when its header
// is "q", wherever it stands; the second line gives its mode number, or for a capacitance
// column the second conductor.
struct CapTable {
    QStringList labels;          // q1, q2, ..., C(E1-E2), ...
    QList<QStringList> rows;     // cell texts, "%1" with format 'e' and precision 5
    QStringList headers;         // the column line
    QStringList seconds;         // the second line
    QList<bool> coordinates;     // per column
    QList<QList<double>> values; // per data line, per column; a non-number is 0
    QList<int> lineNumbers;      // of each data line
};

// Reads a CAP file. With strict set, every data field must be a finite real (the project
// check and the engine); otherwise a non-number shows as 0 (the dialog).
bool readCapTable(const QString& path, QString& messages, CapTable* table, bool strict);

} // namespace dravik
