// The numerical kernel of the two-node 3-D beam elements: linear and large-deflection
// stiffness, consistent mass, consistent gas-film damping and user damping matrices, and the
// torsion constant of a rectangular or trapezoidal section.
//
// Local axes: x from node 1 to node 2, y across the width, z across the thickness. The twelve
// end values are node 1 u, v, w, theta_x, theta_y, theta_z, then node 2 the same. Element
// matrices are 12 x 12, row-major, symmetric, in local axes unless the name says global;
// beam_to_global turns one into global axes with the direction-cosine matrix R.
#pragma once

#include "simulator/devices/mems/gas_damping.h"

constexpr int beam_dofs = 12;
constexpr int beam_entries = beam_dofs * beam_dofs;

// E, A = w t, Iy (bending in the x-z plane), Iz, J; G = E / (2 (1 + nu)).
void beam_linear_stiffness(double L, double E, double nu, double A, double Iy, double Iz, double J,
                           double K[beam_entries]);
// m = rho w t L, Ip = rho (Iy + Iz).
void beam_consistent_mass(double L, double m, double Ip, double M[beam_entries]);
// The consistent film matrix of coefficients (c_x, c_y, c_z) over the element, with
// r2 = (Iy + Iz) / (w t): damping, or with c_x = 0 the AC film stiffness.
void beam_film_matrix(const double c[3], double r2, double L, double C[beam_entries]);
// The user vectors: v[0..2] / 2 on both translational diagonals, v[3..5] / 2 on the
// rotational ones.
void beam_user_matrix(const double v[6], double C[beam_entries]);
// out = Tt local T with T = diag(R, R, R, R).
void beam_to_global(const double R[9], const double local[beam_entries], double out[beam_entries]);
// The rotation of a 12-vector: global to local (d = T x).
void beam_vector_to_local(const double R[9], const double global[beam_dofs],
                          double local[beam_dofs]);

// The surfaces beside a beam of length L (order -Z, +Z, -Y, +Y; a given gap of 0 is no surface)
// at the local end values d. Returns the faces whose surface the beam reaches anywhere along its
// length, one bit each in the same order: the cubic deflection at its nearest point, the edges of
// a section turned about the length (half_width across the -Z and +Z faces, half_thickness
// across the -Y and +Y faces) included. `gaps` receives what the films see: each given gap less
// the mean deflection towards it, at least 0; the gaps of faces without a surface are left as
// they are.
unsigned beam_surface_gaps(const double given[4], const double d[beam_dofs], double L,
                           double half_width, double half_thickness, double gaps[4]);

// Coefficients of the gas film on the four faces (gaps in the order -Z, +Z, -Y, +Y; 0 means no
// surface) and the drag of the body; omega 0 for the transient form. c[3] receives the damping,
// k[3] (when given) the AC film stiffness.
void beam_film_coefficients(const GasDampingParams& gas, const double gaps[4], double L, double w,
                            double t, double omega, double c[3], double k[3]);

// The axial force N of the local end values d, the nonlinear axial force EA e_nl and the
// gradient g of N in global axes.
void beam_axial_strain(const double d[beam_dofs], double EA, double L, const double R[9], double* N,
                       double* EA_enl, double g[beam_dofs]);

// The large-deflection additions at the local end values d (previous solution `x` in global
// axes): `jacobian` (global) and `rhs` (global rows, Newton form, zero for AC use), and N.
struct BeamNonlinear {
    double jacobian[beam_entries];
    double rhs[beam_dofs];
    double tension;
};
void beam_nonlinear_stiffness(const double d[beam_dofs], const double x[beam_dofs], double EA,
                              double L, const double R[9], bool ac, BeamNonlinear* out);

// The torsion constant of the section (sidewall angles in degrees). 0, or 11 after printing why
// the section has none (the user must give it then).
int torsion_constant(const double angles[2], double w, double t, Uid name, double* J);
// The sum 192 a / (pi^5 b) sum_{i odd <= 19} tanh(i pi b / (2 a)) / i^5, a <= b.
double rect_torsion_series(double a, double b);
