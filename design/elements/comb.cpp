/*
 * Implements a comb of two interlocking finger parts, with one mechanical and one electrical
 * terminal at each end. The parameter table is the source of its shape: an edit reaches
 * parameterChanged, which refreshes the size, centre or rotation member and then the terminals.
 * setFromBox works the other way and derives the finger parameters from a drawn rectangle. For the
 * netlist the comb yields an element card and, through ModelComb, a model card that the element
 * card refers to by index. New combs copy a shared set of defaults, which the last remembered comb
 * or the environment settings fill.
 */
#include "design/elements/comb.h"

#include "design/elements/beam.h"
#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/elements/material_lookup.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/fuzzy.h"
#include "design/model/geometry.h"
#include "design/model/menv.h"
#include "design/model/netlist_value.h"
#include "design/model/variant_compat.h"

#include <algorithm>
#include <cmath>

namespace {

// Row order matters beyond lookup. Centre and rotation are each addressed as a first index plus
// axis, so their three rows must stay together in x, y, z order, and validate checks the rows from
// the first up to "LB,1".
constexpr ParamDescriptor kRows[Comb::kParamCount] = {
    {"OVERLAP", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("Comb", "initial overlap in length direction")},
    {"GAP,0", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Comb", "initial gap1")},
    {"GAP,1", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Comb", "initial gap2")},
    {"W", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Comb", "finger width")},
    {"L", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Comb", "finger length")},
    {"T,0", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "thickness of structual part 1")},
    {"T,1", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "thickness of structual part 2")},
    {"N", UNIT_NONE_DASH, kIntegerValue, 3,
     QT_TRANSLATE_NOOP("Comb", "number of fingers of structual part 2")},
    {"WB,0", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Comb", "base width of structual part 1")},
    {"WB,1", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Comb", "base width of structual part 2")},
    {"LB,0", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Comb", "base length of structual part 1")},
    {"LB,1", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Comb", "base length of structual part 2")},
    {"Z0", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("Comb", "initial shift in thickness direction")},
    {"CENT_X", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Comb", "x coordinate of center point")},
    {"CENT_Y", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Comb", "y coordinate of center point")},
    {"CENT_Z", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Comb", "z coordinate of center point")},
    {"ROT_X", UNIT_DEGREE, kRealValue, 2, QT_TRANSLATE_NOOP("Comb", "rotation angle along x axis")},
    {"ROT_Y", UNIT_DEGREE, kRealValue, 2, QT_TRANSLATE_NOOP("Comb", "rotation angle along y axis")},
    {"ROT_Z", UNIT_DEGREE, kRealValue, 2, QT_TRANSLATE_NOOP("Comb", "rotation angle along z axis")},
};
constexpr ParamTable kTable = paramTable(kRows, "Comb");

// These 28 rows come first in the output numbering, and the parameters that are offered as outputs
// follow them.
constexpr ParamDescriptor kOutputs[] = {
    {"CAP", UNIT_F, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "capacitance")},
    {"OVERLAPX", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "overlap in length direction")},
    {"OVERLAPZ", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "overlap in thickness direction")},
    {"H,0", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "height of structual part 1 above the substrate")},
    {"H,1", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "height of structual part 2 above the substrate")},
    {"GAP,0", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "gap1")},
    {"GAP,1", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "gap2")},
    {"RF1,X", UNIT_NS_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "mechanical resistance of structual part 1 (X direction)")},
    {"RF1,Y", UNIT_NS_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "mechanical resistance of structual part 1 (Y direction)")},
    {"RF1,Z", UNIT_NS_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "mechanical resistance of structual part 1 (Z direction)")},
    {"RF2,X", UNIT_NS_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "mechanical resistance of structual part 2 (X direction)")},
    {"RF2,Y", UNIT_NS_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "mechanical resistance of structual part 2 (Y direction)")},
    {"RF2,Z", UNIT_NS_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "mechanical resistance of structual part 2 (Z direction)")},
    {"KF1,X", UNIT_N_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "spring resistance of structual part 1 (X direction)")},
    {"KF1,Y", UNIT_N_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "spring resistance of structual part 1 (Y direction)")},
    {"KF1,Z", UNIT_N_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "spring resistance of structual part 1 (Z direction)")},
    {"KF2,X", UNIT_N_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "spring resistance of structual part 2 (X direction)")},
    {"KF2,Y", UNIT_N_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "spring resistance of structual part 2 (Y direction)")},
    {"KF2,Z", UNIT_N_PER_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "spring resistance of structual part 2 (Z direction)")},
    {"MASS,0", UNIT_KG, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "mass of structual part 1")},
    {"MASS,1", UNIT_KG, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "mass of structual part 2")},
    {"FORCE_B1,X", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "electrostatic force on structual part 1 (X direction)")},
    {"FORCE_B1,Y", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "electrostatic force on structual part 1 (Y direction)")},
    {"FORCE_B1,Z", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "electrostatic force on structual part 1 (Z direction)")},
    {"FORCE_B2,X", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "electrostatic force on structual part 2 (X direction)")},
    {"FORCE_B2,Y", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "electrostatic force on structual part 2 (Y direction)")},
    {"FORCE_B2,Z", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("Comb", "electrostatic force on structual part 2 (Z direction)")},
    {"V", UNIT_V, kRealValue, 1, QT_TRANSLATE_NOOP("Comb", "voltage")},
};
constexpr ParamTable kOutputTable = paramTable(kOutputs, "Comb");

// Shared by ModelComb and Comb: the constructor of Comb reads it, and both resetDefaults methods
// write to it.
struct CombDefaults {
    QVariant params[Comb::kParamCount];
    int material = 0;
    QVariant relPerm = QVariant(1.0);
    bool fringeValid = true;

    CombDefaults() {
        for (QVariant& value : params)
            value = QVariant(QStringLiteral("0"));
    }
};

CombDefaults& defaults() {
    static CombDefaults d;
    return d;
}

} // namespace

// The permittivity is compared through paramValuesEqual because it is held as a QVariant, like the
// parameters.
bool ModelComb::operator==(const ModelComb& other) const {
    return materialId == other.materialId && paramValuesEqual(relPerm, other.relPerm) &&
           fringeValid == other.fringeValid && gasModel == other.gasModel;
}

// A record of another type makes the cast return null, which counts as different.
bool ModelComb::sameAs(const ModelCardRecord& other) const {
    const auto* model = dynamic_cast<const ModelComb*>(&other);
    return model && *this == *model;
}

// The name built from index must match the one netlistText writes, so both need the same number:
// index 2 gives "modelComb2" in each. Density is left out when the material is not found, and
// "nofringe" appears only when fringing is switched off.
QString ModelComb::modelCard(int index, bool formulas) const {
    QString card = QStringLiteral(".MODEL modelComb%1 COMB").arg(index);
    SolidValues solid;
    if (findSolid(materialId, &solid)) card += densityText(solid);
    card += QStringLiteral(" RELPERM=") +
            netlistValueText(relPerm, UNIT_NONE_DASH, kRealValue, formulas);
    card += gasModel.cardText(formulas);
    if (!fringeValid) card += QStringLiteral(" nofringe");
    return card + QLatin1Char('\n');
}

// The default material is not touched here, so the one remembered last stays in force.
void ModelComb::resetDefaults() {
    const MEnv* env = MEnv::instance();
    defaults().relPerm = QVariant(env->getDouble(MEnv::MAIN_RELPERM));
    defaults().fringeValid = env->getInt(MEnv::FRINGE_VALId) != 0;
}

Comb::Comb(int documentId, int id)
    : ElemBase(ElemType::COMB, documentId, id, 2, 2, kParamCount, 1),
      m_damper(ElemType::COMB, 1, true), m_materialId(defaults().material),
      m_relPerm(defaults().relPerm), m_fringeValid(defaults().fringeValid) {
    for (int i = 0; i < kParamCount; ++i)
        setParam(i, defaults().params[i], false);
    // The remembered centre is kept in the working plane, but the coordinate along the plane
    // normal is replaced by the level of the document, if it has one. This has to happen before
    // the centre is copied from the parameters below.
    const int n = planeNormalAxis(documentPlane(documentId));
    double level = 0.0;
    if (documentLevelCentre(documentId, &level)) setParamValue(kCentX + n, level, false);
    for (int axis = 0; axis < 3; ++axis) {
        m_centre[axis] = paramValue(kCentX + axis);
        m_rotation[axis] = paramValue(kRotX + axis);
    }
    updateSize();
}

// Copies member by member, so a new member must be added here and in equals; the compiler will not
// report its absence.
Comb& Comb::operator=(const Comb& other) {
    ElemBase::operator=(other);
    m_damper = other.m_damper;
    m_materialId = other.m_materialId;
    m_relPerm = other.m_relPerm;
    m_fringeValid = other.m_fringeValid;
    m_size = other.m_size;
    m_centre = other.m_centre;
    m_rotation = other.m_rotation;
    return *this;
}

void Comb::assignFrom(const ElemBase& source) {
    *this = static_cast<const Comb&>(source);
}

// compareSelection affects only the base comparison. The cast to Comb relies on the caller passing
// another comb.
bool Comb::equals(const ElemBase& other, int compareSelection) const {
    if (!baseEquals(other, compareSelection)) return false;
    const Comb& comb = static_cast<const Comb&>(other);
    return m_damper == comb.m_damper && m_materialId == comb.m_materialId &&
           paramValuesEqual(m_relPerm, comb.m_relPerm) && m_fringeValid == comb.m_fringeValid &&
           m_size == comb.m_size && m_centre == comb.m_centre && m_rotation == comb.m_rotation;
}

// Not const, because it first takes over the material of the layer; the model card then carries
// the material in force now, not the one stored earlier.
ModelComb Comb::model() {
    updateMaterialFromLayer();
    return ModelComb(m_materialId, m_relPerm, m_fringeValid, m_damper.model());
}

// Every parameter is taken over, centre and rotation included, so the next comb starts with the
// same geometry. The damper settings are not remembered.
void Comb::rememberDefaults(const Comb& comb) {
    for (int i = 0; i < kParamCount; ++i)
        defaults().params[i] = comb.param(i);
    defaults().material = comb.m_materialId;
    defaults().relPerm = comb.m_relPerm;
    defaults().fringeValid = comb.m_fringeValid;
}

void Comb::resetDefaults() {
    ModelComb::resetDefaults();
    for (QVariant& value : defaults().params)
        value = QVariant(0.0);
    const MEnv* env = MEnv::instance();
    // A positive COMB_THICKNESS wins; otherwise both parts fill the layer. With the setting at 0
    // and a layer from 2 to 5, each part gets a thickness of 3.
    const double thickness = env->getDouble(MEnv::COMB_THICKNESS);
    const QVariant t(thickness > 0.0
                         ? thickness
                         : env->getDouble(MEnv::LAYER_DMAX) - env->getDouble(MEnv::LAYER_DMIN));
    defaults().params[kT0] = t;
    defaults().params[kT1] = t;
}

void Comb::updateMaterialFromLayer() {
    int layerMaterial = 0;
    // The stored material changes only when the layer is found, so the initial 0 never replaces
    // it.
    if (findMaskLayer(layerId(0), &layerMaterial)) m_materialId = layerMaterial;
}

// Both parts share one material, so the index is ignored. updateMaterialFromLayer may replace the
// value later.
void Comb::setMaterial(int, int materialId) {
    m_materialId = materialId;
}

int Comb::material(int) const {
    return layerZeroMaterial(*this, m_materialId);
}

// Part 1 spans 0 to T0 and part 2 spans Z0 to Z0 + T1; the result is the extent of both together.
// With both thicknesses 2, a shift of 1 gives 3 - 0 = 3 and a shift of -1 gives 2 - (-1) = 3.
double Comb::height() const {
    const double z0 = paramValue(kZ0);
    return std::fabs(std::max(paramValue(kT0), z0 + paramValue(kT1)) - std::min(0.0, z0));
}

void Comb::updateSize() {
    const int n = static_cast<int>(paramValue(kN));
    // A base exists only if its width and length are both positive; with either at zero it adds
    // nothing to the size.
    const bool base1 = paramValue(kWB0) > 0.0 && paramValue(kLB0) > 0.0;
    const bool base2 = paramValue(kWB1) > 0.0 && paramValue(kLB1) > 0.0;
    // The two finger lengths share the overlap, so it is subtracted once: L = 48 and an overlap of
    // 36 give 60. The base widths then add to this length.
    m_size.x = 2.0 * paramValue(kL) - paramValue(kOverlap);
    if (base1) m_size.x += paramValue(kWB0);
    if (base2) m_size.x += paramValue(kWB1);
    // N counts the fingers of part 2, and part 1 has one more, which makes 2N + 1 fingers with N
    // gaps of each kind. W = 2, gaps of 3 and N = 4 give 18 + 12 + 12 = 42. A base longer than
    // that sets the extent instead.
    m_size.y = paramValue(kW) * (2 * n + 1) + paramValue(kGap0) * n + paramValue(kGap1) * n;
    if (base1) m_size.y = std::max(m_size.y, paramValue(kLB0));
    if (base2) m_size.y = std::max(m_size.y, paramValue(kLB1));
    m_size.z = height();
}

// Reads size, centre and rotation, so it must run after any of them changes.
void Comb::updateTerminals() {
    Vec3 corner(-m_size.x / 2.0, -m_size.y / 2.0, 0.0);
    Vec3 ex(1.0, 0.0, 0.0);
    Vec3 ey(0.0, 1.0, 0.0);
    // The corner is turned about the origin before the centre is added; the other order would
    // swing the comb around the model's origin.
    rotateXYZ(m_rotation, corner);
    rotateXYZ(m_rotation, ex);
    rotateXYZ(m_rotation, ey);
    corner += m_centre;
    const Vec3 across = ex * m_size.x;
    // Mechanical terminals sit at the middle of the two end edges and electrical ones a quarter of
    // the way up. An unrotated comb of 60 by 100 centred on the origin has them at y = 0 and y =
    // -25, with x = -30 and x = 30.
    setTerminalPos(kMechanical, 0, corner + ey * (m_size.y / 2.0));
    setTerminalPos(kMechanical, 1, corner + across + ey * (m_size.y / 2.0));
    setTerminalPos(kElectrical, 0, corner + ey * (m_size.y / 4.0));
    setTerminalPos(kElectrical, 1, corner + across + ey * (m_size.y / 4.0));
}

// Centre and rotation edits leave the size alone, and any other parameter recomputes it. Terminals
// are refreshed in each case, since all three members move them.
void Comb::parameterChanged(int i) {
    if (i >= kCentX && i < kCentX + 3)
        m_centre[i - kCentX] = paramValue(i);
    else if (i >= kRotX && i < kRotX + 3)
        m_rotation[i - kRotX] = paramValue(i);
    else
        updateSize();
    updateTerminals();
}

QString Comb::paramKey(int i) const {
    return kTable.key(i);
}

QString Comb::paramLabel(int i) const {
    return kTable.label(i);
}

int Comb::paramUnit(int i) const {
    return kTable.unit(i);
}

int Comb::outputCount() const {
    return kOutputTable.count + kTable.outputRows();
}

QString Comb::outputExpression(int k) const {
    if (k >= 0 && k < kOutputTable.count)
        return outputText(netlistName(*this), kOutputTable.key(k));
    // Past the fixed outputs the index counts through the parameter rows that are offered as
    // outputs: with 28 fixed rows, k = 30 asks for outputRow(2). A negative row means there is
    // none and gives an empty expression.
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : outputText(netlistName(*this), kTable.key(row));
}

QString Comb::outputLabel(int k) const {
    if (k >= 0 && k < kOutputTable.count) return kOutputTable.label(k);
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : paramLabel(row);
}

// Writes the member and the three parameters together, because geometry reads the member while the
// table keeps the values a user edits.
void Comb::setPosition(const Vec3& position) {
    m_centre = position;
    for (int axis = 0; axis < 3; ++axis)
        setParamValue(kCentX + axis, position[axis], false);
    updateTerminals();
}

void Comb::setRotation(const Vec3& anglesDeg) {
    m_rotation = anglesDeg;
    for (int axis = 0; axis < 3; ++axis)
        setParamValue(kRotX + axis, anglesDeg[axis], false);
    updateTerminals();
}

void Comb::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    setPosition((corner1 + corner2) * 0.5);
    Vec3 e = planeExtents(corner1, corner2, plane);
    double q = 0.0;
    // The length of the comb always takes the shorter side, and its fingers stack along the longer
    // one. A box of 100 by 60 becomes extents of 60 and 100 with a quarter turn; one of 60 by 100
    // needs no turn.
    if (e.y < e.x) {
        std::swap(e.x, e.y);
        q = 90.0;
    }
    // For a plane value outside these three the present rotation is kept.
    if (plane == PlaneType::XY)
        setRotation(Vec3(0.0, 0.0, q));
    else if (plane == PlaneType::YZ)
        setRotation(Vec3(90.0, -q, 90.0));
    else if (plane == PlaneType::XZ)
        setRotation(Vec3(90.0, -q, 0.0));
    // The comb is built from its box: its bases and fingers take the length of the box (the
    // overlap follows), and as many fingers as fit across it, one at least. The finger
    // geometry of the comb edited last would make fingers the box cannot hold.
    double bases = 0.0;
    // Uses the same condition as updateSize, so the bases subtracted here are exactly those that
    // it adds back to the length.
    if (paramValue(kWB0) > 0.0 && paramValue(kLB0) > 0.0) bases += paramValue(kWB0);
    if (paramValue(kWB1) > 0.0 && paramValue(kLB1) > 0.0) bases += paramValue(kWB1);
    // When the bases would use up the whole length, they are disregarded and the fingers get the
    // full extent, so that no finger length is zero or negative: an extent of 60 with bases of 20
    // leaves 40, with bases of 70 it stays 60.
    const double fingers = e.x - bases > 0.0 ? e.x - bases : e.x;
    // Four fifths and a fifth by division: the lengths then read as the decimals they are
    // (a 60 um box gives 48 and 9.6, not 9.600000000000001).
    setParamValue(kL, 4.0 * fingers / 5.0, true);
    const double l = paramValue(kL);
    // Solves 2L - overlap = fingers, the finger part of the length in updateSize. For fingers =
    // 60, L is 48 and the overlap 96 - 60 = 36, which stays below L as validate demands.
    setParamValue(kOverlap, 2.0 * l - fingers, true);
    setParamValue(kW, l / 5.0, true);
    const double w = paramValue(kW);
    setParamValue(kGap0, w, true);
    setParamValue(kGap1, w, true);
    // One pitch is a finger of each part plus both gaps, so the width in updateSize equals W + N *
    // pitch. With W and the gaps at 9.6 the pitch is 38.4; an extent of 100 gives (100 - 9.6) /
    // 38.4 = 2.35, hence 2 fingers, which take up 86.4.
    const double pitch = 2.0 * w + paramValue(kGap0) + paramValue(kGap1);
    // A comb that fills the box exactly keeps its count despite rounding.
    const double count = std::floor((e.y - w) / pitch * (1.0 + 1e-9));
    setParamValue(kN, std::max(1.0, count), true);
    updateTerminals();
}

void Comb::boundingBox(Vec3& min, Vec3& max) const {
    rotatedBoxBounds(m_centre, m_size, m_rotation, min, max);
}

// Tests the enclosing box, not the finger outline, so a point in a gap between fingers counts as
// inside.
bool Comb::contains(const Vec3& point) const {
    return insideHalfSize(toLocal(point, m_centre, m_rotation), m_size);
}

bool Comb::isRotated() const {
    return anyAngle(m_rotation);
}

// The order is that of the list: base fields first, then the permittivity, then the fields of the
// damper.
void Comb::formulaFields(QList<FormulaField>& fields) const {
    ElemBase::formulaFields(fields);
    fields.append({translated("Comb", "relative permittivity"), m_relPerm});
    m_damper.formulaFields(fields);
}

bool Comb::validate(QString& message) const {
    message.clear();
    // Stops at the base lengths, so the thickness shift, centre and rotation may take any value,
    // negative ones included. All faults found are gathered in one message.
    for (int i = 0; i <= kLB1; ++i) {
        const double value = paramValue(i);
        const char* text = nullptr;
        switch (i) {
        // Zero is valid for these: no initial overlap, or a part without a base.
        case kOverlap:
        case kWB0:
        case kWB1:
        case kLB0:
        case kLB1:
            if (value < 0.0)
                text = QT_TRANSLATE_NOOP("Plate", "%1: %2: please enter a non-negative value.\n");
            break;
        case kN:
            // The count is truncated as in updateSize, so 0.9 is rejected because it would mean no
            // finger at all.
            if (static_cast<int>(value) <= 0)
                text = QT_TRANSLATE_NOOP("Plate",
                                         "%1: %2: please enter a value which is over zero.\n");
            break;
        default:
            // Gaps, finger width and length, and both thicknesses must be greater than zero.
            if (value <= 0.0)
                text = QT_TRANSLATE_NOOP("Plate", "%1: %2: please enter a positive value.\n");
            break;
        }
        if (text) message += translated("Plate", text).arg(name(), paramLabel(i));
    }
    // Fingers that overlap by their whole length would reach the other part's base.
    if (paramValue(kOverlap) >= paramValue(kL))
        message += translated("Comb", "%1: %2 must be less than %3.\n")
                       .arg(name(), paramLabel(kOverlap), paramLabel(kL));
    return message.isEmpty();
}

QString Comb::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    // Needs one name for each of the four terminals; any other number yields an empty card.
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    auto value = [&](int i) { return paramNetlist(*this, kTable, i, formulas); };
    QString card = netlistName(*this);
    for (const QString& node : nodeNames)
        card += QLatin1Char(' ') + node;
    card += QStringLiteral(" modelComb%1").arg(modelIndex);
    card += QStringLiteral(" T=%1,%2 W=%3 L=%4").arg(value(kT0), value(kT1), value(kW), value(kL));
    card += QStringLiteral(" GAP=%1,%2 OVERLAP=%3 Z0=%4 N=%5")
                .arg(value(kGap0), value(kGap1), value(kOverlap), value(kZ0), value(kN));
    card += QStringLiteral(" WB=%1,%2 LB=%3,%4")
                .arg(value(kWB0), value(kWB1), value(kLB0), value(kLB1));
    card += m_damper.dampingText(formulas);
    // The card carries the rotation but not the centre, so moving a comb leaves its own parameters
    // in the card unchanged.
    card += QStringLiteral(" EULERANGLE=%1,%2,%3")
                .arg(value(kRotX), value(kRotX + 1), value(kRotX + 2));
    return card + QLatin1Char('\n');
}
