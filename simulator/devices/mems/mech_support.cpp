/*
 * Supplies the arithmetic and matrix stamping that mechanical devices share: rotations, 3 x 3
 * blocks, axial links and the rows tying a node's velocity to its displacement. Setup finds out
 * whether a terminal's node lies on a rigid plate; its forces then go to the plate's reference
 * rows and an arm adds their moment, while matrix columns stay with the node's own unknowns. Setup
 * must precede loading, since it stores the pointers and matrix handles the loads write through.
 * Loads add to what is there and never clear it. The closing functions convert parameter values
 * and evaluate formula texts.
 */
#include "simulator/devices/mems/mech_support.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "simulator/core/device_stop.h"
#include "simulator/core/formula_setters.h"
#include "simulator/core/integration.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/core/sparse/sparse.h"

namespace {

constexpr double pi = 3.141592653589793;

// S(a) B: the moments about the plate's reference point of the three force rows of B.
void arm_cross_block(const double* a, const double B[9], double out[9]) {
    // Each column of B is treated as a force and crossed with the arm. An arm (2, 0, 0) and a
    // force column (0, 1, 0) give the moment column (0, 0, 2).
    for (int j = 0; j < 3; j++) {
        const double b0 = B[j], b1 = B[3 + j], b2 = B[6 + j];
        out[j] = a[1] * b2 - a[2] * b1;
        out[3 + j] = a[2] * b0 - a[0] * b2;
        out[6 + j] = a[0] * b1 - a[1] * b0;
    }
}

// P is a row-major table of matrix handles with `stride` columns; `part` picks the real (0) or
// imaginary (1) half of each element.
void add_block(double* const* P, int stride, int row, int col, const double B[9], double x,
               int part) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            P[(row + i) * stride + col + j][part] += x * B[3 * i + j];
}

// Six rows belong to a terminal, forces first, so only a block starting at a multiple of 6 holds
// forces that need an arm: row 6 asks for terminal 1, while row 9 holds its moments and gets null.
const double* arm_of(const double* const* arms, int index) {
    return arms && index % 6 == 0 ? arms[index / 6] : nullptr;
}

// The block at (row, col) with the arm coupling of its row terminal.
void add_block_with_arm(double* const* P, int stride, int row, int col, const double B[9],
                        const double* const* arms, double x, int part) {
    // The forces go in unchanged and the moment comes on top. Only rows are coupled, because the
    // columns are the node's own displacements and not the plate's.
    add_block(P, stride, row, col, B, x, part);
    if (const double* a = arm_of(arms, row)) {
        double moment[9];
        arm_cross_block(a, B, moment);
        add_block(P, stride, row + 3, col, moment, x, part);
    }
}

void transpose(const double B[9], double out[9]) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            out[3 * i + j] = B[3 * j + i];
}

// Rotation happens in place, so after the call the caller's B holds the block in global axes.
void stamp_sym(double* const* P, int stride, int row, int col, double B[9], const double* R,
               const double* const* arms, double x, int part) {
    if (R) mat3_similarity(R, B);
    add_block_with_arm(P, stride, row, col, B, arms, x, part);
    // A diagonal block is its own mirror; going on would stamp it twice.
    if (row == col) return;
    double Bt[9];
    transpose(B, Bt);
    // The mirrored block starts at row `col`, so it picks up the arm of the other terminal.
    add_block_with_arm(P, stride, col, row, Bt, arms, x, part);
}

// Index 8 is component 2 of terminal 1.
int row_unknown(const int* const* terminals, int index) {
    return terminals[index / 6][index % 6];
}

// rhs at the three rows from `row` += x y, and the moment of y onto the plate's rows.
void rhs_block_add(CircuitRecord* circuit, const int* const* row_terminals, int row,
                   const double y[3], const double* const* arms, double x) {
    double* rhs = circuit->rhs.data();
    for (int i = 0; i < 3; i++)
        rhs[row_unknown(row_terminals, row + i)] += x * y[i];
    // The vector counterpart of add_block_with_arm: the same arm has to act on both sides of the
    // equation, or matrix and right-hand side would describe different loads on the plate.
    if (const double* a = arm_of(arms, row)) {
        const double m[3] = {a[1] * y[2] - a[2] * y[1], a[2] * y[0] - a[0] * y[2],
                             a[0] * y[1] - a[1] * y[0]};
        for (int i = 0; i < 3; i++)
            rhs[row_unknown(row_terminals, row + 3 + i)] += x * m[i];
    }
}

int rplate_type() {
    // The lookup runs once, at the first call, and its answer is kept even when it is negative, so
    // the device types have to be in place by then.
    static const int type = device_type_index("RPlate");
    return type;
}

} // namespace

void sin_cos_deg(double angle, double* sine, double* cosine) {
    // Multiples of 90 degrees get exact results. std::cos of a rounded pi/2 is about 6e-17 instead
    // of 0, which would leave tiny couplings between axes that should be independent. An angle of
    // -90 reduces to 270 and gives sine -1 and cosine 0.
    double reduced = std::fmod(angle, 360.0);
    if (reduced < 0.0) reduced += 360.0;
    if (reduced == 0.0) {
        *sine = 0.0;
        *cosine = 1.0;
    } else if (reduced == 90.0) {
        *sine = 1.0;
        *cosine = 0.0;
    } else if (reduced == 180.0) {
        *sine = 0.0;
        *cosine = -1.0;
    } else if (reduced == 270.0) {
        *sine = -1.0;
        *cosine = 0.0;
    } else {
        // The reduced angle serves only the exact cases above; the general case uses the angle as
        // given.
        const double radians = angle / 180.0 * pi;
        *sine = std::sin(radians);
        *cosine = std::cos(radians);
    }
}

namespace {

// R takes global components to local ones, turning about z first, then y, then x. With a third
// angle of 90 degrees alone, R[1] = 1 and R[3] = -1, so the global vector (0, 1, 0) becomes (1, 0,
// 0) in local axes.
void rotation_from(double R[9], double s1, double c1, double s2, double c2, double s3, double c3) {
    R[0] = c2 * c3;
    R[1] = c2 * s3;
    R[2] = -s2;
    R[3] = s1 * s2 * c3 - c1 * s3;
    R[4] = s1 * s2 * s3 + c1 * c3;
    R[5] = s1 * c2;
    R[6] = c1 * s2 * c3 + s1 * s3;
    R[7] = c1 * s2 * s3 - s1 * c3;
    R[8] = c1 * c2;
}

} // namespace

// The two angle sets are summed before the sine and cosine are taken, so 45 + 45 still meets the
// exact 90 degree case. A null `extra` adds nothing.
void euler_rotation_deg(const double angles[3], const double extra[3], double R[9]) {
    double s[3], c[3];
    for (int i = 0; i < 3; i++)
        sin_cos_deg(angles[i] + (extra ? extra[i] : 0.0), &s[i], &c[i]);
    rotation_from(R, s[0], c[0], s[1], c[1], s[2], c[2]);
}

// Takes radians and has no exact cases, so right angles come out with rounding errors here.
void euler_rotation_rad(double R[9], double a, double b, double c) {
    rotation_from(R, std::sin(a), std::cos(a), std::sin(b), std::cos(b), std::sin(c), std::cos(c));
}

void mat3_apply(const double M[9], double* x, double* y, double* z) {
    // The inputs are copied first because the results overwrite them.
    const double u = *x, v = *y, w = *z;
    *x = M[0] * u + M[1] * v + M[2] * w;
    *y = M[3] * u + M[4] * v + M[5] * w;
    *z = M[6] * u + M[7] * v + M[8] * w;
}

// Computes R^T M R in place. As R leads from global to local axes, this carries a local stiffness
// or mass block to global axes; M and R must not be the same array.
void mat3_similarity(const double R[9], double M[9]) {
    double MR[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            MR[3 * i + j] = M[3 * i] * R[j] + M[3 * i + 1] * R[3 + j] + M[3 * i + 2] * R[6 + j];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            M[3 * i + j] = R[i] * MR[j] + R[3 + i] * MR[3 + j] + R[6 + i] * MR[6 + j];
}

// M becomes A M. The product is finished in a temporary because each column of M is still needed
// while its rows are computed.
void mat3_left_multiply(const double A[9], double M[9]) {
    double out[9];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            out[3 * i + j] = A[3 * i] * M[j] + A[3 * i + 1] * M[3 + j] + A[3 * i + 2] * M[6 + j];
    std::memcpy(M, out, sizeof(out));
}

// Gives the same result as mat3_similarity on a diagonal matrix, without building that matrix;
// what M held before is ignored.
void mat3_rt_diag_r(const double R[9], double M[9], double a, double b, double c) {
    const double d[3] = {a, b, c};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            M[3 * i + j] =
                R[i] * d[0] * R[j] + R[3 + i] * d[1] * R[3 + j] + R[6 + i] * d[2] * R[6 + j];
}

// The order of the six values is xx, yy, zz, xy, yz, xz, as the expansion to a full symmetric
// matrix shows. The result is again R^T T R, in the same order.
void sym_tensor_rotate(double T[6], const double R[9]) {
    double M[9] = {T[0], T[3], T[5], T[3], T[1], T[4], T[5], T[4], T[2]};
    mat3_similarity(R, M);
    T[0] = M[0];
    T[1] = M[4];
    T[2] = M[8];
    T[3] = M[1];
    T[4] = M[5];
    T[5] = M[2];
}

// Returns how often the node occurs among the plates' nodes. Without a match, `rows` stays with
// the node's own unknowns and `arm` is null. With several matches the last one stands, which is
// why mech_terminals_setup refuses a count above 1. The results point into the plate's record, so
// its vectors must not be resized afterwards.
int find_plate_of_node(CircuitRecord* circuit, const int* disp, const int** rows,
                       const double** arm) {
    int count = 0;
    *rows = disp;
    *arm = nullptr;
    const int type = rplate_type();
    // A spring leaves 0 in the directions its axis has no part in: any translation unknown it
    // holds names the node.
    int k = 0;
    // With unknowns {0, 17, 0} the search stops at k = 1 and compares y components. The loop ends
    // at k = 2 at the latest, so the rotation entries are never used.
    while (k < 2 && disp[k] <= 0)
        k++;
    // A node whose three translations are all unset cannot be identified, and without a plate type
    // there is nothing to search.
    if (disp[k] <= 0 || type < 0) return 0;
    for (ModelHeader* model = circuit->models[type]; model; model = model->next)
        for (InstanceHeader* header = model->instances; header; header = header->next) {
            auto& plate = *static_cast<RigidPlateNodes*>(header);
            for (size_t i = 0; i < plate.node_disp.size(); i++)
                if (plate.node_disp[i][static_cast<size_t>(k)] == disp[k]) {
                    *rows = plate.ref_disp.data();
                    *arm = i < plate.node_arm.size() ? plate.node_arm[i].data() : nullptr;
                    count++;
                }
        }
    return count;
}

// Each unknown owns two neighbouring state slots, the value at s and its derivative at s + 1.
// `last` is inclusive: first 10, last 14 and step 2 integrate three unknowns. One geq serves them
// all, since the factor 1.0 is the same for each; ceq needs one entry per unknown.
int integrate_state_run(CircuitRecord* circuit, int first, int last, int step, const int* unknowns,
                        double* geq, double* ceq) {
    double* now = circuit->states[0].data();
    double* before = circuit->states[1].data();
    const bool first_step = circuit->mode & init_tran;
    int i = 0;
    for (int s = first; s <= last; s += step, i++) {
        now[s] = circuit->rhs_old[static_cast<size_t>(unknowns[i])];
        // The first time step has no history, so the previous value is set equal to the present
        // one and the quantity starts without a change.
        if (first_step) before[s] = now[s];
    }
    i = 0;
    for (int s = first; s <= last; s += step, i++)
        if (int error = integrate_state(circuit, geq, &ceq[i], 1.0, s)) return error;
    // The derivatives are carried back after the integration loop, so the next step finds a
    // history for them too.
    if (first_step)
        for (int s = first; s <= last; s += step)
            before[s + 1] = now[s + 1];
    return err_none;
}

// Stamps the one block without its mirror, for matrices the caller does not want made symmetric.
// When R is given, B is left in global axes.
void stamp_rotated_block(double* const* P, int stride, int row, int col, double B[9],
                         const double* R, const double* const* arms, double x) {
    if (R) mat3_similarity(R, B);
    add_block_with_arm(P, stride, row, col, B, arms, x, 0);
}

void stamp_rotated_block_sym(double* const* P, int stride, int row, int col, double B[9],
                             const double* R, const double* const* arms, double x) {
    stamp_sym(P, stride, row, col, B, R, arms, x, 0);
}

void stamp_rotated_block_sym_imag(double* const* P, int stride, int row, int col, double B[9],
                                  const double* R, const double* const* arms, double x) {
    stamp_sym(P, stride, row, col, B, R, arms, x, 1);
}

// Adds x B v, where v is the last solution at the column terminals. B has to be in global axes
// already, since no rotation is done here. The separate column list lets a block act on other
// unknowns than those whose rows it loads.
void stamp_block_rhs(CircuitRecord* circuit, const int* const* row_terminals,
                     const int* const* col_terminals, int row, int col, const double B[9],
                     const double* const* arms, double x) {
    double v[3];
    for (int j = 0; j < 3; j++)
        v[j] = circuit->rhs_old[static_cast<size_t>(row_unknown(col_terminals, col + j))];
    double y[3];
    for (int i = 0; i < 3; i++)
        y[i] = B[3 * i] * v[0] + B[3 * i + 1] * v[1] + B[3 * i + 2] * v[2];
    rhs_block_add(circuit, row_terminals, row, y, arms, x);
}

// `u` holds the element's values in terminal order, so `row` and `col` index it directly and not
// through the unknown numbers.
void stamp_block_rhs_sym(CircuitRecord* circuit, const int* const* row_terminals, int row, int col,
                         const double B[9], const double* const* arms, const double* u, double x) {
    double y[3];
    for (int i = 0; i < 3; i++)
        y[i] = B[3 * i] * u[col] + B[3 * i + 1] * u[col + 1] + B[3 * i + 2] * u[col + 2];
    rhs_block_add(circuit, row_terminals, row, y, arms, x);
    if (row == col) return;
    // The mirrored block is applied as B^T by swapping the indices, which matches what stamp_sym
    // puts into the matrix.
    for (int i = 0; i < 3; i++)
        y[i] = B[i] * u[row] + B[3 + i] * u[row + 1] + B[6 + i] * u[row + 2];
    rhs_block_add(circuit, row_terminals, col, y, arms, x);
}

// M is a full n x n matrix in global axes, with n a multiple of 6. It is added as it stands; the
// arms then contribute further moment rows.
void stamp_global_matrix(double* const* P, int n, const double* M, const double* const* arms,
                         double x, bool imag) {
    const int part = imag ? 1 : 0;
    for (int i = 0; i < n * n; i++)
        P[i][part] += x * M[i];
    if (!arms) return;
    // For terminal 1 of a 12 x 12 matrix, the force rows 6 to 8 are crossed with the arm and added
    // to the moment rows 9 to 11, column by column.
    for (int t = 0; t < n / 6; t++) {
        const double* a = arms[t];
        if (!a) continue;
        for (int j = 0; j < n; j++) {
            const double f0 = M[(6 * t) * n + j], f1 = M[(6 * t + 1) * n + j],
                         f2 = M[(6 * t + 2) * n + j];
            P[(6 * t + 3) * n + j][part] += x * (a[1] * f2 - a[2] * f1);
            P[(6 * t + 4) * n + j][part] += x * (a[2] * f0 - a[0] * f2);
            P[(6 * t + 5) * n + j][part] += x * (a[0] * f1 - a[1] * f0);
        }
    }
}

// One pass over the columns collects a terminal's forces y and its own moments r. The forces go
// through rhs_block_add, which adds their moment about the plate's reference point; the element's
// own moments need no arm and are added directly.
void stamp_global_rhs(CircuitRecord* circuit, const int* const* row_terminals, int n,
                      const double* M, const double* const* arms, const double* u, double x) {
    for (int t = 0; t < n / 6; t++) {
        double y[3] = {0.0, 0.0, 0.0};
        double r[3] = {0.0, 0.0, 0.0};
        for (int j = 0; j < n; j++)
            for (int i = 0; i < 3; i++) {
                y[i] += M[(6 * t + i) * n + j] * u[j];
                r[i] += M[(6 * t + 3 + i) * n + j] * u[j];
            }
        rhs_block_add(circuit, row_terminals, 6 * t, y, arms, x);
        double* rhs = circuit->rhs.data();
        for (int i = 0; i < 3; i++)
            rhs[row_terminals[t][3 + i]] += x * r[i];
    }
}

// Returns 0 when a type was found and 1 otherwise; in the failing case `type` is not written.
int element_type_from_name(const char* name, int* type) {
    if (!name || !name[0]) {
        std::fprintf(stderr, "unknown device type %c - error\n", ' ');
        return 1;
    }
    // An underscore marks a MEMS element, whose distinguishing letter is then the second one. Both
    // the mark and the letter have to agree with the prefix, so "_r1" does not match a prefix "r".
    // The first match in table order is taken.
    const bool mems = name[0] == '_';
    const char letter = mems ? name[1] : name[0];
    for (int t = 0; t < device_type_count; t++) {
        const char* prefix = device_array[t] ? device_array[t]->element_prefix : nullptr;
        if (!prefix || (prefix[0] == '_') != mems || prefix[mems ? 1 : 0] != letter) continue;
        // A MOS transistor or a gap: the element's model picks among the kinds of its words.
        *type = device_array[t]->model_level > 0 ? -1 : t;
        return 0;
    }
    if (mems)
        std::fprintf(stderr, "unknown MEMS device type _%c - error\n", letter);
    else
        std::fprintf(stderr, "unknown device type %c - error\n", letter);
    return 1;
}

int mech_terminals_setup(SparseMatrix* matrix, Uid name, CircuitRecord* circuit,
                         MechTerminal* terminals, int count, int components, double** disp_table,
                         double** vel_table) {
    // The terminals are resolved in a loop of their own because the tables below need the rows of
    // each terminal while going through the columns of the others.
    for (int t = 0; t < count; t++) {
        MechTerminal& terminal = terminals[t];
        if (find_plate_of_node(circuit, terminal.disp.data(), &terminal.rows, &terminal.arm) > 1) {
            std::fprintf(stderr, "Error: %s: node%d cannot connect two and more rigid plates\n",
                         name ? name : "", t + 1);
            return err_load;
        }
    }
    const int n = components * count;
    for (int i = 0; i < n; i++) {
        // Rows come from `rows`, which may be a plate's, but columns come from the terminal's own
        // unknowns: the force acts on the plate, while the deformation is measured at the node.
        // Two terminals with 6 components fill 12 x 12 handles, with 3 components 6 x 6.
        const int row = terminals[i / components].rows[i % components];
        for (int j = 0; j < n; j++) {
            const MechTerminal& column = terminals[j / components];
            if (disp_table && !(disp_table[i * n + j] = sparse_element_address(
                                    matrix, row, column.disp[j % components])))
                return err_no_memory;
            if (vel_table && !(vel_table[i * n + j] =
                                   sparse_element_address(matrix, row, column.vel[j % components])))
                return err_no_memory;
        }
    }
    for (int t = 0; t < count; t++) {
        MechTerminal& terminal = terminals[t];
        terminal.vel_rows.fill(nullptr);
        // A terminal with an arm gets no velocity rows here, and the two kinematic loads go by
        // this flag before they touch the handles.
        terminal.has_vel_rows = !terminal.arm;
        if (!terminal.has_vel_rows) continue;
        for (int k = 0; k < components; k++) {
            // Entry k is the velocity's own diagonal element and entry 6 + k couples the same row
            // to the displacement. The offset stays 6 even when a terminal has 3 components.
            terminal.vel_rows[k] = sparse_element_address(matrix, terminal.vel[k], terminal.vel[k]);
            terminal.vel_rows[6 + k] =
                sparse_element_address(matrix, terminal.vel[k], terminal.disp[k]);
            if (!terminal.vel_rows[k] || !terminal.vel_rows[6 + k]) return err_no_memory;
        }
    }
    return err_none;
}

namespace {

// a x f.
void cross(const double a[3], const double f[3], double out[3]) {
    out[0] = a[1] * f[2] - a[2] * f[1];
    out[1] = a[2] * f[0] - a[0] * f[2];
    out[2] = a[0] * f[1] - a[1] * f[0];
}

} // namespace

int axial_link_setup(SparseMatrix* matrix, Uid name, CircuitRecord* circuit, AxialLink& link) {
    // Both unknown lists must have been set: the displacements enter the link's table and the
    // velocities enter the kinematic rows.
    for (int t = 0; t < 2; t++)
        if ((link.terminals[static_cast<size_t>(t)].bound &
             (terminal_disp_bound | terminal_vel_bound)) !=
            (terminal_disp_bound | terminal_vel_bound)) {
            std::fprintf(stderr, "error: %s: node%d is not connected\n", name ? name : "", t + 1);
            return err_param_value;
        }
    if (int error = mech_terminals_setup(matrix, name, circuit, link.terminals.data(), 2, 3,
                                         link.table.data(), nullptr))
        return error;
    for (int t = 0; t < 2; t++) {
        const MechTerminal& terminal = link.terminals[static_cast<size_t>(t)];
        // The link's table covers force rows alone, so a terminal on a plate needs handles for the
        // plate's three rotation rows against the six displacements. Terminal t uses the rows from
        // 3 t on.
        if (!terminal.arm) continue;
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 6; j++) {
                double*& handle = link.moment_table[static_cast<size_t>((3 * t + i) * 6 + j)];
                handle = sparse_element_address(
                    matrix, terminal.rows[3 + i],
                    link.terminals[static_cast<size_t>(j / 3)].disp[static_cast<size_t>(j % 3)]);
                if (!handle) return err_no_memory;
            }
    }
    return err_none;
}

// Stores the unit vector of the axis, which points from terminal 0 to terminal 1; theta is
// measured from z and phi from x towards y.
void axial_link_direction(AxialLink& link, double phi, double theta) {
    double sin_phi, cos_phi, sin_theta, cos_theta;
    sin_cos_deg(phi, &sin_phi, &cos_phi);
    sin_cos_deg(theta, &sin_theta, &cos_theta);
    link.n[0] = sin_theta * cos_phi;
    link.n[1] = sin_theta * sin_phi;
    link.n[2] = cos_theta;
}

// The projection of u1 - u0 on the fixed axis, positive when the link stretches: with n = (0, 0,
// 1) and z displacements 1 and 3 it is 2. The axis does not follow the motion, so the extension
// stays linear in the unknowns.
double axial_link_extension(const AxialLink& link, const CircuitRecord* circuit) {
    double d = 0.0;
    for (size_t k = 0; k < 3; k++)
        d += link.n[k] * (circuit->rhs_old[static_cast<size_t>(link.terminals[1].disp[k])] -
                          circuit->rhs_old[static_cast<size_t>(link.terminals[0].disp[k])]);
    return d;
}

void axial_link_stamp(AxialLink& link, double k, int part) {
    auto at = [&](int row, int col) -> double& {
        return link.table[static_cast<size_t>(row * 6 + col)][part];
    };
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            // The block is k n n^T, positive on the diagonal blocks and negative off them. With n
            // = (1, 0, 0) and k = 5 the x rows get 5 and -5, so an equal shift of both ends causes
            // no force.
            const double s = k * link.n[i] * link.n[j];
            at(i, j) += s;
            at(3 + i, 3 + j) += s;
            at(i, 3 + j) -= s;
            at(3 + i, j) -= s;
        }
    for (int t = 0; t < 2; t++) {
        const double* arm = link.terminals[static_cast<size_t>(t)].arm;
        if (!arm) continue;
        for (int j = 0; j < 6; j++) {
            // Column j of the terminal's rows of the block: k n n_j, signed by the side.
            const double sign = (j / 3 == t) ? 1.0 : -1.0;
            // These are the same force columns as stamped above, rebuilt so that they can be
            // crossed with the arm.
            const double column[3] = {sign * k * link.n[0] * link.n[j % 3],
                                      sign * k * link.n[1] * link.n[j % 3],
                                      sign * k * link.n[2] * link.n[j % 3]};
            double moment[3];
            cross(arm, column, moment);
            for (int i = 0; i < 3; i++)
                link.moment_table[static_cast<size_t>((3 * t + i) * 6 + j)][part] += moment[i];
        }
    }
}

void axial_link_rhs(const AxialLink& link, CircuitRecord* circuit, double f) {
    double* rhs = circuit->rhs.data();
    for (int t = 0; t < 2; t++) {
        const MechTerminal& terminal = link.terminals[static_cast<size_t>(t)];
        // A positive f is a tension, pulling terminal 0 along +n and terminal 1 along -n, so the
        // two forces cancel in sum. This agrees in sign with axial_link_stamp, whose terms stand
        // on the other side of the equation.
        const double sign = t == 0 ? 1.0 : -1.0;
        const double force[3] = {sign * f * link.n[0], sign * f * link.n[1], sign * f * link.n[2]};
        for (int k = 0; k < 3; k++)
            rhs[terminal.rows[k]] += force[k];
        if (!terminal.arm) continue;
        double moment[3];
        cross(terminal.arm, force, moment);
        for (int i = 0; i < 3; i++)
            rhs[terminal.rows[3 + i]] += moment[i];
    }
}

// Loads the rows v - dx/dt = 0. The state range takes two slots per component: with first 20 and 3
// components the values lie at 20, 22 and 24, and the derivatives reach slot 25.
int kinematic_rows_load(CircuitRecord* circuit, MechTerminal& terminal, int first, int components,
                        Uid name, const char* message) {
    if (!terminal.has_vel_rows) return err_none;
    for (int k = 0; k < components; k++)
        *terminal.vel_rows[k] += 1.0;
    // Outside a transient only the 1 on the diagonal remains, so the row states that the velocity
    // is 0.
    if (!(circuit->mode & mode_tran)) return err_none;
    double geq = 0.0;
    double ceq[6] = {};
    if (integrate_state_run(circuit, first, first + 2 * (components - 1), 2, terminal.disp.data(),
                            &geq, ceq)) {
        mems_report(severity_error, message, name);
        return err_load;
    }
    double* rhs = circuit->rhs.data();
    // The integration turns dx/dt into geq x + ceq; the first term moves to the matrix with a
    // minus sign and the second stays on the right.
    for (int k = 0; k < components; k++) {
        *terminal.vel_rows[6 + k] -= geq;
        rhs[terminal.vel[k]] += ceq[k];
    }
    return err_none;
}

// The AC form of the same rows, v - j omega x = 0: the 1 is real and omega goes into the imaginary
// part.
void kinematic_rows_ac_load(CircuitRecord* circuit, MechTerminal& terminal, int components) {
    if (!terminal.has_vel_rows) return;
    for (int k = 0; k < components; k++) {
        terminal.vel_rows[k][0] += 1.0;
        terminal.vel_rows[6 + k][1] -= circuit->omega;
    }
}

// Bit i of `faces` selects names[i]. For faces = 5 the lines name entries 0 and 2, and the cause
// given to device_stop is the one for entry 0.
int surface_stop(CircuitRecord* circuit, InstanceHeader* instance, const char* format,
                 const char* const* names, unsigned faces) {
    const char* name = instance->name ? instance->name : "";
    std::string lines, cause;
    for (int i = 0; faces >> i; i++) {
        if (!(faces & (1u << i))) continue;
        const std::string what = printf_text(format, name, names[i]);
        if (cause.empty()) cause = what;
        lines += "error: " + what + "\n";
    }
    return device_stop(circuit, instance, "contact", lines, cause, err_load);
}

void mems_report(int severity, const char* format, Uid name) {
    // Without a front end, or without its report function, the message is dropped silently.
    if (sim_front_end && sim_front_end->error_report)
        sim_front_end->error_report(severity, format, name);
}

namespace {

double value_number(const ParamValue* value) {
    return (value->type & param_kind_mask) == param_integer ? value->integer : value->real;
}

} // namespace

void number_or_text_set(const ParamValue* value, double& number, FormulaText& text, unsigned& given,
                        unsigned bit) {
    // A null string is stored as an empty text. `number` keeps its former value until the text is
    // evaluated.
    if (mems_text_value(value))
        text = value->string ? value->string : "";
    else
        number = value_number(value);
    // The bit is set for a text as well, so later defaults treat the parameter as given before its
    // number is known.
    given |= bit;
}

bool mems_text_value(const ParamValue* value) {
    // Only the kind is compared, so a vector of strings counts as text too; null is no text.
    return value && (value->type & param_kind_mask) == param_string;
}

bool selector_index(const ParamValue* selector, int* index) {
    // Without a selector `index` is not written, so callers keep the starting value they chose.
    if (!selector) return false;
    *index = selector->integer;
    return true;
}

int unknown_vector_set(const ParamValue* value, int* numbers, int components) {
    // The type must be exactly an integer vector and the length must match; the checks precede the
    // copy, so a refused value changes nothing.
    if (!value ||
        (value->type & (param_vector | param_kind_mask)) != (param_vector | param_integer) ||
        value->vector.count != components || !value->vector.integers)
        return err_param_value;
    for (int k = 0; k < components; k++)
        numbers[k] = value->vector.integers[k];
    return err_none;
}

int terminal_unknowns_set(MechTerminal& terminal, bool velocity, const ParamValue* value,
                          int components) {
    if (int error = unknown_vector_set(value, velocity ? terminal.vel.data() : terminal.disp.data(),
                                       components))
        return error;
    // Reached only after a successful copy, so axial_link_setup can trust the bit to mean that the
    // unknowns are there.
    terminal.bound |= velocity ? terminal_vel_bound : terminal_disp_bound;
    return err_none;
}

namespace {

ParamValue index_selector(int index) {
    ParamValue selector{};
    selector.type = param_integer;
    selector.integer = index;
    return selector;
}

} // namespace

bool instance_text_evaluate(const FormulaText& text, InstanceHeader* instance,
                            CircuitRecord* circuit, int id, int index) {
    // A parameter without a formula counts as success, which lets callers pass each of their texts
    // without testing it.
    if (!text) return true;
    ParamValue selector = index_selector(index);
    // A negative index stands for a scalar parameter and sends no selector; index 2 makes the
    // setter replace the third element of a list.
    return instance_param_set_formula(index >= 0 ? &selector : nullptr, text->c_str(), instance,
                                      circuit, id) == 0;
}

bool model_text_evaluate(const FormulaText& text, ModelHeader* model, CircuitRecord* circuit,
                         int id, int index) {
    // Follows the same conventions as instance_text_evaluate, with the result going to the model's
    // setter.
    if (!text) return true;
    ParamValue selector = index_selector(index);
    return model_param_set_formula(index >= 0 ? &selector : nullptr, text->c_str(), model,
                                   circuit, id) == 0;
}
