#pragma once

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

// A C stream that closes itself; the raw and graph files are read line by line with fgets.
struct StdioFileCloser {
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// Null when the file does not open; the path is given in the file system's encoding.
inline StdioFile openStdioFile(const QString& path, const char* mode) {
    return StdioFile(std::fopen(QFile::encodeName(path).constData(), mode));
}

// A C stream onto a temporary file beside `path` that takes the place of the file at `path` only
// on commit(), so that a write cut short never leaves a truncated file where a whole one stood.
class StdioSaveFile {
public:
    explicit StdioSaveFile(const QString& path) : m_file(path) {
        // A device or a pipe is written directly: renaming over it would replace the device.
        const QFileInfo target(path);
        if (target.exists() && !target.isFile()) {
            m_direct = true;
            m_stream = openStdioFile(path, "w");
            return;
        }
        if (!m_file.open(QIODevice::WriteOnly)) {
            m_failure = m_file.errorString();
            return;
        }
        const int descriptor = ::dup(m_file.handle());
        if (descriptor >= 0) m_stream.reset(::fdopen(descriptor, "w"));
        if (!m_stream) m_failure = QString::fromLocal8Bit(std::strerror(errno));
        if (!m_stream && descriptor >= 0) ::close(descriptor);
    }
    StdioSaveFile(const StdioSaveFile&) = delete;
    StdioSaveFile& operator=(const StdioSaveFile&) = delete;

    explicit operator bool() const { return m_stream != nullptr; }
    std::FILE* get() const { return m_stream.get(); }

    // True when every byte reached the disk and the file took its place.
    bool commit() {
        if (!m_stream) return false;
        // errno of the first refused write is kept by the stream's error flag only: it is read
        // before anything else can change it.
        errno = 0;
        const bool written = std::fflush(m_stream.get()) == 0 && !std::ferror(m_stream.get());
        const int writeError = errno;
        const bool closed = std::fclose(m_stream.release()) == 0;
        const int closeError = errno;
        if (!written || !closed) {
            const int error = !written && writeError ? writeError : closeError;
            m_failure = QString::fromLocal8Bit(std::strerror(error ? error : EIO));
            if (!m_direct) m_file.cancelWriting();
            return false;
        }
        if (m_direct || m_file.commit()) return true;
        m_failure = m_file.errorString();
        return false;
    }
    // The system's reason why the file could not be opened or committed.
    QString errorString() const { return m_failure; }

private:
    QSaveFile m_file;
    StdioFile m_stream;
    bool m_direct = false;
    QString m_failure;
};
