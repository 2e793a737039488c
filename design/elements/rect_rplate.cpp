/*
 * Implements the solid rectangular kind of RPlate: a box whose size, centre and rotation mirror
 * its parameters, plus etching-hole values that go only to validation and the netlist card.
 * Drawing runs through setFromBox, where startBox sets centre and size, then finishPlaneBox turns
 * the plate and spreads its nodes over the unit layout. How many nodes a new plate has is fixed at
 * construction from the shared defaults. Later edits arrive in parameterChanged, which updates the
 * matching member before the terminals are recomputed.
 */
#include "design/elements/rect_rplate.h"

#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"

#include <algorithm>

namespace {

// Row order defines the parameter indices that the code below uses as literals: size 3-5, rotation
// 6-8, hole counts 9-10, hole sizes 11-12 and hole offsets 13-14.
constexpr ParamDescriptor kRows[RectRPlate::kParamCount] = {
    {"CENTER_X", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectRPlate", "x coordinate of center point")},
    {"CENTER_Y", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectRPlate", "y coordinate of center point")},
    {"CENTER_Z", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectRPlate", "z coordinate of center point")},
    {"L", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RectRPlate", "length")},
    {"W", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RectRPlate", "width")},
    {"T", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RectRPlate", "thickness")},
    {"ROT_X", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectRPlate", "rotation angle along x axis")},
    {"ROT_Y", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectRPlate", "rotation angle along y axis")},
    {"ROT_Z", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("RectRPlate", "rotation angle along z axis")},
    {"EH_NUM_X", UNIT_NONE_DASH, kIntegerValue, 3,
     QT_TRANSLATE_NOOP("RectRPlate", "number of etching holes in x direction")},
    {"EH_NUM_Y", UNIT_NONE_DASH, kIntegerValue, 3,
     QT_TRANSLATE_NOOP("RectRPlate", "number of etching holes in y direction")},
    {"EH_SIZE_X", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("RectRPlate", "size of etching holes in x direction")},
    {"EH_SIZE_Y", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("RectRPlate", "size of etching holes in y direction")},
    {"EH_OFFSET_X", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("RectRPlate", "offset of etching holes in x direction")},
    {"EH_OFFSET_Y", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("RectRPlate", "offset of etching holes in y direction")},
};
constexpr ParamTable kTable = paramTable(kRows, "RectRPlate");

// Face centres first, then the corners, each corner once.
const Vec3 kLayout[RectRPlate::kLayoutRows] = {
    {-0.5, 0, 0},    {0.5, 0, 0},       {0, -0.5, 0},      {0, 0.5, 0},        {0, 0, -0.5},
    {0, 0, 0.5},     {-0.5, -0.5, 0.5}, {-0.5, 0.5, 0.5},  {0.5, -0.5, 0.5},   {0.5, 0.5, -0.5},
    {0.5, 0.5, 0.5}, {-0.5, 0.5, -0.5}, {0.5, -0.5, -0.5}, {-0.5, -0.5, -0.5},
};

// Must stay the index of the T row in kRows; both the defaults and the drawn thickness are looked
// up through it.
constexpr int kT = 5;

struct RectDefaults {
    QVariant params[RectRPlate::kParamCount];
    int nodeCount = 1;

    RectDefaults() {
        for (QVariant& value : params)
            value = QVariant(0.0);
    }
};

RectDefaults& defaults() {
    static RectDefaults d;
    return d;
}

} // namespace

RectRPlate::RectRPlate(int documentId, int id)
    : RPlate(0, documentId, id, defaults().nodeCount, kParamCount) {
    // Fills the parameters first, since the size and rotation members below are read back from
    // them. The nodes stay at the plate centre until setFromBox lays them out.
    const int k = placeNew(defaults().params);
    m_size[k] = paramValue(3 + k);
    m_rotation = Vec3(paramValue(6), paramValue(7), paramValue(8));
}

void RectRPlate::assignFrom(const ElemBase& source) {
    *this = static_cast<const RectRPlate&>(source);
}

bool RectRPlate::equals(const ElemBase& other, int compareSelection) const {
    // Comparing as RPlate is enough because this kind adds no data members; a new member would
    // need its own comparison here.
    return plateEquals(static_cast<const RPlate&>(other), compareSelection);
}

const ParamTable& RectRPlate::table() const {
    return kTable;
}

QString RectRPlate::massLabel() const {
    return translated("RectRPlate", "mass");
}

bool RectRPlate::pointInside(const Vec3& local, const Vec3& size) {
    return insideHalfSize(local, size);
}

const Vec3* RectRPlate::nodeLayout() {
    return kLayout;
}

void RectRPlate::rememberDefaults(const RectRPlate& plate) {
    defaults().params[kT] = plate.param(kT);
    ModelRPlate::setDefaultMaterial(plate.m_materialId);
}

void RectRPlate::resetDefaults() {
    defaults().params[kT] = QVariant(defaultPlateThickness());
    const int n = MEnv::instance()->getInt(MEnv::PLATE_NNODEId);
    // The count selects the first rows of kLayout: 5 gives the first five face centres, 20 is cut
    // to all 14 rows, and 0 or a negative setting gives 1.
    defaults().nodeCount = n > 0 ? std::min(n, kLayoutRows) : 1;
}

int RectRPlate::defaultNodeCount() {
    return defaults().nodeCount;
}

void RectRPlate::parameterChanged(int i) {
    const double v = paramValue(i);
    // Moving or turning leaves the nodes' local positions alone and only recomputes the terminals,
    // whereas a size change scales the nodes as well: T going from 1 to 2 doubles each node's z.
    // Indices 9-14 match no branch because the hole values have no geometry member to update.
    if (i >= 0 && i < 3) {
        m_centre[i] = v;
        updateTerminalPositions();
    } else if (i >= 3 && i < 6) {
        const double old = m_size[i - 3];
        m_size[i - 3] = v;
        scaleNodeAxis(i - 3, old, v);
    } else if (i >= 6 && i < 9) {
        m_rotation[i - 6] = v;
        updateTerminalPositions();
    }
}

void RectRPlate::setSize(const Vec3& s) {
    const Vec3 old = m_size;
    // Set before scaling, so that the on-plate test at the end of scaleNodePositions uses the new
    // box.
    m_size = s;
    scaleNodePositions(old, s);
    for (int i = 0; i < 3; ++i)
        setParamValue(3 + i, s[i], false);
}

void RectRPlate::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    const Vec3 s = startBox(corner1, corner2, plane,
                            GVarManager::instance()->evaluateValue(defaults().params[kT]));
    // Replaces the positions that setSize has just scaled with fresh layout positions, for as many
    // nodes as the plate has.
    finishPlaneBox(plane, s, kLayout, kLayoutRows);
}

void RectRPlate::boundingBox(Vec3& min, Vec3& max) const {
    rotatedBoxBounds(m_centre, m_size, m_rotation, min, max);
}

bool RectRPlate::contains(const Vec3& point) const {
    return pointInside(toLocal(point, m_centre, m_rotation), m_size);
}

bool RectRPlate::validate(QString& message) const {
    message.clear();
    const QString positive = translated("RectRPlate", "%1: %2: please enter a positive value.\n");
    const QString nonNegative = translated("RectRPlate", "%1: %2: please enter a non-negative value.\n");
    for (int i : {3, 4, 5})
        requirePositive(i, positive, message);
    // Zero is accepted here, so a plate without holes passes. The list order is the order in which
    // the messages appear: sizes, offsets, then counts.
    for (int i : {11, 12, 13, 14, 9, 10})
        requireNonNegative(i, nonNegative, message);
    return message.isEmpty();
}

QString RectRPlate::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    QString card = cardStart(nodeNames, modelIndex);
    if (card.isEmpty()) return card;
    card += param3(" L=%1 W=%2 T=%3", 3, 4, 5, formulas);
    card += positionsText();
    // The card puts the hole sizes ahead of the counts, so the indices here do not run in table
    // order.
    card += param2(" EHS=%1,%2", 11, 12, formulas);
    card += param2(" EHN=%1,%2", 9, 10, formulas);
    card += param2(" EHOFFSET=%1,%2", 13, 14, formulas);
    return card + cardEnd(6, formulas);
}
