#pragma once

#include "design/model/elem_base.h"

#include <QString>

// The excitation part of the loads and the voltage source: a waveform type and its values. The
// values are the element's parameter list, whose length and meaning follow the type.
class Source : public ElemBase {
public:
    enum SourceType { DC = 0, AC, SIN, PULSE, PWL, SFFM, EXP, FORMULA, kTypeCount };

    // Type DC with the remembered DC default, no parameters of the base, no layers.
    Source(int type, int documentId, int id, int mechanicalCount, int electricalCount);
    Source(const Source& other) = default;
    Source& operator=(const Source& other);

    ElemBase* clone() const override { return new Source(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    int sourceType() const { return m_sourceType; }
    // A different type loads that type's defaults; the same type keeps the values.
    void setSourceType(int type);

    // Names "DC" ... "FORMULA" and translated labels of the type codes; null outside 0-7.
    static QString typeName(int type);
    static QString typeLabel(int type);
    // Parameter count of a type code; 0 outside 0-7.
    static int typeParamCount(int type);
    // The values of a DC, AC, SIN, PULSE, SFFM or EXP source become its type's defaults.
    static void rememberDefaults(const Source& source);

    // The field texts the property pages compare with: "***" (several values) and "(default)".
    static const QString& multipleValuesText();
    static const QString& defaultValueText();

    int paramCount() const override;
    QString paramKey(int paramIndex) const override;
    QString paramLabel(int paramIndex) const override;
    int paramUnit(int paramIndex) const override;
    int outputCount() const override;
    QString outputExpression(int outputIndex) const override;
    QString outputLabel(int outputIndex) const override;
    bool validate(QString& message) const override;
    // Without the free text of a PWL or formula source, which the simulator reads as it stands.
    void formulaFields(QList<FormulaField>& fields) const override;

    // The source part of a card (" DC 0", " SIN(0 1 1000 0 0)", ...); pressure and acceleration
    // loads give their whole card instead.
    virtual QString waveformText() const;

protected:
    // The comparison that the subclasses extend: the base values as every element compares them
    // (names included) and the source types.
    bool sourceEquals(const Source& other, int compareSelection) const;

private:
    void loadDefaults();

    int m_sourceType = DC;
};
