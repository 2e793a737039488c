#include "design/model/elem_types.h"
#include "design/model/enum_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ElemTypes, PrefixNameAndNetworkTable) {
    struct Row {
        int code;
        const char* prefix;
        const char* name;
        bool mechanical, electrical;
    };
    const Row rows[] = {
        {0, "", "Arbitary", false, false},
        {1, "_Anchor", "Anchor", true, false},
        {2, "_Beam", "Straight Beam", true, false},
        {3, "_RPlate", "Rectangular Rigid Plate", true, false},
        {4, "_EPlate", "Rectangular Elastic Plate", true, false},
        {5, "_Gap", "Electrostatic Gap", true, false},
        {6, "_Force", "Force Load", false, false},
        {7, "_Comb", "Comb", true, false},
        {8, "_VPressure", "Pressure Load", false, false},
        {9, "_LBeam", "Laminated Beam", true, false},
        {10, "X", "Macromodel", true, false},
        {11, "_RPlate", "Circular Rigid Plate", true, false},
        {12, "_RPlate", "Rectangular Frame", true, false},
        {13, "_RPlate", "Circular Frame", true, false},
        {14, "_IAcceleration", "Acceleration", false, false},
        {15, "_PRes", "Piezoresistor", true, true},
        {16, "X", "Subcircuit", false, true},
        {17, "Gnd", "Ground", false, true},
        {18, "C", "Capacitor", false, true},
        {19, "R", "Resistor", false, true},
        {20, "V", "Voltage Source", false, true},
        {21, "", "Wire", false, false},
        {22, "X", "Element Group", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(elemTypePrefix(r.code), QString::fromLatin1(r.prefix));
        EXPECT_EQ(elemTypeName(r.code), QString::fromLatin1(r.name));
        EXPECT_EQ(isMechanicalType(r.code), r.mechanical);
        EXPECT_EQ(isElectricalType(r.code), r.electrical);
    }
    for (int code : {-1, 23, 1000}) {
        EXPECT_TRUE(elemTypePrefix(code).isEmpty());
        EXPECT_TRUE(elemTypeName(code).isEmpty());
        EXPECT_FALSE(isMechanicalType(code));
        EXPECT_FALSE(isElectricalType(code));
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
    for (int code = 0; code < RawDataType::COUNT; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rawDataTypeName(code), QString::fromLatin1(rows[code].name));
        EXPECT_EQ(rawDataTypeLabel(code), QString::fromLatin1(rows[code].label));
        EXPECT_EQ(rawVectorPattern(code), QString::fromLatin1(rows[code].pattern));
        EXPECT_FALSE(rawVectorPattern(code).isNull());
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
