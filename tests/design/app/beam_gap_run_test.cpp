#include "app_fixture.h"

#include "design/analysis/save_data.h"
#include "design/edit/comm_base.h"
#include "design/edit/edit_operations.h"
#include "design/elements/gap.h"
#include "design/model/elem_types.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"

#include <cmath>

namespace {

// The model of a user who draws with the tools: an anchor, a 120 um beam carrying a
// 60 x 60 x 10 um plate on its tip, a 100 um beam 20 um beside it, the gap between the beams and
// a 5 V source across the gap, run through tarnsim by the analysis command.
class BeamGapRunTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        startAsShipped();
    }

    ElemBase* place(const Vec3& a, const Vec3& b, int type) {
        return pushPlaceElement(macro, a, b, type, frame()->document()->id());
    }

    void wire(ElemBase* a, int ta, ElemBase* b, int tb) {
        pushAddWire(macro, manager()->findNode(a->terminalNodeFlat(ta)),
                    manager()->findNode(b->terminalNodeFlat(tb)), frame()->document()->id(), true);
    }

    Gap* drawModel();

    CommMacro* macro = nullptr;
    ElemBase* carrier = nullptr;
    ElemBase* side = nullptr;
    ElemBase* source = nullptr;
};

// The drawn model: the anchor, the plate-carrying beam, the side beam, the plate, the gap and a
// 5 V source wired across it.
Gap* BeamGapRunTest::drawModel() {
    CommMacro commands(frame()->document()->id());
    macro = &commands;
    const int poly = MaterialDatabase::instance()->solidIdByName("PolySi");
    place(Vec3(-20, -40, -1), Vec3(0, 10, 1), ElemType::ANCHOR);
    carrier = place(Vec3(0, 0, 0), Vec3(120, 0, 0), ElemType::BEAM);
    side = place(Vec3(0, -20, 0), Vec3(100, -20, 0), ElemType::BEAM);
    for (ElemBase* beam : {carrier, side}) {
        beam->setParamText(7, "3", true);
        beam->setParamText(8, "2", true);
        beam->setMaterial(0, poly);
    }
    ElemBase* plate = place(Vec3(120, -30, 0), Vec3(180, 30, 0), ElemType::RECT_RPLATE);
    plate->setParamText(5, "10", true);
    plate->setMaterial(0, poly);
    auto* gap = static_cast<Gap*>(pushPlaceGap(macro, carrier, side, frame()->document()->id()));
    source = place(Vec3(50, 50, 0), Vec3(60, 60, 0), ElemType::VSRC);
    ElemBase* ground = place(Vec3(70, 50, 0), Vec3(80, 60, 0), ElemType::GND);
    source->setParamText(0, "5", false);
    if (gap) {
        wire(source, 0, gap, 0);
        wire(source, 1, gap, 1);
    }
    wire(source, 1, ground, 0);
    manager()->setNodesDirty(true);
    macro = nullptr;
    return gap;
}

TEST_F(BeamGapRunTest, both_beams_of_a_gap_bend_as_their_distributed_loads_say) {
    Gap* gap = drawModel();
    ASSERT_NE(gap, nullptr);
    auto* outputs = new SaveDataList;
    manager()->setSaveDataList(outputs);
    for (const char* force : {"FORCE_B1,Y", "FORCE_B2,Y"})
        outputs->add(ElemType::GAP, gap->id(), 1, -1,
                     QStringLiteral("@%1[%2]").arg(gap->name(), QLatin1String(force)));
    const int y = 4; // the probe flag of the y displacement
    const QString tips[2] = {QStringLiteral("Y(n%1)").arg(carrier->terminalNodeFlat(1)),
                             QStringLiteral("Y(n%1)").arg(side->terminalNodeFlat(1))};
    manager()->findNode(carrier->terminalNodeFlat(1))->setProbe(y);
    manager()->findNode(side->terminalNodeFlat(1))->setProbe(y);

    // Parallel plates over the facing 2 um thickness, 17 um apart: q = eps V^2 t / 2g^2 per
    // length, over the 100 um the beams share. The side beam bends by q L^4 / 8EI, the carrier,
    // loaded over its first a = 100 um of 120, by q a^3 (4L - a) / 24EI; the plate on its tip
    // adds no stiffness. Level 1 is that parallel-plate form; level 2 adds its own terms.
    const double eps0 = 8.854187817e-12, E = 1.6e11, w = 3e-6, t = 2e-6, g = 17e-6, V = 5.0;
    const double L = 120e-6, a = 100e-6, EI = E * t * w * w * w / 12;
    const double q = eps0 * V * V * t / (2 * g * g);
    for (const auto& c : {std::pair<int, double>{1, 1e-6}, {2, 5e-3}}) {
        SCOPED_TRACE(c.first);
        gap->setLevel(c.first);
        manager()->deleteAnalyses();
        runDcSweep(source, 5, 5, 1);
        ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
        const QString raw = frame()->rawPath();
        const auto value = [&](const QString& name) {
            const auto values = rawValues(raw, name);
            EXPECT_EQ(values.size(), 1u) << name.toStdString() << readFile(raw).toStdString();
            return values.empty() ? 0.0 : values.front().real();
        };
        const double carrierTip = q * a * a * a * (4 * L - a) / (24 * EI);
        const double sideTip = q * std::pow(a, 4) / (8 * EI);
        EXPECT_NEAR(value(tips[0]), -carrierTip, c.second * carrierTip);
        EXPECT_NEAR(value(tips[1]), sideTip, c.second * sideTip);
        // The gap pulls the beams towards each other with q a each.
        const QString force = QStringLiteral("@%1[force_b%2,y]").arg(gap->name().toLower());
        EXPECT_NEAR(value(force.arg(1)), -q * a, c.second * q * a);
        EXPECT_NEAR(value(force.arg(2)), q * a, c.second * q * a);
    }
}

// The gap's films name no material of their own: the deck takes the database's oxide, which is
// what the model file records for them, so a refresh and a reopen write the same model card.
TEST_F(BeamGapRunTest, a_drawn_gap_writes_the_same_model_card_after_a_refresh_and_a_reopen) {
    ASSERT_NE(drawModel(), nullptr);
    const auto gapCard = [&] {
        manager()->buildNetlist();
        for (const QString& line : manager()->netlistText().split('\n'))
            if (line.startsWith(".MODEL modelGap0 ")) return line;
        return QString();
    };
    const QString drawn = gapCard();
    const Solid* oxide = MaterialDatabase::instance()->solidByName("SiO2");
    ASSERT_NE(oxide, nullptr);
    EXPECT_TRUE(drawn.contains(QStringLiteral(" RELPERM=%1,%1,").arg(oxide->relPerm())))
        << drawn.toStdString();
    frame()->OnVRepaint();
    EXPECT_EQ(gapCard(), drawn);
    const QString file = path("gap.net");
    manager()->setModified(true);
    prompter.files = {file};
    frame()->OnFSaveAs();
    frame()->OnFNew();
    prompter.files = {file};
    frame()->OnFOpen();
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    EXPECT_EQ(gapCard(), drawn);
}

// The side beam's place set through a global parameter reaches the deck through the gap too:
// swept over 20 and 30 um away, the gap of 17 and 27 um between the faces pulls the side beam's
// tip by q L^4 / 8EI with q = eps V^2 t / 2g^2, so the two deflections stand at (27/17)^2.
TEST_F(BeamGapRunTest, a_gap_swept_through_its_electrodes_place_pulls_as_the_inverse_square) {
    QString error;
    ASSERT_TRUE(GVarManager::instance()->add("Yb", "20", error));
    Gap* gap = drawModel();
    ASSERT_NE(gap, nullptr);
    gap->setLevel(1);
    side->setParamText(1, "-Yb", true);
    side->setParamText(4, "-Yb", true);
    manager()->findNode(side->terminalNodeFlat(1))->setProbe(4);
    auto* sweep = new AnalyzeDC;
    sweep->setSourceName(source->name());
    sweep->setStart(5);
    sweep->setStop(5);
    sweep->setStep(1);
    sweep->setSweepValid(true);
    sweep->setSweepParamType(1);
    sweep->setSweepName("Yb");
    sweep->setSweepType(Analyze::LIST);
    sweep->setSweepList("20 30");
    manager()->appendAnalysis(sweep);
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    const QString deck = manager()->netlistText();
    EXPECT_TRUE(deck.contains(" GAP={(-(((abs(-Yb))-1.5)-1.5)) * 1e-06} SHIFT=0 "))
        << deck.toStdString();
    // The side beam keeps its plain length: its ends move together.
    EXPECT_TRUE(deck.contains("_Beam1 ANCHOR n")) << deck.toStdString();
    EXPECT_TRUE(deck.contains(" L=0.0001 ")) << deck.toStdString();
    const auto tips =
        rawValues(frame()->rawPath(), QStringLiteral("Y(n%1)").arg(side->terminalNodeFlat(1)));
    ASSERT_EQ(tips.size(), 2u);
    const double eps0 = 8.854187817e-12, E = 1.6e11, w = 3e-6, t = 2e-6, V = 5.0, L = 100e-6;
    const double EI = E * t * w * w * w / 12;
    for (int i = 0; i < 2; ++i) {
        const double g = (i == 0 ? 17e-6 : 27e-6);
        const double tip = eps0 * V * V * t / (2 * g * g) * std::pow(L, 4) / (8 * EI);
        EXPECT_NEAR(tips[i].real(), tip, 1e-6 * tip) << g;
    }
}

} // namespace
