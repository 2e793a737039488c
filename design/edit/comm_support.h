#pragma once

class ElemBase;
class ElemManager;

// What every command does around its change: find the document's element manager by id, select
// what it touched unless BLOCK_SELECT is set, and leave the document marks.
namespace comm {

// The element manager of the document, or null when the document cannot be found.
ElemManager* manager(int documentId);

// Selects the element once, unless the setting BLOCK_SELECT is nonzero.
void selectTouched(ElemManager& manager, ElemBase* element);

enum Mark : unsigned {
    kModified = 1,
    kNodesDirty = 2,
    kWiringDirty = 4,
    kNetlistDiscarded = 8,
};
void mark(ElemManager& manager, unsigned marks);

} // namespace comm
