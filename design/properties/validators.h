#pragma once

#include <QString>
#include <QVariant>

// Checks a value against two bounds; on failure writes a sentence naming the allowed range.
// Bound kinds: 1 greater than, 2 less than, 3 at least, 4 at most, anything else no bound. A
// kind describes its bound by itself, so a "low" bound of kind 2 is an upper limit.
class Validator {
public:
    virtual ~Validator() = default;
    // The message is written only on failure.
    virtual bool validate(QVariant value, QString& message) const = 0;
    virtual void setRange(int lowKind, double low, int highKind, double high) = 0;

    // "more than %1", "less than %1", "%1 and over", "%1 and less"; empty for other kinds.
    static QString rangeText(int kind, const QVariant& bound);
};

class DoubleValidator : public Validator {
public:
    DoubleValidator(int lowKind, double low, int highKind, double high);
    bool validate(QVariant value, QString& message) const override;
    void setRange(int lowKind, double low, int highKind, double high) override;
    static bool satisfies(double value, int kind, double bound);

private:
    int m_lowKind;
    int m_highKind;
    double m_low;
    double m_high;
};

class IntValidator : public Validator {
public:
    IntValidator(int lowKind, int low, int highKind, int high);
    bool validate(QVariant value, QString& message) const override;
    // Bounds truncated toward zero.
    void setRange(int lowKind, double low, int highKind, double high) override;
    static bool satisfies(int value, int kind, int bound);

private:
    int m_lowKind;
    int m_highKind;
    int m_low;
    int m_high;
};

// The value equals its truncation within the tolerance, absolute or relative.
bool isIntegral(double value, double tolerance);
