#include "common/whole_file_save.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

bool saveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write, bool* opened,
                   bool binary, QString* reason) {
    auto failed = [reason](const QFileDevice& file) {
        if (reason) *reason = file.error() == QFileDevice::NoError ? QString() : file.errorString();
        return false;
    };
    const QIODevice::OpenMode mode =
        binary ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Text;
    // A device or a pipe has no old content to keep, and renaming over it would replace the
    // device itself: such a target is written directly.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(path);
        const bool open = file.open(mode);
        if (opened) *opened = open;
        if (!open) return failed(file);
        const bool written = write(file) && file.flush();
        if (!written || file.error() != QFileDevice::NoError) return failed(file);
        file.close();
        return true;
    }
    QSaveFile file(path);
    const bool open = file.open(mode);
    if (opened) *opened = open;
    if (!open) return failed(file);
    // The buffered bytes are written here: commit() would rename the file in place even when
    // writing them failed (a full disk), so the failure is caught before.
    if (!write(file) || !file.flush()) {
        failed(file);
        file.cancelWriting();
        return false;
    }
    return file.commit() || failed(file);
}

bool saveBytesWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    // A full disk takes part of a large write without an error; the write of the rest fails and
    // tells why.
    auto writeAll = [&](QIODevice& file) {
        for (qint64 done = 0; done < bytes.size();) {
            const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
            if (written <= 0) return false;
            done += written;
        }
        return true;
    };
    return saveFileWhole(path, writeAll, nullptr, true, reason);
}

bool saveTextWhole(const QString& path, const QString& text) {
    return saveFileWhole(path, [&](QIODevice& device) {
        QTextStream stream(&device);
        stream << text;
        stream.flush();
        return stream.status() == QTextStream::Ok;
    });
}
