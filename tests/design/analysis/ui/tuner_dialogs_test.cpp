/*
 * Checks the windows that report on a run: the tuner's result dialog, the running analysis log and
 * the viewer for an error log. The result dialog is built from a ParamTuner, whose parameters and
 * summary must be in place before the dialog is constructed. The log window takes text in pieces
 * through printLog; startRun marks a run as active, which changes what closing the window does,
 * and OnRunEnded finishes it. The viewer reads a file and reports through its return value and its
 * note.
 */
#include "design/analysis/param_tuner.h"
#include "design/analysis/ui/dlg_error_log.h"
#include "design/analysis/ui/dlg_param_tuner_result.h"

#include "../text_file.h"
#include "analysis_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TunerResultDialog, lists_each_parameter_with_its_value_read_only) {
    ParamTuner tuner;
    // Values are shown in short general notation, so 1.5e-6 reads 1.5e-06 and 12.34 stays as it
    // is. A parameter without a result shows 0.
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
    // Rejecting the dialog leaves the results in the tuner.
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
    // Neither piece ends in a newline; each call to printLog starts a paragraph of its own.
    EXPECT_EQ(log.text(), "first\nsecond");
    QSignalSpy canceled(&log, &DlgAnaLog::canceled);
    // No run was started, so closing neither asks nor emits canceled(). The cancel button emits it
    // even then.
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

namespace {

// The result dialog says how the optimizer ended and offers to apply only what it found.
TEST(TunerResultDialog, says_whether_the_run_converged_and_how_far_the_objective_fell) {
    QTemporaryDir dir;
    ParamTuner tuner;
    tuner.setWorkDir(dir.path());
    tuner.addParam("w");
    // Objectives are shortened to six significant digits: 0.40745612 becomes 0.407456 and
    // 0.0044198812 becomes 0.00441988. MAX and MEAN are spelled out as Maximum and Mean.
    const struct {
        const char* name;
        QByteArray summary;  // OPT.dat; none when empty
        bool result;
        QString shown;
    } cases[] = {
        {"converged",
         "status= converged\nreason= the relative tolerance is met\nruns= 11\n"
         "objective_start= 0.40745612\nobjective_end= 0.0044198812\ndeviation= 0.00093\n"
         "tolerance= 0.001\ncondition= MAX\n",
         true,
         "Converged after 11 simulator runs: the deviation 0.00093 is within the tolerance 0.001 "
         "(Maximum).\nObjective: 0.407456 at the start values, 0.00441988 at the result."},
        {"stopped short of the tolerance",
         "status= stopped\nreason= the objective changed less than its tolerance\nruns= 78\n"
         "objective_start= 2\nobjective_end= 1.5\ndeviation= 0.0074\ntolerance= 0.001\n"
         "condition= MEAN\n",
         true,
         "Not converged: the search stopped after 78 simulator runs (the objective changed less "
         "than its tolerance) at the deviation 0.0074, outside the tolerance 0.001 (Mean).\n"
         "Objective: 2 at the start values, 1.5 at the result."},
        {"no summary", "", false, "The optimizer left no summary of its run."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory is shared by the cases, so the file of the case before must go, or the
        // last case would still find a summary.
        QFile::remove(dir.filePath("OPT.dat"));
        if (!c.summary.isEmpty()) text_file::write(dir, "OPT.dat", c.summary);
        tuner.readSummary();
        // A fresh w carries no result, so the 2.0 of an earlier case cannot keep the button
        // enabled.
        tuner.clearParams();
        TuningParam* w = tuner.addParam("w");
        if (c.result) w->setResult(2.0);
        DlgParamTunerResult dialog(&tuner);
        EXPECT_EQ(dialog.form().summaryLabel->text(), c.shown);
        // Nothing found, nothing to apply.
        EXPECT_EQ(dialog.form().okButton->isEnabled(), c.result);
    }
}

// What a long run prints stays within bounds: the progress lines move the bar, the first few
// of them are shown and the text keeps a limited number of lines.
TEST(AnalysisLog, progress_lines_move_the_bar_and_the_text_stays_bounded) {
    DlgAnaLog log;
    log.show();
    // The end time gives the bar its scale: 5.005e-4 of 1e-3 is just over half, and the bar then
    // stands at 500.
    log.startRun(1e-3);
    log.printLog("DC Operating Analysis ...\n");
    QString piece;
    for (int i = 1; i <= 500; ++i)
        piece += QString("time = %1 - Analyzing...\n").arg(i * 1e-6, 0, 'e', 8);
    // The last line is cut in two, as a pipe may deliver it.
    log.printLog(piece + "time = 5.005");
    // The two pieces must be joined into "time = 5.00500000e-04" before they are read. Taken
    // alone, the second would not be recognised as progress and its fragment would show up in the
    // text.
    log.printLog("00000e-04 - Analyzing...\nWarning: step too small\n");
    const QString text = log.text();
    EXPECT_EQ(text.count("time = "), DlgAnaLog::kShownProgressLines);
    EXPECT_TRUE(text.contains("Warning: step too small"));
    EXPECT_FALSE(text.contains("00000e-04"));
    QProgressBar* bar = log.form().progressBar;
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 500);
    // The bar's value would be 500 after the line for 5e-4 too; the time in its text proves that
    // the split line was counted.
    EXPECT_TRUE(bar->text().startsWith("time = 0.0005005 s")) << bar->text().toStdString();

    // With 100 notes more than the limit the oldest lines have to give way, and the newest,
    // numbered kMaximumLines + 99, stays at the end.
    for (int i = 0; i < DlgAnaLog::kMaximumLines + 100; ++i)
        log.printLog(QString("note %1").arg(i));
    EXPECT_EQ(log.form().browser->document()->blockCount(), DlgAnaLog::kMaximumLines);
    EXPECT_TRUE(log.text().endsWith(QString("note %1").arg(DlgAnaLog::kMaximumLines + 99)));
}

TEST(AnalysisLog, closing_during_a_run_asks_whether_to_stop_it) {
    DlgAnaLog log;
    QSignalSpy canceled(&log, &DlgAnaLog::canceled);
    // Cancel keeps the window open, No closes it and lets the run go on, and Yes closes it and
    // emits canceled(). Both ways of closing lead to the same question.
    const struct {
        const char* name;
        bool escape;
        QMessageBox::StandardButton answer;
        bool open;       // the window stays
        bool stopped;    // canceled() was emitted
    } cases[] = {
        {"close box, cancel", false, QMessageBox::Cancel, true, false},
        {"escape, keep running", true, QMessageBox::No, false, false},
        {"close box, stop", false, QMessageBox::Yes, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The spy collects signals across the cases, so it is emptied before each count.
        canceled.clear();
        log.show();
        // An end time of 0 still counts as a run in progress, so the question is asked.
        log.startRun(0);
        BoxWatch boxes(c.answer);
        // Qt turns the Escape key into reject(), while the close box arrives through close(), so
        // the two paths are tried separately.
        if (c.escape)
            log.reject();
        else
            log.close();
        // Comparing the whole list also shows that the question came up exactly once.
        EXPECT_EQ(boxes.texts,
                  QStringList{"The analysis is still running.\nDo you stop it? (No closes this "
                              "window and lets it run on.)"});
        EXPECT_EQ(log.isVisible(), c.open);
        EXPECT_EQ(canceled.count(), c.stopped ? 1 : 0);
    }
    // The end of the run closes the window without a question.
    log.show();
    log.startRun(0);
    // Were a question asked after all, this watcher would record its text and the last check would
    // fail.
    BoxWatch none(QMessageBox::Yes);
    log.OnRunEnded();
    EXPECT_FALSE(log.isVisible());
    EXPECT_TRUE(none.texts.isEmpty());
}

TEST(ErrorLogView, shows_the_log_read_only_and_the_end_of_a_long_one) {
    QTemporaryDir dir;
    DlgErrorLog view;
    ASSERT_TRUE(view.showFile(text_file::write(dir, "error.log", "Error: no such model\n")));
    EXPECT_EQ(view.text(), "Error: no such model\n");
    QByteArray big;
    // The loop stops at the first whole line that reaches 3 MB, so the size passes it by less than
    // one line and the note can say 3 MB.
    while (big.size() < 3 * 1024 * 1024)
        big += "time = 1.00000000e-09 - Analyzing...\n";
    big += "last\n";
    const QString bigLog = text_file::write(dir, "big.log", big);
    ASSERT_TRUE(view.showFile(bigLog));
    EXPECT_TRUE(view.text().endsWith("last\n"));
    // The text is plain ASCII, so its length in characters equals the number of bytes shown. The
    // cut is made by size, not at the start of a line.
    EXPECT_EQ(view.text().size(), DlgErrorLog::kShownBytes);
    EXPECT_TRUE(view.note().startsWith("The log holds 3 MB; its last 2 MB are shown")) << view.note().toStdString();
    // A file that cannot be read gives false, and the reason goes into the note.
    EXPECT_FALSE(view.showFile(dir.filePath("none.log")));
    EXPECT_TRUE(view.note().startsWith("Failed to read the analysis log ("));
}

} // namespace
