/*
 * Runs a list of programs as a chain. launch starts one, and the runner's finished signal leads to
 * next, which launches the following one or reports the result. The position in the chain and the
 * cancelled flag are shared state: the slots return early once the flag is set, and start clears
 * it for a new chain.
 */
#include "extractor/core/ext_proc_manager.h"

namespace dravik {

ExtProcManager::ExtProcManager(QObject* owner_, ProcessRunner* runner)
    : process(runner ? runner : new QProcessRunner()), owner(owner_) {
    // The runner becomes a child of owner while the destructor deletes it as well, so this object
    // must go before owner deletes its children.
    process->setParent(owner);
    connect(process, &ProcessRunner::readyReadStandardOutput, this,
            &ExtProcManager::readFromStdout);
    connect(process, &ProcessRunner::readyReadStandardError, this, &ExtProcManager::readFromStderr);
    connect(process, &ProcessRunner::finished, this, &ExtProcManager::next);
    connect(process, &ProcessRunner::errorOccurred, this, &ExtProcManager::end);
}

ExtProcManager::~ExtProcManager() {
    // Disconnected before the stop, so that no signal sent while stopping reaches an object half
    // destroyed.
    process->disconnect(this);
    process->stop();
    delete process;
}

void ExtProcManager::start(const QStringList& programs_, const QList<QStringList>& arguments_) {
    // Lists that are empty or differ in length leave the state as it was, and no signal follows.
    if (programs_.size() != arguments_.size() || programs_.isEmpty()) return;
    cancelled = false;
    programs = programs_;
    arguments = arguments_;
    index = 0;
    launch(0);
}

void ExtProcManager::launch(int i) {
    process->start(programs[i], arguments[i]);
}

bool ExtProcManager::isRunning() const {
    return process->state() != QProcess::NotRunning;
}

void ExtProcManager::kill() {
    // Set before the kill; otherwise the killed program's end would reach next as a failure and
    // emit finished(false).
    cancelled = true;
    process->kill();
}

void ExtProcManager::reset() {
    cancelled = true;
    // The killed program's end is awaited here, so the next step can start at once.
    process->stop();
    programs.clear();
    arguments.clear();
    index = -1;
}

void ExtProcManager::next(int exitCode, QProcess::ExitStatus exitStatus) {
    if (cancelled || index < 0) return;
    if (exitCode == 0 && exitStatus == QProcess::NormalExit) {
        // With two programs the index goes from 0 to 1 and launches the second, then to 2, the
        // list's size, and reports success.
        ++index;
        if (index < programs.size())
            launch(index);
        else
            emit finished(true);
    } else {
        emit finished(false);
    }
}

void ExtProcManager::end(QProcess::ProcessError error) {
    // The upper bound guards programs[index] below: the index equals the size once the last
    // program has succeeded.
    if (cancelled || index < 0 || index >= programs.size()) return;
    QString kind;
    switch (error) {
    case QProcess::FailedToStart:
        kind = "Failed to start: ";
        break;
    case QProcess::Crashed:
        kind = "Crashed: ";
        break;
    case QProcess::Timedout:
        kind = "Timed out: ";
        break;
    case QProcess::ReadError:
        kind = "Read error: ";
        break;
    case QProcess::WriteError:
        kind = "Write error: ";
        break;
    default:
        kind = "Unknown error";
        break;
    }
    // The log shows the arguments joined as a command line; the line ends, so that the log's
    // next heading starts a line of its own.
    emit getMessage("ERROR: " + kind + programs[index] + " " + arguments[index].join(' ') + "\n");
    // A program that never started sends no end of its own: the chain ends here, failed.
    if (error == QProcess::FailedToStart) emit finished(false);
}

void ExtProcManager::readFromStdout() {
    if (!isRunning() || cancelled) return;
    const QString text = QString::fromLocal8Bit(process->readAllStandardOutput());
    if (!text.isEmpty()) emit getMessage(text);
}

void ExtProcManager::readFromStderr() {
    if (!isRunning() || cancelled) return;
    const QString text = QString::fromLocal8Bit(process->readAllStandardError());
    if (!text.isEmpty()) emit getMessage(text);
}

} // namespace dravik
