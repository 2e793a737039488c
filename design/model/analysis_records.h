#pragma once

#include <QString>

// The analysis setup's records that a document's element manager owns: the analysis conditions,
// the simulator options and the output-parameter list. Their classes belong to the analysis
// setup; the model keeps them opaque and reaches them only through the operations below, which
// the analysis setup installs at start-up. Records must not reach a manager before that: without
// an installed implementation they are neither read nor freed.
class Analyze;
class SimOptions;
class SaveDataList;

// One output parameter as the model reads it.
struct OutputParameter {
    int id = -1;
    // 0 for a parameter that names no element.
    int elementType = 0;
    int elementId = -1;
    // The name written on the ".SAVE" line.
    QString paramName;
};

class AnalysisRecords {
public:
    virtual ~AnalysisRecords() = default;

    virtual void destroy(Analyze* analysis) const = 0;
    // The condition's control lines, each ended by "\n".
    virtual QString controlLines(const Analyze& analysis) const = 0;

    virtual void destroy(SimOptions* options) const = 0;
    // The ".OPTIONS" card; empty when the record uses the default options.
    virtual QString optionsCard(const SimOptions& options) const = 0;
    // Copies the settings into the defaults of new options records.
    virtual void refreshOptionDefaults() const = 0;

    virtual void destroy(SaveDataList* list) const = 0;
    virtual int outputCount(const SaveDataList& list) const = 0;
    // Output i, 0 <= i < outputCount.
    virtual OutputParameter output(const SaveDataList& list, int i) const = 0;
    // Deletes the output with that id; the last output takes its place.
    virtual void removeOutput(SaveDataList& list, int id) const = 0;
};

// The installed operations (not owned); null when none is installed.
void setAnalysisRecords(const AnalysisRecords* records);
const AnalysisRecords* analysisRecords();
