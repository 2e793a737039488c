#pragma once

#include "design/model/ary1d.h"
#include "design/model/view_mode.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QProcess>
#include <QString>

class CanvasView;
class GVarTableWidget;
class LayerTableWidget;
class LibraryTreeWidget;
class ModelTreeWidget;
class ParamTuner;
class PMCdata;
class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class StopWatch;

// The widgets of the main window's form.
struct ModelFrameClass {
    Q_DECLARE_TR_FUNCTIONS(ModelFrameClass)

public:
    QAction *actionFNew, *actionFOpen, *actionFSave, *actionFSaveAs, *actionExit, *actionEUndo,
        *actionERedo, *actionEMCopy, *actionEMDivide, *actionEDelete, *actionESelectAll,
        *actionEDeselectAll, *actionENetConf, *actionEConWire, *actionEOption, *actionVRepaint,
        *actionVScale, *actionVMNode, *actionVWire, *actionVNodeId, *actionVCheckConnect,
        *actionVProj, *actionVModelInfo, *actionAna, *actionAnaGraph, *actionAnaLog,
        *actionProbe, *actionVersion, *actionVGridOnOff, *actionVGridDetail,
        *actionVCSViewDetail, *actionVGrid, *actionESelect, *actionEWire, *actionFExport,
        *actionMaterialDatabase, *actionRotate, *actionMove, *actionZoom,
        *actionParameterTuning, *actionERotate90R, *actionERotate90L, *actionERotDetail,
        *actionCrystalOrientation;
    QWidget* centralwidget;
    CanvasView* modelCanvas;
    QMenu *menuFile, *menuEdit, *menuERot, *menuView, *menuVGrid, *menuVCSView, *menuAna,
        *menuTool, *menuHelp;
    QToolBar *toolBarFile, *toolBarEdit, *toolBarView, *toolBarAna, *toolBarTool;
    QDockWidget *libraryDockWidget, *gVarDockWidget, *layerDockWidget, *modelDockWidget;
    LibraryTreeWidget* libraryTree;
    GVarTableWidget* gVarTable;
    LayerTableWidget* layerTable;
    ModelTreeWidget* modelTreeWidget;

    // Builds everything on the window, applies the texts and connects the actions.
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};

// Korvath's main window: the model view in the middle, menus, five tool bars, four docks and
// the status bar; owns what an analysis run needs.
class ModelFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit ModelFrame(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~ModelFrame() override;

    PMCdata* document();
    CanvasView* canvas() const { return ui.modelCanvas; }
    ModelTreeWidget* loadTree() const { return ui.modelTreeWidget; }
    GVarTableWidget* gVarTable() const { return ui.gVarTable; }
    LayerTableWidget* layerTable() const { return ui.layerTable; }
    LibraryTreeWidget* libraryTree() const { return ui.libraryTree; }
    const ModelFrameClass& form() const { return ui; }
    int displayMode() const { return m_displayMode; }
    int editMode() const { return m_editMode; }
    const QString& modelPath() const { return m_modelPath; }
    const QString& rawPath() const { return m_rawPath; }
    const QString& errorLogPath() const { return m_errorLogPath; }
    const QString& sslPath() const { return m_sslPath; }
    QProcess* simProcess() const { return m_simProcess; }
    ParamTuner* paramTuner() const { return m_paramTuner; }
    QWidget* anaLogDialog() const { return m_anaLogDialog; }
    QString statusText(int which) const;

    void setStatusText(int which, const QString& text);
    void setUndoEnabled(bool on);
    void setRedoEnabled(bool on);
    void setAnalysisEnabled(bool on);
    void repaint();
    void updateTitle(const QString& fileName);
    void leaveTool();
    void fitView();
    void updateDisplayControls();
    void clearCadOutline();
    void setToolButtonDown(QAction* action);

    int confirmDiscard();
    void newDocument();
    void loadModel(const QString& path);
    void setEditMode(int mode);
    void loadLayout(const QString& path);
    void loadCad(const QString& path, bool fitGrid);

signals:
    void getAnaLog(QString text);

public slots:
    void OnFNew();
    void OnFOpen();
    void OnFSave();
    void OnFSaveAs();
    void OnFExport();
    void OnFNewWiz();

    void OnEUndo();
    void OnERedo();
    void OnEMCopy();
    void OnEMDivide();
    void OnERot();
    void OnEDelete();
    void OnESelectAll();
    void OnEDeselectAll();
    void OnEOption();
    void OnPmMProperty();
    void OnPmSelectAllPressure();
    void OnPmDeselectAllPressure();

    void OnESelect();
    void OnEWire();
    void OnVGrid();
    void OnVGridOnOff();
    void OnVGridDetail();
    void OnVRot();
    void OnVCSViewDetail();
    void OnVScale();
    void OnDisMech2D();
    void OnDisMech3D();
    void OnDisElec();
    void OnDisNode();
    void OnDisLoad();
    void OnVDisp(int index);
    void OnMSlide();
    void OnMZoom();
    void OnProbe();
    void OnPmMCenter();
    void OnItemAdd(int type);

    void OnAna();
    void OnAnaGraph();
    void OnAnaLog();
    void OnAnaFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void OnAnaCancel();
    void readFromStandardOutput();

    void OnParameterTuning();
    void OnMaterialManager();
    void OnVCrystalOrientation();
    void OnVModelInfo();

    void OnERot90R();
    void OnERot90L();
    void OnENetConf();
    void OnEConWire();
    void OnVRotRev();
    void OnVRepaint();
    void OnVMNode();
    void OnVWire();
    void OnVNodeId();
    void OnVCheckConnect();
    void OnVProj();
    void OnVersion();
    void OnPmMResize();
    void OnPmSelectAllProbe();
    void OnPmDeselectAllProbe();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createStatusLabels();
    void createRunMembers();
    // What a simulation of the model needs, as Run and the tuning check it: nodes and wiring
    // brought up to date, the networks, every formula and every element's parameters. False
    // after the box that says what stops it.
    bool readyToSimulate();
    void rotateQuarter(double degrees);
    void toggleSetting(int key, QAction* action);
    void toolCommand(int mode, QAction* button);
    void toolRule();
    void applyGrid(bool draw, int type);
    // Writes the mechanical subcircuit with the model file as its schematic; false (reported)
    // when it was not written.
    bool writeSubcircuitBeside(const QString& path, const QString& model);
    // Converts the document into a layout and writes it at the path; false, with the box's
    // title and text, when it could not.
    bool layoutWritten(const QString& path, QString& title, QString& failure);
    // The layout written with the connections rebuilt; a failure is said.
    bool writeLayout(const QString& path);
    // Writes the model file; false when it was not written (refused or failed).
    bool saveModelFile(const QString& path);
    // Save As; false when cancelled or not written.
    bool saveAs();
    // Save (Save As for an unnamed model), with the file of the edit mode beside it; false when
    // anything was not written.
    bool save();
    // Whether the file may be written: the user is asked before the original of a model that
    // was not read completely is replaced, and before an existing file is replaced that the user
    // did not name for this write (chosen false), that this document neither opened nor wrote and
    // that is no mechanical subcircuit the program wrote for model; No is the default answer.
    bool mayReplace(const QString& path, bool chosen, const QString& model = QString());
    void noteOwnFile(const QString& path);
    QString importedModelName(const QString& source, bool besideSource) const;

    int m_editMode = 0;
    ModelFrameClass ui;
    // The first field of the status bar: the message, elided to its width.
    QLabel* m_messageLabel = nullptr;
    QLabel* m_modeLabel = nullptr;
    QLabel* m_coordLabel = nullptr;
    QLabel* m_scaleLabel = nullptr;
    QLabel* m_gridLabel = nullptr;
    QComboBox* m_displayModeBox = nullptr;
    PMCdata* m_document = nullptr;
    int m_displayMode = DisplayMode::STRUCTURE_2D;
    QToolButton* m_pressedToolButton = nullptr;
    QString m_modelPath;
    // A model file that could not be read completely; it is not written over unasked.
    QString m_damagedPath;
    // The files this document was read from or has written (native paths): only these are
    // replaced without a question.
    QStringList m_ownFiles;
    QString m_sslPath;
    QString m_rawPath;
    QString m_errorLogPath;
    // The vectors the user graphed last for this model, by name.
    QStringList m_graphSelection;
    ParamTuner* m_paramTuner = nullptr;
    QProcess* m_simProcess = nullptr;
    StopWatch* m_stopWatch = nullptr;
    QWidget* m_anaLogDialog = nullptr;
    bool m_analysisCancelled = false;
};
