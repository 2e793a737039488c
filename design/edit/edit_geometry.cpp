/*
 * Moves elements and turns points and angles while keeping coordinates readable. A shift goes
 * through the element's parameters where it has them, so formulas survive, and through plain
 * numbers otherwise. Turning is done by PlaneTurn, which prepares its matrix and angle step once
 * and then serves many points.
 */
#include "design/edit/edit_geometry.h"

#include "design/model/elem_base.h"
#include "design/model/element_kind.h"
#include "design/model/variant_compat.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

Vec3 axisOf(int plane) {
    if (plane == 1) return Vec3(1, 0, 0);
    if (plane == 2) return Vec3(0, -1, 0);
    return Vec3(0, 0, 1);
}

} // namespace

namespace {

// A sum or a turn of decimals as the decimal it stands for, without the binary rest of the
// arithmetic (101.5, not 101.49999999999997; 0, not 6.1e-15 where the coordinates are hundreds).
double tidy(double value, double scale) {
    if (std::abs(value) < 1e-12 * scale) return 0.0;
    return QString::number(value, 'g', 15).toDouble();
}

double largest(const Vec3& a, const Vec3& b) {
    double m = 0.0;
    for (int k = 0; k < 3; ++k)
        m = std::max({m, std::abs(a[k]), std::abs(b[k])});
    return m;
}

// The coordinate moved by the offset, a formula as a formula.
QVariant shifted(const QVariant& value, double offset) {
    const QString text = variantText(value).trimmed();
    bool number = false;
    const double v = text.toDouble(&number);
    if (number || text.isEmpty())
        return QVariant(exactReal(tidy(v + offset, std::max(std::abs(v), std::abs(offset)))));
    return QVariant(QStringLiteral("(%1)%2%3")
                        .arg(text, offset < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                             exactReal(std::abs(offset))));
}

// A negative index means there is no such parameter. A zero offset returns early, so a formula
// does not grow a useless +0.
void shiftParam(ElemBase& element, int param, double offset) {
    if (param < 0 || offset == 0.0) return;
    element.setParam(param, shifted(element.param(param), offset), true);
}

} // namespace

// The order of the cases matters: parameters come first because setting end points or a position
// as numbers would lose a formula.
void moveElementBy(ElemBase& element, const Vec3& offset) {
    if (element.endPointParam(0, 0) >= 0) {
        for (int end = 0; end < 2; ++end)
            for (int axis = 0; axis < 3; ++axis)
                shiftParam(element, element.endPointParam(end, axis), offset[axis]);
    } else if (element.positionParam(0) >= 0) {
        for (int axis = 0; axis < 3; ++axis)
            shiftParam(element, element.positionParam(axis), offset[axis]);
    } else if (kindOf(element.type()).placement == ElementKind::Placement::Ends) {
        Vec3 a;
        Vec3 b;
        element.endPoints(a, b);
        element.setEndPoints(a + offset, b + offset);
    } else {
        element.setPosition(element.position() + offset);
    }
}

PlaneTurn::PlaneTurn(int plane, double degrees)
    : m_plane(plane), m_rotation(degrees, axisOf(plane)),
      m_delta(plane == 0 ? Vec3(0, 0, degrees) : Vec3(0, -degrees, 0)) {
    // The matrix must be ready before point uses the rotation.
    m_rotation.updateMatrix();
}

Vec3 PlaneTurn::point(const Vec3& p, const Vec3& centre) const {
    Vec3 v = p - centre;
    m_rotation.rotate(v);
    v = v + centre;
    // The scale comes from the inputs, since a turned coordinate may itself be almost nothing.
    const double scale = largest(p, centre);
    return Vec3(tidy(v.x, scale), tidy(v.y, scale), tidy(v.z, scale));
}

// In plane 1 the tilt changes sign with the element's heading. For a turn of 30 degrees, a z angle
// of 90 changes y by -30, while 270 changes it by +30; exactly 180 counts with the second group.
Vec3 PlaneTurn::angles(Vec3 r) const {
    if (m_plane == 1 && (r.z < 0 || r.z >= 180))
        r = r - m_delta;
    else
        r = r + m_delta;
    normalizeAngles(r);
    return r;
}
