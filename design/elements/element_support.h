#pragma once

#include "design/model/elem_base.h"
#include "design/model/netlist_value.h"
#include "design/model/variant_compat.h"
#include "design/model/vec3.h"

#include <QString>
#include <QVariant>

// Helpers the element classes share: their parameter and output tables, number texts and the
// geometry of boxes in an element's own frame.

inline constexpr int kRealValue = 6;    // QMetaType::Double
inline constexpr int kIntegerValue = 2; // QMetaType::Int

// A class's static descriptor table with the translation context of its labels.
struct ParamTable {
    const ParamDescriptor* rows;
    int count;
    const char* context;

    // Key, translated description and unit of row i; null, empty and 0 outside the table.
    QString key(int i) const;
    QString label(int i) const;
    int unit(int i) const;
    int valueType(int i) const;
    // Rows whose flags carry the output bit.
    int outputRows() const;
    // The table index of the k-th output row, -1 when there is none.
    int outputRow(int k) const;
};

template <int N> constexpr ParamTable paramTable(const ParamDescriptor (&rows)[N], const char* c) {
    return ParamTable{rows, N, c};
}

QString translated(const char* context, const char* text);

// "@%1[%2]".
QString outputText(const QString& netlistName, const QString& key);
// The element's type prefix and id ("_Beam3").
QString netlistName(const ElemBase& element);
QString netlistName(int type, int id);

// The parameter value in the netlist form of its table row.
QString paramNetlist(const ElemBase& element, const ParamTable& table, int i, bool formulas);

// Parameters first, first + 1 and first + 2 as a point (a line element's start at 0, end at 3).
void pointTerms(const ElemBase& element, int first, DeckTerm point[3]);
// |v|: the absolute value of its one component that is not a plain 0, else the root of the
// squares.
DeckTerm lengthTerm(const DeckTerm v[3]);
// |b - a|.
DeckTerm distanceTerm(const DeckTerm a[3], const DeckTerm b[3]);
// A line element's " L=" value: while a formula feeds one of its end points, the formula of the
// distance between them, which the simulator then follows; else its length parameter.
QString lineLengthText(const ElemBase& line, const ParamTable& table, int lengthParam,
                       bool formulas);

// Local frame helpers. A local point l lies at centre + R(l) with R turning about x, then y,
// then z by the angles (degrees; zero angles skipped).
Vec3 toModel(const Vec3& local, const Vec3& centre, const Vec3& rotation);
Vec3 toLocal(const Vec3& point, const Vec3& centre, const Vec3& rotation);
bool anyAngle(const Vec3& rotation);
// The box of the rotated block centre ± size/2.
void rotatedBoxBounds(const Vec3& centre, const Vec3& size, const Vec3& rotation, Vec3& min,
                      Vec3& max);
// |local[i]| <= size[i]/2 on every axis, within 1e-6.
bool insideHalfSize(const Vec3& local, const Vec3& size);
// The rotation that lays an element's own x, y and z on working plane 0-2: (0, 0, 0),
// (90, 0, 90), (90, 0, 0); any other plane keeps current.
Vec3 planeRotation(int plane, const Vec3& current);
// |corner2 - corner1| along the plane's first axis, second axis and normal.
Vec3 planeExtents(const Vec3& corner1, const Vec3& corner2, int plane);
