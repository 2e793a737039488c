// Gap level 1: the parallel-plate gap between two parallel beam electrodes that overlap over
// part of their length. The gap across is the fixed parameter; what moves the capacitance
// C = eps w X / |gap| is the overlap length X along the common axis. The attraction is a
// uniform transverse load over the overlapped stretch of each electrode, turned into nodal
// forces and moments with the cubic Hermite shape functions, plus the axial pull at the ends
// that bound the overlap.
#include <cmath>
#include <cstdio>

#include "simulator/core/integration.h"
#include "simulator/core/param_domain.h"
#include "simulator/devices/mems/gap_common.h"

namespace {

// Couples an electrical port to the translations of two beam electrodes through the overlap length
// X. Setup finds the electrodes, reserves matrix elements and claims 28 state slots for each
// instance; the temperature step then evaluates the formulas and refreshes the geometry. Each load
// reads the last solution, derives X and its bounding ends, stamps the linearised forces, and
// finally stamps the capacitor current with its motional part. The small-signal load computes no
// operating point of its own: it reuses the voltage, overlap and capacitance that the last
// gap1_load left in the instance, so that load must come first.
constexpr int gap1_states = 28;
constexpr int columns = 14; // enode1, enode2, the translations of the four terminals
constexpr int force_rows = 24; // the six force components of the four terminals

// These three ids are read-only results answered in gap1_ask_instance; the gap_ ids come from the
// common gap code and share the same switch, so the two sets must not collide.
enum Gap1Param : int {
    gap1_overlap = 201,
    gap1_t = 202,
    gap1_v = 203,
};

struct Gap1Model : ModelHeader {
    // Absolute permittivity, not the relative one the user gives: gap1_ask_model divides by the
    // vacuum value on the way out.
    double permittivity = 0.0;
    FormulaText relperm_text;
    unsigned given = 0; // bit 0 relperm
};

struct Gap1Instance : InstanceHeader {
    // Holds the voltage, signed gap, widths, lengths, axes and terminal unknowns that the force
    // and charge code below both read.
    GapGeometry geometry;
    double C = 0.0;
    double X = 0.0;
    // Tells at which end of each electrode the overlapped stretch lies: 0 puts it at terminal 1 of
    // electrode 1 and terminal 2 of electrode 2, 1 the other way round.
    int flag = 0;
    // Zero means no overlap; X is then 0 and neither forces nor motional currents are stamped.
    int overlap_case = 0;
    int lo = 0; // the terminals whose axial positions bound X: X = s(hi) - s(lo)
    int hi = 0;
    // Each pointer leads to a real part with the imaginary part in the next double, which
    // gap1_ac_load reaches with index 1.
    std::array<std::array<double*, columns>, 2> elements{}; // the rows of enode1 and enode2
    // The right-hand-side rows that go with the matrix elements in force; both use the index 6 *
    // terminal + component and must be refreshed together.
    std::array<GapRow, force_rows> targets{};
    std::array<std::array<GapRowElements, columns>, force_rows> force{};
};

int terminal_count = 2;
const char* terminal_names[] = {"enode1", "enode2"};

// Built at start-up, so its definition has to stay ahead of instance_param_count and gap1_table,
// which take its size and data pointer. Growing the vector later could leave the table with a
// dangling pointer.
std::vector<ParamEntry> instance_params = gap_instance_params({
    {"electrode1", gap_electrode1, param_instance | param_set, "first beam electrode"},
    {"electrode2", gap_electrode2, param_instance | param_set, "second beam electrode"},
    {"gap", gap_gap, param_real | param_io, "gap", gap_distance},
    {"shift", gap_shift, param_real | param_io, "axial shift of electrode 2", gap_distance},
    {"ovsurface", gap_ovsurface, param_string | param_set, "facing surfaces of electrode 1"},
    {"overlap", gap1_overlap, param_real | param_ask, "overlap length"},
    {"t", gap1_t, param_real | param_ask, "effective facing width"},
    {"cap", gap_cap, param_real | param_ask, "capacitance"},
    {"v", gap1_v, param_real | param_ask, "voltage"},
});
int instance_param_count = static_cast<int>(instance_params.size());

ParamEntry model_params[] = {
    {"gap", gap_model_flag, param_flag | param_set, "gap model"},
    {"relperm", gap_relperm, param_real | param_io, "relative permittivity", domain::relative_permittivity.formulas()},
};
int model_param_count = sizeof(model_params) / sizeof(model_params[0]);

int gap1_set_instance(int id, ParamValue* value, InstanceHeader* header, ParamValue*) {
    auto& gap = *static_cast<Gap1Instance*>(header);
    return gap_common_set(gap.geometry, id, value);
}

int gap1_set_model(int id, ParamValue* value, ModelHeader* header) {
    auto& model = *static_cast<Gap1Model*>(header);
    switch (id) {
    case gap_model_flag:
        return err_none;
    case gap_relperm:
        // The mask 1u is bit 0 of given, the same bit gap1_setup tests before it applies the
        // default.
        gap_relperm_set(model.permittivity, model.relperm_text, model.given, 1u, value);
        return err_none;
    default:
        return err_bad_param;
    }
}

int gap1_ask_model(CircuitRecord*, ModelHeader* header, int id, ParamValue* value) {
    if (id != gap_relperm) return err_bad_param;
    return answer_real(value, static_cast<Gap1Model*>(header)->permittivity / vacuum_permittivity);
}

int gap1_ask_instance(CircuitRecord* circuit, InstanceHeader* header, int id, ParamValue* value,
                      ParamValue* selector) {
    auto& gap = *static_cast<Gap1Instance*>(header);
    switch (id) {
    case gap_gap:
        return answer_real(value, gap.geometry.gap);
    case gap_shift:
        return answer_real(value, gap.geometry.shift);
    case gap_relperm:
        return gap1_ask_model(circuit, gap.model, id, value);
    case gap_cap:
        return answer_real(value, gap.C);
    case gap1_overlap:
        return answer_real(value, gap.X);
    case gap1_t:
        return answer_real(value, gap.geometry.width);
    case gap1_v:
        // The stored voltage keeps its sign because the force derivatives need it; only the
        // reported value is a magnitude, so -5 reads as 5.
        return answer_real(value, std::fabs(gap.geometry.v));
    default: {
        // Ids not handled above are tried as force queries. A negative result is mapped to
        // err_bad_param, anything else is passed on as the answer.
        const int result = gap_force_ask(gap.geometry, id, selector, value);
        return result < 0 ? static_cast<int>(err_bad_param) : result;
    }
    }
}

// Every row and column of the instance's block, from the paired terminals.
bool reserve_elements(Gap1Instance& gap, SparseMatrix* matrix) {
    ElementReserver element(matrix);
    const GapGeometry& g = gap.geometry;
    // Column order used throughout: 0 and 1 are the electrical nodes, and axis k of terminal t is
    // 2 + 3 * t + k, so the z translation of the last terminal lands in column 13.
    int col_unknown[columns];
    col_unknown[0] = gap.terminal[0];
    col_unknown[1] = gap.terminal[1];
    for (int t = 0; t < 4; t++)
        for (int k = 0; k < 3; k++)
            col_unknown[2 + 3 * t + k] = g.pos[static_cast<size_t>(t)][k];
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < columns; c++)
            gap.elements[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                element(gap.terminal[r], col_unknown[c]);
    for (int r = 0; r < force_rows; r++) {
        // The flat index splits into terminal and component: r = 15 is terminal 2, component 3,
        // its first moment.
        const GapRow row = gap_force_row(g, r / 6, r % 6);
        gap.targets[static_cast<size_t>(r)] = row;
        for (int c = 0; c < columns; c++)
            gap.force[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                gap_row_elements(element, row, col_unknown[c]);
    }
    // Reservation failures are gathered by the reserver and tested once here, so the pointers must
    // not be used when this returns false.
    return !element.failed();
}

int gap1_setup(SparseMatrix* matrix, ModelHeader* models, CircuitRecord* circuit,
               int* state_count) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap1Model*>(header);
        // Without a given relperm the gap is filled with vacuum, which reads back as a relative
        // permittivity of 1.
        if (!(model.given & 1u)) model.permittivity = vacuum_permittivity;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap1Instance*>(instance);
            // The electrodes must be resolved first, because reserve_elements takes its columns
            // and rows from the terminal unknowns in the geometry.
            if (int error = gap_electrodes_setup(gap.geometry, circuit, gap.name,
                                                 "%s: failed to find the first beam electrode",
                                                 "%s: failed to find the second beam electrode"))
                return error;
            if (!reserve_elements(gap, matrix)) return err_no_memory;
            // The instance owns the 28 consecutive slots from here: with a counter of 10 it gets
            // 10 to 37 and the next instance starts at 38.
            gap.state = *state_count;
            *state_count += gap1_states;
        }
    }
    return err_none;
}

int gap1_temperature(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap1Model*>(header);
        if (!model_text_evaluate(model.relperm_text, &model, circuit, gap_relperm))
            return err_model_params;
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap1Instance*>(instance);
            GapGeometry& g = gap.geometry;
            // Both formulas are evaluated before either result is tested, so a failure in the gap
            // does not keep the shift from being evaluated.
            const bool gap_ok = instance_text_evaluate(g.gap_text, &gap, circuit, gap_gap);
            const bool shift_ok = instance_text_evaluate(g.shift_text, &gap, circuit, gap_shift);
            if (!gap_ok || !shift_ok) return err_instance_params;
            bool exchanged = false;
            if (int error = gap_geometry_update(g, circuit, gap.name, true, &exchanged))
                return error;
            // An exchange changes which terminals the rows and columns stand for, so the pointers
            // taken at setup no longer fit and are fetched again.
            if (exchanged && !reserve_elements(gap, circuit->matrix)) return err_no_memory;
        }
    }
    return err_none;
}

// The overlap case, length and side flag from the four axial end positions.
void overlap_of(Gap1Instance& gap, const double u[4][3]) {
    const GapGeometry& g = gap.geometry;
    const double* ex = g.M;
    // Projects a displacement on the common axis, the first row of M; transverse motion therefore
    // does not change X.
    auto axial = [&](int t) { return ex[0] * u[t][0] + ex[1] * u[t][1] + ex[2] * u[t][2]; };
    // Positions are measured from the undeformed terminal 1 of electrode 1. With L1 = L2 = 100, a
    // shift of 30 and no displacement they are 0, 100, 30 and 130; bounds hi = 1 and lo = 2 then
    // give X = 100 - 30 = 70.
    const double s1a = axial(0), s1b = g.L1 + axial(1);
    const double s2a = g.shift + axial(2), s2b = g.shift + g.L2 + axial(3);
    const double s[4] = {s1a, s1b, s2a, s2b};
    const GapOverlapCase r = gap_overlap_case(s, g.L1, g.L2);
    gap.overlap_case = r.overlap_case;
    gap.flag = r.flag;
    gap.hi = r.hi;
    gap.lo = r.lo;
    gap.X = r.overlap_case ? s[r.hi] - s[r.lo] : 0.0;
}

// The two stretch integrals of a terminal (displacement and rotation shape functions) and
// their derivatives with respect to the stretch length: electrode of length L, stretch X at
// its terminal-1 end (end 0) or terminal-2 end (end 1), terminal k of the electrode.
void stretch_integrals(double L, double X, int end, int k, double J[2], double dJ[2]) {
    // J1 to J4 are the exact integrals of the four Hermite functions from 0 to X. With L = 100 and
    // X = 50, J1 is 40.625 and J3 is 9.375, which add up to X, so the two nodal forces carry the
    // whole load. At full overlap each is X / 2 and the moments are plus and minus X * X / 12.
    const double r = X / L;
    const double J1 = X * (1 - r * r + r * r * r / 2);
    const double J2 = X * X * (0.5 - 2 * r / 3 + r * r / 4);
    const double J3 = X * (r * r - r * r * r / 2);
    const double J4 = X * X * (r * r / 4 - r / 3);
    // True when the terminal sits at the end the stretch touches. A stretch at the far end is the
    // mirror image, so the same integrals serve there with the terminals swapped and the rotation
    // terms negated.
    const bool own_end = (end == 0) == (k == 0);
    if (end == 0) {
        J[0] = own_end ? J1 : J3;
        J[1] = own_end ? J2 : J4;
    } else {
        J[0] = own_end ? J1 : J3;
        J[1] = own_end ? -J2 : -J4;
    }
    // The derivative of an integral with respect to its length is the integrand at the moving
    // edge. That edge lies at X for a stretch starting at terminal 1 and at L - X for one ending
    // at terminal 2, so no mirrored sign is needed here.
    const double x = end == 0 ? X : L - X;
    const double s = x / L;
    const double N1 = 1 - 3 * s * s + 2 * s * s * s, N2 = x * (1 - s) * (1 - s);
    const double N3 = 3 * s * s - 2 * s * s * s, N4 = x * (s * s - s);
    dJ[0] = k == 0 ? N1 : N3;
    dJ[1] = k == 0 ? N2 : N4;
}

// Axial pull of a terminal (0 e1t1 ... 3 e2t2) by case and flag, as a multiple of Fa.
double axial_sign(int terminal, int flag, int overlap_case) {
    auto in = [overlap_case](std::initializer_list<int> cases) {
        for (int c : cases)
            if (c == overlap_case) return true;
        return false;
    };
    // The pull acts only on ends that bound the overlap, -1 at its low end and +1 at its high end,
    // so it tends to lengthen X. In case 1 with flag 0 that is terminal 0 with -1 and terminal 3
    // with +1. The flag 1 table is the same with the electrodes exchanged, terminals 0 and 1
    // trading places with 2 and 3.
    if (flag == 0) {
        switch (terminal) {
        case 0: return in({1}) ? -1.0 : 0.0;
        case 1: return 0.0;
        case 2: return in({2, 5}) ? -1.0 : 0.0;
        default: return in({1, 2, 4}) ? 1.0 : 0.0;
        }
    }
    switch (terminal) {
    case 0: return in({2, 5}) ? -1.0 : 0.0;
    case 1: return in({1, 2, 4}) ? 1.0 : 0.0;
    case 2: return in({1}) ? -1.0 : 0.0;
    default: return 0.0;
    }
}

// Per terminal the global load (6), its derivative in v and in X.
struct Gap1Loads {
    // Components 0 to 2 are the force and 3 to 5 the moment, both along the global axes.
    double F[4][6] = {};
    double dv[4][6] = {};
    double dX[4][6] = {};
};

Gap1Loads gap1_force_derivatives(const Gap1Instance& gap, double eps) {
    const GapGeometry& g = gap.geometry;
    const double w = g.width, v = g.v, ag = std::fabs(g.gap);
    // Together with sigma this makes the load attractive for either sign of the gap: a positive
    // gap pushes electrode 1 along +ey and electrode 2 along -ey, a negative one reverses both.
    const double h = g.gap < 0.0 ? 1.0 : -1.0;
    // Transverse force per unit length. It varies with the square of the voltage, so its sign does
    // not depend on polarity, while p_v does change sign with v.
    const double p = h * eps * w * v * v / (2 * g.gap * g.gap);
    const double p_v = h * eps * w * v / (g.gap * g.gap);
    // Half the squared voltage times dC/dX. Since C is linear in X this does not depend on X,
    // which is why dX below has no axial term.
    const double Fa = eps * w * v * v / (2 * ag), Fa_v = eps * w * v / ag;
    const double* ex = g.M;
    const double* ey = g.M + 3;
    const double* ez = g.M + 6;
    Gap1Loads out;
    for (int t = 0; t < 4; t++) {
        const int electrode = t / 2, k = t % 2;
        const double sigma = electrode == 0 ? -1.0 : 1.0;
        const double L = electrode == 0 ? g.L1 : g.L2;
        // The overlap touches opposite ends of the two electrodes, so the second one uses the
        // complement of the flag.
        const int end = electrode == 0 ? gap.flag : 1 - gap.flag;
        double J[2], dJ[2];
        stretch_integrals(L, gap.X, end, k, J, dJ);
        const double a = axial_sign(t, gap.flag, gap.overlap_case);
        for (int c = 0; c < 3; c++) {
            out.F[t][c] = a * Fa * ex[c] + sigma * p * J[0] * ey[c];
            out.F[t][3 + c] = sigma * p * J[1] * ez[c];
            out.dv[t][c] = a * Fa_v * ex[c] + sigma * p_v * J[0] * ey[c];
            out.dv[t][3 + c] = sigma * p_v * J[1] * ez[c];
            out.dX[t][c] = sigma * p * dJ[0] * ey[c];
            out.dX[t][3 + c] = sigma * p * dJ[1] * ez[c];
        }
    }
    return out;
}

// The real parts of the Newton linearisation; with `rhs` also the offsets and the loads.
void gap1_stamp_forces(Gap1Instance& gap, CircuitRecord* circuit, const Gap1Loads& loads,
                       const double u[4][3], bool rhs_too) {
    const GapGeometry& g = gap.geometry;
    const double* ex = g.M;
    double* rhs = circuit->rhs.data();
    for (int t = 0; t < 4; t++)
        for (int j = 0; j < 6; j++) {
            const size_t r = static_cast<size_t>(6 * t + j);
            const auto& row = gap.force[r];
            const double dv = loads.dv[t][j], dX = loads.dX[t][j];
            // The voltage is enode1 minus enode2, hence the opposite signs. Derivatives enter the
            // matrix negated because the loads stand on the right-hand side.
            row[0].add(-dv);
            row[1].add(dv);
            // The offset takes out what the matrix terms add at the present solution. For a load
            // of 3 * v * v at v = 2 the load is 12 and dv is 12, so the right-hand side gets 12 -
            // 24 = -12.
            double offset = -g.v * dv;
            for (int k = 0; k < 3; k++) {
                row[static_cast<size_t>(2 + 3 * gap.hi + k)].add(-dX * ex[k]);
                row[static_cast<size_t>(2 + 3 * gap.lo + k)].add(dX * ex[k]);
                // Displacement differences are used instead of X itself, because the lengths and
                // the shift inside X are constants and not unknowns of the matrix.
                offset -= dX * ex[k] * (u[gap.hi][k] - u[gap.lo][k]);
            }
            if (rhs_too) gap_rhs_add(rhs, gap.targets[r], offset + loads.F[t][j]);
        }
}

// The motional-current terms: the translations of the ends that bound X, with the
// coefficients of dC/du.
void motional_terms(const Gap1Instance& gap, double kk, int terminals[2], double c[2][3]) {
    terminals[0] = gap.lo;
    terminals[1] = gap.hi;
    for (int k = 0; k < 3; k++) {
        // C is kk * X, and X shrinks when the low end moves along ex and grows when the high end
        // does, which gives the two signs.
        c[0][k] = -kk * gap.geometry.M[k];
        c[1][k] = kk * gap.geometry.M[k];
    }
}

int gap1_load_charge(Gap1Instance& gap, CircuitRecord* circuit, double eps, const double u[4][3]) {
    const int mode = circuit->mode;
    double* now = circuit->states[0].data();
    const int s = gap.state;
    auto store_displacements = [&]() {
        for (int t = 0; t < 4; t++)
            for (int k = 0; k < 3; k++) {
                // Slot s holds the voltage and s + 1 its integration companion; displacements
                // start at s + 4 in pairs of value and companion. The last pair, terminal 3 and
                // axis 2, is s + 26 and s + 27, which just fits gap1_states.
                const int slot = s + 4 + 6 * t + 2 * k;
                now[slot] = u[t][k];
                // On the first transient step the previous time point is set equal to the present
                // one, so no false velocity arises from an empty history.
                if (mode & init_tran) circuit->states[1][static_cast<size_t>(slot)] = u[t][k];
            }
    };
    // Outside transient and small-signal modes no current flows through the capacitor; the
    // transient operating point only records the values the first step starts from.
    if (!(mode & (mode_tran | mode_ac))) {
        if (mode & mode_tranop) {
            now[s] = gap.geometry.v;
            store_displacements();
        }
        return err_none;
    }
    now[s] = gap.geometry.v;
    if (mode & init_tran) circuit->states[1][static_cast<size_t>(s)] = now[s];
    double geq = 0.0, ceq = 0.0;
    // The voltage is integrated with unit capacitance and scaled by C afterwards, because C
    // changes with X. The total current is C dv/dt plus v dC/dt, and the second part is added
    // separately below.
    if (int error = integrate_state(circuit, &geq, &ceq, 1.0, s)) return error;
    if (mode & init_tran) circuit->states[1][static_cast<size_t>(s + 1)] = now[s + 1];
    const double gC = gap.C * geq, cC = gap.C * ceq;
    *gap.elements[0][0] += gC;
    *gap.elements[1][1] += gC;
    *gap.elements[0][1] -= gC;
    *gap.elements[1][0] -= gC;
    double* rhs = circuit->rhs.data();
    // The current leaves enode1 and enters enode2, so each contribution appears twice with
    // opposite signs.
    rhs[gap.terminal[0]] -= cC;
    rhs[gap.terminal[1]] += cC;
    // The displacements of all four terminals are kept, even without overlap, since a different
    // pair of ends may bound X at a later time point.
    store_displacements();
    if (gap.overlap_case == 0) return err_none;
    // This is dC/dX, the factor that turns the velocity of a bounding end into current per volt.
    const double kk = eps * gap.geometry.width / std::fabs(gap.geometry.gap);
    int terminals[2];
    double c[2][3];
    motional_terms(gap, kk, terminals, c);
    const double v = gap.geometry.v;
    for (int e = 0; e < 2; e++)
        for (int k = 0; k < 3; k++) {
            const int slot = s + 4 + 6 * terminals[e] + 2 * k;
            // Each axis of the two bounding ends is integrated as its own state to obtain the
            // velocity in v * dC/du * du/dt. The voltage is held at its present value, so only
            // displacement columns are stamped.
            if (int error = integrate_state(circuit, &geq, &ceq, 1.0, slot)) {
                std::fputs("error: failure to numerical integration ", stderr);
                std::fprintf(stderr, "about %s\n", gap.name ? gap.name : "");
                return error;
            }
            if (mode & init_tran)
                circuit->states[1][static_cast<size_t>(slot + 1)] = now[slot + 1];
            const size_t column = static_cast<size_t>(2 + 3 * terminals[e] + k);
            *gap.elements[0][column] += geq * c[e][k] * v;
            *gap.elements[1][column] -= geq * c[e][k] * v;
            rhs[gap.terminal[0]] -= c[e][k] * v * ceq;
            rhs[gap.terminal[1]] += c[e][k] * v * ceq;
        }
    return err_none;
}

void read_displacements(const Gap1Instance& gap, const CircuitRecord* circuit, double u[4][3]) {
    // In the prediction step the beams are taken as undeformed, so the overlap follows from the
    // lengths and the shift alone.
    const bool undeformed = circuit->mode & init_predict;
    for (int t = 0; t < 4; t++) {
        if (undeformed)
            u[t][0] = u[t][1] = u[t][2] = 0.0;
        else
            gap_translations(circuit, gap.geometry.pos[static_cast<size_t>(t)], u[t]);
    }
}

int gap1_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap1Model*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap1Instance*>(instance);
            GapGeometry& g = gap.geometry;
            // The order matters from here: the voltage and displacements come from the last
            // solution, the overlap from the displacements, and the forces, capacitance and
            // current from both.
            g.v = circuit->rhs_old[static_cast<size_t>(gap.terminal[0])] -
                  circuit->rhs_old[static_cast<size_t>(gap.terminal[1])];
            double u[4][3];
            read_displacements(gap, circuit, u);
            overlap_of(gap, u);
            if (gap.overlap_case != 0) {
                const Gap1Loads loads = gap1_force_derivatives(gap, model.permittivity);
                gap1_stamp_forces(gap, circuit, loads, u, true);
                for (int t = 0; t < 4; t++)
                    for (int j = 0; j < 6; j++)
                        g.loads[static_cast<size_t>(t)][static_cast<size_t>(j)] = loads.F[t][j];
            }
            // X is zero without overlap, so the capacitance vanishes too and the charge stamp adds
            // no conductance.
            gap.C = g.width * model.permittivity * gap.X / std::fabs(g.gap);
            if (int error = gap1_load_charge(gap, circuit, model.permittivity, u)) {
                std::fputs("error: failed to load GAP1 capacitance ", stderr);
                std::fprintf(stderr, "for \"%s\"\n", gap.name ? gap.name : "");
                return error;
            }
        }
    }
    return err_none;
}

int gap1_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    const double omega = circuit->omega;
    for (ModelHeader* header = models; header; header = header->next) {
        auto& model = *static_cast<Gap1Model*>(header);
        for (InstanceHeader* instance = model.instances; instance; instance = instance->next) {
            auto& gap = *static_cast<Gap1Instance*>(instance);
            if (gap.overlap_case == 0) continue;
            // A zero placeholder: displacements enter only the right-hand-side offset, which is
            // not stamped here. The matrix terms are the derivatives at the operating point.
            const double u[4][3] = {};
            gap1_stamp_forces(gap, circuit, gap1_force_derivatives(gap, model.permittivity), u,
                              false);
            const double y = omega * gap.C;
            // The imaginary part receives omega * C, the admittance of the capacitor at the bias
            // overlap.
            gap.elements[0][0][1] += y;
            gap.elements[1][1][1] += y;
            gap.elements[0][1][1] -= y;
            gap.elements[1][0][1] -= y;
            const double kk = model.permittivity * gap.geometry.width / std::fabs(gap.geometry.gap);
            int terminals[2];
            double c[2][3];
            motional_terms(gap, kk, terminals, c);
            for (int e = 0; e < 2; e++)
                for (int k = 0; k < 3; k++) {
                    const size_t column = static_cast<size_t>(2 + 3 * terminals[e] + k);
                    // The small-signal form of the motional current: a velocity is j omega times a
                    // displacement, so dC/du times the bias voltage times omega goes to the
                    // imaginary part.
                    gap.elements[0][column][1] += c[e][k] * gap.geometry.v * omega;
                    gap.elements[1][column][1] -= c[e][k] * gap.geometry.v * omega;
                }
        }
    }
    return err_none;
}

// The sizes have to match the record types used by instance_new and model_new, to which the
// functions above cast the headers.
int instance_size = record_size<Gap1Instance>;
int model_size = record_size<Gap1Model>;

} // namespace

// Pole-zero analysis uses the same setup function as the others, so its matrix gets the same
// elements and its instances the same state layout.
DeviceTable gap1_table = {
    .name = "Gap1",
    .description = "Gap level1",
    .card = {.letter = "_G",
             .nodes = -1,
             .model = CardModelToken::optional,
             .leading_warning = "Gap has no unlabeled number - ignored"},
    .model_words = {"gap"},
    .model_level = 1,
    .element_prefix = "_g",
    .terminal_count = &terminal_count,
    .name_count = &terminal_count,
    .terminal_names = terminal_names,
    .instance_param_count = &instance_param_count,
    .instance_params = instance_params.data(),
    .model_param_count = &model_param_count,
    .model_params = model_params,
    .flags = device_capital_keywords,
    .set_instance_param = gap1_set_instance,
    .set_model_param = gap1_set_model,
    .load = gap1_load,
    .setup = gap1_setup,
    .pz_setup = gap1_setup,
    .update_temperature = gap1_temperature,
    .ac_load = gap1_ac_load,
    .ask_instance = gap1_ask_instance,
    .ask_model = gap1_ask_model,
    .instance_size = &instance_size,
    .model_size = &model_size,
    .instance_new = record_new<Gap1Instance, InstanceHeader>,
    .model_new = record_new<Gap1Model, ModelHeader>,
};
