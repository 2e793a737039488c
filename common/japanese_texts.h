// The Japanese texts of a program of the suite: its own translation file from its program folder
// and, with it, Qt's own texts (standard dialog buttons, file dialogs) from Qt's translations.
#pragma once

#include <QString>

class QTranslator;

namespace velmora {

// Removes both translators from the application, then loads "<fileName>.qm" from the folder into
// own and installs it; only when it loaded, also loads Qt's "qtbase_ja" from Qt's translations
// folder into qt and installs that (left out when Qt's file is not there). True when the
// program's own file loaded; otherwise every text stays English.
bool installJapaneseTexts(QTranslator& own, QTranslator& qt, const QString& fileName,
                          const QString& folder);

} // namespace velmora
