#include "design/model/variant_compat.h"

#include <QMetaType>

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
    return ok && fromText == number.toDouble();
}

} // namespace

QString formatReal(double value, int significantDigits) {
    return QString::number(value, 'g', significantDigits);
}

QString variantText(const QVariant& value) {
    if (!value.isValid()) return QString();
    const int typeId = value.metaType().id();
    if (typeId == QMetaType::Double || typeId == QMetaType::Float)
        return formatReal(value.toDouble(), kVariantTextDigits);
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
        if (isIntegerType(ta) && isIntegerType(tb)) return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    if (isNumberType(ta) && isTextType(tb)) return numberEqualsText(a, b);
    if (isTextType(ta) && isNumberType(tb)) return numberEqualsText(b, a);
    if (ta == tb) return a == b;
    if (variantHasText(a) && variantHasText(b)) return variantText(a) == variantText(b);
    return false;
}

bool isInvalidVariant(const QVariant& value) {
    return !value.isValid();
}
