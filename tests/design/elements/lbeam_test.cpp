/*
 * Tests a beam built from layers: its parameters, cross-section, electrodes, messages, cards,
 * copies and defaults. Layers count from 0 at the top, and a piezoelectric layer between two
 * conductors becomes a patch with two electrical terminals on its faces. Tests build a beam with
 * stack(), then read it or change it; after a later change of material or rotation,
 * updatePatches() brings the terminals up to date. A beam with patches moves from the mechanical
 * to the electromechanical section under its own model name.
 */
#include "design/elements/lbeam.h"

#include "element_fixture.h"

#include "design/model/elem_types.h"

#include <vector>

namespace {

class LBeamTest : public ElementTest {
protected:
    // A beam along x of length 100 with layers from the top: (material, width, thickness).
    LBeam* stack(const std::vector<std::tuple<int, double, double>>& layers) {
        auto* beam = added<LBeam>(manager, ElemType::LBEAM);
        // A new beam already has one layer, so only the others are appended.
        for (std::size_t i = 1; i < layers.size(); ++i)
            beam->appendLayer(0, -1);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const auto& [material, width, thickness] = layers[i];
            const int layer = static_cast<int>(i);
            beam->setMaterial(layer, material);
            beam->setLayerWidth(layer, QVariant(width));
            beam->setLayerThickness(layer, QVariant(thickness));
        }
        // Placed after the layers are complete, because the tests read patches and terminals
        // straight away without calling updatePatches().
        beam->setFromBox(Vec3(0, 0, 0), Vec3(100, 0, 0), 0);
        return beam;
    }
};

TEST_F(LBeamTest, layers_own_four_parameters_each) {
    auto* beam = added<LBeam>(manager, ElemType::LBEAM);
    // Nine parameters belong to the beam and four to each layer, so layer i starts at 9 + 4 * i: 9
    // for the first, 13 for the second, 17 in all for two.
    EXPECT_EQ(beam->paramCount(), 13);
    EXPECT_DOUBLE_EQ(beam->paramValue(9), 10.0);
    EXPECT_DOUBLE_EQ(beam->paramValue(10), 10.0);
    EXPECT_EQ(beam->beamType(), ModelLBeam::kClassicalLaminate);
    beam->appendLayer(kGold, -1);
    EXPECT_EQ(beam->paramCount(), 17);
    EXPECT_EQ(beam->layerCount(), 2);
    const char* keys[] = {"W,1", "T,1", "SIDEWALLANGLE,1", "POLING_DIR,1"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(beam->paramKey(13 + k), QString::fromLatin1(keys[k]));
    EXPECT_EQ(beam->paramLabel(13), QStringLiteral("Layer 1: width"));
    EXPECT_EQ(beam->paramUnit(16), UNIT_NONE_DASH);
    EXPECT_TRUE(beam->paramKey(17).isNull());
    EXPECT_EQ(beam->material(1), kGold);
    // An index past the last layer answers -1 instead of failing.
    EXPECT_EQ(beam->material(5), -1);
    EXPECT_EQ(beam->layerPolingDir(5), -1);
    beam->setLayerWidth(1, QVariant(7.0));
    beam->deleteLayer(0);
    EXPECT_EQ(beam->paramCount(), 13);
    EXPECT_DOUBLE_EQ(beam->paramValue(9), 7.0);
    EXPECT_EQ(beam->material(0), kGold);
    // The last remaining layer cannot be deleted.
    beam->deleteLayer(0);
    EXPECT_EQ(beam->layerCount(), 1);
    EXPECT_EQ(beam->outputCount(), 5);
    EXPECT_EQ(beam->outputExpression(0), QStringLiteral("@_LBeam0[IY]"));
    EXPECT_EQ(beam->outputExpression(3), QStringLiteral("@_LBeam0[EULERANGLE,0]"));
    EXPECT_TRUE(beam->outputExpression(5).isEmpty());
}

TEST_F(LBeamTest, section_is_the_widest_layer_and_the_summed_thickness) {
    LBeam* beam = stack({{kGold, 5, 1}, {kGold, 8, 2}, {kGold, 3, 0.5}});
    EXPECT_TRUE(near(beam->size(), Vec3(100, 8, 3.5)));
    Vec3 min, max;
    beam->boundingBox(min, max);
    // The box grows by half of the width 8 along all three axes, so it is looser than the section
    // in z, where the layers end at 1.75.
    EXPECT_TRUE(near(min, Vec3(-4, -4, -4)));
    EXPECT_TRUE(near(max, Vec3(104, 4, 4)));
    EXPECT_TRUE(beam->contains(Vec3(50, 3.9, 1.7)));
    EXPECT_FALSE(beam->contains(Vec3(50, 4.1, 0)));
}

TEST_F(LBeamTest, patches_need_conductors_above_and_below) {
    struct Case {
        std::vector<int> materials;
        std::vector<int> patches;
    };
    // A patch is recorded as the index of its layer. A piezoelectric layer at the top or bottom
    // lacks one conductor, and polysilicon between two conductors is not piezoelectric, so neither
    // counts.
    const Case cases[] = {
        {{kGold, kPzt, kGold}, {1}},
        {{kPzt, kGold}, {}},
        {{kGold, kPzt}, {}},
        {{kGold, kPzt, kGold, kPzt, kGold}, {1, 3}},
        {{kGold, kPolySilicon, kGold}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::tuple<int, double, double>> layers;
        for (int m : c.materials)
            layers.emplace_back(m, 10.0, 1.0);
        LBeam* beam = stack(layers);
        ASSERT_EQ(beam->patches().size(), static_cast<int>(c.patches.size()));
        for (std::size_t j = 0; j < c.patches.size(); ++j)
            EXPECT_EQ(beam->patches().at(static_cast<int>(j)), c.patches[j]);
        EXPECT_EQ(beam->terminalCount(ElemBase::kElectrical),
                  2 * static_cast<int>(c.patches.size()));
    }
}

TEST_F(LBeamTest, electrodes_sit_on_the_faces_of_the_patch_layer) {
    LBeam* beam = stack({{kGold, 10, 0.5}, {kPzt, 10, 2}, {kGold, 10, 1}});
    // The layers add up to 3.5, so the top is at z 1.75. The patch starts below the 0.5 layer at
    // 1.25 and ends 2 lower at -0.75.
    EXPECT_TRUE(near(beam->terminalPos(ElemBase::kElectrical, 0), Vec3(50, 0, 1.25)));
    EXPECT_TRUE(near(beam->terminalPos(ElemBase::kElectrical, 1), Vec3(50, 0, -0.75)));
    // Parameter 7 turns the beam about its long axis; 90 degrees takes z 1.25 to y -1.25, once
    // updatePatches() has moved the terminals.
    beam->setParamValue(7, 90.0, true);
    beam->updatePatches();
    EXPECT_TRUE(near(beam->terminalPos(ElemBase::kElectrical, 0), Vec3(50, -1.25, 0), 1e-9));
}

TEST_F(LBeamTest, fewer_patches_remove_the_last_terminals_and_keep_the_first_nodes) {
    LBeam* beam = stack({{kGold, 10, 1},
                         {kPzt, 10, 1},
                         {kGold, 10, 1},
                         {kPzt, 10, 1},
                         {kGold, 10, 1},
                         {kPzt, 10, 1},
                         {kGold, 10, 1}});
    ASSERT_EQ(beam->terminalCount(ElemBase::kElectrical), 6);
    beam->setTerminalNode(ElemBase::kElectrical, 0, 40);
    beam->setTerminalNode(ElemBase::kElectrical, 1, 41);
    beam->setTerminalNode(ElemBase::kElectrical, 5, 45);
    // Layers 3 and 5 stop being patches, which leaves layer 1 and its terminals 0 and 1. Terminals
    // go from the end of the list, so node 45 is lost while 40 and 41 stay.
    beam->setMaterial(3, kPolySilicon);
    beam->setMaterial(5, kPolySilicon);
    beam->updatePatches();
    EXPECT_EQ(beam->terminalCount(ElemBase::kElectrical), 2);
    EXPECT_EQ(beam->terminalNode(ElemBase::kElectrical, 0), 40);
    EXPECT_EQ(beam->terminalNode(ElemBase::kElectrical, 1), 41);
}

TEST_F(LBeamTest, validation_messages_name_the_layer) {
    LBeam* beam = stack({{kGold, 10, 1}, {kPzt, 0, 1}});
    beam->setLayerSidewallAngle(0, QVariant(-91.0));
    beam->setLayerPolingDir(1, 7);
    beam->setParamValue(7, 400.0, true);
    QString message;
    // Several faults are reported by one call, the beam's own first and then the layers in order.
    EXPECT_FALSE(beam->validate(message));
    EXPECT_EQ(message,
              QStringLiteral(
                  "_LBeam0: rotation around the long axis: please enter the value between 0 and "
                  "360.\n"
                  "_LBeam0: Layer 0: angle of sidewall: please enter the value between -90 and "
                  "90.\n"
                  "_LBeam0: Layer 1: width: please enter a positive value.\n"));
}

TEST_F(LBeamTest, element_patch_and_model_cards_golden_text) {
    LBeam* beam = stack({{kGold, 10, 0.5}, {kPzt, 8, 2}, {kGold, 10, 1}});
    // Poling direction 1 swaps the electrodes, so the patch line reads n3 n2 where the default
    // keeps ascending order. In _DLayer0_0 the first number is the beam and the second the patch,
    // while LAYER=1 names the layer.
    beam->setLayerPolingDir(1, 1);
    connectAll(*beam);
    EXPECT_EQ(beam->netlistText(namesOf(*beam), 0, true),
              QStringLiteral("_LBeam0 n0 n1 modelLBeam0 L=0.0001 W=1e-05,8e-06,1e-05 "
                             "T=5e-07,2e-06,1e-06 SIDEWALLANGLE=0,0,0 RF=0,0,0,0,0,0 "
                             "KF=0,0,0,0,0,0\n"
                             "_DLayer0_0 _LBeam0 n3 n2 modelPE0 LAYER=1\n"
                             "RLayer0_0 n3 n2 1e+12\n"));
    EXPECT_EQ(beam->model().modelCard(0, true),
              QStringLiteral(".MODEL modelLBeam0 LBEAM LEVEL=2 DENSITY=19300,7500,19300 "
                             "YOUNG=7.9e+10,6e+10,7.9e+10 POISSON=0.44,0.31,0.44 PRESSURE=101325 "
                             "VISCOS=1.85e-005 MEANPATH=6.5e-008 GASDENSITY=1.177\n"
                             ".MODEL modelPE0 PE D31=-1.7e-10\n"));
    // Two mechanical and two electrical names are needed; three give no text.
    EXPECT_TRUE(beam->netlistText(namesOf(*beam).mid(0, 3), 0, true).isEmpty());
}

TEST_F(LBeamTest, model_cards_by_beam_type_and_material_kind) {
    LBeam* beam =
        stack({{kGold, 10, 1}, {kPzt, 10, 1}, {kGold, 10, 1}, {kZno, 10, 1}, {kGold, 10, 1}});
    beam->setBeamType(ModelLBeam::kEquivalentWidth);
    const QString card = beam->model().modelCard(3, true);
    EXPECT_TRUE(card.startsWith(QStringLiteral(".MODEL modelLBeam3 LBEAM LEVEL=1 ")));
    EXPECT_TRUE(card.endsWith(QStringLiteral(".MODEL modelPE3 PE D31=-1.7e-10\n"
                                             ".MODEL modelPE3 PE D31=-5.4e-12\n")));
    // One layer of kSilicon empties the whole card text, not just that layer's values.
    beam->setMaterial(2, kSilicon);
    EXPECT_TRUE(beam->model().modelCard(0, true).isEmpty());
}

TEST_F(LBeamTest, electromechanical_section_uses_the_piezo_model_family) {
    LBeam* plain = stack({{kGold, 10, 1}});
    LBeam* patched = stack({{kGold, 10, 1}, {kPzt, 10, 1}, {kGold, 10, 1}});
    connectAll(*plain);
    connectAll(*patched);
    // The plain beam takes n0 and n1, so the patched one goes on with n2 and n3 for its ends and
    // n4 and n5 for its patch. Each of the two model families is numbered from 0.
    const QString mechanical = manager->mechanicalSection(true);
    EXPECT_TRUE(mechanical.contains(QStringLiteral("_LBeam0 n0 n1 modelLBeam0 ")));
    EXPECT_FALSE(mechanical.contains(QStringLiteral("_LBeam1")));
    QStringList ports;
    const QString section = manager->electromechanicalSection(ports, true);
    EXPECT_TRUE(section.contains(QStringLiteral("_LBeam1 n2 n3 modelLBeamPE0 ")));
    EXPECT_TRUE(section.contains(QStringLiteral(".MODEL modelLBeamPE0 LBEAM")));
    EXPECT_TRUE(section.contains(QStringLiteral("_DLayer1_0 _LBeam1 n4 n5 modelPE0 LAYER=1\n")));
}

TEST_F(LBeamTest, copies_keep_layers_and_model) {
    LBeam* beam = stack({{kGold, 10, 1}, {kPzt, 10, 1}, {kGold, 10, 1}});
    beam->setBeamType(ModelLBeam::kEquivalentWidth);
    expectCopiesFaithful(*beam);
    LBeam other(*beam);
    other.setMaterial(1, kZno);
    EXPECT_FALSE(equalElements(&other, beam, 0));
    assignElement(beam, &other);
    EXPECT_TRUE(equalElements(&other, beam, 0));
    EXPECT_EQ(beam->material(1), kZno);
}

TEST_F(LBeamTest, remembered_defaults_seed_the_first_layer) {
    LBeam beam(0, 1);
    beam.setLayerWidth(0, QVariant(3.0));
    beam.setMaterial(0, kGold);
    beam.setBeamType(ModelLBeam::kEquivalentWidth);
    LBeam::rememberDefaults(beam);
    LBeam next(0, 2);
    EXPECT_DOUBLE_EQ(next.paramValue(9), 3.0);
    EXPECT_EQ(next.material(0), kGold);
    EXPECT_EQ(next.beamType(), ModelLBeam::kEquivalentWidth);
    LBeam::resetDefaults();
    LBeam reset(0, 3);
    EXPECT_DOUBLE_EQ(reset.paramValue(9), 10.0);
    // resetDefaults() restores the width but leaves the remembered beam type alone.
    EXPECT_EQ(reset.beamType(), ModelLBeam::kEquivalentWidth);
    // The type therefore has to be put back by remembering it. That also stores the width 3 again,
    // so the reset comes last.
    beam.setMaterial(0, 0);
    beam.setBeamType(ModelLBeam::kClassicalLaminate);
    LBeam::rememberDefaults(beam);
    LBeam::resetDefaults();
}

} // namespace
