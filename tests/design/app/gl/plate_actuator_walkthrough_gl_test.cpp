// The README's plate actuator walkthrough, step by step on the program as it starts, with the
// real OpenGL view under Xvfb: the tools are driven with mouse events on the view, the dialogs
// through their own widgets, and both analyses run in tarnsim. With KORVATH_SHOT_DIR set, the
// steps leave pictures there.

#include "design/analysis/ui/dlg_ana.h"
#include "design/analysis/ui/dlg_select_graph_data.h"
#include "design/analysis/ui/tab_analysis.h"
#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/plate_actuator_figures.h"
#include "design/app/prompter.h"
#include "design/app/raw_values.h"
#include "design/app/startup/korvath_startup.h"
#include "design/app/view_canvas.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/menv.h"
#include "design/properties/dlg_property.h"
#include "design/properties/mech_dialogs.h"
#include "design/properties/plate_dialogs.h"
#include "design/properties/tab_beam_property.h"
#include "design/properties/tab_rect_pages.h"
#include "design/properties/tab_shaped_pages.h"
#include "design/properties/tab_source_property.h"
#include "design/properties/vector_property_managers.h"
#include "gl_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Answers boxes from a queue (OK when it is empty); a modal dialog goes to the step that
// expects it.
class Walker : public korvath::Prompter {
public:
    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton) override {
        boxes.append(title + QStringLiteral(": ") + text);
        return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return file;
    }
    int exec(QDialog& dialog) override {
        titles.append(dialog.windowTitle());
        return onExec ? onExec(dialog) : int(QDialog::Rejected);
    }
    QAction* runMenu(QMenu& menu, const QPoint&) override {
        for (QAction* action : menu.actions())
            if (action->text() == menuChoice) return action;
        return nullptr;
    }
    QStringList boxes;
    QString menuChoice;
    QStringList titles;
    QList<QMessageBox::StandardButton> answers;
    QString file;
    std::function<int(QDialog&)> onExec;
};

// The real parts, or the magnitudes of an AC result.
std::vector<double> rawColumn(const QString& path, const QString& name, bool magnitudes = false) {
    std::vector<double> values;
    for (const std::complex<double>& value : rawFileValues(path, name))
        values.push_back(magnitudes ? std::abs(value) : value.real());
    return values;
}

class PlateActuatorWalkthrough : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VELMORA_MATERIALS), folder.filePath("material_db_def.xml")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), folder.filePath("tarnsim")));
        korvath::setPrompter(&user);
        app = CKorvathApp::instance();
        ASSERT_TRUE(startKorvath(*app, folder.path(), {}));
        window = app->mainWindow();
        MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, QStringLiteral("true"));
        view = shownView(window);
        ASSERT_NE(view, nullptr);
        manager = window->document()->manager();
    }
    void TearDown() override {
        DlgPropertyManager::destroyInstance();
        app->shutDown();
        korvath::setPrompter(nullptr);
    }

    QPoint at(double u, double v) const { return widgetPoint(*view, u, v); }
    void send(QEvent::Type type, const QPoint& position, Qt::MouseButtons buttons,
              Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(type, position, view->mapToGlobal(position),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, {});
        QApplication::sendEvent(view, &event);
        settle(10);
    }
    void drag(double u1, double v1, double u2, double v2) {
        const QPoint from = at(u1, v1), to = at(u2, v2);
        send(QEvent::MouseMove, from, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void click(double u, double v) {
        send(QEvent::MouseButtonPress, at(u, v), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(u, v), Qt::NoButton);
    }
    // Select, then a double click on the element: its property dialog.
    template <class Dialog> Dialog* properties(double u, double v) {
        window->form().actionESelect->trigger();
        click(u, v);
        send(QEvent::MouseButtonDblClick, at(u, v), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(u, v), Qt::NoButton);
        return shown<Dialog>();
    }
    template <class Dialog> static Dialog* shown() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    void shot(const char* name, QWidget* dialog = nullptr) {
        settle();
        const QString dir = qEnvironmentVariable("KORVATH_SHOT_DIR");
        if (dir.isEmpty()) return;
        window->grab().save(dir + "/" + name + ".png");
        if (dialog) dialog->grab().save(dir + "/" + name + "_dialog.png");
    }
    QString status() const { return window->statusText(0); }
    static const ElemBase* edited(const DlgProperty& dialog) {
        return dialog.targets().size() > 0 ? dialog.targets().at(0) : nullptr;
    }

    // Analysis > Analysis Condition with the fields typed as a user would, then Run; the graph
    // data dialog is answered with Return on its preselection.
    void runAnalysis(const std::function<void(Ui::TabAnalysisClass&)>& fill, const char* name) {
        user.onExec = [&, name](QDialog& dialog) {
            if (auto* settings = qobject_cast<DlgAna*>(&dialog)) {
                dialog.show();
                settle(50);
                fill(settings->analysisPage()->form());
                shot(name, &dialog);
                dialog.accept();
                return dialog.result();
            }
            if (auto* graph = qobject_cast<DlgSelectGraphData*>(&dialog)) {
                dialog.show();
                settle(50);
                for (int i = 0; i < graph->findChild<QListWidget*>()->count(); ++i)
                    if (graph->findChild<QListWidget*>()->item(i)->checkState() == Qt::Checked)
                        graphChecked.append(graph->findChild<QListWidget*>()->item(i)->text());
                shot((std::string(name) + "_graph_data").c_str(), &dialog);
                QTest::keyClick(&dialog, Qt::Key_Return);
                return dialog.result();
            }
            return int(QDialog::Rejected);
        };
        window->form().actionAna->trigger();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000 && (window->simProcess()->state() != QProcess::NotRunning ||
                                           !window->form().actionAna->isEnabled()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        settle(100);
        user.onExec = nullptr;
    }
    static void type(QLineEdit* field, const QString& text) {
        field->clear();
        QTest::keyClicks(field, text);
    }

    QTemporaryDir folder;
    Walker user;
    CKorvathApp* app = nullptr;
    ModelFrame* window = nullptr;
    ViewCanvas* view = nullptr;
    ElemManager* manager = nullptr;
    QStringList graphChecked;
};

} // namespace

TEST_F(PlateActuatorWalkthrough,
       builds_the_actuator_with_the_tools_and_finds_pull_in_and_resonance) {
    // 0. The hand tool brings the origin to the middle of the view.
    window->form().actionMove->trigger();
    const QPoint middle(view->width() / 2, view->height() / 2);
    {
        const QPoint from = at(0, 0);
        send(QEvent::MouseMove, from, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + middle) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, middle, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, middle, Qt::NoButton);
    }
    EXPECT_LT((at(0, 0) - middle).manhattanLength(), 20);
    // 1. The electrode, lowered 4 um and thinned to 2 um, with an anchor over its lower edge.
    window->OnItemAdd(ElemType::RECT_RPLATE);
    drag(-70, -130, 70, 130);
    auto* electrode = properties<DlgRectRPlateProperty>(0, 0);
    ASSERT_NE(electrode, nullptr);
    TabRectRPlateProperty* page = electrode->parametersPage();
    page->vectorManager()->setZ(page->centerProperty(), QStringLiteral("-4"));
    page->vectorManager()->setZ(page->sizeProperty(), QStringLiteral("2"));
    shot("01_electrode_properties", electrode);
    electrode->OnClickedOK();
    settle();
    // Now below the working plane, the electrode is picked all the same: a click selects it and
    // a double click opens its properties again.
    const ElemBase* lowered = manager->findElement(ElemType::RECT_RPLATE, 0);
    ASSERT_NE(lowered, nullptr);
    EXPECT_EQ(lowered->position().z, -4.0);
    auto* again = properties<DlgRectRPlateProperty>(30, 100);
    ASSERT_NE(again, nullptr) << "the electrode below the plane opens its properties";
    EXPECT_EQ(manager->selectionCount(), 1);
    EXPECT_TRUE(lowered->isSelected());
    shot("01b_electrode_picked_below_the_plane", again);
    again->parametersPage()->vectorManager()->setZ(again->parametersPage()->sizeProperty(),
                                                   QStringLiteral("2"));
    again->OnClickedOK();
    settle();
    window->OnItemAdd(ElemType::ANCHOR);
    drag(-10, -140, 10, -120);
    EXPECT_EQ(status(), QStringLiteral("_Anchor0 joined nodes 2 (_RPlate0)."));
    shot("02_electrode_anchored");

    // 2. The plate above it, 2 um thick; later plates keep that thickness. Opened beside the
    // electrode, where it lies alone, it opens without a question.
    window->OnItemAdd(ElemType::RECT_RPLATE);
    drag(-100, -100, 100, 100);
    EXPECT_EQ(status(), QStringLiteral("_RPlate1 joined no existing node."));
    auto* plate = properties<DlgRectRPlateProperty>(85, 0);
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(user.titles.isEmpty()) << user.titles.join(", ").toStdString();
    EXPECT_EQ(edited(*plate), manager->findElement(ElemType::RECT_RPLATE, 1));
    plate->parametersPage()->vectorManager()->setZ(plate->parametersPage()->sizeProperty(),
                                                   QStringLiteral("2"));
    plate->OnClickedOK();
    settle();

    // 3. Each side: a truss, a beam from the plate out to it (4 um wide, 2 um thick; the
    // others keep that), two beams back to two anchors beside the plate.
    for (const double side : {-1.0, 1.0}) {
        window->OnItemAdd(ElemType::RECT_RPLATE);
        drag(side < 0 ? -210 : 200, -140, side < 0 ? -200 : 210, 140);
        window->OnItemAdd(ElemType::BEAM);
        drag(side * 100, 0, side * 200, 0);
        EXPECT_TRUE(status().contains(QStringLiteral("(_RPlate1)"))) << status().toStdString();
        if (side < 0) {
            auto* beam = properties<DlgBeamProperty>(-150, 0);
            ASSERT_NE(beam, nullptr);
            TabBeamProperty* beamPage = beam->parametersPage();
            beamPage->sizeManager()->setX(beamPage->sizeProperty(), QStringLiteral("4"));
            beamPage->sizeManager()->setY(beamPage->sizeProperty(), QStringLiteral("2"));
            beam->OnClickedOK();
            settle();
        }
        for (const double y : {-130.0, 130.0}) {
            window->OnItemAdd(ElemType::BEAM);
            drag(side * 200, y, side * 100, y);
            window->OnItemAdd(ElemType::ANCHOR);
            drag(side * 100, y - 10, side * 80, y + 10);
            EXPECT_TRUE(status().contains(QStringLiteral("(_Beam"))) << status().toStdString();
        }
    }
    shot("03_suspension");

    // 4. The gap: a click where plate and electrode overlap offers both; the electrode first,
    // then the plate, which a second click there takes on its own.
    window->OnItemAdd(ElemType::GAP);
    EXPECT_EQ(status(), QStringLiteral("Please select the first electrode."));
    user.onExec = [&](QDialog& dialog) {
        const QList<QRadioButton*> choices = dialog.findChildren<QRadioButton*>();
        EXPECT_EQ(choices.size(), 2);
        dialog.show();
        shot("04_gap_chooser", &dialog);
        choices.value(0)->click();
        dialog.accept();
        return int(QDialog::Accepted);
    };
    click(0, 0);
    user.onExec = nullptr;
    ASSERT_EQ(user.titles.value(0), QStringLiteral("Select Element"));
    EXPECT_EQ(status(), QStringLiteral("Please select the next electrode."));
    shot("05_first_electrode");
    click(0, 0);
    ASSERT_EQ(manager->elementCount(ElemType::GAP), 1) << user.boxes.join('\n').toStdString();
    EXPECT_EQ(status(), QStringLiteral("Please select the first electrode."));

    // 5. The source and a ground below it, wired: the source's upper terminal to the gap's
    // first terminal, its lower one to the ground, the ground to the gap's second terminal.
    window->OnItemAdd(ElemType::VSRC);
    click(300, -100);
    window->OnItemAdd(ElemType::GND);
    click(300, -200);
    window->OnEWire();
    const auto terminal = [&](int which) {
        user.onExec = [which](QDialog& dialog) {
            const QList<QRadioButton*> choices = dialog.findChildren<QRadioButton*>();
            if (choices.size() != 2) return int(QDialog::Rejected);
            choices.at(which)->click();
            dialog.accept();
            return int(QDialog::Accepted);
        };
    };
    terminal(0);
    drag(300, -70, 0, 0);
    drag(300, -130, 300, -180);
    terminal(1);
    drag(300, -180, 0, 0);
    user.onExec = nullptr;
    shot("06_wired");
    EXPECT_EQ(manager->elementCount(ElemType::WIRE), 3) << user.boxes.join('\n').toStdString();
    auto* source = properties<DlgVsrcProperty>(300, -100);
    ASSERT_NE(source, nullptr);
    source->parametersPage()->typeBox()->setCurrentIndex(1);
    source->parametersPage()->rows().at(0)->setValue(QStringLiteral("5"));
    source->parametersPage()->rows().at(1)->setValue(QStringLiteral("0.1"));
    shot("06_source", source);
    source->OnClickedOK();
    settle();
    window->form().actionESelect->trigger();
    shot("07_model");

    // 6. The bias swept to pull-in: the run stops there; No to the log, Yes to the graph.
    user.answers = {QMessageBox::No, QMessageBox::Yes};
    runAnalysis(
        [&](Ui::TabAnalysisClass& form) {
            form.cbAnaType->setCurrentIndex(1);
            type(form.editDcName, QStringLiteral("V0"));
            type(form.editDcStart, QStringLiteral("0"));
            type(form.editDcEnd, QStringLiteral("10"));
            type(form.editDcInc, QStringLiteral("0.05"));
        },
        "08_dc_sweep");
    const std::vector<double> bias = rawColumn(window->rawPath(), "sweep");
    ASSERT_FALSE(bias.empty()) << user.boxes.join('\n').toStdString();
    const double pullIn = plate_actuator::pullInVoltage();
    EXPECT_LT(bias.back(), pullIn);
    EXPECT_GT(bias.back(), pullIn - 0.05 - 1e-9);
    // At 5 V (the 101st point) the plate has come down as far as the balance says.
    const ElemBase* movingPlate = manager->findElement(ElemType::RECT_RPLATE, 1);
    ASSERT_NE(movingPlate, nullptr);
    const std::vector<double> down = rawColumn(
        window->rawPath(), QStringLiteral("Z(n%1)").arg(movingPlate->terminalNodeFlat(0)));
    ASSERT_GT(down.size(), 100u);
    EXPECT_NEAR(bias[100], 5.0, 1e-9);
    EXPECT_NEAR(down[100], -plate_actuator::travel(5), 0.002 * plate_actuator::travel(5));
    // The few Z displacements that move most: the plate's, not every node of the model.
    EXPECT_GE(graphChecked.size(), 2);
    EXPECT_LE(graphChecked.size(), 5) << graphChecked.join(", ").toStdString();
    for (const QString& checked : graphChecked.mid(1))
        EXPECT_TRUE(checked.startsWith(QStringLiteral("Displacement Z"))) << checked.toStdString();

    user.file = folder.filePath("plate_actuator.net");
    window->form().actionFSaveAs->trigger();
    ASSERT_TRUE(QFile::exists(user.file));

    // 7. The AC sweep at the source's 5 V: the peak where the softened spring puts it.
    graphChecked.clear();
    runAnalysis(
        [&](Ui::TabAnalysisClass& form) {
            form.cbAnaType->setCurrentIndex(2);
            type(form.editAcNPoints, QStringLiteral("301"));
            type(form.editAcStart, QStringLiteral("20k"));
            type(form.editAcEnd, QStringLiteral("35k"));
        },
        "09_ac_sweep");
    const std::vector<double> frequency = rawColumn(window->rawPath(), "frequency");
    ASSERT_EQ(frequency.size(), 301u) << user.boxes.join('\n').toStdString();
    ASSERT_FALSE(graphChecked.isEmpty());
    const QString plateZ = graphChecked.value(1).section('[', 1).section(']', 0, 0);
    const std::vector<double> z = rawColumn(window->rawPath(), plateZ, true);
    ASSERT_EQ(z.size(), frequency.size()) << plateZ.toStdString();
    const size_t top = size_t(std::max_element(z.begin(), z.end()) - z.begin());
    EXPECT_NEAR(frequency[top], plate_actuator::resonance(5), 50.0);
}

// An electrode wholly under the plate is reached through the element chooser: a double click
// where both lie offers them and opens the one taken; a click there selects it once the
// double-click time has passed, and the menu on it then asks nothing. The plate alone opens
// without a question.
TEST_F(PlateActuatorWalkthrough, an_electrode_wholly_under_the_plate_is_taken_from_the_chooser) {
    view->setPan(Vec3(view->width() / 2.0, view->height() / 2.0, 0));
    view->redraw();
    settle(20);
    window->OnItemAdd(ElemType::RECT_RPLATE);
    drag(-50, -50, 50, 50);
    auto* first = properties<DlgRectRPlateProperty>(0, 0);
    ASSERT_NE(first, nullptr);
    first->parametersPage()->vectorManager()->setZ(first->parametersPage()->centerProperty(),
                                                   QStringLiteral("-4"));
    first->parametersPage()->vectorManager()->setZ(first->parametersPage()->sizeProperty(),
                                                   QStringLiteral("2"));
    first->OnClickedOK();
    settle();
    window->OnItemAdd(ElemType::RECT_RPLATE);
    drag(-100, -100, 100, 100);
    ElemBase* electrode = manager->findElement(ElemType::RECT_RPLATE, 0);
    ElemBase* plate = manager->findElement(ElemType::RECT_RPLATE, 1);
    ASSERT_TRUE(electrode && plate);
    const Vec3 plateSize = plate->size();

    auto* alone = properties<DlgRectRPlateProperty>(85, 0);
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(user.titles.isEmpty()) << user.titles.join(", ").toStdString();
    EXPECT_EQ(edited(*alone), plate);
    alone->reject();
    settle();

    // The chooser's first entry, the electrode, is taken.
    QStringList offered;
    const auto takeFirst = [&](const char* name) {
        user.onExec = [&offered, name, this](QDialog& dialog) {
            offered.clear();
            const QList<QRadioButton*> choices = dialog.findChildren<QRadioButton*>();
            for (const QRadioButton* choice : choices)
                offered << choice->text();
            dialog.show();
            shot(name, &dialog);
            if (choices.isEmpty()) return int(QDialog::Rejected);
            choices.first()->click();
            dialog.accept();
            return int(QDialog::Accepted);
        };
    };
    takeFirst("stacked_double_click_chooser");
    auto* under = properties<DlgRectRPlateProperty>(0, 0);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(user.titles, QStringList{QStringLiteral("Select Element")}) << "asked once";
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered.at(0).endsWith(QStringLiteral("_RPlate0"))) << offered.at(0).toStdString();
    EXPECT_TRUE(offered.at(1).endsWith(QStringLiteral("_RPlate1"))) << offered.at(1).toStdString();
    EXPECT_EQ(edited(*under), electrode);
    under->parametersPage()->vectorManager()->setZ(under->parametersPage()->sizeProperty(),
                                                   QStringLiteral("3"));
    shot("stacked_electrode_properties", under);
    under->OnClickedOK();
    settle();
    EXPECT_EQ(electrode->size().z, 3.0);
    EXPECT_EQ(electrode->position().z, -4.0);
    EXPECT_TRUE(plate->size() == plateSize) << "the plate above is left alone";

    // A click asks once the double-click time has passed; the menu on the chosen electrode opens
    // it without a second question.
    user.titles.clear();
    manager->deselectAll();
    takeFirst("stacked_click_chooser");
    click(0, 0);
    EXPECT_TRUE(user.titles.isEmpty()) << "a second click may still come";
    settle(QApplication::doubleClickInterval() + 200);
    EXPECT_EQ(user.titles.size(), 1);
    EXPECT_TRUE(electrode->isSelected());
    EXPECT_FALSE(plate->isSelected());
    user.onExec = nullptr;
    user.menuChoice = QStringLiteral("Property");
    send(QEvent::MouseButtonPress, at(0, 0), Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at(0, 0), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(user.titles.size(), 1) << "the menu on the selection asks nothing";
    auto* fromMenu = shown<DlgRectRPlateProperty>();
    ASSERT_NE(fromMenu, nullptr);
    EXPECT_EQ(edited(*fromMenu), electrode);
    shot("stacked_menu_properties", fromMenu);
}

// Whichever way the truss's box is dragged, with any box or circle tool, the element takes
// the box between the two points.
TEST_F(PlateActuatorWalkthrough,
       every_box_tool_takes_the_box_between_the_points_whichever_way_it_is_dragged) {
    struct Kind {
        int type;
        bool circle;
    };
    const Kind kinds[] = {{ElemType::ANCHOR, false},     {ElemType::RECT_RPLATE, false},
                          {ElemType::EPLATE, false},     {ElemType::RECT_FRAME, false},
                          {ElemType::COMB, false},       {ElemType::MACROMODEL, false},
                          {ElemType::SUBCIRCUIT, false}, {ElemType::GND, false},
                          {ElemType::CAP, false},        {ElemType::RES, false},
                          {ElemType::VSRC, false},       {ElemType::CIRC_RPLATE, true},
                          {ElemType::CIRC_FRAME, true}};
    // A 10 x 280 box as the walkthrough's truss, in each of the four drag directions: every
    // kind at the zoom the program starts with, the truss's plate zoomed in and out as well;
    // every corner on the grid.
    struct Drag {
        double u1, v1, u2, v2;
    };
    const Drag drags[] = {{-210, -140, -200, 140},
                          {-200, -140, -210, 140},
                          {-210, 140, -200, -140},
                          {-200, 140, -210, -140}};
    for (const double zoom : {1.0, 2.5, 0.6}) {
        view->setZoom(Vec3(zoom, zoom, zoom));
        // The box in the middle of the view.
        const double middleU = (view->width() / 2.0) / zoom,
                     middleV = (view->height() / 2.0) / zoom;
        view->setPan(Vec3(middleU + 205, middleV, 0));
        view->redraw();
        settle(20);
        for (const Kind& kind : kinds) {
            if (zoom != 1.0 && kind.type != ElemType::RECT_RPLATE) continue;
            window->OnItemAdd(kind.type);
            for (const Drag& d : drags) {
                drag(d.u1, d.v1, d.u2, d.v2);
                const std::string where =
                    elemTypeName(kind.type).toStdString() + " zoom " + std::to_string(zoom) +
                    " from " + std::to_string(int(d.u1)) + "," + std::to_string(int(d.v1));
                const QList<int> ids = manager->elementIds(kind.type);
                ASSERT_EQ(ids.size(), 1) << where;
                Vec3 low, high;
                manager->findElement(kind.type, ids.first())->boundingBox(low, high);
                // Each placement is taken back, so every drag meets an empty model.
                window->OnEUndo();
                // The circle tools square the box on its smaller side from the press point.
                const double lowV = kind.circle ? (d.v1 < d.v2 ? d.v1 : d.v1 - 10) : -140;
                const double highV = kind.circle ? lowV + 10 : 140;
                if (kind.type == ElemType::COMB) {
                    // A comb is fitted inside its box.
                    EXPECT_GE(low.x, -210 - 1e-9) << where;
                    EXPECT_LE(high.x, -200 + 1e-9) << where;
                    EXPECT_GE(low.y, lowV - 1e-9) << where;
                    EXPECT_LE(high.y, highV + 1e-9) << where;
                    continue;
                }
                EXPECT_NEAR(low.x, -210, 1e-9) << where;
                EXPECT_NEAR(high.x, -200, 1e-9) << where;
                EXPECT_NEAR(low.y, lowV, 1e-9) << where;
                EXPECT_NEAR(high.y, highV, 1e-9) << where;
            }
        }
    }
}

// Each comb the tool makes is built from its own box: after one comb's fingers were made 100 um
// long in its dialog, a fresh 30 x 30 drag still gives fingers that fit the box (0.8 x 30 =
// 24 um, overlapping by 2 x 24 - 30 = 18 um), and an overlap past the finger length is refused.
TEST_F(PlateActuatorWalkthrough, a_new_comb_is_built_from_its_box_after_another_was_edited) {
    view->setPan(Vec3(view->width() / 2.0, view->height() / 2.0, 0));
    view->redraw();
    settle(20);
    window->OnItemAdd(ElemType::COMB);
    drag(-100, -15, -70, 15);
    auto* first = properties<DlgCombProperty>(-85, 0);
    ASSERT_NE(first, nullptr);
    first->parametersPage()->setText("Finger length", 0, QStringLiteral("100"));
    first->OnClickedOK();
    settle();
    const ElemBase* edited = manager->findElement(ElemType::COMB, 0);
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->paramValue(4), 100.0);

    for (const double u : {0.0, 60.0}) {
        window->OnItemAdd(ElemType::COMB);
        drag(u, -15, u + 30, 15);
    }
    shot("comb_fresh_drags");
    for (int id : {1, 2}) {
        const ElemBase* comb = manager->findElement(ElemType::COMB, id);
        ASSERT_NE(comb, nullptr) << id;
        EXPECT_NEAR(comb->paramValue(4), 24.0, 1e-9) << "finger length of comb " << id;
        EXPECT_NEAR(comb->paramValue(0), 18.0, 1e-9) << "overlap of comb " << id;
        Vec3 low, high;
        comb->boundingBox(low, high);
        EXPECT_NEAR(high.x - low.x, 30.0, 1e-9) << "the comb fills its box, no more";
    }

    // The dialog refuses an overlap longer than the fingers, and so does the run's check.
    auto* second = properties<DlgCombProperty>(15, 0);
    ASSERT_NE(second, nullptr);
    second->parametersPage()->setText("Initial overlap", 0, QStringLiteral("30"));
    user.boxes.clear();
    second->OnClickedOK();
    settle();
    EXPECT_TRUE(second->isVisible()) << "the dialog stays open";
    EXPECT_NEAR(manager->findElement(ElemType::COMB, 1)->paramValue(0), 18.0, 1e-9);
    second->reject();
    ElemBase* comb = manager->findElement(ElemType::COMB, 1);
    comb->setParamText(0, QStringLiteral("30"), true);
    QString message;
    EXPECT_FALSE(comb->validate(message));
    EXPECT_EQ(message, comb->name() + QStringLiteral(": initial overlap in length direction must "
                                                     "be less than finger length.\n"));
}
