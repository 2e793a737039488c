#pragma once

#include "design/elements/symbol_element.h"
#include "design/model/ary1d.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A block of circuit netlist text with one electrical terminal per port of its ".subckt" line,
// the ports laid out along one edge of its box.
class SubCircuit : public Symbol<ElemBase> {
public:
    SubCircuit(int documentId, int id);
    SubCircuit(const SubCircuit& other) = default;
    SubCircuit& operator=(const SubCircuit& other) = default;

    ElemBase* clone() const override { return new SubCircuit(*this); }
    void assignFrom(const ElemBase& source) override;
    // Ids, enabled flags, names, box, text and port side; ports and sources follow the text.
    bool equals(const ElemBase& other, int compareSelection) const override;

    QString text() const { return m_text; }
    // Stores the text; parseText() reads it.
    void setText(const QString& text) { m_text = text; }
    // Name, ports and internal sources from the text; the terminals follow the ports. An empty
    // text only clears ports and sources.
    void parseText();

    int portCount() const { return m_portNames.size(); }
    QByteArray portName(int i) const;
    int portSide() const { return m_portSide; }
    void setPortSide(int side);
    int sourceCount() const { return m_sourceNames.size(); }
    QString sourceName(int i) const;
    QString sourceLine(int i) const;

    bool validate(QString& message) const override;

    // The text, then "X<id> <nodes> <name>"; empty unless one node name per terminal is given.
    QString circuitLine(const QStringList& nodeNames) const;

    // Thickness along the working-plane normal and rotation of new subcircuits.
    static void rememberDefaults(const SubCircuit& subcircuit);
    // SUBCIRCUIT_THICKNESS when positive, else the layer stack's height; no rotation.
    static void resetDefaults();

protected:
    void layoutTerminals() override;
    double flatThickness() const override;

private:
    QString m_text;
    Ary1d<QByteArray> m_portNames;
    int m_portSide;
    Ary1d<QString> m_sourceNames;
    Ary1d<QString> m_sourceLines;
};

// The first negative size component's message ("大きさ(X)は…"); empty when none is negative.
QString negativeSizeMessage(const Vec3& size);

// The text of a file for the subcircuit page.
class SubCircuitFile {
public:
    // False, text unchanged, when the file cannot be opened.
    bool load(const QString& path);
    QString text() const { return m_text; }

private:
    QString m_text;
};
