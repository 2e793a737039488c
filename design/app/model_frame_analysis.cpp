#include "design/analysis/analyze.h"
#include "design/analysis/netlist_analyses.h"
#include "design/analysis/param_tuner.h"
#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/model/document.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/text_helpers.h"
#include "design/model/work_folder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>


namespace {

// "<folder>/<base>.<suffix>", or with "-1", "-2", ... after the base while the name is taken.
// The name is noted in the working folder's marker, so the next start deletes the file.
QString freeName(const QString& folder, const QString& base, const QString& suffix) {
    QString path = QStringLiteral("%1/%2.%3").arg(folder, base, suffix);
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = QStringLiteral("%1/%2-%3.%4").arg(folder, base).arg(n).arg(suffix);
    work_folder::record(folder, QFileInfo(path).fileName());
    return QDir::toNativeSeparators(path);
}

// The simulator's arguments: "-u", then the template split at blanks outside double quotes
// with the placeholders filled in each part, so that paths with blanks stay one argument and
// nothing in a path is read as an option.
QStringList solverArguments(const QString& netlist, const QString& raw, const QString& errorLog) {
    QStringList arguments{QStringLiteral("-u")};
    const QString pattern = MEnv::instance()->getString(MEnv::TOOL_SOLVER_ARG);
    for (QString part : QProcess::splitCommand(pattern)) {
        part.replace(QStringLiteral("%NETLIST%"), netlist);
        part.replace(QStringLiteral("%RAW%"), raw);
        part.replace(QStringLiteral("%ERRORLOG%"), errorLog);
        arguments.append(part);
    }
    return arguments;
}

// A program named without a folder is looked up beside Korvath first.
QString programPath(const QString& setting) {
    if (setting.contains(QLatin1Char('/')) || setting.contains(QLatin1Char('\\'))) return setting;
    const QString beside = MEnv::instance()->getString(MEnv::CUR_DIR) + QLatin1Char('/') + setting;
    return QFileInfo::exists(beside) ? beside : setting;
}

} // namespace

bool ModelFrame::readyToSimulate() {
    ElemManager* manager = document()->manager();
    MEnv* env = MEnv::instance();
    if (manager->nodesDirty()) {
        manager->rebuildNodes(nullptr);
        repaint();
    }
    if (manager->autoWireDirty() && env->getInt(MEnv::AUTO_WIRE_VALId)) {
        manager->autoWire();
        repaint();
    }
    QString message;
    if (env->getInt(MEnv::CHECK_MECH_NETWORK) || env->getInt(MEnv::CHECK_ELE_NETWORK)) {
        const int result = manager->checkNetwork(message);
        if (result == 1 || result == 3) {
            korvath::critical(this, tr("Velmora"), message);
            return false;
        }
        if (result == 2) {
            const int previous = m_displayMode;
            m_displayMode = DisplayMode::NETWORK_QUESTION;
            repaint();
            const auto answer = korvath::question(this, tr("Velmora"), message,
                                                  QMessageBox::Yes | QMessageBox::No,
                                                  QMessageBox::Critical);
            m_displayMode = previous;
            repaint();
            if (answer != QMessageBox::Yes) return false;
        }
    }
    // A formula that does not evaluate would reach the deck as 0, and the checks of the
    // parameters would blame the value instead.
    if (!manager->checkFormulas(message) || !manager->validateElements(message)) {
        repaint();
        korvath::critical(this, tr("Invalid values of element parameters"), message);
        return false;
    }
    return true;
}

void ModelFrame::OnAna() {
    PMCdata* doc = document();
    ElemManager* manager = doc->manager();
    MEnv* env = MEnv::instance();
    if (!readyToSimulate()) return;
    if (!analysisDialogs().runSettings(this, doc)) return;

    const QString work = env->getString(MEnv::FILE_TEMP_DIR);
    const QString netlist = freeName(work, QStringLiteral("output"), QStringLiteral("net"));
    m_rawPath = freeName(work, QStringLiteral("output"), QStringLiteral("raw"));
    m_errorLogPath = freeName(work, QStringLiteral("error"), QStringLiteral("log"));
    if (!manager->writeNetlistFile(netlist)) {
        korvath::critical(this, tr("Velmora"),
                          tr("Failed to output the nelist.") + QStringLiteral("\n") +
                              tr("Please check write permission for %1 or disk space.")
                                  .arg(netlist));
        return;
    }
    m_analysisCancelled = false;
    m_stopWatch->start();
    m_simProcess->start(programPath(env->getString(MEnv::TOOL_SOLVER)),
                        solverArguments(netlist, m_rawPath, m_errorLogPath),
                        QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!m_simProcess->waitForStarted(30000)) {
        korvath::critical(this, tr("Velmora"), tr("Failed to execute analysis engine."));
        return;
    }
    ui.actionAna->setEnabled(false);
    ui.actionAnaGraph->setEnabled(false);
    ui.actionAnaLog->setEnabled(false);
    QMetaObject::invokeMethod(m_anaLogDialog, "startRun",
                              Q_ARG(double, scanNetlist(manager->netlistText()).transientStop));
    m_anaLogDialog->show();
}

void ModelFrame::readFromStandardOutput() {
    // Output is always taken from the process, so that none piles up while the log is closed;
    // only the open log shows it.
    const QByteArray output = m_simProcess->readAllStandardOutput();
    if (m_simProcess->state() == QProcess::NotRunning || !m_anaLogDialog->isVisible()) return;
    emit getAnaLog(QString::fromLatin1(output));
}

void ModelFrame::OnAnaCancel() {
    // A run that has ended is not cancelled any more: its results stay available.
    if (m_simProcess->state() == QProcess::NotRunning) return;
    m_stopWatch->stop();
    m_analysisCancelled = true;
    m_simProcess->kill();
    m_simProcess->waitForFinished(1000);
    ui.actionAna->setEnabled(m_editMode != 1);
    ui.actionAnaGraph->setEnabled(false);
    ui.actionAnaLog->setEnabled(false);
}

void ModelFrame::OnAnaFinished(int exitCode, QProcess::ExitStatus exitStatus) {
    if (m_analysisCancelled) return;
    m_stopWatch->stop();
    document()->manager()->setCalcTime(m_stopWatch->elapsed());
    ui.actionAna->setEnabled(m_editMode != 1);
    ui.actionAnaGraph->setEnabled(true);
    ui.actionAnaLog->setEnabled(true);
    if (exitCode != 0 || exitStatus == QProcess::CrashExit) {
        if (korvath::question(this, tr("Velmora"),
                              tr("A error occurred during analysis.") + QStringLiteral("\n") +
                                  tr("Do you check the analysis log ?"),
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            OnAnaLog();
        if (korvath::question(this, tr("Velmora"), tr("Display the graph ?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    OnAnaGraph();
}

void ModelFrame::OnAnaLog() {
    if (m_errorLogPath.isEmpty() || !QFileInfo::exists(m_errorLogPath)) return;
    MEnv* env = MEnv::instance();
    const QString editor = env->getString(MEnv::TOOL_EDITOR).trimmed();
    // Without an editor, or without the platform's default one, Korvath shows the log itself.
    const QString program = editor.isEmpty() ? QString() : programPath(editor);
    const bool bare = !program.contains(QLatin1Char('/')) && !program.contains(QLatin1Char('\\'));
    if (program.isEmpty() || (editor == env->getDefaultString(MEnv::TOOL_EDITOR) && bare &&
                              QStandardPaths::findExecutable(program).isEmpty())) {
        analysisDialogs().showErrorLog(this, m_errorLogPath);
        return;
    }
    if (QProcess::startDetached(program, {m_errorLogPath})) return;
    korvath::critical(this, tr("Velmora"),
                      tr("Failed to start the text editor (%1).").arg(program) +
                          QStringLiteral("\n") +
                          tr("The analysis log is shown in Korvath's own window."));
    analysisDialogs().showErrorLog(this, m_errorLogPath);
}

void ModelFrame::OnAnaGraph() {
    MEnv* env = MEnv::instance();
    const QString csv =
        freeName(env->getString(MEnv::FILE_TEMP_DIR), QStringLiteral("output"), QStringLiteral("csv"));
    // The graph data dialog writes a temporary copy beside the CSV.
    work_folder::record(env->getString(MEnv::FILE_TEMP_DIR), QFileInfo(csv).fileName() + "_tmp");
    QString graphArguments;
    if (!analysisDialogs().runGraphData(this, m_rawPath, csv, m_graphSelection, graphArguments))
        return;
    // The graph program gets the CSV file and the dialog's arguments, each as its own argument.
    const QString program = programPath(QDir::toNativeSeparators(env->getString(MEnv::TOOL_MAKEGRAPH)));
    QStringList arguments{csv};
    arguments.append(graphArguments.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    // The viewer is a window of its own: started apart from Korvath, never waited for or ended.
    if (!QProcess::startDetached(program, arguments))
        korvath::critical(this, tr("Velmora"),
                          tr("Failed to display graph.") + QStringLiteral("\n") +
                              tr("The graph program (%1) cannot be started; the graph data are "
                                 "in %2.")
                                  .arg(program, csv));
}

// ---------------------------------------------------------------- tool launches

void ModelFrame::OnParameterTuning() {
    if (GVarManager::instance()->count() == 0) {
        korvath::critical(this, tr("Parameter Tuning"),
                          tr("No global parameter is defined.\nFailed to execute."));
        return;
    }
    // The optimizer simulates the model as Run would, after the same checks. It runs the saved
    // file, and the save derives the connections anew (dropping a netlist they change): they are
    // derived first, so that the checks name what the file would lack.
    document()->manager()->setNodesDirty(true);
    if (!readyToSimulate()) return;
    m_paramTuner->setNetFile(m_modelPath);
    const QString chosenWorkDir = m_paramTuner->workDir();
    if (!analysisDialogs().runTunerSettings(this)) return;
    QString fixed;
    for (int i = 0; i < m_paramTuner->paramCount(); ++i)
        fixed += document()->manager()->numbersFedBy(m_paramTuner->param(i)->name());
    if (!fixed.isEmpty()) {
        korvath::critical(this, tr("Parameter Tuning"),
                          fixed + tr("Please tune a parameter that such values do not depend on."));
        return;
    }
    // A swept parameter takes the sweep's values in every run: the optimizer's would be lost.
    QString swept;
    ElemManager* manager = document()->manager();
    for (int i = 0; i < m_paramTuner->paramCount(); ++i) {
        const QString name = m_paramTuner->param(i)->name();
        for (int k = 0; k < manager->analysisCount(); ++k) {
            const Analyze* analysis = manager->analysis(k);
            if (analysis && analysis->isValid() && analysis->isSweepValid() &&
                analysis->sweepParamType() != 0 && analysis->sweepName() == name)
                swept += tr("%1 is swept by the analysis %2 (.ST).\n").arg(name, analysis->name());
        }
    }
    if (!swept.isEmpty()) {
        korvath::critical(this, tr("Parameter Tuning"),
                          swept + tr("Please switch the sweep off or tune another parameter."));
        return;
    }
    // The optimizer simulates the netlist as an analysis would: connections and wiring first,
    // then the model saved with that netlist. A model that was not saved is not tuned: the
    // optimizer would read the file as it was before.
    if (manager->nodesDirty()) manager->rebuildNodes(nullptr);
    if (manager->autoWireDirty() && MEnv::instance()->getInt(MEnv::AUTO_WIRE_VALId))
        manager->autoWire();
    manager->buildNetlist();
    if (!save()) return;
    // An unnamed model got its file just now: the tuner reads that one, and names its work
    // folder after it unless the user typed a folder.
    if (m_paramTuner->netFile() != m_modelPath) {
        const QString typedWorkDir = m_paramTuner->workDir();
        m_paramTuner->setNetFile(m_modelPath);
        if (typedWorkDir != chosenWorkDir) m_paramTuner->setWorkDir(typedWorkDir);
    }
    QString message;
    if (!m_paramTuner->run(message)) {
        korvath::critical(this, tr("Parameter Tuning"), message);
        return;
    }
    if (!analysisDialogs().runTunerResult(this)) return;
    for (int i = 0; i < m_paramTuner->paramCount(); ++i) {
        const TuningParam* param = m_paramTuner->param(i);
        // A parameter the optimizer gave no value keeps the model's.
        if (!param || !param->hasResult()) continue;
        if (param->name().contains(QStringLiteral("$$T_")))
            ui.layerTable->showThickness(param->name(), param->result());
        else
            ui.gVarTable->showValue(param->name(), param->result());
    }
}

void ModelFrame::OnMaterialManager() { fileServices().execMaterialManager(this); }

void ModelFrame::OnVCrystalOrientation() {
    fileServices().execCrystalOrientation(this, document());
}

void ModelFrame::OnVModelInfo() {
    document()->manager()->updateModelBounds();
    editServices().execModelInfo(this, document());
}
