/*
 * Passes material queries on to one installed lookup and turns the values of a solid into netlist
 * card items. With no lookup installed, the find functions return false.
 */
#include "design/elements/material_lookup.h"

#include "design/model/variant_compat.h"

namespace {

// Not owned: the object must stay alive until another lookup or null replaces it here.
const MaterialLookup* g_materials = nullptr;

// The leading space lets callers join items without a separator.
QString item(const char* key, double value) {
    return QStringLiteral(" %1=%2").arg(QLatin1String(key), exactReal(value));
}

} // namespace

void setMaterialLookup(const MaterialLookup* lookup) {
    g_materials = lookup;
}

// A null out only asks whether the solid exists: the lookup then fills a local that is dropped, so
// it gets a valid pointer either way.
bool findSolid(int id, SolidValues* out) {
    SolidValues ignored;
    return g_materials && g_materials->solidById(id, out ? out : &ignored);
}

bool findSolidByName(const QString& name, int* id, SolidValues* out) {
    SolidValues ignored;
    int ignoredId = 0;
    return g_materials &&
           g_materials->solidByName(name, id ? id : &ignoredId, out ? out : &ignored);
}

bool findGas(int id, GasValues* out) {
    GasValues ignored;
    return g_materials && g_materials->gasById(id, out ? out : &ignored);
}

QString densityText(const SolidValues& solid) {
    return item("DENSITY", solid.density);
}

QString youngText(const SolidValues& solid) {
    return item("YOUNG", solid.young);
}

QString poissonText(const SolidValues& solid) {
    return item("POISSON", solid.poisson);
}

QString resistivityText(const SolidValues& solid) {
    // A material without a resistivity (0) leaves the simulator's default, which refuses none.
    return solid.resistivity > 0.0 ? item("RESISTIVITY", solid.resistivity) : QString();
}

QString d31Text(const SolidValues& solid) {
    return solid.hasD31 ? item("D31", solid.d31) : QString();
}

QString stiffnessText(const SolidValues& solid) {
    return item("c11", solid.c11) + item("c12", solid.c12) + item("c44", solid.c44);
}
