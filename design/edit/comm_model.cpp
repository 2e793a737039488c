/*
 * Adds and deletes model elements, gaps, PResistors and wires as undoable commands. Each call gets
 * the manager from the document id and finds or recreates its object by id, returning 0 when there
 * is no manager. An add keeps the id of its first run and asks for it again on redo, so later
 * commands in the history still find their object. A delete keeps a clone, recreates the object
 * under the clone's id and copies the values back. Changes end by marking what has become out of
 * date in the document.
 */
#include "design/edit/comm_model.h"

#include "design/edit/comm_support.h"
#include "design/elements/gap.h"
#include "design/elements/presistor.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"

namespace {

// Commands for plain elements use the first set, those for gaps, PResistors and wires the second.
// They differ in one mark: kNodesDirty in the first, kNetlistDiscarded in the second.
constexpr unsigned kStructureMarks = comm::kNodesDirty | comm::kWiringDirty | comm::kModified;
constexpr unsigned kHangingMarks = comm::kNetlistDiscarded | comm::kWiringDirty | comm::kModified;

// Type 0 and id -1 stand for no carrier. They are filled in first, so an element that is not a Gap
// still leaves defined values in both arrays.
void gapTargetsOf(const ElemBase* element, int types[2], int ids[2]) {
    types[0] = types[1] = 0;
    ids[0] = ids[1] = -1;
    if (auto* gap = dynamic_cast<const Gap*>(element))
        gap->targets(types[0], ids[0], types[1], ids[1]);
}

// The carriers forget the gap, which forgets them, and it goes with the wires at its nodes.
void removeGap(ElemManager& manager, ElemBase* element) {
    int types[2];
    int ids[2];
    // The targets must be read before setTargets() clears them, since they are what leads back to
    // the carriers. A carrier that can no longer be found is skipped.
    gapTargetsOf(element, types, ids);
    for (int i = 0; i < 2; ++i)
        if (ElemBase* electrode = manager.findElement(types[i], ids[i]))
            electrode->removeAttachedElement(element);
    if (auto* gap = dynamic_cast<Gap*>(element)) gap->setTargets(0, -1, 0, -1);
    manager.removeElement(element);
}

} // namespace

// ---------------------------------------------------------------- adds

CommModelAdd::CommModelAdd(const Vec3& corner1, const Vec3& corner2, int type, int documentId,
                           bool executeNow)
    : m_corner1(corner1), m_corner2(corner2), m_type(type), m_documentId(documentId) {
    // The working plane is taken once, when the command is built, so a redo gives the same element
    // even if the user has switched planes since.
    if (ElemManager* manager = comm::manager(documentId))
        m_plane = manager->workingPlane().planeIndex();
    if (executeNow) execute();
}

int CommModelAdd::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // A negative id means that none has been assigned yet. If the first run yields 7, m_elementId
    // becomes 7 and a redo passes 7 again, so a later command that names element 7 still finds it.
    ElemBase* element = manager->addElement(m_type, m_elementId);
    if (!element) return 0;
    if (m_elementId < 0) m_elementId = element->id();
    // The box and plane are enough to rebuild the element on redo. Values set by later commands
    // come back when those commands are redone.
    element->setFromBox(m_corner1, m_corner2, m_plane);
    m_added = element;
    comm::selectTouched(*manager, element);
    comm::mark(*manager, kStructureMarks);
    return 1;
}

int CommModelAdd::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // An element that is already gone is no failure: the marks are still set and the result is 1.
    if (ElemBase* element = manager->findElement(m_type, m_elementId))
        manager->removeElement(element);
    // The pointer is dropped with the element. A redo sets it to the newly created one.
    m_added = nullptr;
    comm::mark(*manager, kStructureMarks);
    return 1;
}

CommModelAddGap::CommModelAddGap(const ElemBase* electrode1, const ElemBase* electrode2,
                                 int documentId, bool executeNow)
    : m_types{electrode1->type(), electrode2->type()}, m_ids{electrode1->id(), electrode2->id()},
      m_documentId(documentId) {
    // Both electrodes must be non-null, as their types and ids were read in the initialiser list.
    // The pointers themselves are not kept.
    if (executeNow) execute();
}

int CommModelAddGap::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // The carriers are passed by type and id in the order given to the constructor. When no gap
    // results, m_gapId and the marks stay as they were.
    ElemBase* gap = manager->addGap(m_gapId, m_types[0], m_ids[0], m_types[1], m_ids[1]);
    if (!gap) return 0;
    if (m_gapId < 0) m_gapId = gap->id();
    m_added = gap;
    comm::selectTouched(*manager, gap);
    comm::mark(*manager, kHangingMarks);
    return 1;
}

int CommModelAddGap::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // Goes through removeGap() and not removeElement() alone, so that neither carrier keeps an
    // attachment to a gap that has left the manager.
    if (ElemBase* gap = manager->findGap(m_gapId)) removeGap(*manager, gap);
    m_added = nullptr;
    comm::mark(*manager, kHangingMarks);
    return 1;
}

CommModelAddPResistor::CommModelAddPResistor(const ElemBase* carrier, int documentId,
                                             bool executeNow)
    : m_carrierType(carrier->type()), m_carrierId(carrier->id()), m_documentId(documentId) {
    if (executeNow) execute();
}

int CommModelAddPResistor::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // Follows the id rule of the other adds: negative on the first run, the assigned id on each
    // redo.
    ElemBase* presistor = manager->addPResistor(m_id, m_carrierType, m_carrierId);
    if (!presistor) return 0;
    if (m_id < 0) m_id = presistor->id();
    m_added = presistor;
    comm::selectTouched(*manager, presistor);
    comm::mark(*manager, kHangingMarks);
    return 1;
}

int CommModelAddPResistor::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    if (ElemBase* presistor = manager->findPResistor(m_id)) {
        // The carrier gives up its attachment while the PResistor is still in the manager. The
        // other order would hand removeAttachedElement() an element that has already been removed.
        if (ElemBase* carrier = manager->findElement(m_carrierType, m_carrierId))
            carrier->removeAttachedElement(presistor);
        manager->removeElement(presistor);
    }
    m_added = nullptr;
    comm::mark(*manager, kHangingMarks);
    return 1;
}

CommModelAddWire::CommModelAddWire(int documentId, bool executeNow) : m_documentId(documentId) {
    if (executeNow) execute();
}

int CommModelAddWire::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    ElemBase* wire = manager->addWire(m_id);
    if (!wire) return 0;
    if (m_id < 0) m_id = wire->id();
    m_added = wire;
    comm::selectTouched(*manager, wire);
    comm::mark(*manager, kHangingMarks);
    return 1;
}

int CommModelAddWire::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // No carrier has to be told here, unlike with gaps and PResistors, so finding the wire by id
    // and removing it is enough.
    if (ElemBase* wire = manager->findWire(m_id)) manager->removeElement(wire);
    m_added = nullptr;
    comm::mark(*manager, kHangingMarks);
    return 1;
}

// ---------------------------------------------------------------- deletes

CommModelDelete::CommModelDelete(const ElemBase* element, int documentId, bool executeNow)
    : m_documentId(documentId), m_copy(cloneElement(element)) {
    // The clone was made in the initialiser list, before this call can remove the element, so it
    // holds the values from before the deletion.
    if (executeNow) execute();
}

CommModelDelete::~CommModelDelete() = default;

int CommModelDelete::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // For a group the pointer stays null, so nothing is removed here and only the marks are set.
    // undo() has a separate branch for groups as well.
    ElemBase* element = m_copy->type() == ElemType::ELEM_GROUP
                            ? nullptr
                            : manager->findElement(m_copy->type(), m_copy->id());
    if (element) {
        // Attachments and selection are let go while the element is still in the manager; after
        // removeElement() the pointer is not used again.
        element->clearAttached();
        manager->deselect(element);
        manager->removeElement(element);
    }
    comm::mark(*manager, kStructureMarks);
    return 1;
}

int CommModelDelete::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    ElemBase* element = nullptr;
    if (m_copy->type() == ElemType::ELEM_GROUP) {
        element = manager->addGroup(m_copy->id());
        element->assignFrom(*m_copy);
    } else {
        // An element already present under this type and id is reused and overwritten with the
        // clone's values, so no second one is added.
        element = manager->findElement(m_copy->type(), m_copy->id());
        if (!element) element = manager->addElement(m_copy->type(), m_copy->id());
        if (element) assignElement(element, m_copy.get());
    }
    if (element) {
        // Whatever selection state the copied values carried, the element starts out unselected
        // before selectTouched() takes over.
        element->setSelected(0);
        comm::selectTouched(*manager, element);
    }
    comm::mark(*manager, kStructureMarks);
    return 1;
}

CommModelDeleteGap::CommModelDeleteGap(const ElemBase* gap, int documentId, bool executeNow)
    : m_documentId(documentId), m_copy(cloneElement(gap)) {
    // Read from the gap now because removeGap() later clears the targets of the live object, and
    // undo() needs them to attach the gap to the same two carriers.
    gapTargetsOf(gap, m_types, m_ids);
    if (executeNow) execute();
}

CommModelDeleteGap::~CommModelDeleteGap() = default;

int CommModelDeleteGap::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // A gap that is no longer there is passed over, and the call still succeeds.
    if (ElemBase* gap = manager->findGap(m_copy->id())) removeGap(*manager, gap);
    comm::mark(*manager, kHangingMarks);
    return 1;
}

int CommModelDeleteGap::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // Recreating comes first, with the old id and the stored carriers; the clone's values are
    // copied over the new gap afterwards.
    ElemBase* gap = manager->addGap(m_copy->id(), m_types[0], m_ids[0], m_types[1], m_ids[1]);
    if (gap) {
        // The deleted gap's own values come back, not those of a new gap.
        if (auto* values = dynamic_cast<Gap*>(m_copy.get())) values->resolveTargets();
        assignElement(gap, m_copy.get());
        gap->setSelected(0);
        comm::selectTouched(*manager, gap);
    }
    comm::mark(*manager, kHangingMarks);
    return 1;
}

CommModelDeletePResistor::CommModelDeletePResistor(const ElemBase* presistor, int documentId,
                                                   bool executeNow)
    : m_documentId(documentId), m_copy(cloneElement(presistor)) {
    if (executeNow) execute();
}

CommModelDeletePResistor::~CommModelDeletePResistor() = default;

int CommModelDeletePResistor::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    if (auto* presistor = dynamic_cast<PResistor*>(manager->findPResistor(m_copy->id()))) {
        // Taken from the live object and not from the clone, so the carrier it has now is the one
        // told to forget it. It must be read before setSurface() below clears it.
        const Surface surface = presistor->surface();
        if (ElemBase* carrier = manager->findElement(surface.elementType, surface.elementId))
            carrier->removeAttachedElement(presistor);
        presistor->setSurface(Surface(0, -1, -1));
        manager->removeElement(presistor);
    }
    comm::mark(*manager, kHangingMarks);
    return 1;
}

int CommModelDeletePResistor::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // Requires that the constructor was given a PResistor, since this cast does not check the
    // type. The clone still names the carrier because execute() clears the surface of the live
    // object only.
    const Surface surface = static_cast<const PResistor&>(*m_copy).surface();
    ElemBase* presistor =
        manager->addPResistor(m_copy->id(), surface.elementType, surface.elementId);
    if (presistor) {
        assignElement(presistor, m_copy.get());
        presistor->setSelected(0);
        comm::selectTouched(*manager, presistor);
    }
    comm::mark(*manager, kHangingMarks);
    return 1;
}

CommModelDeleteWire::CommModelDeleteWire(const ElemBase* wire, int documentId, bool executeNow)
    : m_documentId(documentId), m_copy(cloneElement(wire)) {
    if (executeNow) execute();
}

CommModelDeleteWire::~CommModelDeleteWire() = default;

int CommModelDeleteWire::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    if (ElemBase* wire = manager->findWire(m_copy->id())) {
        // The selection gives up the wire before it leaves the manager.
        manager->deselect(wire);
        manager->removeElement(wire);
    }
    comm::mark(*manager, kHangingMarks);
    return 1;
}

int CommModelDeleteWire::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    // The id alone is enough to recreate the wire; its other values come from the clone.
    if (ElemBase* wire = manager->addWire(m_copy->id())) {
        assignElement(wire, m_copy.get());
        wire->setSelected(0);
        comm::selectTouched(*manager, wire);
    }
    comm::mark(*manager, kHangingMarks);
    return 1;
}
