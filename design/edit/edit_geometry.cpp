#include "design/edit/edit_geometry.h"

namespace {

Vec3 axisOf(int plane) {
    if (plane == 1) return Vec3(1, 0, 0);
    if (plane == 2) return Vec3(0, -1, 0);
    return Vec3(0, 0, 1);
}

} // namespace

PlaneTurn::PlaneTurn(int plane, double degrees)
    : m_plane(plane), m_rotation(degrees, axisOf(plane)),
      m_delta(plane == 0 ? Vec3(0, 0, degrees) : Vec3(0, -degrees, 0)) {
    m_rotation.updateMatrix();
}

Vec3 PlaneTurn::point(const Vec3& p, const Vec3& centre) const {
    Vec3 v = p - centre;
    m_rotation.rotate(v);
    return v + centre;
}

Vec3 PlaneTurn::angles(Vec3 r) const {
    if (m_plane == 1 && (r.z < 0 || r.z >= 180))
        r = r - m_delta;
    else
        r = r + m_delta;
    normalizeAngles(r);
    return r;
}
