// The extraction engine: the contributions of the modes under the test load ("-r"), the
// polynomial fit of the capacitances in the modal coordinates ("-c") and the macromodel that
// tarnsim runs ("-m"). Units: m, kg, rad/s, N, F; mode shapes are dimensionless, modal
// coordinates in m (displacement = sum of q_k phi_k).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace dravik {
class Mprj;
}

namespace dravik::engine {

using Vector3 = std::array<double, 3>;

// One mode of an EIGEN file with its shape at every node, in the file's node order.
struct ModeShape {
    int number = 0;
    double omega = 0;     // rad/s
    double modalMass = 0; // kg
    std::vector<Vector3> rows;
};

struct EigenData {
    std::vector<int> nodes;
    std::vector<ModeShape> modes;
    const ModeShape* mode(int number) const;
    int nodeIndex(int id) const; // -1 when absent
};

struct DispData {
    std::vector<int> nodes;
    std::vector<Vector3> rows; // m
};

// A CAP file: the first k columns are modal coordinates, the others capacitances.
struct CapData {
    QList<int> modes;                        // mode number of each coordinate column
    QStringList first, second;               // conductors of each capacitance column
    std::vector<std::vector<double>> points; // one row of coordinates per data line
    std::vector<std::vector<double>> values; // one row of capacitances per data line
};

// Readers; messages are appended, file faults in the words of the front end's readers.
bool readEigenShapes(const QString& path, EigenData& data, QString& messages);
bool readDisp(const QString& path, DispData& data, QString& messages);
bool readCap(const QString& path, CapData& data, QString& messages);

// Solves min |A x - b| for A of rows x columns (row-major) by Householder QR. False when A
// has lower rank than its column count.
bool leastSquares(std::vector<double> A, int rows, int columns, std::vector<double> b,
                  std::vector<double>& x);

struct Contribution {
    int number = 0;
    double contribution = 0; // the modal coordinate under the test load, m
    double omega = 0;
    double modalMass = 0;
    double scale = 0; // largest displacement the mode gives under the test load, m
};

// The least-squares projection of the test-load displacement on the mode shapes, over the
// nodes of the DISP file. residual: |Phi a - u| / |u| (0 when u is 0).
bool contributions(const EigenData& eigen, const DispData& disp, std::vector<Contribution>& result,
                   double& residual, QString& messages);
bool writeCont(const QString& path, const std::vector<Contribution>& result, QString& messages);

// The capacitance of each conductor pair as a tensor-product polynomial in x_k = q_k / s_k,
// with the degree in x_k up to orders[k]. Term t has the exponents of its mixed-radix digits,
// the first mode the most significant.
struct CapFit {
    QList<int> modes;
    QList<int> orders;
    std::vector<double> scales; // s_k, m
    struct Pair {
        QString first, second;
        std::vector<double> coefficients; // F, one per term
        double rms = 0;                   // F, of the fit over the grid
        double maxError = 0;              // F
    };
    std::vector<Pair> pairs;

    int termCount() const;
    std::vector<int> exponents(int term) const;
    // C and dC/dq_k at modal coordinates q (m), in F and F/m.
    double value(const Pair& pair, const std::vector<double>& q) const;
    double derivative(const Pair& pair, int k, const std::vector<double>& q) const;
};

// orders: one per mode of the CAP file's columns, in their order.
bool fitCapacitance(const CapData& data, const QList<int>& orders, CapFit& fit, QString& messages);
bool writeCapFit(const QString& path, const CapFit& fit, QString& messages);
bool readCapFit(const QString& path, CapFit& fit, QString& messages);

// A macromodel terminal on the FEM model and its shape in each of the model's modes.
struct MechanicalPin {
    QString name;
    std::vector<Vector3> shape; // one row per mode of the model, in its order
};

struct ModalDof {
    int number = 0;
    double omega = 0;
    double modalMass = 0;
    double dampingRatio = 0;
};

struct MacromodelSpec {
    QString name;
    int format = 0;     // the project's model format (0: the design program's ".mmacro")
    int drSetType = 0;  // 0: damping ratios as subcircuit parameters, 1: as voltage sources
    double unit = 1e-6; // m: the modal coordinates inside are q / unit
    std::vector<ModalDof> modes;
    std::vector<MechanicalPin> pins;
    const CapFit* fit = nullptr; // null for a mechanical macromodel
    // Where the capacitance fit holds, per mode of the fit, m: tarnsim stops a solution that
    // leaves it.
    struct Range {
        int number = 0;
        double low = 0, high = 0;
    };
    std::vector<Range> ranges;
    // An electrode of the structure: its displacement towards the counter plate per unit of
    // each mode's coordinate (one per mode of `modes`) and its gap, m; tarnsim stops a
    // solution that closes the gap.
    struct Contact {
        QString conductor;
        std::vector<double> closing;
        double gap = 0;
    };
    std::vector<Contact> contacts;
};

// A fit reproduces each grid value to this part of it, over the ranges it is kept for: grid
// data from a field solver are rarely better, and a tighter bound would take their noise for
// a fault of the fit.
constexpr double fitTolerance = 1e-3;

// The range of each of the fit's modes, about the rest position, over which the fit is physical
// and faithful to the CAP file's grid: every grid point inside the ranges is reproduced to
// fitTolerance, and between neighbouring points along a mode the fitted pull (dC/dq) keeps the
// sign of the grid's difference wherever that difference exceeds the fit's own deviations at
// its ends. The report tells each mode's range, what narrowed it, and how closely each pair
// follows the grid there. False, naming the mode (its position in the fit in `failedMode`),
// where a range does not reach more than one grid step to each side of rest on which the grid
// has that many.
bool faithfulRanges(const CapData& grid, const CapFit& fit,
                    std::vector<MacromodelSpec::Range>& ranges, QString& report, QString& messages,
                    int* failedMode = nullptr);

// Advice for a fit that faithfulRanges refused at mode position `failed`: the lowest order of
// that mode above the given one (the others kept, up to order 20) whose fit holds, and the ranges
// it holds for; or that none does.
QString orderThatHolds(const CapData& grid, QList<int> orders, int failed);

// Checks the names (pins unique, none a name the subcircuit uses inside) and writes the text
// of the macromodel file.
bool macromodelText(const MacromodelSpec& spec, const QString& source, QString& text,
                    QString& messages);

// The engine run for one option on a read project file; messages go to the caller.
int runContributions(const Mprj& mprj, QString& report, QString& messages);
int runCapacitanceFit(const Mprj& mprj, QString& report, QString& messages);
int runMacromodel(const Mprj& mprj, const QString& projectPath, QString& report, QString& messages);

// Writes the whole text or nothing: the file is replaced only once everything was written.
bool writeWhole(const QString& path, const QString& text, QString& messages);

// The shortest text that reads back as the same double.
QString exact(double value);

} // namespace dravik::engine
