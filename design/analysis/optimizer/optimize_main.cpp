// The tuner's optimizer: "optimize -w <work folder> -d <summary file> -o <log file>". Reads the
// task from the exchange files, fits the parameters to the target with bounded derivative-free
// minimisation, one tarnsim run per evaluation, and leaves the tuned values in "parms.csv".
// Exit code 1 when it converged or used up its budget, 2 on any error.
#include "design/analysis/optimizer/minimizer.h"
#include "design/analysis/optimizer/objective.h"
#include "design/analysis/optimizer/simulation.h"
#include "design/analysis/optimizer/tuning_task.h"
#include "common/whole_file_save.h"
#include "design/model/work_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Both exit codes are nonzero, so a caller must compare with 1 and not take 0 for success.
constexpr int kDone = 1;
constexpr int kError = 2;

// 17 significant digits bring any double back unchanged, so a value read from "parms.csv" is the
// very one that was simulated.
QString full(double value) { return QString::number(value, 'g', 17); }

// The values must be in the parameters' own units, already multiplied back from the scaled ones,
// and in the order of task.parameters.
QString valueList(const TuningTask& task, const QVector<double>& values) {
    QStringList parts;
    for (int i = 0; i < values.size(); ++i)
        parts.append(task.parameters.at(i).name + QLatin1Char('=') + full(values.at(i)));
    return parts.join(QLatin1Char(' '));
}

// An absolute name is kept as given; "OPT.dat" with the folder "C:/work" becomes
// "C:/work/OPT.dat".
QString inFolder(const QString& folder, const QString& name) {
    return QDir::isAbsolutePath(name) ? name : folder + QLatin1Char('/') + name;
}

// The name is recorded before the save, so the record is made even when the save fails.
bool writeText(const QString& folder, const QString& name, const QString& text) {
    work_folder::record(folder, name);
    return saveBytesWhole(inFolder(folder, name), text.toLocal8Bit());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QString work, summaryName = QStringLiteral("OPT.dat"), logName = QStringLiteral("LOG.txt");
    // Options are read in pairs. A last option without a value is skipped, so "-w dir -d" keeps
    // "OPT.dat"; an unknown option is skipped together with its value.
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        if (option == QLatin1String("-w"))
            work = arguments.at(i + 1);
        else if (option == QLatin1String("-d"))
            summaryName = arguments.at(i + 1);
        else if (option == QLatin1String("-o"))
            logName = arguments.at(i + 1);
    }
    if (work.isEmpty() || !QFileInfo(work).isDir()) {
        std::fprintf(stderr, "usage: optimize -w <work folder> [-d <summary>] [-o <log>]\n");
        return kError;
    }
    // Paths below are joined with "/", here and in Simulation, so native separators are turned
    // into that form first.
    work = QDir::fromNativeSeparators(work);
    work_folder::record(work, logName);
    QFile logFile(inFolder(work, logName));
    if (!logFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "optimize: cannot write %s\n", qPrintable(logFile.fileName()));
        return kError;
    }
    QTextStream log(&logFile);
    // Usable once the log is open; faults before that go to the error stream. It returns the exit
    // code so that callers can write "return fail(...)".
    auto fail = [&](const QString& message) {
        log << "Error: " << message << "\n";
        log.flush();
        return kError;
    };

    TuningTask task;
    QString message;
    if (!readTuningTask(work, task, message)) return fail(message);
    const GraphData& target = task.target;

    // The simulation keeps a reference to the task, which therefore has to outlive it and stay
    // unchanged during the fit.
    Simulation simulation(task, complexFormOf(target));
    MinimizeSettings settings;
    // The minimizer works on value / unit: a start of 4e-6 with the unit 2e-6 enters as 2.
    // readParameters has made sure that each unit is above zero, so the division keeps the limits
    // in order.
    for (const TunedParameter& parameter : task.parameters) {
        settings.start.push_back(parameter.initial / parameter.unit);
        settings.lower.push_back(parameter.lower / parameter.unit);
        settings.upper.push_back(parameter.upper / parameter.unit);
    }
    settings.trustRadius = task.trustRadius;
    settings.simplexStep = task.simplexStep;
    settings.stepTolerance = task.stepTolerance;
    settings.valueTolerance = task.valueTolerance;
    settings.budget = task.maxRuns;
    log << "Tuning " << task.parameters.size() << " parameter(s) to " << target.curves.size()
        << " target curve(s) in at most " << task.maxRuns << " simulator runs\n";

    double startObjective = 0;
    QString fatal;
    // The deviation of each point compared, for the one the fit ends at.
    std::map<std::vector<double>, double> deviations;
    // One evaluation: scaled values are multiplied back by their units, simulated and compared
    // with the target. Each nullopt return sets fatal first, and that text is later reported in
    // place of the minimizer's own reason.
    auto evaluate = [&](const std::vector<double>& scaled) -> std::optional<Evaluation> {
        QVector<double> values;
        for (size_t i = 0; i < scaled.size(); ++i)
            values.append(scaled[i] * task.parameters.at(int(i)).unit);
        GraphData simulated;
        QString why;
        // Must be read before run(), which raises the count; read afterwards, a failing start
        // would be treated as just another bad point.
        const bool first = simulation.runs() == 0;
        Comparison comparison;
        if (!simulation.run(values, simulated, why)) {
            log << "run " << simulation.runs() << ": " << valueList(task, values) << ": " << why
                << "\n";
            // The start run has to succeed because its objective scales the penalty of later
            // failures. With a penalty factor of 10, a start objective of 4 gives 40, while 0.3 is
            // raised to 1 and gives 10.
            if (first) {
                fatal = QStringLiteral("the start values fail: %1").arg(why);
                return std::nullopt;
            }
            // A value the simulator cannot handle only counts as a bad one.
            return Evaluation{task.failurePenalty * std::max(startObjective, 1.0), false};
        }
        // Unlike a failed simulator run, a failed comparison ends the fit at whichever run it
        // happens.
        if (!compareWithTarget(target, simulated, task, comparison, why)) {
            fatal = why;
            return std::nullopt;
        }
        if (first) startObjective = comparison.objective;
        log << "run " << simulation.runs() << ": " << valueList(task, values)
            << " objective=" << full(comparison.objective)
            << " deviation=" << full(comparison.deviation) << "\n";
        // Flushed after each compared run so that the log can be followed during a long fit.
        log.flush();
        // The key is the exact scaled vector, so the lookup after the fit needs the same doubles,
        // not recomputed ones. Failed runs leave no entry.
        deviations[scaled] = comparison.deviation;
        return Evaluation{comparison.objective, comparison.deviation <= task.relativeTolerance};
    };
    const MinimizeResult result = minimize(settings, evaluate);
    if (result.failed) return fail(fatal.isEmpty() ? result.reason : fatal);

    QString parms;
    QVector<double> best;
    for (size_t i = 0; i < result.best.size(); ++i) {
        // The minimizer's best point is still scaled; the file and the log get the parameters' own
        // units, as the simulator did.
        best.append(result.best[i] * task.parameters.at(int(i)).unit);
        parms += task.parameters.at(int(i)).name + QLatin1Char(',') + full(best.last()) +
                 QLatin1Char('\n');
    }
    if (!writeText(work, QStringLiteral("parms.csv"), parms))
        return fail(QStringLiteral("cannot write parms.csv"));
    // "converged" only where the convergence condition holds; any other end is a stop.
    const QString status = result.converged ? QStringLiteral("converged") : QStringLiteral("stopped");
    const double deviation = deviations.count(result.best) ? deviations.at(result.best) : 0.0;
    const QString condition = task.meanCondition ? QStringLiteral("MEAN") : QStringLiteral("MAX");
    // Each arg call fills the lowest markers left: status and reason take %1 and %2, the run count
    // %3, and the last call %4 to %8.
    const QString summary = QStringLiteral("status= %1\nreason= %2\nruns= %3\nobjective_start= %4\n"
                                           "objective_end= %5\ndeviation= %6\ntolerance= %7\n"
                                           "condition= %8\n")
                                .arg(status, result.reason)
                                .arg(simulation.runs())
                                .arg(full(result.startValue), full(result.bestValue), full(deviation),
                                     full(task.relativeTolerance), condition);
    // Written after "parms.csv", so when the tuned values cannot be saved no summary of this fit
    // appears.
    if (!writeText(work, summaryName, summary))
        return fail(QStringLiteral("cannot write %1").arg(summaryName));
    log << (result.converged ? "Converged: " : "Stopped: ") << result.reason << ", after "
        << simulation.runs() << " simulator runs\n"
        << "deviation " << full(deviation) << " (" << condition << " within "
        << full(task.relativeTolerance) << ")\n"
        << "objective " << full(result.startValue) << " -> " << full(result.bestValue) << "\n"
        << "result: " << valueList(task, best) << "\n";
    return kDone;
}
