/*
 * Holds what the rigid plate kinds share: placement, node bookkeeping, the material and gas model,
 * and the pieces from which each kind builds its netlist card. Node i and mechanical terminal i
 * describe the same point, once in the plate's frame and once in the model; addTerminal and
 * removeTerminal keep the two lists in step, and updateTerminalPositions derives the second from
 * the first. The kinds plug in through virtual calls such as table(), contains(), setSize() and
 * setRotation(). A kind's constructor calls placeNew, and its setFromBox calls startBox, then
 * finishPlaneBox.
 */
#include "design/elements/rplate.h"

#include "design/elements/beam.h"
#include "design/elements/element_documents.h"
#include "design/elements/material_lookup.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/geometry.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/netlist_value.h"

#include <QStringList>

namespace {

// One value for all plate kinds. A plate copies it when constructed, so changing it leaves
// existing plates as they are.
int g_defaultMaterial = 0;

// Indexed by the kind number each subclass passes to the constructor (RectRPlate 0, RectFrame 2),
// so the order is fixed.
constexpr int kKindTypes[4] = {ElemType::RECT_RPLATE, ElemType::CIRC_RPLATE, ElemType::RECT_FRAME,
                               ElemType::CIRC_FRAME};

const ParamDescriptor kMass = {"MASS", UNIT_KG, kRealValue, 1, QT_TRANSLATE_NOOP("RPlate", "mass")};

} // namespace

ModelRPlate::ModelRPlate(const ModelDamper& gasModel)
    : materialId(g_defaultMaterial), gasModel(gasModel) {}

bool ModelRPlate::operator==(const ModelRPlate& other) const {
    return materialId == other.materialId && gasModel == other.gasModel;
}

bool ModelRPlate::sameAs(const ModelCardRecord& other) const {
    const auto* model = dynamic_cast<const ModelRPlate*>(&other);
    return model && *this == *model;
}

QString ModelRPlate::modelCard(int index, bool formulas) const {
    QString card = QStringLiteral(".MODEL modelPlate%1 RPLATE").arg(index);
    // The density is left off the card when the material id is not found.
    SolidValues solid;
    if (findSolid(materialId, &solid)) card += densityText(solid);
    return card + gasModel.cardText(formulas) + QLatin1Char('\n');
}

void ModelRPlate::setDefaultMaterial(int id) {
    g_defaultMaterial = id;
}

int ModelRPlate::defaultMaterial() {
    return g_defaultMaterial;
}

double defaultPlateThickness() {
    const MEnv* env = MEnv::instance();
    const double thickness = env->getDouble(MEnv::PLATE_THICKNESS);
    return thickness > 0.0 ? thickness
                           : env->getDouble(MEnv::LAYER_DMAX) - env->getDouble(MEnv::LAYER_DMIN);
}

RPlate::RPlate(int kind, int documentId, int id, int nodeCount, int paramCount)
    : ElemBase(kKindTypes[kind], documentId, id, nodeCount, 0, paramCount, 1),
      m_damper(kKindTypes[kind]), m_materialId(g_defaultMaterial) {
    m_nodePositions.setFillValue(Vec3());
    // Matches the terminal count given to ElemBase, so nodes and terminals start out paired by
    // index.
    m_nodePositions.resize(nodeCount);
}

RPlate& RPlate::operator=(const RPlate& other) {
    // Members are copied by hand, so a new one must be added here and in plateEquals.
    ElemBase::operator=(other);
    m_damper = other.m_damper;
    m_materialId = other.m_materialId;
    m_centre = other.m_centre;
    m_size = other.m_size;
    m_rotation = other.m_rotation;
    m_nodePositions = other.m_nodePositions;
    return *this;
}

bool RPlate::plateEquals(const RPlate& other, int compareSelection) const {
    if (!baseEquals(other, compareSelection) || !(m_damper == other.m_damper) ||
        m_materialId != other.m_materialId || m_centre != other.m_centre ||
        m_size != other.m_size || m_rotation != other.m_rotation ||
        m_nodePositions.size() != other.m_nodePositions.size())
        return false;
    for (int i = 0; i < m_nodePositions.size(); ++i)
        if (m_nodePositions.at(i) != other.m_nodePositions.at(i)) return false;
    return true;
}

int RPlate::placeNew(const QVariant* defaults) {
    // Needs one default per table row. It calls the virtual table(), which works only because the
    // subclasses call placeNew from their own constructor bodies, not from RPlate's.
    for (int i = 0; i < table().count; ++i)
        setParam(i, defaults[i], false);
    const int k = planeNormalAxis(documentPlane(documentId()));
    double level = 0.0;
    if (documentLevelCentre(documentId(), &level)) {
        setParamValue(k, level, true);
        m_centre[k] = level;
    }
    return k;
}

Vec3 RPlate::nodePosition(int i) const {
    return i >= 0 && i < m_nodePositions.size() ? m_nodePositions.at(i) : Vec3();
}

void RPlate::setNodePosition(int i, const Vec3& local) {
    if (i < 0 || i >= m_nodePositions.size()) return;
    m_nodePositions.at(i) = local;
    updateTerminalPositions();
}

void RPlate::setNodeCount(int n) {
    n = std::max(0, n);
    // Going from the end means removeTerminal never has to move another node into the gap, so the
    // nodes that stay keep their indices.
    for (int i = terminalCount(kMechanical) - 1; i >= n; --i)
        removeTerminal(kMechanical, i);
    while (terminalCount(kMechanical) < n)
        addTerminal(kMechanical, -1, Vec3());
}

void RPlate::updateTerminalPositions() {
    const int count = std::min(m_nodePositions.size(), terminalCount(kMechanical));
    for (int i = 0; i < count; ++i) {
        const Vec3 p = toModel(m_nodePositions.at(i), m_centre, m_rotation);
        // A node that is off the plate, for example in a frame's opening, leaves its terminal at
        // the last model position it had.
        if (contains(p)) setTerminalPosFlat(i, p);
    }
}

void RPlate::scaleNodePositions(const Vec3& oldSize, const Vec3& newSize) {
    Vec3 factor(1.0, 1.0, 1.0);
    // A size going from 2 to 3 gives 1.5 and moves a node from x = -1 to -1.5. An axis whose old
    // size is about zero keeps factor 1, which avoids dividing by it.
    for (int k = 0; k < 3; ++k)
        if (oldSize[k] >= 1e-6 || oldSize[k] <= -1e-6) factor[k] = newSize[k] / oldSize[k];
    for (int i = 0; i < m_nodePositions.size(); ++i) {
        Vec3& p = m_nodePositions.at(i);
        p = Vec3(p.x * factor.x, p.y * factor.y, p.z * factor.z);
    }
    updateTerminalPositions();
}

void RPlate::scaleNodeAxis(int axis, double oldValue, double newValue) {
    if (axis < 0 || axis > 2) return;
    // Both start from the same m_size, so the other two axes get a ratio of 1. The values passed
    // in need not be outer sizes; RectFrame also passes its inner ones.
    Vec3 oldSize = m_size;
    Vec3 newSize = m_size;
    oldSize[axis] = oldValue;
    newSize[axis] = newValue;
    scaleNodePositions(oldSize, newSize);
}

ModelRPlate RPlate::model() {
    updateMaterialFromLayer();
    return ModelRPlate(m_materialId, m_damper.model());
}

void RPlate::updateMaterialFromLayer() {
    int layerMaterial = 0;
    if (findMaskLayer(layerId(0), &layerMaterial)) m_materialId = layerMaterial;
}

void RPlate::setMaterial(int, int materialId) {
    m_materialId = materialId;
}

int RPlate::material(int) const {
    return layerZeroMaterial(*this, m_materialId);
}

void RPlate::addTerminal(int domain, int nodeId, const Vec3& position) {
    ElemBase::addTerminal(domain, nodeId, position);
    if (domain != kMechanical) return;
    // A position of exactly (0, 0, 0) means none was given, and the node goes to the plate centre.
    m_nodePositions.append(position.length() > 0.0 ? toLocal(position, m_centre, m_rotation)
                                                   : Vec3());
}

void RPlate::removeTerminal(int domain, int index) {
    const int before = terminalCount(domain);
    ElemBase::removeTerminal(domain, index);
    // If the base class removed nothing, the node list must not shrink either.
    if (domain != kMechanical || terminalCount(domain) == before) return;
    if (index < 0 || index >= m_nodePositions.size()) return;
    const int last = m_nodePositions.size() - 1;
    // The last node fills the gap: removing index 1 from A, B, C, D leaves A, D, C. ElemBase must
    // reorder its terminals in the same way, or nodes and terminals no longer pair up by index.
    m_nodePositions.at(index) = m_nodePositions.at(last);
    m_nodePositions.setSize(last);
}

int RPlate::outputCount() const {
    return 1 + table().outputRows();
}

QString RPlate::outputExpression(int k) const {
    if (k == 0) return outputText(netlistName(*this), QString::fromLatin1(kMass.key));
    // Output 0 is the mass, so table outputs are shifted by one.
    const int row = table().outputRow(k - 1);
    return row < 0 ? QString() : outputText(netlistName(*this), table().key(row));
}

QString RPlate::outputLabel(int k) const {
    if (k == 0) return massLabel();
    const int row = table().outputRow(k - 1);
    return row < 0 ? QString() : paramLabel(row);
}

void RPlate::setPosition(const Vec3& position) {
    m_centre = position;
    for (int i = 0; i < 3; ++i)
        setParamValue(i, position[i], false);
    updateTerminalPositions();
}

Vec3 RPlate::startBox(const Vec3& corner1, const Vec3& corner2, int plane,
                      double defaultThickness) {
    setPosition((corner1 + corner2) * 0.5);
    Vec3 s = planeExtents(corner1, corner2, plane);
    // A box drawn flat has no depth of its own and takes the default thickness. The resulting size
    // is returned because callers need it for the opening or the node layout.
    if (std::fabs(s.z) < 1e-6) s.z = defaultThickness;
    setSize(s);
    return s;
}

void RPlate::finishPlaneBox(int plane, const Vec3& s, const Vec3* layout, int layoutRows) {
    // Virtual, so each kind writes its own rotation parameters. It comes before the layout because
    // the final terminal update uses m_rotation.
    setRotation(planeRotation(plane, m_rotation));
    if (!layout) return;
    // Nodes beyond the last layout row keep their positions. For a size of (4, 2, 1), the row
    // (-0.5, 0, 0) puts its node at (-2, 0, 0).
    const int count = std::min(m_nodePositions.size(), layoutRows);
    for (int i = 0; i < count; ++i)
        m_nodePositions.at(i) = Vec3(s.x * layout[i].x, s.y * layout[i].y, s.z * layout[i].z);
    updateTerminalPositions();
}

void RPlate::setRotationParams(const Vec3& rotation, int firstParam) {
    m_rotation = rotation;
    for (int i = 0; i < 3; ++i)
        setParamValue(firstParam + i, rotation[i], false);
    updateTerminalPositions();
}

QString RPlate::cardStart(const QStringList& nodeNames, int modelIndex) const {
    // An empty string tells the caller to drop the whole card. The model name added below must
    // match the one modelCard writes for the same index.
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    QString card = netlistName(*this);
    for (const QString& node : nodeNames)
        card += QLatin1Char(' ') + node;
    return card + QStringLiteral(" modelPlate%1").arg(modelIndex);
}

void RPlate::formulaFields(QList<FormulaField>& fields) const {
    ElemBase::formulaFields(fields);
    m_damper.formulaFields(fields);
}

QString RPlate::positionsText() const {
    const double scale = MEnv::instance()->getDouble(MEnv::G_SCALE);
    QStringList values;
    // Writes three numbers per terminal in terminal order, the order cardStart lists the node
    // names in.
    for (int i = 0; i < terminalCount(kBothDomains); ++i) {
        const Vec3 p = nodePosition(i);
        for (int k = 0; k < 3; ++k)
            values << exactReal(scaledLength(p[k], scale));
    }
    return QStringLiteral(" POS=") + values.join(QLatin1Char(','));
}

QString RPlate::param3(const char* format, int a, int b, int c, bool formulas) const {
    // One arg() call with all the texts replaces the markers in a single pass, so a percent sign
    // inside a formula is not taken for a marker.
    return QString::fromLatin1(format).arg(paramText(a, formulas), paramText(b, formulas),
                                           paramText(c, formulas));
}

QString RPlate::param2(const char* format, int a, int b, bool formulas) const {
    return QString::fromLatin1(format).arg(paramText(a, formulas), paramText(b, formulas));
}

QString RPlate::cardEnd(int firstRotationParam, bool formulas) const {
    return m_damper.dampingText(formulas) +
           param3(" EULERANGLE=%1,%2,%3", firstRotationParam, firstRotationParam + 1,
                  firstRotationParam + 2, formulas) +
           QLatin1Char('\n');
}

void RPlate::requirePositive(int i, const QString& text, QString& message) const {
    // Appends rather than overwrites, so validate can report several bad parameters at once and
    // treat an empty message as success.
    if (paramValue(i) <= 0.0) message += text.arg(name(), paramLabel(i));
}

void RPlate::requireNonNegative(int i, const QString& text, QString& message) const {
    if (paramValue(i) < 0.0) message += text.arg(name(), paramLabel(i));
}
