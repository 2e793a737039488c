/*
 * Describes the piezoresistor kind in one constant table of settings and functions, and builds its
 * netlist cards. The table sends saving, painting, the dialog and deletion to code written for
 * PResistor, while the card text comes from the element manager's shared routine. Records are read
 * through readPlacedRecord, and no createTool is named here.
 */
#include "design/edit/comm_model.h"
#include "design/elements/presistor.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

namespace {

// The piezoresistive coefficients follow the beam and the crystal axes as they are now.
QString cards(ElemManager& manager, int, const Ary1d<ElemBase*>& elements, bool formulas,
              QStringList* ports) {
    // The coefficients of the whole list are refreshed before the single call below that writes
    // the cards, so no card is made from values of an earlier beam direction. The cast is
    // unchecked: the list must hold PResistor elements only.
    for (int i = 0; i < elements.size(); ++i)
        static_cast<PResistor*>(elements.at(i))->updateCoefficients();
    // The port choice is the same as .netlistPorts in the table below.
    return manager.sharedModelCards(elements, nullptr, formulas, ports, ElementKind::Ports::All);
}

} // namespace

// The piezoresistor on a straight beam: made only on its beam, from which it takes its place.
extern const ElementKind presistorKind = {
    .type = ElemType::PRESISTOR,
    .name = QT_TRANSLATE_NOOP("ElemType", "Piezoresistor"),
    .prefix = "_PRes",
    .electrical = true,
    .create = kinds::create<PResistor>,
    .madeOnOthers = true,
    .rememberDefaults = kinds::remember<PResistor>,
    .fileTag = "PResistor",
    .writeRecord = kinds::write<PResistor, &PMCdataWriter::writePResistor>,
    .readPlacedRecord = [](PMCdataHandler& reader,
                           const PMCdataAttributes& a) { return reader.readPlacedPResistor(a); },
    .netlistSections = ElementKind::kElectromechanical,
    .netlistOrder = 40,
    .netlistPorts = ElementKind::Ports::All,
    .modelRecord = kinds::record<ModelPResistor, PResistor>,
    .sectionCards = cards,
    .pick = ElementKind::Pick::Segment,
    .boxTake = ElementKind::BoxTake::Segment,
    .placement = ElementKind::Placement::Ends,
    .numbersNets = true,
    .sweepable = true,
    .solids = 1,
    .deleteCommand = [](const ElemBase* presistor, int documentId, bool executeNow) -> CommBase* {
        // Deletion has its own command class here; executeNow is passed through unchanged.
        return new CommModelDeletePResistor(presistor, documentId, executeNow);
    },
    .copied = false,
    .marksElectricalTerminals = true,
    .paint = kinds::paint<&ModelPainter::drawPResistor>,
    .toolDisplay = ElementKind::ToolDisplay::None,
    .createDialog = kinds::dialog<DlgPResistorProperty>,
};
