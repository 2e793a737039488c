/*
 * Rotates vectors and hit-tests points and segments against boxes and lines. Angles are in degrees
 * and are converted just before the sine and cosine are taken. The hit tests read the grid size
 * from the settings on each call and return codes that tell which corner, edge or end was hit,
 * with 0 for a miss. The box tests expect ordered corners, as orderedCorners() makes them.
 * Quaternion rotates through a stored matrix, which must be updated before rotate() is used alone.
 */
#include "design/model/geometry.h"

#include "design/model/fuzzy.h"
#include "design/model/menv.h"

#include <cmath>
#include <cstdlib>

namespace {

const double kPi = std::acos(-1.0);

double toRadians(double degrees) {
    return degrees * kPi / 180.0;
}

double gridSize() {
    return MEnv::instance()->getDouble(MEnv::G_GRId_SIZE);
}

struct SinCosCache {
    bool filled = false;
    double angle = 0.0;
    double s = 0.0;
    double c = 1.0;
};

// A single entry shared by all rotate2D() calls; it saves work when many points in a row are
// turned by the same angle.
SinCosCache g_rotate2DCache;

// 0 low, 1 high, 2 middle.
int axisZone(double p, double lo, double hi, double margin) {
    // The low side is tested first, so a box without extent on this axis gives 0.
    if (p <= lo + margin) return 0;
    if (p >= hi - margin) return 1;
    return 2;
}

// Numbers the low-z corners 0 to 3 around the rectangle, starting at low x, low y and going to
// high x first; the high-z corners add 4. High x, low y, high z gives 1 + 4 = 5. Each argument
// must be 0 or 1, as it indexes the table.
int cornerNumber(int xHigh, int yHigh, int zHigh) {
    static const int kXY[2][2] = {{0, 3}, {1, 2}};
    return kXY[xHigh][yHigh] + 4 * zHigh;
}

} // namespace

void rotateAboutX(double angle, Vec3& v) {
    const double s = std::sin(toRadians(angle));
    const double c = std::cos(toRadians(angle));
    // Both results are computed from the old components before either is stored.
    const double y = v.y * c - v.z * s;
    const double z = v.y * s + v.z * c;
    v.y = y;
    v.z = z;
}

void rotateAboutY(double angle, Vec3& v) {
    const double s = std::sin(toRadians(angle));
    const double c = std::cos(toRadians(angle));
    // Here z turns towards x: 90 degrees takes (0, 0, 1) to (1, 0, 0).
    const double z = v.z * c - v.x * s;
    const double x = v.z * s + v.x * c;
    v.z = z;
    v.x = x;
}

void rotateAboutZ(double angle, Vec3& v) {
    const double s = std::sin(toRadians(angle));
    const double c = std::cos(toRadians(angle));
    const double x = v.x * c - v.y * s;
    const double y = v.x * s + v.y * c;
    v.x = x;
    v.y = y;
}

// Turns about the fixed x, y and z axes in that order; another order gives a different result.
// Zero angles are skipped, which leaves the components exactly as they were.
void rotateXYZ(const Vec3& angles, Vec3& v) {
    if (angles.x != 0.0) rotateAboutX(angles.x, v);
    if (angles.y != 0.0) rotateAboutY(angles.y, v);
    if (angles.z != 0.0) rotateAboutZ(angles.z, v);
}

void rotate2DSinCos(double s, double c, double& x, double& y) {
    const double rx = c * x - s * y;
    const double ry = s * x + c * y;
    x = rx;
    y = ry;
}

void rotate2D(double angle, double& x, double& y) {
    SinCosCache& cache = g_rotate2DCache;
    if (!cache.filled || cache.angle != angle) {
        cache.filled = true;
        cache.angle = angle;
        cache.s = std::sin(toRadians(angle));
        cache.c = std::cos(toRadians(angle));
    }
    rotate2DSinCos(cache.s, cache.c, x, y);
}

void normalizeAngles(Vec3& angles) {
    // fmod rather than repeated steps of 360: a huge or infinite angle must not hang the loop.
    for (int i = 0; i < 3; ++i) {
        double& a = angles[i];
        // Infinite and NaN angles stay as they are, since fmod has no finite answer for them.
        if (!std::isfinite(a)) continue;
        a = std::fmod(a, 360.0);
        if (a < 0.0) a += 360.0;
        // A tiny negative angle such as -1e-20 rounds to exactly 360 in the addition above; this
        // brings it back to 0.
        if (a >= 360.0) a -= 360.0;
    }
}

void orderedCorners(const Vec3& a, const Vec3& b, Vec3& lo, Vec3& hi) {
    for (int i = 0; i < 3; ++i) {
        lo[i] = std::fmin(a[i], b[i]);
        hi[i] = std::fmax(a[i], b[i]);
    }
}

// Boxes that only touch count as overlapping, since just a strict separation on some axis rules it
// out.
int boxesOverlap(const Vec3& lo1, const Vec3& hi1, const Vec3& lo2, const Vec3& hi2) {
    for (int i = 0; i < 3; ++i)
        if (lo2[i] > hi1[i] || lo1[i] > hi2[i]) return 0;
    return 1;
}

// Returns 0 outside, 10-17 for a corner, 100 plus two corner digits for an edge, and 1 for a face
// or the interior.
int pointInBoxHit(const Vec3& p, const Vec3& lo, const Vec3& hi) {
    for (int i = 0; i < 3; ++i)
        if (p[i] < lo[i] || p[i] > hi[i]) return 0;
    const double grid = gridSize();
    int zone[3];
    int middleCount = 0;
    int middleAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // Capping the margin at a quarter of the extent leaves at least half of it as middle, even
        // when the grid is larger than the box.
        const double margin = std::fmin((hi[i] - lo[i]) / 4.0, grid);
        zone[i] = axisZone(p[i], lo[i], hi[i], margin);
        if (zone[i] == 2) {
            ++middleCount;
            middleAxis = i;
        }
    }
    if (middleCount == 0) return 10 + cornerNumber(zone[0], zone[1], zone[2]);
    // One middle axis means an edge, named by the corners at its ends, smaller first. With x
    // middle, y low and z high the corners are 4 and 5, giving 145.
    if (middleCount == 1) {
        int lowSide[3] = {zone[0], zone[1], zone[2]};
        int highSide[3] = {zone[0], zone[1], zone[2]};
        lowSide[middleAxis] = 0;
        highSide[middleAxis] = 1;
        const int a = cornerNumber(lowSide[0], lowSide[1], lowSide[2]);
        const int b = cornerNumber(highSide[0], highSide[1], highSide[2]);
        return 100 + 10 * std::min(a, b) + std::max(a, b);
    }
    return 1;
}

// Returns 0 for a miss, 11 near a, 12 near b and 1 elsewhere. The distance is measured to the
// endless line through a and b, so only the box test requested by boxFirst keeps out points far
// beyond the ends.
int pointNearSegment(const Vec3& p, const Vec3& a, const Vec3& b, int boxFirst, double tolerance) {
    const double grid = gridSize();
    if (tolerance < 0.0) tolerance = grid;
    if (boxFirst == 1) {
        Vec3 lo;
        Vec3 hi;
        orderedCorners(a, b, lo, hi);
        // The margin is cut to whole units: 2.7 widens the box by 2, while anything below 1 falls
        // back to 3.
        int widen = static_cast<int>(tolerance);
        if (widen <= 0) widen = 3;
        for (int i = 0; i < 3; ++i)
            if (p[i] < lo[i] - widen || p[i] > hi[i] + widen) return 0;
    }
    Vec3 u = b - a;
    const Vec3 ap = p - a;
    double distance;
    if (u.length() == 0.0) {
        // No direction to measure across: without this every point would lie on the "line".
        distance = ap.length();
    } else {
        u.normalize();
        // With u of unit length, the length of the cross product is the perpendicular distance to
        // the line.
        distance = crossProduct(u.x, u.y, u.z, ap.x, ap.y, ap.z).length();
    }
    if (!fuzzyLessEqual(distance, tolerance, 1e-6)) return 0;
    bool nearA = true;
    bool nearB = true;
    for (int i = 0; i < 3; ++i) {
        // Each end zone reaches a quarter of the extent on that axis but at least one grid step.
        // On short segments the zones can overlap, and then a wins.
        const double g = std::fmax(std::fabs(b[i] - a[i]) / 4.0, grid);
        nearA = nearA && std::fabs(p[i] - a[i]) <= g;
        nearB = nearB && std::fabs(p[i] - b[i]) <= g;
    }
    if (nearA) return 11;
    if (nearB) return 12;
    return 1;
}

bool segmentInBox(const Vec3& lo, const Vec3& hi, const Vec3& a, const Vec3& b, int boxFirst) {
    if (boxFirst == 1) {
        Vec3 segLo;
        Vec3 segHi;
        orderedCorners(a, b, segLo, segHi);
        if (!boxesOverlap(segLo, segHi, lo, hi)) return false;
    }
    const Vec3 m = (a + b) * 0.5;
    // The segment is tested at its ends, midpoint and quarter points; one of these inside the box
    // makes a hit.
    const Vec3 samples[5] = {a, b, m, (m + a) * 0.5, (m + b) * 0.5};
    for (const Vec3& s : samples)
        if (pointInBoxHit(s, lo, hi) != 0) return true;
    return false;
}

// Uses half the angle, as a unit quaternion requires. The matrix starts as zeros, so rotate()
// would give a zero vector until updateMatrix() has run.
Quaternion::Quaternion(double angle, const Vec3& axis) : matrix{} {
    Vec3 n = axis;
    n.normalize();
    const double h = toRadians(angle) / 2.0;
    const double s = std::sin(h);
    w = std::cos(h);
    x = n.x * s;
    y = n.y * s;
    z = n.z * s;
}

void Quaternion::updateMatrix() {
    const double rows[4][4] = {
        {1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), 0},
        {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), 0},
        {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), 0},
        {0, 0, 0, 1},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix[r][c] = rows[r][c];
}

void Quaternion::rotate(Vec3& v) const {
    // The copy is needed because each row reads all three input components while v is being
    // overwritten.
    const Vec3 in = v;
    for (int r = 0; r < 3; ++r)
        v[r] = matrix[r][0] * in.x + matrix[r][1] * in.y + matrix[r][2] * in.z;
}

// Refreshes the matrix first, so changes to w, x, y or z since the last update take effect.
void Quaternion::transform(Vec3& v) {
    updateMatrix();
    rotate(v);
}
