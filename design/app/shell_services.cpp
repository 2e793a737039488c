/*
 * Carries out the main window's editing, property, analysis and file requests by handing them to
 * the command functions, dialog classes and managers of the subsystems. Callers reach the four
 * service objects through accessors at the end, which follow pointers that can be switched to
 * other implementations. Dialogs run modally here go through korvath::prompter(), which decides
 * how they are answered. Some dialogs are made on first use and kept between calls, and one layout
 * session carries an import or export from step to step. The destroy methods release that kept
 * state and belong before the end of the QApplication, since widgets cannot outlive it.
 */
#include "design/app/shell_services.h"

#include "design/analysis/ui/dlg_ana.h"
#include "design/analysis/ui/dlg_ana_log.h"
#include "design/analysis/ui/dlg_error_log.h"
#include "design/analysis/ui/dlg_param_tuner_result.h"
#include "design/analysis/ui/dlg_param_tuner_setting.h"
#include "design/analysis/ui/dlg_select_graph_data.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/edit/comm_base.h"
#include "design/edit/comm_global.h"
#include "design/edit/edit_operations.h"
#include "design/edit/rotate_selection.h"
#include "design/files/dialogs/dlg_crystal_orientation.h"
#include "design/files/dialogs/dlg_layout_settings.h"
#include "design/files/dialogs/dlg_new_wiz.h"
#include "design/files/dialogs/material_dialogs.h"
#include "design/files/layout_session.h"
#include "design/files/mask_layer.h"
#include "design/files/ssl_file.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/gvar_manager.h"
#include "design/model/view_mode.h"
#include "design/properties/dlg_property.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

namespace {

// The base objects live as long as the program, so the pointers below have a valid target from the
// start and a setter given null has something to fall back to.
EditServices baseEdit;
PropertyServices baseProperties;
AnalysisDialogs baseAnalysis;
FileServices baseFiles;
EditServices* edit = &baseEdit;
PropertyServices* properties = &baseProperties;
AnalysisDialogs* analysis = &baseAnalysis;
FileServices* files = &baseFiles;

QWidget* asWidget(ModelFrame* frame) { return frame; }

} // namespace

// The text goes through ModelFrame::tr, so its translation is looked up in the ModelFrame context.
// For example, "The copy dialog" gives "The copy dialog is not available in this build."
void notAvailable(QWidget* parent, const QString& what) {
    korvath::critical(parent, ModelFrame::tr("Velmora"), ModelFrame::tr("%1 is not available in this build.").arg(what));
}

// ---------------------------------------------------------------- editing

bool EditServices::undo(int steps) { return CommManager::instance()->undo(steps) == 1; }
// Only a result of exactly 1 from the manager counts as success; any other value becomes false.
bool EditServices::redo(int steps) { return CommManager::instance()->redo(steps) == 1; }
// Clearing keeps the manager for the next document, while destroyAll gives up the singleton
// itself.
void EditServices::clearHistory() { CommManager::instance()->clear(); }
void EditServices::destroyAll() { CommManager::destroyInstance(); }

void EditServices::rotateSelection(CommMacro* macro, double degrees, int documentId) {
    pushRotateSelection(macro, degrees, documentId, true);
}

void EditServices::deleteElementsWithAttached(CommMacro* macro, const Ary1d<ElemBase*>& elements,
                                              int documentId) {
    pushDeleteElementsWithAttached(macro, elements, documentId, true);
}

void EditServices::deleteElement(CommMacro* macro, ElemBase* element, int documentId) {
    pushDeleteElement(macro, element, documentId, true);
}

void EditServices::deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId) {
    pushDeleteWithOwnNodes(macro, element, documentId, true, false);
}

void EditServices::deleteWire(CommMacro* macro, ElemBase* element, int documentId) {
    pushDeleteWire(macro, element, documentId, true);
}

void EditServices::deleteElementWithAttached(CommMacro* macro, ElemBase* element,
                                             int documentId) {
    pushDeleteElementWithAttached(macro, element, documentId, true);
}

int EditServices::addPResistor(CommMacro* macro, ElemBase* presistor, int documentId) {
    return pushAddPResistor(macro, presistor, documentId, true);
}

void EditServices::changeParameter(CommMacro* macro, const GVar& edited, int) {
    // With a macro the change becomes a command in it; without one the live parameter is
    // overwritten directly and no command is made here. In the direct case an id that finds no
    // parameter changes nothing.
    if (macro)
        macro->addCommand(new CommGVarProperty(edited.id(), &edited, true));
    else if (GVar* live = GVarManager::instance()->findById(edited.id()))
        *live = edited;
}

// The layer command needs the mask-layer records, which nothing installs yet: the values are
// taken over directly.
void EditServices::changeMaskLayer(CommMacro*, const MaskLayer& edited, int) {
    // An id without a live layer changes nothing.
    if (MaskLayer* live = MaskLayerList::instance()->findById(edited.id())) *live = edited;
}

void EditServices::changeElements(CommMacro* macro, const Ary1d<ElemBase*>& copies, int documentId) {
    // Two passes: the detach commands for the whole list enter the macro before the first property
    // change. Merging them into one loop would let an element take its values while later ones are
    // still attached.
    pushDetachElements(macro, copies, documentId, true);
    for (int i = 0; i < copies.size(); ++i) pushPropertyChange(macro, copies.at(i), documentId, true);
}

void EditServices::showCopy(ModelFrame* frame, PMCdata*) {
    notAvailable(asWidget(frame), ModelFrame::tr("The copy dialog"));
}
void EditServices::showDivide(ModelFrame* frame, PMCdata*, int) {
    notAvailable(asWidget(frame), ModelFrame::tr("The divide dialog"));
}
void EditServices::showRotation(ModelFrame* frame, PMCdata*) {
    notAvailable(asWidget(frame), ModelFrame::tr("The rotation dialog"));
}
void EditServices::execOptions(ModelFrame* frame) {
    notAvailable(asWidget(frame), ModelFrame::tr("The edit options dialog"));
}
bool EditServices::execGrid(ModelFrame* frame, CanvasView*) {
    notAvailable(asWidget(frame), ModelFrame::tr("The grid dialog"));
    // False is also what the caller gets from execScale: no dialog ran, so nothing was set.
    return false;
}
bool EditServices::execScale(ModelFrame* frame, CanvasView*) {
    notAvailable(asWidget(frame), ModelFrame::tr("The scale dialog"));
    return false;
}
void EditServices::showCrossSection(ModelFrame* frame) {
    notAvailable(asWidget(frame), ModelFrame::tr("The cross-section dialog"));
}
void EditServices::execModelInfo(ModelFrame* frame, PMCdata*) {
    notAvailable(asWidget(frame), ModelFrame::tr("The model information dialog"));
}
int EditServices::chooseTerminal(ModelFrame* frame, const QString&, const Ary1d<ElemBase*>&,
                                 const Ary1d<int>&) {
    notAvailable(asWidget(frame), ModelFrame::tr("The terminal chooser"));
    // The interface uses -1 for a cancelled choice, so no terminal index is mistaken for an
    // answer.
    return -1;
}

// Until the chooser dialog lands, several types stand for the first of them.
int EditServices::selectionType(ModelFrame* frame, PMCdata* document, int& type, int& id) {
    Ary1d<ElemBase*> selection;
    document->manager()->selection(selection);
    // Without a frame the selection is judged as in the 2D structure view.
    const int mode = frame ? frame->displayMode() : DisplayMode::STRUCTURE_2D;
    type = ElemType::ARBITRARY;
    id = -1;
    bool several = false;
    for (int i = 0; i < selection.size(); ++i) {
        const int t = selection.at(i)->type();
        // Elements that do not belong to the display mode are passed over, so they neither set the
        // type nor make it several. In a mode other than these two nothing suits, and the result
        // stays ARBITRARY.
        const bool suits = (mode == DisplayMode::STRUCTURE_2D && isMechanicalType(t)) ||
                           (mode == DisplayMode::CIRCUIT && isElectricalType(t));
        if (!suits) continue;
        if (type == ElemType::ARBITRARY)
            type = t;
        else if (type != t)
            several = true;
    }
    // The return value and the type parameter differ for a mixed selection. Two suiting elements
    // of type A and one of type B return ELEM_GROUP with type left at A; three of type A return A
    // in both. The id stays -1 in either case.
    return several ? int(ElemType::ELEM_GROUP) : type;
}

// ---------------------------------------------------------------- properties

void PropertyServices::openProperty(PMCdata* document, ElemBase* element) {
    DlgPropertyManager::instance()->openProperty(document, element);
}
void PropertyServices::openProperties(PMCdata* document, const Ary1d<ElemBase*>& elements) {
    DlgPropertyManager::instance()->openProperties(document, elements);
}
bool PropertyServices::setPressureSurfaces(const ElemBase* pressure,
                                           const Ary1d<ElemBase*>& elements, int face) {
    // The cast gives null both when no dialog is open for the pressure and when the one found is
    // of another class; either way false is returned before anything is changed.
    auto* dialog = dynamic_cast<DlgPressureProperty*>(
        DlgPropertyManager::instance()->findDialog(pressure));
    if (!dialog) return false;
    dialog->setSurfaces(elements, face);
    // Showing does nothing for a dialog that is already visible, so it is also raised and
    // activated to come out from behind other windows.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return true;
}
void PropertyServices::destroyAll() { DlgPropertyManager::destroyInstance(); }

// ---------------------------------------------------------------- analysis dialogs

namespace {
// The settings and graph data dialogs exist once for the program. The settings dialog has no
// parent; the graph data dialog is a window of the main window, so that it comes up above it
// also when it follows a run that ended while a question about the run was open.
DlgAna*& settingsDialog() {
    static DlgAna* dialog = nullptr;
    return dialog;
}

// The parent window deletes this dialog along with itself. The QPointer then turns null, so the
// next run makes a new dialog and destroyAll does not delete it twice.
QPointer<DlgSelectGraphData>& graphDialog() {
    static QPointer<DlgSelectGraphData> dialog;
    return dialog;
}
} // namespace

bool AnalysisDialogs::runSettings(ModelFrame*, PMCdata* document) {
    DlgAna*& dialog = settingsDialog();
    if (!dialog) dialog = new DlgAna(nullptr);
    // The dialog is kept between runs and may still hold an earlier document, so the document is
    // set each time.
    dialog->setDocument(document);
    return korvath::prompter().exec(*dialog) == QDialog::Accepted;
}

bool AnalysisDialogs::runGraphData(ModelFrame* frame, const QString& rawPath,
                                   const QString& csvPath, QStringList& selection,
                                   QString& graphArguments) {
    QPointer<DlgSelectGraphData>& dialog = graphDialog();
    // The frame becomes the parent only when the dialog is made; a later call with another frame
    // reuses the dialog under its first parent.
    if (!dialog) dialog = new DlgSelectGraphData(frame);
    dialog->setSelection(selection);
    // A raw file that cannot be read ends the call before the dialog is run, with selection and
    // graphArguments untouched.
    if (!dialog->setFiles(rawPath, csvPath)) {
        korvath::critical(frame, QObject::tr("Velmora"), dialog->readError());
        return false;
    }
    if (korvath::prompter().exec(*dialog) != QDialog::Accepted) return false;
    // The caller's values are replaced only after acceptance, so cancelling keeps the earlier
    // choice.
    selection = dialog->selection();
    graphArguments = dialog->graphArguments();
    return true;
}

// Each call makes a new window. The parent deletes it; with a null parent that is left to the
// caller.
QWidget* AnalysisDialogs::createLogWindow(QWidget* parent) { return new DlgAnaLog(parent); }

namespace {
// Korvath's own view of the error log, once for the program; a window of the main window, so
// that the questions that follow a failed run do not push it behind.
QPointer<DlgErrorLog>& errorLogView() {
    static QPointer<DlgErrorLog> view;
    return view;
}
} // namespace

void AnalysisDialogs::showErrorLog(ModelFrame* frame, const QString& path) {
    QPointer<DlgErrorLog>& view = errorLogView();
    if (!view) view = new DlgErrorLog(frame);
    // The file is handed over on each call, also when the view is already open, and the view is
    // shown without blocking the caller.
    view->showFile(path);
    view->show();
    view->raise();
}

bool AnalysisDialogs::runTunerSettings(ModelFrame* frame) {
    // Made anew for each run from the frame's tuner, so the frame must not be null here, nor in
    // runTunerResult.
    DlgParamTunerSetting dialog(frame->paramTuner(), nullptr);
    return korvath::prompter().exec(dialog) == QDialog::Accepted;
}

bool AnalysisDialogs::runTunerResult(ModelFrame* frame) {
    DlgParamTunerResult dialog(frame->paramTuner(), nullptr);
    return korvath::prompter().exec(dialog) == QDialog::Accepted;
}

void AnalysisDialogs::destroyAll() {
    // Deleting null does nothing, so dialogs that were never opened need no check. The plain
    // pointer has to be reset by hand, or the next runSettings would use a deleted dialog; the two
    // QPointers below clear themselves.
    delete settingsDialog();
    settingsDialog() = nullptr;
    delete graphDialog().data();
    delete errorLogView().data();
}

// ---------------------------------------------------------------- files

namespace {
// The layout being imported or exported, between the steps of one command.
LayoutSession& session() {
    static LayoutSession layouts;
    return layouts;
}
} // namespace

void FileServices::clearMaskLayers() { MaskLayerList::instance()->clear(); }
void FileServices::destroyMaskLayers() {
    // The session is a static object and would otherwise keep a pending layout until the program's
    // statics are destroyed.
    session().discard();
    MaskLayerList::destroyInstance();
}

bool FileServices::readLayout(const QString& path, int& figures, QString& message) {
    const bool read = session().read(path, message);
    // The count is taken whether or not the read succeeded, so only the return value tells
    // success.
    figures = session().figureCount();
    return read;
}

bool FileServices::runLayoutSettings(ModelFrame* frame) {
    // With no layout in the session there is nothing to set; the caller sees the same false as for
    // a cancelled dialog.
    if (!session().layout()) return false;
    DlgLayoutSettings dialog(session().layout(), frame);
    return korvath::prompter().exec(dialog) == QDialog::Accepted;
}

bool FileServices::convertLayout(PMCdata* document) { return session().convert(document); }

void FileServices::discardLayout() { session().discard(); }

bool FileServices::convertToLayout(PMCdata* document) { return session().exportModel(document); }

bool FileServices::saveLayout(const QString& path) {
    QString message;
    const bool saved = session().save(path, message);
    // The layout is dropped even when writing failed, so another attempt has to start again with
    // convertToLayout.
    session().discard();
    return saved;
}

void FileServices::readCad(PMCdata* document, const QString& path, int plane) {
    SSLFile reader;
    // The reader is given the document's element manager before it reads, because that is its only
    // link to the document.
    reader.setManager(document->manager());
    reader.read(path, plane);
}

bool FileServices::runWizard(ModelFrame*, WizardResult& result) {
    DlgNewWiz wizard(nullptr);
    // On cancel the result is left as the caller passed it, so its fields count only when true is
    // returned.
    if (korvath::prompter().exec(wizard) != QDialog::Accepted) return false;
    result.mode = wizard.mode();
    result.modelPath = wizard.modelPath();
    result.cadPath = wizard.cadPath();
    result.layoutPath = wizard.layoutPath();
    result.projectionDirection = wizard.projectionDirection();
    return true;
}

namespace {
// The material database dialog exists once for the program, without parent.
DlgMaterialManager*& materialDialog() {
    static DlgMaterialManager* dialog = nullptr;
    return dialog;
}
} // namespace

void FileServices::execMaterialManager(ModelFrame*) {
    DlgMaterialManager*& dialog = materialDialog();
    if (!dialog) dialog = new DlgMaterialManager(nullptr);
    // The dialog survives from one run to the next, so it is refreshed before each showing.
    dialog->refresh();
    korvath::prompter().exec(*dialog);
}

void FileServices::destroyDialogs() {
    // Setting the pointer to null makes a second call harmless and lets execMaterialManager build
    // a new dialog.
    delete materialDialog();
    materialDialog() = nullptr;
}
void FileServices::execCrystalOrientation(ModelFrame* frame, PMCdata* document) {
    // A local dialog, gone when the call returns; unlike the material dialog it keeps nothing for
    // the next run.
    DlgCrystalOrientation dialog(frame);
    dialog.setManager(document->manager());
    korvath::prompter().exec(dialog);
}

// ---------------------------------------------------------------- registry

void setEditServices(EditServices* services) { edit = services ? services : &baseEdit; }
void setPropertyServices(PropertyServices* services) {
    properties = services ? services : &baseProperties;
}
void setAnalysisDialogs(AnalysisDialogs* dialogs) { analysis = dialogs ? dialogs : &baseAnalysis; }
void setFileServices(FileServices* services) { files = services ? services : &baseFiles; }
EditServices& editServices() { return *edit; }
PropertyServices& propertyServices() { return *properties; }
AnalysisDialogs& analysisDialogs() { return *analysis; }
FileServices& fileServices() { return *files; }
