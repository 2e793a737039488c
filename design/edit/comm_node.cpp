#include "design/edit/comm_node.h"

#include "design/edit/comm_support.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/node.h"

namespace {

bool listsElement(const Node& node, int type, int id) {
    for (int i = 0; i < node.connectionCount(); ++i)
        if (node.connectionType(i) == type && node.connectionId(i) == id) return true;
    return false;
}

int addNodeCopy(const Node& copy, int documentId, Node** live) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager) return 0;
    Node* node = manager->findNode(copy.id());
    if (!node) node = manager->addNode(copy.id());
    *node = copy;
    if (live) *live = node;
    comm::mark(*manager, comm::kModified);
    return 1;
}

int removeNodeCopy(const Node& copy, int documentId) {
    ElemManager* manager = comm::manager(documentId);
    if (!manager) return 0;
    if (Node* node = manager->findNode(copy.id())) manager->removeNode(node);
    comm::mark(*manager, comm::kModified);
    return 1;
}

} // namespace

CommNodeAdd::CommNodeAdd(const Node* node, int documentId, bool executeNow)
    : m_copy(std::make_unique<Node>(*node)), m_documentId(documentId) {
    if (executeNow) execute();
}

CommNodeAdd::~CommNodeAdd() = default;

int CommNodeAdd::execute() {
    return addNodeCopy(*m_copy, m_documentId, &m_live);
}

int CommNodeAdd::undo() {
    m_live = nullptr;
    return removeNodeCopy(*m_copy, m_documentId);
}

CommNodeDelete::CommNodeDelete(const Node* node, int documentId, bool executeNow)
    : m_copy(std::make_unique<Node>(*node)), m_documentId(documentId) {
    if (executeNow) execute();
}

CommNodeDelete::~CommNodeDelete() = default;

int CommNodeDelete::execute() {
    return removeNodeCopy(*m_copy, m_documentId);
}

int CommNodeDelete::undo() {
    return addNodeCopy(*m_copy, m_documentId, nullptr);
}

CommNodeProperty::CommNodeProperty(const Node* edited, int documentId, bool executeNow)
    : m_new(std::make_unique<Node>(*edited)), m_documentId(documentId) {
    ElemManager* manager = comm::manager(documentId);
    const Node* live = manager ? manager->findNode(edited->id()) : nullptr;
    m_old = std::make_unique<Node>(live ? *live : *edited);
    if (executeNow) execute();
}

CommNodeProperty::~CommNodeProperty() = default;

int CommNodeProperty::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    if (Node* live = manager->findNode(m_new->id())) *live = *m_new;
    comm::mark(*manager, comm::kNetlistDiscarded | comm::kModified);
    return 1;
}

int CommNodeProperty::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    if (Node* live = manager->findNode(m_old->id())) *live = *m_old;
    comm::mark(*manager, comm::kNodesDirty | comm::kWiringDirty | comm::kModified);
    return 1;
}

CommConnectElemNode::CommConnectElemNode(ElemBase* element, int terminal, Node* node,
                                         int documentId, bool executeNow, bool alsoApply)
    : m_type(element->type()), m_id(element->id()), m_terminal(terminal), m_nodeId(node->id()),
      m_nodeTypeAtBuild(node->type()), m_documentId(documentId) {
    if (!executeNow) return;
    execute();
    if (!alsoApply) return;
    node->addConnection(m_type, m_id);
    if (m_addedDomain == 0)
        element->setTerminalNodeFlat(m_terminal, m_nodeId);
    else
        element->addTerminal(m_addedDomain, m_nodeId, node->position());
}

int CommConnectElemNode::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    ElemBase* element = manager->findElement(m_type, m_id);
    Node* node = manager->findNode(m_nodeId);
    if (!element || !node) return 0;
    m_addedDomain = 0;
    m_previousNodeId = -1;
    m_wasListed = listsElement(*node, m_type, m_id);
    m_previousNodeType = node->type();
    if (m_terminal >= element->terminalCount(3)) {
        const int domain = node->type() == 0 ? 1 : node->type();
        element->addTerminal(domain, m_nodeId, node->position());
        node->addConnection(m_type, m_id);
        m_addedDomain = domain;
    } else {
        m_previousNodeId = element->terminalNodeFlat(m_terminal);
        element->setTerminalNodeFlat(m_terminal, m_nodeId);
        node->addConnection(m_type, m_id);
    }
    // A node that now joins elements is mechanical, also when the connection added a terminal
    // (an anchor taking a beam end): the next rebuild would make it so anyway.
    if (m_nodeTypeAtBuild == 0 && node->connectionCount() > 1) node->setType(1);
    comm::mark(*manager, comm::kModified);
    return 1;
}

int CommConnectElemNode::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    ElemBase* element = manager->findElement(m_type, m_id);
    Node* node = manager->findNode(m_nodeId);
    if (!element || !node) return 0;
    if (m_addedDomain != 0) {
        element->removeTerminalOfNode(m_addedDomain, m_nodeId);
        node->removeConnection(m_type, m_id);
    } else {
        if (!m_wasListed) node->removeConnection(m_type, m_id);
        element->setTerminalNodeFlat(m_terminal, m_previousNodeId);
        node->setType(m_previousNodeType);
    }
    comm::mark(*manager, comm::kModified);
    return 1;
}

CommDisConnectElemNode::CommDisConnectElemNode(ElemBase* element, int terminal, Node* node,
                                               int documentId, bool executeNow, bool alsoApply)
    : m_type(element->type()), m_id(element->id()), m_terminal(terminal), m_nodeId(node->id()),
      m_documentId(documentId) {
    if (!executeNow) return;
    execute();
    if (!alsoApply) return;
    node->removeConnection(m_type, m_id);
    if (m_removed)
        element->removeTerminalOfNode(1, m_nodeId);
    else
        element->setTerminalNodeFlat(m_terminal, -1);
}

int CommDisConnectElemNode::execute() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    ElemBase* element = manager->findElement(m_type, m_id);
    Node* node = manager->findNode(m_nodeId);
    if (!element || !node) return 0;
    node->removeConnection(m_type, m_id);
    if (element->isRemovableTerminal(m_terminal)) {
        element->removeTerminalOfNode(1, m_nodeId);
        m_removed = 1;
    } else {
        element->setTerminalNodeFlat(m_terminal, -1);
        m_removed = 0;
    }
    comm::mark(*manager, comm::kModified);
    return 1;
}

int CommDisConnectElemNode::undo() {
    ElemManager* manager = comm::manager(m_documentId);
    if (!manager) return 0;
    ElemBase* element = manager->findElement(m_type, m_id);
    Node* node = manager->findNode(m_nodeId);
    if (!element || !node) return 1;
    node->addConnection(m_type, m_id);
    if (m_removed == 0)
        element->setTerminalNodeFlat(m_terminal, m_nodeId);
    else
        element->addTerminal(1, m_nodeId, node->position());
    comm::mark(*manager, comm::kModified);
    return 1;
}
