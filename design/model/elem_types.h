#pragma once

#include <QString>

// Type codes of model elements. The code picks the element's class, its default name, its netlist
// name prefix and its network (mechanical, electrical, both or neither).
namespace ElemType {
enum ENUM {
    ARBITRARY = 0, // "any type" where a type is asked for; never the type of a stored element
    ANCHOR = 1,
    BEAM = 2,
    RECT_RPLATE = 3,
    EPLATE = 4,
    GAP = 5, // BeamGap, or RPlateGap when the gap's level is 3
    FORCE = 6,
    COMB = 7,
    PRESSURE = 8,
    LBEAM = 9,
    MACROMODEL = 10,
    CIRC_RPLATE = 11,
    RECT_FRAME = 12,
    CIRC_FRAME = 13,
    ACCEL = 14,
    PRESISTOR = 15,
    SUBCIRCUIT = 16,
    GND = 17,
    CAP = 18,
    RES = 19,
    VSRC = 20,
    WIRE = 21,
    ELEM_GROUP = 22,
};
inline constexpr int COUNT = 23;
} // namespace ElemType

// Netlist name prefix ("_Beam", "X", ...); empty for ARBITRARY, WIRE and codes outside 0-22.
QString elemTypePrefix(int code);

// Display name translated in the context "ElemType"; empty for codes outside 0-22.
QString elemTypeName(int code);

// Mechanical network: 1-5, 7, 9-13 and 15.
bool isMechanicalType(int code);

// Electrical network: 15-20. The piezoresistor (15) is in both networks; loads, wires and groups in
// neither.
bool isElectricalType(int code);
