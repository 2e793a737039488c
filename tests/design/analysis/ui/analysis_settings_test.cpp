/*
 * Drives the analysis settings dialog and its four setting pages through their widgets, then
 * compares what reached the document's element manager. The dialog loads a document with
 * setDocument, edits copies of its conditions, and writes them back on Save or Run once the page
 * checks pass. The page tests skip the dialog and go through the same steps by hand: load, change
 * a field, validate, write. Message boxes are modal and block the call that opens them, so the
 * helper that answers them has to be running before that call.
 */
#include "analysis_fixture.h"

#include "design/analysis/ui/dlg_ana.h"

#include "design/analysis/analysis_setup.h"
#include "design/analysis/ui/tab_ana_options.h"
#include "design/analysis/ui/tab_analysis.h"
#include "design/analysis/ui/tab_out_parm.h"
#include "design/analysis/ui/tab_parm_sweep.h"
#include "design/elements/subcircuit.h"
#include "design/elements/vsrc.h"
#include "design/files/model_file_records.h"

#include "design/properties/browser/qt_property.h"
#include "design/properties/browser/qt_tree_property_browser.h"

#include <QTest>
#include <QTextEdit>

namespace {

// Works with the whole dialog on the fixture's first document. Conditions made here are handed to
// appendAnalysis and are not deleted by the tests.
class AnalysisSettings : public AnalysisUiTest {
protected:
    // A transient condition named as given with a valid stop time.
    static AnalyzeTRAN* tran(const QString& name, double stop) {
        // The step of 1e-6 is what gives the lines beginning with .TRAN 1e-06 that the tests below
        // look for.
        auto* made = new AnalyzeTRAN;
        made->setName(name);
        made->setStep(1e-6);
        made->setStopTime(stop);
        return made;
    }

    ElemManager* elems() const { return document->manager(); }
};

// The conditions are saved with the model: a changed one makes the model modified, so that New
// and Exit ask; a run with the conditions as they were leaves an unchanged model unmodified.
TEST_F(AnalysisSettings, a_changed_condition_marks_the_model_modified_and_an_unchanged_one_not) {
    // The program installs the file's records at its start.
    installAnalysisFileRecords();
    // A null entry leaves the field untouched. Typing 10 over the stored 10 must not count as a
    // change, so the values matter and not the fact that somebody typed.
    const struct {
        const char* what;
        const char* points;
        bool save; // the Save button, else Run
        bool modified;
    } cases[] = {
        {"run as it was", nullptr, false, false},
        {"the same number typed again", "10", false, false},
        {"another number of points, run", "20", false, true},
        {"another number of points, saved", "20", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager lives on through the loop, so the condition of the previous case has to go
        // first; otherwise the dialog would open with several.
        elems()->deleteAnalyses();
        auto* ac = new AnalyzeAC;
        ac->setName("sweep");
        ac->setACType(Analyze::DEC);
        ac->setPoints(10);
        ac->setStartFrequency(1);
        ac->setStopFrequency(1e6);
        elems()->appendAnalysis(ac);
        // Filling the document is a change of its own. The flag is cleared here so that what is
        // read below comes from the dialog alone.
        elems()->setModified(false);

        DlgAna dialog;
        dialog.setDocument(document);
        if (c.points) dialog.analysisPage()->form().editAcNPoints->setText(c.points);
        if (c.save)
            dialog.OnSave();
        else
            dialog.form().buttonRun->click();
        // Read before the dialog is closed, so the result belongs to Save or Run and not to the
        // cancel that follows.
        EXPECT_EQ(elems()->isModified(), c.modified);
        dialog.reject();
    }
    // The file records are installed for the whole process, so they are taken out again before the
    // next test.
    setAnalysisFileRecords(nullptr);
}

// The proposed condition lives in the dialog until Save or Run. The second document shows this
// without a cancel: its manager still counts 0 while the dialog already shows Analyze-2.
TEST_F(AnalysisSettings,
       a_document_without_conditions_gets_a_numbered_transient_one_that_cancel_drops) {
    DlgAna dialog;
    dialog.setDocument(document);
    ASSERT_EQ(dialog.conditionCount(), 1);
    EXPECT_EQ(dialog.condition(0)->kind(), Analyze::TRAN);
    EXPECT_EQ(dialog.condition(0)->name(), "Analyze-1");
    EXPECT_EQ(dialog.form().tabWidget->currentIndex(), DlgAna::ANALYSIS);
    dialog.reject();
    EXPECT_EQ(elems()->analysisCount(), 0);

    // The counter lives as long as the dialog.
    PMCdata* other = documents.byId(1);
    dialog.setDocument(other);
    EXPECT_EQ(dialog.condition(0)->name(), "Analyze-2");
    EXPECT_EQ(other->manager()->analysisCount(), 0);
}

// Changes the last of three conditions and expects all three back: the edited one with its new
// value, the others as they were, and none twice.
TEST_F(AnalysisSettings, run_writes_every_condition_back_and_stores_the_generated_netlist) {
    elems()->appendAnalysis(tran("first", 1e-3));
    elems()->appendAnalysis(tran("second", 2e-3));
    auto* ac = new AnalyzeAC;
    ac->setName("third");
    ac->setACType(Analyze::DEC);
    ac->setPoints(10);
    ac->setStartFrequency(1);
    ac->setStopFrequency(1e6);
    elems()->appendAnalysis(ac);
    // The mark is set beforehand so that Run has something to clear when it stores a generated
    // netlist.
    elems()->setNetlistEdited(true);

    DlgAna dialog;
    dialog.setDocument(document);
    // The last condition is the one selected on opening: index 2 of three, which is why the AC
    // fields are filled without a click.
    EXPECT_EQ(dialog.currentCondition(), 2);
    EXPECT_EQ(dialog.analysisPage()->form().cbAnaType->currentIndex(), 2); // AC
    EXPECT_EQ(dialog.analysisPage()->form().editAcEnd->text(), "1e+06");
    // The number goes into the page alone; Run has to carry it from the field to the dialog's copy
    // and from there to the document.
    dialog.analysisPage()->form().editAcNPoints->setText("20");
    dialog.form().buttonRun->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(elems()->analysisCount(), 3);
    EXPECT_EQ(elems()->analysis(0)->netlistText(), ".TRAN 1e-06 0.001 0\n");
    EXPECT_EQ(elems()->analysis(1)->name(), "second");
    EXPECT_EQ(elems()->analysis(2)->netlistText(), ".AC DEC 20 1 1e+06\n");
    EXPECT_FALSE(elems()->netlistEdited());
    EXPECT_TRUE(elems()->netlistText().contains(".AC DEC 20 1 1e+06"));
    // The dialog works on copies: the document's records are its own.
    EXPECT_NE(static_cast<const Analyze*>(elems()->analysis(2)), dialog.condition(2));
}

TEST_F(AnalysisSettings,
       a_hand_edited_netlist_is_run_and_marked_and_an_undone_edit_clears_the_mark) {
    elems()->appendAnalysis(tran("t", 1e-3));
    DlgAna dialog;
    dialog.setDocument(document);
    // Opening this page generates the netlist and stores it in the document at once, before Run;
    // the comparison below relies on that.
    dialog.form().tabWidget->setCurrentIndex(DlgAna::NETLIST);
    ASSERT_TRUE(dialog.isNetlistShown());
    const QString generated = dialog.netlistPage()->text();
    EXPECT_TRUE(generated.contains(".TRAN 1e-06 0.001 0"));
    EXPECT_EQ(generated, elems()->netlistText());

    // The text now differs from the generated one, so Run must store it as typed and set the
    // edited mark instead of generating again.
    dialog.netlistPage()->setText(generated + "* by hand\n");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(elems()->netlistEdited());
    EXPECT_EQ(elems()->netlistText(), generated + "* by hand\n");

    // Opened again, the page shows the document's own edit, which stays in force on Run.
    dialog.setDocument(document);
    EXPECT_EQ(dialog.form().tabWidget->currentIndex(), DlgAna::NETLIST);
    EXPECT_EQ(dialog.netlistPage()->text(), generated + "* by hand\n");
    dialog.accept();
    EXPECT_TRUE(elems()->netlistEdited());

    // The third opening puts the generated text back. The mark is then dropped, so it tells
    // whether the text differs from the generated one, not whether it was ever edited.
    dialog.setDocument(document);
    dialog.netlistPage()->setText(generated);
    dialog.accept();
    EXPECT_FALSE(elems()->netlistEdited());
    EXPECT_EQ(elems()->netlistText(), generated);
}

TEST_F(AnalysisSettings, leaving_an_edited_netlist_asks_and_no_keeps_the_page) {
    elems()->appendAnalysis(tran("t", 1e-3));
    DlgAna dialog;
    dialog.setDocument(document);
    dialog.form().tabWidget->setCurrentIndex(DlgAna::NETLIST);
    dialog.netlistPage()->setText("edited\n");

    // The question opens inside setCurrentIndex and blocks it, so the answer is armed first. Armed
    // afterwards, it would never get its turn.
    BoxAnswer answer;
    answerNextBox(&answer, QMessageBox::No);
    dialog.form().tabWidget->setCurrentIndex(DlgAna::OPTIONS);
    EXPECT_EQ(answer.seen, 1);
    EXPECT_EQ(answer.title, "Velmora");
    EXPECT_TRUE(answer.text.startsWith("The netlist was modified directly.\n\n"));
    EXPECT_TRUE(answer.text.endsWith("will be cleared.\n\nIs it OK?"));
    // The tab has gone back to the netlist by the time the call returns, with the typed text still
    // in place.
    EXPECT_EQ(dialog.form().tabWidget->currentIndex(), DlgAna::NETLIST);
    EXPECT_TRUE(dialog.isNetlistShown());
    EXPECT_EQ(dialog.netlistPage()->text(), "edited\n");

    // The same record is used again and its count runs on, so a second box gives 2 and not 1.
    answerNextBox(&answer, QMessageBox::Yes);
    dialog.form().tabWidget->setCurrentIndex(DlgAna::ANALYSIS);
    EXPECT_EQ(answer.seen, 2);
    EXPECT_FALSE(dialog.isNetlistShown());
    // Leaving the page empties it, so the next visit has to generate the netlist anew from the
    // settings.
    EXPECT_TRUE(dialog.netlistPage()->text().isEmpty());

    // An unchanged netlist is left without a question; Run from an empty page runs the
    // generated netlist.
    dialog.form().tabWidget->setCurrentIndex(DlgAna::NETLIST);
    dialog.form().tabWidget->setCurrentIndex(DlgAna::ANALYSIS);
    // The count is still 2, which proves that the round trip just made asked nothing.
    EXPECT_EQ(answer.seen, 2);
    dialog.accept();
    EXPECT_FALSE(elems()->netlistEdited());
}

TEST_F(AnalysisSettings,
       a_failed_page_check_shows_its_message_selects_the_page_and_writes_nothing) {
    elems()->appendAnalysis(tran("t", 1e-3));
    DlgAna dialog;
    dialog.setDocument(document);
    // A stop time of 0 is a readable number that breaks a rule, so it lies in the field unnoticed
    // until a check runs.
    dialog.analysisPage()->form().editTranStop->setText("0");

    BoxAnswer answer;
    answerNextBox(&answer, QMessageBox::Ok);
    // The netlist is generated from the other pages, so going to it checks them first. On a fault
    // the tab stays on the faulty page and nothing is generated.
    dialog.form().tabWidget->setCurrentIndex(DlgAna::NETLIST);
    EXPECT_EQ(answer.seen, 1);
    EXPECT_EQ(answer.title, "Velmora");
    EXPECT_EQ(answer.text, "Stop time must be over zero.");
    EXPECT_EQ(dialog.form().tabWidget->currentIndex(), DlgAna::ANALYSIS);
    EXPECT_FALSE(dialog.isNetlistShown());
    EXPECT_TRUE(dialog.netlistPage()->text().isEmpty());
    // The stored condition keeps its 1e-3: a failed check comes before the writing.
    EXPECT_EQ(static_cast<const AnalyzeTRAN*>(elems()->analysis(0))->stopTime(), 1e-3);

    // Loading the document again brings the stop time back to 1e-3. Without this the old fault
    // would be reported before the one on the options page.
    dialog.setDocument(document);
    dialog.optionsPage()->property(TabAnaOptions::ITL2)->setValue(0);
    // Save is pressed with the sweep page in front and the fault on the options page, so the
    // dialog must check pages that are not shown and bring the faulty one forward.
    dialog.form().tabWidget->setCurrentIndex(DlgAna::SWEEP);
    answerNextBox(&answer, QMessageBox::Ok);
    dialog.form().buttonSave->click();
    EXPECT_EQ(answer.text, "Input the value which is more than 0.");
    EXPECT_EQ(dialog.form().tabWidget->currentIndex(), DlgAna::OPTIONS);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// Two separate points: a sweep without a parameter name stops Run on the sweep page, and a reset
// of the options is written to the document at once, so that cancel cannot undo it.
TEST_F(AnalysisSettings, the_sweep_page_fails_on_its_own_page_and_a_reset_outlives_cancel) {
    AnalyzeTRAN* stored = tran("t", 1e-3);
    stored->setSweepValid(true);
    // Kind 2 needs a typed name and none is set here. The global kind, 1, would let an empty name
    // pass.
    stored->setSweepParamType(2);
    elems()->appendAnalysis(stored);
    auto* options = new SimOptions;
    // A value off the default of 0.001 and an updated flag give the reset below something visible
    // to undo.
    options->setRelTol(0.01);
    options->updateDefaultFlag();
    elems()->setSimOptions(options);

    DlgAna dialog;
    dialog.setDocument(document);
    BoxAnswer answer;
    answerNextBox(&answer, QMessageBox::Ok);
    dialog.accept();
    EXPECT_EQ(answer.text, "Please enter a parameter name.");
    EXPECT_EQ(dialog.form().tabWidget->currentIndex(), DlgAna::SWEEP);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // The reset goes straight to the document's record, unlike the conditions, which are held as
    // copies until they are written back.
    dialog.optionsPage()->OnReset();
    dialog.reject();
    EXPECT_TRUE(elems()->simOptions()->isDefault());
    EXPECT_EQ(elems()->simOptions()->relTol(), 0.001);
}

TEST_F(AnalysisSettings, save_stores_and_stays_open_and_cancel_keeps_what_was_saved) {
    DlgAna dialog;
    dialog.setDocument(document);
    dialog.analysisPage()->form().editTranStop->setText("0.002");
    // The dialog is shown first, as otherwise isVisible would be false whether or not Save closed
    // it.
    dialog.show();
    dialog.OnSave();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(elems()->analysisCount(), 1);
    // The proposed condition enters the document under the number it got on opening.
    EXPECT_EQ(elems()->analysis(0)->name(), "Analyze-1");
    EXPECT_EQ(static_cast<const AnalyzeTRAN*>(elems()->analysis(0))->stopTime(), 0.002);
    // Cancel after Save drops nothing that was saved: the count stays at 1.
    dialog.reject();
    EXPECT_EQ(elems()->analysisCount(), 1);
}

// A sweep runs with one analysis only: its raw file could not be split by sweep value otherwise.
TEST_F(AnalysisSettings, run_refuses_a_sweep_with_several_analyses) {
    elems()->appendAnalysis(tran("first", 1e-3));
    AnalyzeTRAN* swept = tran("second", 2e-3);
    swept->setSweepValid(true);
    // Kind 1 sweeps a global variable, so w is added to the variables below before the dialog
    // opens.
    swept->setSweepParamType(1);
    swept->setSweepName("w");
    swept->setSweepType(Analyze::LIST);
    swept->setSweepList("1 2");
    elems()->appendAnalysis(swept);
    QString error;
    ASSERT_TRUE(GVarManager::instance()->add("w", "1", error));
    const QString refused = "A parametric sweep runs with one analysis only, and this netlist "
                            "holds 2 analyses.\nPlease turn the sweep off or leave one analysis.";
    DlgAna dialog;
    dialog.setDocument(document);
    dialog.show();
    // Collects the texts of the boxes, so an unexpected second box would show up as a second
    // entry, and an accept without a box as an empty list.
    BoxWatch boxes(QMessageBox::Ok);
    dialog.accept();
    EXPECT_EQ(boxes.texts, QStringList{refused});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());

    // A netlist edited down to one analysis runs, once a card uses what it sweeps.
    dialog.form().tabWidget->setCurrentIndex(DlgAna::NETLIST);
    QString text = dialog.netlistPage()->text();
    // Takes out the line of the condition named first, whose stop time is 1e-3. The swept one,
    // with 2e-3, remains, so the count of analyses is down to one.
    text.replace(".TRAN 1e-06 0.001 0\n", "");
    dialog.netlistPage()->setText(text);
    // The list is cleared before each attempt so that a comparison sees the boxes of that attempt
    // alone.
    boxes.texts.clear();
    dialog.accept();
    EXPECT_EQ(boxes.texts, QStringList{"w is used by no element of the netlist\n"
                                       "Please sweep a parameter that an element uses."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The resistor's value uses W while the sweep names w: the two must match without regard to
    // case. The card goes in before .END so that it is part of the netlist.
    text.replace(".END", "R1 a 0 {W*1k}\n.END");
    dialog.netlistPage()->setText(text);
    boxes.texts.clear();
    dialog.accept();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A beam whose end point moves along its own axis with Lb follows a sweep of Lb; one that leans
// with Hb would keep the angle of the drawing, which the netlist carries as a number, so its sweep
// is refused, naming the beam.
TEST_F(AnalysisSettings, run_refuses_a_sweep_of_what_the_netlist_can_carry_only_as_a_number) {
    QString error;
    ASSERT_TRUE(GVarManager::instance()->add("Lb", "100", error));
    ASSERT_TRUE(GVarManager::instance()->add("Hb", "0", error));
    ElemBase* beam = elems()->addBeam();
    // The drawn end point agrees with the variables: 100 along the axis for Lb and 0 across it for
    // Hb.
    beam->setEndPoints(Vec3(0, 0, 0), Vec3(100, 0, 0));
    beam->setParamText(3, "Lb", true);
    beam->setParamText(4, "Hb", true);
    connectAll(*beam);
    AnalyzeTRAN* swept = tran("swept", 1e-3);
    swept->setSweepValid(true);
    swept->setSweepParamType(1);
    swept->setSweepType(Analyze::LIST);
    swept->setSweepList("1 2");
    elems()->appendAnalysis(swept);
    // The same beam and condition serve both names. Lb changes the length and leaves the angle at
    // 0, so Run accepts it; Hb would change the angle itself, so Run refuses.
    for (const char* name : {"Lb", "Hb"}) {
        SCOPED_TRACE(name);
        swept->setSweepName(name);
        DlgAna dialog;
        dialog.setDocument(document);
        BoxWatch boxes(QMessageBox::Ok);
        dialog.accept();
        if (QLatin1String(name) == QLatin1String("Lb")) {
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.value(0).toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(boxes.texts,
                      QStringList{"_Beam0 holds a value worked out from Hb that reaches the "
                                  "netlist only as a number; the simulator would keep it while Hb "
                                  "changes.\nPlease sweep a parameter that such values do not "
                                  "depend on."});
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        }
    }
}

// --- Analysis page ---

class AnalysisPage : public AnalysisUiTest {
protected:
    // The fixture owns the condition and the page works on a bare pointer to it. A further load
    // frees the previous condition, so a pointer kept from before must not be used.
    void load(Analyze* condition) {
        held.reset(condition);
        page.setDocument(document->manager(), condition);
    }
    // Expects the check to fail and returns its message. If the check passes, the test is marked
    // failed here and the comparison at the caller still runs.
    QString failure() {
        QString message;
        EXPECT_FALSE(page.validate(message));
        return message;
    }

    TabAnalysis page;
    std::unique_ptr<Analyze> held;
};

TEST_F(AnalysisPage, each_kind_checks_its_fields_in_order) {
    struct Case {
        int kind; // index of the kind box
        // A pointer to member lets a row of the table name the line edit it spoils, whatever the
        // kind of analysis.
        QLineEdit* Ui::TabAnalysisClass::*field;
        QString text;
        QString message;
    };
    Vsrc* source = added<Vsrc>(document->manager(), ElemType::VSRC);
    const QString sourceName = source->name();
    // Each text is bad against the good values filled in below: an AC end of 0.5 lies under the
    // start of 1, a DC end of -5 cannot be reached from 0 in steps of 1, and a start of 0.001
    // equals the stop time where it must be less. The same stop field gives two messages, one for
    // -1 and one for 0.
    const Case cases[] = {
        {2, &Ui::TabAnalysisClass::editAcNPoints, "0", "Please enter a natual number."},
        {2, &Ui::TabAnalysisClass::editAcStart, "-1", "Please enter a real number."},
        {2, &Ui::TabAnalysisClass::editAcEnd, "", "Please enter a real number."},
        {2, &Ui::TabAnalysisClass::editAcEnd, "0.5",
         "End frequency must be more than or equal to start Frequency."},
        {1, &Ui::TabAnalysisClass::editDcStart, "a", "Please enter a real number."},
        {1, &Ui::TabAnalysisClass::editDcEnd, "", "Please enter a real number."},
        {1, &Ui::TabAnalysisClass::editDcInc, "0", "Please enter a real number except zero."},
        {1, &Ui::TabAnalysisClass::editDcEnd, "-5", "End value is invalid."},
        {0, &Ui::TabAnalysisClass::editTranStop, "-1",
         "Please enter a real number which is more than zero."},
        {0, &Ui::TabAnalysisClass::editTranStart, "",
         "Please enter a real number which is more than or equal to zero"},
        {0, &Ui::TabAnalysisClass::editTranStop, "0", "Stop time must be over zero."},
        {0, &Ui::TabAnalysisClass::editTranStart, "0.001",
         "Time to start saving data must be less than stop time."},
        {0, &Ui::TabAnalysisClass::editTranMaxStep, "0",
         "Please enter a real number which is more than zero"},
        {0, &Ui::TabAnalysisClass::editTranMaxStep, "x",
         "Please enter a real number which is more than zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A new condition for each row, so the text spoiled in the previous row is replaced by the
        // load.
        auto* tranCondition = new AnalyzeTRAN;
        tranCondition->setStopTime(1e-3);
        tranCondition->setStep(1e-6);
        load(tranCondition);
        Ui::TabAnalysisClass& ui = page.form();
        // The AC and DC fields get good values whatever the row's kind, and the kind box is set
        // last.
        ui.editAcNPoints->setText("10");
        ui.editAcStart->setText("1");
        ui.editAcEnd->setText("100");
        // The name of a source that exists; with another name the DC check would stop there and
        // never reach the number under test.
        ui.editDcName->setText(sourceName);
        ui.editDcStart->setText("0");
        ui.editDcEnd->setText("5");
        ui.editDcInc->setText("1");
        ui.cbAnaType->setCurrentIndex(c.kind);
        QString message;
        // The page passes before the one field is spoiled, so the message that follows can come
        // from that field only.
        EXPECT_TRUE(page.validate(message)) << message.toStdString();
        (ui.*c.field)->setText(c.text);
        EXPECT_EQ(failure(), c.message);
    }
}

// Numbers are typed as the formula language writes them, unit suffixes included.
TEST_F(AnalysisPage, fields_take_numbers_with_unit_suffixes) {
    load(new AnalyzeTRAN);
    Ui::TabAnalysisClass& ui = page.form();
    // Letters after the factor are taken as a unit: 10ms is 10 times 1e-3. The field refuses the
    // key in 1!, so the text stays 1 and the stop time is 1.
    const struct {
        const char* typed;
        QString kept;  // what the field holds after the keys
        double stop;
    } cases[] = {
        {"1u", "1u", 1e-6},     {"1m", "1m", 1e-3},   {"2meg", "2meg", 2e6},
        {"10ms", "10ms", 1e-2}, {"2.5e-3", "2.5e-3", 2.5e-3}, {"1!", "1", 1},
    };
    page.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.editTranStop->clear();
        // Key presses go through the field's input filter, which setText would bypass.
        QTest::keyClicks(ui.editTranStop, c.typed);
        EXPECT_EQ(ui.editTranStop->text(), c.kept);
        QString message;
        ASSERT_TRUE(page.validate(message)) << message.toStdString();
        // The holder lets go first because writeAnalyze returns the record to keep from then on:
        // the same one while the kind is unchanged, a new one otherwise.
        Analyze* written = page.writeAnalyze(held.release());
        held.reset(written);
        EXPECT_DOUBLE_EQ(static_cast<AnalyzeTRAN*>(written)->stopTime(), c.stop);
    }
    // The last row typed, 1!, left a stop time of 1. The step is still the 0 of a new record.
    EXPECT_EQ(held->netlistText(), ".TRAN 0 1 0\n");
    ui.editTranMaxStep->setText("1n");
    QString message;
    EXPECT_TRUE(page.validate(message)) << message.toStdString();
}

// A field the user changed says what is wrong with it when the focus leaves it, once for that
// change.
TEST_F(AnalysisPage, a_changed_field_tells_its_fault_once_when_left) {
    auto* condition = new AnalyzeTRAN;
    condition->setStopTime(1e-3);
    load(condition);
    Ui::TabAnalysisClass& ui = page.form();
    page.show();
    // Moves the focus as a click would (a message box takes the window's activation away).
    auto focus = [&](QLineEdit* field) {
        QApplication::setActiveWindow(&page);
        field->setFocus();
    };
    // The steps build on each other. In the second the field still holds the bad 0, but nothing
    // was typed since the box, so leaving it again must stay silent.
    const struct {
        const char* typed;  // nothing: the field is only entered and left
        const char* told;   // the box shown on leaving, or none
    } steps[] = {
        {"0", "Stop time must be over zero."},
        {nullptr, nullptr},
        {"-", "Please enter a real number which is more than zero."},
        {"1m", nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed ? step.typed : "unchanged");
        focus(ui.editTranStop);
        ASSERT_TRUE(ui.editTranStop->hasFocus());
        if (step.typed) {
            // Selecting the text makes the typed keys replace it; otherwise they would be added to
            // what the previous step left.
            ui.editTranStop->selectAll();
            QTest::keyClicks(ui.editTranStop, step.typed);
        }
        // Made anew for each step and before the focus moves, so the texts belong to this step
        // alone.
        BoxWatch told(QMessageBox::Ok);
        focus(ui.editTranStart);
        // Lets the event loop run for several of the watcher's 5 ms ticks, so that a box which
        // opens late is still seen and answered.
        QTest::qWait(30);
        EXPECT_EQ(told.texts, step.told ? QStringList{step.told} : QStringList());
    }
    EXPECT_EQ(ui.editTranStop->text(), "1m");
}

TEST_F(AnalysisPage, a_dc_sweep_offers_the_sources_and_refuses_a_missing_one) {
    auto* dc = new AnalyzeDC;
    // No element has this name. The field keeps it so that the user sees what was stored, while
    // the list stays on row 0, which stands for no source.
    dc->setSourceName("Vgone");
    dc->setStep(1);
    load(dc);
    EXPECT_EQ(page.form().editDcName->text(), "Vgone");
    EXPECT_EQ(page.form().cbDcName->currentIndex(), 0);
    EXPECT_EQ(failure(), "Vgone does not exists. Please select a source name again.");

    page.form().editDcName->clear();
    EXPECT_EQ(failure(), "Please select a source name.");

    // The source list is built when a document is loaded, so the page is loaded again after the
    // source is added.
    Vsrc* source = added<Vsrc>(document->manager(), ElemType::VSRC);
    load(new AnalyzeTRAN);
    ASSERT_EQ(page.sourceNameList(), QStringList{source->name()});
    EXPECT_EQ(page.form().cbDcName->itemText(1), source->name() + " [V]");
    // Switching to DC with an empty name takes the first source.
    page.form().editDcName->clear();
    // The slot is called directly with the index for DC. An empty name is then filled from the
    // first source, which is row 1 of the list because row 0 holds none.
    page.OnAnaTypeChanged(1);
    EXPECT_EQ(page.form().editDcName->text(), source->name());
    EXPECT_EQ(page.form().cbDcName->currentIndex(), 1);
    // isVisibleTo answers for the case that the page were shown, so the group boxes can be tested
    // without opening a window.
    EXPECT_TRUE(page.form().gbDC->isVisibleTo(&page));
    EXPECT_FALSE(page.form().gbTran->isVisibleTo(&page));
}

TEST_F(AnalysisPage, subcircuit_sources_come_first_and_expression_sources_are_left_out) {
    auto* sub = added<SubCircuit>(document->manager(), ElemType::SUBCIRCUIT);
    // The sources inside a subcircuit are known once its text is parsed. Vin becomes V:id:in, with
    // the id of the subcircuit element in the middle.
    sub->setText("* a filter\n.SUBCKT Filt a b\nVin 1 0 DC 1\n");
    sub->parseText();
    Vsrc* plain = added<Vsrc>(document->manager(), ElemType::VSRC);
    Vsrc* formula = added<Vsrc>(document->manager(), ElemType::VSRC);
    // Source type 7 is the expression kind. This source must be missing from the list, although it
    // was added before the force that is expected there.
    formula->setSourceType(7);
    ElemBase* force = document->manager()->addElement(ElemType::FORCE);
    load(new AnalyzeTRAN);
    EXPECT_EQ(page.sourceNameList(),
              (QStringList{QString("V:%1:in").arg(sub->id()), plain->name(), force->name()}));
    EXPECT_EQ(page.form().cbDcName->itemText(1), "Filt:(Vin 1 0 DC 1)");
    EXPECT_EQ(page.form().cbDcName->itemText(3), force->name() + " [N]");
    page.OnSrcChanged(1);
    EXPECT_EQ(page.form().editDcName->text(), QString("V:%1:in").arg(sub->id()));
    // Row 0 names no source, so choosing it leaves the name field as it was.
    page.OnSrcChanged(0);
    EXPECT_EQ(page.form().editDcName->text(), QString("V:%1:in").arg(sub->id()));
}

TEST_F(AnalysisPage,
       another_kind_keeps_name_and_sweep_enables_the_condition_and_keeps_every_digit) {
    // Passed to the page without the fixture's holder, because writeAnalyze may answer with
    // another record and the test takes the result over itself.
    auto* tranCondition = new AnalyzeTRAN;
    tranCondition->setName("kept");
    // Starts out disabled so that the later check on isValid shows that the new record is switched
    // on.
    tranCondition->setValid(false);
    tranCondition->setSweepValid(true);
    tranCondition->setSweepName("w");
    tranCondition->setSweepList("1 2");
    // Nine significant digits, more than the six of Qt's default number format; a field that
    // showed six would write back a changed stop time.
    tranCondition->setStopTime(1.23456789e-3);
    tranCondition->setStep(2e-7);
    page.setDocument(document->manager(), tranCondition);
    // A field that is read back on OK shows the value with every digit it needs.
    EXPECT_EQ(page.form().editTranStop->text(), "0.00123456789");
    EXPECT_EQ(page.form().editTranStep->text(), "2e-07");
    // A max step of 0 means none, so it is shown as an empty field and read back as 0 below.
    EXPECT_TRUE(page.form().editTranMaxStep->text().isEmpty());
    EXPECT_FALSE(page.form().editTranStep->isEnabled());

    // With the kind unchanged, the record is filled in place and the same pointer comes back. The
    // step survives although its field is disabled.
    Analyze* same = page.writeAnalyze(tranCondition);
    ASSERT_EQ(same, tranCondition);
    EXPECT_EQ(static_cast<AnalyzeTRAN*>(same)->stopTime(), 1.23456789e-3);
    EXPECT_EQ(static_cast<AnalyzeTRAN*>(same)->maxStep(), 0);
    EXPECT_EQ(static_cast<AnalyzeTRAN*>(same)->step(), 2e-7);

    // The kind is chosen first and its slots are called directly, so the fields filled next are
    // those of the AC group.
    page.form().cbAnaType->setCurrentIndex(2);
    page.OnAcTypeChanged(1); // decade
    page.OnAnaTypeChanged(2);
    page.form().editAcNPoints->setText("5");
    page.form().editAcStart->setText("10");
    page.form().editAcEnd->setText("1e4");
    // An AC condition cannot live in a transient record, so a new one is made, and the name and
    // sweep settings have to be carried over to it.
    std::unique_ptr<Analyze> made(page.writeAnalyze(same));
    ASSERT_EQ(made->kind(), Analyze::AC);
    EXPECT_EQ(made->name(), "kept");
    EXPECT_TRUE(made->isValid());
    EXPECT_TRUE(made->isSweepValid());
    EXPECT_EQ(made->sweepName(), "w");
    EXPECT_EQ(made->sweepList(), "1 2");
    // The first line alone is compared, because the sweep line follows it in the same text.
    EXPECT_EQ(made->netlistText().section('\n', 0, 0), ".AC DEC 5 10 10000");
}

// --- Parametric sweep page ---

class SweepPage : public AnalysisUiTest {
protected:
    // The condition is a member of the fixture, so the page gets its address and writes into it
    // directly.
    void load(Analyze& condition) { page.setDocument(document->manager(), &condition); }
    QString failure() {
        QString message;
        EXPECT_FALSE(page.validate(message));
        return message;
    }
    TabParmSweep page;
    AnalyzeTRAN condition;
};

TEST_F(SweepPage, the_checks_of_each_sweep_kind) {
    struct Case {
        QRadioButton* Ui::TabParmSweepClass::*kind;
        QLineEdit* Ui::TabParmSweepClass::*field;
        QString text;
        QString message;
    };
    using F = Ui::TabParmSweepClass;
    // The rows are measured against the good values below, a run from 1 to 2 in steps of 0.5. A
    // step of -1 turns the direction round, so the same stop of 2 is then too large. In the list 1
    // 2 x 4 the bad field is counted from 1.
    const Case cases[] = {
        {&F::rbLinear, &F::editStart, "", "Please enter a real number."},
        {&F::rbLinear, &F::editStop, "z", "Please enter a real number."},
        {&F::rbLinear, &F::editIncrement, "0", "Please enter a real number except zero."},
        {&F::rbLinear, &F::editStop, "0.5", "Stop value must not be less than start value."},
        {&F::rbLinear, &F::editIncrement, "-1", "Stop value must not be more than start value."},
        {&F::rbDecade, &F::editStop, "", "Please enter a real number."},
        {&F::rbOctave, &F::editStop, "0.5", "Stop value must not be less than start value."},
        {&F::rbDecade, &F::editPoints, "0", "Please enter a natural number."},
        {&F::rbList, &F::editList, "", "Please enter values by blank pause"},
        {&F::rbList, &F::editList, "1 2 x 4", "3-th field is invalid."},
    };
    // The sweep has to be switched on: with the switch off, the page passes without looking at its
    // fields.
    condition.setSweepValid(true);
    // Kind 2 takes a typed name, so no element or variable is needed for the check to get as far
    // as the values.
    condition.setSweepParamType(2);
    condition.setSweepName("temp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        load(condition);
        Ui::TabParmSweepClass& ui = page.form();
        (ui.*c.kind)->setChecked(true);
        ui.editStart->setText("1");
        ui.editStop->setText("2");
        ui.editIncrement->setText("0.5");
        ui.editPoints->setText("3");
        ui.editList->setText("1 2");
        QString message;
        EXPECT_TRUE(page.validate(message)) << message.toStdString();
        (ui.*c.field)->setText(c.text);
        EXPECT_EQ(failure(), c.message);
    }
    // Blanks only, start equal to stop, the global kind without parameters: all pass.
    load(condition);
    page.form().rbList->setChecked(true);
    // An empty list is refused, but three blanks pass.
    page.form().editList->setText("   ");
    QString message;
    EXPECT_TRUE(page.validate(message));
    page.form().rbLinear->setChecked(true);
    page.form().editStart->setText("2");
    page.form().editStop->setText("2");
    // Start and stop are both 2, so neither direction rule is broken and the negative step passes.
    page.form().editIncrement->setText("-1");
    EXPECT_TRUE(page.validate(message));
    page.form().editName->clear();
    EXPECT_EQ(failure(), "Please enter a parameter name.");
    // The name is still empty. The global kind lets that pass where the typed kind just failed,
    // and the empty name is then stored with kind 1.
    page.form().rbGlobal->setChecked(true);
    EXPECT_TRUE(page.validate(message));
    page.writeAnalyze(&condition);
    EXPECT_EQ(condition.sweepParamType(), 1);
    EXPECT_TRUE(condition.sweepName().isEmpty());
}

TEST_F(SweepPage,
       a_component_sweep_names_the_element_parameter_and_a_capacitor_by_its_circuit_name) {
    ElemBase* beam = document->manager()->addElement(ElemType::BEAM);
    condition.setSweepValid(true);
    condition.setSweepParamType(0);
    condition.setSweepStart(1.23456789);
    load(condition);
    // Only element types present in the document are offered, so a single beam gives a list of
    // one.
    ASSERT_EQ(page.offeredTypes(), QList<int>{ElemType::BEAM});
    EXPECT_EQ(page.form().cbElemParam->count(), beam->paramCount());
    page.form().cbElemParam->setCurrentIndex(6); // length
    page.writeAnalyze(&condition);
    EXPECT_EQ(condition.sweepName(), QString("@_Beam%1[L]").arg(beam->id()));
    EXPECT_EQ(condition.sweepElemType(), ElemType::BEAM);
    EXPECT_EQ(condition.sweepElemParam(), 6);
    // Unit 1 marks a length, whose values the sweep line multiplies by the scale.
    EXPECT_EQ(condition.sweepUnit(), 1);
    EXPECT_EQ(condition.sweepParamId(), -1);
    // The digits of the start value must survive the way through the text field exactly.
    EXPECT_EQ(condition.sweepStart(), 1.23456789);

    ElemBase* cap = nullptr;
    // Several capacitors are added and the last is picked, so that a name built from the first
    // entry of the id box would be noticed.
    for (int i = 0; i < 3; ++i)
        cap = document->manager()->addElement(ElemType::CAP);
    load(condition);
    // The position is looked up, as it depends on which types the document holds.
    const int capPosition = page.offeredTypes().indexOf(ElemType::CAP);
    page.form().cbElemType->setCurrentIndex(capPosition);
    // The slot fills the id box for the chosen type, so it has to run before an id is picked
    // there.
    page.OnCbElemTypeChanged(capPosition);
    page.form().cbElemId->setCurrentText(QString::number(cap->id()));
    page.writeAnalyze(&condition);
    EXPECT_EQ(condition.sweepName(), QString("C%1").arg(cap->id()));
}

TEST_F(SweepPage, another_laminated_beam_in_the_id_box_brings_its_own_parameter_kinds) {
    ElemBase* thin = document->manager()->addElement(ElemType::LBEAM);
    ElemBase* thick = document->manager()->addElement(ElemType::LBEAM);
    // A layer brings four more parameters, so the two beams are of one type but need parameter
    // lists of different length.
    thick->addLayer(kPolySilicon);
    ASSERT_EQ(thick->paramCount(), thin->paramCount() + 4);
    condition.setSweepValid(true);
    condition.setSweepElemType(ElemType::LBEAM);
    condition.setSweepElemId(thin->id());
    // A stored choice other than 0 shows first that the page restores it, and then that changing
    // the beam drops it.
    condition.setSweepElemParam(2);
    load(condition);
    EXPECT_EQ(page.form().cbElemParam->count(), thin->paramCount());
    EXPECT_EQ(page.form().cbElemParam->currentIndex(), 2);
    page.form().cbElemId->setCurrentText(QString::number(thick->id()));
    // The count must now be that of the thicker beam. The selection goes back to 0, since a
    // position in the old list need not mean the same in the new one.
    page.OnCbElemIdChanged(page.form().cbElemId->currentIndex());
    EXPECT_EQ(page.form().cbElemParam->count(), thick->paramCount());
    EXPECT_EQ(page.form().cbElemParam->currentIndex(), 0);
}

TEST_F(SweepPage,
       with_the_switch_off_only_the_flag_changes_and_no_elements_fail_a_component_sweep) {
    condition.setSweepValid(true);
    condition.setSweepParamType(0);
    condition.setSweepElemType(ElemType::BEAM);
    condition.setSweepType(Analyze::OCT);
    condition.setSweepName("@_Beam1[W]");
    load(condition);
    // The condition names a beam, but the document has no elements, so there is nothing to list.
    // The group stays enabled and the fault is told by the check.
    EXPECT_TRUE(page.form().cbElemType->count() == 0 && page.form().cbElemParam->count() == 0);
    EXPECT_TRUE(page.form().gbParam->isEnabled());
    EXPECT_EQ(failure(), "Please select a componet parameter.");

    // With the sweep off the check passes, and writing clears the flag without touching the type
    // and name, so the old settings are there when the sweep is switched on again.
    page.OnCheckBoxClicked(false);
    EXPECT_FALSE(page.form().gbCondition->isEnabled());
    QString message;
    EXPECT_TRUE(page.validate(message));
    page.writeAnalyze(&condition);
    EXPECT_FALSE(condition.isSweepValid());
    EXPECT_EQ(condition.sweepType(), Analyze::OCT);
    EXPECT_EQ(condition.sweepName(), "@_Beam1[W]");
}

// --- Output parameters page ---

class OutputPage : public AnalysisUiTest {
protected:
    // Asked for anew at each use, because the document has no list until the page is given the
    // document.
    SaveDataList* list() const { return document->manager()->saveDataList(); }
    TabOutParm page;
};

TEST_F(OutputPage, no_offered_element_gives_a_disabled_table_and_the_document_a_list) {
    // There is no list at first; loading the page makes an empty one even when no element can be
    // offered.
    ASSERT_EQ(list(), nullptr);
    page.setDocument(document->manager());
    EXPECT_FALSE(page.isEnabled());
    EXPECT_EQ(page.rowCount(), 0);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->count(), 0);

    // The next document with a beam finds the headers in place.
    document->manager()->addElement(ElemType::BEAM);
    page.setDocument(document->manager());
    EXPECT_TRUE(page.isEnabled());
    ASSERT_NE(page.horizontalHeaderItem(3), nullptr);
    EXPECT_EQ(page.horizontalHeaderItem(3)->text(), "Parmemter Name");
}

TEST_F(OutputPage, rows_are_added_below_the_selection_written_once_and_deleted_with_their_records) {
    ElemBase* beamA = document->manager()->addElement(ElemType::BEAM);
    ElemBase* beamB = document->manager()->addElement(ElemType::BEAM);
    page.setDocument(document->manager());
    ASSERT_TRUE(page.isEnabled());
    // The delete action is attached only while there are rows. It comes with the first row and
    // goes with the last one.
    EXPECT_FALSE(page.actions().contains(page.deleteAction()));

    page.OnAddParm();
    page.OnAddParm();
    EXPECT_TRUE(page.actions().contains(page.deleteAction()));
    ASSERT_EQ(page.rowCount(), 2);
    EXPECT_EQ(page.item(0, 3)->text(), beamA->outputExpression(0));
    // The expression cell follows from the boxes beside it, so it takes no input of its own.
    EXPECT_EQ(page.item(0, 3)->flags(), Qt::NoItemFlags);

    // A row inserted between the two: the boxes of the row below still edit their own row.
    page.setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 3), true);
    page.OnAddParm();
    ASSERT_EQ(page.rowCount(), 3);
    // A binding of -1 marks a row that has no record in the list yet. This holds for the three
    // rows until the first write.
    EXPECT_EQ(page.rowBinding(), (QList<int>{-1, -1, -1}));
    // These boxes were made when the row was at position 1. The insertion pushed it to 2, so their
    // signals must find the row's present position and not the one they started with.
    auto* idBox = qobject_cast<QComboBox*>(page.cellWidget(2, 1));
    auto* quantityBox = qobject_cast<QComboBox*>(page.cellWidget(2, 2));
    // A quantity is chosen before the element on purpose: changing the element must put the
    // quantity back to 0.
    quantityBox->setCurrentIndex(2);
    idBox->setCurrentIndex(1);
    EXPECT_EQ(quantityBox->currentIndex(), 0);
    EXPECT_EQ(page.item(2, 3)->text(), beamB->outputExpression(0));
    quantityBox->setCurrentIndex(1);
    EXPECT_EQ(page.item(2, 3)->text(), beamB->outputExpression(1));
    // The inserted row, now at position 1, must not have taken the changes made in the row below.
    EXPECT_EQ(page.item(1, 3)->text(), beamA->outputExpression(0));

    page.writeSaveData();
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->at(2)->elemId(), beamB->id());
    EXPECT_EQ(list()->at(2)->paramType(), 1);
    // The first write tied the rows to their records, so the second updates those three and adds
    // none.
    page.writeSaveData();
    EXPECT_EQ(list()->count(), 3);

    page.clearSelection();
    // Rows 0 and 1 go and the third stays. Removing from the list moves its last record into the
    // freed slot, so the remaining record ends up at position 0 instead of 2, and its row must
    // still find it there.
    page.setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 3), true);
    page.OnDeleteParm();
    page.OnAddParm(); // never stored, then deleted: removes nothing
    page.clearSelection();
    // With no selection the new row was added at the end, at position 1. It has no record, so
    // deleting it must leave the list alone.
    page.setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 3), true);
    page.OnDeleteParm();
    page.writeSaveData();
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->at(0)->paramName(), beamB->outputExpression(1));
    page.clearSelection();
    page.setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 3), true);
    page.OnDeleteParm();
    EXPECT_FALSE(page.actions().contains(page.deleteAction()));
}

TEST_F(OutputPage, a_record_whose_element_is_gone_is_not_shown_and_stays_untouched) {
    ElemBase* beam = document->manager()->addElement(ElemType::BEAM);
    auto* outputs = new SaveDataList;
    outputs->add(ElemType::BEAM, beam->id(), 0, -1, "kept");
    // No element has this id, so the record cannot be shown in a row.
    outputs->add(ElemType::BEAM, beam->id() + 100, 0, -1, "orphan");
    document->manager()->setSaveDataList(outputs);
    page.setDocument(document->manager());
    ASSERT_EQ(page.rowCount(), 1);
    EXPECT_EQ(page.item(0, 3)->text(), "kept");
    // Writing goes through the shown rows, so the record without one keeps its place and its text.
    page.writeSaveData();
    ASSERT_EQ(outputs->count(), 2);
    EXPECT_EQ(outputs->at(1)->paramName(), "orphan");
}

// --- Options page ---

class OptionsPage : public AnalysisUiTest {
protected:
    // Asked for anew at each use, because the document may have no options record until the page
    // is given the document.
    SimOptions* options() const { return document->manager()->simOptions(); }
    QString text(TabAnaOptions::Property which) const { return page.property(which)->valueText(); }
    TabAnaOptions page;
};

TEST_F(OptionsPage,
       the_document_gets_a_record_formulas_are_stored_as_values_and_defaults_come_back) {
    QString error;
    // A variable for the formula below: tol*2 is 2e-9 times 2, stored as the number 4e-9.
    ASSERT_TRUE(GVarManager::instance()->add("tol", "2e-9", error));
    page.setDocument(document->manager());
    ASSERT_NE(options(), nullptr);
    EXPECT_EQ(text(TabAnaOptions::RELTOL), "0.001");
    EXPECT_EQ(text(TabAnaOptions::ITL1), "1000");
    EXPECT_EQ(text(TabAnaOptions::METHOD), "Gear");
    // The groups and the four top-level rows, in the browser's order.
    const QList<QtBrowserItem*> top = page.browser()->topLevelItems();
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top.at(1)->property()->propertyName(), "Absolute torelance");
    EXPECT_EQ(top.at(1)->children().size(), 6);

    page.property(TabAnaOptions::ABSTOL)->setValue("tol*2");
    page.property(TabAnaOptions::METHOD)->setValue(1);
    QString message;
    ASSERT_TRUE(page.validate(message)) << message.toStdString();
    page.writeOptions();
    EXPECT_EQ(options()->absTol(), 4e-9);
    EXPECT_EQ(options()->method(), 1);
    EXPECT_FALSE(options()->isDefault());
    // Reading the record back shows 4e-09 and no longer the formula, because the record keeps only
    // the number.
    page.readOptions();
    EXPECT_EQ(text(TabAnaOptions::ABSTOL), "4e-09");
    EXPECT_EQ(text(TabAnaOptions::METHOD), "Trapezoidal");

    // Typing the two defaults back in is enough to make the record a default one again, and so to
    // leave its card empty.
    page.property(TabAnaOptions::ABSTOL)->setValue("1e-12");
    page.property(TabAnaOptions::METHOD)->setValue(0);
    page.writeOptions();
    EXPECT_TRUE(options()->isDefault());
    EXPECT_TRUE(options()->cardText().isEmpty());

    // Changed behind the page's back. The reset must put both the record and the shown value back
    // to 0.001.
    options()->setRelTol(0.5);
    page.OnReset();
    EXPECT_EQ(options()->relTol(), 0.001);
    EXPECT_EQ(text(TabAnaOptions::RELTOL), "0.001");
}

TEST_F(OptionsPage, the_checks_name_the_first_bad_property_and_open_it) {
    struct Case {
        TabAnaOptions::Property property;
        QVariant value;
        QString message;
    };
    // Five kinds of bad input: an empty text, an unfinished formula, zero as text, a negative
    // number and zero as an integer.
    const Case cases[] = {
        {TabAnaOptions::VNTOL, "", "Input a value."},
        {TabAnaOptions::TDTOL, "1e-6*", "Invalid value"},
        {TabAnaOptions::AVTOL, "0", "Input the value which is more than 0."},
        {TabAnaOptions::RELTOL, "-1", "Input the value which is more than 0."},
        {TabAnaOptions::ITL4, 0, "Input the value which is more than 0."},
    };
    page.setDocument(document->manager());
    page.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Takes the good values from the record again, so that the value of the previous row does
        // not fail the check first.
        page.readOptions();
        page.property(c.property)->setValue(c.value);
        QString message;
        EXPECT_FALSE(page.validate(message));
        EXPECT_EQ(message, c.message);
        // A failed check makes the faulty row the current one and opens its editor, so the user
        // can correct the value at once.
        ASSERT_NE(page.browser()->currentItem(), nullptr);
        EXPECT_EQ(page.browser()->currentItem()->property(), page.property(c.property));
        EXPECT_NE(page.browser()->currentEditor(), nullptr);
        // A failed check leaves the record as it was.
        EXPECT_TRUE(options()->isDefault());
    }
}

} // namespace
