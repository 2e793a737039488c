/*
 * Resolves a document id to its element manager and answers questions about plane, level, crystal
 * axes, elements and nodes through it. The lookups all go through documentManager, so the handling
 * of a missing list or negative id sits in one place. Nothing is cached here, so a newly installed
 * list takes effect at the next call.
 */
#include "design/elements/element_documents.h"

#include "design/model/document.h"
#include "design/model/elem_manager.h"

namespace {

// Not owned, so it must be reset to null before the list is destroyed.
PMCdataList* g_documents = nullptr;

} // namespace

void setElementDocuments(PMCdataList* documents) {
    g_documents = documents;
}

ElemManager* documentManager(int documentId) {
    // byId would create a document for an id it does not know; defaults snapshots (-1) must not.
    if (!g_documents || documentId < 0) return nullptr;
    PMCdata* document = g_documents->byId(documentId);
    return document ? document->manager() : nullptr;
}

int documentPlane(int documentId) {
    ElemManager* manager = documentManager(documentId);
    return manager ? manager->workingPlane().planeIndex() : 0;
}

bool documentLevelCentre(int documentId, double* centre) {
    ElemManager* manager = documentManager(documentId);
    // On false, *centre keeps the caller's value.
    if (!manager) return false;
    *centre = manager->levelGrid().centre(-1);
    return true;
}

Vec3 documentCrystalAxis(int documentId, int i) {
    if (ElemManager* manager = documentManager(documentId)) return manager->crystalAxis(i);
    // Without a manager, i = 1 gives (0, 1, 0), and an index outside 0 to 2 gives the zero vector.
    return Vec3(i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0);
}

ElemBase* documentElement(int documentId, int type, int id) {
    ElemManager* manager = documentManager(documentId);
    return manager ? manager->findElement(type, id) : nullptr;
}

Node* documentNode(int documentId, int id) {
    ElemManager* manager = documentManager(documentId);
    return manager ? manager->findNode(id) : nullptr;
}
