#pragma once

#include "design/model/ary1d.h"

#include <QString>

class CanvasView;
class CommMacro;
class ElemBase;
class GVar;
class MaskLayer;
class ModelFrame;
class PMCdata;
class QWidget;

// The main window reaches the subsystems that are built beside it (editing and undo, property
// dialogs, analysis dialogs, layout import and mask layers, material and tool dialogs) through
// these small interfaces. The bases carry them out with the subsystems' own classes where those
// exist and stand in for the dialogs that are not built yet; tests install their own.

// Undo history and edit dialogs.
class EditServices {
public:
    virtual ~EditServices() = default;
    virtual bool undo(int steps);
    virtual bool redo(int steps);
    // Deletes the whole history (new document).
    virtual void clearHistory();
    // Program exit: the edit dialog singletons, then the history.
    virtual void destroyAll();

    // Commands pushed into the macro, each executed at once.
    virtual void rotateSelection(CommMacro* macro, double degrees, int documentId);
    virtual void deleteElementsWithAttached(CommMacro* macro, const Ary1d<ElemBase*>& elements,
                                            int documentId);
    virtual void deleteElement(CommMacro* macro, ElemBase* element, int documentId);
    virtual void deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId);
    virtual void deleteWire(CommMacro* macro, ElemBase* element, int documentId);
    virtual void deleteElementWithAttached(CommMacro* macro, ElemBase* element, int documentId);
    // Adds the piezoresistor made from the template; its new id.
    virtual int addPResistor(CommMacro* macro, ElemBase* presistor, int documentId);

    // The live parameter with the edited one's id takes its name and value.
    virtual void changeParameter(CommMacro* macro, const GVar& edited, int documentId);
    // The live mask layer with the edited one's id takes its values.
    virtual void changeMaskLayer(CommMacro* macro, const MaskLayer& edited, int documentId);
    // The live elements take the values of the edited copies (detached from outside nodes
    // first).
    virtual void changeElements(CommMacro* macro, const Ary1d<ElemBase*>& copies, int documentId);

    // The edit dialogs; the base says the dialog is not available.
    virtual void showCopy(ModelFrame* frame, PMCdata* document);
    virtual void showDivide(ModelFrame* frame, PMCdata* document, int elementType);
    virtual void showRotation(ModelFrame* frame, PMCdata* document);
    virtual void execOptions(ModelFrame* frame);
    virtual bool execGrid(ModelFrame* frame, CanvasView* canvas);
    virtual bool execScale(ModelFrame* frame, CanvasView* canvas);
    virtual void showCrossSection(ModelFrame* frame);
    virtual void execModelInfo(ModelFrame* frame, PMCdata* document);
    // The element type the selection stands for in the display mode (0 none, 22 several);
    // for 22 the chooser runs and sets type (0 when rejected) and id (-1 all).
    virtual int selectionType(ModelFrame* frame, PMCdata* document, int& type, int& id);
    // The terminal chooser titled with the word, over the candidate terminals (element and flat
    // terminal index each); the index of the chosen one, -1 when cancelled.
    virtual int chooseTerminal(ModelFrame* frame, const QString& titleWord,
                               const Ary1d<ElemBase*>& elements, const Ary1d<int>& terminals);
};

// Element property dialogs.
class PropertyServices {
public:
    virtual ~PropertyServices() = default;
    virtual void openProperty(PMCdata* document, ElemBase* element);
    virtual void openProperties(PMCdata* document, const Ary1d<ElemBase*>& elements);
    // The open dialog of the pressure lists the picked elements with the face and shows again;
    // false when the pressure has no dialog open.
    virtual bool setPressureSurfaces(const ElemBase* pressure, const Ary1d<ElemBase*>& elements,
                                     int face);
    virtual void destroyAll();
};

// Analysis settings, graph data and log windows.
class AnalysisDialogs {
public:
    virtual ~AnalysisDialogs() = default;
    // Loads the document into the settings dialog and runs it; true only for Run, with the
    // netlist text left in the document's element manager. The base runs DlgAna, the one of
    // the program.
    virtual bool runSettings(ModelFrame* frame, PMCdata* document);
    // Runs the graph data dialog on the raw file with the vectors chosen before (by name, empty
    // for a model without a choice); on accept it has written the CSV file, updated selection
    // and filled graphArguments (empty, or beginning with a blank). The base runs
    // DlgSelectGraphData, the one of the program, after saying why when the raw file cannot be
    // read as results.
    virtual bool runGraphData(ModelFrame* frame, const QString& rawPath, const QString& csvPath,
                              QStringList& selection, QString& graphArguments);
    // The non-modal log window: a widget with the slots printLog(QString) and OnRunEnded(), the
    // invokable startRun(double stop time) and the signal canceled(). The base makes DlgAnaLog.
    virtual QWidget* createLogWindow(QWidget* parent);
    // Korvath's own read-only window on the error log, for when no editor can show it.
    virtual void showErrorLog(ModelFrame* frame, const QString& path);
    // Parameter tuning: settings dialog (true to start) and result dialog (true to apply).
    virtual bool runTunerSettings(ModelFrame* frame);
    virtual bool runTunerResult(ModelFrame* frame);
    virtual void destroyAll();
};

// Layout files, CAD outlines, the new-model wizard, mask layers and the material dialogs.
class FileServices {
public:
    virtual ~FileServices() = default;
    virtual void clearMaskLayers();
    virtual void destroyMaskLayers();
    // Program exit: the material database dialog.
    virtual void destroyDialogs();

    // A layout file read into the document: false with message when it cannot be read;
    // figures = the figures read. Then the settings dialog (false = cancelled) and the
    // conversion (false = failed).
    virtual bool readLayout(const QString& path, int& figures, QString& message);
    virtual bool runLayoutSettings(ModelFrame* frame);
    virtual bool convertLayout(PMCdata* document);
    virtual void discardLayout();
    // The document as a layout file (kind by suffix); false when conversion or writing fails.
    virtual bool convertToLayout(PMCdata* document);
    virtual bool saveLayout(const QString& path);
    // CAD outlines of an SSL file projected onto the plane.
    virtual void readCad(PMCdata* document, const QString& path, int plane);

    // The new-model wizard: false when cancelled; mode 0 CAD, 1 new, 2 open, 3 layout.
    struct WizardResult {
        int mode = 1;
        QString modelPath;
        QString cadPath;
        QString layoutPath;
        int projectionDirection = 0;
    };
    virtual bool runWizard(ModelFrame* frame, WizardResult& result);

    virtual void execMaterialManager(ModelFrame* frame);
    virtual void execCrystalOrientation(ModelFrame* frame, PMCdata* document);
};

// Installed implementations (not owned); null puts the base back.
void setEditServices(EditServices* services);
void setPropertyServices(PropertyServices* services);
void setAnalysisDialogs(AnalysisDialogs* dialogs);
void setFileServices(FileServices* services);
EditServices& editServices();
PropertyServices& propertyServices();
AnalysisDialogs& analysisDialogs();
FileServices& fileServices();

// "%1 is not available in this build." in a box titled "Velmora".
void notAvailable(QWidget* parent, const QString& what);
