// Stand-in for the outside graph program. Called as
//   makeGraph <csv> <header lines> <layout numbers...>
// it draws every numeric column against the first one into <csv>.png and prints that path.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

// Reads the CSV into columns, scales each curve to its own value range and saves the picture. The
// path goes to standard output and messages go to standard error, so a caller can take the output
// as the result. The exit code is 0 on success and 2 on any failure reported here.
int main(int argc, char** argv) {
    // Drawing into an image needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: makeGraph <csv> <header lines> [layout numbers]\n");
        return 2;
    }
    QFile csv(args[1]);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "makeGraph: cannot read %s\n", qPrintable(args[1]));
        return 2;
    }
    const int header = args[2].toInt();
    QStringList names;
    std::vector<std::vector<double>> columns;
    for (int line = 1; !csv.atEnd(); ++line) {
        const QStringList cells = QString::fromLocal8Bit(csv.readLine()).trimmed().split(',');
        if (line == header) names = cells;
        if (line <= header + 1) continue;
        if (columns.size() < size_t(cells.size())) columns.resize(size_t(cells.size()));
        for (int c = 0; c < cells.size(); ++c) {
            bool ok = false;
            const double value = cells[c].toDouble(&ok);
            // A cell that is not a number becomes NaN, which later leaves a gap in the curve.
            columns[size_t(c)].push_back(ok ? value : std::numeric_limits<double>::quiet_NaN());
        }
    }
    if (columns.size() < 2 || columns[0].empty()) {
        std::fprintf(stderr, "makeGraph: %s holds no data rows\n", qPrintable(args[1]));
        return 2;
    }
    // Finds the finite limits of a column and makes sure they differ, since the drawing divides by
    // their distance. A constant column of 5 gets 4 to 6, and a column without finite values gets
    // -1 to 1.
    auto range = [](const std::vector<double>& v, double& low, double& high) {
        low = std::numeric_limits<double>::max();
        high = -low;
        for (double x : v)
            if (std::isfinite(x)) low = std::min(low, x), high = std::max(high, x);
        if (low > high) low = high = 0;
        if (low == high) low -= 1, high += 1;
    };
    const int width = 800, height = 500, margin = 50;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawRect(margin, margin, width - 2 * margin, height - 2 * margin);
    double x0, x1;
    range(columns[0], x0, x1);
    const QColor colours[] = {Qt::blue, Qt::red, Qt::darkGreen, Qt::magenta, Qt::darkCyan};
    for (size_t c = 1; c < columns.size(); ++c) {
        double y0, y1;
        range(columns[c], y0, y1);
        // Five colours are used in turn, so the sixth curve is blue again.
        painter.setPen(colours[(c - 1) % std::size(colours)]);
        QPointF previous;
        bool have = false;
        for (size_t i = 0; i < columns[c].size() && i < columns[0].size(); ++i) {
            // Forgetting the previous point breaks the line here, so no stroke bridges missing
            // values.
            if (!std::isfinite(columns[c][i]) || !std::isfinite(columns[0][i])) {
                have = false;
                continue;
            }
            // The frame is 700 by 400 pixels, and y is subtracted because image rows count
            // downwards: a point halfway through both ranges lands at 400, 250.
            const QPointF point(margin + (columns[0][i] - x0) / (x1 - x0) * (width - 2 * margin),
                                height - margin - (columns[c][i] - y0) / (y1 - y0) *
                                                      (height - 2 * margin));
            if (have) painter.drawLine(previous, point);
            previous = point;
            have = true;
        }
        // value() gives an empty label when a column has no name.
        painter.drawText(margin + 10, margin + 15 * int(c), names.value(int(c)).remove('"'));
    }
    // Painting has to end before the image is saved.
    painter.end();
    const QString png = args[1] + ".png";
    if (!image.save(png)) {
        std::fprintf(stderr, "makeGraph: cannot write %s\n", qPrintable(png));
        return 2;
    }
    std::printf("%s\n", qPrintable(png));
    return 0;
}
