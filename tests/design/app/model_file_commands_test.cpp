/*
 * Drives the window's New, Open, Save, Save As and Export commands and checks what they leave on
 * disk, in the model, in the title and in the status bar. The dialogs are answered by the
 * prompter: a test queues file names and button answers before it calls a command, then reads the
 * recorded boxes, captions and proposed names. Many checks compare the bytes of a file before and
 * after a refused or failed command. The modified flag, the model path and the global parameters
 * are shared state, so the order of the commands within a test matters.
 */
#include "app_fixture.h"
#include "support/write_failures.h"

#include "design/app/docks.h"
#include "design/model/elem_base.h"
#include "design/model/gvar_manager.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>

namespace {

// Reads the children of one top-level row of the tree, in the order shown. The row must exist; in
// these tests row 0 holds the forces and row 2 the accelerations.
QStringList rowsUnder(const ModelTreeWidget& tree, int root) {
    QStringList rows;
    const QStandardItem* item = tree.model()->item(root);
    for (int i = 0; i < item->rowCount(); ++i) rows.append(item->child(i)->text());
    return rows;
}

} // namespace

class ModelFileCommandsTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
    }

    // Two forces (ids 1 and 3), an acceleration, an anchor and a global parameter.
    void buildModel() {
        // The ids 1 and 3 leave a gap on purpose of the checks: a load that numbered the forces
        // afresh would give 1 and 2 and be noticed.
        ElemManager* m = manager();
        m->addAnchor();
        m->addForce(1);
        m->addForce(3);
        m->addAccel(1);
        QString error;
        ASSERT_NE(GVarManager::instance()->add(QStringLiteral("w"), QStringLiteral("4"), error),
                  nullptr);
        // The flag is set by hand so that the commands see unsaved changes whatever the calls
        // above did to it.
        m->setModified(true);
    }
};

// A full round trip: save under a new name, empty the window, open the file again, then save once
// more to the same name.
TEST_F(ModelFileCommandsTest, save_as_and_open_bring_the_model_back_through_the_window) {
    buildModel();
    const QString file = path("model.net");
    prompter.files = {file};
    frame()->OnFSaveAs();
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(frame()->modelPath(), file);
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Orlanthe(Velmora) - ") + file);
    EXPECT_FALSE(manager()->isModified());
    EXPECT_EQ(frame()->statusText(0), QStringLiteral("save as ") + file);
    // The proposal of an unnamed model is temp.net in the data folder.
    EXPECT_EQ(prompter.starts.value(0), path("temp.net"));

    // The save has just cleared the modified flag, so New goes ahead with no answer queued. The
    // checks after it prove that the model, the parameters and the tree are empty, so what Open
    // shows later can only come from the file.
    frame()->OnFNew();
    EXPECT_TRUE(frame()->modelPath().isEmpty());
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 0);
    EXPECT_EQ(GVarManager::instance()->count(), 0);
    EXPECT_TRUE(rowsUnder(*frame()->loadTree(), 0).isEmpty());

    prompter.files = {file};
    frame()->OnFOpen();
    EXPECT_EQ(frame()->modelPath(), file);
    EXPECT_EQ(manager()->elementCount(ElemType::ANCHOR), 1);
    EXPECT_NE(manager()->findForce(1), nullptr);
    EXPECT_NE(manager()->findForce(3), nullptr);
    EXPECT_EQ(manager()->elementCount(ElemType::ACCEL), 1);
    ASSERT_NE(GVarManager::instance()->findByName(QStringLiteral("w")), nullptr);
    EXPECT_EQ(frame()->gVarTable()->rowCount(), 1);
    // The ids come back as they were saved, gap included.
    EXPECT_EQ(rowsUnder(*frame()->loadTree(), 0), (QStringList{"1", "3"}));
    EXPECT_EQ(rowsUnder(*frame()->loadTree(), 2), QStringList{"1"});
    EXPECT_TRUE(boxTitles().isEmpty()) << boxTitles().join(',').toStdString();

    // Save writes to the same name without asking.
    QFile::remove(file);
    // The file is gone and the captions are emptied, so a file that exists afterwards was written
    // by this Save, and a caption would mean that it asked for a name.
    prompter.captions.clear();
    frame()->OnFSave();
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(prompter.captions.isEmpty());
}

TEST_F(ModelFileCommandsTest, close_check_asks_before_a_modified_model_is_replaced) {
    buildModel();
    // Cancel keeps the document; Yes runs Save As, and a Save As that is cancelled cancels the
    // whole command, so the changes are not lost; Yes with a saved model and No go on.
    prompter.answers = {QMessageBox::Cancel};
    frame()->OnFNew();
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 2);
    // No file name is queued, so the Save As that follows Yes is cancelled. The caption checked
    // below shows that its dialog did open.
    prompter.answers = {QMessageBox::Yes};
    frame()->OnFNew();
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 2);
    EXPECT_TRUE(manager()->isModified());
    EXPECT_EQ(prompter.captions.value(0), QStringLiteral("Save Model File"));
    // One question for each of the two commands so far, and no further box for the cancelled Save
    // As.
    ASSERT_EQ(prompter.boxes.size(), 2);
    EXPECT_EQ(prompter.boxes[0].text,
              QStringLiteral("The document has been modified.\nDo you want to save your changes?"));
    // A header and an end line are enough for a valid model without elements, which makes the
    // switch to it visible as a force count of 0.
    writeFile(path("other.net"), "** TYPE=TALV VER=2.0\n** END\n");
    prompter.answers = {QMessageBox::Yes};
    // The names are used in the order of the dialogs: the first goes to the Save As that Yes
    // starts, the second to the Open itself.
    prompter.files = {path("saved.net"), path("other.net")};
    frame()->OnFOpen();
    EXPECT_TRUE(QFileInfo::exists(path("saved.net")));
    EXPECT_EQ(frame()->modelPath(), path("other.net"));
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 0);
    buildModel();
    prompter.answers = {QMessageBox::No};
    frame()->OnFNew();
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 0);
}

TEST_F(ModelFileCommandsTest, open_dispatches_on_the_suffix_ignoring_case) {
    buildModel();
    // The model is written through the manager, not the window, so the window does not know this
    // name until Open sets it.
    ASSERT_TRUE(manager()->saveModel(path("upper.NET")));
    prompter.files = {path("upper.NET")};
    frame()->OnFOpen();
    EXPECT_EQ(frame()->modelPath(), path("upper.NET"));
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 2);

    // A suffix that is not a model's leaves both the open model and its name alone.
    writeFile(path("notes.txt"), "text");
    prompter.files = {path("notes.txt")};
    frame()->OnFOpen();
    EXPECT_EQ(frame()->modelPath(), path("upper.NET"));
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 2);
}

// A large model shows its reading in a progress dialog; Cancel there leaves an empty, unnamed
// model and says so in the status bar.
TEST_F(ModelFileCommandsTest, opening_a_large_model_can_be_cancelled) {
    // The many records make the reading last long enough for the progress dialog to appear and for
    // the timer to find it.
    QByteArray text = "** TYPE=TALV VER=2.0\n** \n** <ElemGroup>\n";
    for (int i = 0; i < 300000; ++i)
        text += QStringLiteral("**   <Anchor id=%1 mcent=\"%2,0,0\" msize=\"20,40,10\"/>\n")
                    .arg(i)
                    .arg(30 * i)
                    .toUtf8();
    text += "** </ElemGroup>\n** END\n";
    writeFile(path("large.net"), text);
    QString label;
    QTimer cancel;
    cancel.setInterval(10);
    // loadModel does not return until it is done, so the click on Cancel has to come from inside
    // it. The timer fires while the progress dialog lets events through, looks for a visible one
    // among the top-level widgets and cancels it.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget);
                progress && progress->isVisible()) {
                // The text is copied before the cancel, while the dialog is still there. If no
                // dialog ever showed, the label stays empty and the check after the load fails.
                label = progress->labelText();
                progress->cancel();
            }
    });
    cancel.start();
    frame()->loadModel(path("large.net"));
    cancel.stop();
    EXPECT_EQ(label, QStringLiteral("Opening the model..."));
    // Anchors read before the cancel are dropped, unlike those of a damaged file, where the
    // readable part stays.
    EXPECT_EQ(manager()->elementCount(ElemType::ANCHOR), 0);
    EXPECT_TRUE(frame()->modelPath().isEmpty());
    EXPECT_EQ(frame()->statusText(0), QStringLiteral("Opening cancelled."));
    EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(ModelFileCommandsTest, a_missing_file_names_an_empty_model_and_a_bad_one_is_refused) {
    // A path with no file behind it is taken as the name of a new model, and no dialog is needed
    // when Save then creates the file.
    frame()->loadModel(path("fresh.net"));
    EXPECT_EQ(frame()->modelPath(), path("fresh.net"));
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Orlanthe(Velmora) - ") + path("fresh.net"));
    frame()->OnFSave();
    EXPECT_TRUE(QFileInfo::exists(path("fresh.net")));

    writeFile(path("bad.net"), "not a model file\n");
    // The window still carries the name fresh.net here, so the empty model path checked below
    // shows that a refused file also clears the earlier name.
    frame()->loadModel(path("bad.net"));
    ASSERT_EQ(boxTitles(), QStringList{QStringLiteral("Load Error")});
    EXPECT_TRUE(prompter.boxes[0].text.endsWith(
        QStringLiteral("Failed to load the file (%1)\n").arg(path("bad.net"))));
    // The refused file is not taken as the name a later Save writes to.
    EXPECT_TRUE(frame()->modelPath().isEmpty());
    EXPECT_EQ(readFile(path("bad.net")), QStringLiteral("not a model file\n"));

    // A record's own message stands on its own line above the note.
    prompter.boxes.clear();
    // The record announces two layers but gives a single width, so the reader has a complaint of
    // its own about this element.
    writeFile(path("layers.net"), "** TYPE=TALV VER=2.0\n"
                                  "** <ElemGroup>\n"
                                  "**   <LBeam id=1 numlayer=2 pwidth=\"4\"/>\n"
                                  "** </ElemGroup>\n"
                                  "** END\n");
    frame()->loadModel(path("layers.net"));
    ASSERT_EQ(boxTitles(), QStringList{QStringLiteral("Load Error")});
    // The expected piece spans the line break: the end of the record's message, then the general
    // note on the next line.
    EXPECT_TRUE(prompter.boxes[0].text.contains(
        QStringLiteral("layers.\nWhat could be read is shown.\n")))
        << prompter.boxes[0].text.toStdString();
}

// A Save As that fails leaves the window named as it was: title, model path and data folder.
TEST_F(ModelFileCommandsTest, a_save_that_cannot_write_says_so_and_keeps_the_model_modified) {
    buildModel();
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("models")));
    const QString first = path("models/model.net");
    prompter.files = {first};
    frame()->OnFSaveAs();
    ASSERT_EQ(frame()->modelPath(), first);
    const QString title = frame()->windowTitle();
    // The successful save cleared the flag. It is set again so that the check below can tell
    // whether the failed save wrongly cleared it.
    manager()->setModified(true);

    // The parent folders do not exist, so the file cannot be created and the system's own reason
    // follows the path in the box.
    prompter.files = {path("no/such/folder/model.net")};
    frame()->OnFSaveAs();
    EXPECT_EQ(boxTitles(), QStringList{QStringLiteral("File Save Error")});
    EXPECT_EQ(prompter.boxes[0].text,
              QStringLiteral("Failed to save the file (%1)\nNo such file or directory")
                  .arg(path("no/such/folder/model.net")));
    EXPECT_TRUE(manager()->isModified());
    EXPECT_EQ(frame()->modelPath(), first);
    EXPECT_EQ(frame()->windowTitle(), title);
    // The data folder followed the first save into models and must not follow the failed one.
    EXPECT_EQ(MEnv::instance()->getString(MEnv::FILE_DATA_DIR), path("models"));
    EXPECT_EQ(frame()->statusText(0), QStringLiteral("save as ") + first);
}

// A full disk and a read-only folder fail alike, and the user is told which it was; the file
// that stood there is kept.
TEST_F(ModelFileCommandsTest, a_failed_save_gives_the_systems_reason_and_keeps_the_old_file) {
    buildModel();
    write_failures::FullDisk full(path("full").toStdString());
    write_failures::ReadOnlyFolder readOnly(path("readonly").toStdString());
    QDir().mkpath(path("full"));
    // The first save goes through while there is still room. It gives the window its name and
    // leaves a file that the later failure could damage.
    const QString onFull = QString::fromStdString(full.folder()) + "/model.net";
    prompter.files = {onFull};
    frame()->OnFSaveAs();
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    const QString before = readFile(onFull);
    // The model now differs from the file, so an unchanged file after the failed save really means
    // that nothing of the new state reached it.
    manager()->addAnchor();
    manager()->setModified(true);
    // The space is taken only around this one save and given back at once. Save uses the known
    // name, so no file dialog takes part.
    full.fill();
    frame()->OnFSave();
    full.release();
    const QString onReadOnly = QString::fromStdString(readOnly.folder()) + "/model.net";
    prompter.files = {onReadOnly};
    frame()->OnFSaveAs();

    ASSERT_EQ(prompter.boxes.size(), 2);
    // Two reasons are accepted for each folder because the system's answer depends on how the
    // failure is brought about: no space or a limit on file size for the first, a read-only file
    // system or missing rights for the second.
    const struct {
        QString file;
        QStringList reasons;
    } expected[] = {{onFull, {"No space left on device", "File too large"}},
                    {onReadOnly, {"Read-only file system", "Permission denied"}}};
    for (int i = 0; i < 2; ++i) {
        const QStringList lines = prompter.boxes[i].text.split(QLatin1Char('\n'));
        // Exactly two lines: the file that failed and the system's reason.
        ASSERT_EQ(lines.size(), 2) << prompter.boxes[i].text.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Failed to save the file (%1)").arg(expected[i].file));
        EXPECT_TRUE(expected[i].reasons.contains(lines[1])) << lines[1].toStdString();
    }
    EXPECT_EQ(readFile(onFull), before);
    EXPECT_TRUE(manager()->isModified());
}

// An export of the mechanical subcircuit that cannot be written says why, as a save does, and
// keeps the old file.
TEST_F(ModelFileCommandsTest, a_failed_subcircuit_export_gives_the_systems_reason) {
    buildModel();
    write_failures::FullDisk full(path("full").toStdString());
    write_failures::ReadOnlyFolder readOnly(path("readonly").toStdString());
    QDir().mkpath(path("full"));
    const QString onFull = QString::fromStdString(full.folder()) + "/sub.msckt";
    const QString onReadOnly = QString::fromStdString(readOnly.folder()) + "/sub.msckt";
    // The old file is written before the disk is filled, so there is something to lose.
    writeFile(onFull, "the old subcircuit\n");
    full.fill();
    prompter.files = {onFull};
    // The target exists, so the export first asks whether to replace it. Yes lets it go on to the
    // write that fails.
    prompter.answers = {QMessageBox::Yes};
    frame()->OnFExport();
    full.release();
    prompter.files = {onReadOnly};
    frame()->OnFExport();
    QStringList failures;
    // The question about replacing is recorded among the boxes as well, so the failures are picked
    // out by their title.
    for (const auto& box : prompter.boxes)
        if (box.title == QStringLiteral("Save Error")) failures.append(box.text);
    ASSERT_EQ(failures.size(), 2) << prompter.boxes.value(0).text.toStdString();
    const struct {
        QString file;
        QStringList reasons;
    } expected[] = {{onFull, {"No space left on device", "File too large"}},
                    {onReadOnly, {"Read-only file system", "Permission denied"}}};
    for (int i = 0; i < 2; ++i) {
        const QStringList lines = failures[i].split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << failures[i].toStdString();
        EXPECT_EQ(lines[0],
                  QStringLiteral("Failed to save the mechanical subcircuit (%1)").arg(expected[i].file));
        EXPECT_TRUE(expected[i].reasons.contains(lines[1])) << lines[1].toStdString();
    }
    EXPECT_EQ(readFile(onFull), QStringLiteral("the old subcircuit\n"));
}

// In the structure mode the save replaces the subcircuit it wrote beside the model without a
// question, also after the model was opened again; one it did not write is asked about, with No
// as the answer Return gives.
TEST_F(ModelFileCommandsTest, a_save_replaces_its_own_subcircuit_and_asks_about_another) {
    // SetUp has already started the program in its normal mode. It is shut down first and started
    // again with -f and a model path, which selects the structure mode.
    app()->shutDown();
    const QString model = path("k.net");
    ASSERT_TRUE(start({QStringLiteral("-f"), model}));
    // The model file does not exist yet; the first save creates both it and the subcircuit beside
    // it.
    manager()->addAnchor();
    frame()->OnFSave();
    ASSERT_TRUE(QFileInfo::exists(path("k.msckt")));
    // The restart drops everything held in memory, so the program has to recognise its own
    // subcircuit from what is on disk.
    app()->shutDown();
    ASSERT_TRUE(start({QStringLiteral("-f"), model}));
    manager()->addAnchor();
    prompter.boxes.clear();
    frame()->OnFSave();
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();

    // The same name now holds text that Korvath did not write, and after another restart the save
    // must treat it as someone else's.
    writeFile(path("k.msckt"), "* someone else's subcircuit\n");
    app()->shutDown();
    ASSERT_TRUE(start({QStringLiteral("-f"), model}));
    manager()->addAnchor();
    prompter.answers = {QMessageBox::No};
    frame()->OnFSave();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].text,
              QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path("k.msckt")));
    EXPECT_EQ(prompter.boxes[0].defaultButton, QMessageBox::No);
    // With No the foreign file keeps its content.
    EXPECT_EQ(readFile(path("k.msckt")), QStringLiteral("* someone else's subcircuit\n"));
}

// A deleted parameter leaves formulas that evaluate to nothing; a save then would write
// coordinates of 0 and a file that does not open. The save is refused with the formulas named,
// and the file on disk still opens to the model as it was saved.
TEST_F(ModelFileCommandsTest, a_save_with_a_formula_of_a_deleted_parameter_is_refused) {
    QString error;
    ASSERT_NE(GVarManager::instance()->add(QStringLiteral("L"), QStringLiteral("200"), error),
              nullptr);
    ElemBase* beam = manager()->addBeam();
    beam->setEndPoints(Vec3(0, 0, 0), Vec3(200, 0, 0));
    // Parameter 3 is the x coordinate of the beam's end point. It now holds the formula L, which
    // evaluates to 200, the same as the number it replaces.
    beam->setParamText(3, QStringLiteral("L"), true);
    manager()->setModified(true);
    const QString model = path("model.net");
    prompter.files = {model};
    frame()->OnFSaveAs();
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    const QString saved = readFile(model);
    // The file keeps the formula itself and not its value; this is what the deleted parameter will
    // break.
    ASSERT_TRUE(saved.contains(QStringLiteral("pposie=\"L,0,0\""))) << saved.toStdString();

    GVarTableWidget* table = frame()->gVarTable();
    // The parameter was added behind the table's back, so the table is refreshed before its row
    // can be selected. L is the only parameter and stands in row 0.
    table->refresh();
    table->selectRow(0);
    prompter.answers = {QMessageBox::Yes};
    table->OnDelete();
    ASSERT_EQ(GVarManager::instance()->findByName(QStringLiteral("L")), nullptr);
    prompter.boxes.clear();
    frame()->OnFSave();
    ASSERT_EQ(boxTitles(), QStringList{QStringLiteral("File Save Error")});
    // The message gives the element, the coordinate, the formula and the missing name, so the user
    // can find the place to mend.
    EXPECT_EQ(prompter.boxes[0].text,
              QStringLiteral("Failed to save the file (%1)\n_Beam0: x coordinate of terminal "
                             "point: the formula L names L, which is no global parameter.\n")
                  .arg(model));
    EXPECT_EQ(readFile(model), saved);
    EXPECT_TRUE(manager()->isModified());

    prompter.boxes.clear();
    // The refused save left the model modified, so Open asks first. No discards the broken state,
    // and the queued name then reads the good file back.
    prompter.answers = {QMessageBox::No};
    prompter.files = {model};
    frame()->OnFOpen();
    ASSERT_EQ(frame()->modelPath(), model) << prompter.boxes.value(0).text.toStdString();
    const ElemBase* back = manager()->findElement(ElemType::BEAM, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->param(3).toString(), QStringLiteral("L"));
    // The value is 200 again because the file also brought back the parameter L, not only the
    // formula that uses it.
    EXPECT_EQ(back->paramValue(3), 200.0);
}

// A status text longer than its field is shown cut in the middle, and whole as the tooltip.
TEST_F(ModelFileCommandsTest, a_long_status_text_is_elided_and_whole_in_its_tooltip) {
    buildModel();
    QString deep = QStringLiteral("models");
    // Twelve nested folders with long names make the status text wider than its field even in a
    // window 1400 pixels wide.
    for (int i = 0; i < 12; ++i)
        deep += QStringLiteral("/another_level_of_folders_%1").arg(i);
    ASSERT_TRUE(QDir(folder.path()).mkpath(deep));
    const QString file = path(deep + "/model.net");
    prompter.files = {file};
    frame()->OnFSaveAs();
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    frame()->resize(1400, 600);
    // The label gets its real width only once the window is shown and the layout events have run,
    // and the cut depends on that width.
    frame()->show();
    QCoreApplication::processEvents();
    const QString whole = QStringLiteral("save as ") + file;
    // The window's own status text stays whole; only the label's display is shortened.
    EXPECT_EQ(frame()->statusText(0), whole);
    QLabel* message = nullptr;
    // The label is found by its tooltip, because its visible text is the cut one and cannot be
    // searched for.
    for (QLabel* label : frame()->statusBar()->findChildren<QLabel*>())
        if (label->toolTip() == whole) message = label;
    ASSERT_NE(message, nullptr) << "the whole text is the tooltip";
    EXPECT_NE(message->text(), whole);
    EXPECT_TRUE(message->text().startsWith(QStringLiteral("save as ")))
        << message->text().toStdString();
    EXPECT_TRUE(message->text().endsWith(QStringLiteral("model.net")))
        << message->text().toStdString();
    // The ellipsis is the single character U+2026, and both ends of the text survive around it:
    // the words at the start and the file name at the end.
    EXPECT_TRUE(message->text().contains(QChar(0x2026)));
    EXPECT_LE(message->fontMetrics().horizontalAdvance(message->text()), message->width());
    frame()->hide();
}

// The folder's name itself contains .net, so only the file's suffix may be exchanged:
// a.net.d/a.net must give a.net.d/a.msckt.
TEST_F(ModelFileCommandsTest, structure_edit_save_writes_the_subcircuit_beside_the_model) {
    app()->shutDown();
    QDir(folder.path()).mkpath(QStringLiteral("a.net.d"));
    const QString model = path("a.net.d/a.net");
    ASSERT_TRUE(start({QStringLiteral("-f"), model}));
    manager()->addAnchor();
    frame()->OnFSave();
    EXPECT_TRUE(QFileInfo::exists(model));
    EXPECT_TRUE(QFileInfo::exists(path("a.net.d/a.msckt")));
    // After both files are written the status names the subcircuit, not the model.
    EXPECT_EQ(frame()->statusText(0), QStringLiteral("save as ") + path("a.net.d/a.msckt"));
}

// An export writes a model file of the same base name beside the subcircuit, here x.net beside
// x.msckt, yet the window does not take that name as its own.
TEST_F(ModelFileCommandsTest, export_as_subcircuit_keeps_the_window_named_as_before) {
    buildModel();
    prompter.files = {path("x.msckt")};
    frame()->OnFExport();
    EXPECT_TRUE(QFileInfo::exists(path("x.msckt")));
    EXPECT_TRUE(QFileInfo::exists(path("x.net")));
    EXPECT_TRUE(frame()->modelPath().isEmpty());
    EXPECT_TRUE(prompter.starts.value(0).endsWith(QDir::toNativeSeparators("/temp.xml")));
}

// A file Korvath names after the one the user chose is not replaced unasked; the kind is the last
// suffix of a name with several dots, and a subcircuit name is one word.
TEST_F(ModelFileCommandsTest, export_asks_before_it_replaces_a_file_of_another_name) {
    buildModel();
    writeFile(path("victim.net"), "unrelated\n");
    // The chosen victim.xml is new, but the export would also write victim.net, which exists. The
    // question is about that second file.
    prompter.files = {path("victim.xml")};
    prompter.answers = {QMessageBox::No};
    frame()->OnFExport();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                          .arg(path("victim.net")));
    EXPECT_EQ(readFile(path("victim.net")), QStringLiteral("unrelated\n"));
    EXPECT_FALSE(QFileInfo::exists(path("victim.xml"))) << "nothing is written when the user says no";

    prompter.boxes.clear();
    // The base name is all before the last dot, so the model goes to my filter.v2.net. Inside the
    // subcircuit the space becomes an underscore and the inner dot stays: my_filter.v2.
    prompter.files = {path("my filter.v2.msckt")};
    frame()->OnFExport();
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path("my filter.v2.net")));
    const QString subcircuit = readFile(path("my filter.v2.msckt"));
    EXPECT_TRUE(subcircuit.contains(QStringLiteral("\n.SUBCKT my_filter.v2\n")))
        << subcircuit.toStdString();
    EXPECT_TRUE(subcircuit.contains(QStringLiteral("\n.ENDS my_filter.v2\n")));
}

// Only the kinds the export can write are taken; any other name writes nothing at all.
TEST_F(ModelFileCommandsTest, an_export_of_an_unknown_kind_is_refused) {
    buildModel();
    // One name has an unknown suffix and the other has none. Both would lead to foo.net, so one
    // check on that name covers the model file in either case.
    for (const char* name : {"foo.txt", "foo"}) {
        SCOPED_TRACE(name);
        prompter.boxes.clear();
        prompter.files = {path(name)};
        frame()->OnFExport();
        ASSERT_EQ(boxTitles(), QStringList{QStringLiteral("Error")});
        EXPECT_EQ(prompter.boxes[0].text,
                  QStringLiteral("Failed to export the file (%1)\nPlease choose a file name ending "
                                 "in .xml, .tlc or .msckt.")
                      .arg(path(name)));
        EXPECT_FALSE(QFileInfo::exists(path(name)));
        EXPECT_FALSE(QFileInfo::exists(path("foo.net")));
        // The status bar must not report a file that was never written.
        EXPECT_TRUE(frame()->statusText(0).isEmpty());
    }
    // The kind is read regardless of case.
    prompter.boxes.clear();
    prompter.files = {path("upper.MSCKT")};
    frame()->OnFExport();
    EXPECT_TRUE(prompter.boxes.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path("upper.MSCKT")));
    EXPECT_TRUE(QFileInfo::exists(path("upper.net")));
}

// The small model has nothing that the layout export can turn into a figure. The conversion fails
// before anything is written, so neither the layout nor the model file beside it appears.
TEST_F(ModelFileCommandsTest, an_export_without_figures_is_refused) {
    buildModel();
    prompter.files = {path("empty.xml")};
    frame()->OnFExport();
    ASSERT_EQ(boxTitles(), QStringList{QStringLiteral("Error")});
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(QStringLiteral("Failed to convert to a layout")));
    EXPECT_FALSE(QFileInfo::exists(path("empty.xml")));
    EXPECT_FALSE(QFileInfo::exists(path("empty.net")));
    EXPECT_TRUE(frame()->statusText(0).isEmpty());
}

// A model file cut short opens with what could be read and a message with the line; the window
// stays unnamed, and the file is written over only when the user confirms it.
TEST_F(ModelFileCommandsTest, a_damaged_file_is_shown_and_not_written_over_unasked) {
    buildModel();
    ASSERT_TRUE(manager()->saveModel(path("model.net")));
    QString text = readFile(path("model.net"));
    // The cut falls 20 characters after the start of the second force's record, in the middle of
    // it. The anchor and force 1 stand before that point and stay readable.
    const qsizetype cut = text.indexOf(QStringLiteral("<Force id=3"));
    ASSERT_GT(cut, 0);
    text.truncate(cut + 20);
    writeFile(path("model.net"), text.toUtf8());

    frame()->loadModel(path("model.net"));
    ASSERT_EQ(boxTitles(), QStringList{QStringLiteral("Load Error")});
    EXPECT_TRUE(prompter.boxes[0].text.contains(QStringLiteral("the record <Force> is cut off")));
    // The text opens with the position of the damage in the file.
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(QStringLiteral("L.")));
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 1) << "what came before the cut is shown";
    EXPECT_TRUE(frame()->modelPath().isEmpty());

    prompter.boxes.clear();
    prompter.files = {path("model.net")};
    prompter.answers = {QMessageBox::No};
    // The window has no name after the damaged load, so Save asks for one. Choosing the damaged
    // file brings up a warning, and No leaves it alone.
    frame()->OnFSave();
    ASSERT_EQ(prompter.boxes.size(), 1);
    EXPECT_TRUE(prompter.boxes[0].text.startsWith(
        QStringLiteral("%1 could not be read completely.").arg(path("model.net"))));
    EXPECT_EQ(readFile(path("model.net")), text) << "the original stays as it was";

    // The same choice with Yes replaces the file by a complete one, shown by its end line, and
    // only now does the window take the name.
    prompter.files = {path("model.net")};
    prompter.answers = {QMessageBox::Yes};
    frame()->OnFSave();
    EXPECT_TRUE(readFile(path("model.net")).contains(QStringLiteral("** END")));
    EXPECT_EQ(frame()->modelPath(), path("model.net"));
}

// A material the database lacks keeps its name through open and save; the layer is marked, the
// user is told, and the network check stops the run until a material is chosen.
TEST_F(ModelFileCommandsTest, a_missing_material_keeps_its_name_and_is_reported) {
    // Two unknown materials, one on a layer and one on a beam, check both ways a name can be lost.
    // The layer's thickness is a formula on a parameter defined in the same file.
    writeFile(path("rare.net"),
              "** TYPE=TALV VER=2.0\n"
              "** <GVarGroup>\n"
              "**   <GVar name=\"$$T_film$$\" val=2/>\n"
              "** </GVarGroup>\n"
              "** <LayerGroup>\n"
              "**   <Layer id=0 name=\"film\" mat=\"Unobtainium\" mthick=2 pthick=\"$$T_film$$\"/>\n"
              "** </LayerGroup>\n"
              "** <ElemGroup>\n"
              "**   <Beam id=0 pwidth=\"4\" pthick=\"2\" mat=\"Adamantium\" pposis=\"0,0,0\" "
              "pposie=\"100,0,0\"/>\n"
              "** </ElemGroup>\n"
              "** END\n");
    frame()->loadModel(path("rare.net"));
    // One warning covers both materials rather than one box for each.
    ASSERT_EQ(boxTitles(), QStringList{QStringLiteral("Warning")});
    EXPECT_TRUE(prompter.boxes[0].text.contains(QStringLiteral("Unobtainium")));
    EXPECT_TRUE(prompter.boxes[0].text.contains(QStringLiteral("Adamantium")));
    const QTableWidgetItem* layerName = frame()->layerTable()->item(0, 0);
    ASSERT_NE(layerName, nullptr);
    EXPECT_TRUE(layerName->toolTip().contains(QStringLiteral("Unobtainium")));
    QString message;
    // The result 1 stops a run, and the message names the material of the beam that causes it.
    EXPECT_EQ(manager()->checkNetwork(message), 1);
    EXPECT_TRUE(message.contains(QStringLiteral("Adamantium"))) << message.toStdString();

    // Unlike a damaged file, this one keeps its name in the window, so Save writes straight back
    // to rare.net.
    frame()->OnFSave();
    const QString saved = readFile(path("rare.net"));
    EXPECT_TRUE(saved.contains(QStringLiteral("mat=\"Unobtainium\""))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("mat=\"Adamantium\"")));
    // No other material may be put in place of the unknown ones on the way through load and save.
    EXPECT_FALSE(saved.contains(QStringLiteral("PolySi")));
}
