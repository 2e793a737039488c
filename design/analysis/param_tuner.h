#pragma once

#include "design/model/ary1d.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

// One tuned global parameter.
class TuningParam {
public:
    explicit TuningParam(const QString& name) : m_name(name) {}

    QString name() const { return m_name; }
    double lowerLimit() const { return m_lowerLimit; }
    void setLowerLimit(double value) { m_lowerLimit = value; }
    double upperLimit() const { return m_upperLimit; }
    void setUpperLimit(double value) { m_upperLimit = value; }
    double initialValue() const { return m_initialValue; }
    // Setting a start value or a unit turns its derivation off.
    void setInitialValue(double value);
    double unit() const { return m_unit; }
    void setUnit(double value);
    bool isInitialAuto() const { return m_initialAuto; }
    bool isUnitAuto() const { return m_unitAuto; }
    double result() const { return m_result; }
    bool hasResult() const { return m_hasResult; }
    void setResult(double value);

    // The midpoint of the range while automatic; the unit defaults to the start value.
    double effectiveInitialValue() const;
    double effectiveUnit() const;
    // The parameter's block of the parameter file.
    QString optText() const;

private:
    QString m_name;
    double m_lowerLimit = 0;
    double m_upperLimit = 0;
    double m_initialValue = 0;
    double m_unit = 1.0;
    double m_result = 0;
    bool m_hasResult = false;
    bool m_initialAuto = true;
    bool m_unitAuto = true;
};

// Options of the derivative-free optimizer; the names are those of the option file.
struct DfoOptions {
    int maxitn = 5000;
    double eps_tr = 0.0001;
    double eps_diff = 1e-06;
    double eps_diff_g = 0.0001;
    double eps_gnL = 0.0001;
    double initr = 0.2;
    double inistep = 0.18;
    double inipenal = 10;
    double chpenal = 5;
    double minpenal = 100;
    double ratepenal = 1.1;
};

// What the optimizer says of its run ("OPT.dat" in the work folder).
struct TuningSummary {
    bool read = false;        // the optimizer left a summary
    bool converged = false;   // the convergence condition holds at the result; else it stopped
    QString reason;           // why it ended
    int runs = 0;             // simulator runs
    double objectiveStart = 0;
    double objectiveEnd = 0;
    double deviation = 0;     // the relative deviation at the result
    double tolerance = 0;     // the tolerance the condition asks for
    int condition = 1;        // convergence condition: 0 mean, 1 maximum
};

QString tuningTargetName(int index);
QString objectiveFunctionName(int index);
QString convergenceConditionName(int index);

// The parameter tuner: describes a fit of global parameters to target data in exchange files
// in a work folder, runs the outside optimizer programs on them and reads the tuned values back.
class ParamTuner : public QObject {
    Q_DECLARE_TR_FUNCTIONS(ParamTuner)
public:
    explicit ParamTuner(QObject* parent = nullptr);
    ~ParamTuner() override;

    void setNetFile(const QString& path);
    QString netFile() const { return m_netFile; }
    void chooseWorkDir();
    int targetKind() const { return m_targetKind; }
    void setTargetKind(int value) { m_targetKind = value; }
    QString targetFile() const { return m_targetFile; }
    void setTargetFile(const QString& value) { m_targetFile = value; }
    QString workDir() const { return m_workDir; }
    // An empty text keeps the folder.
    void setWorkDir(const QString& value);
    QString toolDir() const { return m_toolDir; }
    void setToolDir(const QString& value) { m_toolDir = value; }
    // The program folder: the tool folder "autoTuning" and the simulator lie in it (an empty
    // text keeps the folder of the running program).
    void setProgramFolder(const QString& folder);
    int objectiveFunction() const { return m_objectiveFunction; }
    void setObjectiveFunction(int value) { m_objectiveFunction = value; }
    double relativeTolerance() const { return m_relativeTolerance; }
    void setRelativeTolerance(double value) { m_relativeTolerance = value; }
    int convergenceCondition() const { return m_convergenceCondition; }
    void setConvergenceCondition(int value) { m_convergenceCondition = value; }
    int maxIteration() const { return m_dfo.maxitn; }
    void setMaxIteration(int value) { m_dfo.maxitn = value; }

    int paramCount() const { return m_params.size(); }
    TuningParam* param(int i) const;
    void clearParams();
    // Null when a parameter of that name is listed already.
    TuningParam* addParam(const QString& name);

    bool writeOptFile(QString& message) const;
    bool writeMtdFile(QString& message) const;
    bool writePathFile(QString& message) const;
    bool writeDfoOptionFile(QString& message) const;
    bool writeNetFile(QString& message) const;
    bool readResults(QString& message);
    // Reads the optimizer's summary of its run from "OPT.dat" in the work folder; without
    // that file summary().read is false.
    void readSummary();
    const TuningSummary& summary() const { return m_summary; }

    bool checkSettings(QString& message);
    bool prepare(QString& message);
    // The whole run; blocks until the optimizer has ended.
    bool run(QString& message);

private:
    // Every tuned parameter is used by a card of "data.net"; the message names those that are
    // not.
    bool checkParametersUsed(QString& message) const;

    QString m_netFile;
    int m_targetKind = 0;
    QString m_targetFile;
    QString m_workDir;
    QString m_toolDir;
    QString m_programFolder;
    int m_objectiveFunction = 0;
    double m_relativeTolerance = 0.05;
    int m_convergenceCondition = 1;
    DfoOptions m_dfo;
    Ary1d<TuningParam*> m_params;
    TuningSummary m_summary;
};
