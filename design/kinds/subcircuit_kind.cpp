/*
 * Describes the subcircuit kind and writes its instance lines into the netlist. Text read from the
 * model file reaches the element through takeText, which stores and then parses it; the cards
 * function later asks each connected element for its line, using the node names the manager gives.
 */
#include "design/edit/edit_operations.h"
#include "design/elements/subcircuit.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

namespace {

// Subcircuits are set apart by blank lines; one that touches nothing would only add an
// unconnected instance.
QString cards(ElemManager& manager, int, const Ary1d<ElemBase*>& elements, bool, QStringList*) {
    QString text;
    QStringList names;
    for (int i = 0; i < elements.size(); ++i) {
        // The newline comes before the isolation test, so a skipped element still leaves its
        // separator: with three elements and the middle one isolated, two newlines are added
        // between the first and third lines.
        if (i > 0) text += QLatin1Char('\n');
        if (manager.isIsolated(*elements.at(i))) continue;
        manager.nodeNames(*elements.at(i), names);
        text += static_cast<const SubCircuit*>(elements.at(i))->circuitLine(names);
    }
    return text;
}

} // namespace

// A subcircuit whose text (its ports and sources) travels in the model file.
extern const ElementKind subcircuitKind = {
    .type = ElemType::SUBCIRCUIT,
    .name = QT_TRANSLATE_NOOP("ElemType", "Subcircuit"),
    .prefix = "X",
    .mechanical = false,
    .electrical = true,
    .create = kinds::create<SubCircuit>,
    .resetDefaults = SubCircuit::resetDefaults,
    .rememberDefaults = kinds::remember<SubCircuit>,
    .snapshotDefaults = false,
    .wireRemoval = ElementKind::WireRemoval::AllNodes,
    .fileTag = "SubCircuit",
    .containerTag = "SubCircuitCont",
    .takeText =
        [](ElemBase& e, const QString& text) {
            // Empty text leaves the element as it was, with nothing stored or parsed.
            if (text.isEmpty()) return;
            auto& subcircuit = static_cast<SubCircuit&>(e);
            subcircuit.setText(text);
            // Parsing follows setText because it works on the text the element holds.
            subcircuit.parseText();
        },
    .writeRecord = kinds::write<SubCircuit, &PMCdataWriter::writeSubCircuit>,
    .readRecord = kinds::read<SubCircuit, &PMCdataHandler::readSubCircuit>,
    .netlistSections = ElementKind::kElectric,
    .netlistOrder = 40,
    .sectionCards = cards,
    .cardNeedsNodes = false,
    .circuitSymbol = true,
    .addedWithoutNodes = true,
    .pushTurn =
        [](CommMacro* macro, ElemManager& manager, ElemBase* turned, int documentId,
           bool executeNow) {
            // The change takes both the subcircuit the manager finds under this id and the turned
            // one, so the turned element must keep its id.
            pushSubCircuitChange(macro, manager.findSubCircuit(turned->id()), turned, documentId,
                                 executeNow, true);
        },
    .layer = ElementKind::Layer::Circuit,
    .paint = kinds::paint<&ModelPainter::drawSubCircuit>,
    .createTool = kinds::boxTool<>,
    .toolDisplay = ElementKind::ToolDisplay::Circuit,
    .createDialog = kinds::dialog<DlgSubcircuitProperty>,
    .icon = "elem_subcircuit",
    .libraryGroup = ElementKind::LibraryGroup::Electric,
    .libraryOrder = 150,
};
