/*
 * Checks the four plate kinds, two solid and two with an opening, from construction through
 * drawing, node layout and validation to their netlist cards. Geometry tests mostly build plates
 * on the stack; card tests take them from the inherited manager, give their terminals nodes with
 * connectAll and compare the text. Defaults come from MEnv settings and from remembered values
 * that outlive a single plate, so a changed node count is followed by a manager reset before
 * plates are built. Positions appear in two frames: nodePosition is relative to the plate centre,
 * while terminalPosFlat gives the place in the drawing.
 */
#include "design/elements/circ_frame.h"
#include "design/elements/circ_rplate.h"
#include "design/elements/rect_frame.h"
#include "design/elements/rect_rplate.h"

#include "element_fixture.h"

#include "design/model/variant_compat.h"

#include "design/model/elem_types.h"

namespace {

// Fixes the two settings on which the expected numbers rest: a thickness of 1 and six nodes. Tests
// that need another node count set it themselves and reset the manager again.
class RPlateTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        MEnv::instance()->setDouble(MEnv::PLATE_THICKNESS, 1.0);
        MEnv::instance()->setInt(MEnv::PLATE_NNODEId, 6);
        // The reset comes after both settings, so that plates built by a test start from these
        // values and not from what an earlier test left behind.
        manager->reset();
    }
};

// The four kinds draw their ids from one sequence, so the k-th plate gets id k and the name
// _RPlate<k> whatever its kind. In the two count tables, each kind has five more parameters than
// outputs.
TEST_F(RPlateTest, four_kinds_share_one_counter_and_the_card_prefix) {
    const int types[] = {ElemType::RECT_RPLATE, ElemType::CIRC_RPLATE, ElemType::RECT_FRAME,
                         ElemType::CIRC_FRAME};
    const int params[] = {15, 14, 11, 9};
    const int outputs[] = {10, 9, 6, 4};
    for (int k = 0; k < 4; ++k) {
        ElemBase* plate = manager->addElement(types[k]);
        EXPECT_EQ(plate->id(), k);
        EXPECT_EQ(plate->name(), QStringLiteral("_RPlate%1").arg(k));
        EXPECT_EQ(plate->paramCount(), params[k]);
        EXPECT_EQ(plate->outputCount(), outputs[k]);
        EXPECT_EQ(plate->outputExpression(0), QStringLiteral("@_RPlate%1[MASS]").arg(k));
        EXPECT_EQ(plate->outputLabel(0), QStringLiteral("mass"));
        // The output count is one past the last valid index, and asking there gives an empty
        // string.
        EXPECT_TRUE(plate->outputExpression(outputs[k]).isEmpty());
    }
    // Since ids are shared, the type passed to the lookup selects the plate family and not the
    // exact kind: asking for a CIRC_RPLATE with id 2 returns the rectangular frame that was added
    // third.
    EXPECT_EQ(manager->findElement(ElemType::CIRC_RPLATE, 2)->type(), ElemType::RECT_FRAME);
    EXPECT_EQ(manager->findRPlate(0)->outputExpression(9),
              QStringLiteral("@_RPlate0[EH_OFFSET_Y]"));
    EXPECT_EQ(manager->findRPlate(3)->outputExpression(2), QStringLiteral("@_RPlate3[RI]"));
}

// The setting is clamped to a range that depends on the shape. A rectangular plate takes 1 to 14
// nodes and a circular one 1 to 4, so 20 becomes 14 and 4, while 0 and -3 both become 1. Frames
// ignore the setting and start without terminals.
TEST_F(RPlateTest, default_node_counts_follow_the_setting) {
    struct Case {
        int setting;
        int rect;
        int circ;
    };
    for (const Case& c :
         {Case{20, 14, 4}, Case{6, 6, 4}, Case{2, 2, 2}, Case{0, 1, 1}, Case{-3, 1, 1}}) {
        MEnv::instance()->setInt(MEnv::PLATE_NNODEId, c.setting);
        manager->reset();
        EXPECT_EQ(RectRPlate(0, 1).terminalCount(ElemBase::kMechanical), c.rect) << c.setting;
        EXPECT_EQ(CircRPlate(0, 1).terminalCount(ElemBase::kMechanical), c.circ) << c.setting;
        EXPECT_EQ(RectFrame(0, 1).terminalCount(ElemBase::kMechanical), 0);
        EXPECT_EQ(CircFrame(0, 1).terminalCount(ElemBase::kMechanical), 0);
    }
}

TEST_F(RPlateTest, rectangular_plate_drawn_on_a_plane_lays_out_its_nodes) {
    RectRPlate plate(0, 1);
    // A box that is flat in z gives the length and width; the thickness of 1 comes from the
    // setting. The centre is the middle of the box, (2, 1, 0).
    plate.setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    EXPECT_TRUE(near(plate.position(), Vec3(2, 1, 0)));
    EXPECT_TRUE(near(plate.size(), Vec3(4, 2, 1)));
    EXPECT_TRUE(near(plate.rotation(), Vec3(0, 0, 0)));
    // With six nodes the order is -x, +x, -y, +y, -z, +z, each in the middle of a face. The golden
    // card texts further down depend on this order.
    const Vec3 nodes[] = {{-2, 0, 0}, {2, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -0.5}, {0, 0, 0.5}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(near(plate.nodePosition(i), nodes[i])) << i;
        EXPECT_TRUE(near(plate.terminalPosFlat(i), nodes[i] + Vec3(2, 1, 0))) << i;
    }
    RectRPlate standing(0, 2);
    // Drawn on the upright plane, the plate keeps its length in size().x, and the rotation turns
    // it into place: 4 along y becomes the length, 2 along z the width.
    standing.setFromBox(Vec3(0, 0, 0), Vec3(0, 4, 2), 1);
    EXPECT_TRUE(near(standing.position(), Vec3(0, 2, 1)));
    EXPECT_TRUE(near(standing.size(), Vec3(4, 2, 1)));
    EXPECT_TRUE(near(standing.rotation(), Vec3(90, 0, 90)));
    Vec3 min, max;
    // The bounding box is taken after rotation, so the thickness of 1 now lies along x, from -0.5
    // to 0.5.
    standing.boundingBox(min, max);
    EXPECT_TRUE(near(min, Vec3(-0.5, 0, 0), 1e-9));
    EXPECT_TRUE(near(max, Vec3(0.5, 4, 2), 1e-9));
}

// Fourteen is the upper limit for a rectangular plate. Comparing each pair once shows that no two
// nodes of the full layout fall on the same point.
TEST_F(RPlateTest, fourteen_nodes_take_fourteen_distinct_places) {
    MEnv::instance()->setInt(MEnv::PLATE_NNODEId, 14);
    manager->reset();
    RectRPlate plate(0, 1);
    plate.setFromBox(Vec3(0, 0, 0), Vec3(2, 2, 2), 0);
    for (int i = 0; i < 14; ++i)
        for (int j = i + 1; j < 14; ++j)
            EXPECT_FALSE(plate.nodePosition(i) == plate.nodePosition(j)) << i << " " << j;
}

TEST_F(RPlateTest, nodes_follow_size_changes_and_stay_on_the_plate) {
    RectRPlate plate(0, 1);
    plate.setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    // Nodes scale with the size, axis by axis: doubling the length from 4 to 8 moves node 1 from x
    // = 2 to x = 4. Parameter 3 reports the same length, so size and parameters must stay in step.
    plate.setSize(Vec3(8, 2, 1));
    EXPECT_TRUE(near(plate.nodePosition(1), Vec3(4, 0, 0)));
    EXPECT_DOUBLE_EQ(plate.paramValue(3), 8.0);
    // A width typed as a parameter has to move the nodes just as setSize does: width 2 to 4 takes
    // node 3 from y = 1 to y = 2.
    plate.setParamValue(4, 4.0, true);
    EXPECT_TRUE(near(plate.nodePosition(3), Vec3(0, 2, 0)));
    RectRPlate flat(0, 2);
    // This plate has had no box, so its old length is 0 and gives no ratio to scale by. The node's
    // x stays at 3, while z follows the thickness from 1 to 2 and goes from 0.5 to 1.
    flat.setNodePosition(0, Vec3(3, 0, 0.5));
    flat.setSize(Vec3(2, 2, 2));
    EXPECT_TRUE(near(flat.nodePosition(0), Vec3(3, 0, 1))) << "an old size of 0 keeps the axis";
    // The plate now reaches from -1 to 1 in x. A node at 5 lies off it and leaves the terminal
    // where it was; a node at exactly 1 is on the edge and takes the terminal along.
    flat.setNodePosition(0, Vec3(5, 0, 0));
    EXPECT_TRUE(near(flat.terminalPosFlat(0), Vec3(0, 0, 0))) << "off the plate: terminal stays";
    flat.setNodePosition(0, Vec3(1, 0, 0));
    EXPECT_TRUE(near(flat.terminalPosFlat(0), Vec3(1, 0, 0)));
}

TEST_F(RPlateTest, connected_terminals_keep_their_place_in_the_plate_frame) {
    RectRPlate plate(0, 1);
    plate.setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    plate.setNodeCount(3);
    // The position (0, 0, 0) ends up at the plate centre, not at the corner (-2, -1, 0) that
    // subtracting the centre would give. The next terminal is converted in the plain way: (3, 1,
    // 0) minus (2, 1, 0) is (1, 0, 0).
    plate.addTerminal(ElemBase::kMechanical, 7, Vec3(0, 0, 0));
    plate.addTerminal(ElemBase::kMechanical, 8, Vec3(3, 1, 0));
    EXPECT_TRUE(near(plate.nodePosition(3), Vec3(0, 0, 0)));
    EXPECT_TRUE(near(plate.nodePosition(4), Vec3(1, 0, 0)));
    // Moving the plate leaves the local node positions alone and shifts the terminals with it:
    // centre x = 10 plus local x = 1 gives 11.
    plate.setPosition(Vec3(10, 1, 0));
    EXPECT_TRUE(near(plate.terminalPosFlat(3), Vec3(10, 1, 0)));
    EXPECT_TRUE(near(plate.terminalPosFlat(4), Vec3(11, 1, 0)));
    // The last node fills the freed slot instead of the rest moving down: index 0 now holds node 8
    // at (1, 0, 0), formerly at index 4. Code that keeps terminal indices across a removal must
    // allow for this.
    plate.removeTerminal(ElemBase::kMechanical, 0);
    EXPECT_EQ(plate.nodeCount(), 4);
    EXPECT_TRUE(near(plate.nodePosition(0), Vec3(1, 0, 0)));
    EXPECT_EQ(plate.terminalNodeFlat(0), 8);
}

// Edges count as part of the shape, with a tolerance below 2e-6. The disc cases sit on either side
// of the rim: 0.49 + 0.49 = 0.98 is inside radius 1, 0.64 + 0.49 = 1.13 is not.
TEST_F(RPlateTest, point_tests_of_the_four_shapes) {
    RectRPlate rect(0, 1);
    rect.setSize(Vec3(1, 1, 1));
    EXPECT_TRUE(rect.contains(Vec3(0.5, 0, 0)));
    EXPECT_FALSE(rect.contains(Vec3(0.5 + 2e-6, 0, 0)));
    EXPECT_TRUE(CircRPlate::pointInside(Vec3(0.7, 0.7, 0), 1.0, 1.0));
    EXPECT_FALSE(CircRPlate::pointInside(Vec3(0.8, 0.7, 0), 1.0, 1.0));
    // Full sizes, not half sizes: the opening reaches to x = 1 and y = 0.5, the frame to x = 2 and
    // y = 1. A point is in the material once it leaves the opening along one axis.
    const Vec3 inner(2, 1, 1);
    const Vec3 outer(4, 2, 1);
    EXPECT_TRUE(RectFrame::pointInside(Vec3(1.5, 0, 0), inner, outer));
    EXPECT_TRUE(RectFrame::pointInside(Vec3(0, 0.75, 0), inner, outer));
    EXPECT_FALSE(RectFrame::pointInside(Vec3(0.5, 0.25, 0), inner, outer));
    EXPECT_FALSE(RectFrame::pointInside(Vec3(2.5, 0, 0), inner, outer));
    EXPECT_TRUE(CircFrame::pointInside(Vec3(1.5, 0, 0), 2, 1, 1));
    EXPECT_FALSE(CircFrame::pointInside(Vec3(0.5, 0, 0), 2, 1, 1));
    // The inner rim belongs to the ring. The thickness counts too: z = 0.6 is beyond half of 1.
    EXPECT_TRUE(CircFrame::pointInside(Vec3(1, 0, 0), 2, 1, 1));
    EXPECT_FALSE(CircFrame::pointInside(Vec3(1.5, 0, 0.6), 2, 1, 1));
}

TEST_F(RPlateTest, circular_plate_scales_its_rim_nodes_with_the_radius) {
    MEnv::instance()->setInt(MEnv::PLATE_NNODEId, 4);
    manager->reset();
    CircRPlate disc(0, 1);
    disc.setFromBox(Vec3(0, 0, 0), Vec3(2, 2, 0), 0);
    EXPECT_DOUBLE_EQ(disc.paramValue(3), 1.0);
    const Vec3 nodes[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(disc.nodePosition(i), nodes[i])) << i;
    // A new radius must carry the rim nodes with it, in y as well as in x, so both axes are
    // checked. The centre stays at (1, 1, 0), which gives the bounding box 1 - 2 = -1 to 1 + 2 =
    // 3.
    disc.setParamValue(3, 2.0, true);
    EXPECT_TRUE(near(disc.nodePosition(1), Vec3(2, 0, 0)));
    EXPECT_TRUE(near(disc.nodePosition(3), Vec3(0, 2, 0)));
    // A disc is as wide across as along: the file keeps its radius only.
    EXPECT_DOUBLE_EQ(disc.size().y, 4.0);
    Vec3 min, max;
    disc.boundingBox(min, max);
    EXPECT_TRUE(near(min, Vec3(-1, -1, -0.5)));
    EXPECT_TRUE(near(max, Vec3(3, 3, 0.5)));
}

TEST_F(RPlateTest, new_frame_opening_runs_through_its_thickness) {
    RectFrame frame(0, 1);
    EXPECT_DOUBLE_EQ(frame.innerSize().z, frame.size().z);
    // The same thickness typed again changes nothing, so the opening must already match it.
    frame.setParamText(5, variantText(frame.param(5)), true);
    // Changing the inner length must not disturb the depth of the opening, which still has to
    // equal the plate thickness in parameter 5.
    frame.setParamText(6, QStringLiteral("3"), true);
    EXPECT_DOUBLE_EQ(frame.innerSize().z, frame.paramValue(5));
}

// The opening starts at half the outer measure: a 4 by 2 box gives a 2 by 1 opening, and an outer
// radius of 2 gives an inner radius of 1. For the upright box the halves are taken from the length
// and width after they have been sorted out from the plane.
TEST_F(RPlateTest, frames_get_their_opening_from_the_box) {
    RectFrame frame(0, 1);
    frame.setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    EXPECT_DOUBLE_EQ(frame.paramValue(3), 4.0);
    EXPECT_DOUBLE_EQ(frame.paramValue(4), 2.0);
    EXPECT_DOUBLE_EQ(frame.paramValue(6), 2.0);
    EXPECT_DOUBLE_EQ(frame.paramValue(7), 1.0);
    EXPECT_TRUE(near(frame.innerSize(), Vec3(2, 1, 1)));
    RectFrame standing(0, 2);
    standing.setFromBox(Vec3(0, 0, 0), Vec3(0, 4, 2), 1);
    EXPECT_DOUBLE_EQ(standing.paramValue(6), 2.0);
    EXPECT_TRUE(near(standing.rotation(), Vec3(90, 0, 90)));
    CircFrame ring(0, 3);
    ring.setFromBox(Vec3(0, 0, 0), Vec3(4, 4, 0), 0);
    EXPECT_DOUBLE_EQ(ring.paramValue(3), 2.0);
    EXPECT_DOUBLE_EQ(ring.paramValue(4), 1.0);
    // contains takes drawing coordinates. The ring is centred on (2, 2, 0), so x = 3.5 is 1.5 from
    // the centre and in the material, while x = 2.5 is 0.5 away and in the opening.
    EXPECT_TRUE(ring.contains(Vec3(3.5, 2, 0)));
    EXPECT_FALSE(ring.contains(Vec3(2.5, 2, 0)));
    // Neither frame has a terminal yet, so the empty name list matches in length; still, a frame
    // without terminals writes no card.
    EXPECT_TRUE(frame.netlistText({}, 0, true).isEmpty());
    EXPECT_TRUE(ring.netlistText({}, 0, true).isEmpty());
}

TEST_F(RPlateTest, validation_messages_in_check_order) {
    RectRPlate rect(0, 1);
    rect.setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    rect.setParamValue(3, 0.0, true);
    rect.setParamValue(9, -1.0, true);
    QString message;
    // Checking goes on after the first failure and collects one line for each bad value, in
    // parameter order.
    EXPECT_FALSE(rect.validate(message));
    EXPECT_EQ(message,
              QStringLiteral("_RPlate1: length: please enter a positive value.\n"
                             "_RPlate1: number of etching holes in x direction: please enter a "
                             "non-negative value.\n"));
    CircFrame ring(0, 2);
    ring.setFromBox(Vec3(0, 0, 0), Vec3(4, 4, 0), 0);
    // An inner radius of 0 is accepted and a negative one refused. The exact text expected below
    // also shows that validate replaces the message, as nothing of the rectangular plate's errors
    // remains.
    ring.setParamValue(4, 0.0, true);
    EXPECT_TRUE(ring.validate(message));
    ring.setParamValue(4, -1.0, true);
    EXPECT_FALSE(ring.validate(message));
    EXPECT_EQ(message, QStringLiteral("_RPlate2: inner radius: please enter a positive value.\n"));
    RectFrame frame(0, 3);
    // Without a box the frame's outer and inner lengths and widths are 0, which gives four lines;
    // the thickness from the setting passes.
    EXPECT_FALSE(frame.validate(message));
    EXPECT_EQ(message.count(QLatin1Char('\n')), 4) << "LO, WO, LI, WI";
    CircRPlate disc(0, 4);
    disc.setFromBox(Vec3(0, 0, 0), Vec3(2, 2, 0), 0);
    EXPECT_TRUE(disc.validate(message));
}

// Node names follow the order of the connectAll calls, so each plate is connected before the next
// one is added. POS is written in the plate's own frame: the upright disc has the same kind of
// coordinates as a flat one, and EULERANGLE alone tells them apart.
TEST_F(RPlateTest, element_cards_golden_text) {
    MEnv::instance()->setInt(MEnv::PLATE_NNODEId, 2);
    manager->reset();
    auto* rect = added<RectRPlate>(manager, ElemType::RECT_RPLATE);
    rect->setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    rect->setParamValue(9, 3.0, true);
    connectAll(*rect);
    EXPECT_EQ(rect->netlistText(namesOf(*rect), 0, true),
              QStringLiteral("_RPlate0 n0 n1 modelPlate0 L=4e-06 W=2e-06 T=1e-06 "
                             "POS=-2e-06,0,0,2e-06,0,0 EHS=0,0 EHN=3,0 EHOFFSET=0,0 "
                             "RF=0,0,0,0,0,0 KF=0,0,0,0,0,0 EULERANGLE=0,0,0\n"));
    auto* disc = added<CircRPlate>(manager, ElemType::CIRC_RPLATE);
    disc->setFromBox(Vec3(0, 0, 0), Vec3(0, 2, 2), 1);
    connectAll(*disc);
    EXPECT_EQ(disc->netlistText(namesOf(*disc), 1, true),
              QStringLiteral("_RPlate1 n2 n3 modelPlate1 TYPE=CIRCULAR R=1e-06 T=1e-06 "
                             "POS=-1e-06,0,0,1e-06,0,0 EHS=0,0 EHN=0,0 EHOFFSET=0,0 "
                             "RF=0,0,0,0,0,0 KF=0,0,0,0,0,0 EULERANGLE=90,0,90\n"));
    // Up to here a length of 4 is written as 4e-06; with a scale of 1 the numbers appear as drawn.
    MEnv::instance()->setDouble(MEnv::G_SCALE, 1.0);
    auto* frame = added<RectFrame>(manager, ElemType::RECT_FRAME);
    frame->setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    // Frames start without nodes, so a terminal is added by hand, with -1 standing for no node
    // until connectAll supplies one. Relative to the centre (2, 1, 0), the point becomes -1.5,-1,0
    // in the card.
    frame->addTerminal(ElemBase::kMechanical, -1, Vec3(0.5, 0, 0));
    connectAll(*frame);
    EXPECT_EQ(frame->netlistText(namesOf(*frame), 2, true),
              QStringLiteral("_RPlate2 n4 modelPlate2 L=4,2 W=2,1 T=1 POS=-1.5,-1,0 "
                             "RF=0,0,0,0,0,0 KF=0,0,0,0,0,0 EULERANGLE=0,0,0\n"));
    auto* ring = added<CircFrame>(manager, ElemType::CIRC_FRAME);
    ring->setFromBox(Vec3(0, 0, 0), Vec3(4, 4, 0), 0);
    ring->addTerminal(ElemBase::kMechanical, -1, Vec3(3.5, 2, 0));
    // With this flag set, the card carries AIRGAP in place of the RF and KF lists.
    ring->damper()->setViscosValid(true);
    connectAll(*ring);
    EXPECT_EQ(ring->netlistText(namesOf(*ring), 3, true),
              QStringLiteral("_RPlate3 n5 modelPlate3 TYPE=CIRCULAR R=2,1 T=1 POS=1.5,0,0 "
                             "AIRGAP=0,0,0,0,0,0 EULERANGLE=0,0,0\n"));
    // Two terminals but one name: a card that could not name all its nodes is not written at all.
    EXPECT_TRUE(rect->netlistText({QStringLiteral("n0")}, 0, true).isEmpty());
}

TEST_F(RPlateTest, plates_of_one_kind_material_and_gas_share_a_model_card) {
    MEnv::instance()->setInt(MEnv::PLATE_NNODEId, 1);
    manager->reset();
    auto* a = added<RectRPlate>(manager, ElemType::RECT_RPLATE);
    auto* b = added<CircFrame>(manager, ElemType::CIRC_FRAME);
    auto* c = added<RectRPlate>(manager, ElemType::RECT_RPLATE);
    auto* d = added<RectRPlate>(manager, ElemType::RECT_RPLATE);
    b->setFromBox(Vec3(0, 0, 0), Vec3(4, 4, 0), 0);
    b->addTerminal(ElemBase::kMechanical, -1, Vec3(3.5, 2, 0));
    for (RPlate* plate : std::initializer_list<RPlate*>{a, c, d})
        plate->setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    // Connecting in id order makes node n<k> belong to plate k, which the expected card beginnings
    // rely on.
    for (RPlate* plate : std::initializer_list<RPlate*>{a, b, c, d}) {
        plate->setMaterial(0, kPolySilicon);
        connectAll(*plate);
    }
    // The gas is part of the model, so d can no longer share with a and c. Models are numbered at
    // first use: a takes 0, b takes 1, c goes back to 0 and d takes 2.
    d->damper()->setGas(kNitrogen);
    const QString section = manager->mechanicalSection(true);
    EXPECT_TRUE(section.contains(QStringLiteral("_RPlate0 n0 modelPlate0 ")));
    EXPECT_TRUE(section.contains(QStringLiteral("_RPlate1 n1 modelPlate1 ")))
        << "the damper kind belongs to the model";
    EXPECT_TRUE(section.contains(QStringLiteral("_RPlate2 n2 modelPlate0 ")));
    EXPECT_TRUE(section.contains(QStringLiteral("_RPlate3 n3 modelPlate2 ")));
    EXPECT_TRUE(section.endsWith(
        QStringLiteral(".MODEL modelPlate2 RPLATE DENSITY=2330 PRESSURE=101325 VISCOS=1.76e-05 "
                       "MEANPATH=6.7e-08 GASDENSITY=1.16\n\n")))
        << section.toStdString();
}

// Equality covers the geometry and leaves out the node a terminal is joined to. assignElement
// writes into its first argument, after which both frames agree again.
TEST_F(RPlateTest, copies_compare_geometry_but_not_terminal_nodes) {
    auto* frame = added<RectFrame>(manager, ElemType::RECT_FRAME);
    frame->setFromBox(Vec3(0, 0, 0), Vec3(4, 2, 0), 0);
    frame->addTerminal(ElemBase::kMechanical, 3, Vec3(1.5, 0, 0));
    expectCopiesFaithful(*frame);
    RectFrame other(*frame);
    other.setTerminalNodeFlat(0, 9);
    EXPECT_TRUE(equalElements(&other, frame, 0));
    other.setParamValue(6, 1.0, true);
    EXPECT_FALSE(equalElements(&other, frame, 0));
    assignElement(frame, &other);
    EXPECT_TRUE(equalElements(&other, frame, 0));
    for (int type : {ElemType::RECT_RPLATE, ElemType::CIRC_RPLATE, ElemType::CIRC_FRAME}) {
        std::unique_ptr<ElemBase> plate(manager->newElement(type));
        plate->setFromBox(Vec3(0, 0, 0), Vec3(4, 4, 0), 0);
        std::unique_ptr<ElemBase> copy(plate->clone());
        EXPECT_TRUE(equalElements(copy.get(), plate.get(), 0)) << type;
        copy->setRotation(Vec3(0, 0, 30));
        EXPECT_FALSE(equalElements(copy.get(), plate.get(), 0)) << type;
    }
}

TEST_F(RPlateTest, remembered_thickness_and_shared_material) {
    RectRPlate plate(0, 1);
    plate.setParamValue(5, 3.0, true);
    plate.setMaterial(0, kGold);
    // The remembered thickness is seen in the next rectangular plate, while the material is shared
    // across kinds and reaches a circular frame too.
    RectRPlate::rememberDefaults(plate);
    RectRPlate next(0, 2);
    EXPECT_DOUBLE_EQ(next.paramValue(5), 3.0);
    EXPECT_EQ(next.material(0), kGold);
    EXPECT_EQ(CircFrame(0, 3).material(0), kGold);
    // Takes gold back out of the shared default, which would otherwise reach plates built later.
    ModelRPlate::setDefaultMaterial(0);
    // A thickness setting of 0 is not used as it stands: after the reset new plates get 10.
    MEnv::instance()->setDouble(MEnv::PLATE_THICKNESS, 0.0);
    RectRPlate::resetDefaults();
    EXPECT_DOUBLE_EQ(RectRPlate(0, 4).paramValue(5), 10.0);
}

} // namespace
