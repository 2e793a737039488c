#pragma once

#include "design/edit/comm_base.h"

#include <memory>

class ElemBase;
class Node;

// The node and connection commands: each changes the node graph by one step and undoes it
// exactly. None selects anything.

class CommNodeAdd : public CommBase {
public:
    CommNodeAdd(const Node* node, int documentId, bool executeNow);
    ~CommNodeAdd() override;
    int execute() override;
    int undo() override;
    Node* addedNode() const { return m_live; }

private:
    std::unique_ptr<Node> m_copy;
    int m_documentId;
    Node* m_live = nullptr;
};

class CommNodeDelete : public CommBase {
public:
    CommNodeDelete(const Node* node, int documentId, bool executeNow);
    ~CommNodeDelete() override;
    int execute() override;
    int undo() override;

private:
    std::unique_ptr<Node> m_copy;
    int m_documentId;
};

// The live node with the edited node's id takes its other fields.
class CommNodeProperty : public CommBase {
public:
    CommNodeProperty(const Node* edited, int documentId, bool executeNow);
    ~CommNodeProperty() override;
    int execute() override;
    int undo() override;

private:
    std::unique_ptr<Node> m_new;
    std::unique_ptr<Node> m_old;
    int m_documentId;
};

// Puts the element's flat terminal on the node; an index at or beyond the terminal count adds a
// terminal of the node's domain there. alsoApply changes the given element and node the same way.
class CommConnectElemNode : public CommBase {
public:
    CommConnectElemNode(ElemBase* element, int terminal, Node* node, int documentId,
                        bool executeNow, bool alsoApply);
    int execute() override;
    int undo() override;

private:
    int m_type;
    int m_id;
    int m_terminal;
    int m_nodeId;
    int m_nodeTypeAtBuild;
    int m_documentId;
    int m_addedDomain = 0;
    // What execute found, so undo puts it back: the terminal's node, whether the node already
    // listed the element (through another terminal) and the node's type.
    int m_previousNodeId = -1;
    bool m_wasListed = false;
    int m_previousNodeType = 0;
};

// Takes the terminal off the node; a removable terminal is removed.
class CommDisConnectElemNode : public CommBase {
public:
    CommDisConnectElemNode(ElemBase* element, int terminal, Node* node, int documentId,
                           bool executeNow, bool alsoApply);
    int execute() override;
    int undo() override;

private:
    int m_type;
    int m_id;
    int m_terminal;
    int m_nodeId;
    int m_documentId;
    int m_removed = 0;
};
