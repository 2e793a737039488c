/*
 * Describes the circular frame, a rigid body built largely on what the rigid plates use: their
 * name prefix, the id family of RECT_RPLATE, the RPlate model record and the operation
 * pushAddRPlate. Creation, defaults, file record, painting and dialog come from functions of its
 * own.
 */
#include "design/elements/circ_frame.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

// The record adapter reaches RPlate by static_cast, so CircFrame must stay derived from it. The
// remember adapter does check the class: given an element of another class, it leaves the
// remembered defaults as they were.
extern const ElementKind circFrameKind = {
    .type = ElemType::CIRC_FRAME,
    .name = QT_TRANSLATE_NOOP("ElemType", "Circular Frame"),
    .prefix = "_RPlate",
    .idFamily = ElemType::RECT_RPLATE,
    .create = kinds::create<CircFrame>,
    .resetDefaults = CircFrame::resetDefaults,
    .rememberDefaults = kinds::remember<CircFrame>,
    .removableTerminals = ElementKind::RemovableTerminals::All,
    .fileTag = "CircFrame",
    .writeRecord = kinds::write<CircFrame, &PMCdataWriter::writeCircFrame>,
    .readRecord = kinds::read<CircFrame, &PMCdataHandler::readCircFrame>,
    .modelRecord = kinds::record<ModelRPlate, RPlate>,
    .pick = ElementKind::Pick::Shape,
    .boxResizable = false,
    .rigidBody = true,
    .needsFixedEnd = true,
    .structure = ElementKind::Structure::Member,
    .pressureSurfaces = true,
    .outputs = true,
    .sweepable = true,
    .addLike = kinds::add<pushAddRPlate>,
    .paint = kinds::paint<&ModelPainter::drawCircFrame>,
    .createTool = kinds::circleTool,
    .createDialog = kinds::dialog<DlgCircFrameProperty>,
    .icon = "elem_circ_frame",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryFamily = QT_TRANSLATE_NOOP("LibraryTreeWidget", "Rigid Frame"),
    .libraryOrder = 51,
};
