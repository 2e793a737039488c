#include "extractor/gui/dravik_startup.h"

#include "common/japanese_texts.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>

// The icons are compiled into the static library of the windows, whose resource table only a
// reference from the program brings in.
static void registerResources() {
    Q_INIT_RESOURCE(dravik);
}

namespace dravik {

namespace {

// The classes live in namespace dravik, so their tr() asks for "dravik::Dravik_GUI"; their
// texts are kept under the bare class names the forms and helpers use ("Dravik_GUI").
class BareContextTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        constexpr char prefix[] = "dravik::";
        if (context && std::strncmp(context, prefix, sizeof prefix - 1) == 0)
            context += sizeof prefix - 1;
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

} // namespace

std::unique_ptr<Dravik_GUI> startDravik(const QString& programFolder) {
    registerResources();
    const QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    static BareContextTranslator translator;
    static QTranslator qtTexts;
    velmora::installJapaneseTexts(translator, qtTexts, QStringLiteral("dravik_gui_ja"), folder);
    return std::make_unique<Dravik_GUI>(nullptr, Qt::WindowFlags(), folder);
}

} // namespace dravik
