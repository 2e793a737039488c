#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Bounded derivative-free minimisation: BOBYQA, and Nelder-Mead from the best point found when
// BOBYQA gives up. The caller's function is evaluated only inside the bounds.
struct MinimizeSettings {
    std::vector<double> start;
    std::vector<double> lower;
    std::vector<double> upper;
    double trustRadius = 0.2;  // first step of BOBYQA, in the variables' own scale
    double simplexStep = 0.18; // first step of Nelder-Mead
    double stepTolerance = 1e-4;
    double valueTolerance = 1e-6;
    int budget = 5000; // evaluations, the start included
};

struct Evaluation {
    double value = 0;
    // The caller's own convergence test passed: minimisation stops here.
    bool withinTolerance = false;
};

// Empty when the evaluation failed for good: minimisation stops with the best point so far.
using Objective = std::function<std::optional<Evaluation>(const std::vector<double>& x)>;

struct MinimizeResult {
    std::vector<double> best;
    double bestValue = 0;
    double startValue = 0;
    int evaluations = 0;
    // The caller's own test passed at best; otherwise the search stopped for the reason given
    // (the budget, steps or objective changes below their tolerances) or failed.
    bool converged = false;
    bool failed = false; // the objective failed for good
    QString reason;
};

MinimizeResult minimize(const MinimizeSettings& settings, const Objective& objective);
