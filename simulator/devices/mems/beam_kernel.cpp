/*
 * Computes the element matrices and force terms of a two-node beam whose nodes each have three
 * displacements and three rotations, ordered x, y, z, theta_x, theta_y, theta_z. Stiffness, mass
 * and damping matrices are built in the beam's own axes from 3x3 blocks, and beam_to_global turns
 * such a matrix with R, whose rows are those axes. The nonlinear part takes local displacements
 * but returns global results: beam_axial_strain gives the axial force and its gradient, which
 * beam_nonlinear_stiffness joins to the geometric stiffness. The gas film functions lead from
 * deflected gaps to coefficients to a matrix. No function keeps state between calls.
 */
#include "simulator/devices/mems/beam_kernel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr double pi = 3.141592653589793;

// Places the 3x3 block b at (row, col) and, off the diagonal, its transpose at (col, row).
void put_block(double M[beam_entries], int row, int col, const double b[9]) {
    // Entries are overwritten, not added to. A diagonal block gets no mirrored copy, so the caller
    // must pass a symmetric b there to keep M symmetric.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            M[(row + i) * beam_dofs + col + j] = b[3 * i + j];
            if (row != col) M[(col + j) * beam_dofs + row + i] = b[3 * i + j];
        }
}

void put_diag(double M[beam_entries], int row, int col, double a, double b, double c) {
    const double block[9] = {a, 0, 0, 0, b, 0, 0, 0, c};
    put_block(M, row, col, block);
}

// Only the entries [1][2] and [2][1] of the block.
void put_cross(double M[beam_entries], int row, int col, double b12, double b21) {
    // These two entries couple y with theta_z and z with theta_y: row 0, col 3 fills M[1][5] and
    // M[2][4], plus their mirror images.
    const double block[9] = {0, 0, 0, 0, 0, b12, 0, b21, 0};
    put_block(M, row, col, block);
}

void clear(double M[beam_entries]) {
    std::fill_n(M, beam_entries, 0.0);
}

// The geometric stiffness per unit axial force.
void geometric_stiffness(double L, double K[beam_entries]) {
    clear(K);
    const double a = 1.2 / L, b = 2.0 * L / 15.0, c = L / 30.0;
    // The leading zeros keep x and theta_x out: the axial force stiffens only the transverse
    // deflection and its slopes.
    put_diag(K, 0, 0, 0, a, a);
    put_diag(K, 6, 6, 0, a, a);
    put_diag(K, 3, 3, 0, b, b);
    put_diag(K, 9, 9, 0, b, b);
    put_diag(K, 0, 6, 0, -a, -a);
    for (int col : {3, 9})
        put_cross(K, 0, col, 0.1, -0.1);
    put_cross(K, 3, 6, 0.1, -0.1);
    put_diag(K, 3, 9, 0, -c, -c);
    put_cross(K, 6, 9, -0.1, 0.1);
}

// Rt v for each 3-part of a 12-vector (local to global).
void vector_to_global(const double R[9], double v[beam_dofs]) {
    for (int part = 0; part < beam_dofs; part += 3) {
        // The rotation is done in place, so all three components are saved before the first is
        // overwritten.
        const double x = v[part], y = v[part + 1], z = v[part + 2];
        for (int i = 0; i < 3; i++)
            v[part + i] = R[i] * x + R[3 + i] * y + R[6 + i] * z;
    }
}

} // namespace

// Deflection along y bends the beam about z, so bend_y uses Iz and bend_z uses Iy. L must be
// nonzero and nu must differ from -1.
void beam_linear_stiffness(double L, double E, double nu, double A, double Iy, double Iz, double J,
                           double K[beam_entries]) {
    clear(K);
    const double G = E / (2.0 * (1.0 + nu));
    const double L2 = L * L, L3 = L2 * L;
    const double axial = E * A / L, torsion = G * J / L;
    const double bend_y = 12.0 * E * Iz / L3, bend_z = 12.0 * E * Iy / L3;
    put_diag(K, 0, 0, axial, bend_y, bend_z);
    put_diag(K, 6, 6, axial, bend_y, bend_z);
    put_diag(K, 3, 3, torsion, 4.0 * E * Iy / L, 4.0 * E * Iz / L);
    put_diag(K, 9, 9, torsion, 4.0 * E * Iy / L, 4.0 * E * Iz / L);
    put_diag(K, 0, 6, -axial, -bend_y, -bend_z);
    // The two signs differ because the slope of y is +theta_z while the slope of z is -theta_y.
    for (int col : {3, 9})
        put_cross(K, 0, col, 6.0 * E * Iz / L2, -6.0 * E * Iy / L2);
    put_cross(K, 3, 6, 6.0 * E * Iy / L2, -6.0 * E * Iz / L2);
    put_diag(K, 3, 9, -torsion, 2.0 * E * Iy / L, 2.0 * E * Iz / L);
    put_cross(K, 6, 9, -6.0 * E * Iz / L2, 6.0 * E * Iy / L2);
}

// m is the mass of the whole beam, while Ip is per unit length, hence the factor L. A rigid shift
// along y gives back the full mass: 2 * 13/35 + 2 * 9/70 = 1 times m.
void beam_consistent_mass(double L, double m, double Ip, double M[beam_entries]) {
    clear(M);
    const double L2 = L * L;
    put_diag(M, 0, 0, m / 3.0, 13.0 * m / 35.0, 13.0 * m / 35.0);
    put_diag(M, 6, 6, m / 3.0, 13.0 * m / 35.0, 13.0 * m / 35.0);
    put_diag(M, 3, 3, L * Ip / 3.0, m * L2 / 105.0, m * L2 / 105.0);
    put_diag(M, 9, 9, L * Ip / 3.0, m * L2 / 105.0, m * L2 / 105.0);
    put_cross(M, 0, 3, 11.0 * m * L / 210.0, -11.0 * m * L / 210.0);
    put_diag(M, 0, 6, m / 6.0, 9.0 * m / 70.0, 9.0 * m / 70.0);
    for (int row : {0, 3})
        put_cross(M, row, row == 0 ? 9 : 6, -13.0 * m * L / 420.0, 13.0 * m * L / 420.0);
    put_diag(M, 3, 9, L * Ip / 6.0, -m * L2 / 140.0, -m * L2 / 140.0);
    put_cross(M, 6, 9, -11.0 * m * L / 210.0, 11.0 * m * L / 210.0);
}

// Uses the weights of the consistent mass, but with a separate total coefficient per direction.
// theta_y therefore takes cz and theta_z takes cy, and r2 turns the x coefficient into one for
// twist.
void beam_film_matrix(const double c[3], double r2, double L, double C[beam_entries]) {
    clear(C);
    const double cx = c[0], cy = c[1], cz = c[2], L2 = L * L;
    put_diag(C, 0, 0, cx / 3.0, 13.0 * cy / 35.0, 13.0 * cz / 35.0);
    put_diag(C, 6, 6, cx / 3.0, 13.0 * cy / 35.0, 13.0 * cz / 35.0);
    put_diag(C, 3, 3, cx * r2 / 3.0, L2 * cz / 105.0, L2 * cy / 105.0);
    put_diag(C, 9, 9, cx * r2 / 3.0, L2 * cz / 105.0, L2 * cy / 105.0);
    put_cross(C, 0, 3, 11.0 * cy * L / 210.0, -11.0 * cz * L / 210.0);
    put_diag(C, 0, 6, cx / 6.0, 9.0 * cy / 70.0, 9.0 * cz / 70.0);
    put_cross(C, 0, 9, -13.0 * cy * L / 420.0, 13.0 * cz * L / 420.0);
    put_cross(C, 3, 6, -13.0 * cz * L / 420.0, 13.0 * cy * L / 420.0);
    put_diag(C, 3, 9, cx * r2 / 6.0, -L2 * cz / 140.0, -L2 * cy / 140.0);
    put_cross(C, 6, 9, -11.0 * cy * L / 210.0, 11.0 * cz * L / 210.0);
}

void beam_user_matrix(const double v[6], double C[beam_entries]) {
    // Only the diagonal blocks are written below, so the rest must be zeroed here. Half of each
    // value is lumped at each node, with no coupling between nodes.
    clear(C);
    for (int node = 0; node < 2; node++) {
        put_diag(C, 6 * node, 6 * node, v[0] / 2.0, v[1] / 2.0, v[2] / 2.0);
        put_diag(C, 6 * node + 3, 6 * node + 3, v[3] / 2.0, v[4] / 2.0, v[5] / 2.0);
    }
}

// R acts on each 3-part separately, so each 3x3 block can be rotated alone. A block is copied out
// before it is written back, so out may be the same array as local.
void beam_to_global(const double R[9], const double local[beam_entries], double out[beam_entries]) {
    for (int row = 0; row < beam_dofs; row += 3)
        for (int col = 0; col < beam_dofs; col += 3) {
            double block[9];
            bool zero = true;
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++) {
                    block[3 * i + j] = local[(row + i) * beam_dofs + col + j];
                    zero = zero && block[3 * i + j] == 0.0;
                }
            // A zero block stays zero under rotation, so the products can be skipped.
            if (!zero) mat3_similarity(R, block);
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++)
                    out[(row + i) * beam_dofs + col + j] = block[3 * i + j];
        }
}

// The inverse of vector_to_global. Unlike that one, it reads global again after writing local, so
// the two arrays must not overlap.
void beam_vector_to_local(const double R[9], const double global[beam_dofs],
                          double local[beam_dofs]) {
    for (int part = 0; part < beam_dofs; part += 3)
        for (int i = 0; i < 3; i++)
            local[part + i] = R[3 * i] * global[part] + R[3 * i + 1] * global[part + 1] +
                              R[3 * i + 2] * global[part + 2];
}

// Faces 0 and 1 are the pair across z, 2 and 3 the pair across y. gaps gets the mean gap of each
// face, while the returned bits come from the closest point, so a face can be touched with its
// mean gap still open. With a given gap of 1 on face 0, end z values 0 and -1.5 and no rotation,
// gaps[0] is 0.25, yet bit 0 is set.
unsigned beam_surface_gaps(const double given[4], const double d[beam_dofs], double L,
                           double half_width, double half_thickness, double gaps[4]) {
    // The mean of the cubic deflection over the length: the ends' mean and their slopes' share.
    const double zbar = L * (d[10] - d[4]) / 12.0 + (d[2] + d[8]) / 2.0;
    const double ybar = L * (d[5] - d[11]) / 12.0 + (d[1] + d[7]) / 2.0;
    const double towards[4] = {zbar, -zbar, ybar, -ybar};
    // The reach of each face along the length: z bends with the slope -theta_y, y with theta_z;
    // the twist theta_x, linear along the length, lifts one edge of a face and lowers the other.
    double z_low = 0.0, z_high = 0.0, y_low = 0.0, y_high = 0.0;
    // The -1 edge must come first: that pass sets the four limits and the second only widens them.
    for (double edge : {-1.0, 1.0}) {
        double low, high;
        hermite_extremes(d[2], -L * d[4], d[8], -L * d[10], edge * half_width * d[3],
                         edge * half_width * d[9], &low, &high);
        z_low = edge < 0.0 ? low : std::min(z_low, low);
        z_high = edge < 0.0 ? high : std::max(z_high, high);
        hermite_extremes(d[1], L * d[5], d[7], L * d[11], edge * half_thickness * d[3],
                         edge * half_thickness * d[9], &low, &high);
        y_low = edge < 0.0 ? low : std::min(y_low, low);
        y_high = edge < 0.0 ? high : std::max(y_high, high);
    }
    // Each entry is the lowest value that towards reaches along the beam; for the faces that close
    // on positive deflection this is minus the highest point.
    const double nearest[4] = {z_low, -z_high, y_low, -y_high};
    unsigned touched = 0;
    for (int i = 0; i < 4; i++) {
        // A face without a positive given gap has no film. Its entry in gaps is left as it was, so
        // the caller has to initialise it. The negated test also skips NaN.
        if (!(given[i] > 0.0)) continue;
        gaps[i] = std::max(given[i] + towards[i], 0.0);
        if (given[i] + nearest[i] <= 0.0) touched |= 1u << i;
    }
    return touched;
}

// Sums the films of the four faces into totals per local axis. k may be null; that also selects
// the squeeze formula without omega. Only squeezing adds to k, so k[0] stays zero.
void beam_film_coefficients(const GasDampingParams& gas, const double gaps[4], double L, double w,
                            double t, double omega, double c[3], double k[3]) {
    c[0] = c[1] = c[2] = 0.0;
    if (k) k[0] = k[1] = k[2] = 0.0;
    FilmGeometry film;
    film.params = &gas;
    film.len_a = L;
    for (int face = 0; face < 4; face++) {
        const bool z_face = face < 2;
        film.len_b = z_face ? w : t;
        film.gap = gaps[face];
        // The film's normal component and the in-plane one besides x.
        const int normal = z_face ? 2 : 1, in_plane = z_face ? 1 : 2;
        // Sliding acts along x and along the face's other in-plane axis with the same coefficient.
        double c_t = 0.0, c_r = 0.0;
        slide_film_damping(film, &c_t, &c_r);
        c[0] += c_t;
        c[in_plane] += c_t;
        if (k) {
            double strip_c = 0.0, strip_k = 0.0;
            strip_squeeze_damping_ac(film, omega, &strip_c, &strip_k);
            c[normal] += strip_c * L;
            k[normal] += strip_k * L;
        } else {
            c[normal] += strip_squeeze_damping(film) * L;
        }
    }
    FilmGeometry body;
    body.params = &gas;
    body.len_a = L;
    body.len_b = w;
    body.thick = t;
    double D[3];
    rotational_film_damping(body, omega, D);
    // D is taken in reverse order: its first entry belongs to z and its last to x.
    c[0] += D[2];
    c[1] += D[1];
    c[2] += D[0];
}

// d is in local axes, but g, the gradient of N with respect to the displacements, is returned in
// global axes. EA_enl is the part of N that is not linear in the axial displacements.
void beam_axial_strain(const double d[beam_dofs], double EA, double L, const double R[9], double* N,
                       double* EA_enl, double g[beam_dofs]) {
    const double a = d[0] / L, b = d[6] / L;
    const double sy = (d[1] - d[7]) / L, sz = (d[2] - d[8]) / L;
    const double a2 = a * a, a3 = a2 * a, b2 = b * b, b3 = b2 * b;
    // P0 to P5 weight the products of slopes and rotations below. At a = b = 0 they are 6/5, 2/15,
    // 2/15, 1/10, 1/10 and -1/30, the numbers of geometric_stiffness. With sy = 0.01 and all else
    // zero, N = EA * 0.6 * 0.0001.
    const double P0 = ((90 * b + 36 * b2 + 60) * b3 + 6 - (36 * a2 - 90 * a + 60) * a3) / 5;
    const double P1 =
        ((45 * b + 27 * b2 + 20) * b3 - (27 * a2 - 90 * a + 110) * a3 + 60 * a2 - 15 * a + 2) / 15;
    const double P2 =
        (60 * b2 + (27 * b2 + 90 * b + 110) * b3 + 15 * b - (27 * a2 - 45 * a + 20) * a3 + 2) / 15;
    const double P3 =
        (30 * a2 - (36 * a2 - 105 * a + 100) * a3 + 1 + (75 * b + 36 * b2 + 40) * b3) / 10;
    const double P4 =
        ((100 * b + 105 * b2 + 36 * b3 + 30) * b2 + 1 - (36 * a2 - 75 * a + 40) * a3) / 10;
    const double P5 = ((110 * b + 54 * b3 + 135 * b2 + 30) * b2 -
                       ((110 * a + 54 * a3 - 135 * a2 - 30) * a2 + 1)) /
                      30;
    const double Q0 = sy * sy + sz * sz, Q1 = d[4] * d[4] + d[5] * d[5],
                 Q2 = d[10] * d[10] + d[11] * d[11];
    const double X1 = sy * d[5] - sz * d[4], X2 = sy * d[11] - sz * d[10],
                 X3 = d[10] * d[4] + d[11] * d[5];
    const double e_nl = P0 * Q0 / 2 + P1 * Q1 / 2 + P2 * Q2 / 2 + P3 * X1 + P4 * X2 + P5 * X3;
    *EA_enl = EA * e_nl;
    *N = EA * ((b - a) + e_nl);

    const double k = EA / L;
    const double ma = 1 - a, pb = b + 1;
    // The products are the derivatives of P0 to P5 by a, and in g[6] by b. Any change to a
    // polynomial must be repeated here, or the gradient no longer matches N. The closing -1 and +1
    // come from the linear term b - a.
    g[0] = k * (ma * a * (2 - 3 * a) * (1 - 3 * a) * X3 - 6 * ma * a2 * (2 - 3 * a) * X2 +
                6 * a * ma * ma * (1 - 3 * a) * X1 - (3 * a - 2) * (3 * a - 2) * a2 * Q2 / 2 -
                36 * a2 * ma * ma * Q0 / 2 - (1 - 3 * a) * (1 - 3 * a) * ma * ma * Q1 / 2 - 1);
    g[6] = k * (pb * b * (3 * b + 1) * (3 * b + 2) * X3 + 6 * b * pb * pb * (3 * b + 1) * X2 +
                6 * b2 * pb * (3 * b + 2) * X1 + pb * pb * (3 * b + 1) * (3 * b + 1) * Q2 / 2 +
                (3 * b + 2) * (3 * b + 2) * b2 * Q1 / 2 + 36 * b2 * pb * pb * Q0 / 2 + 1);
    g[1] = k * (P3 * d[5] + sy * P0 + P4 * d[11]);
    // Only the difference of the end deflections enters the strain, so the second node gets the
    // opposite sign.
    g[7] = -g[1];
    g[2] = k * (sz * P0 - P3 * d[4] - P4 * d[10]);
    g[8] = -g[2];
    g[3] = g[9] = 0.0;
    g[4] = EA * (P1 * d[4] - sz * P3 + P5 * d[10]);
    g[10] = EA * (P5 * d[4] + P2 * d[10] - sz * P4);
    g[5] = EA * (P5 * d[11] + P1 * d[5] + sy * P3);
    g[11] = EA * (P5 * d[5] + P2 * d[11] + sy * P4);
    vector_to_global(R, g);
}

// d holds local displacements, while x is multiplied by the global H and so must be in global
// axes. With ac set only the tension and the Jacobian are filled and rhs is zero.
void beam_nonlinear_stiffness(const double d[beam_dofs], const double x[beam_dofs], double EA,
                              double L, const double R[9], bool ac, BeamNonlinear* out) {
    double N = 0.0, EA_enl = 0.0, g[beam_dofs];
    beam_axial_strain(d, EA, L, R, &N, &EA_enl, g);
    out->tension = N;

    double K1[beam_entries];
    geometric_stiffness(L, K1);
    double h[beam_dofs];
    // h is the transverse force per unit tension. It has to be formed before K1 is scaled by N
    // below, or it would carry that factor too.
    for (int i = 0; i < beam_dofs; i++) {
        h[i] = 0.0;
        for (int j = 0; j < beam_dofs; j++)
            h[i] += K1[i * beam_dofs + j] * d[j];
    }
    vector_to_global(R, h);
    for (double& entry : K1)
        entry *= N;
    beam_to_global(R, K1, out->jacobian);

    // The linear part of N is in the linear stiffness already; g' is the gradient of EA e_nl.
    double g_nl[beam_dofs];
    std::memcpy(g_nl, g, sizeof(g));
    // The linear part of g is -EA/L along the beam axis at the first node and +EA/L at the second;
    // these lines cancel it.
    for (int i = 0; i < 3; i++) {
        g_nl[i] += EA / L * R[i];
        g_nl[6 + i] -= EA / L * R[i];
    }
    // H = h gt + (-e_x, +e_x) g't: the part of the Jacobian that the previous solution also
    // brings into the right-hand side.
    double H[beam_entries];
    for (int i = 0; i < beam_dofs; i++) {
        double axis = 0.0;
        if (i < 3) axis = -R[i];
        if (i >= 6 && i < 9) axis = R[i - 6];
        for (int j = 0; j < beam_dofs; j++)
            H[i * beam_dofs + j] = h[i] * g[j] + axis * g_nl[j];
    }
    for (int i = 0; i < beam_entries; i++)
        out->jacobian[i] += H[i];
    std::fill_n(out->rhs, beam_dofs, 0.0);
    if (ac) return;
    // rhs is H x minus the axial force EA e_nl at both ends. The N K1 term needs no entry: if d is
    // x in local axes, its product with x equals the force it stands for, and the two cancel.
    for (int i = 0; i < beam_dofs; i++)
        for (int j = 0; j < beam_dofs; j++)
            out->rhs[i] += H[i * beam_dofs + j] * x[j];
    for (int i = 0; i < 3; i++) {
        out->rhs[i] += EA_enl * R[i];
        out->rhs[6 + i] -= EA_enl * R[i];
    }
}

// Sums ten odd terms; the fifth power makes the later ones negligible. torsion_constant passes the
// shorter side as a. For a square the result is about 0.578, which gives J of about 0.1406 a^4.
double rect_torsion_series(double a, double b) {
    double sum = 0.0;
    for (int i = 1; i <= 19; i += 2)
        sum += std::tanh(i * pi * b / (2.0 * a)) / std::pow(i, 5);
    return 192.0 * a / (std::pow(pi, 5) * b) * sum;
}

namespace {

// first is used as the format and must hold exactly one %s; second is printed verbatim. A null
// name is printed as empty text.
void no_torsion_constant(const char* first, const char* second, Uid name) {
    std::fprintf(stderr, first, name ? name : "");
    if (second) std::fputs(second, stderr);
    std::fputs("You need to specify the value of the torsion constant\n", stderr);
}

// The fillet polynomial of the trapezoid formula; its coefficients are fitted in degrees.
double fillet(double K, double angle) {
    // The angle comes in radians. At a right angle the polynomial is about 0.5, so the radius is
    // half of K.
    const double x = angle * 180.0 / pi;
    return K * (2.66e-7 * x * x * x - 0.00006194 * x * x - 0.00208 * x + 0.995);
}

} // namespace

// angles are in degrees, w is the width at mid-thickness and t the thickness. *J is written only
// when err_none is returned.
int torsion_constant(const double angles[2], double w, double t, Uid name, double* J) {
    if (angles[0] == 0.0 && angles[1] == 0.0) {
        // Both angles zero means a rectangle. Handling it first also keeps h from being zero in
        // the divisions below.
        const double a = std::min(w, t), b = std::max(w, t);
        *J = (1.0 - rect_torsion_series(a, b)) * a * a * a * b / 3.0;
        return err_none;
    }
    const double angle1 = angles[0] * pi / 180.0, angle2 = angles[1] * pi / 180.0;
    const double h = std::tan(std::fabs(angle2)) + std::tan(std::fabs(angle1));
    const double o = w + h * t / 2.0, r = w - h * t / 2.0;
    // The slanted sides meet within the thickness, so the section is a triangle, and the formulas
    // here need equal angles.
    if (std::min(o, r) <= 0.0) {
        if (angles[0] != angles[1]) {
            no_torsion_constant("error:  Not isosceles trianglar cross-section of the beam %s.\n",
                                nullptr, name);
            return err_param_value;
        }
        // H is the height from the base to the point where the width falls to zero. For w = t = 1
        // and both angles 45 degrees, h = 2, B = 2, H = 1 and q = 2, so the second formula gives J
        // of about 0.104.
        const double B = std::max(o, r), H = t / 2.0 + w / h, q = B / H;
        if (3.0 * q >= 2.0 && q * q <= 3.0) {
            *J = H * B * B * B / (15.0 * q * q + 20.0);
        } else if (q * q > 3.0 && q * q <= 12.0) {
            *J = 0.0915 * H * H * H * H * (q - 0.8592);
        } else {
            no_torsion_constant("error:  For the the trianglar cross-section of the beam %s, ",
                                "the ratio of lower base to height is out of range.\n", name);
            return err_param_value;
        }
        return err_none;
    }
    const double phi2 = o <= r ? pi / 2.0 + angle2 : pi / 2.0 - angle2;
    const double phi1 = o <= r ? pi / 2.0 + angle1 : pi / 2.0 - angle1;
    const double narrow = std::min(o, r), B = std::max(o, r);
    // Extending the sides until they meet completes a triangle of height Ht and base B; s is half
    // its perimeter and rho the radius of its inscribed circle.
    const double Ht = t + narrow / h;
    const double s = (Ht / std::sin(phi1) + Ht / std::sin(phi2) + B) / 2.0;
    const double rho =
        std::sqrt((s - Ht / std::sin(phi2)) * (s - Ht / std::sin(phi1)) * (s - B) / s);
    // The largest circle that fits is limited either by the thickness or by the slanted sides.
    const double K = std::min(t / 2.0, rho);
    const double C1 = std::tan(phi1 / 2.0), C2 = std::tan(phi2 / 2.0);
    // Each corner is rounded by the angle through which the outline turns there: pi - phi at the
    // wide side, phi at the narrow one.
    const double c_o1 = fillet(K, pi - phi1), c_o2 = fillet(K, pi - phi2);
    const double c_1 = fillet(K, phi1), c_2 = fillet(K, phi2);
    // t * w is the area of the trapezoid; each further term removes what rounding cuts from one
    // corner.
    const double Ar = t * w - (1.0 / C1 - (pi - phi1) / 2.0) * c_o1 * c_o1 -
                      (1.0 / C2 - (pi - phi2) / 2.0) * c_o2 * c_o2 - (C1 - phi1 / 2.0) * c_1 * c_1 -
                      (C2 - phi2 / 2.0) * c_2 * c_2;
    const double p = 2.0 * w + t * (1.0 / std::sin(phi1) + 1.0 / std::sin(phi2));
    // Rounding replaces the two tangent lengths at each corner by an arc of radius times turning
    // angle.
    const double p_fillet = p - 2.0 * (c_o2 / C2 + c_o1 / C1 + C1 * c_1 + C2 * c_2) +
                            (c_o2 * (pi - phi2) + c_o1 * (pi - phi1) + c_1 * phi1 + c_2 * phi2);
    // k compares the inscribed radius with twice the area over the perimeter. It nears 0.5 for a
    // thin strip, where the bracket is about 0.664 and J approaches w t^3 / 3.
    const double k = p * K / (2.0 * t * w);
    *J =
        2.0 * Ar * Ar * Ar * (k * (2.83 - 1.22 * k - 0.19 * k * k) - 0.422) / (p_fillet * p_fillet);
    return err_none;
}
