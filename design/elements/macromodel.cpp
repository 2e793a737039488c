/*
 * Keeps a macromodel's terminals in step with the names loaded for it and writes the element with
 * its subcircuit into the netlist. setTerminalNames adds or removes terminals until each name has
 * one, and layoutTerminals then spreads them along the chosen sides of the box. validate reports a
 * bad size, a missing file or a file that left no model, and netlistText writes the call card
 * followed by the stored content. Thickness and rotation remembered from one macromodel become the
 * starting values of those constructed later.
 */
#include "design/elements/macromodel.h"

#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/elements/subcircuit.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/menv.h"

namespace {

// One set serves the macromodels of all documents; until rememberDefaults runs, the thickness is
// 1.
struct MacromodelDefaults {
    double thickness = 1.0;
    Vec3 rotation;
};

MacromodelDefaults& defaults() {
    static MacromodelDefaults d;
    return d;
}

} // namespace

Macromodel::Macromodel(int documentId, int id)
    : Symbol(ElemType::MACROMODEL, documentId, id, 0, 0, 0, 0),
      m_mechanicalSide(MEnv::instance()->getInt(MEnv::MACROMODEL_MTERMSIdE)),
      m_electricalSide(MEnv::instance()->getInt(MEnv::MACROMODEL_ETERMSIdE)) {
    setName(QStringLiteral("macromodel%1").arg(id));
    placeOnCurrentLevel(documentId, m_box.centre);
    // Only the size along the plane's normal takes the remembered thickness. A negative axis
    // cannot index the size, so the box then keeps the size it has.
    const int normal = planeNormalAxis(documentPlane(documentId));
    if (normal >= 0) m_box.size[normal] = defaults().thickness;
    m_box.rotation = defaults().rotation;
}

void Macromodel::assignFrom(const ElemBase& source) {
    *this = static_cast<const Macromodel&>(source);
}

// The cast is unchecked, so other must be a Macromodel. Modes compare in list order: the same
// modes added in another order count as a difference.
bool Macromodel::equals(const ElemBase& other, int) const {
    const auto& macro = static_cast<const Macromodel&>(other);
    return id() == macro.id() && isEnabled() == macro.isEnabled() && name() == macro.name() &&
           m_file == macro.m_file && m_modelName == macro.m_modelName && m_box == macro.m_box &&
           m_mechanicalSide == macro.m_mechanicalSide &&
           m_electricalSide == macro.m_electricalSide && m_modes == macro.m_modes;
}

void Macromodel::addMode(int number, double modalMass, double eigenfrequency, double dampingRatio) {
    m_modes.push_back(Mode{number, modalMass, eigenfrequency, dampingRatio});
}

const QStringList& Macromodel::namesOf(int domain) const {
    return domain == kMechanical ? m_mechanicalNames : m_electricalNames;
}

void Macromodel::terminalNames(int domain, QStringList& names) const {
    names = namesOf(domain);
}

QString Macromodel::terminalName(int domain, int i) const {
    return namesOf(domain).value(i);
}

// Counts through the mechanical names first: with 2 mechanical and 3 electrical names, k = 3 gives
// electrical name 1. An index past the end gives an empty string.
QString Macromodel::terminalNameFlat(int k) const {
    if (k < m_mechanicalNames.size()) return m_mechanicalNames.value(k);
    return m_electricalNames.value(k - m_mechanicalNames.size());
}

void Macromodel::setTerminalNames(int domain, const QStringList& names) {
    // Folds every non-mechanical domain into the electrical one, so that the name list and the
    // terminals changed below belong together.
    const int which = domain == kMechanical ? kMechanical : kElectrical;
    (which == kMechanical ? m_mechanicalNames : m_electricalNames) = names;
    // Going from 5 names to 3 removes terminal 4, then 3, so the remaining indices do not shift.
    while (terminalCount(which) > names.size())
        removeTerminal(which, terminalCount(which) - 1);
    while (terminalCount(which) < names.size())
        addTerminal(which, -1, Vec3());
    // New terminals start at a default position and the spacing depends on the count, so the
    // layout has to come after both loops.
    layoutTerminals();
}

void Macromodel::setSides(int mechanicalSide, int electricalSide) {
    m_mechanicalSide = mechanicalSide;
    m_electricalSide = electricalSide;
    layoutTerminals();
}

bool Macromodel::validate(QString& message) const {
    message = negativeSizeMessage(m_box.size);
    // Returns here because the checks below would overwrite the size message.
    if (!message.isEmpty()) return false;
    // Without the file's model and subcircuit the card names nothing the simulator knows.
    if (m_file.isEmpty())
        message = translated("Macromodel", "%1: no macromodel file is chosen. Please load one on "
                                           "the Parameters page of its properties.\n")
                      .arg(name());
    else if (m_modelName.isEmpty() || m_content.trimmed().isEmpty())
        message = translated("Macromodel", "%1: the macromodel file %2 did not load. Please load "
                                           "it again on the Parameters page of its properties.\n")
                      .arg(name(), m_file);
    return message.isEmpty();
}

QString Macromodel::netlistText(const QStringList& nodeNames, int, bool) const {
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    QString text = QStringLiteral("XMACROMODEL%1").arg(id());
    for (const QString& node : nodeNames)
        text += QLatin1Char(' ') + node;
    text += QLatin1Char(' ') + m_modelName;
    // The mode's own number, not its place in the list, names the parameter: mode 3 with ratio
    // 0.02 adds xi#3=0.02.
    for (const Mode& mode : m_modes)
        text += QStringLiteral(" xi#%1=%2").arg(mode.number).arg(exactReal(mode.dampingRatio));
    // Content read from a model file ends its last line already.
    text += QLatin1Char('\n') + m_content;
    // Content without a final line end gets one, so that the next card starts on its own line.
    return m_content.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
}

void Macromodel::rememberDefaults(const Macromodel& macromodel) {
    defaults().thickness =
        macromodel.m_box.rotatedThickness(documentPlane(macromodel.documentId()));
    defaults().rotation = macromodel.m_box.rotation;
}

void Macromodel::layoutTerminals() {
    const double g = MEnv::instance()->getDouble(MEnv::G_GRId_SIZE);
    for (int which : {kMechanical, kElectrical}) {
        const int side = which == kMechanical ? m_mechanicalSide : m_electricalSide;
        const QList<Vec3> positions = portPositions(m_box, side, terminalCount(which), g);
        for (int i = 0; i < positions.size(); ++i)
            setTerminalPos(which, i, positions[i]);
    }
}

double Macromodel::flatThickness() const {
    return defaults().thickness;
}
