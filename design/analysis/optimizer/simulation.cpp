/*
 * Runs the simulator once for a given set of parameter values and turns what it wrote into graph
 * data. run() fills the netlist, deletes the previous run's results, starts the simulator as a
 * child process and waits for it; on success readResults picks up either one raw file or one per
 * sweep value. Raw data passes through a CSV file on disk, so it is read by the same function as
 * the target. The list of result names is the state carried from one run to the next, and it has
 * to be cleared before the simulator starts.
 */
#include "design/analysis/optimizer/simulation.h"

#include "design/analysis/raw_file.h"
#include "common/whole_file_save.h"
#include "design/model/work_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cstring>

namespace {

// These names replace %NETLIST% and %RESULT% in the simulator's arguments; the second is also the
// ending by which the raw files of a sweep are found.
const char kNetlist[] = "run.net";
const char kRaw[] = "run.raw";

// Every variable and every sweep block of the raw file as graph data.
bool rawToGraphData(const QString& rawPath, const QString& csvPath, int complexForm,
                    GraphData& data, QString& message) {
    RawFile raw;
    if (!raw.readHeader(rawPath)) {
        message = QStringLiteral("%1: %2").arg(rawPath, raw.errorText());
        return false;
    }
    Ary1d<QString*> names, units;
    raw.variables(names, units);
    Ary1d<int> items, sweeps;
    for (int i = 0; i < names.size(); ++i)
        items.append(i);
    Ary1d<QString*> values;
    raw.sweepValues(values);
    for (int i = 0; i < values.size(); ++i)
        sweeps.append(i);
    // Form 1 is kept and any other value becomes 2, so a form of 0 is written as 2 as well. Real
    // data needs no form.
    if (raw.isComplex() != 0) raw.setComplexForm(complexForm == 1 ? 1 : 2);
    if (!raw.writeCsv(csvPath, items, sweeps)) {
        message = raw.writeError();
        return false;
    }
    return readGraphData(csvPath, data, message);
}

} // namespace

Simulation::Simulation(const TuningTask& task, int complexForm)
    : m_task(task), m_complexForm(complexForm) {}

QString Simulation::inWork(const QString& name) const {
    return m_task.workDir + QLatin1Char('/') + name;
}

// Results of the previous run must not pass for this run's.
void Simulation::removeOwnResults() {
    // A name may be listed whose file was never written, so the outcome of the removal is not
    // checked.
    for (const QString& name : m_results)
        QFile::remove(inWork(name));
    m_results.clear();
}

void Simulation::noteResult(const QString& name) {
    work_folder::record(m_task.workDir, name);
    m_results.append(name);
}

bool Simulation::readResults(GraphData& data, QString& message) {
    // Noted before the test for existence, so the name is on the removal list whichever form the
    // results take.
    noteResult(QString::fromLatin1(kRaw));
    if (QFile::exists(inWork(kRaw))) {
        noteResult(QStringLiteral("run.csv"));
        return rawToGraphData(inWork(kRaw), inWork(QStringLiteral("run.csv")), m_complexForm,
                              data, message);
    }
    // A parametric sweep without the single-file option leaves one raw file per sweep value,
    // named after the sweep and its value; its curves get the value as the suffix that the
    // single-file form gives them.
    const QStringList files =
        QDir(m_task.workDir).entryList({QStringLiteral("*_") + kRaw}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        message = QStringLiteral("the simulator wrote no raw file (%1)").arg(inWork(kRaw));
        return false;
    }
    // Starts empty because the curves of all files are appended; the files come sorted by name,
    // which fixes the curve order and the CSV numbers.
    data = GraphData();
    for (int n = 0; n < files.size(); ++n) {
        const QString& file = files.at(n);
        noteResult(file);
        const QString csv = QStringLiteral("run-%1.csv").arg(n + 1);
        noteResult(csv);
        GraphData block;
        if (!rawToGraphData(inWork(file), inWork(csv), m_complexForm, block, message))
            return false;
        // For "tran_rl_100_run.raw" the 7 characters of "run.raw" and the "_" before them are cut,
        // leaving "tran_rl_100"; its last section gives the suffix "_100", so the curve "v(out)"
        // becomes "v(out)_100".
        const QString stem = file.chopped(qsizetype(std::strlen(kRaw)) + 1);
        const QString suffix = QLatin1Char('_') + stem.section(QLatin1Char('_'), -1);
        for (GraphCurve& curve : block.curves) {
            curve.name += suffix;
            data.curves.append(curve);
        }
        data.scaleName = block.scaleName;
        data.scaleUnit = block.scaleUnit;
    }
    return true;
}

// The simulator's last word on its error stream, when the arguments send it to a file.
QString Simulation::lastErrorLine() const {
    // The option has to be an argument of its own, with the file name as the next one. Without it,
    // or without a readable file, the result is empty and run() reports the exit code or crash
    // alone.
    const qsizetype option = m_task.solverArguments.indexOf(QStringLiteral("-e"));
    if (option < 0 || option + 1 >= m_task.solverArguments.size()) return QString();
    QString name = m_task.solverArguments.at(option + 1);
    if (QDir::isRelativePath(name)) name = inWork(name);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    QString last;
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("Error")) || line.startsWith(QLatin1String("error")))
            last = line;
    }
    return last;
}

// A netlist that cannot be filled returns before anything is deleted or counted.
bool Simulation::run(const QVector<double>& values, GraphData& data, QString& message) {
    QString netlist;
    if (!netlistWithValues(m_task.netlist, m_task.parameters, values, netlist, message))
        return false;
    removeOwnResults();
    for (const char* name : {kNetlist, "sim_log.txt", "sim_error.txt"})
        work_folder::record(m_task.workDir, QString::fromLatin1(name));
    if (!saveBytesWhole(inWork(kNetlist), netlist.toLocal8Bit())) {
        message = QStringLiteral("cannot write %1").arg(inWork(kNetlist));
        return false;
    }

    QStringList arguments;
    for (QString argument : m_task.solverArguments) {
        // Filled in after the template was split, so a work folder with blanks in its path still
        // stays within one argument.
        argument.replace(QLatin1String("%NETLIST%"), inWork(kNetlist));
        argument.replace(QLatin1String("%RESULT%"), inWork(kRaw));
        arguments.append(argument);
    }
    QProcess solver;
    // Relative file names in the arguments land in the work folder, which lastErrorLine() counts
    // on when it looks for the error file.
    solver.setWorkingDirectory(m_task.workDir);
    solver.setStandardOutputFile(QProcess::nullDevice());
    solver.setStandardErrorFile(QProcess::nullDevice());
    // Counted before the start, so a simulator that cannot be started uses up a run too.
    ++m_runs;
    solver.start(m_task.solver, arguments);
    if (!solver.waitForStarted(-1)) {
        message = QStringLiteral("the simulator %1 cannot be started").arg(m_task.solver);
        return false;
    }
    // A timeout of -1 waits without limit, as long as one simulation takes.
    solver.waitForFinished(-1);
    // The exit code has a meaning only after a normal exit, so the crash test comes first.
    if (solver.exitStatus() != QProcess::NormalExit || solver.exitCode() != m_task.solverSuccess) {
        message = QStringLiteral("the simulator ended with %1")
                      .arg(solver.exitStatus() == QProcess::NormalExit
                               ? QStringLiteral("exit code %1").arg(solver.exitCode())
                               : QStringLiteral("a crash"));
        const QString said = lastErrorLine();
        if (!said.isEmpty()) message += QStringLiteral(": ") + said;
        return false;
    }
    return readResults(data, message);
}
