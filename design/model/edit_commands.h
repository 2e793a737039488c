#pragma once

#include "design/model/vec3.h"

class CommMacro;
class ElemBase;
class Node;

// The undoable editing commands through which the model core changes connectivity (node rebuild,
// splitting and joining line elements, anchoring, automatic wiring). The editing commands install
// their implementation at start-up; CommMacro stays opaque to the model.
//
// Each operation appends one command (or the few commands of one edit) to the macro. With
// executeNow the command acts at once; acting, it finds the live element and node again by type
// and id, and it keeps its own copies of the objects it is given, so a temporary node may be
// deleted after the call. alsoApply makes a connect or disconnect also change the given objects.
//
// Without an installed implementation this base answers: no macro is made and nothing changes.
class ModelEditCommands {
public:
    virtual ~ModelEditCommands() = default;

    // An empty macro of the document (the caller owns it until it is pushed or deleted).
    virtual CommMacro* createMacro(int documentId) const;
    virtual int childCount(const CommMacro* macro) const;
    // Puts an already executed macro onto the undo history, which takes it over.
    virtual void pushToHistory(CommMacro* macro) const;
    virtual void deleteMacro(CommMacro* macro) const;

    // CommConnectElemNode: puts flat terminal index of the element on the node; an index at or
    // beyond the terminal count adds a terminal there.
    virtual void connect(CommMacro* macro, ElemBase* element, int flatIndex, const Node& node,
                         int documentId, bool executeNow, bool alsoApply) const;
    // CommDisConnectElemNode: takes the terminal off the node (a removable terminal is removed).
    virtual void disconnect(CommMacro* macro, ElemBase* element, int flatIndex, const Node& node,
                            int documentId, bool executeNow, bool alsoApply) const;
    // CommNodeAdd: registers a node with the copy's id and every other field of it.
    virtual void addNode(CommMacro* macro, const Node& node, int documentId, bool executeNow) const;
    // CommNodeDelete.
    virtual void deleteNode(CommMacro* macro, const Node& node, int documentId,
                            bool executeNow) const;
    // CommNodeProperty: the live node with the edited node's id takes its other fields.
    virtual void nodeProperty(CommMacro* macro, const Node& edited, int documentId,
                              bool executeNow) const;
    // The property command of a line element (ElementKind::lineElement): the live line element
    // with that id takes the edited values, end points included.
    virtual void lineProperty(CommMacro* macro, int elementId, const ElemBase& edited,
                              int documentId, bool executeNow) const;
    // The property command of the edited element's kind: the live element with its id takes the
    // edited values (the command may bring the edited object up to date first).
    virtual void elementProperty(CommMacro* macro, ElemBase& edited, int documentId,
                                 bool executeNow) const;
    // CommModelAdd: a new element of the type from two corners on the working plane; the added
    // live element, or null when the command has not acted.
    virtual ElemBase* addModel(CommMacro* macro, const Vec3& corner, const Vec3& oppositeCorner,
                               int type, int documentId, bool executeNow) const;
    // CommModelAddGap: a gap between two electrode elements; the live gap or null.
    virtual ElemBase* addGap(CommMacro* macro, ElemBase* electrodeA, ElemBase* electrodeB,
                             int documentId, bool executeNow) const;
    // pushAddWire: a new wire with terminals 0 and 1 on the two nodes; its id, -1 when none.
    virtual int addWire(CommMacro* macro, const Node& nodeA, const Node& nodeB, int documentId,
                        bool executeNow) const;
    // pushDeleteWithOwnNodes: deletes an element that owns its terminal nodes (gap,
    // piezoresistor, subcircuit, capacitor, resistor, voltage source, ground), the nodes and the
    // wires on them.
    virtual void deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId,
                                    bool executeNow, bool alsoApply) const;
    // pushDeleteElementWithAttached: deletes an element with the elements attached to it and the
    // nodes it leaves without connections.
    virtual void deleteElementWithAttached(CommMacro* macro, ElemBase* element, int documentId,
                                           bool executeNow) const;
};

// The installed commands (not owned; null puts the base back).
void setModelEditCommands(const ModelEditCommands* commands);
const ModelEditCommands& modelEditCommands();
