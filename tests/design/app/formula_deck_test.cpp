/*
 * Builds one model of sources and beams whose values are formulas, writes its netlist, runs the
 * simulator on it and checks that the values come back equal to what Korvath's own evaluator
 * gives. The fixture registers a set of global parameters first, because the formulas use them by
 * name. The agreement test goes from model through validation, netlist and raw file to a map keyed
 * by variable name, where node voltages and beam widths are looked up. The refusal test runs no
 * simulation but needs the same parameters registered.
 */
#include "app_fixture.h"

#include "design/analysis/analyze.h"
#include "design/analysis/save_data.h"
#include "design/elements/beam.h"
#include "design/files/material.h"
#include "design/model/elem_base.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"

#include <QMap>
#include <QProcess>

#include <cmath>

namespace {

// Korvath's formulas and the simulator's read in the same deck: what Korvath evaluates, tarnsim
// evaluates from the netlist Korvath writes, suffixes, names and letter case included.
class FormulaDeckTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
        // The cast leaves a null pointer null, so the assertion after it still catches a material
        // missing from the database.
        auto* poly = static_cast<IsoSolid*>(
            MaterialDatabase::instance()->solidByName(QStringLiteral("PolySi")));
        ASSERT_NE(poly, nullptr);
        poly->setDensity(2330);
        poly->setYoung(1.69e11);
        poly->setPoisson(0.22);
        // The names mix letter case, digits, a dot and dollar signs; e5 and expo begin like an
        // exponent. len carries ten significant digits: cut to six it would read 100, about 4.6e-6
        // off and far outside the 1e-9 tolerance below.
        const struct {
            const char* name;
            const char* value;
        } parameters[] = {{"W1", "2"},       {"len", "100.0004567"}, {"Vb", "2.5"},
                          {"e5", "0.5"},     {"w.1", "4"},           {"expo", "3"},
                          {"$$T_poly$$", "2e-06"}};
        for (const auto& p : parameters) {
            QString error;
            ASSERT_NE(GVarManager::instance()->add(QString::fromLatin1(p.name),
                                                   QString::fromLatin1(p.value), error),
                      nullptr)
                << error.toStdString();
        }
    }

    Node* nodeAt(const Vec3& position, int type) {
        Node* node = manager()->addNode();
        node->setPosition(position);
        node->setType(type);
        return node;
    }

    // The link is stored on both sides, the node's id in the element and the element's type and id
    // in the node, so both must be set together.
    void attach(ElemBase* element, int terminal, Node* node) {
        element->setTerminalNodeFlat(terminal, node->id());
        node->addConnection(element->type(), element->id());
    }

    // Runs the built tarnsim on the deck; the values of the first point by variable name.
    QMap<QString, double> simulate(const QString& deck) {
        const QString net = path("formulas.net");
        const QString raw = path("formulas.raw");
        writeFile(net, deck.toUtf8());
        QProcess tarnsim;
        tarnsim.start(QStringLiteral(TARNSIM_PROGRAM),
                      {QStringLiteral("-b"), net, QStringLiteral("-r"), raw, QStringLiteral("-e"),
                       path("formulas.log")});
        EXPECT_TRUE(tarnsim.waitForFinished(30000));
        EXPECT_EQ(tarnsim.exitCode(), 0) << readFile(path("formulas.log")).toStdString() << "\n"
                                         << deck.toStdString();
        // The raw file is read as text, and each heading must be a line of its own to be found.
        const QStringList lines = readFile(raw).split(QLatin1Char('\n'));
        QStringList names;
        QMap<QString, double> values;
        const qsizetype variables = lines.indexOf(QStringLiteral("Variables:"));
        const qsizetype start = lines.indexOf(QStringLiteral("Values:"));
        // Without both headings the map stays empty, which the caller asserts against.
        if (variables < 0 || start < 0) return values;
        for (qsizetype i = variables + 1; i < start; ++i)
            names.append(lines[i].split(QLatin1Char('\t'), Qt::SkipEmptyParts).value(1));
        // Variable k of the first point stands k lines below the first value line. Taking the last
        // column skips a point index in front of the value.
        for (int k = 0; k < names.size(); ++k) {
            const QStringList columns = lines.value(start + 1 + k).split(QLatin1Char('\t'),
                                                                           Qt::SkipEmptyParts);
            values[names[k]] = columns.last().toDouble();
        }
        return values;
    }
};

// The expected value is written out by hand, so two evaluators that agree on a wrong result still
// fail.
struct Row {
    const char* formula;
    double expected; // the value the formula stands for, in volts or micrometres
};

TEST_F(FormulaDeckTest, korvath_and_tarnsim_give_every_formula_one_value) {
    // Source values (unscaled) and beam widths (lengths, scaled into metres by the deck).
    const Row sources[] = {
        {"2.5", 2.5},
        {"1k/500", 2},
        {"10u+W1", 2.00001},
        {"1.5meg/1e6", 1.5},
        {"3MEG/1meg", 3},
        {"2mil/2.54e-5", 2},
        {"10um*1e5", 1},
        {"5n*1e9", 5},
        {"7p*1e12", 7},
        {"2f*1e15", 2},
        {"1t/1e12", 1},
        {"4g/1e9", 4},
        {"3k*2m", 6},
        {"2E+2/100", 2},
        {"1e-3*1000", 1},
        {".5*W1", 1},
        {"Vb", 2.5},
        {"-Vb", -2.5},
        {"2*-Vb", -5},
        {"-(Vb+1)*2", -7},
        {"Vb/2/5", 0.25},
        {"Vb-1-0.5", 1},
        {"(Vb+W1)*(Vb-W1)", 2.25},
        {"W1*len/100", 2.000009134},
        {"e5*4", 2},
        {"w.1/2", 2},
        {"expo*2", 6},
        {"$$T_poly$$*1e6", 2},
        {" Vb * 2 + W1 ", 7},
        {"100.0004567", 100.0004567},
        {"1/3", 1.0 / 3.0},
        {"len", 100.0004567},
        {"Vb*1p/2p", 1.25},
        {"1/1e-7/1e7", 1},
    };
    // The formulas give a plain number in micrometres: 10u*1e6+W1 is 10 + 2 = 12, and len/25 is
    // 4.000018268.
    const Row widths[] = {
        {"4", 4}, {"1k/500", 2}, {"W1*2", 4}, {"10u*1e6+W1", 12}, {"len/25", 4.000018268},
        {"2.2", 2.2},
    };

    ElemManager* m = manager();
    Node* ground = nodeAt(Vec3(), Node::kElectrical);
    attach(m->addGnd(), 0, ground);
    // Node ids in the order of the sources table, so that index i finds the voltage of formula i
    // after the run.
    QList<int> sourceNodes;
    for (const Row& row : sources) {
        ElemBase* source = m->addVsrc();
        source->setParamText(0, QString::fromLatin1(row.formula), false);
        Node* top = nodeAt(Vec3(), Node::kElectrical);
        top->setProbe(1);
        // Terminal 0 is the probed node and terminal 1 the shared ground, so the node's voltage is
        // the source value with its sign: -Vb must read -2.5.
        attach(source, 0, top);
        attach(source, 1, ground);
        sourceNodes.append(top->id());
    }
    // The box ends at x = 0 and spans y from -10 to 200, so the beams, which start at x = 0 and y
    // = 0 to 100, all begin on its edge.
    ElemBase* anchor = m->addAnchor();
    anchor->setFromBox(Vec3(-10, -10, -5), Vec3(0, 200, 5), 0);
    auto* outputs = new SaveDataList;
    m->setSaveDataList(outputs);
    QList<int> beams;
    for (int i = 0; i < int(std::size(widths)); ++i) {
        ElemBase* beam = m->addBeam();
        // Beams lie 20 apart, enough to keep the widest, 12, clear of its neighbours.
        beam->setEndPoints(Vec3(0, 20.0 * i, 0), Vec3(100, 20.0 * i, 0));
        beam->setParamText(Beam::kW, QString::fromLatin1(widths[i].formula), true);
        // The free end's position is read from the beam, so this must follow setEndPoints.
        attach(beam, 1, nodeAt(beam->terminalPosFlat(1), Node::kMechanical));
        outputs->add(ElemType::BEAM, beam->id(), 1, -1,
                     QStringLiteral("@%1[W]").arg(beam->name()));
        beams.append(beam->id());
    }
    // Only the free ends were attached by hand. The ids in sourceNodes were taken before this
    // rebuild and are used after it, so the test relies on the rebuild keeping them.
    m->setNodesDirty(true);
    m->rebuildNodes(nullptr);
    auto* tran = new AnalyzeTRAN;
    // The sources are constant and simulate() reads only the first point, so a single step is run.
    tran->setStep(1e-9);
    tran->setStopTime(1e-9);
    m->appendAnalysis(tran);
    QString message;
    ASSERT_TRUE(m->validateElements(message)) << message.toStdString();
    m->buildNetlist();
    const QMap<QString, double> values = simulate(m->netlistText());
    ASSERT_FALSE(values.isEmpty());

    const GVarManager* gvars = GVarManager::instance();
    // The raw file holds 16 significant digits: that is what equal means here.
    auto same = [](double a, double b) { return std::abs(a - b) <= 2e-15 * std::abs(b); };
    for (int i = 0; i < int(std::size(sources)); ++i) {
        bool ok = false;
        const double korvath = gvars->evaluate(QString::fromLatin1(sources[i].formula), &ok);
        ASSERT_TRUE(ok) << sources[i].formula;
        // Compared with the handwritten value first, relative to its size; none of the expected
        // values is zero.
        EXPECT_NEAR(korvath, sources[i].expected, 1e-9 * std::abs(sources[i].expected))
            << sources[i].formula;
        const QString name = QStringLiteral("V(n%1)").arg(sourceNodes[i]);
        ASSERT_TRUE(values.contains(name)) << sources[i].formula;
        // Far tighter than the check above: for 1/3 the two programs may differ by less than
        // 7e-16.
        EXPECT_PRED2(same, values[name], korvath) << sources[i].formula;
    }
    for (int i = 0; i < int(std::size(widths)); ++i) {
        const ElemBase* beam = m->findBeam(beams[i]);
        const double korvath =
            beam->paramValue(Beam::kW) * MEnv::instance()->getDouble(MEnv::G_SCALE);
        EXPECT_NEAR(beam->paramValue(Beam::kW), widths[i].expected, 1e-9) << widths[i].formula;
        // The output was requested with a capital W, but the lookup uses lower case for both the
        // beam's name and the parameter.
        const QString name = QStringLiteral("@%1[w]").arg(beam->name().toLower());
        ASSERT_TRUE(values.contains(name)) << widths[i].formula;
        EXPECT_PRED2(same, values[name], korvath) << widths[i].formula;
    }
}

// What the simulator would read differently, or not at all, Korvath refuses when it is entered:
// such a formula does not evaluate (validation then stops the run), such a name is not
// registered.
TEST_F(FormulaDeckTest, what_the_simulator_reads_otherwise_is_refused_at_entry) {
    const GVarManager* gvars = GVarManager::instance();
    // Near misses of accepted formulas: vb is the registered Vb in the wrong case, 2--3 doubles a
    // sign where 2*-Vb is allowed, 1e999 exceeds the range of a double, and Vb 2 has no operator.
    for (const char* formula : {"vb*2", "VB", "sqrt(4)", "2^3", "my_w", "2--3", "1/0", "inf",
                                "1e999*2", "Vb 2"}) {
        // Starts true, so the check passes only if evaluate() clears it.
        bool ok = true;
        gvars->evaluate(QString::fromLatin1(formula), &ok);
        EXPECT_FALSE(ok) << formula;
    }
    // vb differs from a registered name only in case, 2k reads as a number with a suffix, and a+b
    // as a sum. The value 1 is valid, so the name alone causes the refusal.
    for (const char* name : {"vb", "W1 ", "my_w", "sin", "Pulse", "2k", "a+b"}) {
        QString error;
        EXPECT_EQ(GVarManager::instance()->add(QString::fromLatin1(name), "1", error), nullptr)
            << name;
    }
    QString error;
    // Here the name is acceptable and the value is what gets refused.
    EXPECT_EQ(GVarManager::instance()->add("huge", "inf", error), nullptr);
}

} // namespace
