#pragma once

#include <QString>

// Small enumerations shared by the model, the view, the analysis setup and the netlist writer,
// with their fixed keywords and translated display texts. Lookups take codes as unsigned: a
// negative or too large code gets the null, empty or 0 answer.

// Sweep types of an analysis (display texts in the context "SW_TYPE").
namespace SweepType {
enum ENUM { DEC = 0, OCT = 1, LIN = 2, LIST = 3 };
}

// Working planes; MAX is the number of planes and names none.
namespace PlaneType {
enum ENUM { XY = 0, YZ = 1, XZ = 2, MAX = 3 };
}

// Grid types of the view (display texts in the context "GRIDTYPE").
namespace GridType {
enum ENUM { POINTS = 0, LINES = 1, POINTS_AND_LINES = 2 };
}

// Result quantities that can be saved for a node (display texts in the context "RAW_DATA_TYPE"):
// the six displacement and six velocity unknowns of a mechanical node, then voltage and current.
namespace RawDataType {
enum ENUM { X, Y, Z, PX, PY, PZ, VX, VY, VZ, VPX, VPY, VPZ, V, I, COUNT };
}

// Keyword written into analysis cards ("DEC", "OCT", "LIN", "LIST"); null above 3.
QString sweepTypeName(int code);
QString sweepTypeLabel(int code);

// "XY", "YZ", "XZ", "MAX" for codes 0-3; null otherwise.
QString planeName(int code);
// Vec3 component indexes of the plane's normal and its two in-plane axes, for codes 0-2; -1
// otherwise. XY: normal z, axes x, y. YZ: normal x, axes y, z. XZ: normal y, axes x, z.
int planeNormalAxis(int code);
int planeAxis1(int code);
int planeAxis2(int code);

QString gridTypeLabel(int code);

// Short name ("X", ..., "VPZ", "V", "I"); null above 13.
QString rawDataTypeName(int code);
QString rawDataTypeLabel(int code);
// The type whose short name stands before the first "(" of a result name ("V(out)" -> voltage);
// -1 without "(", with "(" first, or for another prefix. Case-sensitive.
int rawDataTypeOfName(const QString& name);
// Appended to the simulator's node name to form the result vector name ("$$x", "div$$pz");
// empty (not null) for voltage and current, null above 13.
QString rawVectorPattern(int code);
// Bit of the type in a node's set of saved quantities: 2 << code; 0 above 13.
int rawDataTypeFlag(int code);
