#include "extractor/gui/dravik_startup.h"

#include "common/japanese_texts.h"

#include <QCoreApplication>
#include <QTranslator>

// The icons are compiled into the static library of the windows, whose resource table only a
// reference from the program brings in.
static void registerResources() {
    Q_INIT_RESOURCE(dravik);
}

namespace dravik {

std::unique_ptr<Dravik_GUI> startDravik(const QString& programFolder) {
    registerResources();
    const QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    static QTranslator translator;
    static QTranslator qtTexts;
    velmora::installJapaneseTexts(translator, qtTexts, QStringLiteral("dravik_gui_ja"), folder);
    return std::make_unique<Dravik_GUI>(nullptr, Qt::WindowFlags(), folder);
}

} // namespace dravik
