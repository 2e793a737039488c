#pragma once

#include "design/model/vec3.h"

// Rotations and hit tests in model coordinates. Angles are in degrees; rotations are
// right-handed (counter-clockwise seen from the positive axis towards the origin). Everything
// here is for the GUI thread only: rotate2D keeps a shared cache.

// Rotate v in place about one coordinate axis through the origin.
void rotateAboutX(double angle, Vec3& v);
void rotateAboutY(double angle, Vec3& v);
void rotateAboutZ(double angle, Vec3& v);
// About X by angles.x, then Y by angles.y, then Z by angles.z; an angle of exactly 0 is skipped,
// so zero angles leave v bit-for-bit unchanged.
void rotateXYZ(const Vec3& angles, Vec3& v);

// x' = c·x − s·y, y' = s·x + c·y.
void rotate2DSinCos(double s, double c, double& x, double& y);
// As rotate2DSinCos with the angle's sine and cosine; consecutive calls with the same angle reuse
// them.
void rotate2D(double angle, double& x, double& y);

// Each component into [0, 360). A component that is not finite stays as it is.
void normalizeAngles(Vec3& angles);

// lo and hi become the component-wise minimum and maximum of a and b.
void orderedCorners(const Vec3& a, const Vec3& b, Vec3& lo, Vec3& hi);
// 0 when the boxes are apart on some axis, else 1; touching boxes overlap.
int boxesOverlap(const Vec3& lo1, const Vec3& hi1, const Vec3& lo2, const Vec3& hi2);

// Zone of p in the box lo–hi (exact bounds, no tolerance): 0 outside; 10 + corner number near a
// corner; 100 + 10a + b near the edge between corners a < b; 1 elsewhere inside. Corners:
// 0 (lo,lo,lo), 1 (hi,lo,lo), 2 (hi,hi,lo), 3 (lo,hi,lo), 4-7 the same with z high. The corner
// and edge zones reach a quarter of the box size into it per axis, at most the setting
// G_GRId_SIZE.
int pointInBoxHit(const Vec3& p, const Vec3& lo, const Vec3& hi);

// Whether p lies within tolerance (model units; negative means G_GRId_SIZE) of the line through
// a and b: 0 no; 11 near a, 12 near b, 1 elsewhere along the line. The end zones reach a quarter
// of the segment per axis, at least G_GRId_SIZE. With boxFirst 1, p must also lie in the box of
// a and b widened by the tolerance truncated to an integer (3 when that is not positive); with
// boxFirst 0 points beyond the ends count. A zero-length segment measures the distance to a.
int pointNearSegment(const Vec3& p, const Vec3& a, const Vec3& b, int boxFirst, double tolerance);

// Whether a–b reaches into the box lo–hi, judged by five sample points (the ends, the midpoint
// and the two quarter points); a segment that crosses the box only between them is missed. With
// boxFirst 1 the boxes must overlap first.
bool segmentInBox(const Vec3& lo, const Vec3& hi, const Vec3& a, const Vec3& b, int boxFirst);

// Rotation by an angle (degrees) about an axis through the origin, as a unit quaternion and its
// 4 × 4 matrix (row-major; rows 0-3, columns 0-3).
class Quaternion {
public:
    // The axis is normalised; the matrix starts as zeros until updateMatrix().
    Quaternion(double angle, const Vec3& axis);

    void updateMatrix();
    // v' = upper-left 3 × 3 block of the matrix times v; the matrix must have been filled.
    void rotate(Vec3& v) const;
    // updateMatrix(), then rotate().
    void transform(Vec3& v);

    double w;
    double x;
    double y;
    double z;
    double matrix[4][4];
};
