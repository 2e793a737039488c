/*
 * Turns stored values into netlist text, either as plain numbers or as formulas in braces, and
 * applies the model's length scale on the way. netlistValueText() handles a single value. DeckTerm
 * does arithmetic on several, carrying the number and the formula text side by side, and its
 * netlistText() ends in the same scaling and bracing.
 */
#include "design/model/netlist_value.h"

#include "design/model/elem_base.h"
#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"

#include <climits>
#include <cmath>

namespace {

// Only these two types are treated specially: reals can take the length scale and integers are
// truncated. Any other type is written as an unscaled real.
constexpr int kRealType = 6;
constexpr int kIntegerType = 2;

// Truncated toward zero; values beyond the int range are pinned to it and NaN gives 0, so no
// typed-in number can make the conversion undefined.
QString integerText(double x) {
    if (std::isnan(x)) return QStringLiteral("0");
    const double truncated = std::trunc(x);
    // Compared as doubles before the cast: 3e9 gives 2147483647, and -2.7 gives -2.
    if (truncated >= static_cast<double>(INT_MAX)) return QString::number(INT_MAX);
    if (truncated <= static_cast<double>(INT_MIN)) return QString::number(INT_MIN);
    return QString::number(static_cast<int>(truncated));
}

// The length scale for a real length, 1 for every other value (and for a scale within 1e-6 of 1).
double unitScale(int unitIndex, int valueType) {
    double scale = 1.0;
    if (unitIndex == UNIT_M && valueType == kRealType)
        scale = MEnv::instance()->getDouble(MEnv::G_SCALE);
    // Returning exactly 1.0 lets braced() test with == and leave the factor out.
    return fuzzyEqual(scale, 1.0, 1e-6) ? 1.0 : scale;
}

// A formula of the simulator's grammar in braces, times the scale.
QString braced(const QString& formula, double scale) {
    if (scale == 1.0) return QStringLiteral("{%1}").arg(formula);
    // The inner parentheses make the factor apply to the whole formula: a+b becomes (a+b) times
    // the scale.
    return QStringLiteral("{(%1) * %2}").arg(formula, exactReal(scale));
}

} // namespace

double scaledLength(double value, double scale) {
    const int exponent = static_cast<int>(std::lround(std::log10(scale)));
    // A scale that is an exact power of ten goes to decimalShift() as its exponent, 1000 as 3;
    // others, such as 2.5, are multiplied.
    if (scale > 0.0 && std::pow(10.0, exponent) == scale) return decimalShift(value, exponent);
    return value * scale;
}

// Without formulas, a value that cannot be evaluated becomes 0. With them, an invalid variant
// gives empty text and an untranslatable formula gives 0. An integer formula is passed on without
// truncation.
QString netlistValueText(const QVariant& value, int unitIndex, int valueType, bool formulas) {
    const double scale = unitScale(unitIndex, valueType);
    const GVarManager* gvars = GVarManager::instance();

    if (!formulas) {
        bool ok = false;
        double x = gvars->evaluateValue(value, &ok);
        if (!ok) x = 0.0;
        if (valueType == kIntegerType) return integerText(x);
        return exactReal(scaledLength(x, scale));
    }

    if (isInvalidVariant(value)) return QString();
    const QString text = variantText(value);
    double x = 0.0;
    // Tested first, so that a plain number is written without braces.
    if (gvars->isNumberToken(text, &x)) {
        if (valueType == kIntegerType) return integerText(x);
        return exactReal(scaledLength(x, scale));
    }
    bool ok = false;
    const QString formula = gvars->deckFormula(text, &ok);
    if (!ok) return QStringLiteral("0");
    return braced(formula, scale);
}

// A number becomes a plain term; other text keeps both its value and its simulator formula.
DeckTerm DeckTerm::of(const QVariant& value) {
    const GVarManager* gvars = GVarManager::instance();
    if (isInvalidVariant(value)) return DeckTerm();
    const QString text = variantText(value);
    double x = 0.0;
    if (gvars->isNumberToken(text, &x)) return DeckTerm(x);
    bool ok = false;
    const double evaluated = gvars->evaluate(text, &ok);
    const QString formula = gvars->deckFormula(text, &ok);
    return ok ? DeckTerm(evaluated, formula) : DeckTerm();
}

QString DeckTerm::operand() const {
    // Parentheses keep the grouping when terms are joined: a+b times c becomes (a+b)*(c).
    if (isFormula()) return QStringLiteral("(%1)").arg(m_formula);
    // A sign after an operator is no negation to the simulator.
    return m_value < 0.0 ? QStringLiteral("(%1)").arg(exactReal(m_value)) : exactReal(m_value);
}

DeckTerm DeckTerm::operator+(const DeckTerm& other) const {
    if (!isFormula() && !other.isFormula()) return DeckTerm(m_value + other.m_value);
    // Adding a plain zero leaves the other term's text unchanged.
    if (!other.isFormula() && other.m_value == 0.0) return *this;
    if (!isFormula() && m_value == 0.0) return other;
    return DeckTerm(m_value + other.m_value, operand() + QLatin1Char('+') + other.operand());
}

DeckTerm DeckTerm::operator-(const DeckTerm& other) const {
    if (!isFormula() && !other.isFormula()) return DeckTerm(m_value - other.m_value);
    // Identical text cancels to a plain 0. The comparison is textual, so a+b and b+a do not
    // cancel.
    if (m_formula == other.m_formula) return DeckTerm(0.0);
    if (!other.isFormula() && other.m_value == 0.0) return *this;
    return DeckTerm(m_value - other.m_value, operand() + QLatin1Char('-') + other.operand());
}

DeckTerm DeckTerm::operator*(const DeckTerm& other) const {
    if (!isFormula() && !other.isFormula()) return DeckTerm(m_value * other.m_value);
    // A plain zero factor drops the formula altogether, leaving a number.
    if ((!isFormula() && m_value == 0.0) || (!other.isFormula() && other.m_value == 0.0))
        return DeckTerm(0.0);
    if (!other.isFormula() && other.m_value == 1.0) return *this;
    if (!isFormula() && m_value == 1.0) return other;
    return DeckTerm(m_value * other.m_value, operand() + QLatin1Char('*') + other.operand());
}

DeckTerm DeckTerm::operator/(const DeckTerm& other) const {
    if (!isFormula() && !other.isFormula()) return DeckTerm(m_value / other.m_value);
    // Only a divisor of 1 is simplified; a zero divided by a formula stays a formula.
    if (!other.isFormula() && other.m_value == 1.0) return *this;
    return DeckTerm(m_value / other.m_value, operand() + QLatin1Char('/') + other.operand());
}

DeckTerm DeckTerm::operator-() const {
    return isFormula() ? DeckTerm(-m_value, QStringLiteral("-") + operand()) : DeckTerm(-m_value);
}

DeckTerm DeckTerm::abs() const {
    // operand() supplies the parentheses of the call: w gives abs(w). root() relies on the same.
    return isFormula() ? DeckTerm(std::fabs(m_value), QStringLiteral("abs%1").arg(operand()))
                       : DeckTerm(std::fabs(m_value));
}

DeckTerm DeckTerm::root() const {
    return isFormula() ? DeckTerm(std::sqrt(m_value), QStringLiteral("sqrt%1").arg(operand()))
                       : DeckTerm(std::sqrt(m_value));
}

QString DeckTerm::netlistText(int unitIndex, int valueType) const {
    // Plain terms take the route of stored values, so integers are truncated and lengths scaled
    // alike.
    if (!isFormula()) return netlistValueText(QVariant(m_value), unitIndex, valueType, true);
    return braced(m_formula, unitScale(unitIndex, valueType));
}
