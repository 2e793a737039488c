#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>

namespace dravik {

// The one child process of the program chain, behind an interface so the chain can be driven
// by a scripted fake in tests. Signals mirror those of QProcess.
class ProcessRunner : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ProcessRunner() override = default;

    virtual void start(const QString& program, const QStringList& arguments) = 0;
    // Both kill a running program and wait for its end, so the runner is idle on return; stop
    // is the chain's reset, kill its cancel.
    virtual void kill() = 0;
    virtual void stop() = 0;
    virtual QProcess::ProcessState state() const = 0;
    virtual QByteArray readAllStandardOutput() = 0;
    virtual QByteArray readAllStandardError() = 0;

signals:
    void readyReadStandardOutput();
    void readyReadStandardError();
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void errorOccurred(QProcess::ProcessError error);
};

// The runner on a real QProcess: program plus argument list, never a shell line.
class QProcessRunner : public ProcessRunner {
    Q_OBJECT
public:
    explicit QProcessRunner(QObject* parent = nullptr);
    ~QProcessRunner() override;

    void start(const QString& program, const QStringList& arguments) override;
    void kill() override;
    void stop() override;
    QProcess::ProcessState state() const override;
    QByteArray readAllStandardOutput() override;
    QByteArray readAllStandardError() override;

private:
    QProcess process_;
};

} // namespace dravik
