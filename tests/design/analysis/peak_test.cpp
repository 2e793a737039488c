/*
 * Checks smoothing weights, peak search, Q values and CSV column reading on inputs small enough to
 * work out by hand. Each test builds its own arrays or temporary file, so the tests share no state
 * and can run in any order. The peak and CSV functions report success as 0 and failure as 1, and
 * hand their results back through array arguments.
 */
#include "design/analysis/peak_detection.h"
#include "design/analysis/sg_smoothing.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Ary1d<double> values(std::initializer_list<double> list) {
    Ary1d<double> result;
    for (double v : list)
        result.append(v);
    return result;
}

TEST(Smoothing, order_zero_uses_the_difference_tables) {
    const Ary1d<double> y = values({0, 1, 4, 9});
    const SGsmoothing smoother(1, 0, 0.5);
    // With a step of 0.5 the ends use one-sided differences, (1 - 0) / 0.5 = 2 and (9 - 4) / 0.5 =
    // 10; inner points use both neighbours, (4 - 0) / 1 = 4.
    const double slopes[] = {2, 4, 8, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(smoother.calcF(y, i), y.at(i));
        EXPECT_DOUBLE_EQ(smoother.calcDf(y, i), slopes[i]) << i;
    }
    EXPECT_EQ(smoother.calcF(y, 4), -1);
    EXPECT_EQ(SGsmoothing(3, 0, 1).halfWidth(), 2);
}

TEST(Smoothing, gram_weights_match_the_published_tables) {
    const double smooth5[] = {-3.0 / 35, 12.0 / 35, 17.0 / 35, 12.0 / 35, -3.0 / 35};
    const double slope5[] = {-0.2, -0.1, 0, 0.1, 0.2};
    for (int r = 0; r < 5; ++r) {
        EXPECT_NEAR(SGsmoothing::weight(r - 2, 0, 2, 2, 0), smooth5[r], 1e-12);
        EXPECT_NEAR(SGsmoothing::weight(r - 2, 0, 2, 2, 1), slope5[r], 1e-12);
    }
    const double smooth7[] = {-2.0 / 21, 1.0 / 7, 2.0 / 7, 1.0 / 3, 2.0 / 7, 1.0 / 7, -2.0 / 21};
    for (int r = 0; r < 7; ++r)
        EXPECT_NEAR(SGsmoothing::weight(r - 3, 0, 3, 2, 0), smooth7[r], 1e-12);

    Ary1d<double> line;
    for (int i = 0; i < 9; ++i)
        line.append(3 + 2 * i);
    const SGsmoothing linear(2, 1, 1);
    // The loop includes the ends, where a window of two points on either side does not fit; a
    // first-order fit must still return the line exactly.
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(linear.calcF(line, i), line.at(i), 1e-12);
        EXPECT_NEAR(linear.calcDf(line, i), 2, 1e-12);
    }
}

TEST(Peaks, the_worked_example_keeps_the_main_peak_and_its_q) {
    Ary1d<double> x, y = values({0, 1, 5, 1, 0, 0.2, 0.3, 0.2, 0});
    for (int i = 0; i < 9; ++i)
        x.append(i);
    Ary1d<int> peaks;
    ASSERT_EQ(getPeak(x, y, peaks, 0, 1, 0.1, 0, false), 0);
    ASSERT_EQ(peaks.size(), 1);
    EXPECT_EQ(peaks.at(0), 2);
    Ary1d<double> q;
    // The level is 5 / sqrt(2) = 3.5355. Interpolation crosses it at x = 1.6339 and 2.3661, so Q =
    // 2 / 0.7322 = 2.7314.
    ASSERT_EQ(peakQValues(x, y, peaks, q, false), 0);
    EXPECT_NEAR(q.at(0), 2.73137, 1e-5);
}

TEST(Peaks, edge_cases_of_the_scan) {
    Ary1d<double> x, rising = values({0, 1, 2, 3, 4});
    for (int i = 0; i < 5; ++i)
        x.append(i);
    Ary1d<int> peaks;
    EXPECT_EQ(getPeak(x, rising, peaks, 0, 1, 0.1, 0, false), 1);
    Ary1d<double> flat = values({0, 3, 5, 5, 3});
    ASSERT_EQ(getPeak(x, flat, peaks, 0, 1, 0.1, 0, false), 0);
    EXPECT_EQ(peaks.at(0), 2);
    // The sixth argument is refused at 0 and at 1.5, while 1 itself is accepted.
    EXPECT_EQ(getPeak(x, flat, peaks, 0, 1, 0, 0, false), 1);
    EXPECT_EQ(getPeak(x, flat, peaks, 0, 1, 1.5, 0, false), 1);
    EXPECT_EQ(getPeak(x, flat, peaks, 0, 1, 1, 0, false), 0);
    Ary1d<double> valley = values({5, 2, 0, 2, 5});
    ASSERT_EQ(getPeak(x, valley, peaks, 0, 1, 0.1, 1, false), 0);
    EXPECT_EQ(peaks.at(0), 2);
    Ary1d<double> q;
    Ary1d<double> shoulder = values({4, 4.5, 5, 1, 0});
    Ary1d<int> one;
    one.append(2);
    // The left side falls only to 4, above 5 / sqrt(2), so there is no left crossing and Q is
    // marked -1.
    EXPECT_EQ(peakQValues(x, shoulder, one, q, false), 1);
    EXPECT_EQ(q.at(0), -1);
}

TEST(Peaks, csv_columns_skip_text_lines_and_report_bad_numbers) {
    QTemporaryDir dir;
    const QString path = dir.filePath("g.csv");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("AC Analysis\n\nfrequency,\"Mag\"\n\"[Hz]\",\"[V]\"\n1,2,x\n-1,5\n3,4\n");
    }
    Ary1d<double> x, y;
    ASSERT_EQ(readCsvColumn(path, 1, x, y), 0);
    ASSERT_EQ(x.size(), 2);
    EXPECT_EQ(y.at(1), 4);
    EXPECT_EQ(readCsvColumn(path, 2, x, y), 1);
    EXPECT_EQ(readCsvColumn(dir.filePath("none.csv"), 1, x, y), 1);

    // Rows of the graph data of many curves are longer than 5120 characters.
    QByteArray wide = "AC Analysis\n\n";
    // Each row is 1 + 600 * 25 = 15001 characters; the last cell of row 3 holds 3 * 1000 + 600 =
    // 3600.
    for (int row = 1; row <= 3; ++row) {
        wide += QByteArray::number(row);
        for (int column = 1; column <= 600; ++column)
            wide += "," + QByteArray::number(row * 1000 + column) + ".000000000000000e+00";
        wide += "\n";
    }
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(wide);
    }
    ASSERT_EQ(readCsvColumn(path, 600, x, y), 0);
    ASSERT_EQ(x.size(), 3);
    EXPECT_EQ(x.at(2), 3);
    EXPECT_EQ(y.at(2), 3600);
}

} // namespace
