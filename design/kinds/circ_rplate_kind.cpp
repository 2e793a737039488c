/*
 * Describes the circular rigid plate: a round shape drawn with the circle tool, whose model card
 * and add operation are those of RPlate, while its defaults, file record, painter and dialog are
 * its own.
 */
#include "design/elements/circ_rplate.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

// The settings are close to those of circFrameKind but not the same: this kind sets
// recomputesGaps, and its removable terminals are limited to BeyondPlateNodes instead of All.
// Prefix and idFamily match in both, so a change to either value here has to be weighed for the
// frame too.
extern const ElementKind circRPlateKind = {
    .type = ElemType::CIRC_RPLATE,
    .name = QT_TRANSLATE_NOOP("ElemType", "Circular Rigid Plate"),
    .prefix = "_RPlate",
    .idFamily = ElemType::RECT_RPLATE,
    .create = kinds::create<CircRPlate>,
    .resetDefaults = CircRPlate::resetDefaults,
    .rememberDefaults = kinds::remember<CircRPlate>,
    .removableTerminals = ElementKind::RemovableTerminals::BeyondPlateNodes,
    .fileTag = "CircRPlate",
    .writeRecord = kinds::write<CircRPlate, &PMCdataWriter::writeCircRPlate>,
    .readRecord = kinds::read<CircRPlate, &PMCdataHandler::readCircRPlate>,
    .modelRecord = kinds::record<ModelRPlate, RPlate>,
    .pick = ElementKind::Pick::Shape,
    .boxResizable = false,
    .rigidBody = true,
    .needsFixedEnd = true,
    .structure = ElementKind::Structure::Member,
    .recomputesGaps = true,
    .pressureSurfaces = true,
    .outputs = true,
    .sweepable = true,
    .addLike = kinds::add<pushAddRPlate>,
    .paint = kinds::paint<&ModelPainter::drawCircRPlate>,
    .createTool = kinds::circleTool,
    .createDialog = kinds::dialog<DlgCircRPlateProperty>,
    .icon = "elem_circ_rplate",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryFamily = QT_TRANSLATE_NOOP("LibraryTreeWidget", "Rigid Plate"),
    .libraryOrder = 31,
};
