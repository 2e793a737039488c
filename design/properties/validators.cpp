/*
 * Checks numbers against a pair of bounds and builds the sentence shown when they fail. Both
 * validators read the QVariant as a double, test each bound separately through satisfiesBound, and
 * on failure let rangeMessage join the two texts from rangeText. The kind passed with a bound
 * selects both its comparison and its wording, so the two switches must stay in step.
 */
#include "design/properties/validators.h"

#include "design/model/fuzzy.h"

#include <QCoreApplication>
#include <cmath>

// The wording is only marked here and translated at the return, so the lookup happens per call and
// follows a translator installed later. The bound goes in as its QVariant text, e.g. kind 3 with 5
// gives "5 and over".
QString Validator::rangeText(int kind, const QVariant& bound) {
    const char* text = nullptr;
    switch (kind) {
    case 1: text = QT_TRANSLATE_NOOP("Validator", "more than %1"); break;
    case 2: text = QT_TRANSLATE_NOOP("Validator", "less than %1"); break;
    case 3: text = QT_TRANSLATE_NOOP("Validator", "%1 and over"); break;
    case 4: text = QT_TRANSLATE_NOOP("Validator", "%1 and less"); break;
    // The empty text is what rangeMessage tests to leave out the second clause.
    default: return QString();
    }
    return QCoreApplication::translate("Validator", text).arg(bound.toString());
}

namespace {
// A kind outside 1 to 4 accepts everything, including NaN, which the four comparisons all reject.
template <class T>
bool satisfiesBound(T value, int kind, T bound) {
    switch (kind) {
    case 1: return value > bound;
    case 2: return value < bound;
    case 3: return value >= bound;
    case 4: return value <= bound;
    default: return true;
    }
}

// valueIs takes the first bound's range text as %1, alsoBound the second's.
QString rangeMessage(const QString& valueIs, const QString& alsoBound, int lowKind,
                     const QVariant& low, int highKind, const QVariant& high) {
    QString message = valueIs.arg(Validator::rangeText(lowKind, low));
    const QString upper = Validator::rangeText(highKind, high);
    if (!upper.isEmpty()) message += alsoBound.arg(upper);
    return message;
}
} // namespace

DoubleValidator::DoubleValidator(int lowKind, double low, int highKind, double high)
    : m_lowKind(lowKind), m_highKind(highKind), m_low(low), m_high(high) {}

void DoubleValidator::setRange(int lowKind, double low, int highKind, double high) {
    m_lowKind = lowKind;
    m_low = low;
    m_highKind = highKind;
    m_high = high;
}

bool DoubleValidator::satisfies(double value, int kind, double bound) {
    return satisfiesBound(value, kind, bound);
}

bool DoubleValidator::validate(QVariant value, QString& message) const {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok) {
        message = QCoreApplication::translate("DoubleValidator", "Invalid value.");
        return false;
    }
    if (satisfies(v, m_lowKind, m_low) && satisfies(v, m_highKind, m_high)) return true;
    message = rangeMessage(
        QCoreApplication::translate("DoubleValidator", "Input the value which is %1."),
        QCoreApplication::translate("DoubleValidator", " and %1."), m_lowKind, QVariant(m_low),
        m_highKind, QVariant(m_high));
    return false;
}

IntValidator::IntValidator(int lowKind, int low, int highKind, int high)
    : m_lowKind(lowKind), m_highKind(highKind), m_low(low), m_high(high) {}

void IntValidator::setRange(int lowKind, double low, int highKind, double high) {
    m_lowKind = lowKind;
    // The fraction is dropped before any comparison: a bound of 2.9 with kind 4 becomes 2, so 2 is
    // the largest value accepted.
    m_low = static_cast<int>(std::trunc(low));
    m_highKind = highKind;
    m_high = static_cast<int>(std::trunc(high));
}

bool IntValidator::satisfies(int value, int kind, int bound) {
    return satisfiesBound(value, kind, bound);
}

bool IntValidator::validate(QVariant value, QString& message) const {
    bool ok = false;
    // Reading a double rather than an int lets 2.5 reach the integer check and get its own message
    // instead of "Invalid value."
    const double v = value.toDouble(&ok);
    if (!ok) {
        message = QCoreApplication::translate("IntValidator", "Invalid value.");
        return false;
    }
    if (!isIntegral(v, 1e-6)) {
        message = QCoreApplication::translate("IntValidator", "Please input integer.");
        return false;
    }
    // Only a tiny excess can be left here, e.g. 3.0000001 becomes 3 before the bounds are tested.
    const int i = static_cast<int>(std::trunc(v));
    if (satisfies(i, m_lowKind, m_low) && satisfies(i, m_highKind, m_high)) return true;
    message = rangeMessage(QCoreApplication::translate("IntValidator", "Input the value which is %1."),
                           QCoreApplication::translate("IntValidator", " and %1."), m_lowKind,
                           QVariant(m_low), m_highKind, QVariant(m_high));
    return false;
}

bool isIntegral(double value, double tolerance) {
    const double whole = std::trunc(value);
    return fuzzyLessEqual(value, whole, tolerance) && fuzzyGreaterEqual(value, whole, tolerance);
}
