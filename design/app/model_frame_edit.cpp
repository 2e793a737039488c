/*
 * Turns the window's edit, selection, tool, display and grid commands into calls on the document's
 * ElemManager, the canvas and the edit services. Model changes made here are gathered in one
 * macro, which finishMacro pushes to the history once, so that a command touching many elements is
 * a single entry. Tool commands leave the current tool, set the canvas tool, then update the
 * status text and the pressed button. The display mode and the tool depend on each other: the
 * switches to the 2D and 3D structure views run toolRule, which may fall back to the selection
 * tool, and choosing a tool may switch the display. m_displayMode must therefore be set before
 * toolRule is called.
 */
#include "design/app/canvas_view.h"
#include "design/app/docks.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/shell_services.h"
#include "design/model/document.h"
#include "design/model/edit_commands.h"
#include "design/model/elem_base.h"
#include "design/model/elem_group.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/model/menv.h"

#include <QAction>
#include <QComboBox>
#include <QToolBar>
#include <QToolButton>

namespace {

// Pushes the macro when it holds commands, else deletes it.
void finishMacro(CommMacro* macro) {
    // A null macro is ignored, so callers need not test what createMacro returned. After this call
    // they must not use the macro again, since it has been either handed to the history or
    // deleted. The count keeps empty entries out: adding resistors with no beam selected leaves
    // the history as it was.
    if (!macro) return;
    const ModelEditCommands& commands = modelEditCommands();
    if (commands.childCount(macro) > 0)
        commands.pushToHistory(macro);
    else
        commands.deleteMacro(macro);
}

// Compares pointers, not types or ids, by a linear scan. OnEDelete relies on it to keep its
// growing list free of duplicates.
bool containsElement(const Ary1d<ElemBase*>& list, const ElemBase* element) {
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i) == element) return true;
    return false;
}

// Returns the first match in selection order, or null when no pressure is selected. Callers take
// the selection before deselectAll, because the pressure has to be selected again afterwards.
ElemBase* firstPressure(const Ary1d<ElemBase*>& selection) {
    for (int i = 0; i < selection.size(); ++i)
        if (selection.at(i)->type() == ElemType::PRESSURE) return selection.at(i);
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- edit commands

void ModelFrame::OnEUndo() {
    // The selection is dropped before the history moves, so that no element the step takes away is
    // still selected. The tables and the tree are refreshed after it, since they show model data
    // the step may have changed.
    document()->manager()->deselectAll();
    editServices().undo(1);
    ui.gVarTable->refresh();
    ui.layerTable->refresh();
    // Loads come and go with the commands as well.
    ui.modelTreeWidget->refresh();
    repaint();
}

void ModelFrame::OnERedo() {
    document()->manager()->deselectAll();
    editServices().redo(1);
    ui.gVarTable->refresh();
    ui.layerTable->refresh();
    ui.modelTreeWidget->refresh();
    repaint();
}

void ModelFrame::OnEMCopy() {
    if (document()->manager()->selectionCount() == 0) {
        korvath::critical(this, tr("Velmora"), tr("No selected elements."));
        return;
    }
    editServices().showCopy(this, document());
}

void ModelFrame::OnERot() {
    if (document()->manager()->selectionCount() == 0) {
        korvath::critical(this, tr("Velmora"), tr("No selected elements."));
        return;
    }
    editServices().showRotation(this, document());
}

// Requires exactly one selected element, of a kind that has a division rule and with no gap
// attached. The checks run in that order, so the user sees the first reason that applies.
void ModelFrame::OnEMDivide() {
    Ary1d<ElemBase*> selection;
    document()->manager()->selection(selection);
    if (selection.size() > 1) {
        korvath::critical(this, tr("Velmora"), tr("You can select only one element to divide."));
        return;
    }
    if (selection.size() == 0) {
        korvath::critical(this, tr("Velmora"), tr("No selected elements."));
        return;
    }
    // Reading index 0 is valid only because the two tests above have ruled out both an empty and a
    // multiple selection.
    ElemBase* element = selection.at(0);
    const int type = element->type();
    if (kindOf(type).division == ElementKind::Division::None) {
        korvath::critical(this, tr("Velmora"), tr("This element cannot be divided."));
        return;
    }
    Ary1d<int> gaps;
    element->attachedIds(ElemType::GAP, gaps);
    if (gaps.size() > 0) {
        korvath::critical(this, tr("Velmora"),
                          tr("The element which is next to Gap elements cannot be divided."));
        return;
    }
    editServices().showDivide(this, document(), type);
}

// Deletes the selection together with whatever is attached to it, directly or through other
// attached elements. The list is completed first, then sorted into four groups by terminals,
// because each group is removed by a different edit service. An empty selection ends here, before
// a macro is created.
void ModelFrame::OnEDelete() {
    PMCdata* doc = document();
    ElemManager* manager = doc->manager();
    Ary1d<ElemBase*> list;
    manager->selection(list);
    if (list.size() == 0) return;
    // The list grows while it is walked, and its size is read again on each pass, so attachments
    // of attachments are found too. With A selected, B attached to A and C to B, the list becomes
    // A, B, C. If B names A in turn, containsElement rejects it, which is what makes the loop end.
    for (int i = 0; i < list.size(); ++i) {
        Ary1d<int> types;
        Ary1d<int> ids;
        list.at(i)->attachedElements(types, ids);
        // Types and ids are parallel arrays: entry k of both names one element. An id that no
        // longer resolves gives null and is skipped.
        for (int k = 0; k < types.size() && k < ids.size(); ++k) {
            ElemBase* attached = manager->findElement(types.at(k), ids.at(k));
            if (attached && !containsElement(list, attached)) list.append(attached);
        }
    }
    Ary1d<ElemBase*> mechanical;
    Ary1d<ElemBase*> electromechanical;
    Ary1d<ElemBase*> wires;
    Ary1d<ElemBase*> electrical;
    for (int i = 0; i < list.size(); ++i) {
        ElemBase* element = list.at(i);
        // Terminal count 2 stands for the electrical side and 1 for the mechanical side. An
        // element with neither also lands in the mechanical group, because only the electrical
        // count is tested first.
        const bool hasElectric = element->terminalCount(2) > 0;
        const bool hasMechanic = element->terminalCount(1) > 0;
        if (!hasElectric)
            mechanical.append(element);
        else if (hasMechanic)
            electromechanical.append(element);
        else if (element->type() == ElemType::WIRE)
            wires.append(element);
        else
            electrical.append(element);
    }
    EditServices& edit = editServices();
    CommMacro* macro = modelEditCommands().createMacro(doc->id());
    for (int i = 0; i < electrical.size(); ++i)
        edit.deleteWithOwnNodes(macro, electrical.at(i), doc->id());
    for (int i = 0; i < electromechanical.size(); ++i)
        edit.deleteElement(macro, electromechanical.at(i), doc->id());
    // The mechanical elements go in one call as a whole list, unlike the other groups, which are
    // deleted one by one. The call is skipped when the list is empty.
    if (mechanical.size() > 0) edit.deleteElementsWithAttached(macro, mechanical, doc->id());
    for (int i = 0; i < wires.size(); ++i) edit.deleteWire(macro, wires.at(i), doc->id());
    finishMacro(macro);
    ui.modelTreeWidget->refresh();
    repaint();
}

// In the node display this acts on the probes and leaves the element selection alone; in the other
// modes it is the reverse. OnEDeselectAll makes the same distinction.
void ModelFrame::OnESelectAll() {
    if (m_displayMode == DisplayMode::NODES)
        document()->manager()->selectAllProbes();
    else
        document()->manager()->selectAll();
    repaint();
}

void ModelFrame::OnEDeselectAll() {
    if (m_displayMode == DisplayMode::NODES)
        document()->manager()->clearProbes();
    else
        document()->manager()->deselectAll();
    repaint();
}

void ModelFrame::OnEOption() { editServices().execOptions(this); }

// Opens the property dialog for one element directly. For any other selection size the user first
// chooses a type, or a single element, and the selection is narrowed to that choice.
void ModelFrame::OnPmMProperty() {
    PMCdata* doc = document();
    ElemManager* manager = doc->manager();
    Ary1d<ElemBase*> selection;
    manager->selection(selection);
    if (selection.size() == 1) {
        ElemBase* element = selection.at(0);
        propertyServices().openProperty(doc, element);
        if (element->type() == ElemType::GAP) {
            // The presets of type 0 and id -1 stand for no target. A target that findElement does
            // not find is left out; those found are selected along with the gap.
            int targetTypes[2] = {0, 0};
            int targetIds[2] = {-1, -1};
            elementClasses().gapTargets(*element, targetTypes, targetIds);
            for (int k = 0; k < 2; ++k)
                if (ElemBase* target = manager->findElement(targetTypes[k], targetIds[k]))
                    manager->select(target);
        }
        return;
    }
    int type = ElemType::ARBITRARY;
    int id = -1;
    // The result is read in two ways. ARBITRARY ends the command. ELEM_GROUP means that type and
    // id, filled in by the call, hold the choice; any other value is itself the chosen type, and
    // id -1 then accepts every element of that type.
    const int kind = editServices().selectionType(this, doc, type, id);
    if (kind == ElemType::ARBITRARY) return;
    if (kind != ElemType::ELEM_GROUP) {
        type = kind;
        id = -1;
    } else if (type == ElemType::ARBITRARY) {
        return;
    }
    // The loop below reads the local list taken earlier, so clearing the manager's selection does
    // not disturb it. Elements that do not match stay deselected.
    manager->deselectAll();
    Ary1d<ElemBase*> kept;
    for (int i = 0; i < selection.size(); ++i) {
        ElemBase* element = selection.at(i);
        if (element->type() != type || (id != -1 && element->id() != id)) continue;
        manager->select(element);
        kept.append(element);
    }
    if (kept.size() == 1)
        propertyServices().openProperty(doc, kept.at(0));
    else if (kept.size() > 1)
        propertyServices().openProperties(doc, kept);
}

void ModelFrame::OnPmSelectAllPressure() {
    ElemManager* manager = document()->manager();
    Ary1d<ElemBase*> selection;
    manager->selection(selection);
    ElemBase* pressure = firstPressure(selection);
    manager->deselectAll();
    if (pressure) manager->select(pressure);
    // Walks the elements from the root group and adds those whose kind offers pressure surfaces.
    // The pressure itself was selected first, so it stays part of the result.
    ElemIterator walk(manager->rootGroup());
    for (walk.first(); !walk.isDone(); walk.next())
        if (kindOf(walk.current()->type()).pressureSurfaces) manager->select(walk.current());
    repaint();
}

void ModelFrame::OnPmDeselectAllPressure() {
    ElemManager* manager = document()->manager();
    Ary1d<ElemBase*> selection;
    manager->selection(selection);
    ElemBase* pressure = firstPressure(selection);
    manager->deselectAll();
    if (pressure) manager->select(pressure);
    repaint();
}

// ---------------------------------------------------------------- tools and display modes

void ModelFrame::setToolButtonDown(QAction* action) {
    // At most one tool button is held down, and m_pressedToolButton remembers which. A null action
    // only releases it, as for library parts, which have no toolbar button.
    if (m_pressedToolButton) m_pressedToolButton->setDown(false);
    m_pressedToolButton = nullptr;
    if (!action) return;
    for (QToolBar* bar : {ui.toolBarAna, ui.toolBarEdit, ui.toolBarFile, ui.toolBarView}) {
        // widgetForAction gives null for a toolbar that does not hold the action, so the search
        // goes on to the next. If none holds it, no button is pressed and the library tree keeps
        // its selection.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (!button) continue;
        button->setDown(true);
        m_pressedToolButton = button;
        ui.libraryTree->clearSelection();
        return;
    }
}

void ModelFrame::toolCommand(int mode, QAction* button) {
    leaveTool();
    document();
    ui.modelCanvas->setTool(mode, 0);
    setStatusText(1, mouseModeLabel(mode));
    setToolButtonDown(button);
}

void ModelFrame::OnESelect() {
    // OnDisMech2D can come back here through toolRule while the probe tool is active. It has set
    // the 2D mode by then, so this test fails the second time and the recursion stops.
    if (m_displayMode == DisplayMode::NODES) OnDisMech2D();
    toolCommand(CanvasView::kSelect, ui.actionESelect);
}

void ModelFrame::OnEWire() {
    leaveTool();
    ui.modelCanvas->setTool(CanvasView::kPart, ElemType::WIRE);
    setStatusText(1, elemTypeName(ElemType::WIRE));
    setToolButtonDown(ui.actionEWire);
    // OnDisElec does not run toolRule, so the wire tool chosen above survives the change of
    // display.
    OnDisElec();
}

void ModelFrame::OnVRot() {
    if (m_displayMode == DisplayMode::STRUCTURE_3D) {
        toolCommand(CanvasView::kRotate, ui.actionRotate);
        return;
    }
    // Maps the current plane index to the next one, 0 to 1, 1 to 2 and 2 back to 0. The index must
    // lie within 0 to 2, as the table is read unchecked.
    static const int next[] = {1, 2, 0};
    ui.modelCanvas->setWorkingPlane(next[document()->manager()->workingPlane().planeIndex()]);
}

void ModelFrame::OnMSlide() { toolCommand(CanvasView::kSlide, ui.actionMove); }
void ModelFrame::OnMZoom() { toolCommand(CanvasView::kZoom, ui.actionZoom); }

void ModelFrame::OnProbe() {
    toolCommand(CanvasView::kProbe, ui.actionProbe);
    OnDisNode();
}

void ModelFrame::OnPmMCenter() { toolCommand(CanvasView::kCenter, nullptr); }

// Piezoresistors are created at once for the selected beams, without a canvas tool; other types
// become the canvas's part tool, and the display follows the kind's toolDisplay.
void ModelFrame::OnItemAdd(int type) {
    PMCdata* doc = document();
    ElemManager* manager = doc->manager();
    if (type == ElemType::PRESISTOR) {
        CommMacro* macro = modelEditCommands().createMacro(doc->id());
        Ary1d<ElemBase*> selection;
        manager->selection(selection);
        for (int i = 0; i < selection.size(); ++i) {
            ElemBase* beam = selection.at(i);
            if (beam->type() != ElemType::BEAM) continue;
            ElemBase* presistor = manager->newPResistor(-1, beam->type(), beam->id());
            if (!presistor) continue;
            editServices().addPResistor(macro, presistor, doc->id());
            // The new element is only the pattern for the add command; this method owns it and
            // frees it in each pass.
            delete presistor;
        }
        finishMacro(macro);
    } else {
        leaveTool();
        setToolButtonDown(nullptr);
        ui.modelCanvas->setTool(CanvasView::kPart, type);
        // The canvas may end up without a tool for this type. The display mode is then left as it
        // was.
        if (ui.modelCanvas->toolMode() == CanvasView::kNone) return;
        switch (kindOf(type).toolDisplay) {
        case ElementKind::ToolDisplay::Node:
            setStatusText(0, tr("Select a mechanical node"));
            OnDisMech2D();
            setStatusText(1, elemTypeName(type));
            return;
        case ElementKind::ToolDisplay::Circuit:
            OnDisElec();
            setStatusText(1, elemTypeName(type));
            return;
        case ElementKind::ToolDisplay::None:
            return;
        case ElementKind::ToolDisplay::Structure:
            break;
        }
        // The pressure's dialog is hidden while its surfaces are picked: say how to get back.
        if (type == ElemType::PRESSURE)
            setStatusText(0, tr("Click or box the faces to load; a middle click returns to the "
                                "pressure's dialog."));
    }
    m_displayMode = DisplayMode::STRUCTURE_2D;
    toolRule();
    updateDisplayControls();
    repaint();
    setStatusText(1, elemTypeName(type));
}

// Replaces a tool that does not fit a structure view, namely the probe or a circuit part, with the
// selection tool. For example, going to 2D with a circuit part active ends in OnESelect, while a
// structural part stays active.
void ModelFrame::toolRule() {
    const int mode = ui.modelCanvas->toolMode();
    const int kind = ui.modelCanvas->toolElemKind();
    if (mode == CanvasView::kProbe ||
        (mode == CanvasView::kPart &&
         kindOf(kind).toolDisplay == ElementKind::ToolDisplay::Circuit))
        OnESelect();
}

void ModelFrame::OnDisMech2D() {
    m_displayMode = DisplayMode::STRUCTURE_2D;
    toolRule();
    updateDisplayControls();
    repaint();
}

void ModelFrame::OnDisMech3D() {
    m_displayMode = DisplayMode::STRUCTURE_3D;
    toolRule();
    updateDisplayControls();
    repaint();
}

void ModelFrame::OnDisElec() {
    m_displayMode = DisplayMode::CIRCUIT;
    ElemManager* manager = document()->manager();
    // Nodes are brought up to date before the nets are numbered, so that the numbers rest on
    // current connections.
    if (manager->nodesDirty()) manager->rebuildNodes(nullptr);
    manager->numberNets();
    updateDisplayControls();
    repaint();
}

void ModelFrame::OnDisNode() {
    m_displayMode = DisplayMode::NODES;
    ElemManager* manager = document()->manager();
    if (manager->nodesDirty()) manager->rebuildNodes(nullptr);
    updateDisplayControls();
    repaint();
}

void ModelFrame::OnDisLoad() {
    m_displayMode = DisplayMode::LOADS;
    updateDisplayControls();
    repaint();
}

void ModelFrame::OnVDisp(int index) {
    // The item's data holds the display mode, which need not equal its position in the box. An
    // index of -1 yields an invalid QVariant, which reads as 0 and so means the 2D view.
    const int value = m_displayModeBox->itemData(index).toInt();
    if (value == m_displayMode) return;
    leaveTool();
    // The selection tool is set before the switch, so no tool from the old display is carried
    // over. Coming from the node display, this passes through the 2D view first.
    OnESelect();
    switch (value) {
    case 0: OnDisMech2D(); break;
    case 1: OnDisMech3D(); break;
    case 2: OnDisElec(); break;
    case 5: OnDisLoad(); break;
    default: break;
    }
}

void ModelFrame::applyGrid(bool draw, int type) {
    MEnv* env = MEnv::instance();
    // The settings are stored before drawGrid, so that the grid is redrawn after both values are
    // in place.
    env->setInt(MEnv::G_GRId_DRAW, draw ? 1 : 0);
    env->setInt(MEnv::G_GRId_TYPE, type);
    ui.modelCanvas->drawGrid();
    ui.modelCanvas->paintWithoutRebuild();
    ui.actionVGridOnOff->setChecked(draw);
    setToolButtonDown(nullptr);
    setStatusText(1, QString());
}

void ModelFrame::OnVGrid() {
    MEnv* env = MEnv::instance();
    const bool drawn = env->getInt(MEnv::G_GRId_DRAW) != 0;
    // Each call moves one step: hidden, type 0, type 1, type 2, hidden. From type 2, (2 + 1) % 3
    // gives 0, and a drawn grid reaching 0 is switched off; from hidden, type 0 is drawn.
    const int type = drawn ? (env->getInt(MEnv::G_GRId_TYPE) + 1) % 3 : 0;
    applyGrid(drawn ? type != 0 : true, type);
}

void ModelFrame::OnVGridOnOff() {
    MEnv* env = MEnv::instance();
    // Flips only the visibility and passes the stored type through, so a grid of type 2 comes back
    // as type 2.
    applyGrid(env->getInt(MEnv::G_GRId_DRAW) == 0, env->getInt(MEnv::G_GRId_TYPE));
}

void ModelFrame::OnVGridDetail() {
    if (editServices().execGrid(this, ui.modelCanvas)) repaint();
}

void ModelFrame::OnVScale() {
    if (editServices().execScale(this, ui.modelCanvas)) ui.modelCanvas->paintWithoutRebuild();
}

void ModelFrame::OnVCSViewDetail() { editServices().showCrossSection(this); }
