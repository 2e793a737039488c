/*
 * Holds the geometry behind the Symbol template: turning a drag into a box, measuring that box
 * against a drawing plane, moving a centre onto a document's level and spreading ports along an
 * edge. Symbol::setFromBox calls fromBox and then lays out the terminals again. portPositions
 * works in the box's own axes first and goes to model coordinates through the rotation and the
 * centre.
 */
#include "design/elements/symbol_element.h"

#include "design/elements/element_documents.h"
#include "design/model/enum_names.h"
#include "design/model/geometry.h"

#include <cmath>

void SymbolBox::fromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane,
                        double flatThickness) {
    centre = (corner + oppositeCorner) * 0.5;
    size = planeExtents(corner, oppositeCorner, plane);
    // The centre stays midway between the corners, so the substituted thickness lies half on each
    // side of a flat drag.
    if (size.z > -1e-6 && size.z < 1e-6) size.z = flatThickness;
    rotation = planeRotation(plane, rotation);
}

// Returns 0 when the plane has no normal axis; fabs drops the sign a rotation may give the
// component.
double SymbolBox::rotatedThickness(int plane) const {
    Vec3 rotated = size;
    rotateXYZ(rotation, rotated);
    const int normal = planeNormalAxis(plane);
    return normal < 0 ? 0.0 : std::fabs(rotated[normal]);
}

void placeOnCurrentLevel(int documentId, Vec3& centre) {
    double level = 0.0;
    if (documentId == -1 || !documentLevelCentre(documentId, &level)) return;
    const int normal = planeNormalAxis(documentPlane(documentId));
    if (normal >= 0) centre[normal] = level;
}

QList<Vec3> portPositions(const SymbolBox& box, int side, int n, double g) {
    QList<Vec3> positions;
    if (n <= 0) return positions;
    const bool horizontal = side == 0 || side == 2;
    const double length = horizontal ? box.size.x : box.size.y;
    // d is the gap left between ports of width g. With length 10, n = 3 and g = 1, d = (10 - 3) /
    // 4 = 1.75 and step = 2.75.
    const double d = n < 2 ? (length - g * n) / 2.0 : (length - g * n) / (n + 1);
    const double step = g + d;
    Vec3 corner(-box.size.x / 2.0, -box.size.y / 2.0, 0.0);
    Vec3 ex(1.0, 0.0, 0.0);
    Vec3 ey(0.0, 1.0, 0.0);
    // The corner and both unit vectors are turned before the centre is added; the offsets below
    // can then be summed directly in model coordinates.
    rotateXYZ(box.rotation, corner);
    rotateXYZ(box.rotation, ex);
    rotateXYZ(box.rotation, ey);
    corner += box.centre;
    positions.resize(n);
    for (int j = 0; j < n; ++j) {
        switch (side) {
        case 0:
            positions[j] = corner + ey * box.size.y + ex * (d + j * step);
            break;
        case 2:
            positions[j] = corner + ex * (d + j * step);
            break;
        case 3:
            // Offsets grow upwards while port 0 is the highest, hence the reversed index. With the
            // numbers above, the offsets 2.25, 5 and 7.75 go to ports 2, 1 and 0.
            positions[n - 1 - j] = corner + ex * box.size.x + ey * (d + g / 2.0 + j * step);
            break;
        default:
            positions[n - 1 - j] = corner + ey * (d + g / 2.0 + j * step);
            break;
        }
    }
    return positions;
}
