/*
 * Holds the gas damping settings of an element and writes them as text for the element card and
 * the model card. A new damper copies its starting values from one process-wide set of defaults,
 * which rememberDefaults overwrites, so dampers that already exist keep their own values. Two
 * flags then steer checking, formula listing and card text: damping off, user coefficients, or air
 * gaps with the gas model. Slots that do not apply hold a marker value, which the gap output and
 * the defaults update skip.
 */
#include "design/elements/damper.h"

#include "design/elements/element_support.h"
#include "design/elements/material_lookup.h"
#include "design/model/elem_types.h"
#include "design/model/gvar_manager.h"
#include "design/model/netlist_value.h"
#include "design/model/variant_compat.h"

#include <QStringList>

namespace {

constexpr double kNotApplicable = -1.0;

// Starting values for new dampers: zero gaps and coefficients, damping off, and 101325 Pa, which
// is one standard atmosphere.
struct DamperDefaults {
    QVariant airGap[Damper::kSlots];
    QVariant rf[Damper::kSlots];
    QVariant kf[Damper::kSlots];
    bool viscosValid = false;
    bool dampCoefValid = false;
    int gas = 0;
    QVariant pressure = QVariant(101325.0);

    DamperDefaults() {
        for (int i = 0; i < Damper::kSlots; ++i)
            airGap[i] = rf[i] = kf[i] = QVariant(0.0);
    }
};

// The set is built on the first call, so a damper constructed during static initialisation still
// finds it ready.
DamperDefaults& defaults() {
    static DamperDefaults d;
    return d;
}

bool isMarker(const QVariant& value) {
    return paramValuesEqual(value, QVariant(kNotApplicable));
}

// Joins count values from index first with commas and no blanks; first 3 and count 3 give slots 3,
// 4 and 5, the rotational half.
QString valueList(const QVariant* values, int first, int count, int unit, bool formulas) {
    QStringList texts;
    for (int i = first; i < first + count; ++i)
        texts << netlistValueText(values[i], unit, kRealValue, formulas);
    return texts.join(QLatin1Char(','));
}

} // namespace

ModelDamper::ModelDamper(int kind)
    : m_gas(defaults().gas), m_pressure(defaults().pressure), m_kind(kind) {}

// Pressures go through paramValuesEqual because they are variants that may hold a number or a
// formula.
bool ModelDamper::operator==(const ModelDamper& other) const {
    return m_kind == other.m_kind && m_gas == other.m_gas &&
           paramValuesEqual(m_pressure, other.m_pressure);
}

// The pressure is evaluated first, so a formula is judged by its present value. Zero passes, and
// message stays untouched on success.
bool ModelDamper::validate(QString& message) const {
    if (GVarManager::instance()->evaluateValue(m_pressure) < 0.0) {
        message = translated("ModelDamper", "pressure: please enter non-negative value.");
        return false;
    }
    return true;
}

QString ModelDamper::cardText(bool formulas) const {
    QString text = QStringLiteral(" PRESSURE=%1")
                       .arg(netlistValueText(m_pressure, UNIT_PA, kRealValue, formulas));
    // Only the pressure can appear as a formula; the gas values come from the lookup as plain
    // numbers. An id that findGas does not know still gives a complete card through the fixed
    // values below.
    GasValues gas;
    if (findGas(m_gas, &gas)) {
        text += QStringLiteral(" VISCOS=%1").arg(exactReal(gas.viscosity));
        text += QStringLiteral(" MEANPATH=%1").arg(exactReal(gas.meanFreePath));
        text += QStringLiteral(" GASDENSITY=%1").arg(exactReal(gas.density));
    } else {
        text += QStringLiteral(" VISCOS=1.85e-005 MEANPATH=6.5e-008 GASDENSITY=1.177");
    }
    return text;
}

void ModelDamper::rememberDefaults(const ModelDamper& model) {
    defaults().gas = model.m_gas;
    defaults().pressure = model.m_pressure;
}

Damper::Damper(int kind, int faces, bool twoBodies) : m_twoBodies(twoBodies), m_model(kind) {
    const DamperDefaults& d = defaults();
    for (int i = 0; i < kSlots; ++i) {
        // Through the setter, so a zero default is held as "no gap" like a zero typed later.
        setAirGap(i, d.airGap[i]);
        m_rf[i] = d.rf[i];
        m_kf[i] = d.kf[i];
    }
    m_viscosValid = d.viscosValid;
    m_dampCoefValid = d.dampCoefValid;
    // Has to follow the copy loop, which filled all six slots. The markers in slots 3 to 5 also
    // stop rememberDefaults from replacing the rotational defaults with values of a damper that
    // has none.
    if (twoBodies)
        for (int i = 3; i < kSlots; ++i)
            m_rf[i] = m_kf[i] = QVariant(kNotApplicable);
    // Overwrites the copied gaps from slot faces upwards: faces = 1 keeps slot 0 and marks 1 to 5,
    // while faces = 6 marks none.
    for (int i = faces; i < kSlots; ++i)
        m_airGap[i] = QVariant(kNotApplicable);
}

// Compares values, both flags and the gas model. m_twoBodies takes no part itself; the kind is
// compared within m_model.
bool Damper::operator==(const Damper& other) const {
    for (int i = 0; i < kSlots; ++i) {
        if (!paramValuesEqual(m_airGap[i], other.m_airGap[i]) ||
            !paramValuesEqual(m_rf[i], other.m_rf[i]) || !paramValuesEqual(m_kf[i], other.m_kf[i]))
            return false;
    }
    return m_viscosValid == other.m_viscosValid && m_dampCoefValid == other.m_dampCoefValid &&
           m_model == other.m_model;
}

void Damper::setAirGap(int i, const QVariant& value) {
    if (i < 0 || i >= kSlots) return;
    double number = 0.0;
    // Only a value that converts to a number can become empty text: 5e-7 is blanked, 2e-6 is kept,
    // and a value that does not convert is stored as given. An index outside the slots is ignored.
    if (GVarManager::instance()->toNumberValue(value, &number) && number > -1e-6 && number < 1e-6)
        m_airGap[i] = QVariant(QString(QLatin1String("")));
    else
        m_airGap[i] = value;
}

QVariant Damper::airGap(int i) const {
    return i >= 0 && i < kSlots ? m_airGap[i] : QVariant(0.0);
}

void Damper::setRf(int i, const QVariant& value) {
    if (i >= 0 && i < kSlots) m_rf[i] = value;
}

QVariant Damper::rf(int i) const {
    return i >= 0 && i < kSlots ? m_rf[i] : QVariant(0.0);
}

void Damper::setKf(int i, const QVariant& value) {
    if (i >= 0 && i < kSlots) m_kf[i] = value;
}

QVariant Damper::kf(int i) const {
    return i >= 0 && i < kSlots ? m_kf[i] : QVariant(0.0);
}

void Damper::formulaFields(QList<FormulaField>& fields) const {
    // The pressure is listed even with damping off, because cardText writes it without looking at
    // the flags.
    fields.append({translated("Damper", "gas pressure"), m_model.pressure()});
    if (!m_viscosValid) return;
    static const char* const axes[kSlots] = {"X", "Y", "Z", "PX", "PY", "PZ"};
    static const char* const faces[kSlots] = {"-Z", "+Z", "-Y", "+Y", "-X", "+X"};
    for (int i = 0; i < kSlots; ++i) {
        if (m_dampCoefValid) {
            fields.append({translated("Damper", "damping coefficient %1").arg(QLatin1String(axes[i])),
                           m_rf[i]});
            fields.append({translated("Damper", "spring constant %1").arg(QLatin1String(axes[i])),
                           m_kf[i]});
        } else if (!isMarker(m_airGap[i])) {
            fields.append({translated("Damper", "air gap %1").arg(QLatin1String(faces[i])),
                           m_airGap[i]});
        }
    }
}

bool Damper::validate(QString& message) const {
    return !m_viscosValid || m_model.validate(message);
}

QString Damper::dampingText(bool formulas) const {
    // The two-body form is chosen by the constructor flag, not by the kind code.
    const bool comb = m_twoBodies;
    if (!m_viscosValid) {
        return comb ? QStringLiteral(" RF1=0,0,0 RF2=0,0,0 KF1=0,0,0 KF2=0,0,0")
                    : QStringLiteral(" RF=0,0,0,0,0,0 KF=0,0,0,0,0,0");
    }
    if (m_dampCoefValid && comb) {
        // Both structural parts of a comb take the same coefficients.
        const QString rf = valueList(m_rf, 0, 3, UNIT_NS_PER_M, formulas);
        const QString kf = valueList(m_kf, 0, 3, UNIT_N_PER_M, formulas);
        // The two-argument arg replaces both places of each number in one pass, so RF1 and RF2 get
        // the same list, as do KF1 and KF2.
        return QStringLiteral(" RF1=%1 RF2=%1 KF1=%2 KF2=%2").arg(rf, kf);
    }
    if (m_dampCoefValid) {
        // Translational and rotational halves are formatted separately because their units differ:
        // Ns/m and N/m for slots 0 to 2, Ns/rad and N/rad for 3 to 5.
        return QStringLiteral(" RF=%1,%2 KF=%3,%4")
            .arg(valueList(m_rf, 0, 3, UNIT_NS_PER_M, formulas),
                 valueList(m_rf, 3, 3, UNIT_NS_PER_RAD, formulas),
                 valueList(m_kf, 0, 3, UNIT_N_PER_M, formulas),
                 valueList(m_kf, 3, 3, UNIT_N_PER_RAD, formulas));
    }
    QStringList gaps;
    for (int i = 0; i < kSlots; ++i) {
        // Marked slots lie at the end, so skipping them shortens the list without moving the
        // others: a damper with four faces writes four gaps.
        if (isMarker(m_airGap[i])) continue;
        const QString text = netlistValueText(m_airGap[i], UNIT_M, kRealValue, formulas);
        // An empty gap must still take its place in the list, or later gaps would move to the
        // wrong face. Gaps 2, empty, 3 become three items with 0 in the middle.
        gaps << (text.isEmpty() ? QStringLiteral("0") : text);
    }
    return QStringLiteral(" AIRGAP=") + gaps.join(QLatin1Char(','));
}

void Damper::rememberDefaults(const Damper& damper) {
    DamperDefaults& d = defaults();
    for (int i = 0; i < kSlots; ++i) {
        // Markers are tested slot by slot, so a damper with one face updates the default of slot 0
        // and leaves the other five gaps as they were.
        if (!isMarker(damper.m_airGap[i])) d.airGap[i] = damper.m_airGap[i];
        if (!isMarker(damper.m_rf[i])) d.rf[i] = damper.m_rf[i];
        if (!isMarker(damper.m_kf[i])) d.kf[i] = damper.m_kf[i];
    }
    d.viscosValid = damper.m_viscosValid;
    d.dampCoefValid = damper.m_dampCoefValid;
    ModelDamper::rememberDefaults(damper.m_model);
}

bool appendDamperCheck(const Damper& damper, QString& message) {
    // Read before anything is appended, since the element's own result is known only from the
    // incoming message. The damper writes into a separate string because its check replaces the
    // text it is given.
    const bool ok = message.isEmpty();
    QString damperMessage;
    if (damper.validate(damperMessage)) return ok;
    message += damperMessage;
    return false;
}
