#pragma once

// What the kinds' descriptors share: adapters from the descriptor's plain function pointers to
// the functions of an element class, its model-file record, its painter, tool and dialog.

#include "design/edit/edit_operations.h"
#include "design/files/pmc_reader.h"
#include "design/files/pmc_writer.h"
#include "design/model/elem_base.h"
#include "design/model/element_classes.h"
#include "design/model/element_kind.h"
#include "design/view/model_painter.h"
#include "design/view/mouse_act_tools.h"

#include <QWidget>

#include <memory>

namespace kinds {

template <class T> ElemBase* create(int documentId, int id) {
    return new T(documentId, id);
}

// The class's remembered defaults from an edited element of that class.
template <class T> void remember(const ElemBase& element) {
    if (auto* typed = dynamic_cast<const T*>(&element)) T::rememberDefaults(*typed);
}

template <class T, void (PMCdataWriter::*Write)(const T&)>
void write(PMCdataWriter& writer, const ElemBase& element) {
    (writer.*Write)(static_cast<const T&>(element));
}

template <class T, bool (PMCdataHandler::*Read)(T&, int&, const PMCdataAttributes&)>
bool read(PMCdataHandler& reader, ElemBase& element, int& id, const PMCdataAttributes& a) {
    return (reader.*Read)(static_cast<T&>(element), id, a);
}

// The record of the class's model card. The records refresh the material from the mask layer,
// which the writer's const view hides.
template <class Record, class T> std::unique_ptr<ModelCardRecord> record(const ElemBase& element) {
    return std::make_unique<Record>(static_cast<T&>(const_cast<ElemBase&>(element)).model());
}

template <void (ModelPainter::*Draw)(ElemBase*)> void paint(ModelPainter& painter, ElemBase* e) {
    (painter.*Draw)(e);
}

// A box tool; a positive half size (pixels) gives a click without a drag a box of that size.
template <int HalfU = 0, int HalfV = 0>
MouseAct* boxTool(PMCdata* document, CanvasCore* canvas, int type) {
    return new MouseActModelBox(document, canvas, type, HalfU, HalfV);
}

inline MouseAct* lineTool(PMCdata* document, CanvasCore* canvas, int type) {
    return new MouseActModelLine(document, canvas, type);
}

inline MouseAct* circleTool(PMCdata* document, CanvasCore* canvas, int type) {
    return new MouseActModelCircle(document, canvas, type);
}

template <class Dialog> DlgProperty* dialog(QWidget* parent) {
    return new Dialog(parent);
}

// An add of the template with nodes, through an operation that takes a node finder or one that
// does not.
template <int (*Add)(CommMacro*, const ElemBase*, int, bool, NodeFinder*)>
int add(CommMacro* macro, ElemBase* element, int documentId, bool executeNow, NodeFinder* finder) {
    return Add(macro, element, documentId, executeNow, finder);
}

template <int (*Add)(CommMacro*, const ElemBase*, int, bool)>
int addAlone(CommMacro* macro, ElemBase* element, int documentId, bool executeNow, NodeFinder*) {
    return Add(macro, element, documentId, executeNow);
}

// A turn recorded as a change of the element's properties.
inline void turnAsPropertyChange(CommMacro* macro, ElemManager&, ElemBase* turned, int documentId,
                                 bool executeNow) {
    pushPropertyChange(macro, turned, documentId, executeNow);
}

// The card of a circuit value (a capacitor, a resistor): its line, with formulas or their values.
template <class T>
QString valueCard(const ElemBase& element, const QStringList& nodeNames, int, bool formulas) {
    return static_cast<const T&>(element).circuitLine(nodeNames, formulas);
}

} // namespace kinds
