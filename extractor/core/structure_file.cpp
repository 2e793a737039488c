#include "extractor/core/structure_file.h"

#include "extractor/core/line_reader.h"

#include <QHash>
#include <QSet>

namespace dravik {

bool readStructure(const QString& path, double unit, StructureSummary& summary, QString* fault) {
    LineReader reader(path);
    if (path.isEmpty() || !reader.open()) return false;
    QString line;
    if (!reader.next(line) || line != "$$KINP") return false;
    QHash<QString, double> density;
    QSet<int> nodes, anchored, massive, pointMass;
    summary = StructureSummary();
    while (reader.next(line)) {
        QStringList fields = splitFields(line);
        for (QString& field : fields)
            field = field.trimmed();
        const QString& key = fields[0];
        auto integer = [&](int i) { return fields.value(i).toInt(); };
        auto real = [&](int i) { return fields.value(i).toDouble(); };
        if (key == "MATERIAL" && fields.size() >= 5) {
            density[fields[1]] = real(4);
        } else if (key == "NODE" && fields.size() >= 5) {
            nodes.insert(integer(1));
        } else if (key == "BEAM" && fields.size() >= 7 && density.value(fields[4]) > 0) {
            massive << integer(2) << integer(3);
        } else if (key == "MASS" && fields.size() >= 3 && real(2) > 0) {
            pointMass << integer(1);
        } else if (key == "ANCHOR" && fields.size() >= 2) {
            anchored << integer(1);
        } else if (key == "ELECTRODE" && fields.size() >= 7) {
            static const QHash<QString, std::array<double, 3>> axes = {
                {"X", {1, 0, 0}},   {"Y", {0, 1, 0}},   {"Z", {0, 0, 1}},
                {"-X", {-1, 0, 0}}, {"-Y", {0, -1, 0}}, {"-Z", {0, 0, -1}}};
            const QString axis = fields[5].toUpper();
            if (axes.contains(axis) && real(4) > 0)
                summary.electrodes.append({fields[1], integer(2), real(4) * unit, axes[axis]});
        }
    }
    // A beam with density carries the six unknowns of its ends (its rotations too, through the
    // consistent mass); a point mass only the three translations.
    for (int node : nodes) {
        if (anchored.contains(node)) continue;
        if (massive.contains(node))
            summary.massUnknowns += 6;
        else if (pointMass.contains(node))
            summary.massUnknowns += 3;
    }
    if (fault) *fault = reader.fault();
    return reader.fault().isEmpty();
}

} // namespace dravik
