/*
 * Supplies the fallback editing operations and the switch between them and an installed object.
 * The pointer is read at each viewEditCommands() call, so a replacement takes effect from the next
 * call on.
 */
#include "design/view/view_edit_commands.h"

#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"

ElemBase* ViewEditCommands::placeElement(CommMacro* macro, const Vec3& corner,
                                         const Vec3& oppositeCorner, int type,
                                         int documentId) const {
    return modelEditCommands().addModel(macro, corner, oppositeCorner, type, documentId, true);
}

ElemBase* ViewEditCommands::placeGap(CommMacro* macro, ElemBase* electrodeA, ElemBase* electrodeB,
                                     int documentId) const {
    return modelEditCommands().addGap(macro, electrodeA, electrodeB, documentId, true);
}

void ViewEditCommands::propertyChange(CommMacro*, ElemBase* live, const ElemBase& edited,
                                      int) const {
    // A null element is ignored; the macro stays unused, so nothing is recorded in it.
    if (live) assignElement(live, &edited);
}

void ViewEditCommands::detachElements(CommMacro*, const Ary1d<ElemBase*>&, int) const {}

// Leaves the output list as the caller passed it.
void ViewEditCommands::followingLoads(const Ary1d<ElemBase*>&, int, Ary1d<ElemBase*>&) const {}

namespace {
const ViewEditCommands g_defaultCommands;
const ViewEditCommands* g_commands = nullptr;
} // namespace

// The object must outlive its installation, as only the pointer is kept.
void setViewEditCommands(const ViewEditCommands* commands) { g_commands = commands; }

const ViewEditCommands& viewEditCommands() { return g_commands ? *g_commands : g_defaultCommands; }
