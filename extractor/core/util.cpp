/*
 * Builds the text of file-fault messages and lists, deletes and copies folder trees. Deleting and
 * copying both start from the same recursive listing, which puts a folder before its contents:
 * copying uses that order as it stands, deleting runs through the folders backwards. The listing
 * also gives the total for the progress bar. Cancelling is looked at after each entry of the
 * second stage, not during the listing.
 */
#include "extractor/core/util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dravik {

QString Util::errorText(int code, const QString& fileName, int line, int column,
                        const QString& text) {
    QString phrase;
    switch (code) {
    case 0:
        phrase = tr("the %1-th column is invalid.").arg(column);
        break;
    case 1:
        phrase = tr("It is in %1 format").arg(text);
        break;
    case 2:
        phrase = tr("invalid line.");
        break;
    case 3:
        phrase = tr("invalid keyword.");
        break;
    case 4:
        phrase = tr("invalid number of columns.");
        break;
    case 5:
        phrase = tr("start with %1.").arg(text);
        break;
    case 6:
        phrase = tr("the %1-th column must have positive integer.").arg(column);
        break;
    case 7:
        phrase = tr("%1 line must be followed.").arg(text);
        break;
    case 8:
        phrase = tr("short of columns");
        break;
    case 9:
        phrase = tr("%1 does not exist").arg(text);
        break;
    case 10:
        phrase = tr("failed to open");
        break;
    case 11:
        phrase = tr("%1 has already been defined.").arg(text);
        break;
    default:
        return QString();
    }
    QString message;
    if (!fileName.isEmpty()) message += fileName + ": ";
    if (line > 0) message += QString("L.%1: ").arg(line);
    return message + phrase;
}

namespace {

// `seen` is passed by reference through the recursion, so the count goes on rising across
// sub-folders instead of starting again in each.
void walk(const QString& folder, QStringList& files, QStringList& directories,
          FolderProgress* progress, int& seen) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        // The total is unknown while listing, so the bar stops short of its maximum however many
        // entries follow.
        if (progress && seen < progress->maximum()) progress->setValue(seen);
        ++seen;
        const QString path = QDir::toNativeSeparators(entry.filePath());
        // A link to a folder is listed as a file and not entered, which keeps the walk inside the
        // tree and out of link cycles.
        if (entry.isDir() && !entry.isSymLink()) {
            directories << path;
            walk(entry.filePath(), files, directories, progress, seen);
        } else {
            files << path;
        }
    }
}

} // namespace

// Entries are appended; the lists are not cleared first.
void Util::listTree(const QString& folder, QStringList& files, QStringList& directories,
                    FolderProgress* progress) {
    int seen = 0;
    walk(folder, files, directories, progress, seen);
}

bool Util::removeFolder(const QString& folder, FolderProgress* progress) {
    QStringList files, directories;
    if (progress) progress->begin(tr("Remove folder"), tr("Creating list of deleted targets..."));
    listTree(folder, files, directories, progress);
    if (progress) {
        progress->setValue(progress->maximum());
        // The listing is complete here, so the bar gets its true range: 5 files and 2 folders make
        // 7 steps, and `done` runs on from the files into the folders.
        progress->setMaximum(int(files.size() + directories.size()));
        progress->setLabel(tr("Deleting files..."));
    }
    int done = 0;
    for (const QString& file : files) {
        if (progress) progress->setValue(done);
        QFile::remove(file);
        ++done;
        if (progress && progress->wasCancelled()) return false;
    }
    // rmdir takes only empty folders. Listed as "a", "a/b", they are removed as "a/b", "a".
    for (auto it = directories.crbegin(); it != directories.crend(); ++it) {
        if (progress) progress->setValue(done);
        QDir().rmdir(*it);
        ++done;
        if (progress && progress->wasCancelled()) return false;
    }
    QDir().rmdir(folder);
    return true;
}

bool Util::copyFolder(const QString& source, const QString& destination, FolderProgress* progress) {
    QStringList files, directories;
    // The cleaned root is also what listTree gets, so each listed path begins with exactly this
    // text and `target` can cut it off by length. With roots "/a/b" and "/c", "/a/b/x" becomes
    // "/c/x".
    const QString sourceRoot = QDir::toNativeSeparators(QDir::cleanPath(source));
    const QString destinationRoot = QDir::toNativeSeparators(QDir::cleanPath(destination));
    if (progress) progress->begin(tr("Save folder"), tr("Creating file list..."));
    listTree(sourceRoot, files, directories, progress);
    if (progress) {
        progress->setValue(progress->maximum());
        progress->setMaximum(int(files.size() + directories.size()));
        progress->setLabel(tr("Copying files..."));
    }
    // Only the leading source folder is replaced: a sub-folder that repeats the source path
    // in its own name must land inside the copy, not elsewhere.
    auto target = [&](const QString& path) {
        return destinationRoot + path.mid(sourceRoot.size());
    };
    QDir().mkdir(destination);
    int done = 0;
    auto cancelled = [&] {
        if (progress && progress->wasCancelled()) {
            // No progress is passed on, so this removal cannot itself be cancelled halfway.
            removeFolder(destination);
            return true;
        }
        return false;
    };
    // All folders come before the files, parents first, because mkdir makes one level and a file
    // copy needs its folder to exist.
    for (const QString& directory : directories) {
        if (progress) progress->setValue(done);
        QDir().mkdir(target(directory));
        ++done;
        if (cancelled()) return false;
    }
    for (const QString& file : files) {
        if (progress) progress->setValue(done);
        QFile::copy(file, target(file));
        ++done;
        if (cancelled()) return false;
    }
    return true;
}

} // namespace dravik
