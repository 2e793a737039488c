#include "design/edit/comm_support.h"

#include "design/elements/element_documents.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/menv.h"

namespace comm {

ElemManager* manager(int documentId) {
    return documentManager(documentId);
}

void selectTouched(ElemManager& manager, ElemBase* element) {
    if (!element || MEnv::instance()->getInt(MEnv::BLOCK_SELECT) != 0) return;
    manager.select(element);
    element->setSelected(1);
}

void mark(ElemManager& manager, unsigned marks) {
    if (marks & kNodesDirty) manager.setNodesDirty(true);
    if (marks & kWiringDirty) manager.setAutoWireDirty(true);
    if (marks & kNetlistDiscarded) manager.discardNetlist();
    if (marks & kModified) manager.setModified(true);
}

} // namespace comm
