#pragma once

#include "design/analysis/graph_data.h"
#include "design/analysis/optimizer/tuning_task.h"

// One simulator run of the tuning task at given parameter values, its results read back as
// graph data in the layout and complex form of the target, so that columns match by name.
// Its files lie in the work folder: "run.net", the raw file "run.raw" (or, for a parametric
// sweep, one "<sweep>_<value>_run.raw" per sweep value), and "run.csv" ("run-<n>.csv").
class Simulation {
public:
    Simulation(const TuningTask& task, int complexForm);

    // False with a message when the netlist cannot be written, the simulator cannot be started
    // or reports failure, or its results cannot be read.
    bool run(const QVector<double>& values, GraphData& data, QString& message);
    int runs() const { return m_runs; }

private:
    QString inWork(const QString& name) const;
    void removeOwnResults();
    void noteResult(const QString& name);
    bool readResults(GraphData& data, QString& message);
    QString lastErrorLine() const;

    const TuningTask& m_task;
    int m_complexForm;
    int m_runs = 0;
    QStringList m_results;  // result files of the last run
};
