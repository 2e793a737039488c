/*
 * Exercises the undo history and the macro command without any model behind them. Each test pushes
 * small commands that write "do" or "undo" and their name to a shared log, then compares the log,
 * the position and the size with what the walk should have produced. The history is a single
 * shared instance, so the fixture destroys it before and after each test. An observer copies the
 * enabled state of undo and redo into the fixture whenever the history reports it.
 */
#include "design/edit/comm_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A command that records its calls in a shared log and answers with a set result.
class Probe : public CommBase {
public:
    // The log and the optional deleted flag are borrowed and must outlive the command. The result
    // applies to both directions, so a command built with 0 fails on undo and on redo.
    Probe(std::vector<std::string>* log, std::string name, int result = 1, bool* deleted = nullptr)
        : m_log(log), m_name(std::move(name)), m_result(result), m_deleted(deleted) {}
    ~Probe() override {
        if (m_deleted) *m_deleted = true;
    }
    int execute() override {
        m_log->push_back("do " + m_name);
        return m_result;
    }
    int undo() override {
        m_log->push_back("undo " + m_name);
        return m_result;
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    int m_result;
    bool* m_deleted;
};

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommManager::destroyInstance();
        // The observer captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        CommManager::setActionObserver([this](bool u, bool r) {
            canUndo = u;
            canRedo = r;
            ++updates;
        });
    }
    void TearDown() override {
        CommManager::destroyInstance();
        CommManager::setActionObserver(nullptr);
    }
    CommManager& h() { return *CommManager::instance(); }

    std::vector<std::string> log;
    // Both flags start as true, so a test that expects false also proves the observer was called.
    bool canUndo = true;
    bool canRedo = true;
    int updates = 0;
};

TEST_F(HistoryTest, UndoOnEmptyHistoryDoesNothingAndSucceeds) {
    EXPECT_EQ(h().undo(1), 1);
    EXPECT_EQ(h().redo(3), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(canUndo);
    EXPECT_FALSE(canRedo);
}

TEST_F(HistoryTest, PushNeverExecutesAndUndoRedoWalkThePosition) {
    h().addCommand(new Probe(&log, "a"));
    h().addCommand(new Probe(&log, "b"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(h().position(), 2);
    EXPECT_TRUE(canUndo);
    EXPECT_FALSE(canRedo);

    // Asking for 5 steps with 2 applied undoes those 2, newest first, and still counts as success.
    EXPECT_EQ(h().undo(5), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"undo b", "undo a"}));
    EXPECT_EQ(h().position(), 0);
    EXPECT_FALSE(canUndo);
    EXPECT_TRUE(canRedo);

    log.clear();
    EXPECT_EQ(h().redo(1), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"do a"}));
    EXPECT_TRUE(canUndo);
    EXPECT_TRUE(canRedo);
}

TEST_F(HistoryTest, PushAfterUndosCutsTheRedoBranchOff) {
    bool bDeleted = false;
    bool cDeleted = false;
    h().addCommand(new Probe(&log, "a"));
    h().addCommand(new Probe(&log, "b", 1, &bDeleted));
    h().addCommand(new Probe(&log, "c", 1, &cDeleted));
    // Position drops from 3 to 1, leaving b and c to be redone. The next push deletes both and
    // stores d, so size and position end at 2.
    h().undo(2);
    h().addCommand(new Probe(&log, "d"));
    EXPECT_TRUE(bDeleted);
    EXPECT_TRUE(cDeleted);
    EXPECT_EQ(h().size(), 2);
    EXPECT_EQ(h().position(), 2);
    EXPECT_TRUE(canUndo);
    EXPECT_FALSE(canRedo);
    log.clear();
    h().undo(1);
    EXPECT_EQ(log, (std::vector<std::string>{"undo d"}));
}

TEST_F(HistoryTest, FailingCommandStillMovesThePositionAndReportsZero) {
    h().addCommand(new Probe(&log, "a"));
    h().addCommand(new Probe(&log, "bad", 0));
    // The failing command is undone first, yet "a" is undone after it and its success does not
    // hide the 0.
    EXPECT_EQ(h().undo(2), 0);
    EXPECT_EQ(h().position(), 0);
    EXPECT_EQ(h().redo(2), 0);
    EXPECT_EQ(h().position(), 2);
}

TEST_F(HistoryTest, MacroRunsChildrenInOrderAndBackwardsAndAllOfThemOnFailure) {
    auto* macro = new CommMacro(0);
    macro->addCommand(new Probe(&log, "1"));
    macro->addCommand(new Probe(&log, "2", 0));
    macro->addCommand(new Probe(&log, "3"));
    EXPECT_EQ(macro->count(), 3);
    EXPECT_TRUE(log.empty());
    h().addCommand(macro);
    // The failing child 2 neither stops the remaining children nor rolls back those already run;
    // its 0 becomes the macro's result.
    EXPECT_EQ(h().undo(1), 0);
    EXPECT_EQ(h().redo(1), 0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"undo 3", "undo 2", "undo 1", "do 1", "do 2", "do 3"}));
}

// A merged command is undone and redone with the newest applied step, which keeps its place and
// the redo branch; with nothing applied the caller keeps the command.
TEST_F(HistoryTest, MergeIntoLastJoinsTheNewestAppliedStepAndKeepsTheRedoBranch) {
    // It lives on the stack, which works because a refused merge leaves ownership with the caller.
    // The accepted merges below pass heap commands.
    Probe lone(&log, "lone");
    EXPECT_FALSE(h().mergeIntoLast(&lone));
    auto* macro = new CommMacro(0);
    macro->addCommand(new Probe(&log, "a"));
    h().addCommand(macro);
    h().addCommand(new Probe(&log, "b"));
    h().undo(1);
    // With "b" undone, the newest applied step is the macro, so the command joins that one and "b"
    // stays available for redo.
    ASSERT_TRUE(h().mergeIntoLast(new Probe(&log, "merged into a")));
    EXPECT_EQ(h().position(), 1);
    EXPECT_EQ(h().size(), 2);
    EXPECT_TRUE(canRedo);
    h().redo(1);
    // This time the target is a plain command, not a macro, and merging must work for it as well.
    ASSERT_TRUE(h().mergeIntoLast(new Probe(&log, "merged into b")));
    log.clear();
    h().undo(2);
    h().redo(2);
    EXPECT_EQ(log, (std::vector<std::string>{"undo merged into b", "undo b", "undo merged into a",
                                             "undo a", "do a", "do merged into a", "do b",
                                             "do merged into b"}));
}

TEST_F(HistoryTest, ClearDeletesEverythingAndDisablesBothActions) {
    bool deleted = false;
    h().addCommand(new Probe(&log, "a", 1, &deleted));
    h().addCommand(new Probe(&log, "b"));
    // One step is applied and one undone when the history is cleared. The empty log shows that
    // clearing runs neither of them.
    h().undo(1);
    log.clear();
    h().clear();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(h().size(), 0);
    EXPECT_FALSE(canUndo);
    EXPECT_FALSE(canRedo);
    EXPECT_EQ(h().undo(1), 1);
    EXPECT_EQ(h().redo(1), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(HistoryTest, DestroyInstanceDeletesStoredCommandsAndIsSafeTwice) {
    bool deleted = false;
    h().addCommand(new Probe(&log, "a", 1, &deleted));
    CommManager::destroyInstance();
    EXPECT_TRUE(deleted);
    CommManager::destroyInstance();
    // Asking for the instance after destruction creates a new, empty history.
    EXPECT_EQ(CommManager::instance()->size(), 0);
}

TEST_F(HistoryTest, LongHistoryHasNoLimit) {
    for (int i = 0; i < 500; ++i)
        h().addCommand(new Probe(&log, "x"));
    EXPECT_EQ(h().size(), 500);
    EXPECT_EQ(h().undo(500), 1);
    EXPECT_EQ(h().position(), 0);
    EXPECT_EQ(log.size(), 500u);
}

} // namespace
