#include "design/edit/comm_property.h"

#include "design/edit/comm_support.h"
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
#include "design/model/elem_manager.h"
#include "design/model/element_classes.h"

namespace {

enum class Defaults { None, ExecuteOnly, Snapshot };

Defaults defaultsOf(int type) {
    switch (type) {
    case ElemType::CAP:
    case ElemType::FORCE:
    case ElemType::RES:
    case ElemType::VSRC:
        return Defaults::None;
    case ElemType::MACROMODEL:
    case ElemType::SUBCIRCUIT:
        return Defaults::ExecuteOnly;
    default:
        return Defaults::Snapshot;
    }
}

unsigned marksOf(int type) {
    switch (type) {
    case ElemType::CAP:
    case ElemType::GAP:
    case ElemType::GND:
    case ElemType::RES:
    case ElemType::VSRC:
        return comm::kNetlistDiscarded | comm::kWiringDirty | comm::kModified;
    case ElemType::FORCE:
        return comm::kNodesDirty | comm::kModified;
    default:
        return comm::kNodesDirty | comm::kWiringDirty | comm::kModified;
    }
}

bool recomputesGaps(int type) {
    return type == ElemType::BEAM || type == ElemType::LBEAM || type == ElemType::RECT_RPLATE ||
           type == ElemType::CIRC_RPLATE;
}

template <class T> void rememberAs(const ElemBase& e) {
    if (auto* typed = dynamic_cast<const T*>(&e)) T::rememberDefaults(*typed);
}

void rememberDefaults(const ElemBase& e) {
    switch (e.type()) {
    case ElemType::ANCHOR:
        rememberAs<Anchor>(e);
        break;
    case ElemType::BEAM:
        rememberAs<Beam>(e);
        break;
    case ElemType::CIRC_FRAME:
        rememberAs<CircFrame>(e);
        break;
    case ElemType::CIRC_RPLATE:
        rememberAs<CircRPlate>(e);
        break;
    case ElemType::COMB:
        rememberAs<Comb>(e);
        break;
    case ElemType::EPLATE:
        rememberAs<EPlate>(e);
        break;
    case ElemType::GND:
        rememberAs<Gnd>(e);
        break;
    case ElemType::LBEAM:
        rememberAs<LBeam>(e);
        break;
    case ElemType::MACROMODEL:
        rememberAs<Macromodel>(e);
        break;
    case ElemType::RECT_FRAME:
        rememberAs<RectFrame>(e);
        break;
    case ElemType::RECT_RPLATE:
        rememberAs<RectRPlate>(e);
        break;
    case ElemType::PRESISTOR:
        rememberAs<PResistor>(e);
        break;
    case ElemType::PRESSURE:
        rememberAs<Source>(e);
        break;
    case ElemType::SUBCIRCUIT:
        rememberAs<SubCircuit>(e);
        break;
    default:
        break;
    }
}

void recomputeAttachedGaps(ElemManager& manager, const ElemBase& element) {
    Ary1d<int> gapIds;
    element.attachedIds(ElemType::GAP, gapIds);
    for (int i = 0; i < gapIds.size(); ++i)
        if (auto* gap = dynamic_cast<Gap*>(manager.findGap(gapIds.at(i))))
            gap->computeGapGeometry(nullptr, nullptr);
}

QString subcircuitText(const ElemBase* e) {
    auto* sub = dynamic_cast<const SubCircuit*>(e);
    return sub ? sub->text() : QString();
}

} // namespace

CommElementProperty::CommElementProperty(int type, int elementId, const ElemBase* edited,
                                         int documentId)
    : m_type(type), m_elementId(elementId), m_documentId(documentId), m_new(cloneElement(edited)) {
    ElemBase* current = live();
    m_old.reset(cloneElement(current ? current : edited));
}

CommElementProperty::CommElementProperty(int type, int elementId, const ElemBase* edited,
                                         int documentId, bool executeNow)
    : CommElementProperty(type, elementId, edited, documentId) {
    if (defaultsOf(type) == Defaults::Snapshot) {
        const ElemBase* current = live();
        m_defaults.reset(
            elementClasses().create(m_type, current ? current->documentId() : documentId, -1));
    }
    if (executeNow) execute();
}

CommElementProperty::~CommElementProperty() = default;

ElemBase* CommElementProperty::live() const {
    ElemManager* manager = comm::manager(m_documentId);
    return manager ? manager->findElement(m_type, m_elementId) : nullptr;
}

int CommElementProperty::apply(const ElemBase& values, bool undoing) {
    ElemManager* manager = comm::manager(m_documentId);
    ElemBase* element = live();
    if (!manager || !element) return 1;
    const QString textBefore = subcircuitText(element);
    assignElement(element, &values);
    if (m_type == ElemType::SUBCIRCUIT && subcircuitText(element) != textBefore)
        static_cast<SubCircuit*>(element)->parseText();
    comm::selectTouched(*manager, element);
    if (!undoing && defaultsOf(m_type) != Defaults::None) rememberDefaults(*element);
    if (undoing && m_defaults) rememberDefaults(*m_defaults);
    if (recomputesGaps(m_type)) recomputeAttachedGaps(*manager, *element);
    comm::mark(*manager, marksOf(m_type));
    return 1;
}

int CommElementProperty::execute() {
    return apply(*m_new, false);
}

int CommElementProperty::undo() {
    return apply(*m_old, true);
}

CommGapProperty::CommGapProperty(int elementId, ElemBase* edited, int documentId, bool executeNow,
                                 bool recomputeGiven)
    : CommElementProperty(ElemType::GAP, elementId, edited, documentId),
      m_defaults(std::make_unique<ModelGap>()) {
    if (!executeNow) return;
    execute();
    auto* given = dynamic_cast<Gap*>(edited);
    auto* current = dynamic_cast<Gap*>(live());
    if (!recomputeGiven || !given || !current) return;
    int types[2];
    int ids[2];
    current->targets(types[0], ids[0], types[1], ids[1]);
    if (types[0] != 0 && types[1] != 0) given->computeGapGeometry(nullptr, nullptr);
}

CommGapProperty::~CommGapProperty() = default;

int CommGapProperty::assign(ElemBase& values) {
    ElemManager* manager = comm::manager(m_documentId);
    auto* gap = dynamic_cast<Gap*>(live());
    if (!manager || !gap) return 0;
    if (auto* typed = dynamic_cast<Gap*>(&values)) typed->resolveTargets();
    assignElement(gap, &values);
    comm::selectTouched(*manager, gap);
    comm::mark(*manager, marksOf(ElemType::GAP));
    return 1;
}

int CommGapProperty::execute() {
    if (!assign(*m_new)) return 1;
    auto* gap = static_cast<Gap*>(live());
    Gap::rememberDefaults(*gap);
    int types[2];
    int ids[2];
    gap->targets(types[0], ids[0], types[1], ids[1]);
    if (types[0] != 0 && types[1] != 0) gap->computeGapGeometry(nullptr, nullptr);
    return 1;
}

int CommGapProperty::undo() {
    if (assign(*m_old)) ModelGap::rememberDefaults(*m_defaults);
    return 1;
}

CommBase* makePropertyCommand(ElemBase* edited, int documentId, bool executeNow) {
    const int id = edited->id();
    switch (edited->type()) {
    case ElemType::GAP:
        return new CommGapProperty(id, edited, documentId, executeNow, true);
    case ElemType::ACCEL:
    case ElemType::WIRE:
    case ElemType::ELEM_GROUP:
    case ElemType::ARBITRARY:
        return nullptr;
    default:
        return new CommElementProperty(edited->type(), id, edited, documentId, executeNow);
    }
}
