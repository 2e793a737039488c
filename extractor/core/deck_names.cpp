#include "extractor/core/deck_names.h"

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

} // namespace dravik
