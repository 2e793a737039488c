#pragma once

#include <QString>

namespace dravik {

// The settings file "Dravik.INI". Every reader opens the file afresh, so a change made in the
// Options dialog applies at the next use.
namespace settings {

// Program file names differ by platform: "Dravik.exe" and "python.exe" on Windows.
QString engineFileName();
QString interpreterFileName();

// Writes every key with its default when no file exists at iniPath, and makes the default
// folders; an existing file is never completed. home is the suite's installation root
// (Orlanthe_HOME), used unchanged; without it the folders lie beside the settings file.
void createDefaults(const QString& iniPath, const QString& home);

// The value as text; a missing key reads as the empty string.
QString text(const QString& iniPath, const QString& key);
void setText(const QString& iniPath, const QString& key, const QString& value);
void setInt(const QString& iniPath, const QString& key, int value);

} // namespace settings
} // namespace dravik
