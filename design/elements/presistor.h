#pragma once

#include "design/elements/surface.h"
#include "design/model/elem_base.h"
#include "design/model/element_classes.h"
#include "design/model/vec3.h"

// The model card record of piezoresistors: the piezoresistive coefficients and the material.
class ModelPResistor : public ModelCardRecord {
public:
    ModelPResistor() = default;
    ModelPResistor(double pil, double pit, int materialId)
        : pil(pil), pit(pit), materialId(materialId) {}

    bool operator==(const ModelPResistor& other) const;
    bool sameAs(const ModelCardRecord& other) const override;
    // ".MODEL modelPRes<index> PR" with the resistivity, PIT and PIL.
    QString modelCard(int index, bool formulas) const override;
    // The coefficients along the unit directions l (length) and t (across) from the cubic
    // piezoresistive constants of the material; other materials keep them.
    void computeCoefficients(const Vec3& l, const Vec3& t);

    double pil = 0.0;
    double pit = 0.0;
    int materialId = 0;
};

// A resistor in a face of a straight beam whose resistance follows the beam's stress. Its two
// electrical terminals (0 plus, 1 minus) lie on the beam: POSI is measured from the beam's start
// corner along its length and across its width, the resistor runs L at ANGLE from there.
class PResistor : public ElemBase {
public:
    static constexpr int kParamCount = 6;
    // Parameter indices, in the order of the parameter table: the section, the length, the
    // position on the beam (along its length, across its width) and the angle.
    enum : int { kT = 0, kW, kL, kPosX, kPosY, kAngle };

    PResistor(int documentId, int id);
    PResistor(const PResistor& other) = default;
    PResistor& operator=(const PResistor& other);

    bool operator==(const PResistor& other) const { return equals(other, 0); }

    ElemBase* clone() const override { return new PResistor(*this); }
    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    void setSurface(const Surface& surface) { m_surface = surface; }
    Surface surface() const { return m_surface; }
    ModelPResistor model() const { return m_model; }
    // Lays the terminals out on the target beam; nothing when the target is not a beam.
    void placeOnBeam();
    // The coefficients from the beam direction, the face and the document's crystal axes.
    void updateCoefficients();

    static void rememberDefaults(const PResistor& presistor);

    void setMaterial(int layerIndex, int materialId) override;
    int material(int layerIndex) const override;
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
    QString netlistText(const QStringList& nodeNames, int modelIndex, bool formulas) const override;

private:
    ModelPResistor m_model;
    Surface m_surface;
};
