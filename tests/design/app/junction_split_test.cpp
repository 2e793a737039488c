#include "app_fixture.h"

#include "design/model/gvar_manager.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// A model a user drives by one global parameter: a cantilever from the anchor to ("Lb",0,0), a
// side beam from ("Lb/2","Lb/4",0) that ends on its middle (%1 0, %2 0) or crosses it (%1 -50,
// %2 -Lb/4), and 1 uN AC at the tip. The save rebuilds the nodes and so cuts the beams where
// they meet.
const char kJunctionModel[] = R"(** TYPE=TALV VER=2.0
** 
** <Header netlist=0/>
** 
** <Node id=0 ntype="P" pposi="0,0,0"/>
** <Node id=1 ntype="P" pposi="200,0,0"/>
** <Node id=2 ntype="P" pposi="100,50,0"/>
** <Node id=3 ntype="P" pposi="100,%1,0"/>
** 
** <GVarGroup>
**   <GVar name="Lb" val=200/>
** </GVarGroup>
** <ElemGroup>
**   <Anchor id=0 name="_Anchor0" mcent="-10,0,0" msize="20,40,10" mrot="0,0,0" pcent="-10,0,0" psize="20,40,10" advalid=0/>
**   <Beam id=0 name="_Beam0" mwidth=20 mposis="0,0,0" mposie="200,0,0" pwidth="20" taper="0,0" mat="PolySi" pthick="2" pposis="0,0,0" pposie="Lb,0,0" rotate="0" tconst="" type=1 gas="Air" viscosvalid=0 dampcoefvalid=0 airgap=",,," pressure="101325" cnode="0,1"/>
**   <Beam id=1 name="_Beam1" mwidth=4 mposis="100,50,0" mposie="100,%1,0" pwidth="4" taper="0,0" mat="PolySi" pthick="2" pposis="Lb/2,Lb/4,0" pposie="Lb/2,%2,0" rotate="0" tconst="" type=1 gas="Air" viscosvalid=0 dampcoefvalid=0 airgap=",,," pressure="101325" cnode="2,3"/>
**   <Force id=0 name="_Force0" mposis="200,0,0" mdirec="0,0,0" mangle="0,180" type=1 acvias="0" acamp="1e-06" acphase="0" cnode=1/>
** </ElemGroup>
** <AnalyzeAC valid=1 name="Analyze-1" ACtype=2 np=2 sHz=1 eHz=2 swvalid=1 swptype=1 swname="Lb" swunit=0 swtype=3 swlist="200 240"/>
** END
)";

class ElemManagerSplit : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        startAsShipped();
    }

    void checkTipSweep();
};

// The cut keeps Lb in every piece: the file says so and the sweep of Lb moves the whole beam.
// 1 Hz lies far below the first resonance, so the tip answers as statically: under a tip force F
// a cantilever of length L bends to F L^3 / (3 E I) and turns by F L^2 / (2 E I), whatever the
// unloaded side beam does; over Lb = 200 and 240 the ratios are 1.2^3 and 1.2^2 = 1.44.
TEST_F(ElemManagerSplit, a_formula_beam_cut_at_a_junction_keeps_its_formulas_in_file_and_sweep) {
    const struct {
        const char* end;
        const char* endFormula;
        QStringList pieces;
    } cases[] = {
        {"0", "0", {"0,0,0 - Lb/2,0,0", "Lb/2,0,0 - Lb,0,0", "Lb/2,Lb/4,0 - Lb/2,0,0"}},
        {"-50",
         "-Lb/4",
         {"0,0,0 - Lb/2,0,0", "Lb/2,0,0 - Lb,0,0", "Lb/2,0,0 - Lb/2,-Lb/4,0",
          "Lb/2,Lb/4,0 - Lb/2,0,0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endFormula);
        const QString model = path("junction.net");
        writeFile(model, QString::fromLatin1(kJunctionModel).arg(c.end, c.endFormula).toUtf8());
        prompter.files = {model};
        frame()->OnFOpen();
        ASSERT_EQ(frame()->modelPath(), model) << prompter.boxes.value(0).text.toStdString();
        frame()->OnFSave();
        ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();

        const QString saved = readFile(model);
        QStringList beams;
        static const QRegularExpression beamRecord(
            QStringLiteral("<Beam .*pposis=\"([^\"]*)\" pposie=\"([^\"]*)\""));
        for (const QString& line : saved.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = beamRecord.match(line);
            if (match.hasMatch()) beams.append(match.captured(1) + " - " + match.captured(2));
        }
        beams.sort();
        EXPECT_EQ(beams, c.pieces) << saved.toStdString();
        checkTipSweep();
    }
}

void ElemManagerSplit::checkTipSweep() {
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    const QString work = MEnv::instance()->getString(MEnv::FILE_TEMP_DIR);
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString() << "\n"
                                          << readFile(work + "/error.log").toStdString();
    const ElemBase* force = manager()->findElement(ElemType::FORCE, 0);
    ASSERT_NE(force, nullptr);
    const int tip = force->terminalNodeFlat(0);
    const std::vector<std::complex<double>> z =
        rawValues(frame()->rawPath(), QStringLiteral("Z(n%1)").arg(tip));
    const std::vector<std::complex<double>> turn =
        rawValues(frame()->rawPath(), QStringLiteral("PY(n%1)").arg(tip));
    // Two frequencies (1 and 2 Hz) for each Lb.
    ASSERT_EQ(z.size(), 4u);
    ASSERT_EQ(turn.size(), 4u);
    const double E = 1.6e11; // PolySi of the shipped material database
    const double I = 20e-6 * std::pow(2e-6, 3) / 12;
    for (int k = 0; k < 2; ++k) {
        const double L = (k == 0 ? 200 : 240) * 1e-6;
        const double bend = 1e-6 * L * L * L / (3 * E * I);
        EXPECT_NEAR(std::abs(z[2 * k]), bend, 1e-6 * bend) << L;
    }
    EXPECT_NEAR(std::abs(z[2]) / std::abs(z[0]), 1.728, 1e-6);
    EXPECT_NEAR(std::abs(turn[2]) / std::abs(turn[0]), 1.44, 1e-6);
    prompter.boxes.clear();
}

} // namespace

namespace {

// A beam that carries a gap to a parallel beam, wired to a source, and a side beam that ends on
// its middle: the save cuts the beam there.
const char kGapJunctionModel[] = R"(** TYPE=TALV VER=2.0
** 
** <Header netlist=0/>
** 
** <Node id=0 ntype="P" pposi="0,0,0"/>
** <Node id=1 pposi="200,0,0"/>
** <Node id=2 ntype="P" pposi="0,40,0"/>
** <Node id=3 pposi="200,40,0"/>
** <Node id=4 ntype="P" pposi="100,-60,0"/>
** <Node id=5 pposi="100,0,0"/>
** <Node id=6 ntype="E" pposi="100,5,0"/>
** <Node id=7 ntype="E" pposi="100,35,0"/>
** 
** <ElemGroup>
**   <Anchor id=0 name="_Anchor0" pcent="-5,0,0" psize="10,20,10" advalid=0 mnode=0/>
**   <Anchor id=1 name="_Anchor1" pcent="-5,40,0" psize="10,20,10" advalid=0 mnode=2/>
**   <Anchor id=2 name="_Anchor2" pcent="100,-65,0" psize="20,10,10" advalid=0 mnode=4/>
**   <Beam id=0 name="_Beam0" pwidth="10" taper="0,0" mat="PolySi" pthick="2" pposis="0,0,0" pposie="200,0,0" rotate="0" tconst="" type=1 gas="Air" viscosvalid=0 dampcoefvalid=0 airgap=",,," pressure="101325" cnode="0,1"/>
**   <Beam id=1 name="_Beam1" pwidth="10" taper="0,0" mat="PolySi" pthick="2" pposis="0,40,0" pposie="200,40,0" rotate="0" tconst="" type=1 gas="Air" viscosvalid=0 dampcoefvalid=0 airgap=",,," pressure="101325" cnode="2,3"/>
**   <Beam id=2 name="_Beam2" pwidth="4" taper="0,0" mat="PolySi" pthick="2" pposis="100,-60,0" pposie="100,0,0" rotate="0" tconst="" type=1 gas="Air" viscosvalid=0 dampcoefvalid=0 airgap=",,," pressure="101325" cnode="4,5"/>
**   <Vsrc id=0 name="V0" mcent="300,-100,0" msize="40,60,1" mrot="0,0,0" type=1 acvias="5" acamp="0.1" acphase="0" cnode="6,7"/>
**   <Gnd id=0 name="Gnd0" mcent="300,-200,0" msize="40,40,1" mrot="0,0,0" cnode=7/>
**   <Gap id=0 name="_Gap0" target1="2,0" target2="2,1" level=2 prelperm="3" filmmat="SiO2,SiO2" filmt="0,0" adhesion="0" cnode="6,7"/>
** </ElemGroup>
** <AnalyzeAC valid=1 name="Analyze-1" ACtype=2 np=2 sHz=1 eHz=2 swvalid=0/>
** END
)";

// The cut leaves the gap on both pieces, as the user drew it on the whole beam: the second
// piece's gap has the values and nodes of the first, so the source drives both and the run
// takes the model.
TEST_F(ElemManagerSplit, a_beam_cut_at_a_junction_keeps_its_gap_with_its_values_and_wires) {
    const QString model = path("gap_junction.net");
    writeFile(model, kGapJunctionModel);
    prompter.files = {model};
    frame()->OnFOpen();
    ASSERT_EQ(frame()->modelPath(), model) << prompter.boxes.value(0).text.toStdString();
    frame()->OnFSave();
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();

    QStringList gaps;
    static const QRegularExpression gapRecord(QStringLiteral("<Gap .*"));
    for (const QString& line : readFile(model).split(QLatin1Char('\n')))
        if (const QRegularExpressionMatch match = gapRecord.match(line); match.hasMatch())
            gaps.append(match.captured(0));
    ASSERT_EQ(gaps.size(), 2) << readFile(model).toStdString();
    // The cut beam stays the first electrode, as the films and nodes given for it say.
    EXPECT_TRUE(gaps[1].contains(QStringLiteral("target1=\"2,3\" target2=\"2,1\"")))
        << gaps[1].toStdString();
    for (const QString& gap : gaps) {
        EXPECT_TRUE(gap.contains(QStringLiteral(" level=2 prelperm=\"3\" "))) << gap.toStdString();
        EXPECT_TRUE(gap.endsWith(QStringLiteral(" cnode=\"6,7\"/>"))) << gap.toStdString();
    }
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
}

} // namespace
