/*
 * Builds a one-column table from a fixed list of settings, checks the entries and writes them back
 * to the INI file. The constructor reads the file into the cells and runs the check once, so
 * isValid() has an answer even if the user cancels. accept() checks again, and only a passed check
 * leads to save() and closes the dialog. The cells are the only place where edits live until then,
 * so cancelling discards them. Row numbers tie the list, the colours and the checks together.
 */
#include "extractor/gui/dlg_options.h"

#include "extractor/core/interpreter_check.h"
#include "extractor/gui/prompter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>

namespace dravik {

namespace {

// The label is stored untranslated and looked up when the table is built, so the static list does
// not depend on when a translator is installed.
struct OptionRow {
    const char* label;
    const char* key; // null for a section heading
};

// The order is fixed: orderRow, interpreterRow, greyText() and validate() address rows by number,
// headings included. A row inserted at the top, for example, would move the polynomial order from
// 5 to 6, and all those numbers would have to follow.
const OptionRow optionRows[] = {
    {QT_TRANSLATE_NOOP("DlgOptions", "Default folder"), nullptr},
    {QT_TRANSLATE_NOOP("DlgOptions", "Project"), "/dir/file"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Analysis data"), "/dir/anaFile"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Analysis result data"), "/dir/anaRes"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Default value"), nullptr},
    {QT_TRANSLATE_NOOP("DlgOptions", "Order of polynomial"), "/default/eqOrder"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Tool"), nullptr},
    {QT_TRANSLATE_NOOP("DlgOptions", "Interpreter used to execute a script"), "/tool/interpreter"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Conversion script to DISP format"), "/tool/conv2disp"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Conversion script to EIGEN format"), "/tool/conv2eigen"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Conversion script to CAP format"), "/tool/conv2cap"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Execution script of eigenmode analysis"), "/tool/execModeAna"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Execution script of capacitance analysis"),
     "/tool/execCapAna"},
    {QT_TRANSLATE_NOOP("DlgOptions", "File extension"), nullptr},
    {QT_TRANSLATE_NOOP("DlgOptions", "Analysis data"), "/ext/anaFile"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Original displacement distribution under test load"),
     "/ext/dispOrgFile"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Original eigenmode data"), "/ext/eigenOrgFile"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Original capacitance coefficient data"), "/ext/capOrgFile"},
    {QT_TRANSLATE_NOOP("DlgOptions", "File Description"), nullptr},
    {QT_TRANSLATE_NOOP("DlgOptions", "Analysis data"), "/expr/anaFile"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Original displacement distribution under test load"),
     "/expr/dispOrgFile"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Original eigenmode data"), "/expr/eigenOrgFile"},
    {QT_TRANSLATE_NOOP("DlgOptions", "Original capacitance coefficient data"),
     "/expr/capOrgFile"},
};
constexpr int rowCount = int(std::size(optionRows));
constexpr int orderRow = 5;
constexpr int interpreterRow = 7;

// The interpreter's row is drawn as an entry to change: it is the one a user must often set.
bool greyText(int row) {
    // The ranges are the scripts (8 to 12), the file extensions (14 to 17) and the file
    // descriptions (19 to 22). The colour only dims the text; these cells can still be edited.
    return (row >= 8 && row <= 12) || (row >= 14 && row <= 17) || (row >= 19 && row <= 22);
}

} // namespace

DlgOptions::DlgOptions(const QString& settingsPath, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), settingsPath(settingsPath) {
    ui.setupUi(this);
    ui.closeButton->setText(tr("Cancel"));
    // Removes what the form connected from this button to the dialog, so that a click reaches only
    // the close() connected next.
    disconnect(ui.closeButton, nullptr, this, nullptr);
    connect(ui.closeButton, &QPushButton::clicked, this, &DlgOptions::close);
    setModal(true);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::CustomizeWindowHint);

    ui.tab->setColumnCount(1);
    ui.tab->setRowCount(rowCount);
    QSettings ini(settingsPath, QSettings::IniFormat);
    QStringList labels;
    for (int row = 0; row < rowCount; ++row) {
        const OptionRow& option = optionRows[row];
        // Marked in the bare context above; tr() would ask under the namespaced class name.
        const QString label = QCoreApplication::translate("DlgOptions", option.label);
        auto* item = new QTableWidgetItem;
        // A heading has no key and gets no item flags, so it can be neither selected nor edited.
        if (!option.key) {
            labels << label;
            item->setFlags(Qt::NoItemFlags);
            item->setBackground(QColor(204, 204, 204, 50));
        } else {
            labels << "   " + label;
            item->setText(ini.value(option.key).toString());
            if (greyText(row)) item->setForeground(QColor(204, 204, 204, 204));
        }
        // Keyed rows must have an item, since validate() and save() use item(row, 0) without a
        // null test.
        ui.tab->setItem(row, 0, item);
    }
    ui.tab->setVerticalHeaderLabels(labels);
    QString message;
    // Runs after the cells are filled, as it reads them. The message is dropped: a faulty entry is
    // only made the current cell when the dialog opens.
    valid = openingValid = validate(message);
    setWindowTitle(tr("Option settings"));
    ui.tab->horizontalHeader()->hide();
    ui.tab->verticalHeader()->show();
    ui.tab->horizontalHeader()->setStretchLastSection(true);
    ui.tab->verticalHeader()->setStretchLastSection(true);
    ui.tab->resizeColumnsToContents();
    ui.tab->resizeRowsToContents();
}

// Stops at the first bad entry from the top, moves the cell cursor to it and returns its text in
// message. Nothing is shown from here; accept() does that.
bool DlgOptions::validate(QString& message) {
    auto fail = [&](int row, const QString& text) {
        message = text;
        ui.tab->setFocus();
        ui.tab->setCurrentCell(row, 0);
        return false;
    };
    auto cell = [&](int row) { return ui.tab->item(row, 0)->text(); };
    // The message names the entry and the path it holds.
    auto missing = [&](int row, const QString& what) {
        return fail(row, what + QLatin1Char('\n') + tr(optionRows[row].label) +
                             QStringLiteral(": ") + cell(row));
    };
    const QString missingFolder = tr("This directory does not exist.");
    for (int row = 0; row < rowCount; ++row) {
        if (!optionRows[row].key) continue;
        const QString text = cell(row);
        if (row == 1) {
            if (text.isEmpty()) return fail(row, tr("Input a value."));
            if (!QFileInfo(text).isDir()) return missing(row, missingFolder);
        } else if (row == 2 || row == 3) {
            // Unlike the project folder in row 1, these two may stay empty.
            if (!text.isEmpty() && !QFileInfo(text).isDir()) return missing(row, missingFolder);
        } else if (row == orderRow) {
            if (text.isEmpty()) return fail(row, tr("Input a value."));
            bool ok = false;
            // Base 10 is fixed, so "010" is read as 10, while "0x10" and "2.5" are invalid. "0" is
            // a number but fails the next test.
            const int order = text.toInt(&ok, 10);
            if (!ok) return fail(row, tr("Invalid value"));
            if (order < 1) return fail(row, tr("Input positive integer."));
        } else if (row >= interpreterRow && row <= 12) {
            if (!text.isEmpty() && !QFileInfo::exists(text))
                return missing(row, tr("This script does not exist."));
            // An empty entry passes, and a path gets this far only if it exists, so
            // interpreterFault() is never asked about a missing file.
            if (row == interpreterRow && !text.isEmpty()) {
                const QString fault = interpreterFault(text);
                if (!fault.isEmpty()) return fail(row, fault);
            }
        }
    }
    return true;
}

// Expects entries that validate() has passed: the order is converted without an error test, and
// text that is no number would be stored as 0.
void DlgOptions::save() {
    QSettings ini(settingsPath, QSettings::IniFormat);
    for (int row = 0; row < rowCount; ++row) {
        const char* key = optionRows[row].key;
        if (!key) continue;
        const QString text = ui.tab->item(row, 0)->text();
        if (row == orderRow)
            ini.setValue(key, text.toInt(nullptr, 10));
        else
            ini.setValue(key, text);
    }
    // Writes the file now rather than at some later time, so whoever reads the settings next finds
    // the new values.
    ini.sync();
}

void DlgOptions::accept() {
    QString message;
    valid = validate(message);
    if (!valid) {
        critical(this, tr("Error"), message);
        return;
    }
    save();
    QDialog::accept();
}

// A failed OK has set valid to false. Cancelling throws the edits away, so the result of the
// opening check, which describes the stored settings, applies again.
void DlgOptions::reject() {
    valid = openingValid;
    QDialog::reject();
}

// QWidget::close() is not virtual, so this slot hides it instead of overriding it; it is what the
// Cancel button calls.
bool DlgOptions::close() {
    valid = openingValid;
    return QDialog::close();
}

} // namespace dravik
