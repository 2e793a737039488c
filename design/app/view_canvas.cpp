/*
 * Connects the OpenGL model view to the main window in both directions. Calls from the view reach
 * ModelFrame through FrameViewHost, which ViewCanvas owns and registers with CanvasCore, and calls
 * from the window arrive through the CanvasView interface. Dialogs and menus take a separate
 * route: one ShellViewDialogs object passes them on to the property and edit services or to the
 * prompter. The install functions only register a factory and that object, so a canvas is created
 * when the factory is called.
 */
#include "design/app/view_canvas.h"

#include "design/analysis/ui/dlg_probe.h"
#include "design/app/docks.h"
#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/model/menv.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMap>
#include <QMenu>

PMCdata* FrameViewHost::document() const { return m_frame->document(); }
int FrameViewHost::displayMode() const { return m_frame->displayMode(); }
void FrameViewHost::setStatusText(int index, const QString& text) {
    m_frame->setStatusText(index, text);
}
void FrameViewHost::clearCadOutline() { m_frame->clearCadOutline(); }
void FrameViewHost::addLoad(int type, int id) { m_frame->loadTree()->addLoad(type, id); }
void FrameViewHost::OnESelect() { m_frame->OnESelect(); }
void FrameViewHost::OnDisLoad() { m_frame->OnDisLoad(); }
void FrameViewHost::OnPmMProperty() { m_frame->OnPmMProperty(); }
void FrameViewHost::OnEDelete() { m_frame->OnEDelete(); }
void FrameViewHost::OnPmMResize() { m_frame->OnPmMResize(); }
void FrameViewHost::OnVRepaint() { m_frame->OnVRepaint(); }
void FrameViewHost::OnItemAdd(int type) { m_frame->OnItemAdd(type); }
void FrameViewHost::OnPmSelectAllPressure() { m_frame->OnPmSelectAllPressure(); }
void FrameViewHost::OnPmDeselectAllPressure() { m_frame->OnPmDeselectAllPressure(); }
void FrameViewHost::OnPmSelectAllProbe() { m_frame->OnPmSelectAllProbe(); }
void FrameViewHost::OnPmDeselectAllProbe() { m_frame->OnPmDeselectAllProbe(); }

ViewCanvas::ViewCanvas(QWidget* parent) : ModelCanvas(parent) {}

// Detaches the host while m_host still exists. Members are destroyed after this body and before
// the base classes, so the base would otherwise be left pointing at a deleted host.
ViewCanvas::~ViewCanvas() { CanvasCore::setFrame(nullptr); }

void ViewCanvas::setFrame(ModelFrame* frame) {
    // The old host is detached before reset() deletes it. With a null frame m_host ends up empty
    // and the last call passes null again.
    CanvasCore::setFrame(nullptr);
    m_host.reset(frame ? new FrameViewHost(frame) : nullptr);
    CanvasCore::setFrame(m_host.get());
}

// Keeps its own copy of the point because center() answers from m_center.
void ViewCanvas::centerOn(const Vec3& point) {
    m_center = point;
    ModelCanvas::centerOn(point);
}

// Draws nothing itself: it marks the grid as dirty, and only while the G_GRId_DRAW setting is
// non-zero.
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
    bool setPressureSurfaces(ElemBase* pressure, const Ary1d<ElemBase*>& elements,
                             int face) override {
        return propertyServices().setPressureSurfaces(pressure, elements, face);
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
    // Yes gives 0, No gives 1, and any other answer, Cancel included, gives 2.
    int askYesNoCancel(QWidget* parent, const QString& title, const QString& text) override {
        const auto answer = korvath::question(
            parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) return 0;
        return answer == QMessageBox::No ? 1 : 2;
    }
    int chooseTerminal(const QString& titleWord, const Ary1d<ElemBase*>& elements,
                       const Ary1d<int>& flatIndexes) override {
        CKorvathApp* app = CKorvathApp::instance();
        return editServices().chooseTerminal(app ? app->mainWindow() : nullptr, titleWord,
                                             elements, flatIndexes);
    }
    // Reports the choice by the entry's text, not its position, so entries with equal texts give
    // the same result. An empty string means nothing was chosen.
    QString runMenu(const QList<MenuEntry>& entries, int globalX, int globalY) override {
        QMenu menu(mainWindow());
        QMap<QString, QMenu*> submenus;
        for (const MenuEntry& entry : entries) {
            QMenu* target = &menu;
            if (!entry.submenu.isEmpty()) {
                // A submenu is created at its first entry and found again by its title, so its
                // entries need not be adjacent. Entries with submenus A, none, A give a menu with
                // A first, holding both of its entries, and the plain entry after it.
                if (!submenus.contains(entry.submenu))
                    submenus.insert(entry.submenu, menu.addMenu(entry.submenu));
                target = submenus.value(entry.submenu);
            }
            if (entry.separator) target->addSeparator();
            else if (entry.icon.isEmpty()) target->addAction(entry.text);
            else target->addAction(QIcon(entry.icon), entry.text);
        }
        // The chosen action belongs to the local menu or a submenu of it, so its text is copied
        // out before they are destroyed on return.
        QAction* chosen = korvath::prompter().runMenu(menu, QPoint(globalX, globalY));
        return chosen ? chosen->text() : QString();
    }

private:
    static QWidget* mainWindow() {
        CKorvathApp* app = CKorvathApp::instance();
        return app ? app->mainWindow() : nullptr;
    }
};

ShellViewDialogs shellViewDialogs;

} // namespace

void installViewCanvas() {
    setCanvasFactory([](QWidget* parent) -> CanvasView* { return new ViewCanvas(parent); });
}

void installViewDialogs() { setViewDialogs(&shellViewDialogs); }
