/*
 * Adds to RPlate what a plate with an opening needs: an inner size, a hit test that leaves the
 * opening out, and its own parameter rows and netlist card. Geometry is held twice, as numbered
 * parameters and as Vec3 members; parameterChanged carries parameter values into the members,
 * while setSize and setFromBox write both. Such changes end in updateTerminalPositions, which
 * calls contains(), so the size members must be current before it runs. New frames start from one
 * shared defaults record, written by rememberDefaults and resetDefaults.
 */
#include "design/elements/rect_frame.h"

#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"

#include <cmath>

namespace {

// A row's place is its parameter index, and the code below uses literal indices: LI and WI after T
// push the rotation to 8-10, so moving a row means changing those numbers too.
constexpr ParamDescriptor kRows[RectFrame::kParamCount] = {
    {"CENTER_X", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectFrame", "x coordinate of center point")},
    {"CENTER_Y", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectFrame", "y coordinate of center point")},
    {"CENTER_Z", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectFrame", "z coordinate of center point")},
    {"LO", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RectFrame", "outer length")},
    {"WO", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RectFrame", "outer width")},
    {"T", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RectFrame", "thickness")},
    {"LI", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RectFrame", "inner length")},
    {"WI", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RectFrame", "inner width")},
    {"ROT_X", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectFrame", "rotation angle along x axis")},
    {"ROT_Y", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectFrame", "rotation angle along y axis")},
    {"ROT_Z", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectFrame", "rotation angle along z axis")},
};
constexpr ParamTable kTable = paramTable(kRows, "RectFrame");

struct FrameDefaults {
    QVariant params[RectFrame::kParamCount];
    int nodeCount = 0;

    FrameDefaults() {
        for (QVariant& value : params)
            value = QVariant(0.0);
    }
};

FrameDefaults& defaults() {
    // Built on first use and shared by all frames; until rememberDefaults or resetDefaults runs, T
    // is 0.
    static FrameDefaults d;
    return d;
}

} // namespace

RectFrame::RectFrame(int documentId, int id)
    : RPlate(2, documentId, id, defaults().nodeCount, kParamCount) {
    // k is the axis normal to the working plane. Only that axis gets a size here; the in-plane
    // sizes come later, from setFromBox or parameter edits.
    const int k = placeNew(defaults().params);
    m_size[k] = paramValue(3 + k);
    // The opening runs through the whole thickness from the start, as it does after a drag.
    m_innerSize[k] = m_size[k];
    m_rotation = Vec3(paramValue(8), paramValue(9), paramValue(10));
}

RectFrame& RectFrame::operator=(const RectFrame& other) {
    RPlate::operator=(other);
    m_innerSize = other.m_innerSize;
    return *this;
}

void RectFrame::assignFrom(const ElemBase& source) {
    *this = static_cast<const RectFrame&>(source);
}

bool RectFrame::equals(const ElemBase& other, int compareSelection) const {
    const auto& frame = static_cast<const RectFrame&>(other);
    return plateEquals(frame, compareSelection) && m_innerSize == frame.m_innerSize;
}

const ParamTable& RectFrame::table() const {
    return kTable;
}

QString RectFrame::massLabel() const {
    return translated("RectFrame", "mass");
}

bool RectFrame::pointInside(const Vec3& local, const Vec3& inner, const Vec3& outer) {
    // With outer 4 x 2 and inner 2 x 1, (0.5, 0.8) is on the frame because 0.8 >= 0.5, while (0.5,
    // 0.2) fails both tests and falls in the opening. The opening's edge counts as frame.
    return insideHalfSize(local, outer) &&
           (fuzzyGreaterEqual(std::fabs(local.x), inner.x / 2.0, 1e-6) ||
            fuzzyGreaterEqual(std::fabs(local.y), inner.y / 2.0, 1e-6));
}

void RectFrame::rememberDefaults(const RectFrame& frame) {
    defaults().params[kT] = frame.param(kT);
    ModelRPlate::setDefaultMaterial(frame.m_materialId);
}

void RectFrame::resetDefaults() {
    defaults().params[kT] = QVariant(defaultPlateThickness());
    defaults().nodeCount = 0;
}

void RectFrame::parameterChanged(int i) {
    const double v = paramValue(i);
    if (i >= 0 && i < 3) {
        m_centre[i] = v;
        updateTerminalPositions();
    } else if (i >= 3 && i <= kT) {
        const double old = m_size[i - 3];
        // The new size is stored before the nodes are scaled, because scaling ends in a contains()
        // test against m_size.
        m_size[i - 3] = v;
        if (i == kT) m_innerSize.z = v;
        scaleNodeAxis(i - 3, old, v);
    } else if (i == kLI || i == kWI) {
        const int axis = i - kLI;
        const double old = m_innerSize[axis];
        m_innerSize[axis] = v;
        scaleNodeAxis(axis, old, v);
    } else if (i >= 8 && i < 11) {
        m_rotation[i - 8] = v;
        updateTerminalPositions();
    }
}

void RectFrame::setSize(const Vec3& s) {
    const Vec3 old = m_size;
    m_size = s;
    scaleNodePositions(old, s);
    for (int i = 0; i < 3; ++i)
        setParamValue(3 + i, s[i], false);
}

void RectFrame::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    const Vec3 s = startBox(corner1, corner2, plane,
                            GVarManager::instance()->evaluateValue(defaults().params[kT]));
    // A 4 x 2 box gets a 2 x 1 opening. This must precede finishPlaneBox, whose rotation step
    // tests the nodes against the inner size.
    m_innerSize = Vec3(s.x / 2.0, s.y / 2.0, s.z);
    setParamValue(kLI, s.x / 2.0, true);
    setParamValue(kWI, s.y / 2.0, true);
    finishPlaneBox(plane, s, nullptr, 0);
}

void RectFrame::boundingBox(Vec3& min, Vec3& max) const {
    rotatedBoxBounds(m_centre, m_size, m_rotation, min, max);
}

bool RectFrame::contains(const Vec3& point) const {
    return pointInside(toLocal(point, m_centre, m_rotation), m_innerSize, m_size);
}

bool RectFrame::validate(QString& message) const {
    message.clear();
    const QString positive = translated("RectFrame", "%1: %2: please enter a positive value.\n");
    for (int i : {3, 4, 5, kLI, kWI})
        requirePositive(i, positive, message);
    return message.isEmpty();
}

QString RectFrame::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    // A new frame has no nodes, and cardStart would accept zero names for zero terminals, so this
    // check is what keeps a nodeless frame off the netlist.
    if (nodeNames.isEmpty()) return QString();
    QString card = cardStart(nodeNames, modelIndex);
    if (card.isEmpty()) return card;
    card += param2(" L=%1,%2", 3, kLI, formulas);
    card += param2(" W=%1,%2", 4, kWI, formulas);
    card += QStringLiteral(" T=") + paramText(kT, formulas);
    card += positionsText();
    return card + cardEnd(8, formulas);
}
