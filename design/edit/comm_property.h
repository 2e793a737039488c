#pragma once

#include "design/edit/comm_base.h"
#include "design/model/elem_types.h"

#include <memory>

class ElemBase;
class ModelGap;

// Replaces all values of one live element by those of an edited copy and puts the old values
// back on undo. Where the class remembers defaults for the next new element, execute remembers
// the edited values and undo the defaults that were in force before (a snapshot), so an undone
// edit no longer shapes later elements either.
class CommElementProperty : public CommBase {
public:
    // The element with that id must exist; the edited element is the caller's and not kept.
    CommElementProperty(int type, int elementId, const ElemBase* edited, int documentId,
                        bool executeNow);
    ~CommElementProperty() override;
    int execute() override;
    int undo() override;

protected:
    // Called by the gap command, which has its own steps around the assignment.
    CommElementProperty(int type, int elementId, const ElemBase* edited, int documentId);
    ElemBase* live() const;
    int m_type;
    int m_elementId;
    int m_documentId;
    std::unique_ptr<ElemBase> m_new;
    std::unique_ptr<ElemBase> m_old;

private:
    int apply(const ElemBase& values, bool undoing);
    std::unique_ptr<ElemBase> m_defaults;
};

// The gap's electrodes are looked up again before each assignment; execute recomputes the
// geometry from them. recomputeGiven also recomputes the caller's copy after the first execute.
class CommGapProperty : public CommElementProperty {
public:
    CommGapProperty(int elementId, ElemBase* edited, int documentId, bool executeNow,
                    bool recomputeGiven);
    ~CommGapProperty() override;
    int execute() override;
    int undo() override;

private:
    int assign(ElemBase& values);
    std::unique_ptr<ModelGap> m_defaults;
};

// The property command of the element's type (none for accelerations, wires and groups).
CommBase* makePropertyCommand(ElemBase* edited, int documentId, bool executeNow);
