/*
 * Implements a line element built from stacked layers, together with its model card record. A
 * change to an end point, layer width or layer thickness leads to updateGeometry, which derives
 * length, centre, section and rotation and then has updatePatches rebuild the patch list and
 * electrical terminals. Parameters form one flat list, nine for the element followed by four per
 * layer, and the number of materials defines the layer count, so both lists must grow and shrink
 * together. modelCard writes the material and damper data, while netlistText writes the element
 * line from node names given in terminal order.
 */
#include "design/elements/lbeam.h"

#include "design/elements/beam.h"
#include "design/elements/element_support.h"
#include "design/elements/material_lookup.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/fuzzy.h"
#include "design/model/geometry.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/netlist_value.h"
#include "design/model/variant_compat.h"

#include <QStringList>

#include <cmath>

namespace {

// The row order is fixed by the code below: rows 0-2 and 3-5 are read as the start and end point,
// and kL, kRoll and kTorsion index rows 6, 7 and 8. Moving a row without adapting those would make
// the geometry read the wrong parameter.
constexpr ParamDescriptor kRows[LBeam::kElementParams] = {
    {"SPOS_X", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("LBeam", "x coordinate of starting point")},
    {"SPOS_Y", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("LBeam", "y coordinate of starting point")},
    {"SPOS_Z", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("LBeam", "z coordinate of starting point")},
    {"EPOS_X", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("LBeam", "x coordinate of terminal point")},
    {"EPOS_Y", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("LBeam", "y coordinate of terminal point")},
    {"EPOS_Z", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("LBeam", "z coordinate of terminal point")},
    {"L", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("LBeam", "length")},
    {"EULERANGLE,0", UNIT_DEGREE, kRealValue, 3,
     QT_TRANSLATE_NOOP("LBeam", "rotation around the long axis")},
    {"TORSIONCONSTANT", UNIT_M4, kRealValue, 1, QT_TRANSLATE_NOOP("LBeam", "torsion constant")},
};
constexpr ParamTable kTable = paramTable(kRows, "LBeam");

// This block of four rows repeats for each layer. Its order must match kWidth, kThickness,
// kSidewall and kPoling, which are offsets within a block.
constexpr ParamDescriptor kLayerRows[LBeam::kLayerParams] = {
    {"W", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("LBeam", "width")},
    {"T", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("LBeam", "thickness")},
    {"SIDEWALLANGLE", UNIT_DEGREE, kRealValue, 3, QT_TRANSLATE_NOOP("LBeam", "angle of sidewall")},
    {"POLING_DIR", UNIT_NONE_DASH, kIntegerValue, 2,
     QT_TRANSLATE_NOOP("LBeam", "poling direction")},
};
constexpr ParamTable kLayerTable = paramTable(kLayerRows, "LBeam");

constexpr ParamDescriptor kOutputs[] = {
    {"IY", UNIT_M4, kRealValue, 1,
     QT_TRANSLATE_NOOP("LBeam", "moment of inertia of area around Y axis")},
    {"IZ", UNIT_M4, kRealValue, 1,
     QT_TRANSLATE_NOOP("LBeam", "moment of inertia of area around Z axis")},
};
constexpr ParamTable kOutputTable = paramTable(kOutputs, "LBeam");

constexpr int kL = 6;
constexpr int kRoll = 7;
constexpr int kTorsion = 8;
constexpr int kWidth = 0;
constexpr int kThickness = 1;
constexpr int kSidewall = 2;
constexpr int kPoling = 3;
// The defaults cover the element and a single layer, 9 + 4 = 13 values.
constexpr int kDefaultCount = LBeam::kElementParams + LBeam::kLayerParams;

struct LBeamDefaults {
    QVariant params[kDefaultCount];
    int beamType = ModelLBeam::kClassicalLaminate;
    int material = 0;

    LBeamDefaults() {
        for (int i = 0; i < kDefaultCount; ++i)
            params[i] = QVariant(0.0);
        params[kTorsion] = QVariant(QString(QLatin1String("")));
        params[LBeam::kElementParams + kPoling] = QVariant();
    }
};

// The local static is built on first use, so it is ready whenever the first beam is made. All
// beams share this one instance, which rememberDefaults and resetDefaults change.
LBeamDefaults& defaults() {
    static LBeamDefaults d;
    return d;
}

// Gives 0.0 when the stored value cannot be turned into a number, so the constructor gets a usable
// width and thickness whatever the defaults hold.
double plainNumber(const QVariant& value) {
    double number = 0.0;
    return GVarManager::instance()->toNumberValue(value, &number) ? number : 0.0;
}

} // namespace

ModelLBeam::ModelLBeam(const ModelDamper& damper) : beamType(defaults().beamType), damper(damper) {
    materials.append(defaults().material);
}

bool ModelLBeam::operator==(const ModelLBeam& other) const {
    // The sizes are compared before the loop so that it cannot index past the end of a shorter
    // list.
    if (beamType != other.beamType || !(damper == other.damper) ||
        materials.size() != other.materials.size())
        return false;
    for (int i = 0; i < materials.size(); ++i)
        if (materials.at(i) != other.materials.at(i)) return false;
    return true;
}

bool ModelLBeam::sameAs(const ModelCardRecord& other) const {
    // A pointer cast yields null for a record of another kind, which then simply compares as
    // unequal.
    const auto* model = dynamic_cast<const ModelLBeam*>(&other);
    return model && *this == *model;
}

QString ModelLBeam::modelCard(int index, bool formulas) const {
    QString densities;
    QString youngs;
    QString poissons;
    for (int i = 0; i < materials.size(); ++i) {
        SolidValues solid;
        // One layer without a known isotropic solid voids the whole card. Skipping just that layer
        // would shift the later values in the lists to the wrong layers.
        if (!findSolid(materials.at(i), &solid) || solid.kind != SolidValues::kIsotropic)
            return QString();
        // The first layer's helper text opens each list and later layers add only a comma and a
        // number, so three layers give three values per property, in layer order.
        if (i == 0) {
            densities = densityText(solid);
            youngs = youngText(solid);
            poissons = poissonText(solid);
        } else {
            densities += QLatin1Char(',') + exactReal(solid.density);
            youngs += QLatin1Char(',') + exactReal(solid.young);
            poissons += QLatin1Char(',') + exactReal(solid.poisson);
        }
    }
    // Classical laminate is written as LEVEL=2; any other beam type becomes 1.
    QString card = QStringLiteral(".MODEL modelLBeam%1 LBEAM LEVEL=%2")
                       .arg(index)
                       .arg(beamType == kClassicalLaminate ? 2 : 1);
    card += densities + youngs + poissons + damper.cardText(formulas) + QLatin1Char('\n');
    // The PE cards are lines of their own, so they need a second pass after the LBEAM line has
    // been finished.
    for (int i = 0; i < materials.size(); ++i) {
        SolidValues solid;
        if (findSolid(materials.at(i), &solid) && solid.hasD31)
            card += QStringLiteral(".MODEL modelPE%1 PE").arg(index) + d31Text(solid) +
                    QLatin1Char('\n');
    }
    return card;
}

QString ModelLBeam::typeName(int type) {
    switch (type) {
    case kEquivalentWidth:
        return translated("ModelLBeam", "Equivalent Width Method");
    case kClassicalLaminate:
        return translated("ModelLBeam", "Classical Laminate Theory");
    default:
        return QString();
    }
}

LBeam::LBeam(int documentId, int id)
    : ElemBase(ElemType::LBEAM, documentId, id, 2, 0, kDefaultCount, 1),
      m_damper(ElemType::BEAM, 4), m_beamType(defaults().beamType) {
    m_materials.append(defaults().material);
    for (int i = 0; i < kDefaultCount; ++i)
        setParam(i, defaults().params[i], false);
    // The cached fields are read back from the parameters just filled in, so a new beam agrees
    // with them. Only the roll is known here; the other two angles stay 0 until updateGeometry
    // passes the rotation to lineOrientation.
    m_start = Vec3(paramValue(0), paramValue(1), paramValue(2));
    m_end = Vec3(paramValue(3), paramValue(4), paramValue(5));
    m_width = plainNumber(param(layerParam(0, kWidth)));
    m_thickness = plainNumber(param(layerParam(0, kThickness)));
    m_size = Vec3((m_end - m_start).length(), m_width, m_thickness);
    m_rotation = Vec3(paramValue(kRoll), 0.0, 0.0);
}

LBeam& LBeam::operator=(const LBeam& other) {
    ElemBase::operator=(other);
    m_damper = other.m_damper;
    m_beamType = other.m_beamType;
    m_materials = other.m_materials;
    m_start = other.m_start;
    m_end = other.m_end;
    m_width = other.m_width;
    m_thickness = other.m_thickness;
    m_centre = other.m_centre;
    m_size = other.m_size;
    m_rotation = other.m_rotation;
    m_patches = other.m_patches;
    return *this;
}

bool LBeam::operator==(const LBeam& other) const {
    return equals(other, 0);
}

void LBeam::assignFrom(const ElemBase& source) {
    *this = static_cast<const LBeam&>(source);
}

// Compares the stored materials without consulting the mask layers, and wraps them in temporary
// ModelLBeam records to reuse their list comparison. Centre, size, rotation and patches are left
// out because they are derived values.
bool LBeam::equals(const ElemBase& other, int compareSelection) const {
    if (!baseEquals(other, compareSelection)) return false;
    const LBeam& beam = static_cast<const LBeam&>(other);
    return m_damper == beam.m_damper &&
           ModelLBeam(m_beamType, m_materials, m_damper.model()) ==
               ModelLBeam(beam.m_beamType, beam.m_materials, beam.m_damper.model()) &&
           m_start == beam.m_start && m_end == beam.m_end && m_width == beam.m_width &&
           m_thickness == beam.m_thickness;
}

ModelLBeam LBeam::model() {
    updateMaterialFromLayer();
    return ModelLBeam(m_beamType, m_materials, m_damper.model());
}

void LBeam::sizeAndRotation(Vec3& size, Vec3& rotation) const {
    size = m_size;
    rotation = m_rotation;
}

QString LBeam::paramNetlistText(int i, bool formulas) const {
    return paramNetlist(*this, kTable, i, formulas);
}

void LBeam::rememberDefaults(const LBeam& beam) {
    for (int i = 0; i < kDefaultCount; ++i)
        defaults().params[i] = beam.param(i);
    Damper::rememberDefaults(beam.m_damper);
    defaults().beamType = beam.m_beamType;
    // material(0) prefers the mask layer's material over the stored one, so that is what new beams
    // will start with.
    defaults().material = beam.material(0);
}

void LBeam::resetDefaults() {
    const MEnv* env = MEnv::instance();
    LBeamDefaults& d = defaults();
    d.params[kL] = QVariant(0.0);
    d.params[kElementParams + kWidth] = QVariant(env->getDouble(MEnv::LBEAM_WIdTH));
    const double thickness = env->getDouble(MEnv::LBEAM_THICKNESS);
    // A configured thickness of zero or less is replaced by the distance between the two layer
    // bounds: a LAYER_DMAX of 5 and a LAYER_DMIN of 3 would give 2.
    d.params[kElementParams + kThickness] = QVariant(
        thickness > 0.0 ? thickness
                        : env->getDouble(MEnv::LAYER_DMAX) - env->getDouble(MEnv::LAYER_DMIN));
    d.params[kRoll] = QVariant(0.0);
    d.params[kTorsion] = QVariant(QString(QLatin1String("")));
}

// The material and its four parameters are appended together because layers() counts materials
// while layerParam computes positions in the parameter list. The new layer has zero width and
// thickness, which validate rejects until both are set.
void LBeam::addLayer(int materialId) {
    m_materials.append(materialId);
    for (int k = 0; k < kLayerParams; ++k)
        appendParam(QVariant(0.0));
}

void LBeam::removeLayer(int i) {
    // The last remaining layer cannot be removed, so layer 0 stays available to code that reads it
    // without a check.
    if (layers() < 2 || i < 0 || i >= layers()) return;
    m_materials.removeAt(i);
    // Later layers move down by one block: removing layer 1 drops parameters 13 to 16, and the
    // former layer 2 then starts at 13.
    removeParams(layerParam(i, 0), kLayerParams);
}

void LBeam::updateMaterialFromLayer() {
    for (int i = 0; i < layers(); ++i) {
        int layerMaterial = 0;
        if (findMaskLayer(layerId(i), &layerMaterial)) setMaterial(i, layerMaterial);
    }
}

void LBeam::setMaterial(int i, int materialId) {
    if (i >= 0 && i < layers()) m_materials.at(i) = materialId;
}

// A mask layer found for this layer's id overrides the stored material, but nothing is written
// back; updateMaterialFromLayer does the storing. An index out of range gives -1.
int LBeam::material(int i) const {
    if (i < 0 || i >= layers()) return -1;
    int layerMaterial = 0;
    return findMaskLayer(layerId(i), &layerMaterial) ? layerMaterial : m_materials.at(i);
}

void LBeam::setLayerWidth(int i, const QVariant& width) {
    if (i < 0 || i >= layers()) return;
    setParam(layerParam(i, kWidth), width, false);
    // Width and thickness shape the section, so their setters refresh the geometry. The setters
    // for side-wall angle and poling direction do not, because updateGeometry reads neither.
    updateGeometry();
}

QVariant LBeam::layerWidth(int i) const {
    return i >= 0 && i < layers() ? param(layerParam(i, kWidth)) : QVariant();
}

void LBeam::setLayerThickness(int i, const QVariant& thickness) {
    if (i < 0 || i >= layers()) return;
    setParam(layerParam(i, kThickness), thickness, false);
    updateGeometry();
}

QVariant LBeam::layerThickness(int i) const {
    return i >= 0 && i < layers() ? param(layerParam(i, kThickness)) : QVariant();
}

void LBeam::setLayerSidewallAngle(int i, const QVariant& angle) {
    if (i >= 0 && i < layers()) setParam(layerParam(i, kSidewall), angle, false);
}

QVariant LBeam::layerSidewallAngle(int i) const {
    return i >= 0 && i < layers() ? param(layerParam(i, kSidewall)) : QVariant();
}

void LBeam::setLayerPolingDir(int i, int direction) {
    // A direction the layer reads as already stays as stored: an unset one reads as 0, which
    // the model file writes, and must come back unset from it.
    if (i >= 0 && i < layers() && layerPolingDir(i) != direction)
        setParam(layerParam(i, kPoling), QVariant(double(direction)), false);
}

int LBeam::layerPolingDir(int i) const {
    return i >= 0 && i < layers() ? static_cast<int>(paramValue(layerParam(i, kPoling))) : -1;
}

// Copies a changed parameter into the cached field it feeds and rederives what depends on it.
// Length has no branch because updateGeometry computes it from the end points, and the torsion
// constant has none because no cached field holds it. Indexes from 9 upwards belong to layers.
void LBeam::parameterChanged(int i) {
    if (i >= 0 && i < 3) {
        m_start[i] = paramValue(i);
        updateGeometry();
    } else if (i >= 3 && i < 6) {
        m_end[i - 3] = paramValue(i);
        updateGeometry();
    } else if (i == kRoll) {
        m_rotation.x = paramValue(kRoll);
    } else if (i >= kElementParams) {
        updateGeometry();
    }
}

int LBeam::paramCount() const {
    return kElementParams + kLayerParams * layers();
}

// Layer keys carry the layer number after a comma. Parameter 14 gives 14 - 9 = 5, then 5 % 4 = 1
// for T and 5 / 4 = 1 for the layer, hence "T,1". paramLabel and paramUnit split the index in the
// same way.
QString LBeam::paramKey(int i) const {
    if (i < kElementParams) return kTable.key(i);
    if (i >= paramCount()) return QString();
    const int k = (i - kElementParams) % kLayerParams;
    return QStringLiteral("%1,%2").arg(kLayerTable.key(k)).arg((i - kElementParams) / kLayerParams);
}

QString LBeam::paramLabel(int i) const {
    if (i < kElementParams) return kTable.label(i);
    if (i >= paramCount()) return QStringLiteral("");
    const int k = (i - kElementParams) % kLayerParams;
    return translated("LBeam", "Layer %1: %2")
        .arg((i - kElementParams) / kLayerParams)
        .arg(kLayerTable.label(k));
}

int LBeam::paramUnit(int i) const {
    if (i < kElementParams) return kTable.unit(i);
    if (i >= paramCount()) return 0;
    return kLayerTable.unit((i - kElementParams) % kLayerParams);
}

int LBeam::outputCount() const {
    return kOutputTable.count + kTable.outputRows();
}

// Outputs 0 and 1 are the two moments of inertia. Higher numbers are reduced by 2 and looked up
// among the output rows of the element table. outputLabel follows the same numbering, so the two
// must change together.
QString LBeam::outputExpression(int k) const {
    if (k >= 0 && k < kOutputTable.count)
        return outputText(netlistName(*this), kOutputTable.key(k));
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : outputText(netlistName(*this), kTable.key(row));
}

QString LBeam::outputLabel(int k) const {
    if (k >= 0 && k < kOutputTable.count) return kOutputTable.label(k);
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : paramLabel(row);
}

void LBeam::updateGeometry() {
    setParamValue(kL, (m_end - m_start).length(), false);
    m_centre = (m_start + m_end) * 0.5;
    const GVarManager* gvars = GVarManager::instance();
    m_width = 0.0;
    m_thickness = 0.0;
    for (int i = 0; i < layers(); ++i) {
        const double w = gvars->evaluateValue(param(layerParam(i, kWidth)));
        if (i == 0 || w > m_width) m_width = w;
        m_thickness += gvars->evaluateValue(param(layerParam(i, kThickness)));
    }
    // The section goes into m_size first because lineOrientation is handed that vector along with
    // the points.
    m_size.y = m_width;
    m_size.z = m_thickness;
    lineOrientation(documentId(), m_start, m_end, m_size, m_rotation);
    updatePatches();
}

// Both cached points are replaced before the geometry is derived, so it is not computed from one
// new and one old point. The parameters are written as well, to keep the two copies equal.
void LBeam::setEndPoints(const Vec3& start, const Vec3& end) {
    m_start = start;
    m_end = end;
    for (int i = 0; i < 3; ++i) {
        setParamValue(i, start[i], false);
        setParamValue(i + 3, end[i], false);
    }
    updateGeometry();
}

void LBeam::endPoints(Vec3& start, Vec3& end) const {
    start = m_start;
    end = m_end;
}

// End 1 with axis 2 gives 3 * 1 + 2 = 5, the EPOS_Z row. Any other end or axis gives -1.
int LBeam::endPointParam(int end, int axis) const {
    // SPOS_X to SPOS_Z, then EPOS_X to EPOS_Z.
    return (end == 0 || end == 1) && axis >= 0 && axis < 3 ? 3 * end + axis : -1;
}

// The roll follows the drawing plane, 0 degrees for XY and 90 for YZ or XZ. Any other plane leaves
// it as it was.
void LBeam::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    setEndPoints(corner1, corner2);
    if (plane == PlaneType::XY)
        setParamValue(kRoll, 0.0, true);
    else if (plane == PlaneType::YZ || plane == PlaneType::XZ)
        setParamValue(kRoll, 90.0, true);
    // setEndPoints placed the electrodes with the earlier roll, so they are placed again once it
    // has been set.
    updatePatches();
}

// The margin is half the larger section dimension and is applied along all three axes, whatever
// the rotation. A section of 10 by 2 adds 5 on each side.
void LBeam::boundingBox(Vec3& min, Vec3& max) const {
    const double margin = std::max(m_width, m_thickness) / 2.0;
    for (int axis = 0; axis < 3; ++axis) {
        min[axis] = std::min(m_start[axis], m_end[axis]) - margin;
        max[axis] = std::max(m_start[axis], m_end[axis]) + margin;
    }
}

// The point is moved into the beam's own axes, so that a rotated beam can be tested against plain
// half sizes.
bool LBeam::contains(const Vec3& point) const {
    return insideHalfSize(toLocal(point, m_centre, m_rotation), m_size);
}

bool LBeam::isRotated() const {
    return anyAngle(m_rotation);
}

void LBeam::formulaFields(QList<FormulaField>& fields) const {
    ElemBase::formulaFields(fields);
    m_damper.formulaFields(fields);
}

// Problems are collected instead of stopping at the first, and the damper's check comes last and
// supplies the result. The angle limits are inclusive, so a roll of 360 or a side wall of -90
// passes, while a width of 0 does not. A beam whose ends coincide fails on its length.
bool LBeam::validate(QString& message) const {
    message.clear();
    const QString positive = translated("LBeam", "%1: %2: please enter a positive value.\n");
    if (paramValue(kL) <= 0.0) message += positive.arg(name(), paramLabel(kL));
    const double roll = paramValue(kRoll);
    if (roll < 0.0 || roll > 360.0)
        message += translated("LBeam", "%1: %2: please enter the value between 0 and 360.\n")
                       .arg(name(), paramLabel(kRoll));
    for (int i = kElementParams; i < paramCount(); ++i) {
        const double value = paramValue(i);
        // The remainder gives the parameter's kind in whichever layer it lies. The poling
        // direction falls through to the default and is not checked.
        switch ((i - kElementParams) % kLayerParams) {
        case kWidth:
        case kThickness:
            if (value <= 0.0) message += positive.arg(name(), paramLabel(i));
            break;
        case kSidewall:
            if (value < -90.0 || value > 90.0)
                message +=
                    translated("LBeam", "%1: %2: please enter the value between -90 and 90.\n")
                        .arg(name(), paramLabel(i));
            break;
        default:
            break;
        }
    }
    return appendDamperCheck(m_damper, message);
}

bool LBeam::conducting(int layer) const {
    SolidValues solid;
    // A relative permittivity of practically zero is what marks a solid as a conductor here. A
    // layer whose solid is not found counts as not conducting.
    return findSolid(material(layer), &solid) && std::fabs(solid.relPermittivity) <= 1e-6;
}

bool LBeam::piezoelectric(int layer) const {
    SolidValues solid;
    return findSolid(material(layer), &solid) && solid.hasD31;
}

void LBeam::updatePatches() {
    setTerminalPosFlat(0, m_start);
    setTerminalPosFlat(1, m_end);
    m_patches.setSize(0);
    // A patch needs a neighbour on both sides, so the scan leaves out the first and last layer and
    // finds nothing with fewer than three. Conductor, piezoelectric, conductor gives the single
    // patch index 1.
    for (int a = 1; a < layers() - 1; ++a)
        if (piezoelectric(a) && conducting(a - 1) && conducting(a + 1)) m_patches.append(a);
    const int wanted = 2 * m_patches.size();
    // Surplus terminals are removed from the last one down, so those that remain keep their
    // indexes.
    for (int c = terminalCount(kElectrical); c > wanted; --c)
        removeTerminal(kElectrical, c - 1);
    // The position given here is provisional; the walk through the layers below sets the real one.
    for (int c = terminalCount(kElectrical); c < wanted; ++c)
        addTerminal(kElectrical, -1, Vec3());
    // The electrodes sit at the middle of the beam, on the faces of their layer.
    Vec3 normal(0.0, 0.0, 1.0);
    Vec3 offset(0.0, 0.0, m_thickness / 2.0);
    rotateXYZ(m_rotation, normal);
    rotateXYZ(m_rotation, offset);
    Vec3 p = m_centre + offset;
    const GVarManager* gvars = GVarManager::instance();
    int patch = 0;
    // p starts on the top face and sinks by one layer thickness per step. With thicknesses 1, 2
    // and 1 it starts 2 above the centre, so a patch in layer 1 gets its electrodes at +1 and -1
    // along the normal.
    for (int i = 0; i < layers(); ++i) {
        const double t = gvars->evaluateValue(param(layerParam(i, kThickness)));
        // The patch list is ascending, so one cursor that advances after each match is enough. The
        // size test stops it from reading past the last patch.
        const bool isPatch = patch < m_patches.size() && m_patches.at(patch) == i;
        if (isPatch) setTerminalPos(kElectrical, 2 * patch, p);
        p -= normal * t;
        if (isPatch) setTerminalPos(kElectrical, 2 * patch + 1, p);
        if (isPatch) ++patch;
    }
}

// Values are joined in layer order, so the W, T and SIDEWALLANGLE lists of the card match each
// other position by position.
QString LBeam::layerList(int kind, bool formulas) const {
    QStringList values;
    for (int i = 0; i < layers(); ++i)
        values << netlistValueText(param(layerParam(i, kind)), kLayerTable.unit(kind),
                                   kLayerTable.valueType(kind), formulas);
    return values.join(QLatin1Char(','));
}

QString LBeam::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    // Names must match the terminals exactly: the two beam ends first, then two per patch.
    // Otherwise no text is produced, since the nodes below are picked by position.
    if (nodeNames.size() != terminalCount(kBothDomains) || nodeNames.size() < 2) return QString();
    QString card = netlistName(*this);
    card +=
        QStringLiteral(" %1 %2 modelLBeam%3").arg(nodeNames.at(0), nodeNames.at(1)).arg(modelIndex);
    card += QStringLiteral(" L=") + lineLengthText(*this, kTable, kL, formulas);
    card += QStringLiteral(" W=") + layerList(kWidth, formulas);
    card += QStringLiteral(" T=") + layerList(kThickness, formulas);
    card += QStringLiteral(" SIDEWALLANGLE=") + layerList(kSidewall, formulas);
    // The torsion constant is optional and appears only when its parameter holds some text.
    if (!variantText(param(kTorsion)).isEmpty())
        card += QStringLiteral(" TORSIONCONSTANT=") + paramNetlistText(kTorsion, formulas);
    card += m_damper.dampingText(formulas);
    // Angles smaller than 1e-6 count as zero. If one of the three is larger, all three are
    // written.
    if (std::fabs(m_rotation.x) >= 1e-6 || std::fabs(m_rotation.y) >= 1e-6 ||
        std::fabs(m_rotation.z) >= 1e-6)
        card += QStringLiteral(" EULERANGLE=(%1,%2,%3)")
                    .arg(exactReal(m_rotation.x), exactReal(m_rotation.y), exactReal(m_rotation.z));
    card += QLatin1Char('\n');
    for (int j = 0; j < m_patches.size(); ++j) {
        const int layer = m_patches.at(j);
        // Patch j uses nodes 2 + 2j and 3 + 2j, so patch 1 takes 4 and 5. A poling direction of 0
        // puts the top electrode first, and any other value swaps the pair.
        const QString top = nodeNames.value(2 + 2 * j);
        const QString bottom = nodeNames.value(3 + 2 * j);
        const bool topFirst = layerPolingDir(layer) == 0;
        const QString& x = topFirst ? top : bottom;
        const QString& y = topFirst ? bottom : top;
        const QString patchName = QStringLiteral("Layer%1_%2").arg(id()).arg(j);
        // The patch names its beam as the beam's own card does, whatever the element is called.
        card += QStringLiteral("_D%1 %2 %3 %4 modelPE%5 LAYER=%6\n")
                    .arg(patchName, netlistName(*this), x, y)
                    .arg(modelIndex)
                    .arg(layer);
        // The patch's electrodes need a DC path for the operating point.
        card += QStringLiteral("R%1 %2 %3 %4\n").arg(patchName, x, y, exactReal(1e12));
    }
    return card;
}
