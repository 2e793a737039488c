#pragma once

#include "design/model/geometry.h"
#include "design/model/vec3.h"

class ElemBase;

// Moves the element by the offset. Coordinates its parameters hold (the ends of a line, the
// position of a plate) keep what they are: a number moves by the number, a formula stays a
// formula with the offset added ("(10+G)-150"), so a parameter that drives the original drives
// the moved element too.
void moveElementBy(ElemBase& element, const Vec3& offset);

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
