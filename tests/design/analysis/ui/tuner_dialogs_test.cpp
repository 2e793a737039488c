#include "design/analysis/param_tuner.h"
#include "design/analysis/ui/dlg_param_tuner_result.h"

#include <gtest/gtest.h>

namespace {

TEST(TunerResultDialog, lists_each_parameter_with_its_value_read_only) {
    ParamTuner tuner;
    tuner.addParam("w")->setResult(1.5e-6);
    tuner.addParam("l")->setResult(12.34);
    tuner.addParam("t");
    DlgParamTunerResult dialog(&tuner);
    QTableWidget* table = dialog.table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 1)->text(), "1.5e-06");
    EXPECT_EQ(table->item(1, 1)->text(), "12.34");
    EXPECT_EQ(table->item(2, 1)->text(), "0");
    EXPECT_FALSE(table->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(table->item(0, 1)->flags() & Qt::ItemIsSelectable);
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(tuner.param(0)->hasResult());
}

} // namespace

#include "design/analysis/ui/dlg_ana_log.h"

#include <QSignalSpy>

namespace {

TEST(AnalysisLog, pieces_become_paragraphs_and_a_close_empties_the_window) {
    DlgAnaLog log;
    log.show();
    log.printLog("first");
    log.printLog("second");
    EXPECT_EQ(log.text(), "first\nsecond");
    QSignalSpy canceled(&log, &DlgAnaLog::canceled);
    log.close();
    EXPECT_EQ(canceled.count(), 0);
    EXPECT_TRUE(log.text().isEmpty());
    log.show();
    log.printLog("third");
    log.form().cancelButton->click();
    EXPECT_EQ(canceled.count(), 1);
    EXPECT_TRUE(log.isHidden());
    EXPECT_TRUE(log.text().isEmpty());
}

} // namespace
