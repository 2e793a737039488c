// Every box and circle placement tool on the window as the program starts, with the real
// OpenGL view under Xvfb: whichever way the box is dragged, the element takes the box between
// the two points.

#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/startup/korvath_startup.h"
#include "design/app/view_canvas.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/menv.h"
#include "design/properties/dlg_property.h"
#include "settle.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Quiet : public korvath::Prompter {
public:
    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                    QMessageBox::StandardButtons) override {
        return QMessageBox::Ok;
    }
};

class BoxToolsGl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VELMORA_MATERIALS), folder.filePath("material_db_def.xml")));
        korvath::setPrompter(&quiet);
        app = CKorvathApp::instance();
        ASSERT_TRUE(startKorvath(*app, folder.path(), {}));
        window = app->mainWindow();
        window->resize(1200, 900);
        window->show();
        settle(200);
        view = dynamic_cast<ViewCanvas*>(window->canvas());
        ASSERT_NE(view, nullptr);
        manager = window->document()->manager();
    }
    void TearDown() override {
        DlgPropertyManager::destroyInstance();
        app->shutDown();
        korvath::setPrompter(nullptr);
    }

    QPoint at(double u, double v) const {
        double px, py;
        view->view().modelToPixel(u, v, px, py);
        return QPoint(int(std::lround(px)), view->height() - 1 - int(std::lround(py)));
    }
    void send(QEvent::Type type, const QPoint& position, Qt::MouseButtons buttons) {
        QMouseEvent event(type, position, view->mapToGlobal(position),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(view, &event);
        settle(0);
    }
    void drag(double u1, double v1, double u2, double v2) {
        const QPoint from = at(u1, v1), to = at(u2, v2);
        send(QEvent::MouseMove, from, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // The element of the kind placed last.
    ElemBase* newest(int type) const {
        const QList<int> ids = manager->elementIds(type);
        return ids.isEmpty() ? nullptr : manager->findElement(type, ids.last());
    }

    QTemporaryDir folder;
    Quiet quiet;
    CKorvathApp* app = nullptr;
    ModelFrame* window = nullptr;
    ViewCanvas* view = nullptr;
    ElemManager* manager = nullptr;
};

TEST_F(BoxToolsGl, every_box_tool_takes_the_box_between_the_points_whichever_way_it_is_dragged) {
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
        const double middleU = (view->width() / 2.0) / zoom, middleV = (view->height() / 2.0) / zoom;
        view->setPan(Vec3(middleU + 205, middleV, 0));
        view->redraw();
        settle(20);
        for (const Kind& kind : kinds) {
            if (zoom != 1.0 && kind.type != ElemType::RECT_RPLATE) continue;
            window->OnItemAdd(kind.type);
            for (const Drag& d : drags) {
                drag(d.u1, d.v1, d.u2, d.v2);
                const std::string where = elemTypeName(kind.type).toStdString() + " zoom " +
                                          std::to_string(zoom) + " from " +
                                          std::to_string(int(d.u1)) + "," +
                                          std::to_string(int(d.v1));
                ASSERT_EQ(manager->elementIds(kind.type).size(), 1) << where;
                Vec3 low, high;
                newest(kind.type)->boundingBox(low, high);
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

} // namespace
