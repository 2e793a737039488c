#pragma once

#include "design/elements/damper.h"
#include "design/model/elem_base.h"
#include "design/model/element_classes.h"
#include "design/model/vec3.h"

// The model card record of straight beams: beams with equal records share one card.
class ModelBeam : public ModelCardRecord {
public:
    static constexpr int kLinear = 1;
    static constexpr int kNonlinear = 2;

    ModelBeam(int beamType, int materialId, const ModelDamper& damper)
        : beamType(beamType), materialId(materialId), damper(damper) {}

    bool operator==(const ModelBeam& other) const;
    bool sameAs(const ModelCardRecord& other) const override;
    // ".MODEL modelBeam<index> BEAM" with the material, the gas and the beam type.
    QString modelCard(int index, bool formulas) const override;

    int beamType;
    int materialId;
    ModelDamper damper;
};

// The straight beam: a prismatic line element between terminal 0 (start) and terminal 1 (end)
// with a trapezoidal section (width W, thickness T, side-wall angles), a roll angle about its
// axis, an optional torsion constant and gas damping. Parameters are in model units and degrees;
// the card converts lengths to metres.
class Beam : public ElemBase {
public:
    static constexpr int kParamCount = 13;
    // Parameter indices, in the order of the parameter table: the end points, the length, the
    // section (width, thickness, left and right side-wall angles), the roll angle about the axis
    // and the torsion constant.
    static constexpr int kStartX = 0, kStartY = 1, kStartZ = 2, kEndX = 3, kEndY = 4, kEndZ = 5;
    static constexpr int kL = 6, kW = 7, kT = 8, kLeftWall = 9, kRightWall = 10, kRoll = 11,
                         kTorsion = 12;

    Beam(int documentId, int id);
    Beam(const Beam& other) = default;
    Beam& operator=(const Beam& other);

    bool operator==(const Beam& other) const;

    ElemBase* clone() const override { return new Beam(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    // The material refreshed from the mask layer first.
    ModelBeam model();
    void setBeamType(int type) { m_beamType = type; }
    int beamType() const { return m_beamType; }
    // Parameters 7 and 8 and the size follow.
    void setWidthThickness(double width, double thickness);
    void widthThickness(double& width, double& thickness) const;
    void sizeAndRotation(Vec3& size, Vec3& rotation) const;
    QString paramNetlistText(int i, bool formulas) const;

    static void rememberDefaults(const Beam& beam);
    static void resetDefaults();

    void updateMaterialFromLayer() override;
    void setMaterial(int layerIndex, int materialId) override;
    int material(int layerIndex) const override;
    Damper* damper() override { return &m_damper; }
    const Damper& damperRef() const { return m_damper; }
    void parameterChanged(int paramIndex) override;

    int paramCount() const override { return kParamCount; }
    QString paramKey(int paramIndex) const override;
    QString paramLabel(int paramIndex) const override;
    int paramUnit(int paramIndex) const override;
    int outputCount() const override;
    QString outputExpression(int outputIndex) const override;
    QString outputLabel(int outputIndex) const override;

    void setEndPoints(const Vec3& start, const Vec3& end) override;
    void endPoints(Vec3& start, Vec3& end) const override;
    int endPointParam(int end, int axis) const override;
    Vec3 position() const override { return m_centre; }
    Vec3 size() const override { return m_size; }
    Vec3 rotation() const override { return m_rotation; }
    void setFromBox(const Vec3& corner, const Vec3& oppositeCorner, int plane) override;
    void boundingBox(Vec3& min, Vec3& max) const override;
    bool validate(QString& message) const override;
    void formulaFields(QList<FormulaField>& fields) const override;
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

private:
    void updateFromEndPoints();

    Damper m_damper;
    int m_beamType;
    int m_materialId;
    Vec3 m_start;
    Vec3 m_end;
    double m_width = 0.0;
    double m_thickness = 0.0;
    Vec3 m_centre;
    Vec3 m_size;
    Vec3 m_rotation;
};

// Pitch and yaw (rotation y and z, degrees) of a line element from start to end; the roll
// (rotation x) stays. Size x becomes the length. A vertical element takes its angles from the
// working plane of its document. Shared by the straight and the laminated beam.
void lineOrientation(int documentId, const Vec3& start, const Vec3& end, Vec3& size,
                     Vec3& rotation);
// The material of layer 0 of a line or plate element: its mask layer's when one is assigned and
// exists, else the stored one.
int layerZeroMaterial(const ElemBase& element, int storedMaterial);
