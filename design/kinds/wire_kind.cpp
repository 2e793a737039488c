#include "design/elements/circuit_elements.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"

#include <QCoreApplication>

// A wire between two electrical nodes: it joins their nets and writes no card; its place is
// that of its nodes.
extern const ElementKind wireKind = {
    .type = ElemType::WIRE,
    .name = QT_TRANSLATE_NOOP("ElemType", "Wire"),
    .mechanical = false,
    .create = kinds::create<Wire>,
    .fileTag = "Wire",
    .writeRecord = kinds::write<Wire, &PMCdataWriter::writeWire>,
    .readRecord = kinds::read<Wire, &PMCdataHandler::readWire>,
    .cardNeedsNodes = false,
    .pick = ElementKind::Pick::None,
    .boxTake = ElementKind::BoxTake::None,
    .placement = ElementKind::Placement::None,
    .selectedByAll = false,
    .propertyCommands = false,
    .copied = false,
    .layer = ElementKind::Layer::Circuit,
    .paint = kinds::paint<&ModelPainter::drawWire>,
    .createTool = [](PMCdata* document, CanvasCore* canvas, int) -> MouseAct* {
        return new MouseActModelWire(document, canvas);
    },
    .toolDisplay = ElementKind::ToolDisplay::Circuit,
};
