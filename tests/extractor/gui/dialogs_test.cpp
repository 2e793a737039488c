/*
 * Drives the options, capacitance and new-project dialogs through their widgets and checks the
 * messages, stored settings and folders that result. Each test works below the fixture's root
 * folder, and those that need settings call writeSettings() before they build a dialog or window.
 * Nobody answers a prompt here: a test queues its replies or dialog handlers in prompts before the
 * call that asks for them, then reads the text shown with prompts.lastText(). Input is refused
 * first and accepted afterwards on the same object, which also shows that a refusal leaves it
 * usable.
 */
#include "gui_fixture.h"

#include "extractor/gui/dlg_cap_res.h"
#include "extractor/gui/dlg_new.h"
#include "extractor/gui/dlg_options.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace dravik_test {
namespace {

using Dialogs = GuiTest;

TEST_F(Dialogs, options_check_each_entry_and_write_all_of_them_on_ok) {
    writeSettings();
    struct Case {
        int row;
        QString text;
        QString message;
    };
    // Rows index the options table, whose headings take up rows too: row 0 is "Default folder" and
    // its first entry, "Project", is row 1.
    const Case cases[] = {
        {1, "", "Input a value."},
        {1, root + "/missing", "This directory does not exist.\nProject: " + root + "/missing"},
        {2, root + "/missing",
         "This directory does not exist.\nAnalysis data: " + root + "/missing"},
        {5, "0", "Input positive integer."},
        {5, "two", "Invalid value"},
        {8, root + "/none.py",
         "This script does not exist.\nConversion script to DISP format: " + root + "/none.py"},
        // The interpreter is run: a script file is no interpreter.
        {7, DRAVIK_SCRIPTS "/dravik_io.py",
         DRAVIK_SCRIPTS "/dravik_io.py does not run: "},
    };
    dravik::DlgOptions dialog(ini);
    EXPECT_TRUE(dialog.isValid());
    EXPECT_EQ(dialog.table()->rowCount(), 23);
    EXPECT_EQ(dialog.table()->verticalHeaderItem(0)->text(), "Default folder");
    EXPECT_EQ(dialog.table()->verticalHeaderItem(1)->text(), "   Project");
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->text(), "Cancel");
    for (const Case& c : cases) {
        QTableWidgetItem* item = dialog.table()->item(c.row, 0);
        // The good text goes back after each case, so that validate() meets one bad entry at a
        // time. Were row 1 left empty, its message could hide the fault in row 2.
        const QString kept = item->text();
        item->setText(c.text);
        QString message;
        EXPECT_FALSE(dialog.validate(message)) << c.text.toStdString();
        // Only the start is compared, because the interpreter case expects text that ends in an
        // open reason after "does not run: ".
        EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
        EXPECT_EQ(dialog.table()->currentRow(), c.row);
        item->setText(kept);
    }
    // An empty script path is valid, unlike the empty project folder in the first case. Row 8 is
    // stored under /tool/conv2disp and row 5 under /default/eqOrder.
    dialog.table()->item(8, 0)->setText("");
    dialog.table()->item(5, 0)->setText("4");
    dialog.accept();
    EXPECT_TRUE(dialog.isValid());
    EXPECT_EQ(dravik::settings::text(ini, "/tool/conv2disp"), "");
    EXPECT_EQ(dravik::settings::text(ini, "/default/eqOrder"), "4");
}

TEST_F(Dialogs, options_cancelled_leave_new_and_open_as_they_were_and_ok_gates_them) {
    writeSettings();
    // The window is built while the settings are still good, so New starts enabled; the missing
    // folder is put in only afterwards.
    auto window = makeWindow();
    ASSERT_TRUE(window->form().newAct->isEnabled());
    set("/dir/file", root + "/gone");
    // OK refused for the missing folder, then Cancel: the program stays as it was.
    prompts.dialogs.push_back([](QDialog& dialog) {
        // The cast is unchecked, so this handler must be the next in the queue when onOptions()
        // opens its dialog.
        auto& options = static_cast<dravik::DlgOptions&>(dialog);
        options.accept();
        options.reject();
        return options.result();
    });
    window->onOptions();
    EXPECT_EQ(prompts.lastText(), "This directory does not exist.\nProject: " + root + "/gone");
    EXPECT_TRUE(window->form().newAct->isEnabled());
    EXPECT_TRUE(window->form().openAct->isEnabled());
    // Cancel neither repairs nor removes the bad folder: the stored value is still the one set
    // before the dialog opened.
    EXPECT_EQ(dravik::settings::text(ini, "/dir/file"), root + "/gone");
    prompts.dialogs.push_back([&](QDialog& dialog) {
        auto& options = static_cast<dravik::DlgOptions&>(dialog);
        options.table()->item(1, 0)->setText(root + "/projects");
        options.accept();
        return options.result();
    });
    window->onOptions();
    EXPECT_TRUE(window->form().newAct->isEnabled());
    EXPECT_TRUE(window->form().openAct->isEnabled());
    EXPECT_EQ(dravik::settings::text(ini, "/dir/file"), root + "/projects");
}

TEST_F(Dialogs, the_capacitance_dialog_labels_modal_columns_and_conductor_pairs) {
    // The two header lines are read together, column by column: q over 2 gives "q2", and E1 over
    // E3 gives "C(E1-E3)". The note and the blank line add no rows, which leaves two.
    const QString path = writeFile(root + "/c.cap",
                                   "$$CAP\nq,q,E1,E1\n1,2,E2,E3\n* note\n\n"
                                   "0,0,1.5e-13,0\n1e-7,x,1.6e-13,2e-13\n");
    dravik::DlgCapRes dialog;
    QString messages;
    ASSERT_TRUE(dialog.readCapFile(path, messages)) << messages.toStdString();
    QTableWidget* table = dialog.table();
    ASSERT_EQ(table->columnCount(), 4);
    ASSERT_EQ(table->rowCount(), 2);
    QStringList labels;
    for (int column = 0; column < 4; ++column)
        labels << table->horizontalHeaderItem(column)->text();
    EXPECT_EQ(labels, (QStringList{"q1", "q2", "C(E1-E2)", "C(E1-E3)"}));
    EXPECT_EQ(table->item(0, 2)->text(), "1.50000e-13");
    EXPECT_EQ(table->item(0, 3)->text(), "0.00000e+00");
    // The x in the second data line is no number, and it shows as zero instead of failing the
    // read.
    EXPECT_EQ(table->item(1, 1)->text(), "0.00000e+00");
    EXPECT_EQ(dialog.windowTitle(), "Display Capacitance Coefficients");

    // Emptied before each refused read, so that the text found afterwards can only come from that
    // call.
    messages.clear();
    // Here x stands where the header needs a mode number, and no data follows.
    EXPECT_FALSE(dialog.readCapFile(writeFile(root + "/d.cap", "$$CAP\nq,E1\nx,E2\n"), messages));
    EXPECT_FALSE(messages.isEmpty());
    messages.clear();
    EXPECT_FALSE(dialog.readCapFile(QString(), messages));
    EXPECT_FALSE(messages.isEmpty());
}

TEST_F(Dialogs, the_new_project_dialog_refuses_bad_input_and_replaces_an_old_project_on_yes) {
    writeSettings();
    dravik::DlgNew dialog(ini);
    auto& form = dialog.form();
    EXPECT_EQ(form.folderEdit->text(), QDir::toNativeSeparators(root + "/projects"));
    struct Case {
        QString name, folder, message;
    };
    const QString file = writeFile(root + "/plain", "");
    const Case cases[] = {
        {"", root, "Input the project's name."},
        {"p", "", "Select the folder of the project"},
        {"p", root + "/nowhere", "This folder does not exist."},
        {"p", file, "Not a folder."},
    };
    for (const Case& c : cases) {
        form.nameEdit->setText(c.name);
        form.folderEdit->setText(c.folder);
        dialog.accept();
        EXPECT_EQ(prompts.lastText(), c.message);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    // This file marks the old project: whether it is still there tells a kept folder from a
    // replaced one, since projects/p exists in both outcomes.
    const QString old = writeFile(root + "/projects/p/old.txt", "x");
    form.nameEdit->setText("p");
    form.folderEdit->setText(root + "/projects");
    // The answer has to be queued before accept(), which asks the question while it runs.
    prompts.answers.push_back(QMessageBox::No);
    dialog.accept();
    EXPECT_EQ(prompts.lastText(), "The project with the same name exits.\n"
                                  "Do you delete the old project?");
    EXPECT_TRUE(QFileInfo::exists(old));
    prompts.answers.push_back(QMessageBox::Yes);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(old));
    // After Yes the folder is there without its old file, so the dialog itself leaves a folder
    // ready at the path that projectDir() returns.
    EXPECT_TRUE(QFileInfo(root + "/projects/p").isDir());
    EXPECT_EQ(dialog.projectDir(), QDir::toNativeSeparators(root + "/projects/p"));
    EXPECT_TRUE(dialog.solverUsed());
}

} // namespace
} // namespace dravik_test

namespace dravik_test {
namespace {

// At its default size every label of the new-project dialog shows its whole text.
TEST_F(Dialogs, the_new_project_dialog_shows_every_label_whole) {
    writeSettings();
    dravik::DlgNew dialog(ini);
    dialog.show();
    // Label sizes are settled only once the dialog is shown and its pending events are handled;
    // measured earlier, they would not be those of the laid-out dialog.
    QCoreApplication::processEvents();
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
    }
    // These are lower bounds, so a dialog that grows to fit wider text still passes.
    EXPECT_GE(dialog.width(), 434);
    EXPECT_GE(dialog.height(), 161);
}

} // namespace
} // namespace dravik_test
