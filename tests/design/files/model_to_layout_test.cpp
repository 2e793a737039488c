/*
 * Builds small models from beams, plates and anchors, converts them to a flat layout with
 * ModelToLayout and checks the figures and layers that result. Beams count as joined through
 * shared nodes, not through equal coordinates, so the beam() helper wires up nodes and elements,
 * and its end node is passed on to the next beam. The mask layer of an element decides the layout
 * layer by its number. The last test also saves a layout and loads it again.
 */
#include "design/files/model_to_layout.h"
#include "layout_fixture.h"

// Holds the helpers for these models. Masks live in the global MaskLayerList, and elements refer
// to them by id, so a mask has to be made before the beam that uses it.
class ModelToLayoutTest : public LayoutTest {
protected:
    // A beam from a to b on the mask layer, sharing its start node with previous when given.
    ElemBase* beam(const Vec3& a, const Vec3& b, double width, int maskId, Node* start,
                   Node** end) {
        ElemBase* e = manager->addBeam();
        e->setEndPoints(a, b);
        // Parameter 7 is what the exporter gives back as the width of the track; the tests compare
        // it with Figure::width().
        e->setParamValue(7, width, true);
        e->setLayerId(0, maskId);
        // Without a start node a new one is made, even where another node already lies at the same
        // point. Two beams that merely touch are therefore not connected.
        Node* first = start ? start : addNode(manager, a, Node::kMechanical);
        Node* second = addNode(manager, b, Node::kMechanical);
        // The connection is stored on both sides: the node lists the element, and the element's
        // terminals below hold the node ids. A chain can be followed from beam to beam only if the
        // two agree.
        first->addConnection(e->type(), e->id());
        second->addConnection(e->type(), e->id());
        e->setTerminalNode(ElemBase::kMechanical, 0, first->id());
        e->setTerminalNode(ElemBase::kMechanical, 1, second->id());
        if (end) *end = second;
        return e;
    }
    MaskLayer* mask(const char* name, int number) {
        return MaskLayerList::instance()->add(name, 0, -1, number);
    }
    bool exportTo(LayoutDocument& layout) {
        // The exporter takes the document with id 0, so the elements added through manager must
        // belong to that document.
        ModelToLayout exporter(documents.byId(0), &layout);
        return exporter.convert();
    }
};

TEST_F(ModelToLayoutTest, DividedBeamOfOneLayerAndWidthIsOneTrack) {
    MaskLayer* m = mask("P", 1);
    Node* n = nullptr;
    // The start pointer is passed by value, so the next calls can pass n as the start and have it
    // overwritten with the new end node.
    beam({0, 0, 0}, {10, 0, 0}, 2, m->id(), nullptr, &n);
    beam({10, 0, 0}, {20, 0, 0}, 2, m->id(), n, &n);
    beam({20, 0, 0}, {30, 0, 0}, 2, m->id(), n, &n);
    LayoutDocument layout;
    ASSERT_TRUE(exportTo(layout));
    const QList<const Figure*> all = figures(layout);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]->kind(), Figure::kLine);
    EXPECT_EQ(all[0]->layer(), 1);
    EXPECT_FLOAT_EQ(all[0]->startPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(all[0]->endPoint().x, 30.0f);
    EXPECT_DOUBLE_EQ(all[0]->width(), 2.0);
    ASSERT_TRUE(layout.hasLayer(1));
    // The layout layer is found by the mask number 1 and refers to the very mask the beams were
    // given.
    EXPECT_EQ(layout.layer(1).maskLayerAt(0), m);
}

TEST_F(ModelToLayoutTest, AWidthChangeCutsTheTrack) {
    MaskLayer* m = mask("P", 1);
    Node* n = nullptr;
    // The widths are 2, 3, 2: the outer beams are equal but not neighbours, so nothing can be
    // joined and three figures remain.
    beam({0, 0, 0}, {10, 0, 0}, 2, m->id(), nullptr, &n);
    beam({10, 0, 0}, {20, 0, 0}, 3, m->id(), n, &n);
    beam({20, 0, 0}, {30, 0, 0}, 2, m->id(), n, &n);
    LayoutDocument layout;
    ASSERT_TRUE(exportTo(layout));
    EXPECT_EQ(figures(layout).size(), 3);
}

TEST_F(ModelToLayoutTest, ThreeBeamsAtANodeMakeTwoChains) {
    MaskLayer* m = mask("P", 1);
    Node* centre = nullptr;
    beam({-10, 0, 0}, {0, 0, 0}, 2, m->id(), nullptr, &centre);
    // Wired by hand with the same steps as beam(): both nodes list the element, and both terminals
    // name their node.
    ElemBase* right = manager->addBeam();
    right->setEndPoints({0, 0, 0}, {10, 0, 0});
    right->setParamValue(7, 2, true);
    right->setLayerId(0, m->id());
    Node* far = addNode(manager, {10, 0, 0}, Node::kMechanical);
    centre->addConnection(right->type(), right->id());
    far->addConnection(right->type(), right->id());
    right->setTerminalNode(ElemBase::kMechanical, 0, centre->id());
    right->setTerminalNode(ElemBase::kMechanical, 1, far->id());
    beam({0, 0, 0}, {0, 10, 0}, 2, m->id(), centre, nullptr);
    LayoutDocument layout;
    ASSERT_TRUE(exportTo(layout));
    // Two of the three beams are joined into one track and the third stays on its own. The test
    // does not check which two.
    EXPECT_EQ(figures(layout).size(), 2);
}

TEST_F(ModelToLayoutTest, LaminatedBeamGivesOneTrackPerLayer) {
    MaskLayer* bottom = mask("B", 1);
    MaskLayer* top = mask("T", 2);
    ElemBase* lbeam = manager->addLBeam();
    lbeam->setEndPoints({0, 0, 0}, {40, 0, 0});
    // Layer 0 is the top mask (number 2, width 3) and the appended layer 1 is the bottom mask
    // (number 1, width 5), which is what the width check below relies on.
    lbeam->setLayerId(0, top->id());
    lbeam->appendLayer(0, bottom->id());
    lbeam->setLayerWidth(0, 3.0);
    lbeam->setLayerWidth(1, 5.0);
    lbeam->damper()->setAirGap(0, 2.5);
    LayoutDocument layout;
    ASSERT_TRUE(exportTo(layout));
    const QList<const Figure*> all = figures(layout);
    ASSERT_EQ(all.size(), 2);
    QList<int> layers{all[0]->layer(), all[1]->layer()};
    // Sorted first, because the order of the figures is not part of what is tested.
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ(layers, QList<int>({1, 2}));
    for (const Figure* f : all) {
        EXPECT_FLOAT_EQ(f->startPoint().x, 0.0f);
        EXPECT_FLOAT_EQ(f->endPoint().x, 40.0f);
        EXPECT_DOUBLE_EQ(f->width(), f->layer() == 2 ? 3.0 : 5.0);
    }
    // The air gap of the beam's damper becomes the height of the bottom layer.
    EXPECT_DOUBLE_EQ(layout.layer(1).height(), 2.5);
}

TEST_F(ModelToLayoutTest, AnchorsGoToTheAnchorLayerAndOtherKindsAreLeftOut) {
    MaskLayer* m = mask("Anchor1", 4);
    ElemBase* anchor = manager->addAnchor();
    anchor->setFromBox({0, 0, 0}, {10, 10, 2}, 0);
    anchor->setLayerId(0, m->id());
    // These three kinds give no figure, so the anchor is the single one in the layout.
    manager->addCircRPlate();
    manager->addComb();
    manager->addRes();
    LayoutDocument layout;
    ASSERT_TRUE(exportTo(layout));
    const QList<const Figure*> all = figures(layout);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]->layer(), -100);
    // The export changes the mask itself: its number 4 becomes -100, the number of the anchor
    // layer, and stays so for the second export below.
    EXPECT_EQ(m->maskNumber(), -100);
    EXPECT_EQ(layout.layer(-100).height(), 0.0);

    QString error;
    // The height of the anchor layer comes from the variable HAnchor and is 0 while that does not
    // exist. It must be set before the export that is to use it.
    GVarManager::instance()->add("HAnchor", "1.5", error);
    LayoutDocument second;
    ASSERT_TRUE(exportTo(second));
    EXPECT_EQ(second.layer(-100).height(), 1.5);
}

TEST_F(ModelToLayoutTest, ExportedLayoutReadsBackFromItsFile) {
    MaskLayer* m = mask("P", 3);
    m->setMaterialId(MaterialDatabase::instance()->solidIdByName("PolySi"));
    m->setThicknessValue(2);
    MaskLayer* plateMask = mask("Q", 5);
    plateMask->setThicknessValue(4);
    Node* n = nullptr;
    ElemBase* b = beam({0, 0, 0}, {50, 0, 0}, 4, m->id(), nullptr, &n);
    b->damper()->setAirGap(0, 1.0);
    ElemBase* plate = manager->addRectRPlate();
    plate->setFromBox({100, 0, 0}, {120, 10, 4}, 0);
    plate->setLayerId(0, plateMask->id());
    LayoutDocument layout;
    ASSERT_TRUE(exportTo(layout));
    QString message;
    const QString file = path("export.xml");
    ASSERT_TRUE(layout.save(file, message));

    // With the global list empty, the masks, material and thicknesses checked below can come from
    // the file alone.
    MaskLayerList::instance()->clear();
    LayoutDocument back;
    ASSERT_TRUE(back.load(file, message)) << message.toStdString();
    const QList<const Figure*> a = figures(layout), c = figures(back);
    ASSERT_EQ(a.size(), 2);
    ASSERT_EQ(c.size(), 2);
    // Figures are compared by index, so the file must also keep their order.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a[i]->kind(), c[i]->kind());
        EXPECT_EQ(a[i]->layer(), c[i]->layer());
        EXPECT_FLOAT_EQ(a[i]->minCorner().x, c[i]->minCorner().x);
        EXPECT_FLOAT_EQ(a[i]->maxCorner().y, c[i]->maxCorner().y);
    }
    EXPECT_EQ(back.layer(3).maskLayerAt(0)->materialId(),
              MaterialDatabase::instance()->solidIdByName("PolySi"));
    EXPECT_DOUBLE_EQ(back.layer(3).maskLayerAt(0)->thickness(), 2.0);
    // The height 1.0 is the air gap set on the beam's damper, while the thickness 2.0 above is
    // that of the mask.
    EXPECT_DOUBLE_EQ(back.layer(3).height(), 1.0);
    EXPECT_DOUBLE_EQ(back.layer(5).maskLayerAt(0)->thickness(), 4.0);
}
