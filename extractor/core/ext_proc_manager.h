#pragma once

#include "extractor/core/process_runner.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

namespace dravik {

// Runs the outside programs of one step one after another through one child process, passes
// their console output on and reports once whether every program succeeded.
class ExtProcManager : public QObject {
    Q_OBJECT
public:
    // runner: the child process to use, owned from here on; null makes a QProcess runner.
    explicit ExtProcManager(QObject* owner, ProcessRunner* runner = nullptr);
    ~ExtProcManager() override;

    // One list of arguments per program; each item reaches the program as one argument, blanks
    // and all.
    void start(const QStringList& programs, const QList<QStringList>& arguments);
    bool isRunning() const;
    void kill();
    void reset();

signals:
    // Once per chain: true after the last program exited with 0; false after a program
    // exited otherwise, crashed or could not be started. Never for a cancelled chain.
    void finished(bool ok);
    void getMessage(const QString& text);

private slots:
    void next(int exitCode, QProcess::ExitStatus exitStatus);
    void end(QProcess::ProcessError error);
    void readFromStdout();
    void readFromStderr();

private:
    void launch(int i);

    ProcessRunner* process;
    QObject* owner;
    QStringList programs;
    QList<QStringList> arguments;
    int index = -1;
    bool cancelled = false;
};

} // namespace dravik
