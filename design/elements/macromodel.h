#pragma once

#include "design/elements/symbol_element.h"

#include <QString>
#include <QStringList>

#include <vector>

// One vibration mode of a macromodel. Only the damping ratio is the user's to change.
struct Mode {
    int number = 0;
    double modalMass = 0.0;      // kg
    double eigenfrequency = 0.0; // rad/s
    double dampingRatio = 0.0;   // dimensionless

    bool operator==(const Mode& other) const {
        return number == other.number && modalMass == other.modalMass &&
               eigenfrequency == other.eigenfrequency && dampingRatio == other.dampingRatio;
    }
};

// A reduced-order model of a structure from the extraction engine's macromodel file: its
// subcircuit text, its modes, and mechanical and electrical terminals along two edges of a box.
class Macromodel : public Symbol<ElemBase> {
public:
    Macromodel(int documentId, int id);
    Macromodel(const Macromodel& other) = default;
    Macromodel& operator=(const Macromodel& other) = default;

    ElemBase* clone() const override { return new Macromodel(*this); }
    void assignFrom(const ElemBase& source) override;
    // Ids, enabled flags, names, file, model name, box, sides and modes; the content and the
    // terminal names come with the file and are not compared.
    bool equals(const ElemBase& other, int compareSelection) const override;

    // What equals leaves to the file: the content and the terminal names.
    bool sameFileContent(const Macromodel& other) const {
        return m_content == other.m_content && m_mechanicalNames == other.m_mechanicalNames &&
               m_electricalNames == other.m_electricalNames;
    }

    QString file() const { return m_file; }
    void setFile(const QString& file) { m_file = file; }
    QString modelName() const { return m_modelName; }
    void setModelName(const QString& name) { m_modelName = name; }
    QString content() const { return m_content; }
    void setContent(const QString& content) { m_content = content; }

    int modeCount() const { return static_cast<int>(m_modes.size()); }
    // i below modeCount().
    Mode mode(int i) const { return m_modes[i]; }
    void addMode(int number, double modalMass, double eigenfrequency, double dampingRatio);
    void clearModes() { m_modes.clear(); }

    // Domain 1 mechanical, any other electrical.
    void terminalNames(int domain, QStringList& names) const;
    QString terminalName(int domain, int i) const;
    QString terminalNameFlat(int k) const;
    // One terminal per name: surplus terminals go from the end, new ones come on node -1.
    void setTerminalNames(int domain, const QStringList& names);

    // Edges of the two domains: 0 top, 1 left, 2 bottom, 3 right.
    int mechanicalSide() const { return m_mechanicalSide; }
    int electricalSide() const { return m_electricalSide; }
    void setSides(int mechanicalSide, int electricalSide);

    // The size check of the subcircuit; then a message naming the element when no file is chosen,
    // or when the element holds no model name or no subcircuit from it (a file that did not
    // load).
    bool validate(QString& message) const override;
    // "XMACROMODEL<id> <nodes> <model> xi#<mode>=<ratio>...", then the content; empty unless one
    // node name per terminal is given.
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

    // Thickness along the working-plane normal and rotation of new macromodels.
    static void rememberDefaults(const Macromodel& macromodel);

protected:
    void layoutTerminals() override;
    double flatThickness() const override;

private:
    const QStringList& namesOf(int domain) const;

    QString m_file;
    QString m_modelName;
    std::vector<Mode> m_modes;
    QString m_content;
    QStringList m_mechanicalNames;
    QStringList m_electricalNames;
    int m_mechanicalSide;
    int m_electricalSide;
};
