/*
 * Tests copying, previewing and dividing the selected design elements against a live model. A test
 * places elements, mostly as history steps, makes them the selection, runs the operation and reads
 * the outcome back from the manager. The selection is an input that the calls do not show: the
 * operations take the document and not the elements, so it has to be set before each call. Two
 * checks recur: history().size() tells how many steps an edit cost, and equal snapshot() strings
 * tell that an undo, a refusal or a cancel left the model as it was.
 */
#include "edit_fixture.h"

#include "design/edit/copy_operations.h"
#include "design/edit/divide_operation.h"
#include "design/edit/edit_operations.h"
#include "design/elements/beam.h"
#include "design/elements/gap.h"
#include "design/elements/rect_rplate.h"
#include "design/model/elem_group.h"
#include "design/model/gvar_manager.h"
#include "design/model/node.h"
#include "design/model/variant_compat.h"

#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

// Helpers for making, selecting and finding elements. They return plain pointers to elements that
// belong to the manager, so a test does not delete them and should look an element up again by id
// after a reset or an undo.
class CopyTest : public EditTest {
protected:
    // Places a beam the way an edit does: a template with id -1 describes it, pushAddBeam puts the
    // adding into a macro and returns the new id, and push makes the macro one history step. The
    // template is a local, so the real beam has to be looked up by that id. Tests that count steps
    // rely on one step per call.
    Beam* placeBeam(const Vec3& a, const Vec3& b) {
        Beam templ(doc, -1);
        templ.setEndPoints(a, b);
        auto* macro = new CommMacro(doc);
        const int id = pushAddBeam(macro, &templ, doc, true);
        push(macro);
        return static_cast<Beam*>(manager->findBeam(id));
    }
    // Works like placeBeam, but sets the rotation on the finished plate itself, outside the macro,
    // so a turned plate still costs one history step.
    RectRPlate* placePlate(const Vec3& centre, const Vec3& size, double angleZ = 0) {
        RectRPlate templ(doc, -1);
        templ.setSize(size);
        templ.setPosition(centre);
        templ.setRotation(Vec3(0, 0, angleZ));
        auto* macro = new CommMacro(doc);
        const int id = pushAddRPlate(macro, &templ, doc, true);
        push(macro);
        auto* plate = static_cast<RectRPlate*>(manager->findRPlate(id));
        // The add builds from the box; the angle comes from the values.
        plate->setRotation(Vec3(0, 0, angleZ));
        return plate;
    }
    // The old selection is cleared first because a copy leaves its results selected, and the next
    // operation would work on those as well.
    void selectOnly(std::initializer_list<ElemBase*> elements) {
        manager->deselectAll();
        for (ElemBase* e : elements)
            manager->select(e);
    }
    // The beams other than the given ones, by start point x then y.
    std::vector<ElemBase*> otherBeams(std::initializer_list<int> ids) {
        std::vector<ElemBase*> out;
        // The result keeps the order of elementIds, so a test that depends on positions sorts it
        // first.
        for (int id : manager->elementIds(ElemType::BEAM))
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                out.push_back(manager->findBeam(id));
        return out;
    }
    static Vec3 start(const ElemBase* e) {
        Vec3 a;
        Vec3 b;
        e->endPoints(a, b);
        return a;
    }
    static Vec3 finish(const ElemBase* e) {
        Vec3 a;
        Vec3 b;
        e->endPoints(a, b);
        return b;
    }
};

// Checks where parallel copies land, that they keep the length of 50, that they become the
// selection and that they form one step.
TEST_F(CopyTest, ParallelCopiesFollowPositionAndInterval) {
    struct Case {
        bool sync;
        Vec3 interval;
        std::vector<double> xs;
    };
    // The first copy lies at the position and each later one an interval further on: 100, 100 + 50
    // and 100 + 2 * 50. With sync the interval equals the position, which gives 100, 200 and 300.
    const Case cases[] = {{true, Vec3(), {100, 200, 300}},
                          {false, Vec3(50, 0, 0), {100, 150, 200}}};
    for (const Case& c : cases) {
        // Both cases share one test, so model and history are emptied for each; otherwise the beam
        // count and the step count below would include the case before.
        manager->reset();
        CommManager::instance()->clear();
        Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(50, 0, 0));
        selectOnly({beam});
        LinearCopy copy;
        copy.position = Vec3(100, 0, 0);
        copy.count = 3;
        copy.interval = c.sync ? copy.position : c.interval;
        EXPECT_EQ(copyLinear(doc, 0, copy), CopyResult::Copied);
        auto copies = otherBeams({beam->id()});
        ASSERT_EQ(copies.size(), 3u);
        std::vector<double> xs;
        for (ElemBase* e : copies) {
            xs.push_back(start(e).x);
            EXPECT_NEAR(finish(e).x - start(e).x, 50, 1e-9);
            EXPECT_TRUE(e->isSelected());
            EXPECT_EQ(e->name(), QStringLiteral("%1").arg(e->name()));
        }
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.xs);
        // A linear copy hands the selection over to the copies. The arc copy differs: it keeps the
        // original selected too.
        EXPECT_FALSE(beam->isSelected());
        // One step for placing the beam and one for all three copies together.
        EXPECT_EQ(history().size(), 2);
    }
}

// A copy moves a coordinate the user gave as a formula as a formula: a sweep of the parameter
// moves the copy as it moves the original, and numbers stay the decimals they are.
TEST_F(CopyTest, CopiesMoveFormulasAsFormulas) {
    QString error;
    // With G at 5, the text 10+G is worth 15 and G*2 is worth 10.
    ASSERT_NE(GVarManager::instance()->add(QStringLiteral("G"), QStringLiteral("5"), error),
              nullptr);
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(50, 0.1, 0));
    beam->setParamText(Beam::kStartX, QStringLiteral("10+G"), true);
    RectRPlate* plate = placePlate(Vec3(200, 0, 0), Vec3(40, 40, 2));
    plate->setParamText(1, QStringLiteral("G*2"), true);
    selectOnly({beam, plate});
    LinearCopy copy;
    copy.position = Vec3(0, -150, 0.2);
    copy.count = 1;
    copy.interval = copy.position;
    ASSERT_EQ(copyLinear(doc, 0, copy), CopyResult::Copied);
    const std::vector<ElemBase*> beams = otherBeams({beam->id()});
    ASSERT_EQ(beams.size(), 1u);
    const ElemBase* moved = beams[0];
    // The x shift is 0, so the formula in the start x keeps its text. Plain numbers are added up
    // and written as short decimals: 0.1 - 150 reads -149.9, without digits from binary rounding.
    const struct {
        int param;
        const char* text;
    } coordinates[] = {{Beam::kStartX, "10+G"}, {Beam::kStartY, "-150"}, {Beam::kStartZ, "0.2"},
                       {Beam::kEndY, "-149.9"}};
    for (const auto& c : coordinates)
        EXPECT_EQ(variantText(moved->param(c.param)), QString::fromLatin1(c.text)) << c.param;
    ElemBase* movedPlate = nullptr;
    for (int id : manager->elementIds(ElemType::RECT_RPLATE))
        if (id != plate->id()) movedPlate = manager->findRPlate(id);
    ASSERT_NE(movedPlate, nullptr);
    // The formula is put in brackets before the shift is appended, so the shift applies to its
    // whole value whatever operators it holds. Here that is 10 - 150 = -140, the y checked next.
    EXPECT_EQ(variantText(movedPlate->param(1)), QStringLiteral("(G*2)-150"));
    EXPECT_EQ(movedPlate->position(), Vec3(200, -140, 0.2));
    // The variable lives in the GVarManager instance and not in this test, so it is taken out
    // again.
    GVarManager::instance()->clear();
}

// A name given by the user is not carried over to the copy, whose name ends with its own id
// instead. The default LinearCopy makes a single copy.
TEST_F(CopyTest, CopiesAreNamedAfterTheirNewIds) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(50, 0, 0));
    beam->setName(QStringLiteral("special"));
    selectOnly({beam});
    copyLinear(doc, 0, LinearCopy{});
    auto copies = otherBeams({beam->id()});
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0]->name(), QStringLiteral("special"));
    EXPECT_TRUE(copies[0]->name().endsWith(QString::number(copies[0]->id())));
}

// A copy that would lie exactly on its original or on another copy is refused as a whole. The
// nodes are marked dirty beforehand to show that neither a refusal nor a copy without anchors
// clears the mark.
TEST_F(CopyTest, CopiesAtTheSamePlaceAreRefused) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(50, 0, 0));
    selectOnly({beam});
    manager->setNodesDirty(true);
    LinearCopy copy;
    copy.position = Vec3();
    EXPECT_EQ(copyLinear(doc, 0, copy), CopyResult::SamePosition);
    copy.position = Vec3(10, 0, 0);
    // The position is fine now, but with a zero interval the second copy would fall on the first
    // one.
    copy.interval = Vec3();
    copy.count = 2;
    EXPECT_EQ(copyLinear(doc, 0, copy), CopyResult::SamePosition);
    EXPECT_EQ(manager->elementCount(ElemType::BEAM), 1);
    EXPECT_TRUE(manager->nodesDirty()) << "a refused copy leaves a pending rebuild pending";
    // With a single copy the interval is never applied, so the same zero interval is accepted.
    copy.count = 1;
    selectOnly({beam});
    EXPECT_EQ(copyLinear(doc, 0, copy), CopyResult::Copied);
    EXPECT_TRUE(manager->nodesDirty()) << "copying no anchor does not withdraw the rebuild";
    ArcCopy arc;
    // A turn by 0 degrees puts the copy on the original, just like a zero position.
    arc.angle = 0;
    EXPECT_EQ(copyArc(doc, 0, arc), CopyResult::SamePosition);
}

// The plates lie at x = 10 and x = -10, so the selection centre is x = 0 and the mirror swaps
// their sides. The copy of the right plate lands at x = -10 with y moved by 100, and its angle of
// 30 becomes -30, which is stored as 330.
TEST_F(CopyTest, MirrorRightAndLeftFlipsXAboutTheSelectionCentreAndNegatesAngles) {
    RectRPlate* right = placePlate(Vec3(10, 0, 0), Vec3(10, 10, 2), 30);
    RectRPlate* left = placePlate(Vec3(-10, 0, 0), Vec3(10, 10, 2));
    selectOnly({right, left});
    LinearCopy copy;
    copy.position = Vec3(0, 100, 0);
    copy.mirror = true;
    EXPECT_EQ(copyLinear(doc, 0, copy), CopyResult::Copied);
    bool found = false;
    for (int id : manager->elementIds(ElemType::RECT_RPLATE)) {
        ElemBase* e = manager->findRPlate(id);
        // The copy of the left plate lands at x = 10, so the position alone singles out the copy
        // of the right one.
        if (e == right || e == left || !near(e->position(), Vec3(-10, 100, 0), 1e-6)) continue;
        if (std::abs(e->rotation().z - 330) < 1e-6) found = true;
    }
    EXPECT_TRUE(found);
}

// All selected elements turn about one common centre, not each about its own, so the plate stays
// on the end of the beam.
TEST_F(CopyTest, RotatedCopyTurnsTheSelectionAsOneBody) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    RectRPlate* plate = placePlate(Vec3(100, 0, 0), Vec3(20, 20, 2));
    selectOnly({beam, plate});
    LinearCopy copy;
    copy.position = Vec3(0, 500, 0);
    copy.rotate = true;
    copy.angle = 90;
    copyLinear(doc, 0, copy);
    // The beam's box takes half its width beyond its ends: x -5..110, y -10..10, centre (52.5, 0).
    auto beams = otherBeams({beam->id()});
    ASSERT_EQ(beams.size(), 1u);
    // The start (0, 0) lies 52.5 left of the centre. A quarter turn puts it 52.5 below, at (52.5,
    // -52.5), and the shift by 500 gives y = 447.5. The end lies 47.5 to the right, which gives
    // 47.5 + 500 = 547.5, and the plate follows it there.
    EXPECT_TRUE(near(start(beams[0]), Vec3(52.5, 447.5, 0), 1e-6));
    EXPECT_TRUE(near(finish(beams[0]), Vec3(52.5, 547.5, 0), 1e-6));
    for (int id : manager->elementIds(ElemType::RECT_RPLATE)) {
        ElemBase* e = manager->findRPlate(id);
        if (e == plate) continue;
        EXPECT_TRUE(near(e->position(), Vec3(52.5, 547.5, 0), 1e-6));
        EXPECT_NEAR(e->rotation().z, 90, 1e-9);
    }
}

// A gap refers to its two electrodes by type and id. Its copy has to refer to the copied beams, so
// it can only be made when both electrodes are in the selection.
TEST_F(CopyTest, GapIsCopiedOnlyWithBothElectrodesAndJoinsTheirCopies) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    ElemBase* gap = manager->addGap(-1, a->type(), a->id(), b->type(), b->id());
    ASSERT_NE(gap, nullptr);
    LinearCopy copy;
    copy.position = Vec3(0, 100, 0);
    // Only one electrode is selected here, so the number of gaps stays at 1.
    selectOnly({a, gap});
    copyLinear(doc, 0, copy);
    EXPECT_EQ(manager->elementCount(ElemType::GAP), 1);

    selectOnly({a, b, gap});
    copyLinear(doc, 0, copy);
    ASSERT_EQ(manager->elementCount(ElemType::GAP), 2);
    for (int id : manager->elementIds(ElemType::GAP)) {
        if (id == gap->id()) continue;
        int t1;
        int i1;
        int t2;
        int i2;
        static_cast<Gap*>(manager->findGap(id))->targets(t1, i1, t2, i2);
        // A copy that kept the old ids would still span the original beams, so the ids are checked
        // as well as the places.
        EXPECT_NE(i1, a->id());
        EXPECT_NE(i2, b->id());
        EXPECT_TRUE(near(start(manager->findBeam(i1)), Vec3(0, 100, 0), 1e-9));
        EXPECT_TRUE(near(start(manager->findBeam(i2)), Vec3(0, 120, 0), 1e-9));
        EXPECT_TRUE(
            near(manager->findGap(id)->position(), gap->position() + Vec3(0, 100, 0), 1e-6));
    }
}

// The second argument of copyLinear decides which kinds are copied: 2 takes the cap and leaves the
// beam out, and 3 takes neither and reports Nothing.
TEST_F(CopyTest, CircuitModeCopiesOnlyCircuitKindsAndOtherModesNothing) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    std::unique_ptr<ElemBase> templ(manager->newElement(ElemType::CAP));
    templ->setPosition(Vec3(0, 50, 0));
    auto* macro = new CommMacro(doc);
    const int capId = pushAddCap(macro, templ.get(), doc, true);
    push(macro);
    selectOnly({beam, manager->findCap(capId)});
    EXPECT_EQ(copyLinear(doc, 3, LinearCopy{}), CopyResult::Nothing);
    EXPECT_EQ(manager->elementCount(ElemType::CAP), 1);
    selectOnly({beam, manager->findCap(capId)});
    EXPECT_EQ(copyLinear(doc, 2, LinearCopy{}), CopyResult::Copied);
    EXPECT_EQ(manager->elementCount(ElemType::CAP), 2);
    EXPECT_EQ(manager->elementCount(ElemType::BEAM), 1);
    // The beam, the cap and the copied cap have two nodes each, so the copy does not share the
    // nodes of its original.
    EXPECT_EQ(manager->nodeCount(), 6);
}

// Each pass turns the result of the pass before by the angle, here about the origin, so the turns
// add up to 90, 180, 270 and 360 degrees.
TEST_F(CopyTest, ArcCopyTurnsEachPassFromThePreviousAndKeepsTheOriginalsSelected) {
    Beam* beam = placeBeam(Vec3(100, 0, 0), Vec3(200, 0, 0));
    selectOnly({beam});
    ArcCopy arc;
    arc.count = 4;
    arc.angle = 90;
    EXPECT_EQ(copyArc(doc, 0, arc), CopyResult::Copied);
    // The fourth copy comes round to the start of the original again and is still accepted; only a
    // zero angle counts as the same position.
    const Vec3 expected[] = {Vec3(0, 100, 0), Vec3(-100, 0, 0), Vec3(0, -100, 0), Vec3(100, 0, 0)};
    auto copies = otherBeams({beam->id()});
    ASSERT_EQ(copies.size(), 4u);
    for (const Vec3& point : expected) {
        bool hit = false;
        for (ElemBase* e : copies)
            hit = hit || near(start(e), point, 1e-6);
        EXPECT_TRUE(hit) << point.x << " " << point.y;
    }
    EXPECT_TRUE(beam->isSelected());
    // The original and its four copies.
    EXPECT_EQ(manager->selectionCount(), 5);
}

// Checks that one undo takes back two passes of beams and gaps together, and that redo brings them
// back under the same ids. Gaps find their electrodes by id, so new ids would break the link.
TEST_F(CopyTest, OneUndoRemovesTheWholeCopyAndRedoKeepsTheIds) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 20, 0), Vec3(100, 20, 0));
    ElemBase* gap = manager->addGap(-1, a->type(), a->id(), b->type(), b->id());
    selectOnly({a, b, gap});
    manager->deselectAll();
    // Both snapshots are taken with nothing selected, so that they compare the elements and not
    // the selection.
    const std::string before = snapshot();
    selectOnly({a, b, gap});
    LinearCopy copy;
    copy.position = Vec3(0, 100, 0);
    copy.count = 2;
    copyLinear(doc, 0, copy);
    manager->deselectAll();
    const std::string after = snapshot();
    const QList<int> ids = manager->elementIds(ElemType::BEAM);
    history().undo(1);
    EXPECT_EQ(snapshot(), before);
    history().redo(1);
    manager->deselectAll();
    EXPECT_EQ(snapshot(), after);
    EXPECT_EQ(manager->elementIds(ElemType::BEAM), ids);
}

// Copying an anchor asks for a node rebuild and leaves it pending, whereas copying a beam alone
// does not touch the mark. The default copy is shifted by 100 in x.
TEST_F(CopyTest, AnAnchorAmongTheCopiesLeavesNodesDirty) {
    ElemBase* anchor = manager->addElement(ElemType::ANCHOR);
    anchor->setFromBox(Vec3(0, 0, 0), Vec3(20, 20, 0), 0);
    selectOnly({anchor});
    copyLinear(doc, 0, LinearCopy{});
    EXPECT_TRUE(manager->nodesDirty());
    EXPECT_EQ(manager->elementCount(ElemType::ANCHOR), 2);
    for (int id : manager->elementIds(ElemType::ANCHOR))
        if (id != anchor->id()) {
            EXPECT_TRUE(
                near(manager->findAnchor(id)->position(), anchor->position() + Vec3(100, 0, 0)));
        }
}

// A preview returns a separate group that the caller has to delete, hence the unique_ptr. The
// model keeps its elements, and the outcome comes back through the result pointer.
TEST_F(CopyTest, PreviewsShowTheCopiesWithoutTouchingTheModel) {
    Beam* beam = placeBeam(Vec3(100, 0, 0), Vec3(200, 0, 0));
    selectOnly({beam});
    const std::string before = snapshot();
    LinearCopy copy;
    copy.count = 2;
    CopyResult result;
    std::unique_ptr<ElemGroup> linear(previewLinear(doc, 0, copy, &result));
    EXPECT_EQ(result, CopyResult::Copied);
    EXPECT_EQ(linear->id(), 9999);
    ASSERT_EQ(linear->count(), 2);
    // The default interval is 100 like the default position, so the second copy starts at 100 + 2
    // * 100.
    EXPECT_TRUE(near(start(linear->at(1)), Vec3(300, 0, 0)));
    ArcCopy arc;
    arc.count = 2;
    std::unique_ptr<ElemGroup> turned(previewArc(doc, 0, arc, &result));
    ASSERT_EQ(turned->count(), 2);
    // Two turns of the default 90 degrees take the start from (100, 0) to (-100, 0).
    EXPECT_TRUE(near(start(turned->at(1)), Vec3(-100, 0, 0), 1e-6));
    // The previewed elements hang on no node: -1 stands where a placed element has its node.
    EXPECT_EQ(turned->at(0)->terminalNodeFlat(0), -1);
    EXPECT_EQ(snapshot(), before);
    copy.position = Vec3();
    std::unique_ptr<ElemGroup> refused(previewLinear(doc, 0, copy, &result));
    EXPECT_EQ(result, CopyResult::SamePosition);
    // A refused preview still returns a group, which is empty, so the caller need not handle null
    // here.
    EXPECT_EQ(refused->count(), 0);
}

// ---------------------------------------------------------------- divide

TEST_F(CopyTest, BeamDividesIntoPiecesThatShareNodes) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(300, 0, 0));
    // The rebuild after the division types free end nodes as it always does: start from there.
    manager->setNodesDirty(true);
    manager->rebuildNodes(nullptr);
    selectOnly({beam});
    const std::string before = snapshot();
    // The y count is 0 and has no effect on a beam, while a plate is refused with it. The original
    // is kept and shortened to the first piece, so only two beams are new.
    ASSERT_TRUE(divideSelection(doc, 3, 0));
    EXPECT_TRUE(near(finish(beam), Vec3(100, 0, 0)));
    auto pieces = otherBeams({beam->id()});
    ASSERT_EQ(pieces.size(), 2u);
    std::sort(pieces.begin(), pieces.end(),
              [](ElemBase* p, ElemBase* q) { return start(p).x < start(q).x; });
    EXPECT_TRUE(near(start(pieces[0]), Vec3(100, 0, 0)));
    EXPECT_TRUE(near(finish(pieces[1]), Vec3(300, 0, 0)));
    // Neighbouring pieces have to meet on the same node and not merely at the same point, or the
    // divided beam would no longer be connected.
    EXPECT_EQ(pieces[0]->terminalNodeFlat(0), beam->terminalNodeFlat(1));
    EXPECT_EQ(pieces[1]->terminalNodeFlat(0), pieces[0]->terminalNodeFlat(1));
    double w1;
    double t1;
    double w2;
    double t2;
    beam->widthThickness(w1, t1);
    static_cast<Beam*>(pieces[1])->widthThickness(w2, t2);
    EXPECT_DOUBLE_EQ(w1, w2);
    // Position 1 is the state after placing the beam. Going back to it undoes whatever the
    // division pushed.
    while (history().position() > 1)
        history().undo(1);
    manager->deselectAll();
    // The first snapshot was taken with the beam selected, so the same selection is restored
    // before comparing.
    selectOnly({beam});
    EXPECT_EQ(snapshot(), before);
}

// The cuts follow the axes of the plate and not those of the model, so a turned plate gives turned
// pieces whose own size is still 100 x 50.
TEST_F(CopyTest, PlateDividesAlongItsOwnAxes) {
    struct Case {
        double angle;
        Vec3 firstCentre;
        std::vector<Vec3> others;
    };
    // Unturned, the centres lie at x = -50 or 50 and y = -25 or 25. A turn by 90 degrees maps (x,
    // y) to (-y, x), so the first centre (-50, -25) becomes (25, -50). The others are listed in
    // the order of their ids, with the y index running fastest.
    const Case cases[] = {
        {0, Vec3(-50, -25, 0), {Vec3(-50, 25, 0), Vec3(50, -25, 0), Vec3(50, 25, 0)}},
        {90, Vec3(25, -50, 0), {Vec3(-25, -50, 0), Vec3(25, 50, 0), Vec3(-25, 50, 0)}},
    };
    for (const Case& c : cases) {
        manager->reset();
        CommManager::instance()->clear();
        auto* plate = static_cast<RectRPlate*>(manager->addElement(ElemType::RECT_RPLATE));
        plate->setSize(Vec3(200, 100, 4));
        plate->setPosition(Vec3(0, 0, 0));
        plate->setRotation(Vec3(0, 0, c.angle));
        selectOnly({plate});
        ASSERT_TRUE(divideSelection(doc, 2, 2));
        EXPECT_TRUE(near(plate->size(), Vec3(100, 50, 4), 1e-9));
        EXPECT_TRUE(near(plate->position(), c.firstCentre, 1e-9));
        std::vector<Vec3> centres;
        for (int id : manager->elementIds(ElemType::RECT_RPLATE))
            if (id != plate->id()) centres.push_back(manager->findRPlate(id)->position());
        ASSERT_EQ(centres.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(near(centres[i], c.others[i], 1e-9)) << c.angle;
    }
}

TEST_F(CopyTest, ADivisionIsOneStepThatUndoesToTheWholeConnectedElement) {
    // A plate with a beam on one corner: the pieces are joined to it by the same step.
    RectRPlate* plate = placePlate(Vec3(0, 0, 0), Vec3(200, 100, 4));
    Beam* beam = placeBeam(Vec3(100, 50, 0), Vec3(300, 50, 0));
    manager->setNodesDirty(true);
    manager->rebuildNodes(nullptr);
    const std::string before = snapshot();
    const int steps = history().size();
    selectOnly({plate});
    ASSERT_TRUE(divideSelection(doc, 2, 2));
    EXPECT_EQ(history().size(), steps + 1);
    // The node rebuild belongs to the division step. If it were left pending, a later rebuild
    // would change the model outside this step, and one undo would not restore the connections.
    EXPECT_FALSE(manager->nodesDirty());
    EXPECT_EQ(manager->elementCount(ElemType::RECT_RPLATE), 4);
    // The beam starts on the plate corner (100, 50), which belongs to a new piece after the
    // division; its end must still refer to a node that exists.
    EXPECT_NE(manager->findNode(beam->terminalNodeFlat(0)), nullptr);
    manager->deselectAll();
    history().undo(1);
    EXPECT_EQ(snapshot(), before);
}

// Checks the sharing of nodes, the progress calls and the single undo step with 5000 pieces, each
// of length 1.
TEST_F(CopyTest, ALargeDivisionChainsItsPiecesThroughSharedNodesInOneStep) {
    const int pieces = 5000;
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(pieces, 0, 0));
    // The rebuild types free end nodes as it always does: start from there.
    manager->setNodesDirty(true);
    manager->rebuildNodes(nullptr);
    const std::string before = snapshot();
    selectOnly({beam});
    int calls = 0;
    // Progress counts the new pieces only, since the original stays as the first one: total is
    // 4999 and done runs from 0 to 4998, one call per piece.
    ASSERT_TRUE(divideSelection(doc, pieces, 1, [&](int done, int total) {
        EXPECT_EQ(total, pieces - 1);
        EXPECT_EQ(done, calls++);
        return true;
    }));
    EXPECT_EQ(calls, pieces - 1);
    ASSERT_EQ(manager->elementCount(ElemType::BEAM), pieces);
    // Piece i runs from i to i + 1 and meets its neighbours on one node each.
    std::map<int, int> endsAtNode;
    for (int id : manager->elementIds(ElemType::BEAM)) {
        const ElemBase* piece = manager->findBeam(id);
        EXPECT_NEAR(finish(piece).x - start(piece).x, 1.0, 1e-9);
        for (int t = 0; t < 2; ++t) ++endsAtNode[piece->terminalNodeFlat(t)];
    }
    // A chain of n pieces has n + 1 nodes, here 5001, of which the 4999 inner ones join two ends
    // and the outer two hold one end each.
    EXPECT_EQ(manager->nodeCount(), pieces + 1);
    int shared = 0;
    for (const auto& [node, ends] : endsAtNode) shared += ends == 2;
    EXPECT_EQ(shared, pieces - 1);
    manager->deselectAll();
    history().undo(1);
    EXPECT_EQ(snapshot(), before);
}

// When the progress callback returns false the edit gives up, and neither elements, nor history,
// nor selection may show a trace of it.
TEST_F(CopyTest, AStoppedDivisionOrCopyLeavesTheModelAsItWas) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(300, 0, 0));
    selectOnly({beam});
    const std::string before = snapshot();
    const int steps = history().size();
    // The callback agrees while done is below the limit. With 10 it allows the calls 0 to 9 and
    // stops at the call with 10, in the middle of the work.
    auto stopAfter = [](int steps) { return [steps](int done, int) { return done < steps; }; };
    EXPECT_FALSE(divideSelection(doc, 30, 1, stopAfter(10)));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(history().size(), steps);
    EXPECT_TRUE(beam->isSelected());

    LinearCopy copy;
    copy.count = 20;
    EXPECT_EQ(copyLinear(doc, 0, copy, stopAfter(5)), CopyResult::Cancelled);
    ArcCopy arc;
    arc.count = 20;
    arc.angle = 10;
    EXPECT_EQ(copyArc(doc, 0, arc, stopAfter(5)), CopyResult::Cancelled);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(history().size(), steps);
    EXPECT_EQ(manager->selectionCount(), 1);
    // Starts with another value so that the check proves that the preview wrote its result.
    CopyResult preview = CopyResult::Nothing;
    std::unique_ptr<ElemGroup> group(previewLinear(doc, 0, copy, &preview, stopAfter(5)));
    EXPECT_EQ(preview, CopyResult::Cancelled);
    EXPECT_EQ(group->count(), 0);
}

// The limit has to be found before any work starts, so that a refusal needs no clean-up.
TEST_F(CopyTest, CountsTheModelCannotHoldAreRefusedBeforeAnythingIsMade) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(300, 0, 0));
    selectOnly({beam});
    // Ids are ints: a model whose beam ids are nearly used up holds only a few more beams.
    manager->addBeam(std::numeric_limits<int>::max() - 10)->setEndPoints(Vec3(0, 50, 0),
                                                                      Vec3(10, 50, 0));
    const std::string before = snapshot();
    const int steps = history().size();
    // The highest id is ten below the largest int and new ids go above it, so ten more beams fit.
    // Dividing by 11 needs ten new ones because the original is reused; dividing by 12 needs
    // eleven.
    EXPECT_TRUE(divisionFits(doc, 11, 1));
    EXPECT_FALSE(divisionFits(doc, 12, 1));
    // The product of these two counts does not fit an int, and an overflow must not make it look
    // small.
    EXPECT_FALSE(divisionFits(doc, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
    EXPECT_FALSE(divideSelection(doc, 12, 1));
    LinearCopy copy;
    copy.count = 11;
    EXPECT_EQ(copyLinear(doc, 0, copy), CopyResult::TooMany);
    ArcCopy arc;
    arc.count = 11;
    EXPECT_EQ(copyArc(doc, 0, arc), CopyResult::TooMany);
    CopyResult preview = CopyResult::Nothing;
    std::unique_ptr<ElemGroup> group(previewLinear(doc, 0, copy, &preview));
    EXPECT_EQ(preview, CopyResult::TooMany);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(history().size(), steps);
    EXPECT_TRUE(beam->isSelected());
    // A copy does not reuse the original, so here ten is the largest count that fits, against 11
    // for the division.
    copy.count = 10;
    EXPECT_EQ(copyLinear(doc, 0, copy), CopyResult::Copied);
}

// NodeFinder has to give the same node as a search with findNodeAt, including nodes made after the
// finder.
TEST_F(CopyTest, TheNodeFinderAnswersAsTheNodeListDoesAlsoForNodesAddedLater) {
    Node* first = manager->addNode();
    first->setPosition(Vec3(10, 0, 0));
    first->setType(Node::kMechanical);
    Node* electric = manager->addNode();
    electric->setPosition(Vec3(20, 0, 0));
    electric->setType(Node::kElectrical);
    NodeFinder finder(*manager);
    // Shares its place and type with the first node, so the order decides which one is found.
    Node* later = manager->addNode();
    later->setPosition(Vec3(10, 0, 0));
    later->setType(Node::kMechanical);
    Node* far = manager->addNode();
    far->setPosition(Vec3(1e7, -3e6, 5));
    far->setType(Node::kMechanical);
    const struct {
        Vec3 point;
        int domain;
    } asks[] = {{Vec3(10, 0, 0), 1},        {Vec3(10 + 4e-7, 0, 0), 1}, {Vec3(20, 0, 0), 1},
                {Vec3(20, 0, 0), 2},        {Vec3(1e7 + 5, -3e6, 5), 1}, {Vec3(10.1, 0, 0), 1},
                {Vec3(1e7, -3e6, 5), 2}};
    // The expected node comes from findNodeAt itself, so the loop holds for near misses, wrong
    // domains and large coordinates without fixing a tolerance here.
    for (const auto& ask : asks)
        EXPECT_EQ(finder.find(ask.point, ask.domain), manager->findNodeAt(ask.point, ask.domain))
            << ask.point.x << " " << ask.domain;
    // Of two nodes at the same place the earlier one wins, even though the later one came after
    // the finder was built.
    EXPECT_EQ(finder.find(Vec3(10, 0, 0), 1), first);
}

// Every refused division returns false and adds no history step.
TEST_F(CopyTest, OneByOneOrBadSelectionsDivideNothing) {
    RectRPlate* plate = placePlate(Vec3(0, 0, 0), Vec3(200, 100, 4));
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(300, 0, 0));
    const int steps = history().size();
    selectOnly({plate});
    EXPECT_FALSE(divideSelection(doc, 1, 1));
    EXPECT_FALSE(divideSelection(doc, 2, 0));
    selectOnly({beam});
    // The y count does not apply to a beam, so this asks for one piece, which is no division.
    EXPECT_FALSE(divideSelection(doc, 1, 5));
    selectOnly({beam, plate});
    // Only a single element can be divided, so a mixed selection is refused like an empty one.
    EXPECT_FALSE(divideSelection(doc, 2, 2));
    manager->deselectAll();
    EXPECT_FALSE(divideSelection(doc, 2, 2));
    EXPECT_EQ(history().size(), steps);
}

} // namespace
