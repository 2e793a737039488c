#pragma once

#include "design/elements/damper.h"
#include "design/model/elem_base.h"
#include "design/model/element_classes.h"
#include "design/model/vec3.h"

// The model card record of elastic plates: material and gas.
class ModelEPlate : public ModelCardRecord {
public:
    ModelEPlate(int materialId, const ModelDamper& gasModel)
        : materialId(materialId), gasModel(gasModel) {}

    bool operator==(const ModelEPlate& other) const;
    bool sameAs(const ModelCardRecord& other) const override;
    // ".MODEL modelEPlate<index> EPLATE" with the isotropic material values and the gas.
    QString modelCard(int index, bool formulas) const override;

    int materialId;
    ModelDamper gasModel;
};

// The rectangular elastic plate: a thin plate of length L, width W and thickness T that the
// simulator deforms, joined to the structure at the four corners of its mid-plane (terminals 0
// (-L/2, -W/2), 1 (-L/2, +W/2), 2 (+L/2, +W/2), 3 (+L/2, -W/2) in its own frame).
class EPlate : public ElemBase {
public:
    static constexpr int kParamCount = 9;

    EPlate(int documentId, int id);
    EPlate(const EPlate& other) = default;
    EPlate& operator=(const EPlate& other);

    bool operator==(const EPlate& other) const { return equals(other, 0); }

    ElemBase* clone() const override { return new EPlate(*this); }
    void assignFrom(const ElemBase& source) override;
    // The selection is never compared.
    bool equals(const ElemBase& other, int compareSelection) const override;

    ModelEPlate model();
    void updateTerminalPositions();

    // The parameter along the normal of the plate's working plane becomes the default of T.
    static void rememberDefaults(const EPlate& plate);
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
        return axis >= 0 && axis < 3 ? 0 + axis : -1;
    }
    Vec3 position() const override { return m_position; }
    void setSize(const Vec3& size) override;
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
    void setVectorParams(int first, const Vec3& value);

    Damper m_damper;
    int m_materialId;
    Vec3 m_size;
    Vec3 m_position;
    Vec3 m_rotation;
};
