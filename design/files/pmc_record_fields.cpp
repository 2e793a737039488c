/*
 * Reads single attributes of an element record into plain values or straight into an ElemBase. The
 * leaf readers parse the value, check its range or item count and hand a misfit to refuse, whose
 * result becomes their own. identityField and placementField build on them and give two separate
 * answers: the return value says whether the field name was theirs, ok whether the value read.
 */
#include "design/files/pmc_record_fields.h"

#include "design/model/elem_base.h"

#include <QStringList>

namespace record_fields {

bool is(const QString& name, const char* a, const char* b, const char* c) {
    return name == QLatin1String(a) || (b && name == QLatin1String(b)) ||
           (c && name == QLatin1String(c));
}

namespace {

// The evaluated numbers the writer puts beside the texts ("mposis" beside "pposis") hold numbers
// only, though a reader takes them as the texts they stand for.
bool evaluatedNumbers(const PMCdataAttributes& a, int i) {
    // A name such as "pposis" passes without a look at its value. For "mposis" the numbers are
    // parsed once and dropped, purely to test that they are numbers.
    return !a.name(i).startsWith(QLatin1Char('m')) || ignoredNumbers(a, i);
}

} // namespace

bool textsInto(ElemBase& e, const PMCdataAttributes& a, int i, std::initializer_list<int> params) {
    QStringList items;
    if (!evaluatedNumbers(a, i) || !a.textList(i, items)) return false;
    // The count is checked before the first setParamText, so a list of the wrong length leaves the
    // element's parameters as they were.
    if (items.size() != static_cast<qsizetype>(params.size()))
        return a.refuse(i, PMCdataAttributes::tr("is not a list of %1 values").arg(params.size()));
    int k = 0;
    for (int param : params)
        e.setParamText(param, items[k++], true);
    return true;
}

bool textInto(ElemBase& e, const PMCdataAttributes& a, int i, int param) {
    if (!evaluatedNumbers(a, i)) return false;
    e.setParamText(param, a.value(i), true);
    return true;
}

bool vec3(const PMCdataAttributes& a, int i, Vec3& out) {
    QList<double> p;
    if (!numbers(a, i, p, 3)) return false;
    out = Vec3(p[0], p[1], p[2]);
    return true;
}

bool flag(const PMCdataAttributes& a, int i, bool& out) {
    int value = 0;
    if (!a.toInt(i, value)) return false;
    // A value of 0, 2 or -1 reads without error and gives false.
    out = value == 1;
    return true;
}

bool nonNegativeInt(const PMCdataAttributes& a, int i, int& out) {
    if (!a.toInt(i, out)) return false;
    // out already holds the negative number when it is refused, so callers must test the result
    // before using it.
    return out >= 0 || a.refuse(i, PMCdataAttributes::tr("is below 0"));
}

bool integers(const PMCdataAttributes& a, int i, QList<int>& out, int count) {
    if (!a.intList(i, out)) return false;
    return out.size() == count ||
           a.refuse(i, PMCdataAttributes::tr("is not a list of %1 integers").arg(count));
}

bool numbers(const PMCdataAttributes& a, int i, QList<double>& out, int count) {
    if (!a.realList(i, out)) return false;
    return out.size() == count ||
           a.refuse(i, PMCdataAttributes::tr("is not a list of %1 numbers").arg(count));
}

bool ignoredNumbers(const PMCdataAttributes& a, int i) {
    QList<double> ignored;
    return a.realList(i, ignored);
}

bool identityField(ElemBase& e, int& id, const QString& n, const PMCdataAttributes& a, int i,
                   bool layered, bool& ok) {
    if (is(n, "id")) {
        // The number goes directly into id, even a refused one; the layer below passes through a
        // local and reaches the element only after it read.
        ok = nonNegativeInt(a, i, id);
    } else if (is(n, "name")) {
        // ok is not written here, so the caller must bring it in as true.
        e.setName(a.value(i));
    } else if (layered && is(n, "layerid")) {
        int layer = -1;
        ok = nonNegativeInt(a, i, layer);
        if (ok) e.setLayerId(0, layer);
    } else {
        // With layered false, "layerid" also ends here and counts as an unknown field.
        return false;
    }
    return true;
}

bool placementField(ElemBase& e, const QString& n, const PMCdataAttributes& a, int i, bool& ok) {
    Vec3 v;
    if (is(n, "mcent")) {
        ok = vec3(a, i, v);
        if (ok) e.setPosition(v);
    } else if (is(n, "msize")) {
        ok = vec3(a, i, v);
        if (ok) e.setSize(v);
    } else if (is(n, "mrot")) {
        ok = vec3(a, i, v);
        if (ok) e.setRotation(v);
    } else {
        return false;
    }
    return true;
}

} // namespace record_fields
