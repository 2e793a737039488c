/*
 * Describes the pressure load kind as a table of settings and small functions. Its netlist card is
 * the element's waveform text alone, so the node names handed to the card function are ignored and
 * cardNeedsNodes is off. Defaults are remembered through Source, while creating, reading and
 * writing use Pressure.
 */
#include "design/edit/comm_property.h"
#include "design/elements/loads.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

// A pressure on faces of other elements; it has no place of its own, its tool picks the faces.
extern const ElementKind pressureKind = {
    .type = ElemType::PRESSURE,
    .name = QT_TRANSLATE_NOOP("ElemType", "Pressure Load"),
    .prefix = "_VPressure",
    .mechanical = false,
    .create = kinds::create<Pressure>,
    .rememberDefaults = kinds::remember<Source>,
    .fileTag = "Pressure",
    .writeRecord = kinds::write<Pressure, &PMCdataWriter::writePressure>,
    .readRecord = kinds::read<Pressure, &PMCdataHandler::readPressure>,
    .netlistSections = ElementKind::kMechanical,
    .netlistOrder = 60,
    .netlistCard = [](const ElemBase& e, const QStringList&, int,
                      bool) { return static_cast<const Pressure&>(e).waveformText(); },
    .cardNeedsNodes = false,
    .selectedByAll = false,
    .needsFixedEnd = true,
    .outputs = true,
    .sweepable = true,
    .dcSourceUnit = " [Pa]",
    .dcSourceOrder = 3,
    .copied = false,
    .pushTurn =
        [](CommMacro* macro, ElemManager&, ElemBase* turned, int documentId, bool executeNow) {
            // A turn is recorded as a property change under the element's own id, with the turned
            // element supplying the new state; the manager argument is not needed for that.
            macro->addCommand(new CommElementProperty(ElemType::PRESSURE, turned->id(), turned,
                                                      documentId, executeNow));
        },
    .layer = ElementKind::Layer::Load,
    .paint = kinds::paint<&ModelPainter::drawPressure>,
    .createTool = [](PMCdata* document, CanvasCore* canvas, int) -> MouseAct* {
        // The tool needs only the document and the canvas; the integer argument is ignored.
        return new MouseActModelPressure(document, canvas);
    },
    .createDialog = kinds::dialog<DlgPressureProperty>,
    .icon = "load_pressure",
    .loadPanelName = QT_TRANSLATE_NOOP("ModelTreeWidget", "Pressure Load"),
};
