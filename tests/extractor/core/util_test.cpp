/*
 * Checks the error phrases, the copying and removal of folder trees, and the default settings, the
 * last two on real files in temporary folders. The folder tests share a source tree of three files
 * and three sub-folders, with dots in some names. Cancelling is scripted by counting how often the
 * code asks for it, so a test can stop a run part of the way and see what is left. The settings
 * tests read values back through the settings functions and, for the mere presence of a key,
 * through QSettings.
 */
#include "extractor/core/settings.h"
#include "extractor/core/util.h"
#include "test_support.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace dravik;
using dravik_test::readFile;
using dravik_test::writeFile;

TEST(DravikUtil, error_text_carries_file_line_and_phrase) {
    // The arguments are code, file, line, column and phrase. A line of 0 or an empty file name is
    // left out of the text, and the codes 12 and -1 give an empty string.
    EXPECT_EQ(Util::errorText(0, "/a/b.eigen", 4, 3),
              "/a/b.eigen: L.4: the 3-th column is invalid.");
    EXPECT_EQ(Util::errorText(9, QString(), 0, 0, "CAP file"), "CAP file does not exist");
    EXPECT_EQ(Util::errorText(1, "f", 0, 0, "DISP"), "f: It is in DISP format");
    EXPECT_EQ(Util::errorText(11, "f", 2, 0, "NNODE"), "f: L.2: NNODE has already been defined.");
    EXPECT_EQ(Util::errorText(12, "f", 2), QString());
    EXPECT_EQ(Util::errorText(-1, "f"), QString());
}

namespace {

// Scripted progress: cancels once the given number of checks has passed.
class FakeProgress : public FolderProgress {
public:
    explicit FakeProgress(int cancelAfter) : cancelAfter_(cancelAfter) {}
    void begin(const QString& t, const QString& l) override {
        title = t;
        labels << l;
    }
    void setLabel(const QString& l) override { labels << l; }
    int maximum() const override { return maximum_; }
    void setMaximum(int m) override { maximum_ = m; }
    void setValue(int v) override { values << v; }
    // Counts on each call, so a cancelAfter of 4 answers no four times and yes from the fifth call
    // on.
    bool wasCancelled() override { return ++checks_ > cancelAfter_; }

    QString title;
    QStringList labels;
    QList<int> values;

private:
    int cancelAfter_;
    int checks_ = 0;
    int maximum_ = 100;
};

class DravikFolders : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString source() const { return dir.filePath("a.b/prj/rel.2"); }
    void SetUp() override {
        writeFile(source() + "/top.txt", "top");
        writeFile(source() + "/sub.d/inner.txt", "inner");
        writeFile(source() + "/sub.d/deeper/leaf.txt", "leaf");
        // A folder without files has to be carried over too, which a copy driven by a list of
        // files alone would miss.
        QDir().mkpath(source() + "/empty");
    }
};

} // namespace

TEST_F(DravikFolders, copy_and_remove_whole_trees_with_dotted_names) {
    const QString copy = dir.filePath("a.b/prj/rel.3");
    ASSERT_TRUE(Util::copyFolder(source(), copy));
    EXPECT_EQ(readFile(copy + "/sub.d/deeper/leaf.txt"), "leaf");
    EXPECT_TRUE(QFileInfo(copy + "/empty").isDir());
    ASSERT_TRUE(Util::removeFolder(copy));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(QFileInfo::exists(source() + "/top.txt"));
}

TEST_F(DravikFolders, copy_keeps_existing_files_and_leaves_hidden_entries_out) {
    const QString copy = dir.filePath("copy");
    // The destination exists with its own top.txt, so the copy has to merge: it adds what is
    // missing and does not overwrite.
    writeFile(copy + "/top.txt", "old");
    writeFile(source() + "/.hidden", "h");
    ASSERT_TRUE(Util::copyFolder(source(), copy));
    EXPECT_EQ(readFile(copy + "/top.txt"), "old");
    EXPECT_FALSE(QFileInfo::exists(copy + "/.hidden"));
    EXPECT_EQ(readFile(copy + "/sub.d/inner.txt"), "inner");
}

TEST_F(DravikFolders, a_sub_folder_repeating_the_source_path_lands_inside_the_copy) {
    const QString src = dir.filePath("s");
    const QString nested = src + "/" + src; // the source path again below itself
    writeFile(nested + "/f.txt", "deep");
    const QString copy = dir.filePath("t");
    ASSERT_TRUE(Util::copyFolder(src, copy));
    // src is absolute, so its path occurs twice in the name of the source file. Only the leading
    // one may give way to the copy's path; replacing both would lose the inner folders.
    EXPECT_EQ(readFile(copy + "/" + src + "/f.txt"), "deep");
}

TEST_F(DravikFolders, cancelled_copy_leaves_no_destination) {
    const QString copy = dir.filePath("cancelled");
    FakeProgress progress(4); // passes the three folders, cancels in the file phase
    EXPECT_FALSE(Util::copyFolder(source(), copy, &progress));
    // What was already made in the destination is taken away again, so a cancelled copy cannot be
    // mistaken for a full one.
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(progress.title, "Save folder");
    EXPECT_EQ(progress.labels, (QStringList{"Creating file list...", "Copying files..."}));
}

TEST_F(DravikFolders, cancelled_removal_keeps_what_is_left) {
    // One check passes and the next cancels. The source folder itself must still be there, so that
    // a second run can finish the removal.
    FakeProgress progress(1);
    EXPECT_FALSE(Util::removeFolder(source(), &progress));
    EXPECT_TRUE(QFileInfo(source()).isDir());
    EXPECT_EQ(progress.title, "Remove folder");
    // Far more checks than this small tree needs, so this run ends by itself.
    FakeProgress never(1000);
    EXPECT_TRUE(Util::removeFolder(source(), &never));
    EXPECT_FALSE(QFileInfo::exists(source()));
    EXPECT_EQ(never.values.last(), 3); // the one file left, then the folders counting on
}

TEST_F(DravikFolders, empty_folders_copy_and_remove) {
    const QString empty = dir.filePath("void");
    QDir().mkpath(empty);
    ASSERT_TRUE(Util::copyFolder(empty, dir.filePath("void2")));
    EXPECT_TRUE(QFileInfo(dir.filePath("void2")).isDir());
    ASSERT_TRUE(Util::removeFolder(empty));
    EXPECT_FALSE(QFileInfo::exists(empty));
}

TEST(DravikSettings, defaults_are_written_once_from_the_home_folder_which_gets_its_folders) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Dravik.INI");
    const QString s = QDir::separator();
    const QString home = QDir::toNativeSeparators(dir.filePath("Suite"));
    settings::createDefaults(ini, home);
    EXPECT_EQ(settings::text(ini, "/dir/file"), home + s + "Pellmark" + s + "CIRCUIT");
    EXPECT_EQ(settings::text(ini, "/dir/anaRes"), home + s + "Pellmark" + s + "Result");
    for (const char* key : {"/dir/file", "/dir/anaFile", "/dir/anaRes"})
        EXPECT_TRUE(QFileInfo(settings::text(ini, key)).isDir()) << key;
    EXPECT_EQ(
        settings::text(ini, "/tool/engine"),
        QStringList({home, "Tessaly", "Brask", "CIRCUIT", settings::engineFileName()}).join(s));
    EXPECT_EQ(settings::text(ini, "/tool/interpreter"), "python");
    EXPECT_EQ(settings::text(ini, "/ext/dispOrgFile"), "post");
    EXPECT_EQ(settings::text(ini, "/default/eqOrder"), "2");
    // Read directly, because contains tells a key with an empty value from one that is missing.
    QSettings raw(ini, QSettings::IniFormat);
    EXPECT_TRUE(raw.contains("/expr/capOrgFile"));
    EXPECT_TRUE(raw.contains("/ext/capOrgFile"));

    // An existing file is never completed.
    QSettings(ini, QSettings::IniFormat).remove("/tool/engine");
    // The other home would show in the paths if the defaults were written again; instead the
    // removed key stays unset and the first home stays.
    settings::createDefaults(ini, dir.filePath("other"));
    EXPECT_EQ(settings::text(ini, "/tool/engine"), QString());
    EXPECT_EQ(settings::text(ini, "/dir/file"), home + s + "Pellmark" + s + "CIRCUIT");
}

TEST(DravikSettings, unset_home_puts_the_folders_beside_the_settings_file) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Dravik.INI");
    settings::createDefaults(ini, QString());
    EXPECT_EQ(settings::text(ini, "/dir/file"),
              QDir::toNativeSeparators(dir.filePath("Pellmark/CIRCUIT")));
    EXPECT_TRUE(QFileInfo(settings::text(ini, "/dir/file")).isDir());
    EXPECT_EQ(settings::text(ini, "/tool/interpreter"), "python");
}
