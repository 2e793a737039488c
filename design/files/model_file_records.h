#pragma once

#include <QList>
#include <QString>

class Analyze;
class SaveDataList;
class SimOptions;

// The analysis setup's records as the model file carries them. Their classes belong to the
// analysis setup, which installs AnalysisFileRecords to convert between them and these values;
// without it the file writes none of them and skips them when reading.

struct SweepValues {
    bool enabled = false;
    int paramType = 0; // 0 element parameter, 1 global parameter, 2 other parameter by name
    int elementType = 0;
    int elementId = -1;
    int paramIndex = -1;
    int paramId = -1;
    QString name;
    int unit = 0;
    int sweepType = 0; // 0 DEC, 1 OCT, 2 LIN, 3 LIST
    double start = 0.0;
    double stop = 0.0;
    double increment = 0.0;
    int points = 0;
    QString list;

    bool operator==(const SweepValues&) const = default;
};

struct AnalysisValues {
    enum Kind { kAC = 0, kDC = 1, kTran = 2 };
    int kind = kAC;
    bool enabled = false;
    QString name;
    // AC: frequency sweep type (0 DEC, 1 OCT, 2 LIN, 3 LIST), points, start and stop (Hz).
    int acType = 0;
    int points = 0;
    // AC start/stop frequency, DC start/stop value, TRAN start of saving/stop time.
    double start = 0.0;
    double stop = 0.0;
    // DC step, TRAN output step.
    double step = 0.0;
    // DC: the swept source.
    QString sourceName;
    // TRAN: maximum time step.
    double maxStep = 0.0;
    SweepValues sweep;

    bool operator==(const AnalysisValues&) const = default;
};

struct OptionValues {
    bool useDefaults = true;
    // VNTOL, ABSTOL, TDTOL, ADTOL, TVTOL, AVTOL, RELTOL, ITL1, ITL2, ITL4.
    double values[10] = {};
    int method = 0;

    bool operator==(const OptionValues&) const = default;
};

struct OutputValues {
    int elementType = 0; // 0: the output names no element
    int elementId = -1;
    int paramType = -1;
    int paramId = -1;
    QString paramName;

    bool operator==(const OutputValues&) const = default;
};

class AnalysisFileRecords {
public:
    virtual ~AnalysisFileRecords() = default;

    virtual AnalysisValues values(const Analyze& analysis) const = 0;
    // A new condition owned by the caller; null when the values cannot make one.
    virtual Analyze* newAnalysis(const AnalysisValues& values) const = 0;
    virtual OptionValues values(const SimOptions& options) const = 0;
    // The program settings' options, where an Options record starts from.
    virtual OptionValues settingsOptions() const = 0;
    virtual SimOptions* newOptions(const OptionValues& values) const = 0;
    virtual int outputCount(const SaveDataList& list) const = 0;
    virtual OutputValues output(const SaveDataList& list, int i) const = 0;
    virtual SaveDataList* newOutputList() const = 0;
    // Appends with the list's next id.
    virtual void addOutput(SaveDataList& list, const OutputValues& values) const = 0;
};

// The mask layers as the model file carries them.
struct MaskLayerValues {
    int id = -1;
    QString name;
    int materialId = 0;
    // The reserved global parameter that holds the thickness ("$$T_<name>$$").
    QString thicknessVariable;
    // A material the file named that the material database lacks (the layer has none then).
    QString missingMaterial;
};

class MaskLayerStore {
public:
    virtual ~MaskLayerStore() = default;
    // Ascending ids.
    virtual QList<MaskLayerValues> layers() const = 0;
    // Adds the layer (a negative id takes the next free one) and gives it the thickness of the
    // named variable, and the missing material when one is named; false, nothing added, for an
    // empty or used name.
    virtual bool add(const QString& name, int materialId, int id,
                     const QString& thicknessVariable, const QString& missingMaterial) = 0;
};

// Installed by their owners (not owned; null removes them).
void setAnalysisFileRecords(const AnalysisFileRecords* records);
const AnalysisFileRecords* analysisFileRecords();
void setMaskLayerStore(MaskLayerStore* store);
MaskLayerStore* maskLayerStore();
