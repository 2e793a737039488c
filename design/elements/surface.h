#pragma once

#include <QString>

// A reference to one face of another element: its type code, its id and the face (0 +z, 1 -z,
// 2 +y, 3 -y, 4 +x, 5 -x). A new entry is (0, -1, -1).
struct Surface {
    Surface() = default;
    Surface(int elementType, int elementId, int face)
        : elementType(elementType), elementId(elementId), face(face) {}

    bool operator==(const Surface& other) const {
        return elementType == other.elementType && elementId == other.elementId &&
               face == other.face;
    }
    bool operator!=(const Surface& other) const { return !(*this == other); }

    int elementType = 0;
    int elementId = -1;
    int face = -1;
};

// "pz", "mz", "py", "my", "px", "mx" for faces 0-5; null otherwise.
QString surfaceFaceKeyword(int face);
// "+Z", "-Z", "+Y", "-Y", "+X", "-X" for faces 0-5; null otherwise.
QString surfaceFaceLabel(int face);
