// The step pages of the main window: each fills the one table, checks it, stores it into the
// project record and runs the step.
#include "extractor/gui/dravik_gui.h"

#include "extractor/core/settings.h"
#include "extractor/core/step_runs.h"
#include "extractor/core/structure_file.h"
#include "extractor/gui/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QToolButton>

#include <cmath>

namespace dravik {

namespace {

// Scientific notation with five decimals and no padding: 1234.5 becomes "1.23450e+03".
QString exponent(double value) {
    return QString("%1").arg(value, 0, 'e', 5);
}

// Enabled but neither selectable nor editable, so the text is drawn normally yet cannot be
// changed. The item has no owner until setItem hands it to the table.
QTableWidgetItem* fixedItem(const QString& text = QString()) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// With no flags at all the cell is disabled: it can hold text to show but takes no focus and no
// typing.
QTableWidgetItem* blankItem() {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::NoItemFlags);
    return item;
}

// Created without a parent; the table takes ownership once setCellWidget places the button.
QToolButton* openButton() {
    auto* button = new QToolButton;
    button->setIcon(QIcon(":/Icon/Resources/open.png"));
    return button;
}

} // namespace

// A cell that holds only a widget, such as a combo box, has no item and reads as empty text, just
// like a cell that was never filled.
QString Dravik_GUI::cellText(int row, int column) const {
    const QTableWidgetItem* item = ui.tableWidget->item(row, column);
    return item ? item->text() : QString();
}

// Looks in column 0 only. The cast gives null both for a cell without a widget and for one with
// another kind of widget, so callers test the result.
QComboBox* Dravik_GUI::comboAt(int row) const {
    return qobject_cast<QComboBox*>(ui.tableWidget->cellWidget(row, 0));
}

// Moves the keyboard focus to the table and makes the offending cell current, so the user can
// correct it right away. Row and column are table positions, not positions in a list passed to a
// checker.
void Dravik_GUI::failCell(int row, int column, const QString& text, QString& message) {
    message += text;
    ui.tableWidget->setFocus();
    ui.tableWidget->setCurrentCell(row, column);
}

// Project Settings

void Dravik_GUI::onSetting() {
    // The null test must stay in front of setCurrent. When the step list refuses the step, the
    // slot leaves before touching the table, so the page already displayed stays intact.
    if (!mprj || !mprj->steps().setCurrent(SETTING)) return;
    quietTable(true);
    ui.tableLabel->setText(tr("Please setup the project."));
    initTable(6, 2, false, true);
    QTableWidget* table = ui.tableWidget;
    auto* type = new QComboBox;
    type->addItems(modelTypeNames);
    type->setCurrentIndex(mprj->modelType());
    // Connected after the index is set, so filling the page does not count as a change by the
    // user.
    connect(type, &QComboBox::currentIndexChanged, this, &Dravik_GUI::changeModTypeCombo);
    table->setCellWidget(0, 0, type);
    const bool solver = mprj->solverUsed();
    // Prefers the file the user originally picked over the converted one, but only when a solver
    // is used and an original is recorded. With a solver and no original, the converted path is
    // shown.
    auto shown = [&](const QString& original, const QString& converted) {
        return solver && !original.isEmpty() ? original : converted;
    };
    table->setItem(1, 0, new QTableWidgetItem(shown(mprj->eigenOrgFile(), mprj->eigenFile())));
    table->setItem(2, 0, new QTableWidgetItem(shown(mprj->capOrgFile(), mprj->capFile())));
    table->setItem(3, 0, new QTableWidgetItem(mprj->anaFile()));
    table->setItem(4, 0, new QTableWidgetItem(shown(mprj->dispOrgFile(), mprj->dispFile())));
    table->setItem(5, 0, new QTableWidgetItem(QString("%1").arg(mprj->unit())));
    // Pairs a table row with the slot that picks its file. Rows 0 and 5, the type and the unit,
    // get no button. The row numbers must follow the order of the labels set below.
    const std::pair<int, void (Dravik_GUI::*)()> pickers[] = {
        {1, &Dravik_GUI::selectEigen},
        {2, &Dravik_GUI::selectCap},
        {3, &Dravik_GUI::selectAnaF},
        {4, &Dravik_GUI::selectDisp},
    };
    for (const auto& [row, slot] : pickers) {
        QToolButton* button = openButton();
        connect(button, &QToolButton::pressed, this, slot);
        table->setCellWidget(row, 1, button);
    }
    table->setVerticalHeaderLabels({tr("Macromodel type"), tr("Eigen mode data"),
                                    tr("Capacitance coefficient data"), tr("Analysis data file"),
                                    tr("Displacement distribution under test load"),
                                    tr("Length unit")});
    ui.detailCheck->setChecked(false);
    setRowLists();
    updateUi();
    quietTable(false);
}

// Returns early when the combo agrees with the project, so the steps are not set up again and the
// window is not marked modified for nothing. The new type is stored before setupSteps runs, and
// the row lists and display are refreshed after it.
void Dravik_GUI::changeModTypeCombo() {
    QComboBox* type = comboAt(0);
    if (!mprj || !type || type->currentIndex() == mprj->modelType()) return;
    mprj->setModelType(type->currentIndex());
    mprj->setupSteps();
    setWindowModified(true);
    setRowLists();
    updateUi();
}

// Entry 0 of the list is empty because row 0 holds a combo box, not an item. It is kept so that
// list positions equal table rows and the failed row can go straight to failCell.
bool Dravik_GUI::checkSetting(QString& message) {
    QStringList texts;
    for (int row = 0; row < 6; ++row)
        texts << cellText(row, 0);
    if (auto failed = checkSettingPage(texts, basicRows, detailRows, iniPath)) {
        failCell(failed->row, 0, failed->message, message);
        return false;
    }
    return true;
}

void Dravik_GUI::storeSetting() {
    QStringList texts;
    for (int row = 0; row < 6; ++row)
        texts << cellText(row, 0);
    QComboBox* type = comboAt(0);
    // Without a combo box in row 0 the type already in the project is written back, so it stays as
    // it was.
    storeSettingPage(*mprj, type ? type->currentIndex() : mprj->modelType(), texts, iniPath);
}

void Dravik_GUI::runSetting() {
    StepLaunch launch;
    const RunOutcome outcome = planSettingRun(
        *mprj, iniPath, launch, [this](const QString& text, bool heading) {
            outputLog(text, heading);
        });
    // A failed plan launches nothing: the step is closed as failed through finishProc, and
    // returning here keeps execProcs from being reached.
    if (outcome == RunOutcome::Fail) {
        finishProc(false);
        return;
    }
    if (outcome == RunOutcome::FinishNow) finishProc(true);
    execProcs(launch.programs, launch.arguments);
}

// Modal Analysis and Mode Selection

void Dravik_GUI::onModeAna() {
    if (!mprj || !mprj->steps().setCurrent(MODE_ANA)) return;
    quietTable(true);
    ui.tableLabel->setText(tr("Please set modal analysis"));
    initTable(1, 1, false, true);
    ui.tableWidget->setVerticalHeaderLabels({tr("Number of modes")});
    const int count = mprj->modes().count();
    // A project without mode records would show 0, so it starts at "1"; one with 12 records shows
    // "12".
    ui.tableWidget->setItem(0, 0, new QTableWidgetItem(count > 0 ? QString("%1").arg(count) : "1"));
    updateUi();
    quietTable(false);
}

// The upper limit is the number of mass unknowns in the analysis data file, which is read afresh
// on each check with the project's length unit. A limit of -1 marks a file that could not be read,
// which keeps it apart from a structure with 0 unknowns, and `unread` carries the reason along.
bool Dravik_GUI::checkModeAna(QString& message) {
    StructureSummary structure;
    QString unread;
    const int maxModes = readStructure(mprj->anaFile(), mprj->unit(), structure, &unread)
                             ? structure.massUnknowns
                             : -1;
    if (auto failed = checkModeCount(cellText(0, 0), maxModes, unread)) {
        failCell(0, 0, failed->message, message);
        return false;
    }
    return true;
}

// Resizes the record list to the number typed. Text that is not a number converts to 0, so this
// relies on checkModeAna having passed.
void Dravik_GUI::storeModeAna() {
    mprj->modes().resize(cellText(0, 0).toInt(nullptr, 10));
}

// Anything but Ok, including closing the box, returns before the run is planned, so no program is
// started.
void Dravik_GUI::runModeAna() {
    if (question(this, tr("Confirm"), tr("Modal analysis will be executed. Is it ok?"),
                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    const StepLaunch launch = planModeAnaRun(*mprj, iniPath);
    execProcs(launch.programs, launch.arguments);
}

void Dravik_GUI::onModeSel() {
    if (!mprj || !mprj->steps().setCurrent(MODE_SEL)) return;
    quietTable(true);
    ui.tableLabel->setText(tr("Select modes."));
    ModeList& modes = mprj->modes();
    QString messages;
    bool ok = true;
    // The EIGEN file holds the frequencies and masses, which neither the records that the
    // Modal Analysis page sized nor those of a project file carry.
    if (modes.count() == 0 || !mprj->eigenFile().isEmpty())
        ok = modes.readEigenFile(mprj->eigenFile(), messages);
    // The CONT file is optional and is read only after the EIGEN step has succeeded, so it always
    // applies to a mode list that is already in place.
    if (ok && !mprj->contFile().isEmpty()) ok = modes.readContFile(mprj->contFile(), messages);
    if (!ok) {
        // The step has already been made current at this point, so a failed load must leave it
        // through back() and not merely return.
        critical(this, tr("Error"), tr("Failed to load data."));
        back();
        return;
    }
    const int n = modes.count();
    initTable(n, 5, true, false);
    QTableWidget* table = ui.tableWidget;
    table->setHorizontalHeaderLabels({tr("Mode order"), tr("Contribution under test load"),
                                      tr("Frequency [Hz]"), tr("Modal mass [kg]"),
                                      tr("Scaling coefficient [m]")});
    // Contributions can be negative, so the shares are taken of the sum of absolute values. For 3
    // and -1 the sum is 4 and the shares are 75 % and 25 %; a plain sum of 2 would give 150 %.
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += std::fabs(modes.contribution(i));
    QList<int> selected;
    modes.selectedIndices(selected);
    for (int i = 0; i < n; ++i) {
        // Row i shows the mode with index i, and storeModeSel depends on that. The label drops the
        // sign of the mode number.
        auto* box = new QCheckBox(QString("%1").arg(std::abs(modes.number(i))));
        box->setChecked(selected.contains(i));
        // Connected after setChecked, so restoring the stored selection does not reach
        // setTabChanged. The empty qOverload picks the version without arguments, since the name
        // is overloaded.
        connect(box, &QCheckBox::stateChanged, this, qOverload<>(&Dravik_GUI::setTabChanged));
        table->setCellWidget(i, 0, box);
        const double contribution = std::fabs(modes.contribution(i));
        // With every contribution zero there is no share to show.
        const QString share = sum > 0 ? exponent(contribution * 100 / sum) : QString("-");
        // Both values go in through one arg call, which replaces the markers in a single pass. A
        // contribution of 3 out of a sum of 4 reads "3.00000e+00", a tab, then "(7.50000e+01 %)".
        table->setItem(i, 1, new QTableWidgetItem(
                                 QString("%1\t(%2 %)").arg(exponent(contribution), share)));
        table->setItem(i, 2, new QTableWidgetItem(exponent(modes.frequency(i))));
        table->setItem(i, 3, new QTableWidgetItem(exponent(modes.modalMass(i))));
        table->setItem(i, 4, new QTableWidgetItem(exponent(modes.scale(i))));
    }
    // Without a CONT file the contribution and scaling columns have nothing to show. They are
    // filled but hidden, so the column numbers stay the same in both cases.
    if (mprj->contFile().isEmpty()) {
        table->setColumnHidden(1, true);
        table->setColumnHidden(4, true);
    }
    updateUi();
    quietTable(false);
}

// Stops at the first ticked box, so a single mode is enough to pass; a table without rows fails.
bool Dravik_GUI::checkModeSel(QString& message) {
    for (int row = 0; row < ui.tableWidget->rowCount(); ++row) {
        auto* box = qobject_cast<QCheckBox*>(ui.tableWidget->cellWidget(row, 0));
        if (box && box->isChecked()) return true;
    }
    message += tr("Select more than one mode.");
    // No single cell is at fault here, so only the focus moves and failCell is not used.
    ui.tableWidget->setFocus();
    return false;
}

// Row numbers serve directly as mode indices, because onModeSel lists the modes in index order
// without gaps. Ticks in rows 0 and 2 select indices 0 and 2.
void Dravik_GUI::storeModeSel() {
    QList<int> rows;
    for (int row = 0; row < ui.tableWidget->rowCount(); ++row) {
        auto* box = qobject_cast<QCheckBox*>(ui.tableWidget->cellWidget(row, 0));
        if (box && box->isChecked()) rows << row;
    }
    mprj->modes().selectIndices(rows);
}

// Capacitance Analysis and Capacitance Formula Extraction

void Dravik_GUI::onCapAna() {
    if (!mprj || !mprj->steps().setCurrent(CAP_ANA)) return;
    // The contributions are the CONT file's, which a project file does not carry: read when the
    // page opens, as the Mode Selection page reads them, or a reopened project shows 0.
    QString messages;
    // Read before the table is touched, so a failed load goes back without having cleared the old
    // page.
    if (!mprj->contFile().isEmpty() && !mprj->modes().readContFile(mprj->contFile(), messages)) {
        critical(this, tr("Error"), tr("Failed to load data."));
        back();
        return;
    }
    quietTable(true);
    ui.tableLabel->setText(tr("Set Capacitance Analysis Condition"));
    const ModeList& modes = mprj->modes();
    QList<int> selected;
    modes.selectedIndices(selected);
    // One row for each selected mode, so a row is a position in `selected` and not a mode index.
    // With indices 0 and 2 selected, row 1 belongs to mode index 2.
    initTable(int(selected.size()), 5, true, false);
    QTableWidget* table = ui.tableWidget;
    table->setHorizontalHeaderLabels({tr("Mode order"), tr("Contribution under test load"),
                                      tr("Minimum contribution"), tr("Maximum contribution"),
                                      tr("Contribution step")});
    const QBrush grey(QColor(204, 204, 204, 50));
    for (int row = 0; row < selected.size(); ++row) {
        const int i = selected[row];
        QTableWidgetItem* order = fixedItem(QString("%1").arg(modes.number(i)));
        QTableWidgetItem* contribution = fixedItem(exponent(std::fabs(modes.contribution(i))));
        order->setBackground(grey);
        contribution->setBackground(grey);
        table->setItem(row, 0, order);
        table->setItem(row, 1, contribution);
        const double values[3] = {modes.minContribution(i), modes.maxContribution(i),
                                  modes.contributionStep(i)};
        // Three zeros together mean that no range was entered, and the cells stay blank. A single
        // zero is a real value: minimum 0, maximum 5 and step 1 show as "0", "5" and "1".
        const bool unset = values[0] == 0 && values[1] == 0 && values[2] == 0;
        for (int k = 0; k < 3; ++k)
            table->setItem(row, 2 + k,
                           new QTableWidgetItem(unset ? QString() : QString("%1").arg(values[k])));
    }
    updateUi();
    quietTable(false);
}

// Only the three editable columns are passed on. The reported column reaches failCell unshifted,
// so it has to be the table's own number, 2 to 4, and not the position 0 to 2 within the list.
bool Dravik_GUI::checkCapAna(QString& message) {
    QList<QStringList> rows;
    for (int row = 0; row < ui.tableWidget->rowCount(); ++row)
        rows << QStringList{cellText(row, 2), cellText(row, 3), cellText(row, 4)};
    if (auto failed = checkCapAnaRows(rows)) {
        failCell(failed->row, failed->column, failed->message, message);
        return false;
    }
    return true;
}

// Fetches the selection again and pairs it with the rows by position, as onCapAna did, so the
// selection must not change while the page is open. The double bound keeps a mismatch from
// indexing past the end of either one.
void Dravik_GUI::storeCapAna() {
    ModeList& modes = mprj->modes();
    QList<int> selected;
    modes.selectedIndices(selected);
    for (int row = 0; row < ui.tableWidget->rowCount() && row < selected.size(); ++row) {
        modes.setMinContribution(selected[row], cellText(row, 2).toDouble());
        modes.setMaxContribution(selected[row], cellText(row, 3).toDouble());
        modes.setContributionStep(selected[row], cellText(row, 4).toDouble());
    }
}

void Dravik_GUI::runCapAna() {
    if (question(this, tr("Confirm"), tr("Capacitance analysis will be executed. Is it ok?"),
                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    const StepLaunch launch = planCapAnaRun(*mprj, iniPath);
    execProcs(launch.programs, launch.arguments);
}

// Row 0 holds the formula type, row 1 an order common to all modes, and row 2 + k the order of the
// k-th selected mode, so three modes give five rows. The check and store methods below count on
// this layout.
void Dravik_GUI::onCapEqGet() {
    if (!mprj || !mprj->steps().setCurrent(CAP_EQ_GET)) return;
    quietTable(true);
    ui.tableLabel->setText(tr("Please set the condition of capacitance formula derivation"));
    const ModeList& modes = mprj->modes();
    QList<int> selected;
    modes.selectedIndices(selected);
    const int n = int(selected.size());
    initTable(n + 2, 1, false, true);
    QTableWidget* table = ui.tableWidget;
    auto* type = new QComboBox;
    // The names are translated here, at display time, while the project keeps the index. The combo
    // must therefore list them in the same order as eqTypeNames.
    for (const QString& name : eqTypeNames)
        type->addItem(QCoreApplication::translate("type", name.toUtf8().constData()));
    type->setCurrentIndex(mprj->capEqType());
    table->setCellWidget(0, 0, type);
    QStringList labels{tr("Formula type"), tr("Order of contribution")};
    for (int k = 0; k < n; ++k)
        labels << tr("%1-th mode ").arg(modes.number(selected[k])) + tr("Order of contribution");
    table->setVerticalHeaderLabels(labels);
    QList<int> orders;
    mprj->capEqOrders(orders);
    // No orders stored yet: the default from the settings file fills the common row and the row of
    // each mode alike.
    if (orders.isEmpty()) {
        const QString order = settings::text(iniPath, "/default/eqOrder");
        for (int row = 1; row < n + 2; ++row)
            table->setItem(row, 0, new QTableWidgetItem(order));
        ui.detailCheck->setChecked(false);
    } else {
        // The stored orders may come from a different selection. Surplus ones are dropped by the
        // bound on n, and modes beyond the stored list keep a cell without text.
        for (int k = 0; k < orders.size() && k < n; ++k)
            table->setItem(2 + k, 0, new QTableWidgetItem(QString("%1").arg(orders[k])));
        // Orders 2, 2, 2 show "2" in the common row and leave the detail box clear; 2, 3, 2 show
        // "****" and tick it. The placeholder is not read as a number by storeCapEqGet, which uses
        // the common row only when the box is clear.
        const bool common = std::all_of(orders.begin(), orders.end(),
                                        [&](int order) { return order == orders[0]; });
        table->setItem(1, 0,
                       new QTableWidgetItem(common ? QString("%1").arg(orders[0]) : "****"));
        ui.detailCheck->setChecked(!common);
    }
    setRowLists();
    updateUi();
    quietTable(false);
}

// The mode orders start at table row 2, yet the failed row is used as a table row without an
// offset, so the checker has to count the two leading rows itself.
bool Dravik_GUI::checkCapEqGet(QString& message) {
    QStringList modeOrders;
    for (int row = 2; row < ui.tableWidget->rowCount(); ++row)
        modeOrders << cellText(row, 0);
    if (auto failed = checkCapEqOrders(ui.detailCheck->isChecked(), cellText(1, 0), modeOrders)) {
        failCell(failed->row, 0, failed->message, message);
        return false;
    }
    return true;
}

// With the detail box clear the common order is repeated for each mode, so a common "2" with three
// modes stores 2, 2, 2. The page recognises that on reopening and shows it as common again, even
// if the equal orders were typed one by one.
void Dravik_GUI::storeCapEqGet() {
    if (QComboBox* type = comboAt(0)) mprj->setCapEqType(type->currentIndex());
    QList<int> orders;
    const int rows = ui.tableWidget->rowCount();
    for (int row = 2; row < rows; ++row)
        orders << (ui.detailCheck->isChecked() ? cellText(row, 0) : cellText(1, 0))
                      .toInt(nullptr, 10);
    mprj->setCapEqOrders(orders);
}

// Starts at once, without the confirmation that the two analysis steps ask for.
void Dravik_GUI::runCapEqGet() {
    const StepLaunch launch = planCapEqGetRun(*mprj, iniPath);
    execProcs(launch.programs, launch.arguments);
}

// Node Selection and File Output

void Dravik_GUI::onNodeSel() {
    if (!mprj || !mprj->steps().setCurrent(NODE_SEL)) return;
    quietTable(true);
    ui.tableLabel->setText(tr("Select nodes."));
    initTable(0, 2, true, true);
    QTableWidget* table = ui.tableWidget;
    table->setHorizontalHeaderLabels({tr("Node id on the FEM model"),
                                      tr("Node name on a macromodel")});
    const NodeList& nodes = mprj->nodes();
    // At least one row is kept so that there is a line to type into even when no node is stored.
    table->setRowCount(std::max(1, nodes.count()));
    for (int i = 0; i < nodes.count(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(QString("%1").arg(nodes.id(i))));
        table->setItem(i, 1, new QTableWidgetItem(nodes.name(i)));
    }
    // The first line gets real items, since remove() skips a row whose first cell has none.
    if (nodes.count() == 0) {
        table->setItem(0, 0, new QTableWidgetItem);
        table->setItem(0, 1, new QTableWidgetItem);
    }
    // A click on a column header would select the entire column, and remove() takes each row
    // selected in column 0 as one to delete.
    table->horizontalHeader()->setSectionsClickable(false);
    updateUi();
    quietTable(false);
}

// Appends below the last row and gives each cell an item, so the new line can be found by remove()
// like the others.
void Dravik_GUI::add() {
    QTableWidget* table = ui.tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    for (int column = 0; column < table->columnCount(); ++column)
        table->setItem(row, column, new QTableWidgetItem);
}

// Only a selected first cell marks a row; selecting just the node name does not. Nothing is
// deleted until both refusals below have been passed.
void Dravik_GUI::remove() {
    QTableWidget* table = ui.tableWidget;
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        if (item && item->isSelected()) rows << row;
    }
    if (rows.isEmpty()) {
        critical(this, tr("Error"), tr("No line is selected."));
        return;
    }
    // One line must remain, so selecting all three of three lines, or the only line, is refused as
    // a whole.
    if (table->rowCount() <= rows.size()) {
        critical(this, tr("Error"), tr("All the lines cannot be removed"));
        return;
    }
    // Works from the bottom up because each removal shifts the rows below it. For rows 1 and 3,
    // removing 1 first would turn 3 into 2 and the wrong line would go.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        table->removeRow(*row);
}

// The project's conductors are handed over along with the rows. Each list starts at column 0, so
// the reported row and column are table positions already.
bool Dravik_GUI::checkNodeSel(QString& message) {
    QList<QStringList> rows;
    for (int row = 0; row < ui.tableWidget->rowCount(); ++row)
        rows << QStringList{cellText(row, 0), cellText(row, 1)};
    if (auto failed = checkNodeRows(rows, projectConductors(*mprj))) {
        failCell(failed->row, failed->column, failed->message, message);
        return false;
    }
    return true;
}

// Replaces the stored nodes entirely, in table order. An id that is not a number would be stored
// as 0, so the check has to come first.
void Dravik_GUI::storeNodeSel() {
    NodeList& nodes = mprj->nodes();
    nodes.clear();
    for (int row = 0; row < ui.tableWidget->rowCount(); ++row)
        nodes.add(cellText(row, 0).toInt(nullptr, 10), cellText(row, 1));
}

void Dravik_GUI::onOutput() {
    if (!mprj || !mprj->steps().setCurrent(OUTPUT)) return;
    quietTable(true);
    ui.tableLabel->setText(tr("Please set the condition for outputting a model file"));
    initTable(4, 2, false, true);
    QTableWidget* table = ui.tableWidget;
    auto* format = new QComboBox;
    format->addItems(modelFormatNames);
    format->setCurrentIndex(mprj->modelFormat());
    // Both combo boxes are connected after their index is set, so opening the page does not mark
    // the project as modified.
    connect(format, &QComboBox::currentIndexChanged, this, &Dravik_GUI::changeModFormatCombo);
    auto* damping = new QComboBox;
    for (const QString& name : drSetTypeNames)
        damping->addItem(QCoreApplication::translate("type", name.toUtf8().constData()));
    damping->setCurrentIndex(mprj->drSetType());
    connect(damping, &QComboBox::currentIndexChanged, this, &Dravik_GUI::changeDrSetTypeCombo);
    table->setVerticalHeaderLabels({tr("Output format"),
                                    tr("Method of assigning modal damping ratio"),
                                    tr("Model output folder"), tr("Model file name")});
    table->setCellWidget(0, 0, format);
    table->setCellWidget(1, 0, damping);

    const QString extension = modelFileExtensions.value(mprj->modelFormat());
    QString folder, name;
    if (mprj->modelFile().isEmpty()) {
        folder = settings::text(iniPath, "/dir/file");
        const QString base = mprj->name();
        // Proposes the project name, then adds 1, 2 and so on until no such file exists in the
        // folder. If "beam" and "beam1" are taken with this extension, "beam2" is offered.
        for (int i = 0;; ++i) {
            const QString suffix = i == 0 ? QString() : QString::number(i);
            if (!QFileInfo::exists(
                    QDir::toNativeSeparators(folder + "/" + base + suffix + extension))) {
                name = base + suffix;
                break;
            }
        }
    } else {
        const QFileInfo model(mprj->modelFile());
        folder = model.absolutePath();
        // Keeps the text before the first dot, as the extension is shown in its own cell beside
        // the name.
        name = model.fileName().section('.', 0, 0);
    }
    table->setItem(2, 0, new QTableWidgetItem(QDir::toNativeSeparators(folder)));
    table->setItem(3, 0, new QTableWidgetItem(name));
    table->setItem(3, 1, blankItem());
    // Shows the extension in a disabled cell, so it follows the chosen format and cannot be typed
    // over.
    table->item(3, 1)->setText(extension);
    table->setItem(0, 1, blankItem());
    table->setItem(1, 1, blankItem());
    QToolButton* button = openButton();
    connect(button, &QToolButton::pressed, this, &Dravik_GUI::selectModDir);
    table->setCellWidget(2, 1, button);
    setRowLists();
    updateUi();
    quietTable(false);
}

void Dravik_GUI::changeModFormatCombo() {
    QComboBox* format = comboAt(0);
    if (!mprj || !format) return;
    mprj->setModelFormat(format->currentIndex());
    // The first format goes with the first damping method only, so choosing it resets the other
    // combo box. If that index really changes, changeDrSetTypeCombo runs before this method
    // continues.
    if (format->currentIndex() == 0)
        if (QComboBox* damping = comboAt(1)) damping->setCurrentIndex(0);
    if (QTableWidgetItem* item = ui.tableWidget->item(3, 1))
        item->setText(modelFileExtensions.value(format->currentIndex()));
    setWindowModified(true);
    updateUi();
}

// Validates the fields before building a path from them, and asks about overwriting only if that
// file exists. The project's format already matches the combo box, because changeModFormatCombo
// stores each change at once.
bool Dravik_GUI::checkOutput(QString& message) {
    if (auto failed = checkOutputFields(cellText(2, 0), cellText(3, 0))) {
        failCell(failed->row, 0, failed->message, message);
        return false;
    }
    const QString path = modelPath(cellText(2, 0), cellText(3, 0), mprj->modelFormat());
    if (!QFileInfo::exists(path)) return true;
    // The file name cell is made current before the question, so a user who answers No is already
    // at the entry to change.
    ui.tableWidget->setFocus();
    ui.tableWidget->setCurrentCell(3, 0);
    return question(this, tr("Confirmation"), tr("The same model file exists. Do you overwrite it?"),
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The format must be stored first, since the path on the last line takes its extension from the
// project's format.
void Dravik_GUI::storeOutput() {
    if (QComboBox* format = comboAt(0)) mprj->setModelFormat(format->currentIndex());
    if (QComboBox* damping = comboAt(1)) mprj->setDrSetType(damping->currentIndex());
    mprj->setModelFile(modelPath(cellText(2, 0), cellText(3, 0), mprj->modelFormat()));
}

// Needs no question of its own: overwriting an existing model file was already settled in
// checkOutput.
void Dravik_GUI::runOutput() {
    const StepLaunch launch = planOutputRun(*mprj, iniPath);
    execProcs(launch.programs, launch.arguments);
}

} // namespace dravik
