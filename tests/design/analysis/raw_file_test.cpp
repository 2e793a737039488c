/*
 * Checks how RawFile turns the text raw files of circuit simulations into CSV, both plain files
 * and files with one block per sweep value. Control follows two passes: readHeader takes in the
 * variables, counts and sweep values, then writeCsv goes for the values and writes the chosen
 * variables and blocks. The display form for complex data has to be set between the two. Most
 * inputs are short texts written to a temporary directory. Later tests run the tarnsim program to
 * get real raw files, and the last one damages such files and compares RawFile's result with
 * tarnsim's own load.
 */
#include "design/analysis/raw_file.h"

#include "support/write_failures.h"
#include "text_file.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using text_file::read;
using text_file::write;

Ary1d<int> list(std::initializer_list<int> values) {
    Ary1d<int> result;
    for (int v : values)
        result.append(v);
    return result;
}

// Two points, at 1 Hz and 10 Hz, with V(out) = -j and 2j. The magnitudes are therefore 1 and 2 and
// the phases -90 and 90 degrees. Other tests use this text as their example of a good file.
const QByteArray acPlain = "Title: rc\nDate: today\nPlotname: AC Analysis\nFlags: complex\n"
                           "No. Variables: 2\nNo. Points: 2\nVariables:\n"
                           "\t0\tfrequency\tHz\tgrid=3\n\t1\tV(out)\tV\nValues:\n"
                           " 0\t\t1.000000e+00,0.000000e+00\n\t0,-1\n"
                           " 1\t\t1.000000e+01,0.000000e+00\n\t0,2\n";

TEST(RawFileReader, plain_ac_file_in_each_display_form) {
    QTemporaryDir dir;
    const QString raw = write(dir, "ac.raw", acPlain);
    RawFile file;
    ASSERT_TRUE(file.readHeader(raw));
    EXPECT_EQ(file.kind(), 0);
    EXPECT_EQ(file.isComplex(), 1);
    Ary1d<int> counts;
    file.pointCounts(counts);
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.at(0), 2);

    const QString csv = dir.filePath("out.csv");
    // Form 2 gives magnitude and phase, form 1 real and imaginary parts. The form can be changed
    // between two writeCsv calls without reading the header again.
    file.setComplexForm(2);
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    // The frequency keeps the text of its real part from the file, while the computed magnitude
    // and phase are printed with 15 decimals. In the real/imaginary form below, the parts are
    // copied as text too, so 0 and -1 stay as short as they were.
    EXPECT_EQ(read(csv), "AC Analysis\n\nfrequency,\"Mag(V(out))\",\"Ph(V(out))\"\n"
                         "\"[Hz]\",\"[V]\",\"[degree]\"\n"
                         "1.000000e+00,1.000000000000000e+00,-9.000000000000000e+01\n"
                         "1.000000e+01,2.000000000000000e+00,9.000000000000000e+01\n");
    file.setComplexForm(1);
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    EXPECT_EQ(read(csv), "AC Analysis\n\nfrequency,\"Re(V(out))\",\"Im(V(out))\"\n"
                         "\"[Hz]\",\"[V]\",\"[V]\"\n1.000000e+00,0,-1\n1.000000e+01,0,2\n");
}

TEST(RawFileReader, plain_transient_copies_values_and_reads_only_the_first_plot) {
    QTemporaryDir dir;
    const QByteArray plot = "Plotname: Transient Analysis\nFlags: real\nNo. Points: 2\n"
                            "Variables:\n\t0\ttime\ts\n\t1\tV(out)\tV\nValues:\n"
                            " 0\t\t0.0\n\t0.5\n 1\t\t1e-3\n\t0.75\n";
    // The same plot stands twice in the file. Reading on into the second would add rows to the two
    // expected, or change the point count.
    const QString raw = write(dir, "tr.raw", "Title: t\n" + plot + "Title: t\n" + plot);
    RawFile file;
    ASSERT_TRUE(file.readHeader(raw));
    EXPECT_EQ(file.kind(), 2);
    const QString csv = dir.filePath("tr.csv");
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    // 0.0 and 1e-3 come out as they were written, which shows that real values are copied as text
    // and not converted to numbers and back.
    EXPECT_EQ(read(csv), "Transient Analysis\n\n\"time\",\"V(out)\"\n\"[s]\",\"[V]\"\n"
                         "0.0,0.5\n1e-3,0.75\n");
}

TEST(RawFileReader, sweep_form_writes_one_block_per_sweep_value_with_empty_cells_past_its_end) {
    QTemporaryDir dir;
    const QByteArray text = "#Sweep\nTitle: s\nPlotname: Transient Analysis (Sweep c1)\n"
                            "Sweepname: c1\nFlags: real\nNo. Variables: 2\nVariables:\n"
                            "\t0\ttime\ts\n\t1\tV(out)\tV\nResults:\n"
                            "#0,0.001\nNo. Points: 2\nValues:\n 0\t\t0\n\t1\n 1\t\t1\n\t2\n"
                            "#1,0.002\nNo. Points: 1\nValues:\n 0\t\t0\n\t3\n";
    const QString raw = write(dir, "sw.raw", text);
    RawFile file;
    ASSERT_TRUE(file.readHeader(raw));
    EXPECT_TRUE(file.isMultiSweep());
    EXPECT_EQ(file.sweepName(), "c1");
    Ary1d<QString*> values;
    file.sweepValues(values);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(*values.at(1), "0.002");
    const QString csv = dir.filePath("sw.csv");
    // The last argument picks sweep blocks by index, as the second picks variables; plain files
    // get an empty list there. Each block brings its own time column because the time points of
    // two runs need not agree. The second block has one point, so its two cells in the second row
    // stay empty.
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), list({0, 1})));
    EXPECT_EQ(read(csv), "\"Transient Analysis (Sweep c1)\"\n\n"
                         "\"time\",\"V(out)_0.001\",\"time\",\"V(out)_0.002\"\n"
                         "\"[s]\",\"[V]\",\"[s]\",\"[V]\"\n0,1,0,3\n1,2,,\n");

    // A block that ends early is refused by the header pass, and the value pass then writes
    // nothing.
    const QString cut = write(dir, "cut.raw", text.left(text.size() - 3));
    EXPECT_FALSE(file.readHeader(cut));
    EXPECT_EQ(file.errorText(), "a sweep block ends before its last point");
    // The CSV of the successful write above has to go first, or the check that no file exists
    // could not tell a refused write from an old result.
    QFile::remove(csv);
    EXPECT_FALSE(file.writeCsv(csv, list({0, 1}), list({1})));
    EXPECT_FALSE(QFile::exists(csv));
}

// A later "#Sweep" header of the same variables carries on the blocks; one of other variables
// (another plot) ends them.
TEST(RawFileReader, sweep_form_reads_the_blocks_of_later_headers_of_the_same_variables) {
    QTemporaryDir dir;
    const QByteArray header = "#Sweep\nTitle: s\nPlotname: Transient Analysis (Sweep c1)\n"
                              "Flags: real\nSweepname: c1\nNo. Sweepvalue: 1\nNo. Variables: 2\n"
                              "Variables:\n\t0\ttime\ts\n\t1\tV(out)\tV\nResults:\n";
    // Blocks #1 and #2 come under equal headers and belong together. Block #3 comes under a header
    // with three variables and another plot name, so its sweep value must not appear among the
    // values read, although it repeats the text 0.001.
    const QByteArray text = header + "#1,0.001\nNo. Points: 1\nValues:\n 0\t\t0\n\t1\n" +
                            header + "#2,0.002\nNo. Points: 2\nValues:\n 0\t\t0\n\t3\n"
                            " 1\t\t1\n\t4\n" +
                            "#Sweep\nTitle: s\nPlotname: AC Analysis (Sweep c1)\nFlags: complex\n"
                            "Sweepname: c1\nNo. Sweepvalue: 1\nNo. Variables: 3\nVariables:\n"
                            "\t0\tfrequency\tHz\n\t1\tV(out)\tV\n\t2\tV(in)\tV\nResults:\n"
                            "#3,0.001\nNo. Points: 1\nValues:\n 0\t\t1,0\n\t5,0\n\t6,0\n";
    const QString raw = write(dir, "two.raw", text);
    RawFile file;
    ASSERT_TRUE(file.readHeader(raw)) << file.errorText().toStdString();
    Ary1d<QString*> values;
    file.sweepValues(values);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(*values.at(0), "0.001");
    EXPECT_EQ(*values.at(1), "0.002");
    Ary1d<int> counts;
    file.pointCounts(counts);
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts.at(1), 2);
    const QString csv = dir.filePath("two.csv");
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), list({0, 1})));
    // Here the first block is the shorter one, so the second row begins with its two empty cells
    // before the point 1,4 of the later block.
    EXPECT_EQ(read(csv), "\"Transient Analysis (Sweep c1)\"\n\n"
                         "\"time\",\"V(out)_0.001\",\"time\",\"V(out)_0.002\"\n"
                         "\"[s]\",\"[V]\",\"[s]\",\"[V]\"\n0,1,0,3\n,,1,4\n");
}

TEST(RawFileReader, sweep_form_ac_puts_frequency_first) {
    QTemporaryDir dir;
    const QString raw = write(dir, "swac.raw",
                              "#Sweep\nPlotname: AC Analysis\nSweepname: c1\nFlags: complex\n"
                              "Variables:\n\t0\tfrequency\tHz\n\t1\tV(out)\tV\nResults:\n"
                              "#0,0.001\nNo. Points: 1\nValues:\n 0\t\t1,0\n\t0,-1\n"
                              "#1,0.002\nNo. Points: 1\nValues:\n 0\t\t1,0\n\t1,0\n");
    RawFile file;
    ASSERT_TRUE(file.readHeader(raw));
    file.setComplexForm(2);
    const QString csv = dir.filePath("swac.csv");
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), list({0, 1})));
    const QList<QByteArray> lines = read(csv).split('\n');
    ASSERT_GE(lines.size(), 5);
    // Unlike time in a transient sweep, frequency is written once, in front, and the blocks share
    // it.
    EXPECT_EQ(lines[2], "\"frequency\",\"Mag(V(out))_0.001\",\"Ph(V(out))_0.001\","
                        "\"Mag(V(out))_0.002\",\"Ph(V(out))_0.002\"");
    // The title, an empty line, the names and the units take up entries 0 to 3, so entry 4 is the
    // first data row. The value 0,-1 has magnitude 1 and phase -90; the value 1,0 has magnitude 1
    // and phase 0.
    EXPECT_EQ(lines[4], "1,1.000000000000000e+00,-9.000000000000000e+01,"
                        "1.000000000000000e+00,0.000000000000000e+00");
}

// Counts in the header are claims: the rows written are the rows the file holds.
TEST(RawFileReader, point_counts_beyond_what_the_file_holds_write_no_empty_rows) {
    QTemporaryDir dir;
    RawFile file;
    ASSERT_TRUE(file.readHeader(write(dir, "big.raw",
                                      "Title: t\nPlotname: Transient Analysis\nFlags: real\n"
                                      "No. Points: 2000000000\nVariables:\n\t0\ttime\ts\n"
                                      "\t1\tV(out)\tV\nValues:\n 0\t\t0\n\t1\n")));
    const QString csv = dir.filePath("big.csv");
    // In a plain file the count is not held against the values by the header pass, so readHeader
    // succeeds and the shortage shows up here. The result is false, yet the one complete row is
    // still in the CSV.
    EXPECT_FALSE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    EXPECT_EQ(read(csv), "Transient Analysis\n\n\"time\",\"V(out)\"\n\"[s]\",\"[V]\"\n0,1\n");

    // In the sweep form the header pass does go through the blocks, so the same excessive count is
    // already refused by readHeader.
    EXPECT_FALSE(file.readHeader(
        write(dir, "bigsweep.raw",
              "#Sweep\nPlotname: Transient Analysis\nSweepname: c1\nFlags: real\nVariables:\n"
              "\t0\ttime\ts\n\t1\tV(out)\tV\nResults:\n#1,0.001\nNo. Points: 2000000000\n"
              "Values:\n 0\t\t0\n\t1\n")));
    EXPECT_EQ(file.errorText(), "a sweep block ends before its last point");

    // A count after the last block's values belongs to no block.
    ASSERT_TRUE(file.readHeader(
        write(dir, "trailing.raw",
              "#Sweep\nPlotname: Transient Analysis\nSweepname: c1\nFlags: real\nVariables:\n"
              "\t0\ttime\ts\n\t1\tV(out)\tV\nResults:\n#1,0.001\nNo. Points: 1\n"
              "Values:\n 0\t\t0\n\t1\n#2,0.002\nNo. Points: 2000000000\n")));
    // Block #2 has a count but no values, so the file stays readable and block 0 can be written.
    // The plot name lacks the sweep name here, and the title line gets " (Sweep c1)" added; a plot
    // name that already has it is not given a second one.
    EXPECT_TRUE(file.writeCsv(csv, list({0, 1}), list({0})));
    EXPECT_EQ(read(csv), "\"Transient Analysis (Sweep c1)\"\n\n\"time\",\"V(out)_0.001\"\n"
                         "\"[s]\",\"[V]\"\n0,1\n");
}

TEST(RawFileReader, a_block_that_names_its_sweep_value_twice_keeps_the_later_one) {
    QTemporaryDir dir;
    RawFile file;
    ASSERT_TRUE(
        file.readHeader(write(dir, "twice.raw", "#Sweep\nVariables:\n 0 time s\nValues:\n#1,:\n#1,0\n")));
    Ary1d<QString*> values;
    file.sweepValues(values);
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(*values.at(0), "0");
}

// The CSV of the previous request stays whole until a new one has been written completely.
TEST(RawFileReader, a_csv_that_cannot_be_written_whole_leaves_the_old_one) {
    QTemporaryDir dir;
    RawFile file;
    ASSERT_TRUE(file.readHeader(write(dir, "ac.raw", acPlain)));
    const QString csv = write(dir, "out.csv", "old rows\n");
    {
        // The braces keep the limit in force just for this writeCsv call, whose output is longer
        // than 40 bytes.
        write_failures::FileSizeLimit limit(40);
        EXPECT_FALSE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    }
    EXPECT_EQ(read(csv), "old rows\n");
}

TEST(RawFileReader, missing_files_fail_both_passes) {
    QTemporaryDir dir;
    RawFile file;
    EXPECT_FALSE(file.readHeader(dir.filePath("none.raw")));
    // A writeCsv after a failed readHeader must fail without creating the file. The same object
    // works again once a later readHeader succeeds, so the failure after that comes from the
    // missing directory.
    EXPECT_FALSE(file.writeCsv(dir.filePath("x.csv"), list({0}), Ary1d<int>()));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.csv")));
    ASSERT_TRUE(file.readHeader(write(dir, "ok.raw", acPlain)));
    EXPECT_FALSE(file.writeCsv(dir.filePath("no/such/dir.csv"), list({0}), Ary1d<int>()));
}

// Korvath reads only what tarnsim writes: anything else is refused with a reason, and the
// value pass then writes no graph data.
TEST(RawFileReader, refuses_what_is_not_a_text_raw_file) {
    QTemporaryDir dir;
    // The bytes come from a formula and not from a random source, so a failure can be repeated.
    // They take values from 0 to 250.
    QByteArray noise(4096, 0);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const QByteArray header = "Title: t\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 2\n"
                              "No. Points: 1\nVariables:\n\t0\ttime\ts\n\t1\tV(out)\tV\n";
    // The reason texts are compared in full, so rewording a message in the reader means changing
    // it here. In the last case, header.left drops exactly 12 bytes, the whole line of variable 1
    // with its tabs and newline: the header then announces two variables and lists one.
    const struct {
        const char* name;
        QByteArray text;
        const char* why;
    } cases[] = {
        {"random bytes", noise, "it is not a raw file: it lists no variables"},
        {"empty", "", "it is empty"},
        {"binary values", header + "Binary:\n\x01\x02\x03\x04", "its values are binary; only raw files with text values are read"},
        {"cut before its values", header, "it ends before its values"},
        {"a whole header without values",
         QByteArray(header).replace("No. Points: 1", "No. Points: 0") + "Values:\n",
         "it holds no values"},
        {"a variable missing", header.left(header.size() - 12) + "Values:\n 0\t\t0\n",
         "its header announces another number of variables than it lists"},
    };
    RawFile file;
    // One RawFile object goes through every case, so variables or an error left over from the case
    // before would show up in the checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString raw = write(dir, "bad.raw", c.text);
        EXPECT_FALSE(file.readHeader(raw));
        EXPECT_EQ(file.errorText(), c.why);
        Ary1d<QString*> names, units;
        file.variables(names, units);
        // A refused file must leave no variables behind, even where its header listed them
        // properly before the fault was found.
        EXPECT_EQ(names.size(), 0);
        const QString csv = dir.filePath("bad.csv");
        EXPECT_FALSE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
        EXPECT_FALSE(QFile::exists(csv));
    }
    // A good file read next is read whole again.
    ASSERT_TRUE(file.readHeader(write(dir, "ok.raw", acPlain)));
    EXPECT_TRUE(file.errorText().isEmpty());
}

} // namespace

namespace {

// The raw file of a real swept run, as Korvath's runs produce it.
TEST(RawFileReader, reads_a_swept_transient_run_of_the_simulator) {
    const QString tarnsim = QString(VELMORA_PROGRAM_DIR) + "/tarnsim";
    QTemporaryDir dir;
    // Sweeping r1 over 1k and 2k with 1u gives time constants of 1 ms and 2 ms. At the end of the
    // run, 1 ms, V(out) should be 1 - exp(-1) = 0.632 and 1 - exp(-0.5) = 0.393.
    const QString deck = write(dir, "rc.cir",
                               "rc\nv1 in 0 pulse(0 1 0 1n 1n 1 2)\nr1 in out 1k\nc1 out 0 1u\n"
                               ".tran 0.1m 1m\n.st lin r1 1k 2k 1k\n.end\n");
    const QString raw = dir.filePath("rc.raw");
    QProcess run;
    run.start(tarnsim, {"-u", "-b", "-r", raw, deck});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    RawFile file;
    ASSERT_TRUE(file.readHeader(raw));
    ASSERT_TRUE(file.isMultiSweep());
    EXPECT_EQ(file.kind(), 2);
    Ary1d<QString*> names, units, sweeps;
    file.variables(names, units);
    file.sweepValues(sweeps);
    ASSERT_EQ(sweeps.size(), 2);
    // The sweep value is the simulator's own number text, 1000, and not the 1k of the deck; the
    // column names checked below carry the same text.
    EXPECT_EQ(*sweeps.at(0), "1000");
    int out = -1;
    // The simulator decides the order of the variables, so V(out) is looked up by name, in either
    // case. Index 0 is the time column, hence the demand for an index above 0.
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i)->compare("V(out)", Qt::CaseInsensitive) == 0) out = i;
    ASSERT_GT(out, 0);
    const QString csv = dir.filePath("rc.csv");
    ASSERT_TRUE(file.writeCsv(csv, list({0, out}), list({0, 1})));
    const QList<QByteArray> lines = read(csv).split('\n');
    ASSERT_GT(lines.size(), 6);
    EXPECT_TRUE(lines[2].contains("_1000\"") && lines[2].contains("_2000\"")) << lines[2].data();
    // At 1 ms the slower circuit has charged less.
    QList<QByteArray> last;
    // Going backwards skips the empty piece after the last newline and rows that start with a
    // comma, which have no point of the first sweep value left. The row found has a time and a
    // V(out) for each of the two values.
    for (int i = int(lines.size()) - 1; i >= 0 && last.isEmpty(); --i)
        if (!lines[i].isEmpty() && !lines[i].startsWith(",")) last = lines[i].split(',');
    ASSERT_EQ(last.size(), 4);
    EXPECT_NEAR(last[1].toDouble(), 1 - std::exp(-1.0), 5e-3);
    EXPECT_NEAR(last[3].toDouble(), 1 - std::exp(-0.5), 5e-3);
}

} // namespace

namespace {

const QString tarnsim = QString(VELMORA_PROGRAM_DIR) + "/tarnsim";

// What a reader made of a raw file: each vector's values by name (a complex vector's imaginary
// parts under NAME#im) and the line at which it stopped (0 for none).
struct ReadBack {
    QMap<QString, QList<double>> values;
    // Lines count from 1, so 0 is free to mean that no line was named.
    long line = 0;
    QString said;
    // Takes the first vector in key order to stand for all of them. The comparison test checks the
    // length of each column it compares as well, so an uneven vector does not slip through.
    qsizetype points() const { return values.isEmpty() ? 0 : values.first().size(); }
};

// tarnsim's load and a column listing of every vector, piped in as a user types them.
ReadBack tarnsimLoad(const QString& raw) {
    QProcess run;
    run.start(tarnsim, {});
    run.write(("set nomoremode\nload \"" + raw + "\"\nprint col all\nquit\n").toLocal8Bit());
    // Closing the channel marks the end of the input, so tarnsim does not wait for more commands.
    run.closeWriteChannel();
    EXPECT_TRUE(run.waitForFinished(30000));
    // Just a normal end is asked for, not an exit code of 0, because loading a damaged file may be
    // reported as an error.
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    ReadBack back;
    back.said = QString::fromLocal8Bit(run.readAllStandardError());
    const QRegularExpressionMatch line = QRegularExpression(", line (\\d+):").match(back.said);
    if (line.hasMatch()) back.line = line.captured(1).toLong();
    QStringList names;
    for (const QString& text : QString::fromLocal8Bit(run.readAllStandardOutput()).split('\n')) {
        // Each heading line replaces the names, so a listing that comes in several tables or pages
        // is gathered vector by vector in the map.
        if (text.contains("Index ")) {
            names = text.mid(text.indexOf("Index ") + 6).split(' ', Qt::SkipEmptyParts);
            continue;
        }
        // Rows of values begin with their index number; other lines, and anything before the first
        // heading, are passed over.
        if (names.isEmpty() || text.isEmpty() || !text.front().isDigit()) continue;
        QStringList cells = text.split('\t', Qt::SkipEmptyParts);
        cells.removeFirst();
        for (const QString& name : names) {
            const QString cell = cells.isEmpty() ? QString() : cells.takeFirst();
            back.values[name].append(QString(cell).remove(',').toDouble());
            // A complex value takes two cells, with a comma ending the first. The cells "1.5," and
            // "-0.5" under V(out) put 1.5 into V(out) and -0.5 into V(out)#im. The second cell
            // must be taken here, or the following names would be read one cell off.
            if (cell.endsWith(',')) back.values[name + "#im"].append(cells.takeFirst().toDouble());
        }
    }
    return back;
}

// Korvath's raw-file reader: every variable in real/imaginary form.
ReadBack korvathRead(const QString& raw, const QTemporaryDir& dir) {
    ReadBack back;
    RawFile file;
    if (!file.readHeader(raw)) {
        back.said = file.errorText();
        // A refused file gives no vectors at all, which points() reports as 0.
        return back;
    }
    Ary1d<QString*> names, units;
    file.variables(names, units);
    Ary1d<int> items;
    for (int i = 0; i < names.size(); ++i)
        items.append(i);
    if (file.isComplex()) file.setComplexForm(1);
    const QString csv = dir.filePath("read.csv");
    // A false result does not end the function: the rows written before the reader stopped are the
    // points it kept, and the comparison needs them together with the message.
    if (!file.writeCsv(csv, items, Ary1d<int>())) back.said = file.writeError();
    const QRegularExpressionMatch line = QRegularExpression("from line (\\d+) on").match(back.said);
    if (line.hasMatch()) back.line = line.captured(1).toLong();
    const QList<QByteArray> lines = text_file::read(csv).split('\n');
    QStringList columns;
    // Turns the column names into the keys tarnsimLoad uses: "Re(V(out))" becomes V(out) and
    // "Im(V(out))" becomes V(out)#im. Without this the two maps could not be compared by name.
    for (const QByteArray& cell : lines.value(2).split(','))
        columns << QString::fromLatin1(cell)
                       .remove('"')
                       .replace(QRegularExpression("^Re\\((.*)\\)$"), "\\1")
                       .replace(QRegularExpression("^Im\\((.*)\\)$"), "\\1#im");
    for (qsizetype r = 4; r < lines.size(); ++r) {
        if (lines[r].isEmpty()) continue;
        const QList<QByteArray> cells = lines[r].split(',');
        for (qsizetype c = 0; c < columns.size() && c < cells.size(); ++c)
            back.values[columns[c]].append(cells[c].toDouble());
    }
    for (const QString& column : columns)
        back.values[column]; // a column without rows is a vector of no points
    return back;
}

// Damaged copies of the raw files of real runs, as partial copies and edits leave them: tarnsim's
// load and Korvath's reader keep the same points with the same values and stop at the same line.
TEST(RawFileReader, damaged_raw_files_read_the_same_in_tarnsims_load_and_here) {
    QTemporaryDir dir;
    // Returns the raw file split into lines, so entry n - 1 is line n. As the file ends with a
    // newline, the list has one empty entry more than the file has lines.
    auto runDeck = [&](const char* name, const QByteArray& deck) {
        const QString raw = dir.filePath(QString(name) + ".raw");
        QProcess run;
        run.start(tarnsim, {"-b", "-r", raw, text_file::write(dir, QString(name) + ".cir", deck)});
        EXPECT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0);
        return text_file::read(raw).split('\n');
    };
    // Four variables and five points: point p begins on line 14 + 4 p.
    const QList<QByteArray> dc =
        runDeck("dc", "dc\nv1 1 0 1\nr1 1 2 1k\nr2 2 0 3k\n.dc v1 0 1 0.25\n.end\n");
    const QList<QByteArray> ac =
        runDeck("ac", "ac\nv1 1 0 dc 0 ac 1\nr1 1 2 1k\nc1 2 0 1u\n.ac dec 1 10 1k\n.end\n");
    ASSERT_EQ(dc.size(), 34) << "13 header lines, 20 value lines and the end";
    ASSERT_EQ(ac.size(), 26);
    auto joined = [](QList<QByteArray> lines) { return lines.join('\n'); };
    // The three helpers take the list by value, so the good file stays intact for the next case,
    // and they count lines from 1 as the error messages do.
    auto edited = [&](QList<QByteArray> lines, int line, const QByteArray& text) {
        lines[line - 1] = text;
        return joined(lines);
    };
    auto repeated = [&](QList<QByteArray> lines, int line) {
        // The copy goes directly after the original, so all later lines move down by one.
        lines.insert(line, lines[line - 1]);
        return joined(lines);
    };
    auto lost = [&](QList<QByteArray> lines, int line) {
        lines.removeAt(line - 1);
        return joined(lines);
    };
    QByteArray splitNumber = dc[19];
    splitNumber.insert(6, '\t');
    QByteArray splitPair = ac[19];
    splitPair.insert(splitPair.size() - 6, '\t');
    const struct {
        const char* name;
        QByteArray text;
        qsizetype points;
        long line;
    } cases[] = {
        {"whole", joined(dc), 5, 0},
        {"whole complex", joined(ac), 3, 0},
        {"cut before its values (55 bytes)",
         "Plotname:\nNo. Variables:4\nNo. Points:1\nVariables:f\n\n\nB\n", 0, 0},
        {"cut before its values", joined(dc.mid(0, 12)) + "\n", 0, 0},
        {"a tab inside a number", edited(dc, 20, splitNumber), 1, 20},
        {"a tab inside a complex number", edited(ac, 20, splitPair), 1, 20},
        {"a value line repeated", repeated(dc, 20), 1, 22},
        {"a point's first line repeated", repeated(dc, 18), 1, 19},
        {"a value line lost", lost(dc, 20), 1, 21},
        {"a value that is no number", edited(dc, 27, "\t7.5000000000x0000e-01"), 3, 27},
        {"the last value line repeated", repeated(dc, 33), 4, 34},
        // "\t-1.8" of -1.875e-04, the last value of point 3.
        {"cut inside a number", joined(dc).left(joined(dc.mid(0, 28)).size() + 6), 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString raw = text_file::write(dir, "damaged.raw", c.text);
        const ReadBack loaded = tarnsimLoad(raw);
        const ReadBack read = korvathRead(raw, dir);
        EXPECT_FALSE(loaded.said.contains("segmentation")) << loaded.said.toStdString();
        // Both readers are held against the table and not just against each other, so a fault they
        // had in common would fail too, and a failure tells which one is off.
        EXPECT_EQ(loaded.points(), c.points) << loaded.said.toStdString();
        EXPECT_EQ(read.points(), c.points) << read.said.toStdString();
        EXPECT_EQ(loaded.line, c.line) << loaded.said.toStdString();
        EXPECT_EQ(read.line, c.line) << read.said.toStdString();
        // Runs over the columns of Korvath's reader, so vectors that only tarnsim lists are not
        // compared. A name missing from tarnsim's map gives an empty list and fails the size check
        // if the column has rows.
        for (auto column = read.values.begin(); column != read.values.end(); ++column) {
            const QList<double> same = loaded.values.value(column.key());
            ASSERT_EQ(same.size(), column->size()) << column.key().toStdString();
            // The tolerance is a millionth of tarnsim's value, since its listing is printed text
            // with limited digits. A listed 0 therefore has to be matched exactly.
            for (qsizetype i = 0; i < same.size(); ++i)
                EXPECT_NEAR(same[i], column->at(i), 1e-6 * std::fabs(same[i]))
                    << column.key().toStdString() << " " << i;
        }
    }
}

} // namespace
