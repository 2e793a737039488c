#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/progress_dialog.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/edit/rebuild_before_write.h"
#include "design/model/document.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The file name's last suffix replaced; a name without one gets the suffix appended, so the
// derived file is never the file itself.
QString withSuffix(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder = path.left(path.size() - name.size());
    return folder + base + suffix;
}

// The folder of the key through resolveDataDir; the program folder when nothing is left.
QString dataFolder(int key) {
    QString folder = MEnv::instance()->getString(key);
    resolveDataDir(folder);
    if (folder.isEmpty()) folder = MEnv::instance()->getString(MEnv::CUR_DIR);
    return folder;
}

} // namespace

int ModelFrame::confirmDiscard() {
    if (!document()->manager()->isModified()) return 0;
    const auto answer = korvath::question(
        this, tr("Velmora"),
        tr("The document has been modified.\n") + tr("Do you want to save your changes?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes with a Save As that is cancelled or fails keeps the changes: the command stops.
    if (answer == QMessageBox::Yes) return saveAs() ? 0 : 1;
    return answer == QMessageBox::No ? 0 : 1;
}

void ModelFrame::OnFNew() {
    if (confirmDiscard() == 1) return;
    newDocument();
    ui.modelCanvas->enlargeZoomForGrid();
}

void ModelFrame::newDocument() {
    PMCdata* doc = document();
    doc->clear();
    ui.modelCanvas->resetView(true);
    GVarManager::instance()->clear();
    ui.gVarTable->setDocument(doc);
    fileServices().clearMaskLayers();
    ui.layerTable->setDocument(doc);
    ui.libraryTree->init(m_editMode == 1);
    connect(ui.libraryTree, &LibraryTreeWidget::modeChanged, this, &ModelFrame::OnItemAdd,
            Qt::UniqueConnection);
    ui.modelTreeWidget->setDocument(doc);
    OnESelect();
    OnDisMech2D();
    editServices().clearHistory();
    m_modelPath.clear();
    m_damagedPath.clear();
    m_ownFiles.clear();
    updateTitle(m_modelPath);
    m_rawPath.clear();
    m_errorLogPath.clear();
    // The vectors graphed for the previous model name nothing of this one.
    m_graphSelection.clear();
    ui.actionAnaGraph->setEnabled(false);
    ui.actionAnaLog->setEnabled(false);
}

void ModelFrame::OnFOpen() {
    if (confirmDiscard() == 1) return;
    const QString start = m_modelPath.isEmpty()
                              ? native(dataFolder(MEnv::FILE_DATA_DIR) + QStringLiteral("/*.net"))
                              : m_modelPath;
    const QString filter = tr("Velmora model file") + QStringLiteral(" (*.net);;") +
                           tr("Layout file") + QStringLiteral(" (*.xml);;") +
                           tr("LASI single cell file") + QStringLiteral(" (*.tlc);;") +
                           tr("Orlanthe SSL file") + QStringLiteral(" (*.ssl)");
    const QString chosen = korvath::prompter().openFile(this, tr("Open a file"), start, filter);
    if (chosen.isEmpty()) return;
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == QLatin1String("net"))
        loadModel(chosen);
    else if (suffix == QLatin1String("ssl"))
        loadCad(chosen, false);
    else if (suffix == QLatin1String("xml") || suffix == QLatin1String("tlc"))
        loadLayout(chosen);
}

void ModelFrame::loadModel(const QString& path) {
    newDocument();
    if (path.isEmpty()) return;
    m_modelPath = native(path);
    if (!QFileInfo::exists(m_modelPath)) {
        updateTitle(m_modelPath);
        return;
    }
    ElemManager* manager = document()->manager();
    QString error;
    bool read = false;
    {
        // A large model takes a while: the reading can be watched and stopped. The view waits
        // for the whole model instead of drawing it again and again while it is read.
        ProgressDialog progress(this, tr("Opening the model..."));
        QWidget* view = ui.modelCanvas->widget();
        view->setUpdatesEnabled(false);
        read = manager->loadModel(m_modelPath, error, progress.progress());
        view->setUpdatesEnabled(true);
        if (progress.dialog().wasCanceled()) {
            newDocument();
            setStatusText(0, tr("Opening cancelled."));
            return;
        }
    }
    if (read) settleOpenedModel(document()->id());
    // What could be read is shown either way.
    ui.gVarTable->refresh();
    ui.layerTable->refresh();
    ui.modelTreeWidget->refresh();
    manager->updateModelBounds();
    fitView();
    repaint();
    if (!read) {
        // The model stays unnamed, so a later Save asks for a name, and the file that failed is
        // written over only when the user confirms it.
        m_damagedPath = m_modelPath;
        m_modelPath.clear();
        manager->setModified(false);
        // Record messages carry no line break of their own.
        if (!error.isEmpty() && !error.endsWith(QLatin1Char('\n'))) error += QLatin1Char('\n');
        korvath::critical(this, tr("Load Error"),
                          error + tr("What could be read is shown.\n") +
                              tr("Failed to load the file (%1)\n").arg(m_damagedPath));
        return;
    }
    noteOwnFile(m_modelPath);
    MEnv::instance()->setString(MEnv::FILE_DATA_DIR, native(QFileInfo(m_modelPath).absolutePath()));
    updateTitle(m_modelPath);
    if (!manager->loadNotes().isEmpty())
        korvath::prompter().box(this, QMessageBox::Warning, tr("Warning"),
                                manager->loadNotes() + tr("(%1)").arg(m_modelPath),
                                QMessageBox::Ok);
}

namespace {

// Whether the file is the mechanical subcircuit the program wrote for the model: its schematic
// line names that model file.
bool subcircuitWrittenFor(const QString& file, const QString& model) {
    if (model.isEmpty() || QFileInfo(file).suffix().toLower() != QLatin1String("msckt"))
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // The probe line, then the schematic line; neither is longer than a line of nodes.
    constexpr qint64 kLine = 1 << 16;
    in.readLine(kLine);
    const QString schematic = QString::fromUtf8(in.readLine(kLine)).trimmed();
    return schematic == QStringLiteral("**SCHEM_FILE \"%1\"").arg(model);
}

} // namespace

bool ModelFrame::mayReplace(const QString& path, bool chosen, const QString& model) {
    const QString file = native(path);
    if (!m_damagedPath.isEmpty() && file == m_damagedPath) {
        const auto answer = korvath::question(
            this, tr("Velmora"),
            tr("%1 could not be read completely.\n").arg(file) +
                tr("Do you want to replace it with the model as it is shown?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning);
        if (answer != QMessageBox::Yes) return false;
        m_damagedPath.clear();
        return true;
    }
    if (chosen || !QFileInfo::exists(file) || m_ownFiles.contains(file) ||
        subcircuitWrittenFor(file, model))
        return true;
    // As the file dialogs ask: only a deliberate Yes writes over a file of someone else's.
    return korvath::question(this, tr("Velmora"),
                             tr("%1 already exists.\n").arg(file) +
                                 tr("Do you want to replace it?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
                             QMessageBox::No) == QMessageBox::Yes;
}

void ModelFrame::noteOwnFile(const QString& path) {
    const QString file = native(path);
    if (!m_ownFiles.contains(file)) m_ownFiles.append(file);
}

// Writes the model file with its connections rebuilt from the geometry, as they will be when it is
// opened and simulated, without a step of its own in the undo history. A file that cannot be
// written is reported, and the document then stays marked as modified.
bool ModelFrame::saveModelFile(const QString& path) {
    QString reason;
    bool changed = false;
    const ModelSave saved = saveModelRebuilt(document()->id(), path, reason, changed);
    if (saved == ModelSave::Saved) {
        if (changed) repaint();
        noteOwnFile(path);
        return true;
    }
    repaint();
    if (saved == ModelSave::Failed) document()->manager()->setModified(true);
    korvath::critical(this, tr("File Save Error"),
                      tr("Failed to save the file (%1)").arg(path) + QLatin1Char('\n') + reason);
    return false;
}

bool ModelFrame::writeSubcircuitBeside(const QString& path, const QString& model) {
    QString reason;
    if (document()->manager()->writeSubcircuitFile(path, model, &reason)) {
        noteOwnFile(path);
        return true;
    }
    korvath::critical(this, tr("Save Error"),
                      tr("Failed to save the mechanical subcircuit (%1)").arg(path) +
                          QLatin1Char('\n') + reason);
    return false;
}

bool ModelFrame::layoutWritten(const QString& path, QString& title, QString& failure) {
    if (!fileServices().convertToLayout(document())) {
        title = tr("Error");
        failure = tr("Failed to convert to a layout") + QLatin1Char('\n') +
                  tr("No element of the model lies on a mask layer.");
        return false;
    }
    if (fileServices().saveLayout(path)) return true;
    title = tr("Save Error");
    failure = tr("Failed to save the layout (%1)").arg(path);
    return false;
}

bool ModelFrame::writeLayout(const QString& path) {
    QString title;
    QString failure;
    rebuildBeforeWrite(document()->id(), [&] { return layoutWritten(path, title, failure); });
    // Said once the rebuild is settled, so that no box stands over a half-done step.
    if (!failure.isEmpty()) {
        korvath::critical(this, title, failure);
        return false;
    }
    noteOwnFile(path);
    return true;
}

void ModelFrame::OnFSave() {
    save();
}

bool ModelFrame::save() {
    if (m_modelPath.isEmpty()) return saveAs();
    // The file written beside the model in the structure and layout modes.
    QString beside = m_modelPath;
    if (m_editMode == 1)
        beside = withSuffix(m_modelPath, QStringLiteral(".msckt"));
    else if (m_editMode == 2)
        beside = withSuffix(m_modelPath, QStringLiteral(".xml"));
    if (!mayReplace(m_modelPath, false) || !mayReplace(beside, false, m_modelPath) ||
        !saveModelFile(m_modelPath))
        return false;
    if (m_editMode == 1) {
        if (!writeSubcircuitBeside(beside, m_modelPath)) return false;
    } else if (m_editMode == 2) {
        if (!writeLayout(beside)) return false;
    }
    setStatusText(0, tr("save as ") + beside);
    return true;
}

void ModelFrame::OnFSaveAs() {
    saveAs();
}

bool ModelFrame::saveAs() {
    QString proposal = native(m_modelPath.isEmpty()
                                  ? dataFolder(MEnv::FILE_DATA_DIR) + QStringLiteral("/temp.net")
                                  : m_modelPath);
    QString caption = tr("Save Model File");
    QString filter = tr("model files") + QStringLiteral(" (*.net)");
    if (m_editMode == 1) {
        caption = tr("Save Mechanical Subcircuit");
        filter = tr("mechanical subcircuits") + QStringLiteral(" (*.msckt)");
        proposal = withSuffix(proposal, QStringLiteral(".msckt"));
    } else if (m_editMode == 2) {
        caption = tr("Save Layout");
        filter = tr("layout files") + QStringLiteral(" (*.xml)");
        proposal = withSuffix(proposal, QStringLiteral(".xml"));
    }
    const QString chosen = korvath::prompter().saveFile(this, caption, proposal, filter);
    if (chosen.isEmpty()) return false;
    const QString file = native(chosen);
    document();
    // The model file is the chosen file itself, or one named after it beside it.
    QString model = file;
    if (m_editMode == 1) {
        model = m_modelPath;
        if (QFileInfo(model).suffix() == QLatin1String("msckt"))
            model = withSuffix(model, QStringLiteral(".net"));
        // An unnamed structure is saved beside its subcircuit.
        if (model.isEmpty()) model = withSuffix(file, QStringLiteral(".net"));
    } else if (m_editMode == 2) {
        model = withSuffix(file, QStringLiteral(".net"));
    }
    if (!mayReplace(file, true) || !mayReplace(model, model == file)) return false;
    // The window takes the new name only once its files are written.
    if (m_editMode == 1 && !writeSubcircuitBeside(file, model)) return false;
    if (m_editMode == 2 && !writeLayout(file)) return false;
    if (!saveModelFile(model)) return false;
    m_modelPath = model;
    setStatusText(0, tr("save as ") + file);
    updateTitle(m_modelPath);
    MEnv::instance()->setString(MEnv::FILE_DATA_DIR, native(QFileInfo(file).absolutePath()));
    return true;
}

void ModelFrame::OnFExport() {
    const QString folder = dataFolder(MEnv::EXPORT_DIR);
    const QString base =
        m_modelPath.isEmpty() ? QStringLiteral("temp") : QFileInfo(m_modelPath).completeBaseName();
    const QString proposal = native(QStringLiteral("%1/%2.xml").arg(folder, base));
    const QString filter = tr("layout file") + QStringLiteral(" (*.xml);;") +
                           tr("LASI single cell file") + QStringLiteral(" (*.tlc);;") +
                           tr("MEMS structural subcircuit") + QStringLiteral(" (*.msckt)");
    const QString chosen =
        korvath::prompter().saveFile(this, tr("Export a file"), proposal, filter);
    if (chosen.isEmpty()) return;
    const QString file = native(chosen);
    const QFileInfo info(file);
    // The kind is the last suffix: "my filter.v2.msckt" is a subcircuit, and its model file is
    // "my filter.v2.net" beside it. A kind that cannot be exported writes nothing.
    const QString kind = info.suffix().toLower();
    if (kind != QLatin1String("msckt") && kind != QLatin1String("xml") &&
        kind != QLatin1String("tlc")) {
        korvath::critical(this, tr("Error"),
                          tr("Failed to export the file (%1)").arg(file) + QLatin1Char('\n') +
                              tr("Please choose a file name ending in .xml, .tlc or .msckt."));
        return;
    }
    const QString model = withSuffix(file, QStringLiteral(".net"));
    if (!mayReplace(file, true) || !mayReplace(model, false)) return;
    ElemManager* manager = document()->manager();
    if (kind == QLatin1String("msckt")) {
        // The subcircuit carries the formulas into every deck that uses it.
        QString message;
        if (!manager->checkFormulas(message)) {
            repaint();
            korvath::critical(this, tr("Invalid values of element parameters"), message);
            return;
        }
    }
    // The failure is said once the rebuild is settled, so that no box stands over a half-done
    // step.
    QString title;
    QString failure;
    const bool changed = rebuildBeforeWrite(document()->id(), [&] {
        if (kind != QLatin1String("msckt")) return layoutWritten(file, title, failure);
        QString reason;
        if (manager->writeSubcircuitFile(file, model, &reason)) return true;
        title = tr("Save Error");
        failure = tr("Failed to save the mechanical subcircuit (%1)").arg(file) +
                  QLatin1Char('\n') + reason;
        return false;
    });
    if (changed) repaint();
    if (!failure.isEmpty()) {
        korvath::critical(this, title, failure);
        return;
    }
    noteOwnFile(file);
    if (!saveModelFile(model)) return;
    setStatusText(0, tr("save as ") + file);
    MEnv::instance()->setString(MEnv::EXPORT_DIR, native(info.absolutePath()));
}

void ModelFrame::setEditMode(int mode) {
    const int old = m_editMode;
    m_editMode = mode;
    if (mode == 1) {
        ui.actionAna->setEnabled(false);
        ui.menuAna->setEnabled(false);
    }
    if (mode != old) {
        ui.libraryTree->init(mode == 1);
        updateTitle(m_modelPath);
    }
}

// ---------------------------------------------------------------- layouts, CAD, wizard

QString ModelFrame::importedModelName(const QString& source, bool besideSource) const {
    const QFileInfo info(source);
    const QString base = info.baseName();
    if (besideSource) return native(QStringLiteral("%1/%2.net").arg(info.absolutePath(), base));
    const QString folder = MEnv::instance()->getString(MEnv::FILE_DATA_DIR);
    QString name = QStringLiteral("%1/%2.net").arg(folder, base);
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1/%2%3.net").arg(folder, base).arg(n);
    return native(name);
}

void ModelFrame::OnFNewWiz() {
    if (confirmDiscard() == 1) return;
    FileServices::WizardResult result;
    if (!fileServices().runWizard(this, result)) return;
    switch (result.mode) {
    case 0:
        ui.modelCanvas->setWorkingPlane(result.projectionDirection);
        loadCad(result.cadPath, true);
        break;
    case 1:
        OnFNew();
        m_modelPath = result.modelPath;
        updateTitle(m_modelPath);
        break;
    case 2: loadModel(result.modelPath); break;
    case 3: loadLayout(result.layoutPath); break;
    default: break;
    }
}

void ModelFrame::loadLayout(const QString& path) {
    newDocument();
    if (path.isEmpty()) return;
    PMCdata* doc = document();
    FileServices& files = fileServices();
    QString error;
    int figures = 0;
    const bool read = files.readLayout(path, figures, error);
    if (!read) {
        korvath::critical(this, tr("Load Error"),
                          tr("Failed to load the layout file (%1)\n").arg(path) + error);
    } else if (figures == 0) {
        korvath::critical(this, tr("Load Error"),
                          tr("no valid figure in the layout file (%1)\n").arg(path));
    } else if (files.runLayoutSettings(this)) {
        if (!files.convertLayout(doc)) {
            korvath::critical(this, tr("Error"),
                              tr("Failed to convert the layout to a model (%1)\n").arg(path));
        } else {
            ui.gVarTable->refresh();
            ui.layerTable->refresh();
            doc->manager()->updateModelBounds();
            fitView();
            repaint();
            noteOwnFile(path);
            m_modelPath = importedModelName(path, m_editMode == 2);
            if (!m_modelPath.isEmpty()) updateTitle(m_modelPath);
            MEnv::instance()->setString(MEnv::LAYOUT_DATA_DIR,
                                        native(QFileInfo(path).absolutePath()));
        }
    }
    files.discardLayout();
}

void ModelFrame::loadCad(const QString& path, bool fitGrid) {
    newDocument();
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    m_sslPath = path;
    PMCdata* doc = document();
    CanvasView* view = ui.modelCanvas;
    fileServices().readCad(doc, path, doc->manager()->workingPlane().planeIndex());
    view->buildProjectionList();
    view->setProjectionShown(true);
    ui.actionVProj->setEnabled(true);
    ui.actionVProj->setChecked(true);
    if (fitGrid) view->setGridAutomatic(true);
    fitView();
    if (fitGrid) {
        view->setGridAutomatic(false);
        view->setGridSize(MEnv::instance()->getDouble(MEnv::G_GRId_SIZE), 2);
    }
    view->redraw();
    m_modelPath = importedModelName(path, false);
    if (!m_modelPath.isEmpty()) updateTitle(m_modelPath);
    MEnv::instance()->setString(MEnv::SSL_DIR, QFileInfo(path).absolutePath());
}
