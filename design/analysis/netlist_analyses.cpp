/*
 * Reads a netlist's text to tell what it asks the simulator to run and which parameters have no
 * effect on the result. scanNetlist looks at the first word of each line to count analyses and
 * sweeps, then matches the swept names with the .param cards. unusedParameters collects the names
 * in the formulas of element and model cards and follows them through the .param formulas until
 * nothing new turns up. Both get their cards from deckCards, and names are compared in lower case
 * throughout.
 */
#include "design/analysis/netlist_analyses.h"

#include "design/model/gvar_manager.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// The lines of the deck after its title, each with its "+" continuations joined; comments and
// empty lines left out.
QStringList deckCards(const QString& text) {
    QStringList cards;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Starting at 1 passes over the title. Comments are skipped before continuations are looked
    // at, so "R1 1 0", "* note", "+ {rval}" still becomes one card. A "+" line with no card before
    // it is kept as a card of its own.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('*'))) continue;
        if (line.startsWith(QLatin1Char('+')) && !cards.isEmpty())
            cards.last() += QLatin1Char(' ') + line.mid(1);
        else
            cards.append(line);
    }
    return cards;
}

// The names a formula text refers to, lower-cased: words that begin with a letter or "$" as the
// simulator reads them (numbers with their suffixes are passed over; function names come along
// and do no harm).
void addNames(const QString& text, QSet<QString>& names) {
    static const QString ends = QStringLiteral(" \t+-*/%)(,{}=^");
    // Each round moves on by at least one character. "2k*Rload+1e-3" yields only "rload": "2k" and
    // "1e-3" are passed over whole, so the suffix "k" and the exponent are not taken for names.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        qsizetype end = i + 1;
        if (c.isLetter() || c == u'$') {
            while (end < text.size() && !ends.contains(text.at(end)))
                ++end;
            names.insert(text.mid(i, end - i).toLower());
        } else if (c.isDigit() || c == u'.') {
            while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == u'.' ||
                                         ((text.at(end) == u'+' || text.at(end) == u'-') &&
                                          text.at(end - 1).toLower() == u'e')))
                ++end;
        }
        i = end;
    }
}

// The formulas in braces of a card.
void addBracedNames(const QString& card, QSet<QString>& names) {
    for (qsizetype open = card.indexOf(u'{'); open >= 0; open = card.indexOf(u'{', open + 1)) {
        const qsizetype close = card.indexOf(u'}', open);
        // An opening brace without a closing one ends the search; the names found before it stay.
        if (close < 0) break;
        addNames(card.mid(open + 1, close - open - 1), names);
    }
}

QString keywordOf(const QString& card) {
    return card.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toLower();
}

// The ".param name=value" assignments of the deck.
QList<QPair<QString, QString>> paramAssignments(const QStringList& cards) {
    QList<QPair<QString, QString>> assignments;
    for (const QString& card : cards) {
        if (keywordOf(card) != QLatin1String(".param")) continue;
        const QString body = card.mid(card.indexOf(QLatin1Char(' ')) + 1);
        const qsizetype equal = body.indexOf(QLatin1Char('='));
        // A card without "=" or with nothing before it assigns nothing.
        if (equal <= 0) continue;
        // The formula keeps its braces, which addNames treats as separators: ".param rval={2*k}"
        // gives "rval" and "{2*k}".
        assignments.append({body.left(equal).trimmed(), body.mid(equal + 1)});
    }
    return assignments;
}

} // namespace

NetlistAnalyses scanNetlist(const QString& text) {
    static const QStringList analysisCards{".ac",  ".dc",    ".tran",  ".op",  ".tf",
                                           ".pz",  ".noise", ".disto", ".sens"};
    NetlistAnalyses found;
    QStringList swept;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const QString& card = words.first();
        if (card == QLatin1String(".st")) {
            ++found.sweeps;
            // The third word is taken as the swept name; a shorter .st line still counts as a
            // sweep but names nothing.
            if (words.size() > 2) swept.append(words.at(2));
        }
        if (!analysisCards.contains(card)) continue;
        ++found.analyses;
        // The stop time is the third word, as "10u" in ".tran 1n 10u". The field stays 0 until a
        // positive number is read, and later .tran lines do not change it.
        if (card == QLatin1String(".tran") && found.transientStop == 0 && words.size() > 2) {
            double stop = 0;
            if (GVarManager::instance()->toNumber(words.at(2), &stop) && stop > 0)
                found.transientStop = stop;
        }
    }
    // The match waits until all lines are read, since a .st line may stand before or after the
    // .param line it refers to. The names are reported as the .param line spells them.
    for (const auto& assignment : paramAssignments(deckCards(text)))
        if (swept.contains(assignment.first.toLower()))
            found.sweptParameters.append(assignment.first);
    return found;
}

QStringList unusedParameters(const QString& text, const QStringList& names) {
    const QStringList cards = deckCards(text);
    QSet<QString> used;
    for (const QString& card : cards) {
        // Other cards that begin with a dot, such as .param and .st, do not make a parameter used
        // by themselves.
        const QString keyword = keywordOf(card);
        // Element and model cards are what the simulator computes with.
        if (!keyword.startsWith(QLatin1Char('.')) || keyword == QLatin1String(".model"))
            addBracedNames(card, used);
    }
    // A parameter that a used one names is used too.
    const auto assignments = paramAssignments(cards);
    // Passes repeat until the set stops growing, so the order of the .param cards does not matter;
    // -1 forces the first pass. With "R1 1 0 {a}", "a={2*b}", "b=3" and "c={a}", the set starts as
    // {a}, gains b in the first pass and stays the same in the second. c is unused although it
    // names a.
    for (qsizetype before = -1; before != used.size();) {
        before = used.size();
        for (const auto& assignment : assignments)
            if (used.contains(assignment.first.toLower())) addNames(assignment.second, used);
    }
    QStringList unused;
    for (const QString& name : names)
        if (!used.contains(name.toLower())) unused.append(name);
    return unused;
}

QString unusedParametersMessage(const QStringList& names) {
    QStringList lines;
    for (const QString& name : names)
        lines.append(QCoreApplication::translate("NetlistAnalyses",
                                                 "%1 is used by no element of the netlist")
                         .arg(name));
    return lines.join(QLatin1Char('\n'));
}
