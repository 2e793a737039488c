/*
 * Runs the launcher's first-start check, language dialog, main window and whole start-up against a
 * temporary program folder that each test fills with just the files it needs. The fixture writes
 * and reads files there and can plant shell scripts that record how they were called, so a started
 * program is judged by the file it leaves behind. The later tests go through launcherRun with two
 * callbacks, one in place of running the dialog and one in place of the event loop. The launcher
 * window is reachable only while the second callback runs, so those tests copy what they need out
 * of it and check afterwards.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "common/program_names.h"
#include "launcher/dlg_sel_lang.h"
#include "launcher/launcher_start.h"
#include "launcher/velmora_launcher.h"
#include "qt_own_texts.h"

namespace {

// Both names depend on the platform, so the tests write and compare files through these constants
// and not through literal names.
const QString korvathFile = velmora::programFileName("Korvath");
const QString dravikFile = velmora::programFileName("Dravik_GUI");

// A program folder of its own, with a blank in its path as under "Program Files".
class Launcher : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Forward slashes throughout, because WindowForm compares the window's program paths with
    // strings built from this one.
    QString folder() const { return QDir::fromNativeSeparators(dir_.path()); }
    QString path(const QString& name) const { return folder() + "/" + name; }

    // Creates the parent folder first, so names such as "translations/korvath_ja.qm" work in an
    // empty folder. An existing file is replaced. The file closes on return, so its content is on
    // disk for the next call. A failed ASSERT leaves only this helper, not the calling test.
    void write(const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A file that cannot be opened reads as "<missing>", which keeps it apart from an empty one;
    // tests compare with that text to show that nothing was copied.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A stand-in program that records its arguments (count first) beside itself.
    void standIn(const QString& name, const QString& record) {
        // The script writes to a .tmp file and renames it when complete, so a test polling for the
        // record never sees half of it. One argument -dlg gives "1\n-dlg\n", no argument gives
        // "0\n". The quotes around $0 and dirname are needed for the blank in the folder's path.
        write(name, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/" +
                        record.toUtf8() + ".tmp\"\nmv \"$(dirname \"$0\")/" + record.toUtf8() +
                        ".tmp\" \"$(dirname \"$0\")/" + record.toUtf8() + "\"\n");
        // write() leaves the file without execute permission, and the system would refuse to start
        // the script.
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The XXXXXX is replaced by characters that make the folder unique, and the folder goes with
    // the fixture, so no test sees the files of another.
    QTemporaryDir dir_{QDir::tempPath() + "/velmora launcher XXXXXX"};
};

TEST_F(Launcher, FirstStartWhileNoSettingsOrTranslationFile) {
    EXPECT_TRUE(launcher::isFirstStart(folder()));
    write("notes.txt", "x");
    write("translations/korvath_ja.qm", "x");
    EXPECT_TRUE(launcher::isFirstStart(folder())) << "the sub-folder's files do not count";
    // The spellings differ in case on purpose: the check has to match .ini and .qm either way.
    // Each file is removed before the next is written, so every name is judged alone.
    for (const char* name : {"Dravik.INI", "dravik.ini", "KORVATH.Ini", "korvath_ja.QM"}) {
        write(name, "x");
        EXPECT_FALSE(launcher::isFirstStart(folder())) << name;
        QFile::remove(path(name));
    }
    // A folder whose name ends in .qm counts as well, so the check goes by the entry's name and
    // not by its type.
    QDir().mkpath(path("old.qm"));
    EXPECT_FALSE(launcher::isFirstStart(folder())) << "any kind of entry";
}

TEST_F(Launcher, LanguageDialogForm) {
    DlgSelLang dialog(nullptr, folder());
    EXPECT_EQ(dialog.windowTitle(), "Select Language");
    EXPECT_EQ(dialog.height(), 100);
    ASSERT_EQ(dialog.ui.comboLanguage->count(), 2);
    EXPECT_EQ(dialog.ui.comboLanguage->itemText(0), "Japanese");
    EXPECT_EQ(dialog.ui.comboLanguage->itemText(1), "English");
    // Japanese is preselected, which is why the tests below get the Japanese choice by calling
    // accept() without touching the combo box.
    EXPECT_EQ(dialog.ui.comboLanguage->currentIndex(), 0);
    EXPECT_FALSE(dialog.windowIcon().isNull());
    dialog.show();
    QTest::mouseClick(dialog.ui.cancelButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The same dialog is shown again; its result was Rejected, so the Accepted below can only come
    // from the OK click.
    dialog.show();
    dialog.ui.comboLanguage->setCurrentIndex(1);
    QTest::mouseClick(dialog.ui.okButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(Launcher, LanguageDialogIsWideEnoughForItsTitleInBothLanguages) {
    const auto fits = [](const DlgSelLang& dialog) {
        const int title =
            QFontMetrics(QApplication::font()).horizontalAdvance(dialog.windowTitle());
        // The width has a floor of 207 pixels and grows with the title, measured in the
        // application font, plus the room the title bar takes for its own parts.
        return dialog.width() >= std::max(207, title + DlgSelLang::kTitleBarExtras);
    };
    EXPECT_TRUE(fits(DlgSelLang(nullptr, folder())));
    QTranslator japanese;
    ASSERT_TRUE(japanese.load(QStringLiteral(LAUNCHER_JA_QM)));
    QCoreApplication::installTranslator(&japanese);
    // The dialog takes its texts while it is constructed, so the translator has to be installed
    // before this line and can go right after it. Removing it before the checks keeps the other
    // tests in English.
    DlgSelLang translated(nullptr, folder());
    QCoreApplication::removeTranslator(&japanese);
    // Without this check a translation that did not load its title would make the second width
    // check a repeat of the first.
    EXPECT_NE(translated.windowTitle(), "Select Language");
    EXPECT_TRUE(fits(translated));
}

TEST_F(Launcher, EnglishCopiesNothingJapaneseCopiesTheTranslations) {
    // Five files, one for each case: a translation to copy, one that already has an older copy in
    // the program folder, a file of another type, one of another language, and that older copy
    // itself.
    write("translations/korvath_ja.qm", "new korvath");
    write("translations/dravik_gui_ja.qm", "new dravik");
    write("translations/readme.txt", "not a translation");
    write("translations/korvath_de.qm", "other language");
    write("korvath_ja.qm", "older korvath");

    DlgSelLang english(nullptr, folder());
    english.ui.comboLanguage->setCurrentIndex(1);
    english.accept();
    EXPECT_EQ(read("dravik_gui_ja.qm"), "<missing>");

    // The English dialog ran first on the same folder, so the file found now was copied by this
    // one.
    DlgSelLang japanese(nullptr, folder());
    japanese.accept();
    EXPECT_EQ(japanese.result(), QDialog::Accepted);
    EXPECT_EQ(read("dravik_gui_ja.qm"), "new dravik");
    EXPECT_EQ(read("korvath_ja.qm"), "older korvath") << "a file already there is kept";
    EXPECT_EQ(read("readme.txt"), "<missing>");
    EXPECT_EQ(read("korvath_de.qm"), "<missing>");
}

TEST_F(Launcher, JapaneseWithoutATranslationsFolderCopiesNothing) {
    DlgSelLang dialog(nullptr, folder());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The listing is empty, so accepting neither fails for want of a source folder nor creates
    // one.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(Launcher, WindowForm) {
    // Only one of the two programs exists, so a single window shows both an enabled and a disabled
    // button.
    standIn(korvathFile, "korvath.args");
    VelmoraLauncher window(nullptr, {}, folder());
    EXPECT_EQ(window.windowTitle(), "Orlanthe (Circuit Analysis)");
    EXPECT_EQ(window.size(), QSize(357, 141));
    EXPECT_EQ(window.velmoraPath(), folder() + "/" + korvathFile);
    EXPECT_EQ(window.dravikPath(), folder() + "/" + dravikFile);
    EXPECT_TRUE(window.ui.buttonVelmora->isEnabled());
    EXPECT_FALSE(window.ui.buttonDravik->isEnabled()) << "its program file is missing";
    EXPECT_TRUE(window.ui.buttonFinish->isEnabled());
    EXPECT_EQ(window.ui.buttonVelmora->text(), "MEMS/Circuit Simulator");
    EXPECT_EQ(window.ui.buttonDravik->text(), "Macromodel Extractor");
    EXPECT_EQ(window.ui.buttonFinish->text(), "Finish");
    EXPECT_EQ(window.ui.buttonFinish->iconSize(), QSize(18, 18));
    EXPECT_FALSE(window.ui.buttonFinish->icon().isNull());
    EXPECT_EQ(window.ui.buttonVelmora->font().family(), "Segoe UI");
    EXPECT_EQ(window.ui.buttonVelmora->font().pointSize(), 10);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::CustomizeWindowHint);

    window.show();
    // Finish ends with Rejected, while the two start buttons end with Accepted; the result tells
    // which way the window was closed.
    QTest::mouseClick(window.ui.buttonFinish, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Launcher, ButtonsStartTheProgramsAndClose) {
    standIn(korvathFile, "korvath.args");
    standIn(dravikFile, "dravik.args");
    {
        // The inner scope destroys the first window before the second is made, so each click is
        // tested on a window of its own.
        VelmoraLauncher window(nullptr, {}, folder());
        window.show();
        QTest::mouseClick(window.ui.buttonVelmora, Qt::LeftButton);
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_FALSE(window.isVisible());
        // The program runs beside the test and the window does not wait for it, so its record is
        // polled for up to 10 seconds. Korvath gets the single argument -dlg; Dravik_GUI below
        // gets none.
        QTRY_COMPARE_WITH_TIMEOUT(read("korvath.args"), QByteArray("1\n-dlg\n"), 10000);
    }
    VelmoraLauncher window(nullptr, {}, folder());
    window.show();
    QTest::mouseClick(window.ui.buttonDravik, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    QTRY_COMPARE_WITH_TIMEOUT(read("dravik.args"), QByteArray("0\n"), 10000);
}

TEST_F(Launcher, AFailedStartStillCloses) {
    // The file exists but cannot run. The button is still enabled, since that depends on the file
    // being there, and the click has to close the window even though nothing starts.
    write(korvathFile, "not a program");
    VelmoraLauncher window(nullptr, {}, folder());
    ASSERT_TRUE(window.ui.buttonVelmora->isEnabled());
    window.show();
    QTest::mouseClick(window.ui.buttonVelmora, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

// launcherRun keeps its window to itself, so the tests look for it among the application's
// top-level widgets. The pointer is good only inside the loop callback; after the run there is no
// window and the result is null.
VelmoraLauncher* shownLauncher() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<VelmoraLauncher*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// The programs of this platform are found under their own names, so both buttons work.
TEST_F(Launcher, ProgramsAreLookedUpUnderThePlatformsNames) {
#ifdef Q_OS_WIN
    EXPECT_EQ(korvathFile, "Korvath.exe");
#else
    EXPECT_EQ(korvathFile, "Korvath");
    write("Korvath.exe", "x");
    write("Dravik_GUI.exe", "x");
    // Only the .exe names exist at this point, and they must not enable a button on a platform
    // whose programs have no suffix.
    VelmoraLauncher windows_names(nullptr, {}, folder());
    EXPECT_FALSE(windows_names.ui.buttonVelmora->isEnabled()) << "not a program name here";
#endif
    // One byte of content is enough, as nothing is started here.
    write(korvathFile, "x");
    write(dravikFile, "x");
    VelmoraLauncher window(nullptr, {}, folder());
    EXPECT_TRUE(window.ui.buttonVelmora->isEnabled());
    EXPECT_TRUE(window.ui.buttonDravik->isEnabled());
}

// The start-up registers the compiled-in icons: the window and its Finish button show them.
TEST_F(Launcher, TheStartUpBringsTheIcons) {
    // With a settings file present no language dialog comes up, and the run goes straight to the
    // window.
    write("Dravik.INI", "[dir]\n");
    bool icon = false, finish = false;
    launcher::launcherRun(
        folder(), [](QDialog&) { return int(QDialog::Accepted); },
        [&] {
            // Asks for pixmaps because an icon made from a file name is not null even when that
            // file is missing; only drawing it shows that the resource was found.
            VelmoraLauncher* window = shownLauncher();
            icon = window && !window->windowIcon().pixmap(16, 16).isNull();
            finish = window && !window->ui.buttonFinish->icon().pixmap(18, 18).isNull();
            return 0;
        });
    EXPECT_TRUE(QFile::exists(":/VelmoraLauncher/Resources/idr_main.png"));
    EXPECT_TRUE(icon);
    EXPECT_TRUE(finish);
}

TEST_F(Launcher, CancellingTheLanguageDialogEndsTheLauncher) {
    int dialogs = 0;
    bool looped = false;
    // The loop callback would return 5, so the result 0 shows by itself that the run ended at the
    // dialog.
    const int result = launcher::launcherRun(
        folder(),
        [&](QDialog& dialog) {
            dialogs++;
            dialog.reject();
            return dialog.result();
        },
        [&] {
            looped = true;
            return 5;
        });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(looped) << "no launcher window";
}

TEST_F(Launcher, ASettingsFileSkipsTheLanguageDialog) {
    write("Dravik.INI", "[dir]\n");
    int dialogs = 0;
    QString title;
    const int result = launcher::launcherRun(
        folder(), [&](QDialog&) { return ++dialogs; },
        [&] {
            VelmoraLauncher* window = shownLauncher();
            title = window ? window->windowTitle() : QString();
            return 7;
        });
    EXPECT_EQ(result, 7) << "the event loop's result";
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(title, "Orlanthe (Circuit Analysis)");
    // The window is gone once launcherRun returns, not merely hidden from the loop.
    EXPECT_EQ(shownLauncher(), nullptr);
}

TEST_F(Launcher, JapaneseOnTheFirstStartTranslatesTheLauncherAtOnce) {
    // The real translation built for the launcher is put into the temporary folder, since its
    // texts are compared below; the file for korvath is only copied, so plain text will do.
    QFile built(LAUNCHER_JA_QM);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly)) << LAUNCHER_JA_QM;
    write("translations/velmoralauncher_ja.qm", built.readAll());
    write("translations/korvath_ja.qm", "korvath");
    QString title;
    QString first_button;
    QString cancel;
    const int result = launcher::launcherRun(
        folder(),
        [](QDialog& dialog) {
            // Accepting with the preselected Japanese copies the translations into the program
            // folder, and the launcher must load its own from there before it makes its window.
            dialog.accept();
            return dialog.result();
        },
        [&] {
            VelmoraLauncher* window = shownLauncher();
            title = window ? window->windowTitle() : QString();
            first_button = window ? window->ui.buttonVelmora->text() : QString();
            // Read inside the loop, because the translators are installed only for the length of
            // the run.
            cancel = messageBoxCancelText();
            return 3;
        });
    EXPECT_EQ(result, 3);
    EXPECT_EQ(title, QString::fromUtf8("Orlanthe (回路解析)"));
    EXPECT_EQ(first_button, QString::fromUtf8("MEMS/回路シミュレータ"));
    EXPECT_EQ(cancel, QString::fromUtf8("キャンセル")) << "Qt's own texts come along";
    EXPECT_EQ(read("korvath_ja.qm"), "korvath");
    EXPECT_FALSE(launcher::isFirstStart(folder())) << "the next start shows no dialog";

    // A window made after the run is English again, so the run took its translators out and leaves
    // the tests that follow as they were.
    VelmoraLauncher untranslated(nullptr, {}, folder());
    EXPECT_EQ(untranslated.windowTitle(), "Orlanthe (Circuit Analysis)")
        << "the translation is taken away with the run";
    EXPECT_EQ(messageBoxCancelText(), "Cancel");
}

} // namespace
