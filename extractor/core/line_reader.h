#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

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
    // False at the end of the file, and at a line longer than maxLineBytes, which sets fault().
    bool next(QString& line) {
        while (!file_.atEnd()) {
            ++number_;
            // readLine takes one byte less than it is given.
            const QByteArray bytes = file_.readLine(maxLineBytes + 2);
            if (bytes.size() - bytes.endsWith('\n') > maxLineBytes) {
                QString start = QString::fromLocal8Bit(bytes.left(160)).left(40);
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
    // Empty unless a line was too long to read.
    const QString& fault() const { return fault_; }

private:
    QString path_;
    QFile file_;
    int number_ = 0;
    QString fault_;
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
