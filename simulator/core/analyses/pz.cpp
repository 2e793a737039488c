// The pole-zero analysis: searches the complex frequency plane for the zeros of the circuit
// determinant loaded at s (the poles), or of the determinant whose output column carries the
// input drive (the zeros). The search runs along the real axis, turns complex near a magnitude
// minimum, and divides every root found out of the determinant before it looks for the next.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "simulator/core/analyses/pz.h"
#include "simulator/core/newton.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

// Finds poles and zeros by evaluating the circuit determinant at trial points in the complex
// plane. pz_analysis rejects degenerate ports, solves the operating point, and then, for poles and
// zeros separately, builds a matrix with pz_setup and runs a new PzSearch on it. The search loops
// through choose_strategy, evaluate and run_trial, and feeds the result to confirm_root or
// window_update. Its state is a list of trials sorted by real part and a window of three of them
// that steers the next guess. The roots are copied into the job, and pz_output writes them as one
// complex vector.
enum PzParamId : int {
    pz_node_i = 1,
    pz_node_g = 2,
    pz_node_j = 3,
    pz_node_k = 4,
    pz_vol = 5,
    pz_cur = 6,
    pz_pol = 7,
    pz_zer = 8,
    pz_both = 9,
};

ParamEntry pz_params[] = {
    {"nodei", pz_node_i, param_node | param_io, ""}, {"nodeg", pz_node_g, param_node | param_io, ""},
    {"nodej", pz_node_j, param_node | param_io, ""}, {"nodek", pz_node_k, param_node | param_io, ""},
    {"vol", pz_vol, param_flag | param_io, ""},      {"cur", pz_cur, param_flag | param_io, ""},
    {"pol", pz_pol, param_flag | param_io, ""},      {"zer", pz_zer, param_flag | param_io, ""},
    {"pz", pz_both, param_flag | param_io, ""},
};

enum PzInput : int { input_voltage = 1, input_current = 2 };
// The values are bits, so that 3 asks for both searches.
enum PzFind : int { find_poles = 1, find_zeros = 2 };

struct PzJob : JobHeader {
    int node_i = 0, node_g = 0, node_j = 0, node_k = 0;
    int input_kind = 0; // PzInput
    int find = 0;       // bits of PzFind
    int swap_sign = 1;
    int balance_column = 0;
    int solution_column = 0;
    // Copies of the search's trials, one per distinct root; the multiplicity is kept inside each
    // entry.
    std::vector<PzTrial> poles, zeros; // the roots in ascending order
    int pole_count = 0;                // with conjugates and multiplicities
    int zero_count = 0;
    // These point into elements of the current matrix, the real part at [0] and the imaginary part
    // at [1]. pz_setup replaces them along with the matrix; null means that this side of the drive
    // is ground or that there is no drive column.
    double* drive_pos = nullptr;
    double* drive_neg = nullptr;
};

int pz_set_param(CircuitRecord*, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<PzJob*>(job_header);
    switch (id) {
    case pz_node_i:
    case pz_node_g:
    case pz_node_j:
    case pz_node_k: {
        // Indexed by the distance from pz_node_i, so the four node ids must stay consecutive and
        // in this order. A null node is stored as 0, ground.
        int* nodes[] = {&job->node_i, &job->node_g, &job->node_j, &job->node_k};
        *nodes[id - pz_node_i] = value->node ? value->node->number : 0;
        return err_none;
    }
    case pz_vol:
    case pz_cur:
        // A flag given as 0 leaves the earlier choice as it was.
        if (value->integer) job->input_kind = id == pz_vol ? input_voltage : input_current;
        return err_none;
    case pz_pol:
    case pz_zer:
    case pz_both:
        // Maps the consecutive ids to bits: pol gives 1, zer gives 2 and pz gives 9 - 7 + 1 = 3,
        // both bits.
        if (value->integer) job->find = id - pz_pol + 1;
        return err_none;
    default:
        return err_bad_param;
    }
}

int pz_ask_param(CircuitRecord* circuit, JobHeader* job_header, int id, ParamValue* value) {
    auto* job = static_cast<PzJob*>(job_header);
    switch (id) {
    case pz_node_i:
    case pz_node_g:
    case pz_node_j:
    case pz_node_k: {
        const int nodes[] = {job->node_i, job->node_g, job->node_j, job->node_k};
        value->node = node_by_number(circuit, nodes[id - pz_node_i]);
        return err_none;
    }
    case pz_vol:
    case pz_cur:
        value->integer = job->input_kind == (id == pz_vol ? input_voltage : input_current);
        return err_none;
    case pz_pol:
    case pz_zer:
    case pz_both:
        // An exact comparison, not a bit test: with both searches chosen, pz answers 1 while pol
        // and zer answer 0.
        value->integer = job->find == id - pz_pol + 1;
        return err_none;
    default:
        return err_bad_param;
    }
}

// Complex mantissa * 2^exponent, the larger part's magnitude in [0.5, 1).
struct ScaledComplex {
    double re = 0.0, im = 0.0;
    int e = 0;
};

// Scales both parts by the same power of two. For 12 + 3j, frexp gives exponent 4, so the result
// is 0.75 + 0.1875j with 4 added to e. Zero gets exponent 0, and infinity or NaN passes through
// unscaled because frexp gives no usable exponent for it.
ScaledComplex normalised(double re, double im, int e) {
    const double larger = std::max(std::fabs(re), std::fabs(im));
    if (larger == 0.0 || !std::isfinite(larger)) return {re, im, larger == 0.0 ? 0 : e};
    int k = 0;
    std::frexp(larger, &k);
    return {std::ldexp(re, -k), std::ldexp(im, -k), e + k};
}

// Multiplying mantissas and adding exponents keeps a long product of factors within range where
// plain doubles could overflow or underflow.
ScaledComplex product(const ScaledComplex& a, const ScaledComplex& b) {
    return normalised(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re, a.e + b.e);
}

// The Sum of two real mantissa-exponent numbers: 0 beyond 50 places of difference.
void scaled_sum(double x, int xe, double y, int ye, double* a, int* ae) {
    // Puts the larger exponent first so that the shift below is never negative.
    if (xe < ye) {
        std::swap(x, y);
        std::swap(xe, ye);
    }
    const int shift = xe - ye;
    // Aligns the smaller number to the larger exponent: 0.5 * 2^3 plus 0.5 * 2^1 shifts the second
    // to 0.125 and gives 0.625 * 2^3, which is 5.
    const double aligned = shift > 50 ? 0.0 : std::ldexp(y, -shift);
    const double total = x + aligned;
    if (total == 0.0) {
        *a = 0.0;
        *ae = 0;
        return;
    }
    int k = 0;
    *a = std::frexp(total, &k);
    *ae = xe + k;
}

// Zero has a sign of its own, so in choose_strategy a value of exactly 0 beside a nonzero one
// counts as a sign change.
int sign_of(double x) {
    return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0);
}

bool is_complex(const PzTrial* t) {
    return t->point.imag != 0.0;
}

// The root search over the loaded determinant of one pole-zero job.
class PzSearch {
public:
    PzSearch(CircuitRecord* circuit, PzJob* job) : circuit_(circuit), job_(job) {}

    int find_roots(int* count, std::vector<PzTrial>* roots);

private:
    // store_ owns the trials and the list links them by plain pointers, so a trial taken out of
    // the list stays valid until the search ends. Serials start at 1, which makes serial_counter_
    // - 1 the number of trials made.
    PzTrial* make_trial() {
        store_.push_back(std::make_unique<PzTrial>());
        PzTrial* t = store_.back().get();
        t->serial = serial_counter_++;
        return t;
    }

    // Roots and minima stay in the list but are passed over when the window looks for neighbours.
    static bool skipped(const PzTrial* t) { return t->flags & (pz_is_root | pz_is_minimum); }
    static PzTrial* seek_prev(PzTrial* t) {
        if (!t) return nullptr;
        for (t = t->prev; t && skipped(t); t = t->prev) {
        }
        return t;
    }
    static PzTrial* seek_next(PzTrial* t) {
        if (!t) return nullptr;
        for (t = t->next; t && skipped(t); t = t->next) {
        }
        return t;
    }

    // The anchor moves to a neighbour, the right one if there is one. The trial's own links are
    // cleared, so a loop over the list must read next before it calls this.
    void unlink(PzTrial* t) {
        if (t == anchor_) anchor_ = t->next ? t->next : t->prev;
        if (t->prev) t->prev->next = t->next;
        if (t->next) t->next->prev = t->prev;
        if (head_ == t) head_ = t->next;
        t->next = t->prev = nullptr;
    }

    // A null predecessor puts the trial at the head. The caller picks the predecessor so that the
    // list stays sorted by real part, then by imaginary part.
    void insert_after(PzTrial* t, PzTrial* predecessor) {
        if (!head_) anchor_ = t;
        if (predecessor) {
            t->next = predecessor->next;
            t->prev = predecessor;
            if (predecessor->next) predecessor->next->prev = t;
            predecessor->next = t;
        } else {
            t->next = head_;
            t->prev = nullptr;
            if (head_) head_->prev = t;
            head_ = t;
        }
    }

    void window_reset();
    int choose_strategy();
    bool window_step(int strategy);
    int evaluate(int strategy, PzTrial** out);
    bool move_point(PzTrial* t, double abstol, double reltol);
    int run_trial(PzTrial* t, PzTrial** result, bool* root);
    int load_and_factor(PzTrial* t, const ScaledComplex& deflation, bool* singular);
    void confirm_root(PzTrial* t);
    void window_update(PzTrial* t);

    CircuitRecord* circuit_;
    PzJob* job_;
    std::vector<std::unique_ptr<PzTrial>> store_; // every trial of this search
    PzTrial* head_ = nullptr;
    PzTrial* anchor_ = nullptr;
    // On the real axis these are the left, middle and right trial, and empty places are null. Off
    // the axis they are the latest trials instead, the newest first.
    PzTrial* window_[3] = {};
    // Counts a complex root twice, for its conjugate, and a repeated root once more each time it
    // is found again.
    int root_count_ = 0;
    int root_limit_ = 0;
    int iteration_count_ = 0;
    int serial_counter_ = 1;
    double guess_param_ = 0.0;
    // High starts below low to mark that no guess has been made yet; evaluate tests for this and
    // begins at 0.
    double high_guess_ = -1.0;
    double low_guess_ = 1.0;
    int last_move_ = 0;
    int repeat_moves_ = 0;
    // Its trap field says what the window encloses: 0 nothing, 1 a sign change between left and
    // middle, 2 one between middle and right, 3 a minimum of the magnitude.
    PzStepState steps_;
};

// Rebuilds the window from the first usable trial once a root is confirmed, since dividing that
// root out has changed the values the old window was based on.
void PzSearch::window_reset() {
    steps_.trap = 0;
    repeat_moves_ = 0;
    PzTrial* first = head_;
    while (first && skipped(first))
        first = first->next;
    window_[1] = first;
    window_[0] = seek_prev(first);
    window_[2] = seek_next(first);
    guess_param_ = first ? 1.0 : 0.0;
}

// Returns a code that window_step or evaluate carries out: 2 and 3 slide the window left or right,
// 4 and 5 widen it, 6 fills an empty place, 8 and 9 split the left or right interval, 10 to 12
// take a computed step, and 13 and 14 leave the real axis. Code 7, a fresh guess, is set by
// find_roots when the list has no trial to offer.
int PzSearch::choose_strategy() {
    const int old_trap = steps_.trap;
    int trap = 0;
    int strategy = 0;
    PzTrial** w = window_;
    if (w[1] && (w[1]->flags & pz_is_minimum)) {
        strategy = 13;
    } else if (w[0] && is_complex(w[0])) {
        strategy = w[1] && w[2] ? 10 : 14;
    } else if (!w[0] || !w[1] || !w[2]) {
        strategy = 6;
    } else {
        const double f0 = w[0]->deflated.real, f1 = w[1]->deflated.real, f2 = w[2]->deflated.real;
        // The left interval is tested first, so it wins when the sign changes in both.
        if (sign_of(f0) != sign_of(f1)) {
            strategy = 12;
            trap = 1;
        } else if (sign_of(f1) != sign_of(f2)) {
            strategy = 12;
            trap = 2;
        } else {
            double a = 0.0, b = 0.0;
            int ae = 0, be = 0;
            // a and b are the rises from left to middle and from middle to right, kept as mantissa
            // and exponent because the values may be beyond the range of a double.
            scaled_sum(f1, w[1]->deflated_exp, -f0, w[0]->deflated_exp, &a, &ae);
            scaled_sum(f2, w[2]->deflated_exp, -f1, w[1]->deflated_exp, &b, &be);
            const double k1 = w[1]->point.real - w[0]->point.real;
            const double k2 = w[2]->point.real - w[1]->point.real;
            if (old_trap != 0) {
                trap = 3;
                // The minimum trap is kept even if the middle no longer lies below both sides. If
                // both rises then have the same sign, the interval with the larger change is
                // split: 8 for the left, 9 for the right.
                if (sign_of(a) != sign_of(b))
                    strategy = 11;
                else
                    strategy = ae > be || (ae == be && std::fabs(b) < std::fabs(a)) ? 8 : 9;
            } else if (ae + 10 < w[0]->deflated_exp && ae + 10 < w[1]->deflated_exp &&
                       be + 10 < w[1]->deflated_exp && be + 10 < w[2]->deflated_exp) {
                // Both rises are roughly a thousandth of the values or less, too flat to show a
                // direction, so the window is widened on its narrower side. With widths 1 and 3 it
                // grows to the left.
                strategy = k1 <= k2 ? 4 : 5;
            } else if (sign_of(a) != -sign_of(b)) {
                // The values run one way across the window, so it slides towards the smaller
                // magnitude. Values 1, 2, 3 give a = 1 with the sign of the middle value, hence 2,
                // to the left. A rise of zero widens that side instead.
                if (a == 0.0)
                    strategy = 4;
                else if (b == 0.0)
                    strategy = 5;
                else
                    strategy = sign_of(a) == sign_of(f1) ? 2 : 3;
            } else if (sign_of(a) == -sign_of(f1)) {
                // The magnitude falls and then rises, as in 3, 1, 2 where a = -2 and b = 1, so the
                // middle is a minimum. The opposite shape, a maximum, is left by widening the
                // window.
                strategy = 11;
                trap = 3;
            } else {
                strategy = k1 <= k2 ? 4 : 5;
            }
        }
    }
    // The same move has repeated within one trap, so one end of the window keeps moving while the
    // other stands still. Moves 4 and 9 shift the left end, so the right interval is split; moves
    // 5 and 7 shift the right end, so the left one is.
    if (repeat_moves_ >= 3 && trap == old_trap) {
        if (last_move_ == 4 || last_move_ == 9) {
            strategy = 9;
            repeat_moves_ = 0;
        } else if (last_move_ == 5 || last_move_ == 7) {
            strategy = 8;
            repeat_moves_ = 0;
        }
    }
    steps_.trap = trap;
    return strategy;
}

// Moves the window over trials already evaluated, at no cost in matrix work. False means that the
// list ran out; the sign left in guess_param_ then tells evaluate on which side to guess.
bool PzSearch::window_step(int strategy) {
    PzTrial** w = window_;
    switch (strategy) {
    case 2:
        guess_param_ = -1.0;
        w[2] = w[1];
        w[1] = w[0];
        w[0] = seek_prev(w[1]);
        break;
    case 3:
        guess_param_ = 1.0;
        w[0] = w[1];
        w[1] = w[2];
        w[2] = seek_next(w[1]);
        break;
    case 4:
        guess_param_ = -1.0;
        w[0] = seek_prev(w[0]);
        break;
    case 5:
        guess_param_ = 1.0;
        w[2] = seek_next(w[2]);
        break;
    default:
        // Fills one empty place per call: the middle from the anchor, then the right, then the
        // left.
        if (!w[1]) {
            guess_param_ = 0.0;
            w[1] = anchor_ && !skipped(anchor_) ? anchor_ : seek_next(anchor_);
        } else if (!w[2]) {
            guess_param_ = 1.0;
            w[2] = seek_next(w[1]);
        } else if (!w[0]) {
            guess_param_ = -1.0;
            w[0] = seek_prev(w[1]);
        }
        break;
    }
    return w[0] && w[1] && w[2];
}

// Only chooses where to look: it sets the point of a new trial, and run_trial takes the
// determinant there.
int PzSearch::evaluate(int strategy, PzTrial** out) {
    PzTrial* t = make_trial();
    *out = t;
    PzTrial** w = window_;
    switch (strategy) {
    case 7: {
        double guess;
        // Guesses move outwards by tens. The first is 0, then upwards 1, 10, 100 and downwards -1,
        // -10, -100, each side going on from its own furthest guess.
        if (high_guess_ < low_guess_)
            guess = 0.0;
        else if (guess_param_ > 0.0)
            guess = high_guess_ > 0.0 ? 10.0 * high_guess_ : 1.0;
        else
            guess = low_guess_ < 0.0 ? 10.0 * low_guess_ : -1.0;
        guess_param_ = guess;
        if (guess > high_guess_) high_guess_ = guess;
        if (guess < low_guess_) low_guess_ = guess;
        t->point = {guess, w[1] ? w[1]->point.imag : 0.0};
        return err_none;
    }
    case 8:
        // A third of the way from the middle to the left end: with the left at 0 and the middle at
        // 3 the new point is 2.
        t->point = {(2.0 * w[1]->point.real + w[0]->point.real) / 3.0, 0.0};
        return err_none;
    case 9:
        t->point = {(2.0 * w[1]->point.real + w[2]->point.real) / 3.0, 0.0};
        return err_none;
    case 10:
        return pz_muller_step(w, t);
    case 11:
    case 12: {
        if (int error = pz_real_step(w, t, steps_)) return error;
        const double x0 = w[0]->point.real, x1 = w[1]->point.real, x2 = w[2]->point.real;
        double& x = t->point.real;
        // A computed step that leaves the interval with the sign change would lose the enclosed
        // root, so the midpoint of that interval replaces it.
        if (steps_.trap == 1) {
            if (x < x0 || x > x1) x = (x0 + x1) / 2.0;
        } else if (steps_.trap == 2) {
            if (x < x1 || x > x2) x = (x1 + x2) / 2.0;
        } else if (steps_.trap == 3) {
            // Around a minimum the step must also miss the middle, which is already evaluated. If
            // the midpoint falls on the middle too, half of one interval is taken: for 0, 2, 4
            // that is 1 after a move of the right end, and otherwise 3.
            if (x <= x0 || x >= x2 || (x == x1 && t->point.imag == w[1]->point.imag)) {
                x = (x0 + x2) / 2.0;
                if (x == x1)
                    x = last_move_ == 5 || last_move_ == 7 ? (x0 + x1) / 2.0 : (x1 + x2) / 2.0;
            }
        }
        return err_none;
    }
    case 13: {
        // The height above the minimum comes from the radical saved by the real steps when it is
        // large enough, for instance 0.5 with exponent 4 gives 8. It is cleared after use, so that
        // a later minimum does not start from it.
        double imag = 10000.0;
        if (steps_.saved_radical != 0.0 && steps_.saved_radical_exp >= -9)
            imag = std::ldexp(steps_.saved_radical, steps_.saved_radical_exp);
        t->point = {w[1]->point.real, imag};
        steps_.saved_radical = 0.0;
        steps_.saved_radical_exp = 0;
        return err_none;
    }
    case 14:
        // Called twice to fill the complex window. At first w[2] still holds the minimum and the
        // height is 1e12; after the shift w[2] is empty and it is 1e8. Then three points are there
        // for the Muller step.
        t->point = {w[0]->point.real, w[2] ? 1e12 : 1e8};
        return err_none;
    default:
        error_text = "Step type unkown";
        return err_internal;
    }
}

// Finds a substitute for a trial that fell on a known point, working from the middle of the
// window. On false the trial's point is unchanged.
bool PzSearch::move_point(PzTrial* t, double abstol, double reltol) {
    PzTrial* q = window_[1];
    if (!q) return false;
    const int trap = steps_.trap;
    const double x = q->point.real;
    const double nudge = (q->flags & pz_is_root) ? 1e-6 * x + 1e-5 : 0.0;
    double l = x;
    // With the root known to lie right of the middle there is no left candidate, and for trap 1
    // there is no right one. A candidate lies halfway to the list neighbour; where there is none
    // it lies 5 * (|start| + 1) away, so from 0 it is at -5 or 5.
    if (trap != 2) {
        const double start = x - nudge;
        l = (start + (q->prev ? q->prev->point.real : start - 10.0 * (std::fabs(start) + 1.0))) /
            2.0;
    }
    double r = x;
    if (trap != 1) {
        const double start = x + nudge;
        r = (start + (q->next ? q->next->point.real : start + 10.0 * (std::fabs(start) + 1.0))) /
            2.0;
    }
    auto near = [&](double value, const PzTrial* other) {
        if (!other) return false;
        const double o = other->point.real;
        return std::fabs(value - o) / (std::fabs(o) + abstol / reltol) < reltol;
    };
    // A candidate that would again coincide with a neighbour is no gain, so the move is given up.
    if (near(l, q->prev) || near(r, q->next)) return false;
    // Takes the side with the wider gap.
    t->point.real = trap != 2 && r - x < x - l ? l : r;
    return true;
}

// Loads the matrix at the trial's point and takes its determinant, divided by the deflation.
int PzSearch::load_and_factor(PzTrial* t, const ScaledComplex& deflation, bool* singular) {
    *singular = false;
    CircuitRecord* circuit = circuit_;
    SparseMatrix* matrix = circuit->matrix;
    circuit->iteration_state |= state_reorder_pz;
    ComplexValue s = t->point;
    // One more than the matrix size, because the vectors also have an entry for ground at index 0.
    const size_t count = static_cast<size_t>(sparse_size(matrix)) + 1;
    std::fill_n(circuit->rhs.begin(), std::min(count, circuit->rhs.size()), 0.0);
    std::fill_n(circuit->irhs.begin(), std::min(count, circuit->irhs.size()), 0.0);
    sparse_clear(matrix);
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        if (!device || !device->pz_load || !circuit->models[type]) continue;
        if (int error = device->pz_load(circuit->models[type], circuit, &s)) return error;
    }
    // The order matters: the columns are combined while the solution column still holds the device
    // values, then it is zeroed, and the drive entries go in last, as zeroing would wipe them. By
    // Cramer's rule, the determinant with the output column replaced by the drive is the numerator
    // of the transfer function.
    if (job_->balance_column && job_->solution_column)
        sparse_add_column(matrix, job_->balance_column, job_->solution_column);
    if (job_->solution_column) sparse_zero_column(matrix, job_->solution_column);
    if (job_->drive_pos) {
        job_->drive_pos[0] = 1.0;
        job_->drive_pos[1] = 0.0;
    }
    if (job_->drive_neg) {
        job_->drive_neg[0] = -1.0;
        job_->drive_neg[1] = 0.0;
    }
    job_->swap_sign = 1;
    sparse_set_complex(matrix);
    int error = sparse_order_and_factor(matrix, 0.0, 1e-30);
    circuit->iteration_state &= ~state_reorder_pz;
    double mantissa[2] = {0.0, 0.0};
    int exponent = 0;
    if (!error) error = sparse_complex_det_product(matrix, mantissa, &exponent);
    // A singular matrix or a zero determinant is not a failure here but an exact root, so it is
    // reported through the flag and the trial's values are left for run_trial to set.
    if (error == err_singular || (!error && mantissa[0] == 0.0 && mantissa[1] == 0.0)) {
        *singular = true;
        return err_none;
    }
    if (error) return error;
    t->value = {mantissa[0] * job_->swap_sign, mantissa[1] * job_->swap_sign};
    t->value_exp = exponent;
    // Complex division by way of the conjugate, with the exponents subtracted. 0.75 * 2^4 over 0.5
    // * 2^2 gives 1.5 * 2^2, normalised to 0.75 * 2^3, which is 12 / 2 = 6. The divisor is nonzero
    // because run_trial takes out trials that coincide with a root.
    const double norm = deflation.re * deflation.re + deflation.im * deflation.im;
    const double re = (t->value.real * deflation.re + t->value.imag * deflation.im) / norm;
    const double im = (t->value.imag * deflation.re - t->value.real * deflation.im) / norm;
    const ScaledComplex d = normalised(re, im, t->value_exp - deflation.e);
    t->deflated = {d.re, d.im};
    t->deflated_exp = d.e;
    return err_none;
}

// Evaluates the trial or decides what it means that it landed on an earlier one. The result may be
// that earlier trial, in which case the new one does not enter the list.
int PzSearch::run_trial(PzTrial* t, PzTrial** result, bool* root) {
    *root = false;
    *result = t;
    // The roots of a real circuit come in conjugate pairs, so the search keeps to the upper half
    // plane and pz_output adds the mirror images.
    if (t->point.imag < 0.0) t->point.imag = -t->point.imag;
    bool moved = false;
    for (;;) {
        ScaledComplex deflation{1.0, 0.0, 0};
        PzTrial* predecessor = nullptr;
        PzTrial* match = nullptr;
        double match_abstol = 0.0, match_reltol = 0.0;
        // One pass finds a coinciding trial, the place in the sorted list and the product of the
        // distances to the known roots.
        for (PzTrial* p = head_; p; p = p->next) {
            const bool p_root = p->flags & pz_is_root;
            // Roots match more loosely than other trials. The quotient abstol / reltol is 10 for a
            // root, so one at -1000 matches within 1010 * 1e-6, about 0.001, and one at 0 within
            // 1e-5.
            const double reltol = p_root ? 1e-6 : 1e-12;
            const double abstol = p_root ? 1e-5 : 1e-20;
            const double dr = p->point.real - t->point.real;
            const double di = p->point.imag - t->point.imag;
            if (di == 0.0 &&
                std::fabs(dr) / (std::fabs(p->point.real) + abstol / reltol) < reltol) {
                match = p;
                match_abstol = abstol;
                match_reltol = reltol;
                break;
            }
            if (p->point.real < t->point.real ||
                (p->point.real == t->point.real && p->point.imag < t->point.imag))
                predecessor = p;
            if (steps_.trap == 0) p->retries = 0;
            if (p_root) {
                ScaledComplex d = normalised(dr, di, 0);
                // For a trial on the real axis the squared distance covers a complex root and its
                // conjugate together: a root at -1 + 2j seen from 0 contributes 1 + 4 = 5.
                // Squaring the mantissas doubles the exponent.
                if (di != 0.0) d = normalised(d.re * d.re + d.im * d.im, 0.0, 2 * d.e);
                // A repeated root is divided out once for each time it was found.
                for (int i = 0; i < p->multiplicity; i++)
                    deflation = product(deflation, d);
            }
        }
        if (!match) {
            bool singular = false;
            if (int error = load_and_factor(t, deflation, &singular)) return error;
            if (singular) {
                t->value = t->deflated = {0.0, 0.0};
                t->value_exp = t->deflated_exp = 0;
                *root = true;
            }
            insert_after(t, predecessor);
            return err_none;
        }
        // A trial is moved at most once, so this loop ends by its second pass. After three such
        // moves the earlier trial is no longer avoided, and landing on it again is taken as
        // convergence.
        if (!moved && match->retries <= 2 && move_point(t, match_abstol, match_reltol)) {
            match->retries++;
            moved = true;
            continue;
        }
        match->retries = 0;
        const bool match_root = match->flags & pz_is_root;
        // Settling inside a minimum trap with a usable radical saved points to a complex pair, not
        // a real root. The earlier trial is marked, and find_roots starts from it off the axis.
        if (!match_root && steps_.trap == 3 && steps_.saved_radical != 0.0 &&
            steps_.saved_radical_exp >= -9) {
            match->flags |= pz_is_minimum;
            *result = match;
            return err_none;
        }
        if (match_root) {
            // Converging on a known root means that it is repeated. The raised multiplicity tells
            // confirm_root that the root is already marked, and the search divides it out once
            // more.
            match->multiplicity++;
            match->flags |= pz_is_repeat;
            *result = match;
            *root = true;
            return err_none;
        }
        // The steps have closed in on an ordinary trial, so the new one is accepted as a root with
        // its value set to zero.
        t->value = t->deflated = {0.0, 0.0};
        t->value_exp = t->deflated_exp = 0;
        *root = true;
        insert_after(t, predecessor);
        return err_none;
    }
}

// Counts the root and divides it out of the values kept in the other trials, which can then be
// used again without another matrix solve.
void PzSearch::confirm_root(PzTrial* t) {
    root_count_ += is_complex(t) ? 2 : 1;
    if (t->multiplicity == 0) {
        t->flags |= pz_is_root;
        t->multiplicity = 1;
    }
    for (PzTrial* p = head_; p;) {
        PzTrial* next = p->next;
        if (!(p->flags & pz_is_root)) {
            double e;
            if (is_complex(t)) {
                const double dr = t->point.real - p->point.real;
                const double di = t->point.imag - p->point.imag;
                e = dr * dr + di * di;
            } else {
                // The difference is root minus trial, the same sign that run_trial uses for its
                // factors, so stored and new values stay comparable.
                e = t->point.real - p->point.real;
            }
            // A trial exactly on the root is not divided; the test below unlinks it.
            if (e != 0.0) {
                const ScaledComplex divisor = normalised(e, 0.0, 0);
                const ScaledComplex d =
                    normalised(p->deflated.real / divisor.re, p->deflated.imag / divisor.re,
                               p->deflated_exp - divisor.e);
                p->deflated = {d.re, d.im};
                p->deflated_exp = d.e;
            }
            // Complex trials go, so the search begins again on the real axis. So do trials close
            // to the root, where the division leaves few good digits: for a real root at 0 that
            // means within 200 * 0.005 = 1. The rest lose their minimum mark, because the function
            // has changed shape.
            if (is_complex(p) || std::fabs(e) / (std::fabs(t->point.real) + 200.0) < 0.005)
                unlink(p);
            else
                p->flags &= ~pz_is_minimum;
        }
        p = next;
    }
}

void PzSearch::window_update(PzTrial* t) {
    PzTrial** w = window_;
    int move = 0;
    // Compares magnitudes by exponent first and by mantissa when these are equal. Without a trap
    // the new trial counts as better regardless of its value, so it becomes the middle.
    auto better = [&](const PzTrial* middle) {
        return steps_.trap == 0 || t->deflated_exp < middle->deflated_exp ||
               (t->deflated_exp == middle->deflated_exp &&
                std::fabs(t->deflated.real) < std::fabs(middle->deflated.real));
    };
    if (is_complex(t)) {
        w[2] = w[1];
        w[1] = w[0];
        w[0] = t;
    } else if (!w[1]) {
        w[1] = t;
    } else if (!w[2] && t->point.real > w[1]->point.real) {
        w[2] = t;
    } else if (!w[0]) {
        w[0] = t;
    } else if (t->flags & pz_is_minimum) {
        w[1] = t;
    } else {
        // Places the trial by its real part and notes which end gave way: 6 and 8 slide the window
        // left and right, 4 and 9 bring the left end in, 5 and 7 the right end.
        const double x = t->point.real;
        if (x < w[0]->point.real) {
            w[2] = w[1];
            w[1] = w[0];
            w[0] = t;
            move = 6;
        } else if (x < w[1]->point.real) {
            if (better(w[1])) {
                w[2] = w[1];
                w[1] = t;
                move = 5;
            } else {
                w[0] = t;
                move = 4;
            }
        } else if (!w[2] || x >= w[2]->point.real) {
            w[0] = w[1];
            w[1] = w[2];
            w[2] = t;
            move = 8;
        } else if (better(w[1])) {
            w[0] = w[1];
            w[1] = t;
            move = 9;
        } else {
            w[2] = t;
            move = 7;
        }
    }
    // Repeats are counted inside a trap only; choose_strategy uses the count to break a one-sided
    // approach.
    if (steps_.trap != 0 && move == last_move_)
        repeat_moves_++;
    else
        repeat_moves_ = 0;
    last_move_ = move;
}

int PzSearch::find_roots(int* count, std::vector<PzTrial>* roots) {
    // The size of the matrix serves as the upper limit for the number of roots.
    root_limit_ = sparse_size(circuit_->matrix);
    circuit_->iteration_state |= state_reorder_pz;
    window_reset();
    int result = err_none;
    for (;;) {
        int strategy = choose_strategy();
        // Goes on rearranging known trials until a strategy needs a new determinant. When the list
        // runs out, 7 asks for a fresh guess.
        while (strategy < 7 && steps_.trap == 0) {
            if (!window_step(strategy)) {
                strategy = 7;
                break;
            }
            strategy = choose_strategy();
        }
        iteration_count_++;
        PzTrial* t = nullptr;
        if (int error = evaluate(strategy, &t)) return error;
        bool root = false;
        if (int error = run_trial(t, &t, &root)) return error;
        if (root) {
            confirm_root(t);
            // Starting again at 0 makes the limit of 200 trials apply to each root rather than to
            // the whole search.
            iteration_count_ = 0;
            window_reset();
        } else if (t->flags & pz_is_minimum) {
            // Leaving the minimum alone in the window makes choose_strategy pick 13, the step off
            // the real axis.
            window_[0] = window_[2] = nullptr;
            window_[1] = t;
        } else {
            window_update(t);
        }
        if (sim_front_end->pause_test && sim_front_end->pause_test()) {
            char message[96];
            std::snprintf(message, sizeof message,
                          "Pole-Zero analysis interrupted; %d trials, %d roots\n", serial_counter_,
                          root_count_);
            sim_front_end->error_report(severity_warning, message, nullptr);
            result = err_pause;
            break;
        }
        // The untrapped window has grown past 1e22, so nothing more is expected on the axis.
        // Written as a negated comparison, the test also ends the search when a width is NaN.
        const bool wide = window_[0] && window_[2] && steps_.trap == 0 &&
                          !(window_[2]->point.real - window_[0]->point.real < 1e22);
        if (!(high_guess_ - low_guess_ < 1e40 && root_count_ < root_limit_ &&
              iteration_count_ < 200 && high_guess_ - low_guess_ < 1e35 && !wide))
            break;
    }
    roots->clear();
    // If every trial was a root, the determinant is zero wherever it is looked at, as when two
    // trials give two roots, and the error below is returned. With at least one ordinary trial the
    // roots are real results.
    if (root_count_ < serial_counter_ - 1) {
        for (PzTrial* p = head_; p; p = p->next)
            if (p->flags & pz_is_root) roots->push_back(*p);
        // The copies must not keep links to trials that store_ destroys together with the search.
        for (PzTrial& root : *roots)
            root.next = root.prev = nullptr;
        *count = root_count_;
        // Reaching the limit just warns; the roots found until then are still returned.
        if (iteration_count_ >= 200) {
            const std::string message = "Pole-zero iteration limit reached; giving up after " +
                                        std::to_string(serial_counter_) + " trials";
            sim_front_end->error_report(severity_warning, message.c_str(), nullptr);
        }
        return result;
    }
    *count = 0;
    error_text = "The input signal is shorted on the way to the output";
    return err_shorted;
}

// A new complex matrix with the devices' pole-zero elements and the drive columns.
int pz_setup(CircuitRecord* circuit, PzJob* job, int kind) {
    // The iteration vectors belong to the old matrix. They are freed here and made again at the
    // end, when the setups have fixed the new size.
    iteration_vectors_free(circuit);
    circuit->iteration_state |= state_vectors_missing;
    int error = err_none;
    circuit->matrix = sparse_create(0, 1, &error);
    if (error) return error;
    // The setups number their states through this counter again, so it has to start from 0.
    circuit->num_states = 0;
    for (int type = 0; type < device_type_count; type++) {
        DeviceTable* device = device_array[type];
        if (!device || !circuit->models[type]) continue;
        // A device without a pole-zero setup still needs its elements in the new matrix: the
        // old one is gone, and later analyses load it again.
        auto setup = device->pz_setup ? device->pz_setup : device->setup;
        if (!setup) continue;
        if (int setup_error =
                setup(circuit->matrix, circuit->models[type], circuit, &circuit->num_states))
            return setup_error;
    }
    // Zeros use the column of the output pair. Poles with a voltage input use the column of the
    // input pair itself, and poles with a current input have neither column nor drive, so the
    // plain determinant is searched.
    int p = job->node_i, n = job->node_g;
    int out_pos = 0, out_neg = 0;
    if (kind == find_zeros) {
        out_pos = job->node_j;
        out_neg = job->node_k;
    } else if (job->input_kind == input_voltage) {
        out_pos = job->node_i;
        out_neg = job->node_g;
    } else {
        p = n = 0;
    }
    if (out_pos != 0) {
        job->solution_column = out_pos;
        job->balance_column = out_neg;
    } else {
        // With the positive output node at ground the output is minus the voltage of the other
        // node, so that column is used and the drive is swapped to make up for the sign.
        job->solution_column = out_neg;
        job->balance_column = 0;
        std::swap(p, n);
    }
    const int column = job->solution_column;
    job->drive_pos =
        p != 0 && column != 0 ? sparse_element_address(circuit->matrix, p, column) : nullptr;
    job->drive_neg =
        n != 0 && column != 0 ? sparse_element_address(circuit->matrix, n, column) : nullptr;
    job->swap_sign = 1;
    return iteration_vectors_create(circuit);
}

int operating_point_plot(CircuitRecord* circuit, PzJob* job) {
    int count = 0;
    std::vector<Uid> names;
    std::vector<int> types;
    if (int error = node_name_list(circuit, &count, &names, &types)) return error;
    void* plot = nullptr;
    if (int error =
            sim_front_end->begin_plot(circuit, job, "Distortion Operating Point", nullptr, 0, 0,
                                      count, names.data(), param_real, types.data(), &plot))
        return error;
    output_data_point(plot, circuit, 0.0);
    sim_front_end->end_plot(plot);
    return err_none;
}

void roots_append(const std::vector<PzTrial>& roots, std::vector<ComplexValue>& values) {
    for (const PzTrial& root : roots)
        for (int i = 0; i < root.multiplicity; i++) {
            // Repeats a root by its multiplicity, each time with its conjugate: a single root at
            // -1 + 2j adds two values.
            values.push_back(root.point);
            if (root.point.imag != 0.0) values.push_back({root.point.real, -root.point.imag});
        }
}

int pz_output(CircuitRecord* circuit, PzJob* job) {
    std::vector<ComplexValue> values;
    roots_append(job->poles, values);
    const size_t pole_values = values.size();
    roots_append(job->zeros, values);
    std::vector<Uid> names;
    for (size_t i = 0; i < values.size(); i++) {
        const bool pole = i < pole_values;
        // Poles and zeros are each numbered from 1. With two poles, index 2 becomes zero(1).
        const std::string name = std::string(pole ? "pole(" : "zero(") +
                                 std::to_string(pole ? i + 1 : i - pole_values + 1) + ")";
        Uid uid = nullptr;
        if (int error =
                sim_front_end->new_uid(circuit, &uid, nullptr, name.c_str(), uid_other, nullptr))
            return error;
        names.push_back(uid);
    }
    void* plot = nullptr;
    if (int error = sim_front_end->begin_plot(circuit, job, job->name, nullptr, 0, 0,
                                              static_cast<int>(names.size()), names.data(),
                                              param_complex, nullptr, &plot))
        return error;
    ParamValue data{};
    data.type = param_complex | param_vector;
    data.vector.count = static_cast<int>(values.size());
    data.vector.complexes = values.data();
    sim_front_end->append_data(plot, 0.0, &data);
    sim_front_end->end_plot(plot);
    return err_none;
}

int fail(const char* text, int code) {
    error_text = text;
    return code;
}

int pz_analysis(CircuitRecord* circuit, int) {
    auto* job = static_cast<PzJob*>(circuit->cur_job);
    if (!job || !sim_front_end) return err_internal;
    for (const char* name : {"transmission line", "Tranline", "LTRA"}) {
        const int type = device_type_index(name);
        if (type < 0) continue;
        if (circuit->models[type]) return fail("Transmission lines not supported", 107);
        break;
    }
    job->poles.clear();
    job->zeros.clear();
    job->pole_count = job->zero_count = 0;
    if (job->node_i == job->node_g) return fail("Input is shorted", err_shorted);
    if (job->node_j == job->node_k) return fail("Output is shorted", err_shorted);
    // With a voltage input, an output taken across the same two nodes is the input itself or its
    // negative, so there is no transfer function to search.
    if (job->input_kind == input_voltage) {
        if (job->node_i == job->node_j && job->node_g == job->node_k)
            return fail("Transfer function is unity", err_transfer_one);
        if (job->node_i == job->node_k && job->node_g == job->node_j)
            return fail("Transfer function is -1", err_transfer_one);
    }

    const int uic = circuit->mode & mode_uic;
    if (int error = dc_operating_point(circuit, mode_dcop | init_junction | uic,
                                       mode_dcop | init_float | uic, circuit->dc_max_iter))
        return error;
    // Loads the devices once more in small-signal mode at the solution just found, before the
    // searches load them at complex frequencies.
    circuit->mode = mode_dcop | init_small_signal | uic;
    if (int error = circuit_load(circuit)) return error;
    // The plot has to be written now, because pz_setup frees the vectors that hold the operating
    // point.
    if (circuit->flags2 & circuit_keep_op_info)
        if (int error = operating_point_plot(circuit, job)) return error;

    if (job->find & find_poles) {
        // Each kind gets its own matrix and its own search object, since the drive column differs
        // and no trial or guess of the poles may carry over to the zeros.
        if (int error = pz_setup(circuit, job, find_poles)) return error;
        PzSearch search(circuit, job);
        if (int error = search.find_roots(&job->pole_count, &job->poles)) return error;
    }
    if (job->find & find_zeros) {
        if (int error = pz_setup(circuit, job, find_zeros)) return error;
        PzSearch search(circuit, job);
        if (int error = search.find_roots(&job->zero_count, &job->zeros)) return error;
    }
    return pz_output(circuit, job);
}

} // namespace

// record_new creates a PzJob, on which the casts from JobHeader above rely. Rows added to
// pz_params are counted by std::size.
AnalysisRecord pz_analysis_record = {
    "PZ",
    "pole-zero analysis",
    static_cast<int>(std::size(pz_params)),
    pz_params,
    72,
    domain_none,
    1,
    pz_set_param,
    pz_ask_param,
    nullptr,
    pz_analysis,
    record_new<PzJob, JobHeader>,
};
