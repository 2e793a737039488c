/*
 * Asks how to start a model: from CAD data, new, by opening an existing one, or from a layout. The
 * mode number (0 CAD, 1 new, 2 open, 3 layout) is set by the radio buttons through showAction and
 * steers which widgets show, which folder is edited and what accept checks. Each source has a
 * remembered folder and a list that is filled again when the folder button changes it. accept
 * turns the visible choices into paths, and stores the folders in MEnv for the next time once
 * nothing is left to refuse.
 */
#include "design/files/dialogs/dlg_new_wiz.h"

#include "design/files/dialogs/files_prompter.h"
#include "design/model/enum_names.h"
#include "design/model/menv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Falls back to "." when the stored folder is empty or no longer exists. The empty test is needed
// on its own because QDir takes an empty path as the current directory, which exists.
QString folderSetting(int key) {
    const QString folder = QDir::toNativeSeparators(MEnv::instance()->getString(key));
    return QDir(folder).exists() && !folder.isEmpty() ? folder : QStringLiteral(".");
}

// Readable files of the folder itself, sorted by name, without subfolders; the lists below keep
// this order.
QFileInfoList filesOf(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
}

// Reads just the first line, so a long file costs little while a folder is listed. A file that
// cannot be opened counts as no model.
bool firstLineHasModelHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    return QString::fromLocal8Bit(file.readLine()).contains(QLatin1String("TYPE=TALV"));
}

// Decides by whichever tag comes first: "<mems" makes the file a layout, "<figures>" ends the
// search without reading the rest. On a line holding both, "<mems" wins; a file with neither is no
// layout.
bool isXmlLayout(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.contains(QLatin1String("<mems"))) return true;
        if (line.contains(QLatin1String("<figures>"))) return false;
    }
    return false;
}

QString joined(const QString& folder, const QString& name) {
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
}

} // namespace

DlgNewWiz::DlgNewWiz(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    buildForm();
    setModal(true);
    setWindowTitle(tr("New Wizard"));
    // Each folder is set before its list is filled, and all three before the click below, which
    // copies one of them into the folder edit.
    m_modelFolder = folderSetting(MEnv::FILE_DATA_DIR);
    fillModelList();
    m_cadFolder = folderSetting(MEnv::SSL_DIR);
    fillCadList();
    m_layoutFolder = folderSetting(MEnv::LAYOUT_DATA_DIR);
    fillLayoutList();
    for (int plane = 0; plane < 3; ++plane) comboProDir->addItem(planeName(plane));
    comboProDir->setCurrentIndex(m_projection);
    // click, unlike setChecked, emits clicked, so this runs OnBnClickedNew and brings mode and
    // visible widgets into line from the start.
    rbNew->click();
}

void DlgNewWiz::buildForm() {
    setObjectName(QStringLiteral("DlgNewWiz"));
    resize(381, 295);
    setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));
    // Sets the object name and hands the widget back as a plain QWidget, which is why each line
    // casts to the type it has just created.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    rbNew = static_cast<QRadioButton*>(named(new QRadioButton(tr("New"), this), "rbNew"));
    rbOpen = static_cast<QRadioButton*>(named(new QRadioButton(tr("Open"), this), "rbOpen"));
    rbLoadLayout = static_cast<QRadioButton*>(
        named(new QRadioButton(tr("Load Layout"), this), "rbLoadLayout"));
    rbLoadCad = static_cast<QRadioButton*>(
        named(new QRadioButton(tr("Load CAD data"), this), "rbLoadCad"));
    labelModName = static_cast<QLabel*>(named(new QLabel(tr("Model Name"), this), "labelModName"));
    editModName = static_cast<QLineEdit*>(named(new QLineEdit(this), "editModName"));
    comboModName = static_cast<QComboBox*>(named(new QComboBox(this), "comboModName"));
    labelCadFile = static_cast<QLabel*>(named(new QLabel(tr("CAD File"), this), "labelCadFile"));
    comboCadFile = static_cast<QComboBox*>(named(new QComboBox(this), "comboCadFile"));
    labelLayoutFile =
        static_cast<QLabel*>(named(new QLabel(tr("Layout File"), this), "labelLayoutFile"));
    comboLayoutFile = static_cast<QComboBox*>(named(new QComboBox(this), "comboLayoutFile"));
    labelFolder = static_cast<QLabel*>(named(new QLabel(tr("Target Folder"), this), "labelFolder"));
    editFolder = static_cast<QLineEdit*>(named(new QLineEdit(this), "editFolder"));
    btnSelDir = static_cast<QToolButton*>(named(new QToolButton(this), "btnSelDir"));
    btnSelDir->setText(tr("..."));
    btnSelDir->setIcon(QIcon(QStringLiteral(":/Korvath/Resources/open.png")));
    labelProDir =
        static_cast<QLabel*>(named(new QLabel(tr("Projection Direction"), this), "labelProDir"));
    comboProDir = static_cast<QComboBox*>(named(new QComboBox(this), "comboProDir"));
    okButton = static_cast<QPushButton*>(named(new QPushButton(tr("OK"), this), "okButton"));
    cancelButton =
        static_cast<QPushButton*>(named(new QPushButton(tr("Cancel"), this), "cancelButton"));

    auto* layout = new QVBoxLayout(this);
    for (QRadioButton* rb : {rbNew, rbOpen, rbLoadLayout, rbLoadCad}) layout->addWidget(rb);
    auto* grid = new QGridLayout;
    // The name edit and the model list share one grid cell; showAction shows at most one of them
    // at a time.
    auto* names = new QVBoxLayout;
    names->addWidget(editModName);
    names->addWidget(comboModName);
    grid->addWidget(labelModName, 0, 0);
    grid->addLayout(names, 0, 1, 1, 2);
    grid->addWidget(labelCadFile, 1, 0);
    grid->addWidget(comboCadFile, 1, 1, 1, 2);
    grid->addWidget(labelLayoutFile, 2, 0);
    grid->addWidget(comboLayoutFile, 2, 1, 1, 2);
    grid->addWidget(labelFolder, 3, 0);
    grid->addWidget(editFolder, 3, 1);
    grid->addWidget(btnSelDir, 3, 2);
    grid->addWidget(labelProDir, 4, 0);
    grid->addWidget(comboProDir, 4, 1, 1, 2);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &DlgNewWiz::accept);
    connect(cancelButton, &QPushButton::clicked, this, &DlgNewWiz::reject);
    connect(rbNew, &QRadioButton::clicked, this, &DlgNewWiz::OnBnClickedNew);
    connect(rbOpen, &QRadioButton::clicked, this, &DlgNewWiz::OnBnClickedOpen);
    connect(rbLoadLayout, &QRadioButton::clicked, this, &DlgNewWiz::OnBnClickedLoadLayout);
    connect(rbLoadCad, &QRadioButton::clicked, this, &DlgNewWiz::OnBnClickedLoadCad);
    connect(btnSelDir, &QToolButton::clicked, this, &DlgNewWiz::OnBnClickedSelDir);
}

// Shows the widgets of one mode and hides the others. Modes 1 and 2 share the model folder. The
// name edit is hidden in modes 0 and 3, and accept relies on that to take the name from the chosen
// file.
void DlgNewWiz::showAction(int mode) {
    m_mode = mode;
    labelModName->setVisible(mode == 1 || mode == 2);
    editModName->setVisible(mode == 1);
    comboModName->setVisible(mode == 2);
    labelCadFile->setVisible(mode == 0);
    comboCadFile->setVisible(mode == 0);
    labelProDir->setVisible(mode == 0);
    comboProDir->setVisible(mode == 0);
    labelLayoutFile->setVisible(mode == 3);
    comboLayoutFile->setVisible(mode == 3);
    // Replaces the text of the edit, so a folder typed by hand is lost when the mode changes.
    editFolder->setText(mode == 0 ? m_cadFolder : (mode == 3 ? m_layoutFolder : m_modelFolder));
}

void DlgNewWiz::OnBnClickedLoadCad() { showAction(0); }
void DlgNewWiz::OnBnClickedNew() { showAction(1); }
void DlgNewWiz::OnBnClickedOpen() { showAction(2); }
void DlgNewWiz::OnBnClickedLoadLayout() { showAction(3); }

// Opens the folder dialog at the current mode's folder. Cancelling returns an empty string and
// changes nothing; otherwise the folder becomes the mode's own and its list is read again.
void DlgNewWiz::OnBnClickedSelDir() {
    const QString start = m_mode == 0 ? m_cadFolder : (m_mode == 3 ? m_layoutFolder : m_modelFolder);
    const QString folder =
        filesPrompter().existingDirectory(this, tr("Select a directory"), start);
    if (folder.isEmpty()) return;
    editFolder->setText(folder);
    if (m_mode == 0) {
        m_cadFolder = folder;
        fillCadList();
    } else if (m_mode == 3) {
        m_layoutFolder = folder;
        fillLayoutList();
    } else {
        m_modelFolder = folder;
        fillModelList();
    }
}

void DlgNewWiz::fillModelList() {
    comboModName->clear();
    // The suffix is tested first, so just .net files are opened to look for the header.
    for (const QFileInfo& info : filesOf(m_modelFolder))
        if (info.suffix().toLower() == QLatin1String("net") &&
            firstLineHasModelHeader(info.filePath()))
            comboModName->addItem(info.baseName());
    // With no entry the index is -1 and currentText is empty, which accept refuses when opening a
    // model.
    comboModName->setCurrentIndex(comboModName->count() > 0 ? 0 : -1);
}

void DlgNewWiz::fillCadList() {
    comboCadFile->clear();
    for (const QFileInfo& info : filesOf(m_cadFolder))
        if (info.suffix().toLower() == QLatin1String("ssl")) comboCadFile->addItem(info.fileName());
    comboCadFile->setCurrentIndex(comboCadFile->count() > 0 ? 0 : -1);
}

void DlgNewWiz::fillLayoutList() {
    comboLayoutFile->clear();
    for (const QFileInfo& info : filesOf(m_layoutFolder)) {
        const QString suffix = info.suffix().toLower();
        // A .tlc file is listed by its suffix alone, while an .xml file has to look like a layout
        // inside.
        if (suffix == QLatin1String("tlc") ||
            (suffix == QLatin1String("xml") && isXmlLayout(info.filePath())))
            comboLayoutFile->addItem(info.fileName());
    }
    comboLayoutFile->setCurrentIndex(comboLayoutFile->count() > 0 ? 0 : -1);
}

// Collects the paths for the mode, checks the name and folder, asks before replacing a model and
// saves the folders. Each refusal returns before QDialog::accept, so the dialog stays open and OK
// can be pressed again.
void DlgNewWiz::accept() {
    if (m_mode == 0) {
        m_cadFolder = editFolder->text();
        // Read from the list again on each attempt, so a second OK does not join the folder twice.
        m_cadPath = comboCadFile->currentText();
        // A hidden edit means the user has not typed a name, so the file gives it: plate.ssl makes
        // the model plate. Once the question below has shown the edit, the typed name is kept on
        // the next OK.
        if (editModName->isHidden()) editModName->setText(QFileInfo(m_cadPath).baseName());
        if (!m_cadFolder.isEmpty() && !m_cadPath.isEmpty())
            m_cadPath = joined(m_cadFolder, m_cadPath);
        m_projection = comboProDir->currentIndex();
    } else {
        m_cadFolder.clear();
        m_cadPath.clear();
    }
    if (m_mode == 3) {
        m_layoutFolder = editFolder->text();
        m_layoutPath = comboLayoutFile->currentText();
        // Same rule as for CAD files: the layout file names the model unless the name edit has
        // been shown.
        if (editModName->isHidden()) editModName->setText(QFileInfo(m_layoutPath).baseName());
        if (!m_layoutFolder.isEmpty() && !m_layoutPath.isEmpty())
            m_layoutPath = joined(m_layoutFolder, m_layoutPath);
    } else {
        m_layoutFolder.clear();
        m_layoutPath.clear();
    }
    // In modes 0 and 3 this is the folder of the source file, so the new model is placed beside
    // it: plate.ssl in C:/work leads to C:/work/plate.net.
    const QString folder = editFolder->text();
    if (m_mode == 2) {
        const QString name = comboModName->currentText();
        if (folder.isEmpty() || name.isEmpty()) {
            filesCritical(this, tr("Error"), tr("Select a directory which contains model files"));
            return;
        }
        m_modelPath = joined(folder, name + QStringLiteral(".net"));
    } else {
        const QString name = editModName->text();
        // The wizard is where the model gets its name: without one it would be left unnamed.
        if (name.trimmed().isEmpty()) {
            filesCritical(this, tr("Error"), tr("Enter a model name."));
            editModName->setFocus();
            return;
        }
        if (folder.isEmpty()) {
            filesCritical(this, tr("Error"), tr("Select a directory"));
            return;
        }
        {
            const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".net");
            // An existing model is replaced only after a Yes. Any other answer shows the name
            // edit, even in modes 0 and 3 where it was hidden, so that another name can be
            // entered.
            if (QFileInfo::exists(path)) {
                const auto answer = filesPrompter().box(
                    this, QMessageBox::Question, tr("Velmora"),
                    tr("Model (%1) exists. Do you clear this model?").arg(name),
                    QMessageBox::Yes | QMessageBox::No);
                if (answer != QMessageBox::Yes) {
                    labelModName->show();
                    editModName->show();
                    editModName->setFocus();
                    editModName->selectAll();
                    return;
                }
                // This comes after the last check, so no file is deleted for a dialog that then
                // stays open.
                QFile::remove(path);
            }
            m_modelPath = QDir::toNativeSeparators(path);
        }
    }
    MEnv* settings = MEnv::instance();
    // An empty folder is skipped, so the modes that were not used keep their stored CAD or layout
    // folder.
    if (!m_modelFolder.isEmpty()) settings->setString(MEnv::FILE_DATA_DIR, m_modelFolder);
    if (!m_cadFolder.isEmpty()) settings->setString(MEnv::SSL_DIR, m_cadFolder);
    if (!m_layoutFolder.isEmpty()) settings->setString(MEnv::LAYOUT_DATA_DIR, m_layoutFolder);
    QDialog::accept();
}
