/*
 * Chains the program's separate installers into one call, starting with the element kinds; the
 * document list goes to setElementDocuments alone, and the function itself keeps no state and
 * reports no result.
 */
#include "design/services/model_services.h"

#include "design/analysis/analysis_setup.h"
#include "design/edit/edit_commands_impl.h"
#include "design/elements/element_documents.h"
#include "design/files/mask_layer.h"
#include "design/files/material_database.h"
#include "design/files/model_file.h"
#include "design/kinds/element_kinds.h"

void installModelServices(PMCdataList* documents) {
    installElementKinds();
    setElementDocuments(documents);
    installMaterialLookup();
    installModelFileFormat();
    installAnalysisRecords();
    installAnalysisFileRecords();
    installMaskLayers();
    installEditCommands();
}
