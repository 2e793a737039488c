#pragma once

#include "design/model/ary1d.h"
#include "design/model/elem_base.h"

class Node;

// A nestable group of elements (type 22); a document's root group holds the whole model. The
// group owns its children and deletes them, nested groups included, when it is destroyed. Its base
// part has no terminals, parameters or layers; its default name is "X" and the id.
class ElemGroup : public ElemBase {
public:
    ElemGroup(int documentId, int id);
    // Same owner document, id, selected and enabled flags (default name), holding in the same
    // order a clone of every child of the other, whatever its kind; nested groups are copied
    // recursively.
    ElemGroup(const ElemGroup& other);
    // The base assignment, then the children are replaced by clones of the other's children; the
    // former children are deleted.
    ElemGroup& operator=(const ElemGroup& other);
    ~ElemGroup() override;

    ElemBase* clone() const override;
    void assignFrom(const ElemBase& source) override;

    // Takes ownership and appends.
    void append(ElemBase* element);
    // Gives up ownership of a child without deleting it; the last child takes its place. A
    // pointer that is no child changes nothing.
    void remove(ElemBase* element);
    int count() const { return m_children.size(); }
    // Room for that many more children without a reallocation per append.
    void reserve(int more) { m_children.reserve(m_children.size() + more); }
    // No bounds check: 0 <= i < count().
    ElemBase* at(int i) const { return m_children.at(i); }

private:
    void cloneChildrenOf(const ElemGroup& other);
    void deleteChildren();

    Ary1d<ElemBase*> m_children;
};

// The walk protocol shared by the element and node iterators: construct, first(), then while
// !isDone(): use current(), next(). The iterators never change what they walk.
class IteratorBase {
public:
    virtual ~IteratorBase() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool isDone() const = 0;
};

// Depth-first walk over the elements of a group tree, children in list order; groups themselves
// are never visited and empty groups contribute nothing. A caller that removes elements collects
// them first and removes them after the walk.
class ElemIterator : public IteratorBase {
public:
    // The root is not owned and must outlive the walk.
    explicit ElemIterator(ElemGroup* root);

    void first() override;
    void next() override;
    bool isDone() const override;
    // Valid only while !isDone().
    virtual ElemBase* current() const;

private:
    void descend();
    void advance();

    Ary1d<ElemGroup*> m_groups;
    Ary1d<int> m_indexes;
    ElemGroup* m_root;
};

// Walk over a copy of a node list, passing over null entries.
class NodeIterator : public IteratorBase {
public:
    explicit NodeIterator(const Ary1d<Node*>& nodes);

    void first() override;
    void next() override;
    bool isDone() const override;
    // Valid only while !isDone().
    virtual Node* current() const;

private:
    void skipNulls();

    Ary1d<Node*> m_nodes;
    int m_position = 0;
};
