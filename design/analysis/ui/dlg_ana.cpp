/*
 * Runs the analysis settings dialog on private copies of a document's analyses. setDocument()
 * copies them in and hands the last one to the pages; apply() validates the pages, writes them
 * into that copy and replaces the manager's analyses with fresh copies. The Netlist page is filled
 * from the manager and emptied on leaving, with netlistShown telling whether its text is in force.
 * accept() applies, rebuilds the netlist, refuses certain sweeps and records whether a hand-edited
 * text is to be used.
 */
#include "design/analysis/ui/dlg_ana.h"

#include "design/analysis/analyze.h"
#include "design/analysis/netlist_analyses.h"
#include "design/analysis/ui/tab_ana_options.h"
#include "design/analysis/ui/tab_analysis.h"
#include "design/analysis/ui/tab_out_parm.h"
#include "design/analysis/ui/tab_parm_sweep.h"
#include "design/files/model_file_records.h"
#include "design/model/document.h"
#include "design/model/elem_manager.h"

#include <QIcon>
#include <QMessageBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <optional>

// Rich text is refused so that pasted formatting cannot enter the netlist, and without wrapping
// each netlist line stays one line on screen.
TabNetlist::TabNetlist(QWidget* parent) : QWidget(parent), edit(new QTextEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit);
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::NoWrap);
}

QString TabNetlist::text() const {
    return edit->toPlainText();
}

void TabNetlist::setText(const QString& text) {
    edit->setPlainText(text);
}

namespace {

// What the model file keeps of the analysis setup: a change of any of it changes the model.
struct SetupRecords {
    QList<AnalysisValues> analyses;
    std::optional<OptionValues> options;
    QList<OutputValues> outputs;

    bool operator==(const SetupRecords&) const = default;
};

// Takes a snapshot in the form the model file stores, so that apply() can compare the setup before
// and after by value. Without a records object the snapshot stays empty; the options remain unset
// when the manager has none.
SetupRecords setupRecords(const ElemManager& manager) {
    SetupRecords setup;
    const AnalysisFileRecords* records = analysisFileRecords();
    if (!records) return setup;
    for (int i = 0; i < manager.analysisCount(); ++i)
        if (manager.analysis(i)) setup.analyses.append(records->values(*manager.analysis(i)));
    if (manager.simOptions()) setup.options = records->values(*manager.simOptions());
    if (const SaveDataList* list = manager.saveDataList())
        for (int i = 0; i < records->outputCount(*list); ++i)
            setup.outputs.append(records->output(*list, i));
    return setup;
}

} // namespace

DlgAna::DlgAna(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    ui.setupUi(this);
    setWindowIcon(QIcon(":/Korvath/Resources/idr_main.png"));
    tabAnalysis = new TabAnalysis;
    tabParmSweep = new TabParmSweep;
    tabOutParm = new TabOutParm;
    tabAnaOptions = new TabAnaOptions;
    tabNetlist = new TabNetlist;
    // Adding the first page selects it; that is no page change of the user's.
    const QSignalBlocker blocker(ui.tabWidget);
    // The pages are added in the order of the Page enum, because its values serve as tab indexes:
    // OPTIONS is 3 and has to be the fourth page. addTab() gives the pages a parent, which deletes
    // them.
    ui.tabWidget->addTab(tabAnalysis, tr("Analysis"));
    ui.tabWidget->addTab(tabParmSweep, tr("Parametric Sweep"));
    ui.tabWidget->addTab(tabOutParm, tr("Output Parameters"));
    ui.tabWidget->addTab(tabAnaOptions, tr("Options"));
    ui.tabWidget->addTab(tabNetlist, tr("Netlist"));
}

DlgAna::~DlgAna() {
    clearConditions();
}

void DlgAna::clearConditions() {
    for (int i = 0; i < conditions.size(); ++i)
        delete conditions.at(i);
    conditions.setSize(0);
}

// The copies belong to the dialog, so edits of an analysis reach the manager only through apply().
// A document without analyses gets one AnalyzeTRAN, so there is at least one condition afterwards
// and setDocument() can take size() - 1 as a valid index.
void DlgAna::loadConditions() {
    clearConditions();
    ElemManager* manager = document->manager();
    const int count = manager->analysisCount();
    conditions.setSize(count);
    for (int i = 0; i < count; ++i)
        conditions[i] = copyAnalyze(*manager->analysis(i));
    if (count == 0) {
        auto* made = new AnalyzeTRAN;
        // The counter runs on for the life of the dialog: a second document without analyses gets
        // Analyze-2.
        made->setName(QString("Analyze-%1").arg(++nameCounter));
        conditions.append(made);
    }
}

void DlgAna::setDocument(PMCdata* doc) {
    document = doc;
    if (!document || !document->manager()) return;
    ElemManager* manager = document->manager();
    loadConditions();
    current = conditions.size() - 1;
    tabAnalysis->setDocument(manager, conditions.at(current));
    tabParmSweep->setDocument(manager, conditions.at(current));
    tabAnaOptions->setDocument(manager);
    tabOutParm->setDocument(manager);
    // A netlist on the page belongs to the previous document; the page starts empty for this
    // one, or with this document's own hand-edited netlist, which then stays in force.
    const bool edited = manager->netlistEdited() && !manager->netlistText().isEmpty();
    if (edited) {
        // netlistShown is set along with the text, so leaving the page compares this text with a
        // generated one and asks before it is dropped.
        tabNetlist->setText(manager->netlistText());
        netlistShown = true;
        const QSignalBlocker blocker(ui.tabWidget);
        ui.tabWidget->setCurrentIndex(NETLIST);
    } else {
        tabNetlist->setText(QString());
        netlistShown = false;
        const QSignalBlocker blocker(ui.tabWidget);
        ui.tabWidget->setCurrentIndex(ANALYSIS);
    }
}

// Stops at the first page that refuses, in tab order, and sets `page` only then; the output page
// has no check here.
bool DlgAna::checkPages(QString& message, int& page) {
    if (!tabAnalysis->validate(message)) {
        page = ANALYSIS;
        return false;
    }
    if (!tabParmSweep->validate(message)) {
        page = SWEEP;
        return false;
    }
    if (!tabAnaOptions->validate(message)) {
        page = OPTIONS;
        return false;
    }
    return true;
}

bool DlgAna::apply() {
    if (!document || !document->manager() || current < 0) return false;
    QString message;
    int page = ANALYSIS;
    if (!checkPages(message, page)) {
        ui.tabWidget->setCurrentIndex(page);
        QMessageBox::critical(this, tr("Velmora"), message, QMessageBox::Ok);
        return false;
    }
    ElemManager* manager = document->manager();
    // The snapshot has to precede the writes, since the option and output pages were handed the
    // manager itself and not a copy.
    const SetupRecords before = setupRecords(*manager);
    // The returned pointer is what the slot holds from now on, and the sweep page then writes into
    // that object.
    conditions[current] = tabAnalysis->writeAnalyze(conditions.at(current));
    tabParmSweep->writeAnalyze(conditions.at(current));
    tabAnaOptions->writeOptions();
    tabOutParm->writeSaveData();
    // The manager gets copies again, so the conditions stay owned by the dialog and a later
    // apply() can start from them.
    manager->deleteAnalyses();
    for (int i = 0; i < conditions.size(); ++i)
        manager->setAnalysis(i, copyAnalyze(*conditions.at(i)));
    if (setupRecords(*manager) != before) manager->setModified(true);
    return true;
}

void DlgAna::OnSave() {
    apply();
}

void DlgAna::OnTabChanged(int index) {
    if (!document || !document->manager()) return;
    ElemManager* manager = document->manager();
    if (index == NETLIST) {
        // This also catches the return to the page after a refused leave, whose edited text must
        // not be replaced.
        if (netlistShown) return;
        // On a refused page apply() has already switched to the page at fault, and netlistShown
        // stays false.
        if (!apply()) return;
        manager->buildNetlist();
        tabNetlist->setText(manager->netlistText());
        netlistShown = true;
        return;
    }
    if (netlistShown) {
        // The comparison needs a freshly generated netlist, as the page may show a hand-edited one
        // from the model file.
        manager->buildNetlist();
        if (manager->netlistText() != tabNetlist->text()) {
            const QString text = tr("The netlist was modified directly.") + "\n\n" +
                                 tr("This modification is not synchronized with any analysis "
                                    "parameters and GUI.") +
                                 "\n" +
                                 tr("If you show the other page, this modification will "
                                    "be cleared.") +
                                 "\n\n" + tr("Is it OK?");
            if (QMessageBox::question(this, tr("Velmora"), text,
                                      QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
                ui.tabWidget->setCurrentIndex(NETLIST);
                return;
            }
        }
        tabNetlist->setText(QString());
    }
    netlistShown = false;
}

void DlgAna::accept() {
    if (!apply()) return;
    ElemManager* manager = document->manager();
    manager->buildNetlist();
    const QString page = tabNetlist->text();
    // An empty page counts as unedited: that is its state when it was not opened or was left
    // again.
    const bool edited = !page.isEmpty() && page != manager->netlistText();
    // The raw file of a swept run holds one block per sweep value; with several analyses their
    // blocks cannot be told apart.
    const NetlistAnalyses run = scanNetlist(edited ? page : manager->netlistText());
    if (run.sweeps > 0 && run.analyses > 1) {
        QMessageBox::critical(this, tr("Velmora"),
                              tr("A parametric sweep runs with one analysis only, and this "
                                 "netlist holds %1 analyses.")
                                      .arg(run.analyses) +
                                  QStringLiteral("\n") +
                                  tr("Please turn the sweep off or leave one analysis."),
                              QMessageBox::Ok);
        return;
    }
    // Sweeping what nothing computes with would run the same circuit at every value.
    const QStringList idle =
        unusedParameters(edited ? page : manager->netlistText(), run.sweptParameters);
    if (!idle.isEmpty()) {
        QMessageBox::critical(this, tr("Velmora"),
                              unusedParametersMessage(idle) + QStringLiteral("\n") +
                                  tr("Please sweep a parameter that an element uses."),
                              QMessageBox::Ok);
        return;
    }
    // The generated netlist can carry a value worked out from a swept parameter only as a number.
    QString fixed;
    if (!edited)
        for (const QString& name : run.sweptParameters)
            fixed += manager->numbersFedBy(name);
    if (!fixed.isEmpty()) {
        QMessageBox::critical(this, tr("Velmora"),
                              fixed + tr("Please sweep a parameter that such values do not depend "
                                         "on."),
                              QMessageBox::Ok);
        return;
    }
    // A netlist typed by hand is kept in the model file; taking it or leaving it is a change.
    if (edited || manager->netlistEdited()) manager->setModified(true);
    if (edited) {
        manager->setNetlistText(page);
        manager->setNetlistEdited(true);
    } else {
        manager->setNetlistEdited(false);
    }
    QDialog::accept();
}
