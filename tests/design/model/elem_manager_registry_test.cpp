/*
 * Checks the manager as the owner and index of a design: how ids are handed out, how elements and
 * nodes are found, and what is released on removal, clear and reset. An element sits both in a
 * registry, searched by id, and in the group tree, so a removal has to update both as well as the
 * selection. Other tests cover links between elements, such as gaps and piezoresistors, and
 * document state such as the title, netlist, analyses and outline. Most run on the fixture's fresh
 * manager, while the last one gets its manager from a document.
 */
#include "manager_fixture.h"

#include "design/model/document.h"
#include "design/model/node.h"

#include <vector>

namespace {

using Registry = ManagerTest;

// The root group occupies group id 0, so the first added group gets 1. Anchors, beams and nodes
// count separately, and each starts at 0.
TEST_F(Registry, FreshManagerHandsOutIdsFromZeroAndGroupsAfterTheRoot) {
    EXPECT_EQ(m->rootGroup()->id(), 0);
    EXPECT_EQ(m->rootGroup()->documentId(), kDocument);
    EXPECT_EQ(m->addAnchor()->id(), 0);
    EXPECT_EQ(m->addAnchor()->id(), 1);
    EXPECT_EQ(m->addGroup()->id(), 1);
    EXPECT_EQ(m->addNode()->id(), 0);
    EXPECT_EQ(m->maxId(ElemManager::kGroups), 1);
    ElemBase* beam = m->addBeam();
    EXPECT_EQ(beam->documentId(), kDocument);
    EXPECT_EQ(beam->name(), QStringLiteral("_Beam0"));
}

TEST_F(Registry, UnregisteredAndRegisteredIdsFollowTheirCounters) {
    // An element from new<Type> is not registered and belongs to the caller, hence the unique_ptr.
    std::unique_ptr<ElemBase> first(m->newBeam());
    std::unique_ptr<ElemBase> second(m->newBeam());
    EXPECT_EQ(first->id(), 0);
    EXPECT_EQ(second->id(), 1);
    EXPECT_EQ(m->maxId(ElemManager::registryOf(ElemType::BEAM)), -1)
        << "new<Type> leaves maxIds alone";
    // Registering an explicit id raises both counters to 1 here, so the next unregistered beam
    // becomes 2.
    m->addBeam(1);
    EXPECT_EQ(m->maxId(ElemManager::registryOf(ElemType::BEAM)), 1);
    EXPECT_EQ(m->lastId(ElemManager::registryOf(ElemType::BEAM)), 1);
    std::unique_ptr<ElemBase> third(m->newBeam());
    EXPECT_EQ(third->id(), 2);
    // The unregistered beam already holds id 2, but add looks at the highest registered id, which
    // is 1, and hands out 2 again. An unregistered element does not reserve its id.
    EXPECT_EQ(m->addBeam()->id(), 2) << "add continues from maxIds alone";

    m->addBeam(9);
    m->addBeam(7);
    EXPECT_EQ(m->maxId(ElemManager::registryOf(ElemType::BEAM)), 9)
        << "a smaller given id changes no counter";
    EXPECT_EQ(m->lastId(ElemManager::registryOf(ElemType::BEAM)), 9);

    // An explicit id on an unregistered element is used as given and moves no counter, so lastId
    // stays at 9 and not 40.
    std::unique_ptr<ElemBase> given(m->newBeam(40));
    EXPECT_EQ(given->id(), 40);
    EXPECT_EQ(m->lastId(ElemManager::registryOf(ElemType::BEAM)), 9);
    std::unique_ptr<Node> loose(m->newNode());
    EXPECT_EQ(loose->id(), 0);
    EXPECT_EQ(m->addNode()->id(), 0) << "nodes follow the same two rules";
}

TEST_F(Registry, PlateKindsShareOneCounterAndFindElementResolvesAnyOfThem) {
    ElemBase* a = m->addRectRPlate();
    ElemBase* b = m->addCircFrame();
    ElemBase* c = m->addRectRPlate();
    EXPECT_EQ(a->id(), 0);
    EXPECT_EQ(b->id(), 1);
    EXPECT_EQ(c->id(), 2);
    // The element with id 2 is a rectangular plate, yet the code of another plate kind finds it,
    // because these kinds share one registry. Counts and id lists do filter by kind, which is why
    // the rectangular plates come out as 0 and 2.
    EXPECT_EQ(m->findElement(ElemType::CIRC_RPLATE, 2), c);
    EXPECT_EQ(m->findRPlate(1), b);
    EXPECT_EQ(m->elementCount(ElemType::RECT_RPLATE), 2);
    EXPECT_EQ(m->elementCount(ElemType::CIRC_FRAME), 1);
    EXPECT_EQ(m->elementIds(ElemType::RECT_RPLATE), QList<int>({0, 2}));
    EXPECT_TRUE(m->elementIds(ElemType::PRESISTOR).isEmpty());
}

TEST_F(Registry, LookupByIdSurvivesRemovalOrder) {
    ElemBase* b0 = m->addBeam();
    ElemBase* b1 = m->addBeam();
    ElemBase* b2 = m->addBeam();
    m->removeElement(b0);
    // The last element fills the hole left by the removed one, so the order 0, 1, 2 becomes 2, 1.
    // After a removal the registry order is no longer the order of creation.
    EXPECT_EQ(m->elementIds(ElemType::BEAM), QList<int>({2, 1}));
    EXPECT_EQ(m->findBeam(1), b1);
    EXPECT_EQ(m->findBeam(2), b2);
    EXPECT_EQ(m->findBeam(0), nullptr);
    EXPECT_EQ(m->rootGroup()->count(), 2);

    // Ids far from their indices, in any order.
    const int ids[] = {50, 3, 99, 17, 4, 61, 0, 8};
    for (int id : ids)
        m->addAnchor(id);
    for (int id : ids)
        ASSERT_NE(m->findAnchor(id), nullptr) << id;
    EXPECT_EQ(m->findAnchor(5), nullptr);
    EXPECT_EQ(m->indexOfElement(ElemType::ANCHOR, -1), -1);
}

TEST_F(Registry, NodesAreFoundByIdThroughRemovalsAndIdsRegisteredTwice) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) nodes.push_back(m->addNode());
    // Removals move the last node into the gap.
    m->removeNode(nodes[1]);
    // After the first removal the order is 0, 5, 2, 3, 4. This one makes it 0, 4, 2, 3 and the
    // next 3, 4, 2, so the lookup has to follow nodes that changed index twice.
    m->removeNode(nodes[5]);
    m->removeNode(nodes[0]);
    for (int id : {2, 3, 4}) {
        ASSERT_NE(m->findNode(id), nullptr) << id;
        EXPECT_EQ(m->findNode(id)->id(), id);
    }
    for (int id : {0, 1, 5, -1, 99}) EXPECT_EQ(m->findNode(id), nullptr) << id;
    // An id registered twice is found as its first node, then as the other once that goes.
    Node* first = m->findNode(3);
    Node* second = m->addNode(3);
    EXPECT_EQ(m->findNode(3), first);
    m->removeNode(first);
    EXPECT_EQ(m->findNode(3), second);
    // A reset must also empty the id lookup, or id 2 would still lead to a node that no longer
    // exists.
    m->reset();
    EXPECT_EQ(m->findNode(2), nullptr);
    EXPECT_EQ(m->addNode()->id(), 0);
    EXPECT_NE(m->findNode(0), nullptr);
}

TEST_F(Registry, FindElementRefusesCodesWithoutARegistry) {
    m->addAnchor();
    EXPECT_EQ(m->findElement(ElemType::ELEM_GROUP, 0), nullptr);
    EXPECT_EQ(m->findElement(ElemType::ARBITRARY, 0), nullptr);
    EXPECT_EQ(m->findElement(ElemType::ANCHOR, -1), nullptr);
    EXPECT_EQ(m->findElement(99, 0), nullptr);
    // A gap is defined by its two electrodes, so the plain call with a type code cannot make one
    // and returns null. Groups are refused in the same way.
    EXPECT_EQ(m->addElement(ElemType::GAP), nullptr);
    EXPECT_EQ(m->addElement(ElemType::ELEM_GROUP), nullptr);
}

TEST_F(Registry, RemovingAnElementFromANamedWrongGroupStillTakesItOutOfTheTree) {
    ElemGroup* group = m->addGroup();
    ElemBase* nested = m->addBeam(-1, group);
    m->select(nested);
    // The beam sits one level down, so its real parent has to be found. Otherwise the group would
    // keep a pointer to an element that has left the registry.
    m->removeElement(nested); // the caller names the root group
    EXPECT_EQ(group->count(), 0);
    EXPECT_EQ(m->findBeam(0), nullptr);
    EXPECT_EQ(m->selectionCount(), 0);
}

TEST_F(Registry, RemovingAGroupUnregistersWhatItHolds) {
    ElemGroup* group = m->addGroup();
    ElemGroup* inner = m->addGroup(-1, group);
    ElemBase* kept = m->addBeam();
    ElemBase* nested = m->addBeam(-1, inner);
    // Read before the removal, because the beam goes together with the group that holds it.
    const int nestedId = nested->id();
    m->addAnchor(-1, group);
    m->select(nested);
    // The beam is two levels down and the anchor one, so the removal has to descend through inner
    // groups. Just the beam in the root group remains.
    m->removeElement(group);
    EXPECT_EQ(m->findBeam(nestedId), nullptr);
    EXPECT_EQ(m->elementIds(ElemType::BEAM), QList<int>({kept->id()}));
    EXPECT_EQ(m->elementCount(ElemType::ANCHOR), 0);
    EXPECT_EQ(m->selectionCount(), 0);
    EXPECT_EQ(m->rootGroup()->count(), 1);
}

TEST_F(Registry, GapIsRecordedOnBothElectrodesAndRefusedPairsGiveNull) {
    // Two parallel beams 5 apart that face each other over their full length, which makes them a
    // valid pair of electrodes.
    FakeElem* a = beam(Vec3(0, 0, 0), Vec3(10, 0, 0));
    FakeElem* b = beam(Vec3(0, 5, 0), Vec3(10, 5, 0));
    ElemBase* gap = m->addGap(-1, 2, a->id(), 2, b->id());
    ASSERT_NE(gap, nullptr);
    Ary1d<int> ids;
    a->attachedIds(ElemType::GAP, ids);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(ids.at(0), gap->id());
    b->attachedIds(ElemType::GAP, ids);
    EXPECT_EQ(ids.size(), 1);
    EXPECT_EQ(m->findGap(gap->id()), gap);

    ElemBase* plate = m->addRectRPlate();
    // The first gap took id 0. The refused beam and plate pair uses up id 1 before it is turned
    // down, so the highest id is 1 while one gap exists.
    EXPECT_EQ(m->addGap(-1, 2, a->id(), 3, plate->id()), nullptr);
    EXPECT_EQ(m->maxId(ElemManager::registryOf(ElemType::GAP)), 1) << "the counter stays advanced";
    EXPECT_EQ(m->elementCount(ElemType::GAP), 1);
}

TEST_F(Registry, PiezoresistorTakesItsSizesFromTheBeam) {
    FakeElem* b = beam(Vec3(), Vec3(100, 0, 0));
    // The beam's parameters 6, 7 and 8 give the resistor's L, W and T at a tenth of their value:
    // 100 becomes 10, 10 becomes 1 and 2 becomes 0.2.
    b->setParamValue(6, 100.0, false);
    b->setParamValue(7, 10.0, false);
    b->setParamValue(8, 2.0, false);
    FakeElem* r = fake(m->addPResistor(-1, ElemType::BEAM, b->id()));
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->paramValue(2), 10.0); // L
    EXPECT_DOUBLE_EQ(r->paramValue(1), 1.0);  // W
    EXPECT_DOUBLE_EQ(r->paramValue(0), 0.2);  // T
    EXPECT_DOUBLE_EQ(r->paramValue(3), 0.0);
    EXPECT_DOUBLE_EQ(r->paramValue(4), 5.0);
    EXPECT_EQ(r->surfaceType, ElemType::BEAM);
    EXPECT_EQ(r->surfaceId, b->id());
    Ary1d<int> ids;
    b->attachedIds(ElemType::PRESISTOR, ids);
    EXPECT_EQ(ids.size(), 1);

    // Unlike a refused gap, a refused resistor costs no id, because the target is checked before
    // the counter moves.
    EXPECT_EQ(m->addPResistor(-1, ElemType::RECT_RPLATE, 0), nullptr);
    EXPECT_EQ(m->maxId(ElemManager::registryOf(ElemType::PRESISTOR)), 0)
        << "a refused target leaves the counters";
    std::unique_ptr<ElemBase> loose(m->newPResistor(-1, ElemType::BEAM, b->id()));
    EXPECT_DOUBLE_EQ(loose->paramValue(2), 10.0);
    b->attachedIds(ElemType::PRESISTOR, ids);
    EXPECT_EQ(ids.size(), 1) << "an unregistered one is not recorded on the beam";
}

TEST_F(Registry, DocumentStateAccessors) {
    EXPECT_EQ(m->titleLine(), QStringLiteral("* test\n\n"));
    m->setTitle(QStringLiteral("mirror"));
    EXPECT_EQ(m->titleLine(), QStringLiteral("* mirror\n\n"));
    EXPECT_EQ(m->crystalAxis(1), Vec3(0, 1, 0));
    EXPECT_EQ(m->crystalAxis(3), Vec3());
    m->setCrystalAxis(3, Vec3(5, 5, 5));
    // As an unsigned index, -1 is the largest value there is. Indices from 3 up are ignored on
    // writing and give a zero vector on reading, so the three stored axes stay as they were.
    m->setCrystalAxis(static_cast<unsigned>(-1), Vec3(5, 5, 5));
    m->setCrystalAxis(2, Vec3(1, 1, 0));
    EXPECT_EQ(m->crystalAxis(0), Vec3(1, 0, 0));
    EXPECT_EQ(m->crystalAxis(2), Vec3(1, 1, 0));
    EXPECT_DOUBLE_EQ(m->calcTime(), -1.0);
    EXPECT_DOUBLE_EQ(m->workingPlane().offset(), 0.0);
}

TEST_F(Registry, DiscardNetlistLeavesTheTextWhileTheWriterComposesIt) {
    m->setNetlistText(QStringLiteral("* old\n"));
    m->discardNetlist();
    EXPECT_TRUE(m->netlistText().isEmpty());
    // The hook below runs while an element's card is written, so the netlist needs at least one
    // element.
    m->addForce();
    // Calls discardNetlist from inside buildNetlist. Clearing the text at that moment would lose
    // the title lines already written.
    fakeKindLog().duringCard = [this] { m->discardNetlist(); };
    m->buildNetlist();
    EXPECT_TRUE(m->netlistText().startsWith(QStringLiteral("* test\n\n"))) << "kept while building";
    EXPECT_FALSE(m->netlistBuilding());
}

TEST_F(Registry, AnalysesAreOwnedAndTheirTextHasAHeading) {
    EXPECT_TRUE(m->analysisText().isEmpty());
    m->appendAnalysis(new Analyze(QStringLiteral(".AC DEC 10 1 1e6\n")));
    // The list holds one entry, so setting index 2 extends it to three and leaves index 1 null.
    // The text skips the empty slot.
    m->setAnalysis(2, new Analyze(QStringLiteral(".TRAN 1e-6 1e-3 0\n")));
    EXPECT_EQ(m->analysisCount(), 3);
    EXPECT_EQ(m->analysis(1), nullptr);
    m->setSimOptions(new SimOptions(QStringLiteral(".OPTIONS ABSTOL=1e-12\n")));
    EXPECT_EQ(m->analysisText(), QStringLiteral("**** Analysis Conditions ****\n"
                                                ".AC DEC 10 1 1e6\n.TRAN 1e-6 1e-3 0\n"
                                                ".OPTIONS ABSTOL=1e-12\n"));
    m->setSimOptions(new SimOptions(QString()));
    EXPECT_EQ(SimOptions::alive, 1) << "a replaced options record is deleted";
    m->setSaveDataList(new SaveDataList);
    // This resets the smart pointer and so destroys the manager, unlike m->reset(). The counters
    // then show that it deleted the records it was given.
    m.reset();
    EXPECT_EQ(Analyze::alive, 0);
    EXPECT_EQ(SimOptions::alive, 0);
    EXPECT_EQ(SaveDataList::alive, 0);
}

TEST_F(Registry, OutputItemsSkipOutputsWhoseElementIsGone) {
    ElemBase* b = m->addBeam();
    auto* outputs = new SaveDataList;
    outputs->add(ElemType::BEAM, b->id(), QStringLiteral("@_Beam0[DX]"));
    // No beam has id 5, so this output is left out of the result, as is the unchosen one with id
    // -1. The one that remains is written with a space in front.
    outputs->add(ElemType::BEAM, 5, QStringLiteral("@_Beam5[DX]"));
    outputs->add(0, -1, QStringLiteral("unchosen"));
    m->setSaveDataList(outputs);
    EXPECT_EQ(m->outputParamItems(), QStringLiteral(" @_Beam0[DX]"));
}

TEST_F(Registry, ValidationSelectsTheFirstFailingElementAlone) {
    ElemBase* first = m->addBeam();
    FakeElem* second = fake(m->addAnchor());
    FakeElem* third = fake(m->addAnchor());
    second->valid = third->valid = false;
    second->failure = QStringLiteral("size of anchor is zero");
    // Selected beforehand to show that a failed validation replaces the selection and does not add
    // to it.
    m->select(first);
    QString message = QStringLiteral("stale");
    EXPECT_FALSE(m->validateElements(message));
    EXPECT_EQ(message, second->failure);
    Ary1d<ElemBase*> selected;
    m->selection(selected);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0), second);
    EXPECT_EQ(first->isSelected(), 0);

    second->valid = third->valid = true;
    // Success also clears the message, so text from an earlier failure does not linger.
    EXPECT_TRUE(m->validateElements(message));
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(Registry, ClearEmptiesTheModelButKeepsOutlineAxesAndResetRemovesTheOutline) {
    m->addBeam();
    m->addNode();
    m->addGroup();
    m->setTitle(QStringLiteral("t"));
    m->setModified(true);
    m->setNodesDirty(true);
    m->appendAnalysis(new Analyze(QString()));
    m->setCrystalAxis(0, Vec3(0, 0, 1));
    Ary1d<double> outline;
    outline.append(1.0);
    m->addOutlinePolygon(outline);
    m->setOutlineBounds(Vec3(), Vec3(1, 1, 0));
    // With layer limits 0 and 4, clear puts plane 2, the current one, at their middle, 2.0. It
    // then makes plane 0 current.
    MEnv::instance()->setDouble(MEnv::LAYER_DMIN, 0.0);
    MEnv::instance()->setDouble(MEnv::LAYER_DMAX, 4.0);
    m->workingPlane().setPlane(2);

    m->clear();
    EXPECT_EQ(m->rootGroup()->count(), 0);
    EXPECT_EQ(m->rootGroup()->id(), 0);
    EXPECT_EQ(m->elementCount(ElemType::BEAM), 0);
    EXPECT_EQ(m->nodeCount(), 0);
    EXPECT_EQ(m->analysisCount(), 0);
    EXPECT_EQ(Analyze::alive, 0);
    EXPECT_FALSE(m->isModified());
    EXPECT_FALSE(m->nodesDirty());
    EXPECT_TRUE(m->title().isEmpty());
    // Ids may start again from 0 because clear has emptied the registries. The new group gets 1,
    // as the root group is kept or made again with id 0.
    EXPECT_EQ(m->addBeam()->id(), 0) << "clear restarts every counter";
    EXPECT_EQ(m->addGroup()->id(), 1);
    EXPECT_EQ(m->workingPlane().planeIndex(), 0);
    EXPECT_DOUBLE_EQ(m->workingPlane().offset(2), 2.0) << "the plane current at clear moves";
    EXPECT_TRUE(m->hasOutlineBounds());
    EXPECT_EQ(m->crystalAxis(0), Vec3(0, 0, 1));

    m->reset();
    EXPECT_FALSE(m->hasOutlineBounds());
    Ary1d<Ary1d<double>*> polygons;
    m->outlinePolygons(polygons);
    EXPECT_EQ(polygons.size(), 0);
    // The log covers both calls and names each kind once, so clear by itself leaves the remembered
    // defaults alone.
    EXPECT_EQ(fakeKindLog().resets, (std::vector<int>{1, 2, 3, 4, 5, 7, 9, 11, 12, 13, 16}))
        << "every kind that remembers defaults";
    EXPECT_EQ(records.refreshes, 1);
}

TEST(DocumentManager, DocumentsMakeRealManagersWithTheirId) {
    PMCdataList list;
    // A list that was just built hands out a document for id 40, complete with a manager that
    // carries the same id. The lookup by manager leads back to that document.
    PMCdata* doc = list.byId(40);
    ASSERT_NE(doc->manager(), nullptr);
    EXPECT_EQ(doc->manager()->documentId(), 40);
    EXPECT_EQ(list.byManager(doc->manager()), doc);
    doc->manager()->addNode();
    doc->manager()->setTitle(QStringLiteral("kept until clear"));
    doc->clear();
    EXPECT_EQ(doc->manager()->nodeCount(), 0);
    EXPECT_TRUE(doc->manager()->title().isEmpty());
}

} // namespace
