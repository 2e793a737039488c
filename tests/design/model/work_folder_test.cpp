#include "design/model/work_folder.h"
#include "../analysis/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using text_file::writeAt;

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(WorkFolder, only_a_new_an_empty_or_a_marked_folder_is_claimed) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        void (*prepare)(const QString& path);
        work_folder::Claim claim;
    };
    const Case cases[] = {
        {"new", [](const QString&) {}, work_folder::Claim::Ready},
        {"empty", [](const QString& p) { QDir().mkdir(p); }, work_folder::Claim::Ready},
        {"marked with files",
         [](const QString& p) {
             QDir().mkdir(p);
             writeAt(p + "/" + work_folder::markerName(), "");
             writeAt(p + "/output.net", "x");
         },
         work_folder::Claim::Ready},
        {"a user's files",
         [](const QString& p) {
             QDir().mkdir(p);
             writeAt(p + "/thesis.txt", "mine");
         },
         work_folder::Claim::Foreign},
        {"only a hidden file of the user's",
         [](const QString& p) {
             QDir().mkdir(p);
             writeAt(p + "/.notes", "mine");
         },
         work_folder::Claim::Foreign},
        {"a file in the way", [](const QString& p) { writeAt(p, "mine"); }, work_folder::Claim::Foreign},
        {"parent missing", [](const QString&) {}, work_folder::Claim::NotMade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = dir.filePath(c.name);
        if (c.claim == work_folder::Claim::NotMade) path = dir.filePath("missing/deeper");
        c.prepare(path);
        const QStringList before = QFileInfo(path).isDir() ? entries(path) : QStringList();
        EXPECT_EQ(work_folder::claim(path), c.claim);
        if (c.claim == work_folder::Claim::Ready) {
            EXPECT_TRUE(work_folder::isOwn(path));
        } else if (QFileInfo(path).isDir()) {
            // A refused folder is left exactly as it was: not even a marker is added.
            EXPECT_EQ(entries(path), before);
            EXPECT_FALSE(work_folder::isOwn(path));
        }
    }
}

TEST(WorkFolder, emptying_deletes_what_was_recorded_and_nothing_else) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("work");
    ASSERT_EQ(work_folder::claim(folder), work_folder::Claim::Ready);
    for (const char* name : {"output.net", "output.raw", "run"})
        EXPECT_TRUE(work_folder::record(folder, name));
    // Names that would reach outside the folder or name the marker are never recorded.
    for (const char* name : {"../outside.txt", "sub/inner.txt", "..", "", ".korvath-work"})
        EXPECT_FALSE(work_folder::record(folder, name)) << name;
    writeAt(folder + "/output.net", "korvath");
    writeAt(folder + "/output.raw", "korvath");
    writeAt(folder + "/notes.txt", "mine");
    ASSERT_TRUE(QDir().mkpath(folder + "/run/inner"));
    writeAt(dir.filePath("outside.txt"), "mine");

    work_folder::empty(folder);
    EXPECT_EQ(entries(folder), (QStringList{".korvath-work", "notes.txt", "run"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("outside.txt")));
    // The folder recorded by name stays listed, since it was not deleted; the files are gone
    // from the list, so a file of the same name written later by someone else survives.
    writeAt(folder + "/output.net", "mine now");
    work_folder::empty(folder);
    EXPECT_TRUE(QFile::exists(folder + "/output.net"));
    EXPECT_TRUE(QFileInfo(folder + "/run").isDir());

    // Nothing is recorded into a folder that is not Korvath's own.
    const QString foreign = dir.filePath("foreign");
    ASSERT_TRUE(QDir().mkdir(foreign));
    writeAt(foreign + "/mine.txt", "mine");
    EXPECT_FALSE(work_folder::record(foreign, "mine.txt"));
    work_folder::empty(foreign);
    EXPECT_EQ(entries(foreign), QStringList{"mine.txt"});
}

} // namespace
