// Writing a file whole or not at all: the bytes go to a temporary file beside the target, which
// takes the target's place only when every byte has been written and flushed. A save cut short
// (a full disk, a killed program) leaves the previous file as it was.
#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// Opens the temporary file (in text mode unless `binary`), lets `write` fill it and replaces the
// file at `path` with it. False, with the target untouched, when the temporary file cannot be
// made (`opened`, when given, is then false), `write` returns false, or any write or the final
// flush fails; `reason`, when given, then holds the system's words for the failure (empty when
// `write` gave up by itself).
bool saveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& write,
                   bool* opened = nullptr, bool binary = false, QString* reason = nullptr);

// saveFileWhole with the bytes as they are; `reason` as there.
bool saveBytesWhole(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// saveFileWhole with a text written through a QTextStream (the program's default encoding).
bool saveTextWhole(const QString& path, const QString& text);
