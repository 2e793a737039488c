// The computations behind the level-2 gap once its electrodes overlap: the cubic gap between
// the two bending electrodes along the overlap, its zero points (the contact region), the
// capacitance of the film-covered gap with its first and second derivatives in the 24
// mechanical unknowns, and the contact pressure of the films with its loads. Between side walls
// the capacitance per unit length also follows the electrodes' offset along the facing height;
// side walls that face each other at an angle make the gap a wedge.
//
// Unknown order u[0..23]: electrode 1 terminal 1, electrode 1 terminal 2, electrode 2
// terminal 1, electrode 2 terminal 2 (paired), each x, y, z, px, py, pz in global components.
#pragma once

#include <array>
#include <vector>

constexpr int gap2_dofs = 24;

struct CubicControl {
    int max_iterations = 1000; // cpmaxiter
    double start_coefficient = 10.0; // cpinitcoef
    double tolerance = 1e-4;   // cptol
};

// Damped Newton iteration on a0 + a1 x + a2 x^2 + a3 x^3 from x0: 0 and the root, or 1 (flat
// derivative, or no convergence after a message) with the last iterate.
int solve3rdEq(const double a[4], double x0, const CubicControl& control, double* x);
// The real roots inside [sa, sb] (sorted, at most three) and the part [c0, c1] of the interval
// where the cubic is not positive ([0, 0] when there is none). 0, or 1 after a message when a
// root could not be computed.
int cubic_zero_points(const double a[4], double sa, double sb, const CubicControl& control,
                      double roots[3], int* count, double* c0, double* c1);

// What the film computation reads of the instance and its model.
struct Gap2Setting {
    double L1 = 0.0, L2 = 0.0;
    double M[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // gap frame, rows ex, ey, ez
    int normal = 1;           // gap-frame axis across the gap: 1 (ey) or 2 (ez)
    double gap = 0.0;         // signed
    double shift = 0.0;
    double width = 0.0;
    double film[2] = {};      // film thicknesses
    double eps_film[2] = {};  // film permittivities
    double eps_gap = 0.0;     // medium permittivity
    double kf = 0.0;          // series film stiffness per area
    double ptol = 0.0;        // pressure tolerance
    double cy = 1.0;          // contact stiffness factor
    double adhesion = 0.0;
    double rho_sum = 0.0;     // filmrho1 + filmrho2
    // Side faces face each other: the facing height (width) follows their offset along it.
    bool side_walls = false;
    // Half the angle (rad) between the side walls, 0 for parallel walls; the walls are |gap|
    // apart where they are nearest, at one edge of the facing height.
    double tilt = 0.0;
    // Half the difference of the two walls' heights (m): the shorter one moves this far either
    // way within the taller one's height before their ends pass.
    double travel = 0.0;
    CubicControl control;
};

// The capacitance per unit length of the gap at one axial position, divided by eps_gap times
// the width (1/m), and its first and second derivatives in the effective gap ge (m) and the
// offset z (m) of electrode 2 from electrode 1 along the facing height.
struct Gap2Density {
    double value = 0.0, g = 0.0, z = 0.0, gg = 0.0, gz = 0.0, zz = 0.0;
};

// Side walls offset by z along their facing height w. The field turns round where the walls
// end: facing ends that have passed each other by z across a local gap g take from the facing
// height s ln cosh(z / s) instead of |z|, with s about 1.5 g (gap2_film.cpp), which is smooth
// through alignment with the stiffness along the height that the open space around the walls
// gives, and a few s past it the ideal ends' loss less s ln 2, the field that the passed ends
// still share. As |z| reaches w the inner ends pass each other too: the facing height left
// rounds to nothing, and the shared field goes on and falls as the ends part, over lengths of
// the walls alone (their height and spread, never the gap), so that the capacitance depends
// on where the electrodes are and not on how the deck splits that between the gap and their
// displacement; it never grows as the gap widens or the offset grows. Walls of unequal height
// count the offset beyond `travel`.

// Parallel walls: the density 1 / ge less the lost height over ge w, as the part to add to
// 1 / ge (zero at z = 0).
void gap2_wall_offset_loss(const Gap2Setting& setting, double ge, double z, Gap2Density* loss);

// Walls at the angle alpha = 2 tilt: planes meeting at alpha hold eps / alpha ln(r2 / r1) per
// unit length between the distances r1 and r2 from where they meet. With T = tan(tilt), the
// walls meet ge / (2 T) beyond their nearest edge; an offset z of electrode 2 along the height
// moves that line by z / 2, and the parts that face each other run from
// (ge / T + |z|) / (2 cos(tilt)) to (2 w + ge / T - |z|) / (2 cos(tilt)) from it. Each end's
// |z| is rounded over the local gap at that end, ge + |z| T and ge + (2 w - |z|) T (|z| taken
// no further than w, where the walls end), so that the wedge becomes the parallel walls' form
// as the angle goes to 0; both ends fade alike as |z| reaches w.
Gap2Density gap2_tilted_wall_loads(const Gap2Setting& setting, double ge, double z);

// The overlap in electrode 1's axial coordinate and its ends' derivatives in u.
struct Gap2Overlap {
    int overlap_case = 0;
    int flag = 0;
    double start = 0.0, end = 0.0;
    std::array<double, gap2_dofs> dstart{}, dend{};
    double length() const { return end - start; }
};

struct Gap2Result {
    double C = 0.0;
    std::array<double, gap2_dofs> dC{};
    std::array<std::array<double, gap2_dofs>, gap2_dofs> d2C{};
    std::array<double, gap2_dofs> contact{}; // contact and adhesion loads
    std::array<std::array<double, gap2_dofs>, gap2_dofs> dcontact{};
    double xc[2] = {};
    double lc = 0.0;
    double d = 0.0;
    double res = 0.0;
    // The least gap between the electrode surfaces over the overlap (films included, 0 where
    // the electrodes themselves meet) and the count of zero points of the contact region when
    // it is odd (its ends inside the overlap: 0 or 2), else 0.
    double nearest = 0.0;
    int odd_zero_points = 0;
};

// The overlap of the two electrodes at u (cases as the level-1 gap).
Gap2Overlap gap2_overlap(const Gap2Setting& setting, const double u[gap2_dofs]);
// Capacitance and contact at u over the overlap; false when the contact region could not be
// found (the contact part is then left out, the rest is computed). Films of no thickness carry
// no contact: electrodes that meet there meet each other.
bool gap2_film_loads(const Gap2Setting& setting, const Gap2Overlap& overlap,
                     const double u[gap2_dofs], const char* name, Gap2Result* result);
