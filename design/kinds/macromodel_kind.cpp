#include "design/elements/macromodel.h"
#include "design/kinds/kind_support.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/properties/plate_dialogs.h"

#include <QCoreApplication>

namespace {

// Every mechanical node name carries all its unknowns into the subcircuit; the electrical ones
// are ports.
QString cards(ElemManager& manager, int, const Ary1d<ElemBase*>& elements, bool,
              QStringList* ports) {
    QString text;
    QStringList names;
    QStringList unused;
    for (int i = 0; i < elements.size(); ++i) {
        manager.macromodelNames(*elements.at(i), names, ports ? *ports : unused);
        text += elements.at(i)->netlistText(names, -1, true);
    }
    return text;
}

} // namespace

// The reduced model of a structure from its macromodel file: a fixed end of the structure whose
// subcircuit text travels in the model file.
extern const ElementKind macromodelKind = {
    .type = ElemType::MACROMODEL,
    .name = QT_TRANSLATE_NOOP("ElemType", "Macromodel"),
    .prefix = "X",
    .create = kinds::create<Macromodel>,
    .rememberDefaults = kinds::remember<Macromodel>,
    .snapshotDefaults = false,
    .fileTag = "Macromodel",
    .containerTag = "MacromodelCont",
    .takeText = [](ElemBase& e,
                   const QString& text) { static_cast<Macromodel&>(e).setContent(text); },
    .writeRecord = kinds::write<Macromodel, &PMCdataWriter::writeMacromodel>,
    .readRecord = kinds::read<Macromodel, &PMCdataHandler::readMacromodel>,
    .netlistSections = ElementKind::kElectromechanical,
    .netlistOrder = 50,
    .sectionCards = cards,
    .cardNeedsNodes = false,
    .fixedEnd = true,
    .carriesMechanicalWalk = false,
    .numbersNets = true,
    .outputs = true,
    .addedWithoutNodes = true,
    .copiedOnArc = false,
    .marksElectricalTerminals = true,
    .paint = kinds::paint<&ModelPainter::drawMacromodel>,
    .createTool = kinds::boxTool<>,
    .createDialog = kinds::dialog<DlgMacromodelProperty>,
    .icon = "elem_macromodel",
    .libraryGroup = ElementKind::LibraryGroup::Mems,
    .libraryOrder = 80,
};
