/*
 * Turns the model core's requests for edits into command objects and adds them to the caller's
 * macro. A macro starts in createMacro, collects commands, and ends either in the history or in
 * deleteMacro. Simple edits build their command here; wires and the larger deletions are left to
 * the push functions, which may add several commands. The class keeps no state, so one shared
 * const object is enough.
 */
#include "design/edit/edit_commands_impl.h"

#include "design/edit/comm_base.h"
#include "design/edit/comm_model.h"
#include "design/edit/comm_node.h"
#include "design/edit/comm_property.h"
#include "design/edit/edit_operations.h"
#include "design/model/elem_base.h"
#include "design/model/element_kind.h"
#include "design/model/node.h"

CommMacro* KorvathEditCommands::createMacro(int documentId) const {
    return new CommMacro(documentId);
}

// A null macro counts as empty, so a caller can use the result alone to decide between pushing and
// deleting.
int KorvathEditCommands::childCount(const CommMacro* macro) const {
    return macro ? macro->count() : 0;
}

// Hands the macro over to the history. The caller must not delete it afterwards, or the history
// would hold a dangling pointer.
void KorvathEditCommands::pushToHistory(CommMacro* macro) const {
    if (macro) CommManager::instance()->addCommand(macro);
}

void KorvathEditCommands::deleteMacro(CommMacro* macro) const {
    delete macro;
}

void KorvathEditCommands::connect(CommMacro* macro, ElemBase* element, int flatIndex,
                                  const Node& node, int documentId, bool executeNow,
                                  bool alsoApply) const {
    if (!macro || !element) return;
    // The command's constructor is given a non-const node, hence the copy. It lives only until
    // this call returns while the command stays in the macro, so the command must take what it
    // needs during construction.
    Node copy(node);
    macro->addCommand(
        new CommConnectElemNode(element, flatIndex, &copy, documentId, executeNow, alsoApply));
}

void KorvathEditCommands::disconnect(CommMacro* macro, ElemBase* element, int flatIndex,
                                     const Node& node, int documentId, bool executeNow,
                                     bool alsoApply) const {
    if (!macro || !element) return;
    Node copy(node);
    macro->addCommand(
        new CommDisConnectElemNode(element, flatIndex, &copy, documentId, executeNow, alsoApply));
}

void KorvathEditCommands::addNode(CommMacro* macro, const Node& node, int documentId,
                                  bool executeNow) const {
    if (macro) macro->addCommand(new CommNodeAdd(&node, documentId, executeNow));
}

void KorvathEditCommands::deleteNode(CommMacro* macro, const Node& node, int documentId,
                                     bool executeNow) const {
    if (macro) macro->addCommand(new CommNodeDelete(&node, documentId, executeNow));
}

void KorvathEditCommands::nodeProperty(CommMacro* macro, const Node& edited, int documentId,
                                       bool executeNow) const {
    if (macro) macro->addCommand(new CommNodeProperty(&edited, documentId, executeNow));
}

// Edits of elements that are not line elements are dropped without a message. The id is passed
// beside the values, so the target does not depend on the id stored in edited.
void KorvathEditCommands::lineProperty(CommMacro* macro, int elementId, const ElemBase& edited,
                                       int documentId, bool executeNow) const {
    if (!macro || !kindOf(edited.type()).lineElement) return;
    macro->addCommand(
        new CommElementProperty(edited.type(), elementId, &edited, documentId, executeNow));
}

void KorvathEditCommands::elementProperty(CommMacro* macro, ElemBase& edited, int documentId,
                                          bool executeNow) const {
    if (!macro) return;
    // The command keeps its own copy of the edited values.
    if (CommBase* command = makePropertyCommand(&edited, documentId, executeNow))
        macro->addCommand(command);
}

ElemBase* KorvathEditCommands::addModel(CommMacro* macro, const Vec3& corner,
                                        const Vec3& oppositeCorner, int type, int documentId,
                                        bool executeNow) const {
    if (!macro) return nullptr;
    auto* add = new CommModelAdd(corner, oppositeCorner, type, documentId, executeNow);
    // The macro owns the command from here on but keeps it alive, so the added element can still
    // be read from it.
    macro->addCommand(add);
    return add->addedElement();
}

ElemBase* KorvathEditCommands::addGap(CommMacro* macro, ElemBase* electrodeA, ElemBase* electrodeB,
                                      int documentId, bool executeNow) const {
    // A gap needs both electrodes; if either is missing, no command is made and the caller gets
    // null.
    if (!macro || !electrodeA || !electrodeB) return nullptr;
    auto* add = new CommModelAddGap(electrodeA, electrodeB, documentId, executeNow);
    macro->addCommand(add);
    return add->addedElement();
}

int KorvathEditCommands::addWire(CommMacro* macro, const Node& nodeA, const Node& nodeB,
                                 int documentId, bool executeNow) const {
    // Local copies again serve the non-const parameters, and leave the caller's nodes untouched
    // whatever pushAddWire does with them.
    Node a(nodeA);
    Node b(nodeB);
    return pushAddWire(macro, &a, &b, documentId, executeNow);
}

void KorvathEditCommands::deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId,
                                             bool executeNow, bool alsoApply) const {
    pushDeleteWithOwnNodes(macro, element, documentId, executeNow, alsoApply);
}

void KorvathEditCommands::deleteElementWithAttached(CommMacro* macro, ElemBase* element,
                                                    int documentId, bool executeNow) const {
    pushDeleteElementWithAttached(macro, element, documentId, executeNow);
}

void installEditCommands() {
    // The model core is given the address, so the object must outlive this call. Installing again
    // hands over the same object.
    static const KorvathEditCommands commands;
    setModelEditCommands(&commands);
}
