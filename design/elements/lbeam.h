#pragma once

#include "design/elements/damper.h"
#include "design/model/ary1d.h"
#include "design/model/elem_base.h"
#include "design/model/element_classes.h"
#include "design/model/vec3.h"

// The model card record of laminated beams: beam type, one material per layer and the gas.
class ModelLBeam : public ModelCardRecord {
public:
    static constexpr int kEquivalentWidth = 0;
    static constexpr int kClassicalLaminate = 1;

    // The default beam type and one layer of the default material.
    explicit ModelLBeam(const ModelDamper& damper);
    ModelLBeam(int beamType, const Ary1d<int>& materials, const ModelDamper& damper)
        : beamType(beamType), materials(materials), damper(damper) {}

    bool operator==(const ModelLBeam& other) const;
    bool sameAs(const ModelCardRecord& other) const override;
    // ".MODEL modelLBeam<index> LBEAM" with the layer materials and the gas, then one
    // ".MODEL modelPE<index> PE" per piezoelectric layer. Empty when a layer's material is not
    // an isotropic solid.
    QString modelCard(int index, bool formulas) const override;

    // "Equivalent Width Method", "Classical Laminate Theory"; empty for other types.
    static QString typeName(int type);

    int beamType;
    Ary1d<int> materials;
    ModelDamper damper;
};

// The laminated beam: a line element between terminal 0 (start) and terminal 1 (end) whose
// section is a stack of layers, layer 0 on top. Layer i owns parameters 9 + 4i (width),
// 10 + 4i (thickness), 11 + 4i (side-wall angle) and 12 + 4i (poling direction) and one
// material. A piezoelectric layer between two conducting layers is a patch with two electrical
// terminals, 2j (top electrode) and 2j + 1 (bottom) for patch j.
class LBeam : public ElemBase {
public:
    static constexpr int kElementParams = 9;
    static constexpr int kLayerParams = 4;

    LBeam(int documentId, int id);
    LBeam(const LBeam& other) = default;
    LBeam& operator=(const LBeam& other);

    bool operator==(const LBeam& other) const;

    ElemBase* clone() const override { return new LBeam(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    // The materials refreshed from the mask layers first.
    ModelLBeam model();
    void setBeamType(int type) { m_beamType = type; }
    int beamType() const { return m_beamType; }
    void sizeAndRotation(Vec3& size, Vec3& rotation) const;
    // Element parameter i (0-8) in its netlist form.
    QString paramNetlistText(int i, bool formulas) const;
    // Layer indexes of the patches, ascending.
    const Ary1d<int>& patches() const { return m_patches; }
    // Terminal positions, patch list and electrical terminals from the layers.
    void updatePatches();

    static void rememberDefaults(const LBeam& beam);
    static void resetDefaults();

    void addLayer(int materialId) override;
    void removeLayer(int layerIndex) override;
    void updateMaterialFromLayer() override;
    void setMaterial(int layerIndex, int materialId) override;
    int material(int layerIndex) const override;
    void setLayerWidth(int layerIndex, const QVariant& width) override;
    QVariant layerWidth(int layerIndex) const override;
    void setLayerThickness(int layerIndex, const QVariant& thickness) override;
    QVariant layerThickness(int layerIndex) const override;
    void setLayerSidewallAngle(int layerIndex, const QVariant& angle) override;
    QVariant layerSidewallAngle(int layerIndex) const override;
    void setLayerPolingDir(int layerIndex, int direction) override;
    int layerPolingDir(int layerIndex) const override;
    Damper* damper() override { return &m_damper; }
    void parameterChanged(int paramIndex) override;

    int paramCount() const override;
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
    bool contains(const Vec3& point) const override;
    bool isRotated() const override;
    bool validate(QString& message) const override;
    void formulaFields(QList<FormulaField>& fields) const override;
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

private:
    int layers() const { return m_materials.size(); }
    int layerParam(int layer, int kind) const {
        return kElementParams + kLayerParams * layer + kind;
    }
    void updateGeometry();
    bool conducting(int layer) const;
    bool piezoelectric(int layer) const;
    QString layerList(int kind, bool formulas) const;

    Damper m_damper;
    int m_beamType;
    Ary1d<int> m_materials;
    Vec3 m_start;
    Vec3 m_end;
    double m_width = 0.0;
    double m_thickness = 0.0;
    Vec3 m_centre;
    Vec3 m_size;
    Vec3 m_rotation;
    Ary1d<int> m_patches;
};
