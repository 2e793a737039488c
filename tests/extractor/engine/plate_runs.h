// A plate over a gap extracted by the real scripts and engine and run by the real simulator, and
// the reader of the simulator's ASCII raw files.
#pragma once

#include "extractor/core/test_support.h"
#include "extractor/program_run.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <complex>
#include <map>
#include <vector>

namespace dravik_test {

// The vectors of the first plot of an ASCII raw file, by name, one value per point.
inline std::map<QString, std::vector<std::complex<double>>> rawVectors(const QString& path) {
    QFile file(path);
    std::map<QString, std::vector<std::complex<double>>> vectors;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return vectors;
    QTextStream in(&file);
    QStringList names;
    int count = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith("No. Variables:")) count = line.section(':', 1).trimmed().toInt();
        if (line == "Variables:")
            for (int i = 0; i < count; ++i)
                names << in.readLine().section('\t', 2, 2);
        if (line != "Values:") continue;
        int index = 0;
        while (!in.atEnd()) {
            const QString value = in.readLine().section('\t', -1);
            if (value.isEmpty() || value.startsWith("Title")) break;
            const QStringList parts = value.split(',');
            vectors[names[index % count]].push_back(
                {parts[0].toDouble(), parts.value(1).toDouble()});
            ++index;
        }
        break;
    }
    return vectors;
}

// A plate of `area` on a massless cantilever spring of `length`, 10 um wide and 1 um thick
// (k = 3 E I / L^3), over `gap`; its one bending mode moves the plate by q. The closed forms:
// C = eps A / (g - q), pull-in at sqrt(8 k g^3 / (27 eps A)) and g / 3.
struct Plate {
    static constexpr double young = 160e9, width = 10e-6, thickness = 1e-6;
    static constexpr double epsilon0 = 8.8541878128e-12;
    double length, area, gap; // m, m^2, m

    double stiffness() const {
        return 3 * young * (width * thickness * thickness * thickness / 12) / std::pow(length, 3);
    }
    double pullIn() const {
        return std::sqrt(8 * stiffness() * gap * gap * gap / (27 * epsilon0 * area));
    }
    // 1/2 V^2 dC/dq at q.
    double pull(double volts, double q) const {
        return 0.5 * volts * volts * epsilon0 * area / ((gap - q) * (gap - q));
    }
    // Where the plate settles at `volts` below pull-in: k q = pull on the stable branch
    // q < g / 3, by bisection.
    double settled(double volts) const {
        double low = 0, high = gap / 3;
        for (int i = 0; i < 200; ++i) {
            const double q = (low + high) / 2;
            (stiffness() * q < pull(volts, q) ? low : high) = q;
        }
        return low;
    }

    // Extracts it in `dir` as "plate" (terminal "top", conductors MOVING and FIXED) over a grid
    // of +-`grid` m by 0.1 um with a fit of `order`: empty, or the failure of the first step
    // that failed.
    QString extract(const QString& dir, int order, double grid, const QString& engine) const {
        auto path = [&](const QString& name) { return (dir + "/" + name).toUtf8(); };
        writeFile(dir + "/plate.kinp",
                  "$$KINP\nMATERIAL,spring,160e9,0.22,0\nNODE,1,0,0,0\nNODE,2," +
                      QByteArray::number(length * 1e6, 'g', 12) +
                      ",0,0\nBEAM,s1,1,2,spring,10,1\nMASS,2,1e-10\nANCHOR,1\n"
                      "ELECTRODE,MOVING,2," +
                      QByteArray::number(area * 1e12, 'g', 12) + "," +
                      QByteArray::number(gap * 1e6, 'g', 12) + ",Z,FIXED\n");
        const QByteArray span = QByteArray::number(grid, 'g', 17);
        const QString project = writeFile(
            dir + "/plate.mprj",
            "$$MPRJ\nNAME,plate\nANA_FILE," + path("plate.kinp") + "\nEIGEN_FILE," +
                path("plate.eigen") + "\nCAP_FILE," + path("plate.cap") + "\nCCOEF_FILE," +
                path("plate.ccoef") + "\nMODEL_FILE," + path("plate.mmacro") +
                "\nNODE,2,top\nMODE_N_ANA,1\nMODE_SEL,LIST,1\nQ_RANGE,1,-" + span + "," + span +
                ",1e-07\nDAMP_RATIO,1,0.1\nCAP_EQ,POLY," + QByteArray::number(order) +
                "\nMODEL_TYPE,ELECTROMECHANICAL\nMODEL_FORMAT,VELMORA\nUNIT,1e-06\n");
        return runExtraction(project, engine);
    }
};

// The extracted plate of `dir` between e1 and ground with `analysis` (a source v1 on e1 and its
// card), run by `simulator` into dir/run.raw.
inline ProgramRun runPlate(const QString& dir, const QString& analysis, const QString& simulator) {
    QByteArray subcircuit = readFile(dir + "/plate.mmacro");
    subcircuit = subcircuit.mid(subcircuit.indexOf(".SUBCKT"));
    const QString deck = writeFile(dir + "/run.cir", "plate\nXP1 top e1 0 plate xi#1=0.1\n" +
                                                         subcircuit + analysis.toUtf8() + ".end\n");
    QFile::remove(dir + "/run.raw");
    return runProgram(simulator, {"-b", "-r", dir + "/run.raw", deck});
}

} // namespace dravik_test
