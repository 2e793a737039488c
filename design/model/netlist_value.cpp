#include "design/model/netlist_value.h"

#include "design/model/elem_base.h"
#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kRealType = 6;
constexpr int kIntegerType = 2;

// Truncated toward zero; values beyond the int range are pinned to it and NaN gives 0, so no
// typed-in number can make the conversion undefined.
QString integerText(double x) {
    if (std::isnan(x)) return QStringLiteral("0");
    const double truncated = std::trunc(x);
    if (truncated >= static_cast<double>(INT_MAX)) return QString::number(INT_MAX);
    if (truncated <= static_cast<double>(INT_MIN)) return QString::number(INT_MIN);
    return QString::number(static_cast<int>(truncated));
}

} // namespace

double scaledLength(double value, double scale) {
    const int exponent = static_cast<int>(std::lround(std::log10(scale)));
    if (scale > 0.0 && std::pow(10.0, exponent) == scale) return decimalShift(value, exponent);
    return value * scale;
}

QString netlistValueText(const QVariant& value, int unitIndex, int valueType, bool formulas) {
    double scale = 1.0;
    if (unitIndex == UNIT_M && valueType == kRealType)
        scale = MEnv::instance()->getDouble(MEnv::G_SCALE);
    const bool unscaled = fuzzyEqual(scale, 1.0, 1e-6);
    if (unscaled) scale = 1.0;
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
    if (gvars->isNumberToken(text, &x)) {
        if (valueType == kIntegerType) return integerText(x);
        return exactReal(scaledLength(x, scale));
    }
    bool ok = false;
    const QString formula = gvars->deckFormula(text, &ok);
    if (!ok) return QStringLiteral("0");
    if (unscaled) return QStringLiteral("{%1}").arg(formula);
    return QStringLiteral("{(%1) * %2}").arg(formula, exactReal(scale));
}
