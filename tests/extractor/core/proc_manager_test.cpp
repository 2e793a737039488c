/*
 * Tests ProcManager, a sorted list of step keys with a current step and a done position. The done
 * position limits how far the current step may move, so the tests alternate between marking a step
 * done and moving on. The two helpers supply a list to work on and a copy of its keys to compare.
 */
#include "extractor/core/proc_manager.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {

QList<int> keys(const ProcManager& steps) {
    QList<int> list;
    steps.copyTo(list);
    return list;
}

// Gives five steps and the closing ALL_END, which each new list already holds. The positions used
// below are SETTING 0, MODE_SEL 1, CAP_EQ_GET 2 and NODE_SEL 3.
ProcManager electroWithoutSolver() {
    ProcManager steps;
    for (int key : {SETTING, MODE_SEL, CAP_EQ_GET, NODE_SEL, OUTPUT})
        steps.addStep(key);
    return steps;
}

} // namespace

TEST(DravikProcManager, new_list_holds_only_all_end_and_cannot_move_on) {
    ProcManager steps;
    EXPECT_EQ(keys(steps), QList<int>{ALL_END});
    EXPECT_EQ(steps.currentStep(), ALL_END);
    EXPECT_FALSE(steps.next());
    EXPECT_FALSE(steps.back());
}

TEST(DravikProcManager, adding_keeps_the_list_sorted_and_ignores_repeats_and_unknown_keys) {
    ProcManager steps;
    // The second 2 is a repeat; 8 and -1 lie outside the table of keys.
    for (int key : {6, 0, 2, 7, 8, -1, 2})
        steps.addStep(key);
    EXPECT_EQ(keys(steps), (QList<int>{0, 2, 6, 7}));
    steps.addStepByKey("setting");
    steps.addStepByKey("NODE_SEL");
    EXPECT_EQ(keys(steps), (QList<int>{0, 2, 5, 6, 7}));
}

TEST(DravikProcManager, current_step_reaches_at_most_one_past_the_last_done) {
    ProcManager steps = electroWithoutSolver();
    EXPECT_TRUE(steps.setCurrent(SETTING));
    // With nothing done only position 0 can be reached. Once SETTING is done, position 1 opens,
    // while CAP_EQ_GET at position 2 stays refused.
    EXPECT_FALSE(steps.setCurrent(MODE_SEL));
    EXPECT_FALSE(steps.next());
    EXPECT_TRUE(steps.setCurrentDone());
    EXPECT_TRUE(steps.setCurrent(MODE_SEL));
    EXPECT_FALSE(steps.setCurrent(CAP_EQ_GET));
    EXPECT_FALSE(steps.setCurrent(CAP_ANA)); // not in this list
}

TEST(DravikProcManager, done_position_moves_back_only_through_current_done_or_reset_from) {
    ProcManager steps = electroWithoutSolver();
    // Marks positions 0 to 2 done and leaves the current step on position 3.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(steps.setCurrentDone());
        ASSERT_TRUE(steps.next());
    }
    EXPECT_EQ(steps.currentStep(), NODE_SEL);
    // SETTING lies before the done position, so the call is refused rather than taking progress
    // back.
    EXPECT_FALSE(steps.setDone(SETTING));
    EXPECT_TRUE(steps.isDone(CAP_EQ_GET));
    EXPECT_FALSE(steps.resetFrom(NODE_SEL)); // after the done position
    // MODE_SEL is position 1, so the done position falls back to 0 and the current step moves to
    // MODE_SEL.
    EXPECT_TRUE(steps.resetFrom(MODE_SEL));
    EXPECT_EQ(steps.currentStep(), MODE_SEL);
    EXPECT_TRUE(steps.isDone(SETTING));
    EXPECT_FALSE(steps.isDone(MODE_SEL));
    ASSERT_TRUE(steps.setCurrent(SETTING));
    EXPECT_TRUE(steps.setCurrentDone());
    QList<int> done;
    steps.doneSteps(done);
    EXPECT_EQ(done, QList<int>{SETTING});
}

TEST(DravikProcManager, moving_on_from_all_end_is_refused_even_when_everything_is_done) {
    ProcManager steps;
    steps.addStep(SETTING);
    ASSERT_TRUE(steps.setCurrentDone());
    ASSERT_TRUE(steps.next());
    // The current step is now ALL_END. It can be marked done like the others, but no step follows
    // it.
    ASSERT_TRUE(steps.setCurrentDone());
    EXPECT_FALSE(steps.next());
    // ALL_END is the done position already, and naming it again is accepted, unlike a step before
    // it.
    EXPECT_TRUE(steps.setDoneByKey("ALL_END"));
    EXPECT_FALSE(steps.setDoneByKey("all_end"));
}

TEST(DravikProcManager, titles_and_key_texts_outside_the_table_are_empty) {
    EXPECT_EQ(ProcManager::title(MODE_ANA), "Modal Analysis");
    EXPECT_EQ(ProcManager::title(8), QString());
    EXPECT_EQ(ProcManager::key(-1), QString());
    EXPECT_EQ(ProcManager::key(CAP_EQ_GET), "CAP_EQ_GET");
    EXPECT_EQ(ProcManager::stepIndex("OUTPUT"), OUTPUT);
    // Key texts are matched with their case; -1 stands for a text that is no key.
    EXPECT_EQ(ProcManager::stepIndex("setting"), -1);
}
