/*
 * Drives the graph data dialog from small raw files that the tests write into a temporary folder.
 * A test hands the dialog a raw file and a CSV path with setFiles, which fills the list or leaves
 * a reason in readError; it then ticks rows and calls accept, which writes the CSV, raises a box
 * or, for a sweep, moves on from the sweep values to the variables. Checks read the list, the CSV
 * bytes, the dialog result and the box texts. Two orders matter: a remembered selection is set
 * before setFiles, and whatever answers a box is in place before the call that raises it.
 */
#include "design/analysis/ui/dlg_select_graph_data.h"

#include "../text_file.h"
#include "analysis_fixture.h"
#include "support/write_failures.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using text_file::read;
using text_file::write;

// Gives the ticked rows in ascending order, so tests can compare them with a literal list. On the
// page of variables row 0 is the scale (time or frequency) and the variables follow in file order.
QList<int> checkedRows(DlgSelectGraphData& dialog) {
    QList<int> rows;
    QListWidget* list = dialog.form().listWidget;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) rows << i;
    return rows;
}

// A resonance sampled at nine frequencies: |H| peaks at 5 Hz.
QByteArray resonance() {
    // Values are written as "real,imaginary" pairs: a point starts with its index, two tabs and
    // the frequency, and the voltage follows on a line of its own.
    QByteArray text = "Title: r\nPlotname: AC Analysis\nFlags: complex\nNo. Points: 9\nVariables:\n"
                      "\t0\tfrequency\tHz\n\t1\tV(out)\tV\nValues:\n";
    // Entry i belongs to i + 1 Hz, so the 5.0 at index 4 sits at 5 Hz. The values fall off evenly
    // on both sides, which puts the two half-power points at equal distances from the peak.
    const double mags[] = {0.1, 0.2, 0.4, 1.0, 5.0, 1.0, 0.4, 0.2, 0.1};
    for (int i = 0; i < 9; ++i)
        text += QByteArray::number(i) + "\t\t" + QByteArray::number(i + 1) + ",0\n\t" +
                QByteArray::number(mags[i]) + ",0\n";
    return text;
}

// Real results offer no choice between magnitude and phase and have no sweep page, so a single
// accept writes the file and ends the dialog.
TEST(GraphData, plain_transient_writes_the_csv_at_once) {
    QTemporaryDir dir;
    const QString raw = write(dir, "t.raw",
                              "Title: t\nPlotname: Transient Analysis\nFlags: real\nNo. Points: 1\n"
                              "Variables:\n\t0\ttime\ts\n\t1\tV(out)\tV\n\t2\tI(v1)\tA\n"
                              "Values:\n0\t\t0\n\t1\n\t2\n");
    DlgSelectGraphData dialog;
    dialog.setFiles(raw, dir.filePath("out.csv"));
    EXPECT_FALSE(dialog.onSweepPage());
    EXPECT_TRUE(dialog.form().magPhaseRadio->isHidden());
    // Without a remembered selection the scale and the voltage are ticked, but not the current in
    // row 2. That is why the CSV below has two columns.
    EXPECT_EQ(checkedRows(dialog), (QList<int>{0, 1}));
    EXPECT_EQ(dialog.form().listWidget->item(1)->text(), "Voltage [V(out)]");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(read(dir.filePath("out.csv")),
              "Transient Analysis\n\n\"time\",\"V(out)\"\n\"[s]\",\"[V]\"\n0,1\n");
    EXPECT_EQ(dialog.graphArguments(), " 3 1 0");
    EXPECT_EQ(dialog.selection(), (QStringList{"time", "V(out)"}));

    // The choice is kept by name: a run that lists the vector elsewhere ticks it there, one
    // without it gets the preselection.
    const QString moved =
        write(dir, "m.raw",
              "Title: t\nPlotname: Transient Analysis\nFlags: real\nNo. Points: 1\n"
              "Variables:\n\t0\ttime\ts\n\t1\tI(v1)\tA\n\t2\tV(out)\tV\n"
              "Values:\n0\t\t0\n\t2\n\t1\n");
    // The current now stands in row 1, where the voltage was, so only a match by name explains the
    // rows expected here and in the next step.
    dialog.setSelection({"time", "I(v1)"});
    dialog.setFiles(moved, dir.filePath("out.csv"));
    EXPECT_EQ(checkedRows(dialog), (QList<int>{0, 1}));
    dialog.setSelection({"time", "V(out)"});
    dialog.setFiles(moved, dir.filePath("out.csv"));
    EXPECT_EQ(checkedRows(dialog), (QList<int>{0, 2}));
    // The scale alone does match this file, yet the preselection returns: a remembered choice
    // counts only if one of its vectors besides the scale is found.
    dialog.setSelection({"time", "X(n1)"});
    dialog.setFiles(raw, dir.filePath("out.csv"));
    EXPECT_EQ(checkedRows(dialog), (QList<int>{0, 1}));
}

TEST(GraphData, complex_results_get_a_peak_block_before_the_column_names) {
    QTemporaryDir dir;
    DlgSelectGraphData dialog;
    dialog.setFiles(write(dir, "ac.raw", resonance()), dir.filePath("ac.csv"));
    EXPECT_TRUE(dialog.form().magPhaseRadio->isChecked());
    dialog.accept();
    const QList<QByteArray> lines = read(dir.filePath("ac.csv")).split('\n');
    // Stops the test before the fixed indices below could reach past the end of a short file.
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines[2], "\"Peaks:\"");
    EXPECT_EQ(lines[3], ",\"Peak freq.\",\"Peak mag.\",\"Q value\"");
    const QList<QByteArray> peak = lines[4].split(',');
    ASSERT_EQ(peak.size(), 4);
    EXPECT_EQ(peak[0], "\"Mag(V(out))\"");
    EXPECT_EQ(peak[1], "5");
    EXPECT_EQ(peak[2], "5");
    // Half power at 5/sqrt(2) lies between 4 and 5 and between 5 and 6, at equal distances.
    const double crossing = (5 / std::sqrt(2.0) - 1) / 4;
    // The band is twice the distance from crossing to peak, 2 * 0.366 = 0.732 Hz, and Q is the
    // peak frequency over it, 5 / 0.732 = 6.83.
    EXPECT_NEAR(peak[3].toDouble(), 5 / (2 * (1 - crossing)), 1e-4);
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "frequency,\"Mag(V(out))\",\"Ph(V(out))\"");
    // The count includes the line of column names itself: index 6 above is the seventh line, and
    // the same 7 leads the viewer's arguments.
    EXPECT_EQ(dialog.headerLineCount(), 7);
    EXPECT_EQ(dialog.graphArguments(), " 7 1 1 9 3");
}

TEST(GraphData, sweep_form_opens_on_the_sweep_values_and_remembered_selections_are_trimmed) {
    QTemporaryDir dir;
    const QString raw =
        write(dir, "s.raw",
              "#Sweep\nPlotname: AC Analysis (Sweep c1)\nSweepname: c1\nFlags: complex\n"
              "Variables:\n\t0\tfrequency\tHz\n\t1\tV(a)\tV\n\t2\tV(b)\tV\n\t3\tV(c)\tV\n"
              "\t4\tI(v1)\tA\nResults:\n#1,0.001\nNo. Points: 1\nValues:\n0\t\t1,0\n\t1,0\n"
              "\t1,0\n\t1,0\n\t1,0\n#2,0.002\nNo. Points: 1\nValues:\n0\t\t1,0\n\t1,0\n\t1,0\n"
              "\t1,0\n\t1,0\n");
    DlgSelectGraphData dialog;
    // Set while the dialog has yet to show the sweep page, this choice must survive that page and
    // take effect when the variables are listed.
    dialog.setSelection({"frequency", "V(c)", "V(z)"});
    dialog.setFiles(raw, dir.filePath("s.csv"));
    EXPECT_TRUE(dialog.onSweepPage());
    EXPECT_EQ(dialog.form().listWidget->item(1)->text(), "c1=0.002");
    // These rows are the sweep values 0.001 and 0.002, both ticked at the start; there is no scale
    // row on this page.
    EXPECT_EQ(checkedRows(dialog), (QList<int>{0, 1}));
    EXPECT_TRUE(dialog.form().magPhaseRadio->isHidden());
    // The first accept only turns the page. The dialog stays undecided, and the magnitude/phase
    // choice appears because the data are complex.
    dialog.accept();
    EXPECT_FALSE(dialog.onSweepPage());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.form().magPhaseRadio->isHidden());
    // V(c) is found in row 3, while V(z), which this run lacks, is dropped without discarding the
    // rest of the choice.
    EXPECT_EQ(checkedRows(dialog), (QList<int>{0, 3}));
}

TEST(GraphData, select_all_asks_first_for_large_results) {
    QTemporaryDir dir;
    // 40 variables at 301 points announce 12040 values, enough for the question. The count comes
    // from the header alone, since no values follow it.
    QByteArray header = "Title: b\nPlotname: Transient Analysis\nFlags: real\nNo. Points: 301\nVariables:\n";
    for (int i = 0; i < 40; ++i)
        header += "\t" + QByteArray::number(i) + "\tV(n" + QByteArray::number(i) + ")\tV\n";
    DlgSelectGraphData dialog;
    dialog.setFiles(write(dir, "big.raw", header + "Values:\n"), dir.filePath("big.csv"));
    // The test runs no event loop of its own, so the timer fires only inside the loop of the box
    // that OnSelectAll opens. Queued after that call, it would come too late to answer.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    dialog.OnSelectAll();
    // Answering No leaves the two preselected rows as they were. Had no box appeared, all 40 would
    // be ticked here.
    EXPECT_EQ(checkedRows(dialog).size(), 2);
    dialog.OnDeselectAll();
    EXPECT_TRUE(checkedRows(dialog).isEmpty());
}

// The dialog shows the run it is given: a file rewritten under the same name is read again,
// and a file that is no results is refused with the reason.
TEST(GraphData, a_rerun_under_the_same_name_is_read_again_and_a_missing_or_bad_file_refused) {
    QTemporaryDir dir;
    const QString raw = dir.filePath("output-1.raw");
    const QString csv = dir.filePath("output.csv");
    DlgSelectGraphData dialog;
    // The failed run wrote no raw file.
    EXPECT_FALSE(dialog.setFiles(raw, csv));
    EXPECT_EQ(dialog.readError(),
              "Failed to read the results of the run: it cannot be opened (" + raw + ").");
    // A refused file leaves no rows to tick, so nothing can be chosen from a run that was not
    // read.
    EXPECT_EQ(dialog.form().listWidget->count(), 0);
    // The fixed rerun writes it.
    write(dir, "output-1.raw", resonance());
    ASSERT_TRUE(dialog.setFiles(raw, csv)) << dialog.readError().toStdString();
    EXPECT_EQ(dialog.form().listWidget->count(), 2);
    // Another run under the same name, with other variables.
    QByteArray other = resonance();
    other.replace("\t1\tV(out)\tV\n", "\t1\tV(sense)\tV\n");
    QFile file(raw);
    // Append keeps WriteOnly from truncating the file on opening; resize(0) then empties it in
    // place. The path stays the same while the content changes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    ASSERT_TRUE(file.resize(0));
    // The extra newline leaves a blank line after the last value, which the reader has to accept.
    file.write(other + "\n");
    // Closing flushes the buffered text to disk; without it setFiles could read an empty or
    // partial file.
    file.close();
    ASSERT_TRUE(dialog.setFiles(raw, csv));
    EXPECT_EQ(dialog.form().listWidget->item(1)->text(), "Voltage [V(sense)]");
    // Random bytes under that name.
    write(dir, "output-1.raw", QByteArray(300, '\x07'));
    EXPECT_FALSE(dialog.setFiles(raw, csv));
    EXPECT_EQ(dialog.readError(), "Failed to read the results of the run: it is not a raw file: it "
                                  "lists no variables (" + raw + ").");
    // The two rows of the previous good run must be gone, or the user could graph variables that
    // this file does not hold.
    EXPECT_EQ(dialog.form().listWidget->count(), 0);
}

TEST(GraphData, ok_on_nothing_to_graph_or_on_a_cut_file_says_so_and_writes_nothing) {
    QTemporaryDir dir;
    // The header promises two points but only point 0 follows, so reading the variables succeeds
    // and the shortage shows only when accept reads the values.
    const QByteArray plain = "Title: t\nPlotname: Transient Analysis\nFlags: real\nNo. Points: 2\n"
                             "Variables:\n\t0\ttime\ts\n\t1\tV(out)\tV\nValues:\n0\t\t0\n\t1\n";
    const QString csv = dir.filePath("out.csv");
    const struct {
        const char* name;
        QList<int> checked;
        const char* box;
        bool stays;
        QByteArray text;
    } cases[] = {
        {"nothing", {}, "Please select at least one item to graph besides the scale.", true, plain},
        {"the scale alone", {0}, "Please select at least one item to graph besides the scale.", true,
         plain},
        {"a point missing", {0, 1},
         "Failed to write the graph data: the raw file ends inside its values (%1).", false, plain},
        {"a value split by a tab", {0, 1},
         "Failed to write the graph data: the raw file %1 is unreadable from line 12 on: more than "
         "one value on the line.",
         false, plain + "1\t\t1\n\t2.5\t00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DlgSelectGraphData dialog;
        const QString raw = write(dir, "cut.raw", c.text);
        ASSERT_TRUE(dialog.setFiles(raw, csv));
        // The dialog must be visible beforehand, or isVisible() would be false in the check below
        // whether or not accept closed it.
        dialog.show();
        // Sets every row, ticked or not, so the preselection made by setFiles has no part in the
        // case.
        for (int i = 0; i < dialog.form().listWidget->count(); ++i)
            dialog.form().listWidget->item(i)->setCheckState(c.checked.contains(i) ? Qt::Checked
                                                                                   : Qt::Unchecked);
        BoxWatch boxes(QMessageBox::Ok);
        // A CSV left by an earlier case would spoil the check that this one wrote none.
        QFile::remove(csv);
        dialog.accept();
        // Comparing the whole list also proves that exactly one box came up. For texts without %1,
        // arg() returns the string unchanged.
        EXPECT_EQ(boxes.texts, QStringList{QString(c.box).arg(raw)});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.isVisible(), c.stays);
        if (c.stays) {
            EXPECT_FALSE(QFile::exists(csv));
        }
    }
    // On the sweep page the same holds for the sweep values.
    DlgSelectGraphData dialog;
    ASSERT_TRUE(dialog.setFiles(
        write(dir, "s.raw", "#Sweep\nPlotname: AC Analysis\nSweepname: c1\nFlags: complex\n"
                            "Variables:\n\t0\tfrequency\tHz\n\t1\tV(a)\tV\nResults:\n#1,1\n"
                            "No. Points: 1\nValues:\n0\t\t1,0\n\t1,0\n"),
        csv));
    // Both pages share one list and the same buttons, but sweep values have no scale among them:
    // one ticked row is enough here, and none is refused with a text of its own.
    dialog.OnDeselectAll();
    BoxWatch boxes(QMessageBox::Ok);
    dialog.accept();
    EXPECT_EQ(boxes.texts, QStringList{"Please select at least one sweep value."});
    EXPECT_TRUE(dialog.onSweepPage());
}

// Graph data that cannot be written are never passed on half written: the box gives the file and
// the system's reason, the dialog is rejected and no CSV stands where the viewer would look.
TEST(GraphData, graph_data_that_cannot_be_written_say_where_and_why) {
    QTemporaryDir dir;
    const QByteArray real = "Title: t\nPlotname: Transient Analysis\nFlags: real\nNo. Points: 2\n"
                            "Variables:\n\t0\ttime\ts\n\t1\tV(out)\tV\nValues:\n0\t\t0\n\t1\n"
                            "1\t\t1\n\t2\n";
    const QByteArray complex = "Title: t\nPlotname: AC Analysis\nFlags: complex\nNo. Points: 2\n"
                               "Variables:\n\t0\tfrequency\tHz\n\t1\tV(out)\tV\nValues:\n"
                               "0\t\t1,0\n\t1,0\n1\t\t2,0\n\t3,0\n";
    write_failures::FullDisk full(dir.filePath("full").toStdString());
    write_failures::ReadOnlyFolder readOnly(dir.filePath("readonly").toStdString());
    QDir().mkpath(dir.filePath("full"));
    full.fill();
    // The reasons are the system's own texts for ENOSPC and EFBIG, then for EROFS and EACCES.
    // Either one of a place's pair is accepted.
    const struct {
        QString folder;
        QStringList reasons;
    } places[] = {
        {QString::fromStdString(full.folder()), {"No space left on device", "File too large"}},
        {QString::fromStdString(readOnly.folder()),
         {"Read-only file system", "Permission denied"}}};
    for (const auto& place : places) {
        for (const QByteArray& values : {real, complex}) {
            SCOPED_TRACE((place.folder + (values == real ? " real" : " complex")).toStdString());
            DlgSelectGraphData dialog;
            const QString csv = place.folder + "/output.csv";
            ASSERT_TRUE(dialog.setFiles(write(dir, "run.raw", values), csv));
            dialog.show();
            dialog.OnSelectAll();
            BoxWatch boxes(QMessageBox::Ok);
            dialog.accept();
            // Exactly one box may appear, and the ASSERT guards the access to texts[0] below.
            ASSERT_EQ(boxes.texts.size(), 1);
            // The complex form goes through a file of its own before the peaks are added.
            const QString file = values == real ? csv : csv + "_tmp";
            const QString start =
                QStringLiteral("Failed to write the graph data: the graph data cannot be written "
                               "(%1): ")
                    .arg(file);
            ASSERT_TRUE(boxes.texts[0].startsWith(start)) << boxes.texts[0].toStdString();
            // What follows the fixed start is the system's reason and a full stop. Chopping that
            // one character turns "Permission denied." into a text that can be looked up in the
            // list.
            QString reason = boxes.texts[0].mid(start.size());
            reason.chop(1);
            EXPECT_TRUE(place.reasons.contains(reason)) << reason.toStdString();
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(QFile::exists(csv));
        }
    }
    full.release();
}

// The first graph of a run shows the few displacements that move most: along the axis that moves
// most, the nodes that move at least half as far as the farthest, four at most.
TEST(GraphData, the_preselection_takes_the_few_displacements_that_move_most) {
    QTemporaryDir dir;
    // Z of six plate nodes near 1 (n1 to n6, n6 the farthest), two trusses a third as far, a
    // still electrode, and X moving less.
    const double moves[] = {0.9, 0.95, 1.0, 0.97, 0.92, 1.1, 0.33, 0.34, 0.0};
    QByteArray header =
        "Title: t\nPlotname: AC Analysis\nFlags: complex\nNo. Points: 1\nVariables:\n"
        "\t0\tfrequency\tHz\n\t1\tX(n1)\tm\n";
    // X gets 0.2 as its real part, whereas the loop below puts the Z values in the imaginary part.
    // Z therefore wins only if movement is judged with the imaginary part included.
    QByteArray values = "Values:\n0\t\t1,0\n\t0.2,0\n";
    for (int k = 0; k < 9; ++k) {
        // Indices 0 and 1 are taken by the frequency and X(n1), so the Z variables start at 2
        // while their node names start at 1.
        header += "\t" + QByteArray::number(k + 2) + "\tZ(n" + QByteArray::number(k + 1) + ")\tm\n";
        values += "\t0," + QByteArray::number(moves[k]) + "\n";
    }
    DlgSelectGraphData dialog;
    ASSERT_TRUE(dialog.setFiles(write(dir, "plate.raw", header + values), dir.filePath("p.csv")));
    QStringList checked;
    for (int row : checkedRows(dialog))
        checked.append(dialog.form().listWidget->item(row)->text());
    // Half of the farthest, 1.1, is 0.55, which n1 to n6 all reach and the trusses at 0.33 and
    // 0.34 do not. The limit of four keeps 1.1, 1.0, 0.97 and 0.95 (n6, n3, n4, n2) and drops 0.92
    // and 0.9. The names appear in row order, not by size, and the scale comes on top of the four.
    EXPECT_EQ(checked, (QStringList{"frequency", "Displacement Z [Z(n2)]", "Displacement Z [Z(n3)]",
                                    "Displacement Z [Z(n4)]", "Displacement Z [Z(n6)]"}));
}

} // namespace
