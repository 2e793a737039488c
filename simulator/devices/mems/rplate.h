// The rigid plate: a six-degree-of-freedom rigid body with a reference node and any number of
// attached nodes, rectangular or circular (optionally a frame, optionally perforated), with its
// mass and inertia, gas-film damping on its six faces and stiff joints to the plates it shares a
// node with. The records are public: the mechanical sources read a plate's mass, size and
// reference unknowns.
//
// Units: SI; "EULERANGLE" in degrees; rotation unknowns in radians. Plate axes: x along L, y
// along W, z along the thickness; `dir` has the plate axes as rows (v_plate = dir v_global).
#pragma once

#include <array>
#include <vector>

#include "simulator/devices/mems/gas_damping.h"
#include "simulator/devices/mems/mech_support.h"

enum RPlateShape : int { plate_rectangular = 0, plate_circular = 1 };

enum RPlateModelGiven : unsigned {
    plate_given_density = 0x1,
    plate_given_jstiff = 0x2,
};

enum RPlateGiven : unsigned {
    plate_given_pos = 0x1,
    plate_given_airgap = 0x2,
    plate_given_euler = 0x4,
    plate_given_ehs = 0x8,
    plate_given_ehn = 0x10,
    plate_given_ehoffset = 0x20,
    plate_given_holes = 0x40, // derived: both hole sizes and counts positive
    plate_given_rf = 0x80,
    plate_given_kf = 0x100,
    plate_given_t = 0x200,
};

struct RPlateModel : ModelHeader {
    double density = 0.0;
    FormulaText density_text;
    GasDampingParams gas;
    double jstiff = 0.0;
    FormulaText jstiff_text;
    unsigned given = 0;
};

// A vector parameter of the plate: numbers, each with its formula text.
template <int N> struct PlateVector {
    std::array<double, N> value{};
    std::array<FormulaText, N> text;
};

struct RPlateInstance;

// The stiff joint between two plates that share a node; owned by the plate whose setup found it.
struct PlateJoint {
    RPlateInstance* a = nullptr;
    RPlateInstance* b = nullptr;
    int node_a = 0;
    int node_b = 0;
    double offset[3] = {}; // from a's reference point to b's, global axes
    double dir[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Rows and columns 0..5 a's reference unknowns, 6..11 b's.
    std::array<double*, 144> handles{};
};

// Element handles of the plate, in the order the loads use them.
enum RPlateRefBlock : int {
    block_t_vt = 0, // translation rows, translational velocity columns
    block_t_vr = 1,
    block_r_vt = 2,
    block_r_vr = 3,
    block_t_t = 4, // translation rows, translation columns
    block_t_r = 5,
    block_r_t = 6,
    block_r_r = 7,
};

struct RPlateInstance : RigidPlateNodes {
    // node_disp (RigidPlateNodes) and these per-node arrays are sized by "nnode" and never
    // resized afterwards: the devices on the nodes keep pointers to the arms.
    bool nodes_allocated = false;
    std::vector<std::array<int, 6>> node_vel;
    std::vector<std::array<double, 3>> node_pos; // plate axes, about the reference point
    std::array<int, 6> ref_vel{};
    std::array<int, 3> rate_nodes{}; // rates of the three rotation angles

    int shape = plate_rectangular;
    bool shape_set = false;
    // Rectangular L[0], W[0], L[1], W[1]; circular R[0], R[1].
    std::vector<double> dims;
    std::vector<FormulaText> dims_text;
    std::vector<bool> dims_given;
    double thickness = 0.0;
    FormulaText thickness_text;

    PlateVector<2> ehs;
    std::array<int, 2> ehn{};
    std::array<FormulaText, 2> ehn_text;
    PlateVector<2> ehoffset;
    double eh_pitch[2] = {};

    double mass = 0.0;
    double area = 0.0;
    double principal_inertia[3] = {};
    double inertia[6] = {}; // xx, xy, xz, yy, yz, zz after the present rotation

    PlateVector<3> euler;
    PlateVector<6> airgap; // -Z, +Z, -Y, +Y, -X, +X
    double gap[6] = {};    // present gaps, same order
    PlateVector<6> rf;     // x, y, z, px, py, pz
    PlateVector<6> kf;

    double damp_size[3] = {}; // length, width, thickness seen by the gas
    double damp_arm[3] = {};  // damping centre about the reference point, plate axes
    int damp_ehn[2] = {};

    double dir[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double rot[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double rot_sin[3] = {};
    double rot_cos[3] = {1, 1, 1};

    std::array<double*, 72> ref_blocks{}; // 8 blocks of 3x3, RPlateRefBlock order
    std::array<double*, 33> kinematic{};
    std::vector<std::array<double*, 21>> node_disp_handles;
    std::vector<std::array<double*, 30>> node_vel_handles;

    std::vector<PlateJoint> joints;
    int group_id = -1;
    int link_count = 0;
    unsigned given = 0;

    int node_count() const { return static_cast<int>(node_disp.size()); }
    bool has_reference() const { return ref_disp[0] != 0; }
    double* block(int which, int i, int k) const { return ref_blocks[9 * which + 3 * i + k]; }
};

// The plate record of an instance in an RPlate model list; null for a record that other code
// put there (a bare RigidPlateNodes), which the plate's passes leave alone.
inline RPlateInstance* as_plate(InstanceHeader* instance) {
    return dynamic_cast<RPlateInstance*>(instance);
}

inline RPlateModel& plate_model(const RPlateInstance& plate) {
    return *static_cast<RPlateModel*>(plate.model);
}

// Direction angles (0, e, z) in degrees of a vector; the first row of the matrix they make is the
// unit vector along it.
void direction_angles(const double d[3], double angles[3]);

// The joint stiffness of one plate (load and AC load, real parts), and the diagonal ones that
// hold the nodes of a plate without a reference node.
void rplate_joint_stiffness(RPlateInstance& plate);
void rplate_pin_nodes(RPlateInstance& plate);

// Gas film coefficients of a plate: the transient forms fill `rf`, the AC forms `rf` and `kf`.
void rplate_rect_film(RPlateInstance& plate);
void rplate_circ_film(RPlateInstance& plate);
void rplate_ac_rect_film(RPlateInstance& plate, double omega);
void rplate_ac_circ_film(RPlateInstance& plate, double omega);

// The annular-face film routines of a circular plate; `film` carries R[0], R[1] and the
// thickness as len_a, len_b and thick. Kind 2 moves along the face normal, kind 3 tilts.
void disc_slide_film(const FilmGeometry& film, double* slide, double* twist);
double annulus_factor(double b);
double disc_squeeze_film(const FilmGeometry& film, int kind);
void disc_squeeze_film_ac(const FilmGeometry& film, double* stiffness, double* damping, int kind,
                          double omega);
double perforated_disc_squeeze(const FilmGeometry& film, int kind);
void perforated_disc_squeeze_ac(const FilmGeometry& film, int kind, double* damping,
                                double* stiffness, double omega);
void disc_free_drag(const FilmGeometry& film, double* in_plane, double* normal);
void disc_surface_film_add(const FilmGeometry& film, double rf[6], double kf[6], double omega);

// Serial rigid-plate groups: merges the damping geometry of each chain of joined plates.
void RPLATEgroupID(ModelHeader* models);
// The largest serial-group id handed out by the last setup.
int& rplate_group_counter();

int rplate_load(ModelHeader* models, CircuitRecord* circuit);
// Refuses a solution that has a plate through one of its surfaces (120 after the lines).
int rplate_convergence_test(ModelHeader* models, CircuitRecord* circuit);
int rplate_ac_load(ModelHeader* models, CircuitRecord* circuit);
