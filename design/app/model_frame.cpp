/*
 * Builds the main window and connects its commands to the document, the canvas and the saved
 * settings. The constructor sets up the form, the status bar and the objects of an analysis run,
 * restores the window's place and view switches, and registers the window as view mode source and
 * undo observer. Most commands here fetch the document's element manager, mark or rebuild what
 * they need, and then redraw the canvas. Nodes come before wires, and wires before net numbers,
 * wherever these are rebuilt together. View switches and window geometry are written back to the
 * settings as soon as they change.
 */
#include "design/app/model_frame.h"

#include "design/analysis/param_tuner.h"
#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/app/host_adapters.h"
#include "design/app/korvath_app.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_manager.h"
#include "design/model/enum_names.h"
#include "design/model/menv.h"
#include "design/model/text_helpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The main window's display mode as the model core reads it.
class FrameViewMode : public ViewModeSource {
public:
    explicit FrameViewMode(const ModelFrame* frame) : m_frame(frame) {}
    int displayMode() const override { return m_frame->displayMode(); }

private:
    // Not owned. The frame's destructor removes this source before the pointer can dangle.
    const ModelFrame* m_frame;
};

// The frame that registered last. An older frame that is destroyed later must not remove the newer
// one's registration.
ModelFrame* viewModeOwner = nullptr;
FrameViewMode* viewMode = nullptr;

} // namespace

ModelFrame::ModelFrame(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {
    ui.setupUi(this);
    ui.modelCanvas->setFrame(this);
    createStatusLabels();
    createRunMembers();
    ui.actionAna->setEnabled(m_editMode != 1);
    ui.actionAnaGraph->setEnabled(false);
    ui.actionAnaLog->setEnabled(false);
    // Looked up once, here: a folder created while the window is open does not enable the action.
    ui.actionParameterTuning->setEnabled(
        QDir().exists(MEnv::instance()->getString(MEnv::CUR_DIR) + QStringLiteral("/autoTuning")));

    MEnv* env = MEnv::instance();
    int x = env->getInt(MEnv::MAIN_POSI_X);
    int y = env->getInt(MEnv::MAIN_POSI_Y);
    int w = env->getInt(MEnv::MAIN_SIZE_X);
    int h = env->getInt(MEnv::MAIN_SIZE_Y);
    // No usable size is stored, so the window takes two thirds of the screen and is centred. For
    // the 1024 x 768 fallback that is 682 x 512 at (171, 128).
    if (w <= 0 || h <= 0) {
        const QRect area = QGuiApplication::primaryScreen()
                               ? QGuiApplication::primaryScreen()->availableGeometry()
                               : QRect(0, 0, 1024, 768);
        w = 2 * area.width() / 3;
        h = 2 * area.height() / 3;
        x = (area.width() - w) / 2;
        y = (area.height() - h) / 2;
    }
    move(x, y);
    resize(w, h);

    m_displayModeBox = new QComboBox(this);
    m_displayModeBox->addItem(QIcon(), tr("2D Structure"), DisplayMode::STRUCTURE_2D);
    m_displayModeBox->addItem(QIcon(), tr("Electronic Circuit"), DisplayMode::CIRCUIT);
    m_displayModeBox->addItem(QIcon(), tr("Load"), DisplayMode::LOADS);
    m_displayModeBox->setToolTip(tr("Change Display Mode"));
    ui.toolBarView->addSeparator();
    ui.toolBarView->addWidget(m_displayModeBox);
    // Connected after the entries are added, because the first addItem() moves the current index
    // from -1 to 0 and would call OnVDisp during construction.
    connect(m_displayModeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &ModelFrame::OnVDisp);

    ui.actionVMNode->setChecked(env->getInt(MEnv::M_NODE_DRAW) == 1);
    ui.actionVWire->setChecked(env->getInt(MEnv::WIRE_DRAW) == 1);
    ui.actionVNodeId->setChecked(env->getInt(MEnv::NODEId_DRAW) == 1);
    ui.actionVCheckConnect->setChecked(env->getInt(MEnv::CHECK_CONNECT) == 1);
    // The projection switch is kept by the canvas, not in the settings like the four above it.
    ui.actionVProj->setChecked(ui.modelCanvas->isProjectionShown());

    delete viewMode;
    viewMode = new FrameViewMode(this);
    viewModeOwner = this;
    setViewModeSource(viewMode);
    setUndoObserver(this);
}

ModelFrame::~ModelFrame() {
    // The view mode source holds a plain pointer to this frame, so it is unregistered before the
    // frame goes. If another frame has taken over, the registration is left alone.
    if (viewModeOwner == this) {
        setViewModeSource(nullptr);
        delete viewMode;
        viewMode = nullptr;
        viewModeOwner = nullptr;
        setUndoObserver(nullptr);
    }
    // Deleting a child widget takes it off its parent's list, so Qt does not delete it twice. The
    // tuner and the stop watch were created without a parent, so nothing else frees them.
    delete m_messageLabel;
    delete m_modeLabel;
    delete m_coordLabel;
    delete m_scaleLabel;
    delete m_gridLabel;
    delete m_displayModeBox;
    delete m_paramTuner;
    delete m_simProcess;
    delete m_stopWatch;
    delete m_anaLogDialog;
}

namespace {

// The status bar's message: as much of the text as fits, ending in "...", the whole text as its
// tooltip.
class ElidedLabel : public QLabel {
public:
    void setFullText(const QString& text) {
        m_full = text;
        setToolTip(text);
        showElided();
    }
    QString fullText() const { return m_full; }
    // Any width the bar gives: the text is cut to it.
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    // Cuts again from the full text and not from the shown one, so widening the window brings back
    // what was cut.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showElided();
    }

private:
    // The cut is made in the middle, which keeps both ends of a long path readable.
    void showElided() { setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, width())); }

    QString m_full;
};

// The cast is unchecked and valid for m_messageLabel only, since the other status labels are plain
// QLabels.
ElidedLabel* messageLabelOf(QLabel* label) {
    return static_cast<ElidedLabel*>(label);
}

} // namespace

void ModelFrame::createStatusLabels() {
    m_messageLabel = new ElidedLabel;
    m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Stretch 1 gives the message all the width that the fixed fields leave.
    statusBar()->addWidget(m_messageLabel, 1);
    // Pairs the address of each member with its text and width. QT_TR_NOOP only marks the text for
    // translation, and tr() in the loop does the lookup.
    const struct {
        QLabel** label;
        const char* text;
        int width;
    } labels[] = {{&m_modeLabel, QT_TR_NOOP("MODE"), 150},
                  {&m_coordLabel, QT_TR_NOOP("(X,Y,Z)"), 350},
                  {&m_scaleLabel, QT_TR_NOOP("SCALE"), 100},
                  {&m_gridLabel, QT_TR_NOOP("GRID"), 50}};
    for (const auto& entry : labels) {
        *entry.label = new QLabel(tr(entry.text));
        (*entry.label)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        (*entry.label)->setFixedWidth(entry.width);
        statusBar()->addPermanentWidget(*entry.label);
    }
}

void ModelFrame::createRunMembers() {
    m_paramTuner = new ParamTuner(nullptr);
    m_paramTuner->setProgramFolder(MEnv::instance()->getString(MEnv::CUR_DIR));
    m_simProcess = new QProcess(this);
    m_stopWatch = new StopWatch;
    m_anaLogDialog = analysisDialogs().createLogWindow(this);
    // The window flag makes the log a window of its own although the frame is its parent.
    m_anaLogDialog->setWindowFlags(m_anaLogDialog->windowFlags() | Qt::Window);
    m_analysisCancelled = false;
    connect(m_simProcess, &QProcess::readyReadStandardOutput, this,
            &ModelFrame::readFromStandardOutput);
    // The dialog is known here only as a QWidget, so its slots are connected by name. A misspelt
    // or renamed slot still compiles and fails only at run time.
    connect(this, SIGNAL(getAnaLog(QString)), m_anaLogDialog, SLOT(printLog(QString)));
    // The simulator's error stream goes to the error log through its own option; unread, it
    // would pile up here for as long as the run lasts.
    m_simProcess->setStandardErrorFile(QProcess::nullDevice());
    // Qt calls slots in the order of connection, so the log hears of the end of the run before
    // OnAnaFinished is called.
    connect(m_simProcess, SIGNAL(finished(int, QProcess::ExitStatus)), m_anaLogDialog,
            SLOT(OnRunEnded()));
    connect(m_simProcess, &QProcess::finished, this, &ModelFrame::OnAnaFinished);
    connect(m_anaLogDialog, SIGNAL(canceled()), this, SLOT(OnAnaCancel()));
}

// Looks the document up at first use, as it may not exist yet while the frame is being built. A
// null result is not kept, so the next call searches again. Without an application object the
// search goes to an empty static list.
PMCdata* ModelFrame::document() {
    if (!m_document) {
        CKorvathApp* app = CKorvathApp::instance();
        static PMCdataList orphanDocuments;
        m_document = (app ? app->documents() : orphanDocuments).byFrame(this);
    }
    return m_document;
}

// Fields 1 to 4 are mode, coordinates, scale and grid, and any other number means the message. The
// message comes back in full, not as cut for display.
QString ModelFrame::statusText(int which) const {
    switch (which) {
    case 1: return m_modeLabel->text();
    case 2: return m_coordLabel->text();
    case 3: return m_scaleLabel->text();
    case 4: return m_gridLabel->text();
    default:
        return messageLabelOf(m_messageLabel)->fullText();
    }
}

void ModelFrame::setStatusText(int which, const QString& text) {
    switch (which) {
    case 1: m_modeLabel->setText(text); break;
    case 2: m_coordLabel->setText(text); break;
    case 3: m_scaleLabel->setText(text); break;
    case 4: m_gridLabel->setText(text); break;
    default:
        messageLabelOf(m_messageLabel)->setFullText(text);
        break;
    }
}

void ModelFrame::setUndoEnabled(bool on) { ui.actionEUndo->setEnabled(on); }
void ModelFrame::setRedoEnabled(bool on) { ui.actionERedo->setEnabled(on); }
// In edit mode 1 the analysis stays disabled whatever the caller asks.
void ModelFrame::setAnalysisEnabled(bool on) { ui.actionAna->setEnabled(on && m_editMode != 1); }
// Hides QWidget::repaint() and redraws the canvas only.
void ModelFrame::repaint() { ui.modelCanvas->redraw(); }

void ModelFrame::updateTitle(const QString& fileName) {
    // With the title bar setting at 0, the manager's title and the modified mark stay untouched as
    // well.
    if (MEnv::instance()->getInt(MEnv::OUT_TITLEBAR) == 0) return;
    document()->manager()->setTitle(fileName);
    QString title = QStringLiteral("Orlanthe(Velmora)");
    if (m_editMode == 1) title += tr(" [Structure Edit Mode]");
    setWindowTitle(fileName.isEmpty() ? title : title + QStringLiteral(" - ") + fileName);
    setWindowModified(false);
}

void ModelFrame::leaveTool() {
    // A tool's prompt ("Please select the first electrode.") goes with the tool.
    messageLabelOf(m_messageLabel)->setFullText(QString());
    CanvasView* view = ui.modelCanvas;
    if (view->toolMode() == CanvasView::kNone) return;
    // Only the select tool drops its selection on leaving. The other tools leave it in place.
    if (view->toolMode() == CanvasView::kSelect) {
        document()->manager()->deselectAll();
        repaint();
    }
    view->setTool(CanvasView::kNone, 0);
}

void ModelFrame::fitView() {
    ElemManager* manager = document()->manager();
    CanvasView* view = ui.modelCanvas;
    Vec3 low;
    Vec3 high;
    // The outline counts towards the bounds only while it is shown, otherwise the view would be
    // fitted to something invisible.
    if (manager->hasOutlineBounds() && view->isProjectionShown())
        manager->viewBounds(low, high);
    else
        manager->modelBounds(low, high);
    double width = 0.0;
    double height = 0.0;
    view->viewSize(width, height);
    // The zoom is set before the pan, since the pan of a centre depends on the zoom it is
    // seen at.
    if (low == high) {
        view->setZoom(Vec3(1.0, 1.0, 1.0));
        view->centerOn(Vec3(width / 2, height / 2, 0.0));
        return;
    }
    const int plane = manager->workingPlane().planeIndex();
    const int a1 = planeAxis1(plane);
    const int a2 = planeAxis2(plane);
    const int n = planeNormalAxis(plane);
    // One margin from the larger extent serves all axes, so a model that is flat along one axis of
    // the plane still gets a span there from the other.
    const double margin = 0.1 * std::max(high[a1] - low[a1], high[a2] - low[a2]);
    for (int axis : {a1, a2, n}) {
        low[axis] -= margin;
        high[axis] += margin;
    }
    const double sx = width / (high[a1] - low[a1]);
    const double sy = height / (high[a2] - low[a2]);
    // The smaller scale lets both directions fit. A model from 0 to 100 on both axes gets margin
    // 10 and span 120; in a 600 x 480 view the scales are 5 and 4, so the zoom is 4.
    const double z = sx < sy ? sx : sy;
    // The view shows u = px / zoom - pan, and centerOn(p) pans to p - size / 2 / zoom: so the
    // model's centre c sits in the middle of the view for p = size / zoom - c.
    view->setZoom(Vec3(z, z, z));
    // In that example p is (600 / 4 - 50, 480 / 4 - 50) = (100, 70), which puts the model point
    // (50, 50) at the middle of the view.
    view->centerOn(Vec3(width / z - (high[a1] + low[a1]) / 2,
                        height / z - (high[a2] + low[a2]) / 2, 0.0));
    view->updateProjection();
}

void ModelFrame::updateDisplayControls() {
    for (int i = 0; i < m_displayModeBox->count(); ++i)
        if (m_displayModeBox->itemData(i).toInt() == m_displayMode) {
            // Without the blocker, setting the index would call OnVDisp as if the user had chosen
            // the mode.
            const QSignalBlocker quiet(m_displayModeBox);
            m_displayModeBox->setCurrentIndex(i);
            break;
        }
    // The 3D view allows no editing. The view tool bar is not in the lists below, so the display
    // mode box stays within reach to leave that view.
    const bool editing = m_displayMode != DisplayMode::STRUCTURE_3D;
    for (QMenu* menu : {ui.menuFile, ui.menuEdit, ui.menuView, ui.menuAna})
        menu->setEnabled(editing);
    for (QToolBar* bar : {ui.toolBarFile, ui.toolBarEdit, ui.toolBarAna}) {
        bar->setVisible(editing);
        bar->setEnabled(editing);
    }
    ui.actionVGrid->setVisible(editing);
    for (QDockWidget* dock : {ui.gVarDockWidget, ui.libraryDockWidget, ui.layerDockWidget}) {
        dock->setVisible(editing);
        dock->setEnabled(editing);
    }
}

void ModelFrame::clearCadOutline() {
    m_sslPath.clear();
    ui.actionVProj->setEnabled(false);
}

// Turns the selection as one undo step, and a macro that stayed empty is discarded. Turning right
// is the negative angle.
void ModelFrame::rotateQuarter(double degrees) {
    const ModelEditCommands& commands = modelEditCommands();
    PMCdata* doc = document();
    CommMacro* macro = commands.createMacro(doc->id());
    editServices().rotateSelection(macro, degrees, doc->id());
    if (macro) {
        if (commands.childCount(macro) > 0)
            commands.pushToHistory(macro);
        else
            commands.deleteMacro(macro);
    }
    repaint();
}

void ModelFrame::OnERot90R() { rotateQuarter(-90.0); }
void ModelFrame::OnERot90L() { rotateQuarter(90.0); }

void ModelFrame::OnENetConf() {
    ElemManager* manager = document()->manager();
    // Marked dirty so that the nodes are rebuilt even if nothing has changed since the last time.
    manager->setNodesDirty(true);
    manager->rebuildNodes(nullptr);
    repaint();
    manager->buildNetlist();
}

// Forces nodes and automatic wires to be made anew. The order matters: wires join nodes, and nets
// are numbered from the finished wiring.
void ModelFrame::OnEConWire() {
    ElemManager* manager = document()->manager();
    manager->setNodesDirty(true);
    manager->setAutoWireDirty(true);
    manager->rebuildNodes(nullptr);
    manager->autoWire();
    manager->numberNets();
    repaint();
}

// Runs the full chain through to the netlist, but sets no dirty flag itself, unlike OnEConWire.
void ModelFrame::OnVRepaint() {
    ElemManager* manager = document()->manager();
    ui.modelCanvas->updateProjection();
    manager->rebuildNodes(nullptr);
    manager->autoWire();
    manager->numberNets();
    manager->buildNetlist();
    repaint();
}

void ModelFrame::OnVRotRev() {
    if (m_displayMode == DisplayMode::STRUCTURE_3D) return;
    // Indexed by the current plane: 0 goes to 2, 1 to 0 and 2 to 1, so three calls return to the
    // starting plane.
    static const int back[] = {2, 0, 1};
    ui.modelCanvas->setWorkingPlane(back[document()->manager()->workingPlane().planeIndex()]);
}

void ModelFrame::toggleSetting(int key, QAction* action) {
    MEnv* env = MEnv::instance();
    // Any non-zero value counts as on and becomes 0. Only 0 and 1 are written, which suits the
    // constructor's test for 1.
    const int value = env->getInt(key) == 0 ? 1 : 0;
    env->setInt(key, value);
    action->setChecked(value == 1);
    repaint();
}

void ModelFrame::OnVMNode() { toggleSetting(MEnv::M_NODE_DRAW, ui.actionVMNode); }
void ModelFrame::OnVWire() { toggleSetting(MEnv::WIRE_DRAW, ui.actionVWire); }
void ModelFrame::OnVNodeId() { toggleSetting(MEnv::NODEId_DRAW, ui.actionVNodeId); }
void ModelFrame::OnVCheckConnect() { toggleSetting(MEnv::CHECK_CONNECT, ui.actionVCheckConnect); }

void ModelFrame::OnVProj() {
    CanvasView* view = ui.modelCanvas;
    view->setProjectionShown(!view->isProjectionShown());
    ui.actionVProj->setChecked(view->isProjectionShown());
    // Showing or hiding the outline does not change the model, so nothing has to be rebuilt.
    view->paintWithoutRebuild();
}

void ModelFrame::OnPmMResize() {
    // The bounds are refreshed first, because fitView() works from the stored ones.
    document()->manager()->updateModelBounds();
    fitView();
    repaint();
}

void ModelFrame::OnPmSelectAllProbe() {
    document()->manager()->selectAllProbes();
    repaint();
}

void ModelFrame::OnPmDeselectAllProbe() {
    document()->manager()->clearProbes();
    repaint();
}

void ModelFrame::OnVersion() {
    MEnv* env = MEnv::instance();
    const QString version = tr("Orlanthe (Velmora)") + QStringLiteral(" Ver.%1.%2.%3")
                                                           .arg(env->getInt(MEnv::MAJOR_VER))
                                                           .arg(env->getInt(MEnv::MINOR_VER))
                                                           .arg(env->getInt(MEnv::PATCH_VER));
    const QString notice = tr("Copyright (C) %1 the Velmora developers. All rights reserved.")
                               .arg(QDateTime::currentDateTimeUtc().date().year());
    korvath::prompter().about(this, tr("Version Infomation"),
                              QStringLiteral("<h4>%1</h4><p>%2").arg(version, notice));
}

void ModelFrame::moveEvent(QMoveEvent* event) {
    // x() and y() include the window frame, as move() in the constructor does, so the position is
    // restored without drifting.
    MEnv::instance()->setInt(MEnv::MAIN_POSI_X, x());
    MEnv::instance()->setInt(MEnv::MAIN_POSI_Y, y());
    QMainWindow::moveEvent(event);
}

void ModelFrame::resizeEvent(QResizeEvent* event) {
    // width() and height() exclude the window frame, matching resize() in the constructor.
    MEnv::instance()->setInt(MEnv::MAIN_SIZE_X, width());
    MEnv::instance()->setInt(MEnv::MAIN_SIZE_Y, height());
    QMainWindow::resizeEvent(event);
}

void ModelFrame::closeEvent(QCloseEvent* event) {
    // A result of 1 keeps the window open, and any other lets it close.
    if (confirmDiscard() == 1)
        event->ignore();
    else
        event->accept();
}
