/*
 * Keeps a straight beam by its two end points and derives length, centre, orientation and terminal
 * positions from them. The parameters hold what the user enters, formulas included, and the fields
 * hold the evaluated geometry; parameterChanged carries changes from the first to the second, and
 * every change of an end goes through updateFromEndPoints. For the simulator, model() gives the
 * record behind the .MODEL card and netlistText writes the element card that refers to it by
 * index. lineOrientation and layerZeroMaterial take no Beam, so other line elements can use them.
 */
#include "design/elements/beam.h"

#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/elements/material_lookup.h"
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"
#include "design/model/fuzzy.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"

#include <cmath>

namespace {

// The rows are found by parameter index, so their order has to match the constants of Beam. The
// first six must stay start x, y, z and then end x, y, z, because parameterChanged, setEndPoints
// and endPointParam count on it.
constexpr ParamDescriptor kRows[Beam::kParamCount] = {
    {"SPOS_X", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Beam", "x coordinate of starting point")},
    {"SPOS_Y", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Beam", "y coordinate of starting point")},
    {"SPOS_Z", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Beam", "z coordinate of starting point")},
    {"EPOS_X", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Beam", "x coordinate of terminal point")},
    {"EPOS_Y", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Beam", "y coordinate of terminal point")},
    {"EPOS_Z", UNIT_M, kRealValue, 2, QT_TRANSLATE_NOOP("Beam", "z coordinate of terminal point")},
    {"L", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("Beam", "length")},
    {"W", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("Beam", "width")},
    {"T", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("Beam", "thickness")},
    {"SIDEWALLANGLE,0", UNIT_DEGREE, kRealValue, 1,
     QT_TRANSLATE_NOOP("Beam", "angle of left sidewall")},
    {"SIDEWALLANGLE,1", UNIT_DEGREE, kRealValue, 1,
     QT_TRANSLATE_NOOP("Beam", "angle of right sidewall")},
    {"EULERANGLE,0", UNIT_DEGREE, kRealValue, 3,
     QT_TRANSLATE_NOOP("Beam", "rotation around the long axis")},
    {"TORSIONCONSTANT", UNIT_M4, kRealValue, 1, QT_TRANSLATE_NOOP("Beam", "torsion constant")},
};
constexpr ParamTable kTable = paramTable(kRows, "Beam");

// Results that are not parameters. They come first in the list of outputs, ahead of the rows of
// the parameter table that can be output.
constexpr ParamDescriptor kOutputs[] = {
    {"TENSION", UNIT_N, kRealValue, 1, QT_TRANSLATE_NOOP("Beam", "tension")},
    {"IY", UNIT_M4, kRealValue, 1,
     QT_TRANSLATE_NOOP("Beam", "moment of inertia of area around Y axis")},
    {"IZ", UNIT_M4, kRealValue, 1,
     QT_TRANSLATE_NOOP("Beam", "moment of inertia of area around Z axis")},
};
constexpr ParamTable kOutputTable = paramTable(kOutputs, "Beam");

struct BeamDefaults {
    QVariant params[Beam::kParamCount];
    int beamType = ModelBeam::kLinear;
    int material = 0;

    // The loop covers the parameters before kTorsion, which must therefore stay last. The torsion
    // constant holds text and not a number, because validate and netlistText ask whether it was
    // given at all.
    BeamDefaults() {
        for (int i = 0; i < Beam::kTorsion; ++i)
            params[i] = QVariant(0.0);
        params[Beam::kTorsion] = QVariant(QString(QLatin1String("")));
    }
};

BeamDefaults& defaults() {
    static BeamDefaults d;
    return d;
}

double layerSpan() {
    const MEnv* env = MEnv::instance();
    return env->getDouble(MEnv::LAYER_DMAX) - env->getDouble(MEnv::LAYER_DMIN);
}

const double kPi = std::acos(-1.0);

Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

QString tripleText(const Vec3& v) {
    return QStringLiteral("(%1,%2,%3)").arg(exactReal(v.x), exactReal(v.y), exactReal(v.z));
}

} // namespace

bool ModelBeam::operator==(const ModelBeam& other) const {
    return beamType == other.beamType && materialId == other.materialId && damper == other.damper;
}

// A record of another class is never the same, whatever its values.
bool ModelBeam::sameAs(const ModelCardRecord& other) const {
    const auto* beam = dynamic_cast<const ModelBeam*>(&other);
    return beam && *this == *beam;
}

// The name built from the index must agree with the one netlistText writes: index 3 gives
// modelBeam3 on both cards. When the solid is not found the card is written without material
// values, and a linear beam gets no TYPE.
QString ModelBeam::modelCard(int index, bool formulas) const {
    QString card = QStringLiteral(".MODEL modelBeam%1 BEAM").arg(index);
    SolidValues solid;
    if (findSolid(materialId, &solid)) {
        if (solid.kind == SolidValues::kIsotropic)
            card += densityText(solid) + youngText(solid) + poissonText(solid);
        else if (solid.kind == SolidValues::kCubic)
            card += densityText(solid) + stiffnessText(solid);
    }
    card += damper.cardText(formulas);
    if (beamType == kNonlinear) card += QStringLiteral(" TYPE=NONLINEAR");
    return card + QLatin1Char('\n');
}

// Turns the x axis onto the line from start to end. It sets size.x and the y and z angles, and
// leaves size.y, size.z and rotation.x to the caller. The sign of rotation.x is read below, so the
// caller has to pass its roll in.
void lineOrientation(int documentId, const Vec3& start, const Vec3& end, Vec3& size,
                     Vec3& rotation) {
    constexpr double eps = 1e-12;
    const Vec3 d = end - start;
    size.x = d.length();
    rotation.y = 0.0;
    rotation.z = 0.0;
    // Without a length there is no direction; both angles stay 0 and the divisions below are not
    // reached.
    if (-eps < size.x && size.x < eps) return;
    if (std::fabs(d.x) < eps && std::fabs(d.y) < eps) {
        // A vertical element: the working plane decides how it is turned.
        const int plane = documentPlane(documentId);
        if (plane == PlaneType::YZ || plane == PlaneType::XZ) {
            rotation.y = d.z > 0.0 ? 270.0 : 90.0;
            if (plane == PlaneType::YZ) rotation.z = 90.0;
        }
        return;
    }
    // atan covers only half a turn, so the sign of d.x picks the other half and the result is
    // brought into 0 to 360. For d = (-1,1,0) it gives -45, then 135; for d = (1,-1,0) it gives
    // -45, then 315. A line without an x part is handled apart, because d.y / d.x would divide by
    // zero.
    if (std::fabs(d.x) >= eps) {
        rotation.z = std::atan(d.y / d.x) * 180.0 / kPi;
        if (d.x < 0.0) rotation.z += 180.0;
        if (rotation.z < 0.0) rotation.z += 360.0;
    } else if (d.y > 0.0) {
        rotation.z = 90.0;
    } else if (d.y < 0.0) {
        rotation.z = 270.0;
    }
    const double h = std::sqrt(d.x * d.x + d.y * d.y);
    if (std::fabs(h) >= eps) {
        // A positive angle about y tips the x axis downwards, hence the minus: d = (1,0,1) has h =
        // 1 and gives -45, then 315. This agrees with the 270 of a line straight up. A negative
        // roll mirrors the angle.
        rotation.y = -std::atan(d.z / h) * 180.0 / kPi;
        if (rotation.x < 0.0) rotation.y = -rotation.y;
        if (rotation.y < 0.0) rotation.y += 360.0;
    } else if (d.z > 0.0) {
        rotation.y = 270.0;
    } else if (d.z < 0.0) {
        rotation.y = 90.0;
    }
}

// The material of the mask layer wins over the stored one, which counts only while the layer is
// not found.
int layerZeroMaterial(const ElemBase& element, int storedMaterial) {
    int layerMaterial = 0;
    return findMaskLayer(element.layerId(0), &layerMaterial) ? layerMaterial : storedMaterial;
}

// The parameters are set without notice, so the fields are filled from them by hand below. A
// default that is a formula is evaluated at this point.
Beam::Beam(int documentId, int id)
    : ElemBase(ElemType::BEAM, documentId, id, 2, 0, kParamCount, 1), m_damper(ElemType::BEAM, 4),
      m_beamType(defaults().beamType), m_materialId(defaults().material) {
    for (int i = 0; i < kParamCount; ++i)
        setParam(i, defaults().params[i], false);
    m_start = Vec3(paramValue(kStartX), paramValue(kStartY), paramValue(kStartZ));
    m_end = Vec3(paramValue(kEndX), paramValue(kEndY), paramValue(kEndZ));
    m_width = paramValue(kW);
    m_thickness = paramValue(kT);
    m_size = Vec3((m_end - m_start).length(), m_width, m_thickness);
    m_rotation = Vec3(paramValue(kRoll), 0.0, 0.0);
}

// The terminal positions are set again from the copied ends, so they agree with this beam's
// geometry whatever the base class did with them. A new field has to be added here and, unless it
// is derived, in equals.
Beam& Beam::operator=(const Beam& other) {
    ElemBase::operator=(other);
    m_damper = other.m_damper;
    m_beamType = other.m_beamType;
    m_materialId = other.m_materialId;
    m_start = other.m_start;
    m_end = other.m_end;
    m_width = other.m_width;
    m_thickness = other.m_thickness;
    m_centre = other.m_centre;
    m_size = other.m_size;
    m_rotation = other.m_rotation;
    setTerminalPosFlat(0, m_start);
    setTerminalPosFlat(1, m_end);
    return *this;
}

bool Beam::operator==(const Beam& other) const {
    return equals(other, 0);
}

void Beam::assignFrom(const ElemBase& source) {
    *this = static_cast<const Beam&>(source);
}

// m_centre and m_size are not compared, because they follow from the ends, the width and the
// thickness.
bool Beam::equals(const ElemBase& other, int compareSelection) const {
    if (!baseEquals(other, compareSelection)) return false;
    const Beam& beam = static_cast<const Beam&>(other);
    return m_damper == beam.m_damper && m_beamType == beam.m_beamType &&
           m_materialId == beam.m_materialId && m_start == beam.m_start && m_end == beam.m_end &&
           m_width == beam.m_width && m_thickness == beam.m_thickness;
}

// Not const: the stored material is first brought up to date from the layer, so the model card and
// material(0) name the same one.
ModelBeam Beam::model() {
    updateMaterialFromLayer();
    return ModelBeam(m_beamType, m_materialId, m_damper.model());
}

void Beam::setWidthThickness(double width, double thickness) {
    m_width = width;
    m_thickness = thickness;
    setParamValue(kW, width, false);
    setParamValue(kT, thickness, false);
    m_size.y = width;
    m_size.z = thickness;
}

void Beam::widthThickness(double& width, double& thickness) const {
    width = m_width;
    thickness = m_thickness;
}

void Beam::sizeAndRotation(Vec3& size, Vec3& rotation) const {
    size = m_size;
    rotation = m_rotation;
}

QString Beam::paramNetlistText(int i, bool formulas) const {
    return paramNetlist(*this, kTable, i, formulas);
}

// The parameters are kept as they were entered, so a formula for the width is still a formula in
// the next beam.
void Beam::rememberDefaults(const Beam& beam) {
    for (int i = 0; i < kParamCount; ++i)
        defaults().params[i] = beam.param(i);
    Damper::rememberDefaults(beam.m_damper);
    defaults().beamType = beam.m_beamType;
    defaults().material = beam.m_materialId;
}

// The six end coordinates are not reset here. A thickness that is not positive falls back to the
// span of the layers, so a new beam fills their full height.
void Beam::resetDefaults() {
    const MEnv* env = MEnv::instance();
    BeamDefaults& d = defaults();
    d.params[kL] = QVariant(0.0);
    d.params[kW] = QVariant(env->getDouble(MEnv::BEAM_WIDTH));
    const double thickness = env->getDouble(MEnv::BEAM_THICKNESS);
    d.params[kT] = QVariant(thickness > 0.0 ? thickness : layerSpan());
    d.params[kLeftWall] = QVariant(0.0);
    d.params[kRightWall] = QVariant(0.0);
    d.params[kRoll] = QVariant(0.0);
    d.params[kTorsion] = QVariant(QString(QLatin1String("")));
    d.beamType = env->getInt(MEnv::BEAM_TYPE);
    d.material = 0;
}

void Beam::updateMaterialFromLayer() {
    int layerMaterial = 0;
    if (findMaskLayer(layerId(0), &layerMaterial)) m_materialId = layerMaterial;
}

void Beam::setMaterial(int, int materialId) {
    m_materialId = materialId;
}

// A beam has one layer; any index but 0 gives material 0.
int Beam::material(int layerIndex) const {
    return layerIndex == 0 ? layerZeroMaterial(*this, m_materialId) : 0;
}

// A change of the length has no branch: it is derived from the ends, and writing it does not move
// them. The sidewall angles and the torsion constant have no fields either and are read from their
// parameters where they are needed.
void Beam::parameterChanged(int i) {
    if (i >= 0 && i < 3) {
        m_start[i] = paramValue(i);
        updateFromEndPoints();
    } else if (i >= 3 && i < 6) {
        m_end[i - 3] = paramValue(i);
        updateFromEndPoints();
    } else if (i == kW) {
        m_width = paramValue(kW);
        m_size.y = m_width;
    } else if (i == kT) {
        m_thickness = paramValue(kT);
        m_size.z = m_thickness;
    } else if (i == kRoll) {
        m_rotation.x = paramValue(kRoll);
    }
}

QString Beam::paramKey(int i) const {
    return kTable.key(i);
}

QString Beam::paramLabel(int i) const {
    return kTable.label(i);
}

int Beam::paramUnit(int i) const {
    return kTable.unit(i);
}

int Beam::outputCount() const {
    return kOutputTable.count + kTable.outputRows();
}

// The index runs through the beam's own results first and then through the output rows of the
// parameter table: with three results, k = 4 is row 1 of the second group. An index outside both
// gives an empty text.
QString Beam::outputExpression(int k) const {
    if (k >= 0 && k < kOutputTable.count)
        return outputText(netlistName(*this), kOutputTable.key(k));
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : outputText(netlistName(*this), kTable.key(row));
}

QString Beam::outputLabel(int k) const {
    if (k >= 0 && k < kOutputTable.count) return kOutputTable.label(k);
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : paramLabel(row);
}

// The length is written without notice because it is a result, not an input. m_size and m_rotation
// are passed in as they stand, so the width, the thickness and the roll in them survive while the
// length and the two direction angles are replaced.
void Beam::updateFromEndPoints() {
    setParamValue(kL, (m_end - m_start).length(), false);
    m_centre = (m_start + m_end) * 0.5;
    lineOrientation(documentId(), m_start, m_end, m_size, m_rotation);
    setTerminalPosFlat(0, m_start);
    setTerminalPosFlat(1, m_end);
}

// Both ends are stored before the one update, so no length or angle is ever derived from a new
// start and an old end.
void Beam::setEndPoints(const Vec3& start, const Vec3& end) {
    m_start = start;
    m_end = end;
    for (int i = 0; i < 3; ++i) {
        setParamValue(i, start[i], false);
        setParamValue(i + 3, end[i], false);
    }
    updateFromEndPoints();
}

void Beam::endPoints(Vec3& start, Vec3& end) const {
    start = m_start;
    end = m_end;
}

int Beam::endPointParam(int end, int axis) const {
    // SPOS_X to SPOS_Z, then EPOS_X to EPOS_Z.
    return (end == 0 || end == 1) && axis >= 0 && axis < 3 ? 3 * end + axis : -1;
}

void Beam::setFromBox(const Vec3& corner1, const Vec3& corner2, int plane) {
    setEndPoints(corner1, corner2);
    // The roll lays the width in the working plane. With roll 0 the width of a beam drawn on XY
    // lies in that plane; on the two upright planes it would stand across them, and 90 degrees
    // turns it in.
    if (plane == PlaneType::XY)
        setParamValue(kRoll, 0.0, true);
    else if (plane == PlaneType::YZ || plane == PlaneType::XZ)
        setParamValue(kRoll, 90.0, true);
    setTerminalPosFlat(0, m_start);
    setTerminalPosFlat(1, m_end);
}

void Beam::boundingBox(Vec3& min, Vec3& max) const {
    // The same margin is used on all axes and at the ends, whatever the roll and the slope, so
    // this is not the tight box. A beam from (0,0,0) to (10,0,0) with width 4 and thickness 2 has
    // margin 2 and gives (-2,-2,-2) to (12,2,2).
    const double margin = std::max(m_width, m_thickness) / 2.0;
    for (int axis = 0; axis < 3; ++axis) {
        min[axis] = std::min(m_start[axis], m_end[axis]) - margin;
        max[axis] = std::max(m_start[axis], m_end[axis]) + margin;
    }
}

void Beam::formulaFields(QList<FormulaField>& fields) const {
    ElemBase::formulaFields(fields);
    m_damper.formulaFields(fields);
}

bool Beam::validate(QString& message) const {
    message.clear();
    const QString positive = translated("Beam", "%1: %2: please enter a positive value.\n");
    const QString angle90 =
        translated("Beam", "%1: %2: please enter the value between -90 and 90.\n");
    if (paramValue(kL) <= 0.0) message += positive.arg(name(), paramLabel(kL));
    // Both the parameter and the field must be positive, so a field that was not brought up to
    // date is caught too.
    if (paramValue(kW) <= 0.0 || m_width <= 0.0) message += positive.arg(name(), paramLabel(kW));
    if (paramValue(kT) <= 0.0 || m_thickness <= 0.0)
        message += positive.arg(name(), paramLabel(kT));
    const double roll = paramValue(kRoll);
    if (roll < 0.0 || roll > 360.0)
        message += translated("Beam", "%1: %2: please enter the value between 0 and 360.\n")
                       .arg(name(), paramLabel(kRoll));
    const double a = paramValue(kLeftWall);
    const double b = paramValue(kRightWall);
    if (a < -90.0 || a > 90.0) message += angle90.arg(name(), paramLabel(kLeftWall));
    if (b < -90.0 || b > 90.0) message += angle90.arg(name(), paramLabel(kRightWall));
    // The product is negative only for opposite signs; one upright wall, with angle 0, goes with
    // any other.
    if (a * b < 0.0)
        message += translated("Beam", "%1: %2 and %3 have the same sign.\n")
                       .arg(name(), paramLabel(kLeftWall), paramLabel(kRightWall));
    if (variantText(param(kTorsion)).isEmpty()) {
        // The simulator computes the torsion constant; it cannot for every section.
        const double s =
            paramValue(kT) * 0.5 * (std::tan(a * kPi / 180.0) + std::tan(b * kPi / 180.0));
        // s is the width that the sloping walls take away, and d is what is left. With width 2,
        // thickness 2 and both walls at 45 degrees, s is 2 and d is 0: the section closes to a
        // point, and it passes because the angles are equal and their sum of 90 lies between 39
        // and 120. With both walls at 60 degrees s is about 3.46 and d is negative: the walls
        // would cross, and the beam is refused. Negative angles make d larger than the width and
        // pass.
        const double d = paramValue(kW) - s;
        if (d < -1e-12) {
            message +=
                translated("Beam", "%1: please set a smaller value to %2, %3 or %4.\n")
                    .arg(name(), paramLabel(kT), paramLabel(kLeftWall), paramLabel(kRightWall));
        } else if (d < 1e-12 && d > -1e-12) {
            const bool symmetric = fuzzyEqual(a, b, 1e-12) && a + b >= 39.0 && a + b <= 120.0;
            if (!symmetric)
                message +=
                    translated("Beam",
                               "%1: the torsion constant cannot be calculated automatically.\n")
                        .arg(name());
        }
    }
    return appendDamperCheck(m_damper, message);
}

QString Beam::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    // The card needs one node name for each terminal; with another number no card is written, and
    // the caller gets an empty text.
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    QString card = netlistName(*this);
    for (const QString& node : nodeNames)
        card += QLatin1Char(' ') + node;
    card += QStringLiteral(" modelBeam%1").arg(modelIndex);
    card += QStringLiteral(" L=%1 W=%2 T=%3")
                .arg(lineLengthText(*this, kTable, kL, formulas), paramNetlistText(kW, formulas),
                     paramNetlistText(kT, formulas));
    card += m_damper.dampingText(formulas);
    card += QStringLiteral(" SIDEWALLANGLE=%1,%2")
                .arg(paramNetlistText(kLeftWall, formulas), paramNetlistText(kRightWall, formulas));
    // The torsion constant is written only when it was given; left out, it is for the simulator to
    // compute, which is the case validate checks the section for.
    if (!variantText(param(kTorsion)).isEmpty())
        card += QStringLiteral(" TORSIONCONSTANT=%1").arg(paramNetlistText(kTorsion, formulas));
    // The angles are left out only when all three are practically 0; otherwise all three are
    // written.
    if (std::fabs(m_rotation.x) >= 1e-6 || std::fabs(m_rotation.y) >= 1e-6 ||
        std::fabs(m_rotation.z) >= 1e-6)
        card += QStringLiteral(" EULERANGLE=") + tripleText(m_rotation);
    SolidValues solid;
    // A cubic material is stiffer in some directions than in others, so the card also tells how
    // the beam lies in the crystal. Isotropic materials do not need this.
    if (findSolid(material(0), &solid) && solid.kind == SolidValues::kCubic) {
        const Vec3 d = m_end - m_start;
        Vec3 length =
            documentCrystalAxis(documentId(), 0) * d.x + documentCrystalAxis(documentId(), 1) * d.y;
        length.normalize();
        // The width direction is square to both the third crystal axis vector and the length. With
        // the vectors (1,0,0), (0,1,0) and (0,0,1), a beam along x has the length direction
        // (1,0,0) and the width direction (0,1,0). The order of the product matters: swapped, it
        // would give (0,-1,0).
        Vec3 width = cross(documentCrystalAxis(documentId(), 2), length);
        width.normalize();
        card += QStringLiteral(" LDIREC=") + tripleText(length);
        card += QStringLiteral(" WDIREC=") + tripleText(width);
    }
    return card + QLatin1Char('\n');
}
