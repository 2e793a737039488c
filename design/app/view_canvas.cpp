#include "design/app/view_canvas.h"

#include "design/app/docks.h"
#include "design/app/model_frame.h"
#include "design/model/menv.h"

// The main window as the view's host.
class ViewCanvas::Host : public ViewFrame {
public:
    explicit Host(ModelFrame* frame) : m_frame(frame) {}

    PMCdata* document() const override { return m_frame->document(); }
    int displayMode() const override { return m_frame->displayMode(); }
    void setStatusText(int index, const QString& text) override {
        m_frame->setStatusText(index, text);
    }
    void addLoad(int type, int id) override { m_frame->loadTree()->addLoad(type, id); }
    void OnESelect() override { m_frame->OnESelect(); }
    void OnDisLoad() override { m_frame->OnDisLoad(); }
    void OnPmMProperty() override { m_frame->OnPmMProperty(); }
    void OnEDelete() override { m_frame->OnEDelete(); }
    void OnPmMResize() override { m_frame->OnPmMResize(); }
    void OnVRepaint() override { m_frame->OnVRepaint(); }
    void OnItemAdd(int type) override { m_frame->OnItemAdd(type); }
    void OnPmSelectAllPressure() override { m_frame->OnPmSelectAllPressure(); }
    void OnPmDeselectAllPressure() override { m_frame->OnPmDeselectAllPressure(); }
    void OnPmSelectAllProbe() override { m_frame->OnPmSelectAllProbe(); }
    void OnPmDeselectAllProbe() override { m_frame->OnPmDeselectAllProbe(); }

private:
    ModelFrame* m_frame;
};

ViewCanvas::ViewCanvas(QWidget* parent) : ModelCanvas(parent) {}

ViewCanvas::~ViewCanvas() {
    CanvasCore::setFrame(nullptr);
    delete m_host;
}

void ViewCanvas::setFrame(ModelFrame* frame) {
    delete m_host;
    m_host = frame ? new Host(frame) : nullptr;
    m_window = frame;
    CanvasCore::setFrame(m_host);
}

void ViewCanvas::resetView(bool full) {
    CanvasCore::resetView(full);
    if (full && m_window) m_window->clearCadOutline();
}

void ViewCanvas::centerOn(const Vec3& point) {
    m_center = point;
    ModelCanvas::centerOn(point);
}

void ViewCanvas::drawGrid() {
    if (MEnv::instance()->getInt(MEnv::G_GRId_DRAW)) setGridDirty(true);
}

void installViewCanvas() {
    setCanvasFactory([](QWidget* parent) -> CanvasView* { return new ViewCanvas(parent); });
}
