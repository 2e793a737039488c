#pragma once

#include <QString>

// The values of one solid of the material database that the element classes read.
struct SolidValues {
    static constexpr int kIsotropic = 0;
    static constexpr int kCubic = 1;

    int kind = kIsotropic;
    double density = 0.0;         // kg/m^3
    double relPermittivity = 0.0; // 0 when none was given: a conducting layer
    double resistivity = 0.0;     // ohm m
    bool hasD31 = false;
    double d31 = 0.0;
    double young = 0.0;   // Pa, isotropic solids
    double poisson = 0.0; // isotropic solids
    double c11 = 0.0;     // Pa, cubic solids
    double c12 = 0.0;
    double c44 = 0.0;
    double pi11 = 0.0; // piezoresistive constants, cubic solids
    double pi12 = 0.0;
    double pi44 = 0.0;
};

// The values of one gas of the material database.
struct GasValues {
    double viscosity = 0.0;    // Pa s
    double meanFreePath = 0.0; // m
    double density = 0.0;      // kg/m^3
};

// The material database as the element classes see it: solids and gases by material id. The
// database belongs to the model files; it installs this seam. With none installed no material is
// known.
class MaterialLookup {
public:
    virtual ~MaterialLookup() = default;
    // The first solid with that material id; false when there is none.
    virtual bool solidById(int id, SolidValues* out) const = 0;
    // The solid with exactly that name and its material id; false when there is none.
    virtual bool solidByName(const QString& name, int* id, SolidValues* out) const = 0;
    virtual bool gasById(int id, GasValues* out) const = 0;
};

// Installs the lookup (not owned; null removes it).
void setMaterialLookup(const MaterialLookup* lookup);

bool findSolid(int id, SolidValues* out);
bool findSolidByName(const QString& name, int* id, SolidValues* out);
bool findGas(int id, GasValues* out);

// The card items of a solid: " DENSITY=%1", " YOUNG=%1", " POISSON=%1", " RESISTIVITY=%1",
// " D31=%1" (empty without d31) and " c11=%1 c12=%2 c44=%3" as the pieces " c11=", " c12=",
// " c44=", every number in the 6-digit general form.
QString densityText(const SolidValues& solid);
QString youngText(const SolidValues& solid);
QString poissonText(const SolidValues& solid);
// Empty for a material without a resistivity.
QString resistivityText(const SolidValues& solid);
QString d31Text(const SolidValues& solid);
QString stiffnessText(const SolidValues& solid);
