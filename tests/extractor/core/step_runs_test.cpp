/*
 * Checks what is planned for each processing step before a program runs: the conversion scripts
 * and engine calls a launch holds, the result paths the project gets, and what is logged or
 * refused. The fixture gives a test a project, a settings file and dummy scripts in a temporary
 * folder, so the planning tests only compare lists and paths. The page tests feed rows of texts to
 * the check functions and compare the row, column or message of the reported fault. The last test
 * starts real programs: planning fills the launch, preparing it writes the project file, and only
 * then does the chain start.
 */
#include "extractor/core/ext_proc_manager.h"
#include "extractor/core/settings.h"
#include "extractor/core/step_runs.h"
#include "test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace dravik;
using dravik_test::ensureApp;
using dravik_test::readFile;
using dravik_test::waitFor;
using dravik_test::writeFile;

namespace {

// One mode over two nodes. The node count matters here: a DISP file with two rows agrees with it,
// one with a single row does not.
const QByteArray eigenOfTwoNodes = "$$EIGEN\nNMODE,1\nNNODE,2\n1,1,1\n1,0,0,0\n2,0,0,0\n";

// A project in a temporary work folder with its settings file; the scripts exist.
class DravikStepRuns : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ini;
    Mprj mprj;
    QList<std::pair<QString, bool>> log;
    // Each call appends one pair, true for a heading and false for a message, so the size of the
    // log counts both kinds.
    LogFn logFn = [this](const QString& text, bool heading) { log << std::pair{text, heading}; };

    QString path(const QString& name) const { return dir.filePath(name); }

    void SetUp() override {
        ini = path("Dravik.INI");
        // The defaults must come first: they are written only while the settings file does not
        // exist, so setting a key before would leave the others unset.
        settings::createDefaults(ini, dir.path());
        for (const char* key : {"/tool/conv2disp", "/tool/conv2eigen", "/tool/conv2cap",
                                "/tool/execModeAna", "/tool/execCapAna"}) {
            // key + 6 skips the six characters of /tool/, so /tool/conv2disp gives
            // scripts/conv2disp.py.
            const QString script = path(QString("scripts/%1.py").arg(key + 6));
            // An empty file is enough: planning skips a conversion whose script is missing, but
            // does not run the script itself.
            writeFile(script, "");
            settings::setText(ini, key, script);
        }
        // The planning tests only compare these two paths as text; the test that starts programs
        // replaces them first.
        settings::setText(ini, "/tool/interpreter", "/usr/bin/py");
        settings::setText(ini, "/tool/engine", "/opt/engine");
        // The work folder has to exist before a launch is prepared, because the project file is
        // written into it.
        QDir().mkpath(path("work/beam"));
        mprj.setName("beam");
        mprj.setWorkDir(path("work/beam"), false);
    }
    QString work(const QString& ending) const { return path("work/beam/beam" + ending); }
};

} // namespace

TEST_F(DravikStepRuns, settings_run_with_only_the_analysis_file_finishes_at_once) {
    mprj.setSolverUsed(true);
    mprj.setAnaFile(path("m.kinp"));
    StepLaunch launch;
    // With the solver in use and only an analysis data file set, there is nothing to convert,
    // check or project, so the step needs no launch and no log entry.
    EXPECT_EQ(planSettingRun(mprj, ini, launch, logFn), RunOutcome::FinishNow);
    EXPECT_TRUE(launch.programs.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DravikStepRuns, settings_run_queues_conversions_then_the_engine) {
    mprj.setModelType(MECHANICAL);
    mprj.setEigenOrgFile(path("m.sol"));
    mprj.setDispOrgFile(path("mpost"));
    StepLaunch launch;
    EXPECT_EQ(planSettingRun(mprj, ini, launch, logFn), RunOutcome::Start);
    // Programs and arguments are parallel lists: entry 0 of both makes the first call. The engine
    // comes last because it works on what the two conversions write.
    EXPECT_EQ(launch.programs, (QStringList{"/usr/bin/py", "/usr/bin/py", "/opt/engine"}));
    EXPECT_EQ(launch.arguments, (QList<QStringList>{{settings::text(ini, "/tool/conv2eigen")},
                                                    {settings::text(ini, "/tool/conv2disp")},
                                                    {"-r"}}));
    // The paths are set by the planning itself; no program has run and the files do not exist yet.
    EXPECT_EQ(mprj.eigenFile(), work(".eigen"));
    EXPECT_EQ(mprj.dispFile(), work(".disp"));
    EXPECT_EQ(mprj.contFile(), work(".cont"));
}

TEST_F(DravikStepRuns, settings_run_without_a_conversion_script_skips_that_input_and_the_engine) {
    // The eigenmode conversion drops out with its script, and without an EIGEN file the engine has
    // no modes to project onto. The displacement conversion still runs, so the outcome stays
    // Start.
    settings::setText(ini, "/tool/conv2eigen", path("scripts/missing.py"));
    mprj.setEigenOrgFile(path("m.sol"));
    mprj.setDispOrgFile(path("mpost"));
    StepLaunch launch;
    EXPECT_EQ(planSettingRun(mprj, ini, launch, logFn), RunOutcome::Start);
    EXPECT_EQ(launch.arguments, QList<QStringList>{{settings::text(ini, "/tool/conv2disp")}});
    EXPECT_TRUE(mprj.eigenFile().isEmpty());
    EXPECT_TRUE(mprj.contFile().isEmpty());
}

TEST_F(DravikStepRuns, settings_run_checks_existing_files) {
    mprj.setSolverUsed(true);
    mprj.setupSteps();
    // No originals are set, so nothing is converted: the two files are read, their node counts
    // compared, two each, and only the engine call is queued.
    mprj.setEigenFile(writeFile(path("in.eigen"), eigenOfTwoNodes));
    mprj.setDispFile(writeFile(path("in.disp"), "$$DISP\n1,0,0,0\n2,0,0,0\n"));
    StepLaunch launch;
    EXPECT_EQ(planSettingRun(mprj, ini, launch, logFn), RunOutcome::Start);
    EXPECT_EQ(launch.arguments, QList<QStringList>{{"-r"}});
    // A valid EIGEN file stands for the result of a modal analysis, so planning marks that step as
    // done.
    EXPECT_TRUE(mprj.steps().isDone(MODE_ANA));
    // One heading for each file checked; a good file adds no message after it.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], std::pair(QString("check EIGEN file: "), true));
    EXPECT_EQ(log[1], std::pair(QString("check DISP file: "), true));
}

TEST_F(DravikStepRuns, settings_run_fails_on_a_corrupt_input_or_differing_node_counts) {
    mprj.setEigenFile(writeFile(path("bad.eigen"), "$$EIGEN\nNMODE,x\n"));
    StepLaunch launch;
    EXPECT_EQ(planSettingRun(mprj, ini, launch, logFn), RunOutcome::Fail);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1].first, mprj.eigenFile() + ": L.2: the 2-th column is invalid.");
    EXPECT_FALSE(log[1].second);
    // A failed check leaves the launch empty, so nothing can be started from it.
    EXPECT_TRUE(launch.programs.isEmpty());

    log.clear();
    mprj.setEigenFile(writeFile(path("in.eigen"), eigenOfTwoNodes));
    // One node row against the two nodes of the EIGEN file: each file is valid by itself, and only
    // the comparison fails.
    mprj.setDispFile(writeFile(path("in.disp"), "$$DISP\n1,0,0,0\n"));
    EXPECT_EQ(planSettingRun(mprj, ini, launch, logFn), RunOutcome::Fail);
    EXPECT_EQ(log.last().first,
              "number of nodes is not the same: " + mprj.dispFile() + ", " + mprj.eigenFile());
    // A header-only DISP file has no nodes: the comparison is skipped.
    mprj.setDispFile(writeFile(path("in.disp"), "$$DISP\n"));
    StepLaunch again;
    EXPECT_EQ(planSettingRun(mprj, ini, again, logFn), RunOutcome::Start);
}

TEST_F(DravikStepRuns, analysis_and_output_runs_name_their_results) {
    // Without a DISP file the modal analysis runs alone; there is no displacement to split into
    // modes, so no contribution file is named.
    StepLaunch modal = planModeAnaRun(mprj, ini);
    EXPECT_EQ(modal.arguments, QList<QStringList>{{settings::text(ini, "/tool/execModeAna")}});
    EXPECT_EQ(mprj.eigenFile(), work(".eigen"));
    EXPECT_TRUE(mprj.contFile().isEmpty());
    // Once a DISP file is set, the engine call follows the analysis script to project the
    // displacement onto the new modes. Planning accepts a file with only a header.
    mprj.setDispFile(writeFile(path("d.disp"), "$$DISP\n"));
    modal = planModeAnaRun(mprj, ini);
    EXPECT_EQ(modal.programs, (QStringList{"/usr/bin/py", "/opt/engine"}));
    EXPECT_EQ(mprj.contFile(), work(".cont"));

    EXPECT_EQ(planCapAnaRun(mprj, ini).arguments,
              QList<QStringList>{{settings::text(ini, "/tool/execCapAna")}});
    EXPECT_EQ(mprj.capFile(), work(".cap"));
    EXPECT_EQ(planCapEqGetRun(mprj, ini).arguments, QList<QStringList>{{"-c"}});
    EXPECT_EQ(mprj.ccoefFile(), work(".ccoef"));
    EXPECT_EQ(planOutputRun(mprj, ini).arguments, QList<QStringList>{{"-m"}});
}

TEST_F(DravikStepRuns, cancel_empties_what_the_step_was_to_produce) {
    // Each call builds a fresh project, so what one step clears cannot show in the next case.
    auto filled = [] {
        Mprj m;
        m.setEigenFile("e");
        m.setCapFile("c");
        m.setDispFile("d");
        m.setCcoefFile("k");
        m.setDispOrgFile("dpost");
        return m;
    };
    // In the settings step an output is known by its original: the DISP file was being made from
    // dpost, so cancelling empties it.
    Mprj setting = filled();
    clearCancelledOutputs(setting, SETTING);
    EXPECT_TRUE(setting.dispFile().isEmpty());
    EXPECT_EQ(setting.eigenFile(), "e"); // no original: it was not being converted
    Mprj modal = filled();
    clearCancelledOutputs(modal, MODE_ANA);
    EXPECT_TRUE(modal.eigenFile().isEmpty());
    Mprj formula = filled();
    clearCancelledOutputs(formula, CAP_EQ_GET);
    EXPECT_TRUE(formula.ccoefFile().isEmpty());
    EXPECT_EQ(formula.capFile(), "c");
}

TEST_F(DravikStepRuns, launch_writes_the_project_file_and_appends_its_path) {
    StepLaunch launch;
    launch.add("/opt/engine", "-r");
    QString message;
    // Preparing writes the project file and puts its path after -r, as the last argument of the
    // queued call.
    ASSERT_TRUE(prepareLaunch(mprj, launch, message));
    EXPECT_EQ(launch.arguments, (QList<QStringList>{{"-r", work(".mprj")}}));
    // Reading into a second project shows that the file was written and can be parsed, not only
    // named.
    Mprj back;
    EXPECT_TRUE(back.read(work(".mprj"), message));
    EXPECT_EQ(back.name(), "beam");

    Mprj gone;
    gone.setName("x");
    gone.setWorkDir(path("no/such/folder"), false);
    StepLaunch refused;
    refused.add("/opt/engine", "-r");
    EXPECT_FALSE(prepareLaunch(gone, refused, message));
    EXPECT_EQ(message, path("no/such/folder/x.mprj") + ": failed to open");
    // A refused launch keeps its arguments as they were, so it does not point to a project file
    // that could not be written.
    EXPECT_EQ(refused.arguments, QList<QStringList>{{"-r"}});
}

// The table shows three rules for the settings page. With the solver, row 3, the analysis data
// file, replaces rows 1 and 2 among the basic rows. A mechanical model drops row 2, the
// capacitance data. Row 3 is appended to the detail rows when the extension is .kinp, whether the
// solver is used or not.
TEST(DravikRowLists, rows_by_step_type_and_solver) {
    struct Case {
        int step, type;
        bool solver;
        QString anaExt;
        QList<int> basic, detail;
    };
    const Case cases[] = {
        {SETTING, ELECTROMECHANICAL, true, ".kinp", {3, 4}, {0, 1, 2, 4, 5, 3}},
        {SETTING, ELECTROMECHANICAL, false, "", {1, 2, 4}, {0, 1, 2, 4, 5}},
        {SETTING, MECHANICAL, true, "", {3, 4}, {0, 1, 4, 5}},
        {SETTING, MECHANICAL, false, ".kinp", {1, 4}, {0, 1, 4, 5, 3}},
        {CAP_EQ_GET, ELECTROMECHANICAL, false, "", {0, 1}, {0, 2, 3, 4}},
        {OUTPUT, ELECTROMECHANICAL, false, "", {0, 2, 3}, {0, 1, 2, 3}},
        {NODE_SEL, ELECTROMECHANICAL, false, "", {}, {}},
    };
    for (const Case& c : cases) {
        Mprj mprj;
        mprj.setModelType(c.type);
        mprj.setSolverUsed(c.solver);
        // Made anew for each case, so rows of one case cannot leak into the next; NODE_SEL must
        // leave both lists empty.
        QList<int> basic, detail;
        rowListsFor(mprj, c.step, 5, c.anaExt, basic, detail);
        EXPECT_EQ(basic, c.basic) << c.step;
        EXPECT_EQ(detail, c.detail) << c.step;
    }
}

TEST_F(DravikStepRuns, settings_page_check) {
    const QString post = path("r/beam_post");
    QDir().mkpath(post);
    writeFile(path("r/m.kinp"), "");
    // The upper-case file is created too, so its refusal below comes from the extension, compared
    // with case, and not from a missing file.
    writeFile(path("r/m.KINP"), "");
    const QList<int> detail{0, 1, 2, 4, 5, 3};
    struct Case {
        QStringList texts; // rows 0-5
        QList<int> basic;
        int row; // -1: passes
        QString message;
    };
    // Row 3 is required here, while row 4 may be empty although both are basic. The extension is
    // judged before the file: m.txt was not created, yet the complaint is about its extension,
    // while m.eigen gets as far as the missing file. For the length unit, abc fails as a number
    // and -1e-6 by its sign.
    const Case cases[] = {
        {{"", "", "", path("r/m.kinp"), "", "1e-6"}, {3, 4}, -1, ""},
        {{"", "", "", "", "", "1e-6"}, {3, 4}, 3, "Please input the column."},
        {{"", "", "", path("r/m.KINP"), "", "1e-6"},
         {3, 4},
         3,
         "The extension of this file is invalid.\nPlease input analysis data file correctly."},
        {{"", "", "", path("r/x.kinp"), "", "1e-6"},
         {3, 4},
         3,
         "This file does not exist.\nPlease input analysis data file correctly."},
        {{"", "", "", path("r/m.kinp"), post, "1e-6"}, {3, 4}, -1, ""},
        {{"", "", "", path("r/m.kinp"), path("r/other_post"), "1e-6"},
         {3, 4},
         4,
         "This file does not exist.\nPlease input displacement distribution under test load "
         "correctly"},
        {{"", path("r/m.txt"), "", path("r/m.kinp"), "", "1e-6"},
         {3, 4},
         1,
         "The extension of this file is invalid.\nPlease input eigenmode data correctly."},
        {{"", path("r/m.eigen"), "", path("r/m.kinp"), "", "1e-6"},
         {3, 4},
         1,
         "This file does not exist\nPlease input eigenmode data correctly."},
        {{"", "", path("r/m.cap"), path("r/m.kinp"), "", "1e-6"},
         {3, 4},
         2,
         "This file does not exist.\nPlease input capacitance coefficient data correctly."},
        {{"", "", "", path("r/m.kinp"), "", "abc"},
         {3, 4},
         5,
         "Invalid length unit.\nInput length unit correctly."},
        {{"", "", "", path("r/m.kinp"), "", "-1e-6"},
         {3, 4},
         5,
         "Length unit must be positive real number"},
    };
    for (const Case& c : cases) {
        const auto fault = checkSettingPage(c.texts, c.basic, detail, ini);
        if (c.row < 0) {
            // The message is evaluated only when the expectation fails, so the fault is read only
            // when there is one.
            EXPECT_FALSE(fault) << fault->message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault) << c.message.toStdString();
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->message, c.message);
    }
}

TEST(DravikPageChecks, numbers_orders_nodes_and_output_fields) {
    // The second argument is the number of unknowns with mass and the upper bound for the count: 4
    // of 6 passes, 7 does not.
    EXPECT_EQ(checkModeCount("", 6)->message, "Input number of modes");
    EXPECT_EQ(checkModeCount("1.5", 6)->message, "Invalid value.");
    EXPECT_EQ(checkModeCount("0", 6)->message, "Number of modes must be positive integer.");
    EXPECT_EQ(checkModeCount("-3", 6)->message, "Number of modes must be positive integer.");
    EXPECT_FALSE(checkModeCount("4", 6));
    EXPECT_EQ(checkModeCount("7", 6)->message,
              "The structure has 6 unknowns with mass, so it has at most 6 modes.");
    // -1 says the bound is not known; even a count that would otherwise do, such as 4, is then
    // refused.
    EXPECT_EQ(checkModeCount("4", -1)->message,
              "The analysis data file cannot be read, so the number of modes the structure has "
              "is not known.");

    // A row holds minimum, maximum and step; the minimum is reported as column 2 and the step as
    // column 4. The second row has two faults, 2 over 1 and a step of 0, and the bounds are
    // reported first.
    auto cap = checkCapAnaRows({{"0", "1", "0.1"}, {"2", "1", "0"}});
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->row, 1);
    EXPECT_EQ(cap->column, 2);
    EXPECT_EQ(cap->message, "Minimum contribution is over maxinum one.");
    cap = checkCapAnaRows({{"1", "2", "0"}});
    EXPECT_EQ(cap->column, 4);
    EXPECT_EQ(cap->message, "Contribution step must be positive.");
    // Equal bounds are allowed: they give a single value.
    EXPECT_FALSE(checkCapAnaRows({{"1", "1", "0.5"}}));
    EXPECT_EQ(checkCapAnaRows({{"1", "", "0.5"}})->message, "Input maximum contribution.");
    EXPECT_FALSE(checkCapAnaRows({}));
    // The grid's points are the product of the rows' counts of values, bounded as it is entered.
    cap = checkCapAnaRows({{"0", "1.8e-6", "1.8e-13"}});
    EXPECT_EQ(cap->column, 4);
    // A row has (maximum - minimum) / step + 1 values: 1.8e-6 / 1.8e-13 is 10000000, and the start
    // value makes 10000001.
    EXPECT_EQ(cap->message, "The grid of contributions has 10000001 points, more than the 100000 "
                            "a capacitance analysis takes.");
    // The count is the whole grid's: the row past the bound and the rows after it.
    cap = checkCapAnaRows({{"0", "1.8e-6", "1.8e-13"}, {"-1e-7", "1e-7", "5e-8"}, {"0", "", "1"}});
    EXPECT_EQ(cap->row, 0);
    // The second row spans 2e-7 in steps of 5e-8, which is 5 values, so the product is 10000001 *
    // 5 = 50000005. The third row has no maximum yet and adds no factor.
    EXPECT_EQ(cap->message, "The grid of contributions has 50000005 points, more than the 100000 "
                            "a capacitance analysis takes.");
    // 1e-6 / 1.1e-9 is 909.09 and only whole steps count, so the rows have 101 and 910 values:
    // 91910 points, within the bound.
    EXPECT_FALSE(checkCapAnaRows({{"0", "1e-6", "1e-8"}, {"0", "1e-6", "1.1e-9"}}));
    // 101 * 1001 = 101101. Row 0 alone is within the bound, so the fault goes to row 1; the last
    // row holds the single value 0 and multiplies by 1.
    cap = checkCapAnaRows({{"0", "1e-6", "1e-8"}, {"0", "1e-6", "1e-9"}, {"0", "0", "1"}});
    EXPECT_EQ(cap->row, 1);
    EXPECT_EQ(cap->message, "The grid of contributions has 101101 points, more than the 100000 "
                            "a capacitance analysis takes.");
    // The quotient 1e-6 / 1e-320 is about 1e314, beyond the largest double of about 1.8e308, so
    // the message gives a limit in place of a count.
    EXPECT_EQ(checkCapAnaRows({{"0", "1e-6", "1e-320"}})->message,
              "The grid of contributions has over 1e308 points, more than the 100000 a "
              "capacitance analysis takes.");

    EXPECT_EQ(checkCapEqOrders(false, "0", {})->message, "Input natural number.");
    EXPECT_EQ(checkCapEqOrders(false, "2.5", {})->message, "Invalid value.");
    // With false the text itself must be a natural number, so **** is refused even though a list
    // is given.
    EXPECT_EQ(checkCapEqOrders(false, "****", {"2"})->message, "Invalid value.");
    EXPECT_EQ(checkCapEqOrders(false, "", {})->message, "Input formula order.");
    // With true, **** is accepted and the list is checked instead. Its second entry is empty and
    // is reported as row 3, two more than its index 1.
    const auto order = checkCapEqOrders(true, "****", {"2", QString()});
    EXPECT_EQ(order->row, 3);
    EXPECT_EQ(order->message, "Input order.");

    // Row 0 lacks its name and row 1 has a negative number, yet row 1 is reported: the numbers of
    // the rows are checked before the names.
    auto node = checkNodeRows({{"3", ""}, {"-1", "x"}});
    EXPECT_EQ(node->row, 1);
    EXPECT_EQ(node->message, "Input positive integer");
    node = checkNodeRows({{"3", "a"}, {"4", ""}});
    EXPECT_EQ(node->column, 1);
    EXPECT_EQ(node->message, "Input node number");
    EXPECT_EQ(checkNodeRows({{"x", "a"}})->message, "Invalid value");
    EXPECT_FALSE(checkNodeRows({{"0", "a"}}));
    // A conductor is a terminal too: a node may not take its name, in any case.
    node = checkNodeRows({{"3", "tip"}, {"4", "plate"}}, {"BEAM", "PLATE"});
    EXPECT_EQ(node->row, 1);
    EXPECT_EQ(node->column, 1);
    EXPECT_EQ(node->message, "The conductor PLATE has this name too: each terminal of the "
                             "macromodel needs a name of its own, whatever its case.");
    EXPECT_FALSE(checkNodeRows({{"3", "tip"}}, {"BEAM", "PLATE"}));

    EXPECT_EQ(checkOutputFields("", "m")->message, "Input a model output folder.");
    EXPECT_EQ(checkOutputFields("/no/such/folder", "m")->message, "This folder does not exist.");
    // The folder / exists, which leaves the empty name as the fault, in row 3.
    EXPECT_EQ(checkOutputFields("/", "")->row, 3);
    EXPECT_FALSE(checkOutputFields("/", "m"));
    // The ending of the entered name gives way to that of the netlist kind: filter.old becomes
    // filter.s3.net.
    EXPECT_EQ(modelPath("/out", "filter.old", NETLIST3),
              QDir::toNativeSeparators("/out/filter.s3.net"));
}

// The conductors a node may not be named like: those of the analysis data file and of the CAP
// file, each once; none for a mechanical macromodel.
TEST_F(DravikStepRuns, the_conductors_come_from_the_analysis_data_and_the_cap_file) {
    mprj.setAnaFile(writeFile(path("m.kinp"), "$$KINP\nNODE,1,0,0,0\n"
                                              "ELECTRODE,MOVING,1,1,1,Z,FIXED\n"));
    mprj.setCapFile(writeFile(path("m.cap"), "$$CAP\nq,MOVING,MOVING\n1,FIXED,SIDE\n0,1,2\n"));
    EXPECT_EQ(projectConductors(mprj), QStringList({"MOVING", "FIXED", "SIDE"}));
    // Both files remain set, so the empty list comes from the model type alone.
    mprj.setModelType(MECHANICAL);
    EXPECT_EQ(projectConductors(mprj), QStringList());
}

TEST_F(DravikStepRuns, settings_page_store_tells_originals_from_converted_files) {
    mprj.setDispOrgFile("/r/mpost");
    mprj.setDispFile("/w/beam.disp");
    mprj.setEigenOrgFile("/r/m.sol");
    mprj.setEigenFile("/w/beam.eigen");
    storeSettingPage(mprj, MECHANICAL,
                     {"", "/r/m.sol", "/r/c.cap", "/r/m.kinp", "/r/mpost", "2e-6"}, ini);
    EXPECT_EQ(mprj.modelType(), MECHANICAL);
    EXPECT_EQ(mprj.dispFile(), "/w/beam.disp"); // same original: kept
    EXPECT_TRUE(mprj.eigenFile().isEmpty());    // original again: converted anew
    EXPECT_EQ(mprj.capFile(), "/r/c.cap");
    EXPECT_TRUE(mprj.capOrgFile().isEmpty());
    EXPECT_DOUBLE_EQ(mprj.unit(), 2e-6);

    // EIGEN and DISP files named directly replace the converted ones. The eigenmode original is
    // dropped with that, the displacement original is kept, and the empty row 2 clears the
    // capacitance file.
    storeSettingPage(mprj, MECHANICAL, {"", "/r/x.eigen", "", "", "/r/new.disp", "1e-6"}, ini);
    EXPECT_EQ(mprj.eigenFile(), "/r/x.eigen");
    EXPECT_TRUE(mprj.eigenOrgFile().isEmpty());
    EXPECT_EQ(mprj.dispFile(), "/r/new.disp");
    EXPECT_EQ(mprj.dispOrgFile(), "/r/mpost");
    EXPECT_TRUE(mprj.capFile().isEmpty());
}

// The real conversion scripts and engine: an eigenmode result and a static result of the
// outside tool become EIGEN and DISP files, and the engine's projection finds the two modal
// coordinates that made the displacement.
TEST_F(DravikStepRuns, the_outside_programs_leave_the_files_the_next_steps_read) {
    ensureApp();
    // The real programs must be set before planning, which copies their paths into the launch.
    settings::setText(ini, "/tool/interpreter", DRAVIK_PYTHON);
    settings::setText(ini, "/tool/engine", DRAVIK_ENGINE);
    settings::setText(ini, "/tool/conv2eigen", DRAVIK_SCRIPTS "/conv2eigen.py");
    settings::setText(ini, "/tool/conv2disp", DRAVIK_SCRIPTS "/conv2disp.py");
    mprj.setModelType(MECHANICAL);
    mprj.setupSteps();
    // Mode 2's largest component is -1: the conversion turns its sign, its mass stays.
    mprj.setEigenOrgFile(writeFile(path("m.sol"), "# two modes of three nodes\n"
                                                  "SOLUTION EIGEN\n"
                                                  "MODE 1 FREQ 1000 GMASS 4e-12\n"
                                                  "1 0 0 0 0 0 0\n2 0 0 0.5 0 0.1 0\n"
                                                  "3 0 0 1 0 0.2 0\n"
                                                  "MODE 2 FREQ 5000 GMASS 1e-12\n"
                                                  "1 0 0 0 0 0 0\n2 0 0.5 -1 0 0 0\n"
                                                  "3 0 0.25 0.5 0 0 0\nEND\n"));
    // 2e-7 times mode 1 and 3e-8 times mode 2.
    writeFile(path("mpost/DISP.res"), "STATIC DISPLACEMENT\n1 0 0 0 0 0 0\n"
                                      "2 0 -1.5e-8 1.3e-7 0 0 0\n3 0 -7.5e-9 1.85e-7 0 0 0\n");
    mprj.setDispOrgFile(path("mpost"));
    StepLaunch launch;
    ASSERT_EQ(planSettingRun(mprj, ini, launch, logFn), RunOutcome::Start);
    QString message;
    // The project file must be on disk before the chain starts, since the programs are given its
    // path.
    ASSERT_TRUE(prepareLaunch(mprj, launch, message)) << message.toStdString();

    QObject owner;
    // Declared after its parent, so it is destroyed first and leaves the parent's child list; in
    // the other order the parent would delete an object on the stack.
    ExtProcManager chain(&owner);
    QSignalSpy finished(&chain, &ExtProcManager::finished);
    QString output;
    QObject::connect(&chain, &ExtProcManager::getMessage, [&](const QString& t) { output += t; });
    chain.start(launch.programs, launch.arguments);
    // One signal ends the whole chain, not one per program. Waiting also runs the event loop that
    // delivers it.
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; })) << output.toStdString();
    EXPECT_TRUE(finished[0][0].toBool()) << output.toStdString();
    EXPECT_TRUE(output.contains("2 modes of 3 nodes converted")) << output.toStdString();
    EXPECT_TRUE(output.contains("displacements of 3 nodes converted"));

    int eigenNodes = 0, dispNodes = 0;
    EXPECT_TRUE(mprj.checkEigen(message, eigenNodes)) << message.toStdString();
    EXPECT_TRUE(mprj.checkDispFile(message, dispNodes));
    EXPECT_EQ(eigenNodes, 3);
    EXPECT_EQ(dispNodes, 3);
    ModeList modes;
    ASSERT_TRUE(modes.readEigenFile(mprj.eigenFile(), message));
    ASSERT_TRUE(modes.readContFile(mprj.contFile(), message)) << message.toStdString();
    ASSERT_EQ(modes.count(), 2);
    EXPECT_NEAR(modes.frequency(0), 1000, 1e-9);
    // The mass goes with the square of the shape, so turning the sign of mode 2 does not change
    // it.
    EXPECT_NEAR(modes.at(1).modalMass(), 1e-12, 1e-24);
    EXPECT_NEAR(modes.contribution(0), 2e-7, 1e-20);
    // Positive because mode 2 was turned: node 2 then has z = 1, and 2e-7 * 0.5 + 3e-8 * 1 gives
    // the 1.3e-7 of the static result. With the input's sign it would be -3e-8.
    EXPECT_NEAR(modes.contribution(1), 3e-8, 1e-20);
    EXPECT_NEAR(modes.scale(1), 3e-8, 1e-20);
}
