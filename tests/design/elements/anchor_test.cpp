/*
 * Checks the anchor block: its defaults, its geometry from a box drag, the point test, validation
 * and copying. Most tests use a free-standing Anchor, and those that need a generated name or a
 * registered element add one to the manager. Parameters 3, 4 and 5 are the sizes along the block's
 * own axes, with 5 as the thickness.
 */
#include "design/elements/anchor.h"

#include "element_fixture.h"

#include "design/model/elem_types.h"

namespace {

class AnchorTest : public ElementTest {};

TEST_F(AnchorTest, new_anchor_sits_on_the_current_level_with_the_default_thickness) {
    auto* anchor = added<Anchor>(manager, ElemType::ANCHOR);
    EXPECT_EQ(anchor->name(), QStringLiteral("_Anchor0"));
    EXPECT_EQ(anchor->terminalCount(ElemBase::kBothDomains), 0);
    EXPECT_EQ(anchor->paramCount(), 0);
    EXPECT_EQ(anchor->outputCount(), 0);
    EXPECT_DOUBLE_EQ(anchor->paramValue(5), 10.0);
    // Only the thickness has a default; the other two sizes stay 0 until a box is given.
    EXPECT_TRUE(near(anchor->size(), Vec3(0, 0, 10)));
    EXPECT_FALSE(anchor->autoDivValid());
    EXPECT_TRUE(anchor->netlistText({}, -1, true).isEmpty());
}

TEST_F(AnchorTest, thickness_and_auto_division_defaults_follow_the_settings) {
    // With a thickness setting of 0 the layer range is used instead: 5 - (-2) = 7.
    MEnv::instance()->setDouble(MEnv::ANCHOR_THICKNESS, 0.0);
    MEnv::instance()->setDouble(MEnv::LAYER_DMIN, -2.0);
    MEnv::instance()->setDouble(MEnv::LAYER_DMAX, 5.0);
    // Only the value 1 switches auto division on, so 2 reads as off.
    MEnv::instance()->setInt(MEnv::ANCHOR_AUTODIV_VALId, 2);
    // This reads the settings into the defaults for new anchors, so they have to be set before it
    // and it is called again after the next change.
    Anchor::resetDefaults();
    Anchor first(-1, -1);
    EXPECT_DOUBLE_EQ(first.paramValue(5), 7.0);
    EXPECT_FALSE(first.autoDivValid());
    MEnv::instance()->setInt(MEnv::ANCHOR_AUTODIV_VALId, 1);
    Anchor::resetDefaults();
    EXPECT_TRUE(Anchor(-1, -1).autoDivValid());
}

// One drag and its expected result; the sizes are along the block's own axes and not the global
// ones.
struct BoxCase {
    int plane;
    Vec3 corner1;
    Vec3 corner2;
    Vec3 centre;
    Vec3 sizes;
    Vec3 rotation;
};

TEST_F(AnchorTest, box_drag_gives_centre_sizes_and_plane_rotation) {
    // A flat drag takes the default thickness of 10. In plane 1 the drag spans 10 in y and 20 in
    // z, and the rotation (90, 0, 90) lays the block's x and y along them. The last case has a
    // depth of its own, so its thickness is 2 and its centre is at z = 1.
    const BoxCase cases[] = {
        {0, {0, 0, 3}, {10, 20, 3}, {5, 10, 3}, {10, 20, 10}, {0, 0, 0}},
        {1, {3, 0, 0}, {3, 10, 20}, {3, 5, 10}, {10, 20, 10}, {90, 0, 90}},
        {2, {0, 3, 0}, {10, 3, 20}, {5, 3, 10}, {10, 20, 10}, {90, 0, 0}},
        {0, {0, 0, 0}, {4, 4, 2}, {2, 2, 1}, {4, 4, 2}, {0, 0, 0}},
    };
    for (const BoxCase& c : cases) {
        Anchor anchor(0, 1);
        anchor.setFromBox(c.corner1, c.corner2, c.plane);
        EXPECT_TRUE(near(anchor.position(), c.centre)) << c.plane;
        EXPECT_TRUE(
            near(Vec3(anchor.paramValue(3), anchor.paramValue(4), anchor.paramValue(5)), c.sizes))
            << c.plane;
        EXPECT_TRUE(near(anchor.size(), c.sizes)) << c.plane;
        EXPECT_TRUE(near(anchor.rotation(), c.rotation)) << c.plane;
    }
}

TEST_F(AnchorTest, point_test_takes_faces_within_tolerance_and_turns_with_the_block) {
    Anchor anchor(0, 1);
    anchor.setPosition(Vec3(0, 0, 0));
    anchor.setSize(Vec3(1, 1, 1));
    // The face itself counts as inside, while a point 1e-5 beyond it does not.
    EXPECT_TRUE(anchor.contains(Vec3(0.5, 0, 0)));
    EXPECT_FALSE(anchor.contains(Vec3(0.5 + 1e-5, 0, 0)));
    anchor.setSize(Vec3(2, 4, 1));
    anchor.setRotation(Vec3(0, 0, 90));
    EXPECT_TRUE(anchor.isRotated());
    // The 2 by 4 block turned by 90 degrees reaches 2 along x and 1 along y, so 1.9 on x is inside
    // and 1.5 on y is outside.
    EXPECT_TRUE(anchor.contains(Vec3(1.9, 0, 0)));
    EXPECT_FALSE(anchor.contains(Vec3(0, 1.5, 0)));
    Vec3 min, max;
    anchor.boundingBox(min, max);
    EXPECT_TRUE(near(min, Vec3(-2, -1, -0.5)));
    EXPECT_TRUE(near(max, Vec3(2, 1, 0.5)));
}

TEST_F(AnchorTest, validation_reports_each_non_positive_size_in_axis_order) {
    Anchor anchor(0, 4);
    anchor.setSize(Vec3(0, 0, 0));
    QString message;
    EXPECT_FALSE(anchor.validate(message));
    EXPECT_EQ(message, QStringLiteral("_Anchor4: Size(X): please enter a positive value.\n"
                                      "_Anchor4: Size(Y): please enter a positive value.\n"
                                      "_Anchor4: Size(Z): please enter a positive value.\n"));
    anchor.setSize(Vec3(1, 2, 3));
    // The string still holds the three lines from above, so a passing validation has to empty it.
    EXPECT_TRUE(anchor.validate(message));
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(AnchorTest, copies_carry_flag_material_and_geometry) {
    auto* anchor = added<Anchor>(manager, ElemType::ANCHOR);
    anchor->setFromBox(Vec3(0, 0, 0), Vec3(10, 20, 0), 0);
    anchor->setAutoDivValid(true);
    anchor->setMaterial(0, 7);
    anchor->addTerminal(ElemBase::kMechanical, 3, Vec3(1, 1, 0));
    expectCopiesFaithful(*anchor);

    Anchor changed(*anchor);
    changed.setRotation(Vec3(0, 0, 45));
    EXPECT_FALSE(equalElements(&changed, anchor, 0));
    // The target comes first and the source second.
    assignElement(anchor, &changed);
    EXPECT_TRUE(equalElements(&changed, anchor, 0));
    // A different node number on one terminal is enough to make two anchors unequal.
    changed.setTerminalNodeFlat(0, 4);
    EXPECT_FALSE(equalElements(&changed, anchor, 0));
}

TEST_F(AnchorTest, remembered_thickness_seeds_new_anchors) {
    Anchor anchor(0, 1);
    anchor.setParamValue(5, 3.5, true);
    anchor.setAutoDivValid(true);
    // The defaults belong to the class, so they reach anchors created later, whatever their id.
    Anchor::rememberDefaults(anchor);
    Anchor next(0, 2);
    EXPECT_DOUBLE_EQ(next.paramValue(5), 3.5);
    EXPECT_TRUE(next.autoDivValid());
    EXPECT_DOUBLE_EQ(next.paramValue(3), 0.0);
}

} // namespace
