#include "design/model/text_helpers.h"

#include <gtest/gtest.h>

namespace {

std::vector<double> reals(const Ary1d<double>& a) {
    return std::vector<double>(a.data(), a.data() + a.size());
}

std::vector<int> ints(const Ary1d<int>& a) {
    return std::vector<int>(a.data(), a.data() + a.size());
}

TEST(TextHelpers, ParseRealListStopsAtTheFirstBadField) {
    struct Case {
        const char* text;
        QChar separator;
        int result;
        std::vector<double> values;
    };
    const Case cases[] = {
        {"1.5,2,abc,4", QLatin1Char(','), 3, {1.5, 2}},
        {"1e-3;2;3 ", QLatin1Char(';'), 0, {1e-3, 2, 3}},
        {"", QLatin1Char(','), 0, {}},
        {"x", QLatin1Char(','), 1, {}},
        {"1,,2", QLatin1Char(','), 2, {1}},
    };
    for (const Case& c : cases) {
        Ary1d<double> values;
        values.append(99);
        EXPECT_EQ(parseRealList(QString::fromLatin1(c.text), values, c.separator), c.result)
            << c.text;
        EXPECT_EQ(reals(values), c.values) << c.text;
    }
}

TEST(TextHelpers, ParseTriples) {
    int a = -1, b = -1, c = -1;
    parseIntTriple(QStringLiteral("3,7,12\" tail"), a, b, c);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({3, 7, 12}));
    parseIntTriple(QStringLiteral("3,x"), a, b, c);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({3, 0, 0}));
    double x = -1, y = -1, z = -1;
    parseRealTriple(QStringLiteral("1.5, -2e-3,  7.25  "), x, y, z);
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_DOUBLE_EQ(y, -2e-3);
    EXPECT_DOUBLE_EQ(z, 7.25);
}

TEST(TextHelpers, ParseQuotedIntList) {
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"\"1,2,3\"", {1, 2, 3}},
        {"4,5", {4, 5}},
        {"\"x\",\"9\"", {0}},
        {"  ab\"7,8\"cd", {7, 8}},
    };
    for (const Case& c : cases) {
        Ary1d<int> values;
        values.append(42);
        parseQuotedIntList(QString::fromLatin1(c.text), values);
        EXPECT_EQ(ints(values), c.values) << c.text;
    }
}

TEST(TextHelpers, TextToRealReportsFailure) {
    double value = -1;
    EXPECT_EQ(textToReal(QStringLiteral("1e-3"), value), 0);
    EXPECT_DOUBLE_EQ(value, 0.001);
    EXPECT_EQ(textToReal(QStringLiteral("1e-3x"), value), 1);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(textToReal(QStringLiteral("-12.5"), value), 0);
    EXPECT_DOUBLE_EQ(value, -12.5);
}

TEST(TextHelpers, SplitKeepsEmptyFields) {
    QStringList fields{QStringLiteral("old")};
    splitText(QStringLiteral("a,,b,"), QLatin1Char(','), fields);
    EXPECT_EQ(fields, (QStringList{"a", "", "b", ""}));
    splitText(QByteArray("x;y"), ';', fields);
    EXPECT_EQ(fields, (QStringList{"x", "y"}));
}

TEST(TextHelpers, SkipBlanks) {
    const char* text = " \t x ";
    skipBlanks(text);
    EXPECT_STREQ(text, "x ");
    const char* empty = "";
    const char* before = empty;
    skipBlanks(empty);
    EXPECT_EQ(empty, before);
    const char* null = nullptr;
    skipBlanks(null);
    EXPECT_EQ(null, nullptr);
}

TEST(TextHelpers, RawDataTypeOfLabel) {
    EXPECT_EQ(rawDataTypeOfLabel(QStringLiteral("VPX(node 3)")), 9);
    EXPECT_EQ(rawDataTypeOfLabel(QStringLiteral("X(node 1)")), 0);
    EXPECT_EQ(rawDataTypeOfLabel(QStringLiteral("I(V1)")), 13);
    EXPECT_EQ(rawDataTypeOfLabel(QStringLiteral("(node 3)")), -1);
    EXPECT_EQ(rawDataTypeOfLabel(QStringLiteral("Q(node 3)")), -1);
    EXPECT_EQ(rawDataTypeOfLabel(QStringLiteral("VPX")), -1);
    EXPECT_EQ(rawDataTypeOfLabel(QString()), -1);
}

std::int64_t g_ticks = 0;
std::int64_t g_wall = 0;
std::int64_t fakeTicks() {
    return g_ticks;
}
std::int64_t fakeWall() {
    return g_wall;
}

TEST(StopWatch, MeasuresMillisecondTicks) {
    g_ticks = 1000;
    g_wall = 50;
    StopWatch watch(fakeTicks, fakeWall);
    EXPECT_EQ(watch.mode(), StopWatch::kTicks);
    EXPECT_EQ(watch.elapsed(), 0.0);
    watch.start();
    g_ticks = 3500;
    g_wall = 52;
    watch.stop();
    EXPECT_EQ(watch.mode(), StopWatch::kTicks);
    EXPECT_DOUBLE_EQ(watch.elapsed(), 2.5);
}

TEST(StopWatch, FailingClockFallsBackToWallSeconds) {
    g_ticks = -1;
    g_wall = 100;
    StopWatch watch(fakeTicks, fakeWall);
    watch.start();
    EXPECT_EQ(watch.mode(), StopWatch::kWallTime);
    g_wall = 103;
    watch.stop();
    EXPECT_DOUBLE_EQ(watch.elapsed(), 3.0);

    g_ticks = 0;
    g_wall = 10;
    StopWatch late(fakeTicks, fakeWall);
    late.start();
    g_ticks = -1;
    g_wall = 17;
    late.stop();
    EXPECT_EQ(late.mode(), StopWatch::kWallTime);
    EXPECT_DOUBLE_EQ(late.elapsed(), 7.0);
}

TEST(StopWatch, DefaultClocksMeasureElapsedTime) {
    StopWatch watch;
    watch.start();
    watch.stop();
    EXPECT_EQ(watch.mode(), StopWatch::kTicks);
    EXPECT_GE(watch.elapsed(), 0.0);
    EXPECT_LT(watch.elapsed(), 5.0);
}

} // namespace
