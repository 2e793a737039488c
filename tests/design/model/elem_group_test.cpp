/*
 * Checks how groups own, walk, remove and copy their children. Several tests build a tree from a
 * short text with fill() and tree(), then read it back as a string of names through walk(), which
 * uses ElemIterator, or names(), which looks at direct children only. Ownership is checked by
 * comparing TestElem::s_alive before and after a step, so that counter has to be read before the
 * elements under test are made. The copy tests build one larger group and compare it with its copy
 * level by level.
 */
#include "design/model/elem_group.h"

#include "design/model/elem_types.h"
#include "design/model/node.h"
#include "manager_fixture.h"
#include "test_elements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Trees are written as text: a capital letter is an element whose name is that letter, "(...)"
// a group holding what stands inside.
void fill(ElemGroup& group, const std::string& layout, std::size_t& pos) {
    // pos is shared by all levels of the recursion. An inner call stops on the ')' without
    // consuming it and its caller steps over it: in "A(CD)B" the inner call stops at index 4 and
    // the outer one goes on with B at index 5. A ')' without an opening bracket would end the
    // whole tree early.
    while (pos < layout.size() && layout[pos] != ')') {
        const char c = layout[pos++];
        if (c == '(') {
            // pos is already past the bracket here, so a group opened at index 1 gets id 102.
            auto* sub = new ElemGroup(0, 100 + static_cast<int>(pos));
            fill(*sub, layout, pos);
            ++pos;
            // The parent group owns what is appended, so the bare new has no delete here.
            group.append(sub);
        } else {
            auto* e = new TestElem(ElemType::BEAM, 0, c);
            e->setName(QString(QChar::fromLatin1(c)));
            group.append(e);
        }
    }
}

std::unique_ptr<ElemGroup> tree(const std::string& layout) {
    auto root = std::make_unique<ElemGroup>(0, 0);
    std::size_t pos = 0;
    fill(*root, layout, pos);
    return root;
}

std::string walk(ElemGroup* root) {
    std::string visited;
    ElemIterator it(root);
    for (it.first(); !it.isDone(); it.next())
        visited += it.current()->name().toStdString();
    return visited;
}

// Reads the direct children in stored order, so a change of order after a removal becomes visible.
std::string names(const ElemGroup& group) {
    std::string out;
    for (int i = 0; i < group.count(); ++i)
        out += group.at(i)->name().toStdString();
    return out;
}

TEST(ElemIterator, VisitsElementsDepthFirstAndNeverGroups) {
    // Empty groups before, between and inside others must not end the walk: in "(()C)()(D(E))" the
    // iterator passes two empty groups and still yields CDE.
    const struct {
        const char* tree;
        const char* visited;
    } cases[] = {
        {"", ""},
        {"A", "A"},
        {"A(CD)B", "ACDB"},
        {"(C)A", "CA"},
        {"A()B", "AB"},
        {"()", ""},
        {"(()())", ""},
        {"((C))", "C"},
        {"(()C)()(D(E))", "CDE"},
        {"AB(C(D()E)F)", "ABCDEF"},
    };
    for (const auto& c : cases) {
        auto root = tree(c.tree);
        EXPECT_EQ(walk(root.get()), c.visited) << c.tree;
        EXPECT_EQ(walk(root.get()), c.visited) << c.tree << ": first() restarts the walk";
    }
}

TEST(ElemIterator, EmptyRootIsDoneAtOnce) {
    ElemGroup root(0, 0);
    ElemIterator it(&root);
    it.first();
    EXPECT_TRUE(it.isDone());
    // Stepping on past the end is allowed and leaves the iterator done.
    it.next();
    EXPECT_TRUE(it.isDone());
}

TEST(NodeIterator, PassesOverNullEntries) {
    Node p(1), q(2);
    const struct {
        std::vector<Node*> list;
        std::vector<int> visited;
    } cases[] = {
        {{nullptr, &p, nullptr, &q}, {1, 2}},
        {{nullptr, nullptr}, {}},
        {{}, {}},
        {{&q, &p}, {2, 1}},
    };
    for (const auto& c : cases) {
        Ary1d<Node*> list;
        for (Node* n : c.list)
            list.append(n);
        NodeIterator it(list);
        list.setSize(0); // the iterator walks its own copy
        std::vector<int> visited;
        for (it.first(); !it.isDone(); it.next())
            visited.push_back(it.current()->id());
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(ElemGroup, RemoveByPointerMovesTheLastChildAndKeepsTheElement) {
    auto root = tree("ABCD");
    ElemBase* b = root->at(1);
    root->remove(b);
    // The last child fills the hole: D moves to index 1, which gives ADC and not ACD. A loop that
    // removes while counting upwards has to look at the same index again.
    EXPECT_EQ(names(*root), "ADC");
    TestElem stranger(ElemType::BEAM, 0, 9);
    root->remove(&stranger);
    EXPECT_EQ(names(*root), "ADC");
    EXPECT_EQ(b->name(), QStringLiteral("B")) << "the removed child is not deleted";
    // remove() hands ownership back to the caller.
    delete b;
}

TEST(ElemGroup, DestroyingAGroupDeletesNestedChildren) {
    const int before = TestElem::s_alive;
    auto root = tree("A(B(CD))E");
    // Five letters make five TestElem objects; the two subgroups are ElemGroup objects and are not
    // counted.
    EXPECT_EQ(TestElem::s_alive, before + 5);
    root.reset();
    EXPECT_EQ(TestElem::s_alive, before);
}

TEST(ElemGroup, NewGroupIsNamedAndHasNoTerminals) {
    ElemGroup group(2, 7);
    EXPECT_EQ(group.type(), ElemType::ELEM_GROUP);
    EXPECT_EQ(group.name(), QStringLiteral("X7"));
    EXPECT_EQ(group.documentId(), 2);
    EXPECT_EQ(group.terminalCount(ElemBase::kBothDomains), 0);
    EXPECT_EQ(group.paramCount(), 0);
    EXPECT_EQ(group.layerCount(), 0);
    EXPECT_EQ(group.count(), 0);
}

// A group holding one element of every stored kind, each marked by a member of its own class,
// plus a nested group with two more.
std::unique_ptr<ElemGroup> everyKind() {
    auto root = std::make_unique<ElemGroup>(4, 1);
    // The type also feeds the id, extra, the parameter text and the terminal, so a child copied
    // into the wrong slot shows up. Together with the comb in the nested group this makes 22
    // TestElem objects, the number the tests below count on.
    for (int type = ElemType::ANCHOR; type <= ElemType::WIRE; ++type) {
        auto* e = new TestElem(type, 4, 10 + type);
        e->extra = 1000 + type;
        e->setParam(0, QVariant(QStringLiteral("w*%1").arg(type)), false);
        e->addTerminal(ElemBase::kMechanical, type, Vec3(type, 0, 0));
        root->append(e);
    }
    auto* nested = new ElemGroup(4, 2);
    auto* inner = new TestElem(ElemType::COMB, 4, 50);
    inner->extra = 50;
    nested->append(inner);
    nested->append(new ElemGroup(4, 3));
    root->append(nested);
    return root;
}

void expectDeepCopy(const ElemGroup& copy, const ElemGroup& original) {
    // A failed ASSERT leaves only the current call, so the outer levels go on comparing after a
    // mismatch in a nested group.
    ASSERT_EQ(copy.count(), original.count());
    for (int i = 0; i < original.count(); ++i) {
        const ElemBase* o = original.at(i);
        const ElemBase* c = copy.at(i);
        ASSERT_NE(c, nullptr) << "child " << i;
        EXPECT_NE(c, o) << "child " << i << " is a new object";
        EXPECT_EQ(c->type(), o->type());
        EXPECT_EQ(c->id(), o->id());
        // A group is no TestElem, so it has to branch off before the casts below. Group names are
        // left to the callers, because copy construction and assignment treat them differently.
        if (o->type() == ElemType::ELEM_GROUP) {
            expectDeepCopy(static_cast<const ElemGroup&>(*c), static_cast<const ElemGroup&>(*o));
            continue;
        }
        EXPECT_TRUE(equalElements(c, o, 1)) << "type " << o->type();
        EXPECT_EQ(static_cast<const TestElem*>(c)->extra, static_cast<const TestElem*>(o)->extra)
            << "type " << o->type() << " copied by its own class";
    }
}

TEST(ElemGroup, CopyClonesEveryChildKind) {
    const RegisteredFakeKinds kinds;
    const int before = TestElem::s_alive;
    auto original = everyKind();
    original->setSelected(1);
    original->setEnabled(0);
    original->setName(QStringLiteral("renamed"));
    {
        // The copy sits in its own scope so that its destructor runs before the last count: 44
        // elements are alive inside the block, 22 after it.
        ElemGroup copy(*original);
        EXPECT_EQ(copy.id(), 1);
        EXPECT_EQ(copy.documentId(), 4);
        EXPECT_EQ(copy.isSelected(), 1);
        EXPECT_EQ(copy.isEnabled(), 0);
        EXPECT_EQ(copy.name(), QStringLiteral("X1")) << "a copied group keeps the default name";
        expectDeepCopy(copy, *original);
        EXPECT_EQ(walk(&copy), walk(original.get()));
        EXPECT_EQ(TestElem::s_alive, before + 2 * 22);
    }
    EXPECT_EQ(TestElem::s_alive, before + 22) << "the copy owned and deleted its clones";
}

TEST(ElemGroup, AssignmentClonesEveryChildKindIntoTheTarget) {
    const RegisteredFakeKinds kinds;
    const int before = TestElem::s_alive;
    auto original = everyKind();
    original->setName(QStringLiteral("G"));
    ElemGroup restored(7, 30);
    restored.append(new TestElem(ElemType::BEAM, 7, 99));
    assignElement(&restored, original.get());
    EXPECT_EQ(restored.count(), 1) << "groups are not assigned through the element dispatch";

    // Unlike the copy constructor, operator= takes over the name, while the target keeps its own
    // id 30 and document 7.
    restored = *original;
    EXPECT_EQ(restored.id(), 30);
    EXPECT_EQ(restored.documentId(), 7);
    EXPECT_EQ(restored.name(), QStringLiteral("G"));
    expectDeepCopy(restored, *original);
    // With the original gone, the 22 elements left are the target's own clones. A leaked beam 99
    // would make it 23.
    original.reset();
    EXPECT_EQ(TestElem::s_alive, before + 22) << "the target's former child was freed";
}

} // namespace
