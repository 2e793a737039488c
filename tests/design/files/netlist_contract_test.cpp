// Korvath's netlist and tarnsim's deck reader agree on every card: the netlist of a model with
// every element kind goes through the built simulator without a complaint about a card.

#include "model_file_fixture.h"

#include "design/every_kind_model.h"

#include <QProcess>

#include <map>
#include <vector>

namespace {

using NetlistContract = ModelFileTest;

TEST_F(NetlistContract, every_card_of_every_element_kind_reads_in_tarnsim_without_a_complaint) {
    MaterialDatabase* db = MaterialDatabase::instance();
    buildEveryKindModel(manager, {db->solidIdByName(QStringLiteral("Si")),
                                  db->solidIdByName(QStringLiteral("Au"))});
    // A subcircuit that touches nothing is left out of the netlist: its input goes on the
    // resistor's far node.
    ElemBase* sub = manager->findElement(ElemType::SUBCIRCUIT, 0);
    ElemBase* res = manager->findElement(ElemType::RES, 0);
    ASSERT_TRUE(sub && res);
    manager->findNode(sub->terminalNodeFlat(0))->removeConnection(ElemType::SUBCIRCUIT, sub->id());
    sub->setTerminalNodeFlat(0, res->terminalNodeFlat(1));
    manager->findNode(res->terminalNodeFlat(1))->addConnection(ElemType::SUBCIRCUIT, sub->id());
    manager->setNetlistEdited(false);
    manager->buildNetlist();
    ASSERT_TRUE(manager->writeNetlistFile(path("every_kind.net")));

    // The cards of each kind are there (anchors, frames, grounds and wires write none of their
    // own); a registered kind missing from the table fails until its cards are added.
    const std::map<int, std::vector<const char*>> cards = {
        {ElemType::ANCHOR, {}},
        {ElemType::BEAM, {"_Beam0 "}},
        {ElemType::RECT_RPLATE, {"_RPlate0 "}},
        {ElemType::EPLATE, {"_EPlate0 "}},
        {ElemType::GAP, {"_Gap0 ", "_Gap1 "}},
        {ElemType::FORCE, {"_Force0 "}},
        {ElemType::COMB, {"_Comb0 "}},
        {ElemType::PRESSURE, {"_VPressure0 "}},
        {ElemType::LBEAM, {"_LBeam0 "}},
        {ElemType::MACROMODEL, {"XMACROMODEL0 ", ".SUBCKT MM1 "}},
        {ElemType::CIRC_RPLATE, {"_RPlate2 "}},
        {ElemType::RECT_FRAME, {}},
        {ElemType::CIRC_FRAME, {}},
        {ElemType::ACCEL, {"_IAcceleration0 "}},
        {ElemType::PRESISTOR, {"_PRes0 "}},
        {ElemType::SUBCIRCUIT, {"X0 ", ".subckt amp "}},
        {ElemType::GND, {}},
        {ElemType::CAP, {"C0 "}},
        {ElemType::RES, {"R0 "}},
        {ElemType::VSRC, {"B0 "}},
        {ElemType::WIRE, {}},
    };
    for (const ElementKind* kind : elementKinds())
        EXPECT_TRUE(cards.count(kind->type))
            << elemTypeName(kind->type).toStdString() << " (" << kind->type
            << ") is not in the table of cards: add the cards its element writes";
    const QString deck = manager->netlistText();
    for (const auto& [type, kindCards] : cards)
        for (const char* card : kindCards)
            EXPECT_TRUE(deck.contains(QLatin1Char('\n') + QLatin1String(card))) << card;

    QProcess tarnsim;
    tarnsim.start(QStringLiteral(TARNSIM_PROGRAM), {QStringLiteral("-b"), path("every_kind.net"),
                                                    QStringLiteral("-e"), path("every_kind.log")});
    ASSERT_TRUE(tarnsim.waitForFinished(60000));
    ASSERT_EQ(tarnsim.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(QString::fromLocal8Bit(tarnsim.readAllStandardOutput()).contains("Circuit: * "))
        << "the deck was read";
    // The deck has no analysis: the one note that no simulation runs is all tarnsim may say.
    const QStringList lines = readFile(path("every_kind.log")).split('\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty()) << "the error log was written";
    QStringList complaints;
    for (const QString& line : lines)
        if (!line.startsWith(QLatin1String("Note: No "))) complaints << line;
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString() << "\nin\n"
                                      << deck.toStdString();
}

} // namespace
