#pragma once

#include <QString>

// Type codes of the model elements, fixed by the model file. What a code stands for (its class,
// names, networks and the rest) is its kind's descriptor (element_kind.h); a kind added later
// takes the next free code in its own files.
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
} // namespace ElemType

// The registered kind's netlist name prefix ("_Beam", "X" for groups); empty for ARBITRARY, WIRE
// and codes without a kind.
QString elemTypePrefix(int code);

// Display name translated in the context "ElemType" ("Arbitary" for ARBITRARY, "Element Group"
// for groups); empty for codes without a kind.
QString elemTypeName(int code);

// Whether the registered kind is in the mechanical network, the electrical one (the
// piezoresistor is in both; loads, wires and groups in neither).
bool isMechanicalType(int code);
bool isElectricalType(int code);
