#include "design/model/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace work_folder {

namespace {

const char kHeader[] =
    "# Files written on Korvath's behalf in this folder; Korvath deletes them when it empties "
    "the folder and leaves everything else alone.\n";

QString markerPath(const QString& folder) { return folder + QLatin1Char('/') + markerName(); }

bool writeMarker(const QString& folder, const QStringList& names) {
    QFile marker(markerPath(folder));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray text(kHeader);
    for (const QString& name : names)
        text += name.toUtf8() + '\n';
    return marker.write(text) == text.size();
}

QStringList recordedNames(const QString& folder) {
    QFile marker(markerPath(folder));
    QStringList names;
    if (!marker.open(QIODevice::ReadOnly)) return names;
    while (!marker.atEnd()) {
        const QString line = QString::fromUtf8(marker.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) && !names.contains(line))
            names.append(line);
    }
    return names;
}

// Only plain names inside the folder are recorded, so a marker can never reach outside it.
bool plainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && name != markerName();
}

} // namespace

QString markerName() { return QStringLiteral(".korvath-work"); }

bool isOwn(const QString& folder) {
    return QFileInfo(folder).isDir() && QFileInfo(markerPath(folder)).isFile();
}

Claim claim(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists()) {
        // A link to nowhere stands here too: it cannot be made then.
        if (!QDir().mkdir(folder)) return Claim::NotMade;
        return writeMarker(folder, {}) ? Claim::Ready : Claim::NotMade;
    }
    if (!info.isDir()) return Claim::Foreign;
    if (isOwn(folder)) return Claim::Ready;
    const QDir dir(folder);
    if (!dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
             .isEmpty())
        return Claim::Foreign;
    return writeMarker(folder, {}) ? Claim::Ready : Claim::Foreign;
}

bool record(const QString& folder, const QString& fileName) {
    if (!plainName(fileName) || !isOwn(folder)) return false;
    QFile marker(markerPath(folder));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray line = fileName.toUtf8() + '\n';
    return marker.write(line) == line.size();
}

void empty(const QString& folder) {
    if (!isOwn(folder)) return;
    QStringList kept;
    for (const QString& name : recordedNames(folder)) {
        if (!plainName(name)) continue;
        const QString path = folder + QLatin1Char('/') + name;
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink()) continue;
        if (info.isDir() && !info.isSymLink()) {
            kept.append(name);
            continue;
        }
        if (!QFile::remove(path)) kept.append(name);
    }
    writeMarker(folder, kept);
}

} // namespace work_folder
