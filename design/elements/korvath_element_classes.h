#pragma once

#include "design/model/element_classes.h"

// The operations of the particular kinds the model's algorithms ask for, on the concrete element
// classes. Installed with the element kinds at start-up, together with the document list
// (setElementDocuments) and the material database (setMaterialLookup).
class KorvathElementClasses : public ElementClasses {
public:
    ElemBase* createGap(int typeA, int idA, int typeB, int idB, int documentId,
                        int id) const override;
    void gapTargets(const ElemBase& gap, int types[2], int ids[2]) const override;
    int computeGapGeometry(ElemBase& gap) const override;
    void takeGapValues(ElemBase& gap, const ElemBase& from) const override;
    bool anchorAutoDivision(const ElemBase& anchor) const override;
    int pressureSurfaceCount(const ElemBase& pressure) const override;
    void forceArrow(const ElemBase& force, Vec3& from, Vec3& to) const override;
    void setPResistorSurface(ElemBase& presistor, int type, int id, int face) const override;
    void setWireNetIndex(ElemBase& wire, int netIndex) const override;
};

// Installs the program's one KorvathElementClasses with the element manager.
void installElementClasses();
