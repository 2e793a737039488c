#include "design/analysis/graph_viewer/graph_plot.h"

#include <qcustomplot.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// A column name taken apart: "Mag(V(out))_0.001" is the magnitude of V(out) at the sweep value
// 0.001.
struct CurveName {
    QString part;      // "Mag", "Ph", "Re", "Im" or empty
    QString variable;  // V(out)
    QString sweepValue;
};

CurveName splitName(QString name, bool swept) {
    CurveName split;
    if (swept) {
        const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
        if (cut > 0) {
            split.sweepValue = name.mid(cut + 1);
            name = name.left(cut);
        }
    }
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
    static const QRegularExpression sweep(QStringLiteral("\\(Sweep ([^)]*)\\)"));
    const QRegularExpressionMatch match = sweep.match(title);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool allPositive(const QVector<const GraphCurve*>& curves, bool keys) {
    bool any = false;
    for (const GraphCurve* curve : curves)
        for (double v : keys ? curve->x : curve->y) {
            if (!(v > 0)) return false;
            any = true;
        }
    return any;
}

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
        const auto exact = [&digits](double tick) {
            const double shown = QString::number(tick, 'e', digits).toDouble();
            return std::fabs(shown - tick) <= 1e-9 * std::fabs(tick);
        };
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
    axis->setNumberFormat(QStringLiteral("eb"));
    axis->setNumberPrecision(0);
}

struct Panel {
    QCPAxisRect* rect = nullptr;
    QCPLegend* legend = nullptr;
    QVector<const GraphCurve*> curves;
    QString label;
};

} // namespace

QString peakLabel(const GraphPeak& peak, const GraphCurve& curve) {
    if (std::isnan(peak.q) || !(peak.q > 0)) return QStringLiteral("no Q");
    const QVector<double>& x = curve.x;
    qsizetype at = 0;
    for (qsizetype i = 1; i < x.size(); ++i)
        if (std::fabs(x[i] - peak.x) < std::fabs(x[at] - peak.x)) at = i;
    double step = 0;
    if (x.size() > 1) {
        const qsizetype low = std::max<qsizetype>(at - 1, 0);
        const qsizetype high = std::min<qsizetype>(at + 1, x.size() - 1);
        step = std::fabs(x[high] - x[low]) / double(high - low);
    }
    if (step > 0 && peak.x / peak.q < 3 * step)
        return QStringLiteral("Q > %1 (grid-limited)")
            .arg(QString::number(std::floor(peak.x / (3 * step)), 'g', 6));
    return QStringLiteral("Q = %1").arg(peak.q, 0, 'g', 4);
}

double curveValueAt(const GraphCurve& curve, double x) {
    const QVector<double>& xs = curve.x;
    const QVector<double>& ys = curve.y;
    if (xs.isEmpty() || ys.size() != xs.size()) return 0.0;
    for (qsizetype i = 1; i < xs.size(); ++i)
        if ((xs[i - 1] <= x && x <= xs[i]) || (xs[i - 1] >= x && x >= xs[i])) {
            const double span = xs[i] - xs[i - 1];
            return span == 0 ? ys[i] : ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / span;
        }
    return std::fabs(x - xs.first()) < std::fabs(x - xs.last()) ? ys.first() : ys.last();
}

const QList<QColor>& curveColours() {
    static const QList<QColor> colours{QColor(0, 90, 200),   QColor(220, 60, 20),
                                       QColor(0, 150, 60),   QColor(150, 40, 170),
                                       QColor(230, 160, 0),  QColor(0, 170, 190),
                                       QColor(120, 80, 40),  QColor(230, 40, 140)};
    return colours;
}

bool parseGraphArguments(const QStringList& numbers, GraphArguments& arguments, QString& message) {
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

void buildGraph(QCustomPlot& plot, const GraphData& data, GraphLayout layout) {
    // Each panel has a legend of its own; the plot's default one goes with the default layout.
    plot.setAutoAddPlottableToLegend(false);
    plot.plotLayout()->clear();
    const QString sweepName = sweepNameOf(data.title);
    const bool swept = !sweepName.isEmpty();
    const bool twoPanels = layout == GraphLayout::Frequency && complexFormOf(data) != 0;

    auto* title = new QCPTextElement(&plot, data.title, QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
    plot.plotLayout()->addElement(0, 0, title);
    Panel panels[2];
    const int panelCount = twoPanels ? 2 : 1;
    auto* margins = new QCPMarginGroup(&plot);
    for (int p = 0; p < panelCount; ++p) {
        Panel& panel = panels[p];
        panel.rect = new QCPAxisRect(&plot);
        plot.plotLayout()->addElement(p + 1, 0, panel.rect);
        panel.rect->setMarginGroup(QCP::msLeft | QCP::msRight, margins);
        // The legend stands beside its panel, at its top: inside it, it would cover curves (a
        // sweep's end, the peaks) and, grown long, the panel below.
        auto* side = new QCPLayoutGrid;
        plot.plotLayout()->addElement(p + 1, 1, side);
        // Room for the box's right edge, which the window's border would cut off.
        side->setMargins(QMargins(0, 0, 6, 0));
        panel.legend = new QCPLegend;
        side->addElement(0, 0, panel.legend);
        side->addElement(1, 0, new QCPLayoutElement(&plot));
        side->setRowStretchFactor(0, 0.001);
        panel.legend->setLayer(QStringLiteral("legend"));
        panel.legend->setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        for (QCPAxis* axis : panel.rect->axes())
            axis->setTickLabelFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    }

    // Columns go to their panel; both parts of one variable and sweep value share a colour.
    QStringList colourKeys;
    QVector<int> colourOf;
    for (const GraphCurve& curve : data.curves) {
        const CurveName name = splitName(curve.name, swept);
        const bool second = twoPanels && (name.part == QLatin1String("Ph") || name.part == QLatin1String("Im"));
        panels[second ? 1 : 0].curves.append(&curve);
        const QString key = name.variable + QLatin1Char('\n') + name.sweepValue;
        if (!colourKeys.contains(key)) colourKeys.append(key);
        colourOf.append(int(colourKeys.indexOf(key)));
    }

    const QString scaleLabel =
        data.scaleUnit.isEmpty() ? data.scaleName : QStringLiteral("%1 [%2]").arg(data.scaleName, data.scaleUnit);
    const int form = complexFormOf(data);
    for (int p = 0; p < panelCount; ++p) {
        Panel& panel = panels[p];
        QCPAxis* x = panel.rect->axis(QCPAxis::atBottom);
        QCPAxis* y = panel.rect->axis(QCPAxis::atLeft);
        x->setLabel(scaleLabel);
        QString quantity;
        if (twoPanels)
            quantity = form == 2 ? (p == 0 ? QStringLiteral("Magnitude") : QStringLiteral("Phase"))
                                 : (p == 0 ? QStringLiteral("Real part") : QStringLiteral("Imaginary part"));
        else if (panel.curves.size() == 1)
            quantity = splitName(panel.curves.first()->name, swept).variable;
        else
            quantity = QStringLiteral("Value");
        y->setLabel(quantity + unitText(panel.curves));
        if (layout == GraphLayout::Frequency && allPositive(panel.curves, true)) logarithmic(x);
        // Magnitudes near a resonance span decades.
        if (twoPanels && p == 0 && form == 2 && allPositive(panel.curves, false)) logarithmic(y);
    }
    if (twoPanels)
        QObject::connect(panels[0].rect->axis(QCPAxis::atBottom),
                         qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
                         panels[1].rect->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::setRange));
    if (twoPanels)
        QObject::connect(panels[1].rect->axis(QCPAxis::atBottom),
                         qOverload<const QCPRange&>(&QCPAxis::rangeChanged),
                         panels[0].rect->axis(QCPAxis::atBottom), qOverload<const QCPRange&>(&QCPAxis::setRange));

    // The legends' column takes the room they need, the panels the rest.
    plot.plotLayout()->setColumnStretchFactor(1, 0.001);
    for (int c = 0; c < data.curves.size(); ++c) {
        const GraphCurve& curve = data.curves.at(c);
        const CurveName name = splitName(curve.name, swept);
        const bool second = twoPanels && (name.part == QLatin1String("Ph") || name.part == QLatin1String("Im"));
        Panel& panel = panels[second ? 1 : 0];
        QCPGraph* graph = plot.addGraph(panel.rect->axis(QCPAxis::atBottom), panel.rect->axis(QCPAxis::atLeft));
        graph->setData(curve.x, curve.y);
        const QColor colour = curveColours().at(colourOf.at(c) % curveColours().size());
        graph->setPen(QPen(colour, 2));
        QString label = twoPanels ? name.variable : curve.name;
        if (swept) label = QStringLiteral("%1, %2=%3").arg(twoPanels ? name.variable : splitName(curve.name, true).variable, sweepName, name.sweepValue);
        graph->setName(label);
        graph->addToLegend(panel.legend);

        // The peaks of this column, marked and labelled with their Q values.
        QVector<double> px, py;
        for (const GraphPeak& peak : data.peaks)
            if (peak.column == curve.name) {
                // On the curve itself: in the real/imaginary form the peak's magnitude is no value
                // of the curve it names.
                const double y = curveValueAt(curve, peak.x);
                px.append(peak.x);
                py.append(y);
                auto* text = new QCPItemText(&plot);
                text->setClipAxisRect(panel.rect);
                text->position->setAxes(panel.rect->axis(QCPAxis::atBottom), panel.rect->axis(QCPAxis::atLeft));
                text->position->setCoords(peak.x, y);
                text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
                text->setPadding(QMargins(0, 0, 0, 6));
                text->setText(peakLabel(peak, curve));
                text->setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
                text->setColor(colour);
            }
        if (!px.isEmpty()) {
            QCPGraph* marks = plot.addGraph(panel.rect->axis(QCPAxis::atBottom), panel.rect->axis(QCPAxis::atLeft));
            marks->setData(px, py);
            marks->setLineStyle(QCPGraph::lsNone);
            marks->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, colour, 8));
        }
    }
    for (Panel& panel : panels) {
        if (!panel.rect) continue;
        for (QCPAxis* axis : {panel.rect->axis(QCPAxis::atBottom), panel.rect->axis(QCPAxis::atLeft)}) {
            bool found = false;
            QCPRange range;
            for (QCPAbstractPlottable* plottable : panel.rect->plottables()) {
                bool ok = false;
                const QCPRange part = axis->orientation() == Qt::Horizontal
                                          ? plottable->getKeyRange(ok, QCP::sdBoth)
                                          : plottable->getValueRange(ok, QCP::sdBoth);
                if (!ok) continue;
                if (axis->scaleType() == QCPAxis::stLogarithmic && !(part.lower > 0)) continue;
                range = found ? QCPRange(std::min(range.lower, part.lower), std::max(range.upper, part.upper)) : part;
                found = true;
            }
            if (!found) continue;
            // Values get room above for the peak labels and a little below.
            const bool value = axis->orientation() == Qt::Vertical;
            if (axis->scaleType() == QCPAxis::stLogarithmic) {
                const double decades = std::log10(range.upper / range.lower);
                const double spread = decades > 0 ? decades : 0.3;
                if (value) range = QCPRange(range.lower / std::pow(10, 0.05 * spread),
                                            range.upper * std::pow(10, 0.15 * spread));
            } else {
                if (range.size() <= 0) range = QCPRange(range.lower - 1, range.upper + 1);
                if (value) range = QCPRange(range.lower - 0.05 * range.size(), range.upper + 0.12 * range.size());
            }
            axis->setRange(range);
        }
        panel.rect->setRangeDrag(Qt::Horizontal | Qt::Vertical);
        panel.rect->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    }
    plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
}
