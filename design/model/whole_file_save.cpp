#include "design/model/whole_file_save.h"

#include <QSaveFile>
#include <QTextStream>

bool saveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write, bool* opened,
                   bool binary) {
    QSaveFile file(path);
    const QIODevice::OpenMode mode =
        binary ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Text;
    const bool open = file.open(mode);
    if (opened) *opened = open;
    if (!open) return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    // commit() refuses when any write failed, and flushes the data to the disk before renaming.
    return file.commit();
}

bool saveTextWhole(const QString& path, const QString& text) {
    return saveFileWhole(path, [&](QIODevice& device) {
        QTextStream stream(&device);
        stream << text;
        stream.flush();
        return stream.status() == QTextStream::Ok;
    });
}
