// The program's own handlers of every hook the model view calls: the main window adapter and
// the dialogs installed by the start-up, each called once as the view calls it.

#include "app_fixture.h"

#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/app/view_canvas.h"
#include "design/elements/loads.h"
#include "design/model/elem_base.h"
#include "design/model/node.h"
#include "design/properties/dlg_property.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_gap_pages.h"
#include "design/view/view_host.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>

// Drives the handlers the model view calls: first through a FrameViewHost built on the main
// window, then through the set returned by viewDialogs(). Results are read back from the window,
// the element manager and the prompter, which answers modal dialogs, boxes and menus and records
// what was shown. The application must have started before frame() or manager() is used. Teardown
// destroys the property dialogs and delivers pending deferred deletes by hand before the base
// class takes the application down.
class ViewHostTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        ASSERT_TRUE(start());
    }
    void TearDown() override {
        DlgPropertyManager::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KorvathAppTest::TearDown();
    }
    // Counts the rows under one top-level item of the load tree; that item must exist, since the
    // result of item(root) is used unchecked.
    int loadRows(int root) const {
        return frame()->loadTree()->model()->item(root)->rowCount();
    }
};

// The steps build on each other: the force, pressure and beam added early are still in the model
// when later handlers run.
TEST_F(ViewHostTest, the_window_adapter_carries_out_every_slot_the_view_invokes) {
    ModelFrame* window = frame();
    FrameViewHost host(window);
    ElemManager* m = manager();
    EXPECT_EQ(host.document(), window->document());
    host.setStatusText(2, QStringLiteral("(X=1, Y=2, Z=0)"));
    EXPECT_EQ(window->statusText(2), QStringLiteral("(X=1, Y=2, Z=0)"));

    // The element must be in the model first, because addLoad receives just its type and id.
    ElemBase* force = m->addElement(ElemType::FORCE);
    host.addLoad(ElemType::FORCE, force->id());
    EXPECT_EQ(loadRows(0), 1);

    host.OnItemAdd(ElemType::BEAM);
    EXPECT_EQ(window->canvas()->toolMode(), CanvasView::kPart);
    EXPECT_EQ(window->canvas()->toolElemKind(), ElemType::BEAM);
    host.OnESelect();
    EXPECT_EQ(window->canvas()->toolMode(), CanvasView::kSelect);
    host.OnDisLoad();
    // The mode is asked through the adapter and through the window, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(host.displayMode(), DisplayMode::LOADS);
    EXPECT_EQ(window->displayMode(), DisplayMode::LOADS);

    // Pressure pop-up: the pressure stays selected with all structures or alone.
    ElemBase* pressure = m->addElement(ElemType::PRESSURE);
    // The model now holds a force, a pressure and a beam. The expected count of 2 therefore leaves
    // one of them out of the selection.
    ElemBase* beam = m->addElement(ElemType::BEAM);
    m->select(pressure);
    host.OnPmSelectAllPressure();
    EXPECT_EQ(m->selectionCount(), 2);
    host.OnPmDeselectAllPressure();
    EXPECT_EQ(m->selectionCount(), 1);
    EXPECT_TRUE(pressure->isSelected());

    // Probe pop-up on a node without an anchor.
    Node* node = m->addNode();
    node->setType(Node::kMechanical);
    node->setProbeEnabled(1);
    node->addConnection(beam->type(), beam->id());
    host.OnPmSelectAllProbe();
    EXPECT_NE(node->probe(), 0);
    host.OnPmDeselectAllProbe();
    EXPECT_EQ(node->probe(), 0);

    // The model pop-up's Property, Auto Scale, Repaint and Delete.
    m->deselectAll();
    // The pop-up handler takes no argument and works on the selection, so the beam is made the
    // sole selected element first.
    m->select(beam);
    host.OnPmMProperty();
    EXPECT_NE(DlgPropertyManager::instance()->findDialog(beam), nullptr);
    DlgPropertyManager::destroyInstance();
    // A length of 400 gives the automatic scaling something to fit, which shows as a zoom other
    // than 1.0.
    beam->setEndPoints(Vec3(0, 0, 0), Vec3(400, 0, 0));
    host.OnPmMResize();
    EXPECT_NE(window->canvas()->zoom().x, 1.0);
    auto* plain = dynamic_cast<PlainCanvas*>(window->canvas());
    ASSERT_NE(plain, nullptr);
    // Earlier steps may already have redrawn the canvas, so the counter is compared with its value
    // just before the call.
    const int redraws = plain->redrawCount();
    host.OnVRepaint();
    EXPECT_GT(plain->redrawCount(), redraws);
    m->deselectAll();
    m->select(beam);
    host.OnEDelete();
    EXPECT_EQ(m->findElement(ElemType::BEAM, beam->id()), nullptr);

    // The view forgot its CAD projection: the outline switch goes off.
    window->form().actionVProj->setEnabled(true);
    // The action was enabled by hand just before, so finding it disabled proves this call did it.
    host.clearCadOutline();
    EXPECT_FALSE(window->form().actionVProj->isEnabled());
    EXPECT_TRUE(window->sslPath().isEmpty());
}

// The picked list of beam and plate serves twice, as pressure faces and as choices for the
// terminal chooser.
TEST_F(ViewHostTest, the_installed_dialogs_run_the_programs_own_dialogs_and_boxes) {
    ViewDialogs& dialogs = viewDialogs();
    ElemManager* m = manager();
    PMCdata* doc = frame()->document();

    ElemBase* pressure = m->addElement(ElemType::PRESSURE);
    ElemBase* beam = m->addElement(ElemType::BEAM);
    ElemBase* plate = m->addElement(ElemType::RECT_RPLATE);
    Ary1d<ElemBase*> picked;
    picked.append(beam);
    picked.append(plate);
    // Without an open property dialog for this pressure there is nobody to take the faces, and the
    // call reports false.
    EXPECT_FALSE(dialogs.setPressureSurfaces(pressure, picked, 3));
    dialogs.openProperty(doc, pressure);
    auto* dialog =
        dynamic_cast<DlgPressureProperty*>(DlgPropertyManager::instance()->findDialog(pressure));
    ASSERT_NE(dialog, nullptr);
    // Hidden on purpose: the visibility check below then shows that handing over the faces brings
    // the dialog back.
    dialog->hide();
    // The picking tool's finish hands the faces back and the dialog comes back.
    EXPECT_TRUE(dialogs.setPressureSurfaces(pressure, picked, 3));
    EXPECT_TRUE(dialog->isVisible());
    const QTableWidget* table = dialog->surfacePage()->ui().surfTable;
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 1)->text(), QString::number(plate->id()));
    dialog->OnClickedOK();
    // The pressure's own surfaces are read after OK. Face 3, passed once for the whole pick, is
    // found on the second surface too.
    auto* typed = static_cast<Pressure*>(pressure);
    ASSERT_EQ(typed->surfaceCount(), 2);
    EXPECT_EQ(typed->surfaceElementType(0), ElemType::BEAM);
    EXPECT_EQ(typed->surfaceFace(1), 3);

    // The terminal chooser is the program's dialog, titled with the tool's word.
    Ary1d<int> terminals;
    terminals.append(1);
    terminals.append(0);
    // The handler plays the user: it clicks the second button and accepts. The expected 1 is that
    // button's position, not terminals[1], which is 0. Any other number of buttons rejects the
    // dialog and fails the check.
    prompter.onExec = [](QDialog& shown) {
        const QList<QRadioButton*> buttons = shown.findChildren<QRadioButton*>();
        if (buttons.size() != 2) return int(QDialog::Rejected);
        buttons.at(1)->click();
        shown.accept();
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(dialogs.chooseTerminal(QStringLiteral("Terminal"), picked, terminals), 1);
    EXPECT_EQ(prompter.titles.last(), QStringLiteral("Select Terminal"));
    // Cancelling gives -1, which cannot be mistaken for a position in the list.
    prompter.onExec = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(dialogs.chooseTerminal(QStringLiteral("Terminal"), picked, terminals), -1);
    prompter.onExec = nullptr;

    // The probe dialog of a node runs modally.
    Node* node = m->addNode();
    node->setType(Node::kMechanical);
    const int runs = prompter.dialogs;
    dialogs.runProbeDialog(doc, node);
    EXPECT_EQ(prompter.dialogs, runs + 1);

    dialogs.warning(QStringLiteral("Already wired."));
    EXPECT_EQ(prompter.boxes.last().title, QStringLiteral("Warning"));
    EXPECT_EQ(prompter.boxes.last().text, QStringLiteral("Already wired."));
    // The caller sees 0, 1 and 2 for Yes, No and Cancel, not Qt's button values.
    const struct {
        QMessageBox::StandardButton button;
        int answer;
    } answers[] = {{QMessageBox::Yes, 0}, {QMessageBox::No, 1}, {QMessageBox::Cancel, 2}};
    for (const auto& answer : answers) {
        prompter.answers = {answer.button};
        EXPECT_EQ(dialogs.askYesNoCancel(nullptr, QStringLiteral("Velmora"), QStringLiteral("?")),
                  answer.answer);
    }

    // Menus: entries in order, submenus as their own action, the chosen text back.
    prompter.menuChoice = QStringLiteral("Delete");
    // The separator is recorded as an empty string, and the Piezoresistor entry by its action Add.
    // The result is the chosen text, not an index.
    const QString chosen = dialogs.runMenu({{QStringLiteral("Property"), {}, {}, false},
                                            {QString(), {}, {}, true},
                                            {QStringLiteral("Piezoresistor"),
                                             QStringLiteral("Add"), {}, false},
                                            {QStringLiteral("Delete"), {}, {}, false}},
                                           0, 0);
    EXPECT_EQ(chosen, QStringLiteral("Delete"));
    ASSERT_EQ(prompter.menus.size(), 1);
    EXPECT_EQ(prompter.menus.first(),
              QStringList({QStringLiteral("Property"), QString(), QStringLiteral("Add"),
                           QStringLiteral("Delete")}));
    // A choice that matches no entry must come back as an empty string.
    prompter.menuChoice = QStringLiteral("None of them");
    EXPECT_TRUE(dialogs.runMenu({{QStringLiteral("Select All"), {}, {}, false}}, 0, 0).isEmpty());
}
