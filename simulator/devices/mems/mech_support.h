// What every MEMS device with mechanical terminals shares: the terminal record, the redirection
// of a node's equations to the rigid plate it belongs to, the kinematic rows of a free node, the
// integration of state pairs, direction-cosine matrices from Euler angles, small 3x3 matrix
// helpers and the stamping of rotated blocks into the mechanical rows.
//
// Units: metres, radians inside, degrees where the user gives angles. Matrices are nine doubles
// row-major, vectors three doubles. A direction-cosine matrix R has the element's local axes as
// rows: v_local = R v_global, and a local block B becomes Rt B R in global axes.
//
// Component order of a mechanical node: x, y, z, px, py, pz (translations, then rotations about
// the global axes); the velocity unknowns follow the same order.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "simulator/core/errors.h"
#include "simulator/core/records.h"

struct SparseMatrix;

// A formula kept beside a number; evaluated again at every temperature pass.
using FormulaText = std::optional<std::string>;

constexpr int mech_components = 6;

// The part of a rigid plate instance that the devices on its nodes read. The rigid plate
// derives its instance record from this; its setup fills the three vectors before any device
// on its nodes is set up.
struct RigidPlateNodes : InstanceHeader {
    std::array<int, 6> ref_disp{};               // reference (centre) displacement unknowns
    std::vector<std::array<int, 6>> node_disp;   // displacement unknowns of each attached node
    std::vector<std::array<double, 3>> node_arm; // each node relative to the reference, global
};

// One mechanical terminal of an instance.
struct MechTerminal {
    std::array<int, 6> disp{}; // displacement unknowns ("node")
    std::array<int, 6> vel{};  // velocity unknowns ("node_v")
    // The unknowns whose equations receive this terminal's forces: `disp` of a free node, or the
    // reference unknowns of the rigid plate it lies on. Settled by each setup.
    const int* rows = nullptr;
    const double* arm = nullptr; // position about the plate's reference point; null when free
    // Free nodes only: (vel_k, vel_k) for k = 0..5, then (vel_k, disp_k).
    std::array<double*, 12> vel_rows{};
    bool has_vel_rows = false;
    unsigned bound = 0; // terminal_disp_bound, terminal_vel_bound
};

enum TerminalBound : unsigned {
    terminal_disp_bound = 0x1,
    terminal_vel_bound = 0x2,
};

// Evaluates a kept formula text through the instance's (model's) own set operation, with the
// element index as selector when index >= 0. True when there was nothing to do or it worked.
bool instance_text_evaluate(const FormulaText& text, InstanceHeader* instance,
                            CircuitRecord* circuit, int id, int index = -1);
bool model_text_evaluate(const FormulaText& text, ModelHeader* model, CircuitRecord* circuit,
                         int id, int index = -1);

// sin and cos of an angle in degrees, exact at the quarter turns.
void sin_cos_deg(double angle, double* sine, double* cosine);
// R from three Euler angles in degrees (each plus the matching `extra`, when given):
// R = Rx(a1) Ry(a2) Rz(a3).
void euler_rotation_deg(const double angles[3], const double extra[3], double R[9]);
void euler_rotation_rad(double R[9], double a, double b, double c);

// (x, y, z) := M (x, y, z).
void mat3_apply(const double M[9], double* x, double* y, double* z);
// M := Rt M R.
void mat3_similarity(const double R[9], double M[9]);
// M := A M.
void mat3_left_multiply(const double A[9], double M[9]);
// M := Rt diag(a, b, c) R.
void mat3_rt_diag_r(const double R[9], double M[9], double a, double b, double c);
// T := Rt T R for a symmetric tensor stored as (xx, yy, zz, xy, yz, xz).
void sym_tensor_rotate(double T[6], const double R[9]);

// The number of rigid plates holding the node whose displacement unknowns are `disp`; `rows`
// and `arm` point at the last plate found, or at `disp` itself and null when there is none.
int find_plate_of_node(CircuitRecord* circuit, const int* disp, const int** rows,
                       const double** arm);

// Integrates the state pairs at first, first + step, ... up to last, whose values are the
// unknowns taken in order: geq the shared conductance, ceq[i] the current of the i-th pair.
// 0, or the integration's error.
int integrate_state_run(CircuitRecord* circuit, int first, int last, int step, const int* unknowns,
                        double* geq, double* ceq);

// Element-handle tables. Row i of a table stands for terminal i / 6, component i % 6 of that
// terminal's `rows`; column j for terminal j / 6, component j % 6 of `disp` (or `vel`). `arms`
// lists each terminal's arm (null entries for free terminals) and may itself be null.
//
// P[row + i][col + j] += x B[i][j] (B turned to Rt B R first when R is given; the caller's block
// is overwritten), and for a block on translational rows of a terminal with an arm a, x S(a) B
// on that plate's rotational rows (the moment of the redirected force).
void stamp_rotated_block(double* const* P, int stride, int row, int col, double B[9],
                         const double* R, const double* const* arms, double x);
// The same, and when row != col also the transpose at (col, row) with its own arm coupling.
void stamp_rotated_block_sym(double* const* P, int stride, int row, int col, double B[9],
                             const double* R, const double* const* arms, double x);
// As stamp_rotated_block_sym, into the imaginary parts (AC loads).
void stamp_rotated_block_sym_imag(double* const* P, int stride, int row, int col, double B[9],
                                  const double* R, const double* const* arms, double x);
// rhs[rows(row + i)] += x sum_j B[i][j] rhs_old[cols(col + j)], with the arm coupling.
void stamp_block_rhs(CircuitRecord* circuit, const int* const* row_terminals,
                     const int* const* col_terminals, int row, int col, const double B[9],
                     const double* const* arms, double x);
// rhs[rows(row + i)] += x sum_j B[i][j] u[col + j]; when row != col also the transpose with
// u[row + j] at rows(col + i); arm couplings on both.
void stamp_block_rhs_sym(CircuitRecord* circuit, const int* const* row_terminals, int row, int col,
                         const double B[9], const double* const* arms, const double* u, double x);

// Whole matrices of n = 6 x terminals rows and columns in global axes, for devices that keep
// their element matrix precomputed: P += x M (imaginary parts when `imag`), each translational
// block row of a terminal with an arm also coupled onto the plate's rotational rows.
void stamp_global_matrix(double* const* P, int n, const double* M, const double* const* arms,
                         double x, bool imag = false);
// rhs[rows(i)] += x (M u)_i with the same arm coupling.
void stamp_global_rhs(CircuitRecord* circuit, const int* const* row_terminals, int n,
                      const double* M, const double* const* arms, const double* u, double x);

// A force along a fixed unit axis between the translations (x, y, z) of two terminals, the
// part every two-terminal axial law shares: the law gives the force f(d) of the extension d and
// its slope, and the link stamps them. A terminal on a rigid plate hands the force to the
// plate's reference rows and its moment about the reference point to the plate's turn rows.
struct AxialLink {
    std::array<MechTerminal, 2> terminals;
    double n[3] = {}; // the axis, global
    // Rows and columns 3 t + i: terminal t, component i (its `rows`; columns its `disp`).
    std::array<double*, 36> table{};
    // Rows 3 t + i: turn row i of the plate of terminal t (plate terminals only).
    std::array<double*, 36> moment_table{};
};

// Setup of the link: both terminals connected ("error: <name>: node<t> is not connected",
// 7), their plates and element handles. 0 or the code.
int axial_link_setup(SparseMatrix* matrix, Uid name, CircuitRecord* circuit, AxialLink& link);
// The axis from an azimuth phi and an angle theta from z, in degrees.
void axial_link_direction(AxialLink& link, double phi, double theta);
// The extension n . (u2 - u1) at the iterate (rhs_old).
double axial_link_extension(const AxialLink& link, const CircuitRecord* circuit);
// k n nt at (1, 1) and (2, 2), -k n nt at (1, 2) and (2, 1), into `part` (0 real, 1 imaginary)
// of each element, with the moments on plate terminals.
void axial_link_stamp(AxialLink& link, double k, int part);
// The right-hand side of a force `f` along the axis: +f n at terminal 1, -f n at terminal 2.
void axial_link_rhs(const AxialLink& link, CircuitRecord* circuit, double f);

// What the pressure and acceleration sources and the piezoresistor read of a straight beam.
struct BeamBody {
    const MechTerminal* terminals = nullptr; // its two terminals
    double l = 0.0;
    double w = 0.0;
    double t = 0.0;
    const double* R = nullptr; // local axes as rows, principal axes of the section included
    double young = 0.0;        // the effective modulus of the last temperature pass
    double poisson = 0.0;      // the effective Poisson's ratio of the same pass
    double density = 0.0;
};
// Fills `body` from a Beam instance; false for an instance of any other kind.
bool beam_body(const InstanceHeader* instance, BeamBody* body);

// What the acceleration source reads of a comb drive.
struct CombBody {
    const MechTerminal* terminals = nullptr; // its two mechanical terminals
    double t[2] = {};                        // thickness of each side
    double w = 0.0;                          // finger width
    double l = 0.0;                          // finger length
    int n = 0;                               // the first side carries n + 1 fingers, the second n
    double wb[2] = {};                       // base width of each side
    double lb[2] = {};                       // base length of each side
    double density = 0.0;
};
// Fills `body` from a Comb instance; false for an instance of any other kind.
bool comb_body(const InstanceHeader* instance, CombBody* body);

// 0 and the device type number of an element name, or 1 after a message when the prefix names
// no device kind (the type is then left alone). A gap or a MOSFET gives -1: the model decides.
int element_type_from_name(const char* name, int* type);

// Terminal setup of a device with `count` mechanical terminals: plates, the element-handle
// tables (n x n with n = 6 count; either may be null) and the kinematic-row elements of the
// free terminals over `components` components. 0, 120 for a node on two plates, 8 for a
// missing element.
int mech_terminals_setup(SparseMatrix* matrix, Uid name, CircuitRecord* circuit,
                         MechTerminal* terminals, int count, int components, double** disp_table,
                         double** vel_table);

// Kinematic rows of a free terminal: v = 0 outside transient analysis, v - dx/dt = 0 in it,
// integrating the displacement pairs from state slot `first`. 120 after reporting `message`
// (with the instance name) when the integration fails.
int kinematic_rows_load(CircuitRecord* circuit, MechTerminal& terminal, int first, int components,
                        Uid name, const char* message);
// Their AC form: v - j omega x = 0.
void kinematic_rows_ac_load(CircuitRecord* circuit, MechTerminal& terminal, int components);

// Ends the analysis at a solution that has a structure through its surfaces, `faces` (one bit
// each) of `names`: the line "error: " `format` "\n" for each, with the instance's name and the
// face's, written once (device_stop), the first one the failure's cause. 120.
int surface_stop(CircuitRecord* circuit, InstanceHeader* instance, const char* format,
                 const char* const* names, unsigned faces);
// The convergence test of a kind of structure beside surfaces: the first instance of `models`
// for which `reached` (InstanceHeader&) names faces at the solution stops the analysis there.
template <class Reached>
int surfaces_test(ModelHeader* models, CircuitRecord* circuit, const char* format,
                  const char* const* names, Reached reached) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (const unsigned faces = reached(*instance))
                return surface_stop(circuit, instance, format, names, faces);
    return err_none;
}

// Reports through the front end's error_report; the format's one "%s" takes the name.
void mems_report(int severity, const char* format, Uid name);
// A printf format with its arguments filled in.
template <class... Values> std::string printf_text(const char* format, Values... values) {
    const int length = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}
// Stores a number or a formula text into (number, text) and marks the bit given.
void number_or_text_set(const ParamValue* value, double& number, FormulaText& text, unsigned& given,
                        unsigned bit);
// True when a value is a formula text or a vector of them.
bool mems_text_value(const ParamValue* value);
// The integer of a selector; false when there is none.
bool selector_index(const ParamValue* selector, int* index);
// Copies a "node" or "node_v" vector of at least `components` integers; 11 otherwise.
int unknown_vector_set(const ParamValue* value, int* numbers, int components);
// "node" (or, with `velocity`, "node_v") of one terminal: its unknown numbers, then its bound
// bit; 11 for a vector of fewer than `components` integers.
int terminal_unknowns_set(MechTerminal& terminal, bool velocity, const ParamValue* value,
                          int components = mech_components);
