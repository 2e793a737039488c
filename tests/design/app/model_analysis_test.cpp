/*
 * Runs a small electrical network through the program's own DC sweep and checks the number that
 * arrives in the csv. SetUp puts the simulator into the test folder before the application starts
 * and swaps the graph tool for a command that does nothing, so the test ends at the graph data.
 */
#include "app_fixture.h"

#include "design/analysis/analyze.h"
#include "design/model/elem_base.h"
#include "design/model/node.h"

#include <QAction>
#include <QElapsedTimer>
#include <QProcess>

class ModelAnalysisTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), path("tarnsim")));
        ASSERT_TRUE(start());
        MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, QStringLiteral("true"));
    }

    Node* electricalNode() {
        Node* node = manager()->addNode();
        node->setType(2);
        return node;
    }

    // Element and node each record the other, so both calls are needed for a complete connection.
    void attach(ElemBase* element, int terminal, Node* node) {
        element->setTerminalNodeFlat(terminal, node->id());
        node->addConnection(element->type(), element->id());
    }
};

// A source and a resistor to ground, swept from 0 to 2 V: the whole road from the model to the
// graph data with the settings dialog's own netlist.
TEST_F(ModelAnalysisTest, a_circuit_model_runs_through_tarnsim_into_the_csv) {
    ElemManager* m = manager();
    ElemBase* source = m->addVsrc();
    ElemBase* resistor = m->addRes();
    ElemBase* ground = m->addGnd();
    Node* top = electricalNode();
    Node* bottom = electricalNode();
    attach(source, 0, top);
    attach(source, 1, bottom);
    attach(resistor, 0, top);
    attach(resistor, 1, bottom);
    attach(ground, 0, bottom);
    resistor->setParamText(0, QStringLiteral("2k"), false);
    runDcSweep(source, 0, 2, 1);
    const QString work = MEnv::instance()->getString(MEnv::FILE_TEMP_DIR);
    EXPECT_TRUE(prompter.boxes.isEmpty())
        << prompter.boxes.value(0).text.toStdString() << "\n"
        << readFile(work + "/output.net").toStdString() << readFile(work + "/error.log").toStdString();
    const QString csv = readFile(work + "/output.csv");
    // At the last point 2 V lie across 2k, which gives 1 mA. The sign is negative because the
    // source's current is counted as flowing into its positive terminal.
    EXPECT_TRUE(csv.contains(QStringLiteral("-1.000000000000000e-03"))) << csv.toStdString();
}
