/*
 * Turns the elements, nodes and loads of a model into draw calls on a DrawSink. buildModel runs
 * the passes for the current display mode in a fixed order and hands elements to drawElement,
 * which finds the paint function of the element's kind. Shapes are emitted in the element's own
 * coordinates between placement and a matching popMatrix; labels and terminal marks use model
 * coordinates and so stay outside that pair. The paint context supplies the manager, display mode,
 * active tool, pan and zoom, while colours and sizes are read from MEnv as drawing goes on. Grid,
 * axes, projection and rubber bands have entry points of their own.
 */
#include "design/view/model_painter.h"

#include "design/elements/beam.h"
#include "design/elements/circ_frame.h"
#include "design/elements/circuit_elements.h"
#include "design/elements/comb.h"
#include "design/elements/gap.h"
#include "design/elements/lbeam.h"
#include "design/elements/loads.h"
#include "design/elements/macromodel.h"
#include "design/elements/presistor.h"
#include "design/elements/rect_frame.h"
#include "design/elements/subcircuit.h"
#include "design/elements/vsrc.h"
#include "design/files/material_database.h"
#include "design/model/box_grid.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/enum_names.h"
#include "design/model/geometry.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
const double kPi = std::acos(-1.0);

double setting(int key) { return MEnv::instance()->getDouble(key); }
int intSetting(int key) { return MEnv::instance()->getInt(key); }

// Indexed by Source::sourceType(), so the order of the names is part of the contract. drawVsrc
// tests the index against a literal 8, which has to change together with the length of this table.
const char* const kWaveformNames[] = {"DC", "AC", "SIN", "PULSE", "PWL", "SFFM", "EXP", "FORMULA"};
} // namespace

ModelPainter::ModelPainter(DrawSink& sink, const PaintContext& context)
    : m_sink(sink), m_context(context) {}

// Relies on each colour taking four consecutive MEnv keys in the order red, green, blue, alpha;
// the caller passes the first one. Inserting a key inside such a group would shift the channels.
Rgba ModelPainter::settingColour(int redKey) {
    return {setting(redKey), setting(redKey + 1), setting(redKey + 2), setting(redKey + 3)};
}

// Wraps around after 13 colours of four keys each: index 15 becomes 2 and reads the group that
// starts 8 keys after the first. A negative index would stay negative under % and point before the
// palette, so callers test or normalise it first.
Rgba ModelPainter::paletteColor(int index) {
    return settingColour(MEnv::COLOR_PALLET_0_R + 4 * (index % 13));
}

// Gives the angles in degrees that turn the local x axis onto d when placement applies them, y
// before z; x stays 0. The y angle is the negated elevation because a positive turn about y takes
// +x towards -z. For d = (1, 0, 1) the result is z = 0 and y = 315. A zero vector gives no
// rotation.
Vec3 ModelPainter::directionAngles(const Vec3& d, int plane) {
    const double eps = 1e-12;
    auto zero = [eps](double v) { return std::fabs(v) < eps; };
    Vec3 result;
    if (zero(d.length())) return result;
    // A vector along z has no heading in the xy plane, so the division and the heading below
    // cannot serve it. The working plane then decides how the body is turned about its own length.
    if (zero(d.x) && zero(d.y) && !zero(d.z)) {
        if (plane == 1) {
            result.z = 90.0;
            result.y = d.z > 0 ? 270.0 : 90.0;
        } else if (plane == 2) {
            result.y = d.z > 0 ? 270.0 : 90.0;
        }
        return result;
    }
    if (zero(d.x)) {
        result.z = d.y > 0 ? 90.0 : 270.0;
    } else {
        // atan covers just the right half-plane, so a negative x adds half a turn and a negative
        // result a full one, which keeps the heading in 0 to 360. For d = (-1, 1, 0), atan gives
        // -45 and the result is 135; for (1, -1, 0) it is 315.
        result.z = std::atan(d.y / d.x) * 180.0 / kPi;
        if (d.x < 0) result.z += 180.0;
        if (result.z < 0) result.z += 360.0;
    }
    const double rho = std::sqrt(d.x * d.x + d.y * d.y);
    if (zero(rho)) {
        result.y = d.z > 0 ? 270.0 : 90.0;
    } else {
        result.y = -std::atan(d.z / rho) * 180.0 / kPi;
        if (result.y < 0) result.y += 360.0;
    }
    return result;
}

// Measures the space along axis n between the block and the level band, that is the centre
// distance less half of both thicknesses. A block that touches the band keeps its alpha. With p =
// 40, s = 4, c = 0 and t = 6 the space is 35, P is 7, and the alpha becomes 0.1a + 0.2a = 0.3a.
// Far blocks approach 0.2a and so never vanish completely.
double ModelPainter::fadeBlock(double a, const Vec3& p, const Vec3& s, int n, double c, double t) {
    const double P = (std::fabs(p[n] - c) - (t + s[n]) / 2) / 5;
    return P > 0 ? a * 0.7 / P + a * 0.2 : a;
}

// Both ends have to pass the distance test before the line fades; if one fails, the line keeps its
// full alpha. The amount then comes from the midpoint, so the whole line gets one alpha.
double ModelPainter::fadeLine(double a, const Vec3& e1, const Vec3& e2, int n, double c,
                              double t) {
    const double d1 = std::fabs(e1[n] - c) - (t + e1[n]) / 2;
    const double d2 = std::fabs(e2[n] - c) - (t + e2[n]) / 2;
    if (!(d1 > 0 && d2 > 0)) return a;
    const double m = (e1[n] + e2[n]) / 2;
    const double P = (std::fabs(m - c) - (t + m) / 2) / 5;
    // Ends on opposite sides of the band can leave the midpoint inside it: keep the full alpha.
    return P > 0 ? a * 0.7 / P + a * 0.2 : a;
}

// Differs from fadeLine in that one distant end is enough to fade the arrow. With both ends out,
// the midpoint sets the distance, otherwise the end that is out does. The divisor is 10 instead of
// 5, so a force fades more slowly: a distance of 35 gives 0.7a / 3.5 + 0.2a = 0.4a.
double ModelPainter::fadeForce(double a, const Vec3& e1, const Vec3& e2, int n, double c,
                               double t) {
    const double d1 = std::fabs(e1[n] - c) - (t + e1[n]) / 2;
    const double d2 = std::fabs(e2[n] - c) - (t + e2[n]) / 2;
    double P;
    if (d1 > 0) {
        const double m = (e1[n] + e2[n]) / 2;
        P = d2 > 0 ? std::fabs(m - c) - (t + m) / 2 : d1;
    } else if (d2 > 0) {
        P = d2;
    } else {
        return a;
    }
    return P > 0 ? a * 0.7 / (P / 10) + a * 0.2 : a;
}

// Ties the text to the grid, so labels grow and shrink with the zoom. The product is cut, not
// rounded: a grid size of 5 at zoom 2.3 gives 11 pixels.
int ModelPainter::labelPixelSize(double gridSize, double zoom) {
    return static_cast<int>(gridSize * zoom);
}

// Falls back to plane 0 without a manager, so the drawing helpers also work with an empty context.
int ModelPainter::plane() const {
    return m_context.manager ? m_context.manager->workingPlane().planeIndex() : 0;
}

double ModelPainter::gridSize() const { return setting(MEnv::G_GRId_SIZE); }

// Delivers what the fade functions need: the axis normal to the working plane, and the centre and
// thickness of the level grid along it. Without a manager the band is a sheet of no thickness at
// 0.
void ModelPainter::levelBand(int& n, double& c, double& t) const {
    n = planeNormalAxis(plane());
    c = 0.0;
    t = 0.0;
    if (!m_context.manager) return;
    c = m_context.manager->levelGrid().centre(-1);
    t = m_context.manager->levelGrid().thickness(-1);
}

// --- Primitives ---

namespace {
// Corners 0 to 3 go round the rectangle at a.z, and 4 to 7 repeat them at b.z, so corner k + 4
// lies opposite corner k along z. The face and edge tables below depend on this numbering.
void boxCorners(const Vec3& a, const Vec3& b, Vec3 c[8]) {
    c[0] = Vec3(a.x, a.y, a.z);
    c[1] = Vec3(b.x, a.y, a.z);
    c[2] = Vec3(b.x, b.y, a.z);
    c[3] = Vec3(a.x, b.y, a.z);
    c[4] = Vec3(a.x, a.y, b.z);
    c[5] = Vec3(b.x, a.y, b.z);
    c[6] = Vec3(b.x, b.y, b.z);
    c[7] = Vec3(a.x, b.y, b.z);
}
} // namespace

void ModelPainter::drawSolidBox(const Vec3& a, const Vec3& b) {
    Vec3 c[8];
    boxCorners(a, b, c);
    // Each face is listed counter-clockwise as seen from outside, provided a is the lower corner
    // on all three axes. Swapping a and b on one axis turns the faces inside out.
    static const int faces[6][4] = {{0, 3, 2, 1}, {0, 4, 7, 3}, {0, 1, 5, 4},
                                    {1, 2, 6, 5}, {2, 3, 7, 6}, {4, 5, 6, 7}};
    for (const auto& f : faces) {
        m_sink.begin(DrawSink::Quads);
        for (int k : f)
            m_sink.vertex(c[k]);
        m_sink.end();
    }
}

void ModelPainter::drawWireBox(const Vec3& a, const Vec3& b) {
    Vec3 c[8];
    boxCorners(a, b, c);
    drawBoxEdges(c);
}

// Takes eight corners rather than two points, so the box need not be parallel to the axes; the
// corners must follow the numbering of boxCorners.
void ModelPainter::drawBoxEdges(const Vec3 c[8]) {
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5},
                                     {2, 6}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
    m_sink.begin(DrawSink::Lines);
    for (const auto& e : edges) {
        m_sink.vertex(c[e[0]]);
        m_sink.vertex(c[e[1]]);
    }
    m_sink.end();
}

// Emits the faces at b.z, b.x and a.y and leaves the other three sides open, so one can look into
// the body. Gaps above level 2 use it.
void ModelPainter::drawThreeFaceBox(const Vec3& a, const Vec3& b) {
    const Vec3 quads[3][4] = {
        {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}},
        {{b.x, a.y, a.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}},
        {{a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}};
    for (const auto& q : quads) {
        m_sink.begin(DrawSink::Quads);
        for (const Vec3& v : q)
            m_sink.vertex(v);
        m_sink.end();
    }
}

namespace {
// Gives point i of 24 on a circle parallel to the working plane, 15 degrees apart. The coordinate
// normal to the plane stays that of the centre. In plane 0, i = 6 is 90 degrees, which gives (x, y
// + r). An unknown plane index returns false, and the callers then draw nothing.
bool planeCirclePoint(int plane, const Vec3& centre, double r, int i, Vec3& p) {
    const double phi = i * 2 * kPi / 24;
    p = centre;
    switch (plane) {
    case 0:
        p.x = centre.x + r * std::cos(phi);
        p.y = centre.y + r * std::sin(phi);
        return true;
    case 1:
        p.y = centre.y + r * std::cos(phi);
        p.z = centre.z + r * std::sin(phi);
        return true;
    case 2:
        p.z = centre.z + r * std::cos(phi);
        p.x = centre.x + r * std::sin(phi);
        return true;
    default:
        return false;
    }
}
} // namespace

void ModelPainter::drawPlaneDisc(const Vec3& centre, double r) {
    Vec3 p;
    // Tried once before begin, so that an unknown plane leaves no primitive opened without
    // vertices.
    if (!planeCirclePoint(plane(), centre, r, 0, p)) return;
    m_sink.begin(DrawSink::Polygon);
    for (int i = 0; i < 24; ++i) {
        planeCirclePoint(plane(), centre, r, i, p);
        m_sink.vertex(p);
    }
    m_sink.end();
}

// Computes all points first and opens the primitive afterwards, for the same reason as
// drawPlaneDisc. The loop gives 23 segments and the pair after it the closing one, since separate
// lines do not close by themselves.
void ModelPainter::drawPlaneCircle(const Vec3& centre, double r) {
    Vec3 v[24];
    for (int i = 0; i < 24; ++i)
        if (!planeCirclePoint(plane(), centre, r, i, v[i])) return;
    m_sink.begin(DrawSink::Lines);
    for (int i = 1; i < 24; ++i) {
        m_sink.vertex(v[i - 1]);
        m_sink.vertex(v[i]);
    }
    m_sink.vertex(v[23]);
    m_sink.vertex(v[0]);
    m_sink.end();
}

// Lies parallel to the xy plane of the current transform, whatever the working plane is. j runs up
// to and including n, because a line strip closes just when its first point is repeated. n must be
// positive.
void ModelPainter::drawCircleXY(const Vec3& c, double r, int n) {
    m_sink.begin(DrawSink::LineStrip);
    for (int j = 0; j <= n; ++j) {
        const double psi = j * 2 * kPi / n;
        m_sink.vertex(Vec3(c.x + r * std::cos(psi), c.y + r * std::sin(psi), c.z));
    }
    m_sink.end();
}

namespace {
// Fills n + 1 points round the origin; the last one falls on the first again, up to rounding, so
// that strips and fans built from them close. n must be positive, as it divides the full turn.
void rim(double r, int n, std::vector<double>& xs, std::vector<double>& ys) {
    xs.resize(n + 1);
    ys.resize(n + 1);
    for (int j = 0; j <= n; ++j) {
        const double psi = j * (2 * kPi / n);
        xs[j] = r * std::cos(psi);
        ys[j] = r * std::sin(psi);
    }
}
} // namespace

// c is the middle of the body, so the caps lie at c.z + h/2 and c.z - h/2. The fans start at the
// cap centre and the wall strip pairs a lower with an upper rim point; all three need the repeated
// last point of rim to close.
void ModelPainter::drawSolidCylinder(const Vec3& c, double r, double h, int n) {
    std::vector<double> xs, ys;
    rim(r, n, xs, ys);
    for (double z : {c.z + h / 2, c.z - h / 2}) {
        m_sink.begin(DrawSink::TriangleFan);
        m_sink.vertex(Vec3(c.x, c.y, z));
        for (int j = 0; j <= n; ++j)
            m_sink.vertex(Vec3(c.x + xs[j], c.y + ys[j], z));
        m_sink.end();
    }
    m_sink.begin(DrawSink::QuadStrip);
    for (int j = 0; j <= n; ++j) {
        m_sink.vertex(Vec3(c.x + xs[j], c.y + ys[j], c.z - h / 2));
        m_sink.vertex(Vec3(c.x + xs[j], c.y + ys[j], c.z + h / 2));
    }
    m_sink.end();
}

void ModelPainter::drawCylinderOutline(const Vec3& c, double r, double h, int n) {
    std::vector<double> xs, ys;
    rim(r, n, xs, ys);
    for (double z : {c.z + h / 2, c.z - h / 2}) {
        m_sink.begin(DrawSink::LineStrip);
        for (int j = 0; j <= n; ++j)
            m_sink.vertex(Vec3(c.x + xs[j], c.y + ys[j], z));
        m_sink.end();
    }
}

// Builds the ring from four closed strips: top, bottom, outer wall and inner wall. Both rims use
// the same n, so point j of the inner rim lies on the same radius as point j of the outer one and
// the strips do not twist.
void ModelPainter::drawSolidRing(const Vec3& c, double ro, double ri, double h, int n) {
    std::vector<double> xo, yo, xi, yi;
    rim(ro, n, xo, yo);
    rim(ri, n, xi, yi);
    const double top = c.z + h / 2, bottom = c.z - h / 2;
    auto at = [&c](double x, double y, double z) { return Vec3(c.x + x, c.y + y, z); };
    m_sink.begin(DrawSink::QuadStrip);
    for (int j = 0; j <= n; ++j) {
        m_sink.vertex(at(xi[j], yi[j], top));
        m_sink.vertex(at(xo[j], yo[j], top));
    }
    m_sink.end();
    m_sink.begin(DrawSink::QuadStrip);
    // Runs backwards so that the bottom strip winds the other way and faces down while the top
    // faces up. The two walls below get the same effect by swapping top and bottom within each
    // pair.
    for (int j = n; j >= 0; --j) {
        m_sink.vertex(at(xi[j], yi[j], bottom));
        m_sink.vertex(at(xo[j], yo[j], bottom));
    }
    m_sink.end();
    m_sink.begin(DrawSink::QuadStrip);
    for (int j = 0; j <= n; ++j) {
        m_sink.vertex(at(xo[j], yo[j], top));
        m_sink.vertex(at(xo[j], yo[j], bottom));
    }
    m_sink.end();
    m_sink.begin(DrawSink::QuadStrip);
    for (int j = 0; j <= n; ++j) {
        m_sink.vertex(at(xi[j], yi[j], bottom));
        m_sink.vertex(at(xi[j], yi[j], top));
    }
    m_sink.end();
}

void ModelPainter::drawRingOutline(const Vec3& c, double ro, double ri, double h, int n) {
    std::vector<double> xo, yo, xi, yi;
    rim(ro, n, xo, yo);
    rim(ri, n, xi, yi);
    const double zs[2] = {c.z + h / 2, c.z - h / 2};
    for (int ring = 0; ring < 2; ++ring) {
        const std::vector<double>& xs = ring == 0 ? xo : xi;
        const std::vector<double>& ys = ring == 0 ? yo : yi;
        for (double z : zs) {
            m_sink.begin(DrawSink::LineStrip);
            for (int j = 0; j <= n; ++j)
                m_sink.vertex(Vec3(c.x + xs[j], c.y + ys[j], z));
            m_sink.end();
        }
    }
}

// Opens an element's local frame: origin at p, axes turned by r in degrees. It pushes one matrix,
// also on the early return for a zero rotation, so each call needs exactly one popMatrix from the
// caller.
void ModelPainter::placement(const Vec3& p, const Vec3& r) {
    m_sink.pushMatrix();
    m_sink.translate(p);
    if (r.x == 0.0 && r.y == 0.0 && r.z == 0.0) return;
    // Rotations about the fixed model axes, x first: issued in reverse order about the axes as
    // the earlier rotations have turned them.
    Vec3 yAxis(0, 1, 0);
    // A rotation added to the matrix acts in the frame already turned, so the fixed y and z axes
    // are first taken back through the earlier rotations. z is turned back about y before x, the
    // reverse of the order of application. For r = (90, 0, 90), z becomes (0, 1, 0): the sink
    // turns 90 degrees about x, then 90 about that axis, and the local x axis ends up along the
    // model's y.
    rotateAboutX(-r.x, yAxis);
    Vec3 zAxis(0, 0, 1);
    rotateAboutY(-r.y, zAxis);
    rotateAboutX(-r.x, zAxis);
    if (r.x != 0.0) m_sink.rotate(r.x, Vec3(1, 0, 0));
    if (r.y != 0.0) m_sink.rotate(r.y, yAxis);
    if (r.z != 0.0) m_sink.rotate(r.z, zAxis);
}

// The position goes to the sink as model coordinates. Callers that are inside a placement
// therefore pop it before they come here.
void ModelPainter::label(const Vec3& at, const QString& text) {
    m_sink.text(at, text, labelPixelSize(gridSize(), m_context.zoom.x));
}

// Shifts p along the two axes of the current working plane, so an offset for a label looks the
// same in each of the three planes.
void ModelPainter::inPlane(Vec3& p, double du, double dv) const {
    p[planeAxis1(plane())] += du;
    p[planeAxis2(plane())] += dv;
}

// --- Block-shaped elements ---

Rgba ModelPainter::blockColour(ElemBase* e, int redKey) {
    return blockColour(e, settingColour(redKey));
}

// Scales the alpha alone by the distance from the current level; the colour itself stays. Position
// and extent along the normal axis are taken from the element without regard to its rotation.
Rgba ModelPainter::blockColour(ElemBase* e, Rgba c) {
    int n;
    double centre, thickness;
    levelBand(n, centre, thickness);
    c.a = fadeBlock(c.a, e->position(), e->size(), n, centre, thickness);
    return c;
}

Rgba ModelPainter::lineColour(int redKey, const Vec3& e1, const Vec3& e2) const {
    return lineColour(settingColour(redKey), e1, e2);
}

Rgba ModelPainter::lineColour(Rgba c, const Vec3& e1, const Vec3& e2) const {
    int n;
    double centre, thickness;
    levelBand(n, centre, thickness);
    c.a = fadeLine(c.a, e1, e2, n, centre, thickness);
    return c;
}

// Takes the colour from the table of kinds and does not fade it with the level, unlike blockColour
// and lineColour.
Rgba ModelPainter::kindColour(const ElemBase* e) {
    const ElementKind& kind = kindOf(e->type());
    return e->isSelected() ? kind.selectedColour : kind.colour;
}

// True just while the pressure tool is active, when a selected element is a surface picked for the
// load. In that state the fill takes the selection colour and not only the outline.
bool ModelPainter::pickedSurface(const ElemBase* e) const {
    return m_context.hasTool && m_context.toolKind == ElemType::PRESSURE && e->isSelected();
}

namespace {
// Chooses the body shape in blockElement. The enum is local to this file, so the method receives
// it as an int.
enum BlockKind { kAnchorBody, kPlateBody, kFrameBody, kCircBody, kRingBody, kGapBody, kMacroBody };
}

// Common path of the box-like elements: fill, selection outline, then terminal names for a
// macromodel. The two keys are the red keys of the normal and the selection colour. The fill fades
// with the level, while the selection outline is drawn at its configured alpha, so a selected
// element on a distant level still shows.
void ModelPainter::blockElement(ElemBase* e, int colourKey, int selectKey, int kind) {
    const bool selected = e->isSelected() != 0;
    // The fill shows the selection where the outline alone says too little: a gap, and the
    // plates picked for a pressure.
    const bool plate =
        kind == kPlateBody || kind == kFrameBody || kind == kCircBody || kind == kRingBody;
    const bool filled = (kind == kGapBody && selected) || (plate && pickedSurface(e));
    const Rgba body = blockColour(e, filled ? selectKey : colourKey);
    setColour(body);
    const Vec3 p = e->position(), s = e->size();
    // The local origin is the centre of the element, hence the corners at minus and plus half the
    // size.
    const Vec3 l = s * -0.5, m = s * 0.5;
    placement(p, e->rotation());
    switch (kind) {
    case kAnchorBody:
    case kPlateBody:
        drawSolidBox(l, m);
        break;
    case kFrameBody: {
        const double X = s.x / 2, Y = s.y / 2, Z = s.z / 2;
        const double x = e->paramValue(RectFrame::kLI) / 2, y = e->paramValue(RectFrame::kWI) / 2;
        // The top and bottom are strips between the outer and the inner rectangle. Five pairs are
        // listed for four corners, as the first has to come again to close the strip.
        for (double z : {Z, -Z}) {
            m_sink.begin(DrawSink::QuadStrip);
            const double pts[5][4] = {
                {-X, -Y, -x, -y}, {X, -Y, x, -y}, {X, Y, x, y}, {-X, Y, -x, y}, {-X, -Y, -x, -y}};
            for (const auto& q : pts) {
                m_sink.vertex(Vec3(q[0], q[1], z));
                m_sink.vertex(Vec3(q[2], q[3], z));
            }
            m_sink.end();
        }
        m_sink.begin(DrawSink::Quads);
        const double walls[4][4] = {{-X, -Y, X, -Y}, {X, -Y, X, Y}, {X, Y, -X, Y}, {-X, Y, -X, -Y}};
        for (const auto& w : walls) {
            m_sink.vertex(Vec3(w[0], w[1], -Z));
            m_sink.vertex(Vec3(w[2], w[3], -Z));
            m_sink.vertex(Vec3(w[2], w[3], Z));
            m_sink.vertex(Vec3(w[0], w[1], Z));
        }
        m_sink.end();
        break;
    }
    case kCircBody:
        // The size along x serves as the diameter; s.y is not used. The circle is approximated by
        // 360 segments, here and in the outline, so both run through the same points.
        drawSolidCylinder(Vec3(), s.x / 2, s.z, 360);
        break;
    case kRingBody:
        drawSolidRing(Vec3(), e->paramValue(CircFrame::kRO), e->paramValue(CircFrame::kRI),
                      e->paramValue(CircFrame::kT), 360);
        break;
    case kGapBody: {
        const Gap* gap = dynamic_cast<const Gap*>(e);
        // Up to level 2 the gap is a flat rectangle at mid-height with its two edges along y drawn
        // as lines. Higher levels get the open three-face box. An element that is not a Gap also
        // falls to the flat form.
        if (gap && gap->level() > 2) {
            drawThreeFaceBox(l, m);
        } else {
            const double hx = s.x / 2, hy = s.y / 2;
            m_sink.begin(DrawSink::Quads);
            m_sink.vertex(Vec3(-hx, -hy, 0));
            m_sink.vertex(Vec3(hx, -hy, 0));
            m_sink.vertex(Vec3(hx, hy, 0));
            m_sink.vertex(Vec3(-hx, hy, 0));
            m_sink.end();
            m_sink.begin(DrawSink::Lines);
            m_sink.vertex(Vec3(-hx, -hy, 0));
            m_sink.vertex(Vec3(-hx, hy, 0));
            m_sink.vertex(Vec3(hx, -hy, 0));
            m_sink.vertex(Vec3(hx, hy, 0));
            m_sink.end();
        }
        break;
    }
    case kMacroBody: {
        m_sink.lineWidth(1);
        drawSolidBox(l, m);
        // The edges are black but share the faded alpha of the body, so the outline does not stand
        // out on a distant level.
        m_sink.color(0, 0, 0, body.a);
        drawWireBox(l, m);
        const Macromodel* macro = dynamic_cast<const Macromodel*>(e);
        if (macro && !macro->modelName().isEmpty()) {
            // Labels are anchored in model coordinates, outside the placement transform.
            m_sink.popMatrix();
            label(Vec3(p.x, p.y, p.z + s.z / 2), macro->modelName());
            // Opens the frame again after the label, because the selection outline below and the
            // final popMatrix both expect it.
            placement(p, e->rotation());
        }
        break;
    }
    }
    // A selected gap is left out, as its fill already has the selection colour.
    if (selected && kind != kGapBody) {
        setColour(settingColour(selectKey));
        m_sink.lineWidth(1);
        switch (kind) {
        case kAnchorBody: {
            drawWireBox(l, m);
            const double G = gridSize();
            for (int k = 0; k < 8; ++k) {
                // The bits of k pick the low or high end on x, y and z. For k = 5 the cube starts
                // at m.x - G, l.y, m.z - G. High ends are moved back by G, so the handles lie
                // inside the anchor as long as it is at least one grid step wide.
                Vec3 lo(k & 1 ? m.x - G : l.x, k & 2 ? m.y - G : l.y, k & 4 ? m.z - G : l.z);
                drawSolidBox(lo, lo + Vec3(G, G, G));
            }
            break;
        }
        case kFrameBody: {
            const double x = e->paramValue(RectFrame::kLI) / 2,
                         y = e->paramValue(RectFrame::kWI) / 2;
            m_sink.begin(DrawSink::Lines);
            for (double z : {m.z, l.z}) {
                const Vec3 c[4] = {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}};
                for (int k = 0; k < 4; ++k) {
                    m_sink.vertex(c[k]);
                    m_sink.vertex(c[(k + 1) % 4]);
                }
            }
            m_sink.end();
            drawWireBox(l, m);
            break;
        }
        case kCircBody:
            drawCylinderOutline(Vec3(), s.x / 2, s.z, 360);
            break;
        case kRingBody:
            drawRingOutline(Vec3(), e->paramValue(CircFrame::kRO), e->paramValue(CircFrame::kRI),
                            e->paramValue(CircFrame::kT), 360);
            break;
        default:
            drawWireBox(l, m);
            break;
        }
    }
    m_sink.popMatrix();
    // Terminal names are placed in model coordinates and so wait until the frame is closed. Each
    // is moved one grid step along the first plane axis, clear of the terminal mark.
    if (kind == kMacroBody) {
        const Macromodel* macro = dynamic_cast<const Macromodel*>(e);
        if (!macro) return;
        if (selected) setColour(settingColour(selectKey));
        else m_sink.color(0, 0, 0, 1);
        for (int k = 0; k < e->terminalCount(3); ++k) {
            Vec3 at = e->terminalPosFlat(k);
            inPlane(at, gridSize(), 0);
            label(at, macro->terminalNameFlat(k));
        }
    }
}

void ModelPainter::drawAnchor(ElemBase* e) {
    blockElement(e, MEnv::ANCHOR_COLOR_R, MEnv::ANCHOR_SELECT_COLOR_R, kAnchorBody);
}
void ModelPainter::drawRectRPlate(ElemBase* e) {
    blockElement(e, MEnv::PLATE_COLOR_R, MEnv::PLATE_SELECT_COLOR_R, kPlateBody);
}
void ModelPainter::drawEPlate(ElemBase* e) {
    blockElement(e, MEnv::EPLATE_COLOR_R, MEnv::EPLATE_SELECT_COLOR_R, kPlateBody);
}
void ModelPainter::drawRectFrame(ElemBase* e) {
    blockElement(e, MEnv::PLATE_COLOR_R, MEnv::PLATE_SELECT_COLOR_R, kFrameBody);
}
void ModelPainter::drawCircRPlate(ElemBase* e) {
    blockElement(e, MEnv::PLATE_COLOR_R, MEnv::PLATE_SELECT_COLOR_R, kCircBody);
}
void ModelPainter::drawCircFrame(ElemBase* e) {
    blockElement(e, MEnv::PLATE_COLOR_R, MEnv::PLATE_SELECT_COLOR_R, kRingBody);
}
void ModelPainter::drawGap(ElemBase* e) {
    blockElement(e, MEnv::GAP_COLOR_R, MEnv::GAP_SELECT_COLOR_R, kGapBody);
}
void ModelPainter::drawMacromodel(ElemBase* e) {
    blockElement(e, MEnv::MACROMODEL_COLOR_R, MEnv::MACROMODEL_SELECT_COLOR_R, kMacroBody);
}

// Draws two interlocking combs from the element's parameters when there is at least one moving
// pair, and otherwise a fixed symbol scaled to the size. Both forms are centred on the local
// origin.
void ModelPainter::drawComb(ElemBase* e) {
    setColour(blockColour(e, MEnv::COMB_COLOR_R));
    const Vec3 s = e->size();
    placement(e->position(), e->rotation());
    const double O = e->paramValue(Comb::kOverlap), G1 = e->paramValue(Comb::kGap0),
                 G2 = e->paramValue(Comb::kGap1);
    const double W = e->paramValue(Comb::kW), L = e->paramValue(Comb::kL);
    const double T1 = e->paramValue(Comb::kT0), T2 = e->paramValue(Comb::kT1);
    // The count is cut to a whole number, so 0.9 counts as 0 and leads to the symbol.
    const int N = static_cast<int>(e->paramValue(Comb::kN));
    const double B1 = e->paramValue(Comb::kWB0), B2 = e->paramValue(Comb::kWB1);
    const double C1 = e->paramValue(Comb::kLB0), C2 = e->paramValue(Comb::kLB1),
                 Z = e->paramValue(Comb::kZ0);
    if (N > 0) {
        // P is the pitch of one comb, X the total length, Y the total width. With N = 2, W = 2 and
        // both gaps 3: P = 10 and Y = 22. The N + 1 fingers of the first comb lie at y = -11 to
        // -9, -1 to 1 and 9 to 11, the N fingers of the second at 4 to 6 and -6 to -4, which
        // leaves 3 on each side. With L = 20 and O = 10, X is 30 and the fingers overlap by 10.
        const double P = 2 * W + G1 + G2, X = 2 * L - O, Y = (2 * N + 1) * W + (G1 + G2) * N;
        for (int k = 0; k <= N; ++k)
            drawSolidBox(Vec3(-X / 2, -Y / 2 + k * P, -T1 / 2),
                         Vec3(-X / 2 + L, -Y / 2 + k * P + W, T1 / 2));
        // The underside of the second comb lies Z above the underside of the first, and T2 is its
        // own thickness, so the two may differ in height.
        const double top = Z - T1 / 2 + T2;
        for (int k = 0; k < N; ++k)
            drawSolidBox(Vec3(X / 2 - L, Y / 2 - G1 - 2 * W - k * P, top - T2),
                         Vec3(X / 2, Y / 2 - G1 - W - k * P, top));
        // The bar that joins the fingers is skipped when its width or its length is practically
        // zero, which would otherwise give a box without volume.
        if (std::fabs(B1) >= 1e-6 && std::fabs(C1) >= 1e-6)
            drawSolidBox(Vec3(-X / 2 - B1, -C1 / 2, -T1 / 2), Vec3(-X / 2, C1 / 2, T1 / 2));
        if (std::fabs(B2) >= 1e-6 && std::fabs(C2) >= 1e-6)
            drawSolidBox(Vec3(X / 2, -C2 / 2, top - T2), Vec3(X / 2 + B2, C2 / 2, top));
    } else {
        // Each row holds x from, x to, y from, y to as fractions of the size, so the symbol fills
        // the element's bounds from -0.5 to 0.5.
        static const double parts[5][4] = {{-0.5, 0.1, -0.5, -0.3},
                                           {-0.5, -0.2, -0.3, 0.3},
                                           {-0.5, 0.1, 0.3, 0.5},
                                           {-0.1, 0.3, -0.1, 0.1},
                                           {0.2, 0.5, -0.5, 0.5}};
        for (const auto& q : parts)
            drawSolidBox(Vec3(q[0] * s.x, q[2] * s.y, -s.z / 2),
                         Vec3(q[1] * s.x, q[3] * s.y, s.z / 2));
    }
    if (e->isSelected()) {
        setColour(settingColour(MEnv::COMB_SELECT_COLOR_R));
        m_sink.lineWidth(1);
        drawWireBox(s * -0.5, s * 0.5);
    }
    m_sink.popMatrix();
}

// --- Beams ---

void ModelPainter::drawBeam(ElemBase* e) {
    Vec3 e1, e2;
    e->endPoints(e1, e2);
    Vec3 size, rotation;
    // If the cast fails, size and rotation keep their default values and the body shrinks to a
    // point, while the centre line still shows.
    if (const Beam* beam = dynamic_cast<const Beam*>(e)) beam->sizeAndRotation(size, rotation);
    setColour(lineColour(MEnv::BEAM_COLOR_R, e1, e2));
    m_sink.pushMatrix();
    m_sink.lineWidth(3);
    m_sink.begin(DrawSink::Lines);
    m_sink.vertex(e1);
    m_sink.vertex(e2);
    m_sink.end();
    m_sink.lineWidth(1);
    placement(e1, rotation);
    const Vec3 a(0, -size.y / 2, -size.z / 2), b(size.x, size.y / 2, size.z / 2);
    setColour(
        settingColour(pickedSurface(e) ? MEnv::BEAM_SELECT_COLOR_R : MEnv::BEAM_BODY_COLOR_R));
    drawSolidBox(a, b);
    // Without a selection the outline keeps the body colour set above.
    if (e->isSelected()) setColour(settingColour(MEnv::BEAM_SELECT_COLOR_R));
    drawWireBox(a, b);
    // Two pops: one for the frame from placement, one for the explicit pushMatrix at the top.
    m_sink.popMatrix();
    m_sink.popMatrix();
}

// Stacks the layers as boxes along local z, from the last index at the bottom to layer 0 on top.
// The stack fills the selection outline exactly when the layer thicknesses add up to size.z.
void ModelPainter::drawLBeam(ElemBase* e) {
    Vec3 e1, e2;
    e->endPoints(e1, e2);
    Vec3 size, rotation;
    if (const LBeam* beam = dynamic_cast<const LBeam*>(e)) beam->sizeAndRotation(size, rotation);
    m_sink.lineWidth(1);
    placement(e1, rotation);
    double z = -size.z / 2;
    Rgba layer0;
    for (int i = e->layerCount() - 1; i >= 0; --i) {
        // Layer widths and thicknesses are expressions that may refer to global variables, so they
        // are evaluated again on each build.
        const double w = GVarManager::instance()->evaluateValue(e->layerWidth(i), nullptr);
        const double th = GVarManager::instance()->evaluateValue(e->layerThickness(i), nullptr);
        const int id = e->material(i);
        Rgba colour;
        if (const Solid* solid = MaterialDatabase::instance()->solidById(id)) {
            // The colour is packed with alpha in the top byte. 0x80FF4000 gives red 1, green about
            // 0.25, blue 0 and alpha about 0.5.
            const quint32 argb = solid->color();
            colour = {((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0,
                      (argb & 0xff) / 255.0, ((argb >> 24) & 0xff) / 255.0};
        } else {
            // The double modulo keeps the index within 0 to 12 for negative ids too: id -3 gives
            // -1, plus 13 is 12. paletteColor would not correct a negative index itself.
            colour = paletteColor(((id + 2) % 13 + 13) % 13);
            colour.a = 0.7;
        }
        // Kept for the terminal numbers further down, which take the colour of the top layer.
        if (i == 0) layer0 = colour;
        setColour(pickedSurface(e) ? settingColour(MEnv::LBEAM_SELECT_COLOR_R) : colour);
        drawSolidBox(Vec3(0, -w / 2, z), Vec3(size.x, w / 2, z + th));
        z += th;
    }
    if (e->isSelected()) {
        setColour(settingColour(MEnv::LBEAM_SELECT_COLOR_R));
        drawWireBox(Vec3(0, -size.y / 2, -size.z / 2), Vec3(size.x, size.y / 2, size.z / 2));
    }
    m_sink.popMatrix();
    if (m_context.displayMode != DisplayMode::CIRCUIT) return;
    setColour(e->isSelected() ? settingColour(MEnv::LBEAM_SELECT_COLOR_R) : layer0);
    const double G = gridSize();
    // Labels come after the pop because terminalPos is used as a model coordinate. Even terminals
    // get "1" one grid step below the point, odd ones "2" half a step above, so the numbers keep
    // apart where two terminals share a place.
    for (int k = 0; k < e->terminalCount(2); ++k) {
        Vec3 at = e->terminalPos(2, k);
        if (k % 2 == 0) inPlane(at, G / 2, -G);
        else inPlane(at, G / 2, G / 2);
        label(at, k % 2 == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

void ModelPainter::drawPResistor(ElemBase* e) {
    Vec3 e1, e2;
    e->endPoints(e1, e2);
    const double L = e->paramValue(PResistor::kL), W = e->paramValue(PResistor::kW),
                 H = e->paramValue(PResistor::kT);
    // The direction comes from the end points, but the length of the body is the parameter L. The
    // box runs from the first end along local x.
    const Vec3 rotation = directionAngles(e2 - e1, plane());
    int n;
    double c, t;
    levelBand(n, c, t);
    Rgba colour = settingColour(e->isSelected() ? MEnv::BEAM_SELECT_COLOR_R : MEnv::PR_COLOR_R);
    colour.a = fadeLine(colour.a, e1, e2, n, c, t);
    setColour(colour);
    placement(e1, rotation);
    const Vec3 a(0, -W / 2, -H / 2), b(L, W / 2, H / 2);
    drawSolidBox(a, b);
    // The black outline is for the unselected state; a selected resistor shows by its fill
    // instead.
    if (!e->isSelected()) {
        m_sink.color(0, 0, 0, 1);
        m_sink.lineWidth(1);
        drawWireBox(a, b);
    }
    m_sink.popMatrix();
}

// --- Circuit symbols and wires ---

void ModelPainter::symbolFrame(ElemBase* e, int colourKey, Rgba& colour) {
    colour = blockColour(e, colourKey);
    setColour(colour);
    placement(e->position(), e->rotation());
}

// Puts the value beside the symbol, whichever way it is turned. The quarter turns about the plane
// normal decide the side: with alongXWhenEven set, a rotation of 0 or 180 moves the text along x,
// and 90 or -90 along y. The sign is dropped and the quotient cut, so 89 degrees still counts as 0
// turns.
void ModelPainter::valueLabel(ElemBase* e, const QString& text, bool alongXWhenEven,
                              double distance) {
    const int q = static_cast<int>(std::fabs(e->rotation()[planeNormalAxis(plane())]) / 90);
    const bool alongX = (q % 2 == 0) == alongXWhenEven;
    Vec3 at = e->position();
    if (alongX) at.x += distance;
    else at.y += distance;
    setColour(settingColour(MEnv::NODE_FONT_COLOR_R));
    label(at, text);
}

namespace {
void line(DrawSink& sink, const Vec3& a, const Vec3& b) {
    sink.begin(DrawSink::Lines);
    sink.vertex(a);
    sink.vertex(b);
    sink.end();
}

// A symbol keeps its size on screen while the grid does not: its terminal discs stay within a
// quarter of it, so that they never cover the symbol.
void symbolTerminals(ModelPainter& painter, ElemBase* e) {
    // For a symbol of 8 by 4 the limit is 8 / 4 = 2; terminalMark then takes the smaller of this
    // and half the grid size.
    const Vec3 s = e->size();
    const double maxHalf = std::max(std::fabs(s.x), std::fabs(s.y)) / 4;
    for (int k = 0; k < e->terminalCount(2); ++k)
        painter.drawElectricTerminal(e->terminalPos(2, k), e->terminalNodeFlat(k),
                                     e->isSelected(), maxHalf);
}
} // namespace

void ModelPainter::drawCap(ElemBase* e) {
    Rgba colour;
    symbolFrame(e, MEnv::CAP_COLOR_R, colour);
    // The height is divided into fifths: the plates lie at 2/5 and 3/5, and the leads run from
    // them to the lower and upper edge. Everything is at the top face of the element's box.
    const Vec3 s = e->size(), l = s * -0.5, m = s * 0.5, u = s / 5;
    m_sink.lineWidth(3);
    line(m_sink, Vec3(l.x, l.y + 2 * u.y, m.z), Vec3(m.x, l.y + 2 * u.y, m.z));
    line(m_sink, Vec3(l.x, l.y + 3 * u.y, m.z), Vec3(m.x, l.y + 3 * u.y, m.z));
    m_sink.lineWidth(1);
    line(m_sink, Vec3(0, l.y + 3 * u.y, m.z), Vec3(0, m.y, m.z));
    line(m_sink, Vec3(0, l.y, m.z), Vec3(0, l.y + 2 * u.y, m.z));
    if (e->isSelected()) {
        setColour(settingColour(MEnv::CAP_SELECT_COLOR_R));
        drawWireBox(l, m);
    }
    // The frame must be closed before the terminals and the value, which are placed in model
    // coordinates. The other symbols follow the same order.
    m_sink.popMatrix();
    symbolTerminals(*this, e);
    valueLabel(e, e->param(0).toString(), true, 0.7 * s.x);
}

void ModelPainter::drawRes(ElemBase* e) {
    Rgba colour;
    symbolFrame(e, MEnv::CAP_COLOR_R, colour);
    const Vec3 s = e->size(), l = s * -0.5, m = s * 0.5, u = s / 5;
    m_sink.lineWidth(1);
    line(m_sink, Vec3(l.x, 0, m.z), Vec3(l.x + u.x, 0, m.z));
    line(m_sink, Vec3(l.x + 4 * u.x, 0, m.z), Vec3(m.x, 0, m.z));
    // The body takes the middle three fifths of the length; the two leads cover the outer fifths.
    drawWireBox(Vec3(l.x + u.x, l.y, l.z), Vec3(m.x - u.x, m.y, m.z));
    if (e->isSelected()) {
        setColour(settingColour(MEnv::CAP_SELECT_COLOR_R));
        drawWireBox(l, m);
    }
    m_sink.popMatrix();
    symbolTerminals(*this, e);
    valueLabel(e, e->param(0).toString(), false, 0.7 * s.y);
}

void ModelPainter::drawVsrc(ElemBase* e) {
    Rgba colour;
    symbolFrame(e, e->isSelected() ? MEnv::CAP_SELECT_COLOR_R : MEnv::CAP_COLOR_R, colour);
    const Vec3 s = e->size(), l = s * -0.5, m = s * 0.5;
    m_sink.lineWidth(1);
    // The circle has a third of the height as radius, so it reaches from 1/6 to 5/6 and the leads
    // fill the rest. For a height of 12 counted from the lower edge, it spans 2 to 10, the plus is
    // centred at 8 with strokes of length 2, and the minus lies at 4.
    drawCircleXY(Vec3(), s.y / 3, 24);
    line(m_sink, Vec3(0, l.y + 5 * s.y / 6, m.z), Vec3(0, m.y, m.z));
    line(m_sink, Vec3(0, l.y, m.z), Vec3(0, l.y + s.y / 6, m.z));
    line(m_sink, Vec3(0, l.y + 7 * s.y / 12, m.z), Vec3(0, l.y + 3 * s.y / 4, m.z));
    line(m_sink, Vec3(-s.y / 12, l.y + 2 * s.y / 3, m.z), Vec3(s.y / 12, l.y + 2 * s.y / 3, m.z));
    line(m_sink, Vec3(-s.y / 12, l.y + s.y / 3, m.z), Vec3(s.y / 12, l.y + s.y / 3, m.z));
    m_sink.popMatrix();
    symbolTerminals(*this, e);
    const Source* source = dynamic_cast<const Source*>(e);
    // An element that is not a Source is labelled as type 0. A type outside the table gives an
    // empty label rather than a read past its end.
    const int type = source ? source->sourceType() : 0;
    valueLabel(e, type >= 0 && type < 8 ? QString(kWaveformNames[type]) : QString(), true,
               0.7 * s.x);
}

void ModelPainter::drawGnd(ElemBase* e) {
    Rgba colour;
    symbolFrame(e, MEnv::GND_COLOR_R, colour);
    const Vec3 s = e->size(), l = s * -0.5, m = s * 0.5, u = s / 3;
    m_sink.lineWidth(3);
    line(m_sink, Vec3(l.x, 0, m.z), Vec3(m.x, 0, m.z));
    m_sink.lineWidth(1);
    line(m_sink, Vec3(0, 0, m.z), Vec3(0, m.y, m.z));
    // Three slanted strokes hang from the bar, one for each third of its width, each running from
    // the lower edge up to the bar.
    for (int k = 0; k < 3; ++k)
        line(m_sink, Vec3(l.x + k * u.x, l.y, l.z), Vec3(l.x + (k + 1) * u.x, 0, m.z));
    if (e->isSelected()) {
        setColour(settingColour(MEnv::GND_SELECT_COLOR_R));
        drawWireBox(l, m);
    }
    m_sink.popMatrix();
    symbolTerminals(*this, e);
}

// The name is placed in model coordinates, so the frame is closed and opened again around it.
// Ports follow at the end and are skipped if the element is not a SubCircuit.
void ModelPainter::drawSubCircuit(ElemBase* e) {
    Rgba colour;
    symbolFrame(e, MEnv::SUBCIRCUIT_COLOR_R, colour);
    const Vec3 p = e->position(), s = e->size(), l = s * -0.5, m = s * 0.5;
    m_sink.lineWidth(1);
    drawSolidBox(l, m);
    m_sink.color(0, 0, 0, colour.a);
    drawWireBox(l, m);
    if (!e->name().isEmpty()) {
        m_sink.popMatrix();
        label(Vec3(p.x, p.y, p.z + s.z / 2), e->name());
        placement(p, e->rotation());
    }
    if (e->isSelected()) {
        setColour(settingColour(MEnv::SUBCIRCUIT_SELECT_COLOR_R));
        drawWireBox(l, m);
    }
    m_sink.popMatrix();
    const SubCircuit* sub = dynamic_cast<const SubCircuit*>(e);
    if (!sub) return;
    for (int k = 0; k < sub->portCount(); ++k) {
        // Passes -1 as node, so no node is looked up; when connections are checked, the port
        // therefore appears in the unjoined colours.
        drawElectricTerminal(e->terminalPos(2, k), -1, e->isSelected());
        Vec3 at = e->terminalPos(2, k);
        inPlane(at, gridSize(), 0);
        label(at, QString::fromLatin1(sub->portName(k)));
    }
}

// A selected wire is drawn even when wires are switched off, so the selection stays visible. The
// line runs between the two nodes' positions, and a wire with an unresolved end is not drawn.
void ModelPainter::drawWire(ElemBase* e) {
    const bool selected = e->isSelected() != 0;
    if (intSetting(MEnv::WIRE_DRAW) == 0 && !selected) return;
    if (!m_context.manager) return;
    const Node* a = m_context.manager->findNode(e->terminalNodeFlat(0));
    const Node* b = m_context.manager->findNode(e->terminalNodeFlat(1));
    if (!a || !b) return;
    Rgba colour = settingColour(selected ? MEnv::WIRE_SELECT_COLOR_R : MEnv::WIRE_COLOR_R);
    const double width = setting(selected ? MEnv::WIRE_SELECT_WIdTH : MEnv::WIRE_WIdTH);
    const Wire* wire = dynamic_cast<const Wire*>(e);
    // The net colour replaces the selection colour as well, so a selected wire that belongs to a
    // net differs from the others by its width alone.
    if (wire && wire->netIndex() >= 0) colour = paletteColor(wire->netIndex());
    setColour(colour);
    m_sink.lineWidth(width);
    line(m_sink, a->position(), b->position());
}

// --- Loads ---

void ModelPainter::drawForce(ElemBase* e) {
    const Force* force = dynamic_cast<const Force*>(e);
    if (!force) return;
    const Vec3 a = force->applicationPoint();
    const Vec3 tip = a + force->direction();
    int n;
    double c, t;
    levelBand(n, c, t);
    Rgba colour =
        settingColour(e->isSelected() ? MEnv::FORCE_SELECT_COLOR_R : MEnv::FORCE_COLOR_R);
    colour.a = fadeForce(colour.a, a, tip, n, c, t);
    setColour(colour);
    m_sink.pushMatrix();
    m_sink.lineWidth(3);
    line(m_sink, a, tip);
    m_sink.lineWidth(1);
    double phi, theta;
    force->angles(phi, theta);
    m_sink.translate(a);
    // The two rotations carry local x onto the force direction, with theta counted from +z. For
    // theta = 0 the turn is 90 degrees about -y, which takes x to +z; for theta = 90 the axis
    // stays in the xy plane at heading phi.
    m_sink.rotate(phi, Vec3(0, 0, 1));
    m_sink.rotate(90 - theta, Vec3(0, -1, 0));
    // The tip of the head lies at distance D from the application point, taken from the settings
    // and not from the length of direction().
    const double D = setting(MEnv::FORCE_DNLEN);
    const double b = D - setting(MEnv::FORCE_HEAD_LEN);
    const double w = setting(MEnv::FORCE_HEAD_WIdTH) / 2;
    const Vec3 base[4] = {{b, 0, w}, {b, -w, 0}, {b, 0, -w}, {b, w, 0}};
    m_sink.begin(DrawSink::Triangles);
    for (int k = 0; k < 4; ++k) {
        m_sink.vertex(Vec3(D, 0, 0));
        m_sink.vertex(base[k]);
        m_sink.vertex(base[(k + 1) % 4]);
    }
    m_sink.end();
    m_sink.popMatrix();
}

// Draws a dotted cross and an arrow on each loaded face. The first loop finds the largest x or y
// size among the targets, so all arrows of one pressure have the same length; the second does the
// drawing. Targets that no longer resolve are skipped in both.
void ModelPainter::drawPressure(ElemBase* e) {
    const Pressure* pressure = dynamic_cast<const Pressure*>(e);
    if (!pressure || pressure->surfaceCount() == 0 || !m_context.manager) return;
    setColour(settingColour(e->isSelected() ? MEnv::PRESSURE_SELECT_COLOR_R
                                            : MEnv::PRESSURE_COLOR_R));
    double R = 0.0;
    bool first = true;
    for (int i = 0; i < pressure->surfaceCount(); ++i) {
        const ElemBase* target = m_context.manager->findElement(pressure->surfaceElementType(i),
                                                                pressure->surfaceElementId(i));
        if (!target) continue;
        const Vec3 s = target->size();
        const double larger = std::max(s.x, s.y);
        if (first || larger > R) R = larger;
        first = false;
    }
    // The head length is a fraction of the arrow length, which is itself a fraction of R, so the
    // arrow keeps its proportions on large and small plates.
    const double La = setting(MEnv::PRESSURE_VEC_LEN_RATIO) * R;
    const double Lh = setting(MEnv::PRESSURE_VEC_HEAD_LEN_RATIO) * La;
    for (int i = 0; i < pressure->surfaceCount(); ++i) {
        const ElemBase* target = m_context.manager->findElement(pressure->surfaceElementType(i),
                                                                pressure->surfaceElementId(i));
        const int face = pressure->surfaceFace(i);
        if (!target || face < 0 || face > 5) continue;
        const Vec3 s = target->size();
        // Faces come in pairs: 0 and 1 lie on z, 2 and 3 on y, 4 and 5 on x, with the even one on
        // the positive side. Face 3 gives axis 2 - 1 = 1 and sign -1, the side at -y.
        const int axis = 2 - face / 2;
        const double sign = face % 2 == 0 ? 1.0 : -1.0;
        Vec3 F, normal;
        F[axis] = sign * s[axis] / 2;
        normal[axis] = sign;
        placement(target->position(), target->rotation());
        m_sink.lineWidth(1);
        m_sink.lineStipple(true, 1, 0xAAAA);
        m_sink.begin(DrawSink::Lines);
        // Adds one stroke of the given half-length through the face centre F. It must run between
        // begin and end.
        auto cross = [&](int ax, double half) {
            Vec3 d;
            d[ax] = half;
            m_sink.vertex(F - d);
            m_sink.vertex(F + d);
        };
        if (axis == 2) {
            cross(0, s.x / 4);
            cross(1, s.y / 4);
        } else if (axis == 1) {
            cross(0, s.x / 4);
            cross(2, s.z / 2);
        } else {
            cross(1, s.y / 4);
            cross(2, s.z / 4);
        }
        m_sink.end();
        // Switched off again before the arrow, which would otherwise be dotted, as would whatever
        // the sink draws next.
        m_sink.lineStipple(false, 1, 0xAAAA);
        m_sink.lineWidth(3);
        Vec3 side;
        // The barbs spread along y on the x faces and along x on the others, so the spread is
        // always at right angles to the normal.
        side[axis == 0 ? 1 : 0] = Lh;
        m_sink.begin(DrawSink::Lines);
        m_sink.vertex(F);
        // The shaft starts on the face and goes outwards, and the barbs start there too, so the
        // arrow points into the surface.
        m_sink.vertex(F + normal * La);
        m_sink.vertex(F);
        m_sink.vertex(F + normal * Lh + side);
        m_sink.vertex(F);
        m_sink.vertex(F + normal * Lh - side);
        m_sink.end();
        m_sink.popMatrix();
    }
}

// --- Marks ---

void ModelPainter::terminalMark(const Vec3& position, int nodeId, int selected, bool electric,
                                double maxHalf) {
    // Colours are chosen in rising priority, each step replacing the one before: normal,
    // connection check, probe in the node display, selection. Changing the order would, for
    // example, hide a selection behind a probe colour.
    Rgba fg = settingColour(MEnv::NODE_FG_COLOR_R), bg = settingColour(MEnv::NODE_BG_COLOR_R);
    const Node* node = nodeId >= 0 && m_context.manager ? m_context.manager->findNode(nodeId)
                                                        : nullptr;
    if (intSetting(MEnv::CHECK_CONNECT) != 0) {
        fg = settingColour(MEnv::NODE_UNLINK_FG_COLOR_R);
        bg = settingColour(MEnv::NODE_UNLINK_BG_COLOR_R);
        if (node && node->isShared()) {
            if (electric && node->netIndex() >= 0) {
                bg = paletteColor(node->netIndex());
                // Equal colours suppress the outline below, so a joined electrical mark is a plain
                // disc in its net colour.
                fg = bg;
            } else {
                fg = settingColour(MEnv::NODE_FG_COLOR_R);
                bg = settingColour(MEnv::NODE_BG_COLOR_R);
                // A joined mechanical mark is ringed in the fill of an unjoined one: a black
                // mark alone would not show on the black anchor that joined it.
                if (!electric) fg = settingColour(MEnv::NODE_UNLINK_BG_COLOR_R);
            }
        }
    }
    if (m_context.displayMode == DisplayMode::NODES && node && node->probe()) {
        fg = settingColour(MEnv::NODE_PROBE_FG_COLOR_R);
        bg = settingColour(MEnv::NODE_PROBE_BG_COLOR_R);
    }
    if (selected == 1) {
        fg = settingColour(MEnv::NODE_SELECT_FG_COLOR_R);
        bg = settingColour(MEnv::NODE_SELECT_BG_COLOR_R);
    }
    int n;
    double c, t;
    levelBand(n, c, t);
    // Marks off the current level are nearly transparent. This comes after all colour choices so
    // that it also holds for selected and probed marks.
    if (std::fabs(position[n] - c) >= 1e-6) fg.a = bg.a = 0.2;
    // Half a grid step unless the caller sets a smaller limit.
    const double r = std::min(gridSize() / 2, maxHalf);
    const Vec3 half(r, r, r);
    setColour(bg);
    if (electric) drawPlaneDisc(position, r);
    else drawSolidBox(position - half, position + half);
    if (fg != bg) {
        setColour(fg);
        m_sink.lineWidth(1);
        if (electric) drawPlaneCircle(position, r);
        else drawWireBox(position - half, position + half);
    }
}

void ModelPainter::drawElectricTerminal(const Vec3& position, int nodeId, int selected,
                                        double maxHalf) {
    terminalMark(position, nodeId, selected, true, maxHalf);
}

void ModelPainter::drawMechanicalTerminal(const Vec3& position, int nodeId, int selected) {
    // Infinity means no limit, so the minimum in terminalMark is half the grid size.
    terminalMark(position, nodeId, selected, false, std::numeric_limits<double>::infinity());
}

void ModelPainter::drawElectricTerminals(ElemBase* e) {
    for (int i = 0; i < e->terminalCount(2); ++i)
        drawElectricTerminal(e->terminalPos(2, i), e->terminalNode(2, i), e->isSelected());
}

// Unlike a terminal mark, a node does not fade with the level and takes its colours from the probe
// state alone. Discs stand for electrical nodes, cubes for mechanical ones.
void ModelPainter::drawNode(const Node& node) {
    Rgba fg = settingColour(MEnv::NODE_DE_PROBE_FG_COLOR_R);
    Rgba bg = settingColour(MEnv::NODE_DE_PROBE_BG_COLOR_R);
    if (node.probe()) {
        fg = settingColour(MEnv::NODE_PROBE_FG_COLOR_R);
        bg = settingColour(MEnv::NODE_PROBE_BG_COLOR_R);
    }
    const double G = gridSize();
    const Vec3 half(G / 2, G / 2, G / 2), p = node.position();
    const bool electric = node.type() == Node::kElectrical;
    setColour(bg);
    if (electric) drawPlaneDisc(p, G / 2);
    else drawSolidBox(p - half, p + half);
    if (fg != bg) {
        setColour(fg);
        m_sink.lineWidth(1);
        if (electric) drawPlaneCircle(p, G / 2);
        else drawWireBox(p - half, p + half);
    }
}

// Fixed red without an outline, independent of the colour settings.
void ModelPainter::drawUnreachedNode(const Node& node) {
    const double G = gridSize();
    const Vec3 half(G / 2, G / 2, G / 2), p = node.position();
    m_sink.color(1, 0, 0, 1);
    if (node.type() == Node::kElectrical) drawPlaneDisc(p, G / 2);
    else drawSolidBox(p - half, p + half);
}

// --- Passes ---

void ModelPainter::drawElement(ElemBase* e) {
    if (const auto paint = kindOf(e->type()).paint) paint(*this, e);
}

// Emits structure and preview first, then mechanical marks, then the circuit, then what the
// display mode adds. Circuit elements and loads are not part of the first pass. It also writes to
// the model: in the node display it sets on each node whether it can be probed.
void ModelPainter::buildModel() {
    ElemManager* manager = m_context.manager;
    if (!manager) return;
    const int mode = m_context.displayMode;
    const bool wireTool = m_context.hasTool && m_context.toolKind == ElemType::WIRE;
    std::vector<ElemBase*> loads;

    ElemIterator it(manager->rootGroup());
    for (it.first(); !it.isDone(); it.next()) {
        ElemBase* e = it.current();
        const ElementKind::Layer layer = kindOf(e->type()).layer;
        if (layer == ElementKind::Layer::Structure) {
            drawElement(e);
        } else if (layer == ElementKind::Layer::Load) {
            // The loads show in their own display, some also while their tool places one.
            if (kindOf(e->type()).drawnWithItsTool && m_context.hasTool &&
                m_context.toolKind == e->type())
                drawElement(e);
            else
                loads.push_back(e);
        }
    }

    // The preview holds the copies the copy operations would add.
    if (ElemGroup* preview = manager->previewGroup()) {
        ElemIterator pit(preview);
        for (pit.first(); !pit.isDone(); pit.next())
            drawElement(pit.current());
    }

    // Runs over the elements a second time so that the marks follow all bodies in the sequence of
    // draw calls.
    if (intSetting(MEnv::M_NODE_DRAW) == 1 || mode == DisplayMode::NODES) {
        ElemIterator mit(manager->rootGroup());
        for (mit.first(); !mit.isDone(); mit.next()) {
            ElemBase* e = mit.current();
            if (!kindOf(e->type()).marksMechanicalTerminals) continue;
            for (int i = 0; i < e->terminalCount(1); ++i)
                drawMechanicalTerminal(e->terminalPos(1, i), e->terminalNode(1, i),
                                       e->isSelected());
        }
    }

    if (wireTool || mode == DisplayMode::CIRCUIT || mode == DisplayMode::NODES ||
        mode == DisplayMode::NETWORK_QUESTION) {
        // The sheet goes out before the circuit, which then stands in front of a muted structure.
        // The node display leaves it out here and emits its own after the circuit, so the circuit
        // is muted as well.
        if (mode != DisplayMode::NODES) drawWhiteScreen();
        ElemIterator cit(manager->rootGroup());
        for (cit.first(); !cit.isDone(); cit.next()) {
            ElemBase* e = cit.current();
            const ElementKind& kind = kindOf(e->type());
            if (kind.marksElectricalTerminals)
                drawElectricTerminals(e);
            else if (kind.layer == ElementKind::Layer::Circuit)
                drawElement(e);
        }
    }

    Ary1d<Node*> nodes;
    manager->nodes(nodes);
    if (mode == DisplayMode::NODES) {
        drawWhiteScreen();
        std::vector<NodeLabel> probed;
        std::vector<NodeLabel> others;
        NodeIterator nit(nodes);
        for (nit.first(); !nit.isDone(); nit.next()) {
            Node* node = nit.current();
            const bool electric = node->type() == Node::kElectrical;
            // Nodes fixed by an anchor and electrical nodes without a net cannot be probed: they
            // lose the flag and get neither mark nor name.
            if (node->hasAnchor() || (electric && manager->netId(*node) < 0)) {
                node->setProbeEnabled(0);
                continue;
            }
            node->setProbeEnabled(1);
            drawNode(*node);
            if (intSetting(MEnv::NODEId_DRAW) != 0 || node->probe()) {
                // Electrical nodes show their net number, so several nodes of one net carry the
                // same name; mechanical nodes show their own id.
                const int number = electric ? manager->netId(*node) : node->id();
                (node->probe() ? probed : others)
                    .push_back({node->position(), QStringLiteral("n%1").arg(number)});
            }
        }
        // The probed nodes' names come first when there is not room for all.
        probed.insert(probed.end(), others.begin(), others.end());
        nodeLabels(probed);
    } else if (mode == DisplayMode::NETWORK_QUESTION) {
        drawWhiteScreen();
        std::vector<NodeLabel> marked;
        NodeIterator nit(nodes);
        for (nit.first(); !nit.isDone(); nit.next()) {
            Node* node = nit.current();
            // Just the nodes with an error mark appear. They are named by node id, for electrical
            // nodes too.
            if (!node->errorMark()) continue;
            drawUnreachedNode(*node);
            marked.push_back({node->position(), QStringLiteral("n%1").arg(node->id())});
        }
        nodeLabels(marked);
    } else if (mode == DisplayMode::LOADS) {
        drawWhiteScreen();
        // A load that was already drawn in the first pass because its tool is active is not in
        // this list, so it does not appear twice.
        for (ElemBase* e : loads)
            drawElement(e);
    }
}

// Places the names greedily in list order: each tries four corners round its node, upper right,
// lower right, upper left, lower left, and takes the first free one. If all four are taken the
// name is left out, so earlier entries win.
void ModelPainter::nodeLabels(const std::vector<NodeLabel>& labels) {
    const double G = gridSize();
    const int a1 = planeAxis1(plane()), a2 = planeAxis2(plane());
    setColour(settingColour(MEnv::NODE_FONT_COLOR_R));
    // A label of pixel size G x zoom spans about G in height and half of G per character.
    std::vector<BoxGrid::Box> placed;
    // The cell size must be positive, so a grid size of 0 falls back to 1.
    BoxGrid grid(2 * G > 0 ? 2 * G : 1.0);
    std::vector<int> near;
    for (const NodeLabel& node : labels) {
        // Estimates the text's extent from its length. For G = 10 and "n12" the box is 16.5 wide
        // and 8 high; in the first position it spans 5 to 21.5 and 5 to 13 from the node.
        const double w = 0.55 * G * node.text.size(), h = 0.8 * G;
        const double corners[4][2] = {
            {G / 2, G / 2}, {G / 2, -G / 2 - h}, {-G / 2 - w, G / 2}, {-G / 2 - w, -G / 2 - h}};
        for (const auto& corner : corners) {
            const double u = node.at[a1] + corner[0], v = node.at[a2] + corner[1];
            const BoxGrid::Box box{Vec3(u, v, 0), Vec3(u + w, v + h, 0)};
            grid.query(box, near);
            // The query yields candidates, and the exact test decides. The comparisons are strict,
            // so boxes that merely touch do not count as overlapping.
            const bool taken = std::any_of(near.begin(), near.end(), [&](int i) {
                const BoxGrid::Box& other = placed[static_cast<size_t>(i)];
                return box.low.x < other.high.x && other.low.x < box.high.x &&
                       box.low.y < other.high.y && other.low.y < box.high.y;
            });
            if (taken) continue;
            // The number handed to the grid is the index the box is about to get in placed. The
            // insert must therefore come before push_back.
            grid.insert(static_cast<int>(placed.size()), box);
            placed.push_back(box);
            // Starts from the node's position to keep its coordinate along the plane normal.
            Vec3 at = node.at;
            at[a1] = u;
            at[a2] = v;
            label(at, node.text);
            break;
        }
    }
}

// Puts a sheet in the working plane at its current offset, which tones down what was drawn before.
// It needs a zoom other than 0.
void ModelPainter::drawWhiteScreen() {
    const int a1 = planeAxis1(plane()), a2 = planeAxis2(plane()), n = planeNormalAxis(plane());
    const double w = m_context.pixelWidth, h = m_context.pixelHeight;
    const Vec3 pan = m_context.pan, zoom = m_context.zoom;
    // The sheet reaches one view width and height past the window on each side. With 800 pixels,
    // zoom 4 and no pan the view shows 0 to 200 and the sheet covers -200 to 400, so smaller pans
    // do not expose its edge.
    const double uMin = -pan.x - w / zoom.x, uMax = 2 * w / zoom.x - pan.x;
    const double vMin = -pan.y - h / zoom.y, vMax = 2 * h / zoom.y - pan.y;
    const double offset = m_context.manager ? m_context.manager->workingPlane().offset(-1) : 0.0;
    setColour(settingColour(MEnv::WHITE_SCREEN_COLOR_R));
    m_sink.begin(DrawSink::Quads);
    const double corners[4][2] = {{uMin, vMin}, {uMax, vMin}, {uMax, vMax}, {uMin, vMax}};
    for (const auto& c : corners) {
        Vec3 p;
        p[n] = offset;
        p[a1] = c[0];
        p[a2] = c[1];
        m_sink.vertex(p);
    }
    m_sink.end();
}

// Emits just the part of the grid in view, at z = 0: points for type 0, lines for type 1, points
// with a line at each thousandth step for type 2. A step that is zero, negative or not a number
// draws nothing, which also protects the divisions below.
void ModelPainter::buildGrid(int type, double b) {
    if (!(b > 0)) return;
    const double w = m_context.pixelWidth, h = m_context.pixelHeight;
    // Index range of the steps in view, with a margin of about one step for the cut to whole
    // numbers. With 100 pixels, zoom 2, step 10 and no pan, i runs from -1 up to but not including
    // 6, that is from -10 to 50, and the view shows 0 to 50.
    const int i0 = static_cast<int>(-m_context.pan.x / b - 1);
    const int i1 = static_cast<int>(w / m_context.zoom.x / b + i0 + 2);
    const int j0 = static_cast<int>(-m_context.pan.y / b - 1);
    const int j1 = static_cast<int>(h / m_context.zoom.y / b + j0 + 2);
    m_sink.lineWidth(1);
    auto points = [&] {
        setColour(settingColour(MEnv::GRId_POINT_COLOR_R));
        m_sink.begin(DrawSink::Points);
        for (int i = i0; i < i1; ++i)
            for (int j = j0; j < j1; ++j)
                m_sink.vertex(Vec3(b * i, b * j, 0));
        m_sink.end();
    };
    if (type == 0) {
        points();
    } else if (type == 1) {
        setColour(settingColour(MEnv::GRId_LINE_COLOR_R));
        m_sink.begin(DrawSink::Lines);
        for (int i = i0; i < i1; ++i) {
            m_sink.vertex(Vec3(b * i, b * j0, 0));
            m_sink.vertex(Vec3(b * i, b * j1, 0));
        }
        for (int j = j0; j < j1; ++j) {
            m_sink.vertex(Vec3(b * i0, b * j, 0));
            m_sink.vertex(Vec3(b * i1, b * j, 0));
        }
        m_sink.end();
    } else if (type == 2) {
        points();
        setColour(settingColour(MEnv::GRId_LINE_COLOR_R));
        m_sink.begin(DrawSink::Lines);
        // Starts and ends on multiples of 1000, so the heavy lines stay at the same model
        // positions while the view is panned.
        for (int k = 1000 * (i0 / 1000) - 1000; k < 1000 * (i1 / 1000) + 1000; k += 1000) {
            m_sink.vertex(Vec3(b * k, b * j0, 0));
            m_sink.vertex(Vec3(b * k, b * j1, 0));
        }
        for (int k = 1000 * (j0 / 1000) - 1000; k < 1000 * (j1 / 1000) + 1000; k += 1000) {
            m_sink.vertex(Vec3(b * i0, b * k, 0));
            m_sink.vertex(Vec3(b * i1, b * k, 0));
        }
        m_sink.end();
    }
}

void ModelPainter::buildAxes(double len, double head) {
    m_sink.lineWidth(1);
    const int keys[3] = {MEnv::AXIS_UNIT_X_COLOR_R, MEnv::AXIS_UNIT_Y_COLOR_R,
                         MEnv::AXIS_UNIT_Z_COLOR_R};
    const double r3 = std::sqrt(3.0);
    for (int axis = 0; axis < 3; ++axis) {
        setColour(settingColour(keys[axis]));
        line(m_sink, Vec3(), Vec3(len, 0, 0));
        const Vec3 apex(len, 0, 0);
        const Vec3 base[4] = {
            {len / 2, 0, head / 2}, {len / 2, -head / 2, 0}, {len / 2, 0, -head / 2},
            {len / 2, head / 2, 0}};
        m_sink.begin(DrawSink::Triangles);
        for (int k = 0; k < 4; ++k) {
            m_sink.vertex(apex);
            m_sink.vertex(base[k]);
            m_sink.vertex(base[(k + 1) % 4]);
        }
        m_sink.end();
        // A turn of 120 degrees about the space diagonal takes x to y, y to z and z to x, so one
        // arrow along x serves for all three axes. After the third pass the turns add up to 360
        // degrees and the matrix is back where it began, up to rounding, without a push or pop.
        m_sink.rotate(120, Vec3(r3, r3, r3));
    }
}

// Draws six strokes, two on each axis, from inner to outer. The space within inner stays free
// round the origin.
void ModelPainter::buildOrigin(double inner, double outer) {
    m_sink.lineWidth(2);
    const int keys[3] = {MEnv::AXIS_UNIT_X_COLOR_R, MEnv::AXIS_UNIT_Y_COLOR_R,
                         MEnv::AXIS_UNIT_Z_COLOR_R};
    for (int axis = 0; axis < 3; ++axis) {
        setColour(settingColour(keys[axis]));
        for (const double side : {-1.0, 1.0}) {
            Vec3 from;
            Vec3 to;
            from[axis] = side * inner;
            to[axis] = side * outer;
            line(m_sink, from, to);
        }
    }
}

// Outlines the model as flat curves at z = 0. Polygons are closed by the line loop, polylines stay
// open as strips.
void ModelPainter::buildProjection() {
    if (!m_context.manager) return;
    setColour(settingColour(MEnv::PROJECTION_COLOR_R));
    m_sink.lineWidth(setting(MEnv::PROJECTION_WIdTH));
    Ary1d<Ary1d<double>*> loops, paths;
    m_context.manager->outlinePolygons(loops);
    m_context.manager->outlinePolylines(paths);
    auto addOutlines = [this](const Ary1d<Ary1d<double>*>& list, DrawSink::Primitive primitive) {
        for (int i = 0; i < list.size(); ++i) {
            const Ary1d<double>* pts = list.at(i);
            if (!pts) continue;
            m_sink.begin(primitive);
            // Each list holds x and y in turn. Testing k + 1 ignores a left-over single value at
            // the end instead of reading past it.
            for (int k = 0; k + 1 < pts->size(); k += 2)
                m_sink.vertex(Vec3(pts->at(k), pts->at(k + 1), 0));
            m_sink.end();
        }
    };
    addOutlines(loops, DrawSink::LineLoop);
    addOutlines(paths, DrawSink::LineStrip);
}

// --- Rubber bands ---

void ModelPainter::overlayRect(const Vec3& a, const Vec3& b, DrawSink::Primitive primitive) {
    const TrCoordCS* cs = m_context.manager ? &m_context.manager->workingPlane() : nullptr;
    double au = a.x, av = a.y, bu = b.x, bv = b.y;
    if (cs) {
        cs->from3D(a, au, av);
        cs->from3D(b, bu, bv);
    }
    const double corners[4][2] = {{au, av}, {bu, av}, {bu, bv}, {au, bv}};
    m_sink.begin(primitive);
    for (const auto& c : corners) {
        Vec3 p;
        if (cs) cs->to3D(c[0], c[1], p);
        else p = Vec3(c[0], c[1], 0);
        m_sink.vertex(p);
    }
    m_sink.end();
}

void ModelPainter::overlayBox(const Vec3& a, const Vec3& b) {
    m_sink.invertMode(true);
    m_sink.color(0, 0, 0, 1);
    overlayRect(a, b, DrawSink::Quads);
    // The rubber bands all end by leaving invert mode, or the drawing that follows them would be
    // inverted too.
    m_sink.invertMode(false);
}

void ModelPainter::overlaySelectBox(const Vec3& a, const Vec3& b) {
    m_sink.invertMode(true);
    m_sink.color(0, 0, 0, 1);
    m_sink.lineWidth(1);
    m_sink.lineStipple(true, 1, 0xBBBB);
    overlayRect(a, b, DrawSink::LineLoop);
    // Turns the dashes off again for the same reason; the pattern argument merely repeats the one
    // above.
    m_sink.lineStipple(false, 1, 0xBBBB);
    m_sink.invertMode(false);
}

// The fan starts at a point on the rim instead of the centre, which suffices for a convex shape
// and covers no area twice; under inversion, a doubly covered part would show the background
// again. Without segments it returns before the division.
void ModelPainter::overlayDisc(const Vec3& centre, double radius, int segments) {
    if (segments <= 0) return;
    const TrCoordCS* cs = m_context.manager ? &m_context.manager->workingPlane() : nullptr;
    double cu = centre.x, cv = centre.y;
    if (cs) cs->from3D(centre, cu, cv);
    m_sink.invertMode(true);
    m_sink.color(0, 0, 0, 1);
    m_sink.begin(DrawSink::TriangleFan);
    for (int i = 0; i < segments; ++i) {
        const double phi = i * 2 * kPi / segments;
        Vec3 p(cu + radius * std::cos(phi), cv + radius * std::sin(phi), 0);
        if (cs) cs->to3D(p.x, p.y, p);
        m_sink.vertex(p);
    }
    m_sink.end();
    m_sink.invertMode(false);
}

// Joins the points directly in space, without passing through the working plane as the rectangle
// and the disc do.
void ModelPainter::overlayLine(const Vec3& a, const Vec3& b) {
    m_sink.invertMode(true);
    m_sink.lineWidth(1);
    m_sink.color(0, 1, 1, 1);
    line(m_sink, a, b);
    m_sink.invertMode(false);
}

// The barbs are a third of the shaft in length and stand at 45 degrees to it: the shaft vector
// over 3 is turned by plus and minus 45 degrees and subtracted from the tip. From (0, 0) to (3, 0)
// they end at about (2.29, -0.71) and (2.29, 0.71). The coordinates are used as x and y at z = 0.
void ModelPainter::overlayArrow(double tailU, double tailV, double tipU, double tipV) {
    const double dx = (tipU - tailU) / 3, dy = (tipV - tailV) / 3;
    const double c = std::cos(kPi / 4), s = std::sin(kPi / 4);
    m_sink.invertMode(true);
    m_sink.color(0, 1, 1, 1);
    m_sink.begin(DrawSink::Lines);
    const float tu = static_cast<float>(tipU), tv = static_cast<float>(tipV);
    m_sink.vertex(Vec3(static_cast<float>(tailU), static_cast<float>(tailV), 0));
    m_sink.vertex(Vec3(tu, tv, 0));
    for (double sign : {1.0, -1.0}) {
        const double rx = c * dx - sign * s * dy, ry = sign * s * dx + c * dy;
        m_sink.vertex(Vec3(tu, tv, 0));
        m_sink.vertex(Vec3(static_cast<float>(tipU - rx), static_cast<float>(tipV - ry), 0));
    }
    m_sink.end();
    m_sink.invertMode(false);
}
