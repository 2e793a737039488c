// The project file commands of the main window and the version box.
#include "extractor/gui/dravik_gui.h"

#include "extractor/core/deck_names.h"
#include "extractor/core/settings.h"
#include "extractor/core/util.h"
#include "extractor/gui/dlg_new.h"
#include "extractor/gui/prompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace dravik {

namespace {

// A modal progress dialog behind the folder walks.
class ProgressDialog : public FolderProgress {
public:
    // The zero duration shows the dialog at once; by default Qt waits a few seconds, and a short
    // copy would run with no sign of progress.
    explicit ProgressDialog(QWidget* parent) : dialog(parent) {
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
    }
    void begin(const QString& title, const QString& label) override {
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
    }
    void setLabel(const QString& label) override { dialog.setLabelText(label); }
    int maximum() const override { return dialog.maximum(); }
    void setMaximum(int maximum) override { dialog.setMaximum(maximum); }
    void setValue(int value) override { dialog.setValue(value); }
    // The folder walk keeps the event loop from running, so events are processed here first;
    // otherwise a click on the cancel button might not have been delivered yet.
    bool wasCancelled() override {
        QCoreApplication::processEvents();
        return dialog.wasCanceled();
    }

private:
    QProgressDialog dialog;
};

// The folder that holds folder (up to and including its last separator, forward slashes).
QString parentPart(const QString& folder) {
    const QString forward = QDir::fromNativeSeparators(folder);
    return forward.left(forward.lastIndexOf('/') + 1);
}

// Cuts at the first dot, not the last: "work/beam.v2.mprj" gives "beam". saveAs() and saveTemp()
// name the work folder of a copy this way.
QString baseName(const QString& file) {
    return QFileInfo(file).fileName().section('.', 0, 0);
}

// Compares the cleaned text of the paths, so "a/b/" equals "a/b" and "a/x/../b". The disk is not
// asked: links are not followed and case counts. It serves for file paths as well.
bool sameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) ==
           QDir::cleanPath(QDir::fromNativeSeparators(b));
}

// Tied to a scope so that the cursor comes back on the early returns too.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Whether `path` names something inside `folder` (either separator).
bool isInside(const QString& path, const QString& folder) {
    const QString inner = QDir::fromNativeSeparators(path);
    const QString outer = QDir::fromNativeSeparators(folder);
    return !outer.isEmpty() && inner.startsWith(outer.endsWith('/') ? outer : outer + "/");
}

} // namespace

// Qt replaces "[*]" with the modified mark: "beam.mprj[*] - ..." shows as "beam.mprj* - ..." on
// platforms that use an asterisk, once setWindowModified(true) is called.
void Dravik_GUI::setProjectTitle(const QString& fileName) {
    setWindowTitle(fileName + "[*] - " + tr("Orlanthe (Macromodel Extractor)"));
}

// Returns true when the folder is free and the copy may go ahead; false comes after the user has
// been told why not.
bool Dravik_GUI::refuseTakenFolder(const QString& folder) {
    if (!QFileInfo::exists(folder)) return true;
    // The folder may hold anything of the user's: it is never removed to make room for a copy.
    critical(this, tr("Save Error"),
             tr("%1 already exists.\nChoose another file name, or move that folder away first.")
                 .arg(QDir::toNativeSeparators(folder)));
    return false;
}

// False is the user's Cancel, and callers then return before resetProject() drops the open
// project.
bool Dravik_GUI::askSaveChanges(const QString& text) {
    if (!isWindowModified()) return true;
    const auto answer = question(this, tr("Confirmation"), text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Yes) save();
    return true;
}

// The old project is closed before the dialog opens, so cancelling the dialog leaves the window
// empty. The dialog makes the project folder, but the project file itself is first written by a
// save.
void Dravik_GUI::newFile() {
    if (!askSaveChanges(tr("There is a data you are editting.") + tr("Do you save it?"))) return;
    resetProject();
    DlgNew dialog(iniPath, this);
    if (prompter().exec(dialog) != QDialog::Accepted) return;
    mprj = std::make_unique<Mprj>();
    // Read after the dialog, whose accept() has just stored the chosen folder here. With folder
    // "C:/work" and name "beam", the work folder is C:/work/beam and the project file goes beside
    // it.
    const QString baseDir = settings::text(iniPath, "/dir/file");
    mprj->setBaseDir(baseDir);
    mprj->setWorkDir(dialog.projectDir(), false);
    mprj->setName(dialog.name());
    mprj->setModelType(dialog.type());
    mprj->setSolverUsed(dialog.solverUsed());
    mprj->setupSteps();
    const QString extension = settings::text(iniPath, "/ext/prjFile");
    setProjectTitle(dialog.name() + extension);
    // Set after the title, which holds the placeholder for the mark. A new project counts as
    // changed because no file of it exists yet.
    setWindowModified(true);
    projectPath = QDir::toNativeSeparators(baseDir + "/" + dialog.name() + extension);
    onSetting();
}

void Dravik_GUI::open() {
    if (!askSaveChanges(tr("There is a data you are editting.") + tr("Do you save it?"))) return;
    const QString path =
        prompter().openFile(this, tr("Open a file"), settings::text(iniPath, "/dir/file"),
                            filterText(settings::text(iniPath, "/expr/prjFile"),
                                       settings::text(iniPath, "/ext/prjFile")));
    if (path.isEmpty()) return;
    // Read into a separate record, so that an unreadable file or a bad name leaves the open
    // project in place. It takes over only after both checks.
    auto record = std::make_unique<Mprj>();
    QString message;
    if (!record->read(path, message)) {
        critical(this, tr("File Load Error"), message);
        return;
    }
    if (!isDeckName(record->name())) {
        critical(this, tr("File Load Error"),
                 QDir::toNativeSeparators(path) + ": \"" + record->name() + "\"\n" +
                     projectNameRule());
        return;
    }
    resetProject();
    mprj = std::move(record);
    mprj->setBaseDir(settings::text(iniPath, "/dir/file"));
    projectPath = path;
    setProjectTitle(QFileInfo(path).fileName());
    onSetting();
}

// storePage() has to come before the write, because edits on the visible page reach mprj only
// through it. A project with no path yet goes to saveAs().
bool Dravik_GUI::save() {
    if (!mprj) return false;
    if (projectPath.isEmpty()) return saveAs();
    storePage();
    QString message;
    if (!mprj->write(projectPath, message, QString())) {
        critical(this, tr("Save Error"), message);
        return false;
    }
    setWindowModified(false);
    return true;
}

// Moves the project to a new name: the work folder is copied beside the old one, mprj is pointed
// at the copy, and then the file is written. The old folder and file stay. projectPath and the
// title change only after a successful write.
bool Dravik_GUI::saveAs() {
    if (!mprj) return false;
    storePage();
    const QString proposed = QDir::toNativeSeparators(settings::text(iniPath, "/dir/file") + "/" +
                                                      mprj->name() + ".mprj");
    const QString path =
        prompter().saveFile(this, tr("Save a project file"), proposed, tr("MPRJ Files (*.mprj)"));
    if (path.isEmpty()) return false;
    statusBar()->showMessage(tr("Saving this project..."));
    // A refused or failed save leaves the status bar as the project shows it, not "Saving".
    auto refused = [this] {
        updateUi();
        return false;
    };
    {
        WaitCursor wait;
        if (path != projectPath) {
            const QString oldWorkDir = mprj->workDir();
            // Work folder "C:/work/beam" and file "D:/x/arch.mprj" give C:/work/arch: the copy
            // stays beside the old folder, wherever the project file goes.
            const QString newWorkDir =
                QDir::toNativeSeparators(parentPart(oldWorkDir) + baseName(path));
            // The work folder is never removed or copied onto itself: the project is then
            // written beside the work folder it already has.
            if (!sameFolder(newWorkDir, oldWorkDir)) {
                if (!refuseTakenFolder(newWorkDir)) return refused();
                ProgressDialog progress(this);
                if (!Util::copyFolder(oldWorkDir, newWorkDir, &progress)) return refused();
                // Taken before setWorkDir(), since the test below needs the old path and may have
                // to put it back.
                const QString modelFile = mprj->modelFile();
                mprj->setWorkDir(newWorkDir, true);
                // The model file follows only when it lies in the work folder and came along
                // with the copy; a name that merely begins like the folder is another file.
                if (!isInside(modelFile, oldWorkDir) || !QFileInfo::exists(mprj->modelFile()))
                    mprj->setModelFile(modelFile);
            }
        }
        QString message;
        if (!mprj->write(path, message, QString())) {
            critical(this, tr("Save Error"), message);
            return refused();
        }
        projectPath = path;
        setProjectTitle(QFileInfo(path).fileName());
        // Shows the page again, as paths on it may have changed. The modified mark is cleared
        // afterwards, so a mark set while the page is filled does not stay.
        showStep(mprj->steps().currentStep());
        setWindowModified(false);
    }
    return true;
}

// Writes a side copy of the project and its work folder; projectPath and the title remain those of
// the open project. It does not call storePage(), so the copy holds the values from before the
// edits on the visible page, which is what next() relies on.
void Dravik_GUI::saveTemp() {
    if (!mprj) return;
    const QString extension = settings::text(iniPath, "/ext/prjFile");
    QString base = projectPath;
    if (!extension.isEmpty()) base.remove(extension, Qt::CaseSensitive);
    QString proposedFile, proposedFolder;
    // Takes the first number free for both file and folder. If beam_old0.mprj or the folder
    // beam_old0 exists, the pair beam_old1 is tried next.
    for (int i = 0;; ++i) {
        const QString suffix = QString("_old%1").arg(i);
        proposedFile = base + suffix + extension;
        proposedFolder = mprj->workDir() + suffix;
        if (!QFileInfo::exists(proposedFile) && !QFileInfo(proposedFolder).isDir()) break;
    }
    const QString path = prompter().saveFile(this, tr("Save a project file"), proposedFile,
                                             tr("MPRJ Files (*.mprj)"));
    if (path.isEmpty()) return;
    statusBar()->showMessage(tr("Saving the project..."));
    WaitCursor wait;
    // Keeping the proposed name keeps the folder checked in the loop; another name gives a folder
    // of that base name beside the work folder.
    const QString target =
        sameFolder(path, proposedFile)
            ? proposedFolder
            : QDir::toNativeSeparators(parentPart(mprj->workDir()) + baseName(path));
    // A copy onto the work folder itself would destroy it.
    if (sameFolder(target, mprj->workDir())) {
        critical(this, tr("Save Error"),
                 tr("The copy cannot be written into the project's own folder."));
        return;
    }
    if (!refuseTakenFolder(target)) return;
    ProgressDialog progress(this);
    if (!Util::copyFolder(mprj->workDir(), target, &progress)) return;
    QString message;
    // The copied folder is passed along here, where the other saves pass an empty string, because
    // mprj itself still points at the original work folder.
    if (!mprj->write(path, message, target)) critical(this, tr("Save Error"), message);
}

// Closes the project, not the window; exit() does the latter.
bool Dravik_GUI::close() {
    if (!askSaveChanges(tr("Is there data you are editting. Do you save it?"))) return false;
    resetProject();
    return true;
}

// Asks one question at most: whether to save when there are changes, otherwise whether to quit at
// all.
void Dravik_GUI::closeEvent(QCloseEvent* event) {
    if (isWindowModified()) {
        const auto answer = question(this, tr("Confirmation"),
                                     tr("Is there data you are editting. Do you save it?"),
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        if (answer == QMessageBox::Yes) save();
        event->accept();
        return;
    }
    if (question(this, tr("Confirmation"), tr("Do you finish the application?"),
                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        event->accept();
    else
        event->ignore();
}

void Dravik_GUI::showVersion() {
    const QString title = tr("Orlanthe (Macromodel Extractor)") + " " + programVersion;
    const QString notice =
        tr("<p>Copyright (C) %1 the Velmora developers. All rights reserved.</p>")
            .arg(QDateTime::currentDateTimeUtc().date().year());
    prompter().about(this, tr("Version information"), QString("<h4>%1</h4>").arg(title) + notice);
}

} // namespace dravik
