/*
 * Implements a flat circular ring as a kind of RPlate, described by its centre, outer and inner
 * radius, thickness and rotation. The parameters and the box in m_size hold the same dimensions
 * twice: parameterChanged carries an edit from the parameters to the box and the nodes, and
 * setSize goes the other way. New frames start from defaults shared by all documents, which
 * rememberDefaults and resetDefaults change. Hit testing, validation and the netlist card read the
 * parameters.
 */
#include "design/elements/circ_frame.h"

#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"

#include <cmath>

namespace {

constexpr ParamDescriptor kRows[CircFrame::kParamCount] = {
    {"CENTER_X", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircFrame", "x coordinate of center point")},
    {"CENTER_Y", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircFrame", "y coordinate of center point")},
    {"CENTER_Z", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircFrame", "z coordinate of center point")},
    {"RO", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("CircFrame", "outer radius")},
    {"RI", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("CircFrame", "inner radius")},
    {"T", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("CircFrame", "thickness")},
    {"ROT_X", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircFrame", "rotation angle along x axis")},
    {"ROT_Y", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircFrame", "rotation angle along y axis")},
    {"ROT_Z", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircFrame", "rotation angle along z axis")},
};
constexpr ParamTable kTable = paramTable(kRows, "CircFrame");

// Every parameter starts at zero, so the default thickness is 0 until resetDefaults or
// rememberDefaults has set it. Values are kept as QVariant and evaluated where a number is needed.
struct FrameDefaults {
    QVariant params[CircFrame::kParamCount];
    int nodeCount = 0;

    FrameDefaults() {
        for (QVariant& value : params)
            value = QVariant(0.0);
    }
};

FrameDefaults& defaults() {
    static FrameDefaults d;
    return d;
}

} // namespace

CircFrame::CircFrame(int documentId, int id)
    : RPlate(3, documentId, id, defaults().nodeCount, kParamCount) {
    // The axis returned by placeNew gets the thickness and the other two get the outer diameter:
    // for axis 2, RO = 50 and T = 2 the size is (100, 100, 2).
    const int k = placeNew(defaults().params);
    for (int axis = 0; axis < 3; ++axis)
        m_size[axis] = axis == k ? paramValue(kT) : 2.0 * paramValue(kRO);
    m_rotation = Vec3(paramValue(6), paramValue(7), paramValue(8));
}

// The cast is unchecked, so the source must be a CircFrame.
void CircFrame::assignFrom(const ElemBase& source) {
    *this = static_cast<const CircFrame&>(source);
}

bool CircFrame::equals(const ElemBase& other, int compareSelection) const {
    return plateEquals(static_cast<const RPlate&>(other), compareSelection);
}

const ParamTable& CircFrame::table() const {
    return kTable;
}

QString CircFrame::massLabel() const {
    return translated("CircFrame", "mass");
}

bool CircFrame::pointInside(const Vec3& local, double outerRadius, double innerRadius,
                            double thickness) {
    // Comparing squared radii avoids a root, and points on the edge count as inside. With radii 50
    // and 25 and thickness 2, (30, 0, 1) gives 900, between 625 and 2500, and is inside; (10, 0,
    // 0) gives 100 and falls into the hole.
    const double r2 = local.x * local.x + local.y * local.y;
    return fuzzyLessEqual(r2, outerRadius * outerRadius, 1e-6) &&
           fuzzyGreaterEqual(r2, innerRadius * innerRadius, 1e-6) &&
           fuzzyLessEqual(std::fabs(local.z), thickness / 2.0, 1e-6);
}

// Only the thickness and the material carry over to new frames, not the radii. The material
// default is held by ModelRPlate, and resetDefaults does not touch it.
void CircFrame::rememberDefaults(const CircFrame& frame) {
    defaults().params[kT] = frame.param(kT);
    ModelRPlate::setDefaultMaterial(frame.m_materialId);
}

void CircFrame::resetDefaults() {
    defaults().params[kT] = QVariant(defaultPlateThickness());
    defaults().nodeCount = 0;
}

// The old extent has to be read before m_size is overwritten, since the nodes are scaled from old
// to new: RO from 50 to 60 turns the size from 100 to 120 and scales the nodes by the same ratio.
// RI has no branch, because the box does not depend on it.
void CircFrame::parameterChanged(int i) {
    const double v = paramValue(i);
    if (i >= 0 && i < 3) {
        m_centre[i] = v;
        updateTerminalPositions();
    } else if (i == kRO) {
        const double r0 = m_size.x / 2.0;
        m_size.x = 2.0 * v;
        // A disc is as wide across as along.
        m_size.y = 2.0 * v;
        scaleNodeAxis(0, r0, v);
        scaleNodeAxis(1, r0, v);
    } else if (i == kT) {
        const double old = m_size.z;
        m_size.z = v;
        scaleNodeAxis(2, old, v);
    } else if (i >= 6 && i < 9) {
        m_rotation[i - 6] = v;
        updateTerminalPositions();
    }
}

// The outer radius follows from size x alone, and the inner radius keeps its value.
void CircFrame::setSize(const Vec3& s) {
    const Vec3 old = m_size;
    m_size = s;
    scaleNodePositions(old, s);
    setParamValue(kRO, s.x / 2.0, false);
    setParamValue(kT, s.z, false);
}

void CircFrame::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    const Vec3 s = startBox(corner1, corner2, plane,
                            GVarManager::instance()->evaluateValue(defaults().params[kT]));
    // A drawn frame starts with a hole half as wide as its box: a size x of 100 gives an inner
    // radius of 25.
    setParamValue(kRI, s.x / 4.0, true);
    finishPlaneBox(plane, s, nullptr, 0);
}

void CircFrame::boundingBox(Vec3& min, Vec3& max) const {
    // Only the enclosing box is passed on, so neither the round outline nor the hole narrows the
    // bounds.
    rotatedBoxBounds(m_centre, m_size, m_rotation, min, max);
}

bool CircFrame::contains(const Vec3& point) const {
    return pointInside(toLocal(point, m_centre, m_rotation), paramValue(kRO), paramValue(kRI),
                       paramValue(kT));
}

// The result is whether the message stayed empty, so it must be cleared first. An inner radius of
// zero, a full disc, is accepted.
bool CircFrame::validate(QString& message) const {
    message.clear();
    const QString positive = translated("CircFrame", "%1: %2: please enter a positive value.\n");
    requirePositive(kRO, positive, message);
    requireNonNegative(kRI, positive, message);
    requirePositive(kT, positive, message);
    return message.isEmpty();
}

QString CircFrame::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    if (nodeNames.isEmpty()) return QString();
    QString card = cardStart(nodeNames, modelIndex);
    if (card.isEmpty()) return card;
    // The outer radius comes first in R, then the inner one.
    card += param2(" TYPE=CIRCULAR R=%1,%2", kRO, kRI, formulas);
    card += QStringLiteral(" T=") + paramText(kT, formulas);
    card += positionsText();
    return card + cardEnd(6, formulas);
}
