/*
 * Implements the ground, capacitor, resistor and wire of the circuit side. The first three are
 * symbols in a box: a constructor sizes the box and places it on the current level, and
 * layoutTerminals derives the terminal positions from it. Capacitor and resistor share everything
 * in ValueElement except their terminal layout and two tables, which they supply through virtual
 * methods. The wire has no box and adds only a net number to the base element.
 */
#include "design/elements/circuit_elements.h"

#include "design/elements/element_documents.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/node.h"
#include "design/model/variant_compat.h"

namespace {

constexpr ParamDescriptor kCapRows[] = {
    {"c", UNIT_F, kRealValue, 1, QT_TRANSLATE_NOOP("Cap", "capacitance")},
};
// ValueElement reports a fixed two outputs and one parameter, so a row added to one of these
// tables stays out of reach until those counts change too.
constexpr ParamDescriptor kCapOutputs[] = {
    {"I", UNIT_A, kRealValue, 1, QT_TRANSLATE_NOOP("Cap", "current")},
    {"P", UNIT_W, kRealValue, 1, QT_TRANSLATE_NOOP("Cap", "power")},
};
constexpr ParamDescriptor kResRows[] = {
    {"R", UNIT_OHM, kRealValue, 1, QT_TRANSLATE_NOOP("Res", "resistance")},
};
constexpr ParamDescriptor kResOutputs[] = {
    {"I", UNIT_A, kRealValue, 1, QT_TRANSLATE_NOOP("Res", "current")},
    {"P", UNIT_W, kRealValue, 1, QT_TRANSLATE_NOOP("Res", "power")},
};
constexpr ParamTable kCapTable = paramTable(kCapRows, "Cap");
constexpr ParamTable kCapOutputTable = paramTable(kCapOutputs, "Cap");
constexpr ParamTable kResTable = paramTable(kResRows, "Res");
constexpr ParamTable kResOutputTable = paramTable(kResOutputs, "Res");

struct GndDefaults {
    double thickness = 1.0;
    Vec3 rotation;
};

GndDefaults& gndDefaults() {
    static GndDefaults d;
    return d;
}

// Callers treat a negative result as "no normal axis" and then leave the box at its full depth.
int normalAxisOf(int documentId) {
    return planeNormalAxis(documentPlane(documentId));
}

// The id takes part, so a clone equals its source but two separately created elements with the
// same values do not.
bool sameIdentity(const ElemBase& a, const ElemBase& b) {
    return a.id() == b.id() && a.isEnabled() == b.isEnabled() && a.name() == b.name();
}

} // namespace

// Terminal 0 goes to the top and terminal 1 to the bottom: a box 40 high puts them at y = 20 and y
// = -20 in the symbol's frame, before toModel carries them into the model.
void layoutVertical(ElemBase& element, const SymbolBox& box) {
    const double h = box.size.y / 2.0;
    element.setTerminalPosFlat(0, box.toModel(Vec3(0.0, h, 0.0)));
    element.setTerminalPosFlat(1, box.toModel(Vec3(0.0, -h, 0.0)));
}

Gnd::Gnd(int documentId, int id) : Symbol(ElemType::GND, documentId, id, 0, 1, 0, 0) {
    // The box starts as a cube and is then flattened along the plane normal; with normal axis 2
    // and the initial default it becomes (40, 40, 1).
    m_box.size = Vec3(40.0, 40.0, 40.0);
    const int normal = normalAxisOf(documentId);
    if (normal >= 0) m_box.size[normal] = gndDefaults().thickness;
    m_box.rotation = gndDefaults().rotation;
    placeOnCurrentLevel(documentId, m_box.centre);
}

void Gnd::assignFrom(const ElemBase& source) {
    *this = static_cast<const Gnd&>(source);
}

bool Gnd::equals(const ElemBase& other, int) const {
    return sameIdentity(*this, other) && m_box == static_cast<const Gnd&>(other).m_box;
}

// Without a normal axis the earlier default thickness stays, while the rotation is still taken
// over.
void Gnd::rememberDefaults(const Gnd& gnd) {
    const int normal = normalAxisOf(gnd.documentId());
    if (normal >= 0) gndDefaults().thickness = gnd.m_box.size[normal];
    gndDefaults().rotation = gnd.m_box.rotation;
}

void Gnd::updateNodePosition() {
    const int nodeId = terminalNodeFlat(0);
    // A negative id means that no node is attached. A node that the document cannot find is passed
    // over as well.
    if (nodeId < 0) return;
    if (Node* node = documentNode(documentId(), nodeId)) node->setPosition(terminalPosFlat(0));
}

void Gnd::layoutTerminals() {
    setTerminalPosFlat(0, m_box.toModel(Vec3(0.0, m_box.size.y / 2.0, 0.0)));
}

// Returns the shared default, not the thickness of this particular ground.
double Gnd::flatThickness() const {
    return gndDefaults().thickness;
}

ValueElement::ValueElement(int type, int documentId, int id)
    : Symbol(type, documentId, id, 0, 2, 1, 0) {
    m_box.size = Vec3(40.0, 40.0, 40.0);
    const int normal = normalAxisOf(documentId);
    if (normal >= 0) m_box.size[normal] = 1.0;
    // The value starts as the text "0", so a new element has a value to write before anyone edits
    // it.
    setParam(0, QVariant(QStringLiteral("0")), false);
    placeOnCurrentLevel(documentId, m_box.centre);
}

void ValueElement::assignFrom(const ElemBase& source) {
    *this = static_cast<const ValueElement&>(source);
}

bool ValueElement::equals(const ElemBase& other, int) const {
    const auto& element = static_cast<const ValueElement&>(other);
    return sameIdentity(*this, other) && paramValuesEqual(param(0), element.param(0)) &&
           m_box == element.m_box;
}

QString ValueElement::paramKey(int i) const {
    return table().key(i);
}

QString ValueElement::paramLabel(int i) const {
    return table().label(i);
}

int ValueElement::paramUnit(int i) const {
    return table().unit(i);
}

QString ValueElement::outputExpression(int k) const {
    // The range check comes before the key lookup, so an index outside the table yields an empty
    // expression.
    if (k < 0 || k >= outputs().count) return QString();
    return outputText(netlistName(*this), outputs().key(k));
}

QString ValueElement::outputLabel(int k) const {
    return outputs().label(k);
}

// The node names keep the caller's order, which fixes the polarity. A resistor with id 3 between
// nodes 1 and 0 gives "R3 1 0 " followed by its value and a line end.
QString ValueElement::circuitLine(const QStringList& nodeNames, bool formulas) const {
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    QString line = netlistName(*this);
    for (const QString& node : nodeNames)
        line += QLatin1Char(' ') + node;
    return line + QLatin1Char(' ') + paramNetlist(*this, table(), 0, formulas) + QLatin1Char('\n');
}

Cap::Cap(int documentId, int id) : ValueElement(ElemType::CAP, documentId, id) {}

void Cap::layoutTerminals() {
    layoutVertical(*this, m_box);
}

const ParamTable& Cap::table() const {
    return kCapTable;
}

const ParamTable& Cap::outputs() const {
    return kCapOutputTable;
}

Res::Res(int documentId, int id) : ValueElement(ElemType::RES, documentId, id) {}

void Res::layoutTerminals() {
    const double h = m_box.size.x / 2.0;
    setTerminalPosFlat(0, m_box.toModel(Vec3(-h, 0.0, 0.0)));
    setTerminalPosFlat(1, m_box.toModel(Vec3(h, 0.0, 0.0)));
}

const ParamTable& Res::table() const {
    return kResTable;
}

const ParamTable& Res::outputs() const {
    return kResOutputTable;
}

Wire::Wire(int documentId, int id) : ElemBase(ElemType::WIRE, documentId, id, 0, 2, 0, 0) {}

// Members are copied by hand here while the copy constructor is defaulted, so a new member must be
// added to this operator or assignment drops it.
Wire& Wire::operator=(const Wire& other) {
    ElemBase::operator=(other);
    m_netIndex = other.m_netIndex;
    return *this;
}

void Wire::assignFrom(const ElemBase& source) {
    *this = static_cast<const Wire&>(source);
}
