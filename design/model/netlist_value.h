#pragma once

#include <QString>
#include <QVariant>

// The text of one parameter value in the netlist, which must mean to the simulator what the value
// means here. A real length (unit index 1 "m", value type 6) is scaled by G_SCALE into metres;
// every other value is written unscaled. Numbers are written to read back as the same double.
//
// With formulas set: an invalid value gives empty text; a number (with or without a unit suffix,
// 10u is 1e-05) is written as that number, scaled; an integer parameter (value type 2) is
// truncated toward zero; a formula is written in braces in the simulator's grammar
// (GVarManager::deckFormula: "{w/2}", or "{(w/2) * 1e-06}" scaled), and as "0" when it cannot be
// evaluated. Without formulas every value is evaluated to a number ("0" when that fails).
QString netlistValueText(const QVariant& value, int unitIndex, int valueType, bool formulas);

// value in model units times the length scale: a decimal shift when the scale is a power of ten
// (100 with 1e-6 is the double nearest 1e-4), else the product.
double scaledLength(double value, double scale);

// A value derived from element parameters on its way into the deck: its number, and, when a
// formula over global parameters feeds it, the same value in the simulator's grammar, so that
// a sweep or a tuning of those parameters changes it in the simulator too. Sums, differences,
// products and roots of plain numbers stay plain numbers.
class DeckTerm {
public:
    DeckTerm(double value = 0.0) : m_value(value) {}
    // A parameter value: a plain number, or a formula (GVarManager::deckFormula) that keeps its
    // value; a formula that does not evaluate counts as the plain number 0.
    static DeckTerm of(const QVariant& value);

    double value() const { return m_value; }
    bool isFormula() const { return !m_formula.isEmpty(); }

    DeckTerm operator+(const DeckTerm& other) const;
    DeckTerm operator-(const DeckTerm& other) const;
    DeckTerm operator*(const DeckTerm& other) const;
    DeckTerm operator/(const DeckTerm& other) const;
    DeckTerm operator-() const;
    DeckTerm abs() const;
    DeckTerm root() const;

    // The netlist text of the term as a value of that unit and type (netlistValueText):
    // "{(formula) * 1e-06}" for a length formula, the number otherwise.
    QString netlistText(int unitIndex, int valueType) const;

private:
    DeckTerm(double value, const QString& formula) : m_value(value), m_formula(formula) {}
    // The formula text of an operand: a formula in parentheses, or the number.
    QString operand() const;

    double m_value;
    QString m_formula; // in model units; empty for a plain number
};
