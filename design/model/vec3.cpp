#include "design/model/vec3.h"

#include "design/model/fuzzy.h"

#include <cmath>

bool Vec3::operator==(const Vec3& v) const {
    return pointsEqual(x, y, z, v.x, v.y, v.z);
}

Vec3& Vec3::operator+=(const Vec3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

Vec3& Vec3::operator-=(const Vec3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

double Vec3::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

void Vec3::normalize() {
    const double len = length();
    if (len == 0.0) return;
    x /= len;
    y /= len;
    z /= len;
}

double dotProduct(double ax, double ay, double az, double bx, double by, double bz) {
    return ax * bx + ay * by + az * bz;
}

Vec3 crossProduct(double ax, double ay, double az, double bx, double by, double bz) {
    return Vec3(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
}

bool pointsEqual(double ax, double ay, double az, double bx, double by, double bz) {
    return fuzzyEqual(ax, bx, kGeomTolerance) && fuzzyEqual(ay, by, kGeomTolerance) &&
           fuzzyEqual(az, bz, kGeomTolerance);
}
