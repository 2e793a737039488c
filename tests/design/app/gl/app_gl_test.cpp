// The main window with the real OpenGL model view, under Xvfb: it starts, draws a loaded model
// and fits the view to it.

#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/startup/korvath_startup.h"
#include "design/app/view_canvas.h"
#include "design/files/material_database.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "settle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Turns an unexpected message box into a test failure that shows its title and text. Answering Ok
// lets the program carry on instead of waiting for a user.
class Silent : public korvath::Prompter {
public:
    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton) override {
        ADD_FAILURE() << title.toStdString() << ": " << text.toStdString();
        return QMessageBox::Ok;
    }
};

} // namespace

TEST(KorvathGl, the_window_draws_a_model_in_the_real_view_and_fits_it) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MaterialDatabase::instance()->addSolid(QStringLiteral("PolySi"), Solid::kIsotropic);
    ASSERT_TRUE(MaterialDatabase::instance()->save(folder.filePath("material_db_def.xml")));
    // The saved file is all that remains of the database; dropping the instance keeps the start
    // below from finding it already in memory.
    MaterialDatabase::destroyInstance();
    Silent prompter;
    // Installed before the start, so that a box raised during startup fails the test too.
    korvath::setPrompter(&prompter);
    CKorvathApp* app = CKorvathApp::instance();
    ASSERT_TRUE(startKorvath(*app, folder.path(), {}));
    ModelFrame* frame = app->mainWindow();
    auto* view = dynamic_cast<ViewCanvas*>(frame->canvas());
    ASSERT_NE(view, nullptr);

    ElemBase* plate = frame->document()->manager()->addRectRPlate();
    plate->setParamText(3, QStringLiteral("200"), true);
    plate->setParamText(4, QStringLiteral("100"), true);
    frame->OnPmMResize();
    settle(300);
    EXPECT_TRUE(view->hasGlContext());
    EXPECT_GT(view->zoom().x, 0.0);
    // The program starts at zoom 1, so any other value shows that the fit took effect.
    EXPECT_NE(view->zoom().x, 1.0);
    // The middle of the view shows the middle of the model.
    Vec3 low;
    Vec3 high;
    frame->document()->manager()->modelBounds(low, high);
    double width = 0;
    double height = 0;
    view->viewSize(width, height);
    // Half the view's width divided by the zoom, less the pan, is the model coordinate at the
    // middle: 800 pixels at zoom 4 with a pan of 100 give 100 - 100 = 0.
    EXPECT_NEAR(width / 2 / view->zoom().x - view->panVector().x, (low.x + high.x) / 2, 1e-6);
    EXPECT_NEAR(height / 2 / view->zoom().y - view->panVector().y, (low.y + high.y) / 2, 1e-6);
    const QImage image = view->grabFramebuffer();
    ASSERT_FALSE(image.isNull());
    // Something other than the background was drawn.
    const QRgb background = image.pixel(2, 2);
    // Samples every fourth pixel in both directions, one in sixteen, and counts those that differ
    // from the pixel near the corner.
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            drawn += image.pixel(x, y) != background;
    EXPECT_GT(drawn, 10);
    app->shutDown();
    // The prompter is a local object, so the pointer to it is cleared before it goes out of scope,
    // but only after the shutdown, which may still raise boxes.
    korvath::setPrompter(nullptr);
}

int main(int argc, char** argv) {
    // GoogleTest takes its own flags out of argv before the application receives it.
    testing::InitGoogleTest(&argc, argv);
    prepareKorvathDisplay();
    // The test reaches this object through CKorvathApp::instance(), so it must exist before the
    // tests run and outlive them.
    CKorvathApp application(argc, argv);
    return RUN_ALL_TESTS();
}
