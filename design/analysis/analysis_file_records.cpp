// The analysis setup's records in the plain form the model file carries.
#include "design/analysis/analysis_setup.h"

#include "design/analysis/analyze.h"
#include "design/analysis/save_data.h"
#include "design/analysis/sim_options.h"
#include "design/files/model_file_records.h"

namespace {

// Copies the sweep part of an analysis into the plain record. The copy goes through the public
// getters and checks nothing, so a sweep that is switched off keeps its range and list as well.
// applySweep() is the mirror of this function: a field added to one has to be added to the other,
// or it is lost between saving and loading.
SweepValues sweepValues(const Analyze& a) {
    SweepValues s;
    s.enabled = a.isSweepValid();
    s.paramType = a.sweepParamType();
    s.elementType = a.sweepElemType();
    s.elementId = a.sweepElemId();
    s.paramIndex = a.sweepElemParam();
    s.paramId = a.sweepParamId();
    s.name = a.sweepName();
    s.unit = a.sweepUnit();
    s.sweepType = a.sweepType();
    s.start = a.sweepStart();
    s.stop = a.sweepStop();
    s.increment = a.sweepIncrement();
    s.points = a.sweepPoints();
    s.list = a.sweepList();
    return s;
}

// Puts the record's sweep back into an analysis, field by field as sweepValues() took it. The text
// form of the sweep is not built here; Analyze::sweepText() makes it from these fields when the
// netlist is written.
void applySweep(Analyze& a, const SweepValues& s) {
    a.setSweepValid(s.enabled);
    a.setSweepParamType(s.paramType);
    a.setSweepElemType(s.elementType);
    a.setSweepElemId(s.elementId);
    a.setSweepElemParam(s.paramIndex);
    a.setSweepParamId(s.paramId);
    a.setSweepName(s.name);
    a.setSweepUnit(s.unit);
    a.setSweepType(s.sweepType);
    a.setSweepStart(s.start);
    a.setSweepStop(s.stop);
    a.setSweepIncrement(s.increment);
    a.setSweepPoints(s.points);
    a.setSweepList(s.list);
}

// Flattens the simulator options into an array of ten numbers, the method and the defaults flag.
// The position in the array is the only link between a number and its option, and newOptions()
// reads the same positions back: 0 is vntol, 6 is relTol, 7 to 9 are itl1, itl2 and itl4.
// Reordering one side alone would swap settings without any error.
OptionValues optionValues(const SimOptions& o) {
    OptionValues v;
    v.useDefaults = o.isDefault();
    const double values[10] = {o.vntol(), o.absTol(), o.tdTol(), o.adTol(), o.tvTol(),
                               o.avTol(), o.relTol(), o.itl1(),  o.itl2(),  o.itl4()};
    // The copy takes its length from the local array, so the record's array must have room for at
    // least ten numbers.
    std::copy(std::begin(values), std::end(values), v.values);
    v.method = o.method();
    return v;
}

// Converts in both directions between the live analysis objects and plain value records. It has no
// data members, so one constant object serves every caller.
class FileRecords : public AnalysisFileRecords {
public:
    // The kind decides which fields are filled, and the kinds share them: start and stop are
    // frequencies for AC, source values for DC and times for TRAN. Fields that the kind does not
    // use stay as AnalysisValues initialises them, so a reader has to look at the kind first.
    AnalysisValues values(const Analyze& analysis) const override {
        AnalysisValues v;
        v.kind = analysis.kind();
        v.enabled = analysis.isValid();
        v.name = analysis.name();
        v.sweep = sweepValues(analysis);
        // The static casts below rely on kind() naming the real class, which holds because each
        // subclass passes its own kind to the base constructor.
        switch (analysis.kind()) {
        case Analyze::AC: {
            const auto& ac = static_cast<const AnalyzeAC&>(analysis);
            v.acType = ac.acType();
            v.points = ac.points();
            v.start = ac.startFrequency();
            v.stop = ac.stopFrequency();
            break;
        }
        case Analyze::DC: {
            const auto& dc = static_cast<const AnalyzeDC&>(analysis);
            v.sourceName = dc.sourceName();
            v.start = dc.start();
            v.stop = dc.stop();
            v.step = dc.step();
            break;
        }
        case Analyze::TRAN: {
            const auto& tran = static_cast<const AnalyzeTRAN&>(analysis);
            v.start = tran.startTime();
            v.stop = tran.stopTime();
            v.step = tran.step();
            v.maxStep = tran.maxStep();
            break;
        }
        }
        return v;
    }

    // Builds the object that values() described, and the caller owns it. The subclass is chosen
    // from the record's kind and gets its own settings first; the parts common to the kinds follow
    // after the switch.
    Analyze* newAnalysis(const AnalysisValues& v) const override {
        Analyze* analysis = nullptr;
        switch (v.kind) {
        case AnalysisValues::kAC: {
            auto* ac = new AnalyzeAC;
            ac->setACType(v.acType);
            ac->setPoints(v.points);
            ac->setStartFrequency(v.start);
            ac->setStopFrequency(v.stop);
            analysis = ac;
            break;
        }
        case AnalysisValues::kDC: {
            auto* dc = new AnalyzeDC;
            dc->setSourceName(v.sourceName);
            dc->setStart(v.start);
            dc->setStop(v.stop);
            dc->setStep(v.step);
            analysis = dc;
            break;
        }
        case AnalysisValues::kTran: {
            auto* tran = new AnalyzeTRAN;
            tran->setStartTime(v.start);
            tran->setStopTime(v.stop);
            tran->setStep(v.step);
            tran->setMaxStep(v.maxStep);
            analysis = tran;
            break;
        }
        // An unknown kind leaves here with null, before the common setters below would use the
        // pointer. Callers have to expect null.
        default:
            return nullptr;
        }
        analysis->setValid(v.enabled);
        analysis->setName(v.name);
        applySweep(*analysis, v.sweep);
        return analysis;
    }

    OptionValues values(const SimOptions& options) const override { return optionValues(options); }

    // Uses a temporary SimOptions to read the stored settings, so no document's options are
    // touched.
    OptionValues settingsOptions() const override {
        SimOptions options;
        options.loadFromSettings();
        return optionValues(options);
    }

    // Reads the array by the positions that optionValues() wrote. The ten numbers are set even
    // when the defaults flag is on. The caller owns the result.
    SimOptions* newOptions(const OptionValues& v) const override {
        auto* o = new SimOptions;
        o->setDefault(v.useDefaults);
        o->setVntol(v.values[0]);
        o->setAbsTol(v.values[1]);
        o->setTdTol(v.values[2]);
        o->setAdTol(v.values[3]);
        o->setTvTol(v.values[4]);
        o->setAvTol(v.values[5]);
        o->setRelTol(v.values[6]);
        o->setItl1(v.values[7]);
        o->setItl2(v.values[8]);
        o->setItl4(v.values[9]);
        o->setMethod(v.method);
        return o;
    }

    int outputCount(const SaveDataList& list) const override { return list.count(); }

    // The position i counts from 0 and must be below outputCount(), since the record is used
    // without a null check.
    OutputValues output(const SaveDataList& list, int i) const override {
        const SaveData* d = list.at(i);
        return {d->elemType(), d->elemId(), d->paramType(), d->paramId(), d->paramName()};
    }

    SaveDataList* newOutputList() const override { return new SaveDataList; }

    void addOutput(SaveDataList& list, const OutputValues& v) const override {
        SaveData* d = list.add(v.elementType, v.elementId, v.paramType, v.paramId, v.paramName);
        // An element type of 0 is set again after add(), so the new entry holds 0 whatever add()
        // stored for it.
        if (v.elementType == 0) d->setElemType(0);
    }
};

// Its address is handed out by installAnalysisFileRecords(), so it has static storage and outlives
// every call made through that pointer.
const FileRecords fileRecords;

} // namespace

void installAnalysisFileRecords() {
    setAnalysisFileRecords(&fileRecords);
}
