/*
 * Checks the text of a simulator netlist, from single values up to a complete deck. Each test
 * builds elements, nodes and wires through the fixture's manager, then asks for one section or for
 * the whole deck and compares the text exactly. Numbering follows the order of creation, so
 * reordering the set-up lines of a test changes its expected text. Tests that ask for a section
 * directly and depend on grounded nets call markGroundNets first.
 */
#include "manager_fixture.h"

#include <climits>

namespace {

class Netlist : public ManagerTest {
public:
    // The base set-up runs first, then two global parameters are added for the formulas: L1 = 50
    // and Vdd = 5.
    void SetUp() override {
        ManagerTest::SetUp();
        QString error;
        GVarManager::instance()->add(QStringLiteral("L1"), QStringLiteral("50"), error);
        GVarManager::instance()->add(QStringLiteral("Vdd"), QStringLiteral("5"), error);
    }
    // netlistText returns what buildNetlist produced, so the build has to come first for the text
    // to reflect the elements just added.
    QString deck() {
        m->buildNetlist();
        return m->netlistText();
    }
};

// Lengths are multiplied by G_SCALE, 1e-6 by default: "2k" is 2000 and gives 0.002. Integers are
// cut toward zero and held at the int limits. A formula naming an unknown parameter becomes 0.
TEST_F(Netlist, ValueTextsScaleLengthsAndKeepFormulas) {
    constexpr int kReal = 6;
    constexpr int kInt = 2;
    struct Case {
        const char* name;
        QVariant value;
        int unit;
        int type;
        // True keeps a formula as text in braces for the simulator; false evaluates it to a
        // number. "L1*2" as a length gives {(L1*2) * 1e-06} in the first case and 50 * 2 * 1e-6 =
        // 0.0001 in the second.
        bool formulas;
        const char* expected;
    };
    const Case cases[] = {
        {"length", QStringLiteral("100"), UNIT_M, kReal, true, "0.0001"},
        {"length held as a real", QVariant(100.0), UNIT_M, kReal, true, "0.0001"},
        {"length with a suffix", QStringLiteral("2k"), UNIT_M, kReal, true, "0.002"},
        {"length formula", QStringLiteral("L1*2"), UNIT_M, kReal, true, "{(L1*2) * 1e-06}"},
        {"length formula of no parameter", QStringLiteral("Lx*2"), UNIT_M, kReal, true, "0"},
        {"integer", QStringLiteral("2.7"), kNoUnit, kInt, true, "2"},
        {"negative integer", QStringLiteral("-2.7"), kNoUnit, kInt, true, "-2"},
        {"integer beyond the int range", QStringLiteral("1e30"), kNoUnit, kInt, true, "2147483647"},
        // The simulator reads no unit suffix inside a formula, so every number is written plain.
        {"voltage with a suffix", QStringLiteral("10m"), UNIT_V, kReal, true, "0.01"},
        {"voltage formula with blanks", QStringLiteral("Vdd / 2"), UNIT_V, kReal, true,
         "{Vdd/2}"},
        {"real voltage", QVariant(0.1), UNIT_V, kReal, true, "0.1"},
        {"large real", QVariant(1e15), UNIT_V, kReal, true, "1e+15"},
        {"every digit", QVariant(1.0 / 3.0), UNIT_V, kReal, true, "0.3333333333333333"},
        {"typed digits scaled", QStringLiteral("100.0004567"), UNIT_M, kReal, true,
         "0.0001000004567"},
        // A number followed by more than a suffix is a formula, whatever its first token.
        {"number over a number", QStringLiteral("1k/500"), UNIT_M, kReal, true,
         "{(1000/500) * 1e-06}"},
        {"suffixed number and a name", QStringLiteral("10u+L1"), UNIT_V, kReal, true,
         "{1e-05+L1}"},
        {"suffixes inside a formula", QStringLiteral("2MEG*(3m-1.5u)"), UNIT_V, kReal, true,
         "{2e+06*(0.003-1.5e-06)}"},
        {"number without a leading digit", QStringLiteral("Vdd*.5"), UNIT_V, kReal, true,
         "{Vdd*0.5}"},
        {"negative number", QStringLiteral("-5"), UNIT_V, kReal, true, "-5"},
        {"negated parameter", QStringLiteral("-Vdd"), UNIT_V, kReal, true, "{-Vdd}"},
        {"no value", QVariant(), UNIT_V, kReal, true, ""},
        {"formula evaluated", QStringLiteral("Vdd/2"), UNIT_V, kReal, false, "2.5"},
        {"length formula evaluated", QStringLiteral("L1*2"), UNIT_M, kReal, false, "0.0001"},
        {"failing formula evaluated", QStringLiteral("nope"), UNIT_V, kReal, false, "0"},
        {"integer evaluated", QStringLiteral("2.7"), kNoUnit, kInt, false, "2"},
        {"no value evaluated", QVariant(), UNIT_V, kReal, false, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(netlistValueText(c.value, c.unit, c.type, c.formulas),
                  QString::fromLatin1(c.expected))
            << c.name;
    // With a scale of 1 the factor is left out altogether, so a formula gets neither the inner
    // parentheses nor a multiplication.
    MEnv::instance()->setDouble(MEnv::G_SCALE, 1.0);
    EXPECT_EQ(netlistValueText(QStringLiteral("100"), UNIT_M, kReal, true), QStringLiteral("100"));
    EXPECT_EQ(netlistValueText(QStringLiteral("L1*2"), UNIT_M, kReal, true),
              QStringLiteral("{L1*2}"));
}

TEST_F(Netlist, EmptyDocument) {
    // Removes the parameters added in SetUp, which would otherwise be part of the document.
    GVarManager::instance()->clear();
    m->setNetlistEdited(true);
    EXPECT_EQ(deck(), QStringLiteral("* test\n\n"
                                     "**** Mechanical Elements ****\n\n"
                                     "**** Electromechanical Elements ****\n\n"
                                     "**** Electric Elements ****\n\n"
                                     ".SAVE ALL\n"
                                     ".END \n"));
    EXPECT_FALSE(m->netlistEdited()) << "a hand-edited netlist is replaced";
    EXPECT_FALSE(m->netlistBuilding());
}

TEST_F(Netlist, EqualModelRecordsShareOneCardNumberedByFirstUse) {
    // The text in model decides which elements share a card. A is met first and becomes
    // modelBeam0, B becomes modelBeam1, and the last A goes back to modelBeam0 although B came in
    // between.
    const char* keys[] = {"A", "A", "B", "A"};
    for (const char* key : keys) {
        FakeElem* b = beam(Vec3(), Vec3(1, 0, 0));
        b->model = QString::fromLatin1(key);
        nodeAt(b, 0);
        nodeAt(b, 1);
    }
    EXPECT_EQ(m->mechanicalSection(true), QStringLiteral("**** Mechanical Elements ****\n"
                                                         "_Beam0 n0 n1 modelBeam0\n"
                                                         "_Beam1 n2 n3 modelBeam0\n"
                                                         "_Beam2 n4 n5 modelBeam1\n"
                                                         "_Beam3 n6 n7 modelBeam0\n"
                                                         ".MODEL modelBeam0 A\n"
                                                         ".MODEL modelBeam1 B\n"
                                                         "\n"));
}

TEST_F(Netlist, PlateKindsShareTheirModelCards) {
    FakeElem* rect = box(ElemType::RECT_RPLATE, Vec3());
    FakeElem* frame = box(ElemType::CIRC_FRAME, Vec3());
    // Two different element types get the same model text. They are numbered in one _RPlate series
    // and need just one model card between them.
    rect->model = frame->model = QStringLiteral("P");
    EXPECT_EQ(m->mechanicalSection(true), QStringLiteral("**** Mechanical Elements ****\n"
                                                         "_RPlate0 modelRPlate0\n"
                                                         "_RPlate1 modelRPlate0\n"
                                                         ".MODEL modelRPlate0 P\n\n"));
}

TEST_F(Netlist, ElementsWithoutNodesForEveryTerminalWriteNoCard) {
    // This beam has a node at its first terminal only. Its name list therefore has one entry, too
    // few for a beam, and the card is dropped.
    FakeElem* half = beam(Vec3(), Vec3(1, 0, 0));
    nodeAt(half, 0);
    // Here only the second terminal has a node. The list still reaches two entries, the first one
    // blank, so the card is written with two spaces where the name is absent. The number of
    // entries decides, not whether each is filled.
    FakeElem* gapped = beam(Vec3(), Vec3(1, 0, 0));
    nodeAt(gapped, 1);
    QStringList names;
    m->nodeNames(*half, names);
    EXPECT_EQ(names, QStringList{QStringLiteral("n0")});
    // The list still holds n0 from the call before; nodeNames replaces the content instead of
    // appending to it.
    m->nodeNames(*gapped, names);
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("n1")}));
    // The dropped beam leaves a gap in the numbering: the remaining card stays _Beam1.
    EXPECT_EQ(m->mechanicalSection(true), QStringLiteral("**** Mechanical Elements ****\n"
                                                         "_Beam1  n1\n\n"));
}

TEST_F(Netlist, ProbedNodeItems) {
    Node* mech = node(Node::kMechanical);
    // A probe value is a set of bits. Bit 1 selects all twelve items of a mechanical node, while
    // the higher bits select one item each, in the order of this list.
    mech->setProbe(1);
    EXPECT_EQ(m->probeNodeItems(), QStringLiteral(" n0$$x n0$$y n0$$z n0$$px n0$$py n0$$pz "
                                                  "n0div$$x n0div$$y n0div$$z n0div$$px "
                                                  "n0div$$py n0div$$pz"));
    // 2 is the bit of the first item, n0$$x, and 4096 = 2^12 that of the twelfth, n0div$$pz.
    mech->setProbe(2 + 4096);
    EXPECT_EQ(m->probeNodeItems(), QStringLiteral(" n0$$x n0div$$pz"));
    // Clears the mechanical probe so that the electrical checks below see their own items only.
    mech->setProbe(0);

    Node* n7 = node(Node::kElectrical, Vec3(), 7);
    Node* n4 = node(Node::kElectrical, Vec3(), 4);
    Node* n9 = node(Node::kElectrical, Vec3(), 9);
    // The wires join nodes 7, 4 and 9 into one net, which is known by its smallest number. A probe
    // on 7 alone gives nothing, and probes on all three give n4 once.
    wire(n7, n4);
    wire(n4, n9);
    n7->setProbe(1);
    EXPECT_EQ(m->probeNodeItems(), QString()) << "a net is saved under its smallest node";
    n4->setProbe(1);
    n9->setProbe(1);
    EXPECT_EQ(m->probeNodeItems(), QStringLiteral(" n4"));
    // Grounding node 9 grounds everything wired to it, so n4 disappears as well although its probe
    // is still set.
    attach(m->addGnd(), 0, n9);
    EXPECT_EQ(m->probeNodeItems(), QString()) << "a grounded net is not saved";
    // With no item left to save, the card falls back to saving everything.
    EXPECT_EQ(m->saveCard(), QStringLiteral(".SAVE ALL\n"));

    auto* outputs = new SaveDataList;
    outputs->add(ElemType::GND, 0, QStringLiteral("@Gnd0[I]"));
    m->setSaveDataList(outputs);
    // Node items come before the listed outputs, and as soon as there is one item of either kind
    // the card no longer says ALL.
    mech->setProbe(2);
    EXPECT_EQ(m->saveCard(), QStringLiteral(".SAVE n0$$x @Gnd0[I]\n"));
}

TEST_F(Netlist, GroundedNetsAreWrittenAsZero) {
    Node* top = node(Node::kElectrical);
    Node* bottom = node(Node::kElectrical);
    Node* ground = node(Node::kElectrical);
    ElemBase* r = m->addRes();
    r->setParamText(0, QStringLiteral("10k"), false);
    attach(r, 0, top);
    attach(r, 1, bottom);
    // The resistor is not attached to the ground element itself; it reaches ground through this
    // wire, so the mark has to spread over the whole net.
    wire(bottom, ground);
    attach(m->addGnd(), 0, ground);
    // Must run before the section is written, because the marks decide which node names turn into
    // 0.
    m->markGroundNets();
    EXPECT_TRUE(m->groundMark(bottom->id()));
    EXPECT_FALSE(m->groundMark(top->id()));
    // A number that belongs to no node counts as not grounded.
    EXPECT_FALSE(m->groundMark(99));
    EXPECT_EQ(m->electricSection(true),
              QStringLiteral("**** Electric Elements ****\nR0 n0 0 V=10000\n\n"));
}

TEST_F(Netlist, PortsAreSortedOnceWithoutGround) {
    ElemBase* anchor = m->addAnchor();
    ElemBase* comb = m->addComb();
    Node* held = node(Node::kMechanical);
    // The anchor and the comb share this node, so it is met twice. It appears once among the
    // ports, as ANCHOR instead of n0.
    attach(anchor, 0, held);
    attach(comb, 0, held);
    attach(comb, 1, node(Node::kMechanical, Vec3(), 9));
    Node* electrode = node(Node::kElectrical, Vec3(), 12);
    Node* grounded = node(Node::kElectrical, Vec3(), 3);
    attach(comb, 2, electrode);
    attach(comb, 3, grounded);
    attach(m->addGnd(), 0, grounded);
    QStringList ports;
    m->markGroundNets();
    m->electromechanicalSection(ports, true);
    // The order is that of text, not of numbers: n12 precedes n9 because 1 sorts before 9. Node 3
    // is absent because it is grounded.
    EXPECT_EQ(ports,
              (QStringList{QStringLiteral("ANCHOR"), QStringLiteral("n12"), QStringLiteral("n9")}));
}

// Puts the mechanical, electromechanical and electric parts together in one document, so the order
// of the sections and the numbering across them are checked as well.
TEST_F(Netlist, WholeDeck) {
    m->setTitle(QStringLiteral("resonator"));
    ElemBase* anchor = m->addAnchor();
    FakeElem* spring = beam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    spring->model = QStringLiteral("POLY W=2u");
    spring->setParamText(6, QStringLiteral("100"), false);
    spring->setParamText(7, QStringLiteral("L1/25"), false);
    Node* root = nodeAt(spring, 0);
    attach(anchor, 0, root);
    Node* tip = nodeAt(spring, 1);
    // The bits 2 and 4 select the first two items of the node, leaving the other ten out of the
    // save card.
    tip->setProbe(2 + 4);
    FakeElem* electrode = beam(Vec3(0, 4, 0), Vec3(100, 4, 0));
    // The same model text as the spring, so both beams refer to one model card.
    electrode->model = spring->model;
    attach(anchor, 0, nodeAt(electrode, 0));
    nodeAt(electrode, 1);
    ElemBase* gap = m->addGap(-1, 2, spring->id(), 2, electrode->id());
    fake(gap)->model = QStringLiteral("GAP");
    Node* drive = nodeAt(gap, 0, Node::kElectrical);
    Node* sense = nodeAt(gap, 1, Node::kElectrical);
    FakeElem* force = box(ElemType::FORCE, Vec3(100, 0, 0));
    attach(force, 0, tip);
    ElemBase* v = m->addVsrc();
    Node* ground = node(Node::kElectrical);
    attach(v, 0, drive);
    attach(v, 1, ground);
    attach(m->addGnd(), 0, ground);
    ElemBase* c = m->addCap();
    c->setParamText(0, QStringLiteral("1p"), false);
    attach(c, 0, sense);
    Node* out = node(Node::kElectrical);
    attach(c, 1, out);
    // The capacitor's second terminal gets to ground through this wire, as in the smaller ground
    // test, and shares the net of the voltage source's second terminal.
    wire(out, ground);
    m->appendAnalysis(new Analyze(QStringLiteral(".AC DEC 10 1k 1meg\n")));
    m->setSimOptions(new SimOptions(QStringLiteral(".OPTIONS RELTOL=1e-4\n")));
    auto* outputs = new SaveDataList;
    outputs->add(ElemType::CAP, c->id(), QStringLiteral("@C0[I]"));
    m->setSaveDataList(outputs);
    // The complete text is compared with a stored file, so a deliberate change to wording, order
    // or number format means updating resonator.net too.
    expectMatchesGolden(deck(), QStringLiteral("resonator.net"));
}

} // namespace
