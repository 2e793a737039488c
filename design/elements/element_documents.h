#pragma once

#include "design/model/vec3.h"

class ElemBase;
class ElemManager;
class Node;
class PMCdataList;

// How an element reaches its owner document: through the application's document list, which the
// application installs at start-up. Elements hold only the document id; these lookups resolve it
// each time. Without an installed list, and for the id -1 of defaults snapshots, no document is
// found and the answers below are those of a fresh document (plane XY, no level, unit crystal
// axes, no elements).

// Installs the list (not owned; null removes it).
void setElementDocuments(PMCdataList* documents);

// The element manager of the document, or null (no list installed, or a negative id).
ElemManager* documentManager(int documentId);

// The working plane index (0 XY, 1 YZ, 2 XZ) of the document; 0 without one.
int documentPlane(int documentId);
// Whether the document exists; then *centre is the centre of its current level.
bool documentLevelCentre(int documentId, double* centre);
// Crystal axis i (0-2) of the document; the unit axes without one.
Vec3 documentCrystalAxis(int documentId, int i);
// The element of the document by type and id, or null.
ElemBase* documentElement(int documentId, int type, int id);
// The node of the document by id, or null.
Node* documentNode(int documentId, int id);
