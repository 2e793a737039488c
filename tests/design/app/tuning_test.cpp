#include "app_fixture.h"
#include "support/write_failures.h"

#include "design/analysis/analyze.h"
#include "design/analysis/param_tuner.h"
#include "design/analysis/ui/dlg_param_tuner_result.h"
#include "design/analysis/ui/dlg_param_tuner_setting.h"
#include "design/analysis/ui/dlg_select_graph_data.h"
#include "design/app/docks.h"
#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/loads.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProcess>

namespace {

// A user at the dialogs of a tuning: the graph of one variable over frequency (every sweep
// value), the parameter with its range and start value and the target file, then "Apply to
// Model".
class TuningUser : public ScriptedPrompter {
public:
    int exec(QDialog& dialog) override {
        if (auto* graph = qobject_cast<DlgSelectGraphData*>(&dialog)) return chooseGraph(*graph);
        if (auto* settings = qobject_cast<DlgParamTunerSetting*>(&dialog))
            return fillSettings(*settings);
        if (auto* result = qobject_cast<DlgParamTunerResult*>(&dialog)) {
            summary = result->form().summaryLabel->text();
            result->form().okButton->click();
            return result->result();
        }
        return ScriptedPrompter::exec(dialog);
    }

    QString variable;
    QString parameter;
    QStringList limits;  // lower, upper, start
    QString targetFile;
    QString workDir;
    QString tolerance;
    QString runs;
    QString summary;
    int settingsShown = 0;

private:
    int chooseGraph(DlgSelectGraphData& graph) {
        QListWidget* list = graph.form().listWidget;
        if (graph.onSweepPage()) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Checked);
            graph.accept();
        }
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(i == 0 || list->item(i)->text().endsWith("[" + variable + "]")
                                             ? Qt::Checked
                                             : Qt::Unchecked);
        graph.accept();
        return graph.result();
    }

    int fillSettings(DlgParamTunerSetting& settings) {
        ++settingsShown;
        TabTuningParam* page = settings.parameterPage();
        page->OnAdd();
        const int row = page->rowCount() - 1;
        qobject_cast<QComboBox*>(page->cellWidget(row, 0))->setCurrentText(parameter);
        page->detailAction()->trigger();
        for (int column = 1; column <= 3; ++column)
            page->item(row, column)->setText(limits.at(column - 1));
        settings.settingsPage()->form().editFile->setText(targetFile);
        if (!tolerance.isEmpty()) settings.settingsPage()->form().editReltol->setText(tolerance);
        if (!runs.isEmpty()) settings.settingsPage()->form().editMaxItn->setText(runs);
        if (!workDir.isEmpty()) settings.settingsPage()->form().editWorkDir->setText(workDir);
        settings.form().okButton->click();
        return settings.result();
    }
};

} // namespace

// Korvath with the real simulator and the real optimizer programs beside it, and the materials
// it ships.
class TuningTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        korvath::setPrompter(&user);
        QFile::remove(path("material_db_def.xml"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_PROGRAM_DIR "/material_db_def.xml"),
                                path("material_db_def.xml")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), path("tarnsim")));
        ASSERT_TRUE(QDir(folder.path()).mkdir("autoTuning"));
        for (const char* program : {"obj", "optimize"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_PROGRAM_DIR "/autoTuning/") + program,
                                    path(QStringLiteral("autoTuning/") + program)));
        ASSERT_TRUE(start());
        ASSERT_TRUE(frame()->form().actionParameterTuning->isEnabled());
        MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, QStringLiteral("true"));
    }

    void TearDown() override {
        korvath::setPrompter(&prompter);
        KorvathAppTest::TearDown();
    }

    // A polysilicon cantilever, 100 um long (or as long as the formula of its end point) and Wb um
    // wide, anchored at its start and driven sideways at its tip, so that its first in-plane
    // resonance follows the width.
    void buildCantilever(const QString& thickness, const QString& length = "100") {
        QString error;
        ASSERT_TRUE(GVarManager::instance()->add("Wb", "2", error)) << error.toStdString();
        ElemManager* m = manager();
        MaterialDatabase* materials = MaterialDatabase::instance();
        m->addAnchor()->setFromBox(Vec3(-20, -10, 0), Vec3(0, 10, 0), 0);
        auto* beam = static_cast<Beam*>(m->addBeam());
        const double tip = GVarManager::instance()->evaluate(length);
        beam->setFromBox(Vec3(0, 0, 0), Vec3(tip, 0, 0), 0);
        beam->setParamText(Beam::kEndX, length, true);
        beam->setParamText(Beam::kW, "Wb", true);
        beam->setParamText(Beam::kT, thickness, true);
        beam->setMaterial(0, materials->solidIdByName("PolySi"));
        beam->damper()->setGas(materials->gasIdByName("Air"));
        auto* force = static_cast<Force*>(m->addForce());
        force->setFromBox(Vec3(tip, 0, 0), Vec3(tip, 10, 0), 0);
        force->setSourceType(Source::AC);
        force->setParam(1, QVariant(QStringLiteral("1u")), false);
        auto* ac = new AnalyzeAC;
        ac->setACType(Analyze::DEC);
        ac->setPoints(20);
        ac->setStartFrequency(1e4);
        ac->setStopFrequency(1e7);
        m->appendAnalysis(ac);
        m->setNodesDirty(true);
        frame()->gVarTable()->refresh();
    }

    // The graph data of one run at Wb = 2, kept as the target a measurement would give.
    void makeTarget() {
        user.variable = "Y(n1)";
        frame()->OnAna();
        ASSERT_TRUE(waitForRun());
        ASSERT_TRUE(user.boxes.isEmpty()) << user.boxes.value(0).text.toStdString();
        const QString csv = MEnv::instance()->getString(MEnv::FILE_TEMP_DIR) + "/output.csv";
        ASSERT_TRUE(readFile(csv).contains("Mag(Y(n1))")) << readFile(csv).toStdString();
        ASSERT_TRUE(QFile::copy(csv, path("target.csv")));
    }

    // Tunes Wb from 2.25 in [1.5, 3] (or the parameter given, in its limits from its start value)
    // through the parameter tuning command. The model takes the start value first (unless it is
    // to stay as the target was made); the formulas that name the parameter follow without
    // touching the structure.
    void tune(const QString& parameter = "Wb", const QStringList& limits = {"1.5", "3", "2.25"},
              bool modelTakesStart = true) {
        if (modelTakesStart) frame()->gVarTable()->showValue(parameter, limits.at(2).toDouble());
        user.files = {path("cantilever.net")};
        user.parameter = parameter;
        user.limits = limits;
        user.targetFile = path("target.csv");
        frame()->OnParameterTuning();
    }

    TuningUser user;
};

TEST_F(TuningTest, the_width_of_a_cantilever_is_tuned_to_the_resonance_of_the_target) {
    buildCantilever("2");
    makeTarget();
    tune();
    ASSERT_TRUE(user.boxes.isEmpty()) << user.boxes.value(0).text.toStdString()
                                      << readFile(frame()->paramTuner()->workDir() + "/LOG.txt").toStdString();
    const ParamTuner* tuner = frame()->paramTuner();
    EXPECT_TRUE(tuner->summary().converged);
    EXPECT_LT(tuner->summary().runs, 60);
    EXPECT_LT(tuner->summary().objectiveEnd, tuner->summary().objectiveStart);
    EXPECT_TRUE(user.summary.startsWith("Converged after")) << user.summary.toStdString();
    // Applied to the model as the dock's own edit, with every digit the optimizer wrote, and
    // saved and opened again as it was applied.
    const QStringList result =
        readFile(tuner->workDir() + "/parms.csv").section('\n', 0, 0).split(',');
    ASSERT_EQ(result.value(0), "Wb");
    bool ok = false;
    const double tuned = result.value(1).toDouble(&ok);
    ASSERT_TRUE(ok) << result.join(',').toStdString();
    EXPECT_NE(shortReal(tuned).toDouble(), tuned) << "six digits hold it: this shows nothing";
    EXPECT_NEAR(tuned, 2.0, 0.02);
    EXPECT_EQ(GVarManager::instance()->findByName("Wb")->value(), tuned);
    frame()->OnFSave();
    frame()->OnFNew();
    ASSERT_EQ(GVarManager::instance()->findByName("Wb"), nullptr);
    user.files = {path("cantilever.net")};
    frame()->OnFOpen();
    ASSERT_TRUE(user.boxes.isEmpty()) << user.boxes.value(0).text.toStdString();
    ASSERT_NE(GVarManager::instance()->findByName("Wb"), nullptr);
    EXPECT_EQ(GVarManager::instance()->findByName("Wb")->value(), tuned);
}

TEST_F(TuningTest, a_swept_thickness_is_tuned_the_same_way) {
    QString error;
    ASSERT_TRUE(GVarManager::instance()->add("Tb", "2", error));
    buildCantilever("Tb");
    Analyze* ac = manager()->analysis(0);
    ac->setSweepValid(true);
    ac->setSweepParamType(1);
    ac->setSweepName("Tb");
    ac->setSweepType(Analyze::LIST);
    ac->setSweepList("1.5 2.5");
    makeTarget();
    ASSERT_TRUE(readFile(path("target.csv")).contains("Mag(Y(n1))_2.5"));
    tune();
    ASSERT_TRUE(user.boxes.isEmpty()) << user.boxes.value(0).text.toStdString()
                                      << readFile(frame()->paramTuner()->workDir() + "/LOG.txt").toStdString();
    EXPECT_TRUE(frame()->paramTuner()->summary().converged);
    EXPECT_LT(frame()->paramTuner()->summary().runs, 60);
    EXPECT_NEAR(GVarManager::instance()->findByName("Wb")->value(), 2.0, 0.02);
}

TEST_F(TuningTest, a_working_directory_with_the_users_files_is_refused_untouched) {
    buildCantilever("2");
    makeTarget();
    const QString thesis = path("thesis");
    ASSERT_TRUE(QDir().mkdir(thesis));
    writeFile(thesis + "/thesis.txt", "chapter 1");
    writeFile(thesis + "/measurements.csv", "1,2");
    user.workDir = thesis;
    tune();
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes[0].title, "Parameter Tuning");
    EXPECT_TRUE(user.boxes[0].text.startsWith("The working directory " + thesis + " holds files"))
        << user.boxes[0].text.toStdString();
    EXPECT_EQ(readFile(thesis + "/thesis.txt"), "chapter 1");
    EXPECT_EQ(readFile(thesis + "/measurements.csv"), "1,2");
    EXPECT_EQ(QDir(thesis).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    // Nothing was tuned, nothing applied.
    EXPECT_DOUBLE_EQ(GVarManager::instance()->findByName("Wb")->value(), 2.25);
}

// A fit that cannot come within the tolerance ends as a stop, and the result dialog says why and
// how far it got, not that it converged.
TEST_F(TuningTest, a_fit_short_of_its_tolerance_is_reported_as_stopped) {
    buildCantilever("2");
    makeTarget();
    user.tolerance = "2e-6";
    user.runs = "25";
    tune();
    ASSERT_TRUE(user.boxes.isEmpty()) << user.boxes.value(0).text.toStdString();
    const TuningSummary& summary = frame()->paramTuner()->summary();
    EXPECT_FALSE(summary.converged);
    EXPECT_GT(summary.deviation, 2e-6);
    EXPECT_TRUE(user.summary.startsWith("Not converged: the search stopped after "))
        << user.summary.toStdString();
    EXPECT_TRUE(user.summary.contains(QStringLiteral("outside the tolerance 2e-06 (Maximum)")))
        << user.summary.toStdString();
}

// Refused before the optimizer runs at all: a parameter no card uses, and a structure without a
// fixed end (the network check of Run, with its message).
TEST_F(TuningTest, a_parameter_no_card_uses_and_a_structure_without_anchor_are_refused_first) {
    buildCantilever("2");
    makeTarget();
    QString error;
    ASSERT_TRUE(GVarManager::instance()->add("Lb", "100", error));
    frame()->gVarTable()->refresh();
    user.files = {path("cantilever.net")};
    user.parameter = "Lb";
    user.limits = {"80", "120", "90"};
    user.targetFile = path("target.csv");
    frame()->OnParameterTuning();
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes[0].title, "Parameter Tuning");
    EXPECT_EQ(user.boxes[0].text, "Lb is used by no element of the netlist\n"
                                  "The tuning would run the same netlist at every value.");
    EXPECT_FALSE(QFileInfo::exists(frame()->paramTuner()->workDir() + "/LOG.txt"));

    ElemBase* anchor = manager()->findAnchor(0);
    ASSERT_NE(anchor, nullptr);
    manager()->removeElement(anchor);
    user.boxes.clear();
    const int shown = user.settingsShown;
    frame()->OnParameterTuning();
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes[0].title, "Velmora");
    EXPECT_EQ(user.boxes[0].text, "There is no fixed end.\nAdd an anchor to this model.");
    EXPECT_EQ(user.settingsShown, shown);
}

// The length of a cantilever set through a global parameter in its end point reaches the deck as
// the formula of the distance between its end points, so the simulator follows the parameter:
// a sweep of Lb over 200 and 240 um moves the first resonance by the closed-form (L1/L2)^2, and
// a tuning from 20 % off finds the length the target was made with.
TEST_F(TuningTest, a_length_set_in_an_end_point_follows_its_parameter_in_sweeps_and_tuning) {
    QString error;
    ASSERT_TRUE(GVarManager::instance()->add("Lb", "200", error));
    buildCantilever("2", "Lb");

    auto* ac = static_cast<AnalyzeAC*>(manager()->analysis(0));
    ac->setACType(Analyze::LIN);
    ac->setPoints(3501);
    ac->setStartFrequency(4e4);
    ac->setStopFrequency(7.5e4);
    ac->setSweepValid(true);
    ac->setSweepParamType(1);
    ac->setSweepName("Lb");
    ac->setSweepType(Analyze::LIST);
    ac->setSweepList("200 240");
    user.variable = "Y(n1)";
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_TRUE(user.boxes.isEmpty()) << user.boxes.value(0).text.toStdString();
    EXPECT_TRUE(manager()->netlistText().contains(" L={(abs(Lb)) * 1e-06} "))
        << manager()->netlistText().toStdString();
    // The peak of each curve, between grid points by the parabola through the three highest.
    const auto samples = rawValues(frame()->rawPath(), "Y(n1)");
    const auto frequencies = rawValues(frame()->rawPath(), "frequency");
    ASSERT_EQ(samples.size(), frequencies.size());
    ASSERT_EQ(samples.size() % 2, 0u);
    const int points = int(samples.size() / 2);
    double peaks[2];
    for (int block = 0; block < 2; ++block) {
        int top = block * points + 1;
        for (int i = block * points + 1; i < (block + 1) * points - 1; ++i)
            if (std::abs(samples[i]) > std::abs(samples[top])) top = i;
        const double a = std::abs(samples[top - 1]), b = std::abs(samples[top]),
                     c = std::abs(samples[top + 1]);
        const double step = frequencies[top + 1].real() - frequencies[top].real();
        peaks[block] = frequencies[top].real() + step * 0.5 * (a - c) / (a - 2 * b + c);
    }
    EXPECT_NEAR(peaks[0] / peaks[1], std::pow(240.0 / 200.0, 2), 2e-4);
    // The first bending mode of the continuous beam, 3.516/(2 pi L^2) sqrt(EI / rho A), which
    // one beam element puts 0.5 % high.
    const double E = 1.6e11, rho = 2330, w = 2e-6, L = 200e-6;
    const double f1 = 3.516 / (2 * M_PI * L * L) * std::sqrt(E * w * w / 12 / rho);
    EXPECT_NEAR(peaks[0], f1, 0.01 * f1);

    // The target is a run at 200 um; the tuning starts 20 % off, at 240 um. The model stays at
    // 200 um: moving the end point would leave the force behind at the old tip.
    ac->setSweepValid(false);
    ac->setACType(Analyze::DEC);
    ac->setPoints(20);
    ac->setStartFrequency(1e4);
    ac->setStopFrequency(1e7);
    QFile::remove(MEnv::instance()->getString(MEnv::FILE_TEMP_DIR) + "/output.csv");
    makeTarget();
    tune("Lb", {"150", "300", "240"}, false);
    ASSERT_TRUE(user.boxes.isEmpty())
        << user.boxes.value(0).text.toStdString()
        << readFile(frame()->paramTuner()->workDir() + "/LOG.txt").toStdString();
    EXPECT_NEAR(GVarManager::instance()->findByName("Lb")->value(), 200.0, 2.0)
        << readFile(frame()->paramTuner()->workDir() + "/LOG.txt").toStdString();
}

// What the tuning cannot run is refused before the optimizer starts, with the reason a run
// would give: a parameter the analysis sweeps (the sweep would overwrite every value tried).
TEST_F(TuningTest, a_parameter_the_analysis_sweeps_is_refused_before_the_run) {
    buildCantilever("2");
    makeTarget();
    auto* ac = static_cast<AnalyzeAC*>(manager()->analysis(0));
    ac->setSweepValid(true);
    ac->setSweepParamType(1);
    ac->setSweepName("Wb");
    ac->setSweepType(Analyze::LIST);
    ac->setSweepList("2 3");
    user.boxes.clear();
    tune();
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes[0].title, "Parameter Tuning");
    EXPECT_EQ(user.boxes[0].text,
              QStringLiteral("Wb is swept by the analysis %1 (.ST).\nPlease switch the sweep off "
                             "or tune another parameter.")
                  .arg(ac->name()));
    EXPECT_FALSE(QFileInfo::exists(frame()->paramTuner()->workDir() + "/LOG.txt"));
}

// A model keeps the connections it has until they are derived anew; here the beam's tip is moved
// off the node it shares with the force. The tuning saves the model, and the save derives the
// connections anew: the tip is left without a node. The tuning says so, naming the beam as Run
// does, instead of finding no netlist in the file it saved.
TEST_F(TuningTest, a_beam_terminal_the_save_leaves_without_a_node_is_named) {
    const QString model = path("moved_tip.net");
    writeFile(model, R"(** TYPE=TALV VER=2.0
** 
** <Header netlist=0/>
** 
** <Node id=0 ntype="P" pposi="0,0,0"/>
** <Node id=1 ntype="P" pposi="200,0,0"/>
** 
** <GVarGroup>
**   <GVar name="Wb" val=2/>
** </GVarGroup>
** <ElemGroup>
**   <Anchor id=0 name="_Anchor0" mcent="-10,0,0" msize="20,40,10" mrot="0,0,0" pcent="-10,0,0" psize="20,40,10" advalid=0 mnode=0/>
**   <Beam id=0 name="_Beam0" mwidth=2 mposis="0,0,0" mposie="200,0,0" pwidth="Wb" taper="0,0" mat="PolySi" pthick="2" pposis="0,0,0" pposie="200,0,0" rotate="0" tconst="" type=1 gas="Air" viscosvalid=0 dampcoefvalid=0 airgap=",,," pressure="101325" cnode="0,1"/>
**   <Force id=0 name="_Force0" mposis="200,0,0" mdirec="0,0,0" mangle="0,180" type=1 acvias="0" acamp="1e-06" acphase="0" cnode=1/>
** </ElemGroup>
** <AnalyzeAC valid=1 name="Analyze-1" ACtype=2 np=20 sHz=10000 eHz=10000000 swvalid=0/>
** END
* the netlist of the model before its tip was moved
.END
)");
    user.files = {model};
    frame()->OnFOpen();
    ASSERT_EQ(frame()->modelPath(), model) << user.boxes.value(0).text.toStdString();
    ASSERT_FALSE(manager()->nodesDirty());
    manager()->findElement(ElemType::BEAM, 0)->setEndPoints(Vec3(0, 0, 0), Vec3(180, 0, 0));
    writeFile(path("target.csv"), "frequency,Mag(Y(n1))\n");
    user.boxes.clear();
    user.parameter = "Wb";
    user.limits = {"1.5", "3", "2.25"};
    user.targetFile = path("target.csv");
    frame()->OnParameterTuning();
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes[0].title, "Velmora");
    EXPECT_EQ(user.boxes[0].text,
              "_Beam0: terminal 2 has no node and cannot be written into the netlist; please "
              "connect it or delete the element.\n");
    EXPECT_FALSE(QFileInfo::exists(frame()->paramTuner()->workDir() + "/LOG.txt"));
}

// A model that cannot be saved is not tuned: the optimizer would read the file as it was.
TEST_F(TuningTest, a_model_that_cannot_be_saved_is_not_tuned) {
    buildCantilever("2");
    makeTarget();
    write_failures::ReadOnlyFolder readOnly(path("readonly").toStdString());
    const QString model = QString::fromStdString(readOnly.folder()) + "/cantilever.net";
    user.boxes.clear();
    user.parameter = "Wb";
    user.limits = {"1.5", "3", "2.25"};
    user.targetFile = path("target.csv");
    user.files = {model};
    frame()->OnParameterTuning();
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes[0].title, "File Save Error");
    EXPECT_TRUE(
        user.boxes[0].text.startsWith(QStringLiteral("Failed to save the file (%1)\n").arg(model)));
    EXPECT_FALSE(QFileInfo::exists(frame()->paramTuner()->workDir() + "/LOG.txt"));
    EXPECT_EQ(GVarManager::instance()->findByName("Wb")->value(), 2.0);
}
