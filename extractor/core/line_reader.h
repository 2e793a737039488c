#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace dravik {

// The longest line the files may hold, its end not counted, as the scripts read them: a longer
// line is refused before it is read whole (a line of 1 GB would take 3 GB as text).
inline constexpr qint64 maxLineBytes = qint64(1) << 20;

// The line grammar shared by the project and result files: trimmed lines, empty and "*" lines
// skipped, physical lines counted from 1.
class LineReader {
public:
    explicit LineReader(const QString& path) : path_(path), file_(path) {}
    bool open() { return file_.open(QIODevice::ReadOnly | QIODevice::Text); }
    // False at the end of the file, and at a line longer than maxLineBytes or one that cannot be
    // read, either of which sets fault().
    bool next(QString& line) {
        // One buffer for every line: a buffer of the bound made per line (as readLine(qint64)
        // makes it) costs a mapping of a mebibyte each, some 20 us a line.
        if (buffer_.isEmpty()) buffer_.resize(maxLineBytes + 2);
        while (!file_.atEnd()) {
            ++number_;
            // readLine takes one byte less than it is given, and ends the text with a NUL.
            const qint64 read = file_.readLine(buffer_.data(), buffer_.size());
            if (read < 0) {
                fault_ = QString("%1: L.%2: %3").arg(path_).arg(number_).arg(file_.errorString());
                return false;
            }
            const QByteArrayView bytes(buffer_.constData(), read);
            if (bytes.size() - bytes.endsWith('\n') > maxLineBytes) {
                QString start =
                    QString::fromLocal8Bit(bytes.first(std::min<qsizetype>(160, bytes.size())))
                        .left(40);
                // A NUL would end the message where it is printed.
                for (QChar& c : start)
                    if (c.category() == QChar::Other_Control) c = u'?';
                fault_ = QString("%1: L.%2: the line is longer than %3 bytes: \"%4...\".")
                             .arg(path_)
                             .arg(number_)
                             .arg(maxLineBytes)
                             .arg(start);
                return false;
            }
            line = QString::fromLocal8Bit(bytes).trimmed();
            if (!line.isEmpty() && !line.startsWith('*')) return true;
        }
        return false;
    }
    int lineNumber() const { return number_; }
    // Empty unless a line was too long to read or could not be read.
    const QString& fault() const { return fault_; }

private:
    QString path_;
    QFile file_;
    int number_ = 0;
    QString fault_;
    QByteArray buffer_;
};

inline QStringList splitFields(const QString& line) {
    return line.split(',');
}

inline bool isInt(const QString& text, int* value = nullptr) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (value) *value = v;
    return ok;
}

inline bool isReal(const QString& text, double* value = nullptr) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (value) *value = v;
    return ok;
}

} // namespace dravik
