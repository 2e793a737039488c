// The cantilever's macromodel from the real scripts and engine, loaded by the macromodel page,
// written into Korvath's netlist and simulated by tarnsim.
#include "app_fixture.h"

#include "design/analysis/analyze.h"
#include "design/elements/loads.h"
#include "design/elements/macromodel.h"
#include "design/model/node.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_text_pages.h"
#include "extractor/cantilever_project.h"
#include "extractor/core/test_support.h"
#include "extractor/engine/engine.h"
#include "extractor/program_run.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace engine = dravik::engine;
using dravik_test::Cantilever;

// Every test in this fixture runs its own extraction in SetUp, so each one starts from freshly
// written beam files in its own folder. The tests then build a small network around the macromodel
// with node, attach and place, run it with runDcSweep and read the numbers back from the raw file
// with values.
class MacromodelRun : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), path("tarnsim")));
        auto file = [this](const char* name) { return path(name).toUtf8(); };
        dravik_test::writeFile(path("beam.kinp"), Cantilever::kinp());
        // The project and the checks below share fixed facts: node 11 is the tip, modes 2 and 4
        // are the ones kept out of four, and both are damped by 0.01. Changing the mode list here
        // means changing the mq2 and mq4 lookups and the expected xi# parameters too.
        const QString project = dravik_test::writeFile(
            path("beam.mprj"),
            "$$MPRJ\nNAME,beam\nANA_FILE," + file("beam.kinp") + "\nEIGEN_FILE," +
                file("beam.eigen") + "\nCAP_FILE," + file("beam.cap") + "\nCCOEF_FILE," +
                file("beam.ccoef") + "\nMODEL_FILE," + file("beam.mmacro") +
                "\nNODE,11,tip\nMODE_N_ANA,4\nMODE_SEL,LIST,2,4\nQ_RANGE,2,-4e-07,4e-07,1e-07\n"
                "Q_RANGE,4,-1e-07,1e-07,5e-08\nDAMP_RATIO,2,0.01\nDAMP_RATIO,4,0.01\n"
                "CAP_EQ,POLY,4,2\nMODEL_TYPE,ELECTROMECHANICAL\nUNIT,1e-06\n");
        // The extraction reports failure as text, and an empty text means success. It must finish
        // before a test asks the page for beam.mmacro, and a fatal failure here keeps the test
        // body from running at all.
        const QString failure = dravik_test::runExtraction(project, DRAVIK_ENGINE);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_TRUE(start());
        // The graph tool is replaced by the command that does nothing and succeeds, so no plot
        // window follows a sweep and the tests judge the result files alone.
        MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, QStringLiteral("true"));
    }

    Node* node(int type) {
        Node* created = manager()->addNode();
        created->setType(type);
        return created;
    }
    // The link is kept on both sides: the element stores the node's id and the node stores the
    // element's type and id. Setting one without the other leaves the network half connected.
    void attach(ElemBase* element, int terminal, Node* at) {
        element->setTerminalNodeFlat(terminal, at->id());
        at->addConnection(element->type(), element->id());
    }
    // Nodes where the terminals lie, as placing them with the mouse leaves them.
    void place(ElemBase* element, std::initializer_list<Node*> nodes) {
        // The order of the list is the order of the flat terminals. For {tip, electrode, ground}
        // the tip becomes terminal 0, the mechanical one, and the two electrical nodes become 1
        // and 2.
        int terminal = 0;
        for (Node* at : nodes) {
            at->setPosition(element->terminalPosFlat(terminal));
            attach(element, terminal++, at);
        }
    }
    // The real parts of the vector, one per point of the raw file's plot.
    static std::vector<double> values(const QString& raw, const QString& name) {
        std::vector<double> real;
        for (const std::complex<double>& value : rawValues(raw, name))
            real.push_back(value.real());
        return real;
    }
};

// The macromodel's tip pin on an anchor: the netlist names the node ANCHOR, and inside the
// subcircuit its unknowns are ground, so the electrodes' pull at 10 V moves the modes only in
// the combination that leaves the tip in place (sum of phi_k q_k at the tip = 0).
TEST_F(MacromodelRun, a_pin_on_an_anchor_stays_fixed) {
    ElemManager* m = manager();
    auto* macro = static_cast<Macromodel*>(m->addMacromodel());
    macro->setSize(Vec3(10, 10, 1));
    DlgMacromodelProperty dialog;
    dialog.setTarget(frame()->document(), macro);
    // The answer to the file dialog has to be queued before OnLoad asks for it.
    prompter.files << path("beam.mmacro");
    dialog.parametersPage()->OnLoad();
    dialog.OnClickedApply();
    // The element is looked up again by type and id after Apply, so nothing below relies on the
    // pointer taken before it.
    macro = static_cast<Macromodel*>(m->findElement(ElemType::MACROMODEL, macro->id()));
    Node* tip = node(Node::kMechanical);
    Node* electrode = node(Node::kElectrical);
    Node* ground = node(Node::kElectrical);
    place(macro, {tip, electrode, ground});
    ElemBase* anchor = m->addAnchor();
    anchor->setSize(Vec3(10, 10, 2));
    attach(anchor, 0, tip);
    ElemBase* source = m->addVsrc();
    attach(source, 0, electrode);
    attach(source, 1, ground);
    attach(m->addGnd(), 0, ground);
    // Start and end are both 10 V, so the sweep has a single point and each vector in the raw file
    // holds one value.
    runDcSweep(source, 10, 10, 1);
    const QString work = MEnv::instance()->getString(MEnv::FILE_TEMP_DIR);
    const QString netlist = readFile(work + "/output.net");
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    // The mechanical terminal comes first after the instance name, which is why ANCHOR is expected
    // right there.
    ASSERT_TRUE(netlist.contains(QStringLiteral("XMACROMODEL%1 ANCHOR ").arg(macro->id())))
        << netlist.toStdString();
    engine::EigenData eigen;
    QString messages;
    ASSERT_TRUE(engine::readEigenShapes(path("beam.eigen"), eigen, messages));
    const int tipIndex = eigen.nodeIndex(11);
    const QString prefix = QStringLiteral("V(macromodel%1:mq").arg(macro->id());
    double z = 0, largest = 0;
    for (int number : {2, 4}) {
        const std::vector<double> q =
            values(work + "/output.raw", prefix + QString::number(number) + ")");
        ASSERT_EQ(q.size(), 1u) << readFile(work + "/error.log").toStdString();
        // Column 2 of the tip's row is the z part of the mode shape, and 1e-6 brings the raw
        // file's modal coordinate to metres. The product is what this one mode adds to the tip's
        // height.
        const double term = eigen.mode(number)->rows[size_t(tipIndex)][2] * q[0] * 1e-6;
        z += term;
        largest = std::max(largest, std::fabs(term));
    }
    // Without this check the test would also pass if no mode moved. Together the two limits demand
    // that terms above 1e-12 cancel to below 1e-15, at least a thousandfold.
    EXPECT_GT(largest, 1e-12) << "the modes are pulled";
    EXPECT_LT(std::fabs(z), 1e-15) << "the tip holds";
}

// A force along the tip and a voltage sweep on the electrodes, the user's way: the page loads
// the file, the netlist carries one node per mechanical terminal, tarnsim runs it.
TEST_F(MacromodelRun, the_loaded_macromodel_bends_and_is_pulled_like_the_beam) {
    ElemManager* m = manager();
    auto* macro = static_cast<Macromodel*>(m->addMacromodel());
    macro->setSize(Vec3(10, 10, 1));
    DlgMacromodelProperty dialog;
    dialog.setTarget(frame()->document(), macro);
    prompter.files << path("beam.mmacro");
    dialog.parametersPage()->OnLoad();
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    EXPECT_EQ(prompter.captions, QStringList{"Open Macromodel File"}) << "the program's dialogs";
    QTableWidget* modes = dialog.parametersPage()->ui().tableWidget;
    ASSERT_EQ(modes->rowCount(), 2);
    const double omega = modes->item(0, 2)->text().toDouble();
    const double first = Cantilever::bendingFrequency(3.516, Cantilever::secondMoment());
    // The tolerance is half a percent of the angular frequency. A page that showed the plain
    // frequency would be off by a factor of about 6.28 and fail clearly.
    EXPECT_NEAR(omega, 2 * std::numbers::pi * first, 0.005 * 2 * std::numbers::pi * first)
        << "the page shows rad/s";
    dialog.OnClickedApply();
    macro = static_cast<Macromodel*>(m->findElement(ElemType::MACROMODEL, macro->id()));
    // One mechanical and two electrical terminals are what place and the expected netlist line
    // below count on.
    ASSERT_EQ(macro->terminalCount(ElemBase::kMechanical), 1);
    ASSERT_EQ(macro->terminalCount(ElemBase::kElectrical), 2);

    Node* tip = node(Node::kMechanical);
    Node* electrode = node(Node::kElectrical);
    Node* ground = node(Node::kElectrical);
    place(macro, {tip, electrode, ground});
    auto* force = static_cast<Force*>(m->addForce());
    force->setApplicationPoint(tip->position());
    force->setDirection(Vec3(0, 0, 1));
    force->setParamText(0, QString::number(Cantilever::load), false);
    attach(force, 0, tip);
    ElemBase* source = m->addVsrc();
    attach(source, 0, electrode);
    attach(source, 1, ground);
    attach(m->addGnd(), 0, ground);
    // From 0 to 10 V in steps of 10 gives two points: index 0 is the load alone, index 1 the load
    // with the voltage on.
    runDcSweep(source, 0, 10, 10);
    const QString work = MEnv::instance()->getString(MEnv::FILE_TEMP_DIR);
    const QString netlist = readFile(work + "/output.net");
    ASSERT_TRUE(prompter.boxes.isEmpty())
        << prompter.boxes.value(0).text.toStdString() << "\n"
        << netlist.toStdString() << readFile(work + "/error.log").toStdString();
    const QString tipName = QStringLiteral("n%1").arg(tip->id());
    // The ground node appears as 0 while the other two keep their n names, and the line break at
    // the end makes sure nothing follows the damping parameters.
    EXPECT_TRUE(netlist.contains(QStringLiteral("XMACROMODEL%1 %2 n%3 0 beam xi#2=0.01 xi#4=0.01\n")
                                     .arg(macro->id())
                                     .arg(tipName)
                                     .arg(electrode->id())))
        << netlist.toStdString();

    const std::vector<double> z = values(work + "/output.raw", "Z(" + tipName + ")");
    ASSERT_EQ(z.size(), 2u) << readFile(work + "/error.log").toStdString();
    // 0 V: the test load alone, within 2 % of the full beam (the closed form is exact there).
    const double full = Cantilever::deflection(Cantilever::length);
    // Only two modes stand in for the whole beam, so the tip falls a little short of the closed
    // form and the margin is wider than elsewhere in this test.
    EXPECT_NEAR(z[0], full, 0.02 * full);
    // 10 V: each mode balances the load and 1/2 v^2 dC/dq at the point it settles at.
    engine::CapFit fit;
    engine::EigenData eigen;
    QString messages;
    ASSERT_TRUE(engine::readCapFit(path("beam.ccoef"), fit, messages));
    ASSERT_TRUE(engine::readEigenShapes(path("beam.eigen"), eigen, messages));
    const QString prefix = QStringLiteral("V(macromodel%1:mq").arg(macro->id());
    // Index 1 picks the 10 V point of the sweep.
    const std::vector<double> q = {values(work + "/output.raw", prefix + "2)").at(1) * 1e-6,
                                   values(work + "/output.raw", prefix + "4)").at(1) * 1e-6};
    // The tip moves by the plain sum of the two coordinates, so each mode shape counts as 1 at the
    // tip. For the same reason the full load, unscaled, acts on each mode in the balance below.
    EXPECT_NEAR(z[1], q[0] + q[1], 1e-12);
    EXPECT_GT(z[1], z[0]) << "the plate above the tip pulls it further";
    for (int k = 0; k < 2; ++k) {
        const engine::ModeShape* mode = eigen.mode(fit.modes[k]);
        const double stiffness = mode->modalMass * mode->omega * mode->omega;
        // Here k is the position in fit.modes, not the mode's number: 0 stands for mode 2 and 1
        // for mode 4. At 10 V the factor before the derivative is 0.5 * 100 = 50, and the
        // derivative is taken at both settled coordinates because the fit couples the modes.
        const double pull = 0.5 * 10 * 10 * fit.derivative(fit.pairs[0], k, q);
        EXPECT_NEAR(stiffness * q[size_t(k)], Cantilever::load + pull,
                    1e-6 * (Cantilever::load + pull))
            << "mode " << fit.modes[k];
    }
}
