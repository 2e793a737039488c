#include "design/elements/korvath_element_classes.h"

#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/circ_frame.h"
#include "design/elements/circ_rplate.h"
#include "design/elements/circuit_elements.h"
#include "design/elements/comb.h"
#include "design/elements/eplate.h"
#include "design/elements/gap.h"
#include "design/elements/lbeam.h"
#include "design/elements/loads.h"
#include "design/elements/macromodel.h"
#include "design/elements/presistor.h"
#include "design/elements/rect_frame.h"
#include "design/elements/rect_rplate.h"
#include "design/elements/subcircuit.h"
#include "design/elements/vsrc.h"
#include "design/model/elem_types.h"

ElemBase* KorvathElementClasses::create(int type, int documentId, int id) const {
    switch (type) {
    case ElemType::ANCHOR:
        return new Anchor(documentId, id);
    case ElemType::BEAM:
        return new Beam(documentId, id);
    case ElemType::LBEAM:
        return new LBeam(documentId, id);
    case ElemType::RECT_RPLATE:
        return new RectRPlate(documentId, id);
    case ElemType::CIRC_RPLATE:
        return new CircRPlate(documentId, id);
    case ElemType::RECT_FRAME:
        return new RectFrame(documentId, id);
    case ElemType::CIRC_FRAME:
        return new CircFrame(documentId, id);
    case ElemType::EPLATE:
        return new EPlate(documentId, id);
    case ElemType::COMB:
        return new Comb(documentId, id);
    case ElemType::PRESISTOR:
        return new PResistor(documentId, id);
    case ElemType::FORCE:
        return new Force(documentId, id);
    case ElemType::PRESSURE:
        return new Pressure(documentId, id);
    case ElemType::ACCEL:
        return new Accel(documentId, id);
    case ElemType::GND:
        return new Gnd(documentId, id);
    case ElemType::CAP:
        return new Cap(documentId, id);
    case ElemType::RES:
        return new Res(documentId, id);
    case ElemType::VSRC:
        return new Vsrc(documentId, id);
    case ElemType::WIRE:
        return new Wire(documentId, id);
    case ElemType::SUBCIRCUIT:
        return new SubCircuit(documentId, id);
    case ElemType::MACROMODEL:
        return new Macromodel(documentId, id);
    default:
        return nullptr;
    }
}

ElemBase* KorvathElementClasses::createGap(int typeA, int idA, int typeB, int idB, int documentId,
                                           int id) const {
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
    if (gap.type() != ElemType::GAP) return 2;
    return static_cast<Gap&>(gap).computeGapGeometry(nullptr, nullptr);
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
    resistor.setSurface(Surface(type, id, face));
    resistor.placeOnBeam();
}

void KorvathElementClasses::updatePResistorCoefficients(ElemBase& presistor) const {
    if (presistor.type() == ElemType::PRESISTOR)
        static_cast<PResistor&>(presistor).updateCoefficients();
}

std::unique_ptr<ModelCardRecord> KorvathElementClasses::modelRecord(const ElemBase& element) const {
    // The records refresh the material from the mask layer, which the writer's const view hides.
    ElemBase& live = const_cast<ElemBase&>(element);
    switch (element.type()) {
    case ElemType::BEAM:
        return std::make_unique<ModelBeam>(static_cast<Beam&>(live).model());
    case ElemType::LBEAM:
        return std::make_unique<ModelLBeam>(static_cast<LBeam&>(live).model());
    case ElemType::RECT_RPLATE:
    case ElemType::CIRC_RPLATE:
    case ElemType::RECT_FRAME:
    case ElemType::CIRC_FRAME:
        return std::make_unique<ModelRPlate>(static_cast<RPlate&>(live).model());
    case ElemType::EPLATE:
        return std::make_unique<ModelEPlate>(static_cast<EPlate&>(live).model());
    case ElemType::GAP:
        return std::make_unique<ModelGap>(static_cast<const Gap&>(element).model());
    case ElemType::COMB:
        return std::make_unique<ModelComb>(static_cast<Comb&>(live).model());
    case ElemType::PRESISTOR:
        return std::make_unique<ModelPResistor>(static_cast<const PResistor&>(element).model());
    default:
        return nullptr;
    }
}

void KorvathElementClasses::resetDefaults(int type) const {
    switch (type) {
    case ElemType::ANCHOR:
        Anchor::resetDefaults();
        break;
    case ElemType::BEAM:
        Beam::resetDefaults();
        break;
    case ElemType::LBEAM:
        LBeam::resetDefaults();
        break;
    case ElemType::EPLATE:
        EPlate::resetDefaults();
        break;
    case ElemType::GAP:
        Gap::resetDefaults();
        break;
    case ElemType::COMB:
        Comb::resetDefaults();
        break;
    case ElemType::RECT_RPLATE:
        RectRPlate::resetDefaults();
        break;
    case ElemType::CIRC_RPLATE:
        CircRPlate::resetDefaults();
        break;
    case ElemType::RECT_FRAME:
        RectFrame::resetDefaults();
        break;
    case ElemType::CIRC_FRAME:
        CircFrame::resetDefaults();
        break;
    case ElemType::SUBCIRCUIT:
        SubCircuit::resetDefaults();
        break;
    default:
        break;
    }
}

QString KorvathElementClasses::circuitCard(const ElemBase& element, const QStringList& nodeNames,
                                           bool formulas) const {
    switch (element.type()) {
    case ElemType::FORCE:
        return static_cast<const Force&>(element).sourceLine(nodeNames);
    case ElemType::PRESSURE:
    case ElemType::ACCEL:
        return static_cast<const Source&>(element).waveformText();
    case ElemType::CAP:
    case ElemType::RES:
        return static_cast<const ValueElement&>(element).circuitLine(nodeNames, formulas);
    case ElemType::VSRC:
        return static_cast<const Vsrc&>(element).circuitLine(nodeNames);
    case ElemType::SUBCIRCUIT:
        return static_cast<const SubCircuit&>(element).circuitLine(nodeNames);
    default:
        return ElementClasses::circuitCard(element, nodeNames, formulas);
    }
}

void KorvathElementClasses::setWireNetIndex(ElemBase& wire, int netIndex) const {
    if (wire.type() == ElemType::WIRE) static_cast<Wire&>(wire).setNetIndex(netIndex);
}

void installElementClasses() {
    static const KorvathElementClasses classes;
    setElementClasses(&classes);
}
