#pragma once

#include "design/model/ary1d.h"
#include "design/model/vec3.h"

class CommMacro;
class ElemBase;

// The editing operations the tools need beyond the model core's command seam
// (design/model/edit_commands.h): placing a new element or gap together with the nodes of its
// terminals, changing an element's values as one command, and detaching a moved set from the
// rest of the model. The editing commands install their implementation; without one, placements
// go through the model core's bare adds (no nodes) and changes are applied to the live element
// directly and leave no undo step.
class ViewEditCommands {
public:
    virtual ~ViewEditCommands() = default;

    // A placement tool's new element of the type from two corners on the working plane, with
    // its nodes and connections (executed now); the live element, or null.
    virtual ElemBase* placeElement(CommMacro* macro, const Vec3& corner, const Vec3& oppositeCorner,
                                   int type, int documentId) const;
    // The gap tool's new gap between two electrodes, with its nodes; the live gap, or null.
    virtual ElemBase* placeGap(CommMacro* macro, ElemBase* electrodeA, ElemBase* electrodeB,
                               int documentId) const;

    // pushPropertyChange: the live element takes the edited values (executed now).
    virtual void propertyChange(CommMacro* macro, ElemBase* live, const ElemBase& edited,
                                int documentId) const;
    // pushDetachElements: the moved elements get their own copies of the mechanical nodes they
    // share with the rest of the model.
    virtual void detachElements(CommMacro* macro, const Ary1d<ElemBase*>& snapshots,
                                int documentId) const;
    // followingLoads: copies of the forces whose nodes join only the moved elements, placed
    // where those nodes go (the moved elements' copies carry the new values); the caller owns
    // them. Without the editing commands no force follows.
    virtual void followingLoads(const Ary1d<ElemBase*>& moved, int documentId,
                                Ary1d<ElemBase*>& loads) const;
};

// The installed operations (not owned; null puts the base back).
void setViewEditCommands(const ViewEditCommands* commands);
const ViewEditCommands& viewEditCommands();
