#pragma once

#include "design/model/elem_base.h"
#include "design/model/element_classes.h"
#include "design/model/vec3.h"

#include <QString>
#include <QVariant>

// The gap model: the simulator's gap level and what that level reads.
class ModelGap : public ModelCardRecord {
public:
    static constexpr int kSmallDeflection = 1;
    static constexpr int kLargeDeflection = 2;
    static constexpr int kPlates = 3;
    static constexpr int kUserDefined = 4;

    // From the class defaults.
    ModelGap();

    bool operator==(const ModelGap& other) const;
    bool sameAs(const ModelCardRecord& other) const override;
    // ".MODEL modelGap<index> GAP LEVEL=<level>" and the items of the level.
    QString modelCard(int index, bool formulas) const override;

    // The translated level text; empty for other levels.
    static QString levelName(int level);
    // Level, permittivity and adhesion from the settings; the film materials become the solid
    // "Surface_film" when the database holds it as an isotropic solid.
    static void resetDefaults();
    // Level, film materials, permittivity and adhesion of later gaps.
    static void rememberDefaults(const ModelGap& model);
    static int defaultLevel();

    int level;
    int varType;         // variable of the level-4 formula; 0 = x (length direction)
    QString capFormula;  // level-4 capacitance function call NAME(arguments)
    int filmMaterial[2]; // surface film of electrode 1 and 2, -1 = none
    QVariant relPerm;    // relative permittivity of the medium
    QVariant adhesion;   // J/m^2
};

// The electrostatic transducer between two existing electrode elements (two straight beams or
// two rectangular rigid plates). It has two electrical terminals, one on each facing surface;
// its geometry (centre, size and rotation of the gap region and the gap and shift parameters)
// follows from the electrodes and is recomputed whenever they change.
class Gap : public ElemBase {
public:
    Gap(const Gap& other) = default;

    // 0: a gap; 1: the electrodes overlap or touch; 2: they are not aligned as the kind needs
    // (also when an electrode cannot be found). Null arguments mean the stored electrodes, looked
    // up again in the document by type and id. Sizes are zero unless the result is 0.
    virtual int computeGapGeometry(ElemBase* first, ElemBase* second) = 0;

    // Stores the electrodes and computes the geometry (0 when both types are 0).
    int setTargets(int type1, int id1, int type2, int id2);
    // Looks the electrodes up again after undo or redo replaced the element objects.
    void resolveTargets();
    void targets(int& type1, int& id1, int& type2, int& id2) const;
    // Follows edited copies of the electrodes.
    int computeWithElectrodes(ElemBase* first, ElemBase* second);
    void moveBy(const Vec3& d);
    Vec3 referencePoint(int i) const;
    int facing(int i) const { return i == 0 || i == 1 ? m_facing[i] : 2; }

    int level() const { return m_model.level; }
    void setLevel(int level) { m_model.level = level; }
    void setVarType(int type) { m_model.varType = type; }
    int varType() const { return m_model.varType; }
    void setCapFormula(const QString& formula) { m_model.capFormula = formula; }
    QString capFormula() const { return m_model.capFormula; }
    QVariant relPerm() const { return m_model.relPerm; }
    void setRelPerm(const QVariant& value) { m_model.relPerm = value; }
    QVariant adhesion() const { return m_model.adhesion; }
    void setAdhesion(const QVariant& value) { m_model.adhesion = value; }
    void setFilmMaterial(int i, int id);
    int filmMaterial(int i) const;
    ModelGap model() const { return m_model; }
    // The user's values of another gap: its model (level, permittivity, films, adhesion, the
    // user-defined function) and film thicknesses. Electrodes, geometry and nodes stay.
    void takeValuesOf(const Gap& other);

    static void resetDefaults() { ModelGap::resetDefaults(); }
    static void rememberDefaults(const Gap& gap) { ModelGap::rememberDefaults(gap.m_model); }

    void assignFrom(const ElemBase& source) override;
    bool equals(const ElemBase& other, int compareSelection) const override;

    Vec3 position() const override { return m_centre; }
    Vec3 size() const override { return m_size; }
    Vec3 rotation() const override { return m_rotation; }
    void boundingBox(Vec3& min, Vec3& max) const override;
    // The relative permittivity must evaluate above 1e-6.
    bool validate(QString& message) const override;
    void formulaFields(QList<FormulaField>& fields) const override;

protected:
    Gap(int documentId, int id, int paramCount);
    Gap& operator=(const Gap& other);

    // The electrodes to compute with: the given ones, or the stored ones looked up again.
    bool electrodes(ElemBase*& first, ElemBase*& second);
    void clearGeometry();
    // Electrical terminals 0 and 1 at centre ± the turned offset, terminal 0 on the side of the
    // first electrode's position.
    void placeTerminals(const Vec3& offset, const Vec3& firstPosition);
    // "_Gap<id> <electrode 1> <electrode 2> <nodes> modelGap<index>"; empty when the names do
    // not fit.
    QString cardStart(const QStringList& nodeNames, int modelIndex) const;

    ModelGap m_model;
    Vec3 m_centre;
    Vec3 m_size;
    Vec3 m_rotation;
    int m_electrodeType[2] = {0, 0};
    int m_electrodeId[2] = {-1, -1};
    ElemBase* m_electrode[2] = {nullptr, nullptr};
    Vec3 m_referencePoints[4];
    int m_facing[2] = {2, 2};
};

// The gap factory: a BeamGap between two beams, an RPlateGap between two rectangular plates,
// null for any other pair or when the geometry fails. The caller owns the gap.
Gap* createGap(int type1, int id1, int type2, int id2, int documentId, int id);
// A copy of the same class; null for anything but a gap.
Gap* cloneGap(const ElemBase& gap);
