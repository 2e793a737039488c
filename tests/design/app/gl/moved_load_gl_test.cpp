// A force put on a beam's tip stays on that tip when the structure is moved with the Select tool
// or turned, on the real main window with the OpenGL view under Xvfb: the shipped cantilever is
// dragged and turned with its anchor, run in tarnsim each time, and put back by Undo.

#include "design/app/app_fixture.h"
#include "design/app/cantilever_figures.h"
#include "design/app/view_canvas.h"
#include "design/elements/loads.h"
#include "design/model/elem_types.h"
#include "gl_view.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

// Two beams in a row from an anchor: force 0 on their joint, force 1 on the free tip, pointing
// along -y.
const char* const kTwoBeams =
    "** TYPE=TALV VER=2.0\n"
    "** <Node id=0 ntype=\"P\" pposi=\"0,0,0\"/>\n"
    "** <Node id=1 ntype=\"P\" pposi=\"100,0,0\"/>\n"
    "** <Node id=2 ntype=\"P\" pposi=\"200,0,0\"/>\n"
    "** <ElemGroup>\n"
    "**   <Anchor id=0 name=\"_Anchor0\" mcent=\"-10,0,0\" msize=\"20,40,10\" mrot=\"0,0,0\" "
    "pcent=\"-10,0,0\" psize=\"20,40,10\" advalid=0/>\n"
    "**   <Beam id=0 name=\"_Beam0\" mwidth=20 mposis=\"0,0,0\" mposie=\"100,0,0\" pwidth=\"20\" "
    "taper=\"0,0\" mat=\"PolySi\" pthick=\"2\" pposis=\"0,0,0\" pposie=\"100,0,0\" rotate=\"0\" "
    "type=1 gas=\"Air\" cnode=\"0,1\"/>\n"
    "**   <Beam id=1 name=\"_Beam1\" mwidth=20 mposis=\"100,0,0\" mposie=\"200,0,0\" "
    "pwidth=\"20\" taper=\"0,0\" mat=\"PolySi\" pthick=\"2\" pposis=\"100,0,0\" "
    "pposie=\"200,0,0\" rotate=\"0\" type=1 gas=\"Air\" cnode=\"1,2\"/>\n"
    "**   <Force id=0 name=\"_Force0\" mposis=\"100,0,0\" mdirec=\"0,0,-10\" type=0 "
    "dcmag=\"1e-06\" cnode=1/>\n"
    "**   <Force id=1 name=\"_Force1\" mposis=\"200,0,0\" mdirec=\"0,-10,0\" type=0 "
    "dcmag=\"1e-06\" cnode=2/>\n"
    "** </ElemGroup>\n"
    "** END\n";

using cantilever::tipReceptance;

Vec3 end(const ElemBase* e, int i) {
    Vec3 a, b;
    e->endPoints(a, b);
    return i == 0 ? a : b;
}

class MovedLoad : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        QFile::remove(path("material_db_def.xml"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_MATERIALS), path("material_db_def.xml")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), path("tarnsim")));
        ASSERT_TRUE(startKorvath(*app(), folder.path(), {}));
        MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, QStringLiteral("true"));
        view = shownView(frame());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->hasGlContext());
    }

    void open(const QString& file) {
        prompter.files = {file};
        frame()->OnFOpen();
        ASSERT_EQ(frame()->modelPath(), file);
        settle(100);
    }

    QPoint at(double u, double v) const { return widgetPoint(*view, u, v); }
    void click(double u, double v, Qt::KeyboardModifiers keys = {}) {
        if (keys & Qt::ControlModifier) QTest::keyPress(view, Qt::Key_Control);
        QTest::mouseClick(view, Qt::LeftButton, keys, at(u, v));
        if (keys & Qt::ControlModifier) QTest::keyRelease(view, Qt::Key_Control);
        settle();
    }
    void drag(double u1, double v1, double u2, double v2) {
        QTest::mousePress(view, Qt::LeftButton, {}, at(u1, v1));
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(view, at(u1 + (u2 - u1) * step / 5, v1 + (v2 - v1) * step / 5));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(u2, v2));
        settle();
    }

    const ElemBase* beam(int id = 0) const { return manager()->findElement(ElemType::BEAM, id); }
    const Force* force(int id = 0) const {
        return dynamic_cast<const Force*>(manager()->findForce(id));
    }

    // The force sits on the beam's second end at `tip`, on the same node, and the saved AC sweep
    // moves that node as the one-element closed form says.
    void expectTipLoadedAt(const Vec3& tip, const char* step) {
        SCOPED_TRACE(step);
        ASSERT_NE(beam(), nullptr);
        ASSERT_NE(force(), nullptr);
        EXPECT_TRUE(end(beam(), 1) == tip);
        EXPECT_TRUE(force()->applicationPoint() == tip);
        ASSERT_EQ(force()->terminalNodeFlat(0), beam()->terminalNodeFlat(1));
        frame()->OnAna();
        ASSERT_TRUE(waitForRun());
        ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
        prompter.boxes.clear();
        const auto f = rawValues(frame()->rawPath(), QStringLiteral("frequency"));
        const auto z = rawValues(frame()->rawPath(),
                                 QStringLiteral("Z(n%1)").arg(beam()->terminalNodeFlat(1)));
        ASSERT_EQ(f.size(), 281u);
        ASSERT_EQ(z.size(), f.size());
        for (size_t i = 0; i < z.size(); i += 20) {
            const double expected = -1e-6 * tipReceptance(2 * std::numbers::pi * f[i].real());
            EXPECT_NEAR(z[i].real(), expected, 1e-6 * std::fabs(expected)) << f[i].real();
        }
    }

    ViewCanvas* view = nullptr;
};

} // namespace

TEST_F(MovedLoad, a_tip_force_follows_the_cantilever_dragged_and_turned_with_its_anchor) {
    open(QStringLiteral(VELMORA_EXAMPLES "/cantilever.net"));
    const ElemBase* anchor = manager()->findElement(ElemType::ANCHOR, 0);
    ASSERT_NE(anchor, nullptr);

    // The beam, then the anchor with Ctrl: the force is not selected.
    click(100, 0);
    click(-15, 15, Qt::ControlModifier);
    ASSERT_TRUE(beam()->isSelected());
    ASSERT_TRUE(anchor->isSelected());
    ASSERT_FALSE(force()->isSelected());

    drag(100, 0, 100, 100);
    EXPECT_TRUE(end(beam(), 0) == Vec3(0, 100, 0));
    EXPECT_TRUE(anchor->position() == Vec3(-10, 100, 0));
    expectTipLoadedAt(Vec3(200, 100, 0), "dragged");

    // One Undo puts the structure and its force back.
    frame()->OnEUndo();
    EXPECT_TRUE(anchor->position() == Vec3(-10, 0, 0));
    expectTipLoadedAt(Vec3(200, 0, 0), "drag undone");

    // A quarter turn about the centre of the beam and anchor's common box.
    click(100, -150);
    click(100, 0);
    click(-15, 15, Qt::ControlModifier);
    ASSERT_TRUE(anchor->isSelected());
    ASSERT_FALSE(force()->isSelected());
    Vec3 low, high, lo, hi;
    beam()->boundingBox(low, high);
    anchor->boundingBox(lo, hi);
    const double cx = (std::min(low.x, lo.x) + std::max(high.x, hi.x)) / 2;
    const double cy = (std::min(low.y, lo.y) + std::max(high.y, hi.y)) / 2;
    frame()->OnERot90L();
    EXPECT_TRUE(end(beam(), 0) == Vec3(cx + cy, cy - cx, 0));
    expectTipLoadedAt(Vec3(cx + cy, cy - cx + 200, 0), "turned");
    EXPECT_NEAR(std::hypot(force()->direction().x, force()->direction().y), 0, 1e-9);

    frame()->OnEUndo();
    expectTipLoadedAt(Vec3(200, 0, 0), "turn undone");
}

TEST_F(MovedLoad, a_force_follows_only_a_node_that_moves_and_moves_once) {
    writeFile(path("two_beams.net"), kTwoBeams);
    open(path("two_beams.net"));
    ASSERT_NE(force(1), nullptr);
    const int joint = force(0)->terminalNodeFlat(0);
    ASSERT_EQ(joint, beam(0)->terminalNodeFlat(1));

    // The outer beam alone: the tip force goes along, the joint's force stays on the inner beam.
    click(150, 0);
    ASSERT_TRUE(beam(1)->isSelected());
    ASSERT_FALSE(beam(0)->isSelected());
    drag(150, 0, 150, 100);
    EXPECT_TRUE(end(beam(1), 1) == Vec3(200, 100, 0));
    EXPECT_TRUE(force(1)->applicationPoint() == Vec3(200, 100, 0));
    EXPECT_EQ(force(1)->terminalNodeFlat(0), beam(1)->terminalNodeFlat(1));
    EXPECT_TRUE(force(0)->applicationPoint() == Vec3(100, 0, 0));
    EXPECT_EQ(force(0)->terminalNodeFlat(0), beam(0)->terminalNodeFlat(1));
    frame()->OnEUndo();
    EXPECT_TRUE(force(1)->applicationPoint() == Vec3(200, 0, 0));
    EXPECT_EQ(force(1)->terminalNodeFlat(0), beam(1)->terminalNodeFlat(1));

    // The outer beam's free end dragged by its handle: the tip force stays on the end.
    click(150, 0);
    drag(200, 0, 250, 0);
    EXPECT_TRUE(end(beam(1), 1) == Vec3(250, 0, 0));
    EXPECT_TRUE(force(1)->applicationPoint() == Vec3(250, 0, 0));
    EXPECT_EQ(force(1)->terminalNodeFlat(0), beam(1)->terminalNodeFlat(1));
    frame()->OnEUndo();
    EXPECT_TRUE(force(1)->applicationPoint() == Vec3(200, 0, 0));

    // Everything in a band, forces too: each force moves by the drag once.
    drag(-60, -150, 260, 150);
    ASSERT_TRUE(force(0)->isSelected());
    ASSERT_TRUE(force(1)->isSelected());
    drag(50, 0, 50, 100);
    EXPECT_TRUE(end(beam(1), 1) == Vec3(200, 100, 0));
    EXPECT_TRUE(force(0)->applicationPoint() == Vec3(100, 100, 0));
    EXPECT_TRUE(force(1)->applicationPoint() == Vec3(200, 100, 0));
    EXPECT_EQ(force(1)->terminalNodeFlat(0), beam(1)->terminalNodeFlat(1));
    frame()->OnEUndo();

    // A quarter turn of the outer beam alone about its middle, (150, 0): the tip force turns
    // with the tip, from -y to +x; the joint's force stays.
    click(150, -150);
    click(150, 0);
    frame()->OnERot90L();
    EXPECT_TRUE(end(beam(1), 1) == Vec3(150, 50, 0));
    EXPECT_TRUE(force(1)->applicationPoint() == Vec3(150, 50, 0));
    EXPECT_TRUE(force(1)->direction() == Vec3(10, 0, 0));
    EXPECT_EQ(force(1)->terminalNodeFlat(0), beam(1)->terminalNodeFlat(1));
    EXPECT_TRUE(force(0)->applicationPoint() == Vec3(100, 0, 0));
    EXPECT_EQ(force(0)->terminalNodeFlat(0), beam(0)->terminalNodeFlat(1));
    frame()->OnEUndo();
    EXPECT_TRUE(force(1)->applicationPoint() == Vec3(200, 0, 0));
    EXPECT_TRUE(force(1)->direction() == Vec3(0, -10, 0));
    EXPECT_EQ(force(1)->terminalNodeFlat(0), beam(1)->terminalNodeFlat(1));
}
