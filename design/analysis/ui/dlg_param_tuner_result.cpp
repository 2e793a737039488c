/*
 * Lists each tuning parameter with its result value and sums up the run in words. The constructor
 * fills everything once from the tuner, which the dialog only reads; a null tuner gives an empty
 * table and a disabled OK button. The values are not applied here.
 */
#include "design/analysis/ui/dlg_param_tuner_result.h"

#include "design/analysis/param_tuner.h"
#include "design/model/variant_compat.h"

#include <QIcon>

DlgParamTunerResult::DlgParamTunerResult(ParamTuner* tuner, QWidget* parent,
                                         Qt::WindowFlags flags)
    : QDialog(parent, flags), tuner(tuner) {
    ui.setupUi(this);
    setWindowIcon(QIcon(":/Korvath/Resources/ecalbt008_004.png"));
    fillTable();
}

void DlgParamTunerResult::fillTable() {
    ui.resTable->setColumnCount(2);
    ui.resTable->setHorizontalHeaderLabels({tr("Parameter"), tr("Value")});
    const int count = tuner ? tuner->paramCount() : 0;
    ui.resTable->setRowCount(count);
    bool anyResult = false;
    for (int row = 0; row < count; ++row) {
        const TuningParam* param = tuner->param(row);
        auto* name = new QTableWidgetItem(param->name());
        auto* value = new QTableWidgetItem(shortReal(param->result()));
        // The cells are read-only, since the dialog does not read them back.
        for (QTableWidgetItem* item : {name, value})
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        ui.resTable->setItem(row, 0, name);
        ui.resTable->setItem(row, 1, value);
        // One parameter with a result is enough to enable OK.
        anyResult = anyResult || param->hasResult();
    }
    // Nothing found means nothing to apply.
    ui.okButton->setEnabled(anyResult);
    ui.summaryLabel->setText(summaryText());
}

QString DlgParamTunerResult::summaryText() const {
    // This covers a null tuner as well as a run whose summary was not read, so the code below can
    // rely on both.
    if (!tuner || !tuner->summary().read) return tr("The optimizer left no summary of its run.");
    const TuningSummary& summary = tuner->summary();
    const QString objective = tr("Objective: %1 at the start values, %2 at the result.")
                                  .arg(shortReal(summary.objectiveStart), shortReal(summary.objectiveEnd));
    const QString condition = convergenceConditionName(summary.condition);
    if (summary.converged)
        return tr("Converged after %1 simulator runs: the deviation %2 is within the tolerance %3 "
                  "(%4).")
                   .arg(summary.runs)
                   .arg(shortReal(summary.deviation), shortReal(summary.tolerance), condition) +
               "\n" + objective;
    // The run count fills %1 and the four strings then fill %2 to %5 in one call, so a percent
    // sign in the reason is not taken for a place marker.
    return tr("Not converged: the search stopped after %1 simulator runs (%2) at the deviation %3, "
              "outside the tolerance %4 (%5).")
               .arg(summary.runs)
               .arg(summary.reason, shortReal(summary.deviation), shortReal(summary.tolerance),
                    condition) +
           "\n" + objective;
}
