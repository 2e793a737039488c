/*
 * Describes the rectangular frame kind, which is drawn, saved and edited as RectFrame but joins
 * the rigid plates for ids, name prefix and model record.
 */
#include "design/elements/rect_frame.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

// The prefix and idFamily tie the frame to the RECT_RPLATE kind, so changing either here alone
// would split what the two share. No netlist section or order is set in this table, since the
// cards of the rigid plates are written under that kind.
extern const ElementKind rectFrameKind = {
    .type = ElemType::RECT_FRAME,
    .name = QT_TRANSLATE_NOOP("ElemType", "Rectangular Frame"),
    .prefix = "_RPlate",
    .idFamily = ElemType::RECT_RPLATE,
    .create = kinds::create<RectFrame>,
    .resetDefaults = RectFrame::resetDefaults,
    .rememberDefaults = kinds::remember<RectFrame>,
    .removableTerminals = ElementKind::RemovableTerminals::All,
    .fileTag = "RectFrame",
    .writeRecord = kinds::write<RectFrame, &PMCdataWriter::writeRectFrame>,
    .readRecord = kinds::read<RectFrame, &PMCdataHandler::readRectFrame>,
    .modelRecord = kinds::record<ModelRPlate, RPlate>,
    .pick = ElementKind::Pick::Frame,
    .rigidBody = true,
    .needsFixedEnd = true,
    .structure = ElementKind::Structure::Member,
    .pressureSurfaces = true,
    .outputs = true,
    .sweepable = true,
    .addLike = kinds::add<pushAddRPlate>,
    .paint = kinds::paint<&ModelPainter::drawRectFrame>,
    .createTool = kinds::boxTool<>,
    .createDialog = kinds::dialog<DlgRectFrameProperty>,
    .icon = "elem_rect_frame",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryFamily = QT_TRANSLATE_NOOP("LibraryTreeWidget", "Rigid Frame"),
    .libraryOrder = 50,
};
