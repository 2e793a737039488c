/*
 * Checks the project record Mprj and the mode and node lists it holds, in memory and without
 * reading a file. The tests pin down the defaults, what a resize or a selection does to a mode
 * list, and how a new work folder or a rebuilt step list changes the record.
 */
#include "extractor/core/mprj.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace dravik;

TEST(DravikMprj, new_record_has_its_defaults) {
    Mprj mprj;
    EXPECT_DOUBLE_EQ(mprj.unit(), 1e-6);
    EXPECT_EQ(mprj.modelType(), ELECTROMECHANICAL);
    EXPECT_EQ(mprj.modelFormat(), VELMORA);
    EXPECT_EQ(mprj.modes().count(), 0);
    EXPECT_EQ(mprj.nodes().count(), 0);
    EXPECT_EQ(mprj.steps().currentStep(), ALL_END);
}

TEST(DravikModeList, resize_keeps_values_only_for_the_same_count) {
    ModeList modes;
    modes.resize(3);
    modes.setDampingRatio(1, 0.5);
    modes.resize(3);
    EXPECT_DOUBLE_EQ(modes.dampingRatio(1), 0.5);
    // A count of 0 or less is ignored, so the list keeps its three modes.
    modes.resize(0);
    modes.resize(-2);
    EXPECT_EQ(modes.count(), 3);
    // Another count builds the list anew: numbers run from 1, the damping ratio set before is back
    // to 0 and the scale is 1.
    modes.resize(2);
    EXPECT_EQ(modes.count(), 2);
    EXPECT_DOUBLE_EQ(modes.dampingRatio(1), 0);
    EXPECT_EQ(modes.number(0), 1);
    EXPECT_EQ(modes.number(1), 2);
    EXPECT_DOUBLE_EQ(modes.scale(0), 1.0);
    EXPECT_EQ(modes.number(5), 0);
    modes.setMinContribution(7, 1.0); // outside: no effect, no crash
}

TEST(DravikModeList, selection_by_numbers_and_positions) {
    ModeList modes;
    modes.resize(4);
    // There is no mode 9 among the four, so that number is dropped without an error.
    modes.selectNumbers({1, 3, 9});
    QList<int> numbers, positions;
    modes.selectedNumbers(numbers);
    EXPECT_EQ(numbers, (QList<int>{1, 3}));
    // Positions count from 0, so 3 is the fourth mode. The new selection replaces the earlier one.
    modes.selectIndices({3});
    modes.selectedIndices(positions);
    EXPECT_EQ(positions, QList<int>{3});
    modes.selectNumbers({});
    modes.selectedNumbers(numbers);
    EXPECT_TRUE(numbers.isEmpty());
}

TEST(DravikModeList, frequency_is_omega_over_two_pi) {
    ModeList modes;
    modes.resize(1);
    modes.at(0).setOmega(2 * std::numbers::pi * 1000);
    EXPECT_NEAR(modes.frequency(0), 1000.0, 1e-9);
}

TEST(DravikNodeList, first_name_of_an_id_wins_and_negative_ids_are_ignored) {
    NodeList nodes;
    nodes.add(5, "anchor");
    nodes.add(5, "x");
    nodes.add(-1, "neg");
    ASSERT_EQ(nodes.count(), 1);
    EXPECT_EQ(nodes.name(0), "anchor");
    // A position outside the list gives -1, which cannot be mistaken for an entry because negative
    // ids are not stored.
    EXPECT_EQ(nodes.id(3), -1);
}

TEST(DravikMprj, set_work_dir_replaces_the_old_folder_case_sensitively) {
    Mprj mprj;
    mprj.setWorkDir("C:\\p\\a", false);
    mprj.setEigenFile("C:\\p\\a\\a.eigen");
    mprj.setCapFile("c:\\p\\a\\a.cap");
    mprj.setDispFile("D:\\elsewhere\\a.disp");
    // With true, the old folder is replaced in the stored paths. The CAP path starts with a small
    // "c:" and so does not match; the DISP path lies in another folder.
    mprj.setWorkDir("C:\\p\\b", true);
    EXPECT_EQ(mprj.eigenFile(), "C:\\p\\b\\a.eigen");
    EXPECT_EQ(mprj.capFile(), "c:\\p\\a\\a.cap");
    EXPECT_EQ(mprj.dispFile(), "D:\\elsewhere\\a.disp");
    EXPECT_EQ(mprj.workDir(), "C:\\p\\b");

    Mprj fresh;
    fresh.setEigenFile("x\\a.eigen");
    fresh.setWorkDir("x", true); // empty old folder: nothing replaced
    EXPECT_EQ(fresh.eigenFile(), "x\\a.eigen");
}

TEST(DravikMprj, setup_steps_follows_model_type_and_solver_use) {
    struct Case {
        int type;
        bool solver;
        QList<int> steps;
    };
    // Without the solver steps 1 and 3 drop out; a mechanical model drops 3 and 4. With both, 1, 3
    // and 4 are gone.
    const Case cases[] = {
        {ELECTROMECHANICAL, true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {ELECTROMECHANICAL, false, {0, 2, 4, 5, 6, 7}},
        {MECHANICAL, true, {0, 1, 2, 5, 6, 7}},
        {MECHANICAL, false, {0, 2, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        Mprj mprj;
        mprj.setModelType(c.type);
        mprj.setSolverUsed(c.solver);
        mprj.setupSteps();
        // Marks the first step done, so that the second setupSteps has progress to clear; a done
        // position of -1 means no step is done.
        ASSERT_TRUE(mprj.steps().setCurrentDone());
        mprj.setupSteps(); // a rebuilt list starts again at its first step
        QList<int> steps;
        mprj.steps().copyTo(steps);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(mprj.steps().currentStep(), SETTING);
        EXPECT_EQ(mprj.steps().donePosition(), -1);
    }
}
