/*
 * Draws the model view with fixed-function OpenGL and passes Qt's mouse, key and timer events on
 * to CanvasCore. Repaint requests end in paintGL, which recompiles missing or stale display lists,
 * calls them from back to front and then paints the labels over the image with QPainter. Lists are
 * compiled only during a paint, when the context is current; methods such as buildProjectionList
 * just set flags for the next one.
 */
#include "design/view/model_canvas.h"

#include "design/model/elem_manager.h"
#include "design/model/enum_names.h"
#include "design/model/menv.h"
#include "design/view/gl_draw_sink.h"
#include "design/view/model_painter.h"
#include "design/view/mouse_act.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSurfaceFormat>
#include <QTimer>

#include <GL/gl.h>

#include <cmath>

namespace {
MEnv& env() { return *MEnv::instance(); }

// The arms of the origin's cross, from and to these distances in pixels.
constexpr double kOriginGapPixels = 3.0;
constexpr double kOriginArmPixels = 10.0;

// Other buttons become 0, which matches none of the core's button values.
int buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return CanvasCore::kLeft;
    case Qt::RightButton: return CanvasCore::kRight;
    case Qt::MiddleButton: return CanvasCore::kMiddle;
    default: return 0;
    }
}

// Needs the GL context current. Zero stands for no list, and resetting to it is what makes paintGL
// compile the list again.
void deleteList(unsigned& list) {
    if (list) glDeleteLists(list, 1);
    list = 0;
}
} // namespace

ModelCanvas::ModelCanvas(QWidget* parent, QWidget*, Qt::WindowFlags flags)
    : QOpenGLWidget(parent, flags) {
    m_scrollTimer = new QTimer(this);
    connect(m_scrollTimer, &QTimer::timeout, this, &ModelCanvas::OnTimer);
    // The interval is read once, here; zero or less leaves the timer stopped.
    if (scrollInterval() > 0) m_scrollTimer->start(static_cast<int>(scrollInterval()));
    // With tracking on, moves arrive even while no button is held. Under the click focus policy
    // set next, keys arrive only once the canvas has been clicked or given focus by code.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

ModelCanvas::~ModelCanvas() {
    m_scrollTimer->stop();
    // A canvas that was never initialised has no context, and so no lists to free.
    if (context()) {
        makeCurrent();
        for (unsigned* list :
             {&m_modelList, &m_gridList, &m_axisList, &m_overlayList, &m_projectionList})
            deleteList(*list);
        doneCurrent();
    }
}

// Display lists, glBegin and the matrix stack do not exist in a core profile. The default format
// affects only surfaces created afterwards, so this has to run before the first canvas is made.
void ModelCanvas::useCompatibilityProfile() {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    QSurfaceFormat::setDefaultFormat(format);
}

// The flag holds only for this synchronous repaint and then returns to true, so paints that Qt
// starts itself rebuild the model. A hidden canvas paints nothing here, but its next paint
// rebuilds and so catches up.
void ModelCanvas::repaintNow(bool rebuild) {
    m_rebuildOnPaint = rebuild;
    if (isVisible()) repaint();
    m_rebuildOnPaint = true;
}

void ModelCanvas::redraw() {
    CanvasCore::redraw();
    repaintNow(true);
}

void ModelCanvas::paintWithoutRebuild() {
    CanvasCore::paintWithoutRebuild();
    repaintNow(false);
}

void ModelCanvas::setViewportSize() {
    CanvasCore::setViewportSize(width(), height());
    // With these values glOrtho keeps z from -100 to 100, until updateProjection stores a range
    // for the model extent.
    m_near = 100;
    m_far = -100;
}

void ModelCanvas::updateProjection() { projectionRange(m_near, m_far); }

void ModelCanvas::centerOn(const Vec3& point) {
    const Vec3 zoom = zoomVector();
    double w, h;
    viewSize(w, h);
    setPan(Vec3(point.x - (w / 2) / zoom.x, point.y - (h / 2) / zoom.y, 0));
}

// Compiles nothing itself: the next paintGL sees the dirty flag. Dropping the cleared flag lets
// compileProjection fill the list again.
void ModelCanvas::buildProjectionList() {
    m_projectionDirty = true;
    m_projectionCleared = false;
}

void ModelCanvas::OnTimer() { onTimer(); }

void ModelCanvas::initializeGL() {
    const Rgba bg = ModelPainter::settingColour(MEnv::BG_COLOR_R);
    glClearColor(static_cast<GLfloat>(bg.r), static_cast<GLfloat>(bg.g),
                 static_cast<GLfloat>(bg.b), static_cast<GLfloat>(bg.a));
    m_glReady = glGetString(GL_VERSION) != nullptr;
}

void ModelCanvas::resizeGL(int w, int h) {
    resizeView(w, h);
    glViewport(0, 0, w, h);
    m_near = 100;
    m_far = -100;
    // Both lists are compiled again by the next paint that needs them.
    deleteList(m_gridList);
    deleteList(m_axisList);
}

// Takes the view values as they are now, so a compiled list keeps the pan and zoom of its compile
// time until it is rebuilt.
PaintContext ModelCanvas::paintContext() const {
    PaintContext c;
    c.manager = manager();
    c.displayMode = displayMode();
    c.hasTool = tool() != nullptr;
    c.toolKind = toolElemKind();
    c.pan = panVector();
    c.zoom = zoomVector();
    c.pixelWidth = view().pixelWidth();
    c.pixelHeight = view().pixelHeight();
    return c;
}

void ModelCanvas::buildModelList() {
    // The terminals and wires of a net take its colour: the numbers follow every change of
    // the nets (a wire drawn, undone, a connection made by a save) before anything is drawn.
    if (ElemManager* m = manager()) m->renumberNets();
    deleteList(m_modelList);
    m_modelList = glGenLists(1);
    GlDrawSink sink;
    glNewList(m_modelList, GL_COMPILE);
    ModelPainter(sink, paintContext()).buildModel();
    glEndList();
    // The sink ends with this method; the copy lets a replay that skips the rebuild still paint
    // its labels.
    m_modelLabels = sink.labels();
}

void ModelCanvas::compileOverlay() {
    m_overlayDirty = false;
    deleteList(m_overlayList);
    const Overlay& o = overlay();
    // The list stays 0, so paintGL draws no rubber band.
    if (o.kind == kNoOverlay) return;
    m_overlayList = glGenLists(1);
    GlDrawSink sink;
    ModelPainter painter(sink, paintContext());
    glNewList(m_overlayList, GL_COMPILE);
    switch (o.kind) {
    case kOverlayBox: painter.overlayBox(o.a, o.b); break;
    case kOverlaySelectBox: painter.overlaySelectBox(o.a, o.b); break;
    case kOverlayDisc: painter.overlayDisc(o.a, o.radius, o.segments); break;
    case kOverlayLine: painter.overlayLine(o.a, o.b); break;
    case kOverlayArrow: painter.overlayArrow(o.a.x, o.a.y, o.b.x, o.b.y); break;
    case kNoOverlay: break;
    }
    glEndList();
}

void ModelCanvas::compileProjection() {
    m_projectionDirty = false;
    deleteList(m_projectionList);
    if (m_projectionCleared) return;
    m_projectionList = glGenLists(1);
    GlDrawSink sink;
    glNewList(m_projectionList, GL_COMPILE);
    ModelPainter(sink, paintContext()).buildProjection();
    glEndList();
}

void ModelCanvas::paintGL() {
    m_glReady = glGetString(GL_VERSION) != nullptr;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, view().width(), 0, view().height(), m_near, m_far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const Rgba bg = ModelPainter::settingColour(MEnv::BG_COLOR_R);
    glClearColor(static_cast<GLfloat>(bg.r), static_cast<GLfloat>(bg.g),
                 static_cast<GLfloat>(bg.b), static_cast<GLfloat>(bg.a));
    // glClear obeys the depth mask, so the depth buffer is cleared before writing is turned off
    // below, and the mask is turned on again at the end for the next frame.
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Without a depth test, call order decides what lies on top: projection, grid, origin, model,
    // then rubber band.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const Vec3 zoom = zoomVector(), pan = panVector();
    glPushMatrix();
    // Scaling comes before the translation, so pan is in model units: with zoom 2 and pan 10, x =
    // 5 lands at (5 + 10) * 2 = 30.
    glScaled(zoom.x, zoom.y, 1);
    glTranslated(pan.x, pan.y, pan.z);
    if (m_projectionDirty) compileProjection();
    if (m_projectionList && isProjectionShown()) glCallList(m_projectionList);

    // The grid is drawn whenever it is switched on, the menu's check mark says so: a grid too
    // fine for the zoom shows every few of its points instead of switching itself off.
    if (env().getInt(MEnv::G_GRId_DRAW) != 0) {
        // Type and spacing are fixed in the list, so a change to either shows only once the grid
        // is marked dirty or the list is dropped.
        if (!m_gridList || gridDirty()) {
            deleteList(m_gridList);
            m_gridList = glGenLists(1);
            GlDrawSink sink;
            glNewList(m_gridList, GL_COMPILE);
            ModelPainter(sink, paintContext())
                .buildGrid(env().getInt(MEnv::G_GRId_TYPE), shownGridSpacing());
            glEndList();
            setGridDirty(false);
        }
        glCallList(m_gridList);
    }

    // The rotation starts here, so the projection and the grid above stay unrotated.
    glPushMatrix();
    glRotated(view().rotationAngle(), view().rotationAxis().x, view().rotationAxis().y,
              view().rotationAxis().z);
    // The origin is marked beneath the model, so that it can be found and moved to wherever
    // the user wants it.
    {
        // Drawn directly, without a list, because its model size depends on the zoom: at zoom 2
        // the arms run from 1.5 to 5 units, which keeps them at 3 to 10 pixels.
        GlDrawSink sink;
        ModelPainter(sink, paintContext())
            .buildOrigin(kOriginGapPixels / zoom.x, kOriginArmPixels / zoom.x);
    }
    if (m_rebuildOnPaint || !m_modelList) buildModelList();
    glCallList(m_modelList);
    if (m_overlayDirty) compileOverlay();
    if (m_overlayList) glCallList(m_overlayList);
    glPopMatrix();
    glPopMatrix();

    const double pad = env().getDouble(MEnv::AXIS_UNIT_PAD);
    const double len = env().getDouble(MEnv::AXIS_UNIT_LEN);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(pad, pad, pad);
    glRotated(view().rotationAngle(), view().rotationAxis().x, view().rotationAxis().y,
              view().rotationAxis().z);
    // The length and arrowhead size are fixed in the list, while the rotation is applied outside
    // it and follows the view without a recompile.
    if (!m_axisList) {
        m_axisList = glGenLists(1);
        GlDrawSink sink;
        glNewList(m_axisList, GL_COMPILE);
        ModelPainter(sink, paintContext())
            .buildAxes(len, env().getDouble(MEnv::AXIS_UNIT_ARROWHEAD_SIZE));
        glEndList();
    }
    glCallList(m_axisList);
    glPopMatrix();

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The GL drawing is completed before drawLabels opens a QPainter on the same widget.
    glFinish();

    drawLabels(m_modelLabels, true);
    std::vector<RecordingSink::Label> axes;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 at;
        at[axis] = len;
        // Pixel size 0 makes drawLabels use the default font.
        axes.push_back({at, axisLabel(axis), 0, {0, 0, 0, 1}});
    }
    drawLabels(axes, false);
}

// Labels are anchored at model points through the same transform as the drawing: in the model
// frame pan and zoom apply, in the gnomon frame only the corner offset.
void ModelCanvas::drawLabels(const std::vector<RecordingSink::Label>& labels, bool modelFrame) {
    if (labels.empty()) return;
    RecordingSink frame;
    if (modelFrame) {
        frame.scale(Vec3(zoomVector().x, zoomVector().y, 1));
        frame.translate(panVector());
    } else {
        const double pad = env().getDouble(MEnv::AXIS_UNIT_PAD);
        frame.translate(Vec3(pad, pad, pad));
    }
    frame.rotate(view().rotationAngle(), view().rotationAxis());
    QPainter painter(this);
    for (const RecordingSink::Label& label : labels) {
        // The recorder serves as a matrix calculator: each label becomes a one-point shape whose
        // transformed vertex is read back.
        frame.begin(DrawSink::Points);
        frame.vertex(label.at);
        frame.end();
        const Vec3 p = frame.shapes.back().vertices.front();
        QFont font = label.pixelSize > 0 ? QFont(QStringLiteral("Times")) : QFont();
        if (label.pixelSize > 0) font.setPixelSize(label.pixelSize);
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(std::clamp(label.colour.r, 0.0, 1.0),
                                        std::clamp(label.colour.g, 0.0, 1.0),
                                        std::clamp(label.colour.b, 0.0, 1.0),
                                        std::clamp(label.colour.a, 0.0, 1.0)));
        // GL counts y upwards from the bottom, QPainter downwards from the top: in a view 100
        // high, y = 0 becomes 99.
        painter.drawText(QPointF(p.x, height() - p.y - 1), label.text);
    }
}

void ModelCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF global = event->globalPosition();
    mousePress(buttonOf(event->button()), event->position().x(), event->position().y(),
               static_cast<int>(global.x()), static_cast<int>(global.y()));
}

void ModelCanvas::mouseReleaseEvent(QMouseEvent* event) {
    mouseRelease(buttonOf(event->button()), event->position().x(), event->position().y());
}

void ModelCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    mouseDoubleClick(buttonOf(event->button()), event->position().x(), event->position().y());
}

void ModelCanvas::mouseMoveEvent(QMouseEvent* event) {
    mouseMove(event->position().x(), event->position().y());
}

void ModelCanvas::keyPressEvent(QKeyEvent* event) {
    keyPress(event->key());
    // The base class ignores keys it does not use, so they also travel on to the parent widget
    // after the core has handled them.
    QOpenGLWidget::keyPressEvent(event);
}

void ModelCanvas::keyReleaseEvent(QKeyEvent* event) {
    keyRelease(event->key());
    QOpenGLWidget::keyReleaseEvent(event);
}
