#pragma once

#include "design/model/ary1d.h"

class CommMacro;
class ElemBase;
class ElemManager;
class Node;
class Vec3;

// The editing operations: each turns one user-level change into the ordered element, node and
// connection commands that perform it and appends them to the caller's macro, so the change is
// undone as one step. Callers pass executeNow = true: later steps read the model that earlier
// steps changed. Templates (a tool's preview element, a dialog's copy) stay the caller's.

// Finds the node at a point as ElemManager::findNodeAt does (the first of the node list, within
// the model's tolerance) from an index of the node positions, so that an operation adding many
// elements does not walk every node for every terminal. Nodes added after it was made are taken
// into the index at the next look-up. It serves as long as no node moves or goes away.
class NodeFinder {
public:
    explicit NodeFinder(const ElemManager& manager);
    NodeFinder(const NodeFinder&) = delete;
    NodeFinder& operator=(const NodeFinder&) = delete;
    ~NodeFinder();

    // Domain 1: a node that is not electrical; 2: an electrical node.
    Node* find(const Vec3& point, int domain) const;

private:
    struct Index;
    const ElemManager& m_manager;
    Index* m_index;
};

// How many more ids the id counter of the document (ElemManager::registryOf, kGroups, kNodes)
// can hand out: ids are ints, so this is what the model can still hold of that kind.
long long idRoom(int documentId, int counter);

// Adds of elements with their terminal nodes; mechanical ends reuse a node found at the point
// (through the finder when one is given). The result is the new element's id (-1 when nothing
// was created).
int pushAddBeam(CommMacro* macro, const ElemBase* beam, int documentId, bool executeNow,
                NodeFinder* finder = nullptr);
int pushAddLBeam(CommMacro* macro, const ElemBase* beam, int documentId, bool executeNow,
                 NodeFinder* finder = nullptr);
int pushAddComb(CommMacro* macro, const ElemBase* comb, int documentId, bool executeNow);
int pushAddEPlate(CommMacro* macro, const ElemBase* plate, int documentId, bool executeNow,
                  NodeFinder* finder = nullptr);
// RectRPlate, CircRPlate, RectFrame or CircFrame.
int pushAddRPlate(CommMacro* macro, const ElemBase* plate, int documentId, bool executeNow,
                  NodeFinder* finder = nullptr);
int pushAddForce(CommMacro* macro, const ElemBase* force, int documentId, bool executeNow);
// Circuit symbols always get new electrical nodes.
int pushAddCap(CommMacro* macro, const ElemBase* cap, int documentId, bool executeNow);
int pushAddRes(CommMacro* macro, const ElemBase* res, int documentId, bool executeNow);
int pushAddVsrc(CommMacro* macro, const ElemBase* vsrc, int documentId, bool executeNow);
// The template must carry the id the next Gnd (gap, piezoresistor) will get
// (ElemManager::newElement with id -1); it is connected itself.
int pushAddGnd(CommMacro* macro, ElemBase* gnd, int documentId, bool executeNow);
int pushAddGap(CommMacro* macro, ElemBase* gap, int documentId, bool executeNow);
int pushAddPResistor(CommMacro* macro, ElemBase* presistor, int documentId, bool executeNow);
int pushAddWire(CommMacro* macro, Node* node1, Node* node2, int documentId, bool executeNow);
// The add of a kind without an add of its own: from its end points or the box about its
// position, with a node at each terminal (mechanical ones reuse a node at the point).
int pushAddWithNodes(CommMacro* macro, const ElemBase* element, int documentId, bool executeNow,
                     NodeFinder* finder = nullptr);
// The add of the kind of the template: its own, the generic one with nodes, or the element of
// its box alone.
int pushAddOfKind(CommMacro* macro, ElemBase* element, int documentId, bool executeNow,
                  NodeFinder* finder = nullptr);

// A tool's placement: a new element of the type from two corners on the working plane, made from
// a template of its class by the kind's add (pushAddOfKind); anchors, macromodels and
// subcircuits are added alone, without nodes. Acts at once; the live element, or null when
// nothing was added.
ElemBase* pushPlaceElement(CommMacro* macro, const Vec3& corner, const Vec3& oppositeCorner,
                           int type, int documentId);
// A tool's new gap between two electrodes, with its nodes; the live gap or null.
ElemBase* pushPlaceGap(CommMacro* macro, const ElemBase* electrode1, const ElemBase* electrode2,
                       int documentId);

void pushDeleteWire(CommMacro* macro, ElemBase* wire, int documentId, bool executeNow);
// Disconnects every terminal (the wires on its electrical nodes go too), deletes the nodes left
// without connections, then the element.
void pushDeleteElement(CommMacro* macro, ElemBase* element, int documentId, bool executeNow);
// For elements whose nodes are their own (gap, piezoresistor, subcircuit, circuit symbols).
void pushDeleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId, bool executeNow,
                            bool alsoApply);
// With the gaps and piezoresistors attached to each element.
void pushDeleteElementsWithAttached(CommMacro* macro, const Ary1d<ElemBase*>& elements,
                                    int documentId, bool executeNow);
void pushDeleteElementWithAttached(CommMacro* macro, ElemBase* element, int documentId,
                                   bool executeNow);

// The property command of the edited element's type; with updateGaps the nodes of its gaps
// move first to where the edit puts them.
void pushPropertyCommand(CommMacro* macro, ElemBase* edited, int documentId, bool executeNow,
                         bool updateGaps);
// A property dialog's Apply: the live element takes the edited values, its nodes follow its
// terminals, dropped terminals lose their connections and new ones get nodes.
void pushPropertyChange(CommMacro* macro, ElemBase* edited, int documentId, bool executeNow);
void pushSubCircuitChange(CommMacro* macro, ElemBase* live, ElemBase* edited, int documentId,
                          bool executeNow, bool alsoApply);

// Gives the elements their own copies of the mechanical nodes they share with elements outside
// the set, so a following change of the set leaves those neighbours alone.
void pushDetachElements(CommMacro* macro, const Ary1d<ElemBase*>& elements, int documentId,
                        bool executeNow);
void pushDetachElement(CommMacro* macro, ElemBase* element, int documentId, bool executeNow);

// The forces on nodes that an edit moves (the edited elements' copies carry the new values):
// a force whose node joins nothing but edited elements is copied into `loads` with its point
// moved to where the first edited terminal on that node goes, for the caller to change with the
// edited elements, so the load stays on the point of the structure it was put on. The caller
// owns the copies.
void followingLoads(const Ary1d<ElemBase*>& edited, int documentId, Ary1d<ElemBase*>& loads);
