/*
 * Holds two process-wide pointers that stay null until their owners install them, so users of the
 * getters must check for null.
 */
#include "design/files/model_file_records.h"

namespace {

const AnalysisFileRecords* g_analysisRecords = nullptr;
MaskLayerStore* g_maskLayers = nullptr;

} // namespace

void setAnalysisFileRecords(const AnalysisFileRecords* records) {
    g_analysisRecords = records;
}

const AnalysisFileRecords* analysisFileRecords() {
    return g_analysisRecords;
}

void setMaskLayerStore(MaskLayerStore* store) {
    g_maskLayers = store;
}

MaskLayerStore* maskLayerStore() {
    return g_maskLayers;
}
