/*
 * Feeds hand-written element records to the model file loader and checks what the document then
 * holds, or which message refuses the file. The helper read puts a fixed prologue of parameters
 * and nodes before the records under test, writes the text to in.net and loads it into a new
 * document; readOk adds the expectation that the load succeeds. Many expected node positions and
 * the line numbers in the expected messages follow from that prologue, so a change to it shifts
 * them. Some tests also save the document, to check how values are spelled in the file and that a
 * reopened file saves to the same bytes.
 */
#include "model_file_fixture.h"

#include "design/elements/anchor.h"
#include "design/elements/beam.h"
#include "design/elements/comb.h"
#include "design/elements/gap.h"
#include "design/elements/lbeam.h"
#include "design/elements/rect_frame.h"
#include "design/elements/rect_rplate.h"
#include "design/model/variant_compat.h"

namespace {

class ModelFileElementTest : public ModelFileTest {
protected:
    // Reads the parameters a, b, c (0) and w (1), nodes 0-5 on a line and then the given
    // records.
    ElemManager* read(const QString& records, QString& error, bool* ok) {
        QString text = QStringLiteral("** TYPE=TALV VER=2.0\n** <GVarGroup>\n");
        // These are the only parameters a record's expression can use. The case with pwidth="2*q"
        // relies on q being absent, and the tests that expect the text "w" back rely on w being
        // defined.
        for (const char* name : {"a", "b", "c", "w"})
            text += QStringLiteral("**   <GVar name=\"%1\" val=%2/>\n")
                        .arg(QLatin1String(name))
                        .arg(name[0] == 'w' ? 1 : 0);
        text += QStringLiteral("** </GVarGroup>\n");
        // Node i is mechanical and lies at (10 * i, 0, 0), so node 4 is at x = 40. Ids 0 to 5 are
        // taken by these nodes; the tests number their own nodes from 6 up.
        for (int i = 0; i < 6; ++i)
            text += QStringLiteral("** <Node id=%1 ntype=\"P\" pposi=\"%2,0,0\"/>\n")
                        .arg(i)
                        .arg(10 * i);
        // Thirteen lines come before the records: the TYPE line, the two GVarGroup tags, four
        // parameters and six nodes. The loader's messages count lines from zero, so a fault in the
        // first record is reported as L.13 and one in the third single-line record as L.15.
        writeFile(path("in.net"), text + records + QStringLiteral("** END\n"));
        ElemManager* m = freshDocument();
        *ok = m->loadModel(path("in.net"), error);
        return m;
    }
    ElemManager* readOk(const QString& records) {
        QString error;
        bool ok = false;
        ElemManager* m = read(records, error, &ok);
        // This is EXPECT because a fatal assertion cannot be used in a function that returns a
        // value. After a refusal the manager is still returned, and the failure shows the loader's
        // error beside the records.
        EXPECT_TRUE(ok) << error.toStdString() << "\n" << records.toStdString();
        return m;
    }
};

TEST_F(ModelFileElementTest, records_refused_at_a_bad_value) {
    // Several entries are lists of the wrong length: pposis has two numbers instead of three,
    // psize of a RectFrame three instead of five, and the ground names two nodes where it has one
    // terminal. Others are out of range, such as a negative density or zero layers. A layerid of
    // -1 is refused for a beam, while the anchor test below accepts it for an anchor.
    const char* refused[] = {
        "<Beam id=1 layerid=-1/>",
        "<Beam id=1 pdens=-0.5/>",
        "<Beam id=1 dampcoefvalid=1 rf=\"1,2,3,4,5\"/>",
        "<Beam id=1 pposis=\"1,2\"/>",
        "<Beam id=1 viscosvalid=x/>",
        "<LBeam id=1 numlayer=0/>",
        "<RectFrame id=1 psize=\"1,2,3\"/>",
        "<RectEPlate id=1 cnode=\"0,1,2\"/>",
        "<Comb id=1 cnode=\"0,1,2,3\" pdens=-0.5/>",
        "<RectRPlate id=1 posinode=\"1,2\"/>",
        "<Anchor mrot=\"1,2\"/>",
        "<Macromodel id=1 mterm=\"1; 3\"/>",
        "<Macromodel id=1 mode=\"1; 1 2 3\"/>",
        "<Pressure id=1 numsurf=-1/>",
        "<Accel id=1 mangle=\"1,2,3\"/>",
        "<Gnd id=1 cnode=\"1,2\"/>",
    };
    // Every record gets a document of its own, so one refusal cannot influence the next. The
    // expected outcome is only that the load fails; the wording of messages is checked in other
    // tests.
    for (const char* record : refused) {
        QString error;
        bool ok = true;
        read(QStringLiteral("** ") + QString::fromLatin1(record) + QLatin1Char('\n'), error, &ok);
        EXPECT_FALSE(ok) << record;
    }
}

// Counts and ids are numbers in the file: one the file cannot back refuses the record at once,
// and a large id costs no more than a small one, whatever the document does with it afterwards.
TEST_F(ModelFileElementTest, crafted_counts_and_ids_end_the_record_not_the_program) {
    // The second LBeam does carry its lists, but with one value each for two billion layers, so
    // having the attributes present is not enough. The loader has to compare the count with what
    // the record supplies before it allocates for it.
    const char* refused[] = {
        "<LBeam id=1 numlayer=2000000000/>",
        "<LBeam id=1 numlayer=2000000000 pwidth=\"4\" pthick=\"1\" taper=\"0\"/>",
        "<Macromodel id=1 mode=\"1073741824;\"/>",
        "<Pressure id=1 numsurf=2000000000/>",
    };
    for (const char* record : refused) {
        QString error;
        bool ok = true;
        read(QStringLiteral("** ") + QString::fromLatin1(record) + QLatin1Char('\n'), error, &ok);
        EXPECT_FALSE(ok) << record;
    }
    // Here the large number is an id and therefore valid: the ground refers to an existing
    // electrical node. An array indexed by node id would need two billion entries.
    ElemManager* m = readOk(QStringLiteral("** <Node id=2000000000 ntype=\"E\" pposi=\"0,0,0\"/>\n"
                                           "** <Gnd id=0 cnode=2000000000/>\n"));
    // Building the netlist and checking the network both walk the nodes, so they are run on the
    // large id as well. The result of checkNetwork is not asserted; the call only has to come
    // back.
    m->buildNetlist();
    EXPECT_TRUE(m->netlistText().contains(QStringLiteral(".END")));
    QString message;
    m->checkNetwork(message);
}

TEST_F(ModelFileElementTest, anchor_without_id_takes_the_next_and_its_nodes_in_order) {
    // The first anchor takes id 4, so the second, which has none, must become 5. Its mnode starts
    // with a count: "3;2 9 4" means three nodes, 2, 9 and 4. With w = 1 the centre is (1, 2, 1)
    // and the size 100, so nodes 2 and 4 at x = 20 and x = 40 lie inside.
    ElemManager* m = readOk(QStringLiteral(
        "** <Anchor id=4 layerid=-1/>\n"
        "** <Anchor pcent=\"1,2,w\" psize=\"100,100,100\" mnode=\"3;2 9 4\"/>\n"));
    const ElemBase* anchor = m->findElement(ElemType::ANCHOR, 5);
    ASSERT_NE(anchor, nullptr);
    ASSERT_EQ(anchor->terminalCount(ElemBase::kMechanical), 2) << "node 9 does not exist";
    // Node 9 is dropped and the rest close up in file order, which leaves node 2 at terminal 0 and
    // node 4 at terminal 1.
    EXPECT_EQ(anchor->terminalNodeFlat(1), 4);
    EXPECT_TRUE(near3(anchor->terminalPosFlat(1), Vec3(40, 0, 0)));
    // The parameter keeps its expression as text; it is not replaced by its value 1.
    EXPECT_EQ(anchor->param(2), QVariant(QStringLiteral("w")));
    EXPECT_EQ(m->findElement(ElemType::ANCHOR, 4)->layerId(0), -1);
}

TEST_F(ModelFileElementTest, beam_attributes_in_file_order_and_raw_material_constants) {
    // Beams 0 and 1 carry the same two start points in opposite order, as do beams 4 and 5 with
    // tconst and ptconstvalid. Attributes are applied as they come, so the later one wins: beam 0
    // ends with "a", beam 1 with 1.0, beam 4 has its torsion constant cleared by ptconstvalid=0
    // and beam 5 sets it to 5 afterwards.
    ElemManager* m = readOk(QStringLiteral(
        "** <Beam id=0 mposis=\"1,2,3\" pposis=\"a,b,c\"/>\n"
        "** <Beam id=1 pposis=\"a,b,c\" mposis=\"1,2,3\"/>\n"
        "** <Beam id=2 mat=\"Au\" pdens=2330 pyoung=1.69e11/>\n"
        "** <Beam id=3 mat=\"Au\" pdens=7 pyoung=8 ppoisson=0.3/>\n"
        "** <Beam id=4 tconst=\"5\" ptconstvalid=0/>\n"
        "** <Beam id=5 ptconstvalid=0 tconst=\"5\" airgap=\"1,2,3,4\" dampcoefvalid=0 "
        "gas=\"Nobody\"/>\n"));
    EXPECT_EQ(m->findElement(ElemType::BEAM, 0)->param(Beam::kStartX),
              QVariant(QStringLiteral("a")));
    EXPECT_EQ(m->findElement(ElemType::BEAM, 1)->paramValue(Beam::kStartX), 1.0);
    MaterialDatabase* db = MaterialDatabase::instance();
    // Beam 2 gives a density and a Young's modulus but no Poisson ratio, and stays on the named Au
    // although both numbers are those of PolySi in the fixture. Beam 3 gives all three constants,
    // which no fixture solid has, and gets a solid made for it.
    EXPECT_EQ(m->findElement(ElemType::BEAM, 2)->material(0), db->solidIdByName("Au"));
    const Solid* made = db->solidById(m->findElement(ElemType::BEAM, 3)->material(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), QStringLiteral("$$USER0"));
    EXPECT_EQ(variantText(m->findElement(ElemType::BEAM, 4)->param(Beam::kTorsion)), QString());
    auto* beam5 = m->findElement(ElemType::BEAM, 5);
    EXPECT_EQ(beam5->paramValue(Beam::kTorsion), 5.0);
    Damper* d = beam5->damper();
    EXPECT_EQ(variantText(d->airGap(3)), QStringLiteral("4"));
    // The four airgap values fill faces 0 to 3; face 4 stays at -1.
    EXPECT_EQ(d->airGap(4), QVariant(-1.0)) << "beams have no x faces";
    EXPECT_EQ(d->gas(), Damper(ElemType::BEAM).gas()) << "an unknown gas keeps the default";
    EXPECT_EQ(m->loadNotes(), QStringLiteral("L.18: the gas Nobody is not in the material "
                                             "database; the element keeps the gas of a new "
                                             "one.\n"));
}

TEST_F(ModelFileElementTest, laminated_beam_layers_and_added_terminals) {
    // The comma lists hold one value per layer, so index 1 is width 3, thickness w, taper 5 and
    // Au. In cnode the two mechanical ends come first and must lie on the beam's end points: node
    // 0 at x = 0 and node 7 at x = 100. The electrical nodes 8 and 9 follow as added terminals.
    ElemManager* m = readOk(QStringLiteral(
        "** <Node id=7 ntype=\"P\" pposi=\"100,0,0\"/>\n"
        "** <Node id=8 ntype=\"E\" pposi=\"0,0,0\"/>\n"
        "** <Node id=9 ntype=\"E\" pposi=\"0,0,0\"/>\n"
        "** <LBeam id=0 numlayer=2 pwidth=\"4,3\" pthick=\"1,w\" taper=\"0,5\" mat=\"PolySi,Au\" "
        "pposis=\"0,0,0\" pposie=\"100,0,0\" cnode=\"0,7,8,9\"/>\n"));
    const ElemBase* beam = m->findElement(ElemType::LBEAM, 0);
    ASSERT_NE(beam, nullptr);
    ASSERT_EQ(beam->layerCount(), 2);
    EXPECT_EQ(beam->material(1), MaterialDatabase::instance()->solidIdByName("Au"));
    EXPECT_EQ(beam->layerThickness(1), QVariant(QStringLiteral("w")));
    EXPECT_EQ(beam->terminalCount(ElemBase::kElectrical), 2);
    EXPECT_EQ(beam->terminalNode(ElemBase::kElectrical, 1), 9);
}

TEST_F(ModelFileElementTest, plate_nodes_from_edges_and_counts_that_must_match) {
    // Nodes 6 to 9 sit at the middles of the four edges of a 40 by 20 plate centred on the origin,
    // for instance (20, 0, 0) on the right edge. The record gives no positions for them, so the
    // plate has to take them from the nodes.
    ElemManager* m =
        readOk(QStringLiteral("** <Node id=6 ntype=\"P\" pposi=\"0,-10,0\"/>\n"
                              "** <Node id=7 ntype=\"P\" pposi=\"20,0,0\"/>\n"
                              "** <Node id=8 ntype=\"P\" pposi=\"0,10,0\"/>\n"
                              "** <Node id=9 ntype=\"P\" pposi=\"-20,0,0\"/>\n"
                              "** <Plate id=0 psize=\"40,20,2\" cnode=\"6,7,8,9\" pdens=19300/>\n"
                              "** <RectRPlate id=1 psize=\"40,20,2\"/>\n"));
    // The tag Plate is read as the same element type as RectRPlate, which is what makes this cast
    // valid.
    const auto* plate = static_cast<const RectRPlate*>(m->findElement(ElemType::RECT_RPLATE, 0));
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->nodeCount(), 4);
    EXPECT_TRUE(near3(plate->nodePosition(0), Vec3(0, -10, 0)));
    EXPECT_TRUE(near3(plate->nodePosition(3), Vec3(-20, 0, 0)));
    // The record names no material. Its density of 19300 belongs to Au alone among the fixture's
    // solids, and that selects it.
    EXPECT_EQ(plate->material(0), MaterialDatabase::instance()->solidIdByName("Au"));
    EXPECT_EQ(static_cast<const RectRPlate*>(m->findElement(ElemType::RECT_RPLATE, 1))->nodeCount(),
              0);
    QString error;
    bool ok = true;
    // Nine numbers in posinode make three positions, against four nodes in cnode.
    read(QStringLiteral("** <RectRPlate id=2 cnode=\"0,1,2,3\" posinode=\"0,0,0,1,1,1,2,2,2\"/>\n"),
         error, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("L.13: number of cnode (4) must be equal to that of posinode (3)"));
    ok = true;
    // Unlike an anchor or a gap, a frame without an id does not take the next free one; the
    // missing id is read as -1 and refused.
    read(QStringLiteral("** <RectFrame psize=\"1,2,3,4,5\"/>\n"), error, &ok);
    EXPECT_EQ(error, QStringLiteral("L.13: invalid id (-1)."));

    // The five numbers are the outer 60 by 40, the inner 30 by 20 and one thickness of 5, which
    // both sizes share as their third component.
    m = readOk(QStringLiteral("** <RectFrame id=0 psize=\"60,40,30,20,5\"/>\n"));
    const auto* frame = static_cast<const RectFrame*>(m->findElement(ElemType::RECT_FRAME, 0));
    EXPECT_TRUE(near3(frame->size(), Vec3(60, 40, 5)));
    EXPECT_TRUE(near3(frame->innerSize(), Vec3(30, 20, 5)));
}

TEST_F(ModelFileElementTest, gap_records_and_their_film_values) {
    // The beams run parallel at y = 0 and y = 20, so they have electrodes that face each other,
    // and the second number of each target is the beam's id. The film lists hold one value per
    // target, but prelperm has three: 3.9 and 4.5 for the two films and 2 for the gap itself.
    ElemManager* m = readOk(QStringLiteral(
        "** <Node id=7 ntype=\"P\" pposi=\"100,0,0\"/>\n"
        "** <Node id=8 ntype=\"P\" pposi=\"0,20,0\"/>\n"
        "** <Node id=9 ntype=\"P\" pposi=\"100,20,0\"/>\n"
        "** <Node id=10 ntype=\"E\" pposi=\"0,0,0\"/>\n"
        "** <Node id=11 ntype=\"E\" pposi=\"0,0,0\"/>\n"
        "** <Beam id=0 pposis=\"0,0,0\" pposie=\"100,0,0\" cnode=\"0,7\"/>\n"
        "** <Beam id=1 pposis=\"0,20,0\" pposie=\"100,20,0\" cnode=\"8,9\"/>\n"
        "** <Gap target1=\"2,0\" target2=\"2,1\" level=2 filmt=\"0.1,0.2\" "
        "prelperm=\"3.9,4.5,2\" filmyoung=\"7e10,8e10\" filmrho=\"5,6\" cnode=\"10,11\"/>\n"));
    const auto* gap = static_cast<const Gap*>(m->findElement(ElemType::GAP, 0));
    ASSERT_NE(gap, nullptr) << "a gap without id takes the next one";
    EXPECT_EQ(gap->paramValue(2), 0.1);
    EXPECT_EQ(gap->paramValue(3), 0.2);
    EXPECT_EQ(variantText(gap->relPerm()), QStringLiteral("2"));
    // The film's material is assembled from the second entry of every list, so its resistivity is
    // 6 from filmrho and its relative permittivity 4.5 from prelperm.
    const Solid* film = MaterialDatabase::instance()->solidById(gap->filmMaterial(1));
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->resistivity(), 6.0);
    EXPECT_EQ(film->relPerm(), 4.5);
    EXPECT_EQ(gap->terminalNodeFlat(1), 11);

    // The two thicknesses live in separate parameters, 2 and 3, and the save has to join them into
    // one attribute again.
    ASSERT_TRUE(m->saveModel(path("gap.net")));
    EXPECT_TRUE(readFile(path("gap.net")).contains(QStringLiteral("filmt=\"0.1,0.2\"")));
}

TEST_F(ModelFileElementTest, comb_reads_its_parameters_and_needs_its_nodes) {
    // The comb's nodes where its terminals are.
    Comb probe(manager->documentId(), -1);
    // The probe gets the same tooth count and centre as the record below, because the loader
    // refuses a node that is not where its terminal is. Parameters 13 to 15 are the centre, so
    // they become 1, 2 and 3. The probe is not added to the document; it only computes positions.
    probe.setParamText(7, QStringLiteral("7"), true);
    for (int k = 0; k < 3; ++k)
        probe.setParamText(13 + k, QString::number(k + 1), true);
    QString nodes;
    // The comb's first two terminals are mechanical and the last two electrical, so terminal k
    // gets node 10 + k with the matching ntype.
    for (int k = 0; k < 4; ++k) {
        const Vec3 p = probe.terminalPosFlat(k);
        nodes += QStringLiteral("** <Node id=%1 ntype=\"%2\" pposi=\"%3,%4,%5\"/>\n")
                     .arg(10 + k)
                     .arg(k < 2 ? "P" : "E")
                     .arg(exactReal(p.x), exactReal(p.y), exactReal(p.z));
    }
    // A density of zero is accepted here, whereas the negative one in the first test is refused.
    ElemManager* m = readOk(nodes + QStringLiteral(
        "** <Comb id=0 pcent=\"1,2,3\" pteethnum=\"7\" relperm=\"2\" fringevalid=1 pdens=0 "
        "cnode=\"10,11,12,13\"/>\n"));
    const auto* comb = static_cast<const Comb*>(m->findElement(ElemType::COMB, 0));
    ASSERT_NE(comb, nullptr);
    EXPECT_EQ(comb->paramValue(7), 7.0);
    EXPECT_EQ(comb->paramValue(13), 1.0);
    EXPECT_TRUE(comb->fringeValid());
    EXPECT_EQ(comb->terminalNodeFlat(3), 13);
}

} // namespace

namespace {

// A file that would open to another model, or change at its next save, is refused at the
// attribute that makes it so.
TEST_F(ModelFileElementTest, values_a_save_would_lose_or_change_are_refused_at_their_attribute) {
    // The whole message is compared, so each case also fixes which check fires first. The second
    // SubCircuit names the mechanical node 4 as the first one does, yet the message is about 7
    // nodes for 3 ports: the count is checked before the kinds of the nodes. Terminals are
    // numbered from 1 in messages, so the beam's far end at x = 100 is terminal 2.
    const struct {
        const char* records;
        const char* message;
    } cases[] = {
        {"** <Macromodel id=0 eterm=\",\"/>\n",
         "L.13: invalid record <Macromodel>: eterm (,) has an empty node id.\n"},
        {"** <Macromodel id=0 mterm=\",\"/>\n",
         "L.13: invalid record <Macromodel>: mterm (,) has an empty node id.\n"},
        {"** <SubCircuitCont>\n** .subckt amp a b c d e f g\n** </SubCircuitCont>\n"
         "** <SubCircuit id=0 mnode=\"4,5,6,7,8,9,10\"/>\n",
         "L.16: invalid record <SubCircuit>: mnode (4,5,6,7,8,9,10) puts the electrical terminal 1 "
         "on the mechanical node 4.\n"},
        {"** <SubCircuitCont>\n** .subckt amp in out vdd\n** </SubCircuitCont>\n"
         "** <SubCircuit id=0 mnode=\"4,5,6,7,8,9,10\"/>\n",
         "L.16: invalid record <SubCircuit>: mnode (4,5,6,7,8,9,10) names 7 nodes, but the "
         "subcircuit amp has 3 ports.\n"},
        {"** <Beam id=0 pposis=\"0,0,0\" pposie=\"100,0,0\" cnode=\"0,1\"/>\n",
         "L.13: invalid record <Beam>: cnode (0,1) puts terminal 2, at (100, 0, 0), on the node 1 "
         "at (10, 0, 0).\n"},
        {"** <Beam id=0 pthick=\"1e999\"/>\n",
         "L.13: invalid record <Beam>: pthick (1e999) is out of range.\n"},
        {"** <Beam id=0 mat=\"\"/>\n", "L.13: invalid record <Beam>: mat () is empty.\n"},
        {"** <Beam id=0 gas=\"\"/>\n", "L.13: invalid record <Beam>: gas () is empty.\n"},
        {"** <Beam id=0 pwidth=\"nan\"/>\n",
         "L.13: invalid record <Beam>: pwidth (nan) is not a finite number.\n"},
        {"** <Beam id=0 pwidth=\"2*q\"/>\n",
         "L.13: invalid record <Beam>: pwidth (2*q) names q, which is no global parameter.\n"},
        {"** <Gnd id=0 cnode=2/>\n",
         "L.13: invalid record <Gnd>: cnode (2) puts the electrical terminal 1 on the mechanical "
         "node 2.\n"},
        {"** <Anchor id=0 pcent=\"0,0,0\" psize=\"4,4,4\" mnode=3/>\n",
         "L.13: invalid record <Anchor>: mnode (3) names the node 3 at (30, 0, 0), which is not "
         "inside the anchor.\n"},
        {"** <Beam id=0 dampcoefvalid=0 rf=\"1,2,3,4,5,6\"/>\n",
         "L.13: invalid record <Beam>: rf (1,2,3,4,5,6) is given without damping coefficients "
         "(dampcoefvalid=0).\n"},
        {"** <Vsrc id=0 type=1 dcmag=\"5\" cnode=\"9,9\"/>\n",
         "L.13: invalid record <Vsrc>: dcmag (5) belongs to no waveform of type 1.\n"},
        {"** <Beam id=0 pposie=\"100,0,0\"/>\n** <Beam id=1 pposis=\"0,20,0\" "
         "pposie=\"100,20,0\"/>\n"
         "** <Gap target1=\"2,0\" target2=\"2,1\" level=3/>\n",
         "L.15: invalid record <Gap>: level (3) is no level of a gap between beams (1, 2 or 4).\n"},
        {"** <Beam id=0 pposie=\"100,0,0\"/>\n** <Beam id=1 pposis=\"0,20,0\" "
         "pposie=\"100,20,0\"/>\n"
         "** <Gap target1=\"2,0\" target2=\"2,1\" level=2 capformula=\"f(x)\"/>\n",
         "L.15: invalid record <Gap>: capformula (f(x)) goes with level 4 only.\n"},
        {"** <Beam id=0 pposie=\"100,0,0\"/>\n** <Beam id=1 pposis=\"0,20,0\" pposie=\"0,40,0\"/>\n"
         "** <Gap target1=\"2,0\" target2=\"2,1\" level=2/>\n",
         "L.15: invalid record <Gap>: target2 (2,1) names no electrode that faces the one of "
         "target1.\n"},
    };
    // Geometry decides two of the cases. The anchor of size 4 at the origin cannot reach node 3 at
    // x = 30. In the last case beam 1 runs along y from 20 to 40, at right angles to beam 0, so no
    // pair of electrodes faces each other.
    for (const auto& c : cases) {
        QString error;
        bool ok = true;
        read(QString::fromLatin1(c.records), error, &ok);
        EXPECT_FALSE(ok) << c.records;
        EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.records;
    }
}

// Files that open keep what they say through a save and a reopen: the second save writes the
// first one's bytes.
TEST_F(ModelFileElementTest, files_that_open_save_and_reopen_to_the_same_bytes) {
    // kept is a piece of text the first save must contain, and note is the complete load note,
    // empty where nothing was replaced. The second case enters its nodes as a comma list and
    // expects the form with a leading count, "7;6 7 8 9 10 11 12", so the first save may differ
    // from the input text. Only the two saves must be identical.
    const struct {
        const char* records;
        const char* kept;
        const char* note;
    } cases[] = {
        // A material the database lacks stays by name rather than becoming another.
        {"** <Beam id=0 pposis=\"0,0,0\" pposie=\"100,0,0\"/>\n"
         "** <PResistor id=0 target=\"2,0\" mat=\"Unobtainium\" cnode=\"-1,-1\"/>\n",
         "mat=\"Unobtainium\"",
         "L.14: the material Unobtainium is not in the material database; _PRes0 keeps the name "
         "and has no material until one is chosen.\n"},
        // Seven ports on electrical nodes beside the plate nodes of a beam.
        {"** <Beam id=0 pposis=\"0,0,0\" pposie=\"10,0,0\" cnode=\"0,1\"/>\n"
         "** <Node id=6 ntype=\"E\" pposi=\"0,0,0\"/>\n** <Node id=7 ntype=\"E\" "
         "pposi=\"0,0,0\"/>\n"
         "** <Node id=8 ntype=\"E\" pposi=\"0,0,0\"/>\n** <Node id=9 ntype=\"E\" "
         "pposi=\"0,0,0\"/>\n"
         "** <Node id=10 ntype=\"E\" pposi=\"0,0,0\"/>\n** <Node id=11 ntype=\"E\" "
         "pposi=\"0,0,0\"/>\n"
         "** <Node id=12 ntype=\"E\" pposi=\"0,0,0\"/>\n"
         "** <SubCircuitCont>\n** .subckt amp a b c d e f g\n** </SubCircuitCont>\n"
         "** <SubCircuit id=0 mnode=\"6,7,8,9,10,11,12\"/>\n",
         "mnode=\"7;6 7 8 9 10 11 12\"", ""},
    };
    for (const auto& c : cases) {
        ElemManager* m = readOk(QString::fromLatin1(c.records));
        // The notes are read before the document is replaced, since they belong to this load of
        // the hand-written text.
        EXPECT_EQ(m->loadNotes(), QString::fromLatin1(c.note));
        ASSERT_TRUE(m->saveModel(path("first.net"))) << c.records;
        const QString first = readFile(path("first.net"));
        EXPECT_TRUE(first.contains(QLatin1String(c.kept))) << first.toStdString();
        QString error;
        // Reopening in a new document means that the second save can draw only on what the first
        // one wrote, parameters included.
        m = freshDocument();
        ASSERT_TRUE(m->loadModel(path("first.net"), error)) << error.toStdString();
        ASSERT_TRUE(m->saveModel(path("second.net"))) << c.records;
        EXPECT_EQ(readFile(path("second.net")), first) << c.records;
        // When the byte comparison above fails, this tells whether mechanical nodes were lost or
        // added on the way.
        EXPECT_EQ(first.count(QLatin1String("ntype=\"P\"")),
                  readFile(path("second.net")).count(QLatin1String("ntype=\"P\"")));
    }
}

} // namespace
