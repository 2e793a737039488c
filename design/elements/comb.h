#pragma once

#include "design/elements/damper.h"
#include "design/model/elem_base.h"
#include "design/model/element_classes.h"
#include "design/model/vec3.h"

// The model card record of comb drives: material, medium, fringe fields and gas.
class ModelComb : public ModelCardRecord {
public:
    ModelComb(int materialId, const QVariant& relPerm, bool fringeValid, const ModelDamper& gas)
        : materialId(materialId), relPerm(relPerm), fringeValid(fringeValid), gasModel(gas) {}

    bool operator==(const ModelComb& other) const;
    bool sameAs(const ModelCardRecord& other) const override;
    // ".MODEL modelComb<index> COMB" with the density, the permittivity and the gas.
    QString modelCard(int index, bool formulas) const override;

    // Permittivity from MAIN_RELPERM, fringe fields from FRINGE_VALId.
    static void resetDefaults();

    int materialId;
    QVariant relPerm;
    bool fringeValid;
    ModelDamper gasModel;
};

// The electrostatic comb drive: structural part 1 with N + 1 fingers on the -x side and part 2
// with N fingers on the +x side, each optionally on a base. Mechanical terminal k and electrical
// terminal k belong to part k + 1. The box (centre, size, rotation) follows from the finger
// geometry; x runs along the fingers, y across them, z is the height.
class Comb : public ElemBase {
public:
    static constexpr int kParamCount = 19;
    // Parameter indices, in the order of the parameter table: the overlap of the fingers, the
    // gaps on their two sides, finger width and length, the thickness of each part, the finger
    // count N, the base width and length of each part, the height offset Z0 of part 2, then the
    // centre (kCentX + axis) and the rotation (kRotX + axis) of the box.
    enum : int {
        kOverlap = 0,
        kGap0,
        kGap1,
        kW,
        kL,
        kT0,
        kT1,
        kN,
        kWB0,
        kWB1,
        kLB0,
        kLB1,
        kZ0,
        kCentX,
        kRotX = 16,
    };

    Comb(int documentId, int id);
    Comb(const Comb& other) = default;
    Comb& operator=(const Comb& other);

    bool operator==(const Comb& other) const { return equals(other, 0); }

    ElemBase* clone() const override { return new Comb(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    ModelComb model();
    void setRelPerm(const QVariant& value) { m_relPerm = value; }
    QVariant relPerm() const { return m_relPerm; }
    void setFringeValid(bool valid) { m_fringeValid = valid; }
    bool fringeValid() const { return m_fringeValid; }

    // The parameters, material, permittivity and fringe flag of later combs.
    static void rememberDefaults(const Comb& comb);
    static void resetDefaults();

    void updateMaterialFromLayer() override;
    void setMaterial(int layerIndex, int materialId) override;
    int material(int layerIndex) const override;
    Damper* damper() override { return &m_damper; }
    void parameterChanged(int paramIndex) override;

    int paramCount() const override { return kParamCount; }
    QString paramKey(int paramIndex) const override;
    QString paramLabel(int paramIndex) const override;
    int paramUnit(int paramIndex) const override;
    int outputCount() const override;
    QString outputExpression(int outputIndex) const override;
    QString outputLabel(int outputIndex) const override;

    void setPosition(const Vec3& position) override;
    int positionParam(int axis) const override {
        return axis >= 0 && axis < 3 ? kCentX + axis : -1;
    }
    Vec3 position() const override { return m_centre; }
    Vec3 size() const override { return m_size; }
    void setRotation(const Vec3& anglesDeg) override;
    Vec3 rotation() const override { return m_rotation; }
    void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane) override;
    void boundingBox(Vec3& min, Vec3& max) const override;
    bool contains(const Vec3& point) const override;
    bool isRotated() const override;
    bool validate(QString& message) const override;
    void formulaFields(QList<FormulaField>& fields) const override;
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

private:
    void updateSize();
    void updateTerminals();
    double height() const;

    Damper m_damper;
    int m_materialId;
    QVariant m_relPerm;
    bool m_fringeValid;
    Vec3 m_size;
    Vec3 m_centre;
    Vec3 m_rotation;
};
