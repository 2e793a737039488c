#include "extractor/core/deck_names.h"

#include <QCoreApplication>

namespace dravik {

namespace {

bool isLetter(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c.unicode() >= 0x80;
}

} // namespace

bool isDeckName(const QString& name) {
    if (name.isEmpty() || name.size() > maxDeckNameLength || !isLetter(name[0])) return false;
    for (QChar c : name)
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return name.compare("anchor", Qt::CaseInsensitive) != 0;
}

QString projectNameRule() {
    return QCoreApplication::translate(
               "Mprj", "The project's name must begin with a letter and hold only letters, digits "
                       "and \"_\", at most %1 characters, and not be anchor: it names the "
                       "macromodel.")
        .arg(maxDeckNameLength);
}

} // namespace dravik
