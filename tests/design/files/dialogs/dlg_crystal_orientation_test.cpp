/*
 * Drives the crystal orientation dialog through its nine text fields and checks what reaches the
 * manager. Accepting stores the axes only when each field can be read and the axes are mutually
 * perpendicular; otherwise a message goes to the recording prompter and the manager keeps its old
 * axes.
 */
#include "design/files/dialogs/dlg_crystal_orientation.h"
#include "design/model/elem_manager.h"
#include "recording_prompter.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

class CrystalOrientationTest : public ::testing::Test {
protected:
    void setAxes(const int values[9]) {
        // Three values per axis, row by row: index 5 goes to field (1, 2).
        for (int i = 0; i < 9; ++i) dialog.field(i / 3, i % 3)->setText(QString::number(values[i]));
    }
    ElemManager manager{0};
    RecordingPrompter prompter;
    DlgCrystalOrientation dialog;
};

TEST_F(CrystalOrientationTest, ShowsTheDefaultsAndAcceptsThem) {
    dialog.setManager(&manager);
    EXPECT_EQ(dialog.field(0, 0)->text(), "1");
    EXPECT_EQ(dialog.field(1, 0)->text(), "0");
    EXPECT_EQ(dialog.field(2, 2)->text(), "1");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.texts.isEmpty());
}

TEST_F(CrystalOrientationTest, StoresPerpendicularAxesUnnormalised) {
    dialog.setManager(&manager);
    // X times Y is 1 * -1 + 1 * 1 = 0, so the axes pass although two of them have length sqrt(2).
    const int axes[9] = {1, 1, 0, -1, 1, 0, 0, 0, 1};
    setAxes(axes);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(manager.crystalAxis(0), Vec3(1, 1, 0));
    EXPECT_EQ(manager.crystalAxis(1), Vec3(-1, 1, 0));
}

TEST_F(CrystalOrientationTest, RefusalsKeepTheAxes) {
    dialog.setManager(&manager);
    struct Case {
        int axes[9];
        const char* message;
    };
    // Each case breaks exactly one pair; in the first, X times Y is 1 while the other two products
    // are 0.
    const Case cases[] = {
        {{1, 1, 0, 1, 0, 0, 0, 0, 1}, "X axis must be perpendicular to Y axis"},
        {{1, 0, 0, 0, 1, 1, 0, 1, 0}, "Y axis must be perpendicular to Z axis"},
        {{1, 0, 1, 0, 1, 0, 1, 0, 0}, "Z axis must be perpendicular to X axis"},
    };
    for (const Case& c : cases) {
        setAxes(c.axes);
        dialog.accept();
        ASSERT_FALSE(prompter.texts.isEmpty());
        EXPECT_EQ(prompter.texts.last(), c.message);
        EXPECT_EQ(prompter.titles.last(), "Error");
    }
    // The fields still hold the last refused axes, so this also shows that an unreadable field is
    // reported ahead of the perpendicularity check.
    dialog.field(1, 2)->clear();
    dialog.accept();
    EXPECT_EQ(prompter.texts.last(), "Invalid value.");
    EXPECT_EQ(manager.crystalAxis(0), Vec3(1, 0, 0));
    EXPECT_EQ(manager.crystalAxis(1), Vec3(0, 1, 0));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.reject();
    EXPECT_EQ(manager.crystalAxis(2), Vec3(0, 0, 1));
}
