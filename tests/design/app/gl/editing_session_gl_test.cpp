// A whole editing session on the program as it starts, with the real OpenGL view under Xvfb:
// the tools are driven with mouse events on the view, the dialogs through their own widgets,
// and the model is checked after every step. With KORVATH_SHOT_DIR set, every step leaves a
// picture of the window there.

#include "design/app/docks.h"
#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/startup/korvath_startup.h"
#include "design/app/view_canvas.h"
#include "design/edit/comm_base.h"
#include "design/elements/beam.h"
#include "design/elements/loads.h"
#include "design/elements/rplate.h"
#include "design/files/mask_layer.h"
#include "design/files/material_database.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/menv.h"
#include "design/model/node.h"
#include "design/properties/dlg_property.h"
#include "design/properties/mech_dialogs.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_beam_property.h"
#include "design/properties/tab_gap_pages.h"
#include "design/properties/tab_source_property.h"
#include "design/view/model_painter.h"
#include "gl_view.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Boxes are recorded; modal dialogs are answered by the step that expects them.
class SessionPrompter : public korvath::Prompter {
public:
    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton) override {
        boxes.append(title + QStringLiteral(": ") + text);
        return QMessageBox::Ok;
    }
    int exec(QDialog& dialog) override {
        titles.append(dialog.windowTitle());
        return onExec ? onExec(dialog) : int(QDialog::Rejected);
    }
    QStringList boxes;
    QStringList titles;
    std::function<int(QDialog&)> onExec;
};

class EditingSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        MaterialDatabase::instance()->addSolid(QStringLiteral("PolySi"), Solid::kIsotropic);
        MaterialDatabase::instance()->addSolid(QStringLiteral("Gold"), Solid::kIsotropic);
        // The gas the shipped models name.
        MaterialDatabase::instance()->addGas(QStringLiteral("Air"));
        ASSERT_TRUE(MaterialDatabase::instance()->save(folder.filePath("material_db_def.xml")));
        MaterialDatabase::destroyInstance();
        korvath::setPrompter(&prompter);
        app = CKorvathApp::instance();
        ASSERT_TRUE(startKorvath(*app, folder.path(), {}));
        window = app->mainWindow();
        view = shownView(window);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->hasGlContext());
        manager = window->document()->manager();
    }
    void TearDown() override {
        DlgPropertyManager::destroyInstance();
        app->shutDown();
        korvath::setPrompter(nullptr);
    }

    QPoint at(double u, double v) const { return widgetPoint(*view, u, v); }
    void press(double u, double v, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(view, button, {}, at(u, v));
    }
    void release(double u, double v, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(view, button, {}, at(u, v));
    }
    void drag(double u1, double v1, double u2, double v2) {
        press(u1, v1);
        QTest::mouseMove(view, at((u1 + u2) / 2, (v1 + v2) / 2));
        QTest::mouseMove(view, at(u2, v2));
        release(u2, v2);
        settle();
    }
    void click(double u, double v) {
        press(u, v);
        release(u, v);
        settle();
    }
    // The window, and an open dialog beside it as a second picture.
    void shot(const char* name, QWidget* dialog = nullptr) {
        settle();
        const QString dir = QString::fromLocal8Bit(qgetenv("KORVATH_SHOT_DIR"));
        if (dir.isEmpty()) return;
        window->grab().save(dir + "/" + name + ".png");
        if (dialog) dialog->grab().save(dir + "/" + name + "_dialog.png");
    }
    ElemBase* only(int type) const {
        const QList<int> ids = manager->elementIds(type);
        return ids.size() == 1 ? manager->findElement(type, ids.front()) : nullptr;
    }
    ElemBase* newest(int type) const {
        const QList<int> ids = manager->elementIds(type);
        return ids.isEmpty() ? nullptr : manager->findElement(type, ids.back());
    }
    static Vec3 end(const ElemBase* e, int i) {
        Vec3 a, b;
        e->endPoints(a, b);
        return i == 0 ? a : b;
    }
    template <class Dialog> Dialog* openDialog() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    int elementCount() const {
        int n = 0;
        for (int type = ElemType::ANCHOR; type <= ElemType::WIRE; ++type)
            n += manager->elementCount(type);
        return n;
    }
    // Whether terminal ta of a sits on the same node as some mechanical terminal of b.
    static bool joined(const ElemBase* a, int ta, const ElemBase* b) {
        const int node = a->terminalNodeFlat(ta);
        for (int tb = 0; tb < b->terminalCount(1); ++tb)
            if (node >= 0 && node == b->terminalNodeFlat(tb)) return true;
        return false;
    }

    QTemporaryDir folder;
    SessionPrompter prompter;
    CKorvathApp* app = nullptr;
    ModelFrame* window = nullptr;
    ViewCanvas* view = nullptr;
    ElemManager* manager = nullptr;
};

} // namespace

TEST_F(EditingSession, places_connects_edits_picks_turns_and_undoes_back_to_the_empty_model) {
    shot("00_toolbar_and_empty_model");
    EXPECT_EQ(elementCount(), 0);

    // An anchor, then a beam from its edge and a plate at the beam's end.
    QTreeWidgetItemIterator entry(window->libraryTree());
    while (*entry && (*entry)->type() != 1000 + ElemType::ANCHOR) ++entry;
    ASSERT_TRUE(*entry);
    window->libraryTree()->selectItem(*entry, 0);
    ASSERT_EQ(window->canvas()->toolElemKind(), ElemType::ANCHOR);
    drag(-100, -20, -60, 20);
    ElemBase* anchor = only(ElemType::ANCHOR);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->position(), Vec3(-80, 0, anchor->position().z));
    shot("01_anchor");

    window->OnItemAdd(ElemType::BEAM);
    drag(-60, 0, 60, 0);
    ElemBase* beam = only(ElemType::BEAM);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(end(beam, 0), Vec3(-60, 0, end(beam, 0).z));
    EXPECT_EQ(end(beam, 1), Vec3(60, 0, end(beam, 1).z));
    shot("02_beam");

    window->OnItemAdd(ElemType::RECT_RPLATE);
    drag(60, -40, 140, 40);
    ElemBase* plate = only(ElemType::RECT_RPLATE);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->position(), Vec3(100, 0, plate->position().z));
    EXPECT_EQ(plate->size().x, 80);
    shot("03_plate");

    // A second beam and the gap between the two.
    window->OnItemAdd(ElemType::BEAM);
    drag(-40, 30, 40, 30);
    ElemBase* electrode = newest(ElemType::BEAM);
    ASSERT_NE(electrode, beam);
    window->OnItemAdd(ElemType::GAP);
    click(-20, 0);
    click(-20, 30);
    ElemBase* gap = only(ElemType::GAP);
    ASSERT_NE(gap, nullptr);
    EXPECT_GT(gap->terminalCount(2), 0);
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join(' ').toStdString();
    shot("04_gap");

    // A force dragged up from the plate's top node: it points where it was dragged.
    window->loadTree()->view()->setCurrentIndex(window->loadTree()->model()->index(0, 0));
    window->loadTree()->OnAdd();
    ASSERT_EQ(window->canvas()->toolElemKind(), ElemType::FORCE);
    drag(100, 40, 100, 90);
    auto* force = dynamic_cast<Force*>(only(ElemType::FORCE));
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(force->applicationPoint(), Vec3(100, 40, force->applicationPoint().z));
    EXPECT_EQ(force->direction(), Vec3(0, MEnv::instance()->getDouble(MEnv::FORCE_DNLEN), 0));
    auto* forceDialog =
        dynamic_cast<DlgForceProperty*>(DlgPropertyManager::instance()->findDialog(force));
    ASSERT_NE(forceDialog, nullptr);
    EXPECT_EQ(window->canvas()->toolMode(), CanvasView::kSelect);
    // With the dialog open the view is in the load display and still draws the elements.
    EXPECT_EQ(window->displayMode(), DisplayMode::LOADS);
    settle();
    const QImage picture = view->grabFramebuffer();
    const auto pixel = [&](double u, double v) { return picture.pixel(at(u, v)); };
    EXPECT_NE(pixel(105, 5), pixel(305, 5)) << "the plate is not drawn";
    EXPECT_NE(pixel(-85, 5), pixel(305, 5)) << "the anchor is not drawn";
    shot("05_force_and_its_dialog", forceDialog);
    forceDialog->OnClickedOK();
    settle();
    EXPECT_EQ(force->direction(), Vec3(0, MEnv::instance()->getDouble(MEnv::FORCE_DNLEN), 0));

    // Connected: the beam into the anchor, the beam end with the plate.
    window->OnENetConf();
    settle();
    EXPECT_TRUE(joined(beam, 1, plate));
    EXPECT_FALSE(joined(beam, 0, plate));
    const Node* fixedEnd = manager->findNode(beam->terminalNodeFlat(0));
    ASSERT_NE(fixedEnd, nullptr);
    EXPECT_TRUE(fixedEnd->hasAnchor());
    window->form().actionVCheckConnect->setChecked(true);
    shot("06_connected");

    // A circuit: a source wired onto a point where a capacitor and a resistor meet; the
    // program asks which of the two terminals is meant.
    window->OnVGridOnOff();
    ASSERT_EQ(MEnv::instance()->getInt(MEnv::G_GRId_DRAW), 0);
    window->OnItemAdd(ElemType::VSRC);
    click(-100, -230);
    window->OnItemAdd(ElemType::CAP);
    click(0, -150);
    ElemBase* vsrc = only(ElemType::VSRC);
    ElemBase* cap = only(ElemType::CAP);
    ASSERT_TRUE(vsrc && cap);
    const int capTop = cap->terminalCount(1) + 1;
    const Vec3 meet = cap->terminalPosFlat(capTop);
    window->OnItemAdd(ElemType::RES);
    // The resistor's default box is 60 x 10 pixels around the click: its right terminal is 30
    // pixels to the right of the click.
    click(meet.x - 30 / view->zoom().x, meet.y);
    ElemBase* res = only(ElemType::RES);
    ASSERT_NE(res, nullptr);
    const int resRight = res->terminalCount(1) + 1;
    ASSERT_EQ(res->terminalPosFlat(resRight), meet);
    window->OnEWire();
    prompter.onExec = [this](QDialog& dialog) {
        const QList<QRadioButton*> choices = dialog.findChildren<QRadioButton*>();
        if (choices.size() != 2) return int(QDialog::Rejected);
        choices.at(1)->click();
        dialog.show();
        shot("07_terminal_chooser", &dialog);
        dialog.accept();
        return int(QDialog::Accepted);
    };
    const Vec3 from = vsrc->terminalPosFlat(vsrc->terminalCount(1) + 1);
    drag(from.x, from.y, meet.x, meet.y);
    prompter.onExec = nullptr;
    ASSERT_FALSE(prompter.titles.isEmpty());
    EXPECT_EQ(prompter.titles.last(), QStringLiteral("Select Terminal"));
    ElemBase* wire = only(ElemType::WIRE);
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->terminalNodeFlat(0), vsrc->terminalNodeFlat(vsrc->terminalCount(1) + 1));
    const int chosenNode = wire->terminalNodeFlat(1);
    EXPECT_TRUE(chosenNode == res->terminalNodeFlat(resRight) ||
                chosenNode == cap->terminalNodeFlat(capTop));
    EXPECT_NE(res->terminalNodeFlat(resRight), cap->terminalNodeFlat(capTop));
    shot("07_wired_after_choosing_a_terminal");
    window->OnVGridOnOff();
    window->OnDisMech2D();
    window->OnESelect();

    // Two beams on two mask layers edited together: their layers stay their own.
    // Layers are named in the mask layer table, as the user types them.
    LayerTableWidget* layerTable = window->layerTable();
    for (const char* name : {"L1", "L2"}) {
        layerTable->OnAdd();
        layerTable->item(layerTable->rowCount() - 1, 0)->setText(QString::fromLatin1(name));
    }
    Ary1d<int> layerIds;
    MaskLayerList::instance()->ids(layerIds);
    ASSERT_EQ(layerIds.size(), 2);
    ElemBase* beams[2] = {beam, electrode};
    for (int k = 0; k < 2; ++k) {
        manager->deselectAll();
        manager->select(beams[k]);
        window->OnPmMProperty();
        auto* dialog = openDialog<DlgBeamProperty>();
        ASSERT_NE(dialog, nullptr);
        dialog->parametersPage()->layerProperty()->setValue(k);
        dialog->OnClickedOK();
        settle();
        EXPECT_EQ(beams[k]->layerId(0), layerIds.at(k));
    }
    const Vec3 ends[2][2] = {{end(beam, 0), end(beam, 1)}, {end(electrode, 0), end(electrode, 1)}};
    manager->deselectAll();
    manager->select(beam);
    manager->select(electrode);
    window->OnPmMProperty();
    auto* both = openDialog<DlgBeamProperty>();
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->targets().size(), 2);
    TabBeamProperty* page = both->parametersPage();
    EXPECT_EQ(page->layerProperty()->valueText(), QStringLiteral("***"));
    page->sizeManager()->setX(page->sizeProperty(), QStringLiteral("6"));
    shot("08_two_beams_of_two_layers_edited_together", both);
    both->OnClickedOK();
    settle();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(beams[k]->param(Beam::kW).toString(), QStringLiteral("6"));
        EXPECT_EQ(beams[k]->layerId(0), layerIds.at(k));
        EXPECT_EQ(end(beams[k], 0), ends[k][0]);
        EXPECT_EQ(end(beams[k], 1), ends[k][1]);
    }
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join(' ').toStdString();

    // A pressure whose surfaces are picked in the view: the plate and the first beam.
    QStandardItemModel* loads = window->loadTree()->model();
    window->loadTree()->view()->setCurrentIndex(loads->index(1, 0));
    window->loadTree()->OnAdd();
    auto* pressure = dynamic_cast<Pressure*>(only(ElemType::PRESSURE));
    ASSERT_NE(pressure, nullptr);
    auto* pressureDialog =
        dynamic_cast<DlgPressureProperty*>(DlgPropertyManager::instance()->findDialog(pressure));
    ASSERT_NE(pressureDialog, nullptr);
    pressureDialog->surfacePage()->ui().selectBtn->click();
    settle();
    EXPECT_FALSE(pressureDialog->isVisible());
    ASSERT_EQ(window->canvas()->toolElemKind(), ElemType::PRESSURE);
    click(110, 10);
    click(-50, 0);
    shot("09_pressure_surfaces_picked");
    press(0, -200, Qt::MiddleButton);
    release(0, -200, Qt::MiddleButton);
    settle();
    EXPECT_TRUE(pressureDialog->isVisible());
    const QTableWidget* rows = pressureDialog->surfacePage()->ui().surfTable;
    ASSERT_EQ(rows->rowCount(), 2);
    shot("09_pressure_dialog_with_the_picked_surfaces", pressureDialog);
    pressureDialog->OnClickedOK();
    settle();
    ASSERT_EQ(pressure->surfaceCount(), 2);
    QList<int> picked = {pressure->surfaceElementType(0), pressure->surfaceElementType(1)};
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (QList<int>{ElemType::BEAM, ElemType::RECT_RPLATE}));
    EXPECT_EQ(pressure->surfaceFace(0), 0);

    // A frame with a beam on it, turned a quarter turn together.
    window->OnItemAdd(ElemType::RECT_FRAME);
    drag(120, -260, 200, -180);
    ElemBase* frameElement = only(ElemType::RECT_FRAME);
    ASSERT_NE(frameElement, nullptr);
    window->OnItemAdd(ElemType::BEAM);
    drag(200, -220, 260, -220);
    ElemBase* arm = newest(ElemType::BEAM);
    window->OnESelect();
    manager->deselectAll();
    manager->select(frameElement);
    manager->select(arm);
    const Vec3 frameAngles = frameElement->rotation();
    // The arm's box reaches half its width beyond its end.
    Vec3 low, high;
    arm->boundingBox(low, high);
    ASSERT_GT(high.x, 260);
    shot("10_frame_with_a_beam");
    window->OnERot90L();
    settle();
    // Both turn about the middle of their common box: x from the frame's 120 to the arm's end,
    // y from -260 to -180.
    const double cx = (120 + high.x) / 2, cy = -220;
    EXPECT_NEAR(frameElement->rotation().z, std::fmod(frameAngles.z + 90, 360), 1e-9);
    EXPECT_NEAR(frameElement->position().x, cx, 1e-9);
    EXPECT_NEAR(frameElement->position().y, cy - (cx - 160), 1e-9);
    const Vec3 armStart = end(arm, 0), armEnd = end(arm, 1);
    EXPECT_NEAR(armStart.x, cx, 1e-9);
    EXPECT_NEAR(armStart.y, cy + (200 - cx), 1e-9);
    EXPECT_NEAR(armEnd.x, cx, 1e-9);
    EXPECT_NEAR(armEnd.y, cy + (260 - cx), 1e-9);
    EXPECT_FALSE(manager->nodesDirty());
    shot("11_frame_and_beam_turned");

    // Everything back: the pressure, made outside the history, goes through the load tree.
    window->loadTree()->view()->setCurrentIndex(loads->index(0, 0, loads->index(1, 0)));
    window->loadTree()->OnDelete();
    EXPECT_EQ(manager->elementCount(ElemType::PRESSURE), 0);
    while (CommManager::instance()->canUndo())
        window->OnEUndo();
    settle();
    EXPECT_EQ(elementCount(), 0);
    EXPECT_EQ(manager->nodeCount(), 0);
    for (int root = 0; root < loads->rowCount(); ++root)
        EXPECT_EQ(loads->item(root)->rowCount(), 0) << root;
    shot("12_undone_to_the_empty_model");
}

// The comb tool on the real view: the same 80 x 60 drag, at two places, gives the same comb, and
// each lies inside its box, so a comb dragged up to a plate stays clear of it.
TEST_F(EditingSession, the_comb_tool_fits_each_comb_inside_its_box_the_same_way) {
    window->OnItemAdd(ElemType::RECT_RPLATE);
    drag(80, 0, 160, 60);
    window->OnItemAdd(ElemType::COMB);
    drag(0, 0, 80, 60);
    drag(200, 100, 280, 160);
    const QList<int> ids = manager->elementIds(ElemType::COMB);
    ASSERT_EQ(ids.size(), 2);
    const Vec3 origins[2] = {Vec3(0, 0, 0), Vec3(200, 100, 0)};
    for (int k = 0; k < 2; ++k) {
        const ElemBase* comb = manager->findComb(ids[k]);
        Vec3 low, high;
        comb->boundingBox(low, high);
        EXPECT_GE(low.x, origins[k].x - 1e-9);
        EXPECT_GE(low.y, origins[k].y - 1e-9);
        EXPECT_LE(high.x, origins[k].x + 80 + 1e-9);
        EXPECT_LE(high.y, origins[k].y + 60 + 1e-9);
    }
    const ElemBase* first = manager->findComb(ids[0]);
    const ElemBase* second = manager->findComb(ids[1]);
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(first->paramValue(i), second->paramValue(i)) << i;
    EXPECT_EQ(first->rotation(), second->rotation());
    shot("13_two_combs_in_their_boxes_beside_a_plate");
}

// Wired onto the ground's net, a comb terminal takes the ground net's colour at once, although
// the nets were numbered before the wire was drawn.
TEST_F(EditingSession, a_wire_gives_both_its_terminals_the_colour_of_their_net) {
    window->OnItemAdd(ElemType::COMB);
    drag(0, 0, 80, 60);
    ElemBase* comb = only(ElemType::COMB);
    ASSERT_NE(comb, nullptr);
    window->OnItemAdd(ElemType::GND);
    click(-100, -100);
    ElemBase* gnd = only(ElemType::GND);
    ASSERT_NE(gnd, nullptr);
    window->form().actionVCheckConnect->setChecked(true);
    window->OnDisElec();
    settle();
    const Vec3 a = gnd->terminalPosFlat(0);
    const Vec3 b = comb->terminalPos(2, 0);
    ASSERT_NE(manager->findNode(comb->terminalNode(2, 0))->netIndex(),
              manager->findNode(gnd->terminalNodeFlat(0))->netIndex());
    window->OnEWire();
    drag(a.x, a.y, b.x, b.y);
    ASSERT_EQ(manager->elementCount(ElemType::WIRE), 1);
    window->OnESelect();
    settle();
    shot("14_wired_terminals_share_their_net_colour");
    const QImage picture = view->grabFramebuffer();
    const QRgb ground = picture.pixel(at(a.x, a.y));
    EXPECT_EQ(picture.pixel(at(b.x, b.y)), ground);
    EXPECT_NE(ground, picture.pixel(at(b.x + 200, b.y + 200))) << "the disc is drawn";
    EXPECT_EQ(manager->findNode(comb->terminalNode(2, 0))->netIndex(), 0);
}

// A model far larger than the view: opening and fitting it keep the grid on, the menu checked,
// the grid drawn (coarser) and snapping on; what is kept for the next start is the user's choice.
TEST_F(EditingSession, the_grid_stays_as_chosen_when_a_model_is_fitted_far_out) {
    const QString file = folder.filePath("wide.net");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("** TYPE=TALV VER=2.0\n** \n** <ElemGroup>\n"
                  "**   <Anchor id=0 pcent=\"0,0,0\" psize=\"20,40,10\"/>\n"
                  "**   <Anchor id=1 pcent=\"200000,100000,0\" psize=\"20,40,10\"/>\n"
                  "** </ElemGroup>\n** END\n");
    }
    window->loadModel(file);
    settle(200);
    ASSERT_EQ(manager->elementCount(ElemType::ANCHOR), 2) << prompter.boxes.join(" ").toStdString();
    EXPECT_LT(view->zoom().x, 0.01);
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::G_GRId_DRAW), 1);
    EXPECT_TRUE(window->form().actionVGridOnOff->isChecked());
    shot("15_a_wide_model_fitted_with_its_grid");
    // The grid's points are drawn between the two anchors.
    const QImage picture = view->grabFramebuffer();
    const Rgba bg = ModelPainter::settingColour(MEnv::BG_COLOR_R);
    const QRgb background = QColor::fromRgbF(float(bg.r), float(bg.g), float(bg.b)).rgb();
    int points = 0;
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; ++y)
        for (int x = picture.width() / 4; x < picture.width() * 3 / 4; ++x)
            points += picture.pixel(x, y) != background;
    EXPECT_GT(points, 20);
    app->shutDown();
    QFile ini(folder.filePath("KORVATH.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(ini.readAll()).contains(QStringLiteral("G_GRId_DRAW=1")));
    ASSERT_TRUE(startKorvath(*app, folder.path(), {}));
    window = app->mainWindow();
    EXPECT_EQ(MEnv::instance()->getInt(MEnv::G_GRId_DRAW), 1);
    EXPECT_TRUE(window->form().actionVGridOnOff->isChecked());
}

// The shipped cantilever opens with its connections known: the clamped end, joined to the
// anchor, is drawn black as a joined terminal is, not white as one that joins nothing.
TEST_F(EditingSession, the_shipped_cantilever_opens_with_its_clamped_end_joined) {
    window->loadModel(QStringLiteral(VELMORA_EXAMPLES "/cantilever.net"));
    settle(200);
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join(" ").toStdString();
    EXPECT_FALSE(manager->isModified());
    const ElemBase* beam = manager->findElement(ElemType::BEAM, 0);
    ASSERT_NE(beam, nullptr);
    const Node* clamped = manager->findNode(beam->terminalNodeFlat(0));
    ASSERT_NE(clamped, nullptr);
    EXPECT_TRUE(clamped->hasAnchor());
    shot("16_cantilever_as_opened");
    const QImage picture = view->grabFramebuffer();
    EXPECT_EQ(QColor(picture.pixel(at(0, 0))), QColor(Qt::black)) << "the clamped end";
    EXPECT_EQ(QColor(picture.pixel(at(200, 0))), QColor(Qt::black)) << "the loaded tip";
}

// The origin is marked in the empty view, in the colours of the gnomon's axes, and the Move tool
// brings it to the middle by a drag of the same length however near the edge the drag starts; the
// timer's edge pan follows only a drag that leaves the view.
TEST_F(EditingSession, the_origin_is_marked_and_a_move_drag_moves_it_by_the_drag) {
    const auto colourOf = [](int key) {
        const Rgba c = ModelPainter::settingColour(key);
        return QColor::fromRgbF(float(c.r), float(c.g), float(c.b));
    };
    // A line two pixels wide stands on either side of the pixel it is drawn through.
    const auto drawnNear = [](const QImage& picture, const QPoint& p, const QPoint& across,
                              const QColor& colour) {
        for (const QPoint& q : {p - across, p, p + across})
            if (QColor(picture.pixel(q)) == colour) return true;
        return false;
    };
    QImage picture = view->grabFramebuffer();
    const QPoint origin = at(0, 0);
    EXPECT_TRUE(drawnNear(picture, origin + QPoint(7, 0), QPoint(0, 1),
                          colourOf(MEnv::AXIS_UNIT_X_COLOR_R)))
        << "the x arm of the origin's cross";
    EXPECT_TRUE(drawnNear(picture, origin + QPoint(0, -7), QPoint(1, 0),
                          colourOf(MEnv::AXIS_UNIT_Y_COLOR_R)))
        << "the y arm";
    shot("20_origin_marked");

    window->form().actionMove->trigger();
    const QPoint middle(view->width() / 2, view->height() / 2);
    const QPoint edge(view->width() - 2, view->height() - 2);
    const QPoint outside(view->width() + 30, view->height() / 2);
    // Five ticks of the edge pan's timer while the button is held at the drag's end.
    const auto dragTo = [&](const QPoint& from, const QPoint& to) {
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, (from + to) / 2);
        QTest::mouseMove(view, to);
        for (int tick = 0; tick < 5; ++tick)
            view->OnTimer();
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        settle();
    };
    // A drag that leaves the view runs on while the button is held there.
    QPoint before = at(0, 0);
    dragTo(middle, outside);
    EXPECT_GT((at(0, 0) - (before + outside - middle)).manhattanLength(), 5);
    // The next drag, from the corner of the view to its middle, moves by the drag alone though
    // the last one ended outside.
    before = at(0, 0);
    dragTo(edge, middle);
    EXPECT_LE((at(0, 0) - (before + middle - edge)).manhattanLength(), 1);
    shot("21_origin_moved");
}
