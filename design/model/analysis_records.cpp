/*
 * Holds the single process-wide pointer that the setter replaces and the getter returns.
 */
#include "design/model/analysis_records.h"

namespace {

const AnalysisRecords* g_records = nullptr;

} // namespace

void setAnalysisRecords(const AnalysisRecords* records) {
    g_records = records;
}

const AnalysisRecords* analysisRecords() {
    return g_records;
}
