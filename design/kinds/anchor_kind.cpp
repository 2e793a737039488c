#include "design/edit/rotate_selection.h"
#include "design/elements/anchor.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_types.h"
#include "design/properties/element_dialogs.h"

#include <QCoreApplication>

// The fixed support: it writes no card of its own, fixes the nodes it holds and takes its
// terminals from what touches it.
extern const ElementKind anchorKind = {
    .type = ElemType::ANCHOR,
    .name = QT_TRANSLATE_NOOP("ElemType", "Anchor"),
    .prefix = "_Anchor",
    .create = kinds::create<Anchor>,
    .resetDefaults = Anchor::resetDefaults,
    .rememberDefaults = kinds::remember<Anchor>,
    .removableTerminals = ElementKind::RemovableTerminals::All,
    .fileTag = "Anchor",
    .writeRecord = kinds::write<Anchor, &PMCdataWriter::writeAnchor>,
    .readRecord = kinds::read<Anchor, &PMCdataHandler::readAnchor>,
    .cardNeedsNodes = false,
    .fixedEnd = true,
    .carriesMechanicalWalk = false,
    .structure = ElementKind::Structure::Start,
    .layoutFigure = ElementKind::LayoutFigure::Anchor,
    .addedWithoutNodes = true,
    .copyRebuildsNodes = true,
    .copyClearsTerminals = true,
    .pushTurn = pushAnchorTurn,
    .marksMechanicalTerminals = false,
    .paint = kinds::paint<&ModelPainter::drawAnchor>,
    .createTool = kinds::boxTool<>,
    .createDialog = kinds::dialog<DlgAnchorProperty>,
    .icon = "elem_anchor",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryOrder = 10,
};
