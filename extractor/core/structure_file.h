#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace dravik {

// What the pages and the engine need of an analysis data file (".kinp"): how many unknowns of
// the frame carry mass, which bounds the modes it has, and the electrodes with their gaps.
struct StructureSummary {
    int massUnknowns = 0;
    struct Electrode {
        QString conductor;
        int node = 0;
        double gap = 0;               // m
        std::array<double, 3> axis{}; // unit vector from the plate towards its counter plate
    };
    QList<Electrode> electrodes;
    QStringList conductors; // every conductor the electrodes name, in the order they first appear
};

// unit: metres per length unit of the file. The lines are read as the analysis scripts read
// them, and a line they would refuse is refused here in their words, naming the file, the line
// and the item: a frame read otherwise would lose what the line was to give (an electrode's
// contact stop, the unknowns of a node). False with an empty `fault` when there is no file to
// read (no path, or it does not open); false with the reason in `fault` when the file is not
// one the analysis takes.
bool readStructure(const QString& path, double unit, StructureSummary& summary,
                   QString* fault = nullptr);

} // namespace dravik
