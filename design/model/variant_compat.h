#pragma once

#include <QString>
#include <QVariant>

// The few value rules of Korvath's model that Qt once gave for free and Qt 6 gives differently.
// Every comparison, text form and "no value" test of parameter variants goes through these.

// Significant digits of the short general form that tables and fields show.
inline constexpr int kShortRealDigits = 6;

// value in 'g' format with exactly `significantDigits` significant digits and an exponent of at
// least two digits: formatReal(1e-6, 15) is "1e-06", formatReal(1234567, 6) is "1.23457e+06".
QString formatReal(double value, int significantDigits);

// The short general form: formatReal with kShortRealDigits. For display only: it does not read
// back to the same double.
inline QString shortReal(double value) {
    return formatReal(value, kShortRealDigits);
}

// The form every file and netlist number is written in: the general form with as many
// significant digits as reading it back to the same double needs, and never fewer than six, so
// that a value that six digits hold looks as shortReal writes it (1e-06, 0.0001, 100000) and
// 100.0004567 stays 100.0004567.
QString exactReal(double value);

// exactReal for a value held as a float: the digits that read back to the same float.
QString exactFloat(float value);

// value times 10^exponent as a shift of its decimal digits: the double nearest the shifted
// shortest decimal form of value (100 shifted by -6 is the double nearest 1e-4, which 100 * 1e-6
// is not). Lengths scaled into metres and numbers with unit suffixes go through here, so that a
// typed number keeps its digits.
double decimalShift(double value, int exponent);

// The text form of a parameter value: a text exactly as stored, a real by exactReal, an integer
// in decimal, anything else by Qt's conversion; a null QString for an invalid
// variant.
QString variantText(const QVariant& value);

// Whether the value has a text form at all (false for an invalid variant).
bool variantHasText(const QVariant& value);

// Equality of two parameter values. A number and a text are equal when the whole text reads as
// that number ("1.5" equals 1.5, "1.50" too, "w/2" never); two numbers compare by value whatever
// their types (2 equals 2.0); two texts compare as texts ("1.5" differs from "1.50"). Two invalid
// variants are equal; an invalid variant equals nothing else. Symmetric.
bool paramValuesEqual(const QVariant& a, const QVariant& b);

// "No value": the model means an invalid variant (one that holds nothing), never a variant holding
// an empty or null text or a zero number. Qt 6's QVariant::isNull no longer agrees with that for
// null strings, so the model asks this instead.
bool isInvalidVariant(const QVariant& value);
