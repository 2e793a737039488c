/*
 * Describes the point force, a load that is not itself a mechanical element yet is written in the
 * mechanical section of the netlist. It has no model record: its card is the line that
 * Force::sourceLine builds from the node names. It is offered in the load panel and gives no
 * library group, and its add operation takes no node finder.
 */
#include "design/elements/loads.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/mech_dialogs.h"

#include <QCoreApplication>

// A point force on a mechanical node, placed by pressing on the node and dragging its direction.
extern const ElementKind forceKind = {
    .type = ElemType::FORCE,
    .name = QT_TRANSLATE_NOOP("ElemType", "Force Load"),
    .prefix = "_Force",
    .mechanical = false,
    .create = kinds::create<Force>,
    .fileTag = "Force",
    .writeRecord = kinds::write<Force, &PMCdataWriter::writeForce>,
    .readRecord = kinds::read<Force, &PMCdataHandler::readForce>,
    .netlistSections = ElementKind::kMechanical,
    .netlistOrder = 50,
    .netlistCard = [](const ElemBase& e, const QStringList& names, int,
                      bool) { return static_cast<const Force&>(e).sourceLine(names); },
    .pick = ElementKind::Pick::Box,
    .boxTake = ElementKind::BoxTake::Arrow,
    .placement = ElementKind::Placement::Point,
    .needsFixedEnd = true,
    .outputs = true,
    .sweepable = true,
    .dcSourceUnit = " [N]",
    .dcSourceOrder = 2,
    .editScope = ElementKind::EditScope::Load,
    .addLike = kinds::addAlone<pushAddForce>,
    .copied = false,
    .layer = ElementKind::Layer::Load,
    .drawnWithItsTool = true,
    .paint = kinds::paint<&ModelPainter::drawForce>,
    .createTool = [](PMCdata* document, CanvasCore* canvas, int) -> MouseAct* {
        // The element type passed in is ignored, because this tool class serves forces alone,
        // while the shared box and line tools need it. The lambda states MouseAct* as its return
        // type since the deduced type would be the derived class, and the lambda would then not
        // convert to the descriptor's function pointer.
        return new MouseActModelForce(document, canvas);
    },
    .toolDisplay = ElementKind::ToolDisplay::Node,
    .createDialog = kinds::dialog<DlgForceProperty>,
    .icon = "load_force",
    .loadPanelName = QT_TRANSLATE_NOOP("ModelTreeWidget", "Point Load"),
    .loadPanelPlaces = true,
};
