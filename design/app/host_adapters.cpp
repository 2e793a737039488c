/*
 * Connects the dialogs of the property pages and the files module to the running application.
 * Three adapter objects implement the interfaces those modules call, and installHostAdapters hands
 * out their addresses. The adapters hold no state: each call looks up the application, the
 * prompter or the mask layer list afresh, so they can be installed before a main window exists.
 * Separately, setUndoObserver routes the undo history's state to one window.
 */
#include "design/app/host_adapters.h"

#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/edit/comm_base.h"
#include "design/files/dialogs/files_prompter.h"
#include "design/files/mask_layer.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_types.h"
#include "design/properties/property_host.h"

namespace {

// The property dialogs' view of the application.
class KorvathPropertyHost : public PropertyHost {
public:
    QWidget* mainWindow() override {
        CKorvathApp* app = CKorvathApp::instance();
        // Null before the application object exists and after it is gone, so a dialog may end up
        // with no parent.
        return app ? app->mainWindow() : nullptr;
    }
    void repaint() override {
        if (CKorvathApp* app = CKorvathApp::instance()) app->repaint();
    }
    void changeElements(PMCdata* document, const Ary1d<ElemBase*>& copies) override {
        // The edited copies are collected in one macro, so the whole change is a single undo step.
        // The macro goes to the history only if it received children; an empty one is deleted
        // here, or the user would get an Undo that changes nothing.
        const ModelEditCommands& commands = modelEditCommands();
        CommMacro* macro = commands.createMacro(document->id());
        editServices().changeElements(macro, copies, document->id());
        if (!macro) return;
        if (commands.childCount(macro) > 0)
            commands.pushToHistory(macro);
        else
            commands.deleteMacro(macro);
    }
    void critical(QWidget* parent, const QString& title, const QString& text) override {
        korvath::critical(parent, title, text);
    }
    void warning(QWidget* parent, const QString& title, const QString& text) override {
        korvath::prompter().box(parent, QMessageBox::Warning, title, text, QMessageBox::Ok);
    }
    // The pages' file dialogs (the macromodel file, the subcircuit file) go where every other
    // dialog of the program goes.
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override {
        return korvath::prompter().openFile(parent, caption, folder, filter);
    }
    // "Select Surfaces": the document's window switches to the pressure tool, which picks the
    // faces of the pressure in the selection.
    void startSurfacePicking(PMCdata* document) override {
        // Does nothing for a null document or for one without a window.
        if (ModelFrame* frame = document ? document->window() : nullptr)
            frame->OnItemAdd(ElemType::PRESSURE);
    }
};

// The mask layers as the property pages list them.
class KorvathPropertyMaskLayers : public PropertyMaskLayers {
public:
    void ids(Ary1d<int>& out) const override { MaskLayerList::instance()->ids(out); }
    void names(QStringList& out) const override { MaskLayerList::instance()->names(out); }
    bool exists(int id) const override { return MaskLayerList::instance()->findById(id); }
    int materialId(int id) const override {
        // The layer is looked up by id on each call and no pointer is kept, so a layer deleted in
        // the meantime gives -1 here.
        const MaskLayer* layer = MaskLayerList::instance()->findById(id);
        return layer ? layer->materialId() : -1;
    }
    QString thicknessVariable(int id) const override {
        const MaskLayer* layer = MaskLayerList::instance()->findById(id);
        return layer ? layer->thicknessVariable() : QString();
    }
};

// The file dialogs' boxes and modal runs go where the shell's own go.
class KorvathFilesPrompter : public FilesPrompter {
public:
    QMessageBox::StandardButton box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        // This interface has no parameter for a default button, so NoButton is passed on.
        return korvath::prompter().box(parent, icon, title, text, buttons, QMessageBox::NoButton);
    }
    int exec(QDialog& dialog) override { return korvath::prompter().exec(dialog); }
};

// These live at namespace scope because the setters receive their addresses, which must outlast
// every dialog that calls through them.
KorvathPropertyHost propertyHostAdapter;
KorvathFilesPrompter filesPrompterAdapter;
KorvathPropertyMaskLayers propertyLayersAdapter;

} // namespace

void installHostAdapters() {
    setPropertyHost(&propertyHostAdapter);
    setPropertyMaskLayers(&propertyLayersAdapter);
    setFilesPrompter(&filesPrompterAdapter);
}

void setUndoObserver(ModelFrame* frame) {
    if (!frame) {
        // An empty function removes the observer.
        CommManager::setActionObserver({});
        return;
    }
    // The lambda keeps the raw frame pointer, so the observer must be cleared or replaced before
    // that frame is destroyed.
    CommManager::setActionObserver([frame](bool canUndo, bool canRedo) {
        frame->setUndoEnabled(canUndo);
        frame->setRedoEnabled(canRedo);
    });
}
