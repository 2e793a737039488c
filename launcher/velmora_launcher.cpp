#include "launcher/velmora_launcher.h"

#include <QFile>
#include <QProcess>

#include "common/program_names.h"
#include "launcher/launcher_start.h"

VelmoraLauncher::VelmoraLauncher(QWidget* parent, Qt::WindowFlags flags, const QString& folder)
    : QDialog(parent, flags) {
    ui.setupUi(this);
    ui.retranslateUi(this);
    const QString programs = folder.isEmpty() ? launcher::programFolder() : folder;
    velmora_path_ = programs + "/" + velmora::programFileName("Korvath");
    dravik_path_ = programs + "/" + velmora::programFileName("Dravik_GUI");
    if (!QFile::exists(velmora_path_)) ui.buttonVelmora->setEnabled(false);
    if (!QFile::exists(dravik_path_)) ui.buttonDravik->setEnabled(false);
    setWindowTitle("Orlanthe " + tr("(Circuit Analysis)"));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::CustomizeWindowHint);
}

// The programs are started detached, by their full paths and with their arguments as a list, so
// that blanks in the installation folder need no quoting; the launcher keeps no hold on them.
void VelmoraLauncher::execVelmora() {
    QProcess::startDetached(velmora_path_, {"-dlg"});
    accept();
}

void VelmoraLauncher::execDravik() {
    QProcess::startDetached(dravik_path_, {});
    accept();
}
