/*
 * Describes the electrostatic gap, which depends on two other elements and so goes its own way in
 * several places. It has no create function, and its record is read by readPlacedGap instead of
 * into an element made beforehand. Editing and turning share one command, built by gapCommand, and
 * deleting has a command of its own.
 */
#include "design/edit/comm_model.h"
#include "design/edit/comm_property.h"
#include "design/elements/gap.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

namespace {

// Serves both as the descriptor's propertyCommand and as the source of the command for a turn, so
// a change here affects both.
CommBase* gapCommand(ElemBase* edited, int documentId, bool executeNow) {
    return new CommGapProperty(edited->id(), edited, documentId, executeNow, true);
}

void pushGapTurn(CommMacro* macro, ElemManager&, ElemBase* turned, int documentId,
                 bool executeNow) {
    // Adds the gap's own command where other kinds use turnAsPropertyChange, so that a turn is
    // recorded in the same way as an edit of the gap.
    macro->addCommand(gapCommand(turned, documentId, executeNow));
}

} // namespace

// The electrostatic gap between two electrodes: made only between them, written after every
// other element so that a reader finds both, its geometry always theirs.
extern const ElementKind gapKind = {
    .type = ElemType::GAP,
    .name = QT_TRANSLATE_NOOP("ElemType", "Electrostatic Gap"),
    .prefix = "_Gap",
    .madeOnOthers = true,
    .resetDefaults = Gap::resetDefaults,
    .wireRemoval = ElementKind::WireRemoval::AllNodes,
    .fileTag = "Gap",
    .writeRecord = kinds::write<Gap, &PMCdataWriter::writeGap>,
    .readPlacedRecord = [](PMCdataHandler& reader,
                           const PMCdataAttributes& a) { return reader.readPlacedGap(a); },
    .savedLast = true,
    .netlistSections = ElementKind::kElectromechanical,
    .netlistOrder = 20,
    .netlistPorts = ElementKind::Ports::All,
    .modelRecord = kinds::record<ModelGap, Gap>,
    .carriesMechanicalWalk = false,
    .numbersNets = true,
    .outputs = true,
    .sweepable = true,
    .editScope = ElementKind::EditScope::Circuit,
    .propertyCommand = gapCommand,
    .deleteCommand = [](const ElemBase* gap, int documentId, bool executeNow) -> CommBase* {
        // Only the gap itself is passed; its electrodes are not named here.
        return new CommModelDeleteGap(gap, documentId, executeNow);
    },
    .copied = false,
    .pushTurn = pushGapTurn,
    .marksElectricalTerminals = true,
    .paint = kinds::paint<&ModelPainter::drawGap>,
    .createTool = [](PMCdata* document, CanvasCore* canvas, int) -> MouseAct* {
        // The type argument goes unused, as this tool makes nothing but gaps.
        return new MouseActModelGap(document, canvas);
    },
    .createDialog = kinds::dialog<DlgGapProperty>,
    .icon = "elem_gap",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryOrder = 70,
};
