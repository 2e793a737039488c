/*
 * Connects two line elements where they meet. Coinciding ends are joined directly; otherwise the
 * crossing is computed as a position t along a and s along b, first for segments in a common
 * axis-aligned plane, then for any common plane. Segments that are parallel, skew or cross outside
 * their lengths are left alone. Depending on whether t or s falls on an end, one element is split
 * and the other's end connected to the cut, or both are split at a shared node.
 */
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/fuzzy.h"
#include "design/model/node.h"

#include <cmath>

namespace {

constexpr double kTol = 1e-6;

bool samePoint(const Vec3& a, const Vec3& b) {
    return pointsEqual(a.x, a.y, a.z, b.x, b.y, b.z);
}

// A position along a segment within [0, 1], with the tolerance at both ends.
bool onSegment(double t) {
    return notBelowNegated(t, kTol) && fuzzyLessEqual(t, 1.0, kTol);
}

} // namespace

void ElemManager::joinLineElements(ElemBase* a, ElemBase* b, CommMacro* macro, bool executeNow) {
    const Vec3 a0 = a->terminalPosFlat(0);
    const Vec3 a1 = a->terminalPosFlat(1);
    const Vec3 b0 = b->terminalPosFlat(0);
    const Vec3 b1 = b->terminalPosFlat(1);

    const struct {
        int endA;
        int endB;
        const Vec3& pa;
        const Vec3& pb;
    } ends[] = {{0, 0, a0, b0}, {0, 1, a0, b1}, {1, 0, a1, b0}, {1, 1, a1, b1}};
    // The first matching pair ends the work, so at most one pair of ends is joined here.
    for (const auto& end : ends) {
        if (samePoint(end.pa, end.pb)) {
            joinTerminals(macro, a, end.endA, b, end.endB, end.pa, executeNow, false);
            return;
        }
    }

    // Points are a0 + t * m on a and b0 + s * n on b. For a from (0,0,0) to (2,0,0) and b from
    // (1,-1,0) to (1,1,0), det is 4, t is 2 / 4 = 0.5 and s is 1 / 2 = 0.5, so they cross at
    // (1,0,0).
    const Vec3 m = a1 - a0;
    const Vec3 n = b1 - b0;
    double t = 0.0;
    double s = 0.0;
    bool planeCase = false;
    // Axis-aligned planes first: (normal, u, v) for XY, YZ and ZX.
    const int planes[3][3] = {{2, 0, 1}, {0, 1, 2}, {1, 2, 0}};
    for (const auto& plane : planes) {
        const int w = plane[0];
        const int u = plane[1];
        const int v = plane[2];
        if (!absLess(m[w], kTol) || !absLess(n[w], kTol) || !fuzzyEqual(a0[w], b0[w], kTol))
            continue;
        planeCase = true;
        const double det = m[u] * n[v] - m[v] * n[u];
        // Parallel segments have no single crossing point, and det is the divisor below.
        if (absLess(det, kTol)) return;
        t = ((a0[v] - b0[v]) * n[u] - (a0[u] - b0[u]) * n[v]) / det;
        if (!onSegment(t)) return;
        // Divides by the larger in-plane component of n, which cannot be negligible once det has
        // passed its test.
        const int c = std::fabs(n[v]) < std::fabs(n[u]) ? u : v;
        s = (t * m[c] + a0[c] - b0[c]) / n[c];
        if (!onSegment(s)) return;
        break;
    }
    if (!planeCase) {
        // A negligible normal means parallel segments. Otherwise both lie in one plane only if
        // their start points have the same dot product with the normal; if not, they pass each
        // other without touching.
        const Vec3 normal = crossProduct(m.x, m.y, m.z, n.x, n.y, n.z);
        if (absLess(normal.x, kTol) && absLess(normal.y, kTol) && absLess(normal.z, kTol)) return;
        if (!fuzzyEqual(a0.dot(normal), b0.dot(normal), kTol)) return;
        // t from each coordinate projection whose determinant is not negligible; all must agree.
        const int projections[3][2] = {{0, 1}, {1, 2}, {2, 0}};
        int candidates = 0;
        double first = 0.0;
        for (const auto& projection : projections) {
            const int u = projection[0];
            const int v = projection[1];
            const double det = m[u] * n[v] - m[v] * n[u];
            // Seen along this axis the two directions look parallel, so this projection cannot
            // give t.
            if (std::fabs(det) < kTol) continue;
            const double candidate = ((a0[v] - b0[v]) * n[u] - (a0[u] - b0[u]) * n[v]) / det;
            if (candidates++ == 0)
                first = candidate;
            else if (!fuzzyEqual(candidate, first, kTol))
                return;
        }
        if (candidates == 0 || !onSegment(first)) return;
        t = first;
        int c = -1;
        for (int axis = 0; axis < 3 && c < 0; ++axis)
            if (!absLess(n[axis], kTol)) c = axis;
        if (c < 0) return;
        s = (t * m[c] + a0[c] - b0[c]) / n[c];
        if (!onSegment(s)) return;
    }

    const Vec3 x = a0 + m * t;
    // Connects end `end` of p into q, splitting q at x.
    auto connectInto = [&](ElemBase* p, int end, ElemBase* q) {
        // -1 stands for an end that has no node yet.
        const int nodeId = findNode(p->terminalNodeFlat(end)) ? p->terminalNodeFlat(end) : -1;
        int discarded = -1;
        const int cut = splitLineElement(macro, q, x, discarded, executeNow, false, nodeId, p, end);
        // The split used the node that end of p is already on, so there is nothing to move.
        if (cut == nodeId) return;
        const ModelEditCommands& commands = modelEditCommands();
        if (const Node* old = findNode(nodeId))
            commands.disconnect(macro, p, end, *old, m_documentId, executeNow, false);
        if (const Node* node = findNode(cut))
            commands.connect(macro, p, end, *node, m_documentId, executeNow, false);
    };
    // An end of one element inside the other splits only that other: t = 0 with s = 0.5 cuts b and
    // puts end 0 of a on the cut. The ends of a are tested first, so the tests on s run only when
    // t is away from both ends.
    if (absLess(t, kTol)) {
        if (isGreater(s, kTol) && fuzzyLess(s, 1.0, kTol)) connectInto(a, 0, b);
    } else if (fuzzyEqual(t, 1.0, kTol)) {
        if (isGreater(s, kTol) && fuzzyLess(s, 1.0, kTol)) connectInto(a, 1, b);
    } else if (absLess(s, kTol)) {
        connectInto(b, 0, a);
    } else if (fuzzyEqual(s, 1.0, kTol)) {
        connectInto(b, 1, a);
    } else {
        int discarded = -1;
        // Type and id are read before a is split, and a is looked up again afterwards, so the
        // second split does not depend on the old pointer. Passing cut makes both splits use the
        // same node.
        const int aType = a->type();
        const int aId = a->id();
        const int cut = splitLineElement(macro, a, x, discarded, executeNow, false, -1, b);
        splitLineElement(macro, b, x, discarded, executeNow, false, cut, findElement(aType, aId));
    }
}
