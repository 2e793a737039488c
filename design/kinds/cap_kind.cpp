/*
 * Describes the capacitor, a circuit symbol whose netlist line comes from the element itself
 * through circuitLine, where the beams and plates name a model record. New capacitors are added
 * through addAlone, which drops the node finder, and a turn is recorded as a change of properties.
 */
#include "design/edit/edit_operations.h"
#include "design/elements/circuit_elements.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/element_dialogs.h"

#include <QCoreApplication>

// valueCard casts to ValueElement without a check, so Cap must stay derived from it. The two
// numbers of boxTool are half sizes: a click without a drag gives a box of 30 by 30 pixels.
extern const ElementKind capKind = {
    .type = ElemType::CAP,
    .name = QT_TRANSLATE_NOOP("ElemType", "Capacitor"),
    .prefix = "C",
    .mechanical = false,
    .electrical = true,
    .create = kinds::create<Cap>,
    .wireRemoval = ElementKind::WireRemoval::AllNodes,
    .fileTag = "Cap",
    .writeRecord = kinds::write<Cap, &PMCdataWriter::writeCap>,
    .readRecord = kinds::read<Cap, &PMCdataHandler::readCap>,
    .netlistSections = ElementKind::kElectric,
    .netlistOrder = 10,
    .netlistCard = kinds::valueCard<ValueElement>,
    .circuitSymbol = true,
    .outputs = true,
    .sweepable = true,
    .editScope = ElementKind::EditScope::Circuit,
    .addLike = kinds::addAlone<pushAddCap>,
    .pushTurn = kinds::turnAsPropertyChange,
    .layer = ElementKind::Layer::Circuit,
    .paint = kinds::paint<&ModelPainter::drawCap>,
    .createTool = kinds::boxTool<15, 15>,
    .toolDisplay = ElementKind::ToolDisplay::Circuit,
    .createDialog = kinds::dialog<DlgCapProperty>,
    .icon = "elem_cap",
    .libraryGroup = ElementKind::LibraryGroup::Electric,
    .libraryOrder = 120,
};
