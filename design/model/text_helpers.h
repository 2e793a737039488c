#pragma once

#include "design/model/ary1d.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

// Measures the duration of a simulator run. Mode 1 counts a millisecond clock of elapsed time;
// when that clock reports failure (a negative reading) the watch falls back to mode 2, whole
// seconds of wall time.
class StopWatch {
public:
    // Millisecond ticks of an elapsed-time clock; negative on failure.
    using TickClock = std::int64_t (*)();
    // Wall time in seconds.
    using WallClock = std::int64_t (*)();

    static constexpr int kTicks = 1;
    static constexpr int kWallTime = 2;

    StopWatch();
    // For callers that bring their own clocks.
    StopWatch(TickClock ticks, WallClock wall);
    virtual ~StopWatch() = default;

    void start();
    void stop();

    int mode() const { return m_mode; }
    // Seconds measured by the last stop(); 0 before it.
    double elapsed() const { return m_elapsed; }

private:
    int m_mode = kTicks;
    std::int64_t m_startTicks = 0;
    std::int64_t m_startTime = 0;
    double m_elapsed = 0.0;
    TickClock m_ticks;
    WallClock m_wall;
};

// Moves the cursor past blanks and tabs; a null cursor stays null.
void skipBlanks(const char*& cursor);

// "a,b,c\"...": the integers before the first comma, between the two commas, and between the
// second comma and the next double quote (or the end). A missing or unreadable field gives 0.
void parseIntTriple(const QString& text, int& a, int& b, int& c);

// "a,b,rest": the reals before the first and second comma, and the rest of the text, trimmed. A
// missing or unreadable field gives 0.
void parseRealTriple(const QString& text, double& a, double& b, double& c);

// 0 when the text is a number (fixed or exponent notation), 1 when not; value gets the number, or
// 0 for an invalid text.
int textToReal(const QString& text, double& value);

// The integers of "\"1,2,3\"" (or of 1,2,3 without quotes): the part between the first two double
// quotes when there is one, split at commas; an unreadable piece gives 0. The list is emptied
// first.
void parseQuotedIntList(const QString& text, Ary1d<int>& values);

// The fields between separators as reals, left to right (the last field trimmed). Returns 0 when
// every field was a number, else the 1-based position of the first field that was not; the fields
// before it are already appended. The list is emptied first; an empty text gives 0.
int parseRealList(const QString& text, Ary1d<double>& values, QChar separator);

// The fields of the text split at the separator, empty fields included; the list is emptied first.
void splitText(const QString& text, QChar separator, QStringList& fields);
// The same for 8-bit text in the local encoding.
void splitText(const QByteArray& text, char separator, QStringList& fields);

// The raw data type whose short name stands before the first "(" of a graph-data label
// ("VPX(node 3)" gives 9); -1 for an empty text, a text without "(" after at least one character,
// or a name that is no short name.
int rawDataTypeOfLabel(const QString& label);

// textToReal through a pointer: 0 when the text converted (C locale), 1 when not.
int textToDouble(const QString& text, double* out);

// Empties out, then converts the fields of line between separators (blanks and the line end
// trimmed; a separator at the very end adds no field). 0 when every field converted, else the
// 1-based position of the first that did not; out then holds the fields before it.
int numbersOfLine(const QString& line, Ary1d<double>& out, char separator);

// Empties out and appends the parts of text between separators unchanged, empty parts included.
void splitFields(const QString& text, Ary1d<QString>& out, char separator);
