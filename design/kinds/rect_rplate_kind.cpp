#include "design/elements/rect_rplate.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

// The first of the four rigid plate kinds: their elements share its registry, its ids and its
// netlist cards, in the order they were made.
extern const ElementKind rectRPlateKind = {
    .type = ElemType::RECT_RPLATE,
    .name = QT_TRANSLATE_NOOP("ElemType", "Rectangular Rigid Plate"),
    .prefix = "_RPlate",
    .create = kinds::create<RectRPlate>,
    .resetDefaults = RectRPlate::resetDefaults,
    .rememberDefaults = kinds::remember<RectRPlate>,
    .removableTerminals = ElementKind::RemovableTerminals::BeyondPlateNodes,
    .fileTag = "RectRPlate",
    .otherFileTags = {"Plate"},
    .writeRecord = kinds::write<RectRPlate, &PMCdataWriter::writeRectRPlate>,
    .readRecord = kinds::read<RectRPlate, &PMCdataHandler::readRectRPlate>,
    .netlistSections = ElementKind::kMechanical,
    .netlistOrder = 30,
    .modelRecord = kinds::record<ModelRPlate, RPlate>,
    .rigidBody = true,
    .needsFixedEnd = true,
    .structure = ElementKind::Structure::Start,
    .recomputesGaps = true,
    .pressureSurfaces = true,
    .outputs = true,
    .sweepable = true,
    .layoutFigure = ElementKind::LayoutFigure::Rect,
    .addLike = kinds::add<pushAddRPlate>,
    .division = ElementKind::Division::Grid,
    .paint = kinds::paint<&ModelPainter::drawRectRPlate>,
    .createTool = kinds::boxTool<>,
    .createDialog = kinds::dialog<DlgRectRPlateProperty>,
    .icon = "elem_rect_rplate",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryFamily = QT_TRANSLATE_NOOP("LibraryTreeWidget", "Rigid Plate"),
    .libraryOrder = 30,
};
