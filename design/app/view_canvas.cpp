#include "design/app/view_canvas.h"

#include "design/app/docks.h"
#include "design/analysis/ui/dlg_probe.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/model/menv.h"

#include <QCoreApplication>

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

namespace {

// The view's dialogs and boxes through the shell's services and prompter.
class ShellViewDialogs : public ViewDialogs {
public:
    void openProperty(PMCdata* document, ElemBase* element) override {
        propertyServices().openProperty(document, element);
    }
    void runProbeDialog(PMCdata* document, Node* node) override {
        DlgProbe dialog(nullptr);
        dialog.setTarget(document, node);
        korvath::prompter().exec(dialog);
    }
    void warning(const QString& text) override {
        korvath::prompter().box(nullptr, QMessageBox::Warning,
                                QCoreApplication::translate("ModelFrame", "Warning"), text,
                                QMessageBox::Ok);
    }
    int askYesNoCancel(QWidget* parent, const QString& title, const QString& text) override {
        const auto answer = korvath::question(
            parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) return 0;
        return answer == QMessageBox::No ? 1 : 2;
    }
};

ShellViewDialogs shellViewDialogs;

} // namespace

void installViewCanvas() {
    setCanvasFactory([](QWidget* parent) -> CanvasView* { return new ViewCanvas(parent); });
}

void installViewDialogs() { setViewDialogs(&shellViewDialogs); }
