#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace dravik {

// The line grammar shared by the project and result files: trimmed lines, empty and "*" lines
// skipped, physical lines counted from 1.
class LineReader {
public:
    explicit LineReader(const QString& path) : file_(path) {}
    bool open() { return file_.open(QIODevice::ReadOnly | QIODevice::Text); }
    bool next(QString& line) {
        while (!file_.atEnd()) {
            ++number_;
            line = QString::fromLocal8Bit(file_.readLine()).trimmed();
            if (!line.isEmpty() && !line.startsWith('*')) return true;
        }
        return false;
    }
    int lineNumber() const { return number_; }

private:
    QFile file_;
    int number_ = 0;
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
