/*
 * Maps a face index from 0 to 5 to its keyword or label: 1 gives "mz" and "-Z", other indexes a
 * null string.
 */
#include "design/elements/surface.h"

namespace {

constexpr const char* kKeywords[6] = {"pz", "mz", "py", "my", "px", "mx"};
constexpr const char* kLabels[6] = {"+Z", "-Z", "+Y", "-Y", "+X", "-X"};

} // namespace

QString surfaceFaceKeyword(int face) {
    return face >= 0 && face < 6 ? QString::fromLatin1(kKeywords[face]) : QString();
}

QString surfaceFaceLabel(int face) {
    return face >= 0 && face < 6 ? QString::fromLatin1(kLabels[face]) : QString();
}
