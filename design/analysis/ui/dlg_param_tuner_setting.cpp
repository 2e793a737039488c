/*
 * Edits the setup of a tuning run on two pages, a table of parameters with limits and a form with
 * target, objective and stopping rules. Both pages follow the same cycle: load() fills the widgets
 * from the tuner, check() validates them and puts the first complaint into a message, store()
 * writes them back. store() parses the texts again without looking at errors, so it has to follow
 * a successful check(); accept() keeps that order. Number cells of the table go through
 * GVarManager's evaluator, while the form's numbers are plain C-locale text.
 */
#include "design/analysis/ui/dlg_param_tuner_setting.h"

#include "design/analysis/param_tuner.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"
#include "design/properties/validators.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QHeaderView>
#include <QIcon>
#include <QIntValidator>
#include <QMessageBox>

namespace {

// The order has to match the header labels, and OnAdd() counts on LOWER to UNIT being adjacent.
enum Column { NAME, LOWER, UPPER, INITIAL, UNIT, RESULT };

} // namespace

TabTuningParam::TabTuningParam(QWidget* parent)
    : QTableWidget(parent), actionAdd(new QAction(tr("&Add"), this)),
      actionDelete(new QAction(tr("&Delete"), this)),
      actionDetail(new QAction(tr("Show Detailed Settings"), this)) {
    setColumnCount(6);
    setHorizontalHeaderLabels({tr("Name"), tr("Lower Limit"), tr("Upper Limit"),
                               tr("Initial Value"), tr("Unit"), tr("Result")});
    // A contiguous selection is a single range, which is why OnAdd() and OnDelete() look at the
    // first one only.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    // The names are read once; the boxes built later index into this list, so variables added
    // afterwards are not offered.
    for (const GVar* var : GVarManager::instance()->list(false))
        names << var->name();
    actionDetail->setCheckable(true);
    actionDetail->setChecked(false);
    connect(actionAdd, &QAction::triggered, this, &TabTuningParam::OnAdd);
    connect(actionDelete, &QAction::triggered, this, &TabTuningParam::OnDelete);
    connect(actionDetail, &QAction::toggled, this, &TabTuningParam::OnDisplayDetail);
    // Each widget's menu is made of its own actions, so Add and Delete are registered on the table
    // and the row header separately, the detail switch on the column header only.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    verticalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
    horizontalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
    horizontalHeader()->addAction(actionDetail);
    setColumnHidden(INITIAL, true);
    setColumnHidden(UNIT, true);
}

void TabTuningParam::load(ParamTuner* tuner) {
    clearContents();
    // The row count starts as an upper bound: parameters whose name is not in the list are
    // skipped, and setRowCount(row) below cuts the rest. With three parameters and the second
    // unknown, rows 0 and 1 are filled and row 2 goes.
    setRowCount(tuner ? tuner->paramCount() : 0);
    // The column stays hidden unless at least one listed parameter brings a result.
    setColumnHidden(RESULT, true);
    int row = 0;
    for (int i = 0; tuner && i < tuner->paramCount(); ++i) {
        const TuningParam* param = tuner->param(i);
        if (!names.contains(param->name())) continue;
        setCellWidget(row, NAME, nameBox(names.indexOf(param->name())));
        setItem(row, LOWER, new QTableWidgetItem(exactReal(param->lowerLimit())));
        setItem(row, UPPER, new QTableWidgetItem(exactReal(param->upperLimit())));
        setItem(row, INITIAL, new QTableWidgetItem);
        setItem(row, UNIT, new QTableWidgetItem);
        if (param->hasResult()) {
            setItem(row, RESULT, new QTableWidgetItem(shortReal(param->result())));
            setColumnHidden(RESULT, false);
        } else {
            setItem(row, RESULT, new QTableWidgetItem("***"));
        }
        item(row, RESULT)->setFlags(item(row, RESULT)->flags() & ~Qt::ItemIsEditable);
        ++row;
    }
    setRowCount(row);
    QTableWidget::addAction(actionAdd);
    verticalHeader()->addAction(actionAdd);
    offerDelete(tuner && tuner->paramCount() > 1);
    resizeColumnsToContents();
}

QComboBox* TabTuningParam::nameBox(int current) {
    auto* box = new QComboBox;
    box->addItems(names);
    box->setCurrentIndex(current);
    // A result belongs to the parameter it was found for.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
        // The row is looked up on each change, because inserting and deleting rows moves the box.
        // Rows from OnAdd() have no result item, hence the null test.
        for (int row = 0; row < rowCount(); ++row)
            if (cellWidget(row, NAME) == box && item(row, RESULT))
                item(row, RESULT)->setText(QStringLiteral("***"));
    });
    return box;
}

// The action goes to the table and its row header together, as each has its own menu. Adding an
// action that is already there does not duplicate it.
void TabTuningParam::offerDelete(bool offered) {
    if (offered) {
        QTableWidget::addAction(actionDelete);
        verticalHeader()->addAction(actionDelete);
    } else {
        removeAction(actionDelete);
        verticalHeader()->removeAction(actionDelete);
    }
}

void TabTuningParam::OnAdd() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // The new row goes below the selection: with rows 1 and 2 selected it becomes row 3, without a
    // selection it goes to the end.
    const int row = ranges.isEmpty() ? rowCount() : ranges.first().bottomRow() + 1;
    insertRow(row);
    // The first name is preset even when another row uses it; check() refuses the duplicate.
    setCellWidget(row, NAME, nameBox(names.isEmpty() ? -1 : 0));
    for (int column = LOWER; column <= UNIT; ++column)
        setItem(row, column, new QTableWidgetItem);
    clearSelection();
    selectRow(row);
    resizeColumnsToContents();
    offerDelete(true);
}

void TabTuningParam::OnDelete() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return;
    const QTableWidgetSelectionRange range = ranges.first();
    // At least one row has to remain, as check() refuses an empty table.
    if (range.rowCount() >= rowCount()) {
        QMessageBox::critical(this, tr("Delete Error"), tr("Failed to delete all the rows."));
        return;
    }
    // Rows go from the bottom up, so that the numbers of those still to be removed do not shift.
    for (int row = range.bottomRow(); row >= range.topRow(); --row)
        removeRow(row);
    if (rowCount() < 2) offerDelete(false);
}

void TabTuningParam::OnDisplayDetail(bool shown) {
    setColumnHidden(INITIAL, !shown);
    setColumnHidden(UNIT, !shown);
    resizeColumnsToContents();
}

QString TabTuningParam::cellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text().trimmed() : QString();
}

// The name column holds a combo box instead of an item, so cellText() cannot read it.
QString TabTuningParam::rowName(int row) const {
    const auto* box = qobject_cast<QComboBox*>(cellWidget(row, NAME));
    return box ? box->currentText() : QString();
}

// Passes when the cell has no item, or is empty where that is allowed; otherwise the text has to
// evaluate and satisfy the validator. A failure makes the cell current, so the user lands on what
// the message is about.
bool TabTuningParam::checkCell(int row, int column, Validator& validator, QString& message,
                               bool emptyAllowed) {
    const QTableWidgetItem* cell = item(row, column);
    if (!cell) return true;
    const QString text = cell->text().trimmed();
    bool passed = true;
    if (text.isEmpty()) {
        if (emptyAllowed) return true;
        message = tr("Input a value.");
        passed = false;
    } else {
        bool ok = false;
        const double value = GVarManager::instance()->evaluate(text, &ok);
        if (!ok) {
            message = tr("Invalid value.");
            passed = false;
        } else {
            passed = validator.validate(value, message);
        }
    }
    if (!passed) {
        setFocus();
        setCurrentCell(row, column);
    }
    return passed;
}

bool TabTuningParam::check(QString& message) {
    if (rowCount() == 0) {
        message = tr("Please set at least one parameter.");
        return false;
    }
    QStringList chosen;
    for (int row = 0; row < rowCount(); ++row) {
        const QString name = rowName(row);
        if (chosen.contains(name)) {
            message = tr("%1 is selected redundantly.").arg(name);
            setFocus();
            clearSelection();
            selectRow(row);
            return false;
        }
        chosen << name;
        // The bounds of the later cells are the limits as the formula evaluator reads them, the
        // same reading the check gave them.
        GVarManager* vars = GVarManager::instance();
        DoubleValidator lower(3, 0, 0, 0);
        if (!checkCell(row, LOWER, lower, message, false)) return false;
        // Evaluated only after its own check passed, so the number can serve as a bound for the
        // upper limit and the initial value.
        const double low = vars->evaluate(cellText(row, LOWER));
        DoubleValidator upper(1, low, 0, 0);
        if (!checkCell(row, UPPER, upper, message, false)) return false;
        const double high = vars->evaluate(cellText(row, UPPER));
        DoubleValidator initial(3, low, 4, high);
        if (!checkCell(row, INITIAL, initial, message, true)) return false;
        DoubleValidator unit(1, 0, 0, 0);
        if (!checkCell(row, UNIT, unit, message, true)) return false;
    }
    return true;
}

void TabTuningParam::store(ParamTuner* tuner) {
    if (!tuner) return;
    // The tuner's list is rebuilt from the rows, so deleted and renamed ones leave nothing behind.
    tuner->clearParams();
    GVarManager* vars = GVarManager::instance();
    for (int row = 0; row < rowCount(); ++row) {
        TuningParam* param = tuner->addParam(rowName(row));
        // A row for which addParam() gives nothing is skipped.
        if (!param) continue;
        param->setLowerLimit(vars->evaluate(cellText(row, LOWER)));
        param->setUpperLimit(vars->evaluate(cellText(row, UPPER)));
        // An empty cell leaves the value the new parameter came with.
        if (!cellText(row, INITIAL).isEmpty())
            param->setInitialValue(vars->evaluate(cellText(row, INITIAL)));
        if (!cellText(row, UNIT).isEmpty()) param->setUnit(vars->evaluate(cellText(row, UNIT)));
    }
}

TabTuningSettings::TabTuningSettings(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.checkDetail->setChecked(false);
    // Called directly, because setChecked(false) emits no signal when the box is unchecked
    // already.
    OnDetail(false);
    ui.lblValue->hide();
    ui.editValue->hide();
    ui.editMaxItn->setValidator(new QIntValidator(this));
    auto* real = new QDoubleValidator(this);
    // A decimal point is expected whatever the system locale, as check() and store() parse with
    // the C locale.
    real->setLocale(QLocale::c());
    ui.editReltol->setValidator(real);
    ui.editValue->setValidator(new QDoubleValidator(this));
}

void TabTuningSettings::OnDetail(bool shown) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.lblObjFunc, ui.cbObjFunc, ui.lblReltol, ui.editReltol,
                                         ui.lblConvCond, ui.cbConvCond, ui.lblMaxItn, ui.editMaxItn,
                                         ui.lblWorkDir, ui.editWorkDir, ui.buttonSelDir})
        widget->setVisible(shown);
}

void TabTuningSettings::OnUpdateTarget(int kind) {
    // Kind 0, a target file, is the only one load() offers.
    if (kind != 0) return;
    ui.lblFile->show();
    ui.editFile->show();
    ui.lblValue->hide();
    ui.editValue->hide();
}

void TabTuningSettings::OnSelectFile() {
    const QString start = MEnv::instance()->getString(MEnv::FILE_DATA_DIR);
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Select File"), start, tr("CSV file (*.csv)"));
    // A cancelled dialog returns an empty path, and the field keeps its text.
    if (!path.isEmpty()) ui.editFile->setText(QDir::toNativeSeparators(path));
}

void TabTuningSettings::OnSelectDir() {
    const QString path = QFileDialog::getExistingDirectory(
        this, tr("Select Directory"), QDir::homePath(), QFileDialog::ShowDirsOnly);
    if (!path.isEmpty()) ui.editWorkDir->setText(QDir::toNativeSeparators(path));
}

void TabTuningSettings::load(ParamTuner* tuner) {
    if (!tuner) return;
    // The boxes are emptied before filling, so a second load() adds no duplicates. Entries stand
    // at the index that equals the tuner's number for them, since store() writes the index back.
    ui.cbTarget->clear();
    ui.cbTarget->addItem(tuningTargetName(0));
    ui.cbTarget->setCurrentIndex(tuner->targetKind());
    ui.editFile->setText(tuner->targetFile());
    ui.cbObjFunc->clear();
    for (int i = 0; i < 4; ++i)
        ui.cbObjFunc->addItem(objectiveFunctionName(i));
    ui.cbObjFunc->setCurrentIndex(tuner->objectiveFunction());
    ui.cbConvCond->clear();
    for (int i = 0; i < 2; ++i)
        ui.cbConvCond->addItem(convergenceConditionName(i));
    ui.cbConvCond->setCurrentIndex(tuner->convergenceCondition());
    ui.editReltol->setText(exactReal(tuner->relativeTolerance()));
    ui.editMaxItn->setText(QString::number(tuner->maxIteration()));
    ui.editWorkDir->setText(tuner->workDir());
}

bool TabTuningSettings::check(QString& message) {
    setFocus();
    auto fail = [&](const QString& text, QLineEdit* field, bool select) {
        message = text;
        field->setFocus();
        if (select) field->selectAll();
        return false;
    };
    if (ui.cbTarget->currentIndex() == 0 && ui.editFile->text().isEmpty())
        return fail(tr("Select a target file"), ui.editFile, false);
    const QString reltol = ui.editReltol->text().trimmed();
    if (reltol.isEmpty()) return fail(tr("Input relative tolerance"), ui.editReltol, false);
    bool ok = false;
    const double tolerance = QLocale::c().toDouble(reltol, &ok);
    // The limit is strict: 1e-3 passes, 1e-6 itself does not. Written as a negation, the test also
    // refuses NaN.
    if (!ok || !(tolerance > 1e-6))
        return fail(tr("Relative tolerance must be positive"), ui.editReltol, true);
    const QString maxItn = ui.editMaxItn->text().trimmed();
    if (maxItn.isEmpty()) return fail(tr("Input maximum iteration"), ui.editMaxItn, false);
    // toInt() reports failure for a number beyond the int range, such as 3000000000, so it is
    // refused instead of wrapping.
    const int iterations = maxItn.toInt(&ok);
    if (!ok || iterations <= 0)
        return fail(tr("Maximum iteration must be positive integer"), ui.editMaxItn, true);
    return true;
}

void TabTuningSettings::store(ParamTuner* tuner) {
    if (!tuner) return;
    tuner->setTargetKind(ui.cbTarget->currentIndex());
    tuner->setTargetFile(ui.editFile->text());
    tuner->setObjectiveFunction(ui.cbObjFunc->currentIndex());
    tuner->setConvergenceCondition(ui.cbConvCond->currentIndex());
    tuner->setRelativeTolerance(QLocale::c().toDouble(ui.editReltol->text().trimmed()));
    tuner->setMaxIteration(ui.editMaxItn->text().trimmed().toInt());
    tuner->setWorkDir(ui.editWorkDir->text());
}

DlgParamTunerSetting::DlgParamTunerSetting(ParamTuner* tuner, QWidget* parent,
                                           Qt::WindowFlags flags)
    : QDialog(parent, flags), tuner(tuner), tabParam(new TabTuningParam),
      tabSettings(new TabTuningSettings) {
    ui.setupUi(this);
    setWindowIcon(QIcon(":/Korvath/Resources/ecalbt008_004.png"));
    tabParam->load(tuner);
    tabSettings->load(tuner);
    // The pages are created without a parent; addTab() hands them to the tab widget.
    ui.tabWidget->addTab(tabParam, tr("Tuning Parameter"));
    ui.tabWidget->addTab(tabSettings, tr("Settings"));
}

DlgParamTunerSetting::~DlgParamTunerSetting() = default;

void DlgParamTunerSetting::accept() {
    QString message;
    // Both pages are checked before either is stored, so a refused form leaves the tuner as it
    // was.
    if (!tabParam->check(message)) {
        ui.tabWidget->setCurrentWidget(tabParam);
        QMessageBox::critical(this, tr("Error"), message);
        return;
    }
    if (!tabSettings->check(message)) {
        ui.tabWidget->setCurrentWidget(tabSettings);
        QMessageBox::critical(this, tr("Error"), message);
        return;
    }
    tabParam->store(tuner);
    tabSettings->store(tuner);
    QDialog::accept();
}
