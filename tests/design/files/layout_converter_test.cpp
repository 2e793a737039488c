/*
 * Checks how a drawn layout turns into model elements. Each test builds a LayoutDocument from
 * figures and material layers, passes it through convert(), and then looks up the resulting
 * anchors, plates or beams in the model with elementsOf(). Positions and sizes are checked twice
 * where it matters: as the expression text stored in a parameter and as the number it yields. The
 * global variables used in those expressions are created by the conversion, so the tests read them
 * only afterwards. Layers are added before convert(), which finishes the loading step itself.
 */
#include "design/files/layout_converter.h"
#include "layout_fixture.h"

class LayoutConverterTest : public LayoutTest {
protected:
    // Finishes loading before the converter is built, because that step records which layers rest
    // on which. The elements go into the document with id 0.
    bool convert(LayoutDocument& layout) {
        layout.finishLoading();
        LayoutConverter converter(&layout, documents.byId(0));
        return converter.run();
    }
    // Gives the stored expression, such as "L3", rather than its number; paramValue() is used
    // where the number matters.
    static QString text(const ElemBase* e, int param) { return e->param(param).toString(); }
    static QString layerText(const QVariant& v) { return v.toString(); }
};

// A null layout is a failure, while a layout without figures succeeds and adds no anchor.
TEST_F(LayoutConverterTest, NothingToConvertWithoutALayout) {
    LayoutConverter none(nullptr, documents.byId(0));
    EXPECT_FALSE(none.run());
    LayoutDocument empty;
    EXPECT_TRUE(convert(empty));
    EXPECT_TRUE(elementsOf(ElemType::ANCHOR).isEmpty());
}

TEST_F(LayoutConverterTest, AnchorLayerFigureBecomesAnAnchor) {
    LayoutDocument layout;
    layout.addFigure(new Rect(-100, {0, 0}, {10, 10}));
    layout.addMaterialLayer(-100, "Anchor", 2);
    ASSERT_TRUE(convert(layout));
    const QList<ElemBase*> anchors = elementsOf(ElemType::ANCHOR);
    ASSERT_EQ(anchors.size(), 1);
    const ElemBase* a = anchors[0];
    EXPECT_EQ(text(a, 5), "$$T_Anchor$$");
    // The position is the centre of the film: HAnchor is 0 and the thickness 2, so 0 + 2/2 gives
    // the z of 1 checked below.
    EXPECT_EQ(text(a, 2), "HAnchor+($$T_Anchor$$)/2");
    EXPECT_EQ(a->layerId(0), layout.maskLayerAt(-100, 0)->id());
    EXPECT_TRUE(hasGvar("HAnchor"));
    EXPECT_EQ(gvar("HAnchor"), 0.0);
    Vec3 lo, hi;
    a->boundingBox(lo, hi);
    EXPECT_NEAR(lo.x, 0.0, 1e-9) << describe(*a);
    EXPECT_NEAR(hi.x, 10.0, 1e-9) << describe(*a);
    EXPECT_NEAR(hi.y, 10.0, 1e-9) << describe(*a);
    EXPECT_NEAR(a->position().z, 1.0, 1e-9) << describe(*a);
}

TEST_F(LayoutConverterTest, LoneRectanglesBecomePlatesSharingMatchingParameters) {
    LayoutDocument layout;
    layout.addFigure(new Rect(3, {0, 0}, {100, 20}));
    layout.addFigure(new Rect(3, {200, 0}, {250, 20}));
    layout.addMaterialLayer(3, "PolySi", 2);
    // The height is the bottom of the film, so both plates are centred at 1 + 2/2 = 2.
    layout.layer(3).setHeight(1);
    ASSERT_TRUE(convert(layout));
    const QList<ElemBase*> plates = elementsOf(ElemType::RECT_RPLATE);
    ASSERT_EQ(plates.size(), 2);
    EXPECT_EQ(text(plates[0], 3), "L3");
    EXPECT_EQ(text(plates[0], 4), "W3");
    EXPECT_EQ(text(plates[0], 5), "$$T_3$$");
    EXPECT_EQ(text(plates[0], 2), "H3+($$T_3$$)/2");
    EXPECT_EQ(gvar("L3"), 100.0);
    EXPECT_EQ(gvar("W3"), 20.0);
    EXPECT_EQ(gvar("H3"), 1.0);
    // The second rectangle is 50 by 20. Its width equals W3 and shares that variable, but its
    // length differs from L3 (100) and must not refer to it, or resizing one plate would resize
    // the other.
    EXPECT_EQ(text(plates[1], 4), "W3");
    EXPECT_DOUBLE_EQ(plates[1]->paramValue(3), 50.0) << describe(*plates[1]);
    EXPECT_NE(text(plates[1], 3), "L3");
    EXPECT_DOUBLE_EQ(plates[1]->paramValue(2), 2.0);
}

TEST_F(LayoutConverterTest, SingleTrackBecomesOneLaminatedBeam) {
    LayoutDocument layout;
    // Layout sizes are divided by the unit: length 200 becomes 100, width 4 becomes 2 and
    // thickness 3 becomes 1.5, which puts the centre at z = 0.75.
    layout.setUnit(2);
    layout.addFigure(new Line(4, {0, 0}, {200, 0}, 4));
    layout.addMaterialLayer(4, "Au", 3); // 1.5 after the unit
    ASSERT_TRUE(convert(layout));
    const QList<ElemBase*> beams = elementsOf(ElemType::LBEAM);
    ASSERT_EQ(beams.size(), 1);
    const ElemBase* b = beams[0];
    EXPECT_EQ(b->layerCount(), 1);
    EXPECT_EQ(layerText(b->layerWidth(0)), "W4");
    EXPECT_EQ(layerText(b->layerThickness(0)), "$$T_4$$");
    EXPECT_EQ(gvar("W4"), 2.0);
    EXPECT_EQ(text(b, 2), "H4+($$T_4$$)/2");
    EXPECT_EQ(text(b, 5), "H4+($$T_4$$)/2");
    Vec3 s, e;
    b->endPoints(s, e);
    EXPECT_TRUE(near3(s, Vec3(0, 0, 0.75))) << describe(*b);
    EXPECT_TRUE(near3(e, Vec3(100, 0, 0.75))) << describe(*b);
    // Both ends must be attached to a node; a negative index would mean an unconnected terminal.
    for (int k = 0; k < 2; ++k) EXPECT_GE(b->terminalNode(ElemBase::kMechanical, k), 0);
    EXPECT_TRUE(manager->nodesDirty());
}

// The upper track covers x = 30 to 60 of a lower one running from 0 to 90, so the cuts give 0-30,
// 30-60 and 60-90 with one, two and one layers.
TEST_F(LayoutConverterTest, StackedTrackSplitsIntoPiecesWithTheHighestCentre) {
    LayoutDocument layout;
    layout.addFigure(new Line(1, {0, 0}, {90, 0}, 4));
    layout.addFigure(new Line(2, {30, 0}, {60, 0}, 4));
    layout.addMaterialLayer(1, "PolySi", 2);
    layout.addMaterialLayer(2, "Au", 1);
    ASSERT_TRUE(convert(layout));
    const QList<ElemBase*> beams = elementsOf(ElemType::LBEAM);
    ASSERT_EQ(beams.size(), 3);
    const int film1 = layout.maskLayerAt(1, 0)->id(), film2 = layout.maskLayerAt(2, 0)->id();
    const int layers[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(beams[i]->layerCount(), layers[i]) << describe(*beams[i]);
        // All three pieces use the centre of the full stack, (2 + 1)/2 = 1.5, including the outer
        // two that hold just the lower film. A centre of their own would be 1 and the beam ends
        // would no longer meet.
        EXPECT_EQ(text(beams[i], 2), "H1+($$T_1$$+$$T_2$$)/2");
        EXPECT_EQ(beams[i]->damper()->airGap(0).toString(), "H1");
    }
    // Beam layers are listed from the top down, so index 0 is the film of layer 2.
    EXPECT_EQ(beams[1]->layerId(0), film2);
    EXPECT_EQ(beams[1]->layerId(1), film1);
    EXPECT_EQ(layerText(beams[1]->layerThickness(0)), "$$T_2$$");
    EXPECT_EQ(layerText(beams[1]->layerWidth(1)), "W1");
    Vec3 s, e;
    beams[1]->endPoints(s, e);
    EXPECT_NEAR(s.x, 30.0, 1e-4);
    EXPECT_NEAR(e.x, 60.0, 1e-4);
    EXPECT_NEAR(s.z, 1.5, 1e-9);
}

// The lower figure is longer along x and the upper line runs along y, so they share no centre line
// and cannot be cut into common pieces. Each becomes a beam with its own height variable, and
// neither thickness enters the other's expression.
TEST_F(LayoutConverterTest, BentChainConvertsHeadAloneThenTheRest) {
    LayoutDocument layout;
    layout.addFigure(new Rect(1, {0, -20}, {100, 20}));
    layout.addFigure(new Line(2, {50, -10}, {50, 10}, 4));
    layout.addMaterialLayer(1, "PolySi", 2);
    layout.addMaterialLayer(2, "Au", 1);
    ASSERT_TRUE(convert(layout));
    const QList<ElemBase*> beams = elementsOf(ElemType::LBEAM);
    ASSERT_EQ(beams.size(), 2);
    EXPECT_EQ(text(beams[0], 2), "H1+($$T_1$$)/2");
    EXPECT_EQ(layerText(beams[0]->layerWidth(0)), "W1");
    // The width is the extent across the longer side, from -20 to 20.
    EXPECT_EQ(gvar("W1"), 40.0);
    EXPECT_EQ(text(beams[1], 2), "H2+($$T_2$$)/2");
    EXPECT_TRUE(elementsOf(ElemType::RECT_RPLATE).isEmpty());
}

// Both pads lie inside the track, but only the first one, at x = 0 to 10, is followed. It cuts the
// track at x = 10 into two beams; following the pad at 90 as well would add another cut. The
// rectangle of layer 5 lies inside the anchor figure and yields no element of its own.
TEST_F(LayoutConverterTest, OnlyTheFirstChildContinuesAChainAndAnchorsStop) {
    LayoutDocument layout;
    layout.addFigure(new Line(1, {0, 0}, {100, 0}, 10));
    layout.addFigure(new Rect(2, {0, -5}, {10, 5}));
    layout.addFigure(new Rect(2, {90, -5}, {100, 5}));
    layout.addFigure(new Rect(-100, {200, 0}, {300, 100}));
    layout.addFigure(new Rect(5, {210, 10}, {220, 20}));
    layout.addMaterialLayer(1, "PolySi", 2);
    layout.addMaterialLayer(2, "Au", 1);
    layout.addMaterialLayer(-100, "Anchor", 1);
    layout.addMaterialLayer(5, "Au", 1);
    ASSERT_TRUE(convert(layout));
    EXPECT_EQ(elementsOf(ElemType::LBEAM).size(), 2); // the first pad cuts the track once
    EXPECT_EQ(elementsOf(ElemType::ANCHOR).size(), 1);
    EXPECT_TRUE(elementsOf(ElemType::RECT_RPLATE).isEmpty());
}

TEST_F(LayoutConverterTest, ExistingChainWidthIsReused) {
    QString error;
    // The variable has to exist before the conversion. The line is drawn 9 wide, yet the beam
    // takes W7 and its value stays 3.
    GVarManager::instance()->add("W7", "3", error);
    LayoutDocument layout;
    layout.addFigure(new Line(7, {0, 0}, {50, 0}, 9));
    layout.addMaterialLayer(7, "Au", 1);
    ASSERT_TRUE(convert(layout));
    const QList<ElemBase*> beams = elementsOf(ElemType::LBEAM);
    ASSERT_EQ(beams.size(), 1);
    EXPECT_EQ(layerText(beams[0]->layerWidth(0)), "W7");
    EXPECT_EQ(gvar("W7"), 3.0);
}

TEST_F(LayoutConverterTest, YzPlaneMapsLayoutPointsOntoYAndZ) {
    // In this plane layout x goes to Y, layout y goes to Z, and the film is stacked along X. The
    // point (40, 5) therefore lands at (1, 40, 5), where 1 is half the thickness of 2.
    manager->workingPlane().setPlane(1);
    LayoutDocument layout;
    layout.addFigure(new Line(4, {0, 5}, {40, 5}, 2));
    layout.addMaterialLayer(4, "Au", 2);
    ASSERT_TRUE(convert(layout));
    const QList<ElemBase*> beams = elementsOf(ElemType::LBEAM);
    ASSERT_EQ(beams.size(), 1);
    Vec3 s, e;
    beams[0]->endPoints(s, e);
    EXPECT_TRUE(near3(s, Vec3(1, 0, 5))) << describe(*beams[0]);
    EXPECT_TRUE(near3(e, Vec3(1, 40, 5))) << describe(*beams[0]);
    // The centre expression now sits in parameter 0, the X coordinate, instead of parameter 2.
    EXPECT_EQ(text(beams[0], 0), "H4+($$T_4$$)/2");
    // The air gap moves with the plane too: index 4 here, index 0 in the stacked track test.
    EXPECT_EQ(beams[0]->damper()->airGap(4).toString(), "H4");
}
