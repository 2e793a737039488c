/*
 * Runs one external program at a time on a QProcess and passes its signals on as the runner's own,
 * so a listener needs only the ProcessRunner interface.
 */
#include "extractor/core/process_runner.h"

namespace dravik {

QProcessRunner::QProcessRunner(QObject* parent) : ProcessRunner(parent) {
    connect(&process_, &QProcess::readyReadStandardOutput, this,
            &ProcessRunner::readyReadStandardOutput);
    connect(&process_, &QProcess::readyReadStandardError, this,
            &ProcessRunner::readyReadStandardError);
    connect(&process_, &QProcess::finished, this, &ProcessRunner::finished);
    connect(&process_, &QProcess::errorOccurred, this, &ProcessRunner::errorOccurred);
}

QProcessRunner::~QProcessRunner() {
    // Cut first: the kill below would otherwise emit finished and errorOccurred through an object
    // that is being destroyed.
    process_.disconnect(this);
    stop();
}

void QProcessRunner::start(const QString& program, const QStringList& arguments) {
    process_.start(program, arguments, QIODevice::ReadWrite);
}

// A killed program's end is awaited, so whoever killed it finds the runner idle at once.
void QProcessRunner::kill() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    // QProcess reports the end from inside this wait, so directly connected slots run before kill
    // returns; the wait lasts 5 seconds at most.
    process_.waitForFinished(5000);
}

void QProcessRunner::stop() {
    kill();
}

QProcess::ProcessState QProcessRunner::state() const {
    return process_.state();
}

QByteArray QProcessRunner::readAllStandardOutput() {
    return process_.readAllStandardOutput();
}

QByteArray QProcessRunner::readAllStandardError() {
    return process_.readAllStandardError();
}

} // namespace dravik
