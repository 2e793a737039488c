/*
 * Starts the application inside a test, mostly in a temporary program folder, and checks what the
 * start leaves behind: folders, settings, menus, titles and the dialogs shown on the way. A
 * typical test lays out files in that folder, queues answers in prompter, calls start with
 * command-line arguments and then reads the frame, the settings and the recorded boxes. Settings
 * and the material database are written out at shutDown, so tests about saved state call it before
 * they read files or start again. Tests that start several times must clear what the previous
 * round left in the folder and in prompter.
 */
#include "app_fixture.h"

#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/edit/dialogs/dlg_copy.h"
#include "design/edit/dialogs/dlg_divide.h"
#include "design/model/elem_manager.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace {

// Reads the shared MEnv instance at the moment of the call, so the answer belongs to the latest
// start; call it after the start under test and before the next one.
QString setting(int key) { return MEnv::instance()->getString(key); }

} // namespace

TEST_F(KorvathAppTest, start_without_arguments_prepares_folders_and_checks_no_tool) {
    // A previous start made the working folder and noted the files of its runs; someone else
    // put a file and a folder beside them.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("temp/run.1/deeper")));
    // The marker notes two file names after its heading line. output.net and output.raw are
    // therefore removed by the start, while notes.txt, which is not noted, has to survive.
    writeFile(path(QStringLiteral("temp/.korvath-work")), "# marker\noutput.net\noutput.raw\n");
    writeFile(path(QStringLiteral("temp/output.net")), "old");
    writeFile(path(QStringLiteral("temp/output.raw")), "old");
    writeFile(path(QStringLiteral("temp/notes.txt")), "mine");
    // This file shares its name with a noted one but lies two folders down, so it would be lost if
    // cleaning went by name through subfolders.
    writeFile(path(QStringLiteral("temp/run.1/deeper/output.raw")), "mine");

    ASSERT_TRUE(start());

    const QString work = setting(MEnv::FILE_TEMP_DIR);
    EXPECT_EQ(work, path(QStringLiteral("temp")));
    // The listing that follows does not ask for hidden entries, so on Unix the dot-named marker
    // would not show up in it, whether present or not.
    EXPECT_TRUE(QFileInfo(work).isDir());
    // Only what Korvath wrote is gone.
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("run.1")}));
    EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/run.1/deeper/output.raw")));
    EXPECT_EQ(setting(MEnv::CUR_DIR), QDir::toNativeSeparators(folder.path()));
    // No user folder exists: both fall back to the program folder.
    EXPECT_EQ(setting(MEnv::FILE_DATA_DIR), QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(setting(MEnv::SSL_DIR), QDir::toNativeSeparators(folder.path()));
    // A tool dialog would have left a caption and a warning would have left a box, so both lists
    // being empty shows that the start asked for nothing.
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(prompter.captions.isEmpty());

    const ModelFrameClass& ui = frame()->form();
    EXPECT_TRUE(ui.actionAna->isEnabled());
    EXPECT_FALSE(ui.actionAnaGraph->isEnabled());
    EXPECT_FALSE(ui.actionAnaLog->isEnabled());
    EXPECT_TRUE(ui.actionVGridOnOff->isChecked());
    EXPECT_FALSE(ui.actionVProj->isEnabled());
    EXPECT_FALSE(ui.actionParameterTuning->isEnabled());
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Orlanthe(Velmora)"));
    EXPECT_EQ(ui.actionEDelete->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    EXPECT_EQ(ui.actionESelect->shortcut(), QKeySequence(QStringLiteral("Esc")));
    EXPECT_EQ(ui.toolBarTool->windowTitle(), QStringLiteral("toolBar"));
    EXPECT_EQ(ui.toolBarAna->windowTitle(), QStringLiteral("Analyze"));

    // The settings reach the file at exit, with the window's geometry.
    app()->shutDown();
    const QString ini = readFile(path(QStringLiteral("KORVATH.INI")));
    EXPECT_TRUE(ini.contains(QStringLiteral("MAIN_SIZE_X")));
    // The start read its materials from material_db_def.xml; material_db.xml is a second file,
    // looked for only after the shutdown.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("material_db.xml"))));
}

// A working folder Korvath did not make is never emptied: one holding anything is left alone
// for a numbered folder of Korvath's own, an empty one is taken over.
TEST_F(KorvathAppTest, a_working_folder_with_files_of_others_is_left_alone) {
    // One row per state of the configured folder. content and fileAtPath exclude each other,
    // because a plain file at the path leaves no folder to put content in.
    struct Case {
        const char* name;
        const char* content;  // a file in the configured folder, or none
        bool fileAtPath;      // a plain file stands where the folder should be
        const char* used;     // the folder the analyses get
        bool warned;
    };
    const Case cases[] = {
        {"thesis folder", "thesis.txt", false, "temp-1", true},
        {"a file in the way", nullptr, true, "temp-1", true},
        {"empty folder", nullptr, false, "temp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own program folder, so a temp-1 made by one case cannot affect the
        // next. The folder is deleted at the end of the loop body, after shutDown has written its
        // files there.
        QTemporaryDir program;
        ASSERT_TRUE(program.isValid());
        // Without this database the start would stop to ask for one, and the prompter has no
        // answer queued.
        writeMaterials(program.filePath(QStringLiteral("material_db_def.xml")));
        const QString temp = program.filePath(QStringLiteral("temp"));
        if (c.fileAtPath) {
            writeFile(temp, "in the way");
        } else {
            ASSERT_TRUE(QDir().mkdir(temp));
            if (c.content) writeFile(temp + QLatin1Char('/') + QLatin1String(c.content), "mine");
        }
        // Boxes pile up over the starts; clearing them makes the Warning check speak for this case
        // alone.
        prompter.boxes.clear();
        ASSERT_TRUE(startKorvath(*app(), program.path(), {}, KorvathView::Plain));
        EXPECT_EQ(setting(MEnv::FILE_TEMP_DIR),
                  QDir::toNativeSeparators(program.filePath(QLatin1String(c.used))));
        EXPECT_EQ(boxTitles().contains(QStringLiteral("Warning")), c.warned);
        if (c.content) {
            EXPECT_EQ(readFile(temp + QLatin1Char('/') + QLatin1String(c.content)), "mine");
        }
        if (c.fileAtPath) {
            EXPECT_EQ(readFile(temp), "in the way");
        }
        app()->shutDown();
    }
}

TEST_F(KorvathAppTest, working_folder_that_cannot_be_made_ends_the_start) {
    // Every candidate is taken by a link to nowhere, so no folder can be made there.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere/at/all")), path(QStringLiteral("temp"))));
    EXPECT_FALSE(start());
    // An assertion that returns on failure, because the next lines index the first box.
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(
        QStringLiteral("Failed to make the working directory: ")));
}

TEST_F(KorvathAppTest, unreadable_material_database_ends_the_start_and_is_not_overwritten) {
    writeFile(path(QStringLiteral("material_db_def.xml")), "<broken");
    EXPECT_FALSE(start());
    EXPECT_EQ(boxTitles(), QStringList{QStringLiteral("Material Data Parse Error")});
    // The shutdown is run even though the start failed, since saving at exit is the step that
    // could replace the user's database with an empty or partial one.
    app()->shutDown();
    EXPECT_EQ(readFile(path(QStringLiteral("material_db_def.xml"))), QStringLiteral("<broken"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("material_db.xml"))));
}

TEST_F(KorvathAppTest, a_missing_material_database_is_asked_for_by_name_and_kind) {
    QFile::remove(path(QStringLiteral("material_db_def.xml")));
    QTemporaryDir elsewhere;
    writeMaterials(elsewhere.filePath(QStringLiteral("mine.xml")));
    // The queued file answers the dialog. It lies outside the program folder, while the dialog
    // itself is expected to open in the program folder.
    prompter.files = {elsewhere.filePath(QStringLiteral("mine.xml"))};
    ASSERT_TRUE(start());
    EXPECT_EQ(prompter.captions, QStringList{QStringLiteral("Select material database file")});
    EXPECT_EQ(prompter.filters, QStringList{QStringLiteral("XML files (*.xml)")});
    EXPECT_EQ(prompter.starts, QStringList{QDir::toNativeSeparators(folder.path())});
    EXPECT_NE(MaterialDatabase::instance()->solidByName(QStringLiteral("PolySi")), nullptr);
}

// The tool check by option and by what the program folder holds.
TEST_F(KorvathAppTest, tool_check_finds_tools_beside_the_program_or_asks_for_them) {
    struct Case {
        const char* name;
        QStringList arguments;
        bool solverBeside;
        bool graphBeside;
        QStringList chosen;     // answers of the tool dialogs
        int dialogs;            // tool dialogs shown
        bool warned;
    };
    // The test creates neither /opt file, so the chosen path is judged by its file name:
    // velmora-graph is taken, other is refused with a warning and not asked for again. In "cancel
    // stops" both tools are missing but only one dialog appears, because the first cancel ends the
    // check. The upper-case -NOTITLE still runs the check, and -f skips it although both tools are
    // missing.
    const Case cases[] = {
        {"both beside", {QStringLiteral("-notitle")}, true, true, {}, 0, false},
        {"graph chosen", {QStringLiteral("x")}, true, false, {QStringLiteral("/opt/velmora-graph")}, 1, false},
        {"wrong name stops", {QStringLiteral("-dlg")}, false, true, {QStringLiteral("/opt/other")}, 1, true},
        {"cancel stops", {QStringLiteral("-NOTITLE")}, false, false, {}, 1, true},
        {"-f never checks", {QStringLiteral("-f")}, false, false, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so tools placed by the previous case and settings saved by
        // its shutdown have to go before the next start.
        QFile::remove(path(QStringLiteral("tarnsim")));
        QFile::remove(path(QStringLiteral("velmora-graph")));
        QFile::remove(path(QStringLiteral("KORVATH.INI")));
        // An empty file is enough: the check looks for the tool by name and does not need to run
        // it.
        if (c.solverBeside) writeFile(path(QStringLiteral("tarnsim")), "");
        if (c.graphBeside) writeFile(path(QStringLiteral("velmora-graph")), "");
        prompter.boxes.clear();
        prompter.captions.clear();
        prompter.files = c.chosen;
        // The start succeeds in the warned cases too; a missing tool costs the analysis command,
        // not the program.
        ASSERT_TRUE(start(c.arguments));
        int toolDialogs = 0;
        for (const QString& caption : prompter.captions)
            toolDialogs += caption.startsWith(QStringLiteral("Select the path of the indispensable tool"));
        EXPECT_EQ(toolDialogs, c.dialogs);
        const bool warned = boxTitles().contains(QStringLiteral("Warning"));
        EXPECT_EQ(warned, c.warned);
        // Analysis needs both a check without warning and a start without -f. "graph chosen" gives
        // true; the -f case has no warning either, yet gives false.
        EXPECT_EQ(frame()->form().actionAna->isEnabled(), !c.warned && c.arguments.value(0) != "-f");
        if (c.solverBeside) {
            EXPECT_EQ(setting(MEnv::TOOL_SOLVER), path(QStringLiteral("tarnsim")));
        }
        app()->shutDown();
    }
}

TEST_F(KorvathAppTest, notitle_keeps_the_first_title_and_holds_for_the_next_start) {
    ASSERT_TRUE(start({QStringLiteral("-notitle")}));
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Orlanthe(Velmora)"));
    // With -notitle, naming a model must leave the title as it was.
    frame()->updateTitle(QStringLiteral("/m/a.net"));
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Orlanthe(Velmora)"));
    app()->shutDown();

    ASSERT_TRUE(start());
    // A first start without arguments shows "Orlanthe(Velmora)", so the shorter title here proves
    // that the option was remembered from the earlier start.
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Velmora"));
}

TEST_F(KorvathAppTest, structure_edit_start_loads_the_quoted_file_and_disables_analysis) {
    // The quotes are part of the argument and must be stripped, as the model path below has none.
    // This test does not write new.net, yet its path still becomes the model path.
    ASSERT_TRUE(start({QStringLiteral("-f"), QStringLiteral("\"") + path("new.net") + "\""}));
    EXPECT_EQ(frame()->editMode(), 1);
    EXPECT_EQ(frame()->modelPath(), path("new.net"));
    EXPECT_EQ(frame()->windowTitle(),
              QStringLiteral("Orlanthe(Velmora) [Structure Edit Mode] - ") + path("new.net"));
    EXPECT_FALSE(frame()->form().actionAna->isEnabled());
    // Structure edit mode outranks this call: asking for analysis must not bring the action back.
    frame()->setAnalysisEnabled(true);
    EXPECT_FALSE(frame()->form().actionAna->isEnabled());
    EXPECT_EQ(frame()->libraryTree()->topLevelItemCount(), 1);
}

TEST_F(KorvathAppTest, window_geometry_comes_back_at_the_next_start) {
    ASSERT_TRUE(start());
    frame()->move(40, 50);
    frame()->resize(900, 700);
    // Lets pending move and resize events reach the window before the shutdown stores its
    // geometry.
    QCoreApplication::processEvents();
    app()->shutDown();
    ASSERT_TRUE(start());
    EXPECT_EQ(frame()->size(), QSize(900, 700));
}

TEST_F(KorvathAppTest, display_modes_keep_menus_and_box_in_step) {
    ASSERT_TRUE(start());
    const ModelFrameClass& ui = frame()->form();
    // The 3-D view locks File and Analyze but leaves Help usable; the switch to the loads view has
    // to unlock File again.
    frame()->OnDisMech3D();
    EXPECT_EQ(frame()->displayMode(), DisplayMode::STRUCTURE_3D);
    EXPECT_FALSE(ui.menuFile->isEnabled());
    EXPECT_FALSE(ui.menuAna->isEnabled());
    EXPECT_TRUE(ui.menuHelp->isEnabled());
    EXPECT_FALSE(ui.actionVGrid->isVisible());
    frame()->OnDisLoad();
    EXPECT_EQ(frame()->displayMode(), DisplayMode::LOADS);
    EXPECT_TRUE(ui.menuFile->isEnabled());

    // The probe tool shows the nodes; Select goes back to the 2-D structure.
    frame()->OnProbe();
    EXPECT_EQ(frame()->displayMode(), DisplayMode::NODES);
    EXPECT_EQ(frame()->canvas()->toolMode(), CanvasView::kProbe);
    frame()->OnESelect();
    EXPECT_EQ(frame()->displayMode(), DisplayMode::STRUCTURE_2D);
    EXPECT_EQ(frame()->canvas()->toolMode(), CanvasView::kSelect);
    EXPECT_EQ(frame()->statusText(1), QStringLiteral("Select"));
}

TEST_F(KorvathAppTest, the_launcher_start_checks_tools_then_opens_the_wizard) {
    writeFile(path(QStringLiteral("tarnsim")), "");
    writeFile(path(QStringLiteral("velmora-graph")), "");
    // The wizard is dismissed instead of accepted, so it counts as one dialog and no model gets a
    // path.
    prompter.acceptDialogs = false;
    ASSERT_TRUE(start({QStringLiteral("-dlg")}));
    EXPECT_EQ(prompter.dialogs, 1);
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(frame()->modelPath().isEmpty());
}

// Divide and Copy of the started program reach its own edit dialogs, which refuse a count the
// model cannot hold and stay open: the tests of those dialogs install the same services.
TEST_F(KorvathAppTest, the_start_installs_the_edit_dialogs_the_edit_commands_open) {
    ASSERT_TRUE(start());
    ElemManager* m = manager();
    // The new beam is selected so that Divide and Copy have an element to work on.
    m->select(m->addBeam());
    frame()->OnEMDivide();
    DlgDivide* divide = DlgDivide::instance();
    ASSERT_TRUE(divide->isVisible());
    // The largest 32-bit signed integer still parses as a number, so the refusal comes from the
    // size of the count and not from bad input.
    divide->countXEdit()->setText(QStringLiteral("2147483647"));
    divide->accept();
    EXPECT_TRUE(divide->isVisible());
    // The dialog stayed open after the refusal, so it is closed by hand before the Copy dialog is
    // opened.
    divide->reject();

    frame()->OnEMCopy();
    DlgCopy* copy = DlgCopy::instance();
    ASSERT_TRUE(copy->isVisible());
    copy->edit("editParNum")->setText(QStringLiteral("2147483647"));
    copy->accept();
    EXPECT_TRUE(copy->isVisible());
    copy->reject();

    // One box for each refused accept; closing the dialogs adds none.
    ASSERT_EQ(prompter.boxes.size(), 2);
    for (const auto& shown : prompter.boxes)
        EXPECT_EQ(shown.text, QStringLiteral("The model cannot hold so many new elements. Please "
                                             "enter a smaller number."));
    // Still the one beam added above: neither refused command left partial copies or pieces in the
    // model.
    EXPECT_EQ(m->elementCount(ElemType::BEAM), 1);
}
