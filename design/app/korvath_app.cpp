/*
 * Starts the program, finds its folders and tools, and takes everything down again. Start-up runs
 * in a fixed order: settings first, then services and adapters, the material data, the main
 * window, the folders, and last the command-line option. The settings in MEnv are the shared
 * state: the helpers read a configured path from there, test it against the disk and write back
 * the one that was found. shutDown saves materials and settings before it destroys the objects
 * holding them, and leaves an empty document list behind.
 */
#include "design/app/korvath_app.h"
#include "common/program_names.h"

#include "design/app/canvas_view.h"
#include "design/app/host_adapters.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/elements/element_documents.h"
#include "design/files/material_data_file.h"
#include "design/files/material_database.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/work_folder.h"
#include "design/services/model_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// An empty path counts as missing, so an unset setting falls through to the next candidate.
bool exists(const QString& path) { return !path.isEmpty() && QDir().exists(path); }

// Needs CUR_DIR to be set already. With CUR_DIR "/opt/app" and relative "data" the result is
// "/opt/app/data".
QString underProgram(const QString& relative) {
    return native(MEnv::instance()->getString(MEnv::CUR_DIR) + QLatin1Char('/') + relative);
}

// The program files of this platform: no ".exe" where programs carry no suffix, and a viewer
// for the error log in place of the Windows editor. The graph viewer is the suite's own program
// on every platform.
void applyPlatformDefaults(MEnv& env) {
    struct Tool {
        int key;
        const char* program;
    };
    const Tool programs[] = {{MEnv::TOOL_SOLVER, "tarnsim"}, {MEnv::TOOL_MAKEGRAPH, "velmora-graph"}};
    for (const Tool& tool : programs) {
        const QString name = velmora::programFileName(QString::fromLatin1(tool.program));
        // Both the current and the default value are set: the settings file loaded afterwards may
        // replace the current one, and toolCheck then falls back to the default.
        env.setString(tool.key, name);
        env.setDefaultString(tool.key, name);
    }
#ifndef Q_OS_WIN
    env.setString(MEnv::TOOL_EDITOR, QStringLiteral("xdg-open"));
    env.setDefaultString(MEnv::TOOL_EDITOR, QStringLiteral("xdg-open"));
#endif
}

// Settles one key of the user folders: under the program folder, else as given, else the
// resolver's fallback, else the program folder itself.
void settleFolder(int key, void (*resolve)(QString&)) {
    MEnv* env = MEnv::instance();
    const QString value = env->getString(key);
    QString path = underProgram(value);
    // An absolute setting put behind the program folder normally names nothing, so the value is
    // then tried as it stands. The resolver returns at once if that path exists.
    if (!exists(path)) {
        path = value;
        resolve(path);
    }
    // The resolver leaves the path empty when no candidate exists.
    if (!exists(path)) path = env->getString(MEnv::CUR_DIR);
    env->setString(key, path);
}

CKorvathApp* runningApp = nullptr;

} // namespace

// The path is both input and result: an existing one is kept, otherwise the first existing
// candidate replaces it, in the order default, FILE_DATA_DIR_L, desktop. With none it comes back
// empty, which the caller must handle.
void resolveDataDir(QString& path) {
    if (exists(path)) return;
    MEnv* env = MEnv::instance();
    const QString candidates[] = {
        env->getDefaultString(MEnv::FILE_DATA_DIR), env->getString(MEnv::FILE_DATA_DIR_L),
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)};
    for (const QString& candidate : candidates)
        if (exists(candidate)) {
            path = candidate;
            return;
        }
    path.clear();
}

// Works like resolveDataDir, but without the desktop as a last resort.
void resolveSslDir(QString& path) {
    if (exists(path)) return;
    MEnv* env = MEnv::instance();
    const QString candidates[] = {env->getDefaultString(MEnv::SSL_DIR),
                                  env->getString(MEnv::SSL_DIR_L)};
    for (const QString& candidate : candidates)
        if (exists(candidate)) {
            path = candidate;
            return;
        }
    path.clear();
}

// The icons live in this static library; they must be registered by hand.
static void initResources() { Q_INIT_RESOURCE(korvath); }

CKorvathApp::CKorvathApp(int& argc, char** argv)
    : QApplication(argc, argv), m_documents(new PMCdataList) {
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why its helper stands outside
    // the unnamed one.
    initResources();
    runningApp = this;
}

CKorvathApp* CKorvathApp::instance() { return runningApp; }

bool CKorvathApp::init() {
    QStringList arguments;
    const QStringList all = QCoreApplication::arguments();
    // Entry 0 is the program itself; skipping it makes the option entry 0 and the file entry 1 for
    // the other overload.
    for (int i = 1; i < all.size(); ++i) arguments.append(all.at(i));
    return init(QCoreApplication::applicationDirPath(), arguments);
}

bool CKorvathApp::init(const QString& programFolder, const QStringList& arguments) {
    const QString folder = native(programFolder);
    MEnv* env = MEnv::instance();
    // The order matters: built-in defaults, then the platform's names, then the settings file over
    // both. CUR_DIR is set after the load so that a stored value cannot replace the folder the
    // program really runs from.
    env->setDefaults();
    applyPlatformDefaults(*env);
    env->load(native(folder + QStringLiteral("/KORVATH.INI")));
    env->setString(MEnv::CUR_DIR, folder);

    installModelServices(m_documents);
    installHostAdapters();
    // Must be set before the read below, which may need to ask the user for the material file.
    MaterialDataReader::setFileChooser(
        [](const QString& caption, const QString& start, const QString& filter) {
            return korvath::prompter().openFile(nullptr, caption, start, filter);
        });
    QString message;
    if (!MaterialDataReader::read(message)) {
        korvath::critical(nullptr, tr("Material Data Parse Error"), message);
        return false;
    }
    // Lets shutDown write the material database back. After a failed read it stays false, so the
    // file is not overwritten with incomplete data.
    m_materialsRead = true;

    createMainWindow();
    m_mainWindow->show();
    m_mainWindow->canvas()->setViewportSize();
    prepareUserFolders();
    if (!prepareWorkDir()) return false;

    // value() gives an empty string for an absent entry, so a start without arguments needs no
    // size check here.
    const QString option = arguments.value(0);
    QString file = arguments.value(1);
    file.remove(QLatin1Char('"'));
    if (option.isEmpty()) return true;
    if (option == QLatin1String("-notitle")) {
        // The tool check comes after the window is created because a failure disables the analysis
        // there.
        env->setInt(MEnv::OUT_TITLEBAR, 0);
        toolCheck();
    } else if (option == QLatin1String("-f")) {
        m_mainWindow->setEditMode(1);
        if (arguments.size() > 1) m_mainWindow->loadModel(file);
    } else if (option == QLatin1String("-l")) {
        toolCheck();
        m_mainWindow->setEditMode(2);
        if (arguments.size() > 1) m_mainWindow->loadLayout(file);
    } else if (option == QLatin1String("-dlg")) {
        toolCheck();
        m_mainWindow->OnFNewWiz();
    } else {
        toolCheck();
    }
    return true;
}

void CKorvathApp::repaint() {
    if (m_mainWindow) m_mainWindow->repaint();
}

bool CKorvathApp::createMainWindow() {
    m_mainWindow = new ModelFrame(nullptr);
    m_mainWindow->newDocument();
    return true;
}

void CKorvathApp::prepareUserFolders() {
    settleFolder(MEnv::FILE_DATA_DIR, resolveDataDir);
    settleFolder(MEnv::SSL_DIR, resolveSslDir);
}

bool CKorvathApp::prepareWorkDir() {
    MEnv* env = MEnv::instance();
    const QString value = env->getString(MEnv::FILE_TEMP_DIR);
    QString path = underProgram(value);
    if (!exists(path)) {
        path = value;
        // If neither form of the setting exists, the default under the program folder is used; it
        // may not exist yet, as the claim below can still make it.
        if (!exists(path)) path = underProgram(env->getDefaultString(MEnv::FILE_TEMP_DIR));
    }
    // Only a folder Korvath made is emptied, and only of the files it wrote there. A folder that
    // holds anything else (or a file standing at its path) is left alone for a numbered one.
    const QString wanted = path;
    work_folder::Claim claim = work_folder::claim(path);
    // Each name is built from the wanted path, so suffixes do not pile up: "temp" is followed by
    // "temp-1", then "temp-2". The loop ends at the first folder that is not foreign, or that
    // cannot be made.
    for (int n = 1; claim == work_folder::Claim::Foreign; ++n) {
        path = native(QStringLiteral("%1-%2").arg(wanted).arg(n));
        claim = work_folder::claim(path);
    }
    if (claim == work_folder::Claim::NotMade) {
        korvath::critical(nullptr, tr("Error"),
                          tr("Failed to make the working directory: %1").arg(path));
        return false;
    }
    if (path != wanted)
        korvath::prompter().box(nullptr, QMessageBox::Warning, tr("Warning"),
                                tr("The working directory %1 holds files that Korvath did not "
                                   "write; they are left alone and the analysis files go to %2.")
                                    .arg(wanted, path),
                                QMessageBox::Ok);
    // Runs only after a successful claim, since it deletes files.
    work_folder::empty(path);
    env->setString(MEnv::FILE_TEMP_DIR, path);
    return true;
}

void CKorvathApp::toolCheck() {
    MEnv* env = MEnv::instance();
    // Each tool is tried in turn as configured, as the default under the program folder, as the
    // default name alone, and last as a file picked by the user. The first tool that stays
    // unresolved ends the search, and the user is not asked about the rest.
    bool complete = true;
    for (int key : {int(MEnv::TOOL_SOLVER), int(MEnv::TOOL_MAKEGRAPH)}) {
        const QString value = env->getString(key);
        const QString fallback = env->getDefaultString(key);
        if (!value.isEmpty() && QFile::exists(value)) {
            // A setting that exists is kept, unless the same relative path also exists under the
            // program folder, which then wins.
            const QString under = underProgram(value);
            env->setString(key, QFile::exists(under) ? under : value);
            continue;
        }
        const QString under = underProgram(fallback);
        if (QFile::exists(under)) {
            env->setString(key, under);
            continue;
        }
        if (QFile::exists(fallback)) {
            env->setString(key, fallback);
            continue;
        }
        const QString chosen = korvath::prompter().openFile(
            nullptr, tr("Select the path of the indispensable tool (%1)").arg(fallback), QString(),
            QString());
        // The picked file must bear exactly the default's name; cancelling gives an empty string
        // and counts as not found.
        if (!chosen.isEmpty() && QFileInfo(chosen).fileName() == fallback) {
            env->setString(key, chosen);
            continue;
        }
        complete = false;
        break;
    }
    if (complete) return;
    korvath::critical(nullptr, tr("Warning"),
                      tr("The analysis cannot be exetuted because all the needed tools are not "
                         "founded"));
    if (m_mainWindow) m_mainWindow->setAnalysisEnabled(false);
}

CKorvathApp::~CKorvathApp() {
    // Done in this body, while the QApplication base is still alive, because widgets must not
    // outlive it. The list deleted next is the empty one shutDown leaves.
    shutDown();
    delete m_documents;
    runningApp = nullptr;
}

void CKorvathApp::shutDown() {
    // Dialogs and edit state go first, while the documents, layers and parameters they may refer
    // to still exist.
    propertyServices().destroyAll();
    analysisDialogs().destroyAll();
    fileServices().destroyDialogs();
    editServices().destroyAll();
    fileServices().destroyMaskLayers();
    GVarManager::destroyInstance();
    MEnv* env = MEnv::instance();
    if (m_materialsRead)
        MaterialDatabase::instance()->save(env->getString(MEnv::MAT_DATA_FILE));
    MaterialDatabase::destroyInstance();
    env->save();
    MEnv::destroyInstance();
    // The window is deleted before the document list, and the pointer is cleared so that repaint
    // and a repeated shutDown find null.
    delete m_mainWindow;
    m_mainWindow = nullptr;
    delete m_documents;
    m_documents = new PMCdataList;
    // The element code is pointed at the new empty list, as it would otherwise keep the address of
    // the deleted one.
    setElementDocuments(m_documents);
    m_materialsRead = false;
}
