/*
 * Drives the main window through New, Save, Save As, the numbered copy, Open and closing, on real
 * files in a temporary folder. The fixture makes a project "beam" through a scripted New dialog,
 * so a test starts with an open, unsaved project whose work folder is projects/beam. A test first
 * queues the answers a call will ask for, then makes the call, then compares the boxes shown, the
 * window's state and the files on disk. An answer queued too late would count as a cancel.
 */
#include "gui_fixture.h"

#include "extractor/gui/dlg_new.h"

#include <QCloseEvent>
#include <QStatusBar>

#include <functional>

namespace dravik_test {
namespace {

class ProjectFiles : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        writeSettings();
        window = makeWindow();
        // The handler must be queued before newFile() runs, or the dialog would count as rejected.
        // The cast holds only while New is the next dialog to open. The result is read back from
        // the dialog rather than assumed to be Accepted.
        prompts.dialogs.push_back([](QDialog& dialog) {
            auto& form = static_cast<dravik::DlgNew&>(dialog).form();
            form.nameEdit->setText("beam");
            dialog.accept();
            return dialog.result();
        });
        window->newFile();
        // A fatal failure here keeps the test body from running, so the tests may use project()
        // without checking it first.
        ASSERT_NE(window->project(), nullptr);
        work = root + "/projects/beam";
    }
    void TearDown() override {
        // The window goes first, while the prompter it asks is still installed; the base class
        // then takes the prompter away.
        window.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<dravik::Dravik_GUI> window;
    // Kept with forward slashes; the project reports native separators, so comparisons convert it
    // first.
    QString work;
};

TEST_F(ProjectFiles, save_writes_the_new_project_where_new_put_it_and_open_reads_it_back) {
    // Row 5 is the length unit. The edit has to mark the project modified, and the text 2e-06 has
    // to come back from the file as 2e-6 below.
    window->form().tableWidget->item(5, 0)->setText("2e-06");
    EXPECT_TRUE(window->isWindowModified());
    ASSERT_TRUE(window->save());
    EXPECT_FALSE(window->isWindowModified());
    const QString path = root + "/projects/beam.mprj";
    ASSERT_TRUE(QFileInfo::exists(path));
    // New already settled the file's path, so a plain save opens no file dialog.
    EXPECT_TRUE(prompts.captions.empty());

    // A second window shares no project with the first, so what it shows after Open was read from
    // the disk.
    auto other = makeWindow();
    prompts.files.push_back(path);
    other->open();
    ASSERT_NE(other->project(), nullptr) << prompts.lastText().toStdString();
    EXPECT_EQ(other->project()->name(), "beam");
    EXPECT_DOUBLE_EQ(other->project()->unit(), 2e-6);
    EXPECT_TRUE(other->project()->solverUsed());
    EXPECT_EQ(other->windowTitle(), "beam.mprj[*] - Orlanthe (Macromodel Extractor)");
    EXPECT_FALSE(other->isWindowModified());

    // A failed Open must leave the project that was already open in place, hence the name is still
    // "beam".
    writeFile(root + "/broken.mprj", "$$NOT_A_PROJECT\n");
    prompts.files.push_back(root + "/broken.mprj");
    other->open();
    EXPECT_EQ(prompts.boxes.back().title, "File Load Error");
    EXPECT_EQ(other->project()->name(), "beam");
}

TEST_F(ProjectFiles, save_as_copies_the_work_folder_and_points_the_project_into_the_copy) {
    const QString eigen = QDir::toNativeSeparators(writeFile(work + "/beam.eigen", "$$EIGEN\n"));
    window->form().tableWidget->item(1, 0)->setText(eigen);
    prompts.files.push_back(root + "/projects/beam2.mprj");
    ASSERT_TRUE(window->saveAs());
    const QString copy = QDir::toNativeSeparators(root + "/projects/beam2");
    EXPECT_EQ(window->project()->workDir(), copy);
    EXPECT_EQ(window->project()->eigenFile(), QDir::toNativeSeparators(copy + "/beam.eigen"));
    EXPECT_TRUE(QFileInfo::exists(copy + "/beam.eigen"));
    // The work folder is copied, not moved: the original file has to remain.
    EXPECT_TRUE(QFileInfo::exists(work + "/beam.eigen"));
    EXPECT_EQ(window->windowTitle(), "beam2.mprj[*] - Orlanthe (Macromodel Extractor)");
    EXPECT_TRUE(readFile(root + "/projects/beam2.mprj").contains(copy.toUtf8()));
}

// The model file follows Save As into the copy only when it lay in the work folder: one beside
// it whose name begins like the folder is another file and stays where it is.
TEST_F(ProjectFiles, save_as_repoints_the_model_file_only_when_it_lies_in_the_work_folder) {
    struct Case {
        QString modelFile;
        QString copy;
        QString after;
    };
    // This path is only text; no file is made there. It begins with the work folder's path, so
    // swapping a bare prefix would wrongly turn projects/beam.mmacro into projects/beam2.mmacro.
    const QString beside = QDir::toNativeSeparators(root + "/projects/beam.mmacro");
    const QString inside = QDir::toNativeSeparators(writeFile(work + "/beam.mmacro", "$$MMACRO\n"));
    const Case cases[] = {
        {beside, "beam2", beside},
        {inside, "beam3", QDir::toNativeSeparators(root + "/projects/beam3/beam.mmacro")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelFile.toStdString());
        // The save before moved the project into its copy, beam2. Without going back to beam, the
        // second model file would lie outside the work folder. Each case also needs a copy name of
        // its own, since a folder that exists is refused.
        window->project()->setWorkDir(QDir::toNativeSeparators(work), false);
        window->project()->setModelFile(c.modelFile);
        prompts.files.push_back(root + "/projects/" + c.copy + ".mprj");
        ASSERT_TRUE(window->saveAs());
        EXPECT_EQ(window->project()->modelFile(), c.after);
    }
}

// The name becomes the macromodel's subcircuit name, which the simulator must read whole: New
// refuses one it would take apart, and so does Open for a project file that carries one.
TEST_F(ProjectFiles, a_project_name_the_macromodel_cannot_carry_is_refused_at_new_and_open) {
    const QString rule = "The project's name must begin with a letter and hold only letters, "
                         "digits and \"_\", at most 63 characters, and not be anchor: it names "
                         "the macromodel.";
    // One answer is enough: the first New closes "beam", and after that no project is open to ask
    // about.
    prompts.answers.push_back(QMessageBox::No); // the new project's changes are not kept
    for (const QString& name :
         QStringList{"my beam", "2beam", "beam-1", "a$/", "anchor", QString(64, 'b')}) {
        // Emptied for each name, so that the last box cannot be one left by the name before.
        prompts.boxes.clear();
        prompts.dialogs.push_back([name](QDialog& dialog) {
            static_cast<dravik::DlgNew&>(dialog).form().nameEdit->setText(name);
            dialog.accept();
            return dialog.result();
        });
        window->newFile();
        EXPECT_EQ(window->project(), nullptr) << name.toStdString();
        ASSERT_FALSE(prompts.boxes.empty());
        EXPECT_EQ(prompts.boxes.back().title, "Error");
        EXPECT_EQ(prompts.lastText(), rule);
    }
    const QString path = writeFile(root + "/blank.mprj", "$$MPRJ\nNAME,my beam\n");
    prompts.files.push_back(path);
    window->open();
    EXPECT_EQ(window->project(), nullptr);
    EXPECT_EQ(prompts.boxes.back().title, "File Load Error");
    EXPECT_EQ(prompts.lastText(), QDir::toNativeSeparators(path) + ": \"my beam\"\n" + rule);
}

// A folder that is already there may hold anything of the user's: neither Save As nor the
// numbered copy removes it; the save is refused with a message and nothing changes.
TEST_F(ProjectFiles, saves_never_remove_a_folder_that_is_already_there) {
    ASSERT_TRUE(window->save());
    // The file chosen below lies in elsewhere, but the work folder for it would be
    // projects/thesis, so that is the folder that must be in the way.
    const QString thesis = writeFile(root + "/projects/thesis/chapter1.tex", "my thesis\n");
    QDir().mkpath(root + "/elsewhere");
    struct Case {
        const char* what;
        std::function<bool()> save;
    };
    const Case cases[] = {
        {"save as", [&] { return window->saveAs(); }},
        {"numbered copy",
         [&] {
             // The call's outcome is judged by whether the project file appeared at the chosen
             // path.
             window->saveTemp();
             return QFileInfo::exists(root + "/elsewhere/thesis.mprj");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.files.push_back(root + "/elsewhere/thesis.mprj");
        EXPECT_FALSE(c.save());
        ASSERT_FALSE(prompts.boxes.empty());
        EXPECT_EQ(prompts.boxes.back().title, "Save Error");
        EXPECT_EQ(prompts.lastText(),
                  QDir::toNativeSeparators(root + "/projects/thesis") +
                      " already exists.\nChoose another file name, or move that folder away "
                      "first.");
        EXPECT_EQ(readFile(thesis), "my thesis\n");
        EXPECT_FALSE(QFileInfo::exists(root + "/elsewhere/thesis.mprj"));
        EXPECT_EQ(window->project()->workDir(), QDir::toNativeSeparators(work));
        EXPECT_EQ(window->projectFile(), QDir::toNativeSeparators(root + "/projects/beam.mprj"));
        // The conversion to QString makes this compare the text, not two pointers.
        if (QString(c.what) == "save as") {
            EXPECT_EQ(window->statusBar()->currentMessage(), "Project Settings")
                << "a refused save is no longer saving";
        }
    }
}

TEST_F(ProjectFiles, the_numbered_copy_leaves_the_open_project_as_it_is) {
    ASSERT_TRUE(window->save());
    writeFile(work + "/data.txt", "d");
    // Number 0 is taken by this folder, so the copy is given number 1.
    QDir().mkpath(work + "_old0");
    prompts.files.push_back(QDir::toNativeSeparators(root + "/projects/beam_old1.mprj"));
    window->saveTemp();
    EXPECT_TRUE(QFileInfo::exists(work + "_old1/data.txt"));
    const QByteArray copy = readFile(root + "/projects/beam_old1.mprj");
    EXPECT_TRUE(copy.contains(QDir::toNativeSeparators(work + "_old1").toUtf8()));
    // Unlike Save As, the numbered copy does not move the open project: its work folder and file
    // stay those of "beam".
    EXPECT_EQ(window->project()->workDir(), QDir::toNativeSeparators(work));
    EXPECT_EQ(window->projectFile(), QDir::toNativeSeparators(root + "/projects/beam.mprj"));
}

TEST_F(ProjectFiles, closing_asks_about_unsaved_changes) {
    // Cancel keeps the project open; No then closes it without saving, and the window itself lives
    // on with its bare title.
    prompts.answers.push_back(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_NE(window->project(), nullptr);
    prompts.answers.push_back(QMessageBox::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->project(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Orlanthe (Macromodel Extractor)");

    // A close event starts out accepted, so the window has to ignore it explicitly when the user
    // answers No. sendEvent() delivers it at once, so the result can be read on the next line.
    QCloseEvent event;
    prompts.answers.push_back(QMessageBox::No);
    QCoreApplication::sendEvent(window.get(), &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_EQ(prompts.lastText(), "Do you finish the application?");
}

} // namespace
} // namespace dravik_test
