// Runs an outside program of the extraction to its end and keeps what it printed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace dravik_test {

struct ProgramRun {
    int status = -1;
    QString output;
    QString errors;
};

inline ProgramRun runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        run.errors = "did not finish: " + process.errorString();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

inline ProgramRun runScript(const QString& script, const QString& project) {
    return runProgram(DRAVIK_PYTHON, {QString(DRAVIK_SCRIPTS "/") + script, project});
}

// The modal and capacitance analyses, the fit and the macromodel of a project, as the steps
// run them: the first failure as "program: its errors", empty when every one succeeded.
inline QString runExtraction(const QString& project, const QString& engine) {
    for (const char* script : {"execModeAnalysis.py", "execCapAnalysis.py"}) {
        const ProgramRun run = runScript(script, project);
        if (run.status != 0) return QString(script) + ": " + run.errors;
    }
    for (const char* option : {"-c", "-m"}) {
        const ProgramRun run = runProgram(engine, {option, project});
        if (run.status != 0) return QString("Dravik ") + option + ": " + run.errors;
    }
    return {};
}

} // namespace dravik_test
