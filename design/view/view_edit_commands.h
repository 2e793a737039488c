#pragma once

#include "design/model/ary1d.h"

class CommMacro;
class ElemBase;

// The editing operations the tools need beyond the model core's command seam
// (design/model/edit_commands.h): changing an element's values as one command, and detaching a
// moved set from the rest of the model. The editing commands install their implementation;
// without one, changes are applied to the live element directly and leave no undo step.
class ViewEditCommands {
public:
    virtual ~ViewEditCommands() = default;

    // pushPropertyChange: the live element takes the edited values (executed now).
    virtual void propertyChange(CommMacro* macro, ElemBase* live, const ElemBase& edited,
                                int documentId) const;
    // pushDetachElements: the moved elements get their own copies of the mechanical nodes they
    // share with the rest of the model.
    virtual void detachElements(CommMacro* macro, const Ary1d<ElemBase*>& snapshots,
                                int documentId) const;
};

// The installed operations (not owned; null puts the base back).
void setViewEditCommands(const ViewEditCommands* commands);
const ViewEditCommands& viewEditCommands();
