/*
 * Feeds small CSV texts to readGraphData and small netlists to scanNetlist and unusedParameters,
 * then compares the parsed values or the exact refusal messages. The CSV cases go through a file
 * in a temporary folder that is deleted with its QTemporaryDir; the netlist cases stay in memory.
 * Tables of cases carry a trace label, so a failure tells which row it came from.
 */
#include "design/analysis/graph_data.h"
#include "design/analysis/netlist_analyses.h"

#include "text_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using text_file::write;

TEST(GraphDataReader, a_peak_block_units_and_complex_columns) {
    QTemporaryDir dir;
    const QString csv = write(dir, "ac.csv",
                              "AC Analysis\n\n\"Peaks:\"\n,\"Peak freq.\",\"Peak mag.\",\"Q value\"\n"
                              "\"Mag(V(out))\",2,5,12.5\n\"Mag(V(in))\",\"-\",\"-\",\"-\"\n"
                              "\"Mag(V(x))\",3,1,-\n\n"
                              "frequency,\"Mag(V(out))\",\"Ph(V(out))\"\n\"[Hz]\",\"[V]\",\"[degree]\"\n"
                              "1,0.5,-10\n2,5.0,-90\n3,0.25,-170\n");
    GraphData data;
    QString message;
    ASSERT_TRUE(readGraphData(csv, data, message)) << message.toStdString();
    EXPECT_EQ(data.title, "AC Analysis");
    // As the graph data dialog counts it: six lines and one per peak line.
    EXPECT_EQ(data.nameLine, 9);
    EXPECT_EQ(data.scaleName, "frequency");
    EXPECT_EQ(data.scaleUnit, "Hz");
    // Three columns make two curves: the first column is the scale and supplies the x values of
    // the curves after it. Units lose their brackets, so "[Hz]" is read as "Hz".
    ASSERT_EQ(data.curves.size(), 2);
    EXPECT_EQ(data.curves[1].name, "Ph(V(out))");
    EXPECT_EQ(data.curves[1].unit, "degree");
    EXPECT_EQ(data.curves[0].y, (QVector<double>{0.5, 5.0, 0.25}));
    EXPECT_EQ(data.curves[0].x, (QVector<double>{1, 2, 3}));
    // The dash line gives no peak; a peak without Q keeps its place with NaN.
    ASSERT_EQ(data.peaks.size(), 2);
    EXPECT_EQ(data.peaks[0].column, "Mag(V(out))");
    EXPECT_DOUBLE_EQ(data.peaks[0].q, 12.5);
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(data.peaks[1].q));
    // A magnitude column with its phase column gives 2; the plain voltages of the swept transient
    // below give 0.
    EXPECT_EQ(complexFormOf(data), 2);
}

TEST(GraphDataReader, each_block_of_a_swept_transient_has_its_own_times) {
    QTemporaryDir dir;
    // The second "time" column starts a new block with its own scale. The last row, "1,2,,",
    // leaves that block's two cells empty, so its curve ends after one point while the first curve
    // has two.
    const QString csv = write(dir, "sw.csv",
                              "\"Transient Analysis (Sweep c1)\"\n\n"
                              "\"time\",\"V(out)_0.001\",\"time\",\"V(out)_0.002\"\n"
                              "\"[s]\",\"[V]\",\"[s]\",\"[V]\"\n0,1,0,3\n1,2,,\n");
    GraphData data;
    QString message;
    ASSERT_TRUE(readGraphData(csv, data, message)) << message.toStdString();
    ASSERT_EQ(data.curves.size(), 2);
    EXPECT_EQ(data.curves[0].x, (QVector<double>{0, 1}));
    EXPECT_EQ(data.curves[1].name, "V(out)_0.002");
    EXPECT_EQ(data.curves[1].x, (QVector<double>{0}));
    EXPECT_EQ(data.curves[1].y, (QVector<double>{3}));
    EXPECT_EQ(complexFormOf(data), 0);
}

TEST(GraphDataReader, refuses_what_is_not_graph_data_naming_the_line) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray text;
        const char* message;  // after "<path>: "
    } cases[] = {
        {"no title block", "\"time\",\"V\"\n\"[s]\",\"[V]\"\n0,1\n",
         "L.2: not graph data: a title line and an empty line are expected first"},
        {"no units", "DC Analysis\n\n\"v\",\"V(out)\"\n", "L.3: the units are missing"},
        {"units do not fit", "DC Analysis\n\n\"v\",\"V(out)\"\n\"[V]\"\n",
         "L.4: 1 units for 2 columns"},
        {"no curve", "DC Analysis\n\n\"v\"\n\"[V]\"\n0\n",
         "L.3: a scale column and at least one curve are expected"},
        {"a word", "DC Analysis\n\n\"v\",\"V(out)\"\n\"[V]\",\"[V]\"\n0,1\n1,abc\n",
         "L.6: column 2: abc is not a number"},
        {"a cell too many", "DC Analysis\n\n\"v\",\"V(out)\"\n\"[V]\",\"[V]\"\n0,1,2\n",
         "L.5: 3 cells for 2 columns"},
        // Rows have a cell for every column, empty ones included: a shorter row is cut off.
        {"a row cut short",
         "DC Analysis\n\n\"v\",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\"\n"
         "\"[V]\",\"[V]\",\"[V]\",\"[V]\",\"[V]\",\"[V]\",\"[V]\"\n0,1,,,,,\n1,2\n",
         "L.6: 2 cells for 7 columns"},
        {"a long word",
         "DC Analysis\n\n\"v\",\"V(out)\"\n\"[V]\",\"[V]\"\n0," + QByteArray(100, 'x') + "\n",
         "L.5: column 2: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... is not a number"},
        // A line is read only up to 16 MiB, and only its start is quoted.
        {"a line without end",
         "DC Analysis\n\n\"v\",\"V(out)\"\n\"[V]\",\"[V]\"\n0," + QByteArray(1 << 24, '7') + "\n",
         "L.5: the line is longer than 16777216 bytes "
         "(0,77777777777777777777777777777777777777...)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same bad.csv, and the returned path is the start of the
        // expected message.
        const QString csv = write(dir, "bad.csv", c.text);
        GraphData data;
        QString message;
        EXPECT_FALSE(readGraphData(csv, data, message));
        EXPECT_EQ(message, csv + ": " + c.message);
    }
}

TEST(NetlistScan, counts_analyses_and_sweeps_and_reads_the_transient_stop_time) {
    // The first line of each netlist is its title. A .ST line counts as a sweep and not as an
    // analysis, in upper or lower case. Suffixes are scaled, so 10m gives 0.01 and 2meg gives 2e6.
    // A commented .TRAN is not counted, while one whose stop time is {tstop} is counted but leaves
    // the stop time at 0.
    const struct {
        const char* netlist;
        int analyses;
        int sweeps;
        double stop;
    } cases[] = {
        {"t\n.TRAN 1e-09 0.01 0\n.end\n", 1, 0, 0.01},
        {"t\n.tran 1n 10m\n.ac dec 10 1 1k\n.ST LIN w 1 2 0.5\n", 2, 1, 0.01},
        {"t\n* .TRAN 1 2 0\n.AC DEC 10 1 1k\n.st list w 1 2\n", 1, 1, 0},
        {"t\n.tran 1u {tstop}\n.op\n", 2, 0, 0},
        {"t\n  .Tran 1u 2meg\n", 1, 0, 2e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.netlist);
        const NetlistAnalyses found = scanNetlist(QString::fromLatin1(c.netlist));
        EXPECT_EQ(found.analyses, c.analyses);
        EXPECT_EQ(found.sweeps, c.sweeps);
        EXPECT_DOUBLE_EQ(found.transientStop, c.stop);
    }
}

// A parameter counts as used when an element or model card computes with it, directly or
// through another parameter such a card uses; a sweep, an output line or an unused parameter
// does not count.
TEST(NetlistScan, parameters_count_as_used_only_through_the_cards) {
    // Lb is used through the lower-case "lb", and Wb on the "+" continuation line. Tb is used
    // because DENSITY needs Tf, which is Tb*2. Cold is needed only by Dead, which no card uses, so
    // both are unused. Vb stands only in a commented source and in the sweep.
    const QString deck =
        QStringLiteral("* Lb: title words are no use\n"
                       ".PARAM Lb=240\n.PARAM Wb=2\n.PARAM Tb=2\n.PARAM Tf={Tb*2}\n.PARAM Vb=5\n"
                       ".PARAM Dead={Cold+1}\n.PARAM Cold=1\n.PARAM $$T_poly$$=2e-06\n"
                       "_Beam0 ANCHOR n1 modelBeam0 L={(sqrt((lb)*(lb))) * 1e-06}\n"
                       "+ W={(Wb) * 1e-06} T=2e-06\n"
                       ".MODEL modelPlate0 RPLATE THICK={($$T_poly$$) * 1} DENSITY={Tf*1000}\n"
                       "* V0 n1 0 {Vb}\n.ST LIST Vb 1 2\n.SAVE @_Beam0[L]\n.END\n");
    // A name without a .PARAM line, such as Missing, is reported as unused too, and the result
    // keeps the order of the names passed in.
    EXPECT_EQ(unusedParameters(
                  deck, {"Lb", "Wb", "Tb", "Tf", "Vb", "Dead", "Cold", "$$T_poly$$", "Missing"}),
              QStringList({"Vb", "Dead", "Cold", "Missing"}));
    EXPECT_EQ(scanNetlist(deck).sweptParameters, QStringList{"Vb"});
    EXPECT_EQ(unusedParametersMessage({"Vb", "Dead"}),
              QStringLiteral("Vb is used by no element of the netlist\n"
                             "Dead is used by no element of the netlist"));
}

} // namespace
