#include "design/elements/comb.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

// The comb drive: two bodies, each with a mechanical and an electrical terminal. It is fitted to
// the box it is placed in.
extern const ElementKind combKind = {
    .type = ElemType::COMB,
    .name = QT_TRANSLATE_NOOP("ElemType", "Comb"),
    .prefix = "_Comb",
    .create = kinds::create<Comb>,
    .resetDefaults = Comb::resetDefaults,
    .rememberDefaults = kinds::remember<Comb>,
    .wireRemoval = ElementKind::WireRemoval::ElectricalNodes,
    .fileTag = "Comb",
    .writeRecord = kinds::write<Comb, &PMCdataWriter::writeComb>,
    .readRecord = kinds::read<Comb, &PMCdataHandler::readComb>,
    .netlistSections = ElementKind::kElectromechanical,
    .netlistOrder = 30,
    .netlistPorts = ElementKind::Ports::All,
    .modelRecord = kinds::record<ModelComb, Comb>,
    .needsFixedEnd = true,
    .carriesMechanicalWalk = false,
    .numbersNets = true,
    .outputs = true,
    .sweepable = true,
    .addLike = kinds::addAlone<pushAddComb>,
    .placedInDraggedBox = true,
    .marksElectricalTerminals = true,
    .paint = kinds::paint<&ModelPainter::drawComb>,
    .createTool = kinds::boxTool<>,
    .createDialog = kinds::dialog<DlgCombProperty>,
    .icon = "elem_comb",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryOrder = 60,
};
