/*
 * Checks how the mask-layer list hands out ids and mask numbers, how a layer's thickness is kept
 * in a GVar named after the layer, and what removing and clearing reset. The last test follows a
 * layer from the list through an element and a saved model file back into an emptied list. The
 * list is one shared instance, so the order of the add calls within a test decides the numbers it
 * expects.
 */
#include "layout_fixture.h"

using MaskLayerTest = LayoutTest;

TEST_F(MaskLayerTest, AddHandsOutIdsAndMaskNumbersAndRegistersTheThickness) {
    MaskLayerList* list = MaskLayerList::instance();
    // The last two arguments are the id and the mask number; -1 leaves the choice to the list,
    // which starts at id 0 and mask number 1.
    MaskLayer* poly = list->add("Poly", 1, -1, -1);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->id(), 0);
    EXPECT_EQ(poly->maskNumber(), 1);
    EXPECT_EQ(poly->thicknessVariable(), "$$T_Poly$$");
    EXPECT_EQ(gvar("$$T_Poly$$"), 0.0);
    EXPECT_EQ(list->add("Poly", 2, -1, -1), nullptr);
    EXPECT_EQ(list->add("", 2, -1, -1), nullptr);
    EXPECT_EQ(list->count(), 1);

    EXPECT_EQ(list->add("A", 0, 5, -1)->id(), 5);
    // A chosen id follows the highest one so far: 5 was given, so B gets 6, and the explicit 3
    // after it leaves the last id at 6.
    EXPECT_EQ(list->add("B", 0, -1, -1)->id(), 6);
    EXPECT_EQ(list->add("C", 0, 3, -1)->id(), 3);
    EXPECT_EQ(list->lastId(), 6);

    const int lastMask = list->lastMaskNumber();
    // Unlike -1, the values -100 and 0 are taken literally, and -100 does not move the last mask
    // number.
    EXPECT_EQ(list->add("Anch", 0, -1, -100)->maskNumber(), -100);
    EXPECT_EQ(list->lastMaskNumber(), lastMask);
    EXPECT_EQ(list->add("Zero", 0, -1, 0)->maskNumber(), 0);
    EXPECT_EQ(list->findById(-1), nullptr);
    // Position follows the order of adding: Poly 0, A 1, B 2, C 3.
    EXPECT_EQ(list->indexOfId(3), 3);
}

TEST_F(MaskLayerTest, ThicknessLivesInTheReservedParameter) {
    MaskLayer* poly = MaskLayerList::instance()->add("Poly", 0, -1, -1);
    poly->setThickness("2u");
    EXPECT_DOUBLE_EQ(gvar("$$T_Poly$$"), 2e-6);
    EXPECT_DOUBLE_EQ(poly->thickness(), 2e-6);
    // Text that is no value is ignored and the earlier 2e-6 stays.
    poly->setThickness("abc");
    EXPECT_DOUBLE_EQ(poly->thickness(), 2e-6);

    poly->setName("Metal");
    EXPECT_EQ(poly->thicknessVariable(), "$$T_Metal$$");
    // A rename ties the layer to another variable that starts at 0; the old variable remains and
    // its value is not carried over.
    EXPECT_EQ(poly->thickness(), 0.0);
    EXPECT_TRUE(hasGvar("$$T_Poly$$"));
    poly->setThicknessValue(3.0);
    EXPECT_EQ(gvar("$$T_Metal$$"), 3.0);

    MaskLayer copy(*poly);
    EXPECT_EQ(copy.name(), "Metal");
    EXPECT_EQ(copy.id(), poly->id());
}

TEST_F(MaskLayerTest, RemoveAndClear) {
    MaskLayerList* list = MaskLayerList::instance();
    MaskLayer* a = list->add("A", 0, -1, -1);
    a->setThicknessValue(4.0);
    list->add("B", 0, -1, -1);
    EXPECT_FALSE(list->remove(42));
    EXPECT_TRUE(list->remove(0));
    // The variable goes with its layer; otherwise the new A below would take up the old thickness
    // of 4.
    EXPECT_FALSE(hasGvar("$$T_A$$"));
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->add("A", 0, -1, -1)->thickness(), 0.0);

    const int highest = list->lastMaskNumber();
    list->clear();
    EXPECT_EQ(list->count(), 0);
    MaskLayer* next = list->add("D", 0, -1, -1);
    EXPECT_EQ(next->id(), 0);
    // Clearing restarts the ids at 0 while mask numbers go on from the highest one used.
    EXPECT_EQ(next->maskNumber(), highest + 1);
}

TEST_F(MaskLayerTest, ElementsAndModelFilesSeeTheList) {
    MaskLayer* poly = MaskLayerList::instance()->add("Poly", 0, -1, -1);
    poly->setMaterialId(MaterialDatabase::instance()->solidIdByName("Au"));
    poly->setThicknessValue(1.5);
    ElemBase* anchor = manager->addAnchor();
    anchor->setLayerId(0, poly->id());
    EXPECT_EQ(anchor->layerId(0), poly->id());
    EXPECT_EQ(anchor->material(0), poly->materialId());
    // No layer has id 99, so the element falls back to -1 instead of keeping a dangling id.
    anchor->setLayerId(0, 99);
    EXPECT_EQ(anchor->layerId(0), -1);
    anchor->setLayerId(0, poly->id());
    const int polyId = poly->id();

    const QString file = path("layers.net");
    ASSERT_TRUE(manager->saveModel(file));
    EXPECT_TRUE(readFile(file).contains("pthick=\"$$T_Poly$$\""));

    // With the list emptied, the layer found below can come only from the file. Its id was copied
    // before, so poly is not used after this call.
    MaskLayerList::instance()->clear();
    ElemManager* other = freshDocument();
    QString message;
    ASSERT_TRUE(other->loadModel(file, message)) << message.toStdString();
    MaskLayer* read = MaskLayerList::instance()->findById(polyId);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name(), "Poly");
    EXPECT_EQ(read->materialId(), MaterialDatabase::instance()->solidIdByName("Au"));
    EXPECT_DOUBLE_EQ(read->thickness(), 1.5);
}
