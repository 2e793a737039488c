#include "design/elements/loads.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/mech_dialogs.h"

#include <QCoreApplication>

// A uniform acceleration of the whole structure: no place, no terminals, nothing drawn; it is
// reached through the load panel.
extern const ElementKind accelKind = {
    .type = ElemType::ACCEL,
    .name = QT_TRANSLATE_NOOP("ElemType", "Acceleration"),
    .prefix = "_IAcceleration",
    .mechanical = false,
    .create = kinds::create<Accel>,
    .fileTag = "Accel",
    .writeRecord = kinds::write<Accel, &PMCdataWriter::writeAccel>,
    .readRecord = kinds::read<Accel, &PMCdataHandler::readAccel>,
    .netlistSections = ElementKind::kMechanical,
    .netlistOrder = 70,
    .netlistCard = [](const ElemBase& e, const QStringList&, int,
                      bool) { return static_cast<const Accel&>(e).waveformText(); },
    .cardNeedsNodes = false,
    .pick = ElementKind::Pick::None,
    .boxTake = ElementKind::BoxTake::None,
    .placement = ElementKind::Placement::None,
    .selectedByAll = false,
    .outputs = true,
    .sweepable = true,
    .dcSourceUnit = " [G]",
    .dcSourceOrder = 4,
    .propertyCommands = false,
    .copied = false,
    .layer = ElementKind::Layer::None,
    .toolDisplay = ElementKind::ToolDisplay::None,
    .createDialog = kinds::dialog<DlgAccelProperty>,
    .icon = "load_accel",
    .loadPanelName = QT_TRANSLATE_NOOP("ModelTreeWidget", "Acceleration"),
};
