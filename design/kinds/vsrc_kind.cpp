/*
 * Describes the voltage source kind as a table that ties the Vsrc element to its file record,
 * netlist line, commands, symbol and dialog. The netlist line is written by the element itself
 * from the node names it is given, in the order of that list.
 */
#include "design/edit/edit_operations.h"
#include "design/elements/vsrc.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/mech_dialogs.h"

#include <QCoreApplication>

// The extern is needed: a const object at namespace scope is otherwise private to its source file,
// and code elsewhere could not link to this table.
extern const ElementKind vsrcKind = {
    .type = ElemType::VSRC,
    .name = QT_TRANSLATE_NOOP("ElemType", "Voltage Source"),
    .prefix = "V",
    .mechanical = false,
    .electrical = true,
    .create = kinds::create<Vsrc>,
    .wireRemoval = ElementKind::WireRemoval::AllNodes,
    .fileTag = "Vsrc",
    .writeRecord = kinds::write<Vsrc, &PMCdataWriter::writeVsrc>,
    .readRecord = kinds::read<Vsrc, &PMCdataHandler::readVsrc>,
    .netlistSections = ElementKind::kElectric,
    .netlistOrder = 30,
    .netlistCard = [](const ElemBase& e, const QStringList& names, int,
                      bool) { return static_cast<const Vsrc&>(e).circuitLine(names); },
    .circuitSymbol = true,
    .outputs = true,
    .sweepable = true,
    .dcSourceUnit = " [V]",
    .dcSourceOrder = 1,
    .editScope = ElementKind::EditScope::Circuit,
    .addLike = kinds::addAlone<pushAddVsrc>,
    .pushTurn = kinds::turnAsPropertyChange,
    .layer = ElementKind::Layer::Circuit,
    .paint = kinds::paint<&ModelPainter::drawVsrc>,
    .createTool = kinds::boxTool<20, 30>,
    .toolDisplay = ElementKind::ToolDisplay::Circuit,
    .createDialog = kinds::dialog<DlgVsrcProperty>,
    .icon = "elem_vsrc",
    .libraryGroup = ElementKind::LibraryGroup::Electric,
    .libraryOrder = 110,
};
