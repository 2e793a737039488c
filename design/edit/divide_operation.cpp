/*
 * Splits the selected beam or plate into equal pieces within one undo step. A copy of the element
 * is shrunk to the first piece and written back to the live element; every other piece is made
 * from that copy, shifted by whole steps, and added through a NodeFinder that lets neighbours
 * share nodes. The room for new elements and nodes is checked before anything changes. The macro
 * goes to the history only after the nodes are rebuilt, so a stopped division can be undone and
 * thrown away.
 */
#include "design/edit/divide_operation.h"

#include "design/edit/comm_base.h"
#include "design/edit/comm_property.h"
#include "design/edit/comm_support.h"
#include "design/edit/edit_operations.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/element_kind.h"
#include "design/model/geometry.h"

#include <algorithm>
#include <memory>

namespace {

bool dividable(int type) {
    return kindOf(type).division != ElementKind::Division::None;
}

bool isBeam(int type) {
    return kindOf(type).division == ElementKind::Division::Lengthwise;
}

// Passing the same finder for every piece is what joins them: a piece added later can find the
// nodes of those before it.
int addPiece(CommMacro* macro, ElemBase* piece, int documentId, NodeFinder& finder) {
    return pushAddOfKind(macro, piece, documentId, true, &finder);
}

// The one selected element when it can be divided into countX x countY pieces (countY taken as
// 1 for a beam), else null.
ElemBase* dividedElement(ElemManager& manager, int& countX, int& countY) {
    if (manager.selectionCount() != 1) return nullptr;
    Ary1d<ElemBase*> selection;
    manager.selection(selection);
    ElemBase* element = selection.at(0);
    if (!dividable(element->type())) return nullptr;
    // A gap electrode keeps its shape: the gap is computed from the whole element.
    Ary1d<int> gaps;
    element->attachedIds(ElemType::GAP, gaps);
    if (gaps.size() > 0) return nullptr;
    // The counts are references, so the caller sees this change. It must precede the test below: a
    // beam asked for 1 x 5 becomes 1 x 1 and is refused.
    if (isBeam(element->type())) countY = 1;
    if (countX < 1 || countY < 1 || (countX == 1 && countY == 1)) return nullptr;
    return element;
}

} // namespace

bool divisionFits(int documentId, int countX, int countY) {
    ElemManager* manager = comm::manager(documentId);
    const ElemBase* element = manager ? dividedElement(*manager, countX, countY) : nullptr;
    if (!element) return true;
    // Widened before multiplying, as two large int counts could overflow. The first piece reuses
    // the element, so 3 x 2 needs 5 new ones; with a terminalCount(1) of 4 that asks for room for
    // 20 nodes, sharing not deducted.
    const long long pieces = static_cast<long long>(countX) * countY - 1;
    const long long nodes = pieces * std::max(1, element->terminalCount(1));
    return pieces <= idRoom(documentId, ElemManager::registryOf(element->type())) &&
           nodes <= idRoom(documentId, ElemManager::kNodes);
}

bool divideSelection(int documentId, int countX, int countY, const EditProgress& progress) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager || !divisionFits(documentId, countX, countY)) return false;
    ElemBase* element = dividedElement(*manager, countX, countY);
    if (!element) return false;
    const int type = element->type();

    std::unique_ptr<ElemBase> first(cloneElement(element));
    Vec3 u;
    Vec3 w;
    if (isBeam(type)) {
        Vec3 a;
        Vec3 b;
        element->endPoints(a, b);
        Vec3 direction = b - a;
        const double length = direction.length();
        direction.normalize();
        // A beam from x = 0 to 90 in 3 pieces gives a step of 30, and the first piece runs from 0
        // to 30. The step w plays no part, since j stays 0.
        u = direction * (length / countX);
        first->setEndPoints(a, a + u);
    } else {
        const Vec3 s = element->size();
        const Vec3 r = element->rotation();
        Vec3 ex(1, 0, 0);
        Vec3 ey(0, 1, 0);
        rotateXYZ(r, ex);
        rotateXYZ(r, ey);
        // The position is the plate's centre, so half the size is taken off along the turned axes
        // to reach the corner. A 60 x 40 plate centred on 0 and divided 3 x 2 has its corner at
        // (-30, -20) and its first piece, 20 x 20, at (-20, -10).
        const Vec3 corner = element->position() - ex * (s.x / 2) - ey * (s.y / 2);
        const double pieceX = s.x / countX;
        const double pieceY = s.y / countY;
        first->setSize(Vec3(pieceX, pieceY, s.z));
        first->setPosition(corner + ex * (pieceX / 2) + ey * (pieceY / 2));
        u = ex * pieceX;
        w = ey * pieceY;
    }

    auto* macro = new CommMacro(documentId);
    pushDetachElement(macro, first.get(), documentId, true);
    pushPropertyChange(macro, first.get(), documentId, true);
    // From here on nodes are only added: the pieces find their shared ends through the finder.
    NodeFinder finder(*manager);
    const int pieces = countX * countY - 1;
    manager->reserveRoom(type, pieces, pieces * (isBeam(type) ? 1 : first->terminalCount(1)));
    int done = 0;
    for (int i = 0; i < countX; ++i) {
        for (int j = 0; j < countY; ++j) {
            if (i == 0 && j == 0) continue;
            // Reports the pieces finished before this one: for 5 new pieces the calls say 0 to 4,
            // never 5.
            if (progress && !progress(done++, pieces)) {
                // Stopped: the element is whole again and nothing enters the history.
                macro->undo();
                delete macro;
                manager->deselectAll();
                manager->select(element);
                return false;
            }
            const Vec3 offset = u * i + w * j;
            std::unique_ptr<ElemBase> piece(manager->newElement(type));
            // The assignment below overwrites the new element's own name, so it is saved and put
            // back. The nodes and attached elements taken over from the first piece are cleared
            // for the same reason: they are not this piece's.
            const QString name = piece->name();
            assignElement(piece.get(), first.get());
            piece->setName(name);
            for (int t = 0; t < piece->terminalCount(3); ++t)
                piece->setTerminalNodeFlat(t, -1);
            piece->clearAttached();
            if (isBeam(type)) {
                Vec3 a;
                Vec3 b;
                piece->endPoints(a, b);
                piece->setEndPoints(a + offset, b + offset);
            } else {
                piece->setPosition(piece->position() + offset);
            }
            const int id = addPiece(macro, piece.get(), documentId, finder);
            // Adding gave the live element its nodes, while the local piece still holds -1. They
            // are copied back so that the property command does not write -1 over them.
            if (ElemBase* live = id >= 0 ? manager->findElement(type, id) : nullptr)
                piece->copyTerminals(*live);
            if (CommBase* property = makePropertyCommand(piece.get(), documentId, true))
                macro->addCommand(property);
        }
    }
    // The rebuild joins the pieces to the rest of the model in the same step, so one undo
    // goes back to the whole element.
    manager->discardNetlist();
    manager->setNodesDirty(true);
    manager->rebuildNodes(macro);
    // The history takes the macro over. An empty one would be an undo step without effect, so it
    // is deleted here.
    if (macro->count() > 0)
        CommManager::instance()->addCommand(macro);
    else
        delete macro;
    return true;
}
