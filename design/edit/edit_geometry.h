#pragma once

#include "design/model/geometry.h"
#include "design/model/vec3.h"

class ElemBase;

// The in-plane turn shared by the rotate and copy operations: about the working plane's normal
// through a centre, with the elements' own rotation angles turned to match.
class PlaneTurn {
public:
    // plane 0 XY, 1 YZ, 2 XZ; degrees.
    PlaneTurn(int plane, double degrees);

    // p - centre, rotated, plus centre.
    Vec3 point(const Vec3& p, const Vec3& centre) const;
    // The angle rule: on YZ angles with z below 0 or from 180 on turn the other way; the result
    // is brought into [0, 360).
    Vec3 angles(Vec3 r) const;

private:
    int m_plane;
    Quaternion m_rotation;
    Vec3 m_delta;
};
