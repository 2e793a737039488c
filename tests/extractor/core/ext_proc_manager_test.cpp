/*
 * Tests how ExtProcManager runs a list of programs one after another and reports through its
 * finished and getMessage signals. The first six tests drive it with a fake runner that records
 * each start and ends a program only when the test calls exit, so results can be checked right
 * after the call that caused them. The last two start real programs through the manager's own
 * runner, and so need the application object and a wait for events.
 */
#include "extractor/core/ext_proc_manager.h"
#include "test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace dravik;
using dravik_test::ensureApp;
using dravik_test::waitFor;

namespace {

// A runner whose programs end when the test says so.
class FakeRunner : public ProcessRunner {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };
    QList<Start> starts;
    // The test body moves this state through start, stop and exit; kill leaves it alone.
    QProcess::ProcessState current = QProcess::NotRunning;
    QByteArray out;
    int kills = 0;

    void start(const QString& program, const QStringList& arguments) override {
        starts << Start{program, arguments};
        current = QProcess::Running;
    }
    // Counts the call and sends no signal, so a test can still play the late output, error and
    // exit that follow a kill.
    void kill() override { ++kills; }
    void stop() override { current = QProcess::NotRunning; }
    QProcess::ProcessState state() const override { return current; }
    // Hands the output over once and leaves the buffer empty, so a second read gets nothing.
    QByteArray readAllStandardOutput() override { return std::exchange(out, {}); }
    QByteArray readAllStandardError() override { return {}; }

    // The state changes before the signal goes out: a slot may start the next program inside the
    // emit, and setting NotRunning afterwards would overwrite that program's Running.
    void exit(int code, QProcess::ExitStatus status = QProcess::NormalExit) {
        current = QProcess::NotRunning;
        emit finished(code, status);
    }
    // The text is stored first because the slot reads it while the signal is being emitted.
    void print(const QByteArray& text) {
        out = text;
        emit readyReadStandardOutput();
    }
};

// Members are built in the order written: owner and runner must exist before the manager that
// takes them, and the spies connect to a finished manager. Keep that order when adding a member.
struct Chain {
    QObject owner;
    FakeRunner* runner = new FakeRunner;
    ExtProcManager chain{&owner, runner};
    QSignalSpy finished{&chain, &ExtProcManager::finished};
    QSignalSpy messages{&chain, &ExtProcManager::getMessage};
};

} // namespace

// A folder or project name with a blank stays one argument: nothing is split.
TEST(DravikExtProcManager, each_argument_reaches_the_program_as_one_item) {
    Chain c;
    c.chain.start({"py"}, {{"/my scripts/conv.py", "-r", "/my dir/p q.mprj"}});
    ASSERT_EQ(c.runner->starts.size(), 1);
    EXPECT_EQ(c.runner->starts[0].arguments,
              (QStringList{"/my scripts/conv.py", "-r", "/my dir/p q.mprj"}));
    // The message joins the arguments with blanks and so cannot show where one ends. That is why
    // the split is checked on the runner's list above.
    emit c.runner->errorOccurred(QProcess::FailedToStart);
    ASSERT_EQ(c.messages.count(), 1);
    EXPECT_EQ(c.messages[0][0].toString(),
              "ERROR: Failed to start: py /my scripts/conv.py -r /my dir/p q.mprj\n");
}

TEST(DravikExtProcManager, mismatched_or_empty_lists_start_nothing) {
    Chain c;
    c.chain.start({}, {});
    // Two programs with one argument list. The refused call emits no finished either, so a caller
    // must not wait for it.
    c.chain.start({"a", "b"}, {{"x"}});
    EXPECT_TRUE(c.runner->starts.isEmpty());
    EXPECT_EQ(c.finished.count(), 0);
}

TEST(DravikExtProcManager, programs_run_one_after_another_and_report_once) {
    Chain c;
    // The second program takes no arguments but still needs its own empty list, since both lists
    // must have the same length.
    c.chain.start({"p1", "p2", "p3"}, {{"-r", "/w/p.mprj"}, {}, {"s.py", "/w/p.mprj"}});
    ASSERT_EQ(c.runner->starts.size(), 1);
    EXPECT_EQ(c.runner->starts[0].arguments, (QStringList{"-r", "/w/p.mprj"}));
    // The next program starts inside this call, and finished stays silent until the third one has
    // ended.
    c.runner->exit(0);
    ASSERT_EQ(c.runner->starts.size(), 2);
    EXPECT_TRUE(c.runner->starts[1].arguments.isEmpty());
    EXPECT_EQ(c.finished.count(), 0);
    c.runner->exit(0);
    c.runner->exit(0);
    ASSERT_EQ(c.finished.count(), 1);
    EXPECT_TRUE(c.finished[0][0].toBool());
}

TEST(DravikExtProcManager, a_failing_program_stops_the_chain_without_an_error_line) {
    Chain c;
    c.chain.start({"p1", "p2", "p3"}, {{"a"}, {"b"}, {"c"}});
    // An exit code other than 0 ends the chain with finished(false), and p2 is not started. Error
    // lines come from errorOccurred, so none appears here.
    c.runner->exit(1);
    EXPECT_EQ(c.runner->starts.size(), 1);
    ASSERT_EQ(c.finished.count(), 1);
    EXPECT_FALSE(c.finished[0][0].toBool());
    EXPECT_EQ(c.messages.count(), 0);

    // The same manager takes a new chain after a failed one. A crash arrives as QProcess sends it,
    // errorOccurred and then finished: the first gives the one message, the second ends the chain.
    // The exit code 0 does not count as success because the status is CrashExit.
    c.chain.start({"p1"}, {{"a"}});
    emit c.runner->errorOccurred(QProcess::Crashed);
    c.runner->exit(0, QProcess::CrashExit);
    ASSERT_EQ(c.messages.count(), 1);
    EXPECT_EQ(c.messages[0][0].toString(), "ERROR: Crashed: p1 a\n");
    EXPECT_FALSE(c.finished[1][0].toBool());
}

TEST(DravikExtProcManager, nothing_is_reported_after_a_kill) {
    Chain c;
    c.chain.start({"p1", "p2"}, {{"a"}, {"b"}});
    c.runner->print("before");
    // From here on output, error and exit are all dropped: the message count stays at the one from
    // before, finished is not emitted and p2 is not started.
    c.chain.kill();
    EXPECT_EQ(c.runner->kills, 1);
    c.runner->print("after");
    emit c.runner->errorOccurred(QProcess::Crashed);
    c.runner->exit(9, QProcess::CrashExit);
    EXPECT_EQ(c.messages.count(), 1);
    EXPECT_EQ(c.messages[0][0].toString(), "before");
    EXPECT_EQ(c.finished.count(), 0);
    EXPECT_EQ(c.runner->starts.size(), 1);
}

TEST(DravikExtProcManager, error_kinds_name_the_program_and_its_line) {
    const std::pair<QProcess::ProcessError, QString> kinds[] = {
        {QProcess::FailedToStart, "ERROR: Failed to start: py conv.py /w/p.mprj\n"},
        {QProcess::Timedout, "ERROR: Timed out: py conv.py /w/p.mprj\n"},
        {QProcess::ReadError, "ERROR: Read error: py conv.py /w/p.mprj\n"},
        {QProcess::WriteError, "ERROR: Write error: py conv.py /w/p.mprj\n"},
        {QProcess::UnknownError, "ERROR: Unknown errorpy conv.py /w/p.mprj\n"},
    };
    for (const auto& [error, text] : kinds) {
        Chain c;
        c.chain.start({"py"}, {{"conv.py", "/w/p.mprj"}});
        // QProcess sends no finished signal for a program that failed to start, so the manager has
        // to end the chain on this error itself. After the other kinds it waits for the exit.
        emit c.runner->errorOccurred(error);
        ASSERT_EQ(c.messages.count(), 1);
        EXPECT_EQ(c.messages[0][0].toString(), text);
        // Only a program that never started ends the chain from here.
        ASSERT_EQ(c.finished.count(), error == QProcess::FailedToStart ? 1 : 0);
        if (error == QProcess::FailedToStart) {
            EXPECT_FALSE(c.finished[0][0].toBool());
        }
    }
}

TEST(DravikExtProcManager,
     real_processes_get_their_arguments_and_a_missing_program_ends_the_chain_failed) {
    ensureApp();
    QObject owner;
    ExtProcManager chain(&owner);
    QSignalSpy finished(&chain, &ExtProcManager::finished);
    QStringList log;
    QObject::connect(&chain, &ExtProcManager::getMessage, [&](const QString& t) { log << t; });

    // The two blanks in "a  b" are the proof: had the argument been split, echo would have printed
    // the parts with a single blank between them.
    chain.start({"/bin/echo", "/bin/echo"}, {{"a  b", "c"}, {"second"}});
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_TRUE(finished[0][0].toBool());
    // Output may arrive in several pieces, so the log is joined before it is compared.
    EXPECT_EQ(log.join(QString()), "a  b c\nsecond\n");

    log.clear();
    chain.start({"/nonexistent/engine"}, {{"-r", "/w/p.mprj"}});
    ASSERT_TRUE(waitFor([&] { return !log.isEmpty(); }));
    EXPECT_EQ(log[0], "ERROR: Failed to start: /nonexistent/engine -r /w/p.mprj\n");
    EXPECT_FALSE(chain.isRunning());
    // The wait above ends at the message; this gives a finished signal still to come its turn. The
    // count is 2 because the spy also holds the first chain's signal.
    QCoreApplication::processEvents();
    ASSERT_EQ(finished.count(), 2);
    EXPECT_FALSE(finished[1][0].toBool());
}

TEST(DravikExtProcManager, reset_kills_a_running_program_so_the_next_chain_can_start) {
    ensureApp();
    QObject owner;
    ExtProcManager chain(&owner);
    QSignalSpy finished(&chain, &ExtProcManager::finished);
    chain.start({"/bin/sleep"}, {{"30"}});
    ASSERT_TRUE(waitFor([&] { return chain.isRunning(); }));
    chain.reset();
    EXPECT_FALSE(chain.isRunning());
    chain.start({"/bin/true"}, {{}});
    // The first signal must be the success of the second chain. Had the reset chain reported its
    // killed program, finished[0] would hold false.
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_TRUE(finished[0][0].toBool());
}
