// The graph viewer on the graph data of real simulator runs, written by the graph data dialog:
// the exported pictures are read pixel by pixel.
#include "design/analysis/graph_viewer/graph_plot.h"
#include "design/analysis/graph_viewer/graph_viewer_start.h"
#include "design/analysis/graph_viewer/graph_window.h"
#include "design/analysis/ui/dlg_select_graph_data.h"

#include "../text_file.h"
#include "qt_own_texts.h"
#include "support/write_failures.h"

#include <QColor>
#include <qcustomplot.h>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QSet>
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
    const QColor first = curvePen(0).color(), second = curvePen(1).color();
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

// Graph data of an AC result with `count` variables in magnitude/phase form over 121
// frequencies, each with a resonance of its own; `peaks` lists where the dialog found them.
GraphData manyCurves(int count, double f0 = 50e3, double spacing = 100) {
    GraphData data;
    data.title = QStringLiteral("AC Analysis");
    data.scaleName = QStringLiteral("frequency");
    data.scaleUnit = QStringLiteral("Hz");
    for (int k = 0; k < count; ++k) {
        const QString variable = QStringLiteral("Z(n%1)").arg(k);
        GraphCurve magnitude{"Mag(" + variable + ")", QStringLiteral("m"), {}, {}};
        GraphCurve phase{"Ph(" + variable + ")", QStringLiteral("degree"), {}, {}};
        const double resonance = f0 + spacing * k;
        for (int i = 0; i <= 120; ++i) {
            const double f = 1e3 * std::pow(1e3, i / 120.0), r = f / resonance;
            const std::complex<double> h = 1e-6 / std::complex<double>(1 - r * r, r / 50);
            magnitude.x.append(f);
            magnitude.y.append(std::abs(h));
            phase.x.append(f);
            phase.y.append(std::arg(h) * 180 / std::acos(-1.0));
        }
        data.peaks.append({magnitude.name, resonance, 50e-6, 50});
        data.curves << magnitude << phase;
    }
    return data;
}

// Every pen once: colour, dash and dash pattern.
QString penKey(const QPen& pen) {
    QStringList pattern;
    if (pen.style() == Qt::CustomDashLine)
        for (qreal dash : pen.dashPattern())
            pattern << QString::number(dash);
    return QStringLiteral("%1 %2 %3").arg(pen.color().name()).arg(int(pen.style())).arg(pattern.join(','));
}

// However many curves there are, the window opens within the screen with both panels and their
// axes in it, the legend beside the plot lists every variable in its own pen, and a saved picture
// holds the whole legend beside panels of the window's size.
TEST(GraphViewerCurves, many_curves_keep_the_window_on_the_screen_and_each_its_own_pen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int count : {50, 275}) {
        SCOPED_TRACE(count);
        const GraphData data = manyCurves(count);
        GraphWindow window(data, GraphLayout::Frequency, QStringLiteral("many.csv"));
        window.show();
        QApplication::processEvents();
        window.plot()->replot();
        EXPECT_LE(window.frameGeometry().width(), screen.width());
        EXPECT_LE(window.frameGeometry().height(), screen.height());
        EXPECT_LE(window.minimumSizeHint().height(), screen.height());
        EXPECT_LE(window.minimumSizeHint().width(), screen.width());
        const QList<QCPAxisRect*> panels = window.plot()->axisRects();
        ASSERT_EQ(panels.size(), 2);
        for (QCPAxisRect* panel : panels) {
            EXPECT_GT(panel->rect().height(), 100);
            EXPECT_LE(panel->outerRect().bottom(), window.plot()->height());
        }
        ASSERT_EQ(window.legend()->count(), count);

        // A pen for each variable, shared by its magnitude and its phase.
        QMap<QString, QString> penOf;
        QSet<QString> pens;
        for (int i = 0; i < window.plot()->graphCount(); ++i) {
            const QCPGraph* graph = window.plot()->graph(i);
            if (graph->lineStyle() == QCPGraph::lsNone) continue; // the marks of the peaks
            const QString key = penKey(graph->pen());
            if (penOf.contains(graph->name())) {
                EXPECT_EQ(penOf[graph->name()], key) << graph->name().toStdString();
            } else {
                penOf[graph->name()] = key;
                pens.insert(key);
            }
        }
        EXPECT_EQ(penOf.size(), count);
        EXPECT_EQ(pens.size(), count);
        EXPECT_EQ(window.legend()->item(8)->text(), QStringLiteral("Z(n8)"));
        // Fit draws the same plot again, nothing twice.
        const int graphs = window.plot()->graphCount(), items = window.plot()->itemCount();
        window.fit();
        EXPECT_EQ(window.plot()->graphCount(), graphs);
        EXPECT_EQ(window.plot()->itemCount(), items);

        QTemporaryDir dir;
        const QString png = dir.filePath("many.png");
        QString reason;
        ASSERT_TRUE(window.savePicture(png, &reason)) << reason.toStdString();
        const QImage picture(png);
        EXPECT_EQ(picture.height(), window.plot()->height());
        EXPECT_GT(picture.width(), window.plot()->width());
    }
    // No two of the first thousands pens alike, whatever the count.
    QSet<QString> pens;
    for (int i = 0; i < 3000; ++i)
        pens.insert(penKey(curvePen(i)));
    EXPECT_EQ(pens.size(), 3000);
}

// Labels stay whole inside their panel, clear of each other and of the marks, near the right
// edge, near the top and where peaks crowd; one that finds no such place is left out.
TEST(GraphViewerPeaks, labels_are_placed_inside_their_panel_and_apart) {
    const QRectF panel(100, 50, 600, 300);
    const QSizeF label(140, 16);
    const struct {
        const char* name;
        QList<QPointF> anchors;
        int placed; // at least; all where there is room for all
    } cases[] = {
        {"at the right edge", {QPointF(695, 200)}, 1},
        {"at the left edge", {QPointF(101, 200)}, 1},
        {"at the top", {QPointF(400, 55)}, 1},
        {"five close together",
         {QPointF(400, 200), QPointF(405, 202), QPointF(410, 199), QPointF(415, 201),
          QPointF(420, 200)},
         5},
        {"forty on one spot", QList<QPointF>(40, QPointF(400, 200)), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QRectF> places =
            placeLabels(c.anchors, QList<QSizeF>(c.anchors.size(), label), panel);
        ASSERT_EQ(places.size(), c.anchors.size());
        int placed = 0;
        for (qsizetype i = 0; i < places.size(); ++i) {
            if (places[i].isNull()) continue;
            ++placed;
            EXPECT_TRUE(panel.contains(places[i])) << i;
            EXPECT_FALSE(places[i].contains(c.anchors[i])) << i;
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_FALSE(places[i].intersects(places[j])) << i << " " << j;
        }
        EXPECT_GE(placed, c.placed);
        EXPECT_TRUE(placed == c.anchors.size() || c.anchors.size() > 5) << placed;
    }
    EXPECT_TRUE(placeLabels({QPointF(400, 200)}, {QSizeF(700, 16)}, panel).at(0).isNull());

    // On a built plot of crowded resonances, one near the end of the sweep: every label shown
    // stands whole in its panel and apart from the others, the one at the edge included.
    GraphData data = manyCurves(8, 300e3, 2e3);
    data.peaks.append({QStringLiteral("Mag(Z(n7))"), 990e3, 50e-6, 1e6});
    QCustomPlot plot;
    plot.resize(900, 760);
    buildGraph(plot, data, GraphLayout::Frequency);
    plot.replot();
    QList<QRectF> shown;
    bool edge = false;
    for (int i = 0; i < plot.itemCount(); ++i) {
        auto* text = qobject_cast<QCPItemText*>(plot.item(i));
        if (!text || !text->visible()) continue;
        const QRectF box(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition());
        EXPECT_TRUE(QRectF(text->clipAxisRect()->rect()).contains(box)) << text->text().toStdString();
        for (const QRectF& other : shown)
            EXPECT_FALSE(box.intersects(other)) << text->text().toStdString();
        shown.append(box);
        edge = edge || text->text().endsWith(QStringLiteral("(grid-limited)"));
    }
    EXPECT_GE(shown.size(), 6);
    EXPECT_TRUE(edge);
}

// A picture that cannot be written whole, the disk being full, leaves the old file as it was
// and says why: the export ends with a non-zero exit code, the window's Save Graph returns the
// system's reason.
TEST_F(GraphViewer, a_picture_on_a_full_disk_keeps_the_old_file_and_says_why) {
    write_failures::SmallFilesystem disk(16 * 1024);
    if (!disk.available()) GTEST_SKIP() << "no small file system can be mounted here";
    const QString csv = dir.filePath("many.csv");
    const QStringList numbers = graphData(
        "ac\nv1 in 0 dc 0 ac 1\nr1 in out 1k\nc1 out 0 1n\n.ac dec 50 1k 10meg\n.end\n", {"V(out)", "V(in)"}, csv);
    const QByteArray old = "the old picture\n";
    for (const char* name : {"graph.png", "graph.pdf"}) {
        SCOPED_TRACE(name);
        const QString path = QString::fromStdString(disk.file(name));
        text_file::writeAt(path, old);
        QString said;
        EXPECT_EQ(view(csv, numbers, path, &said), 2);
        EXPECT_TRUE(said.contains("No space left on device")) << said.toStdString();
        EXPECT_EQ(text_file::read(path), old);

        GraphData data;
        QString message;
        ASSERT_TRUE(readGraphData(csv, data, message)) << message.toStdString();
        GraphWindow window(data, GraphLayout::Frequency, csv);
        QString reason;
        EXPECT_FALSE(window.savePicture(path, &reason));
        EXPECT_EQ(reason, "No space left on device");
        EXPECT_EQ(text_file::read(path), old);
        EXPECT_EQ(QDir(QString::fromStdString(disk.path())).entryList(QDir::Files).size(),
                  qsizetype(std::string(name) == "graph.png" ? 1 : 2))
            << "nothing but the old pictures";
    }
}

} // namespace
