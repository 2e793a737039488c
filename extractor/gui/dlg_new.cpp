/*
 * Collects a new project's name, folder and macromodel type, and makes the project folder before
 * the dialog closes. accept() checks the name and then the folder, and writes to the settings and
 * the disk only when both have passed. A refused entry gets a message and the focus, and the
 * dialog stays open for another try.
 */
#include "extractor/gui/dlg_new.h"

#include "extractor/core/deck_names.h"
#include "extractor/core/mprj.h"
#include "extractor/core/settings.h"
#include "extractor/core/util.h"
#include "extractor/gui/prompter.h"

#include <QDir>
#include <QFileInfo>

namespace dravik {

DlgNew::DlgNew(const QString& iniPath, QWidget* parent) : QDialog(parent), iniPath(iniPath) {
    ui.setupUi(this);
    ui.folderEdit->setText(QDir::toNativeSeparators(settings::text(iniPath, "/dir/file")));
    ui.typeCombo->addItems(modelTypeNames);
    ui.typeCombo->setCurrentIndex(0);
}

// The settings supply only the starting folder here. The pick is stored by accept(), so cancelling
// the dialog leaves the settings unchanged.
void DlgNew::selectDir() {
    const QString folder =
        prompter().folder(this, tr("Select a folder"), settings::text(iniPath, "/dir/file"));
    if (!folder.isEmpty()) ui.folderEdit->setText(QDir::toNativeSeparators(folder));
}

void DlgNew::accept() {
    const QString name = ui.nameEdit->text();
    const QString folder = ui.folderEdit->text();
    if (name.isEmpty()) {
        critical(this, tr("Error"), tr("Input the project's name."));
        ui.nameEdit->setFocus();
        return;
    }
    // The name becomes the macromodel's subcircuit name, and cannot be changed later.
    if (!isDeckName(name)) {
        critical(this, tr("Error"), projectNameRule());
        ui.nameEdit->setFocus();
        return;
    }
    auto refuseFolder = [&](const QString& message) {
        critical(this, tr("Error"), message);
        ui.folderEdit->setFocus();
    };
    if (folder.isEmpty()) return refuseFolder(tr("Select the folder of the project"));
    const QFileInfo info(folder);
    if (!info.exists()) return refuseFolder(tr("This folder does not exist."));
    if (!info.isDir()) return refuseFolder(tr("Not a folder."));

    // Stored before the dialog ends, because Dravik_GUI::newFile() reads this entry back as the
    // base folder.
    settings::setText(iniPath, "/dir/file", folder);
    const QString projectDir = QDir::toNativeSeparators(folder + "/" + name);
    // Anything but Yes returns with the dialog still open, so the user can type another name and
    // the old folder stays.
    if (QFileInfo::exists(projectDir)) {
        if (question(this, tr("Confirm"),
                     tr("The project with the same name exits.\n") +
                         tr("Do you delete the old project?"),
                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        Util::removeFolder(projectDir);
    }
    if (!QDir().mkpath(projectDir))
        return refuseFolder(tr("The project folder cannot be created."));
    // Set last, so a refused accept() leaves the getters as they were.
    name_ = name;
    projectDir_ = projectDir;
    type_ = ui.typeCombo->currentIndex();
    QDialog::accept();
}

} // namespace dravik
