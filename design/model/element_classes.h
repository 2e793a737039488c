#pragma once

#include "design/model/vec3.h"

#include <QString>

class ElemBase;

// A model card that elements of one kind share when their records are equal (the beam, laminated
// beam, plate, elastic plate, gap, comb and piezoresistor records). The netlist writer keeps one
// record per distinct card and numbers them in order of first use.
class ModelCardRecord {
public:
    virtual ~ModelCardRecord() = default;
    // Equality on the record's contents; other is a record of the same kind.
    virtual bool sameAs(const ModelCardRecord& other) const = 0;
    // The ".MODEL" card lines with the model named by index.
    virtual QString modelCard(int index, bool formulas) const = 0;
};

// What the model's own algorithms need of a few particular kinds, which they ask for by name:
// the gap between its electrodes, the anchor's division, the pressure's faces, the force's
// arrow, the piezoresistor on its beam and the wire's net. Everything else of a kind is its
// descriptor (element_kind.h). The element classes install their implementation at start-up;
// until then this base answers, which knows no class (no gap is valid).
class ElementClasses {
public:
    virtual ~ElementClasses() = default;

    // The gap factory: a gap between the electrode elements (typeA, idA) and (typeB, idB), or
    // null for a refused pair or when the gap geometry fails.
    virtual ElemBase* createGap(int typeA, int idA, int typeB, int idB, int documentId,
                                int id) const;
    // The two electrode targets of a gap (type code and id each).
    virtual void gapTargets(const ElemBase& gap, int types[2], int ids[2]) const;
    // Recomputes a gap from its stored electrodes: 0 when they still form a gap, 1 when they
    // overlap or touch, 2 when they are no longer aligned.
    virtual int computeGapGeometry(ElemBase& gap) const;
    // The gap takes the user's values of another gap (level, permittivity, films, adhesion, the
    // user-defined function); its electrodes, geometry and nodes stay.
    virtual void takeGapValues(ElemBase& gap, const ElemBase& from) const;
    // The anchor's automatic-division flag.
    virtual bool anchorAutoDivision(const ElemBase& anchor) const;
    // The number of faces a pressure load acts on.
    virtual int pressureSurfaceCount(const ElemBase& pressure) const;
    // A force's arrow: from its application point to that point plus its direction.
    virtual void forceArrow(const ElemBase& force, Vec3& from, Vec3& to) const;
    // The face of another element a piezoresistor sits on.
    virtual void setPResistorSurface(ElemBase& presistor, int type, int id, int face) const;
    // A wire's net number (-1 = not numbered).
    virtual void setWireNetIndex(ElemBase& wire, int netIndex) const;
};

// The installed classes (not owned; null puts the base back).
void setElementClasses(const ElementClasses* classes);
const ElementClasses& elementClasses();
