/*
 * Checks the two elements that bring their own netlist text: subcircuits typed or loaded as
 * .subckt definitions, and macromodels with named mechanical and electrical terminals. For a
 * subcircuit, setText stores the definition and parseText derives the name, ports, sources and
 * terminals from it, so the two calls go together. Terminals then need nodes, from connectAll or
 * as a list of names, before a card can be written.
 */
#include "design/elements/macromodel.h"
#include "design/elements/subcircuit.h"

#include "element_fixture.h"

#include <QTemporaryDir>

namespace {

using SubCircuitTest = ElementTest;

// One subcircuit is parsed again and again, so each step also tests what is left over from the
// step before. Until the first parse its name is made from its id.
TEST_F(SubCircuitTest, parsing_names_ports_and_sources) {
    auto* sub = added<SubCircuit>(manager, ElemType::SUBCIRCUIT);
    EXPECT_EQ(sub->name(), QStringLiteral("sc%1").arg(sub->id()));
    sub->setText(QStringLiteral("* a filter\n.SUBCKT Filt a b\nVin 1 0 DC 1\n  iin 2 0 1m\n"
                                "R1 a b 1k\n.ends\n"));
    sub->parseText();
    EXPECT_EQ(sub->name(), QStringLiteral("Filt"));
    ASSERT_EQ(sub->portCount(), 2);
    EXPECT_EQ(sub->portName(1), QByteArray("b"));
    EXPECT_EQ(sub->terminalCount(ElemBase::kElectrical), 2);
    ASSERT_EQ(sub->sourceCount(), 2);
    EXPECT_EQ(sub->sourceName(0), QStringLiteral("Vin"));
    EXPECT_EQ(sub->sourceLine(0), QStringLiteral("Vin 1 0 DC 1"));
    EXPECT_EQ(sub->sourceName(1), QStringLiteral("iin"));

    sub->setText(QStringLiteral(".subckt big p0 p1 p2 p3 p4 p5 p6\n"));
    sub->parseText();
    // Going from 2 to 7 ports adds terminals, and the new ones have node -1, not connected. Going
    // down to 3 afterwards must remove the surplus.
    EXPECT_EQ(sub->terminalCount(ElemBase::kElectrical), 7);
    EXPECT_EQ(sub->terminalNode(ElemBase::kElectrical, 6), -1);
    sub->setText(QStringLiteral(".subckt small x y z\n"));
    sub->parseText();
    EXPECT_EQ(sub->terminalCount(ElemBase::kElectrical), 3);

    // Empty text clears the ports but keeps the name and the terminals. Text that has lines but no
    // .subckt, as in the next step, drops the terminals as well.
    sub->setText(QString());
    sub->parseText();
    EXPECT_EQ(sub->name(), QStringLiteral("small"));
    EXPECT_EQ(sub->portCount(), 0);
    EXPECT_EQ(sub->terminalCount(ElemBase::kElectrical), 3);

    sub->setText(QStringLiteral("R1 a b 1k\n"));
    sub->parseText();
    EXPECT_EQ(sub->terminalCount(ElemBase::kElectrical), 0);

    // The last definition is the one the instance line calls: its ports alone count.
    sub->setText(QStringLiteral(".subckt inner a b c d\n.ends\n.subckt outer x y\n.ends\n"));
    sub->parseText();
    EXPECT_EQ(sub->name(), QStringLiteral("outer"));
    EXPECT_EQ(sub->portCount(), 2);
}

TEST_F(SubCircuitTest, port_layout_on_each_side) {
    SubCircuit sub(-1, 1);
    sub.setSize(Vec3(100, 100, 1));
    sub.setPortSide(1);
    sub.setText(QStringLiteral(".subckt s a b c"));
    sub.parseText();
    EXPECT_TRUE(near(sub.terminalPosFlat(2), Vec3(-50, -50 + 22.5, 0)));
    EXPECT_TRUE(near(sub.terminalPosFlat(1), Vec3(-50, 0, 0)));
    EXPECT_TRUE(near(sub.terminalPosFlat(0), Vec3(-50, -50 + 77.5, 0)));
    sub.setPortSide(3);
    EXPECT_TRUE(near(sub.terminalPosFlat(0), Vec3(50, 27.5, 0)));
    sub.setText(QStringLiteral(".subckt s a"));
    sub.parseText();
    // On the horizontal sides a port sits at the start of its slot: one port leaves gaps of 45,
    // and -50 + 45 = -5.
    sub.setPortSide(0);
    EXPECT_TRUE(near(sub.terminalPosFlat(0), Vec3(-5, 50, 0)));
    sub.setPortSide(2);
    // Moving the element moves its ports: -5 + 10 = 5.
    sub.setPosition(Vec3(10, 0, 0));
    EXPECT_TRUE(near(sub.terminalPosFlat(0), Vec3(5, -50, 0)));
}

TEST_F(SubCircuitTest, circuit_line_validation_and_comparison) {
    auto* sub = added<SubCircuit>(manager, ElemType::SUBCIRCUIT);
    const QString text = QStringLiteral(".subckt amp in out vdd\nR1 in out 1k\n.ends");
    sub->setText(text);
    sub->parseText();
    const QStringList names = {QStringLiteral("n4"), QStringLiteral("n5"), QStringLiteral("n9")};
    // The definition is written first and the X line that calls it follows, with the nodes in port
    // order and the parsed name last.
    EXPECT_TRUE(sameCard(sub->circuitLine(names),
                         text + QStringLiteral("\nX%1 n4 n5 n9 amp\n").arg(sub->id())));
    // Two names for three ports give no text at all.
    EXPECT_TRUE(sub->circuitLine(names.mid(1)).isEmpty());

    struct Case {
        Vec3 size;
        const char* message;
    };
    // Sizes of 0 pass and negative ones are refused. Checking stops at the first bad axis in the
    // order X, Y, Z, so (-1, -1, 1) reports X alone.
    const Case cases[] = {
        {{0, 0, 0}, ""},
        {{-1, -1, 1}, "大きさ(X)は正の値を入力してください。"},
        {{1, -1, -1}, "大きさ(Y)は正の値を入力してください。"},
        {{1, 1, -1}, "大きさ(Z)は正の値を入力してください。"},
    };
    for (const Case& c : cases) {
        SubCircuit s(-1, 1);
        s.setSize(c.size);
        Macromodel m(-1, 1);
        m.setSize(c.size);
        // File, model name and content are filled in so that nothing but the size can make the
        // macromodel fail.
        m.setFile(QStringLiteral("beam.mmacro"));
        m.setModelName(QStringLiteral("beam"));
        m.setContent(QStringLiteral(".SUBCKT beam a\n.ENDS\n"));
        QString message;
        QString macroMessage;
        EXPECT_EQ(s.validate(message), *c.message == '\0');
        EXPECT_EQ(m.validate(macroMessage), *c.message == '\0');
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(macroMessage, QString::fromUtf8(c.message));
    }

    expectCopiesFaithful(*sub);
    SubCircuit copy(*sub);
    copy.setRotation(Vec3(0, 0, 90));
    EXPECT_FALSE(equalElements(&copy, sub, 0));
    assignElement(sub, &copy);
    EXPECT_TRUE(equalElements(&copy, sub, 0));
    EXPECT_EQ(sub->portCount(), 3);
}

TEST_F(SubCircuitTest, remembered_thickness_and_reset) {
    auto* sub = added<SubCircuit>(manager, ElemType::SUBCIRCUIT);
    const MEnv* env = MEnv::instance();
    // Repeats the rule for the built-in thickness: the setting if it is positive, otherwise the
    // height of the layer stack.
    const double stack = env->getDouble(MEnv::SUBCIRCUIT_THICKNESS) > 0
                             ? env->getDouble(MEnv::SUBCIRCUIT_THICKNESS)
                             : env->getDouble(MEnv::LAYER_DMAX) - env->getDouble(MEnv::LAYER_DMIN);
    EXPECT_DOUBLE_EQ(sub->size().z, stack);
    // After a turn of 90 degrees about x, the y extent of 3 points along z. That extent is what
    // gets remembered, so the next subcircuit is 3 thick and not 20; the comparison allows for
    // rounding in the rotation.
    sub->setSize(Vec3(10, 3, 20));
    sub->setRotation(Vec3(90, 0, 0));
    SubCircuit::rememberDefaults(*sub);
    auto* next = added<SubCircuit>(manager, ElemType::SUBCIRCUIT);
    EXPECT_NEAR(next->size().z, 3.0, 1e-9);
    EXPECT_TRUE(near(next->rotation(), Vec3(90, 0, 0)));
    // The reset forgets the remembered thickness, so the built-in one applies again.
    manager->reset();
    EXPECT_DOUBLE_EQ(added<SubCircuit>(manager, ElemType::SUBCIRCUIT)->size().z, stack);
}

TEST_F(SubCircuitTest, subcircuit_file_keeps_text_when_missing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("amp.sub"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written with CRLF line ends in binary mode, so the file holds exactly these bytes on any
    // platform. The loader is expected to hand back plain newlines.
    file.write(".subckt amp a b\r\nR1 a b 1k\r\n.ends\r\n");
    file.close();
    SubCircuitFile loader;
    ASSERT_TRUE(loader.load(path));
    EXPECT_EQ(loader.text(), QStringLiteral(".subckt amp a b\nR1 a b 1k\n.ends\n"));
    // A failed load returns false and leaves the text of the last good one in place.
    EXPECT_FALSE(loader.load(dir.filePath(QStringLiteral("missing.sub"))));
    EXPECT_EQ(loader.text(), QStringLiteral(".subckt amp a b\nR1 a b 1k\n.ends\n"));
}

TEST_F(SubCircuitTest, macromodel_terminals_card_and_comparison) {
    auto* macro = added<Macromodel>(manager, ElemType::MACROMODEL);
    const int id = macro->id();
    EXPECT_EQ(macro->name(), QStringLiteral("macromodel%1").arg(id));
    EXPECT_DOUBLE_EQ(macro->size().z, 1.0);
    // Setting names also sets the number of terminals: three names make three unconnected
    // terminals, and two names afterwards take one away.
    macro->setTerminalNames(ElemBase::kMechanical,
                            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(macro->terminalCount(ElemBase::kMechanical), 3);
    EXPECT_EQ(macro->terminalNode(ElemBase::kMechanical, 2), -1);
    macro->setTerminalNames(ElemBase::kMechanical, {QStringLiteral("m1"), QStringLiteral("m2")});
    EXPECT_EQ(macro->terminalCount(ElemBase::kMechanical), 2);
    macro->setTerminalNames(ElemBase::kElectrical, {QStringLiteral("e1"), QStringLiteral("e2")});
    // Flat indices run through the mechanical terminals first and then the electrical ones, so
    // with two mechanical terminals index 2 is e1. The node names given to the card follow the
    // same order.
    EXPECT_EQ(macro->terminalNameFlat(2), QStringLiteral("e1"));
    EXPECT_EQ(macro->terminalName(ElemBase::kMechanical, 1), QStringLiteral("m2"));
    macro->setModelName(QStringLiteral("MM1"));
    // There is no line end after .ENDS here; the card has to add one.
    macro->setContent(QStringLiteral(".SUBCKT MM1 1 2 3 4\n.ENDS"));
    const QStringList names = {QStringLiteral("n3"), QStringLiteral("n4"), QStringLiteral("n8"),
                               QStringLiteral("0")};
    EXPECT_TRUE(sameCard(
        macro->netlistText(names, -1, true),
        QStringLiteral("XMACROMODEL%1 n3 n4 n8 0 MM1\n.SUBCKT MM1 1 2 3 4\n.ENDS\n").arg(id)));
    // The last argument of each mode appears on the X line as xi#<number>. The third value has
    // nine significant digits to show that none are rounded away.
    macro->addMode(1, 1e-9, 1e5, 0.01);
    macro->addMode(2, 2e-9, 2e5, 0.02);
    macro->addMode(3, 3e-9, 3e5, 0.000123456789);
    EXPECT_TRUE(sameCard(macro->netlistText(names, -1, true),
                         QStringLiteral("XMACROMODEL%1 n3 n4 n8 0 MM1 xi#1=0.01 xi#2=0.02 "
                                        "xi#3=0.000123456789\n.SUBCKT MM1 1 2 3 4\n.ENDS\n")
                             .arg(id)));
    EXPECT_TRUE(macro->netlistText(names.mid(1), -1, true).isEmpty());

    expectCopiesFaithful(*macro);
    Macromodel copy(*macro);
    // The content does not take part in the comparison, but the mode data does: below, a modal
    // mass of 2.5e-9 instead of 2e-9 in the second mode is enough to make the two differ.
    copy.setContent(QStringLiteral("other"));
    EXPECT_TRUE(equalElements(&copy, macro, 0));
    copy.clearModes();
    copy.addMode(1, 1e-9, 1e5, 0.01);
    copy.addMode(2, 2.5e-9, 2e5, 0.02);
    copy.addMode(3, 3e-9, 3e5, 0.000123456789);
    EXPECT_FALSE(equalElements(&copy, macro, 0));
    assignElement(macro, &copy);
    // mode() counts from 0, so index 1 is the mode added with number 2.
    EXPECT_DOUBLE_EQ(macro->mode(1).modalMass, 2.5e-9);
}

// A macromodel whose card would name no model is refused by name before the simulator sees it.
TEST_F(SubCircuitTest, macromodel_without_a_loaded_file_is_refused_by_name) {
    struct Case {
        const char *file, *model, *content, *message;
    };
    const char* const none = "no macromodel file is chosen";
    const char* const unloaded = "the macromodel file beam.mmacro did not load";
    const char* const subcircuit = ".SUBCKT beam a\n.ENDS\n";
    // The file name is checked first, so a model and content without a file still report that none
    // is chosen. With a file, a missing model name or content of nothing but blanks counts as not
    // loaded.
    const Case cases[] = {
        {"", "", "", none},
        {"", "beam", subcircuit, none},
        {"beam.mmacro", "", "", unloaded},
        {"beam.mmacro", "beam", " \n", unloaded},
        {"beam.mmacro", "", subcircuit, unloaded},
        {"beam.mmacro", "beam", subcircuit, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << "|" << c.model << "|" << c.content);
        Macromodel m(-1, 4);
        m.setFile(QString::fromUtf8(c.file));
        m.setModelName(QString::fromUtf8(c.model));
        m.setContent(QString::fromUtf8(c.content));
        QString message;
        EXPECT_EQ(m.validate(message), c.message == nullptr);
        // A null message marks the one accepted case, which must leave the message empty.
        if (c.message)
            EXPECT_TRUE(message.startsWith(QStringLiteral("macromodel4: ") + c.message))
                << message.toStdString();
        else
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    }
}

// In the netlist a subcircuit that touches nothing is left out, and subcircuits are set apart
// by blank lines.
TEST_F(SubCircuitTest, isolated_subcircuits_are_left_out_but_keep_their_separator) {
    // Each subcircuit is connected as soon as it is parsed, so lonely gets n0 and amp gets n1 and
    // n2.
    auto define = [this](const char* text) {
        auto* sub = added<SubCircuit>(manager, ElemType::SUBCIRCUIT);
        sub->setText(QString::fromLatin1(text));
        sub->parseText();
        connectAll(*sub);
        return sub;
    };
    define(".subckt lonely a\n.ends");
    SubCircuit* used = define(".subckt amp in out\nR1 in out 1k\n.ends");
    auto* cap = added<ElemBase>(manager, ElemType::CAP);
    Node* shared = manager->findNode(used->terminalNodeFlat(1));
    cap->setTerminalNodeFlat(0, shared->id());
    // A connection is recorded on both sides: the capacitor's terminal holds the node id, and the
    // node lists the capacitor. It is this second element on n2 that keeps amp from counting as
    // isolated.
    shared->addConnection(ElemType::CAP, cap->id());
    // The blank line straight after the heading is the separator of the omitted lonely. X1 carries
    // the id of amp, so leaving one out does not renumber the rest.
    EXPECT_EQ(manager->electricSection(true),
              QStringLiteral("**** Electric Elements ****\n\n.subckt amp in out\nR1 in out 1k\n"
                             ".ends\nX1 n1 n2 amp\n\n"));
}

// A macromodel's card names every node of its terminals; its electrical nodes are ports of the
// structure.
TEST_F(SubCircuitTest, macromodel_card_names_its_nodes_and_its_electrical_nodes_are_ports) {
    auto* macro = added<Macromodel>(manager, ElemType::MACROMODEL);
    macro->setTerminalNames(ElemBase::kMechanical, {QStringLiteral("m1")});
    macro->setTerminalNames(ElemBase::kElectrical, {QStringLiteral("e1")});
    macro->setModelName(QStringLiteral("MM1"));
    macro->setContent(QStringLiteral(".SUBCKT MM1 1 2\n.ENDS"));
    connectAll(*macro);
    QStringList ports;
    EXPECT_EQ(manager->electromechanicalSection(ports, false),
              QStringLiteral("**** Electromechanical Elements ****\n"
                             "XMACROMODEL0 n0 n1 MM1\n.SUBCKT MM1 1 2\n.ENDS\n\n"));
    // The mechanical node n0 appears in the card but is not reported as a port.
    EXPECT_EQ(ports, QStringList{QStringLiteral("n1")});
}

TEST_F(SubCircuitTest, macromodel_terminal_layout_and_remembered_thickness) {
    Macromodel macro(-1, 1);
    // The mechanical terminals go on side 0 and the electrical ones on side 2, spaced as for
    // subcircuits: two on a length of 100 leave (100 - 20) / 3 per gap, so the first is at -50 +
    // 80 / 3.
    macro.setSides(0, 2);
    macro.setSize(Vec3(100, 60, 1));
    macro.setTerminalNames(ElemBase::kMechanical, {QStringLiteral("m")});
    macro.setTerminalNames(ElemBase::kElectrical, {QStringLiteral("e1"), QStringLiteral("e2")});
    EXPECT_TRUE(near(macro.terminalPos(ElemBase::kMechanical, 0), Vec3(-5, 30, 0)));
    EXPECT_TRUE(near(macro.terminalPos(ElemBase::kElectrical, 0), Vec3(-50 + 80.0 / 3, -30, 0)));

    auto* flat = added<Macromodel>(manager, ElemType::MACROMODEL);
    // The box has no height, so the element keeps its thickness of 1.
    flat->setFromBox(Vec3(0, 0, 0), Vec3(50, 50, 0), 0);
    EXPECT_DOUBLE_EQ(flat->size().z, 1.0);
    flat->setSize(Vec3(50, 50, 4));
    Macromodel::rememberDefaults(*flat);
    EXPECT_DOUBLE_EQ(added<Macromodel>(manager, ElemType::MACROMODEL)->size().z, 4.0);
    // Puts the remembered thickness back to 1, which other tests expect of a new macromodel.
    flat->setSize(Vec3(50, 50, 1));
    Macromodel::rememberDefaults(*flat);
}

} // namespace
