// Stand-in for the outside extraction programs. Started as the engine with "-r", "-c" or "-m",
// or as the interpreter with a script path ("conv2eigen.py", "execModeAnalysis.py", ...), and
// always with the project file as its last argument. It reads the project file and writes the
// result file that the step expects, from a small synthetic structure of four nodes.
//
// DRAVIK_STUB_FAIL=<mode> makes that mode exit with 3; DRAVIK_STUB_SLEEP_MS delays each run.

#include "extractor/core/mprj.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTextStream>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <numbers>

using namespace dravik;

namespace {

// Both eigenText and dispText number their nodes from 1 to this count, so the mode shapes and the
// displacements describe the same nodes.
constexpr int nodeCount = 4;

// An empty path or a file that cannot be opened is reported on stderr and gives false, which the
// callers turn into exit code 2. An existing file is replaced.
bool writeText(const QString& path, const QString& text) {
    if (path.isEmpty()) {
        std::fprintf(stderr, "stub: the project names no output file\n");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "stub: cannot write %s\n", qPrintable(path));
        return false;
    }
    file.write(text.toLocal8Bit());
    return true;
}

// Each mode is a line of number, angular frequency and modal mass, followed by one line per node
// with its three shape components. Mode 2 gets 12566.4 rad/s and 2e-09, and its node 3 reads
// 3,0.6,0,0.03.
QString eigenText(int modes) {
    QString text = "* eigenmodes of the stand-in structure\n$$EIGEN\n";
    text += QString("NMODE,%1\nNNODE,%2\n").arg(modes).arg(nodeCount);
    for (int m = 1; m <= modes; ++m) {
        text += QString("%1,%2,%3\n").arg(m).arg(2 * std::numbers::pi * 1000.0 * m).arg(1e-9 * m);
        for (int n = 1; n <= nodeCount; ++n)
            text += QString("%1,%2,%3,%4\n").arg(n).arg(0.1 * n * m).arg(0.0).arg(0.01 * n);
    }
    return text;
}

// Only the first component is nonzero and it grows with the node number: node 3 reads 3e-07,0,0.
QString dispText() {
    QString text = "$$DISP\n";
    for (int n = 1; n <= nodeCount; ++n)
        text += QString("%1,%2,0,0\n").arg(n).arg(1e-7 * n);
    return text;
}

// The two heading rows are read together, column by column: modes 1 and 2 give "q,q,E1,E1" over
// "1,2,E2,E3", that is two modal coordinates and then the pairs E1-E2 and E1-E3.
QString capText(const QList<int>& modes) {
    QStringList columns, second;
    for (int mode : modes) {
        columns << "q";
        second << QString::number(mode);
    }
    columns << "E1"
            << "E1";
    second << "E2"
           << "E3";
    QString text = "$$CAP\n" + columns.join(',') + "\n" + second.join(',') + "\n";
    // All coordinates step together while only the first capacitance changes. With two modes the
    // last row is 2e-07,2e-07,1.52e-13,2e-13.
    for (int row = 0; row < 3; ++row) {
        QStringList values;
        for (int i = 0; i < modes.size(); ++i)
            values << QString::number(1e-7 * row);
        values << QString::number(1.5e-13 + 1e-15 * row) << QString::number(2e-13);
        text += values.join(',') + "\n";
    }
    return text;
}

// With no mode selected the table falls back to modes 1 and 2, so it still has coordinate columns.
QList<int> capModes(const Mprj& mprj) {
    QList<int> numbers;
    mprj.modes().selectedNumbers(numbers);
    if (numbers.isEmpty()) numbers = {1, 2};
    return numbers;
}

// Takes its modes from the eigenmode file and not from the project's list, so a step that writes
// that file must have run before. Returns the exit code itself, 2 when reading or writing fails.
int contributions(Mprj& mprj) {
    QString messages;
    ModeList modes;
    if (!modes.readEigenFile(mprj.eigenFile(), messages)) {
        std::fprintf(stderr, "stub: %s\n", qPrintable(messages));
        return 2;
    }
    QString text = "$$CONT\n";
    for (int i = 0; i < modes.count(); ++i) {
        const ModeData& mode = modes.at(i);
        text += QString("%1,%2,%3,%4,%5\n")
                    .arg(mode.number())
                    .arg(1e-3 / mode.number())
                    .arg(mode.omega())
                    .arg(mode.modalMass())
                    .arg(1e-6);
    }
    return writeText(mprj.contFile(), text) ? 0 : 2;
}

// Formats other than VELMORA get a bare subcircuit with the mechanical nodes as pins; VELMORA gets
// the $$MMACRO header first.
QString macromodelText(const Mprj& mprj) {
    QList<int> selected;
    mprj.modes().selectedIndices(selected);
    QStringList mechanical;
    for (int i = 0; i < mprj.nodes().count(); ++i)
        mechanical << mprj.nodes().name(i);
    if (mprj.modelFormat() != VELMORA) {
        QString text = "* macromodel " + mprj.name() + "\n.SUBCKT " + mprj.name();
        for (const QString& node : mechanical)
            text += " " + node;
        return text + "\n.ENDS\n";
    }
    QString text = "* macromodel written by the stand-in engine\n$$MMACRO\n";
    text += "NAME," + mprj.name() + "\n";
    text += "ENODE" + QString(mprj.modelType() == ELECTROMECHANICAL ? ",E1,E2" : "") + "\n";
    text += "MNODE" + (mechanical.isEmpty() ? QString() : "," + mechanical.join(',')) + "\n";
    // These are positions in the mode list, not mode numbers as in capModes. Mass and frequency
    // are made up from the number, so they differ from those in eigenText; the damping ratio is
    // the project's own.
    for (int position : selected)
        text += QString("MODE,%1,%2,%3,%4\n")
                    .arg(mprj.modes().number(position))
                    .arg(1e-9 * mprj.modes().number(position))
                    .arg(1000.0 * mprj.modes().number(position))
                    .arg(mprj.modes().dampingRatio(position));
    text += ".SUBCKT " + mprj.name() + " " + mechanical.join(' ') + "\n.ENDS\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s (-r|-c|-m|script) project.mprj\n", argv[0]);
        return 2;
    }
    const QString project = args.last();
    QString mode = args[1];
    // A script path is cut to its base name, so "scripts/conv2eigen.py" becomes "conv2eigen",
    // while an option keeps its dash. DRAVIK_STUB_FAIL has to use the same form, for example "-r".
    if (!mode.startsWith('-')) mode = QFileInfo(mode).completeBaseName();
    std::printf("stub %s: %s\n", qPrintable(mode), qPrintable(project));
    // Flushed before the delay, so that a process reading the output sees the line while the run
    // is still waiting.
    std::fflush(stdout);

    if (const int ms = qEnvironmentVariableIntValue("DRAVIK_STUB_SLEEP_MS"); ms > 0)
        QThread::msleep(ulong(ms));
    // Checked before the project is read, so a requested failure gives 3 even if the project file
    // is unreadable.
    if (qEnvironmentVariable("DRAVIK_STUB_FAIL") == mode) {
        std::fprintf(stderr, "stub %s: failing as asked\n", qPrintable(mode));
        return 3;
    }

    Mprj mprj;
    QString messages;
    if (!mprj.read(project, messages)) {
        std::fprintf(stderr, "stub: %s\n", qPrintable(messages));
        return 2;
    }
    // Stays false for an unknown mode, which therefore ends with 2.
    bool ok = false;
    if (mode == "conv2eigen")
        ok = writeText(mprj.eigenFile(), eigenText(3));
    else if (mode == "execModeAnalysis")
        ok = writeText(mprj.eigenFile(), eigenText(std::max(1, mprj.modes().count())));
    else if (mode == "conv2disp")
        ok = writeText(mprj.dispFile(), dispText());
    else if (mode == "conv2cap" || mode == "execCapAnalysis")
        ok = writeText(mprj.capFile(), capText(capModes(mprj)));
    else if (mode == "-r")
        return contributions(mprj);
    else if (mode == "-c")
        ok = writeText(mprj.ccoefFile(), "* capacitance coefficients\n");
    else if (mode == "-m")
        ok = writeText(mprj.modelFile(), macromodelText(mprj));
    else
        std::fprintf(stderr, "stub: unknown mode %s\n", qPrintable(mode));
    return ok ? 0 : 2;
}
