/*
 * Places a piezoresistor on a beam, derives its piezoresistive coefficients and writes its netlist
 * card and model card. The stored surface names the beam: placeOnBeam turns the beam's geometry
 * and the resistor's parameters into two terminal positions, and updateCoefficients turns the
 * beam's direction and the crystal axes into the longitudinal and transverse coefficients of the
 * model record. Both look the beam up anew on each call and change nothing when it is missing or
 * of another type. The surface and the material must therefore be set before the coefficients are
 * updated.
 */
#include "design/elements/presistor.h"

#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/elements/material_lookup.h"
#include "design/model/elem_types.h"

#include <cmath>

namespace {

// Rows are addressed by the kT to kAngle indices, so their order must match that enum.
constexpr ParamDescriptor kRows[PResistor::kParamCount] = {
    {"T", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("PResistor", "thickness")},
    {"W", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("PResistor", "width")},
    {"L", UNIT_M, kRealValue, 3, QT_TRANSLATE_NOOP("PResistor", "length")},
    {"POSI,0", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("PResistor", "X coordinate of plus terminal")},
    {"POSI,1", UNIT_M, kRealValue, 3,
     QT_TRANSLATE_NOOP("PResistor", "Y coordinate of plus terminal")},
    {"ANGLE", UNIT_DEGREE, kRealValue, 3, QT_TRANSLATE_NOOP("PResistor", "angle")},
};
constexpr ParamTable kTable = paramTable(kRows, "PResistor");

// These come first in the output numbering; the parameter rows that count as outputs follow them.
constexpr ParamDescriptor kOutputs[] = {
    {"RES", UNIT_OHM, kRealValue, 1, QT_TRANSLATE_NOOP("PResistor", "resistance value")},
    {"V", UNIT_V, kRealValue, 1, QT_TRANSLATE_NOOP("PResistor", "voltage")},
    {"PIL", kNoUnit, kRealValue, 1,
     QT_TRANSLATE_NOOP("PResistor", "longitudinal piezoresistive coefficent")},
    {"PIT", kNoUnit, kRealValue, 1,
     QT_TRANSLATE_NOOP("PResistor", "transverse piezoresistive coefficent")},
    {"RESISTIVITY", kNoUnit, kRealValue, 1, QT_TRANSLATE_NOOP("PResistor", "Resistivity")},
};
constexpr ParamTable kOutputTable = paramTable(kOutputs, "PResistor");

struct PResistorDefaults {
    QVariant params[PResistor::kParamCount];
    int material = 0;

    // Starts each parameter as a real zero instead of an invalid QVariant.
    PResistorDefaults() {
        for (QVariant& value : params)
            value = QVariant(0.0);
    }
};

PResistorDefaults& defaults() {
    static PResistorDefaults d;
    return d;
}

// Radians per degree; acos(-1) is pi.
const double kDegree = std::acos(-1.0) / 180.0;

Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

bool ModelPResistor::operator==(const ModelPResistor& other) const {
    return pil == other.pil && pit == other.pit && materialId == other.materialId;
}

bool ModelPResistor::sameAs(const ModelCardRecord& other) const {
    // A record of another class gives null here and so counts as different.
    const auto* model = dynamic_cast<const ModelPResistor*>(&other);
    return model && *this == *model;
}

QString ModelPResistor::modelCard(int index, bool) const {
    QString card = QStringLiteral(".MODEL modelPRes%1 PR").arg(index);
    SolidValues solid;
    // With an unknown material the card simply goes without a resistivity; the coefficients come
    // from this record and are written regardless.
    if (findSolid(materialId, &solid)) card += resistivityText(solid);
    card += QStringLiteral(" PIT=%1 PIL=%2").arg(exactReal(pit), exactReal(pil));
    return card + QLatin1Char('\n');
}

// Both directions must be unit vectors in crystal axes, since their squared components serve as
// squared direction cosines. For l = (1,0,0) and t = (0,1,0) the sums vanish, leaving pil = pi11
// and pit = pi12. For l and t along the face diagonals (1,1,0) and (-1,1,0), normalized, the sums
// are 0.25 and 0.5, so pil = pi11 - d/2 and pit = pi12 + d/2.
void ModelPResistor::computeCoefficients(const Vec3& l, const Vec3& t) {
    SolidValues solid;
    if (!findSolid(materialId, &solid) || solid.kind != SolidValues::kCubic) return;
    const double d = solid.pi11 - solid.pi12 - solid.pi44;
    const Vec3 l2(l.x * l.x, l.y * l.y, l.z * l.z);
    const Vec3 t2(t.x * t.x, t.y * t.y, t.z * t.z);
    pil = solid.pi11 - 2.0 * d * (l2.x * l2.y + l2.y * l2.z + l2.z * l2.x);
    pit = solid.pi12 + d * (l2.x * t2.x + l2.y * t2.y + l2.z * t2.z);
}

PResistor::PResistor(int documentId, int id)
    : ElemBase(ElemType::PRESISTOR, documentId, id, 0, 2, kParamCount, 1) {
    for (int i = 0; i < kParamCount; ++i)
        setParam(i, defaults().params[i], false);
    m_model.materialId = defaults().material;
}

PResistor& PResistor::operator=(const PResistor& other) {
    ElemBase::operator=(other);
    m_model = other.m_model;
    m_surface = other.m_surface;
    return *this;
}

void PResistor::assignFrom(const ElemBase& source) {
    *this = static_cast<const PResistor&>(source);
}

bool PResistor::equals(const ElemBase& other, int compareSelection) const {
    // Must come before the cast below, which does not check the type itself.
    if (!baseEquals(other, compareSelection)) return false;
    const auto& presistor = static_cast<const PResistor&>(other);
    for (int i = 0; i < 2; ++i)
        if (terminalPos(kElectrical, i) != presistor.terminalPos(kElectrical, i)) return false;
    return m_model == presistor.m_model && m_surface == presistor.m_surface;
}

// Builds a frame on the beam: ex along its length, ey across its width and ez through its
// thickness, then measures the terminals in that frame.
void PResistor::placeOnBeam() {
    ElemBase* beam = documentElement(documentId(), m_surface.elementType, m_surface.elementId);
    if (!beam || beam->type() != ElemType::BEAM) return;
    Vec3 start, end;
    beam->endPoints(start, end);
    Vec3 ex = end - start;
    ex.normalize();
    const Vec3 r = beam->rotation() * kDegree;
    // The y axis turned by the beam's rotation about x, then y, then z; without rotation it is
    // (0,1,0).
    const Vec3 ey(std::sin(r.x) * std::sin(r.y) * std::cos(r.z) - std::sin(r.z) * std::cos(r.x),
                  std::sin(r.z) * std::sin(r.x) * std::sin(r.y) + std::cos(r.z) * std::cos(r.x),
                  std::sin(r.x) * std::cos(r.y));
    Vec3 ez = cross(ex, ey);
    ez.normalize();
    const Vec3 size = beam->size();
    // The end points lie on the beam's axis, so half the width is taken off to measure POSI from
    // the edge: with width 20 and a second coordinate of 5, the terminal lies 5 to the negative
    // side of the axis. The ez term sets the resistor's upper side flush with the beam's: for beam
    // thickness 10 and T = 2 the offset is 4, so the resistor spans 3 to 5.
    const Vec3 plus = start - ey * (size.y / 2.0) + ex * paramValue(kPosX) +
                      ey * paramValue(kPosY) + ez * ((size.z - paramValue(kT)) / 2.0);
    const double angle = paramValue(kAngle) * kDegree;
    const double length = paramValue(kL);
    setTerminalPos(kElectrical, 0, plus);
    // At ANGLE 0 the minus terminal lies L further along the beam, at 90 degrees L across it.
    setTerminalPos(kElectrical, 1,
                   plus + ex * (length * std::cos(angle)) + ey * (length * std::sin(angle)));
}

void PResistor::updateCoefficients() {
    ElemBase* beam = documentElement(documentId(), m_surface.elementType, m_surface.elementId);
    if (!beam || beam->type() != ElemType::BEAM) return;
    Vec3 start, end;
    beam->endPoints(start, end);
    const Vec3 d = end - start;
    const Vec3 a0 = documentCrystalAxis(documentId(), 0);
    const Vec3 a1 = documentCrystalAxis(documentId(), 1);
    const Vec3 a2 = documentCrystalAxis(documentId(), 2);
    Vec3 l;
    Vec3 t;
    // The face picks the two crystal axes that span it; the third is its normal, and its cross
    // product with l gives the in-plane direction across the beam. On face 0 a beam along x gives
    // l along a0 and t along a2 x a0.
    switch (m_surface.face) {
    case 0:
    case 1:
        l = a0 * d.x + a1 * d.y;
        t = cross(a2, l);
        break;
    case 2:
    case 3:
        l = a0 * d.x + a2 * d.z;
        t = cross(a1, l);
        break;
    default:
        l = a1 * d.y + a2 * d.z;
        t = cross(a0, l);
        break;
    }
    // Without this the beam's length would enter the coefficients, which use products of squared
    // components.
    l.normalize();
    t.normalize();
    m_model.computeCoefficients(l, t);
}

void PResistor::rememberDefaults(const PResistor& presistor) {
    for (int i = 0; i < kParamCount; ++i)
        defaults().params[i] = presistor.param(i);
    defaults().material = presistor.m_model.materialId;
}

void PResistor::setMaterial(int, int materialId) {
    // Changes the id only; pil and pit keep their values until updateCoefficients runs.
    m_model.materialId = materialId;
}

int PResistor::material(int) const {
    return m_model.materialId;
}

void PResistor::parameterChanged(int i) {
    if (i >= kL && i <= kAngle) placeOnBeam();
}

QString PResistor::paramKey(int i) const {
    return kTable.key(i);
}

QString PResistor::paramLabel(int i) const {
    return kTable.label(i);
}

int PResistor::paramUnit(int i) const {
    return kTable.unit(i);
}

int PResistor::outputCount() const {
    return kOutputTable.count + kTable.outputRows();
}

QString PResistor::outputExpression(int k) const {
    if (k >= 0 && k < kOutputTable.count)
        return outputText(netlistName(*this), kOutputTable.key(k));
    // Numbers past the fixed outputs count on through the parameter table: with 5 fixed outputs, k
    // = 6 asks for its output row 1. A negative row means there is none.
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : outputText(netlistName(*this), kTable.key(row));
}

QString PResistor::outputLabel(int k) const {
    if (k >= 0 && k < kOutputTable.count) return kOutputTable.label(k);
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : paramLabel(row);
}

// Positions set here last until the next placeOnBeam that finds a beam.
void PResistor::setEndPoints(const Vec3& start, const Vec3& end) {
    setTerminalPos(kElectrical, 0, start);
    setTerminalPos(kElectrical, 1, end);
}

void PResistor::endPoints(Vec3& start, Vec3& end) const {
    start = terminalPos(kElectrical, 0);
    end = terminalPos(kElectrical, 1);
}

QString PResistor::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    if (nodeNames.size() != terminalCount(kBothDomains)) return QString();
    auto value = [&](int i) { return paramNetlist(*this, kTable, i, formulas); };
    QString card = netlistName(*this) + QLatin1Char(' ') +
                   netlistName(m_surface.elementType, m_surface.elementId);
    for (const QString& node : nodeNames)
        card += QLatin1Char(' ') + node;
    // Must spell the name as modelCard does and carry the same index, or the card refers to a
    // model that is not defined.
    card += QStringLiteral(" modelPRes%1").arg(modelIndex);
    // One arg call fills all six places at once, so a percent sign inside a formula is not taken
    // for a placeholder.
    card += QStringLiteral(" L=%1 W=%2 T=%3 ANGLE=%4 POSI=%5,%6")
                .arg(value(kL), value(kW), value(kT), value(kAngle), value(kPosX), value(kPosY));
    return card + QLatin1Char('\n');
}
