#pragma once

#include "design/analysis/graph_data.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The task the parameter tuner describes in its work folder, read from the exchange files:
// "data.opt" (parameters), "data.mtd" (fit criterion), "data.path" (simulator), "dfooption.txt"
// (optimizer options), "data.net" (netlist) and "data.csv" (target graph data).

struct TunedParameter {
    QString name;
    double initial = 0;
    double lower = 0;
    double upper = 0;
    // The scale the optimizer works in: it moves value / unit.
    double unit = 1;
};

enum class ObjectiveKind { Euclid, Integration, Area, Multi };

struct TuningTask {
    QVector<TunedParameter> parameters;
    double relativeTolerance = 0.05;
    // MEAN: the mean relative deviation must be within the tolerance; MAX: every point's.
    bool meanCondition = false;
    ObjectiveKind objective = ObjectiveKind::Euclid;
    // Weight of the curve term in the multicriterion metric (the rest weighs the peaks).
    double multiWeight = 0.5;
    QString solver;
    QStringList solverArguments;  // the template split at blanks, placeholders unfilled
    int solverSuccess = 0;
    int maxRuns = 5000;
    double stepTolerance = 1e-4;    // eps_tr: relative change of the scaled parameters
    double valueTolerance = 1e-6;   // eps_diff: relative change of the objective
    double trustRadius = 0.2;       // initr: first step of the trust-region method
    double simplexStep = 0.18;      // inistep: first step of the simplex method
    double failurePenalty = 10;     // inipenal: objective of a failed run, times the start one
    QString netlist;
    GraphData target;
    QString workDir;
};

// Reads every exchange file of the folder, the target included; false with a message naming
// the file and line at the first fault.
bool readTuningTask(const QString& workDir, TuningTask& task, QString& message);

// The netlist with the ".PARAM" assignment of each parameter set to its value (17 significant
// digits). False when a parameter has no assignment to set.
bool netlistWithValues(const QString& netlist, const QVector<TunedParameter>& parameters,
                       const QVector<double>& values, QString& out, QString& message);
