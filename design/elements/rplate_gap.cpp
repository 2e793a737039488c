/*
 * Describes the gap between two equally turned rectangular plates and writes its netlist card.
 * computeGapGeometry works in the first plate's frame: it derives the edge shifts, the overlap
 * rectangle and the distance, then stores them as the element's box and as parameters 0 to 2.
 * netlistText prints those parameters, or terms rebuilt by deckGeometry when a formula feeds the
 * plates. deckGeometry takes the sign of the gap from the stored parameter 0, so the geometry has
 * to be computed before a formula card is written.
 */
#include "design/elements/rplate_gap.h"

#include "design/elements/element_documents.h"
#include "design/elements/element_support.h"
#include "design/model/fuzzy.h"
#include "design/model/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The row order is a contract: computeGapGeometry stores GAP and the two shifts under indexes 0, 1
// and 2, and netlistText reads them back by the same numbers. The array is sized by kParamCount,
// so a surplus row fails to compile while a forgotten one leaves an empty entry.
constexpr ParamDescriptor kRows[RPlateGap::kParamCount] = {
    {"GAP", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "initial gap between electrodes")},
    {"SHIFT,X", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "initial shift in x direction")},
    {"SHIFT,Y", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "initial shift in y direction")},
    {"T_FILM,0", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "thickness of layer on 1st electrode")},
    {"T_FILM,1", UNIT_M, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "thickness of layer on 2nd electrode")},
};
constexpr ParamTable kTable = paramTable(kRows, "RPlateGap");

constexpr ParamDescriptor kOutputs[] = {
    {"OVERLAP_X", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RPlateGap", "overlap in x direction")},
    {"OVERLAP_Y", UNIT_M, kRealValue, 1, QT_TRANSLATE_NOOP("RPlateGap", "overlap in y direction")},
    {"CAP", UNIT_F, kRealValue, 1, QT_TRANSLATE_NOOP("RPlateGap", "capacitance")},
    {"V", UNIT_V, kRealValue, 1, QT_TRANSLATE_NOOP("RPlateGap", "voltage")},
    {"FORCE_B1,X", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic force acting on 1st electrode in x direction")},
    {"FORCE_B1,Y", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic force acting on 1st electrode in y direction")},
    {"FORCE_B1,Z", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic force acting on 1st electrode in z direction")},
    {"FORCE_B1,PX", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic moment acting on 1st electrode along x axis")},
    {"FORCE_B1,PY", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic moment acting on 1st electrode along y axis")},
    {"FORCE_B1,PZ", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic moment acting on 1st electrode along z axis")},
    {"FORCE_B2,X", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic force acting on 2nd electrode in x direction")},
    {"FORCE_B2,Y", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic force acting on 2nd electrode in y direction")},
    {"FORCE_B2,Z", UNIT_N, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic force acting on 2nd electrode in z direction")},
    {"FORCE_B2,PX", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic moment acting on 2nd electrode along x axis")},
    {"FORCE_B2,PY", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic moment acting on 2nd electrode along y axis")},
    {"FORCE_B2,PZ", UNIT_NM, kRealValue, 1,
     QT_TRANSLATE_NOOP("RPlateGap", "electrostatic moment acting on 2nd electrode along z axis")},
};
constexpr ParamTable kOutputTable = paramTable(kOutputs, "RPlateGap");

// Length shared by two intervals whose lower edges lie shift apart, positive when the second
// starts later. With first 10, second 6 and shift 7 it is min(10 - 7, 6) = 3; with shift -2 it is
// min(6 - 2, 10) = 4. Zero or a negative result means that they do not overlap.
double overlap(double shift, double first, double second) {
    return shift >= 0.0 ? std::min(first - shift, second) : std::min(second + shift, first);
}

// The parameters of a rectangular plate that the gap reads: its centre and its size.
constexpr int kCentre = 0;
constexpr int kSize = 3;

// Centre of that shared length, measured from the first plate's centre. The overlap starts at the
// second plate's lower edge for a shift of zero or more, otherwise at the first's. First 10, shift
// 7 and overlap 3 give 7 - 5 + 1.5 = 3.5.
double overlapCentre(double shift, double first, double overlapLength) {
    return shift >= 0.0 ? shift - first / 2.0 + overlapLength / 2.0
                        : overlapLength / 2.0 - first / 2.0;
}

} // namespace

RPlateGap::RPlateGap(int documentId, int id) : Gap(documentId, id, kParamCount) {
    m_model.level = ModelGap::kPlates;
}

QString RPlateGap::paramKey(int i) const {
    return kTable.key(i);
}

QString RPlateGap::paramLabel(int i) const {
    return kTable.label(i);
}

int RPlateGap::paramUnit(int i) const {
    return kTable.unit(i);
}

int RPlateGap::outputCount() const {
    return kOutputTable.count + kTable.outputRows();
}

// Indexes below 16 address kOutputs; from 16 on, the remainder selects among the output rows of
// the parameter table. outputLabel must split the index in the same way, or labels and expressions
// would drift apart.
QString RPlateGap::outputExpression(int k) const {
    if (k >= 0 && k < kOutputTable.count)
        return outputText(netlistName(*this), kOutputTable.key(k));
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : outputText(netlistName(*this), kTable.key(row));
}

QString RPlateGap::outputLabel(int k) const {
    if (k >= 0 && k < kOutputTable.count) return kOutputTable.label(k);
    const int row = kTable.outputRow(k - kOutputTable.count);
    return row < 0 ? QString() : paramLabel(row);
}

// Returns 0 on success, 1 when the plates do not face each other or interpenetrate, and 2 when the
// electrodes are unusable or turned differently. The old geometry is cleared first, so no failure
// leaves a stale box behind.
int RPlateGap::computeGapGeometry(ElemBase* first, ElemBase* second) {
    clearGeometry();
    if (!electrodes(first, second)) return 2;
    const Vec3 r1 = first->rotation();
    const Vec3 r2 = second->rotation();
    // Overlap and distance are taken axis by axis in the first plate's frame, which describes the
    // second plate's edges only if both share one rotation.
    for (int axis = 0; axis < 3; ++axis)
        if (!fuzzyEqual(r1[axis], r2[axis], 1e-6)) return 2;
    const Vec3 s1 = first->size();
    const Vec3 s2 = second->size();
    const Vec3 c1 = first->position();
    const Vec3 d = toLocal(second->position(), c1, r1);
    // Turns the offset of the centres into the offset of the lower edges that overlap() expects.
    // Sizes 10 and 6 with centres 5 apart give 5 + (10 - 6) / 2 = 7.
    const double shiftX = d.x + (s1.x - s2.x) / 2.0;
    const double shiftY = d.y + (s1.y - s2.y) / 2.0;
    setParamValue(1, shiftX, false);
    setParamValue(2, shiftY, false);
    m_size.x = overlap(shiftX, s1.x, s2.x);
    m_size.y = overlap(shiftY, s1.y, s2.y);
    m_size.z = std::fabs(d.z) - (s1.z + s2.z) / 2.0;
    // Plates that just touch, with a distance of 0, are accepted, but an overlap of 0 in x or y is
    // not, since no facing area is left.
    if (m_size.x <= 0.0 || m_size.y <= 0.0 || m_size.z < 0.0) {
        clearGeometry();
        return 1;
    }
    // Halfway between the facing surfaces, on the side where the second plate lies. For d.z = -4
    // and thicknesses 1 and 3 the distance is 2 and the centre is -(0.5 + 1) = -1.5.
    const double z = d.z >= 0.0 ? m_size.z / 2.0 + s1.z / 2.0 : -(s1.z / 2.0 + m_size.z / 2.0);
    m_centre = toModel(
        Vec3(overlapCentre(shiftX, s1.x, m_size.x), overlapCentre(shiftY, s1.y, m_size.y), z), c1,
        r1);
    m_rotation = r1;
    // The box keeps the distance without a sign; the parameter also carries the side and is
    // negative when the second plate lies below the first.
    setParamValue(0, d.z >= 0.0 ? m_size.z : -m_size.z, false);
    placeTerminals(Vec3(0.0, 0.0, m_size.z / 2.0), c1);
    return 0;
}

bool RPlateGap::deckGeometry(DeckTerm& gap, DeckTerm shift[2]) const {
    const ElemBase* first = documentElement(documentId(), m_electrodeType[0], m_electrodeId[0]);
    const ElemBase* second = documentElement(documentId(), m_electrodeType[1], m_electrodeId[1]);
    if (!first || !second) return false;
    DeckTerm c1[3], c2[3], s1[3], s2[3];
    pointTerms(*first, kCentre, c1);
    pointTerms(*second, kCentre, c2);
    pointTerms(*first, kSize, s1);
    pointTerms(*second, kSize, s2);
    // The centres' offset in the first plate's frame; the plates' common turn is taken as it is.
    DeckTerm d[3];
    // Builds the local offset as a sum over the model axes: each column holds the local components
    // of one model unit vector, which weight that axis's centre difference. Components up to 1e-12
    // are dropped, so rounding residue of a right-angle turn does not drag unrelated formulas into
    // the term.
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 unit;
        unit[axis] = 1.0;
        const Vec3 column = toLocal(unit, Vec3(), first->rotation());
        for (int i = 0; i < 3; ++i)
            if (std::fabs(column[i]) > 1e-12)
                d[i] = d[i] + (c2[axis] - c1[axis]) * DeckTerm(column[i]);
    }
    const DeckTerm two(2.0);
    shift[0] = d[0] + (s1[0] - s2[0]) / two;
    shift[1] = d[1] + (s1[1] - s2[1]) / two;
    gap = d[2].abs() - (s1[2] + s2[2]) / two;
    // abs() has lost the side of the second plate, so it is restored from the GAP value that
    // computeGapGeometry stored.
    if (paramValue(0) < 0.0) gap = -gap;
    return true;
}

// The rebuilt terms are used only if at least one of the three is a formula; otherwise the stored
// parameters are printed. An empty start from cardStart is handed back unchanged, without a line
// end.
QString RPlateGap::netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const {
    QString card = cardStart(nodeNames, modelIndex);
    if (card.isEmpty()) return card;
    DeckTerm gap, shift[2];
    if (formulas && deckGeometry(gap, shift) &&
        (gap.isFormula() || shift[0].isFormula() || shift[1].isFormula()))
        card +=
            QStringLiteral(" GAP=%1 SHIFT=%2,%3")
                .arg(gap.netlistText(UNIT_M, kRealValue), shift[0].netlistText(UNIT_M, kRealValue),
                     shift[1].netlistText(UNIT_M, kRealValue));
    else
        card += QStringLiteral(" GAP=%1 SHIFT=%2,%3")
                    .arg(paramNetlist(*this, kTable, 0, formulas),
                         paramNetlist(*this, kTable, 1, formulas),
                         paramNetlist(*this, kTable, 2, formulas));
    return card + QLatin1Char('\n');
}
