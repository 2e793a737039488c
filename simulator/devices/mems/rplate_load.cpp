// The rigid plate's load and AC load: the attached nodes follow the reference node rigidly
// (finite rotations linearised at the previous iterate), the velocities are the time derivatives
// of the displacements, and the reference rows carry the inertia, the gyroscopic moment, the gas
// film and the joints. Plate-axes Jacobians J enter the global equations as Rt J R.
#include <cmath>
#include <cstring>

#include "simulator/core/passes.h"
#include "simulator/devices/mems/rplate.h"

namespace {

using Mat = std::array<double, 9>;
using Vec = std::array<double, 3>;

// Matrices are row-major throughout: entry (i, j) sits at 3 * i + j, so each component here is one
// row of A times v.
Vec mul(const Mat& A, const Vec& v) {
    return {A[0] * v[0] + A[1] * v[1] + A[2] * v[2], A[3] * v[0] + A[4] * v[1] + A[5] * v[2],
            A[6] * v[0] + A[7] * v[1] + A[8] * v[2]};
}
// The product with the transpose, At v. Called with P it gives Pt p, the place in plate axes to
// which the turned plate carries its own point p.
Vec mul_t(const Mat& A, const Vec& v) {
    return {A[0] * v[0] + A[3] * v[1] + A[6] * v[2], A[1] * v[0] + A[4] * v[1] + A[7] * v[2],
            A[2] * v[0] + A[5] * v[1] + A[8] * v[2]};
}
Mat product(const Mat& A, const Mat& B) {
    Mat C{};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            C[3 * i + j] = A[3 * i] * B[j] + A[3 * i + 1] * B[3 + j] + A[3 * i + 2] * B[6 + j];
    return C;
}
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// S(a) b = a x b.
Mat skew(const Vec& a) {
    return {0.0, -a[2], a[1], a[2], 0.0, -a[0], -a[1], a[0], 0.0};
}
// Vector c[k] becomes column k. The Jacobians by the angles are built this way, so column k later
// multiplies angle k.
Mat from_columns(const Vec c[3]) {
    Mat M{};
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 3; k++)
            M[3 * i + k] = c[k][i];
    return M;
}
// Scales row i by d[i], which is the product D M. The film coefficients are diagonal only in plate
// axes, so this has to happen before to_global.
Mat diag_times(const double d[3], const Mat& M) {
    Mat out = M;
    for (int i = 0; i < 3; i++)
        for (int k = 0; k < 3; k++)
            out[3 * i + k] *= d[i];
    return out;
}
// Rt J R.
Mat to_global(const double R[9], Mat J) {
    // J is taken by value, so the in-place transform leaves the caller's matrix as it was.
    mat3_similarity(R, J.data());
    return J;
}
Vec vec_to_global(const double R[9], const Vec& v) {
    return {R[0] * v[0] + R[3] * v[1] + R[6] * v[2], R[1] * v[0] + R[4] * v[1] + R[7] * v[2],
            R[2] * v[0] + R[5] * v[1] + R[8] * v[2]};
}
// The inverse direction of vec_to_global: R v here, Rt v there. Unknowns come in through this one,
// and forces and displacements go back out through the other.
Vec vec_to_plate(const double R[9], const Vec& v) {
    return {R[0] * v[0] + R[1] * v[1] + R[2] * v[2], R[3] * v[0] + R[4] * v[1] + R[5] * v[2],
            R[6] * v[0] + R[7] * v[1] + R[8] * v[2]};
}

// The sines and cosines are independent inputs, not checked to belong to one angle. rotation()
// depends on that, since it passes pairs that are no sine and cosine. With s = 0 and c = 1
// throughout, P is the identity.
void rotation_of(Mat& P, const double s[3], const double c[3]) {
    P[0] = c[1] * c[2];
    P[1] = c[1] * s[2];
    P[2] = -s[1];
    P[3] = s[0] * s[1] * c[2] - c[0] * s[2];
    P[4] = s[0] * s[1] * s[2] + c[0] * c[2];
    P[5] = s[0] * c[1];
    P[6] = c[0] * s[1] * c[2] + s[0] * s[2];
    P[7] = c[0] * s[1] * s[2] - s[0] * c[2];
    P[8] = c[0] * c[1];
}

// The rotation of the present angles and its derivatives by each angle. Every entry of P is
// affine in (sin, cos) of each angle, so dP/dB_k is P with (s_k, c_k) -> (c_k, -s_k) less P
// with (s_k, c_k) -> (0, 0).
struct Rotation {
    Mat P{};
    Mat dP[3]{};
};

Rotation rotation(const double s[3], const double c[3]) {
    Rotation r;
    rotation_of(r.P, s, c);
    for (int k = 0; k < 3; k++) {
        double s1[3] = {s[0], s[1], s[2]}, c1[3] = {c[0], c[1], c[2]};
        // Take P[0] = c1 c2. For k = 1 the first evaluation gives -s1 c2 and the second gives 0,
        // leaving -s1 c2. For k = 0 both give c1 c2 and cancel to 0, which is why the second
        // evaluation is subtracted: it removes the terms that do not contain angle k.
        s1[k] = c[k];
        c1[k] = -s[k];
        Mat plus, zero;
        rotation_of(plus, s1, c1);
        s1[k] = c1[k] = 0.0;
        rotation_of(zero, s1, c1);
        for (int e = 0; e < 9; e++)
            r.dP[k][static_cast<size_t>(e)] =
                plus[static_cast<size_t>(e)] - zero[static_cast<size_t>(e)];
    }
    return r;
}

// d(Pt p)/dB.
Mat arm_rotation_jacobian(const Rotation& r, const Vec& p) {
    // Column k is the derivative of the turned arm by angle k in plate axes, so callers still have
    // to pass the result through to_global.
    Vec c[3];
    for (int k = 0; k < 3; k++)
        c[k] = mul_t(r.dP[k], p);
    return from_columns(c);
}
// d(Omega x Pt p)/dB, Omega held.
Mat arm_velocity_angle_jacobian(const Rotation& r, const Vec& p, const Vec& Omega) {
    Vec c[3];
    for (int k = 0; k < 3; k++)
        c[k] = cross(Omega, mul_t(r.dP[k], p));
    return from_columns(c);
}
// d(Omega x Pt p)/dOmega: column k is e_k x Pt p.
Mat arm_velocity_rate_jacobian(const Rotation& r, const Vec& p) {
    // Omega x q equals -(q x Omega), so the Jacobian by Omega is the negated skew matrix of the
    // turned arm q.
    const Vec q = mul_t(r.P, p);
    Mat S = skew(q);
    for (double& e : S)
        e = -e;
    return S;
}

// Angular velocity from the angle rates, T(B), and d(T q)/dB with q held.
Mat rate_matrix(const double s[3], const double c[3]) {
    // For finite rotations the angular velocity is not the plain derivative of the angles. T is
    // the identity at zero angles. Its determinant is cos B[1], so at a second angle of 90 degrees
    // the first and third columns become parallel.
    return {c[1] * c[2], -s[2], 0.0, c[1] * s[2], c[2], 0.0, -s[1], 0.0, 1.0};
}
Mat rate_jacobian(const double s[3], const double c[3], const Vec& q) {
    // The first column is zero because T does not contain the first angle, and q[2] does not
    // appear because the third column of T is constant. Columns two and three are the derivatives
    // of T q by the second and third angle.
    return {0.0, -c[2] * s[1] * q[0], -(s[2] * c[1] * q[0] + c[2] * q[1]),
            0.0, -s[2] * s[1] * q[0], c[2] * c[1] * q[0] - s[2] * q[1],
            0.0, -c[1] * q[0],        0.0};
}

// I(B) = Pt D P and dI/dB_k.
Mat inertia_of(const Rotation& r, const double D[3], const Mat* dP = nullptr,
               const Mat* P2 = nullptr) {
    // Either factor can be replaced by a derivative matrix. With both pointers null the result is
    // the tensor itself, and inertia_derivative replaces one factor at a time.
    const Mat& A = dP ? *dP : r.P;
    const Mat& B = P2 ? *P2 : r.P;
    Mat I{};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            for (int m = 0; m < 3; m++)
                I[3 * i + j] += A[3 * m + i] * D[m] * B[3 * m + j];
    return I;
}
// Product rule on Pt D P: one term differentiates the left factor, the other the right. The two
// terms are transposes of each other, so the sum stays symmetric like the tensor.
Mat inertia_derivative(const Rotation& r, const double D[3], int k) {
    const Mat a = inertia_of(r, D, &r.dP[k], &r.P);
    const Mat b = inertia_of(r, D, &r.P, &r.dP[k]);
    Mat out{};
    for (int e = 0; e < 9; e++)
        out[static_cast<size_t>(e)] = a[static_cast<size_t>(e)] + b[static_cast<size_t>(e)];
    return out;
}

// The first line holds the iterate of the reference unknowns in global axes, the second the same
// quantities turned into plate axes: x gives t, theta gives B, omega gives Omega and r gives q.
// Right-hand sides multiply global Jacobians by the global vectors, while the nonlinear terms are
// evaluated with the plate-axes ones.
struct PlateState {
    Vec x{}, theta{}, v{}, omega{}, r{};
    Vec t{}, B{}, Omega{}, q{};
    Rotation rot;
};

// Takes three unknowns from the previous iterate, the point about which the load linearises.
Vec read(const CircuitRecord* circuit, const int* unknowns) {
    return {circuit->rhs_old[static_cast<size_t>(unknowns[0])],
            circuit->rhs_old[static_cast<size_t>(unknowns[1])],
            circuit->rhs_old[static_cast<size_t>(unknowns[2])]};
}

// Writes only to the caller's arrays, so the convergence test can use it without touching the
// values kept in the plate.
void angle_sines(const Vec& B, double sines[3], double cosines[3]) {
    for (size_t k = 0; k < 3; k++) {
        sines[k] = std::sin(B[k]);
        cosines[k] = std::cos(B[k]);
    }
}

// Besides returning the state, this stores the sines, cosines and rotation in the plate.
// mass_inertia, angle_rate_rows and the AC load read them from there, so it must run before them.
PlateState plate_state(const CircuitRecord* circuit, RPlateInstance& plate) {
    PlateState s;
    s.x = read(circuit, plate.ref_disp.data());
    s.theta = read(circuit, plate.ref_disp.data() + 3);
    s.v = read(circuit, plate.ref_vel.data());
    s.omega = read(circuit, plate.ref_vel.data() + 3);
    s.r = read(circuit, plate.rate_nodes.data());
    s.t = vec_to_plate(plate.dir, s.x);
    s.B = vec_to_plate(plate.dir, s.theta);
    s.Omega = vec_to_plate(plate.dir, s.omega);
    s.q = vec_to_plate(plate.dir, s.r);
    angle_sines(s.B, plate.rot_sin, plate.rot_cos);
    s.rot = rotation(plate.rot_sin, plate.rot_cos);
    std::memcpy(plate.rot, s.rot.P.data(), sizeof(plate.rot));
    return s;
}

// The operating point's rotation, kept by the last load.
Rotation kept_rotation(const RPlateInstance& plate) {
    return rotation(plate.rot_sin, plate.rot_cos);
}

// Each handle points at a matrix entry whose real part is at index 0 and imaginary part at index
// 1. Only the AC load passes part 1.
void add_block(double* const* handles, const Mat& M, int part = 0) {
    for (int e = 0; e < 9; e++)
        handles[e][part] += M[static_cast<size_t>(e)];
}
// Block number `which` owns nine consecutive handles, in the same row-major order as Mat.
void add_plate_block(RPlateInstance& plate, int which, const Mat& M, int part = 0) {
    add_block(&plate.ref_blocks[static_cast<size_t>(9 * which)], M, part);
}
// Adds x times y to the three rows. The value of a linearised term goes in with x = -1, the
// product of its Jacobian and the old iterate with x = 1.
void rhs_add(CircuitRecord* circuit, const int* rows, const Vec& y, double x = 1.0) {
    for (int i = 0; i < 3; i++)
        circuit->rhs[static_cast<size_t>(rows[i])] += x * y[static_cast<size_t>(i)];
}

// The faces (bits -Z, +Z, -Y, +Y, -X, +X) whose surfaces the plate has reached at its
// translation t (plate axes), its extreme points along each plate axis reaching `turned` beyond
// those of the unturned plate, and the gaps left into `gaps`; faces whose given gap is 0 have no
// surface and keep theirs.
unsigned surfaces_reached(const RPlateInstance& plate, const Vec& t, const Vec& turned,
                          double gaps[6]) {
    unsigned reached = 0;
    for (int k = 0; k < 6; k++) {
        const double given = plate.airgap.value[static_cast<size_t>(k)];
        // Written as a negated comparison, so a negative or NaN gap is skipped as well as a zero
        // one.
        if (!(given > 0.0)) continue;
        // Faces come in pairs from Z down to X: k = 0 and 1 give axis 2, k = 2 and 3 give axis 1,
        // k = 4 and 5 give axis 0.
        const size_t axis = static_cast<size_t>(2 - k / 2);
        const double shift = t[axis];
        // Even k is the face on the negative side, whose gap opens as the plate moves in the
        // positive direction. With a given gap of 2, a shift of 0.5 and a turned reach of 0.1, the
        // negative face is left 2.4 and the positive one 1.4.
        double gap = (k % 2 == 0 ? given + shift : given - shift) - turned[axis];
        // Exact contact counts as reached. The gap is held at 0 so that it never goes negative,
        // and the face sets bit k; for k = 3, +Y, that is 8.
        if (gap <= 0.0) {
            gap = 0.0;
            reached |= 1u << k;
        }
        gaps[k] = gap;
    }
    return reached;
}

// How far the plate turned by P reaches along each plate axis beyond its unturned half extent
// (the same on both sides, the plate being symmetric about its reference point): along axis a
// the point p sits at (Pt p)_a, largest at a corner of the box or on a rim of the disc. Exactly
// 0 for the unturned plate.
Vec turned_reach(const RPlateInstance& plate, const Mat& P) {
    const double half_t = plate.thickness / 2.0;
    Vec reach{};
    for (size_t a = 0; a < 3; a++) {
        // These are the sizes of column a of P. Absolute values pick the corner or rim point that
        // lies farthest out, whatever the signs of the rotation.
        const double along[3] = {std::fabs(P[a]), std::fabs(P[3 + a]), std::fabs(P[6 + a])};
        if (plate.shape == plate_circular) {
            const double R = plate.dims[0];
            // The farthest rim point contributes R times the length of the in-plane part, and the
            // half thickness adds its share. The unturned extent taken off is the half thickness
            // along z and R along the other two axes.
            reach[a] =
                R * std::hypot(along[0], along[1]) + half_t * along[2] - (a == 2 ? half_t : R);
        } else {
            const double half[3] = {plate.dims[0] / 2.0, plate.dims[1] / 2.0, half_t};
            // The result can be negative. A box with half extents 2 and 1, turned by 90 degrees
            // about z, reaches 1 - 2 = -1 along x and 2 - 1 = 1 along y.
            reach[a] = half[0] * along[0] + half[1] * along[1] + half[2] * along[2] - half[a];
        }
    }
    return reach;
}

// Computes area, mass, principal moments and the turned inertia tensor. It reads the sines and
// cosines kept in the plate, so plate_state has to run first, and inertia_load and gyro_load rely
// on its results.
void mass_inertia(RPlateInstance& plate) {
    const double T = plate.thickness;
    // Moments per unit mass about the plate axes until they are multiplied by the mass further
    // down.
    double I[3];
    if (plate.shape == plate_circular) {
        // R0 is the outer radius and R1 the inner one. R1 = 0 gives the full disc with the moment
        // R0 * R0 / 2 about z.
        const double R0 = plate.dims[0], R1 = plate.dims[1];
        plate.area = 3.141592653589793 * (R0 * R0 - R1 * R1);
        const double g = R0 * R0 + R1 * R1;
        I[0] = I[1] = (T * T + 3.0 * g) / 12.0;
        I[2] = g / 2.0;
    } else {
        // L0 and W0 are the outer sides along x and y, L1 and W1 those of the opening.
        const double L0 = plate.dims[0], W0 = plate.dims[1], L1 = plate.dims[2], W1 = plate.dims[3];
        plate.area = L0 * W0 - L1 * W1;
        const double g = W0 * L0, m = W1 * L1, d = g - m;
        // An opening as large as the plate leaves no material and no moments.
        const double per_area = d != 0.0 ? 1.0 / d : 0.0;
        // The opening is subtracted as a plate of its own, weighted by its area. Without an
        // opening m is 0 and per_area is 1 / g, so this reduces to (W0 * W0 + T * T) / 12.
        I[0] = ((W0 * W0 * g - W1 * W1 * m) * per_area + T * T) / 12.0;
        I[1] = (T * T + (L0 * L0 * g - L1 * L1 * m) * per_area) / 12.0;
        I[2] = (g * (W0 * W0 + L0 * L0) - m * (L1 * L1 + W1 * W1)) * per_area / 12.0;
    }
    // The holes reduce the area, and through it the mass. The moments per unit mass were found
    // above without them, so the principal moments shrink in proportion to the mass.
    if (plate.given & plate_given_holes)
        plate.area -= plate.ehs.value[0] * plate.ehs.value[1] * plate.ehn[0] * plate.ehn[1];
    plate.mass = plate.area * T * plate_model(plate).density;
    for (int k = 0; k < 3; k++)
        plate.principal_inertia[k] = I[k] * plate.mass;
    const Mat It = inertia_of(rotation(plate.rot_sin, plate.rot_cos), plate.principal_inertia);
    // The tensor is symmetric, so just its upper triangle is kept, row by row: xx, xy, xz, yy, yz,
    // zz. global_inertia unpacks it in this order.
    plate.inertia[0] = It[0];
    plate.inertia[1] = It[1];
    plate.inertia[2] = It[2];
    plate.inertia[3] = It[4];
    plate.inertia[4] = It[5];
    plate.inertia[5] = It[8];
}

// The global inertia tensor from `inertia` (plate axes).
Mat global_inertia(const RPlateInstance& plate) {
    const double* I = plate.inertia;
    return to_global(plate.dir, {I[0], I[1], I[2], I[1], I[3], I[4], I[2], I[4], I[5]});
}

// Each row of the translations reads -u + x + J theta = J theta0 - moved, where theta0 is the
// previous iterate. At convergence the J terms cancel and the node sits at the reference
// displacement plus the shift of its arm.
void node_disp_rows(CircuitRecord* circuit, RPlateInstance& plate, const PlateState& s) {
    for (int n = 0; n < plate.node_count(); n++) {
        auto& h = plate.node_disp_handles[static_cast<size_t>(n)];
        // Six unit pairs cover three translations and three angles. The angles need nothing more,
        // since a rigid plate gives its nodes the angles of the reference. The translations also
        // get the arm's Jacobian.
        for (int k = 0; k < 6; k++) {
            *h[static_cast<size_t>(k)] -= 1.0;
            *h[static_cast<size_t>(6 + k)] += 1.0;
        }
        const Vec p = {plate.node_pos[static_cast<size_t>(n)][0],
                       plate.node_pos[static_cast<size_t>(n)][1],
                       plate.node_pos[static_cast<size_t>(n)][2]};
        const Mat J = to_global(plate.dir, arm_rotation_jacobian(s.rot, p));
        add_block(&h[12], J);
        const Vec rotated = mul_t(s.rot.P, p);
        // Only the change of the arm, Pt p - p, is a displacement. It is zero for the unturned
        // plate.
        const Vec moved =
            vec_to_global(plate.dir, {rotated[0] - p[0], rotated[1] - p[1], rotated[2] - p[2]});
        const int* rows = plate.node_disp[static_cast<size_t>(n)].data();
        rhs_add(circuit, rows, mul(J, s.theta));
        rhs_add(circuit, rows, moved, -1.0);
    }
}

// The velocity counterpart of node_disp_rows: the node moves with v + Omega x Pt p. This depends
// on the angles as well as on the angular velocity, so there are two Jacobians.
void node_vel_rows(CircuitRecord* circuit, RPlateInstance& plate, const PlateState& s) {
    for (int n = 0; n < plate.node_count(); n++) {
        auto& h = plate.node_vel_handles[static_cast<size_t>(n)];
        for (int k = 0; k < 6; k++) {
            *h[static_cast<size_t>(k)] -= 1.0;
            *h[static_cast<size_t>(6 + k)] += 1.0;
        }
        const Vec p = {plate.node_pos[static_cast<size_t>(n)][0],
                       plate.node_pos[static_cast<size_t>(n)][1],
                       plate.node_pos[static_cast<size_t>(n)][2]};
        const Mat Jw = to_global(plate.dir, arm_velocity_angle_jacobian(s.rot, p, s.Omega));
        const Mat Jo = to_global(plate.dir, arm_velocity_rate_jacobian(s.rot, p));
        add_block(&h[12], Jw);
        add_block(&h[21], Jo);
        const int* rows = plate.node_vel[static_cast<size_t>(n)].data();
        rhs_add(circuit, rows, mul(Jw, s.theta));
        // The term is linear in the angular velocity, so this product equals the value subtracted
        // on the next line and the two cancel but for rounding. What remains on the right is the
        // angle part, Jw theta.
        rhs_add(circuit, rows, mul(Jo, s.omega));
        rhs_add(circuit, rows, vec_to_global(plate.dir, cross(s.Omega, mul_t(s.rot.P, p))), -1.0);
    }
}

void translation_rate_rows(CircuitRecord* circuit, RPlateInstance& plate, bool transient,
                           double geq, const double* ceq) {
    // In a transient the row reads v - geq x = ceq, the integration formula for the displacement.
    // Otherwise only the unit entry is stamped, which leaves v = 0.
    for (int k = 0; k < 3; k++) {
        *plate.kinematic[static_cast<size_t>(k)] += 1.0;
        if (!transient) continue;
        *plate.kinematic[static_cast<size_t>(3 + k)] -= geq;
        circuit->rhs[static_cast<size_t>(plate.ref_vel[static_cast<size_t>(k)])] += ceq[k];
    }
}

// -omega + Rt T(B) R r = 0, linearised in the angles.
void angle_rate_rows(CircuitRecord* circuit, RPlateInstance& plate, const PlateState& s,
                     bool transient, double geq, const double* ceq) {
    for (int k = 0; k < 3; k++) {
        *plate.kinematic[static_cast<size_t>(6 + k)] -= 1.0;
        *plate.kinematic[static_cast<size_t>(9 + k)] += 1.0;
    }
    // Outside a transient the rows above reduce to omega = 0 and r = 0, so the plate is at rest in
    // the operating point.
    if (!transient) return;
    // The derivative of the angles gets unknowns of its own, r, because T has to turn it into the
    // angular velocity.
    for (int k = 0; k < 3; k++) {
        *plate.kinematic[static_cast<size_t>(12 + k)] -= geq;
        circuit->rhs[static_cast<size_t>(plate.rate_nodes[static_cast<size_t>(k)])] += ceq[3 + k];
    }
    const Mat T = to_global(plate.dir, rate_matrix(plate.rot_sin, plate.rot_cos));
    const Mat JT = to_global(plate.dir, rate_jacobian(plate.rot_sin, plate.rot_cos, s.q));
    add_block(&plate.kinematic[15], T);
    add_block(&plate.kinematic[24], JT);
    // Only the angle part needs a right-hand side: T r is linear in r and is carried in full by
    // its matrix block.
    rhs_add(circuit, plate.ref_vel.data() + 3, mul(JT, s.theta));
}

// m dv/dt and Ig(B) d(omega)/dt, the latter also linearised in the angles through I(B).
void inertia_load(CircuitRecord* circuit, RPlateInstance& plate, const PlateState& s, double geq,
                  const double* ceq) {
    // The acceleration is geq v + ceq. The part with the unknown v goes into the matrix, and the
    // known part crosses to the right-hand side with its sign changed.
    for (int k = 0; k < 3; k++) {
        *plate.block(block_t_vt, k, k) += plate.mass * geq;
        circuit->rhs[static_cast<size_t>(plate.ref_disp[static_cast<size_t>(k)])] -=
            plate.mass * ceq[k];
    }
    // The angular acceleration at the previous iterate, from the same integration formula. It is
    // needed as a value because the derivative of the inertia tensor multiplies it.
    const Vec accel = {geq * s.omega[0] + ceq[3], geq * s.omega[1] + ceq[4],
                       geq * s.omega[2] + ceq[5]};
    const Vec accel_plate = vec_to_plate(plate.dir, accel);
    Vec columns[3];
    for (int k = 0; k < 3; k++)
        columns[k] = mul(inertia_derivative(s.rot, plate.principal_inertia, k), accel_plate);
    const Mat JI = to_global(plate.dir, from_columns(columns));
    add_plate_block(plate, block_r_r, JI);
    const int* rows = plate.ref_disp.data() + 3;
    rhs_add(circuit, rows, mul(JI, s.theta));
    // Unpacked from the tensor that mass_inertia stored for the present angles, so that call must
    // come earlier in the same load.
    const Mat Ig = global_inertia(plate);
    Mat scaled = Ig;
    for (double& e : scaled)
        e *= geq;
    add_plate_block(plate, block_r_vr, scaled);
    rhs_add(circuit, rows, mul(Ig, {ceq[3], ceq[4], ceq[5]}), -1.0);
}

// Omega x (I(B) Omega) in plate axes, linearised in the angles and the angular velocity.
void gyro_load(CircuitRecord* circuit, RPlateInstance& plate, const PlateState& s) {
    const Mat I = inertia_of(s.rot, plate.principal_inertia);
    const Vec IO = mul(I, s.Omega);
    const Mat SO = skew(s.Omega), SI = skew(IO);
    // The moment contains Omega twice. Varying the outer one gives -S(I Omega), varying the inner
    // one gives S(Omega) I, and dOmega is their sum.
    const Mat SOI = product(SO, I);
    Mat dOmega{};
    for (int e = 0; e < 9; e++)
        dOmega[static_cast<size_t>(e)] = SOI[static_cast<size_t>(e)] - SI[static_cast<size_t>(e)];
    Vec columns[3];
    for (int k = 0; k < 3; k++)
        columns[k] =
            cross(s.Omega, mul(inertia_derivative(s.rot, plate.principal_inertia, k), s.Omega));
    const Mat dO = to_global(plate.dir, dOmega);
    const Mat dB = to_global(plate.dir, from_columns(columns));
    add_plate_block(plate, block_r_vr, dO);
    add_plate_block(plate, block_r_r, dB);
    const int* rows = plate.ref_disp.data() + 3;
    // The moment is quadratic in the angular velocity, so dO omega is twice its value. After the
    // value is subtracted below, one copy stays on the right.
    rhs_add(circuit, rows, mul(dO, s.omega));
    rhs_add(circuit, rows, mul(dB, s.theta));
    rhs_add(circuit, rows, vec_to_global(plate.dir, cross(s.Omega, IO)), -1.0);
}

// With either coefficient set given by the user, the film routines are skipped and the stored rf
// and kf are stamped unchanged.
bool user_film(const RPlateInstance& plate) {
    return plate.given & (plate_given_rf | plate_given_kf);
}

// An arm this short counts as zero. film_stamp then leaves out the coupling between translation
// and rotation.
bool has_damping_arm(const RPlateInstance& plate) {
    for (double a : plate.damp_arm)
        if (std::fabs(a) > 1e-20) return true;
    return false;
}

Mat rt_diag_r(const double R[9], const double* d) {
    Mat M{};
    mat3_rt_diag_r(R, M.data(), d[0], d[1], d[2]);
    return M;
}

// The film coefficients on the reference rows; with a damping centre away from the reference
// point also the moment of the film force and the motion of the centre. `s` is null in AC,
// which stamps no right-hand side.
void film_stamp(CircuitRecord* circuit, RPlateInstance& plate, const Rotation& rot,
                const PlateState* s) {
    // The first three film coefficients act on the translations and the next three on the
    // rotations. Each set is diagonal in plate axes and becomes a full block in global axes.
    const Mat Dt = rt_diag_r(plate.dir, plate.rf.value.data());
    const Mat Kt = rt_diag_r(plate.dir, plate.kf.value.data());
    add_plate_block(plate, block_t_vt, Dt);
    add_plate_block(plate, block_r_vr, rt_diag_r(plate.dir, plate.rf.value.data() + 3));
    add_plate_block(plate, block_t_t, Kt);
    add_plate_block(plate, block_r_r, rt_diag_r(plate.dir, plate.kf.value.data() + 3));
    if (!has_damping_arm(plate)) return;
    const Vec a = {plate.damp_arm[0], plate.damp_arm[1], plate.damp_arm[2]};
    // Sp multiplies a global force to give its moment a x F about the reference point. That is why
    // each force block below has a moment block that is Sp times it.
    const Mat Sp = to_global(plate.dir, skew(a));
    add_plate_block(plate, block_r_vt, product(Sp, Dt));
    add_plate_block(plate, block_r_t, product(Sp, Kt));
    const double* rf = plate.rf.value.data();
    const double* kf = plate.kf.value.data();
    // The film acts on the motion of the damping centre, which also moves when the plate turns: Jo
    // is the damping force per angular velocity and Ja the stiffness force per angle.
    const Mat Jo = to_global(plate.dir, diag_times(rf, arm_velocity_rate_jacobian(rot, a)));
    const Mat Ja = to_global(plate.dir, diag_times(kf, arm_rotation_jacobian(rot, a)));
    add_plate_block(plate, block_t_vr, Jo);
    add_plate_block(plate, block_r_vr, product(Sp, Jo));
    add_plate_block(plate, block_t_r, Ja);
    add_plate_block(plate, block_r_r, product(Sp, Ja));
    // The angle derivative of the damping force is proportional to Omega, so it needs the state,
    // as the right-hand side does.
    if (!s) return;
    const Mat Jw =
        to_global(plate.dir, diag_times(rf, arm_velocity_angle_jacobian(rot, a, s->Omega)));
    add_plate_block(plate, block_t_r, Jw);
    add_plate_block(plate, block_r_r, product(Sp, Jw));
    // The nonlinear parts of the centre's motion: its velocity Omega x Pt a and its displacement
    // Pt a - a. Scaled by rf and kf they become forces in plate axes.
    Vec Fd = cross(s->Omega, mul_t(rot.P, a));
    const Vec turned = mul_t(rot.P, a);
    Vec Fk = {turned[0] - a[0], turned[1] - a[1], turned[2] - a[2]};
    for (int k = 0; k < 3; k++) {
        Fd[static_cast<size_t>(k)] *= rf[k];
        Fk[static_cast<size_t>(k)] *= kf[k];
    }
    // Jacobian times previous iterate less the force itself, collected once as a force. The moment
    // rows then receive Sp times the same vector, matching the matrix blocks.
    Vec y{};
    const Vec jw = mul(Jw, s->theta), jo = mul(Jo, s->omega), ja = mul(Ja, s->theta);
    const Vec fd = vec_to_global(plate.dir, Fd), fk = vec_to_global(plate.dir, Fk);
    for (int k = 0; k < 3; k++)
        y[static_cast<size_t>(k)] = jw[static_cast<size_t>(k)] + jo[static_cast<size_t>(k)] +
                                    ja[static_cast<size_t>(k)] - fd[static_cast<size_t>(k)] -
                                    fk[static_cast<size_t>(k)];
    rhs_add(circuit, plate.ref_disp.data(), y);
    rhs_add(circuit, plate.ref_disp.data() + 3, mul(Sp, y));
}

// film_stamp reads plate.rf and plate.kf, so the film routine for the plate's shape has to run
// before it.
void damping_load(CircuitRecord* circuit, RPlateInstance& plate, const PlateState& s) {
    if (!user_film(plate)) {
        if (plate.shape == plate_circular)
            rplate_circ_film(plate);
        else
            rplate_rect_film(plate);
    }
    film_stamp(circuit, plate, s.rot, &s);
}

int plate_load(CircuitRecord* circuit, RPlateInstance& plate) {
    // With no reference point there is no rigid motion to follow, so the nodes are pinned and
    // nothing else is loaded.
    if (!plate.has_reference()) {
        rplate_pin_nodes(plate);
        return err_none;
    }
    const int mode = circuit->mode;
    const bool transient = mode & mode_tran;
    // Comes first because it also stores the present rotation in the plate, which mass_inertia and
    // the rate rows use.
    const PlateState s = plate_state(circuit, plate);
    // The films see the gaps of the present iterate; a solution through a surface is refused
    // by the convergence test.
    if (mode & (mode_tran | init_small_signal)) surfaces_reached(plate, s.t, {}, plate.gap);
    node_disp_rows(circuit, plate, s);
    mass_inertia(plate);
    node_vel_rows(circuit, plate, s);
    rplate_joint_stiffness(plate);
    double geq = 0.0, ceq[6] = {};
    if (transient && integrate_state_run(circuit, plate.state, plate.state + 10, 2,
                                         plate.ref_disp.data(), &geq, ceq)) {
        mems_report(severity_error,
                    "%s: failed to integrate the velocity of center of gravity numerically",
                    plate.name);
        return err_load;
    }
    translation_rate_rows(circuit, plate, transient, geq, ceq);
    angle_rate_rows(circuit, plate, s, transient, geq, ceq);
    // Inertia, gyroscopic moment and film all depend on motion, so the static load ends here, with
    // velocities held at zero by the rate rows.
    if (!transient) return err_none;
    double geq_v = 0.0, ceq_v[6] = {};
    // The second integration turns the velocities into accelerations. It has its own stretch of
    // the state, starting at 12, apart from the displacements at 0.
    if (integrate_state_run(circuit, plate.state + 12, plate.state + 22, 2, plate.ref_vel.data(),
                            &geq_v, ceq_v)) {
        mems_report(severity_error, "%s: failed to integrate acceleration numerically", plate.name);
        return err_load;
    }
    inertia_load(circuit, plate, s, geq_v, ceq_v);
    gyro_load(circuit, plate, s);
    damping_load(circuit, plate, s);
    return err_none;
}

void plate_ac_load(CircuitRecord* circuit, RPlateInstance& plate) {
    if (!plate.has_reference()) {
        rplate_pin_nodes(plate);
        return;
    }
    const double omega = circuit->omega;
    // AC works at the angles of the last load. The sines and cosines kept in the plate must
    // therefore still be those of the operating point.
    const Rotation rot = kept_rotation(plate);
    for (int n = 0; n < plate.node_count(); n++) {
        const Vec p = {plate.node_pos[static_cast<size_t>(n)][0],
                       plate.node_pos[static_cast<size_t>(n)][1],
                       plate.node_pos[static_cast<size_t>(n)][2]};
        auto& dh = plate.node_disp_handles[static_cast<size_t>(n)];
        auto& vh = plate.node_vel_handles[static_cast<size_t>(n)];
        for (int k = 0; k < 6; k++) {
            *dh[static_cast<size_t>(k)] -= 1.0;
            *dh[static_cast<size_t>(6 + k)] += 1.0;
            *vh[static_cast<size_t>(k)] -= 1.0;
            *vh[static_cast<size_t>(6 + k)] += 1.0;
        }
        add_block(&dh[12], to_global(plate.dir, arm_rotation_jacobian(rot, p)));
        // The block at vh[12], velocity by angle, gets no entry: it is proportional to the angular
        // velocity, which is zero at an operating point at rest.
        add_block(&vh[21], to_global(plate.dir, arm_velocity_rate_jacobian(rot, p)));
    }
    rplate_joint_stiffness(plate);
    for (int k = 0; k < 3; k++) {
        *plate.kinematic[static_cast<size_t>(k)] += 1.0;
        // Index 1 is the imaginary part: a time derivative becomes a factor j omega, standing
        // where the transient load has geq.
        plate.kinematic[static_cast<size_t>(3 + k)][1] -= omega;
        *plate.kinematic[static_cast<size_t>(6 + k)] -= 1.0;
        *plate.kinematic[static_cast<size_t>(9 + k)] += 1.0;
        plate.kinematic[static_cast<size_t>(12 + k)][1] -= omega;
    }
    add_block(&plate.kinematic[15],
              to_global(plate.dir, rate_matrix(plate.rot_sin, plate.rot_cos)));
    // The real factor omega scales the tensor, and part 1 puts it on the imaginary side, giving j
    // omega Ig. The mass below is stamped in the same way.
    Mat Ig = global_inertia(plate);
    for (double& e : Ig)
        e *= omega;
    add_plate_block(plate, block_r_vr, Ig, 1);
    for (int k = 0; k < 3; k++)
        plate.block(block_t_vt, k, k)[1] += omega * plate.mass;
    // These film routines take the frequency, so rf and kf are worked out anew for each AC point
    // unless the user gave them.
    if (!user_film(plate)) {
        if (plate.shape == plate_circular)
            rplate_ac_circ_film(plate, omega);
        else
            rplate_ac_rect_film(plate, omega);
    }
    film_stamp(circuit, plate, rot, nullptr);
}

} // namespace

// Stops at the first plate that fails and returns its error, leaving later plates unloaded.
// Instances that as_plate does not recognise are skipped.
int rplate_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (RPlateInstance* plate = as_plate(instance))
                if (int error = plate_load(circuit, *plate)) return error;
    return err_none;
}

// A solution that puts a plate through one of its surfaces is no solution: the plate would have
// to pass the surface to get there. A turned plate meets it first with a corner (or its rim).
int rplate_convergence_test(ModelHeader* models, CircuitRecord* circuit) {
    // In the order of the bits set by surfaces_reached, so bit k names faces[k].
    static const char* const faces[6] = {"-Z", "+Z", "-Y", "+Y", "-X", "+X"};
    return surfaces_test(models, circuit, "%s: touches %s surface", faces,
                         [circuit](InstanceHeader& instance) {
                             const RPlateInstance* plate = as_plate(&instance);
                             if (!plate || !plate->has_reference()) return 0u;
                             const Vec t =
                                 vec_to_plate(plate->dir, read(circuit, plate->ref_disp.data()));
                             const Vec B = vec_to_plate(plate->dir,
                                                        read(circuit, plate->ref_disp.data() + 3));
                             // Local arrays, so the test leaves the plate's kept rotation as the
                             // load set it.
                             double sines[3], cosines[3];
                             angle_sines(B, sines, cosines);
                             Mat P;
                             rotation_of(P, sines, cosines);
                             // The gaps are discarded here and only the bits matter. The film gaps
                             // in the plate come from the load, which passes a zero turned reach,
                             // whereas this test counts the turned corners.
                             double gaps[6] = {};
                             return surfaces_reached(*plate, t, turned_reach(*plate, P), gaps);
                         });
}

int rplate_ac_load(ModelHeader* models, CircuitRecord* circuit) {
    for (ModelHeader* model = models; model; model = model->next)
        for (InstanceHeader* instance = model->instances; instance; instance = instance->next)
            if (RPlateInstance* plate = as_plate(instance)) plate_ac_load(circuit, *plate);
    return err_none;
}
