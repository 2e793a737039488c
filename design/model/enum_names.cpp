/*
 * Maps the enumeration codes to keywords, display texts, axis indexes and bit flags through
 * constant tables. Each table is indexed by the code itself, so its rows must stay in the order of
 * the enumeration in the header. Every lookup by code passes through inTable() first, which gives
 * unknown codes the null, -1 or 0 answer; rawDataTypeOfName() goes the other way and searches the
 * names.
 */
#include "design/model/enum_names.h"

#include <QCoreApplication>

namespace {

constexpr const char* kSweepNames[] = {"DEC", "OCT", "LIN", "LIST"};
// The macro only marks the texts for extraction; translation happens at each lookup. Its context
// must equal the one passed to translate(), or the translation is not found.
constexpr const char* kSweepLabels[] = {
    QT_TRANSLATE_NOOP("SW_TYPE", "Decade"),
    QT_TRANSLATE_NOOP("SW_TYPE", "Octave"),
    QT_TRANSLATE_NOOP("SW_TYPE", "Linear"),
    QT_TRANSLATE_NOOP("SW_TYPE", "List"),
};

struct PlaneRow {
    const char* name;
    int normal, axis1, axis2;
};
// The last row gives MAX a name but no axes, so planeName(3) is "MAX" while the axis lookups
// return -1.
constexpr PlaneRow kPlanes[] = {
    {"XY", 2, 0, 1}, {"YZ", 0, 1, 2}, {"XZ", 1, 0, 2}, {"MAX", -1, -1, -1}};

constexpr const char* kGridLabels[] = {
    QT_TRANSLATE_NOOP("GRIDTYPE", "Points"),
    QT_TRANSLATE_NOOP("GRIDTYPE", "Lines"),
    QT_TRANSLATE_NOOP("GRIDTYPE", "Points and Lines"),
};

struct RawRow {
    const char* name;
    const char* label;
    const char* pattern;
};
constexpr RawRow kRawTypes[RawDataType::COUNT] = {
    {"X", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Displacement X"), "$$x"},
    {"Y", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Displacement Y"), "$$y"},
    {"Z", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Displacement Z"), "$$z"},
    {"PX", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Angular displacement X"), "$$px"},
    {"PY", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Angular displacement Y"), "$$py"},
    {"PZ", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Angular displacement Z"), "$$pz"},
    {"VX", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Velocity X"), "div$$x"},
    {"VY", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Velocity Y"), "div$$y"},
    {"VZ", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Velocity Z"), "div$$z"},
    {"VPX", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Angular velocity X"), "div$$px"},
    {"VPY", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Angular velocity Y"), "div$$py"},
    {"VPZ", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Angular velocity Z"), "div$$pz"},
    {"V", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Voltage"), ""},
    {"I", QT_TRANSLATE_NOOP("RAW_DATA_TYPE", "Current"), ""},
};

// The cast folds both bounds into one test: -1 becomes the largest unsigned value and fails it
// like any code from N on.
template <typename T, unsigned N> bool inTable(int code, const T (&)[N]) {
    return static_cast<unsigned>(code) < N;
}

} // namespace

QString sweepTypeName(int code) {
    return inTable(code, kSweepNames) ? QString::fromLatin1(kSweepNames[code]) : QString();
}

QString sweepTypeLabel(int code) {
    return inTable(code, kSweepLabels) ? QCoreApplication::translate("SW_TYPE", kSweepLabels[code])
                                       : QString();
}

QString planeName(int code) {
    return inTable(code, kPlanes) ? QString::fromLatin1(kPlanes[code].name) : QString();
}

int planeNormalAxis(int code) {
    return inTable(code, kPlanes) ? kPlanes[code].normal : -1;
}

int planeAxis1(int code) {
    return inTable(code, kPlanes) ? kPlanes[code].axis1 : -1;
}

int planeAxis2(int code) {
    return inTable(code, kPlanes) ? kPlanes[code].axis2 : -1;
}

QString gridTypeLabel(int code) {
    return inTable(code, kGridLabels) ? QCoreApplication::translate("GRIDTYPE", kGridLabels[code])
                                      : QString();
}

QString rawDataTypeName(int code) {
    return inTable(code, kRawTypes) ? QString::fromLatin1(kRawTypes[code].name) : QString();
}

QString rawDataTypeLabel(int code) {
    return inTable(code, kRawTypes)
               ? QCoreApplication::translate("RAW_DATA_TYPE", kRawTypes[code].label)
               : QString();
}

QString rawVectorPattern(int code) {
    // The empty patterns of voltage and current give an empty string that is not null, which keeps
    // them distinct from an unknown code.
    return inTable(code, kRawTypes) ? QString(QLatin1String(kRawTypes[code].pattern)) : QString();
}

int rawDataTypeOfName(const QString& name) {
    const int open = int(name.indexOf(QLatin1Char('(')));
    // Covers both a missing parenthesis (-1) and one in first place (0), where no name stands
    // before it.
    if (open <= 0) return -1;
    const QString prefix = name.left(open);
    // The whole prefix is compared, so "VPX(n1)" gives 9 and is not mistaken for "V".
    for (int code = 0; inTable(code, kRawTypes); ++code)
        if (prefix == QLatin1String(kRawTypes[code].name)) return code;
    return -1;
}

int rawDataTypeFlag(int code) {
    // X gives 2 and I, code 13, gives 16384; bit 0 is not used by any type. The range test comes
    // first, so the shift count stays within 0-13.
    return inTable(code, kRawTypes) ? 2 << code : 0;
}
