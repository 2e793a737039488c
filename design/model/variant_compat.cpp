/*
 * Holds the rules for writing and comparing parameter values. Real numbers are written with the
 * fewest digits that read back unchanged, and scaled by moving the decimal exponent in their text
 * instead of multiplying. Comparison first sorts out invalid values, then numbers, then a number
 * against a text, and falls back to text forms last.
 */
#include "design/model/variant_compat.h"

#include <QMetaType>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool isIntegerType(int typeId) {
    return typeId == QMetaType::Int || typeId == QMetaType::UInt || typeId == QMetaType::LongLong ||
           typeId == QMetaType::ULongLong || typeId == QMetaType::Short ||
           typeId == QMetaType::UShort || typeId == QMetaType::Long || typeId == QMetaType::ULong;
}

bool isNumberType(int typeId) {
    return isIntegerType(typeId) || typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool isTextType(int typeId) {
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray;
}

bool numberEqualsText(const QVariant& number, const QVariant& text) {
    bool ok = false;
    const double fromText = text.toString().toDouble(&ok);
    // The whole text must read as a number, so a text with a unit suffix or a formula equals no
    // number.
    return ok && fromText == number.toDouble();
}

} // namespace

QString formatReal(double value, int significantDigits) {
    return QString::number(value, 'g', significantDigits);
}

namespace {

// The shortest scientific form tells how many significant digits the value needs in its own
// type.
template <class Real> QString shortestExact(Real value) {
    // Infinity and NaN have no digits to count.
    if (!std::isfinite(value)) return formatReal(value, kShortRealDigits);
    char digits[64];
    const char* end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific).ptr;
    const char* mantissaEnd = std::find(static_cast<const char*>(digits), end, 'e');
    // Counts the digits before the exponent: 100.0004567 is 1.000004567e+02 and needs 10, while
    // 1e-06 needs one and gets the minimum of six, whose trailing zeros the g format drops.
    const int needed = static_cast<int>(std::count_if(
        static_cast<const char*>(digits), mantissaEnd, [](char c) { return c >= '0' && c <= '9'; }));
    return formatReal(value, std::max(needed, kShortRealDigits));
}

} // namespace

QString exactReal(double value) {
    return shortestExact(value);
}

QString exactFloat(float value) {
    // Counting in float matters: 0.1f needs one digit as a float, but many more once widened to
    // double.
    return shortestExact(value);
}

double decimalShift(double value, int exponent) {
    if (exponent == 0 || value == 0.0 || !std::isfinite(value)) return value;
    char text[80];
    char* end = std::to_chars(text, text + 48, value, std::chars_format::scientific).ptr;
    char* mark = std::find(text, end, 'e');
    int own = 0;
    // std::from_chars accepts no leading plus sign, so it is stepped over. For 100 shifted by -6
    // the text 1e+02 gives own = 2, the exponent is rewritten as -4, and 1e-4 is read back.
    std::from_chars(mark + 1 + (mark[1] == '+' ? 1 : 0), end, own);
    end = std::to_chars(mark + 1, text + sizeof text, own + exponent).ptr;
    double shifted = 0.0;
    std::from_chars(text, end, shifted);
    return shifted;
}

QString variantText(const QVariant& value) {
    if (!value.isValid()) return QString();
    const int typeId = value.metaType().id();
    if (typeId == QMetaType::Double || typeId == QMetaType::Float)
        return exactReal(value.toDouble());
    return value.toString();
}

bool variantHasText(const QVariant& value) {
    return value.isValid() && value.canConvert(QMetaType(QMetaType::QString));
}

bool paramValuesEqual(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    const int ta = a.metaType().id();
    const int tb = b.metaType().id();
    if (isNumberType(ta) && isNumberType(tb)) {
        // Integers are compared as integers because a double cannot tell neighbours above 2^53
        // apart, such as 9007199254740992 and 9007199254740993.
        if (isIntegerType(ta) && isIntegerType(tb)) return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    if (isNumberType(ta) && isTextType(tb)) return numberEqualsText(a, b);
    if (isTextType(ta) && isNumberType(tb)) return numberEqualsText(b, a);
    if (ta == tb) return a == b;
    // Reached by values of different types that are not number against number or text, for example
    // a QString and a QByteArray.
    if (variantHasText(a) && variantHasText(b)) return variantText(a) == variantText(b);
    return false;
}

bool isInvalidVariant(const QVariant& value) {
    return !value.isValid();
}
