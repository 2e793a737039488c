#pragma once

#include "design/analysis/graph_data.h"
#include "design/analysis/optimizer/tuning_task.h"

// How far a simulated response lies from the target: the objective the optimizer minimises
// and the relative deviation the convergence condition tests. The README beside this file
// describes both.
struct Comparison {
    double objective = 0;
    double deviation = 0;  // mean or largest relative deviation, by the task's condition
    int points = 0;        // target points compared
};

// Compares every target curve with the simulated curve of the same name, interpolated at the
// target's scale values. False with a message when a target curve has no simulated
// counterpart or no target point lies within the simulated scale range.
bool compareWithTarget(const GraphData& target, const GraphData& simulated,
                       const TuningTask& task, Comparison& result, QString& message);
