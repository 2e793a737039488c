/*
 * Keeps a node's connections in three parallel lists, one each for element type, element id and
 * flag. Adding, removing and flagging all locate a pair through the same linear search, and adding
 * searches first so that a pair is never entered twice. Every change must touch all three lists
 * alike.
 */
#include "design/model/node.h"

#include "design/model/elem_types.h"

Node::Node(int id) : m_id(id) {
    m_connTypes.setFillValue(0);
    m_connIds.setFillValue(-1);
    m_connFlags.setFillValue(0);
}

Node& Node::operator=(const Node& other) {
    // The id is left out on purpose below: the target stays the same node to elements that refer
    // to it by id.
    if (this == &other) return *this;
    m_type = other.m_type;
    m_probeEnabled = other.m_probeEnabled;
    m_probe = other.m_probe;
    m_errorMark = other.m_errorMark;
    m_mark = other.m_mark;
    m_position = other.m_position;
    m_connTypes = other.m_connTypes;
    m_connIds = other.m_connIds;
    m_netIndex = other.m_netIndex;
    m_connFlags = other.m_connFlags;
    return *this;
}

void Node::setProbe(int probe) {
    // While probing is disabled the new value is dropped and the stored one kept, to show again
    // once probing is enabled.
    if (m_probeEnabled) m_probe = probe;
}

bool Node::hasAnchor() const {
    return m_connTypes.indexOf(ElemType::ANCHOR) >= 0;
}

int Node::find(int type, int id) const {
    for (int i = 0; i < m_connTypes.size(); ++i)
        if (m_connTypes.at(i) == type && m_connIds.at(i) == id) return i;
    return -1;
}

void Node::addConnection(int type, int id) {
    const int i = find(type, id);
    if (i >= 0) {
        m_connFlags.at(i) = 1;
        return;
    }
    m_connTypes.append(type);
    m_connIds.append(id);
    m_connFlags.append(1);
}

void Node::removeConnection(int type, int id) {
    const int i = find(type, id);
    if (i < 0) return;
    // Moving the last entry changes the order, so an index obtained earlier may now mean another
    // connection or lie past the end.
    const int last = m_connTypes.size() - 1;
    m_connTypes.at(i) = m_connTypes.at(last);
    m_connIds.at(i) = m_connIds.at(last);
    m_connFlags.at(i) = m_connFlags.at(last);
    m_connTypes.setSize(last);
    m_connIds.setSize(last);
    m_connFlags.setSize(last);
}

int Node::flagConnection(int type, int id) {
    const int i = find(type, id);
    if (i < 0) return connectionCount();
    m_connFlags.at(i) = 1;
    return i;
}

void Node::unflaggedConnections(Ary1d<int>& types, Ary1d<int>& ids) const {
    types.setSize(0);
    ids.setSize(0);
    for (int i = 0; i < m_connTypes.size(); ++i) {
        if (m_connFlags.at(i) == 0) {
            types.append(m_connTypes.at(i));
            ids.append(m_connIds.at(i));
        }
    }
}

void Node::clearConnections() {
    m_connTypes.setSize(0);
    m_connIds.setSize(0);
    m_connFlags.setSize(0);
}
