#include "common/japanese_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmora {

bool installJapaneseTexts(QTranslator& own, QTranslator& qt, const QString& fileName,
                          const QString& folder) {
    QCoreApplication::removeTranslator(&own);
    QCoreApplication::removeTranslator(&qt);
    if (!own.load(fileName, folder)) return false;
    // Qt's texts only with the program's own, installed first so that the program's own
    // translation of a text wins where both have one.
    if (qt.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    QCoreApplication::installTranslator(&own);
    return true;
}

} // namespace velmora
