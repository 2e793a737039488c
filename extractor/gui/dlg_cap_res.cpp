/*
 * Shows a capacitance table file in a modal, read-out dialog. The constructor prepares the window,
 * and readCapFile then fills the grid from the parsed labels and rows; it can be called again,
 * since it empties the grid first.
 */
#include "extractor/gui/dlg_cap_res.h"

#include "extractor/core/cap_table.h"

#include <QHeaderView>

namespace dravik {

DlgCapRes::DlgCapRes(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    ui.setupUi(this);
    ui.okButton->hide();
    setModal(true);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::CustomizeWindowHint);
    setWindowTitle(QCoreApplication::translate("DlgCapRes", "Display Capacitance Coefficients"));
}

bool DlgCapRes::readCapFile(const QString& path, QString& messages) {
    ui.tab->clearContents();
    ui.tab->setRowCount(0);
    CapTable capTable;
    const bool ok = readCapTable(path, messages, &capTable, false);
    // Without labels the column count and headings of an earlier call stay as they are.
    if (!capTable.labels.isEmpty()) {
        ui.tab->setColumnCount(int(capTable.labels.size()));
        ui.tab->setHorizontalHeaderLabels(capTable.labels);
    }
    for (const QStringList& cells : capTable.rows) {
        const int row = ui.tab->rowCount();
        ui.tab->insertRow(row);
        for (int column = 0; column < cells.size(); ++column)
            ui.tab->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Rows parsed before a failure remain in the grid; only the final layout is skipped.
    if (!ok) return false;
    ui.tab->setTabKeyNavigation(false);
    ui.tab->setSelectionMode(QAbstractItemView::NoSelection);
    ui.tab->horizontalHeader()->show();
    ui.tab->verticalHeader()->hide();
    ui.tab->resizeColumnsToContents();
    ui.tab->resizeRowsToContents();
    return true;
}

} // namespace dravik
