/*
 * Decides by tests on the text alone whether a name can be used in a macromodel. The terminal test
 * adds one exclusion to the deck-name test, and the conductor fault turns a refusal into a
 * message.
 */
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

bool isTerminalName(const QString& name) {
    const QString folded = name.toLower();
    // The length is tested first, so that the second and third characters exist when read. MQ1
    // folds to mq1 and is internal; mq is too short and mqx has no digit third, so neither is.
    const bool internal = folded.size() > 2 && folded.startsWith('m') &&
                          QStringLiteral("qwdcprg").contains(folded[1]) && folded[2].isDigit();
    return isDeckName(name) && !internal;
}

QString conductorNameFault(const QString& name) {
    // This must come first: U+FFFD lies beyond ASCII, so isLetter would accept it and the name
    // would pass as a terminal.
    if (name.contains(QChar::ReplacementCharacter)) return "the conductor name is not UTF-8 text";
    // Case counts here: Q is an ordinary terminal name.
    if (name == "q") return "the conductor name q marks a modal coordinate in the CAP file";
    if (isTerminalName(name)) return QString();
    return QString("the conductor name \"%1\" cannot name a terminal of the macromodel: it must "
                   "begin with a letter and hold only letters, digits and \"_\", at most %2 "
                   "characters, and not be anchor or a name such as mq1, mw1 or mc1 that the "
                   "macromodel uses inside")
        .arg(name.left(40) + (name.size() > 40 ? "..." : ""))
        .arg(maxDeckNameLength);
}

QString projectNameRule() {
    return QCoreApplication::translate(
               "Mprj", "The project's name must begin with a letter and hold only letters, digits "
                       "and \"_\", at most %1 characters, and not be anchor: it names the "
                       "macromodel.")
        .arg(maxDeckNameLength);
}

} // namespace dravik
