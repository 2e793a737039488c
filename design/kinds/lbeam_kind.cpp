/*
 * Describes the laminated beam, the kind here whose elements are split between two netlist
 * sections. The descriptor names both sections and supplies cards, which is called with a section
 * and picks the beams that belong to it by their count of electrical terminals. Both groups draw
 * on the same ModelLBeam record through sharedModelCards.
 */
#include "design/elements/lbeam.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

namespace {

// A laminated beam without piezo layers is a mechanical element; with them it is written among
// the electromechanical ones, with the piezoelectric variant of its model and its electrical
// nodes as ports.
QString cards(ElemManager& manager, int section, const Ary1d<ElemBase*>& elements, bool formulas,
              QStringList* ports) {
    // A beam with 0 electrical terminals is taken here and one with 2 is left for the other
    // section. No ports are gathered, hence the null list.
    if (section == ElementKind::kMechanical)
        return manager.sharedModelCards(
            elements, [](const ElemBase& e) { return e.terminalCount(ElemBase::kElectrical) == 0; },
            formulas, nullptr, ElementKind::Ports::None);
    // This test must stay the exact opposite of the one above; otherwise a beam would be written
    // twice or not at all.
    QString text = manager.sharedModelCards(
        elements, [](const ElemBase& e) { return e.terminalCount(ElemBase::kElectrical) > 0; },
        formulas, ports, ElementKind::Ports::Electrical);
    // Replaces each occurrence in the whole text, not just model names, and must run once: a
    // second pass would turn modelLBeamPE into modelLBeamPEPE. If the record's model name changes,
    // this text must follow, or the cards would silently keep the mechanical model.
    return text.replace(QStringLiteral("modelLBeam"), QStringLiteral("modelLBeamPE"));
}

} // namespace

// The two section flags are joined with | because cards handles both; dropping one would leave out
// the beams of that group.
extern const ElementKind lbeamKind = {
    .type = ElemType::LBEAM,
    .name = QT_TRANSLATE_NOOP("ElemType", "Laminated Beam"),
    .prefix = "_LBeam",
    .create = kinds::create<LBeam>,
    .resetDefaults = LBeam::resetDefaults,
    .rememberDefaults = kinds::remember<LBeam>,
    .wireRemoval = ElementKind::WireRemoval::ElectricalNodes,
    .fileTag = "LBeam",
    .writeRecord = kinds::write<LBeam, &PMCdataWriter::writeLBeam>,
    .readRecord = kinds::read<LBeam, &PMCdataHandler::readLBeam>,
    .netlistSections = ElementKind::kMechanical | ElementKind::kElectromechanical,
    .netlistOrder = 15,
    .modelRecord = kinds::record<ModelLBeam, LBeam>,
    .sectionCards = cards,
    .pick = ElementKind::Pick::Shape,
    .boxTake = ElementKind::BoxTake::Segment,
    .placement = ElementKind::Placement::Ends,
    .lineElement = true,
    .needsFixedEnd = true,
    .structure = ElementKind::Structure::Start,
    .recomputesGaps = true,
    .pressureSurfaces = true,
    .outputs = true,
    .sweepable = true,
    .layoutFigure = ElementKind::LayoutFigure::Path,
    .addLike = kinds::add<pushAddLBeam>,
    .division = ElementKind::Division::Lengthwise,
    .marksElectricalTerminals = true,
    .paint = kinds::paint<&ModelPainter::drawLBeam>,
    .createTool = kinds::lineTool,
    .createDialog = kinds::dialog<DlgLBeamProperty>,
    .icon = "elem_lbeam",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryFamily = QT_TRANSLATE_NOOP("LibraryTreeWidget", "Beam"),
    .libraryOrder = 21,
};
