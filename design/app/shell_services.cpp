#include "design/app/shell_services.h"

#include "design/analysis/ui/dlg_ana_log.h"
#include "design/analysis/ui/dlg_param_tuner_result.h"
#include "design/analysis/ui/dlg_select_graph_data.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/elements/element_documents.h"
#include "design/files/layout_converter.h"
#include "design/files/layout_document.h"
#include "design/files/mask_layer.h"
#include "design/files/model_to_layout.h"
#include "design/files/ssl_file.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"

#include <QCoreApplication>
#include <QDialog>

#include <memory>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ModelFrame", text); }

EditServices baseEdit;
PropertyServices baseProperties;
AnalysisDialogs baseAnalysis;
FileServices baseFiles;
EditServices* edit = &baseEdit;
PropertyServices* properties = &baseProperties;
AnalysisDialogs* analysis = &baseAnalysis;
FileServices* files = &baseFiles;

QWidget* asWidget(ModelFrame* frame) { return frame; }

void deleteThrough(CommMacro* macro, ElemBase* element, int documentId) {
    modelEditCommands().deleteElementWithAttached(macro, element, documentId, true);
}

} // namespace

void notAvailable(QWidget* parent, const QString& what) {
    korvath::critical(parent, tr("Velmora"), tr("%1 is not available in this build.").arg(what));
}

// ---------------------------------------------------------------- editing

bool EditServices::undo(int) { return false; }
bool EditServices::redo(int) { return false; }
void EditServices::clearHistory() {}
void EditServices::destroyAll() {}
void EditServices::rotateSelection(CommMacro*, double, int) {}

void EditServices::deleteElementsWithAttached(CommMacro* macro, const Ary1d<ElemBase*>& elements,
                                              int documentId) {
    for (int i = 0; i < elements.size(); ++i) deleteThrough(macro, elements.at(i), documentId);
}

void EditServices::deleteElement(CommMacro* macro, ElemBase* element, int documentId) {
    deleteThrough(macro, element, documentId);
}

void EditServices::deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId) {
    modelEditCommands().deleteWithOwnNodes(macro, element, documentId, true, false);
}

void EditServices::deleteWire(CommMacro* macro, ElemBase* element, int documentId) {
    deleteThrough(macro, element, documentId);
}

void EditServices::deleteElementWithAttached(CommMacro* macro, ElemBase* element,
                                             int documentId) {
    deleteThrough(macro, element, documentId);
}

int EditServices::addPResistor(CommMacro*, ElemBase*, int) { return -1; }

void EditServices::changeParameter(CommMacro*, const GVar& edited, int) {
    if (GVar* live = GVarManager::instance()->findById(edited.id())) *live = edited;
}

void EditServices::changeMaskLayer(CommMacro*, const MaskLayer& edited, int) {
    if (MaskLayer* live = MaskLayerList::instance()->findById(edited.id())) *live = edited;
}

void EditServices::changeElements(CommMacro*, const Ary1d<ElemBase*>& copies, int documentId) {
    for (int i = 0; i < copies.size(); ++i) {
        const ElemBase* copy = copies.at(i);
        if (ElemBase* live = documentElement(documentId, copy->type(), copy->id()))
            live->assignFrom(*copy);
    }
}

void EditServices::showCopy(ModelFrame* frame, PMCdata*) {
    notAvailable(asWidget(frame), tr("The copy dialog"));
}
void EditServices::showDivide(ModelFrame* frame, PMCdata*, int) {
    notAvailable(asWidget(frame), tr("The divide dialog"));
}
void EditServices::showRotation(ModelFrame* frame, PMCdata*) {
    notAvailable(asWidget(frame), tr("The rotation dialog"));
}
void EditServices::execOptions(ModelFrame* frame) {
    notAvailable(asWidget(frame), tr("The edit options dialog"));
}
bool EditServices::execGrid(ModelFrame* frame, CanvasView*) {
    notAvailable(asWidget(frame), tr("The grid dialog"));
    return false;
}
bool EditServices::execScale(ModelFrame* frame, CanvasView*) {
    notAvailable(asWidget(frame), tr("The scale dialog"));
    return false;
}
void EditServices::showCrossSection(ModelFrame* frame) {
    notAvailable(asWidget(frame), tr("The cross-section dialog"));
}
void EditServices::execModelInfo(ModelFrame* frame, PMCdata*) {
    notAvailable(asWidget(frame), tr("The model information dialog"));
}

int EditServices::selectionType(ModelFrame*, PMCdata* document, int& type, int& id) {
    Ary1d<ElemBase*> selection;
    document->manager()->selection(selection);
    type = 0;
    id = -1;
    for (int i = 0; i < selection.size(); ++i) {
        const int t = selection.at(i)->type();
        if (type == 0) type = t;
        else if (type != t) return 22;
    }
    return type;
}

// ---------------------------------------------------------------- properties

void PropertyServices::openProperty(PMCdata*, ElemBase*) {}
void PropertyServices::openProperties(PMCdata*, const Ary1d<ElemBase*>&) {}
void PropertyServices::destroyAll() {}

// ---------------------------------------------------------------- analysis dialogs

namespace {
// The graph data dialog exists once for the program, without parent.
DlgSelectGraphData*& graphDialog() {
    static DlgSelectGraphData* dialog = nullptr;
    return dialog;
}
} // namespace

bool AnalysisDialogs::runSettings(ModelFrame*, PMCdata* document) {
    document->manager()->buildNetlist();
    return true;
}

bool AnalysisDialogs::runGraphData(ModelFrame*, const QString& rawPath, const QString& csvPath,
                                   Ary1d<int>& selection, QString& graphArguments) {
    DlgSelectGraphData*& dialog = graphDialog();
    if (!dialog) dialog = new DlgSelectGraphData(nullptr);
    dialog->setFiles(rawPath, csvPath);
    dialog->setSelection(selection);
    if (korvath::prompter().exec(*dialog) != QDialog::Accepted) return false;
    dialog->selection(selection);
    graphArguments = dialog->graphArguments();
    return true;
}

QWidget* AnalysisDialogs::createLogWindow(QWidget* parent) { return new DlgAnaLog(parent); }

bool AnalysisDialogs::runTunerSettings(ModelFrame* frame) {
    notAvailable(asWidget(frame), tr("The parameter tuning dialog"));
    return false;
}

bool AnalysisDialogs::runTunerResult(ModelFrame* frame) {
    DlgParamTunerResult dialog(frame->paramTuner(), nullptr);
    return korvath::prompter().exec(dialog) == QDialog::Accepted;
}

void AnalysisDialogs::destroyAll() {
    delete graphDialog();
    graphDialog() = nullptr;
}

// ---------------------------------------------------------------- files

namespace {
// The layout being imported or exported, between the steps of one command.
std::unique_ptr<LayoutDocument>& layout() {
    static std::unique_ptr<LayoutDocument> document;
    return document;
}
} // namespace

void FileServices::clearMaskLayers() { MaskLayerList::instance()->clear(); }
void FileServices::destroyMaskLayers() { MaskLayerList::destroyInstance(); }

bool FileServices::readLayout(const QString& path, int& figures, QString& message) {
    layout() = std::make_unique<LayoutDocument>();
    const bool read = layout()->load(path, message);
    figures = layout()->figureCount();
    return read;
}

// The layout settings dialog is not built yet: the layer stack is taken as the file gives it.
bool FileServices::runLayoutSettings(ModelFrame*) { return true; }

bool FileServices::convertLayout(PMCdata* document) {
    return layout() && LayoutConverter(layout().get(), document).run();
}

void FileServices::discardLayout() { layout().reset(); }

bool FileServices::convertToLayout(PMCdata* document) {
    layout() = std::make_unique<LayoutDocument>();
    return ModelToLayout(document, layout().get()).convert();
}

bool FileServices::saveLayout(const QString& path) {
    QString message;
    const bool saved = layout() && layout()->save(path, message);
    layout().reset();
    return saved;
}

void FileServices::readCad(PMCdata* document, const QString& path, int plane) {
    SSLFile reader;
    reader.setManager(document->manager());
    reader.read(path, plane);
}

bool FileServices::runWizard(ModelFrame* frame, WizardResult&) {
    notAvailable(asWidget(frame), tr("The new-model wizard"));
    return false;
}
void FileServices::execMaterialManager(ModelFrame* frame) {
    notAvailable(asWidget(frame), tr("The material database dialog"));
}
void FileServices::execCrystalOrientation(ModelFrame* frame, PMCdata*) {
    notAvailable(asWidget(frame), tr("The crystal orientation dialog"));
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
