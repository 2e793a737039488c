#include "design/model/elem_types.h"

#include <QCoreApplication>

namespace {

struct TypeRow {
    const char* name;
    const char* prefix;
    bool mechanical;
    bool electrical;
};

// "Arbitary" is the name users have always seen for the any-type entry.
constexpr TypeRow kTypes[ElemType::COUNT] = {
    {QT_TRANSLATE_NOOP("ElemType", "Arbitary"), "", false, false},
    {QT_TRANSLATE_NOOP("ElemType", "Anchor"), "_Anchor", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Straight Beam"), "_Beam", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Rectangular Rigid Plate"), "_RPlate", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Rectangular Elastic Plate"), "_EPlate", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Electrostatic Gap"), "_Gap", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Force Load"), "_Force", false, false},
    {QT_TRANSLATE_NOOP("ElemType", "Comb"), "_Comb", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Pressure Load"), "_VPressure", false, false},
    {QT_TRANSLATE_NOOP("ElemType", "Laminated Beam"), "_LBeam", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Macromodel"), "X", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Circular Rigid Plate"), "_RPlate", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Rectangular Frame"), "_RPlate", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Circular Frame"), "_RPlate", true, false},
    {QT_TRANSLATE_NOOP("ElemType", "Acceleration"), "_IAcceleration", false, false},
    {QT_TRANSLATE_NOOP("ElemType", "Piezoresistor"), "_PRes", true, true},
    {QT_TRANSLATE_NOOP("ElemType", "Subcircuit"), "X", false, true},
    {QT_TRANSLATE_NOOP("ElemType", "Ground"), "Gnd", false, true},
    {QT_TRANSLATE_NOOP("ElemType", "Capacitor"), "C", false, true},
    {QT_TRANSLATE_NOOP("ElemType", "Resistor"), "R", false, true},
    {QT_TRANSLATE_NOOP("ElemType", "Voltage Source"), "V", false, true},
    {QT_TRANSLATE_NOOP("ElemType", "Wire"), "", false, false},
    {QT_TRANSLATE_NOOP("ElemType", "Element Group"), "X", false, false},
};

const TypeRow* row(int code) {
    return code >= 0 && code < ElemType::COUNT ? &kTypes[code] : nullptr;
}

} // namespace

QString elemTypePrefix(int code) {
    const TypeRow* r = row(code);
    return r ? QString::fromLatin1(r->prefix) : QString();
}

QString elemTypeName(int code) {
    const TypeRow* r = row(code);
    return r ? QCoreApplication::translate("ElemType", r->name) : QString();
}

bool isMechanicalType(int code) {
    const TypeRow* r = row(code);
    return r && r->mechanical;
}

bool isElectricalType(int code) {
    const TypeRow* r = row(code);
    return r && r->electrical;
}
