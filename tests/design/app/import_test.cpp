/*
 * Drives the main window through layout, CAD and wizard imports with a fake in place of the real
 * file services, so no real parser or converter runs. Each test sets the fake's answers, calls the
 * frame, and then checks the model path, the message boxes and the files in the test folder. What
 * a layout load names its model depends on the edit mode: by default it takes a free name, in
 * layout mode the name beside the layout. The fake has to be installed before the application
 * starts and to stay until the base fixture is torn down.
 */
#include "app_fixture.h"

#include "design/app/canvas_view.h"
#include "design/app/shell_services.h"
#include "design/model/elem_base.h"

#include <QAction>

namespace {

// A layout reader and converter that give what the test sets.
class FakeImport : public FileServices {
public:
    // Count and message are filled in even when the answer is a failure, so a test can pair any
    // message with any result. The path is ignored: chip.xml is never parsed here.
    bool readLayout(const QString&, int& count, QString& message) override {
        count = figures;
        message = readMessage;
        return readOk;
    }
    bool runLayoutSettings(ModelFrame*) override { return settingsOk; }
    // Adds one anchor whatever it returns, which gives a successful load an element to count.
    bool convertLayout(PMCdata* document) override {
        document->manager()->addAnchor();
        return convertOk;
    }
    void discardLayout() override { ++discarded; }
    void readCad(PMCdata*, const QString& file, int plane) override {
        cadFile = file;
        cadPlane = plane;
    }
    bool runWizard(ModelFrame*, WizardResult& result) override {
        result = wizard;
        return wizardOk;
    }

    int figures = 3;
    QString readMessage;
    bool readOk = true;
    bool settingsOk = true;
    bool convertOk = true;
    int discarded = 0;
    QString cadFile;
    // Starts at -1, a value the CAD test doesn't expect, so finding 0 there proves that readCad
    // was called.
    int cadPlane = -1;
    WizardResult wizard;
    bool wizardOk = true;
};

} // namespace

class ImportTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        // Installed before start(), so the application already finds the fake when it comes up.
        setFileServices(&files);
        ASSERT_TRUE(start());
        writeFile(path("chip.xml"), "<layout/>");
    }
    // The base tear-down runs first, while the fake is still installed. The pointer is cleared
    // afterwards because the fake is a member and dies with the test object.
    void TearDown() override {
        KorvathAppTest::TearDown();
        setFileServices(nullptr);
    }

    // A member, so each test starts from the defaults: three figures and every step succeeding.
    FakeImport files;
};

TEST_F(ImportTest, converted_layouts_are_named_after_the_file_with_a_free_number) {
    frame()->loadLayout(path("chip.xml"));
    EXPECT_EQ(frame()->modelPath(), path("chip.net"));
    EXPECT_EQ(manager()->elementCount(ElemType::ANCHOR), 1);
    EXPECT_EQ(files.discarded, 1);
    // Puts chip.net on disk, so that name is taken when the same layout is loaded again, and the
    // second load moves on to chip2.net.
    ASSERT_TRUE(manager()->saveModel(frame()->modelPath()));
    frame()->loadLayout(path("chip.xml"));
    EXPECT_EQ(frame()->modelPath(), path("chip2.net"));
    // The load also stores the layout's folder, written with the platform's own separators.
    EXPECT_EQ(MEnv::instance()->getString(MEnv::LAYOUT_DATA_DIR),
              QDir::toNativeSeparators(folder.path()));
}

TEST_F(ImportTest, layout_failures_leave_an_empty_unnamed_document) {
    // One way for a load to stop. An empty title means that no box may appear, as when the user
    // cancels the settings.
    struct Case {
        const char* name;
        bool read;
        int figures;
        bool settings;
        bool convert;
        QString title;
        QString text;
    };
    const QString file = path("chip.xml");
    const Case cases[] = {
        {"unreadable", false, 3, true, true, "Load Error",
         QStringLiteral("Failed to load the layout file (%1)\nL.1: bad").arg(file)},
        {"no figures", true, 0, true, true, "Load Error",
         QStringLiteral("no valid figure in the layout file (%1)\n").arg(file)},
        {"settings cancelled", true, 3, false, true, QString(), QString()},
        {"conversion fails", true, 3, true, false, "Error",
         QStringLiteral("Failed to convert the layout to a model (%1)\n").arg(file)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up across the loop; without this the count of one below would include those
        // of earlier cases.
        prompter.boxes.clear();
        files.readOk = c.read;
        // Set in every case, yet only the unreadable one expects it in its text; the other
        // failures have messages of their own.
        files.readMessage = QStringLiteral("L.1: bad");
        files.figures = c.figures;
        files.settingsOk = c.settings;
        files.convertOk = c.convert;
        frame()->loadLayout(file);
        EXPECT_TRUE(frame()->modelPath().isEmpty());
        if (c.title.isEmpty()) {
            EXPECT_TRUE(prompter.boxes.isEmpty());
        } else {
            // Must stop the test here, since indexing an empty list below would be out of range.
            ASSERT_EQ(prompter.boxes.size(), 1);
            EXPECT_EQ(prompter.boxes[0].title, c.title);
            EXPECT_EQ(prompter.boxes[0].text, c.text);
        }
    }
}

TEST_F(ImportTest, a_layout_in_layout_mode_takes_the_model_beside_it) {
    // Here chip.net exists before the load, as in the numbering test, but layout mode takes that
    // very name instead of chip2.net.
    ASSERT_TRUE(manager()->saveModel(path("chip.net")));
    frame()->setEditMode(2);
    frame()->loadLayout(path("chip.xml"));
    EXPECT_EQ(frame()->modelPath(), path("chip.net"));
}

// The model named after a layout is not the document's own file: an unrelated one of that name
// is replaced only when the user says so, and then it is.
TEST_F(ImportTest, save_asks_before_it_replaces_a_file_the_document_did_not_open_or_write) {
    writeFile(path("chip.net"), "unrelated\n");
    frame()->setEditMode(2);
    frame()->loadLayout(path("chip.xml"));
    ASSERT_EQ(frame()->modelPath(), path("chip.net"));
    const QString question =
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path("chip.net"));
    // A refusal must leave both the unrelated model file and the layout as they were.
    prompter.answers = {QMessageBox::No};
    frame()->OnFSave();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].text, question);
    EXPECT_EQ(readFile(path("chip.net")), QStringLiteral("unrelated\n"));
    EXPECT_EQ(readFile(path("chip.xml")), QStringLiteral("<layout/>"));

    // The model file is written; this model has no mask layer for the layout beside it, which
    // is said after.
    prompter.boxes.clear();
    prompter.answers = {QMessageBox::Yes};
    frame()->OnFSave();
    EXPECT_EQ(boxTitles(), (QStringList{QStringLiteral("Velmora"), QStringLiteral("Error")}));
    EXPECT_EQ(prompter.boxes.value(0).text, question);
    EXPECT_TRUE(readFile(path("chip.net")).startsWith(QStringLiteral("** TYPE=TALV")));
    // Written once, the file is the document's own.
    prompter.boxes.clear();
    frame()->OnFSave();
    // Only the layout error is left: the question about replacing the file is gone, because the
    // previous save wrote it.
    EXPECT_EQ(boxTitles(), QStringList{QStringLiteral("Error")});
}

// In layout mode a layout that cannot be made is said, and Save As leaves the window's name.
TEST_F(ImportTest, a_layout_that_cannot_be_written_is_said_and_the_name_stays) {
    frame()->setEditMode(2);
    frame()->loadLayout(path("chip.xml"));
    const QString title = frame()->windowTitle();
    // The answer to the file dialog of Save As. Since the layout fails, neither the window nor the
    // disk may take up the new name, so other.net must not appear.
    prompter.files = {path("other.xml")};
    frame()->OnFSaveAs();
    ASSERT_EQ(boxTitles(), QStringList{QStringLiteral("Error")});
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(QStringLiteral("Failed to convert to a layout")));
    EXPECT_EQ(frame()->modelPath(), path("chip.net"));
    EXPECT_EQ(frame()->windowTitle(), title);
    EXPECT_FALSE(QFileInfo::exists(path("other.net")));
}

TEST_F(ImportTest, cad_outlines_show_the_projection_and_name_the_model) {
    writeFile(path("outline.ssl"), "ssl");
    // With false as the second argument the reader is given plane 0.
    frame()->loadCad(path("outline.ssl"), false);
    EXPECT_EQ(files.cadFile, path("outline.ssl"));
    EXPECT_EQ(files.cadPlane, 0);
    EXPECT_EQ(frame()->sslPath(), path("outline.ssl"));
    EXPECT_TRUE(frame()->form().actionVProj->isEnabled());
    EXPECT_TRUE(frame()->form().actionVProj->isChecked());
    EXPECT_TRUE(frame()->canvas()->isProjectionShown());
    EXPECT_EQ(frame()->modelPath(), path("outline.net"));

    // A new document forgets the outline file.
    frame()->OnFNew();
    EXPECT_TRUE(frame()->sslPath().isEmpty());
    EXPECT_FALSE(frame()->form().actionVProj->isEnabled());
}

// The fake's mode picks the branch: 1 names a new model, 3 hands the layout path to the layout
// loader.
TEST_F(ImportTest, the_wizard_leads_to_a_new_named_model_or_to_a_loader) {
    files.wizard.mode = 1;
    files.wizard.modelPath = path("wizard.net");
    frame()->OnFNewWiz();
    EXPECT_EQ(frame()->modelPath(), path("wizard.net"));
    // The wizard only gives the document its name; nothing is written until a save.
    EXPECT_FALSE(QFileInfo::exists(path("wizard.net")));

    files.wizard.mode = 3;
    files.wizard.layoutPath = path("chip.xml");
    frame()->OnFNewWiz();
    // No chip.net has been saved in this test, so the loader takes the plain name without a
    // number.
    EXPECT_EQ(frame()->modelPath(), path("chip.net"));

    files.wizardOk = false;
    frame()->OnFNewWiz();
    EXPECT_EQ(frame()->modelPath(), path("chip.net"));
}
