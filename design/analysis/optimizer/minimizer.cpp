/*
 * Minimises a function within bounds using NLopt, on a limited number of evaluations. Search
 * evaluates the start itself, then lets BOBYQA and, if that gives up, Nelder-Mead go on from the
 * best point. NLopt's calls come in through callback to evaluate, which keeps the best point, the
 * values already known and the reason to stop. The result is therefore taken from this shared
 * state and not from what NLopt returns.
 */
#include "design/analysis/optimizer/minimizer.h"

#include <nlopt.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

// One minimisation, run once. It holds references to the settings and the objective, so both must
// outlive it.
class Search {
public:
    Search(const MinimizeSettings& settings, const Objective& objective)
        : m_settings(settings), m_objective(objective) {}

    MinimizeResult run() {
        std::vector<double> start = clipped(m_settings.start);
        const std::optional<double> first = evaluate(start);
        // Only the start has been evaluated so far, so the best value is the start's value.
        m_result.startValue = m_result.bestValue;
        if (!first)
            return failure(QStringLiteral("the objective cannot be evaluated at the start"));
        if (m_stop == Stop::Tolerance) return converged();
        if (pass(nlopt::LN_BOBYQA, m_settings.trustRadius)) return m_result;
        // BOBYQA gave up (round-off, a degenerate model): the simplex goes on from the best.
        if (pass(nlopt::LN_NELDERMEAD, m_settings.simplexStep)) return m_result;
        return failure(QStringLiteral("neither BOBYQA nor Nelder-Mead could go on"));
    }

private:
    enum class Stop { None, Tolerance, Budget, Failed };

    // Needs a lower and an upper bound for each variable, with the lower one not above the upper
    // one.
    std::vector<double> clipped(std::vector<double> x) const {
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = std::clamp(x[i], m_settings.lower[i], m_settings.upper[i]);
        return x;
    }

    std::optional<double> evaluate(const std::vector<double>& at) {
        const std::vector<double> x = clipped(at);
        // A point seen before is answered from memory, without a simulator run or a charge to the
        // budget. Looking up the clipped point makes requests outside the bounds share the entry
        // of the point they clip to.
        if (const auto known = m_seen.find(x); known != m_seen.end()) return known->second;
        if (m_result.evaluations >= m_settings.budget) {
            m_stop = Stop::Budget;
            return std::nullopt;
        }
        const std::optional<Evaluation> value = m_objective(x);
        if (!value) {
            m_stop = Stop::Failed;
            return std::nullopt;
        }
        ++m_result.evaluations;
        m_seen[x] = value->value;
        // The comparison is strict, so of equal values the earlier point stays the best.
        if (m_result.best.empty() || value->value < m_result.bestValue) {
            m_result.best = x;
            m_result.bestValue = value->value;
        }
        if (value->withinTolerance) {
            m_stop = Stop::Tolerance;
            m_met = x;
        }
        return value->value;
    }

    static double callback(const std::vector<double>& x, std::vector<double>&, void* data) {
        auto* search = static_cast<Search*>(data);
        const std::optional<double> value = search->evaluate(x);
        // force_stop only asks NLopt to end; the reason stays in m_stop, where pass reads it
        // afterwards.
        if (search->m_stop != Stop::None) search->m_current->force_stop();
        // A stopped search still needs a number; the best one keeps it from moving.
        return value ? *value : search->m_result.bestValue;
    }

    // One method from the best point so far; true when the search has ended for good.
    bool pass(nlopt::algorithm method, double firstStep) {
        const size_t n = m_settings.start.size();
        nlopt::opt opt(method, unsigned(n));
        opt.set_lower_bounds(m_settings.lower);
        opt.set_upper_bounds(m_settings.upper);
        opt.set_min_objective(&Search::callback, this);
        opt.set_xtol_rel(m_settings.stepTolerance);
        opt.set_ftol_rel(m_settings.valueTolerance);
        // NLopt counts its calls, including those answered from m_seen. The extra one leaves room
        // for the start, which run has already evaluated, so that the limit in evaluate can take
        // effect.
        opt.set_maxeval(m_settings.budget + 1);
        std::vector<double> step(n);
        // BOBYQA needs bounds at least two first steps apart. With bounds 0 and 0.2 a first step
        // of 0.2 is cut to 0.1.
        for (size_t i = 0; i < n; ++i)
            step[i] = std::min(firstStep, 0.5 * (m_settings.upper[i] - m_settings.lower[i]));
        opt.set_initial_step(step);
        // callback reaches the running optimizer through this pointer, so it has to be set before
        // optimize.
        m_current = &opt;
        std::vector<double> x = m_result.best;
        double value = 0;
        nlopt::result result = nlopt::FAILURE;
        try {
            result = opt.optimize(x, value);
        } catch (const nlopt::forced_stop&) {
            result = nlopt::FORCED_STOP;
        } catch (const std::exception&) {
            // An exception without a stop of our own means that the method itself could not go on,
            // and run tries the next one. If evaluate had asked for a stop, that reason counts
            // instead.
            if (m_stop == Stop::None) return false;
            result = nlopt::FORCED_STOP;
        }
        m_current = nullptr;
        const QString budget =
            QStringLiteral("the budget of %1 simulator runs is used up").arg(m_settings.budget);
        // Our own reason goes first, because NLopt reports a forced stop the same way for each of
        // them.
        switch (m_stop) {
        case Stop::Tolerance:
            converged();
            return true;
        case Stop::Budget:
            stopped(budget);
            return true;
        case Stop::Failed:
            failure(QStringLiteral("an evaluation failed"));
            return true;
        case Stop::None:
            break;
        }
        switch (result) {
        // The search has nowhere to go, but the caller's condition does not hold there.
        case nlopt::XTOL_REACHED:
            stopped(QStringLiteral("the parameter steps fell below their tolerance"));
            return true;
        case nlopt::FTOL_REACHED:
        case nlopt::SUCCESS:
            stopped(QStringLiteral("the objective changed less than its tolerance"));
            return true;
        case nlopt::MAXEVAL_REACHED:
            stopped(budget);
            return true;
        default:
            return false;
        }
    }

    // The result is the point where the caller's condition held, even when an earlier point
    // had a lower objective.
    MinimizeResult converged() {
        m_result.converged = true;
        m_result.best = m_met;
        // The entry exists, because evaluate stores the value before it sets m_met.
        m_result.bestValue = m_seen[m_met];
        m_result.reason = QStringLiteral("the relative tolerance is met");
        return m_result;
    }
    MinimizeResult stopped(const QString& reason) {
        m_result.reason = reason;
        return m_result;
    }
    MinimizeResult failure(const QString& reason) {
        m_result.failed = true;
        m_result.reason = reason;
        // best is empty only when the start could not be evaluated; the caller then still gets a
        // point of the right size inside the bounds.
        if (m_result.best.empty()) m_result.best = clipped(m_settings.start);
        return m_result;
    }

    const MinimizeSettings& m_settings;
    const Objective& m_objective;
    MinimizeResult m_result;
    Stop m_stop = Stop::None;
    nlopt::opt* m_current = nullptr;
    std::map<std::vector<double>, double> m_seen;
    std::vector<double> m_met; // where the caller's condition held
};

} // namespace

MinimizeResult minimize(const MinimizeSettings& settings, const Objective& objective) {
    return Search(settings, objective).run();
}
