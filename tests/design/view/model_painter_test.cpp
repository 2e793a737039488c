/*
 * Checks what the painter emits for elements, nodes and overlays by recording it instead of
 * drawing it. A test places elements through the fixture, builds a ModelPainter from a
 * RecordingSink and a PaintContext, calls a draw method or buildModel(), and then reads the
 * recorded shapes and labels by index, so the order of emission is part of what is checked.
 * Colours and visibility also depend on the shared MEnv settings and on the manager's selection
 * and working plane, which must be set before the draw call. Where a test draws twice it uses a
 * fresh sink or empties the old one, so that indices start at zero again.
 */
#include "design/view/model_painter.h"

#include "design/elements/loads.h"
#include "design/files/material_database.h"
#include "design/model/element_kind.h"
#include "design/view/draw_sink.h"

#include "view_fixture.h"

namespace {

// Compares exactly, without a tolerance, so it suits colours handed through unchanged. Channels
// computed from bytes are compared with EXPECT_NEAR instead.
bool sameColour(const RecordingSink::Colour& c, const Rgba& e) {
    return c.r == e.r && c.g == e.g && c.b == e.b && c.a == e.a;
}

class PainterTest : public ViewTest {
protected:
    // Takes the display mode at the time of the call, so a later change of frame.mode does not
    // reach a context already made. Pan (200, 150) puts the model origin in the middle of the 400
    // by 300 view. Tests that need a tool set hasTool and toolKind on the returned copy.
    PaintContext context() const {
        PaintContext c;
        c.manager = manager;
        c.displayMode = frame.mode;
        c.pan = Vec3(200, 150, 0);
        c.pixelWidth = 400;
        c.pixelHeight = 300;
        return c;
    }

    RecordingSink sink;
};

TEST(PainterRules, direction_angles_turn_x_onto_the_direction) {
    struct Case {
        Vec3 d;
        int plane;
        Vec3 angles;
    };
    // Angles are degrees about x, y and z. For (1, 0, 1), turning x by 315 about y gives (cos 315,
    // 0, -sin 315), which points along (1, 0, 1). A direction along z depends on the plane: plane
    // 0 gives no rotation, plane 2 gives 270 about y, and plane 1 adds 90 about z. The zero vector
    // gives zero angles.
    const Case cases[] = {
        {{1, 0, 0}, 0, {0, 0, 0}},    {{0, 1, 0}, 0, {0, 0, 90}},
        {{-1, 0, 0}, 0, {0, 0, 180}}, {{0, -1, 0}, 0, {0, 0, 270}},
        {{1, 0, 1}, 0, {0, 315, 0}},  {{0, 0, 1}, 0, {0, 0, 0}},
        {{0, 0, 1}, 2, {0, 270, 0}},  {{0, 0, 1}, 1, {0, 270, 90}},
        {{0, 0, -1}, 2, {0, 90, 0}},  {{0, 0, 0}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(ModelPainter::directionAngles(c.d, c.plane), c.angles, 1e-9))
            << c.d.x << "," << c.d.y << "," << c.d.z << " plane " << c.plane;
}

TEST(PainterRules, level_fade_of_blocks_lines_and_forces) {
    // Parts lying at level 0 keep the alpha passed in. Away from it the expected values have one
    // form, a quotient plus 0.2: 0.7 / 2 + 0.2 = 0.55 for the block here and 0.7 / 1 + 0.2 = 0.9
    // for the line below.
    EXPECT_DOUBLE_EQ(ModelPainter::fadeBlock(1, Vec3(0, 0, 20), Vec3(0, 0, 10), 2, 0, 10), 0.55);
    EXPECT_DOUBLE_EQ(ModelPainter::fadeBlock(1, Vec3(0, 0, 0), Vec3(0, 0, 10), 2, 0, 10), 1);
    EXPECT_DOUBLE_EQ(ModelPainter::fadeLine(1, Vec3(0, 0, 20), Vec3(5, 0, 20), 2, 0, 10), 0.9);
    EXPECT_DOUBLE_EQ(ModelPainter::fadeLine(1, Vec3(0, 0, 0), Vec3(5, 0, 0), 2, 0, 10), 1);
    EXPECT_DOUBLE_EQ(ModelPainter::fadeForce(1, Vec3(0, 0, 0), Vec3(5, 0, 0), 2, 0, 10), 1);
    // Tip 5 beyond the band alone: P = 5, alpha 0.7 / 0.5 + 0.2.
    EXPECT_DOUBLE_EQ(ModelPainter::fadeForce(1, Vec3(0, 0, 0), Vec3(0, 0, 20), 2, 0, 10), 1.6);
    EXPECT_EQ(ModelPainter::labelPixelSize(10, 1.5), 15);
    // The size is cut off, not rounded: 10 * 1.58 = 15.8 gives 15.
    EXPECT_EQ(ModelPainter::labelPixelSize(10, 1.58), 15);
}

TEST_F(PainterTest, palette_rows_wrap_every_13) {
    EXPECT_EQ(ModelPainter::paletteColor(13), ModelPainter::paletteColor(0));
    // 27 = 2 * 13 + 1, so it lands on row 1. Row 4, checked next, is the cyan that the wire test
    // expects for net index 4.
    EXPECT_EQ(ModelPainter::paletteColor(27), ModelPainter::paletteColor(1));
    const Rgba cyan = ModelPainter::paletteColor(4);
    EXPECT_EQ(cyan, (Rgba{0, 1, 1, 1}));
}

TEST_F(PainterTest, wire_box_edges_in_their_order) {
    ModelPainter(sink, context()).drawWireBox(Vec3(-1, -1, -1), Vec3(1, 1, 1));
    ASSERT_EQ(sink.shapes.size(), 1u);
    const auto& v = sink.shapes[0].vertices;
    // Twelve edges with two vertices each, sent as one shape of separate lines. No vertex is
    // shared between edges, so a pair starts at each even index.
    ASSERT_EQ(v.size(), 24u);
    EXPECT_TRUE(near(v[0], Vec3(-1, -1, -1)));
    EXPECT_TRUE(near(v[1], Vec3(1, -1, -1)));
    EXPECT_TRUE(near(v[22], Vec3(-1, 1, 1)));
    EXPECT_TRUE(near(v[23], Vec3(-1, -1, 1)));
}

TEST_F(PainterTest, plane_circle_starts_on_the_first_axis_of_the_plane) {
    manager->workingPlane().setPlane(2);
    ModelPainter(sink, context()).drawPlaneCircle(Vec3(1, 2, 3), 4);
    ASSERT_EQ(sink.shapes.size(), 1u);
    EXPECT_EQ(sink.shapes[0].vertices.size(), 48u);
    // The last of the 48 vertices lies one radius from the centre along z, 3 + 4 = 7, while y
    // keeps the centre's 2.
    EXPECT_TRUE(near(sink.shapes[0].vertices.back(), Vec3(1, 2, 7)));
}

TEST_F(PainterTest, capacitor_symbol_and_its_label) {
    ElemBase* cap = place(ElemType::CAP, Vec3(-10, -10, 0), Vec3(10, 10, 0));
    // Size and position are set outright, so the coordinates expected below do not depend on how
    // the placing box was turned into an element.
    cap->setSize(Vec3(20, 20, 10));
    cap->setPosition(Vec3(0, 0, 0));
    ModelPainter(sink, context()).drawCap(cap);
    ASSERT_GE(sink.shapes.size(), 4u);
    const auto& plate = sink.shapes[0];
    EXPECT_EQ(plate.lineWidth, 3);
    // The symbol is drawn on the top face, z = 10 / 2 = 5. Its two plates lie at y = -2 and y = 2
    // over the full width, and a lead runs from the upper plate to the edge at y = 10.
    EXPECT_TRUE(near(plate.vertices[0], Vec3(-10, -2, 5)));
    EXPECT_TRUE(near(plate.vertices[1], Vec3(10, -2, 5)));
    EXPECT_TRUE(near(sink.shapes[1].vertices[0], Vec3(-10, 2, 5)));
    EXPECT_TRUE(near(sink.shapes[2].vertices[0], Vec3(0, 2, 5)));
    EXPECT_TRUE(near(sink.shapes[2].vertices[1], Vec3(0, 10, 5)));
    ASSERT_EQ(sink.labels.size(), 1u);
    EXPECT_TRUE(near(sink.labels[0].at, Vec3(14, 0, 0)));

    // A quarter turn about z takes (x, y) to (-y, x). The label moves from (14, 0) to (0, 14) and
    // the first plate corner from (-10, -2) to (2, -10), so label and lines must turn together.
    cap->setRotation(Vec3(0, 0, 90));
    RecordingSink rotated;
    ModelPainter(rotated, context()).drawCap(cap);
    ASSERT_EQ(rotated.labels.size(), 1u);
    EXPECT_TRUE(near(rotated.labels[0].at, Vec3(0, 14, 0)));
    EXPECT_TRUE(near(rotated.shapes[0].vertices[0], Vec3(2, -10, 5), 1e-9));
}

TEST_F(PainterTest, symbol_terminal_discs_stay_within_a_quarter_of_the_symbol) {
    // A symbol placed at zoom 3.4 is 30 / 3.4 model units tall; the grid stays 10.
    struct Case {
        int type;
        double height;
    };
    const Case cases[] = {{ElemType::CAP, 30 / 3.4}, {ElemType::RES, 60 / 3.4},
                          {ElemType::VSRC, 60 / 3.4}, {ElemType::CAP, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ElemBase* symbol = place(c.type, Vec3(-5, -5, 0), Vec3(5, 5, 0));
        symbol->setSize(Vec3(c.height, c.height, 1));
        symbol->setPosition(Vec3(0, 0, 0));
        RecordingSink drawn;
        ModelPainter(drawn, context()).drawElement(symbol);
        // A quarter of the height, but at most 5, half the grid step. A height of 30 / 3.4 = 8.82
        // gives about 2.21 and 60 / 3.4 = 17.65 gives about 4.41, while 40 would give 10 and is
        // held at 5.
        const double limit = std::min(c.height / 4, 5.0);
        // The marks are the shapes around a terminal; the widest reaches the mark's radius.
        double widest = 0;
        for (const auto& shape : drawn.shapes)
            for (int k = 0; k < symbol->terminalCount(2); ++k) {
                // Distance in the plane from the terminal to the shape's farthest vertex. The z
                // part is left out, since a mark may be drawn at another height than the terminal.
                double reach = 0;
                for (const Vec3& v : shape.vertices) {
                    const Vec3 d = v - symbol->terminalPos(2, k);
                    reach = std::max(reach, std::hypot(d.x, d.y));
                }
                // Leads and plates reach much farther from a terminal than its mark and are
                // dropped here. The margin of 1.25 still lets in a mark that is somewhat too
                // large, so it shows up as a wrong widest value instead of being skipped. If no
                // mark is found, widest stays 0 and the check fails too.
                if (reach < 1.25 * limit) widest = std::max(widest, reach);
            }
        EXPECT_NEAR(widest, limit, 1e-9);
    }
}

TEST_F(PainterTest, force_arrow_head_stands_at_the_drawn_length) {
    ElemBase* e = place(ElemType::FORCE, Vec3(0, 0, 0), Vec3(10, 0, 0));
    ModelPainter(sink, context()).drawForce(e);
    ASSERT_EQ(sink.shapes.size(), 2u);
    EXPECT_EQ(sink.shapes[0].lineWidth, 3);
    // The shaft ends where the placed vector ends, at x = 10. The head is separate: its tip stands
    // at the drawn length of 50, and its base lies 25 behind the tip with a half width of 12.5.
    EXPECT_TRUE(near(sink.shapes[0].vertices[1], Vec3(10, 0, 0)));
    const auto& head = sink.shapes[1].vertices;
    // Four triangles of three vertices, the sides of a pyramid whose tip is the first vertex.
    ASSERT_EQ(head.size(), 12u);
    EXPECT_TRUE(near(head[0], Vec3(50, 0, 0), 1e-9));
    EXPECT_TRUE(near(head[1], Vec3(25, 0, 12.5), 1e-9));
    EXPECT_TRUE(near(head[2], Vec3(25, -12.5, 0), 1e-9));
}

TEST_F(PainterTest, selected_anchor_gets_red_corner_cubes) {
    ElemBase* anchor = place(ElemType::ANCHOR, Vec3(-50, -20, -10), Vec3(50, 20, 10));
    anchor->setSize(Vec3(100, 40, 20));
    anchor->setPosition(Vec3());
    manager->select(anchor);
    ModelPainter(sink, context()).drawAnchor(anchor);
    // Body (6 faces), wire box, 8 cubes of 6 faces.
    ASSERT_EQ(sink.shapes.size(), 6u + 1u + 48u);
    const Rgba red = ModelPainter::settingColour(MEnv::ANCHOR_SELECT_COLOR_R);
    EXPECT_TRUE(sameColour(sink.shapes[6].colour, red));
    const auto& firstCube = sink.shapes[7].vertices;
    EXPECT_TRUE(near(firstCube[0], Vec3(-50, -20, -10)));
    const auto& lastCubeTop = sink.shapes.back().vertices;
    EXPECT_TRUE(near(lastCubeTop[2], Vec3(50, 20, 10)));
    // The last cube's top runs from (40, 10) to the body's corner (50, 20), so a cube has an edge
    // of 10 and lies inside the body.
    EXPECT_TRUE(near(lastCubeTop[0], Vec3(40, 10, 10)));
}

namespace {
// An element of a kind without settings colours, drawn as a line along x by its kind's painter.
class Stroke : public ElemBase {
public:
    // The descriptor in the test carries this same number, which is how drawElement() gets from a
    // Stroke to paintStroke().
    static constexpr int kType = 60;
    Stroke() : ElemBase(kType, 0, 0, 0, 0, 0, 0) {}
    ElemBase* clone() const override { return new Stroke(*this); }
};

// Takes the colour in two steps: kindColour() picks the normal or selected colour of the
// descriptor, and lineColour() then applies the fading for a line from a to b. The line lies at z
// = 0, and the test expects the descriptor's colour to come through unaltered.
void paintStroke(ModelPainter& painter, ElemBase* e) {
    const Vec3 a(0, 0, 0), b(10, 0, 0);
    painter.setColour(painter.lineColour(ModelPainter::kindColour(e), a, b));
    painter.sink().begin(DrawSink::Lines);
    painter.sink().vertex(a);
    painter.sink().vertex(b);
    painter.sink().end();
}
} // namespace

// A kind's painter without settings keys draws in the colours its descriptor names.
TEST_F(PainterTest, a_kind_without_settings_colours_draws_in_its_descriptors) {
    ElementKind kind;
    kind.type = Stroke::kType;
    kind.paint = paintStroke;
    kind.colour = {0.1, 0.3, 0.8, 1};
    kind.selectedColour = {0.9, 0.5, 0, 1};
    // Registered for this test alone.
    struct Registered {
        explicit Registered(const ElementKind& k) { ok = registerElementKind(&k); }
        ~Registered() {
            clearElementKinds();
            installElementKinds();
        }
        bool ok;
    } registered(kind);
    ASSERT_TRUE(registered.ok);
    Stroke stroke;
    for (const int selected : {0, 1}) {
        stroke.setSelected(selected);
        RecordingSink drawn;
        ModelPainter(drawn, context()).drawElement(&stroke);
        ASSERT_EQ(drawn.shapes.size(), 1u);
        EXPECT_TRUE(
            sameColour(drawn.shapes[0].colour, selected ? kind.selectedColour : kind.colour))
            << selected;
    }
}

// While the pressure tool picks surfaces, a picked plate or beam is filled in its selection
// colour; elsewhere a selected one keeps its fill and gets only the outline.
TEST_F(PainterTest, surfaces_picked_for_a_pressure_are_filled_in_the_selection_colour) {
    ElemBase* plate = place(ElemType::RECT_RPLATE, Vec3(0, 0, 0), Vec3(40, 40, 0));
    ElemBase* beam = place(ElemType::BEAM, Vec3(50, 0, 0), Vec3(90, 0, 0));
    manager->select(plate);
    manager->select(beam);
    struct Case {
        bool pressureTool;
        int plateKey;
        int beamKey;
    };
    // Both elements stay selected in both rounds; only the active tool differs, so a change of
    // fill can come from nothing else.
    for (const Case& c : {Case{true, MEnv::PLATE_SELECT_COLOR_R, MEnv::BEAM_SELECT_COLOR_R},
                          Case{false, MEnv::PLATE_COLOR_R, MEnv::BEAM_BODY_COLOR_R}}) {
        PaintContext p = context();
        p.hasTool = true;
        p.toolKind = c.pressureTool ? ElemType::PRESSURE : ElemType::RECT_RPLATE;
        RecordingSink plateSink, beamSink;
        ModelPainter(plateSink, p).drawRectRPlate(plate);
        ModelPainter(beamSink, p).drawBeam(beam);
        ASSERT_FALSE(plateSink.shapes.empty());
        // At least two shapes are needed, because the beam's fill is read from index 1.
        ASSERT_GE(beamSink.shapes.size(), 2u);
        EXPECT_TRUE(sameColour(plateSink.shapes[0].colour, ModelPainter::settingColour(c.plateKey)))
            << c.pressureTool;
        // The beam's centre line first, then its body.
        EXPECT_TRUE(sameColour(beamSink.shapes[1].colour, ModelPainter::settingColour(c.beamKey)))
            << c.pressureTool;
    }
}

TEST_F(PainterTest, comb_fingers_interleave_and_the_second_comb_rises_by_its_offset) {
    ElemBase* comb = place(ElemType::COMB, Vec3(-20, -20, 0), Vec3(20, 20, 0));
    comb->setPosition(Vec3());
    comb->setRotation(Vec3());
    const double values[13] = {10, 3, 3, 2, 20, 5, 5, 2, 0, 4, 0, 30, 3};
    for (int i = 0; i < 13; ++i)
        comb->setParamValue(i, values[i], true);
    ModelPainter(sink, context()).drawComb(comb);
    // Three fingers and two fingers of six faces each, and the second base.
    ASSERT_EQ(sink.shapes.size(), 6u * 6u);
    // Finds the extent of one box from the vertices of its six faces, so the result does not
    // depend on the order of faces or corners. The start values lie outside any coordinate used
    // here.
    auto box = [this](int index, Vec3& lo, Vec3& hi) {
        lo = Vec3(1e9, 1e9, 1e9);
        hi = Vec3(-1e9, -1e9, -1e9);
        for (int f = 0; f < 6; ++f)
            for (const Vec3& v : sink.shapes[6 * index + f].vertices)
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], v[k]);
                    hi[k] = std::max(hi[k], v[k]);
                }
    };
    Vec3 lo, hi;
    box(0, lo, hi);
    EXPECT_TRUE(near(lo, Vec3(-15, -11, -2.5)));
    EXPECT_TRUE(near(hi, Vec3(5, -9, 2.5)));
    box(3, lo, hi);
    // The second comb's first finger spans x from -5 to 15 against -15 to 5 for the first comb, so
    // the two overlap by 10. Its z range is that of the first comb raised by 3, the last entry of
    // values: -2.5 + 3 = 0.5 and 2.5 + 3 = 5.5.
    EXPECT_TRUE(near(lo, Vec3(-5, 4, 0.5)));
    EXPECT_TRUE(near(hi, Vec3(15, 6, 5.5)));
    box(5, lo, hi);
    EXPECT_TRUE(near(lo, Vec3(15, -15, 0.5)));

    // With value 7 at zero the comb is no longer drawn finger by finger but as a figure of five
    // boxes.
    comb->setParamValue(7, 0, true);
    RecordingSink pictogram;
    ModelPainter(pictogram, context()).drawComb(comb);
    EXPECT_EQ(pictogram.shapes.size(), 5u * 6u);
}

TEST_F(PainterTest, laminated_beam_stacks_its_layers_with_layer_0_on_top) {
    ElemBase* beam = place(ElemType::LBEAM, Vec3(0, 0, 0), Vec3(100, 0, 0));
    // Fills up to two layers whatever number the new element starts with.
    while (beam->layerCount() < 2)
        beam->appendLayer(0, -1);
    MaterialDatabase* db = MaterialDatabase::instance();
    const int gold = db->addSolid(QStringLiteral("ViewTestGold"), 0);
    ASSERT_GE(gold, 0);
    db->solidById(gold)->setColor(0xff336699u);
    beam->setMaterial(0, gold);
    beam->setMaterial(1, -1);
    beam->setLayerThickness(0, 2.0);
    beam->setLayerThickness(1, 3.0);
    ModelPainter(sink, context()).drawLBeam(beam);
    // The database is shared by the whole process, so the material is removed as soon as the
    // drawing is recorded and before an assertion can end the test. It must still be there while
    // drawLBeam() looks up its colour.
    db->removeSolid(gold);
    ASSERT_EQ(sink.shapes.size(), 12u);
    // Gives the z extent of the six faces starting at index first, which is one layer.
    auto zRange = [this](int first, double& lo, double& hi) {
        lo = 1e9;
        hi = -1e9;
        for (int f = first; f < first + 6; ++f)
            for (const Vec3& v : sink.shapes[f].vertices) {
                lo = std::min(lo, v.z);
                hi = std::max(hi, v.z);
            }
    };
    double lo, hi;
    zRange(0, lo, hi);
    // The layers are 2 + 3 = 5 thick together and centred on z = 0, from -2.5 to 2.5. The lowest
    // is drawn first: layer 1 takes -2.5 to 0.5, and layer 0 takes the remaining 0.5 to 2.5.
    EXPECT_NEAR(lo, -2.5, 1e-9);
    EXPECT_NEAR(hi, 0.5, 1e-9);
    // Layer 1 has material -1, so it gets the translucent red used when there is no material to
    // supply a colour.
    EXPECT_TRUE(sameColour(sink.shapes[0].colour, Rgba{1, 0, 0, 0.7}));
    zRange(6, lo, hi);
    EXPECT_NEAR(lo, 0.5, 1e-9);
    EXPECT_NEAR(hi, 2.5, 1e-9);
    // The colour is packed with alpha in the top byte, then red, green and blue: 0xff336699 gives
    // red 0x33 / 255 = 0.2 and blue 0x99 / 255 = 0.6.
    EXPECT_NEAR(sink.shapes[6].colour.r, 0x33 / 255.0, 1e-12);
    EXPECT_NEAR(sink.shapes[6].colour.b, 0x99 / 255.0, 1e-12);
}

TEST_F(PainterTest, wire_takes_the_colour_of_its_net) {
    Node* a = node(Vec3(0, 0, 0), Node::kElectrical);
    Node* b = node(Vec3(10, 0, 0), Node::kElectrical);
    ElemBase* wire = manager->addElement(ElemType::WIRE);
    // The terminals are added only if the wire came without them; either way both ends are then
    // bound to their nodes by id.
    if (wire->terminalCount(2) < 2) {
        wire->addTerminal(2, a->id(), a->position());
        wire->addTerminal(2, b->id(), b->position());
    }
    wire->setTerminalNodeFlat(0, a->id());
    wire->setTerminalNodeFlat(1, b->id());
    ModelPainter(sink, context()).drawWire(wire);
    ASSERT_EQ(sink.shapes.size(), 1u);
    EXPECT_EQ(sink.shapes[0].lineWidth, 2);
    EXPECT_TRUE(sameColour(sink.shapes[0].colour,
                           ModelPainter::settingColour(MEnv::WIRE_COLOR_R)));
    // Until a net index is set the wire has the colour from the settings. Index 4 switches it to
    // palette row 4, cyan.
    elementClasses().setWireNetIndex(*wire, 4);
    RecordingSink numbered;
    ModelPainter(numbered, context()).drawWire(wire);
    EXPECT_TRUE(sameColour(numbered.shapes[0].colour, Rgba{0, 1, 1, 1}));
    MEnv::instance()->setInt(MEnv::WIRE_DRAW, 0);
    RecordingSink hidden;
    ModelPainter(hidden, context()).drawWire(wire);
    EXPECT_TRUE(hidden.shapes.empty());
}

TEST_F(PainterTest, terminal_marks_by_connection) {
    Node* lonely = node(Vec3(0, 0, 0));
    lonely->addConnection(ElemType::BEAM, 1);
    Node* shared = node(Vec3(20, 0, 0));
    shared->addConnection(ElemType::BEAM, 1);
    shared->addConnection(ElemType::BEAM, 2);
    ModelPainter painter(sink, context());
    painter.drawMechanicalTerminal(lonely->position(), lonely->id(), 0);
    // Six shapes make the filled mark and the seventh is its ring, hence the indices 0 and 6
    // below. A node with a single connection is white with a black ring.
    ASSERT_EQ(sink.shapes.size(), 7u);
    EXPECT_TRUE(sameColour(sink.shapes[0].colour, Rgba{1, 1, 1, 1}));
    EXPECT_TRUE(sameColour(sink.shapes[6].colour, Rgba{0, 0, 0, 1}));
    // The painter goes on writing to the same sink, so it is emptied to make the indices start at
    // 0 again.
    sink.shapes.clear();
    // Joined: black, ringed in white, so it shows on a black anchor too.
    painter.drawMechanicalTerminal(shared->position(), shared->id(), 0);
    ASSERT_EQ(sink.shapes.size(), 7u);
    EXPECT_TRUE(sameColour(sink.shapes[0].colour, Rgba{0, 0, 0, 1}));
    EXPECT_TRUE(sameColour(sink.shapes[6].colour, Rgba{1, 1, 1, 1}));
    sink.shapes.clear();
    painter.drawMechanicalTerminal(Vec3(0, 0, 30), lonely->id(), 1);
    // With the last argument 1 the mark is a fill alone, in faint red and without a ring, although
    // the same node gave seven shapes above.
    EXPECT_EQ(sink.shapes.size(), 6u);
    EXPECT_TRUE(sameColour(sink.shapes[0].colour, Rgba{1, 0, 0, 0.2}));
}

TEST_F(PainterTest, loads_show_only_in_the_load_mode_or_with_the_force_tool) {
    place(ElemType::FORCE, Vec3(0, 0, 0), Vec3(10, 0, 0));
    // Builds the whole model in a given mode and counts shapes made of triangles. An arrow
    // consists of a line shaft and one such head, so the count is the number of arrows drawn.
    auto forceShapes = [this](int mode, bool forceTool) {
        PaintContext c = context();
        c.displayMode = mode;
        c.hasTool = true;
        c.toolKind = forceTool ? ElemType::FORCE : 0;
        RecordingSink s;
        ModelPainter(s, c).buildModel();
        int arrows = 0;
        for (const auto& shape : s.shapes)
            arrows += shape.primitive == DrawSink::Triangles ? 1 : 0;
        return arrows;
    };
    EXPECT_EQ(forceShapes(0, false), 0);
    EXPECT_EQ(forceShapes(0, true), 1);
    EXPECT_EQ(forceShapes(5, false), 1);
}

TEST_F(PainterTest, node_view_disables_probing_of_anchored_nodes) {
    Node* free = node(Vec3(0, 0, 0));
    free->addConnection(ElemType::BEAM, 1);
    Node* fixed = node(Vec3(10, 0, 0));
    fixed->addConnection(ElemType::ANCHOR, 1);
    PaintContext c = context();
    c.displayMode = DisplayMode::NODES;
    // Building the node view also writes to the model: it sets whether each of these nodes may be
    // probed. The anchored one is switched off and gets no name, which leaves a single label.
    ModelPainter(sink, c).buildModel();
    EXPECT_EQ(free->probeEnabled(), 1);
    EXPECT_EQ(fixed->probeEnabled(), 0);
    ASSERT_EQ(sink.labels.size(), 1u);
    EXPECT_EQ(sink.labels[0].text, QString("n%1").arg(free->id()));
    // The name stands half a grid step of 10 to the right of and above its node.
    EXPECT_TRUE(near(sink.labels[0].at, Vec3(5, 5, 0)));
}

TEST_F(PainterTest, node_names_close_together_take_free_corners_and_never_overlap) {
    // A beam divided into pieces shorter than a name: nodes every 8 along x, the grid 10.
    std::vector<Node*> row;
    for (int i = 0; i < 12; ++i) {
        row.push_back(node(Vec3(8 * i, 0, 0)));
        row.back()->addConnection(ElemType::BEAM, i);
    }
    row[7]->setProbeEnabled(1);
    row[7]->setProbe(1);
    PaintContext c = context();
    c.displayMode = DisplayMode::NODES;
    MEnv::instance()->setInt(MEnv::NODEId_DRAW, 1);
    ModelPainter(sink, c).buildModel();
    ASSERT_FALSE(sink.labels.empty());
    // A name of two characters is about 11 wide and the nodes are 8 apart, so the names cannot all
    // fit. Those that find no free corner are left out, not drawn over others.
    EXPECT_LT(sink.labels.size(), row.size());
    // The probed node is named where a lone node would be: its upper right corner.
    EXPECT_EQ(sink.labels[0].text, QString("n%1").arg(row[7]->id()));
    EXPECT_TRUE(near(sink.labels[0].at, Vec3(8 * 7 + 5, 5, 0)));
    const double G = 10;
    for (size_t i = 0; i < sink.labels.size(); ++i)
        for (size_t j = i + 1; j < sink.labels.size(); ++j) {
            const auto& a = sink.labels[i];
            const auto& b = sink.labels[j];
            // Estimates a name's box as 0.55 of the grid step per character and 0.8 of it in
            // height: "n12" takes 16.5 by 8. Two boxes are apart if a gap separates them along x
            // or along y.
            const double wa = 0.55 * G * a.text.size(), wb = 0.55 * G * b.text.size();
            const bool apart = a.at.x + wa <= b.at.x || b.at.x + wb <= a.at.x ||
                               a.at.y + 0.8 * G <= b.at.y || b.at.y + 0.8 * G <= a.at.y;
            EXPECT_TRUE(apart) << a.text.toStdString() << " meets " << b.text.toStdString();
        }
}

TEST_F(PainterTest, overlay_box_in_the_yz_plane_lies_at_the_plane_offset) {
    manager->workingPlane().setPlane(1);
    manager->workingPlane().setOffset(7);
    ModelPainter(sink, context()).overlayBox(Vec3(7, 1, 2), Vec3(7, 5, 7));
    ASSERT_EQ(sink.shapes.size(), 1u);
    const auto& v = sink.shapes[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(sink.shapes[0].inverted);
    // The corners go round the rectangle in y and z, while x stays at the plane's offset of 7.
    EXPECT_TRUE(near(v[0], Vec3(7, 1, 2)));
    EXPECT_TRUE(near(v[1], Vec3(7, 5, 2)));
    EXPECT_TRUE(near(v[2], Vec3(7, 5, 7)));
}

TEST_F(PainterTest, arrow_band_has_a_shaft_and_two_head_strokes) {
    ModelPainter(sink, context()).overlayArrow(0, 0, 30, 0);
    ASSERT_EQ(sink.shapes.size(), 1u);
    const auto& v = sink.shapes[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_TRUE(near(v[1], Vec3(30, 0, 0)));
    // The head strokes are 10 long and slant back at 45 degrees, so each component is 10 * cos 45,
    // about 7.07. From the tip at x = 30 they end near 22.93.
    const double h = 10 * std::cos(std::acos(-1.0) / 4);
    EXPECT_TRUE(near(v[3], Vec3(30 - h, -h, 0), 1e-5));
    EXPECT_TRUE(near(v[5], Vec3(30 - h, h, 0), 1e-5));
    RecordingSink empty;
    ModelPainter(empty, context()).overlayArrow(3, 3, 3, 3);
    // An arrow without length has no direction, yet it must still yield its three strokes of two
    // vertices.
    EXPECT_EQ(empty.shapes[0].vertices.size(), 6u);
}

} // namespace
