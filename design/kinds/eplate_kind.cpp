/*
 * Describes the rectangular elastic plate, which is placed with the box tool, belongs to the
 * mechanical section of the netlist and gets its card from a ModelEPlate record. Unlike the beams,
 * which divide lengthwise, it divides as a grid.
 */
#include "design/elements/eplate.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/mech_dialogs.h"

#include <QCoreApplication>

// Designated initializers must follow the order in which ElementKind declares its members, so a
// new setting goes in its place and not simply at the end; a member left out takes its default.
// EPlate is a second file tag beside RectEPlate, so the tag of another kind must differ from both.
extern const ElementKind eplateKind = {
    .type = ElemType::EPLATE,
    .name = QT_TRANSLATE_NOOP("ElemType", "Rectangular Elastic Plate"),
    .prefix = "_EPlate",
    .create = kinds::create<EPlate>,
    .resetDefaults = EPlate::resetDefaults,
    .rememberDefaults = kinds::remember<EPlate>,
    .fileTag = "RectEPlate",
    .otherFileTags = {"EPlate"},
    .writeRecord = kinds::write<EPlate, &PMCdataWriter::writeEPlate>,
    .readRecord = kinds::read<EPlate, &PMCdataHandler::readEPlate>,
    .netlistSections = ElementKind::kMechanical,
    .netlistOrder = 40,
    .modelRecord = kinds::record<ModelEPlate, EPlate>,
    .needsFixedEnd = true,
    .structure = ElementKind::Structure::Start,
    .pressureSurfaces = true,
    .outputs = true,
    .sweepable = true,
    .layoutFigure = ElementKind::LayoutFigure::Rect,
    .addLike = kinds::add<pushAddEPlate>,
    .division = ElementKind::Division::Grid,
    .paint = kinds::paint<&ModelPainter::drawEPlate>,
    .createTool = kinds::boxTool<>,
    .createDialog = kinds::dialog<DlgRectEPlateProperty>,
    .icon = "elem_eplate",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryFamily = QT_TRANSLATE_NOOP("LibraryTreeWidget", "Elastic Plate"),
    .libraryOrder = 40,
};
