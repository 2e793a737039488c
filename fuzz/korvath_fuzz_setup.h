// Korvath's file services as the program installs them, without the display: the element
// classes, a document list, the material lookup, the model file format, the analysis records and
// the mask layers, with the settings at their defaults.
#pragma once

#include "design/analysis/analysis_setup.h"
#include "design/elements/element_documents.h"
#include "design/elements/korvath_element_classes.h"
#include "design/files/mask_layer.h"
#include "design/files/material_database.h"
#include "design/files/model_file.h"
#include "design/model/document.h"
#include "design/model/elem_manager.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"

inline PMCdataList& korvath_fuzz_documents() {
    static PMCdataList documents;
    return documents;
}

inline void korvath_fuzz_install() {
    MEnv::instance()->setDefaults();
    installElementClasses();
    setElementDocuments(&korvath_fuzz_documents());
    installMaterialLookup();
    installModelFileFormat();
    installAnalysisRecords();
    installMaskLayers();
}

// The first document, emptied as a new document is.
inline ElemManager* korvath_fuzz_fresh_manager() {
    GVarManager::instance()->clear();
    MaskLayerList::instance()->clear();
    ElemManager* manager = korvath_fuzz_documents().byId(0)->manager();
    manager->reset();
    return manager;
}
