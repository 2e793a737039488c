#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

#include <complex>
#include <vector>

// The vector's values, one per point of every plot (and every sweep value's block) of a text
// raw file (a real block gives no imaginary parts).
inline std::vector<std::complex<double>> rawFileValues(const QString& raw, const QString& name) {
    QFile file(raw);
    std::vector<std::complex<double>> result;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return result;
    QTextStream in(&file);
    int count = 0, index = -1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("No. Variables:")) count = line.section(':', 1).trimmed().toInt();
        if (line == "Variables:")
            for (int i = 0; i < count; ++i)
                if (in.readLine().section('\t', 2, 2) == name) index = i;
        if (line != "Values:") continue;
        for (int k = 0; !in.atEnd(); ++k) {
            // A value line holds the point's index or starts with a tab; the next sweep value's
            // block ends the values.
            const QString text = in.readLine();
            if (text.isEmpty() || !(text.at(0) == '\t' || text.at(0).isDigit())) break;
            const QString value = text.section('\t', -1);
            if (k % count == index)
                result.emplace_back(value.section(',', 0, 0).toDouble(),
                                    value.section(',', 1, 1).toDouble());
        }
    }
    return result;
}
