/*
 * Tests the edit dialogs and the edit services by setting fields, clicking buttons and calling
 * slots from code, with no user present. DialogTest installs a prompter that answers message boxes
 * and modal runs itself and records them, so a test can read what the user would have been told.
 * The dialogs reached through instance() live on between calls and keep their fields, so the
 * fixture destroys them after each test. Results are read from the manager, the history and the
 * MEnv settings.
 */
#include "design/edit/edit_fixture.h"

#include "design/app/progress_dialog.h"
#include "design/app/prompter.h"
#include "design/edit/dialogs/dialog_support.h"
#include "design/edit/dialogs/dlg_copy.h"
#include "design/edit/dialogs/dlg_divide.h"
#include "design/edit/dialogs/dlg_info.h"
#include "design/edit/dialogs/dlg_rotation.h"
#include "design/edit/dialogs/dlg_select.h"
#include "design/edit/dialogs/dlg_view_settings.h"
#include "design/edit/dialogs/edit_services_impl.h"
#include "design/edit/edit_operations.h"
#include "design/elements/beam.h"
#include "design/model/gvar_manager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

namespace {

// Answers every box with OK and every modal run with the set result, and keeps the texts. A
// box can be held open for a while, as a user reads it, noting whether a progress dialog came up
// beside it.
class RecordingPrompter : public korvath::Prompter {
public:
    // Records the text as "title: text" and answers OK at once unless holdMs is set.
    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton) override {
        messages << title + QStringLiteral(": ") + text;
        if (holdMs > 0) {
            // Events are processed while waiting because a progress dialog shows itself from a
            // timer; with a plain sleep it could never appear, and the check after the loop would
            // prove nothing.
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < holdMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                    progressBesideBox = true;
        }
        return QMessageBox::Ok;
    }
    // The dialog is not shown, only noted by its object name, so a modal call returns at once
    // instead of blocking the test run.
    int exec(QDialog& dialog) override {
        ran << dialog.objectName();
        return execResult;
    }
    QStringList messages;
    QStringList ran;
    int execResult = QDialog::Accepted;
    int holdMs = 0;
    bool progressBesideBox = false;
};

// Adds the recording prompter and the document pointer that the dialogs need. The prompter is a
// member, so it lives exactly as long as one test.
class DialogTest : public EditTest {
protected:
    void SetUp() override {
        // The base has to come first: it provides the document that is looked up here by its id.
        EditTest::SetUp();
        korvath::setPrompter(&prompts);
        document = documents.byId(doc);
    }
    void TearDown() override {
        // The shared dialogs go first, while model and prompter still exist. Without this the next
        // test would find the texts typed in this one instead of the defaults.
        DlgCopy::destroyInstance();
        DlgDivide::destroyInstance();
        DlgRotation::destroyInstance();
        // The installed pointer leads to a member of this fixture, so it is withdrawn before the
        // fixture goes away.
        korvath::setPrompter(nullptr);
        EditTest::TearDown();
    }
    // Adds the beam through a macro, which is one history step, and looks it up by its id because
    // the template is only a local.
    Beam* placeBeam(const Vec3& a, const Vec3& b) {
        Beam templ(doc, -1);
        templ.setEndPoints(a, b);
        auto* macro = new CommMacro(doc);
        const int id = pushAddBeam(macro, &templ, doc, true);
        push(macro);
        return static_cast<Beam*>(manager->findBeam(id));
    }
    static Vec3 finish(const ElemBase* e) {
        Vec3 a;
        Vec3 b;
        e->endPoints(a, b);
        return b;
    }
    static bool okEnabled(QDialogButtonBox* box) {
        return box->button(QDialogButtonBox::Ok)->isEnabled();
    }

    RecordingPrompter prompts;
    PMCdata* document = nullptr;
};

// OK stays off until the field holds a number. A number that changes nothing is accepted but adds
// no step.
TEST_F(DialogTest, RotationDialogNeedsANumberAndMakesOneStep) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    manager->deselectAll();
    manager->select(beam);
    DlgRotation* dialog = DlgRotation::instance();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("In-plane Rotation"));
    dialog->showFor(document);
    EXPECT_FALSE(okEnabled(dialog->buttons()));
    // A lone minus sign is what the field holds while a negative angle is being typed, so it must
    // not count as a number yet.
    for (const char* text : {"-", ""}) {
        dialog->angleEdit()->setText(QString::fromLatin1(text));
        EXPECT_FALSE(okEnabled(dialog->buttons())) << text;
    }
    const int steps = history().size();
    // A full turn leaves every point where it is, so the history stays as it was.
    dialog->angleEdit()->setText(QStringLiteral("360"));
    EXPECT_TRUE(okEnabled(dialog->buttons()));
    dialog->accept();
    EXPECT_EQ(history().size(), steps);
    dialog->angleEdit()->setText(QStringLiteral("90"));
    dialog->accept();
    EXPECT_EQ(history().size(), steps + 1);
    // The beam turns about its middle (50, 0), which takes the end from (100, 0) to (50, 50).
    EXPECT_TRUE(near(finish(beam), Vec3(50, 50, 0), 1e-9));
    EXPECT_FALSE(dialog->isVisible());
    // The instance outlives its closing, so the last angle is offered again.
    EXPECT_EQ(DlgRotation::instance()->angleEdit()->text(), QStringLiteral("90"));
}

// The type passed to showFor decides which counts are asked for and which ones the OK button
// depends on.
TEST_F(DialogTest, DivideDialogAsksForYOnlyForPlatesAndDividesTheBeam) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(300, 0, 0));
    manager->deselectAll();
    manager->select(beam);
    DlgDivide* dialog = DlgDivide::instance();
    dialog->showFor(document, ElemType::BEAM);
    // isHidden tells whether the field itself was hidden, whatever the state of the window around
    // it.
    EXPECT_TRUE(dialog->countYEdit()->isHidden());
    EXPECT_FALSE(okEnabled(dialog->buttons()));
    dialog->countXEdit()->setText(QStringLiteral("0"));
    EXPECT_FALSE(okEnabled(dialog->buttons()));
    dialog->countXEdit()->setText(QStringLiteral("3"));
    EXPECT_TRUE(okEnabled(dialog->buttons()));
    dialog->showFor(document, ElemType::RECT_RPLATE);
    EXPECT_FALSE(dialog->countYEdit()->isHidden());
    // The x count still holds 3, but a plate needs the y count too, and that is empty.
    EXPECT_FALSE(okEnabled(dialog->buttons()));
    dialog->showFor(document, ElemType::BEAM);
    // Back on a beam the y count no longer matters, and the 3 kept from before is enough.
    EXPECT_TRUE(okEnabled(dialog->buttons()));
    dialog->accept();
    EXPECT_EQ(manager->elementCount(ElemType::BEAM), 3);
    EXPECT_TRUE(near(finish(beam), Vec3(100, 0, 0)));
}

// A count that is a valid number can still be more than the model has ids for. That is found on
// accept, told in a box, and leaves the dialog open so that the count can be changed.
TEST_F(DialogTest, DivideAndCopyDialogsRefuseWhatTheModelCannotHoldAndStayOpen) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(300, 0, 0));
    manager->deselectAll();
    manager->select(beam);
    const int steps = history().size();
    DlgDivide* divide = DlgDivide::instance();
    divide->showFor(document, ElemType::BEAM);
    // The largest int still reads as a whole number, so the refusal comes from the model limit and
    // not from the field check.
    divide->countXEdit()->setText(QStringLiteral("2147483647"));
    divide->accept();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.first(),
              QStringLiteral("Velmora: The model cannot hold so many new elements. Please enter "
                             "a smaller number."));
    EXPECT_TRUE(divide->isVisible());
    EXPECT_EQ(manager->elementCount(ElemType::BEAM), 1);

    // The refusal comes alone, without a progress dialog that never started.
    prompts.holdMs = 700;
    DlgCopy* copy = DlgCopy::instance();
    copy->showFor(document);
    copy->edit("editParNum")->setText(QStringLiteral("2147483647"));
    copy->accept();
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages.last(), prompts.messages.first());
    EXPECT_TRUE(copy->isVisible());
    // The preview goes through the same limit and gives its own message, the third one, without
    // touching the model.
    copy->OnPreview();
    EXPECT_EQ(prompts.messages.size(), 3);
    EXPECT_FALSE(prompts.progressBesideBox);
    EXPECT_EQ(manager->elementCount(ElemType::BEAM), 1);
    EXPECT_EQ(history().size(), steps);
    EXPECT_TRUE(beam->isSelected());
}

// The callback handed to a long edit answers true until the user cancels and false from then on,
// which is the answer that makes an edit stop.
TEST_F(DialogTest, TheProgressOfALongEditStopsWhenCancelIsPressed) {
    ProgressDialog progress(nullptr, QStringLiteral("Dividing the element..."));
    const EditProgress tell = progress.progress();
    EXPECT_TRUE(tell(0, 100));
    EXPECT_TRUE(tell(1, 100));
    progress.dialog().cancel();
    EXPECT_FALSE(tell(2, 100));
    EXPECT_EQ(progress.dialog().windowTitle(), QStringLiteral("Velmora"));
}

// Checks the defaults and which switches enable which fields. The boxes are clicked and not set,
// as a user would do it.
TEST_F(DialogTest, CopyDialogFieldsSwitchesAndOkState) {
    DlgCopy* dialog = DlgCopy::instance();
    EXPECT_EQ(dialog->edit("editParPosX")->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog->edit("editParAng")->text(), QStringLiteral("180"));
    EXPECT_EQ(dialog->edit("editArcAng")->text(), QStringLiteral("90"));
    EXPECT_TRUE(dialog->okButton()->isEnabled());
    EXPECT_FALSE(dialog->edit("editParItvX")->isEnabled());
    // At the start the interval follows the position, so its fields are off; this click separates
    // the two.
    dialog->syncBox()->click();
    EXPECT_TRUE(dialog->edit("editParItvX")->isEnabled());
    EXPECT_FALSE(dialog->upDownButton()->isEnabled());
    // The choice of mirror direction needs the mirror box and the angle needs the rotation box, so
    // neither switch may enable the field of the other.
    dialog->mirrorBox()->click();
    EXPECT_TRUE(dialog->upDownButton()->isEnabled());
    EXPECT_FALSE(dialog->edit("editParAng")->isEnabled());
    dialog->rotationBox()->click();
    EXPECT_TRUE(dialog->edit("editParAng")->isEnabled());

    dialog->edit("editParNum")->setText(QStringLiteral("0"));
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    // The type switch alone does not look at the fields again.
    dialog->typeChooser()->setCurrentIndex(DlgCopy::Arc);
    // The slot is also called directly, so the switch is handled whichever signal of the chooser
    // it is connected to.
    dialog->OnTypeChanged(DlgCopy::Arc);
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    EXPECT_TRUE(dialog->previewButton()->isEnabled());
    // Editing a field makes the dialog check again, now with the arc fields only: the parallel
    // count still holds 0, yet OK comes on.
    dialog->edit("editArcNum")->setText(QStringLiteral("2"));
    EXPECT_TRUE(dialog->okButton()->isEnabled());
}

// Follows the dialog through a preview, a copy, a refusal and a second try, and checks the history
// after each copy.
TEST_F(DialogTest, CopyDialogCopiesPreviewsAndRefusesTheSamePlace) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(50, 0, 0));
    manager->deselectAll();
    manager->select(beam);
    DlgCopy* dialog = DlgCopy::instance();
    dialog->showFor(document);
    EXPECT_TRUE(dialog->typeChooser()->isVisibleTo(dialog));
    dialog->edit("editParNum")->setText(QStringLiteral("2"));
    dialog->OnPreview();
    // The preview hangs on the manager as a separate group, so the beam count stays at 1 while two
    // copies are shown. Closing the dialog has to take the group away again.
    ASSERT_NE(manager->previewGroup(), nullptr);
    EXPECT_EQ(manager->previewGroup()->count(), 2);
    EXPECT_EQ(manager->elementCount(ElemType::BEAM), 1);
    dialog->reject();
    EXPECT_EQ(manager->previewGroup(), nullptr);

    dialog->showFor(document);
    const int steps = history().size();
    dialog->okButton()->click();
    // The count of 2 survived the closing and reopening, so the original and two copies make 3
    // beams in one step.
    EXPECT_EQ(manager->elementCount(ElemType::BEAM), 3);
    EXPECT_EQ(history().size(), steps + 1);
    EXPECT_FALSE(dialog->isVisible());

    // Refused: the dialog stays open and the copies stay selected for the next try.
    dialog->showFor(document);
    // The copies of the last run are selected now and serve as the originals of the next one.
    const int selected = manager->selectionCount();
    ASSERT_GT(selected, 0);
    for (const char* name : {"editParPosX", "editParPosY", "editParPosZ"})
        dialog->edit(name)->setText(QStringLiteral("0"));
    dialog->accept();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.first(),
              QStringLiteral("Velmora: You make the elements be copied at the same position"));
    EXPECT_EQ(history().size(), steps + 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(manager->selectionCount(), selected);
    dialog->edit("editParPosY")->setText(QStringLiteral("40"));
    // The same dialog succeeds once the position differs, so the refusal left nothing behind that
    // blocks another try.
    dialog->accept();
    EXPECT_EQ(history().size(), steps + 2);
    EXPECT_FALSE(dialog->isVisible());
}

// The options are written to MEnv on accept only; reject has to leave the stored values alone.
TEST_F(DialogTest, EditOptionsShowAndStoreTheFourSettings) {
    DlgEOptions dialog;
    EXPECT_EQ(dialog.tree()->topLevelItemCount(), 2);
    const int keys[] = {MEnv::PLATE_AUTO_MAKE_NODE, MEnv::CHECK_MECH_NETWORK,
                        MEnv::CHECK_ELE_NETWORK, MEnv::AUTO_WIRE_VALId};
    for (int key : keys) {
        ASSERT_NE(dialog.itemOf(key), nullptr);
        EXPECT_EQ(dialog.itemOf(key)->checkState(0), Qt::Checked);
    }
    EXPECT_TRUE(dialog.tree()->topLevelItem(1)->isExpanded());
    dialog.itemOf(MEnv::AUTO_WIRE_VALId)->setCheckState(0, Qt::Unchecked);
    dialog.reject();
    // The item is already unchecked in the tree, but the stored value is still 1.
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::AUTO_WIRE_VALId), 1);
    // The unchecked item survived the reject, so accept stores 0 for it and leaves the other
    // options at 1.
    dialog.accept();
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::AUTO_WIRE_VALId), 0);
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::CHECK_ELE_NETWORK), 1);
}

// Each option reads whole at the size the dialog opens with, and the choosers are wide enough
// for their titles.
TEST_F(DialogTest, OptionTextsAndChooserTitlesAreShownWhole) {
    DlgEOptions options;
    // The dialog has to be shown first, because only then does the layout give the tree its real
    // opening width.
    options.show();
    QTreeWidget* tree = options.tree();
    const int box = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // A child row starts two indentations in and has a check box before its text; a top row
        // starts one indentation in and has none.
        const int depth = (*it)->parent() ? 2 : 1;
        const int needed = tree->fontMetrics().size(0, (*it)->text(0)).width() +
                           depth * tree->indentation() + ((*it)->parent() ? box : 0);
        // The viewport leaves out the frame and any scroll bar, so this is the width that the text
        // really gets.
        EXPECT_LE(needed, tree->viewport()->width()) << (*it)->text(0).toStdString();
    }
    placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    manager->select(manager->addElement(ElemType::ANCHOR));
    // A beam and an anchor are two types, which makes the chooser build its rows instead of
    // answering by itself.
    manager->selectAll();
    DlgSelectElem target;
    ASSERT_EQ(target.setDocument(document), ElemType::ELEM_GROUP);
    DlgSelectNode terminal(QStringLiteral("Terminal"));
    Ary1d<ElemBase*> elements;
    elements.append(manager->addElement(ElemType::CAP));
    Ary1d<int> terminals;
    terminals.append(0);
    terminal.setCandidates(elements, terminals);
    for (QDialog* dialog : {static_cast<QDialog*>(&target), static_cast<QDialog*>(&terminal)}) {
        QFont bold = dialog->font();
        bold.setBold(true);
        // The title bar is drawn by the window system and is not part of the layout, so a dialog
        // with short contents could cut its title off. Bold serves as a wide estimate of the title
        // font.
        EXPECT_GT(dialog->minimumWidth(),
                  QFontMetrics(bold).horizontalAdvance(dialog->windowTitle()))
            << dialog->windowTitle().toStdString();
    }
}

// An empty model gives zeros and no line for the calculation time, which appears after a time was
// set.
TEST_F(DialogTest, ModelInformationCountsAndSizes) {
    DlgModelInfo dialog;
    dialog.infoText(document);
    EXPECT_TRUE(dialog.text().contains(QStringLiteral("Number of All Components: 0")));
    EXPECT_TRUE(dialog.text().contains(QStringLiteral("Size: 0 x 0 x 0")));
    EXPECT_FALSE(dialog.text().contains(QStringLiteral("Calculation Time")));

    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    std::unique_ptr<ElemBase> pr(manager->newPResistor(-1, ElemType::BEAM, beam->id()));
    auto* macro = new CommMacro(doc);
    pushAddPResistor(macro, pr.get(), doc, true);
    push(macro);
    manager->setCalcTime(1.5);
    manager->updateModelBounds();
    EXPECT_EQ(dialog.execFor(document), QDialog::Accepted);
    const QString text = dialog.text();
    // The total is the sum of both kinds: 2 MEMS components and 1 electric one.
    EXPECT_TRUE(text.contains(QStringLiteral("Number of All Components: 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Number of MEMS Components: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Number of Electric Components: 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Number of Nodes: %1").arg(manager->nodeCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("Calculation Time: 1.5 [sec]")));
}

// The chooser makes one row for each selected type, and a type with several elements also gets a
// list to pick one from.
TEST_F(DialogTest, ElementChooserRowsAndResults) {
    Beam* a = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* b = placeBeam(Vec3(0, 50, 0), Vec3(100, 50, 0));
    ElemBase* anchor = manager->addElement(ElemType::ANCHOR);
    manager->deselectAll();
    for (ElemBase* e : {static_cast<ElemBase*>(a), static_cast<ElemBase*>(b), anchor})
        manager->select(e);
    DlgSelectElem dialog;
    ASSERT_EQ(dialog.setDocument(document), ElemType::ELEM_GROUP);
    ASSERT_EQ(dialog.rowCount(), 2);
    // The order of the rows is not taken for granted: the row is found by its text, and with two
    // rows the other index is 1 - beamRow.
    const int beamRow = dialog.rowButton(0)->text() == elemTypeName(ElemType::BEAM) ? 0 : 1;
    const int anchorRow = 1 - beamRow;
    ASSERT_NE(dialog.rowChooser(beamRow), nullptr);
    EXPECT_EQ(dialog.rowChooser(anchorRow), nullptr);
    // The entry "All" and the two beams. Index 2 is therefore the second beam, which gives the id
    // of b below.
    EXPECT_EQ(dialog.rowChooser(beamRow)->count(), 3);
    EXPECT_EQ(dialog.rowChooser(beamRow)->itemText(0), QStringLiteral("All"));
    dialog.rowButton(beamRow)->click();
    dialog.rowChooser(beamRow)->setCurrentIndex(2);
    EXPECT_EQ(dialog.selectedType(), ElemType::BEAM);
    EXPECT_EQ(dialog.selectedId(), b->id());
    dialog.rowButton(anchorRow)->click();
    // Only the list of the chosen row can be used, so an earlier pick among the beams cannot slip
    // into the answer for the anchor.
    EXPECT_FALSE(dialog.rowChooser(beamRow)->isEnabled());
    EXPECT_EQ(dialog.selectedType(), ElemType::ANCHOR);
    // A row without a list gives no particular element, and its id is -1.
    EXPECT_EQ(dialog.selectedId(), -1);
}

// setDocument can settle the question without any rows, and its return value tells the cases
// apart: a type, ELEM_GROUP or 0.
TEST_F(DialogTest, ElementChooserAnswersWithoutRowsWhenOneTypeOrNoneIsLeft) {
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    ElemBase* cap = manager->addElement(ElemType::CAP);
    manager->deselectAll();
    manager->select(beam);
    manager->select(cap);
    DlgSelectElem one;
    // The cap does not count as a choice, so the beam is the only type left and becomes the
    // answer.
    EXPECT_EQ(one.setDocument(document), ElemType::BEAM);
    EXPECT_EQ(one.rowCount(), 0);
    manager->deselectAll();
    manager->select(cap);
    DlgSelectElem none;
    // With nothing but a cap selected the answer is ELEM_GROUP, but there are no rows and the
    // selected type is 0. An empty selection is told apart from this by its return value of 0.
    EXPECT_EQ(none.setDocument(document), ElemType::ELEM_GROUP);
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.selectedType(), 0);
    manager->deselectAll();
    DlgSelectElem empty;
    EXPECT_EQ(empty.setDocument(document), 0);
}

// The elements and terminals are parallel lists: entry i of one belongs to entry i of the other.
// Beam 3 with terminal 1 and anchor 1 with terminal 0 give the two labels.
TEST_F(DialogTest, TerminalChooserLabelsItsCandidates) {
    ElemBase* beam = manager->addElement(ElemType::BEAM, 3);
    ElemBase* anchor = manager->addElement(ElemType::ANCHOR, 1);
    Ary1d<ElemBase*> elements;
    elements.append(beam);
    elements.append(anchor);
    Ary1d<int> terminals;
    terminals.append(1);
    terminals.append(0);
    DlgSelectNode dialog(QStringLiteral("Terminal"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Terminal"));
    dialog.setCandidates(elements, terminals);
    ASSERT_EQ(dialog.candidateCount(), 2);
    EXPECT_EQ(dialog.candidate(0)->text(),
              elemTypeName(ElemType::BEAM) + QStringLiteral("3:     Terminal1"));
    EXPECT_EQ(dialog.candidate(1)->text(),
              elemTypeName(ElemType::ANCHOR) + QStringLiteral("1:     Terminal0"));
    // The first candidate is chosen from the start, so there is an answer even without a click.
    EXPECT_EQ(dialog.selectedIndex(), 0);
    dialog.candidate(1)->click();
    EXPECT_EQ(dialog.selectedIndex(), 1);
}

// The range is computed by a static function, so neither a dialog nor a model is needed.
TEST(CrossSectionSlider, RangeAndTickFollowTheModelExtent) {
    struct Case {
        double lo;
        double hi;
        int low;
        int high;
        int tick;
    };
    // The range reaches beyond the model on both sides: -250 to 40 becomes -300 to 100. A wide
    // model gets a coarser tick, 500 for -50 to 1234. The upper limit need not be a multiple of
    // the tick, as 105 with a tick of 50 shows.
    const Case cases[] = {
        {-250, 40, -300, 100, 50}, {-50, 1234, -100, 1500, 500}, {-50, 70, -100, 105, 50}};
    for (const Case& c : cases) {
        int low;
        int high;
        int tick;
        DlgCSView::sliderRange(c.lo, c.hi, low, high, tick);
        EXPECT_EQ(low, c.low) << c.lo << " " << c.hi;
        EXPECT_EQ(high, c.high) << c.lo << " " << c.hi;
        EXPECT_EQ(tick, c.tick) << c.lo << " " << c.hi;
    }
}

// Each refused spacing adds one message, so the message count tells which accepts went through.
TEST_F(DialogTest, GridDialogChecksTheSpacing) {
    DlgGrid dialog;
    dialog.setCanvas(nullptr);
    EXPECT_TRUE(dialog.autoButton()->isChecked());
    dialog.autoEdit()->setText(QStringLiteral("0.5"));
    dialog.accept();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().endsWith(
        QStringLiteral("Grid size must be more than or equal to one pixel")));
    // One pixel is the smallest automatic spacing and is itself allowed.
    dialog.autoEdit()->setText(QStringLiteral("1"));
    dialog.accept();
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.manualButton()->click();
    EXPECT_FALSE(dialog.autoEdit()->isEnabled());
    // The manual spacing is checked for being a number at all before its size matters.
    dialog.manualEdit()->setText(QString());
    dialog.accept();
    EXPECT_TRUE(prompts.messages.last().endsWith(QStringLiteral("Please enter a real number.")));
    // A hidden grid still sets the snapping and the size of the node marks: 0 is refused, a
    // small spacing is not.
    dialog.displayBox()->setChecked(false);
    dialog.manualEdit()->setText(QStringLiteral("0"));
    dialog.accept();
    ASSERT_EQ(prompts.messages.size(), 3);
    EXPECT_TRUE(prompts.messages.last().contains(QStringLiteral("Grid size is too small.")));
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::G_GRId_DRAW), 0);
    dialog.manualEdit()->setText(QStringLiteral("0.001"));
    dialog.accept();
    EXPECT_EQ(prompts.messages.size(), 3);
    EXPECT_DOUBLE_EQ(MEnv::instance()->getDouble(MEnv::G_GRId_SIZE), 0.001);
}

// OK depends on the physical scale being a number above zero. An empty field and a negative value
// turn it off, and the exponent form 1e-3 is read as 0.001.
TEST_F(DialogTest, ScaleDialogNeedsPositiveValuesAndStoresThePhysicalScale) {
    DlgScale dialog;
    dialog.setCanvas(nullptr);
    EXPECT_TRUE(okEnabled(dialog.buttons()));
    dialog.physicalEdit()->clear();
    EXPECT_FALSE(okEnabled(dialog.buttons()));
    dialog.physicalEdit()->setText(QStringLiteral("-1"));
    EXPECT_FALSE(okEnabled(dialog.buttons()));
    dialog.physicalEdit()->setText(QStringLiteral("1e-3"));
    EXPECT_TRUE(okEnabled(dialog.buttons()));
    dialog.accept();
    EXPECT_DOUBLE_EQ(MEnv::instance()->getDouble(MEnv::G_SCALE), 0.001);
}

// Runs undo, redo, a parameter change and the modal dialogs through the installed services.
TEST_F(DialogTest, EditServicesDriveTheHistoryAndTheParameterCommand) {
    installEditServices();
    EditServices& services = editServices();
    Beam* beam = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    // The id is noted because undo removes the beam, and the old pointer must not be used after
    // that.
    const int id = beam->id();
    EXPECT_TRUE(services.undo(1));
    EXPECT_EQ(manager->findBeam(id), nullptr);
    EXPECT_TRUE(services.redo(1));
    EXPECT_NE(manager->findBeam(id), nullptr);

    QString error;
    GVar* var = GVarManager::instance()->add(QStringLiteral("W"), QStringLiteral("2"), error);
    auto* macro = new CommMacro(doc);
    // The GVar passed in is only a carrier: its id names the variable to change and its value is
    // the new one. Undo brings back the 2.
    services.changeParameter(macro, GVar(var->id(), QStringLiteral("W"), 3), doc);
    push(macro);
    EXPECT_DOUBLE_EQ(var->value(), 3);
    services.undo(1);
    EXPECT_DOUBLE_EQ(GVarManager::instance()->findById(var->id())->value(), 2);

    // The modal dialogs run through the prompter and are kept until destroyAll.
    services.execOptions(nullptr);
    services.execOptions(nullptr);
    services.execModelInfo(nullptr, document);
    EXPECT_EQ(prompts.ran,
              (QStringList{QStringLiteral("DlgEOptionsClass"), QStringLiteral("DlgEOptionsClass"),
                           QStringLiteral("DlgModelInfoClass")}));

    services.clearHistory();
    EXPECT_EQ(history().size(), 0);
    // The kept dialogs are destroyed while the services are still installed; after that the
    // installed pointer is cleared for the tests that follow.
    services.destroyAll();
    setEditServices(nullptr);
}

// Moving an end onto another beam has to connect the two at once, and one undo has to take back
// both the move and the connection.
TEST_F(DialogTest, AnEditThatPutsAnEndOnAnotherBeamJoinsThemInTheSameStep) {
    installEditServices();
    Beam* fixed = placeBeam(Vec3(0, 0, 0), Vec3(100, 0, 0));
    Beam* edited = placeBeam(Vec3(150, 50, 0), Vec3(250, 50, 0));
    // The nodes are rebuilt before the snapshot, so that the comparison after the undo starts from
    // a settled state.
    manager->setNodesDirty(true);
    manager->rebuildNodes(nullptr);
    const int steps = history().size();
    const std::string before = snapshot();
    // An edit is described by a changed copy of the element. The beam in the model keeps its old
    // ends until the copy is handed to changeElements.
    Beam copy(*edited);
    copy.setEndPoints(Vec3(100, 0, 0), Vec3(250, 50, 0));
    Ary1d<ElemBase*> copies;
    copies.append(&copy);
    auto* macro = new CommMacro(doc);
    editServices().changeElements(macro, copies, doc);
    push(macro);
    EXPECT_EQ(history().size(), steps + 1);
    // The start of the edited beam now lies at (100, 0), the end of the fixed one, and both ends
    // refer to the same node.
    EXPECT_EQ(edited->terminalNodeFlat(0), fixed->terminalNodeFlat(1));
    manager->deselectAll();
    history().undo(1);
    EXPECT_EQ(snapshot(), before);
    setEditServices(nullptr);
}

} // namespace
