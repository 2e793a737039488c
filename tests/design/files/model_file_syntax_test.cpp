/*
 * Feeds hand-written model files to ElemManager::loadModel and checks what comes back: the
 * elements and groups built, the netlist text, the notes on skipped parts and the exact error
 * texts. The first tests go below that and call the attribute list, the tag splitter and the
 * tokenizer directly. The later ones also save, comparing golden records and the bytes of a second
 * save, and try the size limits from the reading and the writing side. Reads go into a document
 * from freshDocument(), so elements of an earlier case cannot satisfy a later check, while the
 * files live under path() and are overwritten from case to case.
 */
#include "model_file_fixture.h"

#include "design/elements/circuit_elements.h"
#include "design/elements/loads.h"
#include "design/elements/macromodel.h"
#include "design/elements/subcircuit.h"
#include "design/files/pmc_attributes.h"
#include "design/files/pmc_reader.h"
#include "design/model/variant_compat.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Adds one shortcut to the fixture: wrap tag lines in a valid header, write them to in.net and
// load that. Tests that need a broken header, another file name or a progress callback write the
// file themselves.
class ModelFileSyntaxTest : public ModelFileTest {
protected:
    // Reads a file made of the header, the given tag lines and, unless the lines bring their own,
    // "** END".
    bool readLines(const QString& lines, QString& error, ElemManager** read = nullptr,
                   bool end = true) {
        // Error texts count lines from the one after the header, so the "** " line here is L.1 and
        // the first line a test passes in is L.2. Adding a line to this frame would shift the line
        // numbers the tests expect.
        writeFile(path("in.net"), QStringLiteral("** TYPE=TALV VER=2.0\n** \n") + lines +
                                      (end ? QStringLiteral("** END\n") : QString()));
        ElemManager* m = freshDocument();
        // The manager is handed out before the load, so that a test can look at what a refused
        // read left behind.
        if (read) *read = m;
        return m->loadModel(path("in.net"), error);
    }
};

// A list value is written either with commas, where an empty place counts as an item, or as a
// count, a semicolon and items parted by blanks. In the second form the items must divide evenly
// among the counted groups.
TEST_F(ModelFileSyntaxTest, list_values_in_both_syntaxes) {
    PMCdataAttributes a;
    a.append(QStringLiteral("comma"), QStringLiteral("3,,5"));
    // The 3 before the semicolon is the count and not an item, and the two blanks after the next 3
    // part the items like one. The result is 3, 5, 7.
    a.append(QStringLiteral("counted"), QStringLiteral("3;3  5 7"));
    a.append(QStringLiteral("letter"), QStringLiteral("1,x,3"));
    // Two groups of two items each: the count says 2, yet the text list has four entries.
    a.append(QStringLiteral("groups"), QStringLiteral("2; 4 a 5 b"));
    // Three items cannot be shared out evenly between two groups, so this list is refused.
    a.append(QStringLiteral("odd"), QStringLiteral("2; 4 a 5"));
    a.append(QStringLiteral("empty"), QString());
    QStringList texts;
    QList<int> ints;
    QList<double> reals;
    EXPECT_TRUE(a.textList(0, texts));
    EXPECT_EQ(texts, (QStringList{"3", "", "5"}));
    EXPECT_FALSE(a.intList(0, ints)) << "an empty item does not convert";
    // A failed conversion still fills the list, with 0 in the place of the item that did not
    // convert, so a caller has to look at the return value and not at the size of the list.
    EXPECT_EQ(ints, (QList<int>{3, 0, 5}));
    // The same list object is passed again and ends up with just 3, 5, 7: a call replaces the old
    // contents instead of appending to them.
    EXPECT_TRUE(a.intList(1, ints));
    EXPECT_EQ(ints, (QList<int>{3, 5, 7}));
    EXPECT_FALSE(a.intList(2, ints));
    EXPECT_TRUE(a.textList(3, texts));
    EXPECT_EQ(texts.size(), 4);
    EXPECT_FALSE(a.textList(4, texts));
    EXPECT_TRUE(a.textList(5, texts));
    // An empty value is a list of one empty text, not a list of no items. That is also why it
    // fails as a list of reals just below: the one item is no number.
    EXPECT_EQ(texts, QStringList{QString()});
    EXPECT_FALSE(a.realList(5, reals));
}

// Covers the two steps that take a tag line apart: splitTag separates the name from the attribute
// text, and tokenize cuts that text into name and value pairs.
TEST_F(ModelFileSyntaxTest, tags_split_into_names_and_attributes) {
    struct Case {
        const char* line;
        const char* name;
        const char* attributes;
        bool end;
        bool selfClosing;
    };
    // The slash never ends up in the name or the attributes. In front of the name it sets end,
    // before the closing bracket it sets selfClosing, and an opening tag sets neither.
    const Case cases[] = {
        {"<Gnd id=3 cnode=4/>", "Gnd", "id=3 cnode=4", false, true},
        {"<ElemGroup/>", "ElemGroup", "", false, true},
        {"<ElemGroup>", "ElemGroup", "", false, false},
        {"</ElemGroup>", "ElemGroup", "", true, false},
    };
    for (const Case& c : cases) {
        QString name;
        QString attributes;
        bool end = false;
        bool selfClosing = false;
        PMCdataReader::splitTag(QString::fromLatin1(c.line), name, attributes, end, selfClosing);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.line;
        EXPECT_EQ(attributes, QString::fromLatin1(c.attributes)) << c.line;
        EXPECT_EQ(end, c.end) << c.line;
        EXPECT_EQ(selfClosing, c.selfClosing) << c.line;
    }
    PMCdataReader reader(manager);
    PMCdataAttributes a;
    QString message;
    // Inside quotes a blank, an equals sign and a comma belong to the value, so the text gives
    // four attributes and not more. They keep the order of the line, counted from 0: d is number 2
    // although c follows it.
    ASSERT_TRUE(reader.tokenize(QStringLiteral("a=1 b=\"x y=z,1\" d=3  c=2"), a, message));
    ASSERT_EQ(a.count(), 4);
    EXPECT_EQ(a.value(1), QStringLiteral("x y=z,1"));
    EXPECT_EQ(a.name(2), QStringLiteral("d"));
    // Blanks between attributes separate them, however many there are.
    EXPECT_EQ(a.name(3), QStringLiteral("c"));
}

// Each case is a whole file with one defect, and the message is compared in full, including
// whether it ends in a full stop or a line break. Rewording a message in the reader therefore
// means changing it here as well.
TEST_F(ModelFileSyntaxTest, malformed_files_are_refused_with_their_reason) {
    struct Case {
        const char* file;
        const char* message;
    };
    // The first five cases fail in the header and carry no line number; VER before TYPE still gets
    // as far as the version check, so their order is free. The others fail in a record: with "** "
    // as the first line after the header, a bad second line is reported as L.2. Attributes are
    // counted from 1 in the messages, unlike the indexes of PMCdataAttributes. A record without an
    // id is reported with -1.
    const Case cases[] = {
        {"", "failed to read the header"},
        {"** TYPE=OTHER VER=2.0\n", "invalid PMC data"},
        {"** VER=0.5 TYPE=TALV\n", "invalid version"},
        {"** TYPE=TALV VER=x\n", "invalid version"},
        {"** TYPE=TALV\n", "invalid PMC data"},
        {"** TYPE=TALV VER=2.0\n** <Gnd id=1 cnode/>\n", "L.1: invalid column (cnode).\n"},
        {"** TYPE=TALV VER=2.0\n** \n** <Gnd id=/>\n", "L.2: attribute 1 (id) has no value.\n"},
        {"** TYPE=TALV VER=2.0\n** <Gnd name=\"open/>\n",
         "L.1: the value of attribute 1 (name) has no closing quote.\n"},
        // A value holds no double quote: one would swallow the next attribute.
        {"** TYPE=TALV VER=2.0\n** <Gnd id=1 name=a\"b cnode=1/>\n",
         "L.1: the value of name holds a double quote (a\"b).\n"},
        {"** TYPE=TALV VER=2.0\n** <Beam id=0 mat=\"\"\" pthick=\"2\"/>\n",
         "L.1: the value of mat holds a double quote (\"\"\" pthick=\"2\").\n"},
        {"** TYPE=TALV VER=2.0\n** <Gnd id=1 \"cnode=1/>\n",
         "L.1: attribute 2 has no name of letters and digits (\"cnode).\n"},
        {"** TYPE=TALV VER=2.0\n** <Node id=4 ntype=\"X\" pposi=\"1,2,3\"/>\n",
         "L.1: invalid record <Node>: ntype (X) is neither P nor E.\n"},
        {"** TYPE=TALV VER=2.0\n** <Vsrc id=0 acamp=\"5\" type=1 cnode=\"9,9\"/>\n",
         "L.1: invalid record <Vsrc>: acamp (5) belongs to no waveform of type 0.\n"},
        {"** TYPE=TALV VER=2.0\n** <Vsrc id=0 dcmag=\"5\" type=1 cnode=\"9,9\"/>\n",
         "L.1: invalid record <Vsrc>: type (1) comes after the waveform value dcmag it would "
         "reset.\n"},
        {"** TYPE=TALV VER=2.0\n** <Node pposi=\"0,0,0\"/>\n", "L.1: invalid id (-1)"},
        {"** TYPE=TALV VER=2.0\n** <Beam name=\"b\"/>\n", "L.1: invalid id (-1)."},
        {"** TYPE=TALV VER=2.0\n** <Cap id=1/>\n", "L.1: failed to parse cnode."},
        {"** TYPE=TALV VER=2.0\n** <Force id=1/>\n", "L.1: failed to parse cnode"},
        {"** TYPE=TALV VER=2.0\n** <Comb id=1/>\n", "L.1: failed to parse cnode"},
        {"** TYPE=TALV VER=2.0\n** <Wire id=2 cnode=\"-1,-1\"/>\n",
         "L.1: Wire2: failed to set id to node 1"},
        {"** TYPE=TALV VER=2.0\n** <Pressure id=1 numsurf=1 elemtype=3/>\n",
         "L.1: number of elemid is incompatible with numsurf"},
        {"** TYPE=TALV VER=2.0\n** <LBeam id=1/>\n", "L.1: no \"pnlayer\" field."},
        {"** TYPE=TALV VER=2.0\n** <LBeam id=1 numlayer=2 pwidth=1/>\n",
         "L.1: incosistent number of layers. pwidth lists 1 values for 2 layers."},
        {"** TYPE=TALV VER=2.0\n** <CircRPlate id=1 cnode=\"1,2,3,4\"/>\n",
         "L.1: number of cnode (4) must be equal to that of posinode (0)"},
        {"** TYPE=TALV VER=2.0\n** <PResistor id=1 target=\"2,7\" cnode=\"1,2\"/>\n",
         "L.1: PResistor1: no beam 7 to lie on."},
        // One id per kind: a second element of that id would share the first's name.
        {"** TYPE=TALV VER=2.0\n** <Node id=1 ntype=\"E\" pposi=\"0,0,0\"/>\n"
         "** <Gnd id=4 cnode=1/>\n** <Gnd id=4 cnode=1/>\n",
         "L.3: invalid id (4)."},
        // A value that is not of its form is named with its line and record.
        {"** TYPE=TALV VER=2.0\n** <Beam id=-3/>\n", "L.1: invalid record <Beam>: id (-3) is below 0.\n"},
        {"** TYPE=TALV VER=2.0\n** <Gap id=1 target1=\"2,0\" target2=\"3,0\"/>\n",
         "L.1: invalid record <Gap>: target2 (3,0) is not an electrode of the kind of target1 "
         "(two beams or two rectangular rigid plates).\n"},
    };
    for (const Case& c : cases) {
        writeFile(path("bad.net"), QString::fromUtf8(c.file));
        // A new document per case keeps ids apart: several cases use id 1 for the same kind, and
        // an id already taken is itself a reason to refuse.
        ElemManager* m = freshDocument();
        QString error;
        EXPECT_FALSE(m->loadModel(path("bad.net"), error)) << c.file;
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << c.file;
    }
    QString error;
    // A file that cannot be opened is reported with its path and, unlike the record errors,
    // without a line number or a line break at the end.
    EXPECT_FALSE(freshDocument()->loadModel(path("missing.net"), error));
    EXPECT_EQ(error, QStringLiteral("failed to open %1").arg(path("missing.net")));
}

// A model file cut short is damaged: the read says so with the line, and keeps what came before.
TEST_F(ModelFileSyntaxTest, a_cut_file_is_reported_with_its_line) {
    // These two lines are L.2 and L.3 behind the "** " line of readLines, so each tail starts on
    // L.4. The group is left open on purpose: in the first three cases the cut record is what gets
    // reported, not the missing end tag.
    const QString anchor =
        QStringLiteral("** <ElemGroup>\n"
                       "**   <Anchor id=0 mcent=\"0,0,0\" msize=\"20,40,10\" mrot=\"0,0,0\"/>\n");
    struct Case {
        QString tail;
        const char* message;
    };
    // The tails are cut ever earlier or at a different place: inside an attribute name, between
    // the slash and the closing bracket, and right after the record name. The last one has whole
    // records and a closed group, and is refused just because no END line follows.
    const Case cases[] = {
        {QStringLiteral("**   <Force id=0 name=\"_Force0\" mpo"),
         "L.4: the record <Force> is cut off in its attribute mpo (<Force id=0 name=\"_Force0\" "
         "mpo).\n"},
        {QStringLiteral("**   <Force id=0 ptype=0/"),
         "L.4: the record <Force> is cut off in its attribute ptype (<Force id=0 ptype=0/).\n"},
        {QStringLiteral("**   <Force"), "L.4: the record <Force> is cut off (<Force).\n"},
        {QStringLiteral("** </ElemGroup>\n"),
         "L.4: the file ends before its END line; the rest of the model is missing.\n"},
    };
    for (const Case& c : cases) {
        QString error;
        ElemManager* m = nullptr;
        // Passing false for end keeps readLines from adding "** END", which would otherwise run on
        // from the cut record or complete the last case.
        EXPECT_FALSE(readLines(anchor + c.tail, error, &m, false)) << c.tail.toStdString();
        EXPECT_EQ(error, QString::fromUtf8(c.message));
        EXPECT_EQ(m->elementCount(ElemType::ANCHOR), 1) << "what came before stays";
        // The cut record makes no element, even where its id and name were already complete.
        EXPECT_EQ(m->elementCount(ElemType::FORCE), 0);
    }
}

// A long file tells its progress in kilobytes as it is read, and a progress that answers false
// stops the read there without a message.
TEST_F(ModelFileSyntaxTest, a_read_tells_its_progress_and_stops_when_told_to) {
    QString lines = QStringLiteral("** <ElemGroup>\n");
    // With 20000 records and a handful of frame lines the file holds four full blocks of 4096
    // lines (16384) but not a fifth (20480), which gives the four progress calls expected below.
    // Changing the number of records can change that count.
    for (int i = 0; i < 20000; ++i)
        lines += QStringLiteral("**   <Anchor id=%1 mcent=\"%2,0,0\" msize=\"20,40,10\"/>\n")
                     .arg(i)
                     .arg(30 * i);
    writeFile(path("long.net"), QStringLiteral("** TYPE=TALV VER=2.0\n** \n") + lines +
                                    QStringLiteral("** </ElemGroup>\n** END\n"));
    // The total is the file size in whole kilobytes, rounded down by the integer division, and the
    // callback must be given the same figure on each call.
    const int kilobytes = int(QFileInfo(path("long.net")).size() / 1024);
    QList<int> told;
    auto watch = [&](int done, int total) {
        EXPECT_EQ(total, kilobytes);
        told.append(done);
        return true;
    };
    QString error;
    ElemManager* m = freshDocument();
    ASSERT_TRUE(m->loadModel(path("long.net"), error, watch)) << error.toStdString();
    EXPECT_EQ(m->elementCount(ElemType::ANCHOR), 20000);
    ASSERT_EQ(told.size(), 4) << "every 4096 lines";
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_LE(told.last(), kilobytes);

    int asked = 0;
    m = freshDocument();
    // The callback answers true the first time (1 < 2) and false the second (2 < 2), so the read
    // ends at its second report with part of the anchors loaded.
    EXPECT_FALSE(m->loadModel(path("long.net"), error, [&](int, int) { return ++asked < 2; }));
    // Both a stopped read and a damaged file return false; the empty error text is what tells a
    // caller that the read was stopped on request.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(asked, 2);
    EXPECT_GT(m->elementCount(ElemType::ANCHOR), 0);
    EXPECT_LT(m->elementCount(ElemType::ANCHOR), 20000) << "the read stopped when told";
}

TEST_F(ModelFileSyntaxTest, what_was_read_before_a_refusal_stays_and_unknown_parts_are_skipped) {
    QString error;
    ElemManager* m = nullptr;
    // The Cap without cnode on the last line causes the refusal. The lines before it show the
    // milder outcomes: the unknown record and the unknown attribute are noted and skipped, while
    // the line starting with three asterisks gives no note. It still counts as L.3, so <Unknown>
    // is L.4.
    EXPECT_FALSE(readLines(QStringLiteral("** <Node id=4 pposi=\"1,2,3\"/>\n"
                                          "*** not a tag line\n"
                                          "** <Unknown a=1/>\n"
                                          "** <Gnd id=0 cnode=4 color=red/>\n"
                                          "** <Cap id=1/>\n"),
                           error, &m));
    ASSERT_NE(m->findNode(4), nullptr);
    // What no reader knows is left out, and said.
    EXPECT_EQ(m->loadNotes(),
              QStringLiteral("L.4: <Unknown> is no record of a model file; it is left out.\n"
                             "L.5: <Gnd> has no attribute color; it is left out.\n"));
    ASSERT_NE(m->findElement(ElemType::GND, 0), nullptr);
    EXPECT_EQ(m->findElement(ElemType::GND, 0)->terminalNodeFlat(0), 4);
    // The link between the ground and its node is in place as well; the refusal further down does
    // not undo it.
    EXPECT_EQ(m->findNode(4)->connectionCount(), 1);
}

TEST_F(ModelFileSyntaxTest, groups_nest_and_stray_end_tags_are_harmless) {
    QString error;
    ElemManager* m = nullptr;
    // The first end tag and the last one have no open group to close and are passed over. Gnd 5
    // stands outside any group and still lands in the root.
    ASSERT_TRUE(readLines(QStringLiteral("** </ElemGroup>\n"
                                         "** <Gnd id=5/>\n"
                                         "** <ElemGroup>\n"
                                         "**   <ElemGroup>\n"
                                         "**     <Gnd id=0/>\n"
                                         "**   </ElemGroup>\n"
                                         "**   <Gnd id=1/>\n"
                                         "** </ElemGroup>\n"
                                         "** </ElemGroup>\n"
                                         "** END\n"),
                          error, &m))
        << error.toStdString();
    const ElemGroup* root = m->rootGroup();
    // The outermost <ElemGroup> of a file stands for the root group itself and makes no group of
    // its own. The root therefore holds Gnd 5, the inner group and Gnd 1; had the outer tag made a
    // group, the count would be 2.
    ASSERT_EQ(root->count(), 3);
    const auto* group = static_cast<const ElemGroup*>(root->at(1));
    ASSERT_EQ(group->type(), ElemType::ELEM_GROUP);
    ASSERT_EQ(group->count(), 1);
    EXPECT_EQ(group->at(0)->id(), 0);
    EXPECT_EQ(root->at(2)->id(), 1) << "after the group the elements go back to the root";
}

TEST_F(ModelFileSyntaxTest, netlist_part_keeps_its_lines_and_end_inside_a_container_stops) {
    QString error;
    ElemManager* m = nullptr;
    // What follows END is kept as it stands, with its leading blanks and its empty line.
    ASSERT_TRUE(readLines(QStringLiteral("** <ElemGroup/>\n** END\n  .tran 1n 1u\n\nV1 1 0 1\n"),
                          error, &m, false));
    EXPECT_EQ(m->netlistText(), QStringLiteral("  .tran 1n 1u\n\nV1 1 0 1\n"));
    // A file that brings its netlist does not mark the nodes for a rebuild; the last read of this
    // test shows the opposite case.
    EXPECT_FALSE(m->nodesDirty());
    // END closes the tagged part even while a container is open. The next line is netlist text
    // although it starts with asterisks, and so it keeps them.
    ASSERT_TRUE(readLines(QStringLiteral("** <SubCircuitCont>\n** .subckt a x\n** END\n"
                                         "** R1 x 0 1\n"),
                          error, &m, false));
    EXPECT_EQ(m->netlistText(), QStringLiteral("** R1 x 0 1\n"));
    ASSERT_TRUE(readLines(QString(), error, &m));
    EXPECT_TRUE(m->netlistText().isEmpty());
    EXPECT_TRUE(m->nodesDirty()) << "a file without a netlist is marked for a rebuild";
}

// The lines of a container are held until the next record. A record of the matching kind takes
// them, and whichever record comes next uses up the chance.
TEST_F(ModelFileSyntaxTest, container_text_belongs_to_the_next_record_only) {
    QString error;
    ElemManager* m = nullptr;
    ASSERT_TRUE(readLines(QStringLiteral("** <SubCircuitCont>\n"
                                         "**    .subckt amp a b\n"
                                         "** \n"
                                         "** R1 a b 1k\n"
                                         "**   </SubCircuitCont>\n"
                                         "** <SubCircuit id=0/>\n"
                                         "** <SubCircuit id=1/>\n"
                                         "** <MacromodelCont>\n"
                                         "** .SUBCKT M 1\n"
                                         "** </MacromodelCont>\n"
                                         "** <Gnd id=0/>\n"
                                         "** <Macromodel id=0/>\n"),
                          error, &m))
        << error.toStdString();
    const auto* first = static_cast<const SubCircuit*>(m->findElement(ElemType::SUBCIRCUIT, 0));
    const auto* second = static_cast<const SubCircuit*>(m->findElement(ElemType::SUBCIRCUIT, 1));
    ASSERT_TRUE(first && second);
    // The leading asterisks and the blanks behind them are removed from each line, and the line
    // with nothing else on it is dropped.
    EXPECT_EQ(first->text(), QStringLiteral(".subckt amp a b\nR1 a b 1k\n"));
    // The record has no name attribute: the name and the two terminals come from the line ".subckt
    // amp a b" in its text.
    EXPECT_EQ(first->name(), QStringLiteral("amp"));
    EXPECT_EQ(first->terminalCount(ElemBase::kElectrical), 2);
    EXPECT_TRUE(second->text().isEmpty());
    const auto* macro = static_cast<const Macromodel*>(m->findElement(ElemType::MACROMODEL, 0));
    ASSERT_NE(macro, nullptr);
    EXPECT_TRUE(macro->content().isEmpty()) << "another record stood between";
}

// Builds one element for each special case of the writer, compares the saved records with fixed
// text, and reads the file back to see that the PULSE values return to their own indexes.
TEST_F(ModelFileSyntaxTest, circuit_and_load_records_golden_text) {
    QString added;
    // The variable has to exist before the capacitor's formula refers to it. The record must then
    // hold the formula "c0*2" and not its value 2.
    ASSERT_NE(GVarManager::instance()->add(QStringLiteral("c0"), QStringLiteral("1"), added),
              nullptr);
    auto* cap = static_cast<Cap*>(manager->addElement(ElemType::CAP));
    cap->setParamText(0, QStringLiteral("c0*2"), false);
    auto* force = static_cast<Force*>(manager->addElement(ElemType::FORCE));
    // The two corners differ in z alone, from 3 down to 1, which gives the direction 0,0,-2 and
    // the angles 0,180 in the expected record.
    force->setFromBox(Vec3(1, 2, 3), Vec3(1, 2, 1), 0);
    force->setSourceType(Source::PULSE);
    // Each parameter gets its own index as value, so a mix-up shows at once. The record does not
    // write them in index order: pulsertime (3) and pulseftime (4) come before pulsedtime (2).
    for (int i = 0; i < 7; ++i)
        force->setParam(i, QVariant(QString::number(i)), false);
    auto* pressure = static_cast<Pressure*>(manager->addElement(ElemType::PRESSURE));
    pressure->setSurfaceElementType(0, ElemType::BEAM);
    pressure->setSurfaceElementId(0, 4);
    pressure->setSurfaceFace(0, 1);
    // A second pressure without a surface: its record says numsurf=0 and leaves out elemtype,
    // elemid and surftype.
    manager->addElement(ElemType::PRESSURE);
    auto* sub = static_cast<SubCircuit*>(manager->addElement(ElemType::SUBCIRCUIT));
    // The mixed line ends must not reach the file as stray carriage returns; each line of the text
    // becomes one "** " line. The three names after s give the three unconnected nodes in
    // mnode="3;-1 -1 -1".
    sub->setText(QStringLiteral(".subckt s a b c\r\nR1 a b 1\n"));
    sub->parseText();
    auto* macro = static_cast<Macromodel*>(manager->addElement(ElemType::MACROMODEL));
    macro->setTerminalNames(ElemBase::kMechanical, {QStringLiteral("m1"), QStringLiteral("m2")});
    // The mode values have nine significant digits. Written with the usual six, 123456789 would
    // come out as 1.23457e+08 and the model would change on each save.
    macro->addMode(3, 1e-9, 123456789.0, 0.000123456789);
    ASSERT_TRUE(manager->saveModel(path("golden.net")));
    const QString text = readFile(path("golden.net"));
    // In the last entry mterm is a counted list of two groups, each a node id and a terminal name,
    // with -1 for a terminal that has no node. That entry is just the end of its record, so the
    // attributes before it are not compared.
    const QStringList expected = {
        QStringLiteral("**   <Cap id=0 name=\"C0\" mcent=\"0,0,0\" msize=\"40,40,1\" "
                       "mrot=\"0,0,0\" capval=\"c0*2\" cnode=\"-1,-1\"/>"),
        QStringLiteral("**   <Force id=0 name=\"_Force0\" mposis=\"1,2,3\" mdirec=\"0,0,-2\" "
                       "mangle=\"0,180\" type=3 pulseival=\"0\" pulsepval=\"1\" pulsertime=\"3\" "
                       "pulseftime=\"4\" pulsedtime=\"2\" pulsewidth=\"5\" pulseperiod=\"6\" "
                       "cnode=-1/>"),
        QStringLiteral("**   <Pressure id=0 name=\"_VPressure0\" numsurf=1 elemtype=2 elemid=4 "
                       "surftype=1 type=0 dcmag=\"0\"/>"),
        QStringLiteral("**   <Pressure id=1 name=\"_VPressure1\" numsurf=0 type=0 dcmag=\"0\"/>"),
        QStringLiteral("**   <SubCircuitCont>\n** .subckt s a b c\n** R1 a b 1\n"
                       "**   </SubCircuitCont>\n"
                       "**   <SubCircuit id=0 name=\"s\" mcent=\"0,0,0\" msize=\"0,0,10\" "
                       "mrot=\"0,0,0\" mnode=\"3;-1 -1 -1\"/>"),
        QStringLiteral("mterm=\"2; -1 m1 -1 m2\" mode=\"1; 3 1e-09 123456789 0.000123456789\"/>"),
    };
    for (const QString& line : expected)
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\nin\n" << text.toStdString();

    // The PULSE values come back to their own parameters.
    ElemManager* m = freshDocument();
    QString error;
    ASSERT_TRUE(m->loadModel(path("golden.net"), error)) << error.toStdString();
    const auto* back = static_cast<const Force*>(m->findElement(ElemType::FORCE, 0));
    ASSERT_NE(back, nullptr);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(back->paramValue(i), i);
}

TEST_F(ModelFileSyntaxTest, source_type_before_values_and_unbound_references) {
    QString error;
    ElemManager* m = nullptr;
    // The type comes first because setting it resets the waveform values; the opposite order is
    // refused, as the malformed cases show. No node is defined here, so the references to node 9
    // lead nowhere and the terminals stay at -1 without failing the read.
    ASSERT_TRUE(readLines(QStringLiteral("** <Vsrc id=0 type=1 acphase=\"90\" cnode=\"9,9\"/>\n"
                                         "** <Force id=0 cnode=9/>\n"
                                         "** <Force id=1 cnode=-1/>\n"
                                         "** <Gnd id=0 cnode=-1/>\n"),
                          error, &m))
        << error.toStdString();
    const ElemBase* v = m->findElement(ElemType::VSRC, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->paramValue(1), 1.0) << "a value the record leaves out keeps the type's default";
    EXPECT_EQ(v->paramValue(2), 90.0);
    EXPECT_EQ(v->terminalNodeFlat(0), -1) << "node 9 does not exist";
    EXPECT_EQ(m->findElement(ElemType::FORCE, 0)->terminalNodeFlat(0), -1);
    EXPECT_EQ(m->findElement(ElemType::GND, 0)->terminalNodeFlat(0), -1);
}

TEST_F(ModelFileSyntaxTest, failed_save_keeps_the_previous_file) {
    writeFile(path("kept.net"), QStringLiteral("old contents\n"));
    // A folder that bears the name of the target makes the save fail even though its parent can be
    // written to.
    QDir(dir.path()).mkdir(QStringLiteral("model.net"));
    EXPECT_FALSE(manager->saveModel(path("model.net"))) << "a folder is no file to write";
    // Saving does not create missing folders.
    EXPECT_FALSE(manager->saveModel(path("no/such/folder/model.net")));
    ASSERT_TRUE(manager->saveModel(path("kept.net")));
    // The header stands at the very start, so a successful save replaces the old contents and does
    // not add to them.
    EXPECT_TRUE(readFile(path("kept.net")).startsWith(QStringLiteral("** TYPE=TALV VER=2.0\n")));
}

} // namespace

namespace {

// A model file of the header, the tag lines and "** END".
QString modelText(const QString& lines) {
    // Uses the same frame as readLines, so here too the first given line is reported as L.2. It
    // returns the text so that a test can choose the file name or append a netlist part.
    return QStringLiteral("** TYPE=TALV VER=2.0\n** \n") + lines + QStringLiteral("** END\n");
}

} // namespace

// Every file that opens saves to a file that opens, and a second save gives the same bytes:
// texts with double quotes, commas, semicolons, blanks and ampersands, and nested groups.
TEST_F(ModelFileSyntaxTest, every_model_that_opens_saves_to_a_file_that_opens_to_it) {
    // In the first case "&amp" has no semicolon and "&#x;" has no digits, so neither is an escape.
    // The second shows that decoding runs once: "&amp;quot;" becomes "&quot;" and is not decoded
    // again into a quote. The comma, semicolon and blanks of the material name are written as
    // character numbers (44, 59, 32), which keeps them from being taken as list separators.
    const struct {
        const char* what;
        QString lines;
        QString name; // the name the first element comes back with
    } cases[] = {
        {"escapes of an older file stay text", "** <Gnd id=1 name=\"R&D &amp &#x;\" cnode=1/>\n",
         "R&D &amp &#x;"},
        {"an escaped quote and ampersand", "** <Gnd id=1 name=\"&quot;&amp;quot;\" cnode=1/>\n",
         "\"&quot;"},
        {"a material name with a comma, a semicolon and two blanks",
         "** <Beam id=0 name=\"_Beam0\" mposis=\"0,0,0\" mposie=\"10,0,0\" pposis=\"0,0,0\" "
         "pposie=\"10,0,0\" pwidth=\"2\" pthick=\"2\" mat=\"a&#44;b&#59;c&#32;&#32;d\"/>\n",
         "_Beam0"},
        {"a formula with a blank at its end",
         "** <Beam id=0 name=\"b\" mposis=\"0,0,0\" mposie=\"10,0,0\" pposis=\"0,0,0\" "
         "pposie=\"10 ,0,0\" pwidth=\"2\" pthick=\"2\"/>\n",
         "b"},
        {"a name of blanks and a tab", "** <Gnd id=1 name=\"  two\tblanks  \" cnode=1/>\n",
         "  two\tblanks  "},
        {"nested groups",
         "** <ElemGroup>\n**   <ElemGroup>\n**     <ElemGroup>\n"
         "**       <Gnd id=1 name=\"deep\" cnode=1/>\n**     </ElemGroup>\n**   </ElemGroup>\n"
         "**   <Gnd id=2 name=\"up\" cnode=2/>\n** </ElemGroup>\n",
         "deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nodes 1 and 2 come first so that the cnode references of the cases have something to
        // connect to.
        writeFile(path("in.net"),
                  modelText(QStringLiteral("** <Node id=1 ntype=\"E\" pposi=\"0,0,0\"/>\n"
                                           "** <Node id=2 ntype=\"E\" pposi=\"0,0,0\"/>\n") +
                            c.lines));
        QString error;
        ElemManager* first = freshDocument();
        ASSERT_TRUE(first->loadModel(path("in.net"), error)) << error.toStdString();
        QList<const ElemBase*> elements;
        // The elements are gathered from inside nested groups in file order, so in the last case
        // the first one is "deep", three groups down, and not "up".
        collect(*first->rootGroup(), elements);
        ASSERT_FALSE(elements.isEmpty());
        EXPECT_EQ(elements.first()->name(), c.name);
        // This pointer belongs to the first document and is still used after the second one is
        // made, so freshDocument() has to leave earlier documents alive.
        const ElemBase* original = elements.first();
        ASSERT_TRUE(first->saveModel(path("once.net")));

        ElemManager* again = freshDocument();
        ASSERT_TRUE(again->loadModel(path("once.net"), error))
            << error.toStdString() << readFile(path("once.net")).toStdString();
        const ElemBase* back = again->findElement(original->type(), original->id());
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(equalElements(original, back, 0)) << describe(*original) << "\n"
                                                      << describe(*back);
        ASSERT_TRUE(again->saveModel(path("twice.net")));
        // The two saved files are compared with each other and not with in.net, whose spelling may
        // differ from what the writer produces.
        EXPECT_EQ(readFile(path("twice.net")), readFile(path("once.net")));
    }
}

// Nesting and line length are bounded where the file is read; the refusal names the line and
// quotes no more than its start. A model as deep as the bound saves and opens again.
TEST_F(ModelFileSyntaxTest, deep_groups_and_long_lines_are_bounded_with_their_line) {
    // Gives one node, then the wanted number of opening tags, one ground inside them and as many
    // end tags.
    auto nested = [](int depth) {
        QString lines;
        for (int i = 0; i < depth; ++i)
            lines += QStringLiteral("** <ElemGroup>\n");
        lines += QStringLiteral("** <Gnd id=1 name=\"g\" cnode=1/>\n");
        for (int i = 0; i < depth; ++i)
            lines += QStringLiteral("** </ElemGroup>\n");
        return QStringLiteral("** <Node id=1 ntype=\"E\" pposi=\"0,0,0\"/>\n") + lines;
    };
    QString error;
    // The root group and 1000 levels inside it.
    writeFile(path("deep.net"), modelText(nested(kModelFileGroupDepthLimit + 2)));
    // The first tag stands for the root, so limit + 2 tags put limit + 1 levels inside it, one too
    // many. The "** " line is L.1 and the node L.2, so tag n is on L.(n + 2), and the refused tag,
    // number limit + 2, on L.(limit + 4).
    EXPECT_FALSE(freshDocument()->loadModel(path("deep.net"), error));
    EXPECT_EQ(error, QStringLiteral("L.%1: the element groups nest deeper than 1000 levels.\n")
                         .arg(kModelFileGroupDepthLimit + 4));

    writeFile(path("deep.net"), modelText(nested(kModelFileGroupDepthLimit + 1)));
    ElemManager* deepest = freshDocument();
    ASSERT_TRUE(deepest->loadModel(path("deep.net"), error)) << error.toStdString();
    ASSERT_TRUE(deepest->saveModel(path("deep-saved.net")));
    ASSERT_TRUE(freshDocument()->loadModel(path("deep-saved.net"), error)) << error.toStdString();

    // The name alone fills a line up to the limit, so whatever stands around it takes the line
    // over.
    const QString longName(kModelFileLineLimit, QLatin1Char('x'));
    // Quoted text is cut after 40 characters: the 19 characters up to the opening quote leave room
    // for 21 of the name. In the second case no line break follows, so "** END" runs on in the
    // same line, and the length is reported before the missing end of the record. The last two
    // lines are short enough to be read and show the same cut in other messages.
    const struct {
        QString lines;
        QString message;
    } cases[] = {
        {QStringLiteral("** <Gnd id=1 name=\"") + longName + QStringLiteral("\"/>\n"),
         QStringLiteral("L.2: the line is longer than 1048576 characters (** <Gnd id=1 "
                        "name=\"xxxxxxxxxxxxxxxxxxxxx...).\n")},
        {QStringLiteral("** <Gnd id=1 name=\"") + longName,
         QStringLiteral("L.2: the line is longer than 1048576 characters (** <Gnd id=1 "
                        "name=\"xxxxxxxxxxxxxxxxxxxxx...).\n")},
        {QStringLiteral("** <Gnd id=1 ") + longName.left(100) + QStringLiteral("/>\n"),
         QStringLiteral("L.2: invalid column (xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...).\n")},
        {QStringLiteral("** <Gnd id=1 ") + longName.left(100) + QStringLiteral("\n"),
         QStringLiteral("L.2: the record <Gnd> is cut off in its attribute %1... (<Gnd id=1 "
                        "%2...).\n")
             .arg(QString(40, QLatin1Char('x')), QString(30, QLatin1Char('x')))},
    };
    for (const auto& c : cases) {
        writeFile(path("long.net"), modelText(c.lines));
        EXPECT_FALSE(freshDocument()->loadModel(path("long.net"), error));
        EXPECT_EQ(error, c.message);
    }
    // The netlist part is bounded alike.
    writeFile(path("long.net"), modelText(QString()) + longName + QStringLiteral("x\n"));
    // The "** " line is L.1 and END is L.2, so the netlist starts on L.3. Its one line is a single
    // character over the limit.
    EXPECT_FALSE(freshDocument()->loadModel(path("long.net"), error));
    EXPECT_EQ(error, QStringLiteral("L.3: the line is longer than 1048576 characters (%1...).\n")
                         .arg(QString(40, QLatin1Char('x'))));

    // What the reader would refuse, the writer does not write: the old file stays.
    ElemManager* m = freshDocument();
    ElemBase* gnd = m->addGnd();
    // The name has just the permitted length; the rest of the record around it makes the line too
    // long. Unlike the reader, the writer names the record and no line.
    gnd->setName(longName);
    writeFile(path("kept.net"), QStringLiteral("old"));
    QString reason;
    EXPECT_FALSE(m->saveModel(path("kept.net"), &reason));
    EXPECT_EQ(reason, QStringLiteral("the record <Gnd> is longer than 1048576 characters"));
    EXPECT_EQ(readFile(path("kept.net")), QStringLiteral("old"));
    // With a short name the record fits again, so the second refusal can come from the netlist
    // text alone.
    gnd->setName(QStringLiteral("g"));
    m->setNetlistText(QStringLiteral("* deck\n") + longName + QStringLiteral("x\n"));
    EXPECT_FALSE(m->saveModel(path("kept.net"), &reason));
    EXPECT_EQ(reason, QStringLiteral("a line of 1048577 characters is longer than 1048576"));
    EXPECT_EQ(readFile(path("kept.net")), QStringLiteral("old"));
}
