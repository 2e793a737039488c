/*
 * Exercises the in-memory layout: figure geometry, the containment tree that addFigure() builds,
 * the films kept per layer, and the cutting of figure chains into segments. Figures nest as they
 * are added, so several tests depend on insertion order and walk the tree through firstChild, next
 * and parent. Films also live in the shared MaskLayerList and have thickness variables, so tests
 * that convert or release layers check those as well. What a layer rests on is known only after
 * finishLoading().
 */
#include "layout_fixture.h"

#include <stdexcept>

using LayoutDocumentTest = LayoutTest;

namespace {

Rect* rect(int layer, float x1, float y1, float x2, float y2) {
    return new Rect(layer, {x1, y1}, {x2, y2});
}

} // namespace

TEST(LayoutFigureTest, LineEndsRunTowardsPlusXOrPlusY) {
    Line rising;
    // The ends stay as given although x falls from 5 to 0, because y rises from 0 to 3.
    rising.setEnds({5, 0}, {0, 3});
    EXPECT_EQ(rising.x1(), 5.0f);
    EXPECT_EQ(rising.y2(), 3.0f);
    Line falling;
    falling.setEnds({0, 3}, {0, 1});
    EXPECT_EQ(falling.y1(), 1.0f);
    EXPECT_EQ(falling.y2(), 3.0f);
    // With equal y the ends are put in order of x, so they are swapped. The corners include half
    // the width: y goes down to 0 - 2/2 = -1, and the area is 10 * 2.
    Line leftwards(1, {10, 0}, {0, 0}, 2.0);
    EXPECT_EQ(leftwards.x1(), 0.0f);
    EXPECT_EQ(leftwards.minCorner().y, -1.0f);
    EXPECT_EQ(leftwards.maxCorner().x, 10.0f);
    EXPECT_DOUBLE_EQ(leftwards.area(), 20.0);
}

TEST(LayoutFigureTest, RectangleCentreLinesAndOverlap) {
    // Opposite corners may come in any order; these become (0, 2) and (4, 6).
    Rect r(1, {4, 6}, {0, 2});
    EXPECT_EQ(r.minCorner().x, 0.0f);
    EXPECT_EQ(r.maxCorner().y, 6.0f);
    // The flag picks the centre line: false gives the one along x, at y = (2 + 6)/2, and true the
    // one along y, at x = (0 + 4)/2.
    EXPECT_EQ(r.startPoint(false).y, 4.0f);
    EXPECT_EQ(r.startPoint(true).x, 2.0f);
    EXPECT_DOUBLE_EQ(r.width(false), 4.0);
    // A shared edge at x = 4 has no area and does not count as overlap.
    Rect touching(1, {4, 2}, {8, 6});
    EXPECT_EQ(r.overlapArea(touching), 0.0);
    // The common part runs from x = 2 to 4 and y = 3 to 5, hence 4.
    Rect crossing(1, {2, 3}, {8, 5});
    EXPECT_DOUBLE_EQ(r.overlapArea(crossing), 4.0);
    // A slanted line reports no overlap, even though this one passes through the rectangle from
    // (2, 2) to (3, 3).
    Line diagonal(1, {0, 0}, {3, 3}, 1.0);
    EXPECT_EQ(r.overlapArea(diagonal), 0.0);
}

TEST_F(LayoutDocumentTest, FiguresNestByContainment) {
    LayoutDocument doc;
    // A null figure is ignored, which is why the count below is 3.
    doc.addFigure(nullptr);
    doc.addFigure(rect(1, 0, 0, 10, 10));
    doc.addFigure(rect(2, 2, 2, 4, 4)); // inside: child
    doc.addFigure(rect(1, 10, 0, 20, 10)); // shares an edge: sibling
    ASSERT_EQ(doc.figureCount(), 3);
    FigureNode* first = doc.root()->firstChild;
    ASSERT_NE(first->firstChild, nullptr);
    EXPECT_EQ(first->firstChild->figure->layer(), 2);
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->figure->minCorner().x, 10.0f);

    // The same nesting must come out when the inner figure arrives first. The larger one then
    // takes over its slot, so the child, parent and sibling links all have to be rewired.
    LayoutDocument later;
    later.addFigure(rect(2, 2, 2, 4, 4));
    later.addFigure(rect(1, 0, 0, 10, 10)); // encloses the first: takes its place
    FigureNode* top = later.root()->firstChild;
    EXPECT_EQ(top->figure->layer(), 1);
    EXPECT_EQ(top->firstChild->figure->layer(), 2);
    EXPECT_EQ(top->firstChild->parent, top);
    EXPECT_EQ(top->next, nullptr);
}

TEST_F(LayoutDocumentTest, DuplicatesAreDroppedAndEqualExtentsStack) {
    LayoutDocument doc;
    doc.addFigure(rect(1, 0, 0, 5, 5));
    // Same layer and same extent make a duplicate. The same extent on another layer is kept, and
    // the later figure becomes the parent of the earlier one.
    doc.addFigure(rect(1, 0, 0, 5, 5));
    EXPECT_EQ(doc.figureCount(), 1);
    doc.addFigure(rect(2, 0, 0, 5, 5));
    EXPECT_EQ(doc.figureCount(), 2);
    EXPECT_EQ(doc.root()->firstChild->figure->layer(), 2);
    EXPECT_EQ(doc.root()->firstChild->firstChild->figure->layer(), 1);
}

TEST_F(LayoutDocumentTest, TrackWithTwoPadsKeepsBothPadsInOrder) {
    LayoutDocument doc;
    doc.addFigure(new Line(1, {0, 0}, {100, 0}, 10));
    doc.addFigure(rect(2, 0, -5, 10, 5));
    doc.addFigure(rect(2, 90, -5, 100, 5));
    const FigureNode* track = doc.root()->firstChild;
    ASSERT_NE(track->firstChild, nullptr);
    ASSERT_NE(track->firstChild->next, nullptr);
    EXPECT_EQ(track->firstChild->next->figure->minCorner().x, 90.0f);
    // The count leaves out the track itself. The listing below visits it first and then the pads
    // in the order they were added.
    EXPECT_EQ(track->descendantCount(), 2);
    QList<const Figure*> order = figures(doc);
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order[1]->minCorner().x, 0.0f);
    EXPECT_EQ(order[2]->minCorner().x, 90.0f);
}

TEST_F(LayoutDocumentTest, FilmsAreNamedAfterTheirLayer) {
    LayoutDocument doc;
    // The first film bears the plain layer number and later ones get a suffix counting from 1, so
    // the third is "7_2".
    EXPECT_EQ(doc.addMaterialLayer(7, "Si", 1)->name(), "7");
    EXPECT_EQ(doc.addMaterialLayer(7, "Si", 1)->name(), "7_1");
    MaskLayer* third = doc.addMaterialLayer(7, "PolySi", 2);
    EXPECT_EQ(third->name(), "7_2");
    EXPECT_EQ(third->maskNumber(), 7);
    EXPECT_EQ(third->materialId(), MaterialDatabase::instance()->solidIdByName("PolySi"));
    EXPECT_DOUBLE_EQ(third->thickness(), 2.0);
    // The material name is matched regardless of case and overrides the requested number: the film
    // goes to layer -100, and layer 7 still has three films at the end.
    MaskLayer* anchor = doc.addMaterialLayer(7, "anchor", 0);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->name(), "Anchor");
    EXPECT_EQ(doc.layer(-100).maskLayerCount(), 1);
    // A negative number such as -3 is refused with a null result, whereas -1 asks for a number to
    // be chosen.
    EXPECT_EQ(doc.addMaskLayer(-3, 0, 1), nullptr);
    EXPECT_EQ(doc.addMaterialLayer(-1, "Si", 0)->maskNumber(), 0); // the next free number
    EXPECT_EQ(doc.layer(7).maskLayerCount(), 3);
}

TEST_F(LayoutDocumentTest, LookupsOfMissingLayersThrow) {
    LayoutDocument doc;
    EXPECT_THROW(doc.layer(3), std::out_of_range);
    EXPECT_THROW(doc.maskLayerAt(3, 0), std::out_of_range);
    doc.addMaterialLayer(3, "Si", 0);
    EXPECT_THROW(doc.maskLayerAt(3, 1), std::out_of_range);
    // Layer 3 exists here but has nothing recorded beneath it, so even index 0 is out of range.
    EXPECT_THROW(doc.layer(3).lowerLayer(0), std::out_of_range);
    // Converting a missing layer reports failure by its result instead of throwing.
    EXPECT_FALSE(doc.convertLayerToAnchor(9));
    EXPECT_TRUE(doc.hasLayer(3));
}

TEST_F(LayoutDocumentTest, ConvertToAnchorMovesRecordFiguresAndThickness) {
    LayoutDocument doc;
    doc.addFigure(rect(3, 0, 0, 5, 5));
    MaskLayer* film = doc.addMaterialLayer(3, "Si", 2.5);
    // The film object itself is moved, so the pointer taken earlier remains usable. Its name,
    // number and material change, its thickness is kept, and the variable named after the old
    // layer goes away.
    ASSERT_TRUE(doc.convertLayerToAnchor(3));
    EXPECT_FALSE(doc.hasLayer(3));
    ASSERT_TRUE(doc.hasLayer(-100));
    EXPECT_EQ(doc.layer(-100).number(), -100);
    EXPECT_EQ(film->name(), "Anchor");
    EXPECT_EQ(film->maskNumber(), -100);
    EXPECT_EQ(film->materialId(), 0);
    EXPECT_DOUBLE_EQ(film->thickness(), 2.5);
    EXPECT_FALSE(hasGvar("$$T_3$$"));
    EXPECT_EQ(doc.root()->firstChild->figure->layer(), -100);
}

TEST_F(LayoutDocumentTest, FinishLoadingRecordsWhatLayersRestOn) {
    LayoutDocument doc;
    doc.addFigure(rect(1, 0, 0, 10, 10));
    doc.addFigure(rect(2, 1, 1, 9, 9));
    doc.addFigure(rect(2, 2, 2, 3, 3));
    doc.addMaterialLayer(1, "Si", 1);
    doc.addMaterialLayer(2, "Si", 1);
    doc.finishLoading();
    EXPECT_EQ(doc.layer(1).lowerLayerCount(), 0);
    // The small rectangle of layer 2 lies inside another of the same layer, so the layer is listed
    // as resting on itself. Layer 1 encloses both but is listed once.
    ASSERT_EQ(doc.layer(2).lowerLayerCount(), 2);
    EXPECT_EQ(doc.layer(2).lowerLayer(0), 1);
    EXPECT_EQ(doc.layer(2).lowerLayer(1), 2);
}

TEST_F(LayoutDocumentTest, BoundsRoundOutwardsAndStackFilms) {
    LayoutDocument empty;
    double b[6];
    // The order is low x, low y, high x, high y, low z, high z. Without figures the range stays
    // inverted, with the largest double as the low end and its negative as the high end, so
    // callers can tell it from a real extent.
    empty.bounds(b[0], b[1], b[2], b[3], b[4], b[5]);
    EXPECT_EQ(b[0], 1.7976931348623157e308);
    EXPECT_EQ(b[5], -1.7976931348623157e308);

    LayoutDocument doc;
    doc.addFigure(rect(1, 0.2f, 0.3f, 10.5f, 4.5f));
    doc.addMaterialLayer(1, "Si", 2);
    doc.addMaterialLayer(1, "Si", 0.25);
    doc.layer(1).setHeight(1.5);
    // Low ends round down and high ends up. In z the films are added to the height: 1.5 + 2 + 0.25
    // = 3.75 becomes 4, and the bottom at 1.5 becomes 1.
    doc.bounds(b[0], b[1], b[2], b[3], b[4], b[5]);
    EXPECT_EQ(b[0], 0.0);
    EXPECT_EQ(b[1], 0.0);
    EXPECT_EQ(b[2], 11.0);
    EXPECT_EQ(b[3], 5.0);
    EXPECT_EQ(b[4], 1.0);
    EXPECT_EQ(b[5], 4.0);
}

TEST_F(LayoutDocumentTest, ReleaseTakesEveryFilmOutOfTheList) {
    LayoutDocument doc;
    doc.addMaterialLayer(1, "Si", 1);
    doc.addMaterialLayer(1, "Si", 1);
    doc.addMaterialLayer(2, "Si", 1);
    EXPECT_EQ(MaskLayerList::instance()->count(), 3);
    // The list is shared between documents, so releasing must remove the films of both layers and
    // the thickness variables with them.
    doc.releaseMaskLayers();
    EXPECT_EQ(MaskLayerList::instance()->count(), 0);
    EXPECT_FALSE(hasGvar("$$T_1$$"));
}

TEST_F(LayoutDocumentTest, ChainsSplitAtEveryFigureEnd) {
    LayoutDocument doc;
    doc.addFigure(new Line(1, {0, 0}, {90, 0}, 4));
    doc.addFigure(new Line(2, {30, 0}, {60, 0}, 4));
    const FigureNode* head = doc.root()->firstChild;
    ASSERT_NE(head->firstChild, nullptr);
    EXPECT_TRUE(FigureNode::chainIsCollinear(head));
    QList<LayoutSegment> pieces;
    splitChainIntoSegments(head, pieces);
    ASSERT_EQ(pieces.size(), 3);
    // Indices count along the chain from its head, so 0 is the long track and 1 the short one,
    // present only between 30 and 60.
    EXPECT_EQ(pieces[0].figureIndices(), QList<int>({0}));
    EXPECT_EQ(pieces[1].figureIndices(), QList<int>({0, 1}));
    EXPECT_EQ(pieces[2].figureIndices(), QList<int>({0}));
    EXPECT_FLOAT_EQ(pieces[1].start().x, 30.0f);
    EXPECT_FLOAT_EQ(pieces[1].end().x, 60.0f);

    LayoutDocument bent;
    bent.addFigure(new Line(1, {0, 0}, {90, 0}, 40));
    // This line runs across the track, so the two have no common direction to cut along.
    bent.addFigure(new Line(2, {40, -10}, {40, 10}, 4));
    EXPECT_FALSE(FigureNode::chainIsCollinear(bent.root()->firstChild));
}

TEST_F(LayoutDocumentTest, ComparatorsUseTheLowerEnd) {
    Rect a(1, {0, 0}, {5, 5});
    Rect b(1, {3, 1}, {4, 2});
    EXPECT_TRUE(figureLessByX(&a, &b));
    EXPECT_FALSE(figureLessByX(&b, &a));
    EXPECT_TRUE(figureGreaterByY(&b, &a));
    // Comparing a figure with itself must give false, since sorting needs a strict order.
    EXPECT_FALSE(figureGreaterByX(&a, &a));
    EXPECT_TRUE(fuzzyGreater(2.0, 1.0, 1e-6));
    // A difference of 1e-9 is within the tolerance of 1e-6 and counts as equal.
    EXPECT_FALSE(fuzzyGreater(1.0 + 1e-9, 1.0, 1e-6));
}
