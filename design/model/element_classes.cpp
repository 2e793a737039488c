/*
 * Holds the fallback answers for queries about particular element kinds and the process-wide
 * pointer that selects who answers them. The pointer is read at each elementClasses() call, so a
 * reference fetched before setElementClasses() still names the earlier object.
 */
#include "design/model/element_classes.h"

#include "design/model/elem_base.h"

namespace {

const ElementClasses g_baseClasses;
const ElementClasses* g_classes = nullptr;

} // namespace

ElemBase* ElementClasses::createGap(int, int, int, int, int, int) const {
    return nullptr;
}

void ElementClasses::gapTargets(const ElemBase&, int types[2], int ids[2]) const {
    types[0] = types[1] = 0;
    ids[0] = ids[1] = -1;
}

void ElementClasses::takeGapValues(ElemBase&, const ElemBase&) const {}

// Reports the "no longer aligned" code rather than 0, so a gap is not taken as valid while no
// implementation is installed.
int ElementClasses::computeGapGeometry(ElemBase&) const {
    return 2;
}

bool ElementClasses::anchorAutoDivision(const ElemBase&) const {
    return false;
}

int ElementClasses::pressureSurfaceCount(const ElemBase&) const {
    return 0;
}

void ElementClasses::forceArrow(const ElemBase& force, Vec3& from, Vec3& to) const {
    from = to = force.position();
}

void ElementClasses::setPResistorSurface(ElemBase&, int, int, int) const {}

void ElementClasses::setWireNetIndex(ElemBase&, int) const {}

void setElementClasses(const ElementClasses* classes) {
    g_classes = classes;
}

const ElementClasses& elementClasses() {
    return g_classes ? *g_classes : g_baseClasses;
}
