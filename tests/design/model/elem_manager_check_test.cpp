/*
 * Builds small mechanical and electrical models and checks what checkNetwork() returns and writes.
 * In these tests 0 means the model passes, 1 goes with a message that refuses it, and 2 with a
 * list of unreachable nodes and the question whether to simulate anyway. Messages are compared as
 * whole texts, so wording, singular or plural and node order all count. The later tests use the
 * same fixture for neighbouring operations: placing probes, removing an element with its wires,
 * and joining terminals.
 */
#include "manager_fixture.h"

namespace {

class NetworkCheck : public ManagerTest {
public:
    // A beam from a to b with a node on each end; the anchor (when given) holds end 0.
    FakeElem* anchoredBeam(const Vec3& a, const Vec3& b, ElemBase* anchor) {
        // The start node is created before the end node, so the first beam built in an empty model
        // gets nodes 0 and 1.
        FakeElem* e = beam(a, b);
        Node* start = nodeAt(e, 0);
        nodeAt(e, 1);
        if (anchor) attach(anchor, 0, start);
        return e;
    }
    int check(QString& message) {
        // The same string is passed to several calls in a row, so it is emptied first to keep an
        // old text out of the comparison.
        message.clear();
        return m->checkNetwork(message);
    }
};

TEST_F(NetworkCheck, StructureWithoutAFixedEndIsRefused) {
    anchoredBeam(Vec3(), Vec3(10, 0, 0), nullptr);
    QString message;
    EXPECT_EQ(check(message), 1);
    EXPECT_EQ(message, QStringLiteral("There is no fixed end.\nAdd an anchor to this model."));
    // Switching off the electrical check does not help here, since the missing anchor belongs to
    // the mechanical side.
    MEnv::instance()->setInt(MEnv::CHECK_ELE_NETWORK, 0);
    EXPECT_EQ(check(message), 1);
}

TEST_F(NetworkCheck, IsolatedPressureIsReportedBeforeTheFixedEnd) {
    // Pressures 0 and 2 have no surfaces and are listed; the middle one has two and is left out.
    // The model has no anchor either, yet the text says nothing of it, so the pressure check ends
    // the run first.
    fake(m->addPressure())->surfaces = 0;
    fake(m->addPressure())->surfaces = 2;
    fake(m->addPressure())->surfaces = 0;
    QString message;
    EXPECT_EQ(check(message), 1);
    const QString what = QStringLiteral("Pick its surfaces (Select Surfaces in its property "
                                        "dialog) or delete it in the Load panel.");
    EXPECT_EQ(message, QStringLiteral("Pressure Sorce (_VPressure0) is isolated.\n") + what +
                           QStringLiteral("\nPressure Sorce (_VPressure2) is isolated.\n") + what);
}

TEST_F(NetworkCheck, ReachableModelsPass) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // fixture as its argument.
        void (*build)(NetworkCheck&);
    };
    const Case cases[] = {
        {"beam from an anchor to a free end",
         [](NetworkCheck& t) { t.anchoredBeam(Vec3(), Vec3(10, 0, 0), t.m->addAnchor()); }},
        {"two beams end to end, anchored at one end",
         [](NetworkCheck& t) {
             FakeElem* first = t.anchoredBeam(Vec3(), Vec3(10, 0, 0), t.m->addAnchor());
             FakeElem* second = t.beam(Vec3(10, 0, 0), Vec3(20, 0, 0));
             t.attach(second, 0, t.m->findNode(first->terminalNodeFlat(1)));
             t.nodeAt(second, 1);
         }},
        {"structure held by a macromodel terminal",
         [](NetworkCheck& t) {
             FakeElem* e = t.anchoredBeam(Vec3(), Vec3(10, 0, 0), nullptr);
             // There is no anchor in this model: a macromodel terminal counts as a fixed end, and
             // the walk reaches the other end of the beam from it.
             t.attach(t.m->addMacromodel(), 0, t.m->findNode(e->terminalNodeFlat(1)));
         }},
        {"circuit wired to ground",
         [](NetworkCheck& t) {
             Node* top = t.node(Node::kElectrical);
             Node* bottom = t.node(Node::kElectrical);
             Node* ground = t.node(Node::kElectrical);
             // The path to ground runs through elements as well as wires: top is joined to ground
             // by the source, bottom by the wire. Having no mechanical nodes, the model passes
             // without an anchor.
             ElemBase* r = t.m->addRes();
             t.attach(r, 0, top);
             t.attach(r, 1, bottom);
             ElemBase* v = t.m->addVsrc();
             t.attach(v, 0, top);
             t.attach(v, 1, ground);
             t.attach(t.m->addGnd(), 0, ground);
             t.wire(bottom, ground);
         }},
        {"two subcircuit terminals on one node",
         [](NetworkCheck& t) {
             Node* shared = t.node(Node::kElectrical);
             // No ground is present; a node on a subcircuit terminal counts as reached.
             ElemBase* sub = t.m->addSubCircuit();
             t.attach(sub, 0, shared);
             t.attach(sub, 1, shared);
         }},
        {"circuit hanging on a subcircuit terminal",
         [](NetworkCheck& t) {
             Node* port = t.node(Node::kElectrical);
             Node* far = t.node(Node::kElectrical);
             Node* further = t.node(Node::kElectrical);
             t.attach(t.m->addSubCircuit(), 0, port);
             ElemBase* r = t.m->addRes();
             t.attach(r, 0, port);
             t.attach(r, 1, far);
             ElemBase* c = t.m->addCap();
             // The capacitor is attached the other way round from the resistor, so the walk enters
             // it at terminal 1 and has to leave by terminal 0 to reach the last node.
             t.attach(c, 0, further);
             t.attach(c, 1, far);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test, so the fixture is rebuilt for each of them. TearDown() comes
        // first because the framework has already called SetUp(), and its own TearDown() then
        // matches the last SetUp() made here.
        TearDown();
        SetUp();
        c.build(*this);
        QString message;
        EXPECT_EQ(check(message), 0);
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    }
}

TEST_F(NetworkCheck, UnanchoredBeamIsReportedWithBothNodes) {
    anchoredBeam(Vec3(), Vec3(10, 0, 0), m->addAnchor());
    // This beam has nodes of its own and touches neither the anchor nor the first beam, so both
    // its ends are unreachable and the plural text is used.
    FakeElem* loose = anchoredBeam(Vec3(50, 0, 0), Vec3(60, 0, 0), nullptr);
    QString message;
    EXPECT_EQ(check(message), 2);
    const int a = loose->terminalNodeFlat(0);
    const int b = loose->terminalNodeFlat(1);
    EXPECT_EQ(message, QStringLiteral("The 2 mechanical nodes shown below have no path to an "
                                      "anchor.\nDo you simulate this model?\n\n"
                                      "Mechanical Nodes: n%1 n%2 \n")
                           .arg(a)
                           .arg(b));
    // The unreachable node is marked as well as listed, while node 0, the anchored end of the
    // first beam, stays unmarked.
    EXPECT_EQ(m->findNode(a)->errorMark(), 1);
    EXPECT_EQ(m->findNode(0)->errorMark(), 0);
}

TEST_F(NetworkCheck, TheWalkDoesNotPassThroughAComb) {
    ElemBase* anchor = m->addAnchor();
    ElemBase* comb = m->addComb();
    Node* floating = node(Node::kMechanical);
    Node* held = node(Node::kMechanical);
    // The comb's two bodies are not connected mechanically: the anchor on terminal 1 does not hold
    // terminal 0. Only one node is left over, so the message takes its singular form.
    attach(comb, 0, floating);
    attach(comb, 1, held);
    attach(anchor, 0, held);
    // Both electrodes grounded: only the mechanical walk has something to say.
    Node* ground = node(Node::kElectrical);
    attach(m->addGnd(), 0, ground);
    attach(comb, 2, ground);
    attach(comb, 3, ground);
    QString message;
    EXPECT_EQ(check(message), 2);
    EXPECT_EQ(message, QStringLiteral("The mechanical node shown below has no path to an anchor.\n"
                                      "Do you simulate this model?\n\nMechanical Nodes: n%1 \n")
                           .arg(floating->id()));
}

TEST_F(NetworkCheck, UngroundedCircuitNodesAreReportedWhateverTheNodeOrder) {
    // A grounded net first in the node list, then a resistor that touches nothing else.
    Node* ground = node(Node::kElectrical);
    attach(m->addGnd(), 0, ground);
    Node* a = node(Node::kElectrical);
    Node* b = node(Node::kElectrical);
    ElemBase* r = m->addRes();
    attach(r, 0, a);
    attach(r, 1, b);
    QString message;
    EXPECT_EQ(check(message), 2);
    EXPECT_EQ(message,
              QStringLiteral("The 2 electrical nodes shown below have no path to an ground or a "
                             "terminal of a subcircuit.\nDo you simulate this model?\n\n"
                             "Electrical Nodes: n%1 n%2 \n")
                  .arg(a->id())
                  .arg(b->id()));
    // One wire is enough for both nodes: b reaches ground directly and a reaches it through the
    // resistor.
    wire(b, ground);
    EXPECT_EQ(check(message), 0);
}

TEST_F(NetworkCheck, MechanicalAndElectricalReportsComeTogether) {
    ElemBase* anchor = m->addAnchor();
    anchoredBeam(Vec3(), Vec3(10, 0, 0), anchor);
    Node* loose = node(Node::kMechanical);
    attach(m->addForce(), 0, loose);
    Node* open = node(Node::kElectrical);
    // Both ends of the capacitor sit on one node, so passing through it leads back to the start
    // and never to ground.
    ElemBase* cap = m->addCap();
    attach(cap, 0, open);
    attach(cap, 1, open);
    QString message;
    EXPECT_EQ(check(message), 2);
    // With faults on both sides the two sentences come first, mechanical before electrical, then
    // the question once, then the two node lists.
    EXPECT_EQ(message,
              QStringLiteral("The mechanical node shown below has no path to an anchor.\n"
                             "The electrical node shown below has no path to an ground or a "
                             "terminal of a subcircuit.\nDo you simulate this model?\n\n"
                             "Mechanical Nodes: n%1 \nElectrical Nodes: n%2 \n")
                  .arg(loose->id())
                  .arg(open->id()));

    // Only the mechanical half is left. contains() is case-sensitive by default, so the last check
    // looks for the heading "Electrical Nodes:".
    MEnv::instance()->setInt(MEnv::CHECK_ELE_NETWORK, 0);
    EXPECT_EQ(check(message), 2);
    EXPECT_TRUE(message.startsWith(QStringLiteral("The mechanical node")));
    EXPECT_FALSE(message.contains(QStringLiteral("Electrical")));
}

TEST_F(NetworkCheck, BothChecksOffPassAtOnceWithoutTouchingMarks) {
    anchoredBeam(Vec3(), Vec3(10, 0, 0), nullptr);
    // Both marks are set beforehand to show that the check returns before it resets any. The model
    // has no anchor and would otherwise be refused with 1.
    Node* n = m->findNode(0);
    n->setErrorMark(1);
    n->setMark(1);
    MEnv::instance()->setInt(MEnv::CHECK_MECH_NETWORK, 0);
    MEnv::instance()->setInt(MEnv::CHECK_ELE_NETWORK, 0);
    QString message;
    EXPECT_EQ(check(message), 0);
    EXPECT_EQ(n->errorMark(), 1);
    EXPECT_EQ(n->mark(), 1);
}

TEST_F(NetworkCheck, ProbesGoOnUngroundedNetsAndFreeMechanicalNodes) {
    ElemBase* anchor = m->addAnchor();
    FakeElem* b = anchoredBeam(Vec3(), Vec3(10, 0, 0), anchor);
    Node* a1 = node(Node::kElectrical);
    Node* a2 = node(Node::kElectrical);
    wire(a1, a2);
    Node* grounded = node(Node::kElectrical);
    attach(m->addGnd(), 0, grounded);
    Node* disabled = node(Node::kMechanical);
    // This node is free and would get a probe like the beam's open end; the switch alone keeps it
    // out.
    disabled->setProbeEnabled(0);
    m->selectAllProbes();
    EXPECT_EQ(m->findNode(b->terminalNodeFlat(0))->probe(), 0) << "anchored";
    EXPECT_EQ(m->findNode(b->terminalNodeFlat(1))->probe(), 1);
    EXPECT_EQ(a1->probe(), 1);
    EXPECT_EQ(a2->probe(), 1);
    EXPECT_EQ(grounded->probe(), 0);
    // Probes land on the nodes whose value is not fixed: an anchored or grounded node gets none,
    // and a wired net without ground gets one on each of its nodes.
    EXPECT_EQ(disabled->probe(), 0);
}

TEST_F(NetworkCheck, RemovingACapDeletesItsWireOnceAndKeepsTheNodes) {
    ElemBase* c0 = m->addCap();
    ElemBase* c1 = m->addCap();
    ElemBase* c2 = m->addCap();
    Node* a = node(Node::kElectrical);
    Node* b = node(Node::kElectrical);
    attach(c0, 0, a);
    attach(c0, 1, b);
    ElemBase* w = wire(a, b);
    ElemGroup* group = m->addGroup();
    // The wire is taken out of the root before it is appended to the group, so that it never has
    // two owners.
    m->rootGroup()->remove(w);
    group->append(w); // moved into a sub-group
    m->select(w);
    // The wire joins the two nodes of c0 and has to go with it, out of the sub-group and out of
    // the selection too.
    m->removeElement(c0);
    // The last capacitor takes the place of the removed one, so the ids come back as c2, c1.
    EXPECT_EQ(m->elementIds(ElemType::CAP), QList<int>({c2->id(), c1->id()}));
    EXPECT_EQ(m->elementCount(ElemType::WIRE), 0);
    EXPECT_EQ(group->count(), 0);
    EXPECT_EQ(m->selectionCount(), 0);
    // One entry is from the capacitor and one from the wire, both gone by now. Code that follows a
    // node's connections has to expect entries whose element no longer exists.
    EXPECT_EQ(a->connectionCount(), 2) << "nodes keep their connection entries";
}

TEST_F(NetworkCheck, JoiningTerminalsMakesOrReusesOrMergesNodes) {
    FakeElem* a = beam(Vec3(), Vec3(10, 0, 0));
    FakeElem* b = beam(Vec3(10, 0, 0), Vec3(20, 0, 0));
    CommMacro macro(kDocument);
    // Neither terminal has a node yet, so one is made at the given position and both terminals are
    // connected to it.
    m->joinTerminals(&macro, a, 1, b, 0, Vec3(10, 0, 0), true, false);
    ASSERT_EQ(macro.log.size(), 3u);
    Node* joined = m->findNode(a->terminalNodeFlat(1));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->position(), Vec3(10, 0, 0));
    EXPECT_EQ(joined->type(), Node::kMechanical);
    EXPECT_EQ(b->terminalNodeFlat(0), joined->id());

    FakeElem* c = beam(Vec3(10, 0, 0), Vec3(10, 10, 0));
    macro.log.clear();
    // Terminal 1 of a already has node 0, so a single connect command for c is enough and no node
    // is made.
    m->joinTerminals(&macro, c, 0, a, 1, Vec3(10, 0, 0), true, false);
    EXPECT_EQ(macro.log, (std::vector<std::string>{"connect 2:2 t0 n0"}));

    Node* n5 = node(Node::kMechanical, Vec3(), 5);
    Node* n12 = node(Node::kNoType, Vec3(), 12);
    FakeElem* d = beam(Vec3(), Vec3(0, 5, 0));
    FakeElem* e = beam(Vec3(), Vec3(0, -5, 0));
    attach(d, 0, n12);
    attach(e, 0, n5);
    // Both terminals have a node, so the two are merged. The smaller id survives, 5 over 12, and
    // the result is mechanical although node 12 had no type.
    m->joinTerminals(&macro, d, 0, e, 0, Vec3(), true, false);
    EXPECT_EQ(m->findNode(12), nullptr);
    EXPECT_EQ(d->terminalNodeFlat(0), 5);
    EXPECT_EQ(n5->type(), Node::kMechanical);
}

TEST_F(NetworkCheck, AttachingToAnAnchorAddsATerminalOrReusesTheOneThere) {
    FakeElem* anchor = box(ElemType::ANCHOR, Vec3());
    FakeElem* a = beam(Vec3(), Vec3(20, 0, 0));
    CommMacro macro(kDocument);
    // The anchor has no terminal at this place yet, so it gets one, and the node it shares with
    // the beam becomes an anchor node.
    m->attachToElement(&macro, a, 0, anchor, Vec3(), true, false);
    ASSERT_EQ(anchor->terminalCount(ElemBase::kMechanical), 1);
    const int shared = anchor->terminalNode(ElemBase::kMechanical, 0);
    EXPECT_EQ(a->terminalNodeFlat(0), shared);
    EXPECT_TRUE(m->findNode(shared)->hasAnchor());

    FakeElem* b = beam(Vec3(), Vec3(0, 20, 0));
    // Same position as before: the terminal found there is reused and the count stays at 1.
    m->attachToElement(&macro, b, 0, anchor, Vec3(), true, false);
    EXPECT_EQ(anchor->terminalCount(ElemBase::kMechanical), 1);
    EXPECT_EQ(b->terminalNodeFlat(0), shared);

    FakeElem* c = beam(Vec3(2, 0, 0), Vec3(2, 20, 0));
    Node* own = nodeAt(c, 0);
    // At another place on the anchor a second terminal is added. The beam end already has a node,
    // so the new terminal takes that one instead of making another.
    m->attachToElement(&macro, c, 0, anchor, Vec3(2, 0, 0), true, false);
    EXPECT_EQ(anchor->terminalCount(ElemBase::kMechanical), 2);
    EXPECT_EQ(anchor->terminalNode(ElemBase::kMechanical, 1), own->id());
}

// An element whose card the netlist would leave out, or write with an empty node name, stops the
// run with one line per such terminal, before anything else is checked.
TEST_F(NetworkCheck, ElementsTheNetlistCannotWriteAreReported) {
    ElemBase* anchor = m->addAnchor();
    anchoredBeam(Vec3(), Vec3(10, 0, 0), anchor);
    // Terminal 0 of the comb stays open and is reported as terminal 1, because the message counts
    // from one. The frame has no node at all and gets the shorter text.
    ElemBase* comb = m->addComb();
    Node* held = node(Node::kMechanical);
    attach(anchor, 1, held);
    attach(comb, 1, held);
    Node* ground = node(Node::kElectrical);
    attach(m->addGnd(), 0, ground);
    attach(comb, 2, ground);
    attach(comb, 3, ground);
    ElemBase* frame = m->addElement(ElemType::RECT_FRAME);
    QString message;
    EXPECT_EQ(check(message), 1);
    EXPECT_EQ(message, QStringLiteral("%1: terminal 1 has no node and cannot be written into the "
                                      "netlist; please connect it or delete the element.\n"
                                      "%2 has no node and cannot be written into the netlist; "
                                      "please connect it or delete it.\n")
                           .arg(comb->name(), frame->name()));
    // Even with both walks switched off: the deck would not hold what the model shows.
    MEnv::instance()->setInt(MEnv::CHECK_MECH_NETWORK, 0);
    MEnv::instance()->setInt(MEnv::CHECK_ELE_NETWORK, 0);
    EXPECT_EQ(check(message), 1);
    // With the comb complete only the frame is left to report; once that is removed too, the model
    // passes with both walks still off.
    attach(comb, 0, held);
    EXPECT_EQ(check(message), 1);
    EXPECT_TRUE(message.startsWith(frame->name() + QStringLiteral(" has no node"))) << "comb done";
    m->removeElement(frame);
    EXPECT_EQ(check(message), 0);
}

} // namespace
