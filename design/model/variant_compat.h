#pragma once

#include <QString>
#include <QVariant>

// The few value rules of Korvath's model that Qt once gave for free and Qt 6 gives differently.
// Every comparison, text form and "no value" test of parameter variants goes through these.

// Significant digits of the two real formats the model writes: the text form of a stored real
// (kVariantTextDigits) and the short general form of inputs and netlist numbers (kShortRealDigits).
inline constexpr int kVariantTextDigits = 15;
inline constexpr int kShortRealDigits = 6;

// value in 'g' format with exactly `significantDigits` significant digits and an exponent of at
// least two digits: formatReal(1e-6, 15) is "1e-06", formatReal(1234567, 6) is "1.23457e+06".
QString formatReal(double value, int significantDigits);

// The short general form: formatReal with kShortRealDigits.
inline QString shortReal(double value) {
    return formatReal(value, kShortRealDigits);
}

// The text form of a parameter value: a text exactly as stored, a real by formatReal with 15
// digits, an integer in decimal, anything else by Qt's conversion; a null QString for an invalid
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
