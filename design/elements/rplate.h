#pragma once

#include "design/elements/damper.h"
#include "design/elements/element_support.h"
#include "design/model/ary1d.h"
#include "design/model/elem_base.h"
#include "design/model/element_classes.h"
#include "design/model/vec3.h"

// The model card record of the rigid plates and frames: material and gas.
class ModelRPlate : public ModelCardRecord {
public:
    // The shared default material.
    explicit ModelRPlate(const ModelDamper& gasModel);
    ModelRPlate(int materialId, const ModelDamper& gasModel)
        : materialId(materialId), gasModel(gasModel) {}

    bool operator==(const ModelRPlate& other) const;
    bool sameAs(const ModelCardRecord& other) const override;
    // ".MODEL modelPlate<index> RPLATE" with the density and the gas.
    QString modelCard(int index, bool formulas) const override;

    // The default material of new rigid plates and frames of every kind.
    static void setDefaultMaterial(int id);
    static int defaultMaterial();

    int materialId;
    ModelDamper gasModel;
};

// The base of the four rigid plate kinds (rectangular and circular plates, rectangular and
// circular frames), one family with one id counter and the card prefix "_RPlate". A plate is an
// undeformable body placed by centre, size along its own axes and rotation (degrees about x, then
// y, then z); its mechanical terminals are plate nodes whose positions are kept in the plate's own
// frame, so they travel with the plate when it moves, turns or is resized.
class RPlate : public ElemBase {
public:
    RPlate(const RPlate& other) = default;

    // Node i in the plate's own frame; (0, 0, 0) outside the nodes.
    Vec3 nodePosition(int i) const;
    void setNodePosition(int i, const Vec3& local);
    int nodeCount() const { return m_nodePositions.size(); }
    // Removes terminals from the last down to n, or appends unconnected ones at the origin.
    void setNodeCount(int n);
    // Terminal i follows node i while the node lies on the plate.
    void updateTerminalPositions();
    // Node positions scaled by newSize / oldSize per axis (an old size within 1e-6 of 0 keeps
    // that axis).
    void scaleNodePositions(const Vec3& oldSize, const Vec3& newSize);
    void scaleNodeAxis(int axis, double oldValue, double newValue);
    // The material refreshed from the mask layer first.
    ModelRPlate model();

    void updateMaterialFromLayer() override;
    void setMaterial(int layerIndex, int materialId) override;
    int material(int layerIndex) const override;
    Damper* damper() override { return &m_damper; }
    void formulaFields(QList<FormulaField>& fields) const override;
    // A terminal added anywhere but the origin keeps its model position; at the origin it sits
    // at the plate centre.
    void addTerminal(int domain, int nodeId, const Vec3& position) override;
    void removeTerminal(int domain, int index) override;

    int paramCount() const override { return table().count; }
    QString paramKey(int paramIndex) const override { return table().key(paramIndex); }
    QString paramLabel(int paramIndex) const override { return table().label(paramIndex); }
    int paramUnit(int paramIndex) const override { return table().unit(paramIndex); }
    // MASS, then the parameters offered as outputs.
    int outputCount() const override;
    QString outputExpression(int outputIndex) const override;
    QString outputLabel(int outputIndex) const override;

    void setPosition(const Vec3& position) override;
    int positionParam(int axis) const override {
        return axis >= 0 && axis < 3 ? 0 + axis : -1;
    }
    Vec3 position() const override { return m_centre; }
    Vec3 size() const override { return m_size; }
    Vec3 rotation() const override { return m_rotation; }
    bool isRotated() const override { return anyAngle(m_rotation); }

protected:
    // kind 0 RectRPlate, 1 CircRPlate, 2 RectFrame, 3 CircFrame.
    RPlate(int kind, int documentId, int id, int nodeCount, int paramCount);
    RPlate& operator=(const RPlate& other);

    virtual const ParamTable& table() const = 0;
    bool plateEquals(const RPlate& other, int compareSelection) const;
    // Parameters from the defaults, the centre along the working-plane normal on the current
    // level (parameterChanged). Returns the normal axis.
    int placeNew(const QVariant* defaults);
    // The common box steps up to the size; the caller adds its own, then finishPlaneBox.
    Vec3 startBox(const Vec3& corner1, const Vec3& corner2, int plane, double defaultThickness);
    // Rotation of the plane, then the nodes from the unit layout (rigid plates only).
    void finishPlaneBox(int plane, const Vec3& size, const Vec3* layout, int layoutRows);
    void setRotationParams(const Vec3& rotation, int firstParam);
    // The card up to " modelPlate<index>"; empty when the names do not fit.
    QString cardStart(const QStringList& nodeNames, int modelIndex) const;
    // " POS=" and the node positions in metres.
    QString positionsText() const;
    QString param3(const char* format, int a, int b, int c, bool formulas) const;
    QString param2(const char* format, int a, int b, bool formulas) const;
    QString paramText(int i, bool formulas) const {
        return paramNetlist(*this, table(), i, formulas);
    }
    // The damping and EULERANGLE items and the line end.
    QString cardEnd(int firstRotationParam, bool formulas) const;
    // Appends text, given %1 the name and %2 the label of parameter i, when the value is not
    // above 0 (below 0); each kind translates its messages in its own context.
    void requirePositive(int i, const QString& text, QString& message) const;
    void requireNonNegative(int i, const QString& text, QString& message) const;
    // The mass output's label, translated in the kind's own context.
    virtual QString massLabel() const = 0;

    Damper m_damper;
    int m_materialId;
    Vec3 m_centre;
    Vec3 m_size;
    Vec3 m_rotation;
    Ary1d<Vec3> m_nodePositions;
};

// The default thickness of a plate kind: PLATE_THICKNESS, or the layer span when that is not
// above 0.
double defaultPlateThickness();
