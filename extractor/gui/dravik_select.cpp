// Picking the input files and folders of the step pages.
#include "extractor/gui/dravik_gui.h"

#include "extractor/core/settings.h"
#include "extractor/gui/dlg_form_sel.h"
#include "extractor/gui/prompter.h"

#include <QDir>
#include <QFileInfo>

namespace dravik {

// Cancelling the dialog, or picking the file that row 3 already shows, leaves every row as it is.
void Dravik_GUI::selectAnaF() {
    QString path = prompter().openFile(
        this, tr("Select Analysis Data file"), settings::text(iniPath, "/dir/anaFile"),
        filterText(settings::text(iniPath, "/expr/anaFile"),
                   settings::text(iniPath, "/ext/anaFile")));
    if (path.isEmpty()) return;
    path = QDir::toNativeSeparators(path);
    QTableWidget* table = ui.tableWidget;
    if (path == cellText(3, 0)) return;
    table->setItem(3, 0, new QTableWidgetItem(path));
    // Row 4 is emptied before the folder test below, so it stays blank when the new file has no
    // results folder instead of keeping the previous one.
    for (int row : {4, 1, 2})
        table->setItem(row, 0, new QTableWidgetItem);
    // "/work/coil.kinp" leads to "/work/coilpost".
    const QString results = QDir::toNativeSeparators(QString(path).remove(".kinp") + "post");
    if (QFileInfo(results).isDir()) table->setItem(4, 0, new QTableWidgetItem(results));
    table->resizeColumnsToContents();
}

void Dravik_GUI::selectEigen() {
    // QT_TR_NOOP only marks the caption for translation; selectData() looks the translation up
    // through tr().
    selectData(1, QT_TR_NOOP("Select Eigen Mode File"), "eigenFile", "eigenOrgFile",
               "/tool/conv2eigen", false);
}

void Dravik_GUI::selectCap() {
    selectData(2, QT_TR_NOOP("Select Capacitance Coefficients File"), "capFile", "capOrgFile",
               "/tool/conv2cap", false);
}

void Dravik_GUI::selectDisp() {
    selectData(4, QT_TR_NOOP("Select Displacement distribution under test load"), "dispFile",
               "dispOrgFile", "/tool/conv2disp", true);
}

// The keys are the last parts of settings paths: with "eigenFile" the filter comes from
// "/expr/eigenFile" and "/ext/eigenFile". The path ends up in the given row, and disp adds the
// handling of row 3.
void Dravik_GUI::selectData(int row, const char* caption, const char* resultKey,
                            const char* orgKey, const char* scriptKey, bool disp) {
    auto value = [&](const QString& key) { return settings::text(iniPath, key); };
    const QString title = tr(caption);
    const QString result = QString(resultKey), original = QString(orgKey);
    const QString resultFilter = filterText(value("/expr/" + result), value("/ext/" + result));
    const QString originalFilter =
        filterText(value("/expr/" + original), value("/ext/" + original));
    const QString originalExtension = value("/ext/" + original);
    const QString resultsFolder = value("/dir/anaRes");
    const QString projectFolder = value("/dir/file");
    const QString script = value(scriptKey);
    // Original data can be picked only when its extension is set and the conversion script exists
    // as a file; otherwise the dialog lists result files alone.
    const bool offered = !originalExtension.isEmpty() && !script.isEmpty() &&
                         QFileInfo(script).isFile();

    QString path;
    bool originalFolder = false;
    if (!offered) {
        path = prompter().openFile(this, title, resultsFolder, resultFilter);
    } else if (originalExtension.contains('.')) {
        path = prompter().openFile(this, title, resultsFolder,
                                   originalFilter + ";;" + resultFilter);
    } else {
        DlgFormSel formSel(this);
        formSel.setChoiceText(0, originalFilter);
        formSel.setChoiceText(1, resultFilter);
        if (prompter().exec(formSel) != QDialog::Accepted) return;
        // Choice 1 is the result file, matching the texts set above.
        if (formSel.choice() == 1) {
            path = prompter().openFile(this, title, projectFolder, resultFilter);
        } else {
            path = prompter().folder(this, title, resultsFolder);
            while (!path.isEmpty() && !path.contains(originalExtension, Qt::CaseSensitive)) {
                critical(this, tr("Error"),
                         tr("The name of selected directory is invalid\n") +
                             tr("Specify the directory whose name ends with %1.")
                                 .arg(originalExtension));
                path = prompter().folder(this, title, resultsFolder);
            }
            originalFolder = true;
        }
    }
    // Cancelled file and folder dialogs end here, before basicRows or the table changes.
    if (path.isEmpty()) return;
    path = QDir::toNativeSeparators(path);
    if (disp) {
        // An original folder puts row 3 into basicRows, at most once however often one is picked;
        // a file takes it out again.
        if (originalFolder) {
            if (!basicRows.contains(3)) basicRows << 3;
        } else {
            basicRows.removeAll(3);
        }
    }
    // Both sides must have native separators for this test to recognise the same path.
    if (path == cellText(row, 0)) return;
    ui.tableWidget->setItem(row, 0, new QTableWidgetItem(path));
    ui.tableWidget->resizeColumnsToContents();
    if (disp) updateUi();
}

void Dravik_GUI::selectModDir() {
    // The dialog opens at the folder already in row 2, or at "/dir/file" from the settings while
    // that cell is empty.
    const QString text = cellText(2, 0);
    const QString start = text.isEmpty() ? settings::text(iniPath, "/dir/file") : text;
    const QString folder = prompter().folder(this, tr("Select Model Output Folder"), start);
    if (folder.isEmpty()) return;
    ui.tableWidget->setItem(2, 0, new QTableWidgetItem(folder));
    ui.tableWidget->resizeColumnsToContents();
}

} // namespace dravik
