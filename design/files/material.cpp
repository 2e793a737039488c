/*
 * Holds material values and turns those of solids into text pieces for a model card. Each piece
 * starts with a space, so pieces can be joined in a row without separators. Copying works in
 * layers: the copy of a concrete solid first takes the values common to solids, then its own, and
 * leaves name, id and kind alone.
 */
#include "design/files/material.h"

#include "design/model/variant_compat.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString number(double value) {
    return exactReal(value);
}

bool validIndex(int i) {
    return i >= 0 && i < 3;
}

} // namespace

QString Material::kindName(int kind) {
    switch (kind) {
    case kSolid:
        return QCoreApplication::translate("Material", "Solid");
    case kLiquid:
        return QCoreApplication::translate("Material", "Liquid");
    case kGas:
        return QCoreApplication::translate("Material", "Gas");
    default:
        return QString();
    }
}

void Gas::copyValues(const Gas& other) {
    m_density = other.m_density;
    m_meanPath = other.m_meanPath;
    m_viscosity = other.m_viscosity;
}

// The class made always matches solidKind(), so callers can pick the derived type by it. Values
// start at zero, and a kind such as 2 gives null, which the caller must check.
Solid* Solid::create(const QString& name, int solidKind, int id) {
    switch (solidKind) {
    case kIsotropic:
        return new IsoSolid(name, id);
    case kCubic:
        return new CubicSolid(name, id);
    default:
        return nullptr;
    }
}

QString Solid::kindName(int solidKind) {
    switch (solidKind) {
    case kIsotropic:
        return QCoreApplication::translate("Solid", "isotropic");
    case kCubic:
        return QCoreApplication::translate("Solid", "cubic anisotropic");
    default:
        return QString();
    }
}

// Setting 0 therefore withdraws the coefficient, and d31Text() becomes empty.
void Solid::setD31(double value) {
    m_d31 = value;
    m_hasD31 = value != 0.0 || std::isnan(value);
}

// Setting the flag alone keeps the value, so a d31 of zero can count as given and is then written
// out.
void Solid::setHasD31(bool flag) {
    m_hasD31 = flag;
    if (!flag) m_d31 = 0.0;
}

QString Solid::densityText() const {
    return QStringLiteral(" DENSITY=%1").arg(number(m_density));
}

QString Solid::resistivityText() const {
    return QStringLiteral(" RESISTIVITY=%1").arg(number(m_resistivity));
}

QString Solid::d31Text() const {
    return m_hasD31 ? QStringLiteral(" D31=%1").arg(number(m_d31)) : QString();
}

void Solid::copySolidValues(const Solid& other) {
    m_density = other.m_density;
    m_relPerm = other.m_relPerm;
    m_resistivity = other.m_resistivity;
    m_d31 = other.m_d31;
    // Copied directly rather than through setD31(), which would drop the flag of a zero value that
    // counts as given.
    m_hasD31 = other.m_hasD31;
    m_color = other.m_color;
}

QString IsoSolid::youngText() const {
    return QStringLiteral(" YOUNG=%1").arg(number(m_young));
}

QString IsoSolid::poissonText() const {
    return QStringLiteral(" POISSON=%1").arg(number(m_poisson));
}

void IsoSolid::copyValues(const IsoSolid& other) {
    copySolidValues(other);
    m_young = other.m_young;
    m_poisson = other.m_poisson;
}

// The range check keeps a bad index such as 3 from reading past the three stored values; it gives
// 0 instead.
double CubicSolid::piezoCoefficient(int i) const {
    return validIndex(i) ? m_piezo[i] : 0.0;
}

void CubicSolid::setPiezoCoefficient(int i, double value) {
    if (validIndex(i)) m_piezo[i] = value;
}

double CubicSolid::stiffness(int i) const {
    return validIndex(i) ? m_stiffness[i] : 0.0;
}

void CubicSolid::setStiffness(int i, double value) {
    if (validIndex(i)) m_stiffness[i] = value;
}

// The order is fixed by index: 0, 1 and 2 become c11, c12 and c44, the last being the shear term
// and not a c33.
QString CubicSolid::stiffnessText() const {
    return QStringLiteral(" c11=%1").arg(number(m_stiffness[0])) +
           QStringLiteral(" c12=%1").arg(number(m_stiffness[1])) +
           QStringLiteral(" c44=%1").arg(number(m_stiffness[2]));
}

void CubicSolid::copyValues(const CubicSolid& other) {
    // Density, colour and the other common values are private to Solid, so they are copied through
    // its protected helper.
    copySolidValues(other);
    for (int i = 0; i < 3; ++i) {
        m_piezo[i] = other.m_piezo[i];
        m_stiffness[i] = other.m_stiffness[i];
    }
}
