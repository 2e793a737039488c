#include "design/analysis/raw_file.h"

#include "support/write_failures.h"
#include "text_file.h"

#include <QFile>
#include <QProcess>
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

const QByteArray acPlain = "Title: rc\nDate: today\nPlotname: AC Analysis\nFlags: complex\n"
                           "No. Variables: 2\nNo. Points: 2\nVariables:\n"
                           "\t0\tfrequency\tHz\tgrid=3\n\t1\tV(out)\tV\nValues:\n"
                           " 0\t\t1.000000e+00,0.000000e+00\n\t0,-1\n"
                           " 1\t\t1.000000e+01,0.000000e+00\n\tabc,1\n";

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
    file.setComplexForm(2);
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    EXPECT_EQ(read(csv), "AC Analysis\n\nfrequency,\"Mag(V(out))\",\"Ph(V(out))\"\n"
                         "\"[Hz]\",\"[V]\",\"[degree]\"\n"
                         "1.000000e+00,1.000000000000000e+00,-9.000000000000000e+01\n"
                         "1.000000e+01,abc,1\n");
    file.setComplexForm(1);
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    EXPECT_EQ(read(csv), "AC Analysis\n\nfrequency,\"Re(V(out))\",\"Im(V(out))\"\n"
                         "\"[Hz]\",\"[V]\",\"[V]\"\n1.000000e+00,0,-1\n1.000000e+01,abc,1\n");
}

TEST(RawFileReader, plain_transient_copies_values_and_reads_only_the_first_plot) {
    QTemporaryDir dir;
    const QByteArray plot = "Plotname: Transient Analysis\nFlags: real\nNo. Points: 2\n"
                            "Variables:\n\t0\ttime\ts\n\t1\tV(out)\tV\nValues:\n"
                            " 0\t\t0.0\n\t0.5\n 1\t\t1e-3\n\t0.75\n";
    const QString raw = write(dir, "tr.raw", "Title: t\n" + plot + "Title: t\n" + plot);
    RawFile file;
    ASSERT_TRUE(file.readHeader(raw));
    EXPECT_EQ(file.kind(), 2);
    const QString csv = dir.filePath("tr.csv");
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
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
    ASSERT_TRUE(file.writeCsv(csv, list({0, 1}), list({0, 1})));
    EXPECT_EQ(read(csv), "\"Transient Analysis (Sweep c1)\"\n\n"
                         "\"time\",\"V(out)_0.001\",\"time\",\"V(out)_0.002\"\n"
                         "\"[s]\",\"[V]\",\"[s]\",\"[V]\"\n0,1,0,3\n1,2,,\n");

    // A block that ends early is refused by the header pass, and the value pass then writes
    // nothing.
    const QString cut = write(dir, "cut.raw", text.left(text.size() - 3));
    EXPECT_FALSE(file.readHeader(cut));
    EXPECT_EQ(file.errorText(), "a sweep block ends before its last point");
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
    EXPECT_EQ(lines[2], "\"frequency\",\"Mag(V(out))_0.001\",\"Ph(V(out))_0.001\","
                        "\"Mag(V(out))_0.002\",\"Ph(V(out))_0.002\"");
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
    EXPECT_FALSE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    EXPECT_EQ(read(csv), "Transient Analysis\n\n\"time\",\"V(out)\"\n\"[s]\",\"[V]\"\n0,1\n");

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
        write_failures::FileSizeLimit limit(40);
        EXPECT_FALSE(file.writeCsv(csv, list({0, 1}), Ary1d<int>()));
    }
    EXPECT_EQ(read(csv), "old rows\n");
}

TEST(RawFileReader, missing_files_fail_both_passes) {
    QTemporaryDir dir;
    RawFile file;
    EXPECT_FALSE(file.readHeader(dir.filePath("none.raw")));
    EXPECT_FALSE(file.writeCsv(dir.filePath("x.csv"), list({0}), Ary1d<int>()));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.csv")));
    ASSERT_TRUE(file.readHeader(write(dir, "ok.raw", acPlain)));
    EXPECT_FALSE(file.writeCsv(dir.filePath("no/such/dir.csv"), list({0}), Ary1d<int>()));
}

// Korvath reads only what tarnsim writes: anything else is refused with a reason, and the
// value pass then writes no graph data.
TEST(RawFileReader, refuses_what_is_not_a_text_raw_file) {
    QTemporaryDir dir;
    QByteArray noise(4096, 0);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const QByteArray header = "Title: t\nPlotname: Transient Analysis\nFlags: real\nNo. Variables: 2\n"
                              "No. Points: 1\nVariables:\n\t0\ttime\ts\n\t1\tV(out)\tV\n";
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString raw = write(dir, "bad.raw", c.text);
        EXPECT_FALSE(file.readHeader(raw));
        EXPECT_EQ(file.errorText(), c.why);
        Ary1d<QString*> names, units;
        file.variables(names, units);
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
    EXPECT_EQ(*sweeps.at(0), "1000");
    int out = -1;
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
    for (int i = int(lines.size()) - 1; i >= 0 && last.isEmpty(); --i)
        if (!lines[i].isEmpty() && !lines[i].startsWith(",")) last = lines[i].split(',');
    ASSERT_EQ(last.size(), 4);
    EXPECT_NEAR(last[1].toDouble(), 1 - std::exp(-1.0), 5e-3);
    EXPECT_NEAR(last[3].toDouble(), 1 - std::exp(-0.5), 5e-3);
}

} // namespace
