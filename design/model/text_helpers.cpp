/*
 * Reads numbers and fields out of text and times simulator runs. The parsers come in two manners:
 * the triple and quoted-list readers turn an unreadable field into 0 and carry on, while the
 * real-list and line readers stop there and report its 1-based position. The stop watch takes its
 * clocks as function pointers and changes from ticks to wall time for good once a tick reading is
 * negative.
 */
#include "design/model/text_helpers.h"

#include "design/model/enum_names.h"

#include <QDateTime>

#include <chrono>

namespace {

std::int64_t steadyMilliseconds() {
    using namespace std::chrono;
    // A steady clock is not moved by changes to the system time, so differences between two
    // readings are real durations.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t wallSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

int toIntOrZero(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

double toRealOrZero(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

StopWatch::StopWatch() : StopWatch(steadyMilliseconds, wallSeconds) {}

// Both pointers are called without a check, so neither may be null.
StopWatch::StopWatch(TickClock ticks, WallClock wall) : m_ticks(ticks), m_wall(wall) {}

void StopWatch::start() {
    m_elapsed = 0.0;
    // Wall time is recorded in tick mode too, so that stop() can still fall back when the tick
    // clock first fails at the end of the run.
    m_startTime = m_wall();
    if (m_mode == kTicks) {
        m_startTicks = m_ticks();
        if (m_startTicks < 0) m_mode = kWallTime;
    }
}

void StopWatch::stop() {
    m_elapsed = 0.0;
    const std::int64_t ticks = m_ticks();
    if (ticks < 0) m_mode = kWallTime;
    const std::int64_t now = m_wall();
    // Ticks are milliseconds: a start at 1000 and a stop at 3500 give 2.5 seconds. The wall clock
    // gives whole seconds.
    if (m_mode == kTicks)
        m_elapsed = static_cast<double>(ticks - m_startTicks) / 1000.0;
    else
        m_elapsed = static_cast<double>(now - m_startTime);
}

void skipBlanks(const char*& cursor) {
    if (!cursor) return;
    // The terminating zero is neither blank nor tab, so the loop ends within the string; it also
    // stops at a line end.
    while (*cursor == ' ' || *cursor == '\t')
        ++cursor;
}

void parseIntTriple(const QString& text, int& a, int& b, int& c) {
    a = b = c = 0;
    const int first = text.indexOf(QLatin1Char(','));
    if (first < 0) {
        a = toIntOrZero(text);
        return;
    }
    a = toIntOrZero(text.left(first));
    const int second = text.indexOf(QLatin1Char(','), first + 1);
    if (second < 0) {
        b = toIntOrZero(text.mid(first + 1));
        return;
    }
    b = toIntOrZero(text.mid(first + 1, second - first - 1));
    // For the text 1,2,3"x the second comma is at 3 and the quote at 5, so one character, the 3,
    // is taken.
    const int quote = text.indexOf(QLatin1Char('"'), second + 1);
    c = toIntOrZero(quote < 0 ? text.mid(second + 1) : text.mid(second + 1, quote - second - 1));
}

void parseRealTriple(const QString& text, double& a, double& b, double& c) {
    a = b = c = 0.0;
    const int first = text.indexOf(QLatin1Char(','));
    if (first < 0) {
        a = toRealOrZero(text);
        return;
    }
    a = toRealOrZero(text.left(first));
    const int second = text.indexOf(QLatin1Char(','), first + 1);
    if (second < 0) {
        b = toRealOrZero(text.mid(first + 1));
        return;
    }
    b = toRealOrZero(text.mid(first + 1, second - first - 1));
    // The last field runs to the end of the text, so a further comma makes it unreadable: 1,2,3,4
    // gives 1, 2 and 0.
    c = toRealOrZero(text.mid(second + 1));
}

int textToReal(const QString& text, double& value) {
    bool ok = false;
    value = text.toDouble(&ok);
    return ok ? 0 : 1;
}

void parseQuotedIntList(const QString& text, Ary1d<int>& values) {
    values.setSize(0);
    QString body = text.trimmed();
    const int open = body.indexOf(QLatin1Char('"'));
    if (open >= 0) {
        body = body.mid(open + 1);
        const int close = body.indexOf(QLatin1Char('"'));
        if (close >= 0) body.truncate(close);
    }
    // Splitting an empty body still yields one empty piece, so an empty text gives a list holding
    // a single 0. An opening quote without a closing one takes the rest of the text.
    const QStringList pieces = body.split(QLatin1Char(','));
    for (const QString& piece : pieces)
        values.append(toIntOrZero(piece));
}

int parseRealList(const QString& text, Ary1d<double>& values, QChar separator) {
    values.setSize(0);
    if (text.isEmpty()) return 0;
    const QStringList fields = text.split(separator);
    for (int i = 0; i < fields.size(); ++i) {
        // A separator at the very end leaves an empty last field, which counts as unreadable: 1,2,
        // returns 3 with 1 and 2 in the list.
        const QString field = i == fields.size() - 1 ? fields[i].trimmed() : fields[i];
        bool ok = false;
        const double value = field.toDouble(&ok);
        if (!ok) return i + 1;
        values.append(value);
    }
    return 0;
}

void splitText(const QString& text, QChar separator, QStringList& fields) {
    fields = text.split(separator, Qt::KeepEmptyParts);
}

void splitText(const QByteArray& text, char separator, QStringList& fields) {
    splitText(QString::fromLocal8Bit(text), QChar::fromLatin1(separator), fields);
}

int rawDataTypeOfLabel(const QString& label) {
    const int open = label.indexOf(QLatin1Char('('));
    // Covers both a label without a bracket (-1) and one that starts with it (0).
    if (open < 1) return -1;
    const QString name = label.left(open);
    for (int code = 0; code < RawDataType::COUNT; ++code)
        if (rawDataTypeName(code) == name) return code;
    return -1;
}

int textToDouble(const QString& text, double* out) {
    double value = 0;
    const int failed = textToReal(text, value);
    if (out) *out = value;
    return failed;
}

int numbersOfLine(const QString& line, Ary1d<double>& out, char separator) {
    out.setSize(0);
    QStringList fields = line.split(QLatin1Char(separator));
    // Only one trailing empty field is dropped, and never the sole field: an empty line therefore
    // returns 1, where parseRealList() returns 0.
    if (fields.size() > 1 && fields.last().trimmed().isEmpty()) fields.removeLast();
    for (int i = 0; i < fields.size(); ++i) {
        double value = 0;
        if (textToDouble(fields[i].trimmed(), &value) != 0) return i + 1;
        out.append(value);
    }
    return 0;
}

void splitFields(const QString& text, Ary1d<QString>& out, char separator) {
    out.setSize(0);
    for (const QString& part : text.split(QLatin1Char(separator)))
        out.append(part);
}
