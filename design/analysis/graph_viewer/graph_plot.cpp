/*
 * Fills a QCustomPlot from graph data and supplies the parts around it: argument parsing, legend
 * entries, pens, peak texts and label placement. planOf settles panel, pen and label of every
 * column, and both buildGraph and graphLegend read that plan, so a legend listed outside the plot
 * agrees with the curves drawn in it. buildGraph empties the plot, creates panels and axes, adds
 * curves and peak marks, and sets the ranges last because it takes them from what was added. It
 * creates the peak labels hidden or unplaced; PeakLabels positions them through placeLabels after
 * each layout, when pixel coordinates are known.
 */
#include "design/analysis/graph_viewer/graph_plot.h"

#include <qcustomplot.h>

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A column name taken apart: "Mag(V(out))_0.001" is the magnitude of V(out) at the sweep value
// 0.001.
struct CurveName {
    QString part;      // "Mag", "Ph", "Re", "Im" or empty
    QString variable;  // V(out)
    QString sweepValue;
};

// The sweep value has to come off first, because the pattern for the complex part expects the
// closing parenthesis at the very end of the name.
CurveName splitName(QString name, bool swept) {
    CurveName split;
    if (swept) {
        // The last underscore is the cut, so underscores in the variable survive: "V(net_1)_0.5"
        // gives "V(net_1)" and "0.5". Without an underscore, or with one only at the start, the
        // sweep value stays empty.
        const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
        if (cut > 0) {
            split.sweepValue = name.mid(cut + 1);
            name = name.left(cut);
        }
    }
    // The greedy middle group runs to the final parenthesis, so "Mag(V(out))" yields "V(out)" with
    // its own parentheses intact. A name that does not match is kept whole as the variable.
    static const QRegularExpression complexPart(QStringLiteral("^(Mag|Ph|Re|Im)\\((.*)\\)$"));
    const QRegularExpressionMatch match = complexPart.match(name);
    if (match.hasMatch()) {
        split.part = match.captured(1);
        split.variable = match.captured(2);
    } else {
        split.variable = name;
    }
    return split;
}

// "AC Analysis (Sweep c1)" gives c1.
QString sweepNameOf(const QString& title) {
    // An empty result, from a title without the marker or with an empty name in it, is what planOf
    // takes as "not swept".
    static const QRegularExpression sweep(QStringLiteral("\\(Sweep ([^)]*)\\)"));
    const QRegularExpressionMatch match = sweep.match(title);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Decides whether an axis may be logarithmic, looking at the x values when `keys` is true and at
// the y values otherwise. No values at all gives false, so an empty panel keeps its linear axes.
bool allPositive(const QVector<const GraphCurve*>& curves, bool keys) {
    bool any = false;
    for (const GraphCurve* curve : curves)
        for (double v : keys ? curve->x : curve->y) {
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // values.
            if (!(v > 0)) return false;
            any = true;
        }
    return any;
}

// Lists the distinct units in order of first appearance, so columns in V, A and V give " [V, A]".
// The leading space lets the caller append the result directly to a quantity, and without units
// nothing is appended.
QString unitText(const QVector<const GraphCurve*>& curves) {
    QStringList units;
    for (const GraphCurve* curve : curves)
        if (!curve->unit.isEmpty() && !units.contains(curve->unit)) units.append(curve->unit);
    return units.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(units.join(QStringLiteral(", ")));
}

// Decade ticks need no digits, but a range inside one decade gets ticks such as 62500 and
// 65000: they take as many digits as their values need.
class LogTicker : public QCPAxisTickerLog {
protected:
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override {
        int digits = precision;
        // Ticks are computed in floating point, so the rounded text is compared with a relative
        // tolerance and not for equality.
        const auto exact = [&digits](double tick) {
            const double shown = QString::number(tick, 'e', digits).toDouble();
            return std::fabs(shown - tick) <= 1e-9 * std::fabs(tick);
        };
        // All ticks share one digit count, set by the most demanding: 65000 needs one decimal
        // (6.5e4) but 62500 needs two (6.25e4), so both get two. The limit of 6 ends the search
        // for ticks that no short text matches.
        while (digits < 6 && !std::all_of(ticks.begin(), ticks.end(), exact))
            ++digits;
        return QCPAxisTickerLog::createLabelVector(ticks, locale, formatChar, digits);
    }
};

// A logarithmic axis with lines inside each decade.
void logarithmic(QCPAxis* axis) {
    axis->setScaleType(QCPAxis::stLogarithmic);
    axis->grid()->setSubGridVisible(true);
    QSharedPointer<QCPAxisTickerLog> ticker(new LogTicker);
    axis->setTicker(ticker);
    // With this format and precision 0 a decade tick shows as a bare power of ten; LogTicker
    // raises the precision from there when the ticks need it.
    axis->setNumberFormat(QStringLiteral("eb"));
    axis->setNumberPrecision(0);
}

// A Panel owns nothing: the rect belongs to the plot's layout and the curves point into the
// caller's GraphData. A null rect marks the unused second panel.
struct Panel {
    QCPAxisRect* rect = nullptr;
    QVector<const GraphCurve*> curves;
};

// Built at the first call and not at program start, because a QFont needs the application object
// to exist.
const QFont& smallFont() {
    static const QFont font(QStringLiteral("DejaVu Sans"), 8);
    return font;
}

// Where each column goes: its panel, its pen and, for the first column of a pen, its legend
// entry. In two panels both parts of a variable and sweep value share one pen; in one panel every
// column has a pen of its own (a real and an imaginary part side by side must differ).
struct CurvePlan {
    int panel = 0;
    // Index for curvePen, counted over the distinct pen keys in column order.
    int pen = 0;
    bool listed = false;
    QString label;
};

struct GraphPlan {
    QString sweepName;
    bool swept = false;
    bool twoPanels = false;
    // Runs parallel to GraphData::curves: entry c describes column c.
    QVector<CurvePlan> curves;
};

// For a swept AC result with columns Mag(V(out))_1, Ph(V(out))_1 and Mag(V(out))_2, the panels are
// 0, 1, 0, the pens 0, 0, 1, and the first and third columns are listed. With sweep c1 their
// labels read "V(out), c1=1" and "V(out), c1=2".
GraphPlan planOf(const GraphData& data, GraphLayout layout) {
    GraphPlan plan;
    plan.sweepName = sweepNameOf(data.title);
    plan.swept = !plan.sweepName.isEmpty();
    // Both conditions are needed: an AC layout over columns that have no complex form stays in one
    // panel.
    plan.twoPanels = layout == GraphLayout::Frequency && complexFormOf(data) != 0;
    QStringList penKeys;
    for (const GraphCurve& curve : data.curves) {
        const CurveName name = splitName(curve.name, plan.swept);
        CurvePlan planned;
        planned.panel = plan.twoPanels && (name.part == QLatin1String("Ph") ||
                                           name.part == QLatin1String("Im"))
                            ? 1
                            : 0;
        // The line break between the halves keeps variable "a1" at value "2" apart from variable
        // "a" at value "12".
        const QString key = plan.twoPanels ? name.variable + QLatin1Char('\n') + name.sweepValue
                                           : curve.name;
        // A key seen for the first time is appended, so its pen is the next free number; a
        // repeated key finds the pen of its first column and gets no second legend entry.
        planned.listed = !penKeys.contains(key);
        if (planned.listed) penKeys.append(key);
        planned.pen = int(penKeys.indexOf(key));
        planned.label = plan.twoPanels ? name.variable : curve.name;
        if (plan.swept)
            planned.label = QStringLiteral("%1, %2=%3")
                                .arg(plan.twoPanels ? name.variable
                                                    : splitName(curve.name, true).variable,
                                     plan.sweepName, name.sweepValue);
        plan.curves.append(planned);
    }
    return plan;
}

// The peak labels of a plot, placed anew after every layout: where the curves stand in pixels
// follows the axes, which the user drags and zooms.
class PeakLabels : public QObject {
public:
    // Ties a peak to its two plot items, which the plot owns. Key and value are axis coordinates,
    // so place() can turn them into pixels again whenever the axes have changed.
    struct Label {
        QCPAxisRect* rect;
        QCPItemText* text;
        QCPItemLine* leader;
        double key;
        double value;
    };

    // The plot owns this object, and buildGraph finds the one from the previous build by its
    // object name, so the name here and there must stay the same.
    explicit PeakLabels(QCustomPlot& plot) : QObject(&plot) {
        setObjectName(QStringLiteral("peakLabels"));
        // afterLayout comes during a replot, once the axis rects have their sizes and before
        // drawing, so the labels move in the same frame as the curves. Passing `this` as context
        // ends the connection when the object is deleted.
        QObject::connect(&plot, &QCustomPlot::afterLayout, this, [this] { place(); });
    }

    QList<Label> labels;

private:
    void place() {
        QList<QCPAxisRect*> rects;
        for (const Label& label : labels)
            if (!rects.contains(label.rect)) rects.append(label.rect);
        // Labels compete for room within their own panel, so each panel is solved separately.
        for (QCPAxisRect* rect : rects) {
            const QRectF panel = rect->rect();
            QList<const Label*> shown;
            QList<QPointF> anchors;
            QList<QSizeF> sizes;
            for (const Label& label : labels) {
                if (label.rect != rect) continue;
                const QPointF anchor(rect->axis(QCPAxis::atBottom)->coordToPixel(label.key),
                                     rect->axis(QCPAxis::atLeft)->coordToPixel(label.value));
                // A peak dragged or zoomed out of the panel loses its label and takes no space
                // from the others.
                const bool inside = panel.contains(anchor);
                label.text->setVisible(inside);
                // Hidden until the final place is known, or a line from the previous layout would
                // linger.
                label.leader->setVisible(false);
                if (!inside) continue;
                // The size is measured from the item's own font, text and padding, so changing any
                // of these in buildGraph needs no change here.
                const QFontMetrics metrics(label.text->font());
                const QMargins padding = label.text->padding();
                const QRect text =
                    metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignLeft,
                                         label.text->text());
                // The three lists stay parallel: index i means the same label in each of them and
                // in the result of placeLabels. The pointers hold because `labels` is not changed
                // during placing.
                shown.append(&label);
                anchors.append(anchor);
                sizes.append(QSizeF(text.width() + padding.left() + padding.right(),
                                    text.height() + padding.top() + padding.bottom()));
            }
            const QList<QRectF> places = placeLabels(anchors, sizes, panel);
            for (qsizetype i = 0; i < shown.size(); ++i) {
                const QRectF& box = places[i];
                shown[i]->text->setVisible(!box.isNull());
                if (box.isNull()) continue;
                shown[i]->text->position->setPixelPosition(box.topLeft());
                // A label moved away from its peak points to it.
                const QPointF near(std::clamp(anchors[i].x(), box.left(), box.right()),
                                   anchors[i].y() < box.top() ? box.top() : box.bottom());
                // In its wanted place a label ends about 6 pixels above the peak and needs no
                // line. One stacked over another label of 14 pixels' height ends more than 20 away
                // and gets one.
                if (QLineF(anchors[i], near).length() > 12) {
                    shown[i]->leader->start->setPixelPosition(anchors[i]);
                    shown[i]->leader->end->setPixelPosition(near);
                    shown[i]->leader->setVisible(true);
                }
            }
        }
    }
};

} // namespace

// The Q value is checked against the curve's grid near the peak, since a band spanned by few
// points says more about the grid than about the resonance.
QString peakLabel(const GraphPeak& peak, const GraphCurve& curve) {
    if (std::isnan(peak.q) || !(peak.q > 0)) return QStringLiteral("no Q");
    const QVector<double>& x = curve.x;
    qsizetype at = 0;
    // Finds the grid point nearest the peak; the earlier one wins a tie.
    for (qsizetype i = 1; i < x.size(); ++i)
        if (std::fabs(x[i] - peak.x) < std::fabs(x[at] - peak.x)) at = i;
    double step = 0;
    if (x.size() > 1) {
        const qsizetype low = std::max<qsizetype>(at - 1, 0);
        const qsizetype high = std::min<qsizetype>(at + 1, x.size() - 1);
        // The mean of the intervals on both sides of the point, or the single interval at an end.
        // With points 90, 100 and 120 and a peak at 100 the step is (120 - 90) / 2 = 15.
        step = std::fabs(x[high] - x[low]) / double(high - low);
    }
    // Frequency over Q is the half-power bandwidth. For a peak at 1000 on a grid of 10, Q = 50
    // means a band of 20, under the limit of 30, and the text is "Q > 33 (grid-limited)"; Q = 20
    // means a band of 50 and is shown as it is. The bound is rounded down so that it does not
    // overstate. A step of 0 skips the test.
    if (step > 0 && peak.x / peak.q < 3 * step)
        return QStringLiteral("Q > %1 (grid-limited)")
            .arg(QString::number(std::floor(peak.x / (3 * step)), 'g', 6));
    return QStringLiteral("Q = %1").arg(peak.q, 0, 'g', 4);
}

double curveValueAt(const GraphCurve& curve, double x) {
    const QVector<double>& xs = curve.x;
    const QVector<double>& ys = curve.y;
    // An empty curve, or one whose x and y counts differ, gives 0 and is never indexed.
    if (xs.isEmpty() || ys.size() != xs.size()) return 0.0;
    // Each segment is tested in both directions, so falling x values work too; where the curve
    // passes x more than once, the first segment counts. Between (1, 10) and (3, 20) the value at
    // 2 is 15.
    for (qsizetype i = 1; i < xs.size(); ++i)
        if ((xs[i - 1] <= x && x <= xs[i]) || (xs[i - 1] >= x && x >= xs[i])) {
            // Two points at the same x have no slope; the later one's value is taken instead of
            // dividing by zero.
            const double span = xs[i] - xs[i - 1];
            return span == 0 ? ys[i] : ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / span;
        }
    return std::fabs(x - xs.first()) < std::fabs(x - xs.last()) ? ys.first() : ys.last();
}

QPen curvePen(int index) {
    static const QColor colours[] = {
        QColor(0, 90, 200),  QColor(220, 60, 20),  QColor(0, 150, 60),  QColor(150, 40, 170),
        QColor(230, 160, 0), QColor(0, 170, 190),  QColor(120, 80, 40), QColor(230, 40, 140),
        QColor(90, 90, 90),  QColor(150, 150, 0),  QColor(0, 40, 120),  QColor(170, 0, 0)};
    static const Qt::PenStyle dashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine};
    constexpr int colourCount = int(std::size(colours));
    constexpr int dashCount = int(std::size(dashes));
    // The colour changes with every index and the dash after each full round of 12 colours: index
    // 14 is the third colour in round 1, dashed. A negative index counts as 0.
    const int round = std::max(index, 0) / colourCount;
    QPen pen(colours[std::max(index, 0) % colourCount], 2);
    if (round < dashCount) {
        pen.setStyle(dashes[round]);
        return pen;
    }
    // Past the built-in dashes each round gets a pattern of its own: a longer dash every three
    // rounds, one to three dots after it.
    const int extra = round - dashCount;
    // Dash lengths are in units of the pen width, and Qt wants an even number of entries, so each
    // is added with its gap. Index 60 (extra 0) gives 6 2 1 2, index 72 adds a second dot, and
    // index 96 (extra 3) starts again with one dot after a dash of 8.
    QVector<qreal> pattern{qreal(6 + 2 * (extra / 3)), 2};
    for (int dot = 0; dot <= extra % 3; ++dot)
        pattern << 1 << 2;
    pen.setDashPattern(pattern);
    return pen;
}

// Works greedily: a label once placed does not move, and later ones find room around it. The
// result is parallel to `anchors`, and `sizes` must hold an entry for each anchor.
QList<QRectF> placeLabels(const QList<QPointF>& anchors, const QList<QSizeF>& sizes,
                          const QRectF& panel) {
    constexpr qreal gap = 6;     // between a label and its peak
    constexpr qreal spacing = 2; // between labels
    constexpr qreal mark = 5;    // half the peak's circle, which no label covers
    // The highest peaks are labelled first.
    QList<qsizetype> order(anchors.size());
    std::iota(order.begin(), order.end(), 0);
    // Pixel y grows downwards, so the smaller y is the higher peak. Equal heights go left to
    // right, and identical anchors keep their input order, which keeps the result the same from
    // one replot to the next.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return anchors[a].y() < anchors[b].y() ||
               (anchors[a].y() == anchors[b].y() && anchors[a].x() < anchors[b].x());
    });
    QList<QRectF> places(anchors.size());
    QList<QRectF> taken;
    for (qsizetype i : order) {
        const QSizeF size = sizes[i];
        const QPointF anchor = anchors[i];
        // Besides having no place, a label larger than the panel would give std::clamp below a
        // lower bound above its upper one, which is undefined.
        if (size.width() > panel.width() || size.height() > panel.height()) continue;
        const qreal left =
            std::clamp(anchor.x() - size.width() / 2, panel.left(), panel.right() - size.width());
        const qreal wanted = anchor.y() - gap - size.height();
        // The candidates are the places above and below the peak, then directly over and under
        // every label already placed. With an anchor at y = 100 and a height of 14 the first two
        // tops are 80 and 106.
        QList<qreal> tops{wanted, anchor.y() + gap};
        for (const QRectF& other : taken)
            tops << other.top() - spacing - size.height() << other.bottom() + spacing;
        // Tops derived from other labels can fall on this peak itself; boxes touching its mark are
        // rejected.
        const QRectF markArea(anchor.x() - mark, anchor.y() - mark, 2 * mark, 2 * mark);
        QRectF best;
        // Far from its peak a label would be read as another's: it stays within a few rows.
        const qreal reach = 3 * (size.height() + spacing);
        for (qreal top : tops) {
            const QRectF box(left, top, size.width(), size.height());
            if (top < panel.top() || box.bottom() > panel.bottom() || box.intersects(markArea))
                continue;
            // For the label of height 14 the reach is 3 * (14 + 2) = 48, so tops from 32 to 154
            // are allowed.
            if (top < wanted - reach || top > anchor.y() + gap + reach) continue;
            if (std::any_of(taken.begin(), taken.end(),
                            [&](const QRectF& other) { return box.intersects(other); }))
                continue;
            // Distance counts from the wanted top: a stacked place at 64 is 16 away and beats the
            // place below the peak at 106, which is 26 away. On a tie the earlier candidate stays.
            if (best.isNull() || std::fabs(top - wanted) < std::fabs(best.top() - wanted))
                best = box;
        }
        if (best.isNull()) continue;
        // Whole pixels keep the text from shifting between subpixel positions.
        best.moveTopLeft(QPointF(std::round(best.left()), std::round(best.top())));
        places[i] = best;
        // The stored box is one pixel larger on each side, so rounding a later label by up to half
        // a pixel cannot make the two overlap.
        taken.append(best.adjusted(-spacing / 2, -spacing / 2, spacing / 2, spacing / 2));
    }
    return places;
}

bool parseGraphArguments(const QStringList& numbers, GraphArguments& arguments, QString& message) {
    // Starts from the defaults, so nothing of an earlier call remains. After a false return the
    // name line may already be filled in, so the result counts only when true is returned.
    arguments = GraphArguments();
    QVector<int> values;
    for (const QString& text : numbers) {
        bool ok = false;
        values.append(text.toInt(&ok));
        if (!ok) {
            message = QStringLiteral("the graph argument %1 is not a whole number").arg(text);
            return false;
        }
    }
    // No numbers at all is valid: layoutGiven stays false and the caller picks the layout from the
    // data.
    if (values.isEmpty()) return true;
    if (values.size() < 3 || values.at(0) < 3) {
        message = QStringLiteral("the graph arguments need the column-name line, 1 and the layout");
        return false;
    }
    arguments.nameLine = values.at(0);
    arguments.layoutGiven = true;
    switch (values.at(2)) {
    case 0:
        arguments.layout = GraphLayout::Plain;
        break;
    case 1:
        arguments.layout = GraphLayout::Frequency;
        break;
    case 2:
        arguments.layout = GraphLayout::SweptTime;
        break;
    default:
        message = QStringLiteral("unknown graph layout %1").arg(values.at(2));
        return false;
    }
    return true;
}

// Needs the same data and layout as the buildGraph call it accompanies, or its pens and labels
// will not match the curves. Columns that repeat a pen, such as the phase beside its magnitude,
// add no entry.
QList<GraphLegendEntry> graphLegend(const GraphData& data, GraphLayout layout) {
    const GraphPlan plan = planOf(data, layout);
    QList<GraphLegendEntry> entries;
    for (const CurvePlan& curve : plan.curves)
        if (curve.listed) entries.append({curve.label, curvePen(curve.pen)});
    return entries;
}

// The data need to live only for the call, since the graphs keep their own copies of the points. A
// legend beside the panels is wrapped by the plot's height at this moment, so the plot must be
// sized first.
void buildGraph(QCustomPlot& plot, const GraphData& data, GraphLayout layout,
                GraphLegendPlace legendPlace) {
    // A rebuild (Fit) starts from an empty plot: no curve, mark or label of the last one stays.
    plot.clearItems();
    plot.clearGraphs();
    // The old object still points to the items and axis rects removed here, so it must go before
    // the next replot triggers its slot. On a first build there is none, and deleting null does
    // nothing.
    delete plot.findChild<QObject*>(QStringLiteral("peakLabels"), Qt::FindDirectChildrenOnly);
    // Each panel gets its axes; the plot's default legend goes with the default layout.
    plot.setAutoAddPlottableToLegend(false);
    // Deletes the old axis rects, after the graphs and items that were attached to them.
    plot.plotLayout()->clear();
    const GraphPlan plan = planOf(data, layout);
    const int panelCount = plan.twoPanels ? 2 : 1;

    auto* title =
        new QCPTextElement(&plot, data.title, QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
    plot.plotLayout()->addElement(0, 0, title);
    // The panels share a grid of their own inside one cell of the outer layout, so the legend's
    // cell spans the height of both.
    auto* panelGrid = new QCPLayoutGrid;
    plot.plotLayout()->addElement(1, 0, panelGrid);
    Panel panels[2];
    // Gives the panels equal left and right margins however wide their tick labels are, so the
    // same frequency stands at the same x in both.
    auto* margins = new QCPMarginGroup(&plot);
    for (int p = 0; p < panelCount; ++p) {
        Panel& panel = panels[p];
        panel.rect = new QCPAxisRect(&plot);
        panelGrid->addElement(p, 0, panel.rect);
        panel.rect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
        for (QCPAxis* axis : panel.rect->axes())
            axis->setTickLabelFont(smallFont());
    }
    // The legend stands beside the panels, at their top: inside a panel it would cover curves
    // (a sweep's end, the peaks) and, grown long, the panel below.
    QCPLegend* legend = nullptr;
    if (legendPlace == GraphLegendPlace::Beside) {
        auto* side = new QCPLayoutGrid;
        plot.plotLayout()->addElement(1, 1, side);
        // Room for the box's right edge, which the window's border would cut off.
        side->setMargins(QMargins(0, 0, 6, 0));
        legend = new QCPLegend;
        side->addElement(0, 0, legend);
        // An empty element under the legend takes the spare height; with the legend's row at
        // almost no stretch, the legend stays at the top.
        side->addElement(1, 0, new QCPLayoutElement(&plot));
        side->setRowStretchFactor(0, 0.001);
        // The layer is looked up by name in the plot, which the legend knows only after it has
        // been added to the layout.
        legend->setLayer(QStringLiteral("legend"));
        legend->setFont(smallFont());
        // The legend's column takes the room it needs, the panels the rest.
        plot.plotLayout()->setColumnStretchFactor(1, 0.001);
    }
    for (int c = 0; c < data.curves.size(); ++c)
        panels[plan.curves.at(c).panel].curves.append(&data.curves.at(c));

    const QString scaleLabel =
        data.scaleUnit.isEmpty() ? data.scaleName : QStringLiteral("%1 [%2]").arg(data.scaleName, data.scaleUnit);
    // Two panels exist only when this is not 0; 2 then names magnitude and phase, any other value
    // real and imaginary parts.
    const int form = complexFormOf(data);
    for (int p = 0; p < panelCount; ++p) {
        Panel& panel = panels[p];
        QCPAxis* x = panel.rect->axis(QCPAxis::atBottom);
        QCPAxis* y = panel.rect->axis(QCPAxis::atLeft);
        x->setLabel(scaleLabel);
        QString quantity;
        if (plan.twoPanels)
            quantity = form == 2 ? (p == 0 ? QStringLiteral("Magnitude") : QStringLiteral("Phase"))
                                 : (p == 0 ? QStringLiteral("Real part") : QStringLiteral("Imaginary part"));
        else if (panel.curves.size() == 1)
            quantity = splitName(panel.curves.first()->name, plan.swept).variable;
        else
            quantity = QStringLiteral("Value");
        y->setLabel(quantity + unitText(panel.curves));
        // A frequency of 0 in any column keeps the axis linear. The scale type has to be settled
        // before the ranges are computed below, which depend on it.
        if (layout == GraphLayout::Frequency && allPositive(panel.curves, true)) logarithmic(x);
        // Magnitudes near a resonance span decades.
        if (plan.twoPanels && p == 0 && form == 2 && allPositive(panel.curves, false)) logarithmic(y);
    }
    // The axes are linked in both directions, so dragging either panel moves the other. This does
    // not loop, because setRange emits nothing when the range is unchanged.
    if (plan.twoPanels)
        QObject::connect(panels[0].rect->axis(QCPAxis::atBottom),
                         qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
                         panels[1].rect->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::setRange));
    if (plan.twoPanels)
        QObject::connect(panels[1].rect->axis(QCPAxis::atBottom),
                         qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
                         panels[0].rect->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::setRange));

    auto* labels = new PeakLabels(plot);
    for (int c = 0; c < data.curves.size(); ++c) {
        const GraphCurve& curve = data.curves.at(c);
        const CurvePlan& planned = plan.curves.at(c);
        QCPAxisRect* rect = panels[planned.panel].rect;
        QCPGraph* graph = plot.addGraph(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
        graph->setData(curve.x, curve.y);
        const QPen pen = curvePen(planned.pen);
        graph->setPen(pen);
        graph->setName(planned.label);
        if (legend && planned.listed) graph->addToLegend(legend);

        // The peaks of this column, marked and labelled with their Q values.
        QVector<double> px, py;
        // A peak belongs to the column whose name it carries; it is drawn in that column's panel
        // and colour.
        for (const GraphPeak& peak : data.peaks)
            if (peak.column == curve.name) {
                // On the curve itself: in the real/imaginary form the peak's magnitude is no value
                // of the curve it names.
                const double y = curveValueAt(curve, peak.x);
                px.append(peak.x);
                py.append(y);
                auto* leader = new QCPItemLine(&plot);
                leader->setClipAxisRect(rect);
                // Both ends are in pixels, as place() sets them; the line stays hidden until
                // place() finds that it is needed.
                leader->start->setType(QCPItemPosition::ptAbsolute);
                leader->end->setType(QCPItemPosition::ptAbsolute);
                leader->setPen(QPen(pen.color(), 1));
                leader->setVisible(false);
                // Curves pass behind a label; its ground keeps it readable.
                auto* text = new QCPItemText(&plot);
                text->setClipAxisRect(rect);
                text->position->setType(QCPItemPosition::ptAbsolute);
                // Makes the position the label's top left corner, which place() relies on when it
                // assigns the box.
                text->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
                text->setPadding(QMargins(2, 1, 2, 1));
                text->setBrush(QColor(255, 255, 255, 220));
                text->setText(peakLabel(peak, curve));
                text->setFont(smallFont());
                text->setColor(pen.color());
                labels->labels.append({rect, text, leader, peak.x, y});
            }
        if (!px.isEmpty()) {
            // The circles are a graph of their own without a line, and get no legend entry because
            // automatic adding is off.
            QCPGraph* marks = plot.addGraph(rect->axis(QCPAxis::atBottom), rect->axis(QCPAxis::atLeft));
            marks->setData(px, py);
            marks->setLineStyle(QCPGraph::lsNone);
            marks->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, pen.color(), 8));
        }
    }
    // As many rows of entries as the plot's height holds, then another column.
    if (legend && legend->itemCount() > 0) {
        // All entries use the same font, so the first one's height stands for every row.
        const int rowHeight = legend->item(0)->minimumOuterSizeHint().height() + legend->rowSpacing();
        const int room = plot.height() -
                         static_cast<const QCPLayoutElement*>(title)->minimumOuterSizeHint().height() -
                         legend->margins().top() - legend->margins().bottom() - 12;
        // With rows of 20 pixels and 500 pixels of room a column holds 25 entries and the 26th
        // starts the next. The lower limits of 1 cover a plot too small for one row and prevent a
        // division by zero.
        legend->setWrap(std::max(1, room / std::max(1, rowHeight)));
        // The entries are already in the legend, so they are rearranged here, with the wrap count
        // set beforehand.
        legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
    }
    for (Panel& panel : panels) {
        if (!panel.rect) continue;
        for (QCPAxis* axis : {panel.rect->axis(QCPAxis::atBottom), panel.rect->axis(QCPAxis::atLeft)}) {
            bool found = false;
            QCPRange range;
            for (QCPAbstractPlottable* plottable : panel.rect->plottables()) {
                bool ok = false;
                // The range of an axis is the union over everything drawn in its panel, by key for
                // the horizontal axis and by value for the vertical one.
                const QCPRange part = axis->orientation() == Qt::Horizontal
                                          ? plottable->getKeyRange(ok, QCP::sdBoth)
                                          : plottable->getValueRange(ok, QCP::sdBoth);
                if (!ok) continue;
                if (axis->scaleType() == QCPAxis::stLogarithmic && !(part.lower > 0)) continue;
                range = found ? QCPRange(std::min(range.lower, part.lower), std::max(range.upper, part.upper)) : part;
                found = true;
            }
            // Without usable data the axis keeps the range it has.
            if (!found) continue;
            // Values get room above for the peak labels and a little below.
            const bool value = axis->orientation() == Qt::Vertical;
            if (axis->scaleType() == QCPAxis::stLogarithmic) {
                // Padding is measured in decades so that it looks the same at any span: values
                // from 1 to 1000 span 3 decades and give about 0.71 to 2820. A constant curve
                // counts as 0.3 decades, so its value axis does not collapse.
                const double decades = std::log10(range.upper / range.lower);
                const double spread = decades > 0 ? decades : 0.3;
                if (value) range = QCPRange(range.lower / std::pow(10, 0.05 * spread),
                                            range.upper * std::pow(10, 0.15 * spread));
            } else {
                // A constant curve at 5 gets 4 to 6, then on the value axis 3.9 to 6.24 from the
                // padding below.
                if (range.size() <= 0) range = QCPRange(range.lower - 1, range.upper + 1);
                if (value) range = QCPRange(range.lower - 0.05 * range.size(), range.upper + 0.12 * range.size());
            }
            // Through the link between the panels, the frequency range set for the lower one also
            // replaces that of the upper one.
            axis->setRange(range);
        }
        panel.rect->setRangeDrag(Qt::Horizontal | Qt::Vertical);
        panel.rect->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    }
    // Switches dragging and zooming on for the whole plot; the directions set on each panel above
    // have no effect without it.
    plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
}

// Meaningful after buildGraph, which fills and wraps the legend. The added 6 is the margin
// buildGraph puts to the right of it.
int graphLegendWidth(const QCustomPlot& plot) {
    // The search is recursive because the legend sits in a nested grid.
    const auto elements = plot.plotLayout()->elements(true);
    for (QCPLayoutElement* element : elements)
        if (auto* legend = qobject_cast<QCPLegend*>(element))
            return legend->minimumOuterSizeHint().width() + 6;
    return 0;
}
