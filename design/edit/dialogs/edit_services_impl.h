#pragma once

#include "design/app/shell_services.h"

// The shell's editing services carried out by the undo history, the editing operations and the
// edit dialogs of this library.
class KorvathEditServices : public EditServices {
public:
    bool undo(int steps) override;
    bool redo(int steps) override;
    void clearHistory() override;
    void destroyAll() override;

    void rotateSelection(CommMacro* macro, double degrees, int documentId) override;
    void deleteElementsWithAttached(CommMacro* macro, const Ary1d<ElemBase*>& elements,
                                    int documentId) override;
    void deleteElement(CommMacro* macro, ElemBase* element, int documentId) override;
    void deleteWithOwnNodes(CommMacro* macro, ElemBase* element, int documentId) override;
    void deleteWire(CommMacro* macro, ElemBase* element, int documentId) override;
    void deleteElementWithAttached(CommMacro* macro, ElemBase* element, int documentId) override;
    int addPResistor(CommMacro* macro, ElemBase* presistor, int documentId) override;
    void changeParameter(CommMacro* macro, const GVar& edited, int documentId) override;
    void changeElements(CommMacro* macro, const Ary1d<ElemBase*>& copies, int documentId) override;

    void showCopy(ModelFrame* frame, PMCdata* document) override;
    void showDivide(ModelFrame* frame, PMCdata* document, int elementType) override;
    void showRotation(ModelFrame* frame, PMCdata* document) override;
    void execOptions(ModelFrame* frame) override;
    bool execGrid(ModelFrame* frame, CanvasView* canvas) override;
    bool execScale(ModelFrame* frame, CanvasView* canvas) override;
    void showCrossSection(ModelFrame* frame) override;
    void execModelInfo(ModelFrame* frame, PMCdata* document) override;
    int selectionType(ModelFrame* frame, PMCdata* document, int& type, int& id) override;
    int chooseTerminal(ModelFrame* frame, const QString& titleWord,
                       const Ary1d<ElemBase*>& elements, const Ary1d<int>& terminals) override;
};

// Installs the editing services with the shell, the editing commands with the model core and
// the view, and the undo history's action updates on the application's main window.
void installEditServices();
