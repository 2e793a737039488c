#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dravik {

// The capacitance coefficients of a CAP file as the result dialog shows them.
struct CapTable {
    QStringList labels;      // q1, q2, ..., C(E1-E2), ...
    QList<QStringList> rows; // cell texts, "%1" with format 'e' and precision 5
};

// Reads a CAP file. With strict set, every data field must be a real (the project check);
// otherwise a non-number shows as 0 (the dialog). An empty path is code 9 only when not strict.
bool readCapTable(const QString& path, QString& messages, CapTable* table, bool strict);

} // namespace dravik
