#pragma once

#include <QString>
#include <QVariant>

// The range checks of the analysis pages: a value against up to two bounds, with a sentence
// naming the allowed range on failure. Bound kinds: 1 greater than, 2 less than, 3 at least,
// 4 at most, anything else no bound. Kept here until the property layer's validators can be
// linked by this library; the texts are theirs.
class AnaRangeValidator {
public:
    virtual ~AnaRangeValidator() = default;
    virtual bool validate(QVariant value, QString& message) const = 0;
    void setRange(int lowKind, double low, int highKind, double high);

protected:
    bool inRange(double value) const;
    QString rangeMessage(const char* context) const;

    int m_lowKind = 0;
    int m_highKind = 0;
    double m_low = 0;
    double m_high = 0;
};

class AnaDoubleValidator : public AnaRangeValidator {
public:
    bool validate(QVariant value, QString& message) const override;
};

class AnaIntValidator : public AnaRangeValidator {
public:
    bool validate(QVariant value, QString& message) const override;
};
