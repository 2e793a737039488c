/*
 * Keeps elements in a tree of groups and walks such trees and node lists one item at a time. A
 * group owns its children: copying it clones them, destroying it deletes them, and remove() hands
 * one out alive. The element walk is a stack: m_groups holds the path from the root to the group
 * in progress, and m_indexes the child position in each of them. descend() goes down to the next
 * real element, advance() climbs out of finished groups, and a null in m_groups.at(0) marks the
 * end.
 */
#include "design/model/elem_group.h"

#include "design/model/elem_types.h"

ElemGroup::ElemGroup(int documentId, int id)
    : ElemBase(ElemType::ELEM_GROUP, documentId, id, 0, 0, 0, 0) {}

ElemGroup::ElemGroup(const ElemGroup& other)
    : ElemBase(ElemType::ELEM_GROUP, other.documentId(), other.id(), 0, 0, 0, 0) {
    setSelected(other.isSelected());
    setEnabled(other.isEnabled());
    cloneChildrenOf(other);
}

ElemGroup& ElemGroup::operator=(const ElemGroup& other) {
    // Assigning a group to itself would otherwise delete the children before they could be cloned.
    if (this == &other) return *this;
    ElemBase::operator=(other);
    deleteChildren();
    cloneChildrenOf(other);
    return *this;
}

ElemGroup::~ElemGroup() {
    deleteChildren();
}

ElemBase* ElemGroup::clone() const {
    return new ElemGroup(*this);
}

void ElemGroup::assignFrom(const ElemBase& source) {
    *this = static_cast<const ElemGroup&>(source);
}

void ElemGroup::cloneChildrenOf(const ElemGroup& other) {
    // Every kind clones itself, so an undone group deletion restores all of its elements.
    m_children.setSize(0);
    for (int i = 0; i < other.count(); ++i) {
        ElemBase* child = other.at(i);
        // An empty slot is copied as an empty slot, so child indexes stay the same in the copy.
        m_children.append(child ? child->clone() : nullptr);
    }
}

void ElemGroup::deleteChildren() {
    for (int i = 0; i < m_children.size(); ++i)
        delete m_children.at(i);
    m_children.setSize(0);
}

void ElemGroup::append(ElemBase* element) {
    m_children.append(element);
}

void ElemGroup::remove(ElemBase* element) {
    const int i = m_children.indexOf(element);
    if (i < 0) return;
    const int last = m_children.size() - 1;
    // Removing B from A, B, C, D leaves A, D, C, so the order of the children can change.
    m_children.at(i) = m_children.at(last);
    m_children.setSize(last);
}

ElemIterator::ElemIterator(ElemGroup* root) : m_root(root) {
    m_groups.append(root);
    m_indexes.append(0);
}

void ElemIterator::first() {
    m_groups.setSize(1);
    m_indexes.setSize(1);
    m_groups.at(0) = m_root;
    m_indexes.at(0) = 0;
    if (!m_root || m_root->count() == 0) {
        m_groups.at(0) = nullptr;
        return;
    }
    descend();
}

void ElemIterator::next() {
    if (isDone()) return;
    ++m_indexes.at(m_indexes.size() - 1);
    advance();
    if (!isDone()) descend();
}

bool ElemIterator::isDone() const {
    return m_groups.at(0) == nullptr;
}

ElemBase* ElemIterator::current() const {
    const int top = m_groups.size() - 1;
    return m_groups.at(top)->at(m_indexes.at(top));
}

// Pops finished groups, advancing the index below each; marks the end when the root is finished.
void ElemIterator::advance() {
    for (;;) {
        const int top = m_groups.size() - 1;
        if (m_indexes.at(top) < m_groups.at(top)->count()) return;
        if (top == 0) {
            m_groups.at(0) = nullptr;
            return;
        }
        // With root [G[a], b], passing a brings G's index to 1, its count: G is popped and the
        // root's index goes from 0 to 1, which is b.
        m_groups.setSize(top);
        m_indexes.setSize(top);
        ++m_indexes.at(top - 1);
    }
}

// Steps into groups until the current child is an element, passing over empty groups and empty
// slots.
void ElemIterator::descend() {
    while (!isDone()) {
        const int top = m_groups.size() - 1;
        ElemBase* child = m_groups.at(top)->at(m_indexes.at(top));
        if (!child) {
            ++m_indexes.at(top);
        } else if (child->type() == ElemType::ELEM_GROUP) {
            m_groups.append(static_cast<ElemGroup*>(child));
            m_indexes.append(0);
        } else {
            return;
        }
        // Also pops an empty group that was just pushed, and makes the index valid before the next
        // round reads the slot.
        advance();
    }
}

NodeIterator::NodeIterator(const Ary1d<Node*>& nodes) : m_nodes(nodes) {}

void NodeIterator::first() {
    m_position = 0;
    skipNulls();
}

void NodeIterator::next() {
    ++m_position;
    skipNulls();
}

bool NodeIterator::isDone() const {
    return m_position >= m_nodes.size();
}

Node* NodeIterator::current() const {
    return m_nodes.at(m_position);
}

void NodeIterator::skipNulls() {
    while (m_position < m_nodes.size() && !m_nodes.at(m_position))
        ++m_position;
}
