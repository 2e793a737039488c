/*
 * Keeps a rigid disc in two matching forms: rows of a parameter table and the size, centre and
 * rotation members used for geometry. An edit of a row arrives in parameterChanged, which carries
 * it to the members and the nodes; setSize goes the other way and writes R and T back. New plates
 * start from one shared set of defaults, which rememberDefaults and resetDefaults change.
 * Validation and the netlist card read the table.
 */
#include "design/elements/circ_rplate.h"

#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"

#include <algorithm>
#include <cmath>

namespace {

// The position of a row is its parameter index: centre 0-2, R 3, T 4, rotation 5-7, hole counts
// 8-9, hole sizes 10-11, hole offsets 12-13. Code below uses several of these as plain numbers, so
// a row inserted in the middle shifts them all.
constexpr ParamDescriptor kRows[CircRPlate::kParamCount] = {
    {"CENTER_X", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircRPlate", "x coordinate of center point")},
    {"CENTER_Y", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircRPlate", "y coordinate of center point")},
    {"CENTER_Z", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircRPlate", "z coordinate of center point")},
    {"R", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("CircRPlate", "radius")},
    {"T", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("CircRPlate", "thickness")},
    {"ROT_X", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircRPlate", "rotation angle along x axis")},
    {"ROT_Y", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircRPlate", "rotation angle along y axis")},
    {"ROT_Z", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("CircRPlate", "rotation angle along z axis")},
    {"EH_NUM_X", UNIT_NONE_DASH, kIntegerValue, 3,
     QT_TRANSLATE_NOOP("CircRPlate", "number of etching holes in x direction")},
    {"EH_NUM_Y", UNIT_NONE_DASH, kIntegerValue, 3,
     QT_TRANSLATE_NOOP("CircRPlate", "number of etching holes in y direction")},
    {"EH_SIZE_X", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("CircRPlate", "size of etching holes in x direction")},
    {"EH_SIZE_Y", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("CircRPlate", "size of etching holes in y direction")},
    {"EH_OFFSET_X", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("CircRPlate", "offset of etching holes in x direction")},
    {"EH_OFFSET_Y", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("CircRPlate", "offset of etching holes in y direction")},
};
constexpr ParamTable kTable = paramTable(kRows, "CircRPlate");

// Node places as fractions of the size: with a diameter of 100, -0.5 lies 50 from the centre, on
// the rim.
const Vec3 kLayout[CircRPlate::kLayoutRows] = {
    {-0.5, 0, 0}, {0.5, 0, 0}, {0, -0.5, 0}, {0, 0.5, 0}};

constexpr int kR = 3;
constexpr int kT = 4;

struct CircDefaults {
    QVariant params[CircRPlate::kParamCount];
    int nodeCount = 1;

    CircDefaults() {
        for (QVariant& value : params)
            value = QVariant(0.0);
    }
};

CircDefaults& defaults() {
    static CircDefaults d;
    return d;
}

} // namespace

// placeNew must run first, because size and rotation are read back from the parameters. The axis
// it returns gets the thickness and the other two the diameter: R=50, T=2 and axis 2 give a size
// of (100, 100, 2).
CircRPlate::CircRPlate(int documentId, int id)
    : RPlate(1, documentId, id, defaults().nodeCount, kParamCount) {
    const int k = placeNew(defaults().params);
    for (int axis = 0; axis < 3; ++axis)
        m_size[axis] = axis == k ? paramValue(kT) : 2.0 * paramValue(kR);
    m_rotation = Vec3(paramValue(5), paramValue(6), paramValue(7));
}

void CircRPlate::assignFrom(const ElemBase& source) {
    *this = static_cast<const CircRPlate&>(source);
}

// Comparing as RPlate is enough because this class adds no data members of its own.
bool CircRPlate::equals(const ElemBase& other, int compareSelection) const {
    return plateEquals(static_cast<const RPlate&>(other), compareSelection);
}

const ParamTable& CircRPlate::table() const {
    return kTable;
}

QString CircRPlate::massLabel() const {
    return translated("CircRPlate", "mass");
}

// Squares are compared, so no root is needed, and the rim and faces count as inside. With radius 5
// and thickness 2, the point (3, 4, 1) gives 25 against 25 and 1 against 1 and is accepted.
bool CircRPlate::pointInside(const Vec3& local, double radius, double thickness) {
    return fuzzyLessEqual(local.x * local.x + local.y * local.y, radius * radius, 1e-6) &&
           fuzzyLessEqual(std::fabs(local.z), thickness / 2.0, 1e-6);
}

// Of the parameters only T carries over to new plates; the radius, rotation and holes of this
// plate do not.
void CircRPlate::rememberDefaults(const CircRPlate& plate) {
    defaults().params[kT] = plate.param(kT);
    ModelRPlate::setDefaultMaterial(plate.m_materialId);
}

void CircRPlate::resetDefaults() {
    defaults().params[kT] = QVariant(defaultPlateThickness());
    const int n = MEnv::instance()->getInt(MEnv::PLATE_NNODEId);
    // A setting of 6 is cut to the 4 layout rows; zero or a negative setting gives one node.
    defaults().nodeCount = n > 0 ? std::min(n, kLayoutRows) : 1;
}

int CircRPlate::defaultNodeCount() {
    return defaults().nodeCount;
}

void CircRPlate::parameterChanged(int i) {
    const double v = paramValue(i);
    if (i >= 0 && i < 3) {
        m_centre[i] = v;
        updateTerminalPositions();
    } else if (i == kR) {
        // The old radius must be taken before m_size.x is overwritten, since the nodes are scaled
        // from old to new. Changing R from 20 to 30 makes the diameter 60 and passes 20 and 30 for
        // both in-plane axes.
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
    } else if (i >= 5 && i < 8) {
        m_rotation[i - 5] = v;
        updateTerminalPositions();
    }
}

// R follows s.x alone, so (100, 80, 2) gives R=50 and T=2 while the 80 stays only in m_size.y.
void CircRPlate::setSize(const Vec3& s) {
    const Vec3 old = m_size;
    m_size = s;
    scaleNodePositions(old, s);
    setParamValue(kR, s.x / 2.0, false);
    setParamValue(kT, s.z, false);
}

void CircRPlate::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    const Vec3 s = startBox(corner1, corner2, plane,
                            GVarManager::instance()->evaluateValue(defaults().params[kT]));
    finishPlaneBox(plane, s, kLayout, kLayoutRows);
}

// Works from R and T, not m_size, so a differing size.y has no effect here.
void CircRPlate::boundingBox(Vec3& min, Vec3& max) const {
    const double d = 2.0 * paramValue(kR);
    rotatedBoxBounds(m_centre, Vec3(d, d, paramValue(kT)), m_rotation, min, max);
}

bool CircRPlate::contains(const Vec3& point) const {
    return pointInside(toLocal(point, m_centre, m_rotation), m_size.x / 2.0, m_size.z);
}

bool CircRPlate::validate(QString& message) const {
    message.clear();
    const QString positive = translated("CircRPlate", "%1: %2: please enter a positive value.\n");
    const QString nonNegative = translated("CircRPlate", "%1: %2: please enter a non-negative value.\n");
    for (int i : {kR, kT})
        requirePositive(i, positive, message);
    // Sizes and offsets are checked before counts, which sets the order of the messages. Zero is
    // allowed, so a plate without holes passes.
    for (int i : {10, 11, 12, 13, 8, 9})
        requireNonNegative(i, nonNegative, message);
    return message.isEmpty();
}

QString CircRPlate::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    QString card = cardStart(nodeNames, modelIndex);
    if (card.isEmpty()) return card;
    card += param2(" TYPE=CIRCULAR R=%1 T=%2", kR, kT, formulas);
    card += positionsText();
    card += param2(" EHS=%1,%2", 10, 11, formulas);
    card += param2(" EHN=%1,%2", 8, 9, formulas);
    card += param2(" EHOFFSET=%1,%2", 12, 13, formulas);
    return card + cardEnd(5, formulas);
}
