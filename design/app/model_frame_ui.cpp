/*
 * Builds the widgets and actions of the main window and ties each action to its ModelFrame slot.
 * setupUi runs in stages: actions, canvas, menu and status bars, tool bars, docks, then the menus
 * are filled, retranslateUi gives everything its words, and the signals are connected last. The
 * results stay in fields of ModelFrameClass, which ModelFrame uses as ui, for example
 * ui.modelCanvas and ui.gVarTable in newDocument, so setupUi has to run before any file command.
 * Actions are joined to their texts and to their slots by two tables of rows, one in each method.
 */
#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/app/model_frame.h"

#include <QAction>
#include <QDockWidget>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>

namespace {

// The action gets neither text nor slot here: the words come from the table in retranslateUi, the
// slot from the table at the end of setupUi. The window is its parent and deletes it.
QAction* newAction(QMainWindow* window, const char* name, const char* icon = nullptr,
                   bool checkable = false) {
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    // Without an icon name the action stays without a picture, and a tool bar then shows its text.
    // A name that matches no resource raises no error either; the picture is just absent.
    if (icon) action->setIcon(QIcon(QStringLiteral(":/Korvath/Resources/") + QString::fromLatin1(icon)));
    action->setCheckable(checkable);
    return action;
}

// A menu text without its mnemonic; a translation gives it in brackets after the text, "(&N)",
// and those go with it.
QString withoutMnemonic(QString text) {
    // Static, so the pattern is compiled on the first call only. It matches exactly one character
    // between "(&" and ")".
    static const QRegularExpression bracketed(QStringLiteral("\\(&[^)]\\)"));
    // The bracketed form has to go first: with the ampersands removed before it, "Neu(&N)" would
    // become "Neu(N)" and the pattern would no longer match. In this order it gives "Neu", and
    // "Save &As" gives "Save As". The text is taken by value, so the caller's string is unchanged.
    return text.remove(bracketed).remove(QLatin1Char('&'));
}

// Bars join the top area in the order of the calls, so the order in setupUi is the order on the
// screen.
QToolBar* newToolBar(QMainWindow* window, const char* name) {
    auto* bar = new QToolBar(window);
    // QMainWindow::saveState and restoreState match bars and docks by object name, so a renamed
    // one would not find its place in a layout stored under the old name.
    bar->setObjectName(QString::fromLatin1(name));
    window->addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

// The parent only owns the menu. It appears nowhere until its menuAction is added to the menu bar
// or to another menu, which setupUi does once all menus exist.
QMenu* newMenu(QWidget* parent, const char* name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Contents is deduced from the pointer passed in, so the type of the field decides which widget is
// created: handing over libraryTree makes a LibraryTreeWidget. The type must be a QWidget that can
// be constructed from a null parent.
template <typename Contents>
QDockWidget* newDock(QMainWindow* window, const char* name, Qt::DockWidgetArea area,
                     Contents*& contents, const char* contentsName) {
    auto* dock = new QDockWidget(window);
    dock->setObjectName(QString::fromLatin1(name));
    // Writes straight into the caller's field, as contents is a reference to the pointer. The
    // widget has no owner until setWidget below makes the dock its parent; from then on the dock
    // deletes it and the field merely points to it.
    contents = new Contents(nullptr);
    contents->setObjectName(QString::fromLatin1(contentsName));
    dock->setWidget(contents);
    window->addDockWidget(area, dock);
    return dock;
}

} // namespace

// The window passed in must be a ModelFrame, because the signals are connected through an
// unchecked cast near the end. The stages depend on each other: menus and tool bars take actions
// that already exist, and retranslateUi dereferences nearly every field set here.
void ModelFrameClass::setupUi(QMainWindow* window) {
    window->setObjectName(QStringLiteral("ModelFrameClass"));
    window->resize(711, 613);
    window->setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));

    // The order of creation has no effect on what is shown; the addActions calls below decide
    // that. A new action needs a line here, a place in a menu or tool bar, a row in links and a
    // row in texts. Leaving out one of the rows still compiles, but the action then does nothing
    // or has no text.
    actionFNew = newAction(window, "actionFNew", "new.png");
    actionFOpen = newAction(window, "actionFOpen", "open.png");
    actionFSave = newAction(window, "actionFSave", "save.png");
    actionFSaveAs = newAction(window, "actionFSaveAs");
    actionExit = newAction(window, "actionExit");
    actionEUndo = newAction(window, "actionEUndo", "undo-20.png");
    actionERedo = newAction(window, "actionERedo", "redo-20.png");
    actionEMCopy = newAction(window, "actionEMCopy", "copy.png");
    actionEMDivide = newAction(window, "actionEMDivide");
    actionEDelete = newAction(window, "actionEDelete", "delete-20.png");
    actionESelectAll = newAction(window, "actionESelectAll");
    actionEDeselectAll = newAction(window, "actionEDeselectAll");
    actionENetConf = newAction(window, "actionENetConf");
    actionEConWire = newAction(window, "actionEConWire", "Line string.png");
    actionEOption = newAction(window, "actionEOption");
    actionVRepaint = newAction(window, "actionVRepaint");
    actionVScale = newAction(window, "actionVScale");
    // The null icon is spelled out only to reach the last argument, which makes the action a tick
    // mark that flips at each click.
    actionVMNode = newAction(window, "actionVMNode", nullptr, true);
    actionVWire = newAction(window, "actionVWire", nullptr, true);
    actionVNodeId = newAction(window, "actionVNodeId", nullptr, true);
    actionVCheckConnect = newAction(window, "actionVCheckConnect", nullptr, true);
    actionVProj = newAction(window, "actionVProj", nullptr, true);
    actionVModelInfo = newAction(window, "actionVModelInfo");
    actionAna = newAction(window, "actionAna", "ana.png");
    actionAnaGraph = newAction(window, "actionAnaGraph", "anaGraph.png");
    actionAnaLog = newAction(window, "actionAnaLog");
    actionProbe = newAction(window, "actionProbe", "probe-20.png");
    actionVersion = newAction(window, "actionVersion");
    actionVGridOnOff = newAction(window, "actionVGridOnOff", nullptr, true);
    // The grid entry starts ticked. setChecked emits toggled but not triggered, so OnVGridOnOff
    // would not run from this even if it were connected already.
    actionVGridOnOff->setChecked(true);
    actionVGridDetail = newAction(window, "actionVGridDetail");
    actionVCSViewDetail = newAction(window, "actionVCSViewDetail", "layers.png");
    actionVGrid = newAction(window, "actionVGrid", "vgrid.png");
    actionESelect = newAction(window, "actionESelect", "select.png");
    actionEWire = newAction(window, "actionEWire", "Piece.png");
    actionFExport = newAction(window, "actionFExport");
    actionMaterialDatabase = newAction(window, "actionMaterialDatabase", "database.png");
    actionRotate = newAction(window, "actionRotate", "rotate.png");
    actionMove = newAction(window, "actionMove", "move.png");
    actionZoom = newAction(window, "actionZoom", "zoom.png");
    actionParameterTuning = newAction(window, "actionParameterTuning", "ecalbt008_004.png");
    actionERotate90R = newAction(window, "actionERotate90R", "Rotate right.png");
    actionERotate90L = newAction(window, "actionERotate90L", "Rotate left.png");
    actionERotDetail = newAction(window, "actionERotDetail");
    actionCrystalOrientation = newAction(window, "actionCrystalOrientation");
    // There are no CAD outlines to show at the start. ModelFrame::loadCad enables and ticks the
    // entry after it has read a file.
    actionVProj->setEnabled(false);

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    auto* grid = new QGridLayout(centralwidget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // The canvas object is not handed to the layout itself; its widget() is what gets the object
    // name, goes into the grid and has its updates switched off while a model is read.
    modelCanvas = createCanvas(centralwidget);
    modelCanvas->widget()->setObjectName(QStringLiteral("modelCanvas"));
    grid->addWidget(modelCanvas->widget(), 0, 0);
    // The window takes ownership of the central widget, and with it of the layout and what lies in
    // it.
    window->setCentralWidget(centralwidget);

    auto* menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    menuFile = newMenu(menubar, "menuFile");
    menuEdit = newMenu(menubar, "menuEdit");
    // A submenu has the menu it will open from as its parent, but this does not place it there.
    // Its menuAction is added further down with the other entries.
    menuERot = newMenu(menuEdit, "menuERot");
    menuView = newMenu(menubar, "menuView");
    menuVGrid = newMenu(menuView, "menuVGrid");
    menuVCSView = newMenu(menuView, "menuVCSView");
    menuAna = newMenu(menubar, "menuAna");
    menuTool = newMenu(menubar, "menuTool");
    menuHelp = newMenu(menubar, "menuHelp");
    window->setMenuBar(menubar);
    // QMainWindow shows the status tip of the action under the mouse in this bar, which is where
    // the last column of the texts table ends up.
    auto* statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);

    toolBarFile = newToolBar(window, "toolBarFile");
    // Only the file bar has a size of its own; the other bars keep the icon size of the style.
    toolBarFile->setIconSize(QSize(24, 24));
    toolBarEdit = newToolBar(window, "toolBarEdit");
    toolBarView = newToolBar(window, "toolBarView");
    toolBarAna = newToolBar(window, "toolBarAna");
    toolBarTool = newToolBar(window, "toolBarTool");

    // Docks put in the same area share it in the order they are added: the library comes before
    // the model tree on the left, the global variables before the layers on the right.
    libraryDockWidget = newDock(window, "libraryDockWidget", Qt::LeftDockWidgetArea, libraryTree,
                                "libraryTree");
    // Keeps the library off the top and bottom edges. The other docks keep Qt's default and may be
    // dropped on any side.
    libraryDockWidget->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    libraryDockWidget->setAutoFillBackground(false);
    gVarDockWidget =
        newDock(window, "gVarDockWidget", Qt::RightDockWidgetArea, gVarTable, "gVarTable");
    layerDockWidget =
        newDock(window, "layerDockWidget", Qt::RightDockWidgetArea, layerTable, "layerTable");
    modelDockWidget = newDock(window, "modelDockWidget", Qt::LeftDockWidgetArea, modelTreeWidget,
                              "modelTreeWidget");

    // The order of these calls is the order of the menus in the bar.
    menubar->addAction(menuFile->menuAction());
    menubar->addAction(menuEdit->menuAction());
    menubar->addAction(menuView->menuAction());
    menubar->addAction(menuAna->menuAction());
    menubar->addAction(menuTool->menuAction());
    menubar->addAction(menuHelp->menuAction());
    // Menus and tool bars share the same QAction objects, so a state set once shows in both
    // places. When newDocument disables actionAnaGraph, both its menu entry and its button go
    // grey.
    menuFile->addActions({actionFNew, actionFOpen, actionFSave, actionFSaveAs});
    menuFile->addSeparator();
    menuFile->addAction(actionFExport);
    menuFile->addSeparator();
    menuFile->addAction(actionExit);
    menuEdit->addActions({actionEUndo, actionERedo});
    menuEdit->addSeparator();
    // Submenus are added through their menuAction, which lets them stand anywhere in a list of
    // plain actions: here the rotation submenu sits between Delete and Wire.
    menuEdit->addActions({actionEMCopy, actionEMDivide, actionEDelete, menuERot->menuAction(),
                          actionEWire});
    menuEdit->addSeparator();
    menuEdit->addActions({actionEConWire, actionENetConf});
    menuEdit->addSeparator();
    menuEdit->addActions({actionESelectAll, actionEDeselectAll});
    menuEdit->addSeparator();
    menuEdit->addAction(actionEOption);
    menuERot->addActions({actionERotate90R, actionERotate90L, actionERotDetail});
    menuView->addActions({menuVGrid->menuAction(), menuVCSView->menuAction(), actionVScale,
                          actionCrystalOrientation});
    menuView->addSeparator();
    menuView->addAction(actionVRepaint);
    menuView->addSeparator();
    menuView->addActions(
        {actionVMNode, actionVWire, actionVNodeId, actionVCheckConnect, actionVProj});
    menuView->addSeparator();
    menuView->addAction(actionVModelInfo);
    menuVGrid->addActions({actionVGridOnOff, actionVGridDetail});
    // actionRotate turns the view to another working plane. The actions of menuERot turn the
    // selected elements instead, so the two groups are not interchangeable.
    menuVCSView->addActions({actionRotate, actionVCSViewDetail});
    menuAna->addActions({actionAna, actionProbe, actionAnaGraph, actionAnaLog});
    menuTool->addActions({actionMaterialDatabase, actionParameterTuning});
    menuHelp->addAction(actionVersion);
    toolBarFile->addActions({actionFNew, actionFOpen, actionFSave});
    toolBarEdit->addActions({actionEUndo, actionERedo, actionEDelete, actionEMCopy,
                             actionERotate90R, actionERotate90L, actionEWire, actionEConWire});
    // Select, Zoom, Move and the grid switch are in no menu, so this bar is their only place.
    // Being a child of the window is not enough for a shortcut: Qt answers one only for an action
    // added to a widget, so Esc for Select depends on this call.
    toolBarView->addActions({actionESelect, actionRotate, actionZoom, actionMove,
                             actionVCSViewDetail, actionVGrid});
    toolBarAna->addActions({actionProbe, actionAnaGraph, actionAna});
    toolBarTool->addActions({actionMaterialDatabase, actionParameterTuning});

    // Has to follow the creation of all actions, menus, bars and docks, as it sets a text on them
    // through their fields.
    retranslateUi(window);

    // The cast is not checked at run time; a window of another class would make the connections
    // below undefined behaviour.
    auto* frame = static_cast<ModelFrame*>(window);
    // The slots take no argument, so the checked flag that triggered carries is dropped. The slot
    // of a checkable action has to ask the action for its new state, which Qt has already flipped
    // when the slot runs.
    const struct {
        QAction* action;
        void (ModelFrame::*slot)();
    } links[] = {
        {actionFNew, &ModelFrame::OnFNew},
        {actionFOpen, &ModelFrame::OnFOpen},
        {actionFSave, &ModelFrame::OnFSave},
        {actionFSaveAs, &ModelFrame::OnFSaveAs},
        {actionFExport, &ModelFrame::OnFExport},
        {actionEUndo, &ModelFrame::OnEUndo},
        {actionERedo, &ModelFrame::OnERedo},
        {actionEMCopy, &ModelFrame::OnEMCopy},
        {actionEMDivide, &ModelFrame::OnEMDivide},
        {actionEDelete, &ModelFrame::OnEDelete},
        {actionERotate90R, &ModelFrame::OnERot90R},
        {actionERotate90L, &ModelFrame::OnERot90L},
        {actionERotDetail, &ModelFrame::OnERot},
        {actionEWire, &ModelFrame::OnEWire},
        {actionEConWire, &ModelFrame::OnEConWire},
        {actionENetConf, &ModelFrame::OnENetConf},
        {actionESelectAll, &ModelFrame::OnESelectAll},
        {actionEDeselectAll, &ModelFrame::OnEDeselectAll},
        {actionEOption, &ModelFrame::OnEOption},
        {actionVGridOnOff, &ModelFrame::OnVGridOnOff},
        {actionVGridDetail, &ModelFrame::OnVGridDetail},
        {actionRotate, &ModelFrame::OnVRot},
        {actionVCSViewDetail, &ModelFrame::OnVCSViewDetail},
        {actionVScale, &ModelFrame::OnVScale},
        {actionCrystalOrientation, &ModelFrame::OnVCrystalOrientation},
        {actionVRepaint, &ModelFrame::OnVRepaint},
        {actionVMNode, &ModelFrame::OnVMNode},
        {actionVWire, &ModelFrame::OnVWire},
        {actionVNodeId, &ModelFrame::OnVNodeId},
        {actionVCheckConnect, &ModelFrame::OnVCheckConnect},
        {actionVProj, &ModelFrame::OnVProj},
        {actionVModelInfo, &ModelFrame::OnVModelInfo},
        {actionAna, &ModelFrame::OnAna},
        {actionProbe, &ModelFrame::OnProbe},
        {actionAnaGraph, &ModelFrame::OnAnaGraph},
        {actionAnaLog, &ModelFrame::OnAnaLog},
        {actionMaterialDatabase, &ModelFrame::OnMaterialManager},
        {actionParameterTuning, &ModelFrame::OnParameterTuning},
        {actionVersion, &ModelFrame::OnVersion},
        {actionESelect, &ModelFrame::OnESelect},
        {actionMove, &ModelFrame::OnMSlide},
        {actionZoom, &ModelFrame::OnMZoom},
        {actionVGrid, &ModelFrame::OnVGrid},
    };
    // The frame is the receiver, so Qt drops these connections when it is destroyed.
    for (const auto& link : links) QObject::connect(link.action, &QAction::triggered, frame, link.slot);
    // Exit closes the window rather than quitting the application, so the window receives a close
    // event and can refuse it. It is kept out of the table because its target is a QWidget slot
    // and not one of ModelFrame.
    QObject::connect(actionExit, &QAction::triggered, window, &QWidget::close);
}

// Kept apart from setupUi because it creates nothing: it can be called again after the translator
// has changed, and it replaces the words while leaving widgets, states and connections as they
// are.
void ModelFrameClass::retranslateUi(QMainWindow* window) {
    // Sets the bare program name, so a repeated call replaces whatever title the window has been
    // given since.
    window->setWindowTitle(tr("Velmora"));
    // Text (with its menu mnemonic), shortcut, and the status-bar tip of every action; the tool
    // tip is the text with the shortcut unless the action has one of its own below.
    const struct {
        // The rows hold the current action pointers, so the table is built anew at each call and
        // must not become static.
        QAction* action;
        // This is the untranslated source text. QT_TR_NOOP only marks it for the translation tools
        // and returns it unchanged; the lookup happens in the loop, through tr of the same class.
        const char* text;
        // Null means that the action has no shortcut. It is the one column tested before use; the
        // two other strings go to tr in every row.
        const char* shortcut;
        const char* statusTip;
    } texts[] = {
        {actionFNew, QT_TR_NOOP("&New"), QT_TR_NOOP("Ctrl+N"), QT_TR_NOOP("Start a new model")},
        {actionFOpen, QT_TR_NOOP("&Open"), QT_TR_NOOP("Ctrl+O"), QT_TR_NOOP("Open a model file")},
        {actionFSave, QT_TR_NOOP("&Save"), QT_TR_NOOP("Ctrl+S"), QT_TR_NOOP("Save the model")},
        {actionFSaveAs, QT_TR_NOOP("Save &As"), nullptr,
         QT_TR_NOOP("Save the model in a file of another name")},
        {actionFExport, QT_TR_NOOP("&Export"), nullptr,
         QT_TR_NOOP("Write the model in another file format")},
        {actionExit, QT_TR_NOOP("E&xit"), QT_TR_NOOP("Ctrl+Q"), QT_TR_NOOP("Close the program")},
        {actionEUndo, QT_TR_NOOP("&Undo"), QT_TR_NOOP("Ctrl+Z"),
         QT_TR_NOOP("Take back the last change of the model")},
        {actionERedo, QT_TR_NOOP("&Redo"), QT_TR_NOOP("Ctrl+Y"),
         QT_TR_NOOP("Make the change taken back last again")},
        {actionEMCopy, QT_TR_NOOP("&Copy"), QT_TR_NOOP("Ctrl+C"),
         QT_TR_NOOP("Copy the selected elements as an array")},
        {actionEMDivide, QT_TR_NOOP("D&ivide"), nullptr,
         QT_TR_NOOP("Divide the selected beam or plate into equal pieces")},
        {actionEDelete, QT_TR_NOOP("&Delete"), QT_TR_NOOP("Ctrl+D"),
         QT_TR_NOOP("Delete the selected elements")},
        {actionERotate90R, QT_TR_NOOP("&Rotate 90 degrees closewise"), nullptr,
         QT_TR_NOOP("Turn the selection a quarter turn clockwise in the working plane")},
        {actionERotate90L, QT_TR_NOOP("Rotate 90 degrees &counter-closewise"), nullptr,
         QT_TR_NOOP("Turn the selection a quarter turn counter-clockwise in the working plane")},
        {actionERotDetail, QT_TR_NOOP("&Detail"), nullptr,
         QT_TR_NOOP("Turn the selection by an angle you enter")},
        {actionEWire, QT_TR_NOOP("&Wire"), nullptr,
         QT_TR_NOOP("Draw wires between electrical terminals")},
        {actionEConWire, QT_TR_NOOP("Wire Co&nnection"), nullptr,
         QT_TR_NOOP("Join the electrical terminals that touch with wires")},
        {actionENetConf, QT_TR_NOOP("&Mechanical Element Connection"), nullptr,
         QT_TR_NOOP("Join the mechanical elements that touch")},
        {actionESelectAll, QT_TR_NOOP("Select &All"), QT_TR_NOOP("Ctrl+A"),
         QT_TR_NOOP("Select every element")},
        {actionEDeselectAll, QT_TR_NOOP("D&eselect All"), nullptr,
         QT_TR_NOOP("Deselect every element")},
        {actionEOption, QT_TR_NOOP("&Options"), nullptr,
         QT_TR_NOOP("Settings of the editing and the network checks")},
        {actionVGridOnOff, QT_TR_NOOP("&ON/OFF"), nullptr, QT_TR_NOOP("Show or hide the grid")},
        {actionVGridDetail, QT_TR_NOOP("&Detail"), nullptr, QT_TR_NOOP("Grid type and spacing")},
        {actionRotate, QT_TR_NOOP("&Rotate"), nullptr,
         QT_TR_NOOP("Turn the view to the next working plane")},
        {actionVCSViewDetail, QT_TR_NOOP("&Detail"), nullptr,
         QT_TR_NOOP("Direction and position of the cross section")},
        {actionVScale, QT_TR_NOOP("S&cale"), nullptr,
         QT_TR_NOOP("Magnification of the view and length scale of the netlist")},
        {actionCrystalOrientation, QT_TR_NOOP("Crystal &Orientation"), nullptr,
         QT_TR_NOOP("Crystal orientation of each coordinate axis")},
        {actionVRepaint, QT_TR_NOOP("&Repaint"), nullptr, QT_TR_NOOP("Draw the model again")},
        {actionVMNode, QT_TR_NOOP("Display Mechanical &Nodes"), nullptr,
         QT_TR_NOOP("Show the mechanical nodes")},
        {actionVWire, QT_TR_NOOP("Display &Wires"), nullptr, QT_TR_NOOP("Show the wires")},
        {actionVNodeId, QT_TR_NOOP("Display Node &Ids"), nullptr,
         QT_TR_NOOP("Show the names of the nodes")},
        {actionVCheckConnect, QT_TR_NOOP("Display Connection S&tate"), nullptr,
         QT_TR_NOOP("Mark each terminal by whether it is connected")},
        {actionVProj, QT_TR_NOOP("Display &Projection chart"), nullptr,
         QT_TR_NOOP("Show the outlines of the CAD data")},
        {actionVModelInfo, QT_TR_NOOP("&Model Infomation"), nullptr,
         QT_TR_NOOP("Counts and extent of the model")},
        {actionAna, QT_TR_NOOP("Analysis &Condition"), nullptr,
         QT_TR_NOOP("Set up and run an analysis of the model")},
        {actionProbe, QT_TR_NOOP("&Probe"), nullptr,
         QT_TR_NOOP("Mark the nodes whose results the analysis keeps")},
        {actionAnaGraph, QT_TR_NOOP("Draw &Graph"), nullptr,
         QT_TR_NOOP("Draw a graph of the results of the last analysis")},
        {actionAnaLog, QT_TR_NOOP("Show Analysis &Log"), nullptr,
         QT_TR_NOOP("Show the output of the last analysis")},
        {actionMaterialDatabase, QT_TR_NOOP("&Material Database"), nullptr,
         QT_TR_NOOP("Edit the materials and gases")},
        {actionParameterTuning, QT_TR_NOOP("&Parameter Tuning"), nullptr,
         QT_TR_NOOP("Tune global parameters against target data")},
        {actionVersion, QT_TR_NOOP("&Version"), nullptr, QT_TR_NOOP("Version of the program")},
        {actionESelect, QT_TR_NOOP("Select"), QT_TR_NOOP("Esc"),
         QT_TR_NOOP("Select, move and resize elements")},
        {actionMove, QT_TR_NOOP("Move"), nullptr, QT_TR_NOOP("Move the view with the mouse")},
        {actionZoom, QT_TR_NOOP("Zoom"), nullptr, QT_TR_NOOP("Zoom the view with the mouse")},
        {actionVGrid, QT_TR_NOOP("Switch Grid View"), nullptr,
         QT_TR_NOOP("Show the grid as points, as lines, as both, or not at all")},
    };
    // The steps within a pass are ordered: the tool tip is made from the text and the shortcut
    // read back from the action, so both must be set before it.
    for (const auto& entry : texts) {
        entry.action->setText(tr(entry.text));
        // The key goes through tr as well, so a translation may assign another one. A row without
        // a shortcut leaves the action's present one alone and does not clear it.
        if (entry.shortcut) entry.action->setShortcut(QKeySequence(tr(entry.shortcut)));
        entry.action->setStatusTip(tr(entry.statusTip));
        // Uses the translated text, not the source text. "&New" with "Ctrl+N" gives "New
        // (Ctrl+N)", while "Save &As", which has no shortcut, gives "Save As".
        QString tip = withoutMnemonic(entry.action->text());
        // NativeText writes the keys as the platform does, so on macOS the tip shows the key
        // symbols instead of the word Ctrl.
        if (entry.shortcut)
            tip += QStringLiteral(" (%1)").arg(
                entry.action->shortcut().toString(QKeySequence::NativeText));
        entry.action->setToolTip(tip);
    }
    // These must come after the loop, which would otherwise overwrite them with tips made from the
    // menu texts.
    actionRotate->setToolTip(tr("Rotate"));
    // The menu text is just "Detail", which makes sense under its submenu but says nothing on a
    // tool bar button.
    actionVCSViewDetail->setToolTip(tr("Cross section setting"));
    actionCrystalOrientation->setToolTip(tr("Crystal orientation Of each coordinate axis "));
    actionMove->setToolTip(tr("Move"));
    actionZoom->setToolTip(tr("Zoom"));
    // The icon text is what a tool bar writes beside or in place of an icon; it is separate from
    // the text set in the loop.
    actionVGrid->setIconText(tr("Switch Grid Display"));
    actionVGrid->setToolTip(tr("Switch Grid View"));
    // The letters after the ampersands (F, E, V, A, T, H) differ across the menu bar. Two menus
    // with the same letter would make Alt with that letter ambiguous.
    menuFile->setTitle(tr("&File"));
    menuEdit->setTitle(tr("&Edit"));
    menuERot->setTitle(tr("Rotate in &plane"));
    menuView->setTitle(tr("&View"));
    menuVGrid->setTitle(tr("&Grid"));
    menuVCSView->setTitle(tr("Cross-&section"));
    menuAna->setTitle(tr("&Analysis"));
    menuTool->setTitle(tr("&Tool"));
    menuHelp->setTitle(tr("&Help"));
    // A docked tool bar does not display its title. It names the bar in the context menu with
    // which QMainWindow lets the user show or hide bars and docks.
    toolBarFile->setWindowTitle(tr("File"));
    toolBarEdit->setWindowTitle(tr("Edit"));
    toolBarView->setWindowTitle(tr("View"));
    toolBarAna->setWindowTitle(tr("Analyze"));
    toolBarTool->setWindowTitle(tr("toolBar"));
    // Dock titles appear on the docks themselves as well as in that context menu.
    libraryDockWidget->setWindowTitle(tr("Component Library"));
    gVarDockWidget->setWindowTitle(tr("Global Parameters"));
    layerDockWidget->setWindowTitle(tr("Layers"));
    modelDockWidget->setWindowTitle(tr("Load"));
}
