#include "design/edit/comm_property.h"

#include "design/edit/comm_support.h"
#include "design/elements/gap.h"
#include "design/elements/subcircuit.h"
#include "design/model/elem_manager.h"
#include "design/model/element_kind.h"

namespace {

// What a change of the kind's property touches.
unsigned marksOf(int type) {
    switch (kindOf(type).editScope) {
    case ElementKind::EditScope::Circuit:
        return comm::kNetlistDiscarded | comm::kWiringDirty | comm::kModified;
    case ElementKind::EditScope::Load:
        return comm::kNodesDirty | comm::kModified;
    case ElementKind::EditScope::Structure:
        break;
    }
    return comm::kNodesDirty | comm::kWiringDirty | comm::kModified;
}

void rememberDefaults(const ElemBase& e) {
    if (const auto remember = kindOf(e.type()).rememberDefaults) remember(e);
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

bool remembersDefaults(int type) {
    return kindOf(type).rememberDefaults != nullptr;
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
    const ElementKind& kind = kindOf(type);
    if (kind.rememberDefaults && kind.snapshotDefaults && kind.create) {
        const ElemBase* current = live();
        m_defaults.reset(kind.create(current ? current->documentId() : documentId, -1));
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
    if (auto* subcircuit = dynamic_cast<SubCircuit*>(element))
        if (subcircuit->text() != textBefore) subcircuit->parseText();
    comm::selectTouched(*manager, element);
    if (!undoing && remembersDefaults(m_type)) rememberDefaults(*element);
    if (undoing && m_defaults) rememberDefaults(*m_defaults);
    if (kindOf(m_type).recomputesGaps) recomputeAttachedGaps(*manager, *element);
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
    const ElementKind& kind = kindOf(edited->type());
    if (!kind.propertyCommands) return nullptr;
    if (kind.propertyCommand) return kind.propertyCommand(edited, documentId, executeNow);
    return new CommElementProperty(edited->type(), edited->id(), edited, documentId, executeNow);
}
