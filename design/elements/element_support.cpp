/*
 * Shared helpers for elements: reading parameter tables, building netlist names and values, and
 * box geometry. Lengths are computed on DeckTerm values, so a length that depends on formulas can
 * be written as a formula. The geometry helpers move points between model space and a box's own
 * frame, whose origin is the box centre, with angles in degrees.
 */
#include "design/elements/element_support.h"

#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/fuzzy.h"
#include "design/model/geometry.h"
#include "design/model/netlist_value.h"
#include "design/model/variant_compat.h"

#include <QCoreApplication>

#include <cmath>

// An index outside the table gives an empty key; the accessors below likewise fall back to a
// neutral value instead of reading past the rows.
QString ParamTable::key(int i) const {
    return i >= 0 && i < count ? QString::fromLatin1(rows[i].key) : QString();
}

QString ParamTable::label(int i) const {
    return i >= 0 && i < count ? translated(context, rows[i].description) : QStringLiteral("");
}

int ParamTable::unit(int i) const {
    return i >= 0 && i < count ? rows[i].unit : 0;
}

int ParamTable::valueType(int i) const {
    return i >= 0 && i < count ? rows[i].valueType : kRealValue;
}

int ParamTable::outputRows() const {
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (rows[i].flags & ParamDescriptor::kOutputFlag) ++n;
    return n;
}

// Turns an output number into a table row. The decrement runs only for flagged rows: with rows 1
// and 4 flagged, k = 1 passes row 1, drops to 0 and returns 4. A k beyond the last output gives
// -1.
int ParamTable::outputRow(int k) const {
    if (k < 0) return -1;
    for (int i = 0; i < count; ++i)
        if ((rows[i].flags & ParamDescriptor::kOutputFlag) && k-- == 0) return i;
    return -1;
}

QString translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

QString outputText(const QString& netlistName, const QString& key) {
    return QStringLiteral("@%1[%2]").arg(netlistName, key);
}

QString netlistName(const ElemBase& element) {
    return netlistName(element.type(), element.id());
}

QString netlistName(int type, int id) {
    return QStringLiteral("%1%2").arg(elemTypePrefix(type)).arg(id);
}

QString paramNetlist(const ElemBase& element, const ParamTable& table, int i, bool formulas) {
    return netlistValueText(element.param(i), table.unit(i), table.valueType(i), formulas);
}

// Reads three consecutive parameters as x, y and z, so first must be the index of the x value.
void pointTerms(const ElemBase& element, int first, DeckTerm point[3]) {
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = DeckTerm::of(element.param(first + axis));
}

DeckTerm lengthTerm(const DeckTerm v[3]) {
    int parts = 0;
    int along = 0;
    // A formula counts as a component even when its present value is 0, since it may differ once
    // its variables change.
    for (int axis = 0; axis < 3; ++axis)
        if (v[axis].isFormula() || v[axis].value() != 0.0) {
            ++parts;
            along = axis;
        }
    // A single component needs no root: (0, -3, 0) gives 3 directly and keeps the formula text
    // short. (3, 4, 0) takes the general path to 5, and three zeros give 0.
    if (parts == 1) return v[along].abs();
    return (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]).root();
}

DeckTerm distanceTerm(const DeckTerm a[3], const DeckTerm b[3]) {
    const DeckTerm d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    return lengthTerm(d);
}

QString lineLengthText(const ElemBase& line, const ParamTable& table, int lengthParam,
                       bool formulas) {
    DeckTerm start[3], end[3];
    // Relies on the line's parameters 0 to 2 being its start point and 3 to 5 its end point.
    pointTerms(line, 0, start);
    pointTerms(line, 3, end);
    const DeckTerm length = distanceTerm(start, end);
    // The stored length parameter is written unless formulas are wanted and an end point contains
    // one; only then is the length expressed through the coordinates.
    if (!formulas || !length.isFormula()) return paramNetlist(line, table, lengthParam, formulas);
    return length.netlistText(table.unit(lengthParam), table.valueType(lengthParam));
}

// Rotation comes before the shift, because the angles turn the box about its own centre.
Vec3 toModel(const Vec3& local, const Vec3& centre, const Vec3& rotation) {
    Vec3 p = local;
    rotateXYZ(rotation, p);
    return p + centre;
}

// Reverses toModel: the centre is removed first, then the turns are undone with negated angles in
// the order z, y, x. Rotations do not commute, so another order would give a different point.
Vec3 toLocal(const Vec3& point, const Vec3& centre, const Vec3& rotation) {
    Vec3 p = point - centre;
    if (rotation.z != 0.0) rotateAboutZ(-rotation.z, p);
    if (rotation.y != 0.0) rotateAboutY(-rotation.y, p);
    if (rotation.x != 0.0) rotateAboutX(-rotation.x, p);
    return p;
}

bool anyAngle(const Vec3& rotation) {
    return rotation.x != 0.0 || rotation.y != 0.0 || rotation.z != 0.0;
}

void rotatedBoxBounds(const Vec3& centre, const Vec3& size, const Vec3& rotation, Vec3& min,
                      Vec3& max) {
    const Vec3 half = size * 0.5;
    // Without rotation the bounds follow directly, with no rounding from the trigonometry.
    if (!anyAngle(rotation)) {
        min = centre - half;
        max = min + size;
        return;
    }
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose the signs of x, y and z: corner 5 is binary 101, hence
        // +x, -y, +z.
        Vec3 p((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
               (corner & 4) ? half.z : -half.z);
        rotateXYZ(rotation, p);
        for (int axis = 0; axis < 3; ++axis) {
            // Corner 0 sets both bounds, so whatever min and max held on entry has no effect. They
            // stay relative to the centre until the loop ends.
            if (corner == 0 || p[axis] < min[axis]) min[axis] = p[axis];
            if (corner == 0 || p[axis] > max[axis]) max[axis] = p[axis];
        }
    }
    min += centre;
    max += centre;
}

// Expects a point already in the box's frame, such as toLocal returns. Points on a face count as
// inside.
bool insideHalfSize(const Vec3& local, const Vec3& size) {
    for (int axis = 0; axis < 3; ++axis)
        if (!fuzzyLessEqual(std::fabs(local[axis]), size[axis] / 2.0, 1e-6)) return false;
    return true;
}

Vec3 planeRotation(int plane, const Vec3& current) {
    switch (plane) {
    case PlaneType::XY:
        return Vec3(0.0, 0.0, 0.0);
    case PlaneType::YZ:
        return Vec3(90.0, 0.0, 90.0);
    case PlaneType::XZ:
        return Vec3(90.0, 0.0, 0.0);
    default:
        return current;
    }
}

Vec3 planeExtents(const Vec3& corner1, const Vec3& corner2, int plane) {
    const int a1 = planeAxis1(plane);
    const int a2 = planeAxis2(plane);
    const int n = planeNormalAxis(plane);
    // A plane index without axes gives a default vector, and the check must precede any use of the
    // axes as subscripts.
    if (a1 < 0) return Vec3();
    // The result is ordered by the plane, not by the model axes: first and second in-plane extent,
    // then the extent along the normal. Absolute values let the corners come in either order.
    return Vec3(std::fabs(corner2[a1] - corner1[a1]), std::fabs(corner2[a2] - corner1[a2]),
                std::fabs(corner2[n] - corner1[n]));
}
