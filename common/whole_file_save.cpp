#include "common/whole_file_save.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

bool saveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write, bool* opened,
                   bool binary) {
    const QIODevice::OpenMode mode =
        binary ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Text;
    // A device or a pipe has no old content to keep, and renaming over it would replace the
    // device itself: such a target is written directly.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(path);
        const bool open = file.open(mode);
        if (opened) *opened = open;
        if (!open) return false;
        const bool written = write(file) && file.flush();
        file.close();
        return written && file.error() == QFileDevice::NoError;
    }
    QSaveFile file(path);
    const bool open = file.open(mode);
    if (opened) *opened = open;
    if (!open) return false;
    // The buffered bytes are written here: commit() would rename the file in place even when
    // writing them failed (a full disk), so the failure is caught before.
    if (!write(file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool saveBytesWhole(const QString& path, const QByteArray& bytes) {
    return saveFileWhole(
        path, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); }, nullptr, true);
}

bool saveTextWhole(const QString& path, const QString& text) {
    return saveFileWhole(path, [&](QIODevice& device) {
        QTextStream stream(&device);
        stream << text;
        stream.flush();
        return stream.status() == QTextStream::Ok;
    });
}
