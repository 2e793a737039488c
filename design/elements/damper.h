#pragma once

#include "design/model/elem_base.h"

#include <QList>
#include <QString>
#include <QVariant>

// The gas part of a model card: which gas surrounds the element, at which pressure, and the kind
// (element type code) of the damper it belongs to.
class ModelDamper {
public:
    explicit ModelDamper(int kind = 0);

    // Kind, gas and pressure.
    bool operator==(const ModelDamper& other) const;
    bool operator!=(const ModelDamper& other) const { return !(*this == other); }

    int kind() const { return m_kind; }
    int gas() const { return m_gas; }
    void setGas(int gas) { m_gas = gas; }
    QVariant pressure() const { return m_pressure; }
    void setPressure(const QVariant& pressure) { m_pressure = pressure; }

    // False, with the message replaced, for a pressure below 0 Pa.
    bool validate(QString& message) const;
    // " PRESSURE=" and the gas values; air when no gas has the id.
    QString cardText(bool formulas) const;

    // Gas and pressure of later dampers.
    static void rememberDefaults(const ModelDamper& model);

private:
    friend class Damper;

    int m_gas;
    QVariant m_pressure;
    int m_kind;
};

// How an element with surfaces in gas is damped: off, by the user's coefficients, or by the gas
// model from the air gaps around its faces. The element says which faces exist: beams have no x
// faces, the elastic plate only its z faces, the comb only its -z face and no rotational
// coefficients; a face that does not exist holds the marker -1.
class Damper {
public:
    static constexpr int kSlots = 6;

    // kind: the owner's type code, part of the model card. faces: the slots from 0 on that
    // exist. twoBodies: the comb's damper, without rotational coefficients, whose card gives
    // each of its two bodies the same ones.
    explicit Damper(int kind, int faces = kSlots, bool twoBodies = false);
    Damper(const Damper& other) = default;
    Damper& operator=(const Damper& other) = default;
    virtual ~Damper() = default;

    bool operator==(const Damper& other) const;
    bool operator!=(const Damper& other) const { return !(*this == other); }

    // Slot 0 -Z, 1 +Z, 2 -Y, 3 +Y, 4 -X, 5 +X, in model length units. A number within 1e-6 of 0
    // is stored as empty text (no gap on that face).
    void setAirGap(int i, const QVariant& value);
    // The stored value; 0.0 for i outside 0-5.
    QVariant airGap(int i) const;
    // Damping X, Y, Z (Ns/m) and PX, PY, PZ (Ns/rad).
    void setRf(int i, const QVariant& value);
    QVariant rf(int i) const;
    // Springs X, Y, Z (N/m) and PX, PY, PZ (N/rad).
    void setKf(int i, const QVariant& value);
    QVariant kf(int i) const;

    void setViscosValid(bool valid) { m_viscosValid = valid; }
    bool viscosValid() const { return m_viscosValid; }
    void setDampCoefValid(bool valid) { m_dampCoefValid = valid; }
    bool dampCoefValid() const { return m_dampCoefValid; }

    void setGas(int gas) { m_model.setGas(gas); }
    int gas() const { return m_model.gas(); }
    void setPressure(const QVariant& pressure) { m_model.setPressure(pressure); }
    QVariant pressure() const { return m_model.pressure(); }
    const ModelDamper& model() const { return m_model; }
    ModelDamper& model() { return m_model; }

    // True while damping is off; else the pressure check.
    bool validate(QString& message) const;
    // The values that reach the deck and may be formulas: the pressure, and the coefficients or
    // the air gaps while damping is on.
    void formulaFields(QList<FormulaField>& fields) const;
    // The damping items of an element card.
    QString dampingText(bool formulas) const;

    // Values, flags, gas and pressure of later dampers of every kind. A face marked not
    // applicable here keeps the former default, so that kinds with more faces keep them.
    static void rememberDefaults(const Damper& damper);

private:
    QVariant m_airGap[kSlots];
    QVariant m_rf[kSlots];
    QVariant m_kf[kSlots];
    bool m_viscosValid;
    bool m_dampCoefValid;
    bool m_twoBodies;
    ModelDamper m_model;
};

// The element's own checks passed when message is empty; the damper's message is appended to
// what they found. True when both passed.
bool appendDamperCheck(const Damper& damper, QString& message);
