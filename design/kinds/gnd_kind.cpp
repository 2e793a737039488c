#include "design/edit/edit_operations.h"
#include "design/elements/circuit_elements.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/element_dialogs.h"

#include <QCoreApplication>

// The ground symbol: the net it is on is node 0; it writes no card of its own.
extern const ElementKind gndKind = {
    .type = ElemType::GND,
    .name = QT_TRANSLATE_NOOP("ElemType", "Ground"),
    .prefix = "Gnd",
    .mechanical = false,
    .electrical = true,
    .create = kinds::create<Gnd>,
    .rememberDefaults = kinds::remember<Gnd>,
    .fileTag = "Gnd",
    .writeRecord = kinds::write<Gnd, &PMCdataWriter::writeGnd>,
    .readRecord = kinds::read<Gnd, &PMCdataHandler::readGnd>,
    .cardNeedsNodes = false,
    .circuitSymbol = true,
    .editScope = ElementKind::EditScope::Circuit,
    .addLike = [](CommMacro* macro, ElemBase* gnd, int documentId, bool executeNow,
                  NodeFinder*) { return pushAddGnd(macro, gnd, documentId, executeNow); },
    .pushTurn = kinds::turnAsPropertyChange,
    .layer = ElementKind::Layer::Circuit,
    .paint = kinds::paint<&ModelPainter::drawGnd>,
    .createTool = kinds::boxTool<20, 20>,
    .toolDisplay = ElementKind::ToolDisplay::Circuit,
    .createDialog = kinds::dialog<DlgGndProperty>,
    .icon = "elem_gnd",
    .libraryGroup = ElementKind::LibraryGroup::Electric,
    .libraryOrder = 140,
};
