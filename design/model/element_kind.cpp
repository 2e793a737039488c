/*
 * Keeps the element descriptors in one process-wide registry and answers lookups by type code.
 * Registration fills a sparse array indexed by code, then rebuilds a dense list from it; single
 * lookups use the array and iteration uses the list. Registering or clearing changes that list in
 * place, so neither may happen while a caller iterates over elementKinds().
 */
#include "design/model/element_kind.h"

#include "design/model/elem_types.h"

#include <algorithm>

namespace {

struct Registry {
    // Indexed by type code.
    std::vector<const ElementKind*> byType;
    std::vector<const ElementKind*> sorted;
};

// Built on the first call, so registration during static initialization works whatever the order
// of the source files.
Registry& registry() {
    static Registry kinds;
    return kinds;
}

const ElementKind kNoKind = {
    .mechanical = false,
    .cardNeedsNodes = false,
    .pick = ElementKind::Pick::None,
    .boxTake = ElementKind::BoxTake::None,
    .placement = ElementKind::Placement::None,
    .selectedByAll = false,
    .propertyCommands = false,
    .copied = false,
    .copiedOnArc = false,
    .layer = ElementKind::Layer::None,
    .marksMechanicalTerminals = false,
    .toolDisplay = ElementKind::ToolDisplay::None,
};

} // namespace

bool registerElementKind(const ElementKind* kind) {
    if (!kind || kind->type <= ElemType::ARBITRARY || kind->type == ElemType::ELEM_GROUP)
        return false;
    Registry& r = registry();
    const auto code = static_cast<std::size_t>(kind->type);
    // Registering the same descriptor again succeeds without change; a different one for an
    // occupied code is refused.
    if (code < r.byType.size() && r.byType[code]) return r.byType[code] == kind;
    if (code >= r.byType.size()) r.byType.resize(code + 1, nullptr);
    r.byType[code] = kind;
    // Rebuilding from the array keeps ascending codes whatever the registration order.
    r.sorted.clear();
    for (const ElementKind* k : r.byType)
        if (k) r.sorted.push_back(k);
    return true;
}

void clearElementKinds() {
    registry().byType.clear();
    registry().sorted.clear();
}

const ElementKind* elementKind(int type) {
    const Registry& r = registry();
    return type >= 0 && static_cast<std::size_t>(type) < r.byType.size()
               ? r.byType[static_cast<std::size_t>(type)]
               : nullptr;
}

const ElementKind& kindOf(int type) {
    const ElementKind* kind = elementKind(type);
    return kind ? *kind : kNoKind;
}

const std::vector<const ElementKind*>& elementKinds() {
    return registry().sorted;
}

int elementKindLimit() {
    return std::max(static_cast<int>(registry().byType.size()), ElemType::ELEM_GROUP + 1);
}

bool registryShared(int type) {
    const ElementKind* kind = elementKind(type);
    if (!kind) return false;
    // A member names its family directly; the family's owner is found only by searching the
    // others.
    if (kind->idFamily) return true;
    for (const ElementKind* other : elementKinds())
        if (other->idFamily == type) return true;
    return false;
}
