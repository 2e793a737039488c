/*
 * Checks the lookups that turn integer codes for element types, sweeps, grids, planes and raw data
 * into names, labels and related values. Several cases walk a table of expected answers and then
 * probe codes outside the known range. There the reply depends on the lookup: a null or an empty
 * string, a flag of 0, or an axis of -1. The tests share no state.
 */
#include "design/model/elem_types.h"
#include "design/model/enum_names.h"

#include <gtest/gtest.h>

namespace {

// The codes that are no element kind answer without one; the kinds' own names and networks are
// their descriptors'.
TEST(ElemTypes, TheAnyTypeCodeAndGroupsAreNamedWithoutKinds) {
    EXPECT_EQ(elemTypeName(ElemType::ARBITRARY), QStringLiteral("Arbitary"));
    EXPECT_TRUE(elemTypePrefix(ElemType::ARBITRARY).isEmpty());
    EXPECT_EQ(elemTypeName(ElemType::ELEM_GROUP), QStringLiteral("Element Group"));
    EXPECT_EQ(elemTypePrefix(ElemType::ELEM_GROUP), QStringLiteral("X"));
    // BEAM is probed beside plain out-of-range numbers because a named enumerator must still count
    // as neither mechanical nor electrical when no kind backs it.
    const int codes[] = {ElemType::ARBITRARY, ElemType::ELEM_GROUP, ElemType::BEAM, -1, 23, 1000};
    for (int code : codes) {
        EXPECT_FALSE(isMechanicalType(code)) << code;
        EXPECT_FALSE(isElectricalType(code)) << code;
    }
    for (int code : {int(ElemType::BEAM), -1, 23, 1000}) {
        EXPECT_TRUE(elemTypePrefix(code).isEmpty()) << "no kind is registered for " << code;
        EXPECT_TRUE(elemTypeName(code).isEmpty()) << code;
    }
}

TEST(EnumNames, SweepAndGridTypes) {
    const char* names[] = {"DEC", "OCT", "LIN", "LIST"};
    const char* labels[] = {"Decade", "Octave", "Linear", "List"};
    for (int code = 0; code < 4; ++code) {
        EXPECT_EQ(sweepTypeName(code), QString::fromLatin1(names[code]));
        EXPECT_EQ(sweepTypeLabel(code), QString::fromLatin1(labels[code]));
    }
    for (int code : {4, -1}) {
        EXPECT_TRUE(sweepTypeName(code).isNull());
        EXPECT_TRUE(sweepTypeLabel(code).isEmpty());
    }
    EXPECT_EQ(gridTypeLabel(0), QStringLiteral("Points"));
    EXPECT_EQ(gridTypeLabel(2), QStringLiteral("Points and Lines"));
    EXPECT_TRUE(gridTypeLabel(3).isEmpty());
    EXPECT_TRUE(gridTypeLabel(-1).isEmpty());
}

TEST(EnumNames, PlaneAxes) {
    struct Row {
        int code;
        const char* name;
        int normal, axis1, axis2;
    };
    // The two in-plane axes come in rising order, not cyclic order: XZ has normal 1 and gives 0
    // then 2, where a cyclic rule would give 2 then 0.
    const Row rows[] = {{PlaneType::XY, "XY", 2, 0, 1},
                        {PlaneType::YZ, "YZ", 0, 1, 2},
                        {PlaneType::XZ, "XZ", 1, 0, 2}};
    for (const Row& r : rows) {
        EXPECT_EQ(planeName(r.code), QString::fromLatin1(r.name));
        EXPECT_EQ(planeNormalAxis(r.code), r.normal);
        EXPECT_EQ(planeAxis1(r.code), r.axis1);
        EXPECT_EQ(planeAxis2(r.code), r.axis2);
    }
    EXPECT_EQ(planeName(PlaneType::MAX), QStringLiteral("MAX"));
    EXPECT_EQ(planeNormalAxis(PlaneType::MAX), -1);
    EXPECT_TRUE(planeName(-1).isNull());
}

TEST(EnumNames, RawDataTypes) {
    struct Row {
        const char* name;
        const char* label;
        const char* pattern;
    };
    const Row rows[] = {
        {"X", "Displacement X", "$$x"},
        {"Y", "Displacement Y", "$$y"},
        {"Z", "Displacement Z", "$$z"},
        {"PX", "Angular displacement X", "$$px"},
        {"PY", "Angular displacement Y", "$$py"},
        {"PZ", "Angular displacement Z", "$$pz"},
        {"VX", "Velocity X", "div$$x"},
        {"VY", "Velocity Y", "div$$y"},
        {"VZ", "Velocity Z", "div$$z"},
        {"VPX", "Angular velocity X", "div$$px"},
        {"VPY", "Angular velocity Y", "div$$py"},
        {"VPZ", "Angular velocity Z", "div$$pz"},
        {"V", "Voltage", ""},
        {"I", "Current", ""},
    };
    // The table is indexed by code, so a new type needs its row at the matching position; if only
    // COUNT grows, the loop reads past the end.
    for (int code = 0; code < RawDataType::COUNT; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rawDataTypeName(code), QString::fromLatin1(rows[code].name));
        EXPECT_EQ(rawDataTypeLabel(code), QString::fromLatin1(rows[code].label));
        EXPECT_EQ(rawVectorPattern(code), QString::fromLatin1(rows[code].pattern));
        EXPECT_FALSE(rawVectorPattern(code).isNull());
        // Flags start at bit 1: code 0 gives 2 and code 13 gives 2 << 13 = 16384. That leaves 0 to
        // mean an unknown code.
        EXPECT_EQ(rawDataTypeFlag(code), 2 << code);
    }
    EXPECT_EQ(rawDataTypeFlag(RawDataType::I), 16384);
    for (int code : {14, -1}) {
        EXPECT_EQ(rawDataTypeFlag(code), 0);
        EXPECT_TRUE(rawDataTypeName(code).isNull());
        EXPECT_TRUE(rawVectorPattern(code).isNull());
        EXPECT_TRUE(rawDataTypeLabel(code).isEmpty());
    }
}

} // namespace
