#include "app_fixture.h"

#include "design/app/docks.h"
#include "design/elements/loads.h"
#include "design/model/elem_types.h"

#include <QTableWidgetItem>

#include <cmath>

namespace {

// A cantilever whose tip is placed by the global parameter L, with a force on the tip, opened
// from its file as a user would have saved it.
const char* const kTipModel =
    "** TYPE=TALV VER=2.0\n"
    "** <GVarGroup>\n"
    "**   <GVar name=\"L\" val=200/>\n"
    "** </GVarGroup>\n"
    "** <Node id=0 ntype=\"P\" pposi=\"0,0,0\"/>\n"
    "** <Node id=1 ntype=\"P\" pposi=\"200,0,0\"/>\n"
    "** <ElemGroup>\n"
    "**   <Anchor id=0 name=\"_Anchor0\" mcent=\"-10,0,0\" msize=\"20,40,10\" mrot=\"0,0,0\" "
    "pcent=\"-10,0,0\" psize=\"20,40,10\" advalid=0/>\n"
    "**   <Beam id=0 name=\"_Beam0\" mwidth=20 mposis=\"0,0,0\" mposie=\"200,0,0\" pwidth=\"20\" "
    "taper=\"0,0\" mat=\"PolySi\" pthick=\"2\" pposis=\"0,0,0\" pposie=\"L,0,0\" rotate=\"0\" "
    "type=1 gas=\"Air\" cnode=\"0,1\"/>\n"
    "**   <Force id=0 name=\"_Force0\" mposis=\"200,0,0\" mdirec=\"0,0,-10\" mangle=\"0,180\" "
    "type=0 dcmag=\"1e-06\" cnode=1/>\n"
    "** </ElemGroup>\n"
    "** <AnalyzeDC valid=1 name=\"Analyze-1\" sname=\"_Force0\" s=0 e=1e-06 st=1e-06 "
    "swvalid=0/>\n"
    "** END\n";

class ParameterEditRunTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        startAsShipped();
        writeFile(path("tip.net"), kTipModel);
        frame()->loadModel(path("tip.net"));
    }

    // The force is still on the beam's tip at x = length, and the DC run bends the tip by
    // F L^3 / (3 E I) there.
    void expectTipLoadedAt(double length) {
        const auto* force = dynamic_cast<const Force*>(manager()->findForce(0));
        const ElemBase* beam = manager()->findElement(ElemType::BEAM, 0);
        ASSERT_NE(force, nullptr);
        ASSERT_NE(beam, nullptr);
        EXPECT_TRUE(force->applicationPoint() == Vec3(length, 0, 0)) << length;
        frame()->OnAna();
        ASSERT_TRUE(waitForRun());
        ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
        EXPECT_EQ(force->terminalNodeFlat(0), beam->terminalNodeFlat(1));
        const auto tip =
            rawValues(frame()->rawPath(), QStringLiteral("Z(n%1)").arg(beam->terminalNodeFlat(1)));
        ASSERT_EQ(tip.size(), 2u);
        const double F = 1e-6, E = 1.6e11, w = 20e-6, t = 2e-6, L = length * 1e-6;
        const double bend = F * L * L * L / (3 * E * w * t * t * t / 12);
        EXPECT_NEAR(tip[1].real(), -bend, 1e-9 * bend) << length;
    }
};

TEST_F(ParameterEditRunTest, a_tip_force_follows_the_tip_that_a_new_parameter_value_moves) {
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    frame()->gVarTable()->item(0, 1)->setText(QStringLiteral("300"));
    expectTipLoadedAt(300);
    // Undoing the value brings the tip and its force back together.
    frame()->OnEUndo();
    expectTipLoadedAt(200);
}

} // namespace
