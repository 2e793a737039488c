#include "extractor/core/interpreter_check.h"
#include "gui_fixture.h"

#include <QFileInfo>
#include <QStatusBar>

namespace dravik_test {
namespace {

using ToolCheck = GuiTest;

TEST_F(ToolCheck, first_start_writes_the_settings_and_gives_up_after_five_wrong_folders) {
    for (int i = 0; i < 5; ++i)
        prompts.folders.push_back(root);
    auto window = makeWindow();
    EXPECT_TRUE(QFileInfo::exists(ini));
    ASSERT_EQ(prompts.boxes.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(prompts.boxes[size_t(i)].text,
                  "Python3 is not installed in this directory.\nPlease specify a directory again.");
    EXPECT_EQ(prompts.lastText(), "folder where Python3 is installed was not specified "
                                  "correctly.\nNo macromodel can be extracted.");
    EXPECT_FALSE(window->form().newAct->isEnabled());
    EXPECT_FALSE(window->form().openAct->isEnabled());
    EXPECT_TRUE(window->form().optionAct->isEnabled());
}

TEST_F(ToolCheck, a_cancelled_script_dialog_ends_the_check_at_that_tool) {
    dravik::settings::createDefaults(ini, root);
    set("/tool/interpreter", DRAVIK_PYTHON);
    auto window = makeWindow();
    ASSERT_EQ(prompts.captions.size(), 1u);
    EXPECT_EQ(prompts.captions[0], "Specification of script to convert to DISP format");
    EXPECT_EQ(prompts.lastText(), "script to convert to DISP format was not specified "
                                  "correctly.\nNo macromodel can be extracted.");
    EXPECT_FALSE(window->form().newAct->isEnabled());
}

// A folder holding an interpreter that can run the scripts: the real one, linked.
QString workingInterpreterIn(const QString& folder) {
    QDir().mkpath(folder);
    const QString link = folder + "/" + dravik::settings::interpreterFileName();
    QFile::link(DRAVIK_PYTHON, link);
    return link;
}

// A folder holding a stand-in of that name without NumPy and SciPy, as a version manager's shim
// on the path may be: the real interpreter without its site packages.
QString interpreterWithoutNumpyIn(const QString& folder) {
    const QString shim = writeFile(folder + "/" + dravik::settings::interpreterFileName(),
                                   "#!/bin/sh\nexec " DRAVIK_PYTHON " -S \"$@\"\n");
    QFile(shim).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return shim;
}

TEST_F(ToolCheck, a_chosen_interpreter_folder_is_stored_as_the_program_path) {
    writeSettings();
    set("/tool/interpreter", "python");
    const QString interpreter = workingInterpreterIn(root + "/py");
    prompts.folders.push_back(root + "/py");
    auto window = makeWindow();
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(dravik::settings::text(ini, "/tool/interpreter"),
              QDir::toNativeSeparators(QFileInfo(interpreter).absoluteFilePath()));
    EXPECT_TRUE(window->form().newAct->isEnabled());
}

// The interpreter is run, not judged by its name: one that lacks NumPy and SciPy is refused,
// stored or chosen, with what it lacks, and the folder is asked for again.
TEST_F(ToolCheck, an_interpreter_without_numpy_is_refused_saying_what_it_lacks) {
    writeSettings();
    const QString shim = interpreterWithoutNumpyIn(root + "/shims");
    set("/tool/interpreter", shim);
    const QString interpreter = workingInterpreterIn(root + "/py");
    prompts.folders = {root + "/shims", root + "/py"};
    auto window = makeWindow();
    const QString lacks = QDir::toNativeSeparators(shim) +
                          " is Python 3 without NumPy and SciPy, which the scripts need (Debian: "
                          "python3-numpy, python3-scipy).\nPlease specify a directory again.";
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_EQ(prompts.boxes[0].text, lacks) << "the stored one";
    EXPECT_EQ(prompts.boxes[1].text, lacks) << "the same one chosen again";
    EXPECT_EQ(dravik::settings::text(ini, "/tool/interpreter"),
              QDir::toNativeSeparators(QFileInfo(interpreter).absoluteFilePath()));
    EXPECT_TRUE(window->form().newAct->isEnabled());
    // What runs no Python at all says so with the program's own last words.
    const QString text = writeFile(root + "/text/" + dravik::settings::interpreterFileName(),
                                   "#!/bin/sh\necho no python here >&2\nexit 3\n");
    QFile(text).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(dravik::interpreterFault(text),
              text + " is not a Python interpreter that runs the scripts: no python here");
}

TEST_F(ToolCheck, a_wrong_tool_is_refused_and_a_wrong_stored_one_is_asked_for_again) {
    writeSettings();
    const QString scripts = DRAVIK_SCRIPTS;
    // Stored at an earlier start: a script of another step, and a script as the engine.
    set("/tool/conv2disp", scripts + "/execCapAnalysis.py");
    set("/tool/engine", scripts + "/conv2cap.py");
    prompts.files = {scripts + "/conv2eigen.py", scripts + "/conv2disp.py",
                     scripts + "/conv2cap.py", DRAVIK_ENGINE};
    auto window = makeWindow();
    ASSERT_EQ(prompts.captions.size(), 4u);
    EXPECT_EQ(prompts.captions[0], "Specification of script to convert to DISP format");
    EXPECT_EQ(prompts.captions[2], "Specification of engine to extract macromodels");
    ASSERT_EQ(prompts.boxes.size(), 2u);
    EXPECT_EQ(prompts.boxes[0].text, scripts + "/conv2eigen.py is not the script to convert to "
                                               "DISP format.\nPlease specify again.");
    EXPECT_EQ(prompts.boxes[1].text, scripts + "/conv2cap.py is not the engine to extract "
                                               "macromodels.\nPlease specify again.");
    EXPECT_EQ(dravik::settings::text(ini, "/tool/conv2disp"),
              QDir::toNativeSeparators(scripts + "/conv2disp.py"));
    EXPECT_EQ(dravik::settings::text(ini, "/tool/engine"), QDir::toNativeSeparators(DRAVIK_ENGINE));
    EXPECT_TRUE(window->form().newAct->isEnabled());
}

// The folder dialog starts where the first interpreter on the path that can run the scripts
// lies, past a stand-in without NumPy; with none that can, where the first one lies.
TEST_F(ToolCheck, the_interpreter_folder_dialog_starts_where_a_working_python3_is_on_the_path) {
    interpreterWithoutNumpyIn(root + "/shims");
    workingInterpreterIn(root + "/bin");
    const QByteArray path = qgetenv("PATH");
    for (const QString& folders : {root + "/shims:" + root + "/bin", root + "/shims"}) {
        qputenv("PATH", QDir::toNativeSeparators(folders).toLocal8Bit());
        prompts.folderStarts.clear();
        auto window = makeWindow();
        ASSERT_EQ(prompts.folderStarts.size(), 1u);
        const QString start = folders.contains("bin") ? root + "/bin" : root + "/shims";
        EXPECT_EQ(prompts.folderStarts[0], QDir::toNativeSeparators(start));
        QFile::remove(ini);
    }
    qputenv("PATH", path);
}

TEST_F(ToolCheck, the_empty_window_shows_no_project_parts) {
    writeSettings();
    auto window = makeWindow();
    auto& ui = window->form();
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(window->windowTitle(), "Orlanthe (Macromodel Extractor)");
    EXPECT_TRUE(ui.settingButton->isHidden());
    EXPECT_TRUE(ui.tableWidget->isHidden());
    EXPECT_TRUE(ui.nextButton->isHidden());
    EXPECT_TRUE(ui.logBrowser->isHidden());
    EXPECT_FALSE(ui.saveAct->isEnabled());
    EXPECT_FALSE(ui.closeAct->isEnabled());
    EXPECT_TRUE(ui.optionAct->isEnabled());
    EXPECT_EQ(window->statusBar()->currentMessage(),
              "Macromodel extraction from a structural analysis: begin with File > New.");
}

} // namespace
} // namespace dravik_test
