/*
 * Checks a value against a lower and an upper bound and words the allowed range when it fails.
 * setRange stores both bounds with their kinds; validate first requires a finite number, then asks
 * inRange, and takes its text from rangeMessage if the value lies outside. Until setRange is
 * called both kinds are 0, which lets every finite number through inRange.
 */
#include "design/analysis/ui/range_validators.h"

#include "design/analysis/number_text.h"

#include <QCoreApplication>

#include <cmath>

namespace {

bool satisfies(double value, int kind, double bound) {
    switch (kind) {
    case 1: return value > bound;
    case 2: return value < bound;
    case 3: return value >= bound;
    case 4: return value <= bound;
    default: return true;
    }
}

QString boundText(int kind, double bound) {
    // The macro only marks the texts for the translation tools; the lookup happens in the last
    // line and must use the same context.
    const char* text = nullptr;
    switch (kind) {
    case 1: text = QT_TRANSLATE_NOOP("Validator", "more than %1"); break;
    case 2: text = QT_TRANSLATE_NOOP("Validator", "less than %1"); break;
    case 3: text = QT_TRANSLATE_NOOP("Validator", "%1 and over"); break;
    case 4: text = QT_TRANSLATE_NOOP("Validator", "%1 and less"); break;
    default: return QString();
    }
    return QCoreApplication::translate("Validator", text).arg(generalText(bound));
}

} // namespace

void AnaRangeValidator::setRange(int lowKind, double low, int highKind, double high) {
    m_lowKind = lowKind;
    m_low = low;
    m_highKind = highKind;
    m_high = high;
}

bool AnaRangeValidator::inRange(double value) const {
    return satisfies(value, m_lowKind, m_low) && satisfies(value, m_highKind, m_high);
}

QString AnaRangeValidator::rangeMessage(const char* context) const {
    QString message = QCoreApplication::translate(context, "Input the value which is %1.")
                          .arg(boundText(m_lowKind, m_low));
    const QString upper = boundText(m_highKind, m_high);
    if (!upper.isEmpty()) message += QCoreApplication::translate(context, " and %1.").arg(upper);
    return message;
}

bool AnaDoubleValidator::validate(QVariant value, QString& message) const {
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text such as "inf" converts without an error, so finiteness needs its own test.
    if (!ok || !std::isfinite(number)) {
        message = QCoreApplication::translate("DoubleValidator", "Invalid value.");
        return false;
    }
    if (inRange(number)) return true;
    message = rangeMessage("DoubleValidator");
    return false;
}

bool AnaIntValidator::validate(QVariant value, QString& message) const {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        message = QCoreApplication::translate("IntValidator", "Invalid value.");
        return false;
    }
    const double whole = std::trunc(number);
    // A fraction is refused only if it exceeds both the absolute and the relative tolerance:
    // 2.0000005 counts as 2, while 2.5 is refused.
    if (std::abs(number - whole) > 1e-6 && std::abs(number - whole) > 1e-6 * std::abs(number)) {
        message = QCoreApplication::translate("IntValidator", "Please input integer.");
        return false;
    }
    // The truncated number is tested, so 2.0000005 still meets a bound of at most 2.
    if (inRange(whole)) return true;
    message = rangeMessage("IntValidator");
    return false;
}
