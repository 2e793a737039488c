/*
 * Turns the attribute texts of a model-file record into numbers, texts and lists, and notes beside
 * them which attributes were looked at and which one was refused. Single values are unescaped
 * before they are converted, while list values are split in their raw form first. A reader that
 * fails ends in refuse, which stores the index and the reason and returns false, so it can stand
 * behind an "||". The escaping functions for the writer and their inverse for the reader are kept
 * together here, since a change to one needs the same change in the other.
 */
#include "design/files/pmc_attributes.h"

#include <cmath>

// The items are filled in even when the answer is false, so a caller can still report on them. For
// "2;a b c d" the count 2 divides 4 items and passes, but fails when exact is set.
bool splitListValue(const QString& value, bool exact, QStringList& items) {
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    // The semicolon of an escape ("&amp;") is no count: a count stands before any "&".
    const qsizetype ampersand = value.indexOf(QLatin1Char('&'));
    if (semicolon < 0 || (ampersand >= 0 && ampersand < semicolon)) {
        // Empty parts are kept here, so "3,,5" gives three items and an empty value gives one
        // empty item.
        items = value.simplified().split(QLatin1Char(','));
        return true;
    }
    bool ok = false;
    const int count = value.left(semicolon).trimmed().toInt(&ok);
    items = value.mid(semicolon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!ok) return false;
    if (exact) return count == items.size();
    // A count of 0 or below names no group size: only an empty list fits it.
    if (count <= 0) return items.isEmpty();
    // The count is positive from here on, so the remainder is defined.
    return items.size() % count == 0;
}

QString quotedPrefix(const QString& text) {
    constexpr qsizetype kShown = 40;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("...");
}

// Works in a single pass, so the "&" of an escape just written is not escaped again.
QString escapedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return out;
}

// Uncounted, "a b, c" keeps both blanks and changes only the comma; two blanks side by side, or
// one at either end, are written as codes.
QString escapedListItem(const QString& item, bool counted) {
    QString out;
    out.reserve(item.size());
    const qsizetype n = item.size();
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = item.at(k);
        const bool blank = c.isSpace();
        // A lone blank inside an item reads back as it is.
        const bool lone = !counted && c == QLatin1Char(' ') && k > 0 && k < n - 1 &&
                          !item.at(k - 1).isSpace() && !item.at(k + 1).isSpace();
        if (c == QLatin1Char(','))
            out += QLatin1String("&#44;");
        else if (c == QLatin1Char(';'))
            out += QLatin1String("&#59;");
        else if (blank && !lone)
            out += QStringLiteral("&#%1;").arg(c.unicode());
        else
            out += escapedText(QString(c));
    }
    return out;
}

QString unescapedText(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (c == QLatin1Char('&')) {
            const qsizetype end = text.indexOf(QLatin1Char(';'), k + 1);
            // Without a closing semicolon the entity is empty, matches no case below, and the "&"
            // is copied as it stands.
            const QStringView entity = QStringView(text).mid(k + 1, end < 0 ? 0 : end - k - 1);
            if (end > k && entity == QLatin1String("amp")) {
                out += QLatin1Char('&');
                // The loop's own increment then steps past the semicolon. Resolved characters are
                // not scanned again.
                k = end;
                continue;
            }
            if (end > k && entity == QLatin1String("quot")) {
                out += QLatin1Char('"');
                k = end;
                continue;
            }
            // Allows "#" and up to five digits, enough for one UTF-16 unit; code 0 and codes from
            // 65536 on stay as text.
            if (end > k && entity.size() >= 2 && entity.size() <= 6 &&
                entity.at(0) == QLatin1Char('#')) {
                bool ok = false;
                const uint code = entity.mid(1).toUInt(&ok, 10);
                if (ok && code > 0 && code < 0x10000) {
                    out += QChar(char16_t(code));
                    k = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

namespace {

// A decimal number as the C locale writes one: sign, digits with a point, an exponent.
bool numberShaped(const QString& text) {
    qsizetype k = 0;
    const qsizetype n = text.size();
    if (k < n && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-'))) ++k;
    qsizetype digits = 0;
    while (k < n && text[k].isDigit()) ++k, ++digits;
    if (k < n && text[k] == QLatin1Char('.')) ++k;
    while (k < n && text[k].isDigit()) ++k, ++digits;
    // Digits before and after the point count together, so "5." and ".5" pass and a lone point
    // does not.
    if (digits == 0) return false;
    if (k < n && (text[k] == QLatin1Char('e') || text[k] == QLatin1Char('E'))) {
        ++k;
        if (k < n && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-'))) ++k;
        qsizetype exponent = 0;
        while (k < n && text[k].isDigit()) ++k, ++exponent;
        if (exponent == 0) return false;
    }
    return k == n;
}

// The number of the text, or the reason it is none a model file holds (empty reason: a number).
double readNumber(const QString& text, QString& reason) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    reason.clear();
    if (ok && std::isfinite(value)) return value;
    reason = ok                           ? PMCdataAttributes::tr("is not a finite number")
             : numberShaped(text.trimmed()) ? PMCdataAttributes::tr("is out of range")
                                            : PMCdataAttributes::tr("is not a number");
    return 0.0;
}

} // namespace

QString numberProblem(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (ok) return std::isfinite(value) ? QString() : PMCdataAttributes::tr("is not a finite number");
    // Unlike readNumber, this gives no reason for a text that is not shaped as a number, because
    // checkFields goes on to try it as a formula.
    return numberShaped(trimmed) ? PMCdataAttributes::tr("is out of range") : QString();
}

// Looking at a value marks it as taken. An index out of range gives an empty text.
QString PMCdataAttributes::value(int i) const {
    take(i);
    return unescapedText(m_items.value(i).second);
}

// Both lists grow together, so an index means the same attribute in each.
void PMCdataAttributes::append(const QString& name, const QString& value) {
    m_items.append({name, value});
    m_taken.append(false);
}

void PMCdataAttributes::take(int i) const {
    if (i >= 0 && i < int(m_taken.size())) m_taken[i] = true;
}

// A later refusal replaces an earlier one.
bool PMCdataAttributes::refuse(int i, const QString& reason) const {
    m_refused = i;
    m_refusal = reason;
    return false;
}

bool PMCdataAttributes::toInt(int i, int& out) const {
    bool ok = false;
    out = value(i).toInt(&ok, 10);
    return ok || refuse(i, tr("is not an integer"));
}

bool PMCdataAttributes::toDouble(int i, double& out) const {
    QString reason;
    out = readNumber(value(i), reason);
    return reason.isEmpty() || refuse(i, reason);
}

bool PMCdataAttributes::text(int i, QString& out) const {
    out = value(i);
    return true;
}

bool PMCdataAttributes::intList(int i, QList<int>& out) const {
    take(i);
    // An empty value is refused and leaves a single 0 behind, whereas "0;" is a valid list of no
    // items.
    if (m_items.value(i).second.trimmed().isEmpty()) {
        out = {0};
        return refuse(i, tr("is empty"));
    }
    QStringList items;
    const bool counted = splitListValue(m_items.value(i).second, true, items);
    out.clear();
    QString problem;
    // Goes on after a bad item so that the output keeps one entry per item: "3;4 x 9" gives 4, 0,
    // 9 and the message names item 2. A bad item is reported before a wrong count.
    for (qsizetype k = 0; k < items.size(); ++k) {
        bool ok = false;
        const int number = items[k].trimmed().toInt(&ok, 10);
        out.append(ok ? number : 0);
        if (problem.isEmpty() && !ok)
            problem = tr("has an item %1 (%2) that is not an integer")
                          .arg(k + 1)
                          .arg(quotedPrefix(items[k].trimmed()));
    }
    if (!problem.isEmpty()) return refuse(i, problem);
    return counted || refuse(i, tr("does not hold as many items as its count says"));
}

bool PMCdataAttributes::realList(int i, QList<double>& out) const {
    take(i);
    if (m_items.value(i).second.trimmed().isEmpty()) {
        out = {0.0};
        return refuse(i, tr("is empty"));
    }
    QStringList items;
    const bool counted = splitListValue(m_items.value(i).second, true, items);
    out.clear();
    QString problem;
    for (qsizetype k = 0; k < items.size(); ++k) {
        QString reason;
        out.append(readNumber(items[k], reason));
        if (problem.isEmpty() && !reason.isEmpty())
            problem = tr("has an item %1 (%2) that %3")
                          .arg(k + 1)
                          .arg(quotedPrefix(items[k].trimmed()), reason);
    }
    if (!problem.isEmpty()) return refuse(i, problem);
    return counted || refuse(i, tr("does not hold as many items as its count says"));
}

bool PMCdataAttributes::textList(int i, QStringList& out) const {
    take(i);
    // Split first: an escaped comma or semicolon belongs to its item.
    const bool valid = splitListValue(m_items.value(i).second, false, out);
    for (QString& item : out)
        item = unescapedText(item);
    return valid || refuse(i, tr("does not hold a multiple of its count of items"));
}

// Looks at names only and does not mark the attribute as taken.
int PMCdataAttributes::indexOf(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (m_items[i].first == name) return i;
    return -1;
}
