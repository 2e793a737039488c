#pragma once

#include "design/elements/symbol_element.h"

#include <QStringList>

// The ground symbol: one electrical terminal at the top of its box.
class Gnd : public Symbol<ElemBase> {
public:
    Gnd(int documentId, int id);
    Gnd(const Gnd& other) = default;
    Gnd& operator=(const Gnd& other) = default;

    ElemBase* clone() const override { return new Gnd(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    // Thickness (size along the working-plane normal, not rotated) and rotation of the ground
    // become those of new grounds.
    static void rememberDefaults(const Gnd& gnd);
    // Moves the node of terminal 0 onto the terminal.
    void updateNodePosition();

protected:
    void layoutTerminals() override;
    double flatThickness() const override;
};

// A two-terminal element with one value: the capacitor and the resistor.
class ValueElement : public Symbol<ElemBase> {
public:
    ValueElement(const ValueElement& other) = default;

    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    int paramCount() const override { return 1; }
    QString paramKey(int paramIndex) const override;
    QString paramLabel(int paramIndex) const override;
    int paramUnit(int paramIndex) const override;
    int outputCount() const override { return 2; }
    QString outputExpression(int outputIndex) const override;
    QString outputLabel(int outputIndex) const override;

    // "<C|R><id> <node+> <node-> <value>"; empty unless two node names are given.
    QString circuitLine(const QStringList& nodeNames, bool formulas) const;

protected:
    ValueElement(int type, int documentId, int id);
    ValueElement& operator=(const ValueElement& other) = default;

    virtual const ParamTable& table() const = 0;
    virtual const ParamTable& outputs() const = 0;
};

// The capacitor: terminals at the top and bottom of its box.
class Cap : public ValueElement {
public:
    Cap(int documentId, int id);
    Cap(const Cap& other) = default;
    Cap& operator=(const Cap& other) = default;

    ElemBase* clone() const override { return new Cap(*this); }

protected:
    void layoutTerminals() override;
    const ParamTable& table() const override;
    const ParamTable& outputs() const override;
};

// The resistor: terminals at the left and right of its box.
class Res : public ValueElement {
public:
    Res(int documentId, int id);
    Res(const Res& other) = default;
    Res& operator=(const Res& other) = default;

    ElemBase* clone() const override { return new Res(*this); }

protected:
    void layoutTerminals() override;
    const ParamTable& table() const override;
    const ParamTable& outputs() const override;
};

// A connection between two electrical terminals; the netlist writer numbers its net.
class Wire : public ElemBase {
public:
    Wire(int documentId, int id);
    Wire(const Wire& other) = default;
    Wire& operator=(const Wire& other);

    ElemBase* clone() const override { return new Wire(*this); }
    void assignFrom(const ElemBase& source) override;

    int netIndex() const { return m_netIndex; }
    void setNetIndex(int netIndex) { m_netIndex = netIndex; }

private:
    int m_netIndex = -1;
};

// The cap/res terminal layout in the symbol's own frame: top and bottom (capacitor, voltage
// source).
void layoutVertical(ElemBase& element, const SymbolBox& box);
