#pragma once

#include "design/elements/source.h"
#include "design/elements/symbol_element.h"

#include <QStringList>

// The voltage source of the drive circuit: terminal 0 positive (top of the symbol), terminal 1
// negative. A FORMULA source is written as an arbitrary source.
class Vsrc : public Symbol<Source> {
public:
    Vsrc(int documentId, int id);
    Vsrc(const Vsrc& other) = default;
    Vsrc& operator=(const Vsrc& other) = default;

    ElemBase* clone() const override { return new Vsrc(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    // Current, power and voltage, then the waveform parameters.
    int outputCount() const override;
    QString outputExpression(int outputIndex) const override;
    QString outputLabel(int outputIndex) const override;

    // "V<id> <n+> <n-> <waveform>" or "B<id> <n+> <n-> V=<expression>"; empty unless two node
    // names are given.
    QString circuitLine(const QStringList& nodeNames) const;

protected:
    void layoutTerminals() override;
};
