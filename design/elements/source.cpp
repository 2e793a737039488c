/*
 * Holds a waveform type and its values and turns them into the source part of a netlist card. The
 * type code selects a descriptor table, and the values live in the base class's parameter list,
 * which loadDefaults rebuilds whenever the type changes. Defaults are kept per type in lists
 * shared by all sources; rememberDefaults overwrites them, and sources created or switched later
 * start from them. waveformText reads the parameters by position, so table order, default lists
 * and card syntax have to agree.
 */
#include "design/elements/source.h"

#include "design/elements/element_support.h"
#include "design/model/netlist_value.h"
#include "design/model/variant_compat.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr ParamDescriptor kDcRows[] = {
    {"DC", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "DC value")},
};
// The offset comes first because waveformText prints row 0 ahead of the AC keyword and rows 1 and
// 2 after it.
constexpr ParamDescriptor kAcRows[] = {
    {"DC", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "offset")},
    {"ACMAG", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "amplitude")},
    {"ACPHASE", UNIT_DEGREE, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "phase")},
};
constexpr ParamDescriptor kSinRows[] = {
    {"SIN,V0", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "offset")},
    {"SIN,VA", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "amplitude")},
    {"SIN,FREQ", UNIT_HZ, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "frequency")},
    {"SIN,TD", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "delay time")},
    {"SIN,THETA", UNIT_PER_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "damping factor")},
};
// As with SIN, SFFM and EXP, the rows stand in the order in which waveformText prints them between
// the parentheses; moving a row changes the meaning of the card.
constexpr ParamDescriptor kPulseRows[] = {
    {"PULSE,V1", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "initial value")},
    {"PULSE,V2", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "pulsed value")},
    {"PULSE,TD", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "delay time")},
    {"PULSE,TR", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "rise time")},
    {"PULSE,TF", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "fall time")},
    {"PULSE,PW", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "pulse width")},
    {"PULSE,PER", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "period")},
};
constexpr ParamDescriptor kPwlRows[] = {
    {"", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "time1 value1 time2 value2...")},
};
constexpr ParamDescriptor kSffmRows[] = {
    {"SFFM,V0", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "offset")},
    {"SFFM,VA", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "amplitude")},
    {"SFFM,FC", UNIT_HZ, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "carrier frequency")},
    {"SFFM,MDI", UNIT_NONE_DASH, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "modulation index")},
    {"SFFM,FS", UNIT_HZ, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "signal frequency")},
};
constexpr ParamDescriptor kExpRows[] = {
    {"EXP,V1", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "initial value")},
    {"EXP,V2", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "pulsed value")},
    {"EXP,TD1", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "rise delay time")},
    {"EXP,TAU1", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "rise time constant")},
    {"EXP,TD2", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "fall delay time")},
    {"EXP,TAU2", UNIT_S, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "fall time constant")},
};
constexpr ParamDescriptor kFormulaRows[] = {
    {"", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("Source", "expression")},
};

// Indexed by SourceType, as are kNames, kLabels and the lists in rememberedDefaults(). A new type
// needs an entry at the same position in each of them; index 3, for example, is PULSE throughout.
constexpr ParamTable kTables[Source::kTypeCount] = {
    paramTable(kDcRows, "Source"),  paramTable(kAcRows, "Source"),
    paramTable(kSinRows, "Source"), paramTable(kPulseRows, "Source"),
    paramTable(kPwlRows, "Source"), paramTable(kSffmRows, "Source"),
    paramTable(kExpRows, "Source"), paramTable(kFormulaRows, "Source"),
};

constexpr const char* kNames[Source::kTypeCount] = {"DC",  "AC",   "SIN", "PULSE",
                                                    "PWL", "SFFM", "EXP", "FORMULA"};
constexpr const char* kLabels[Source::kTypeCount] = {
    QT_TRANSLATE_NOOP("Source", "DC"),
    QT_TRANSLATE_NOOP("Source", "AC"),
    QT_TRANSLATE_NOOP("Source", "Sinusoidal"),
    QT_TRANSLATE_NOOP("Source", "Pulse"),
    QT_TRANSLATE_NOOP("Source", "Piece-Wise Linear"),
    QT_TRANSLATE_NOOP("Source", "Single-Frequency FM"),
    QT_TRANSLATE_NOOP("Source", "Exponential"),
    QT_TRANSLATE_NOOP("Source", "Equation"),
};

bool validType(int type) {
    return type >= 0 && type < Source::kTypeCount;
}

// PWL and FORMULA take one free text and remember nothing.
bool remembersDefaults(int type) {
    return validType(type) && type != Source::PWL && type != Source::FORMULA;
}

// One list per type, living as long as the program. Each non-empty list must be as long as its
// table: paramCount() comes from the table, while loadDefaults appends only what the list holds.
// Initially they are zeros, except for the AC amplitude of 1.
QList<QVariant>* rememberedDefaults() {
    static QList<QVariant> lists[Source::kTypeCount] = {
        {0.0},
        {0.0, 1.0, 0.0},
        {0.0, 0.0, 0.0, 0.0, 0.0},
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {},
        {0.0, 0.0, 0.0, 0.0, 0.0},
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {},
    };
    return lists;
}

} // namespace

// The type argument is the element type for the base class, not a waveform; the waveform is DC
// from the member's initialiser by the time the defaults are loaded.
Source::Source(int type, int documentId, int id, int mechanicalCount, int electricalCount)
    : ElemBase(type, documentId, id, mechanicalCount, electricalCount, 0, 0) {
    loadDefaults();
}

// The type is copied directly, because setSourceType would load defaults over the values just
// assigned.
Source& Source::operator=(const Source& other) {
    ElemBase::operator=(other);
    m_sourceType = other.m_sourceType;
    return *this;
}

// The cast is unchecked, here and in equals(): the caller must pass a Source.
void Source::assignFrom(const ElemBase& source) {
    *this = static_cast<const Source&>(source);
}

// The type has to be compared too: SIN and SFFM both hold five values, so equal numbers alone
// would not tell them apart.
bool Source::sourceEquals(const Source& other, int compareSelection) const {
    return m_sourceType == other.m_sourceType && baseEquals(other, compareSelection);
}

bool Source::equals(const ElemBase& other, int compareSelection) const {
    return sourceEquals(static_cast<const Source&>(other), compareSelection);
}

// The values of the old type are dropped, so going from SIN to PULSE and back ends with the
// remembered SIN defaults. A code out of range is stored as well; the source then has no
// parameters and an empty waveform text.
void Source::setSourceType(int type) {
    if (type == m_sourceType) return;
    m_sourceType = type;
    loadDefaults();
}

void Source::loadDefaults() {
    clearParams();
    if (!validType(m_sourceType)) return;
    if (!remembersDefaults(m_sourceType)) {
        // PWL and FORMULA have a parameter count of 1, so an empty value is added to give param(0)
        // an entry before any text is entered.
        appendParam(QVariant());
        return;
    }
    for (const QVariant& value : rememberedDefaults()[m_sourceType])
        appendParam(value);
}

QString Source::typeName(int type) {
    return validType(type) ? QString::fromLatin1(kNames[type]) : QString();
}

// kLabels holds the untranslated texts; translating at each call lets the label follow the
// translator installed at that moment.
QString Source::typeLabel(int type) {
    return validType(type) ? QCoreApplication::translate("Source", kLabels[type]) : QString();
}

int Source::typeParamCount(int type) {
    return validType(type) ? kTables[type].count : 0;
}

// Changes only the list of the source's own type. Existing sources keep their values, since
// loadDefaults appended them to their own parameter lists.
void Source::rememberDefaults(const Source& source) {
    const int type = source.m_sourceType;
    if (!remembersDefaults(type)) return;
    QList<QVariant>& list = rememberedDefaults()[type];
    for (int i = 0; i < list.size() && i < source.paramCount(); ++i)
        list[i] = source.param(i);
}

const QString& Source::multipleValuesText() {
    static const QString text = QStringLiteral("***");
    return text;
}

const QString& Source::defaultValueText() {
    static const QString text = QStringLiteral("(default)");
    return text;
}

// The count follows from the type, not from the stored list; loadDefaults keeps the two in step.
int Source::paramCount() const {
    return typeParamCount(m_sourceType);
}

QString Source::paramKey(int i) const {
    return validType(m_sourceType) ? kTables[m_sourceType].key(i) : QString();
}

QString Source::paramLabel(int i) const {
    return validType(m_sourceType) ? kTables[m_sourceType].label(i) : QString();
}

int Source::paramUnit(int i) const {
    return validType(m_sourceType) ? kTables[m_sourceType].unit(i) : 0;
}

// PWL and FORMULA offer no outputs, as their single row is free text rather than a quantity.
// remembersDefaults also rejects invalid types, so here and in the two methods below it guards the
// table index.
int Source::outputCount() const {
    return remembersDefaults(m_sourceType) ? kTables[m_sourceType].outputRows() : 0;
}

QString Source::outputExpression(int k) const {
    if (!remembersDefaults(m_sourceType)) return QString();
    const int row = kTables[m_sourceType].outputRow(k);
    return row < 0 ? QString() : outputText(name(), paramKey(row));
}

QString Source::outputLabel(int k) const {
    if (!remembersDefaults(m_sourceType)) return QString();
    const int row = kTables[m_sourceType].outputRow(k);
    return row < 0 ? QString() : paramLabel(row);
}

void Source::formulaFields(QList<FormulaField>& fields) const {
    if (m_sourceType == PWL || m_sourceType == FORMULA) return;
    ElemBase::formulaFields(fields);
}

// Accepts any values; clearing the message keeps a text from an earlier check from being shown.
bool Source::validate(QString& message) const {
    message.clear();
    return true;
}

// Every result starts with a blank so that it can be appended to the card as it is; an unknown
// type gives a null string.
QString Source::waveformText() const {
    // Each value as the simulator must read it: numbers plain, formulas in braces.
    auto p = [this](int i) {
        return netlistValueText(param(i), paramUnit(i), kRealValue, true);
    };
    // The simulator takes formulas in a waveform's list only when commas part its items.
    auto list = [&](int count) {
        // A single formula switches the separator for the whole list, so it is chosen after all
        // items are built. Values 0, 1, 1000, 0, 0 give "0 1 1000 0 0"; with {amp} as the second
        // they give "0,{amp},1000,0,0".
        QStringList items;
        bool formula = false;
        for (int i = 0; i < count; ++i) {
            items.append(p(i));
            formula = formula || items.last().startsWith(QLatin1Char('{'));
        }
        return items.join(formula ? QStringLiteral(",") : QStringLiteral(" "));
    };
    // The counts passed to list() repeat the row counts of the tables: 5 for SIN and SFFM, 7 for
    // PULSE and 6 for EXP. A row added to a table reaches the card only if its count is raised
    // here too.
    switch (m_sourceType) {
    case DC:
        return QStringLiteral(" DC %1").arg(p(0));
    case AC:
        return QStringLiteral(" %1 AC %2 %3").arg(p(0), p(1), p(2));
    case SIN:
        return QStringLiteral(" SIN(%1)").arg(list(5));
    case PULSE:
        return QStringLiteral(" PULSE(%1)").arg(list(7));
    case PWL:
        // The free text bypasses p(), so no braces or number formatting are added; only blanks at
        // its ends are removed. FORMULA does the same.
        return QStringLiteral(" PWL(%1)").arg(variantText(param(0)).trimmed());
    case SFFM:
        return QStringLiteral(" SFFM(%1)").arg(list(5));
    case EXP:
        return QStringLiteral(" EXP(%1)").arg(list(6));
    case FORMULA:
        return QStringLiteral(" F=%1").arg(variantText(param(0)).trimmed());
    default:
        return QString();
    }
}
