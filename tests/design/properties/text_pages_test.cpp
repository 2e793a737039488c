#include "properties_fixture.h"

#include "design/elements/macromodel.h"
#include "design/elements/subcircuit.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_text_pages.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

class TextPageTest : public PropertyTest {
protected:
    QString write(const QString& name, const QByteArray& text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(TextPageTest, macromodel_file_loads_name_nodes_modes_and_subcircuit) {
    auto* macro = static_cast<Macromodel*>(add(10));
    macro->setSize(Vec3(10, 10, 1));
    DlgMacromodelProperty dialog;
    dialog.setTarget(document.get(), macro);
    TabMacromodelProperty* page = dialog.parametersPage();
    const QString path = write("good.mmacro",
                               "* comment\n\n$$MMACRO\nNAME,resonator\nMNODE,m1,m2\nMNODE,m3\n"
                               "ENODE,e1\nMODE,1,2.5e-9,1.2e5,0.01\nMODE,2,1e-9,3e5\n"
                               ".SUBCKT resonator m1 m2 m3 e1\n  * inside  \nR1 e1 0 1\n.ENDS\n");
    host.nextFile = path;
    page->OnLoad();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(page->ui().editName->text(), "resonator");
    EXPECT_EQ(page->mechanicalNodeNames(), (QStringList{"m1", "m2", "m3"}));
    EXPECT_EQ(page->electricalNodeNames(), QStringList{"e1"});
    QTableWidget* table = page->ui().tableWidget;
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), "2.5e-9");
    EXPECT_EQ(table->item(0, 1)->flags(), Qt::ItemIsEnabled);
    EXPECT_TRUE(table->item(0, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(dialog.detailEdit()->toPlainText(),
              ".SUBCKT resonator m1 m2 m3 e1\n* inside\nR1 e1 0 1\n.ENDS\n");

    struct Case {
        QString ratio, message;
    } cases[] = {{"-0.1", "Input non-negative value."}, {"$zeta", "Invalid value."},
                 {"", "Input a value."}, {"0", ""}};
    for (const Case& c : cases) {
        table->item(0, 3)->setText(c.ratio);
        QString message;
        EXPECT_EQ(dialog.validate(message), c.message.isEmpty()) << c.ratio.toStdString();
        EXPECT_EQ(message, c.message);
    }
    table->item(0, 3)->setText("0.02");
    dialog.OnClickedApply();
    EXPECT_EQ(macro->modelName(), "resonator");
    ASSERT_EQ(macro->modeCount(), 1);
    EXPECT_EQ(macro->mode(0).dampingRatio, 0.02);
    EXPECT_EQ(macro->terminalCount(1), 3);
    EXPECT_TRUE(macro->content().startsWith(".SUBCKT resonator"));
}

TEST_F(TextPageTest, macromodel_files_that_do_not_load) {
    TabMacromodelProperty page;
    QTextEdit detail;
    page.setDetailEdit(&detail);
    QString message;
    EXPECT_FALSE(page.loadFile(write("lower.mmacro", "$$mmacro\n.SUBCKT x\n"), message));
    EXPECT_EQ(message, "This file does not have MMACRO format.");
    const QString incomplete = write("incomplete.mmacro", "$$MMACRO\nNAME,x\n.subckt x a\n");
    EXPECT_FALSE(page.loadFile(incomplete, message));
    EXPECT_EQ(message, QString("failed to load %1 completely.").arg(incomplete));
    const QString missing = folder.filePath("missing.mmacro");
    EXPECT_FALSE(page.loadFile(missing, message));
    EXPECT_EQ(message, QString("failed to open %1").arg(missing));
}

TEST_F(TextPageTest, subcircuit_text_is_checked_loaded_and_parsed_on_apply) {
    auto* subcircuit = static_cast<SubCircuit*>(add(16));
    subcircuit->setSize(Vec3(10, 10, 1));
    DlgSubcircuitProperty dialog;
    dialog.setTarget(document.get(), subcircuit);
    TabSubcircuitProperty* page = dialog.contentPage();
    page->ui().editContent->setPlainText("");
    QString message;
    EXPECT_FALSE(dialog.validate(message));
    EXPECT_EQ(message, "Subcircuit is empty.");

    host.nextFile = folder.filePath("missing.net");
    page->ui().editContent->setPlainText("kept");
    page->OnLoad();
    EXPECT_EQ(host.boxes.last(), "Load Error: failed to load this file: " + host.nextFile);
    EXPECT_EQ(page->ui().editContent->toPlainText(), "kept");

    host.nextFile = write("amp.net", ".subckt amp in out\r\nR1 in out 1k\r\n.ends\r\n");
    page->OnLoad();
    dialog.OnClickedApply();
    EXPECT_FALSE(subcircuit->text().contains('\r'));
    EXPECT_TRUE(subcircuit->text().startsWith(".subckt amp in out\nR1"));
    EXPECT_EQ(subcircuit->portCount(), 2);
}
