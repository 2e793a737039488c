// Renders through a real OpenGL context (Xvfb, software Mesa) and reads the pixels back.

#include "design/elements/element_documents.h"
#include "design/kinds/element_kinds.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/menv.h"
#include "design/view/model_canvas.h"
#include "design/view/quiet_view_host.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include <memory>

namespace {


// Holds a shown 400 by 300 canvas with one document behind it. Tests add elements to manager, call
// render() and compare single pixels given in model coordinates.
class CanvasRenderTest : public ::testing::Test {
protected:
    // The order matters: the element kinds and the document list are in place before the document
    // is fetched, and the frame has its document before the canvas gets the frame. The canvas is
    // shown and the events are run before setViewportSize(), since a Qt OpenGL widget gets its
    // context only once it is shown.
    void SetUp() override {
        MEnv* env = MEnv::instance();
        env->setDefaults();
        // Opaque colours, so the read-back pixels are the colours themselves.
        env->setDouble(MEnv::BG_COLOR_A, 1.0);
        env->setDouble(MEnv::BEAM_BODY_COLOR_A, 1.0);
        installElementKinds();
        setElementDocuments(&documents);
        document = documents.byId(0);
        manager = document->manager();
        manager->reset();
        frame.doc = document;
        canvas = std::make_unique<ModelCanvas>();
        canvas->setAnimationDelay(0);
        canvas->setFrame(&frame);
        canvas->resize(400, 300);
        canvas->show();
        QApplication::processEvents();
        canvas->setViewportSize();
    }

    // The canvas goes first, while the frame and document it was given still exist. The global
    // document pointer is then cleared before the documents member dies, and the settings changed
    // by a test are put back to their defaults.
    void TearDown() override {
        canvas.reset();
        setElementDocuments(nullptr);
        MEnv::instance()->setDefaults();
    }

    // The pixel at model point (u, v) of the XY plane (view y counts downwards).
    QRgb pixelAt(const QImage& image, double u, double v) const {
        double px, py;
        canvas->view().modelToPixel(u, v, px, py);
        // QImage counts rows from the top and the view counts from the bottom, so the row is
        // turned over: at height 300, py 0 reads row 299 and py 299 reads row 0.
        return image.pixel(static_cast<int>(px), canvas->height() - static_cast<int>(py) - 1);
    }

    QImage render() {
        canvas->redraw();
        return canvas->grabFramebuffer();
    }

    PMCdataList documents;
    PMCdata* document = nullptr;
    ElemManager* manager = nullptr;
    QuietViewFrame frame;
    std::unique_ptr<ModelCanvas> canvas;
};

// Compares channel by channel with an inclusive tolerance and ignores alpha. The default of 8
// absorbs rounding; tests on thin lines pass a wider one.
bool isColour(QRgb pixel, int r, int g, int b, int tolerance = 8) {
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

TEST_F(CanvasRenderTest, a_gl_context_exists) {
    const QImage image = render();
    ASSERT_NE(canvas->context(), nullptr) << "no OpenGL context";
    ASSERT_TRUE(canvas->context()->isValid());
    EXPECT_TRUE(canvas->hasGlContext());
    EXPECT_EQ(image.width(), 400);
}

TEST_F(CanvasRenderTest, plate_and_beam_show_in_their_colours_on_the_background) {
    ElemBase* plate = manager->addElement(ElemType::RECT_RPLATE);
    plate->setFromBox(Vec3(-50, -30, 0), Vec3(50, 30, 0), 0);
    ElemBase* beam = manager->addElement(ElemType::BEAM);
    beam->setFromBox(Vec3(60, 50, 0), Vec3(150, 50, 0), 0);
    // The sampled points are multiples of 10 and so could fall on grid points; without the grid
    // only plate, beam or background can colour them.
    MEnv::instance()->setInt(MEnv::G_GRId_DRAW, 0);
    const QImage image = render();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(isColour(pixelAt(image, 0, 0), 0, 255, 0)) << std::hex << pixelAt(image, 0, 0);
    EXPECT_TRUE(isColour(pixelAt(image, 100, 50), 0, 0, 255)) << std::hex
                                                              << pixelAt(image, 100, 50);
    EXPECT_TRUE(isColour(pixelAt(image, -120, 80), 255, 255, 255));
}

TEST_F(CanvasRenderTest, selected_plate_gets_a_red_outline) {
    ElemBase* plate = manager->addElement(ElemType::RECT_RPLATE);
    plate->setFromBox(Vec3(-50, -30, 0), Vec3(50, 30, 0), 0);
    manager->select(plate);
    MEnv::instance()->setInt(MEnv::G_GRId_DRAW, 0);
    const QImage image = render();
    int red = 0;
    // Looks at 5 by 5 points around (0, 30), the middle of the plate's upper edge. One red hit is
    // enough, because the exact pixel row of a thin line depends on rasterisation.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            red += isColour(pixelAt(image, 0 + dx, 30 + dy), 255, 0, 0, 40) ? 1 : 0;
    EXPECT_GT(red, 0);
}

TEST_F(CanvasRenderTest, grid_points_lie_on_the_lattice) {
    MEnv::instance()->setInt(MEnv::G_GRId_DRAW, 1);
    const QImage image = render();
    int dark = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            dark += isColour(pixelAt(image, -100 + dx, 50 + dy), 0, 0, 0, 60) ? 1 : 0;
    EXPECT_GT(dark, 0);
    // (-95, 55) lies midway between lattice points 10 apart, so it must stay background.
    EXPECT_TRUE(isColour(pixelAt(image, -95, 55), 255, 255, 255));
}

TEST_F(CanvasRenderTest, a_plate_on_the_xz_plane_is_shown_face_on) {
    MEnv::instance()->setInt(MEnv::G_GRId_DRAW, 0);
    canvas->setWorkingPlane(2);
    ASSERT_EQ(manager->workingPlane().planeIndex(), 2);
    ElemBase* plate = manager->addElement(ElemType::RECT_RPLATE);
    // On this plane u follows x and v follows z. The plate spans 50 either way in x and 30 in z,
    // so (40, 20) is inside, (0, 45) is above it and (70, 0) is beside it.
    plate->setFromBox(Vec3(-50, 0, -30), Vec3(50, 0, 30), 2);
    const QImage image = render();
    EXPECT_TRUE(isColour(pixelAt(image, 0, 0), 0, 255, 0)) << std::hex << pixelAt(image, 0, 0);
    EXPECT_TRUE(isColour(pixelAt(image, 40, 20), 0, 255, 0));
    EXPECT_TRUE(isColour(pixelAt(image, 0, 45), 255, 255, 255));
    EXPECT_TRUE(isColour(pixelAt(image, 70, 0), 255, 255, 255));
}

TEST_F(CanvasRenderTest, rubber_band_inverts_what_lies_below) {
    MEnv::instance()->setInt(MEnv::G_GRId_DRAW, 0);
    // Nothing is placed, so the band lies over white background and inversion gives black.
    // Clearing the overlay must bring the white back on the next render.
    canvas->setOverlayBox(Vec3(-20, -20, 0), Vec3(20, 20, 0));
    QImage image = render();
    EXPECT_TRUE(isColour(pixelAt(image, 0, 0), 0, 0, 0));
    canvas->clearOverlay();
    image = render();
    EXPECT_TRUE(isColour(pixelAt(image, 0, 0), 255, 255, 255));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The profile is chosen before the QApplication exists, because OpenGL defaults have to be
    // settled before a context is created. GoogleTest has by then taken its own flags out of argv.
    ModelCanvas::useCompatibilityProfile();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
