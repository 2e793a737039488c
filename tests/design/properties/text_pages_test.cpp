/*
 * Tests the macromodel and subcircuit dialogs, whose contents come from text files. A test writes
 * a file into a temporary folder, hands its path to the recording host, and calls OnLoad(), which
 * fills the page but not the element. Apply then writes the element, and for macromodels
 * host.changeCalls tells whether a change was really made. The rules checked are that a failed
 * load alters nothing on the page or in the element, and that a new subcircuit text counts as a
 * change even if file and model name stay the same.
 */
#include "properties_fixture.h"

#include "design/elements/macromodel.h"
#include "design/elements/subcircuit.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_text_pages.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

class TextPageTest : public PropertyTest {
protected:
    // The file is closed when the QFile goes out of scope, so its text is on disk before a page
    // reads it. An existing file of that name is overwritten, which the reload test relies on.
    // Without the Text flag the bytes are written as given, so "\r\n" stays as it is.
    QString write(const QString& name, const QByteArray& text) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // A macromodel of the document, with the dialog set on it.
    Macromodel* macromodelIn(DlgMacromodelProperty& dialog) {
        auto* macro = static_cast<Macromodel*>(add(10));
        macro->setSize(Vec3(10, 10, 1));
        dialog.setTarget(document.get(), macro);
        return macro;
    }
    void loadAndApply(DlgMacromodelProperty& dialog, const QString& file) {
        // Must be set before OnLoad(), because the host returns it as the user's choice of file.
        host.nextFile = file;
        dialog.parametersPage()->OnLoad();
        dialog.OnClickedApply();
    }
    QTemporaryDir folder;
};

TEST_F(TextPageTest, macromodel_file_loads_name_nodes_modes_and_subcircuit) {
    DlgMacromodelProperty dialog;
    Macromodel* macro = macromodelIn(dialog);
    TabMacromodelProperty* page = dialog.parametersPage();
    const QString path = write("good.mmacro",
                               "* comment\n\n$$MMACRO\nNAME,resonator\nMNODE,m1,m2\nMNODE,m3\n"
                               "ENODE,e1\nMODE,1,2.5e-9,1.2e5,0.01\nMODE,2,1e-9,3e5\n"
                               ".SUBCKT resonator m1 m2 m3 e1\n  * inside  \nR1 e1 0 1\n.ENDS\n");
    host.nextFile = path;
    page->OnLoad();
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    EXPECT_EQ(page->ui().editName->text(), "resonator");
    // Names add up over several MNODE lines: m1 and m2 come from the first and m3 from the second.
    EXPECT_EQ(page->mechanicalNodeNames(), (QStringList{"m1", "m2", "m3"}));
    EXPECT_EQ(page->electricalNodeNames(), QStringList{"e1"});
    QTableWidget* table = page->ui().tableWidget;
    // The file has two MODE lines, but the second gives no damping ratio and gets no row.
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), "2.5e-9");
    // The loaded number can't be edited in the table, but the damping ratio in column 3 can.
    EXPECT_EQ(table->item(0, 1)->flags(), Qt::ItemIsEnabled);
    EXPECT_TRUE(table->item(0, 3)->flags() & Qt::ItemIsEditable);
    // The comment line of the file loses its outer blanks, while the header lines before .SUBCKT
    // are not part of the text.
    EXPECT_EQ(dialog.detailEdit()->toPlainText(),
              ".SUBCKT resonator m1 m2 m3 e1\n* inside\nR1 e1 0 1\n.ENDS\n");

    struct Case {
        QString ratio, message;
    } cases[] = {{"-0.1", "Input non-negative value."}, {"$zeta", "Invalid value."},
                 {"", "Input a value."}, {"0", ""}};
    // A damping ratio of 0 is allowed. The text stays in the cell after a case, so the valid 0.02
    // is typed in before Apply.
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
    // Domain 1 has three terminals, as many as there are mechanical node names m1, m2 and m3.
    EXPECT_EQ(macro->terminalCount(1), 3);
    EXPECT_TRUE(macro->content().startsWith(".SUBCKT resonator"));
}

// A file that does not load leaves the page, and so the element on OK, with the file it had and
// all that came from that file; the message says why.
TEST_F(TextPageTest, macromodel_files_that_do_not_load_leave_the_element_as_it_was) {
    DlgMacromodelProperty dialog;
    Macromodel* macro = macromodelIn(dialog);
    TabMacromodelProperty* page = dialog.parametersPage();
    const QString good = write("good.mmacro", "$$MMACRO\nNAME,resonator\nMNODE,m1\nENODE,e1\n"
                                              "MODE,1,2.5e-9,1.2e5,0.01\n"
                                              ".SUBCKT resonator m1 e1\nR1 e1 0 1\n.ENDS\n");
    loadAndApply(dialog, good);
    ASSERT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
    ASSERT_EQ(macro->file(), good);
    // A copy taken after the good file was applied. The element is compared with it after each
    // failed load.
    const std::unique_ptr<ElemBase> loaded(macro->clone());
    const int changes = host.changeCalls;

    // A folder with the name of a model file exists but can't be opened as a file, which is
    // another failure than a missing path.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.mmacro"));
    const QString missing = folder.filePath("missing.mmacro");
    const QString directory = folder.filePath("folder.mmacro");
    // The first text has no .ENDS line and the second has no NAME line. Both start with the right
    // header, so they get past the format check and fail later as incomplete.
    const QString incomplete = write("incomplete.mmacro", "$$MMACRO\nNAME,x\n.subckt x a\n");
    const QString unnamed = write("unnamed.mmacro", "$$MMACRO\nMNODE,a\n.SUBCKT x a\n.ENDS\n");
    // The system's own error text goes into the expected message, so the test does not depend on
    // how a platform words it.
    QFile opened(directory);
    ASSERT_FALSE(opened.open(QIODevice::ReadOnly | QIODevice::Text));
    struct Case {
        QString path, message;
    } cases[] = {
        {missing, "failed to open " + missing + "\nNo such file or directory"},
        {directory, "failed to open " + directory + "\n" + opened.errorString()},
        {write("lower.mmacro", "$$mmacro\n.SUBCKT x\n"), "This file does not have MMACRO format."},
        {incomplete, "failed to load " + incomplete + " completely."},
        {unnamed, "failed to load " + unnamed + " completely."},
    };
    // The cases share one dialog, so a failed load that damaged the page would also show up in the
    // cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        host.boxes.clear();
        host.nextFile = c.path;
        page->OnLoad();
        EXPECT_EQ(host.boxes, QStringList{"Load Error: " + c.message});
        // The page shows the path with native separators, while the element keeps it as it was
        // given, so the two are compared in different forms.
        EXPECT_EQ(page->ui().editFile->text(), QDir::toNativeSeparators(good));
        EXPECT_EQ(page->ui().editName->text(), "resonator");
        EXPECT_EQ(page->ui().tableWidget->rowCount(), 1);
        EXPECT_EQ(page->mechanicalNodeNames(), QStringList{"m1"});
        EXPECT_EQ(page->electricalNodeNames(), QStringList{"e1"});
        EXPECT_EQ(dialog.detailEdit()->toPlainText(), macro->content());
        // The page still equals the element after the failed load, so Apply finds nothing to
        // change and the count stays the same.
        dialog.OnClickedApply();
        EXPECT_EQ(host.changeCalls, changes) << "the element was changed";
        // The comparison of the elements is followed by one of what came from the file, so that a
        // change in either is noticed.
        EXPECT_TRUE(equalElements(macro, loaded.get(), 0));
        EXPECT_TRUE(macro->sameFileContent(static_cast<const Macromodel&>(*loaded)));
    }
}

// The same file and model name with another subcircuit, loaded again or edited in "Detail", is
// a change that OK makes.
TEST_F(TextPageTest, a_changed_subcircuit_under_the_same_file_and_name_is_applied) {
    DlgMacromodelProperty dialog;
    Macromodel* macro = macromodelIn(dialog);
    // The header is the same in each version of the file, so name, node and mode agree and the
    // subcircuit text is the sole difference.
    const QByteArray head = "$$MMACRO\nNAME,resonator\nMNODE,m1\nMODE,1,2.5e-9,1.2e5,0.01\n";
    const QString path =
        write("resonator.mmacro", head + ".SUBCKT resonator m1\nR1 m1 0 1\n.ENDS\n");
    loadAndApply(dialog, path);
    ASSERT_EQ(macro->content(), ".SUBCKT resonator m1\nR1 m1 0 1\n.ENDS\n");

    struct Case {
        const char* how;
        bool reload; // else typed into "Detail"
        QString content;
    } cases[] = {{"loaded again", true, ".SUBCKT resonator m1\nR1 m1 0 2\n.ENDS\n"},
                 {"typed", false, ".SUBCKT resonator m1\nR1 m1 0 3\n.ENDS\n"}};
    // The cases build on each other: the resistor value goes from 1 to 2 by reloading and then
    // from 2 to 3 by typing. Each text differs from the one before, so each Apply has to make
    // exactly one change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int changes = host.changeCalls;
        if (c.reload) {
            loadAndApply(dialog, write("resonator.mmacro", head + c.content.toUtf8()));
        } else {
            dialog.detailEdit()->setPlainText(c.content);
            dialog.OnClickedApply();
        }
        EXPECT_EQ(host.changeCalls, changes + 1);
        EXPECT_EQ(macro->content(), c.content);
        // Typing into "Detail" changes the content but keeps the link to the file it came from.
        EXPECT_EQ(macro->file(), path);
    }
    EXPECT_TRUE(host.boxes.isEmpty()) << host.boxes.join("|").toStdString();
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
    // Text that is easy to recognise, to show that a failed load does not clear or replace what
    // the user had.
    page->ui().editContent->setPlainText("kept");
    page->OnLoad();
    EXPECT_EQ(host.boxes.last(), "Load Error: failed to load this file: " + host.nextFile);
    EXPECT_EQ(page->ui().editContent->toPlainText(), "kept");

    // Written with "\r\n" on purpose: after load and Apply the element's text must have plain "\n"
    // line ends.
    host.nextFile = write("amp.net", ".subckt amp in out\r\nR1 in out 1k\r\n.ends\r\n");
    page->OnLoad();
    dialog.OnClickedApply();
    EXPECT_FALSE(subcircuit->text().contains('\r'));
    EXPECT_TRUE(subcircuit->text().startsWith(".subckt amp in out\nR1"));
    // The count comes from the .subckt line: the first word after the keyword is the name amp, and
    // the remaining in and out are the 2 ports.
    EXPECT_EQ(subcircuit->portCount(), 2);
}
