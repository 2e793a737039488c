/*
 * Keeps an elastic plate's parameters, the position, size and rotation vectors that mirror them,
 * and its four corner terminals in step, and writes its netlist and model cards. Values flow both
 * ways: the setters store a vector and then write its three parameters, while parameterChanged
 * copies one parameter back into its vector, and both finish by placing the terminals again. Box
 * and hit tests read the vectors, whereas validate and the netlist text read the parameters. New
 * plates start from defaults shared by the whole process.
 */
#include "design/elements/eplate.h"

#include "design/elements/beam.h"
#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/elements/material_lookup.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/geometry.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"

namespace {

// Row order is fixed by the code below: 0-2 are the centre, 3-5 the size and 6-8 the angles, and
// parameterChanged, the setters and netlistText address them by these numbers. The context in each
// QT_TRANSLATE_NOOP must match the one given to kTable, or the labels are not found in the
// translation.
constexpr ParamDescriptor kRows[EPlate::kParamCount] = {
    {"CENTER_X", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("EPlate", "x coordinate of center point")},
    {"CENTER_Y", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("EPlate", "y coordinate of center point")},
    {"CENTER_Z", UNIT_M, kRealValue, 2,
     QT_TRANSLATE_NOOP("EPlate", "z coordinate of center point")},
    {"L", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("EPlate", "length")},
    {"W", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("EPlate", "width")},
    {"T", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("EPlate", "thickness")},
    {"ROT_X", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("EPlate", "rotation angle along x axis")},
    {"ROT_Y", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("EPlate", "rotation angle along y axis")},
    {"ROT_Z", UNIT_DEGREE, kRealValue, 2,
     QT_TRANSLATE_NOOP("EPlate", "rotation angle along z axis")},
};
constexpr ParamTable kTable = paramTable(kRows, "EPlate");

// Row of the thickness, the one default parameter that rememberDefaults and resetDefaults write;
// the others stay 0.0.
constexpr int kT = 5;

struct EPlateDefaults {
    QVariant params[EPlate::kParamCount];
    int material = 0;

    EPlateDefaults() {
        for (QVariant& value : params)
            value = QVariant(0.0);
    }
};

// Built on first use, so no other static object can see it before its constructor has run.
EPlateDefaults& defaults() {
    static EPlateDefaults d;
    return d;
}

} // namespace

bool ModelEPlate::operator==(const ModelEPlate& other) const {
    return materialId == other.materialId && gasModel == other.gasModel;
}

bool ModelEPlate::sameAs(const ModelCardRecord& other) const {
    const auto* model = dynamic_cast<const ModelEPlate*>(&other);
    return model && *this == *model;
}

QString ModelEPlate::modelCard(int index, bool formulas) const {
    QString card = QStringLiteral(".MODEL modelEPlate%1 EPLATE").arg(index);
    // Without an isotropic solid behind materialId the card carries no material values, just the
    // gas text.
    SolidValues solid;
    if (findSolid(materialId, &solid) && solid.kind == SolidValues::kIsotropic)
        card += densityText(solid) + youngText(solid) + poissonText(solid);
    return card + gasModel.cardText(formulas) + QLatin1Char('\n');
}

EPlate::EPlate(int documentId, int id)
    : ElemBase(ElemType::EPLATE, documentId, id, 4, 0, kParamCount, 1),
      m_damper(ElemType::EPLATE, 2), m_materialId(defaults().material) {
    for (int i = 0; i < kParamCount; ++i)
        setParam(i, defaults().params[i], false);
    // The document level presets just the coordinate along the working plane's normal; without a
    // level it keeps its default of 0.0.
    const int k = planeNormalAxis(documentPlane(documentId));
    double level = 0.0;
    if (documentLevelCentre(documentId, &level)) setParamValue(k, level, true);
    m_position[k] = paramValue(k);
    m_size[k] = paramValue(3 + k);
    m_rotation = Vec3(paramValue(6), paramValue(7), paramValue(8));
}

EPlate& EPlate::operator=(const EPlate& other) {
    ElemBase::operator=(other);
    m_damper = other.m_damper;
    m_materialId = other.m_materialId;
    m_size = other.m_size;
    m_position = other.m_position;
    m_rotation = other.m_rotation;
    return *this;
}

void EPlate::assignFrom(const ElemBase& source) {
    *this = static_cast<const EPlate&>(source);
}

// The cast is unchecked, so other must be an EPlate.
bool EPlate::equals(const ElemBase& other, int) const {
    const auto& plate = static_cast<const EPlate&>(other);
    return baseEquals(other, 0) && m_damper == plate.m_damper &&
           m_materialId == plate.m_materialId && m_size == plate.m_size &&
           m_position == plate.m_position && m_rotation == plate.m_rotation;
}

// Not const: the layer's material replaces the stored one first, so the record carries what the
// mask layer currently says.
ModelEPlate EPlate::model() {
    updateMaterialFromLayer();
    return ModelEPlate(m_materialId, m_damper.model());
}

// The corner offset is turned before the centre is added, so the plate rotates about its centre;
// ex and ey are directions and are turned but not shifted. With L = 4, W = 2, no rotation and the
// centre at the origin, terminals 0 to 3 land at (-2, -1, 0), (-2, 1, 0), (2, 1, 0) and (2, -1,
// 0).
void EPlate::updateTerminalPositions() {
    Vec3 p(-m_size.x / 2.0, -m_size.y / 2.0, 0.0);
    Vec3 ex(1.0, 0.0, 0.0);
    Vec3 ey(0.0, 1.0, 0.0);
    rotateXYZ(m_rotation, p);
    rotateXYZ(m_rotation, ex);
    rotateXYZ(m_rotation, ey);
    p += m_position;
    const Vec3 corner1 = p + ey * m_size.y;
    setTerminalPosFlat(0, p);
    setTerminalPosFlat(1, corner1);
    setTerminalPosFlat(2, corner1 + ex * m_size.x);
    setTerminalPosFlat(3, p + ex * m_size.x);
}

void EPlate::rememberDefaults(const EPlate& plate) {
    const int k = planeNormalAxis(documentPlane(plate.documentId()));
    defaults().params[kT] = plate.param(3 + k);
    defaults().material = plate.m_materialId;
}

// A thickness setting of 0 or less means the layer's extent: LAYER_DMIN 2 and LAYER_DMAX 5 give 3.
// The default material is left as it was.
void EPlate::resetDefaults() {
    const MEnv* env = MEnv::instance();
    const double thickness = env->getDouble(MEnv::EPLATE_THICKNESS);
    defaults().params[kT] = QVariant(thickness > 0.0 ? thickness
                                                     : env->getDouble(MEnv::LAYER_DMAX) -
                                                           env->getDouble(MEnv::LAYER_DMIN));
}

// When no mask layer is found, the plate keeps its present material.
void EPlate::updateMaterialFromLayer() {
    int layerMaterial = 0;
    if (findMaskLayer(layerId(0), &layerMaterial)) m_materialId = layerMaterial;
}

void EPlate::setMaterial(int, int materialId) {
    m_materialId = materialId;
}

int EPlate::material(int) const {
    return layerZeroMaterial(*this, m_materialId);
}

// The index picks both vector and component: 7 is m_rotation[1], the angle about y.
void EPlate::parameterChanged(int i) {
    const double v = paramValue(i);
    if (i >= 0 && i < 3)
        m_position[i] = v;
    else if (i >= 3 && i < 6)
        m_size[i - 3] = v;
    else if (i >= 6 && i < 9)
        m_rotation[i - 6] = v;
    updateTerminalPositions();
}

QString EPlate::paramKey(int i) const {
    return kTable.key(i);
}

QString EPlate::paramLabel(int i) const {
    return kTable.label(i);
}

int EPlate::paramUnit(int i) const {
    return kTable.unit(i);
}

int EPlate::outputCount() const {
    return kTable.outputRows();
}

// k counts output rows only, so it is first turned into a table row.
QString EPlate::outputExpression(int k) const {
    const int row = kTable.outputRow(k);
    return row < 0 ? QString() : outputText(netlistName(*this), kTable.key(row));
}

QString EPlate::outputLabel(int k) const {
    const int row = kTable.outputRow(k);
    return row < 0 ? QString() : paramLabel(row);
}

// The terminals are computed from the vectors, not the parameters, so the caller must have stored
// its vector before this call.
void EPlate::setVectorParams(int first, const Vec3& value) {
    for (int i = 0; i < 3; ++i)
        setParamValue(first + i, value[i], false);
    updateTerminalPositions();
}

void EPlate::setPosition(const Vec3& position) {
    m_position = position;
    setVectorParams(0, position);
}

void EPlate::setSize(const Vec3& size) {
    m_size = size;
    setVectorParams(3, size);
}

void EPlate::setRotation(const Vec3& anglesDeg) {
    m_rotation = anglesDeg;
    setVectorParams(6, anglesDeg);
}

// Two corners in one plane have no extent along the normal, so T then comes from the default,
// evaluated because it may be a formula. On plane 0, corners (0, 0, 0) and (4, 2, 0) give centre
// (2, 1, 0), L = 4, W = 2 and the default T. The terminals are final only after setRotation, since
// each setter places them with the vectors known so far.
void EPlate::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    setPosition((corner1 + corner2) * 0.5);
    Vec3 s = planeExtents(corner1, corner2, plane);
    if (std::fabs(s.z) < 1e-6) s.z = GVarManager::instance()->evaluateValue(defaults().params[kT]);
    setSize(s);
    setRotation(planeRotation(plane, m_rotation));
}

void EPlate::boundingBox(Vec3& min, Vec3& max) const {
    rotatedBoxBounds(m_position, m_size, m_rotation, min, max);
}

bool EPlate::contains(const Vec3& point) const {
    return insideHalfSize(toLocal(point, m_position, m_rotation), m_size);
}

bool EPlate::isRotated() const {
    return anyAngle(m_rotation);
}

void EPlate::formulaFields(QList<FormulaField>& fields) const {
    ElemBase::formulaFields(fields);
    m_damper.formulaFields(fields);
}

bool EPlate::validate(QString& message) const {
    message.clear();
    // Collects a line for each bad dimension instead of stopping at the first. The two-argument
    // arg fills both places in one pass, so a "%2" inside the element's name is left alone.
    for (int i : {3, 4, 5})
        if (paramValue(i) <= 0.0)
            message += translated("Plate", "%1: %2: please enter a positive value.\n")
                           .arg(name(), paramLabel(i));
    return message.isEmpty();
}

QString EPlate::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    // One node name is needed per terminal; an empty text tells the caller they do not fit.
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    QString card = netlistName(*this);
    for (const QString& node : nodeNames)
        card += QLatin1Char(' ') + node;
    card += QStringLiteral(" modelEPlate%1").arg(modelIndex);
    card +=
        QStringLiteral(" L=%1 W=%2 T=%3")
            .arg(paramNetlist(*this, kTable, 3, formulas), paramNetlist(*this, kTable, 4, formulas),
                 paramNetlist(*this, kTable, 5, formulas));
    card += m_damper.dampingText(formulas);
    card +=
        QStringLiteral(" EULERANGLE=%1,%2,%3")
            .arg(paramNetlist(*this, kTable, 6, formulas), paramNetlist(*this, kTable, 7, formulas),
                 paramNetlist(*this, kTable, 8, formulas));
    return card + QLatin1Char('\n');
}
