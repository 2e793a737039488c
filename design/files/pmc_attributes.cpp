#include "design/files/pmc_attributes.h"

bool splitListValue(const QString& value, bool exact, QStringList& items) {
    const qsizetype semicolon = value.indexOf(QLatin1Char(';'));
    if (semicolon < 0) {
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
    bool valid = splitListValue(value(i), true, items);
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
    bool valid = splitListValue(value(i), true, items);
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
    return splitListValue(value(i), false, out);
}

int PMCdataAttributes::indexOf(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (m_items[i].first == name) return i;
    return -1;
}
