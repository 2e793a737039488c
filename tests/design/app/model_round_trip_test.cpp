#include "app_fixture.h"

#include "design/every_kind_model.h"

#include "design/analysis/analyze.h"
#include "design/analysis/save_data.h"
#include "design/analysis/sim_options.h"
#include "design/app/shell_services.h"
#include "design/edit/edit_operations.h"
#include "design/elements/macromodel.h"
#include "design/files/mask_layer.h"
#include "design/files/material.h"
#include "design/model/edit_commands.h"
#include "design/model/enum_names.h"
#include "design/properties/dlg_property.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_text_pages.h"

#include <QProcess>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kYoung = 1.69e11;
constexpr double kDensity = 2330;

// What is built in the window is what is saved, reopened and simulated.
class ModelRoundTripTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
        auto* poly = static_cast<IsoSolid*>(MaterialDatabase::instance()->solidByName("PolySi"));
        ASSERT_NE(poly, nullptr);
        poly->setDensity(kDensity);
        poly->setYoung(kYoung);
        poly->setPoisson(0.22);
    }

    int polySi() const { return MaterialDatabase::instance()->solidIdByName("PolySi"); }

    // Saves through Save As, starts a new model, opens the file again through Open.
    void saveAndReopen(const QString& file) {
        manager()->setModified(true);
        prompter.files = {file};
        frame()->OnFSaveAs();
        ASSERT_FALSE(manager()->isModified());
        frame()->OnFNew();
        ASSERT_EQ(manager()->elementCount(ElemType::BEAM), 0);
        prompter.files = {file};
        frame()->OnFOpen();
        ASSERT_EQ(frame()->modelPath(), file);
        ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    }

    QString deck() {
        manager()->buildNetlist();
        return manager()->netlistText();
    }

    // The plots tarnsim writes for the deck: per plot, per variable name, the values in order
    // (complex values as their magnitude).
    using Plot = QMap<QString, QList<double>>;
    QList<Plot> simulate(const QString& netlist) {
        const QString net = path("run.net");
        const QString raw = path("run.raw");
        writeFile(net, netlist.toUtf8());
        QProcess tarnsim;
        tarnsim.start(QStringLiteral(TARNSIM_PROGRAM),
                      {QStringLiteral("-u"), QStringLiteral("-b"), net, QStringLiteral("-r"), raw,
                       QStringLiteral("-e"), path("run.log")});
        EXPECT_TRUE(tarnsim.waitForFinished(60000));
        EXPECT_EQ(tarnsim.exitCode(), 0) << readFile(path("run.log")).toStdString();
        QList<Plot> plots;
        const QStringList lines = readFile(raw).split(QLatin1Char('\n'));
        QStringList names;
        int variable = -1;
        bool values = false;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("Plotname:"))) {
                plots.append(Plot());
                names.clear();
                values = false;
            } else if (line == QLatin1String("Values:")) {
                values = true;
                variable = -1;
            } else if (!values && line.startsWith(QLatin1Char('\t'))) {
                names.append(line.split(QLatin1Char('\t'), Qt::SkipEmptyParts).value(1));
            } else if (values && !line.isEmpty() && !plots.isEmpty()) {
                const QStringList columns = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
                variable = columns.size() > 1 ? 0 : variable + 1;
                const QStringList parts = columns.last().split(QLatin1Char(','));
                const double re = parts.value(0).toDouble();
                const double im = parts.value(1).toDouble();
                plots.last()[names.value(variable)].append(std::hypot(re, im));
            }
        }
        return plots;
    }
};

// Every element kind, global parameters with formulas, a mask layer, the three analysis kinds
// with sweeps, simulator options and output parameters: saved through the window, opened again
// and saved again, the file is the same, and so is the deck written before and after.
TEST_F(ModelRoundTripTest, a_model_of_every_kind_comes_back_as_it_was_saved) {
    ElemManager* m = manager();
    buildEveryKindModel(m, {polySi(), polySi()});
    QString error;
    ASSERT_NE(
        GVarManager::instance()->add(QStringLiteral("gap2"), QStringLiteral("100.0004567"), error),
        nullptr);
    MaskLayer* film = MaskLayerList::instance()->add(QStringLiteral("film"), polySi(), -1, -1);
    ASSERT_NE(film, nullptr);
    film->setThicknessValue(2.25);
    // A beam of its own on the mask layer, its sizes given by parameters.
    ElemBase* beam = m->addBeam();
    beam->setEndPoints(Vec3(0, 400, 0), Vec3(100, 400, 0));
    beam->setLayerId(0, film->id());
    beam->setParamText(Beam::kT, film->thicknessVariable(), true);
    beam->setParamText(Beam::kW, QStringLiteral("gap2/25+w"), true);
    connectEveryTerminal(m, *beam);

    auto* ac = new AnalyzeAC;
    ac->setACType(0);
    ac->setPoints(10);
    ac->setStartFrequency(1e3);
    ac->setStopFrequency(1e6);
    ac->setSweepValid(true);
    ac->setSweepParamType(1);
    ac->setSweepName(QStringLiteral("w"));
    ac->setSweepType(3);
    ac->setSweepList(QStringLiteral("1 2.5 4"));
    auto* dc = new AnalyzeDC;
    dc->setSourceName(QStringLiteral("_Force0"));
    dc->setStart(0);
    dc->setStop(1.23456789e-6);
    dc->setStep(1e-7);
    auto* tran = new AnalyzeTRAN;
    tran->setStep(1e-9);
    tran->setStopTime(1e-6);
    tran->setMaxStep(1e-8);
    tran->setValid(false);
    m->appendAnalysis(ac);
    m->appendAnalysis(dc);
    m->appendAnalysis(tran);
    auto* options = new SimOptions;
    options->loadFromSettings();
    options->setDefault(false);
    options->setRelTol(1.000000001e-4);
    options->setMethod(1);
    m->setSimOptions(options);
    auto* outputs = new SaveDataList;
    outputs->add(ElemType::BEAM, 0, 1, -1, QStringLiteral("@_Beam0[TENSION]"));
    outputs->add(0, -1, -1, -1, QStringLiteral("v(n1)"));
    m->setSaveDataList(outputs);

    const QString file = path("every.net");
    manager()->setModified(true);
    prompter.files = {file};
    frame()->OnFSaveAs();
    const QString saved = readFile(file);
    const QString before = deck();
    frame()->OnFNew();
    prompter.files = {file};
    frame()->OnFOpen();
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    for (const char* record :
         {"<AnalyzeAC", "<AnalyzeDC", "<AnalyzeTRAN", "<Options default=0",
          "reltol=0.0001000000001", "<SData", "val=100.0004567", "<Layer id=", "mat=\"PolySi\"",
          "<Macromodel", "<SubCircuit", "<Gap", "<PResistor", "<Comb", "<CircFrame", "<Accel"})
        EXPECT_TRUE(saved.contains(QLatin1String(record))) << record;

    frame()->OnFSave();
    EXPECT_EQ(readFile(file), saved);
    EXPECT_EQ(deck(), before);
    EXPECT_TRUE(before.contains(QStringLiteral(".ST LIST w 1 2.5 4")));
    EXPECT_TRUE(before.contains(QStringLiteral(".DC _Force0 0 1.23456789e-06 1e-07")));
    EXPECT_TRUE(before.contains(QStringLiteral("W={(gap2/25+w) * 1e-06}")));
}

// A cantilever of four beams with its width and thickness given by parameters, loaded at its tip:
// built, saved, reopened and simulated by tarnsim, it bends and rings as the closed forms say.
TEST_F(ModelRoundTripTest, a_reopened_cantilever_simulates_to_the_closed_form) {
    ElemManager* m = manager();
    QString error;
    ASSERT_NE(GVarManager::instance()->add(QStringLiteral("wid"), QStringLiteral("4"), error),
              nullptr);
    MaskLayer* film = MaskLayerList::instance()->add(QStringLiteral("poly"), polySi(), -1, -1);
    ASSERT_NE(film, nullptr);
    film->setThicknessValue(2);
    ElemBase* anchor = m->addAnchor();
    anchor->setFromBox(Vec3(-20, -20, -5), Vec3(0, 20, 5), 0);
    for (int i = 0; i < 4; ++i) {
        ElemBase* beam = m->addBeam();
        beam->setEndPoints(Vec3(50.0 * i, 0, 0), Vec3(50.0 * (i + 1), 0, 0));
        beam->setLayerId(0, film->id());
        beam->setParamText(Beam::kW, QStringLiteral("wid"), true);
        beam->setParamText(Beam::kT, film->thicknessVariable(), true);
    }
    ElemBase* force = m->addForce();
    force->setFromBox(Vec3(200, 0, 0), Vec3(200, 0, -10), 0);
    static_cast<Force*>(force)->setSourceType(Source::AC);
    force->setParamText(1, QStringLiteral("1u"), false);
    m->setNodesDirty(true);
    m->rebuildNodes(nullptr);
    const int tip = force->terminalNodeFlat(0);
    ASSERT_GE(tip, 0);
    m->findNode(tip)->setProbe(rawDataTypeFlag(2));
    auto* dc = new AnalyzeDC;
    dc->setSourceName(force->name());
    dc->setStart(0);
    dc->setStop(1e-6);
    dc->setStep(1e-6);
    auto* ac = new AnalyzeAC;
    ac->setACType(2);
    ac->setPoints(2001);
    ac->setStartFrequency(60e3);
    ac->setStopFrequency(80e3);
    m->appendAnalysis(dc);
    m->appendAnalysis(ac);

    saveAndReopen(path("cantilever.net"));
    QString message;
    ASSERT_EQ(manager()->checkNetwork(message), 0) << message.toStdString();
    ASSERT_TRUE(manager()->validateElements(message)) << message.toStdString();
    const QList<Plot> plots = simulate(deck());
    ASSERT_EQ(plots.size(), 2);
    // The sweep of the force is the plot without frequencies.
    const bool acFirst = plots[0].contains(QStringLiteral("frequency"));
    const Plot& sweep = plots[acFirst ? 1 : 0];
    const Plot& spectrum = plots[acFirst ? 0 : 1];

    const double length = 200e-6, width = 4e-6, thickness = 2e-6, load = 1e-6;
    const double inertia = width * std::pow(thickness, 3) / 12;
    const QString z = QStringLiteral("Z(n%1)").arg(tip);
    ASSERT_EQ(sweep[z].size(), 2) << sweep.keys().join(' ').toStdString();
    const double deflection = load * std::pow(length, 3) / (3 * kYoung * inertia);
    EXPECT_NEAR(sweep[z][1], deflection, 1e-9 * deflection);

    const QList<double>& response = spectrum[z];
    const QList<double>& frequencies = spectrum[QStringLiteral("frequency")];
    ASSERT_EQ(response.size(), 2001);
    ASSERT_EQ(frequencies.size(), 2001);
    const qsizetype peak = std::max_element(response.begin(), response.end()) - response.begin();
    const double resonance = 3.516 / (2 * kPi * length * length) *
                             std::sqrt(kYoung * inertia / (kDensity * width * thickness));
    // Four beam elements and a 10 Hz frequency step: well within a thousandth.
    EXPECT_NEAR(frequencies[peak], resonance, 1e-3 * resonance);
}

} // namespace

namespace {

// The program itself reads and writes the analysis records: a model file's conditions and
// options survive Save, and so does a transient the Analysis Settings dialog adds.
TEST_F(ModelRoundTripTest, analysis_records_survive_open_and_save) {
    writeFile(path("analyses.net"),
              "** TYPE=TALV VER=2.0\n"
              "** <ElemGroup/>\n"
              "** <AnalyzeDC valid=1 name=\"sweep\" sname=\"V0\" s=0 e=2 st=0.5 swvalid=0/>\n"
              "** <Options default=1/>\n"
              "** END\n");
    frame()->loadModel(path("analyses.net"));
    ASSERT_TRUE(prompter.boxes.isEmpty());
    ASSERT_EQ(manager()->analysisCount(), 1);
    frame()->OnFSave();
    const QString saved = readFile(path("analyses.net"));
    EXPECT_TRUE(saved.contains(
        QStringLiteral("<AnalyzeDC valid=1 name=\"sweep\" sname=\"V0\" s=0 e=2 st=0.5 swvalid=0/>")))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("<Options default=1/>")));

    // A transient as the Analysis Settings dialog hands it back to the document.
    auto* tran = new AnalyzeTRAN;
    tran->setStep(1e-7);
    tran->setStopTime(1e-4);
    manager()->appendAnalysis(tran);
    manager()->setModified(true);
    frame()->OnFSave();
    EXPECT_TRUE(readFile(path("analyses.net"))
                    .contains(QStringLiteral("<AnalyzeTRAN valid=1 name=\"\" st=1e-07 s=0 e=0.0001")));
}

// A beam that its width edit detached from the plate is joined again before it is saved, so it
// reopens connected, and the next analysis gets the connected structure.
TEST_F(ModelRoundTripTest, a_detached_beam_is_saved_connected) {
    ElemManager* m = manager();
    ElemBase* anchor = m->addAnchor();
    anchor->setFromBox(Vec3(-20, -20, -5), Vec3(0, 20, 5), 0);
    ElemBase* beam = m->addBeam();
    beam->setEndPoints(Vec3(0, 0, 0), Vec3(100, 0, 0));
    ElemBase* force = m->addForce();
    force->setFromBox(Vec3(100, 0, 0), Vec3(100, 0, -10), 0);
    m->setNodesDirty(true);
    m->rebuildNodes(nullptr);
    const int anchored = beam->terminalNodeFlat(0);
    ASSERT_GE(anchored, 0);
    ASSERT_TRUE(m->findNode(anchored)->hasAnchor());

    // What the property page does with an edited beam: its own nodes, marked for a rebuild.
    CommMacro* macro = modelEditCommands().createMacro(frame()->document()->id());
    pushDetachElement(macro, beam, frame()->document()->id(), true);
    modelEditCommands().pushToHistory(macro);
    m->setNodesDirty(true);
    ASSERT_FALSE(m->findNode(beam->terminalNodeFlat(0))->hasAnchor());

    // The elements go with the model the reopen replaces: only their ids are kept.
    const int beamId = beam->id(), forceId = force->id();
    saveAndReopen(path("detached.net"));
    const ElemBase* back = manager()->findBeam(beamId);
    ASSERT_NE(back, nullptr);
    const Node* start = manager()->findNode(back->terminalNodeFlat(0));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->hasAnchor());
    EXPECT_EQ(back->terminalNodeFlat(1),
              manager()->findForce(forceId)->terminalNodeFlat(0));
    QString message;
    EXPECT_EQ(manager()->checkNetwork(message), 0) << message.toStdString();
}

// The macromodel's file and the subcircuit the model holds go together: a file that cannot be
// opened changes nothing, and the same file loaded again after it changed is saved with its new
// subcircuit. Each model opens to what was saved, and saves again to the same bytes.
TEST_F(ModelRoundTripTest, a_macromodel_is_saved_with_the_subcircuit_of_the_file_it_names) {
    const QString file = path("resonator.mmacro");
    const QByteArray head =
        "$$MMACRO\nNAME,resonator\nMNODE,m1\nENODE,e1\nMODE,1,2.5e-9,1.2e5,0.01\n";
    writeFile(file, head + ".SUBCKT resonator m1 e1\nR1 e1 0 1\n.ENDS\n");
    auto* macro = static_cast<Macromodel*>(manager()->addMacromodel());
    macro->setSize(Vec3(40, 40, 1));
    const int id = macro->id();
    const QString model = path("macro.net");
    // Load chosen on the element's own dialog, then OK.
    auto loadAndOk = [&](const QString& chosen) {
        ElemBase* live = manager()->findElement(ElemType::MACROMODEL, id);
        propertyServices().openProperty(frame()->document(), live);
        auto* dialog =
            qobject_cast<DlgMacromodelProperty*>(DlgPropertyManager::instance()->findDialog(live));
        ASSERT_NE(dialog, nullptr);
        prompter.files = {chosen};
        dialog->parametersPage()->OnLoad();
        dialog->OnClickedOK();
    };
    auto saved = [&] {
        return static_cast<Macromodel*>(manager()->findElement(ElemType::MACROMODEL, id));
    };
    loadAndOk(file);
    saveAndReopen(model);
    ASSERT_NE(saved(), nullptr);
    EXPECT_EQ(saved()->content(), ".SUBCKT resonator m1 e1\nR1 e1 0 1\n.ENDS\n");
    const QString bytes = readFile(model);

    const QString missing = path("moved.mmacro");
    loadAndOk(missing);
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].title, "Load Error");
    EXPECT_EQ(prompter.boxes[0].text, "failed to open " + missing + "\nNo such file or directory");
    prompter.boxes.clear();
    EXPECT_FALSE(manager()->isModified()) << "a file that did not open changed the model";
    EXPECT_EQ(saved()->file(), file);
    saveAndReopen(model);
    EXPECT_EQ(readFile(model), bytes);

    writeFile(file, head + ".SUBCKT resonator m1 e1\nR1 e1 0 2\n.ENDS\n");
    loadAndOk(file);
    EXPECT_TRUE(manager()->isModified()) << "the changed subcircuit was taken as no change";
    saveAndReopen(model);
    EXPECT_EQ(saved()->content(), ".SUBCKT resonator m1 e1\nR1 e1 0 2\n.ENDS\n");
    const QString changed = readFile(model);
    EXPECT_NE(changed, bytes);
    saveAndReopen(model);
    EXPECT_EQ(readFile(model), changed);
}

} // namespace
