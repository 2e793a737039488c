/*
 * Describes the resistor kind as a table that ties the Res element to its file record, netlist
 * card, commands, symbol and dialog. The card is written through ValueElement, and a turn is
 * stored as a property change.
 */
#include "design/edit/edit_operations.h"
#include "design/elements/circuit_elements.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/element_dialogs.h"

#include <QCoreApplication>

// The designated initializers must keep the order in which ElementKind declares its fields, or the
// table does not compile. A field left out takes its default from ElementKind.
extern const ElementKind resKind = {
    .type = ElemType::RES,
    .name = QT_TRANSLATE_NOOP("ElemType", "Resistor"),
    .prefix = "R",
    .mechanical = false,
    .electrical = true,
    .create = kinds::create<Res>,
    .wireRemoval = ElementKind::WireRemoval::AllNodes,
    .fileTag = "Res",
    .writeRecord = kinds::write<Res, &PMCdataWriter::writeRes>,
    .readRecord = kinds::read<Res, &PMCdataHandler::readRes>,
    .netlistSections = ElementKind::kElectric,
    .netlistOrder = 20,
    .netlistCard = kinds::valueCard<ValueElement>,
    .circuitSymbol = true,
    .outputs = true,
    .sweepable = true,
    .editScope = ElementKind::EditScope::Circuit,
    .addLike = kinds::addAlone<pushAddRes>,
    .pushTurn = kinds::turnAsPropertyChange,
    .layer = ElementKind::Layer::Circuit,
    .paint = kinds::paint<&ModelPainter::drawRes>,
    .createTool = kinds::boxTool<30, 5>,
    .toolDisplay = ElementKind::ToolDisplay::Circuit,
    .createDialog = kinds::dialog<DlgResProperty>,
    .icon = "elem_res",
    .libraryGroup = ElementKind::LibraryGroup::Electric,
    .libraryOrder = 130,
};
