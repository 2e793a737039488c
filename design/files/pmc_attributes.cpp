#include "design/files/pmc_attributes.h"

bool splitListValue(const QString& value, bool exact, QStringList& items) {
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    // The semicolon of an escape ("&amp;") is no count: a count stands before any "&".
    const qsizetype ampersand = value.indexOf(QLatin1Char('&'));
    if (semicolon < 0 || (ampersand >= 0 && ampersand < semicolon)) {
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
    return items.size() % count == 0;
}

QString quotedPrefix(const QString& text) {
    constexpr qsizetype kShown = 40;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("...");
}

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
            const QStringView entity = QStringView(text).mid(k + 1, end < 0 ? 0 : end - k - 1);
            if (end > k && entity == QLatin1String("amp")) {
                out += QLatin1Char('&');
                k = end;
                continue;
            }
            if (end > k && entity == QLatin1String("quot")) {
                out += QLatin1Char('"');
                k = end;
                continue;
            }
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

bool PMCdataAttributes::toInt(int i, int& out) const {
    bool ok = false;
    out = value(i).toInt(&ok, 10);
    return ok;
}

bool PMCdataAttributes::toDouble(int i, double& out) const {
    bool ok = false;
    out = value(i).toDouble(&ok);
    return ok;
}

bool PMCdataAttributes::text(int i, QString& out) const {
    out = value(i);
    return true;
}

bool PMCdataAttributes::intList(int i, QList<int>& out) const {
    QStringList items;
    bool valid = splitListValue(m_items.value(i).second, true, items);
    out.clear();
    for (const QString& item : items) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok, 10);
        out.append(ok ? number : 0);
        valid = valid && ok;
    }
    return valid;
}

bool PMCdataAttributes::realList(int i, QList<double>& out) const {
    QStringList items;
    bool valid = splitListValue(m_items.value(i).second, true, items);
    out.clear();
    for (const QString& item : items) {
        bool ok = false;
        const double number = item.trimmed().toDouble(&ok);
        out.append(ok ? number : 0.0);
        valid = valid && ok;
    }
    return valid;
}

bool PMCdataAttributes::textList(int i, QStringList& out) const {
    // Split first: an escaped comma or semicolon belongs to its item.
    const bool valid = splitListValue(m_items.value(i).second, false, out);
    for (QString& item : out)
        item = unescapedText(item);
    return valid;
}

int PMCdataAttributes::indexOf(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (m_items[i].first == name) return i;
    return -1;
}
