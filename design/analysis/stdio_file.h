#pragma once

#include <QFile>
#include <QString>

#include <cstdio>
#include <memory>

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
