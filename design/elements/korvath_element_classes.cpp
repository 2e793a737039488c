/*
 * Routes requests made on a generic element to the concrete gap, anchor, load, resistor and wire
 * classes. The overrides that receive an existing element check its type tag before the
 * static_cast, since the cast itself verifies nothing. On a mismatch they do nothing, return a
 * neutral value or hand over to the base class.
 */
#include "design/elements/korvath_element_classes.h"

#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/circuit_elements.h"
#include "design/elements/gap.h"
#include "design/elements/loads.h"
#include "design/elements/presistor.h"
#include "design/model/elem_types.h"

ElemBase* KorvathElementClasses::createGap(int typeA, int idA, int typeB, int idB, int documentId,
                                           int id) const {
    // The leading :: selects the free function; without it the name would resolve to this member
    // and recurse endlessly.
    return ::createGap(typeA, idA, typeB, idB, documentId, id);
}

void KorvathElementClasses::gapTargets(const ElemBase& gap, int types[2], int ids[2]) const {
    if (gap.type() != ElemType::GAP) {
        ElementClasses::gapTargets(gap, types, ids);
        return;
    }
    static_cast<const Gap&>(gap).targets(types[0], ids[0], types[1], ids[1]);
}

int KorvathElementClasses::computeGapGeometry(ElemBase& gap) const {
    // Code 2 is the answer for an element that is not a gap.
    if (gap.type() != ElemType::GAP) return 2;
    return static_cast<Gap&>(gap).computeGapGeometry(nullptr, nullptr);
}

void KorvathElementClasses::takeGapValues(ElemBase& gap, const ElemBase& from) const {
    if (gap.type() != ElemType::GAP || from.type() != ElemType::GAP) return;
    static_cast<Gap&>(gap).takeValuesOf(static_cast<const Gap&>(from));
}

bool KorvathElementClasses::anchorAutoDivision(const ElemBase& anchor) const {
    return anchor.type() == ElemType::ANCHOR && static_cast<const Anchor&>(anchor).autoDivValid();
}

int KorvathElementClasses::pressureSurfaceCount(const ElemBase& pressure) const {
    if (pressure.type() != ElemType::PRESSURE) return 0;
    return static_cast<const Pressure&>(pressure).loadableSurfaceCount();
}

void KorvathElementClasses::forceArrow(const ElemBase& force, Vec3& from, Vec3& to) const {
    if (force.type() != ElemType::FORCE) {
        ElementClasses::forceArrow(force, from, to);
        return;
    }
    const auto& load = static_cast<const Force&>(force);
    from = load.applicationPoint();
    to = from + load.direction();
}

void KorvathElementClasses::setPResistorSurface(ElemBase& presistor, int type, int id,
                                                int face) const {
    if (presistor.type() != ElemType::PRESISTOR) return;
    auto& resistor = static_cast<PResistor&>(presistor);
    // The surface is stored first, so that placeOnBeam runs with the new one already set.
    resistor.setSurface(Surface(type, id, face));
    resistor.placeOnBeam();
}

void KorvathElementClasses::setWireNetIndex(ElemBase& wire, int netIndex) const {
    if (wire.type() == ElemType::WIRE) static_cast<Wire&>(wire).setNetIndex(netIndex);
}

void installElementClasses() {
    // Static storage keeps the object alive until the program ends, so the address handed over
    // stays valid after this function returns.
    static const KorvathElementClasses classes;
    setElementClasses(&classes);
}
