#pragma once

#include <QString>
#include <QtGlobal>

// The base of every material of the database. Holders refer to materials by id; files name
// them. A working copy outside the database has id -1.
class Material {
public:
    enum Kind { kSolid = 0, kLiquid = 1, kGas = 2 };

    Material(const QString& name, int kind, int id) : m_id(id), m_name(name), m_kind(kind) {}
    virtual ~Material() = default;

    int id() const { return m_id; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int kind() const { return m_kind; }
    // "Solid", "Liquid", "Gas" translated in the context "Material"; empty for other kinds.
    static QString kindName(int kind);

private:
    int m_id;
    QString m_name;
    int m_kind;
};

// The ambient gas of gas damping, values at 1 atm.
class Gas : public Material {
public:
    Gas(const QString& name, int id) : Material(name, kGas, id) {}

    double density() const { return m_density; } // kg/m^3
    void setDensity(double value) { m_density = value; }
    double meanPath() const { return m_meanPath; } // m
    void setMeanPath(double value) { m_meanPath = value; }
    double viscosity() const { return m_viscosity; } // Pa s
    void setViscosity(double value) { m_viscosity = value; }
    // Every value, never name or id.
    void copyValues(const Gas& other);

private:
    double m_density = 0.0;
    double m_meanPath = 0.0;
    double m_viscosity = 0.0;
};

// A solid of the database: isotropic (IsoSolid) or cubic anisotropic (CubicSolid).
class Solid : public Material {
public:
    enum SolidKind { kIsotropic = 0, kCubic = 1 };

    // A new IsoSolid for kind 0, CubicSolid for 1, null otherwise; the caller owns it.
    static Solid* create(const QString& name, int solidKind, int id);
    // "isotropic", "cubic anisotropic" translated in the context "Solid".
    static QString kindName(int solidKind);

    int solidKind() const { return m_solidKind; }
    double density() const { return m_density; } // kg/m^3
    void setDensity(double value) { m_density = value; }
    // 0 or less: not given.
    double relPerm() const { return m_relPerm; }
    void setRelPerm(double value) { m_relPerm = value; }
    // Ohm cm; 0 or less: not given.
    double resistivity() const { return m_resistivity; }
    void setResistivity(double value) { m_resistivity = value; }
    double d31() const { return m_d31; } // m/V
    bool hasD31() const { return m_hasD31; }
    // Given exactly when non-zero (a NaN counts as given).
    void setD31(double value);
    // Clearing the flag also zeroes d31.
    void setHasD31(bool flag);
    // Display colour as 0xAARRGGBB; opaque black by default.
    quint32 color() const { return m_color; }
    void setColor(quint32 argb) { m_color = argb; }

    // Model-card pieces, numbers in the 6-digit general form.
    QString densityText() const;
    QString resistivityText() const;
    // Empty without d31.
    QString d31Text() const;

protected:
    Solid(const QString& name, int solidKind, int id)
        : Material(name, kSolid, id), m_solidKind(solidKind) {}
    void copySolidValues(const Solid& other);

private:
    int m_solidKind;
    double m_density = 0.0;
    double m_relPerm = 0.0;
    double m_resistivity = 0.0;
    double m_d31 = 0.0;
    bool m_hasD31 = false;
    quint32 m_color = 0xff000000u;
};

class IsoSolid : public Solid {
public:
    IsoSolid(const QString& name, int id) : Solid(name, kIsotropic, id) {}

    double young() const { return m_young; } // Pa
    void setYoung(double value) { m_young = value; }
    double poisson() const { return m_poisson; }
    void setPoisson(double value) { m_poisson = value; }
    QString youngText() const;
    QString poissonText() const;
    void copyValues(const IsoSolid& other);

private:
    double m_young = 0.0;
    double m_poisson = 0.0;
};

class CubicSolid : public Solid {
public:
    CubicSolid(const QString& name, int id) : Solid(name, kCubic, id) {}

    // 0 pi11, 1 pi12, 2 pi44 (1/Pa); 0 for any other index, whose setter does nothing.
    double piezoCoefficient(int i) const;
    void setPiezoCoefficient(int i, double value);
    // 0 c11, 1 c12, 2 c44 (Pa); the same index rule.
    double stiffness(int i) const;
    void setStiffness(int i, double value);
    // " c11=%1 c12=%2 c44=%3".
    QString stiffnessText() const;
    void copyValues(const CubicSolid& other);

private:
    double m_piezo[3] = {0.0, 0.0, 0.0};
    double m_stiffness[3] = {0.0, 0.0, 0.0};
};
