/*
 * Implements what the element classes share: parameters that hold numbers or formulas, terminals
 * in a mechanical and an electrical domain, attached elements and mask layers. Several lists run
 * in parallel and must change together: node ids with positions, attached ids with attached types,
 * and mask ids with the layers a derived class keeps. Parameter setters first test whether the
 * value is really new, then store it and call parameterChanged if asked to. The shape, layer and
 * description methods have neutral defaults here for classes that have no such property. The free
 * functions at the end copy and compare elements through their registered kind.
 */
#include "design/model/elem_base.h"

#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/fuzzy.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"

#include <algorithm>
#include <cmath>

namespace {

// Not owned. While it is null, findMaskLayer finds no layer.
const MaskLayerLookup* g_maskLayers = nullptr;

// Indexed by unit code, so the order must match the UNIT_ constants.
constexpr const char* kUnitNames[] = {
    "-",   "m", "m/s", "s", "1/s", "Hz",   "kg",     "N",   "Nm",    "Pa",     "ohm", "degree",
    "rad", "A", "V",   "W", "F",   "Ns/m", "Ns/rad", "N/m", "N/rad", "kg/m^3", "m^4", "G",
};

// A length closer than this to the stored one is the same length; G_SCALE gives metres per
// model unit.
constexpr double kSameLengthMetres = 1e-12;

// Whether value is the stored value again: within 1e-6 of the larger magnitude, and, for a length
// or an angle, within an absolute margin below any meaning (a picometre, 1e-6 degree), so that a
// coordinate that sums and rotations leave near zero keeps its formula. Other quantities have no
// such margin: 1e-12 and 2e-12 farad are different capacitances.
bool sameParamValue(double value, double stored, int unit) {
    double margin = 0.0;
    if (unit == UNIT_M) {
        const double scale = MEnv::instance()->getDouble(MEnv::G_SCALE);
        // With G_SCALE at 1e-6 metres per unit the margin is 1e-6 model units. A scale of zero or
        // less leaves the margin at 0, and the relative test decides alone.
        if (scale > 0.0) margin = kSameLengthMetres / scale;
    } else if (unit == UNIT_DEGREE) {
        margin = kGeomTolerance;
    }
    // The relative test takes over for large values: 100 and 100.00005 differ by 5e-5, less than
    // 1e-6 of 100, and count as the same.
    return std::fabs(value - stored) <= margin || relativeEqual(value, stored, kGeomTolerance);
}

// Order counts: the same numbers in another order are a different list.
bool sameInts(const Ary1d<int>& a, const Ary1d<int>& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i)) return false;
    return true;
}

} // namespace

QString unitName(int unit) {
    constexpr int count = sizeof(kUnitNames) / sizeof(kUnitNames[0]);
    // The table has 24 names, so code 23 gives "G" while 24 and negative codes give an empty
    // string.
    return unit >= 0 && unit < count ? QString::fromLatin1(kUnitNames[unit]) : QString();
}

void setMaskLayerLookup(const MaskLayerLookup* lookup) {
    g_maskLayers = lookup;
}

bool findMaskLayer(int maskLayerId, int* materialId) {
    // A negative id is turned down before the lookup is asked, so -1 can mark a layer without a
    // mask. In that case materialId is not written.
    return maskLayerId >= 0 && g_maskLayers && g_maskLayers->findLayer(maskLayerId, materialId);
}

ElemBase::ElemBase(int type, int documentId, int id, int mechanicalCount, int electricalCount,
                   int paramCount, int layerCount)
    : m_documentId(documentId), m_name(QStringLiteral("%1%2").arg(elemTypePrefix(type)).arg(id)),
      m_type(type), m_id(id) {
    // Parameters start as invalid variants; this constructor gives them no values.
    for (int i = 0; i < paramCount; ++i)
        m_params.append(QVariant());
    // The fill values are set before the lists are sized, so that new slots start at -1, the value
    // for no mask layer and for no node.
    m_layerMaskIds.setFillValue(-1);
    m_layerMaskIds.resize(layerCount);
    m_mechNodes.setFillValue(-1);
    m_elecNodes.setFillValue(-1);
    m_mechPositions.setFillValue(Vec3());
    m_elecPositions.setFillValue(Vec3());
    m_mechNodes.resize(mechanicalCount);
    m_mechPositions.resize(mechanicalCount);
    m_elecNodes.resize(electricalCount);
    m_elecPositions.resize(electricalCount);
}

// Copies the type and contents but not m_id or m_documentId: the target stays the same element of
// the same document. parameterChanged is not called.
ElemBase& ElemBase::operator=(const ElemBase& other) {
    if (this == &other) return *this;
    m_selected = other.m_selected;
    m_enabled = other.m_enabled;
    m_name = other.m_name;
    m_params = other.m_params;
    m_attachedIds = other.m_attachedIds;
    m_attachedTypes = other.m_attachedTypes;
    m_layerMaskIds = other.m_layerMaskIds;
    m_type = other.m_type;
    m_mechNodes = other.m_mechNodes;
    m_elecNodes = other.m_elecNodes;
    m_mechPositions = other.m_mechPositions;
    m_elecPositions = other.m_elecPositions;
    return *this;
}

void ElemBase::assignFrom(const ElemBase& source) {
    ElemBase::operator=(source);
}

// Terminal nodes, terminal positions and the document id are not compared, so two elements that
// differ just in their connections are equal here. Selection counts only when compareSelection is
// exactly 1.
bool ElemBase::baseEquals(const ElemBase& other, int compareSelection) const {
    if (m_type != other.m_type || m_id != other.m_id || m_enabled != other.m_enabled ||
        m_name != other.m_name || m_params.size() != other.m_params.size())
        return false;
    if (compareSelection == 1 && m_selected != other.m_selected) return false;
    for (int i = 0; i < m_params.size(); ++i)
        if (!paramValuesEqual(m_params.at(i), other.m_params.at(i))) return false;
    return sameInts(m_attachedIds, other.m_attachedIds) &&
           sameInts(m_attachedTypes, other.m_attachedTypes) &&
           sameInts(m_layerMaskIds, other.m_layerMaskIds);
}

bool ElemBase::equals(const ElemBase& other, int compareSelection) const {
    return baseEquals(other, compareSelection);
}

// Neutral defaults for an element without layers: changes are ignored and queries answer zero.
// appendLayer, deleteLayer and setLayerId call these hooks, so a class with layers has to override
// them to keep its own layer data in step with m_layerMaskIds.
void ElemBase::addLayer(int) {}
void ElemBase::removeLayer(int) {}
void ElemBase::updateMaterialFromLayer() {}
void ElemBase::setMaterial(int, int) {}
int ElemBase::material(int) const {
    return 0;
}
void ElemBase::setLayerWidth(int, const QVariant&) {}
QVariant ElemBase::layerWidth(int) const {
    return QVariant(0.0);
}
void ElemBase::setLayerThickness(int, const QVariant&) {}
QVariant ElemBase::layerThickness(int) const {
    return QVariant(0.0);
}
void ElemBase::setLayerSidewallAngle(int, const QVariant&) {}
QVariant ElemBase::layerSidewallAngle(int) const {
    return QVariant(0.0);
}
void ElemBase::setLayerPolingDir(int, int) {}
int ElemBase::layerPolingDir(int) const {
    return 0;
}
Damper* ElemBase::damper() {
    return nullptr;
}
void ElemBase::parameterChanged(int) {}

// Null for a domain other than these two, kBothDomains included; the callers that take a domain
// from outside test for it.
Ary1d<int>* ElemBase::nodeList(int domain) {
    return domain == kMechanical ? &m_mechNodes : domain == kElectrical ? &m_elecNodes : nullptr;
}

const Ary1d<int>* ElemBase::nodeList(int domain) const {
    return domain == kMechanical ? &m_mechNodes : domain == kElectrical ? &m_elecNodes : nullptr;
}

Ary1d<Vec3>* ElemBase::positionList(int domain) {
    return domain == kMechanical   ? &m_mechPositions
           : domain == kElectrical ? &m_elecPositions
                                   : nullptr;
}

const Ary1d<Vec3>* ElemBase::positionList(int domain) const {
    return domain == kMechanical   ? &m_mechPositions
           : domain == kElectrical ? &m_elecPositions
                                   : nullptr;
}

void ElemBase::addTerminal(int domain, int nodeId, const Vec3& position) {
    // Whatever is not kMechanical counts as electrical here, so the two list pointers below cannot
    // be null.
    const int d = domain == kMechanical ? kMechanical : kElectrical;
    Ary1d<int>& nodes = *nodeList(d);
    Ary1d<Vec3>& positions = *positionList(d);
    const int oldCount = nodes.size();
    nodes.append(nodeId);
    // The position list may be shorter than the node list. With 3 nodes and 2 positions it grows
    // to 4, so that the new position lands in slot 3 beside its node.
    if (positions.size() <= oldCount) positions.setSize(oldCount + 1);
    positions.at(oldCount) = position;
}

void ElemBase::removeTerminal(int domain, int index) {
    Ary1d<int>* nodes = nodeList(domain);
    if (!nodes || index < 0 || index >= nodes->size()) return;
    Ary1d<Vec3>& positions = *positionList(domain);
    const int last = nodes->size() - 1;
    // The last terminal fills the gap: removing index 1 from nodes 7, 8, 9 leaves 7, 9. The order
    // is not kept, so an index held for the last terminal is out of date afterwards.
    nodes->at(index) = nodes->at(last);
    nodes->setSize(last);
    // The position list can be shorter than the node list after setTerminalNode grew it.
    if (index < positions.size()) {
        if (last < positions.size()) positions.at(index) = positions.at(last);
        positions.setSize(std::min(positions.size(), last));
    }
}

// Does not grow the list: a position for an index beyond it is dropped.
void ElemBase::setTerminalPos(int domain, int index, const Vec3& position) {
    Ary1d<Vec3>* positions = positionList(domain);
    if (positions && index >= 0 && index < positions->size()) positions->at(index) = position;
}

void ElemBase::setTerminalPosFlat(int flatIndex, const Vec3& position) {
    // Flat indexes count the mechanical terminals first. With 2 mechanical terminals, flat index 3
    // is electrical terminal 1. A negative index goes to the mechanical branch and is turned down
    // there.
    const int mech = m_mechNodes.size();
    if (flatIndex < mech)
        setTerminalPos(kMechanical, flatIndex, position);
    else
        setTerminalPos(kElectrical, flatIndex - mech, position);
}

Vec3 ElemBase::terminalPos(int domain, int index) const {
    const Ary1d<Vec3>* positions = positionList(domain);
    if (positions && index >= 0 && index < positions->size()) return positions->at(index);
    // The origin also stands for a missing terminal, so the result alone does not tell whether one
    // exists.
    return Vec3();
}

Vec3 ElemBase::terminalPosFlat(int flatIndex) const {
    const int mech = m_mechNodes.size();
    return flatIndex < mech ? terminalPos(kMechanical, flatIndex)
                            : terminalPos(kElectrical, flatIndex - mech);
}

int ElemBase::terminalCount(int domain) const {
    if (domain == kBothDomains) return m_mechNodes.size() + m_elecNodes.size();
    const Ary1d<int>* nodes = nodeList(domain);
    return nodes ? nodes->size() : 0;
}

// Takes over node ids but no positions. The mechanical list can shrink to the other's count but
// does not grow: with 2 terminals here and 4 there, the first 2 ids are copied. The electrical
// list is replaced whole, whatever its length.
void ElemBase::copyTerminals(const ElemBase& other) {
    const int otherMech = other.terminalCount(kMechanical);
    while (terminalCount(kMechanical) > otherMech) {
        const int before = terminalCount(kMechanical);
        removeTerminal(kMechanical, before - 1);
        // A class whose removeTerminal keeps fixed terminals would otherwise loop here.
        if (terminalCount(kMechanical) >= before) break;
    }
    const int common = std::min(terminalCount(kMechanical), otherMech);
    for (int i = 0; i < common; ++i)
        m_mechNodes.at(i) = other.m_mechNodes.at(i);
    m_elecNodes = other.m_elecNodes;
}

// Grows the node list on demand but leaves the positions alone. Setting index 4 in a list of 2
// gives 5 entries, with -1 in slots 2 and 3.
void ElemBase::setTerminalNode(int domain, int index, int nodeId) {
    Ary1d<int>* nodes = nodeList(domain);
    if (!nodes || index < 0) return;
    const int oldSize = nodes->size();
    nodes->atGrow(index) = nodeId;
    // Slots reused from kept storage still hold nodes of removed terminals.
    for (int i = oldSize; i < index; ++i)
        nodes->at(i) = -1;
}

void ElemBase::setTerminalNodeFlat(int flatIndex, int nodeId) {
    const int mech = m_mechNodes.size();
    if (flatIndex < mech)
        setTerminalNode(kMechanical, flatIndex, nodeId);
    else
        setTerminalNode(kElectrical, flatIndex - mech, nodeId);
}

int ElemBase::terminalNode(int domain, int index) const {
    const Ary1d<int>* nodes = nodeList(domain);
    if (nodes && index >= 0 && index < nodes->size()) return nodes->at(index);
    return -1;
}

int ElemBase::terminalNodeFlat(int flatIndex) const {
    const int mech = m_mechNodes.size();
    return flatIndex < mech ? terminalNode(kMechanical, flatIndex)
                            : terminalNode(kElectrical, flatIndex - mech);
}

bool ElemBase::inTerminalBox(const Vec3& point, Vec3 terminal, double halfWidth,
                             int ignoredAxis) const {
    // terminal is a copy, so its coordinate can be overwritten: on the ignored axis it becomes the
    // point's own and the test below passes. An axis outside 0 to 2 ignores nothing.
    if (ignoredAxis >= 0 && ignoredAxis <= 2) terminal[ignoredAxis] = point[ignoredAxis];
    for (int axis = 0; axis < 3; ++axis)
        if (point[axis] < terminal[axis] - halfWidth || point[axis] > terminal[axis] + halfWidth)
            return false;
    return true;
}

int ElemBase::pickTerminal(const Vec3& point, Vec3* position, int domain, int ignoredAxis) const {
    const Ary1d<Vec3>* positions = positionList(domain);
    if (!positions) return -1;
    // The half width is 0.7 of a grid step, 7 for a grid of 10. Boxes of terminals one step apart
    // overlap, so a point may lie in both; the lower index wins here, while pickTerminals reports
    // both.
    const double h = MEnv::instance()->getDouble(MEnv::G_GRId_SIZE) * 1.4 * 0.5;
    // Turns the index within the domain into a flat index.
    const int offset = domain == kElectrical ? m_mechNodes.size() : 0;
    // The two lists can differ in length, so the loop stops at the shorter one.
    const int count = std::min(terminalCount(domain), positions->size());
    for (int i = 0; i < count; ++i) {
        if (inTerminalBox(point, positions->at(i), h, ignoredAxis)) {
            if (position) *position = positions->at(i);
            return i + offset;
        }
    }
    return -1;
}

int ElemBase::pickTerminals(const Vec3& point, Ary1d<Vec3>& positionsOut, Ary1d<int>& flatIndexes,
                            int domain, int ignoredAxis) const {
    // Emptied before the domain is checked, so the caller sees no earlier hits even when 0 is
    // returned. Entry i of one list belongs to entry i of the other.
    positionsOut.setSize(0);
    flatIndexes.setSize(0);
    const Ary1d<Vec3>* positions = positionList(domain);
    if (!positions) return 0;
    const double h = MEnv::instance()->getDouble(MEnv::G_GRId_SIZE) * 1.4 * 0.5;
    const int offset = domain == kElectrical ? m_mechNodes.size() : 0;
    const int count = std::min(terminalCount(domain), positions->size());
    for (int i = 0; i < count; ++i) {
        if (inTerminalBox(point, positions->at(i), h, ignoredAxis)) {
            positionsOut.append(positions->at(i));
            flatIndexes.append(i + offset);
        }
    }
    return flatIndexes.size();
}

// An element class that describes its parameters overrides these. formulaFields goes by
// paramCount(), whereas the parameter setters go by the size of m_params.
int ElemBase::paramCount() const {
    return 0;
}
QString ElemBase::paramKey(int) const {
    return QString();
}
QString ElemBase::paramLabel(int) const {
    return QString();
}
int ElemBase::paramUnit(int) const {
    return 0;
}
int ElemBase::outputCount() const {
    return 0;
}
QString ElemBase::outputExpression(int) const {
    return QString();
}
QString ElemBase::outputLabel(int) const {
    return QString();
}

void ElemBase::setEndPoints(const Vec3&, const Vec3&) {}
void ElemBase::endPoints(Vec3& start, Vec3& end) const {
    start = Vec3();
    end = Vec3();
}
void ElemBase::setPosition(const Vec3&) {}
Vec3 ElemBase::position() const {
    return Vec3();
}
void ElemBase::setSize(const Vec3&) {}
Vec3 ElemBase::size() const {
    return Vec3();
}
void ElemBase::setRotation(const Vec3&) {}
Vec3 ElemBase::rotation() const {
    return Vec3();
}
void ElemBase::setFromBox(const Vec3&, const Vec3&, int) {}
// Leaves both arguments as they are, unlike endPoints, which zeroes them; a caller must set them
// beforehand if it reads them afterwards.
void ElemBase::boundingBox(Vec3&, Vec3&) const {}
bool ElemBase::contains(const Vec3&) const {
    return false;
}
int ElemBase::endPointParam(int, int) const {
    return -1;
}

int ElemBase::positionParam(int) const {
    return -1;
}

bool ElemBase::isRotated() const {
    return false;
}

bool ElemBase::validate(QString& message) const {
    // Cleared so that a message from an earlier check does not remain beside a true result.
    message.clear();
    return true;
}

QString ElemBase::netlistText(const QStringList&, int, bool) const {
    return QString();
}

QVariant ElemBase::param(int i) const {
    return i >= 0 && i < m_params.size() ? m_params.at(i) : QVariant();
}

double ElemBase::paramValue(int i) const {
    if (i < 0 || i >= m_params.size()) return 0.0;
    bool ok = false;
    const double value = GVarManager::instance()->evaluateValue(m_params.at(i), &ok);
    // A formula that cannot be evaluated reads as 0, just like an index out of range.
    return ok ? value : 0.0;
}

void ElemBase::setParamValue(int i, double value, bool notify) {
    if (i < 0 || i >= m_params.size()) return;
    bool ok = false;
    const double current = GVarManager::instance()->evaluateValue(m_params.at(i), &ok);
    // Compares with the evaluated value, so a formula survives when its own result is written
    // back: one that gives 50 stays on 50 and is replaced by the plain number on 60. A formula
    // that fails to evaluate is replaced as well.
    if (ok && sameParamValue(value, current, paramUnit(i))) return;
    m_params[i] = QVariant(value);
    if (notify) parameterChanged(i);
}

void ElemBase::setParamText(int i, const QString& text, bool notify) {
    if (i < 0 || i >= m_params.size()) return;
    // Compares texts, not values, so a formula can be replaced by a number equal to its result.
    if (text == variantText(m_params.at(i))) return;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    // Text that reads as a number is stored through exactReal; anything else, such as L/2, is kept
    // as the formula.
    m_params[i] = QVariant(isNumber ? exactReal(number) : text);
    if (notify) parameterChanged(i);
}

void ElemBase::setParam(int i, const QVariant& value, bool notify) {
    if (i < 0 || i >= m_params.size()) return;
    if (paramValuesEqual(value, m_params.at(i))) return;
    m_params[i] = value;
    if (notify) parameterChanged(i);
}

void ElemBase::appendParam(const QVariant& value) {
    m_params.append(value);
}

void ElemBase::removeParams(int first, int count) {
    if (first < 0 || count <= 0 || first >= m_params.size()) return;
    // The count is cut to what is there: with 5 parameters, first 3 and count 10 remove the last
    // 2. Later parameters move down, and parameterChanged is not called.
    m_params.remove(first, std::min(count, static_cast<int>(m_params.size()) - first));
}

void ElemBase::clearParams() {
    m_params.clear();
}

// Calls the hook for every stored parameter, changed or not.
void ElemBase::refreshParameters() {
    for (int i = 0; i < m_params.size(); ++i)
        parameterChanged(i);
}

void ElemBase::formulaFields(QList<FormulaField>& fields) const {
    for (int i = 0; i < paramCount(); ++i)
        fields.append({paramLabel(i), param(i)});
}

bool ElemBase::paramsContain(const QString& text) const {
    // A plain substring search: looking for W also finds a formula that uses Width.
    for (const QVariant& value : m_params)
        if (variantText(value).contains(text, Qt::CaseSensitive)) return true;
    return false;
}

void ElemBase::addAttached(const ElemBase* element) {
    if (!element) return;
    // Type and id go into the same slot of the two lists, since an id alone does not identify an
    // element. There is no check for duplicates, so attaching twice lists the element twice.
    m_attachedTypes.append(element->type());
    m_attachedIds.append(element->id());
}

void ElemBase::removeAttached(int type, int id) {
    const int i = m_attachedIds.indexOf(id);
    if (i < 0 || m_attachedTypes.at(i) != type) return;
    // Both lists lose the same slot, or later types would pair with the wrong ids.
    m_attachedIds.removeAt(i);
    m_attachedTypes.removeAt(i);
}

void ElemBase::removeAttachedElement(const ElemBase* element) {
    if (element) removeAttached(element->type(), element->id());
}

void ElemBase::clearAttached() {
    m_attachedIds.setSize(0);
    m_attachedTypes.setSize(0);
}

void ElemBase::attachedIds(int type, Ary1d<int>& ids) const {
    ids.setSize(0);
    for (int i = 0; i < m_attachedTypes.size(); ++i)
        if (m_attachedTypes.at(i) == type) ids.append(m_attachedIds.at(i));
}

void ElemBase::attachedElements(Ary1d<int>& types, Ary1d<int>& ids) const {
    types = m_attachedTypes;
    ids = m_attachedIds;
}

int ElemBase::layerId(int i) const {
    return i >= 0 && i < m_layerMaskIds.size() ? m_layerMaskIds.at(i) : -1;
}

void ElemBase::setLayerId(int i, int maskLayerId) {
    if (i < 0 || i >= m_layerMaskIds.size()) return;
    int materialId = 0;
    if (findMaskLayer(maskLayerId, &materialId)) {
        // A known mask layer also decides the material of layer i. In the other branch the mask
        // link is cleared and the material stays.
        m_layerMaskIds.at(i) = maskLayerId;
        setMaterial(i, materialId);
    } else {
        m_layerMaskIds.at(i) = -1;
    }
}

void ElemBase::appendLayer(int materialId, int maskLayerId) {
    int layerMaterial = 0;
    // The material of a known mask layer takes precedence over materialId, which is used only when
    // no mask layer is found. In both cases one layer and one mask id are added, so the lists stay
    // in step.
    if (findMaskLayer(maskLayerId, &layerMaterial)) {
        addLayer(layerMaterial);
        m_layerMaskIds.append(maskLayerId);
    } else {
        addLayer(materialId);
        m_layerMaskIds.append(-1);
    }
}

void ElemBase::deleteLayer(int i) {
    // The last remaining layer cannot be deleted.
    if (layerCount() < 2) return;
    removeLayer(i);
    m_layerMaskIds.removeAt(i);
}

// With 2 mechanical and 3 electrical terminals, flat indexes 0 and 1 are mechanical, 2 to 4
// electrical, and 5 or a negative index gives 0 for no terminal.
int ElemBase::terminalDomain(int flatIndex) const {
    if (flatIndex < 0) return 0;
    if (flatIndex < m_mechNodes.size()) return kMechanical;
    if (flatIndex < m_mechNodes.size() + m_elecNodes.size()) return kElectrical;
    return 0;
}

int ElemBase::removeTerminalOfNode(int domain, int nodeId) {
    const Ary1d<int>* nodes = nodeList(domain);
    if (!nodes) return -1;
    const int i = nodes->indexOf(nodeId);
    if (i >= 0) removeTerminal(domain, i);
    // The index the terminal had before removal, or -1 when none was on the node. The former last
    // terminal may sit at that index now.
    return i;
}

void ElemBase::clearTerminals() {
    m_mechNodes.setSize(0);
    m_elecNodes.setSize(0);
    m_mechPositions.setSize(0);
    m_elecPositions.setSize(0);
}

bool ElemBase::isRemovableTerminal(int flatIndex) const {
    if (terminalDomain(flatIndex) == 0) return false;
    const ElementKind* kind = elementKind(m_type);
    // A type without a registered kind is treated as having no removable terminals.
    switch (kind ? kind->removableTerminals : ElementKind::RemovableTerminals::None) {
    case ElementKind::RemovableTerminals::All:
        return true;
    case ElementKind::RemovableTerminals::BeyondPlateNodes:
        // The first PLATE_NNODEId terminals belong to the plate and stay. If that setting were 9,
        // index 8 would be fixed and index 9 removable.
        return flatIndex >= MEnv::instance()->getInt(MEnv::PLATE_NNODEId);
    case ElementKind::RemovableTerminals::None:
        break;
    }
    return false;
}

namespace {

// An element of a registered kind: groups copy and compare themselves, and codes without a
// kind have no class to copy.
bool ofKind(const ElemBase* element) {
    return element && elementKind(element->type()) != nullptr;
}

} // namespace

ElemBase* cloneElement(const ElemBase* element) {
    return ofKind(element) ? element->clone() : nullptr;
}

void assignElement(ElemBase* target, const ElemBase* source) {
    // Different types leave the target untouched. The equal type also means that the source needs
    // no kind check of its own.
    if (!ofKind(target) || !source || target == source || target->type() != source->type()) return;
    target->assignFrom(*source);
}

bool equalElements(const ElemBase* a, const ElemBase* b, int compareSelection) {
    // Two null pointers are not equal, and an element of an unregistered type is not equal even to
    // itself.
    if (!ofKind(a) || !b || a->type() != b->type()) return false;
    return a->equals(*b, compareSelection);
}
