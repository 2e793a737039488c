/*
 * Gives the model core a way to delete analysis records, get their netlist text and list their
 * outputs through the AnalysisRecords interface. One stateless object forwards each call to the
 * record concerned, and installAnalysisRecords() registers its address, which stays valid because
 * the object is static.
 */
#include "design/analysis/analysis_setup.h"

#include "design/analysis/analyze.h"
#include "design/analysis/save_data.h"
#include "design/analysis/sim_options.h"
#include "design/model/analysis_records.h"

namespace {

class Records : public AnalysisRecords {
public:
    void destroy(Analyze* analysis) const override { delete analysis; }
    QString controlLines(const Analyze& analysis) const override {
        return analysis.netlistText();
    }
    void destroy(SimOptions* options) const override { delete options; }
    QString optionsCard(const SimOptions& options) const override { return options.cardText(); }
    void refreshOptionDefaults() const override { SimOptions::refreshDefaults(); }
    void destroy(SaveDataList* list) const override { delete list; }
    int outputCount(const SaveDataList& list) const override { return list.count(); }
    OutputParameter output(const SaveDataList& list, int i) const override {
        const SaveData* record = list.at(i);
        return {record->id(), record->elemType(), record->elemId(), record->paramName()};
    }
    // Takes a record's id, as output() reports it, and not the list position that output() itself
    // is called with.
    void removeOutput(SaveDataList& list, int id) const override { list.remove(id); }
};

const Records records;

} // namespace

void installAnalysisRecords() {
    setAnalysisRecords(&records);
}
