/*
 * Derives the gap between two parallel beams from their end points and sections and writes it as a
 * netlist card. computeGapGeometry stores GAP, SHIFT, the overlap box and the facing sides in the
 * element. netlistText prints these numbers or, when formulas are wanted, has deckGeometry repeat
 * the calculation on terms so that a formula in a beam parameter reaches the card. The term pass
 * takes the sign of the gap from the stored GAP, and the card takes its surface from the stored
 * facing side, so the numeric pass has to come first.
 */
#include "design/elements/beam_gap.h"

#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/model/fuzzy.h"

#include <algorithm>
#include <cmath>

namespace {

// The row order fixes the parameter indices: the code below uses 0 for GAP, 1 for SHIFT, and 2 and
// 3 for the films as plain numbers, so a moved row would silently change their meaning.
constexpr ParamDescriptor kRows[BeamGap::kParamCount] = {
    {"GAP", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("BeamGap", "initial gap between electrodes")},
    {"SHIFT", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("BeamGap", "initial shift")},
    {"T_FILM,0", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "thickness of layer on 1st electrode")},
    {"T_FILM,1", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "thickness of layer on 2nd electrode")},
};
constexpr ParamTable kTable = paramTable(kRows, "BeamGap");

constexpr ParamDescriptor kOutputs[] = {
    {"OVERLAP", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("BeamGap", "longitudinal overlap")},
    {"T", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("BeamGap", "lateral overlap")},
    {"CAP", UNIT_F, kRealValue, 1, QT_TRANSLATE_NOOP("BeamGap", "capacitance")},
    {"RES", UNIT_OHM, kRealValue, 1, QT_TRANSLATE_NOOP("BeamGap", "contact resistance")},
    {"LC", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("BeamGap", "length of contact region")},
    {"V", UNIT_V, kRealValue, 1, QT_TRANSLATE_NOOP("BeamGap", "voltage")},
    {"FORCE_B1,X", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic force acting on 1st electrode in x direction")},
    {"FORCE_B1,Y", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic force acting on 1st electrode in y direction")},
    {"FORCE_B1,Z", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic force acting on 1st electrode in z direction")},
    {"FORCE_B1,PX", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic moment acting on 1st electrode along x axis")},
    {"FORCE_B1,PY", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic moment acting on 1st electrode along y axis")},
    {"FORCE_B1,PZ", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic moment acting on 1st electrode along z axis")},
    {"FORCE_B2,X", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic force acting on 2nd electrode in x direction")},
    {"FORCE_B2,Y", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic force acting on 2nd electrode in y direction")},
    {"FORCE_B2,Z", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic force acting on 2nd electrode in z direction")},
    {"FORCE_B2,PX", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic moment acting on 2nd electrode along x axis")},
    {"FORCE_B2,PY", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic moment acting on 2nd electrode along y axis")},
    {"FORCE_B2,PZ", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("BeamGap", "electrostatic moment acting on 2nd electrode along z axis")},
};
constexpr ParamTable kOutputTable = paramTable(kOutputs, "BeamGap");

// The parameters of a straight beam that the gap reads.
constexpr int kBeamWidth = 7;
// Both indices must stay equal to Beam::kW and Beam::kT, because deckGeometry reads the section
// through the generic param() of the electrode.
constexpr int kBeamThickness = 8;

Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The direction turned into the frame of an element with these angles.
Vec3 intoFrame(const Vec3& v, const Vec3& rotation) {
    // The zero origin leaves only the rotation; a direction must not be shifted by the element's
    // centre.
    return toLocal(v, Vec3(), rotation);
}

// Half the extent of the beam towards the gap, and which sides face it (2 width, 0 thickness);
// the code is -1 when the direction is not aligned with the beam's axes.
double facingHalf(const Vec3& across, const Vec3& rotation, const Vec3& size, int& facing) {
    // Local y runs along the width and local z along the thickness. A direction of (0, 1, 0) gives
    // code 2 and half the width, (0, 0, 1) gives code 0 and half the thickness. An oblique (0,
    // 0.8, 0.6) still returns half the width, the nearer axis, but with code -1.
    const Vec3 local = intoFrame(across, rotation);
    const bool widthSides = std::fabs(local.z) < std::fabs(local.y);
    const bool aligned = std::fabs(local.y) < 1e-6 || std::fabs(local.z) < 1e-6;
    facing = aligned ? (widthSides ? 2 : 0) : -1;
    return widthSides ? size.y / 2.0 : size.z / 2.0;
}

} // namespace

BeamGap::BeamGap(int documentId, int id) : Gap(documentId, id, kParamCount) {
    // The plates' level has no meaning between beams.
    if (m_model.level == ModelGap::kPlates) m_model.level = ModelGap::kLargeDeflection;
}

QString BeamGap::paramKey(int i) const {
    return kTable.key(i);
}

QString BeamGap::paramLabel(int i) const {
    return kTable.label(i);
}

int BeamGap::paramUnit(int i) const {
    return kTable.unit(i);
}

int BeamGap::outputCount() const {
    return kOutputTable.count + kTable.outputRows();
}

// The fixed outputs come first and the parameter rows follow, so with 18 fixed outputs index 18
// asks for output row 0 of the parameter table. outputLabel must split the index in the same way,
// or labels and expressions would no longer match.
QString BeamGap::outputExpression(int k) const {
    if (k >= 0 && k < kOutputTable.count)
        return outputText(netlistName(*this), kOutputTable.key(k));
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : outputText(netlistName(*this), kTable.key(row));
}

QString BeamGap::outputLabel(int k) const {
    if (k >= 0 && k < kOutputTable.count) return kOutputTable.label(k);
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : paramLabel(row);
}

// Returns 0 when the geometry is set, 1 when the beams lie too close together across their axes,
// and 2 when the electrodes are unsuitable or not parallel. The old geometry is cleared first, so
// a refused pair does not keep the previous one.
int BeamGap::computeGapGeometry(ElemBase* first, ElemBase* second) {
    clearGeometry();
    if (!electrodes(first, second)) return 2;
    Vec3 a1, b1, a2, b2;
    first->endPoints(a1, b1);
    second->endPoints(a2, b2);
    const Vec3 size1 = first->size();
    const Vec3 size2 = second->size();
    const Vec3 c = b1 - a1;
    const Vec3 h = b2 - a2;
    const double sine = cross(c, h).length() / (c.length() * h.length());
    // The negated range test also refuses NaN, which a beam of zero length produces through 0/0; a
    // plain "outside the range" test would let it pass.
    if (!(sine > -1e-4 && sine < 1e-4)) return 2;
    // Beams drawn in opposite directions are parallel too. Swapping the ends of the second makes
    // both run the same way, which the shift and overlap formulas below rely on.
    if (c.dot(h) < 0.0) std::swap(a2, b2);

    Vec3 k = c;
    k.normalize();
    const double shift = (a2 - a1).dot(k);
    setParamValue(1, shift, false);
    Vec3 p = a2 - (a1 + k * shift);
    p.normalize();

    const double l1 = size1.x;
    const double l2 = size2.x;
    // With lengths 100 and 50, a shift of 80 leaves an overlap of min(20, 50) = 20, and a shift of
    // -20 leaves min(30, 100) = 30. A shift of 120 gives -20: the beams miss each other, and the
    // size becomes the distance of 20 between their ends.
    m_size.x = shift >= 0.0 ? std::min(l1 - shift, l2) : std::min(l2 + shift, l1);
    const bool overlapping = m_size.x > 1e-6;
    if (!overlapping) m_size.x = -m_size.x;
    m_size.y = (a2 - a1).dot(p);
    // Until the halves are subtracted below, size y is the distance between the two axes. Below
    // half the sum of the widths the pair is refused; equality within the tolerance is accepted.
    if (fuzzyLess(m_size.y, (size1.y + size2.y) / 2.0, 1e-6)) {
        clearGeometry();
        return 1;
    }

    int facing = -1;
    const double half1 = facingHalf(p, first->rotation(), size1, facing);
    // An oblique direction returns -1 and leaves the stored side as it was, while the half extent
    // is still subtracted.
    if (facing >= 0) m_facing[0] = facing;
    m_size.y -= half1;
    const double half2 = facingHalf(p, second->rotation(), size2, facing);
    if (facing >= 0) m_facing[1] = facing;
    m_size.y -= half2;

    // The position of the gap's centre along the first beam: the middle of the overlap, or of the
    // free stretch between the ends. For lengths 100 and 50 and a shift of 120, that is 120 - 20 /
    // 2 = 110.
    double s;
    if (shift >= 0.0)
        s = overlapping ? shift + m_size.x / 2.0 : shift - m_size.x / 2.0;
    else
        s = overlapping ? m_size.x / 2.0 : -m_size.x / 2.0;
    // Across the beams the centre lies half a gap beyond the first beam's surface. With axes 10
    // apart and halves 1 and 2, the gap is 7 and the centre is 1 + 3.5 = 4.5 from the first axis.
    m_centre = a1 + k * s + p * (m_size.y / 2.0 + half1);

    m_rotation = first->rotation();
    // The normal is perpendicular to both the beams and the gap. For beams along x with the gap
    // along z it points along y, so the roll becomes 90; with the gap along y it points along z
    // and the first beam's roll stays.
    const Vec3 normal = cross(k, p);
    if (fuzzyEqual(std::fabs(normal.x), 1.0, 1e-6) || fuzzyEqual(std::fabs(normal.y), 1.0, 1e-6))
        m_rotation.x = 90.0;
    placeTerminals(Vec3(0.0, m_size.y / 2.0, 0.0), first->position());

    // The sign tells on which side of the first beam the second lies; an oblique offset takes
    // the sign of its larger component.
    const Vec3 offset = a2 - a1 - k * ((a2 - a1).dot(k));
    const Vec3 local = intoFrame(offset, first->rotation());
    bool anyBelow = false;
    bool anyAbove = false;
    int largest = 0;
    for (int axis = 0; axis < 3; ++axis) {
        anyBelow = anyBelow || local[axis] < -1e-6;
        anyAbove = anyAbove || local[axis] > 1e-6;
        if (std::fabs(local[axis]) > std::fabs(local[largest])) largest = axis;
    }
    double gap = m_size.y;
    // Only the GAP parameter carries the sign; size y stays a distance. A local offset of (0, -3,
    // 2) has both signs, its largest component is -3, and so GAP is negative.
    if (anyBelow && (!anyAbove || local[largest] < 0.0)) gap = -m_size.y;
    setParamValue(0, gap, false);
    return 0;
}

bool BeamGap::deckGeometry(DeckTerm& gap, DeckTerm& shift) const {
    const ElemBase* first = documentElement(documentId(), m_electrodeType[0], m_electrodeId[0]);
    const ElemBase* second = documentElement(documentId(), m_electrodeType[1], m_electrodeId[1]);
    if (!first || !second) return false;
    DeckTerm a1[3], b1[3], a2[3], b2[3];
    // 0 and 3 are the first indices of the start and end coordinates, as in Beam::kStartX and
    // Beam::kEndX.
    pointTerms(*first, 0, a1);
    pointTerms(*first, 3, b1);
    pointTerms(*second, 0, a2);
    pointTerms(*second, 3, b2);
    // The same steps as the geometry, on terms; which way the beams point, which sides face the
    // gap and the side the second beam lies on are taken from the numbers as they are.
    Vec3 start1, end1, start2, end2;
    first->endPoints(start1, end1);
    second->endPoints(start2, end2);
    if ((end1 - start1).dot(end2 - start2) < 0.0) std::swap(a2, b2);
    DeckTerm c[3] = {b1[0] - a1[0], b1[1] - a1[1], b1[2] - a1[2]};
    // Counts the components that are non-zero or may become so through a formula. With exactly
    // one, the beam runs along an axis and its direction is written as plain 1, -1 or 0, which
    // keeps the length out of the expression.
    int parts = 0;
    for (const DeckTerm& part : c)
        parts += part.isFormula() || part.value() != 0.0;
    DeckTerm k[3];
    const DeckTerm length = lengthTerm(c);
    for (int axis = 0; axis < 3; ++axis)
        k[axis] = parts == 1 ? DeckTerm(c[axis].value() > 0.0   ? 1.0
                                        : c[axis].value() < 0.0 ? -1.0
                                                                : 0.0)
                             : c[axis] / length;
    const DeckTerm d[3] = {a2[0] - a1[0], a2[1] - a1[1], a2[2] - a1[2]};
    shift = d[0] * k[0] + d[1] * k[1] + d[2] * k[2];
    const DeckTerm across[3] = {d[0] - k[0] * shift, d[1] - k[1] * shift, d[2] - k[2] * shift};
    Vec3 p(across[0].value(), across[1].value(), across[2].value());
    p.normalize();
    // Makes the same choice of side as facingHalf, but reads the beam's parameter instead of its
    // size, so that a formula for the width or thickness is kept.
    const auto half = [&](const ElemBase& beam) {
        const Vec3 local = intoFrame(p, beam.rotation());
        const bool widthSides = std::fabs(local.z) < std::fabs(local.y);
        return DeckTerm::of(beam.param(widthSides ? kBeamWidth : kBeamThickness)) / DeckTerm(2.0);
    };
    gap = lengthTerm(across) - half(*first) - half(*second);
    // A length has no sign, so the side comes from the GAP that computeGapGeometry stored.
    if (paramValue(0) < 0.0) gap = -gap;
    return true;
}

QString BeamGap::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    QString card = cardStart(nodeNames, modelIndex);
    if (card.isEmpty()) return card;
    // These terms are used only if deckGeometry succeeds and at least one of them holds a formula;
    // otherwise the stored parameters are printed.
    DeckTerm gap, shift;
    if (formulas && deckGeometry(gap, shift) && (gap.isFormula() || shift.isFormula()))
        card +=
            QStringLiteral(" GAP=%1 SHIFT=%2")
                .arg(gap.netlistText(UNIT_M, kRealValue), shift.netlistText(UNIT_M, kRealValue));
    else
        card += QStringLiteral(" GAP=%1 SHIFT=%2")
                    .arg(paramNetlist(*this, kTable, 0, formulas),
                         paramNetlist(*this, kTable, 1, formulas));
    // Sides facing along the width (code 2) have their surface in the local XZ plane; every other
    // code is written as XY.
    card += QStringLiteral(" OVSURFACE=") +
            (m_facing[0] == 2 ? QStringLiteral("XZ") : QStringLiteral("XY"));
    // Only the large-deflection level has films; the simulator's other levels refuse the values.
    if (level() == ModelGap::kLargeDeflection && (paramValue(2) > 0.0 || paramValue(3) > 0.0))
        card += QStringLiteral(" FILMT=%1,%2")
                    .arg(paramNetlist(*this, kTable, 2, formulas),
                         paramNetlist(*this, kTable, 3, formulas));
    return card + QLatin1Char('\n');
}
