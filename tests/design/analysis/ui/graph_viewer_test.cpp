// The graph viewer on the graph data of real simulator runs, written by the graph data dialog:
// the exported pictures are read pixel by pixel.
#include "design/analysis/graph_viewer/graph_plot.h"
#include "design/analysis/graph_viewer/graph_viewer_start.h"
#include "design/analysis/graph_viewer/graph_window.h"
#include "design/analysis/ui/dlg_select_graph_data.h"

#include "../text_file.h"
#include "qt_own_texts.h"

#include <QColor>
#include <qcustomplot.h>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

namespace {

using text_file::write;

bool near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
               std::abs(qBlue(pixel) - colour.blue()) <
           60;
}

bool dark(QRgb pixel) { return qRed(pixel) < 70 && qGreen(pixel) < 70 && qBlue(pixel) < 70; }

// The longest run of dark pixels along any column (vertical) or any row.
int longestDarkRun(const QImage& image, bool vertical) {
    const int outer = vertical ? image.width() : image.height();
    const int inner = vertical ? image.height() : image.width();
    int best = 0;
    for (int a = 0; a < outer; ++a) {
        int run = 0;
        for (int b = 0; b < inner; ++b) {
            run = dark(vertical ? image.pixel(a, b) : image.pixel(b, a)) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixel(x, y), colour);
    return count;
}

// The mean row of the colour's pixels in a column, within rows [top, bottom); NaN without one.
double rowOf(const QImage& image, const QColor& colour, int x, int top, int bottom) {
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        if (near(image.pixel(x, y), colour)) {
            sum += y;
            ++count;
        }
    return count ? sum / count : std::nan("");
}

class GraphViewer : public testing::Test {
protected:
    // Runs the deck, lets the dialog write the graph data of the named variables (every sweep
    // value) and returns the viewer's arguments after the CSV path.
    QStringList graphData(const QByteArray& deck, const QStringList& variables, const QString& csv) {
        const QString netlist = write(dir, "deck.cir", deck);
        const QString raw = dir.filePath("deck.raw");
        QProcess simulator;
        simulator.start(TARNSIM_PROGRAM, {"-u", "-b", netlist, "-r", raw, "-e", dir.filePath("e.log")});
        EXPECT_TRUE(simulator.waitForFinished(30000));
        EXPECT_EQ(simulator.exitCode(), 0);
        DlgSelectGraphData dialog;
        EXPECT_TRUE(dialog.setFiles(raw, csv)) << dialog.readError().toStdString();
        QListWidget* list = dialog.form().listWidget;
        if (dialog.onSweepPage()) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Checked);
            dialog.accept();
        }
        for (int i = 0; i < list->count(); ++i) {
            bool wanted = i == 0;
            for (const QString& variable : variables)
                wanted = wanted || list->item(i)->text().endsWith("[" + variable + "]");
            list->item(i)->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
        }
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return dialog.graphArguments().split(' ', Qt::SkipEmptyParts);
    }

    // The viewer's exit code; the picture goes to png.
    int view(const QString& csv, const QStringList& numbers, const QString& png, QString* said = nullptr) {
        QProcess viewer;
        viewer.start(GRAPH_PROGRAM, QStringList{"--export", png, csv} + numbers);
        EXPECT_TRUE(viewer.waitForFinished(30000));
        if (said) *said = QString::fromLocal8Bit(viewer.readAllStandardError());
        return viewer.exitStatus() == QProcess::NormalExit ? viewer.exitCode() : -1;
    }

    QTemporaryDir dir;
};

TEST_F(GraphViewer, draws_axes_and_distinct_curves_for_each_kind_of_result) {
    struct Case {
        const char* name;
        QByteArray deck;
        QStringList variables;
    };
    const Case cases[] = {
        {"DC sweep",
         "dc\nv1 in 0 dc 1\nr1 in out 1k\nr2 out 0 1k\n.dc v1 0 2 0.1\n.end\n",
         {"V(in)", "V(out)"}},
        {"AC sweep with two sweep values",
         "ac\n.PARAM a=1\nv1 in 0 dc 0 ac {a}\nr1 in out 1k\nc1 out 0 1n\n.ac dec 10 1k 10meg\n"
         ".ST LIST a 1 3.4\n.end\n",
         {"V(out)"}},
        {"transient",
         "tran\nv1 in 0 sin(0 1 1k)\nr1 in out 1k\nc1 out 0 100n\n.tran 10u 3m\n.end\n",
         {"V(in)", "V(out)"}},
    };
    const QColor first = curveColours().at(0), second = curveColours().at(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString csv = dir.filePath(QString("%1.csv").arg(c.name));
        const QStringList numbers = graphData(c.deck, c.variables, csv);
        const QString png = dir.filePath(QString("%1.png").arg(c.name));
        ASSERT_EQ(view(csv, numbers, png), 0);
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        // Axis lines along most of the picture's width and a good part of its height.
        EXPECT_GT(longestDarkRun(image, false), image.width() / 2);
        EXPECT_GT(longestDarkRun(image, true), image.height() / 4);
        // Two curves, each in its own colour.
        EXPECT_GT(pixelsOf(image, first), 300);
        EXPECT_GT(pixelsOf(image, second), 300);
        // The legend beside the panel stands whole in the picture: its box's right edge is a
        // dark line down a column near the right border, taller than any letter.
        EXPECT_GT(longestDarkRun(image.copy(image.width() - 40, 0, 40, image.height()), true), 30);
        // The same picture as a PDF document.
        const QString pdf = dir.filePath(QString("%1.pdf").arg(c.name));
        ASSERT_EQ(view(csv, numbers, pdf), 0);
        EXPECT_TRUE(text_file::read(pdf).startsWith("%PDF"));
    }

    // The two AC curves stand 3.4 times apart at every frequency. On the logarithmic magnitude
    // axis that is one fixed distance while the curves fall by decades; each scaled to its own
    // range they would lie on top of each other, on a linear axis their distance would shrink
    // with them.
    const QImage ac(dir.filePath("AC sweep with two sweep values.png"));
    const int top = 40, bottom = ac.height() / 2;
    QList<double> gaps, rows;
    for (int x : {200, 350, 500, 600}) {
        const double low = rowOf(ac, first, x, top, bottom);
        const double high = rowOf(ac, second, x, top, bottom);
        ASSERT_FALSE(std::isnan(low) || std::isnan(high)) << x;
        gaps << low - high;
        rows << low;
    }
    EXPECT_GT(*std::max_element(rows.begin(), rows.end()) - *std::min_element(rows.begin(), rows.end()), 60);
    EXPECT_GT(*std::min_element(gaps.begin(), gaps.end()), 15);
    EXPECT_LT(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 3);
}

TEST_F(GraphViewer, refuses_what_is_not_graph_data_with_exit_code_two) {
    const QString good = dir.filePath("good.csv");
    graphData("dc\nv1 in 0 dc 1\nr1 in 0 1k\n.dc v1 0 1 0.5\n.end\n", {"V(in)"}, good);
    struct Case {
        const char* name;
        QString csv;
        QStringList numbers;
        const char* said;
    };
    const Case cases[] = {
        {"missing file", dir.filePath("none.csv"), {}, "cannot be read"},
        {"no title block", write(dir, "raw.csv", "\"time\",\"V(out)\"\n0,1\n"), {},
         "not graph data"},
        {"a cell that is no number",
         write(dir, "text.csv", "DC Analysis\n\n\"v\",\"V(out)\"\n\"[V]\",\"[V]\"\n0,abc\n"), {},
         "abc is not a number"},
        {"column names not where the arguments say", good, {"7", "1", "0"}, "on line 3, not on line 7"},
        {"no points", write(dir, "empty.csv", "DC Analysis\n\n\"v\",\"V(out)\"\n\"[V]\",\"[V]\"\n"), {},
         "no point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString said;
        const QString png = dir.filePath("refused.png");
        EXPECT_EQ(view(c.csv, c.numbers, png, &said), 2);
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        EXPECT_FALSE(QFile::exists(png));
    }
}

// Korvath's Japanese file beside the viewer translates its window, and Qt's own texts with it;
// without the file both stay English.
TEST_F(GraphViewer, japanese_file_beside_the_program_translates_the_window_and_qts_texts) {
    const QString csv = write(dir, "g.csv", "DC Analysis\n\n\"v\",\"V(out)\"\n\"[V]\",\"[V]\"\n0,1\n1,2\n");
    QDir(dir.path()).mkdir("ja");
    ASSERT_TRUE(QFile::copy(KORVATH_JA_QM, dir.filePath("ja/korvath_ja.qm"))) << KORVATH_JA_QM;
    struct Case {
        const char* folder;
        QStringList actions;
        QString cancel;
    };
    const Case cases[] = {
        {"ja", {QString::fromUtf8("全体表示"), QString::fromUtf8("名前を付けて保存...")},
         QString::fromUtf8("キャンセル")},
        {"", {"Fit", "Save As..."}, "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        QStringList actions;
        QString cancel;
        const int result = runGraphViewer(dir.filePath(c.folder), {csv}, [&](GraphWindow& window) {
            for (QAction* action : window.findChild<QToolBar*>()->actions())
                actions << action->text();
            cancel = messageBoxCancelText();
            return 5;
        });
        EXPECT_EQ(result, 5) << "the event loop's result";
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(cancel, c.cancel);
    }
    EXPECT_EQ(messageBoxCancelText(), "Cancel") << "the translation leaves with the run";
}

// The frequency axis labels its ticks with the digits they need, whether the sweep spans decades
// or lies inside one, as a sweep through a resonance does.
TEST(GraphViewerAxis, frequency_ticks_are_labelled_with_their_values) {
    for (const auto& [start, stop] : {std::pair{60e3, 74e3}, std::pair{1e3, 1e7}}) {
        SCOPED_TRACE(start);
        GraphCurve curve{QStringLiteral("Mag(Z(n1))"), QStringLiteral("m"), {}, {}};
        for (int i = 0; i <= 100; ++i) {
            curve.x.append(start * std::pow(stop / start, i / 100.0));
            curve.y.append(1e-6 * (1 + i));
        }
        GraphData data;
        data.title = QStringLiteral("AC Analysis");
        data.scaleName = QStringLiteral("frequency");
        data.scaleUnit = QStringLiteral("Hz");
        data.curves = {curve};
        QCustomPlot plot;
        plot.resize(900, 600);
        buildGraph(plot, data, GraphLayout::Frequency);
        plot.replot();
        const QCPAxis* axis = plot.axisRect()->axis(QCPAxis::atBottom);
        ASSERT_EQ(axis->scaleType(), QCPAxis::stLogarithmic);
        // Each label within the range reads back as its tick ("6.25e+04", drawn as 6.25 x 10^4).
        int shown = 0;
        for (int i = 0; i < axis->tickVector().size(); ++i) {
            const double tick = axis->tickVector().at(i);
            if (!axis->range().contains(tick)) continue;
            ++shown;
            EXPECT_NEAR(axis->tickVectorLabels().at(i).toDouble(), tick, 1e-9 * tick)
                << axis->tickVectorLabels().at(i).toStdString();
        }
        EXPECT_GE(shown, 3);
    }
}

// The response 1 / (1 - r^2 + j r / Q) of a resonator at r = f / f0: in either form of the graph
// data the one resonance is marked, on the magnitude or on the imaginary part, with Q from the
// half-power band of the magnitude; a grid too coarse for that band gives the bound the grid
// allows instead of a number.
TEST(GraphViewerPeaks, a_resonance_is_marked_where_the_magnitude_peaks_with_the_q_the_grid_allows) {
    const double f0 = 80e3, Q = 20;
    const struct {
        bool realImaginary;
        double step; // Hz
        const char* column;
        QString label;
    } cases[] = {
        {false, 100, "Mag(V(out))", QString()},
        {true, 100, "Im(V(out))", QString()},
        // The band f0 / Q = 4 kHz spans two steps of 2 kHz: Q is more than 80 kHz / 6 kHz.
        {true, 2000, "Im(V(out))", QStringLiteral("Q > 13 (grid-limited)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column + QString::number(c.step).toStdString());
        QTemporaryDir dir;
        const int points = int(80e3 / c.step) + 1;
        QByteArray raw = "Title: r\nPlotname: AC Analysis\nFlags: complex\nNo. Points: " +
                         QByteArray::number(points) +
                         "\nVariables:\n\t0\tfrequency\tHz\n\t1\tV(out)\tV\nValues:\n";
        for (int i = 0; i < points; ++i) {
            const double f = 40e3 + i * c.step, r = f / f0;
            const std::complex<double> h = 1.0 / std::complex<double>(1 - r * r, r / Q);
            raw += QByteArray::number(i) + "\t\t" + QByteArray::number(f, 'g', 17) + ",0\n\t" +
                   QByteArray::number(h.real(), 'g', 17) + "," +
                   QByteArray::number(h.imag(), 'g', 17) + "\n";
        }
        const QString csv = dir.filePath("ac.csv");
        DlgSelectGraphData dialog;
        ASSERT_TRUE(dialog.setFiles(write(dir, "ac.raw", raw), csv));
        (c.realImaginary ? dialog.form().realImageRadio : dialog.form().magPhaseRadio)
            ->setChecked(true);
        dialog.accept();
        GraphData data;
        QString message;
        ASSERT_TRUE(readGraphData(csv, data, message)) << message.toStdString();
        ASSERT_EQ(data.peaks.size(), 1);
        const GraphPeak& peak = data.peaks.first();
        EXPECT_EQ(peak.column, QString::fromLatin1(c.column));
        // The magnitude peaks at f0 sqrt(1 - 1 / 2Q^2), on the grid point nearest it.
        EXPECT_NEAR(peak.x, f0 * std::sqrt(1 - 1 / (2 * Q * Q)), c.step / 2 + 1e-6);
        const GraphCurve* marked = nullptr;
        for (const GraphCurve& curve : data.curves)
            if (curve.name == peak.column) marked = &curve;
        ASSERT_NE(marked, nullptr);
        if (c.label.isEmpty()) {
            EXPECT_NEAR(peak.q, Q, 0.02 * Q);
            EXPECT_EQ(peakLabel(peak, *marked), QStringLiteral("Q = %1").arg(peak.q, 0, 'g', 4));
        } else {
            EXPECT_EQ(peakLabel(peak, *marked), c.label);
        }
        // The mark sits on the curve it names: the imaginary part is close to -Q there.
        if (c.realImaginary && c.step < 1000) {
            EXPECT_NEAR(curveValueAt(*marked, peak.x), -Q, 0.01 * Q);
        }
    }
}

} // namespace
