/*
 * Describes the straight beam to the rest of the program as one constant table of names, settings
 * and function pointers. Most of the work is reached through the kinds:: adapters, which cast the
 * general element to Beam and hand the call to its file record, model card or defaults, or which
 * build its tool and dialog. The table keeps no state of its own.
 */
#include "design/elements/beam.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/mech_dialogs.h"

#include <QCoreApplication>

// The word extern is needed: a const object at namespace scope is otherwise private to its source
// file, and the list in element_kinds.cpp could not link to it.
extern const ElementKind beamKind = {
    .type = ElemType::BEAM,
    .name = QT_TRANSLATE_NOOP("ElemType", "Straight Beam"),
    .prefix = "_Beam",
    .create = kinds::create<Beam>,
    .resetDefaults = Beam::resetDefaults,
    .rememberDefaults = kinds::remember<Beam>,
    .fileTag = "Beam",
    .writeRecord = kinds::write<Beam, &PMCdataWriter::writeBeam>,
    .readRecord = kinds::read<Beam, &PMCdataHandler::readBeam>,
    .netlistSections = ElementKind::kMechanical,
    .netlistOrder = 10,
    .modelRecord = kinds::record<ModelBeam, Beam>,
    .pick = ElementKind::Pick::Segment,
    .boxTake = ElementKind::BoxTake::Segment,
    .placement = ElementKind::Placement::Ends,
    .lineElement = true,
    .needsFixedEnd = true,
    .structure = ElementKind::Structure::Start,
    .recomputesGaps = true,
    .pressureSurfaces = true,
    .outputs = true,
    .sweepable = true,
    .solids = 2,
    .layoutFigure = ElementKind::LayoutFigure::Path,
    .addLike = kinds::add<pushAddBeam>,
    .division = ElementKind::Division::Lengthwise,
    .paint = kinds::paint<&ModelPainter::drawBeam>,
    .createTool = kinds::lineTool,
    .createDialog = kinds::dialog<DlgBeamProperty>,
    .icon = "elem_beam",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryFamily = QT_TRANSLATE_NOOP("LibraryTreeWidget", "Beam"),
    .libraryOrder = 20,
};
