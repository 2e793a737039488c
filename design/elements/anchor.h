#pragma once

#include "design/model/elem_base.h"
#include "design/model/vec3.h"

// The fixed support: a rotated block that fixes every mechanical node connected to it. It writes
// no card; the netlist names its nodes "ANCHOR". Each connection adds a terminal and each
// disconnection removes it. Parameters 0-2 are the centre, 3-5 the sizes along the anchor's own
// axes (model units); the rotation (degrees) is not a parameter.
class Anchor : public ElemBase {
public:
    Anchor(int documentId, int id);
    Anchor(const Anchor& other) = default;
    Anchor& operator=(const Anchor& other);

    bool operator==(const Anchor& other) const;

    ElemBase* clone() const override { return new Anchor(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    void setAutoDivValid(bool valid) { m_autoDivValid = valid; }
    bool autoDivValid() const { return m_autoDivValid; }

    // The thickness and the auto-division flag of later anchors.
    static void rememberDefaults(const Anchor& anchor);
    // Thickness from ANCHOR_THICKNESS (or the layer span), flag from ANCHOR_AUTODIV_VALId.
    static void resetDefaults();

    void setMaterial(int layerIndex, int materialId) override;
    int material(int layerIndex) const override;
    void parameterChanged(int paramIndex) override;
    void setPosition(const Vec3& position) override;
    int positionParam(int axis) const override {
        return axis >= 0 && axis < 3 ? 0 + axis : -1;
    }
    Vec3 position() const override { return m_centre; }
    void setSize(const Vec3& size) override;
    Vec3 size() const override { return m_size; }
    void setRotation(const Vec3& anglesDeg) override { m_rotation = anglesDeg; }
    Vec3 rotation() const override { return m_rotation; }
    void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane) override;
    void boundingBox(Vec3& min, Vec3& max) const override;
    bool contains(const Vec3& point) const override;
    bool isRotated() const override;
    bool validate(QString& message) const override;
    // The six parameters, which have no labels of a descriptor table.
    void formulaFields(QList<FormulaField>& fields) const override;

private:
    bool m_autoDivValid;
    int m_materialId = 0;
    Vec3 m_size;
    Vec3 m_centre;
    Vec3 m_rotation;
};
