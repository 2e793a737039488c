// The shared mechanical support: angles and direction-cosine matrices, the 3x3 helpers, the
// block-stamping family with its arm couplings, the element lookup by name prefix, and the
// redirection of a node's equations to the rigid plate that holds it.
#include <gtest/gtest.h>

#include <random>

#include "mech_bench.h"
#include "simulator/devices/mems/mech_support.h"
#include "simulator/support/kind_names.h"

namespace {

using Mat = std::array<double, 9>;

// Plain row-major product, entry (i, j) at 3 * i + j, used as the reference for the helpers under
// test. The zeroed result matters because the loop accumulates into it.
Mat multiply(const Mat& a, const Mat& b) {
    Mat out{};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            for (int k = 0; k < 3; k++)
                out[3 * i + j] += a[3 * i + k] * b[3 * k + j];
    return out;
}

// For a rotation matrix the transpose is also the inverse, so transposed(r) * M * r is the change
// of frame that the helpers are checked against.
Mat transposed(const Mat& a) {
    Mat out{};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            out[3 * i + j] = a[3 * j + i];
    return out;
}

// Copies a rotation out of the plain array that the library fills, so that it can enter the
// reference products; R must hold nine values.
Mat to_mat(const double R[9]) {
    Mat out{};
    std::copy(R, R + 9, out.begin());
    return out;
}

// A tolerance of 0.0 demands equal entries, which the quarter-turn cases rely on. The reported
// entry i is row i / 3, column i % 3.
void expect_matrix_near(const double* actual, const Mat& expected, double tolerance) {
    for (int i = 0; i < 9; i++)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

// Plain radians would not pass: std::sin of the double nearest pi is about 1.2e-16, not 0. Angles
// outside one turn must reduce exactly as well, 450 and -270 both to 90.
TEST(MechAngles, SinCosDegreesAreExactAtQuarterTurns) {
    struct Case {
        double angle, sine, cosine;
    };
    for (const Case& c : {Case{90, 1, 0}, Case{450, 1, 0}, Case{-270, 1, 0}, Case{720, 0, 1},
                          Case{180, 0, -1}, Case{-90, -1, 0}}) {
        // Both outputs start at 2, which no sine or cosine can be, so a result left unwritten
        // fails the comparison.
        double s = 2, co = 2;
        sin_cos_deg(c.angle, &s, &co);
        EXPECT_EQ(s, c.sine) << c.angle;
        EXPECT_EQ(co, c.cosine) << c.angle;
    }
    double s = 0, co = 0;
    sin_cos_deg(45, &s, &co);
    EXPECT_DOUBLE_EQ(s, std::sin(pi / 4));
    EXPECT_DOUBLE_EQ(co, std::cos(pi / 4));
}

// Fixes the convention as R = Rx(a) Ry(b) Rz(c). A changed order or sign here would turn the axes
// of whatever builds on these angles.
TEST(MechAngles, EulerRotationIsTheProductOfTheFrameRotations) {
    double R[9];
    const double zero[3] = {0, 0, 0};
    euler_rotation_deg(zero, nullptr, R);
    expect_matrix_near(R, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0.0);
    const double turn[3] = {0, 0, 90};
    euler_rotation_deg(turn, nullptr, R);
    expect_matrix_near(R, {0, 1, 0, -1, 0, 0, 0, 0, 1}, 0.0);

    const double a = 0.3, b = -1.1, c = 2.0;
    // These matrices turn the frame, not the vector, so the positive sine of Rx and Rz stands
    // above the diagonal. A quarter turn about z therefore has the first row (0, 1, 0), as checked
    // above.
    auto Rx = [](double t) {
        return Mat{1, 0, 0, 0, std::cos(t), std::sin(t), 0, -std::sin(t), std::cos(t)};
    };
    auto Ry = [](double t) {
        return Mat{std::cos(t), 0, -std::sin(t), 0, 1, 0, std::sin(t), 0, std::cos(t)};
    };
    auto Rz = [](double t) {
        return Mat{std::cos(t), std::sin(t), 0, -std::sin(t), std::cos(t), 0, 0, 0, 1};
    };
    const Mat product = multiply(multiply(Rx(a), Ry(b)), Rz(c));
    euler_rotation_rad(R, a, b, c);
    expect_matrix_near(R, product, 1e-15);
    // The second angle list is added to the first: 10 is taken off the first angle and given back,
    // and 5 is added to the third and taken off again. The trip through degrees rounds, hence the
    // wider tolerance.
    const double degrees[3] = {a * 180 / pi - 10, b * 180 / pi, c * 180 / pi + 5};
    const double extra[3] = {10, 0, -5};
    euler_rotation_deg(degrees, extra, R);
    expect_matrix_near(R, product, 1e-14);
}

// M is unsymmetric, so a helper that mixed up R and its transpose, or rows and columns, would give
// a different matrix. The in-place helpers get copies, which keeps M for the reference products.
TEST(MechMatrices, HelpersAgreeWithPlainProducts) {
    double R[9];
    euler_rotation_rad(R, 0.4, 0.7, -0.2);
    const Mat r = to_mat(R);
    const Mat M = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    Mat similar = M;
    mat3_similarity(R, similar.data());
    expect_matrix_near(similar.data(), multiply(multiply(transposed(r), M), r), 1e-14);

    Mat left = M;
    mat3_left_multiply(R, left.data());
    expect_matrix_near(left.data(), multiply(r, M), 1e-14);

    double diag[9];
    mat3_rt_diag_r(R, diag, 2, 3, 5);
    expect_matrix_near(diag, multiply(multiply(transposed(r), Mat{2, 0, 0, 0, 3, 0, 0, 0, 5}), r),
                       1e-14);

    double T[6] = {1, 2, 3, 0.5, -0.25, 0.75}; // xx, yy, zz, xy, yz, xz
    const Mat full = {1, 0.5, 0.75, 0.5, 2, -0.25, 0.75, -0.25, 3};
    sym_tensor_rotate(T, R);
    const Mat rotated = multiply(multiply(transposed(r), full), r);
    // Picks xx, yy, zz, xy, yz, xz out of the row-major product, the order in which T stores its
    // six values.
    const double expected[6] = {rotated[0], rotated[4], rotated[8],
                                rotated[1], rotated[5], rotated[2]};
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(T[i], expected[i], 1e-14);

    double x = 1, y = 2, z = 3;
    // The product R v replaces the vector in place. The expected z uses the starting values 1, 2,
    // 3, so it fails if an already overwritten x feeds into it.
    mat3_apply(R, &x, &y, &z);
    EXPECT_NEAR(x, R[0] + 2 * R[1] + 3 * R[2], 1e-15);
    EXPECT_NEAR(z, R[6] + 2 * R[7] + 3 * R[8], 1e-15);
}

// A 12 x 12 table of (real, imaginary) pairs standing in for matrix elements.
struct FakeTable {
    static constexpr int n = 12;
    std::vector<double> storage = std::vector<double>(2 * n * n, 0.0);
    // Each pointer addresses a real part, and the imaginary part is the double right after it, the
    // layout that the imaginary stamps write through.
    std::array<double*, n * n> P{};
    // The pointers lead into this object's own storage, so the vector must not be resized, and a
    // copied table would still point into the one it came from.
    FakeTable() {
        for (int i = 0; i < n * n; i++)
            P[static_cast<size_t>(i)] = &storage[static_cast<size_t>(2 * i)];
    }
    // Entry (1, 2) is number 1 * 12 + 2 = 14, so its real part is at storage[28] and its imaginary
    // part at storage[29].
    double re(int i, int j) const { return storage[static_cast<size_t>(2 * (i * n + j))]; }
    double im(int i, int j) const { return storage[static_cast<size_t>(2 * (i * n + j) + 1)]; }
};

// Rows and columns 0 to 2 are terminal 1's translations and 3 to 5 its rotations; 6 to 11 repeat
// this for terminal 2. An arm adds the moment of the translational rows onto the rotational rows
// of the same terminal.
TEST(MechStamping, SymmetricVariantsAndArmCouplings) {
    const double a[3] = {1, -2, 3}; // terminal 1's arm
    const double* arms[2] = {a, nullptr};
    const Mat B = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The left factor is the cross-product matrix of the arm, so each column of the result is a x
    // (column of B). For the first column (1, 4, 7) the x moment is -2 * 7 - 3 * 4 = -26.
    const Mat moment = multiply(Mat{0, -a[2], a[1], a[2], 0, -a[0], -a[1], a[0], 0}, B);
    {
        // A diagonal block is added once, with its moment onto the plate's rows.
        FakeTable t;
        Mat b = B;
        stamp_rotated_block_sym(t.P.data(), 12, 0, 0, b.data(), nullptr, arms, 2.0);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                // The factor 2 scales the block and its moment alike: entry (3, 0) becomes 2 * -26
                // = -52.
                EXPECT_EQ(t.re(i, j), 2 * B[3 * i + j]);
                EXPECT_EQ(t.re(3 + i, j), 2 * moment[3 * i + j]);
            }
    }
    {
        // Off the diagonal the transpose goes to (col, row); terminal 2 has no arm.
        FakeTable t;
        Mat b = B;
        stamp_rotated_block_sym(t.P.data(), 12, 0, 6, b.data(), nullptr, arms, 1.0);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                EXPECT_EQ(t.re(i, 6 + j), B[3 * i + j]);
                EXPECT_EQ(t.re(6 + j, i), B[3 * i + j]);
                EXPECT_EQ(t.re(3 + i, 6 + j), moment[3 * i + j]);
                // The transposed block sits on terminal 2's rows, so its moment would land on rows
                // 9 to 11. They stay 0 because that terminal's arm is null.
                EXPECT_EQ(t.re(9 + j, i), 0.0);
            }
    }
    {
        // A block on rotational rows gets no coupling; the imaginary variant fills only the
        // imaginary parts.
        FakeTable t;
        Mat b = B;
        stamp_rotated_block_sym_imag(t.P.data(), 12, 3, 6, b.data(), nullptr, arms, 1.0);
        for (int i = 0; i < 12; i++)
            for (int j = 0; j < 12; j++)
                EXPECT_EQ(t.re(i, j), 0.0);
        EXPECT_EQ(t.im(3, 6), B[0]);
        // Entry (7, 3) mirrors (3, 7), the second value of the block's first row.
        EXPECT_EQ(t.im(7, 3), B[3 * 0 + 1]);
        for (int j = 0; j < 12; j++)
            EXPECT_EQ(t.im(0, j), 0.0);
    }
    {
        // With R the block is turned to Rt B R first.
        double R[9];
        euler_rotation_rad(R, 0.1, 0.2, 0.3);
        const Mat r = to_mat(R);
        const Mat turned = multiply(multiply(transposed(r), B), r);
        FakeTable t;
        Mat b = B;
        // This variant has no mirrored half, so the block is checked at (6, 0) alone. The null
        // arms leave the rotation as the one thing that changes it.
        stamp_rotated_block(t.P.data(), 12, 6, 0, b.data(), R, nullptr, 1.0);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                EXPECT_NEAR(t.re(6 + i, j), turned[3 * i + j], 1e-13);
    }
}

// The whole-matrix stamps that the beam uses give what the block family gives block by block,
// arm couplings included, and their right-hand sides the matching products.
TEST(MechStamping, GlobalMatrixStampsAgreeWithTheBlockFamily) {
    // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> M(144);
    for (int i = 0; i < 12; i++)
        for (int j = 0; j <= i; j++)
            M[static_cast<size_t>(i * 12 + j)] = M[static_cast<size_t>(j * 12 + i)] = value(random);
    const double a1[3] = {0.5, -1, 2}, a2[3] = {-3, 0.25, 1};
    const double* arms[2] = {a1, a2};

    FakeTable blocks, whole;
    // Starting col at row visits 10 of the 16 blocks. Visiting the rest as well would add the
    // off-diagonal ones twice.
    for (int row = 0; row < 12; row += 3)
        for (int col = row; col < 12; col += 3) {
            Mat b;
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++)
                    b[static_cast<size_t>(3 * i + j)] =
                        M[static_cast<size_t>((row + i) * 12 + col + j)];
            stamp_rotated_block_sym(blocks.P.data(), 12, row, col, b.data(), nullptr, arms, 1.5);
        }
    stamp_global_matrix(whole.P.data(), 12, M.data(), arms, 1.5);
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 12; j++)
            EXPECT_NEAR(whole.re(i, j), blocks.re(i, j), 1e-14);

    // Right-hand sides: rows of two terminals numbered 1..12, columns 13..24.
    CircuitRecord circuit;
    // Entry 0 is left to the fixed unknowns, so 24 unknowns need 25 entries. Rows and columns get
    // separate numbers, which keeps what is written apart from what is read.
    circuit.rhs.assign(25, 0.0);
    circuit.rhs_old.assign(25, 0.0);
    int rows[2][6], cols[2][6];
    for (int k = 0; k < 6; k++) {
        rows[0][k] = 1 + k;
        rows[1][k] = 7 + k;
        cols[0][k] = 13 + k;
        cols[1][k] = 19 + k;
    }
    const int* row_terminals[2] = {rows[0], rows[1]};
    const int* col_terminals[2] = {cols[0], cols[1]};
    std::vector<double> u(12);
    for (int j = 0; j < 12; j++) {
        u[static_cast<size_t>(j)] = value(random);
        // The same vector is offered in two ways: stamp_block_rhs finds it in rhs_old through the
        // column numbers, while the other two stamps take u directly.
        circuit.rhs_old[static_cast<size_t>(13 + j)] = u[static_cast<size_t>(j)];
    }
    // This stamp adds one block's product and no mirrored one, so here all 16 blocks are visited.
    for (int row = 0; row < 12; row += 3)
        for (int col = 0; col < 12; col += 3) {
            Mat b;
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++)
                    b[static_cast<size_t>(3 * i + j)] =
                        M[static_cast<size_t>((row + i) * 12 + col + j)];
            stamp_block_rhs(&circuit, row_terminals, col_terminals, row, col, b.data(), arms, 2.0);
        }
    std::vector<double> by_blocks(circuit.rhs.begin() + 1, circuit.rhs.begin() + 13);
    // The stamps add to the right-hand side, so it is cleared before the next variant, after the
    // previous result has been copied out.
    circuit.rhs.assign(25, 0.0);
    for (int row = 0; row < 12; row += 3)
        for (int col = row; col < 12; col += 3) {
            Mat b;
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++)
                    b[static_cast<size_t>(3 * i + j)] =
                        M[static_cast<size_t>((row + i) * 12 + col + j)];
            stamp_block_rhs_sym(&circuit, row_terminals, row, col, b.data(), arms, u.data(), 2.0);
        }
    std::vector<double> by_sym(circuit.rhs.begin() + 1, circuit.rhs.begin() + 13);
    circuit.rhs.assign(25, 0.0);
    stamp_global_rhs(&circuit, row_terminals, 12, M.data(), arms, u.data(), 2.0);
    for (int i = 0; i < 12; i++) {
        // The product through the coupled matrix stamped above.
        double expected = 0.0;
        // The matrix was stamped with the factor 1.5 and the right-hand sides with 2.0, so 2.0 /
        // 1.5 brings the product to the same scale.
        for (int j = 0; j < 12; j++)
            expected += 2.0 / 1.5 * whole.re(i, j) * u[static_cast<size_t>(j)];
        EXPECT_NEAR(by_blocks[static_cast<size_t>(i)], expected, 1e-13) << i;
        EXPECT_NEAR(by_sym[static_cast<size_t>(i)], expected, 1e-13) << i;
        EXPECT_NEAR(circuit.rhs[static_cast<size_t>(1 + i)], expected, 1e-13) << i;
    }
}

// A leading underscore selects the mechanical devices, so _r1 is a plate and r1 a resistor. Where
// the model has to decide, the lookup still succeeds with 0 and gives -1 as the type.
TEST(MechNames, ElementTypeFromNamePrefix) {
    struct Case {
        const char* name;
        const char* device; // null: decided by the model (-1)
    };
    for (const Case& c :
         {Case{"_a1", "Anchor"}, Case{"_b1", "Beam"}, Case{"_f3", "Fsource"},
          Case{"_m1", "Msource"}, Case{"_s2", "Spring"}, Case{"_v1", "Psource"},
          Case{"_r1", "RPlate"}, Case{"_g1", nullptr}, Case{"r1", "Resistor"},
          Case{"v1", "Vsource"}, Case{"m1", nullptr}, Case{"k1", "mutual"}, Case{"z1", "MES"}}) {
        // The start value 99 is neither -1 nor a result expected here, so a type left unwritten
        // shows up.
        int type = 99;
        EXPECT_EQ(element_type_from_name(c.name, &type), 0) << c.name;
        EXPECT_EQ(type, c.device ? device_type_index(c.device) : -1) << c.name;
    }
    const std::string unknown(
        {'_', static_cast<char>(std::tolower(unregistered_mems_letter()))});
    // The message quotes the prefix, not the whole name: x1 is reported as x, while a mechanical
    // name keeps its underscore and letter.
    for (auto [name, message] :
         {std::pair{unknown + "1", "unknown MEMS device type " + unknown + " - error\n"},
          std::pair{std::string("x1"), std::string("unknown device type x - error\n")}}) {
        int type = 99;
        testing::internal::CaptureStderr();
        EXPECT_EQ(element_type_from_name(name.c_str(), &type), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), message);
        // A failed lookup leaves the caller's type as it was.
        EXPECT_EQ(type, 99);
    }
}

// Rigid plates as the plate device will leave them after its setup: an RPlate model holding
// plates whose attached nodes and arms are filled in.
RigidPlateNodes* add_plate(CircuitRecord* circuit, const MechNode& reference,
                           const std::vector<MechNode>& nodes,
                           const std::vector<std::array<double, 3>>& arms) {
    // The new model goes to the head of the circuit's list for its type, so the next pointer has
    // to take the old head before that is replaced.
    const int type = device_type_index("RPlate");
    auto* model = new ModelHeader();
    model->type = type;
    model->next = circuit->models[static_cast<size_t>(type)];
    circuit->models[static_cast<size_t>(type)] = model;
    auto* plate = new RigidPlateNodes();
    plate->model = model;
    model->instances = plate;
    plate->ref_disp = reference.disp;
    for (const MechNode& node : nodes)
        plate->node_disp.push_back(node.disp);
    // Arms belong to nodes by position, so both lists need the same length and order.
    plate->node_arm = arms;
    return plate;
}

// The result is the number of plates that hold the node. The rows and arm outputs are compared by
// address: they point into the plate or at the caller's own array, so they are valid only as long
// as those are.
TEST(MechPlates, FindPlateOfNode) {
    MechBench bench;
    const MechNode n = bench.mech_node("n"), free_node = bench.mech_node("f");
    const MechNode ref1 = bench.mech_node("p1"), ref2 = bench.mech_node("p2");
    const int* rows = nullptr;
    const double* arm = nullptr;
    const MechNode fixed = bench.mech_node("anchor");
    // A node on no plate gets its own rows back and a null arm, so a caller can stamp through rows
    // in either case.
    EXPECT_EQ(find_plate_of_node(bench.circuit, fixed.disp.data(), &rows, &arm), 0);
    EXPECT_EQ(rows, fixed.disp.data());
    EXPECT_EQ(arm, nullptr);

    RigidPlateNodes* first = add_plate(bench.circuit, ref1, {n}, {{1, 2, 3}});
    EXPECT_EQ(find_plate_of_node(bench.circuit, n.disp.data(), &rows, &arm), 1);
    EXPECT_EQ(rows, first->ref_disp.data());
    EXPECT_EQ(arm, first->node_arm[0].data());
    EXPECT_EQ(find_plate_of_node(bench.circuit, free_node.disp.data(), &rows, &arm), 0);
    EXPECT_EQ(rows, free_node.disp.data());

    // Models are walked newest first, so the first plate made is the last found.
    add_plate(bench.circuit, ref2, {free_node, n}, {{0, 0, 0}, {4, 5, 6}});
    // With two plates the count is 2 and the rows are those of the plate found last, so a caller
    // has to look at the count before relying on them.
    EXPECT_EQ(find_plate_of_node(bench.circuit, n.disp.data(), &rows, &arm), 2);
    EXPECT_EQ(rows, first->ref_disp.data());
}

// Connecting the beam still succeeds; the refusal comes from setup, once the plates are searched.
// The text says node2 because n is the beam's second terminal.
TEST(MechPlates, BeamOnANodeOfTwoPlatesFailsSetup) {
    MechBench bench;
    const MechNode n = bench.mech_node("n");
    add_plate(bench.circuit, bench.mech_node("p1"), {n}, {{0, 0, 0}});
    add_plate(bench.circuit, bench.mech_node("p2"), {n}, {{0, 0, 0}});
    bench.beam("_b1", bench.mech_node("0"), n, 1e-4, 1e-5, 1e-6);
    testing::internal::CaptureStderr();
    EXPECT_EQ(bench.setup(), err_load);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: _b1: node2 cannot connect two and more rigid plates\n");
}

// On a plate node the loads go to the plate's reference rows, forces with their moment about
// the reference point.
TEST(MechPlates, LoadsOnAPlateNodeMoveThePlate) {
    MechBench bench;
    const MechNode n = bench.mech_node("n"), ref = bench.mech_node("plate");
    const std::array<double, 3> r = {1e-4, -2e-4, 0.5e-4};
    add_plate(bench.circuit, ref, {n}, {r});
    // Anchors give the reference unknowns their rows; they stamp nothing.
    InstanceHeader* anchor = bench.add("Anchor", "_a1", {}, "Anchor");
    // The selector -1 passes no index, because an anchor has a single node and not numbered
    // terminals.
    bench.set_unknowns(anchor, "node", -1, std::vector<int>(ref.disp.begin(), ref.disp.end()));
    bench.beam("_b1", bench.mech_node("0"), n, 1e-4, 1e-5, 1e-6);
    bench.source("Fsource", "_f1", n, 2.0, 0.0, 0.0);  // along z
    bench.source("Msource", "_m1", n, 3.0, 0.0, 90.0); // about x
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
    // With the force along z the moment r x F is (-2e-4 * 2, -1e-4 * 2, 0) = (-4e-4, -2e-4, 0).
    const double F[3] = {0, 0, 2.0};
    const double moment[3] = {r[1] * F[2] - r[2] * F[1], r[2] * F[0] - r[0] * F[2],
                              r[0] * F[1] - r[1] * F[0]};
    EXPECT_EQ(bench.rhs(ref.disp[2]), 2.0);
    // The force's moment and the moment source meet in this row and add up: -4e-4 + 3 = 2.9996.
    EXPECT_NEAR(bench.rhs(ref.disp[3]), moment[0] + 3.0, 1e-15);
    EXPECT_NEAR(bench.rhs(ref.disp[4]), moment[1], 1e-15);
    // The node's own rows must stay empty, or the load would count twice.
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(bench.rhs(n.disp[static_cast<size_t>(k)]), 0.0);
}

// The beam's forces at a plate node land on the reference rows, their moments about the
// reference point on its rotations: the same beam on a free node, redirected.
TEST(MechPlates, BeamStiffnessIsRedirectedWithItsMoment) {
    const std::array<double, 3> r = {1e-4, -2e-4, 0.5e-4};
    MechBench free_bench, plate_bench;
    const MechNode n_free = free_bench.mech_node("n");
    free_bench.beam("_b1", free_bench.mech_node("0"), n_free, 1e-4, 1e-5, 1e-6);
    const MechNode n = plate_bench.mech_node("n"), ref = plate_bench.mech_node("plate");
    add_plate(plate_bench.circuit, ref, {n}, {r});
    plate_bench.beam("_b1", plate_bench.mech_node("0"), n, 1e-4, 1e-5, 1e-6);
    for (MechBench* bench : {&free_bench, &plate_bench}) {
        ASSERT_EQ(bench->setup(), 0);
        ASSERT_EQ(bench->load(bench->zero_solution(), mode_dcop | init_float), 0);
    }
    // Each pass compares one column of the stiffness. The columns stay with the node's own
    // unknowns and the rows move to the reference point, so f from the free bench is what should
    // reappear there.
    for (int c = 0; c < 6; c++) {
        const int col_free = n_free.disp[static_cast<size_t>(c)];
        const int col = n.disp[static_cast<size_t>(c)];
        double f[6];
        for (int i = 0; i < 6; i++)
            f[i] = free_bench.entry(n_free.disp[static_cast<size_t>(i)], col_free);
        const double m[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2],
                             r[0] * f[1] - r[1] * f[0]};
        for (int i = 0; i < 3; i++) {
            EXPECT_DOUBLE_EQ(plate_bench.entry(ref.disp[static_cast<size_t>(i)], col), f[i]);
            // The sum of a stiffness and a moment can cancel, so the tolerance follows the size of
            // both terms and not that of the result.
            EXPECT_NEAR(plate_bench.entry(ref.disp[static_cast<size_t>(3 + i)], col),
                        f[3 + i] + m[i], 1e-12 * (1 + std::fabs(f[3 + i]) + std::fabs(m[i])));
        }
        EXPECT_EQ(plate_bench.entry(n.disp[0], col), 0.0);
    }
    // A plate node has no kinematic rows of its own.
    EXPECT_EQ(plate_bench.entry(n.vel[0], n.vel[0]), 0.0);
    // The free node has its 1.0 in the same place, so the 0 above comes from the plate and not
    // from how the beam stamps in general.
    EXPECT_EQ(free_bench.entry(n_free.vel[0], n_free.vel[0]), 1.0);
}

} // namespace
