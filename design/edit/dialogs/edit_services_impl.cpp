/*
 * Connects the shell and the view to the undo history, the editing operations and the edit
 * dialogs, mostly by passing a call on with the flags it needs. Edits are recorded in a CommMacro
 * that the caller supplies, while undo, redo and clearing go straight to the one CommManager. A
 * dialog is reached through its own instance, reused from a shared list, or built for a single
 * question. installEditServices makes the connections, and destroyAll takes the dialogs and the
 * history down again.
 */
#include "design/edit/dialogs/edit_services_impl.h"

#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/edit/comm_base.h"
#include "design/edit/comm_global.h"
#include "design/edit/comm_support.h"
#include "design/edit/dialogs/dlg_copy.h"
#include "design/edit/dialogs/dlg_divide.h"
#include "design/edit/dialogs/dlg_info.h"
#include "design/edit/dialogs/dlg_rotation.h"
#include "design/edit/dialogs/dlg_select.h"
#include "design/edit/dialogs/dlg_view_settings.h"
#include "design/edit/edit_commands_impl.h"
#include "design/edit/edit_operations.h"
#include "design/edit/rotate_selection.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"
#include "design/view/view_edit_commands.h"

#include <memory>
#include <vector>

namespace {

// The edit dialogs the shell runs modally, made on first use and kept until destroyAll.
std::vector<std::unique_ptr<QDialog>>& keptDialogs() {
    // The list owns its dialogs, which kept makes without a parent. Emptying it in destroyAll
    // spares the widgets from static destruction, which comes only after main has ended.
    static std::vector<std::unique_ptr<QDialog>> dialogs;
    return dialogs;
}

// Looks the dialog up by its dynamic type, so one object per class is reused and its widgets keep
// their contents between openings. The reference is to the heap object and not to the vector's
// slot: it survives later additions, but not destroyAll.
template <class Dialog> Dialog& kept() {
    for (auto& dialog : keptDialogs())
        if (auto* typed = dynamic_cast<Dialog*>(dialog.get())) return *typed;
    keptDialogs().push_back(std::make_unique<Dialog>());
    return static_cast<Dialog&>(*keptDialogs().back());
}

// Holds no state, so a single const object can serve every call.
class KorvathViewEditCommands : public ViewEditCommands {
public:
    ElemBase* placeElement(CommMacro* macro, const Vec3& corner, const Vec3& oppositeCorner,
                           int type, int documentId) const override {
        return pushPlaceElement(macro, corner, oppositeCorner, type, documentId);
    }
    ElemBase* placeGap(CommMacro* macro, ElemBase* electrodeA, ElemBase* electrodeB,
                       int documentId) const override {
        return pushPlaceGap(macro, electrodeA, electrodeB, documentId);
    }
    // The live element is not used. The edited values arrive const, so a clone is passed on; it
    // dies on return, and the recorded command cannot lean on it afterwards.
    void propertyChange(CommMacro* macro, ElemBase*, const ElemBase& edited,
                        int documentId) const override {
        std::unique_ptr<ElemBase> copy(cloneElement(&edited));
        pushPropertyChange(macro, copy.get(), documentId, true);
    }
    void detachElements(CommMacro* macro, const Ary1d<ElemBase*>& snapshots,
                        int documentId) const override {
        pushDetachElements(macro, snapshots, documentId, true);
    }
    // The leading :: on the call is needed: the plain name would find this method again and
    // recurse without end.
    void followingLoads(const Ary1d<ElemBase*>& moved, int documentId,
                        Ary1d<ElemBase*>& loads) const override {
        ::followingLoads(moved, documentId, loads);
    }
};

} // namespace

bool KorvathEditServices::undo(int steps) {
    return CommManager::instance()->undo(steps) != 0;
}

bool KorvathEditServices::redo(int steps) {
    return CommManager::instance()->redo(steps) != 0;
}

void KorvathEditServices::clearHistory() {
    CommManager::instance()->clear();
}

// The three dialogs with their own instance must be named here one by one; those fetched through
// kept are all covered by clearing the list.
void KorvathEditServices::destroyAll() {
    DlgCopy::destroyInstance();
    DlgDivide::destroyInstance();
    DlgRotation::destroyInstance();
    keptDialogs().clear();
    // The history goes last; no window is left to follow its actions.
    CommManager::setActionObserver(nullptr);
    CommManager::destroyInstance();
}

void KorvathEditServices::rotateSelection(CommMacro* macro, double degrees, int documentId) {
    pushRotateSelection(macro, degrees, documentId, true);
}

void KorvathEditServices::deleteElementsWithAttached(CommMacro* macro,
                                                     const Ary1d<ElemBase*>& elements,
                                                     int documentId) {
    pushDeleteElementsWithAttached(macro, elements, documentId, true);
}

void KorvathEditServices::deleteElement(CommMacro* macro, ElemBase* element, int documentId) {
    pushDeleteElement(macro, element, documentId, true);
}

// The last two flags are executeNow and alsoApply: the deletion is carried out at once, without
// the second option.
void KorvathEditServices::deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId) {
    pushDeleteWithOwnNodes(macro, element, documentId, true, false);
}

void KorvathEditServices::deleteWire(CommMacro* macro, ElemBase* element, int documentId) {
    pushDeleteWire(macro, element, documentId, true);
}

void KorvathEditServices::deleteElementWithAttached(CommMacro* macro, ElemBase* element,
                                                    int documentId) {
    pushDeleteElementWithAttached(macro, element, documentId, true);
}

int KorvathEditServices::addPResistor(CommMacro* macro, ElemBase* presistor, int documentId) {
    return pushAddPResistor(macro, presistor, documentId, true);
}

// The document id is not needed, because the command is given the parameter's own id. Without a
// macro the edit is dropped.
void KorvathEditServices::changeParameter(CommMacro* macro, const GVar& edited, int) {
    if (macro) macro->addCommand(new CommGVarProperty(edited.id(), &edited, true));
}

// Works in a fixed order: find the loads that follow, detach everything, write the new values,
// rebuild the nodes. All of it lands in the one macro, so it is undone together. The elements in
// copies stay the caller's.
void KorvathEditServices::changeElements(CommMacro* macro, const Ary1d<ElemBase*>& copies,
                                         int documentId) {
    if (!macro) return;
    // A force on a node the edit moves goes with it, as one more edited element.
    Ary1d<ElemBase*> loads;
    followingLoads(copies, documentId, loads);
    Ary1d<ElemBase*> changed(copies);
    for (int i = 0; i < loads.size(); ++i)
        changed.append(loads.at(i));
    // Everything is detached in one call before the first value changes. With two edited elements
    // and one following load, changed has three entries: three are detached, then three property
    // changes are pushed.
    pushDetachElements(macro, changed, documentId, true);
    for (int i = 0; i < changed.size(); ++i)
        pushPropertyChange(macro, changed.at(i), documentId, true);
    // The loads returned by followingLoads belong to this method. They are freed only now because
    // the property changes above still read them.
    for (int i = 0; i < loads.size(); ++i)
        delete loads.at(i);
    // The edited elements meet their neighbours in the same step.
    if (ElemManager* manager = comm::manager(documentId)) manager->rebuildNodes(macro);
}

void KorvathEditServices::showCopy(ModelFrame* frame, PMCdata* document) {
    DlgCopy::instance(frame)->showFor(document);
}

void KorvathEditServices::showDivide(ModelFrame* frame, PMCdata* document, int elementType) {
    DlgDivide::instance(frame)->showFor(document, elementType);
}

void KorvathEditServices::showRotation(ModelFrame* frame, PMCdata* document) {
    DlgRotation::instance(frame)->showFor(document);
}

void KorvathEditServices::execOptions(ModelFrame*) {
    // The marks are read from the settings once; later openings show what the dialog last held.
    korvath::prompter().exec(kept<DlgEOptions>());
}

// The dialog outlives the call, so the canvas is set at each opening; otherwise it would still
// work on the one from the opening before.
bool KorvathEditServices::execGrid(ModelFrame*, CanvasView* canvas) {
    DlgGrid& dialog = kept<DlgGrid>();
    dialog.setCanvas(canvas);
    return korvath::prompter().exec(dialog) == QDialog::Accepted;
}

bool KorvathEditServices::execScale(ModelFrame*, CanvasView* canvas) {
    DlgScale& dialog = kept<DlgScale>();
    dialog.setCanvas(canvas);
    return korvath::prompter().exec(dialog) == QDialog::Accepted;
}

void KorvathEditServices::showCrossSection(ModelFrame* frame) {
    DlgCSView& dialog = kept<DlgCSView>();
    dialog.setFrame(frame);
    korvath::prompter().exec(dialog);
}

// The bounds are brought up to date first, so that the dialog does not show those from before the
// latest edits.
void KorvathEditServices::execModelInfo(ModelFrame*, PMCdata* document) {
    if (document) document->manager()->updateModelBounds();
    kept<DlgModelInfo>().execFor(document);
}

// Asks the user only when the selection is a group. For any other kind, and when the dialog is
// cancelled, type stays 0 and id stays -1, so a caller tells a real choice by the outputs and not
// by the returned kind.
int KorvathEditServices::selectionType(ModelFrame* frame, PMCdata* document, int& type, int& id) {
    DlgSelectElem dialog(frame);
    type = 0;
    id = -1;
    const int kind = dialog.setDocument(document);
    if (kind != ElemType::ELEM_GROUP) return kind;
    if (korvath::prompter().exec(dialog) != QDialog::Accepted) return kind;
    type = dialog.selectedType();
    id = dialog.selectedId();
    return kind;
}

// Returns -1 on cancel, so callers must test the result before using it as an index.
int KorvathEditServices::chooseTerminal(ModelFrame* frame, const QString& titleWord,
                                        const Ary1d<ElemBase*>& elements,
                                        const Ary1d<int>& terminals) {
    DlgSelectNode dialog(titleWord, frame);
    dialog.setCandidates(elements, terminals);
    if (korvath::prompter().exec(dialog) != QDialog::Accepted) return -1;
    return dialog.selectedIndex();
}

// The objects are static because the setters are given their addresses, which must stay valid
// after this function returns.
void installEditServices() {
    static KorvathEditServices services;
    static const KorvathViewEditCommands viewCommands;
    installEditCommands();
    setEditServices(&services);
    setViewEditCommands(&viewCommands);
    // The window is looked up at each call instead of being captured, so the history may report
    // changes before the main window exists or once it is gone.
    CommManager::setActionObserver([](bool canUndo, bool canRedo) {
        CKorvathApp* app = CKorvathApp::instance();
        ModelFrame* frame = app ? app->mainWindow() : nullptr;
        if (!frame) return;
        frame->setRedoEnabled(canRedo);
        frame->setUndoEnabled(canUndo);
    });
}
