#include "design/app/shell_services.h"

#include "design/analysis/raw_file.h"
#include "design/app/ana_log_window.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/elements/element_documents.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

bool AnalysisDialogs::runSettings(ModelFrame*, PMCdata* document) {
    document->manager()->buildNetlist();
    return true;
}

bool AnalysisDialogs::runGraphData(ModelFrame* frame, const QString& rawPath,
                                   const QString& csvPath, Ary1d<int>& selection,
                                   QString& graphArguments) {
    RawFile raw;
    graphArguments.clear();
    if (!raw.readHeader(rawPath)) {
        korvath::critical(asWidget(frame), tr("Velmora"),
                          tr("Failed to read the raw file (%1)").arg(rawPath));
        return false;
    }
    Ary1d<QString*> names;
    Ary1d<QString*> units;
    raw.variables(names, units);
    Ary1d<int> items;
    for (int i = 0; i < names.size(); ++i) items.append(i);
    Ary1d<QString*> sweepValues;
    raw.sweepValues(sweepValues);
    Ary1d<int> sweeps;
    for (int i = 0; i < sweepValues.size(); ++i) sweeps.append(i);
    if (!raw.writeCsv(csvPath, items, sweeps)) {
        korvath::critical(asWidget(frame), tr("Velmora"),
                          tr("Failed to write the graph data (%1)").arg(csvPath));
        return false;
    }
    selection = items;
    return true;
}

QWidget* AnalysisDialogs::createLogWindow(QWidget* parent) { return new AnaLogWindow(parent); }
bool AnalysisDialogs::runTunerSettings(ModelFrame* frame) {
    notAvailable(asWidget(frame), tr("The parameter tuning dialog"));
    return false;
}
bool AnalysisDialogs::runTunerResult(ModelFrame*) { return false; }
void AnalysisDialogs::destroyAll() {}

// ---------------------------------------------------------------- files

void FileServices::clearMaskLayers() {}
void FileServices::destroyMaskLayers() {}

bool FileServices::readLayout(const QString&, int& figures, QString& message) {
    figures = 0;
    message = tr("Layout files cannot be read in this build.");
    return false;
}
bool FileServices::runLayoutSettings(ModelFrame*) { return false; }
bool FileServices::convertLayout(PMCdata*) { return false; }
void FileServices::discardLayout() {}
bool FileServices::convertToLayout(PMCdata*) { return false; }
bool FileServices::saveLayout(const QString&) { return false; }
void FileServices::readCad(PMCdata*, const QString&, int) {}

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

// ---------------------------------------------------------------- log window

AnaLogWindow::AnaLogWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("AnaLogWindow", "Analysis Log"));
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    auto* cancel = new QPushButton(QCoreApplication::translate("AnaLogWindow", "Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    resize(560, 360);
    connect(cancel, &QPushButton::clicked, this, [this] {
        emit canceled();
        close();
    });
}

QString AnaLogWindow::text() const { return m_text->toPlainText(); }

void AnaLogWindow::printLog(const QString& text) { m_text->appendPlainText(text); }

void AnaLogWindow::closeEvent(QCloseEvent* event) {
    m_text->clear();
    QDialog::closeEvent(event);
}
