#pragma once

// A point or direction in model coordinates (model length unit unless a caller says otherwise).
// Equality is per component by fuzzyEqual with tolerance 1e-6.
class Vec3 {
public:
    Vec3() = default;
    Vec3(double x, double y, double z) : x(x), y(y), z(z) {}

    // Component 0 x, 1 y, 2 z; no bounds check.
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    bool operator==(const Vec3& v) const;
    bool operator!=(const Vec3& v) const { return !(*this == v); }

    Vec3& operator+=(const Vec3& v);
    Vec3& operator-=(const Vec3& v);
    Vec3 operator+(const Vec3& v) const { return Vec3(x + v.x, y + v.y, z + v.z); }
    Vec3 operator-(const Vec3& v) const { return Vec3(x - v.x, y - v.y, z - v.z); }
    Vec3 operator-() const { return Vec3(-x, -y, -z); }
    Vec3 operator*(double s) const { return Vec3(x * s, y * s, z * s); }
    // No test for zero: dividing by 0 gives infinities or NaN as the reals do.
    Vec3 operator/(double s) const { return Vec3(x / s, y / s, z / s); }

    double length() const;
    // In place; a vector of length exactly 0 stays (0, 0, 0).
    void normalize();
    double dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Functions on vectors given as six reals, for callers that hold raw component arrays.
double dotProduct(double ax, double ay, double az, double bx, double by, double bz);
Vec3 crossProduct(double ax, double ay, double az, double bx, double by, double bz);
// Each component pair equal by fuzzyEqual with tolerance 1e-6.
bool pointsEqual(double ax, double ay, double az, double bx, double by, double bz);
