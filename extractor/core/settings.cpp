/*
 * Names the program files for the platform, writes the settings file with its defaults, and reads
 * or changes single values. Nothing is cached between calls: the functions take the file's path
 * and open it themselves, and the setters sync before they return. createDefaults has to run
 * before the first reading, or text() finds no values.
 */
#include "extractor/core/settings.h"

#include "common/program_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace dravik::settings {

QString engineFileName() {
    return velmora::programFileName("Dravik");
}

QString interpreterFileName() {
    // Python 3 installs as "python" on Windows and as "python3" beside Python 2 elsewhere.
#ifdef Q_OS_WIN
    return velmora::programFileName("python");
#else
    return velmora::programFileName("python3");
#endif
}

void createDefaults(const QString& iniPath, const QString& home) {
    // A file already there is left alone, so changed values survive, and a key it lacks stays
    // missing.
    if (QFileInfo::exists(iniPath)) return;
    QSettings ini(iniPath, QSettings::IniFormat);
    const QString s = QDir::separator();
    auto path = [&](const QString& relative) { return QString(relative).replace('\\', s); };
    const QString tools = home + path("\\Tessaly\\Brask\\CIRCUIT");
    const QString scripts = tools + path("\\scripts\\");
    // Without an installation root the folders go beside the settings file, not to the top of
    // the file system; they are made now, so that the first Options dialog is valid.
    const QString root =
        home.isEmpty() ? QDir::toNativeSeparators(QFileInfo(iniPath).absolutePath()) : home;
    const QString projects = root + path("\\Pellmark\\CIRCUIT");
    const QString results = root + path("\\Pellmark\\Result");
    QDir().mkpath(projects);
    QDir().mkpath(results);
    ini.setValue("/dir/file", projects);
    ini.setValue("/dir/anaFile", results);
    ini.setValue("/dir/anaRes", results);
    ini.setValue("/tool/interpreter", "python");
    ini.setValue("/tool/conv2disp", scripts + "conv2disp.py");
    ini.setValue("/tool/conv2eigen", scripts + "conv2eigen.py");
    ini.setValue("/tool/conv2cap", scripts + "conv2cap.py");
    ini.setValue("/tool/execModeAna", scripts + "execModeAnalysis.py");
    ini.setValue("/tool/execCapAna", scripts + "execCapAnalysis.py");
    ini.setValue("/tool/engine", tools + s + engineFileName());
    ini.setValue("/expr/prjFile", "Project files");
    ini.setValue("/expr/dispFile", "DISP Files");
    ini.setValue("/expr/eigenFile", "EIGEN Files");
    ini.setValue("/expr/capFile", "CAP Files");
    ini.setValue("/expr/anaFile", "Orlanthe Analysis Data Files");
    ini.setValue("/expr/dispOrgFile", "Orlanthe Analysis Results");
    ini.setValue("/expr/eigenOrgFile", "Orlanthe Mechanical Analysis Results");
    ini.setValue("/expr/capOrgFile", "");
    ini.setValue("/ext/prjFile", ".mprj");
    // Converted files are named by appending the ending to the project's name, so the dot has to
    // be part of the value.
    ini.setValue("/ext/dispFile", ".disp");
    ini.setValue("/ext/eigenFile", ".eigen");
    ini.setValue("/ext/capFile", ".cap");
    ini.setValue("/ext/anaFile", ".kinp");
    // Having no dot, this matches any file name that ends in these letters, such as run.post or
    // run_post.
    ini.setValue("/ext/dispOrgFile", "post");
    ini.setValue("/ext/eigenOrgFile", ".sol");
    ini.setValue("/ext/capOrgFile", "");
    ini.setValue("/default/eqOrder", 2);
    ini.sync();
}

// A number stored by setInt comes back as its decimal text.
QString text(const QString& iniPath, const QString& key) {
    return QSettings(iniPath, QSettings::IniFormat).value(key).toString();
}

void setText(const QString& iniPath, const QString& key, const QString& value) {
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(key, value);
    // Written out before the call returns, so the next text() reads the new value.
    ini.sync();
}

void setInt(const QString& iniPath, const QString& key, int value) {
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
}

} // namespace dravik::settings
