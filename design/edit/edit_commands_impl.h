/*
 * Lets the model core record undoable edits through an abstract interface, without depending on
 * the command classes. Each edit names its macro and document, and executeNow decides whether the
 * change is carried out while it is recorded.
 */
#pragma once

#include "design/model/edit_commands.h"

// The model core's editing commands carried out by the commands of this library.
class KorvathEditCommands : public ModelEditCommands {
public:
    // The caller owns the result until it passes it to exactly one of pushToHistory and
    // deleteMacro.
    CommMacro* createMacro(int documentId) const override;
    int childCount(const CommMacro* macro) const override;
    void pushToHistory(CommMacro* macro) const override;
    void deleteMacro(CommMacro* macro) const override;
    // A null macro or element makes this and disconnect do nothing.
    void connect(CommMacro* macro, ElemBase* element, int flatIndex, const Node& node,
                 int documentId, bool executeNow, bool alsoApply) const override;
    void disconnect(CommMacro* macro, ElemBase* element, int flatIndex, const Node& node,
                    int documentId, bool executeNow, bool alsoApply) const override;
    void addNode(CommMacro* macro, const Node& node, int documentId,
                 bool executeNow) const override;
    void deleteNode(CommMacro* macro, const Node& node, int documentId,
                    bool executeNow) const override;
    void nodeProperty(CommMacro* macro, const Node& edited, int documentId,
                      bool executeNow) const override;
    // Takes the target from the edited element itself, whereas lineProperty is told the id
    // separately and accepts line elements only.
    void elementProperty(CommMacro* macro, ElemBase& edited, int documentId,
                         bool executeNow) const override;
    void lineProperty(CommMacro* macro, int elementId, const ElemBase& edited, int documentId,
                      bool executeNow) const override;
    // Returns the element the command added, or null without a macro. The pointer is for use and
    // not for deletion.
    ElemBase* addModel(CommMacro* macro, const Vec3& corner, const Vec3& oppositeCorner, int type,
                       int documentId, bool executeNow) const override;
    ElemBase* addGap(CommMacro* macro, ElemBase* electrodeA, ElemBase* electrodeB, int documentId,
                     bool executeNow) const override;
    int addWire(CommMacro* macro, const Node& nodeA, const Node& nodeB, int documentId,
                bool executeNow) const override;
    // Unlike the other deletion below, this one also passes on alsoApply.
    void deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId, bool executeNow,
                            bool alsoApply) const override;
    void deleteElementWithAttached(CommMacro* macro, ElemBase* element, int documentId,
                                   bool executeNow) const override;
};

// Installs the program's one KorvathEditCommands with the model core.
void installEditCommands();
