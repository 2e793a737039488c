#pragma once

#include <QList>
#include <QString>

#include <array>

namespace dravik {

// What the pages and the engine need of an analysis data file (".kinp"): how many unknowns of
// the frame carry mass, which bounds the modes it has, and the electrodes with their gaps.
// Lines the file's own reader would refuse are passed over here; the analysis scripts report them.
struct StructureSummary {
    int massUnknowns = 0;
    struct Electrode {
        QString conductor;
        int node = 0;
        double gap = 0;               // m
        std::array<double, 3> axis{}; // unit vector from the plate towards its counter plate
    };
    QList<Electrode> electrodes;
};

// unit: metres per length unit of the file. False when the file cannot be opened, does not
// begin with its header line or holds a line too long to read; that last one is said in
// `fault`, as the reader gives it.
bool readStructure(const QString& path, double unit, StructureSummary& summary,
                   QString* fault = nullptr);

} // namespace dravik
