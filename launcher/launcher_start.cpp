#include "launcher/launcher_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>

#include "common/japanese_texts.h"
#include "launcher/dlg_sel_lang.h"
#include "launcher/velmora_launcher.h"

// The icons are compiled into the launcher's static library, whose resource table only a
// reference from the program brings in.
static void registerResources() {
    Q_INIT_RESOURCE(launcher);
}

namespace launcher {

QString programFolder() {
    QString folder = QDir::fromNativeSeparators(QCoreApplication::applicationDirPath());
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

bool isFirstStart(const QString& folder) {
    // Name filters of QDir ignore letter case unless told otherwise.
    const QStringList found =
        QDir(folder).entryList({"*.INI", "*.qm"},
                               QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return found.isEmpty();
}

void installJapanese(const QString& folder) {
    const QDir translations(folder + "/translations");
    const QStringList files = translations.entryList({"*_ja.qm"}, QDir::Files, QDir::Unsorted);
    for (const QString& name : files)
        QFile::copy(translations.filePath(name), folder + "/" + name);
}

int launcherRun(const QString& folder, const ModalRun& modal, const EventLoop& loop) {
    registerResources();
    if (isFirstStart(folder)) {
        DlgSelLang language(nullptr, folder);
        if (modal(language) != QDialog::Accepted) return 0;
    }
    // The translators leave the application when they go out of scope.
    QTranslator translator;
    QTranslator qtTexts;
    velmora::installJapaneseTexts(translator, qtTexts, QStringLiteral("velmoralauncher_ja"),
                                  folder);
    VelmoraLauncher window(nullptr, {}, folder);
    window.show();
    return loop();
}

} // namespace launcher
