// The level-2 gap: the cubic root search behind the contact region, the film capacitance and
// its force between parallel and bent electrodes, contact of the films, the stamps against the
// residual, the model defaults and the checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "mech_bench.h"
#include "simulator/devices/mems/gap2_film.h"

namespace {

constexpr double eps0 = 8.854187e-12;

bool reported(const TestFrontEnd& front_end, const std::string& message) {
    return std::any_of(front_end.reports.begin(), front_end.reports.end(),
                       [&](const RecordedReport& r) { return r.message == message; });
}

TEST(Gap2Cubic, ZeroPointsAndContactInterval) {
    const CubicControl control;
    double roots[3], c0 = -1, c1 = -1;
    int count = -1;
    struct Case {
        double a[4];
        double sa, sb;
        int count;
        double c0, c1;
    };
    const Case cases[] = {
        {{1.0, 0.0, 1.0, 0.0}, 0.0, 1.0, 0, 0.0, 0.0},       // positive everywhere
        {{-2.0, 0.0, 0.0, 0.0}, 0.2, 0.7, 0, 0.2, 0.7},      // constant, not positive
        {{0.25, -1.0, 1.0, 0.0}, 0.0, 0.5, 0, 0.0, 0.0},     // double root at the end
        {{0.06, -0.5, 1.0, 0.0}, 0.0, 1.0, 2, 0.2, 0.3},     // (s - 0.2)(s - 0.3)
        {{-0.006, 0.11, -0.6, 1.0}, 0.0, 1.0, 3, 0.0, 0.3},  // (s - .1)(s - .2)(s - .3)
        {{-0.5, 1.0, 0.0, 0.0}, 0.0, 1.0, 1, 0.0, 0.5},      // linear
        {{1.0, 1.0, 1.0, 1.0}, 0.5, 0.5, 0, 0.0, 0.0},       // empty interval
        // Beams 2 um apart, or pressed 1 nm together, bent by 1e-16 m: the slope of the
        // cubic is far below the root search's flat limit.
        {{2e-6, 3e-16, -2e-16, 1e-16}, 0.0, 1.0, 0, 0.0, 0.0},
        {{-1e-9, 3e-16, -2e-16, 1e-16}, 0.0, 1.0, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(cubic_zero_points(c.a, c.sa, c.sb, control, roots, &count, &c0, &c1), 0);
        EXPECT_EQ(count, c.count) << c.a[0];
        EXPECT_NEAR(c0, c.c0, 1e-6) << c.a[0];
        EXPECT_NEAR(c1, c.c1, 1e-6) << c.a[0];
    }
    // The three roots of the cubic are found in order.
    cubic_zero_points(cases[4].a, 0.0, 1.0, control, roots, &count, &c0, &c1);
    EXPECT_NEAR(roots[0], 0.1, 1e-6);
    EXPECT_NEAR(roots[1], 0.2, 1e-6);
    EXPECT_NEAR(roots[2], 0.3, 1e-6);
}

TEST(Gap2Cubic, NewtonStopsOnAFlatSlopeAndReportsNoConvergence) {
    CubicControl control;
    double x = 0.0;
    const double flat[4] = {1.0, 0.0, 1.0, 0.0}; // slope 0 at x = 0
    EXPECT_EQ(solve3rdEq(flat, 0.0, control, &x), 1);
    EXPECT_EQ(x, 0.0);
    const double cube[4] = {-8.0, 0.0, 0.0, 1.0};
    EXPECT_EQ(solve3rdEq(cube, 5.0, control, &x), 0);
    EXPECT_NEAR(x, 2.0, 1e-3);
    control.max_iterations = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(solve3rdEq(cube, 50.0, control, &x), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("solve3rdEq(): failed to converge:"),
              std::string::npos);
}

// Two beams along x facing across y, a level-2 gap between e1 and e2.
struct Gap2Bench {
    MechBench bench;
    MechNode a1, b1, a2, b2;
    InstanceHeader* beams[2] = {};
    InstanceHeader* gap = nullptr;
    ModelHeader* model = nullptr;
    double L, t, g;

    explicit Gap2Bench(double length = 100e-6, double gap_value = 2e-6, double shift = 0.0,
                       double young = 160e9)
        : L(length), t(length / 50), g(gap_value) {
        a1 = bench.mech_node("a1");
        b1 = bench.mech_node("b1");
        a2 = bench.mech_node("a2");
        b2 = bench.mech_node("b2");
        bench.set_model(bench.model("Beam", "mb"), "young", young);
        beams[0] = bench.beam("_b1", a1, b1, L, L / 10, t, "mb");
        beams[1] = bench.beam("_b2", a2, b2, L, L / 10, t, "mb");
        model = bench.model("Gap2", "gm");
        gap = bench.add("Gap2", "_g1", {"e1", "e2"}, "gm");
        bench.set_reference(gap, "electrode1", "_b1");
        bench.set_reference(gap, "electrode2", "_b2");
        bench.set(gap, "gap", g);
        bench.set(gap, "shift", shift);
    }
    std::vector<double> at(double v) {
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(bench.unknown("e1"))] = v;
        return x;
    }
    double& y(std::vector<double>& x, const MechNode& n) {
        return x[static_cast<size_t>(n.disp[1])];
    }
    double& z(std::vector<double>& x, const MechNode& n) {
        return x[static_cast<size_t>(n.disp[2])];
    }
    // Both beams' facing side walls tilted by `degrees`: the gap between them is a wedge.
    void tilt(double degrees) {
        for (InstanceHeader* beam : beams)
            bench.set(beam, "sidewallangle", std::vector<double>{degrees, degrees});
    }
    int model_vector(const char* keyword, std::vector<double> values) {
        ParamValue value{};
        value.type = param_vector | param_real;
        value.vector.count = static_cast<int>(values.size());
        value.vector.reals = values.data();
        const DeviceTable& table = *device_array[model->type];
        for (int i = 0; i < *table.model_param_count; i++)
            if (std::string(table.model_params[i].keyword) == keyword)
                return sim_interface.model_set_param(bench.circuit, model,
                                                     table.model_params[i].id, &value);
        return -1;
    }
    double model_real(const char* keyword) {
        ParamValue value{};
        EXPECT_EQ(bench.ask_model(model, keyword, &value), 0);
        return value.real;
    }
};

TEST(Gap2, DefaultsAndFilmCapacitance) {
    Gap2Bench b;
    ASSERT_EQ(b.bench.setup(), 0);
    EXPECT_EQ(b.model_real("ptol"), 0.0);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "filmt", 0), 0.001 * b.g, 1e-20);
    const double v = 10.0;
    ASSERT_EQ(b.bench.load(b.at(v), mode_dcop | init_float), 0);
    // Films of relperm 4.5 in series with the medium.
    const double tf = 0.001 * b.g;
    const double ge = b.g - 2 * (1 - 1 / 4.5) * tf;
    const double A = b.t * b.L;
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), eps0 * A / ge, 1e-9 * eps0 * A / ge);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "overlap"), b.L, 1e-18);
    // The parallel-plate force, towards the other electrode; half on each terminal.
    const double force = 0.5 * eps0 * A * v * v / (ge * ge);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_y"), force, 1e-6 * force);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_y"), -force, 1e-6 * force);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_n1_y"), force / 2, 1e-6 * force);
    // Consistent moments of a uniform load: +-F L / 12.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_n1_pz"), force * b.L / 12, 1e-6 * force * b.L);
    EXPECT_EQ(b.bench.ask_real(b.gap, "lc"), 0.0);
    // Electrode 1 moving towards electrode 2 raises the capacitance.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "capdy1"), eps0 * A / (2 * ge * ge), 1e-6 * eps0 * A / (ge * ge));
}

TEST(Gap2, BentElectrodeMatchesTheIntegral) {
    // Electrode 1 tip raised by delta at terminal 2 with the clamped slope 0 at terminal 1
    // (a pure Hermite N3 shape): C = eps w int dx / (g - delta N3(x)).
    Gap2Bench b;
    b.bench.set(b.gap, "filmt", std::vector<double>{0.0, 0.0});
    ASSERT_EQ(b.bench.setup(), 0);
    std::vector<double> x = b.at(1.0);
    const double delta = 0.8e-6;
    b.y(x, b.b1) = delta;
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
    double integral = 0.0;
    const int n = 20000;
    for (int i = 0; i < n; i++) {
        const double s = (i + 0.5) / n;
        integral += b.L / n / (b.g - delta * (3 * s * s - 2 * s * s * s));
    }
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), eps0 * b.t * integral, 1e-7 * eps0 * b.t * integral);
}

TEST(Gap2, StampsMatchTheResidual) {
    for (double v : {300.0, 0.0}) {
        // Soft beams, so that their own stiffness stays small in the residual.
        Gap2Bench b(1.0, 0.02, 0.1, 1e3);
        ASSERT_EQ(b.bench.setup(), 0);
        std::vector<double> x = b.at(v);
        x[static_cast<size_t>(b.bench.unknown("e2"))] = 20.0;
        b.y(x, b.b1) = 0.004;
        b.y(x, b.a2) = -0.002;
        x[static_cast<size_t>(b.b2.disp[5])] = 0.003;
        x[static_cast<size_t>(b.a1.disp[0])] = 0.01;
        b.bench.expect_stamps_match_residual(x, mode_dcop | init_float, 1e-5);
    }
}

// Between side walls, tilted or parallel, the capacitance also follows the offset along the
// facing height: the stamps are its derivatives at and near alignment, past a quarter of the
// gap and half of it at a steep angle, and for a thinner electrode 2 within its free travel and
// past it. A high voltage, so that the field's stiffness along the height stands out.
TEST(Gap2, SideWallStampsMatchTheResidual) {
    struct Case {
        double degrees, thickness, offset, turn;
    };
    const Case cases[] = {
        {5.0, 0.02, 0.0, 0.0},      {5.0, 0.02, 1e-4, 0.001},  {5.0, 0.02, 0.005, 0.003},
        {0.0, 0.02, 1e-4, 0.001},   {0.0, 0.02, 0.008, 0.003}, {0.0, 0.012, 0.002, 0.001},
        {5.0, 0.012, 0.006, 0.002}, {20.0, 0.02, 0.012, 0.002},
        // Past the facing height, where it fades out.
        {0.0, 0.02, 0.021, 0.002},  {5.0, 0.02, 0.021, 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, offset " << c.offset
                                        << ", thickness " << c.thickness);
        Gap2Bench b(1.0, 0.02, 0.1, 1e3);
        b.tilt(c.degrees);
        b.bench.set(b.beams[1], "t", c.thickness);
        ASSERT_EQ(b.bench.setup(), 0);
        std::vector<double> x = b.at(3000.0);
        x[static_cast<size_t>(b.bench.unknown("e2"))] = 20.0;
        b.y(x, b.b1) = 0.004;
        b.z(x, b.a2) = c.offset;
        b.z(x, b.b2) = 1.5 * c.offset;
        x[static_cast<size_t>(b.b2.disp[4])] = c.turn;
        x[static_cast<size_t>(b.a1.disp[0])] = 0.01;
        b.bench.expect_stamps_match_residual(x, mode_dcop | init_float, 1e-5);
    }
}

// The side walls' density 1 / (eps w) dC/ds (1/m) at the effective gap ge and the offset z, with
// its derivatives: the wedge's, or the parallel walls' 1 / ge with their loss of facing height.
Gap2Density wall_density(const Gap2Setting& setting, double ge, double z) {
    if (setting.tilt != 0.0) return gap2_tilted_wall_loads(setting, ge, z);
    Gap2Density d;
    gap2_wall_offset_loss(setting, ge, z, &d);
    d.value += 1 / ge;
    d.g -= 1 / (ge * ge);
    d.gg += 2 / (ge * ge * ge);
    return d;
}

// 20 um walls 2 um apart, parallel or tilted by `degrees` each.
Gap2Setting walls(double degrees) {
    Gap2Setting setting;
    setting.side_walls = true;
    setting.width = 20e-6;
    setting.gap = 2e-6;
    setting.eps_gap = eps0;
    setting.tilt = degrees * 3.141592653589793 / 180;
    return setting;
}

// As the angle between the walls closes, the wedge's density and its derivatives become the
// parallel walls': aligned, a tenth of the gap and two gaps off, a third of the height off, and
// past the height by half a gap, by three gaps, where the facing height has faded out, and by
// the height itself, where the field the passed ends share still holds.
TEST(Gap2, TiltedWallDensityBecomesTheParallelOne) {
    Gap2Setting setting = walls(0.0);
    const double ge = 2e-6;
    for (double z : {0.0, 0.2e-6, -4e-6, 20e-6 / 3, 21e-6, -26e-6, 40e-6}) {
        SCOPED_TRACE(z);
        const Gap2Density parallel = wall_density(setting, ge, z);
        ASSERT_GT(parallel.value, 0.0);
        setting.tilt = 1e-8;
        const Gap2Density tilted = wall_density(setting, ge, z);
        setting.tilt = 0.0;
        const double scale[6] = {1 / ge, 1 / (ge * ge), 1 / (ge * ge), 1 / (ge * ge * ge),
                                 1 / (ge * ge * ge), 1 / (ge * ge * ge)};
        const double p[6] = {parallel.value, parallel.g, parallel.z,
                             parallel.gg,    parallel.gz, parallel.zz};
        const double t[6] = {tilted.value, tilted.g, tilted.z, tilted.gg, tilted.gz, tilted.zz};
        for (int k = 0; k < 6; k++)
            EXPECT_NEAR(t[k], p[k], 1e-6 * scale[k]) << k;
    }
}

// The density is one of where the electrodes are: walls 2 um apart give the same at the same
// local gap and offset, whether the deck's gap is 2 um or 1 um (and the electrodes displaced),
// aligned, near the end of the facing height and far past it.
TEST(Gap2, side_wall_density_does_not_depend_on_the_decks_gap) {
    for (double degrees : {0.0, 5.0})
        for (double z : {0.0, 19e-6, 21e-6, 30e-6}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, offset " << z);
            Gap2Setting setting = walls(degrees);
            const Gap2Density two = wall_density(setting, 2e-6, z);
            setting.gap = 1e-6;
            const Gap2Density one = wall_density(setting, 2e-6, z);
            EXPECT_EQ(one.value, two.value);
            EXPECT_EQ(one.g, two.g);
            EXPECT_EQ(one.z, two.z);
        }
}

// Between walls at different potentials the capacitance falls as the gap widens (they attract)
// and as the offset grows (they pull back towards alignment), also where the offset passes the
// facing height and the field the passed ends share falls as they part, without a step in it
// or in its slopes, and never quite to zero. Its derivatives are those of its value, checked by
// central differences over a thousandth of the gap, parallel and at 5 and 20 degrees, local
// gaps of 1 and 2 um.
TEST(Gap2, side_wall_density_falls_with_the_gap_and_the_offset_and_fades_out) {
    for (double degrees : {0.0, 5.0, 20.0})
        for (double ge : {1e-6, 2e-6}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, gap " << ge);
            const Gap2Setting setting = walls(degrees);
            const double h = 1e-3 * setting.gap;
            const double step = 0.05e-6;
            Gap2Density before = wall_density(setting, ge, 0.0);
            for (double z = step; z < 45e-6; z += step) {
                SCOPED_TRACE(z);
                const Gap2Density d = wall_density(setting, ge, z);
                EXPECT_LE(d.g, 0.0);
                EXPECT_LE(d.z, 0.0);
                EXPECT_LE(d.value, before.value);
                // No step in the value or the slopes: their changes over a step stay within
                // what their slopes at either end give.
                const double slope = std::max(std::fabs(d.z), std::fabs(before.z));
                const double zz = std::max(std::fabs(d.zz), std::fabs(before.zz));
                const double gz = std::max(std::fabs(d.gz), std::fabs(before.gz));
                EXPECT_LE(before.value - d.value, 1.5 * step * slope + 1.0);
                EXPECT_LE(std::fabs(d.z - before.z), 1.5 * step * zz + 1e6);
                EXPECT_LE(std::fabs(d.g - before.g), 1.5 * step * gz + 1e6);
                before = d;
                const Gap2Density g0 = wall_density(setting, ge - h, z);
                const Gap2Density g1 = wall_density(setting, ge + h, z);
                const Gap2Density z0 = wall_density(setting, ge, z - h);
                const Gap2Density z1 = wall_density(setting, ge, z + h);
                const double scale = 1 / (ge * ge);
                EXPECT_NEAR(d.g, (g1.value - g0.value) / (2 * h), 1e-4 * scale);
                EXPECT_NEAR(d.z, (z1.value - z0.value) / (2 * h), 1e-4 * scale);
                EXPECT_NEAR(d.gg, (g1.g - g0.g) / (2 * h), 1e-4 * scale / ge);
                EXPECT_NEAR(d.gz, (z1.g - z0.g) / (2 * h), 1e-4 * scale / ge);
                EXPECT_NEAR(d.gz, (g1.z - g0.z) / (2 * h), 1e-4 * scale / ge);
                EXPECT_NEAR(d.zz, (z1.z - z0.z) / (2 * h), 1e-4 * scale / ge);
            }
            EXPECT_GT(before.value, 0.0);
        }
}

// Aligned tilted walls pull each other across the gap and not along the width; offset, they
// pull back towards alignment with equal and opposite loads.
TEST(Gap2, TiltedWallsPullTowardsAlignment) {
    Gap2Bench b;
    b.tilt(5.0);
    ASSERT_EQ(b.bench.setup(), 0);
    std::vector<double> x = b.at(10.0);
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
    EXPECT_EQ(b.bench.ask_real(b.gap, "force_b2_z"), 0.0);
    EXPECT_LT(b.bench.ask_real(b.gap, "force_b2_y"), 0.0);
    for (double offset : {0.1e-6, -0.1e-6}) {
        b.z(x, b.a2) = b.z(x, b.b2) = offset;
        ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
        const double along = b.bench.ask_real(b.gap, "force_b2_z");
        EXPECT_LT(along * offset, 0.0);
        EXPECT_EQ(b.bench.ask_real(b.gap, "force_b1_z"), -along);
    }
}

TEST(Gap2, FilmsInContactPushBack) {
    Gap2Bench b(1.0, 0.02, 0.0, 1e3);
    b.bench.set(b.gap, "filmt", std::vector<double>{0.002, 0.002});
    ASSERT_EQ(b.model_vector("filmyoung", {1e6, 1e6}), 0);
    ASSERT_EQ(b.bench.setup(), 0);
    std::vector<double> x = b.at(0.0);
    // Electrode 2 pressed down evenly into the films by 1 mm.
    b.y(x, b.a2) = -0.017;
    b.y(x, b.b2) = -0.017;
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "lc"), 1.0, 1e-9);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "d"), 0.001, 1e-9);
    // Series films: kf = E / (t1 + t2); the pressure kf d over the contact pushes them apart.
    const double kf = 1e6 / 0.004, w = b.t;
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_y"), kf * 0.001 * w * 1.0, 1e-6 * kf * 0.001 * w);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_y"), -kf * 0.001 * w * 1.0, 1e-6 * kf * 0.001 * w);
    EXPECT_EQ(b.bench.ask_real(b.gap, "res"), 0.0);
    // Many loads in a row would relax the contact step by step: keep the tolerance still.
    b.bench.circuit->dc_trcv_max_iter = 1000000;
    b.bench.expect_stamps_match_residual(x, mode_dcop | init_float, 1e-5);
    // Lifted clear of the films: no contact.
    b.y(x, b.a2) = b.y(x, b.b2) = 0.0;
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
    EXPECT_EQ(b.bench.ask_real(b.gap, "lc"), 0.0);
}

TEST(Gap2, ManyLoadsRaiseThePressureTolerance) {
    Gap2Bench b(1.0, 0.02, 0.0, 1e3);
    b.bench.set(b.gap, "filmt", std::vector<double>{0.002, 0.002});
    ASSERT_EQ(b.bench.setup(), 0);
    std::vector<double> x = b.at(0.0);
    b.y(x, b.a2) = b.y(x, b.b2) = -0.017;
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_predict), 0);
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
    EXPECT_EQ(b.model_real("ptol"), 0.0);
    // Past itl2 loads the tolerance rises by (pmaxtol - pmintol) / pninc per step, with a note.
    for (int i = 0; i < b.bench.circuit->dc_trcv_max_iter + 1; i++)
        ASSERT_EQ(b.bench.load(x, mode_dcop | init_float), 0);
    EXPECT_NEAR(b.model_real("ptol"), 2.0 / 5, 1e-12);
    EXPECT_TRUE(reported(b.bench.front_end, "%s: increasing ptol to 4.000000e-01"));
    // A predictor step starts the count again; the temperature pass restores pmintol.
    ASSERT_EQ(circuit_temperature(b.bench.circuit), 0);
    EXPECT_EQ(b.model_real("ptol"), 0.0);
}

TEST(Gap2, ModelChecksAndWarnings) {
    Gap2Bench b;
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {b.bench.set(b.gap, "filmt", std::vector<double>{-1e-9}),
         "_g1: FILMT = (-1e-09): element 1 must be zero or positive"},
        {b.model_vector("relperm", {2, 3, 4, 5}), "gm: RELPERM = (2,3,4,5) must have 1 to 3 elements"},
        {b.model_vector("filmyoung", {1e9, -1.0}),
         "gm: FILMYOUNG = (1e+09,-1): element 2 must be between 1000 and 1e+13"},
        {b.bench.set_model(b.model, "c_zero", 0.0), "gm: C_ZERO = 0 must be above 1e-20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, err_param_value) << c.message;
    EXPECT_EQ(error_text, cases[3].message);
    EXPECT_EQ(b.model_vector("relperm", {2, 3, 4}), 0);
    ASSERT_EQ(b.bench.setup(), 0);
    EXPECT_NEAR(b.model_real("relperm"), 4.0, 1e-12);
}

// A vector names one value per film (and the gap medium): given short, it would leave the
// reader to guess which film the values are for.
TEST(Gap2, VectorsShortOfTheirElementsAreRefused) {
    Gap2Bench b;
    for (const auto& [keyword, values] :
         {std::pair<const char*, std::vector<double>>{"relperm", {3.9}},
          {"relperm", {3.9, 4.5}},
          {"filmyoung", {1e11}},
          {"filmrho", {0.0}}})
        EXPECT_EQ(b.model_vector(keyword, values), err_param_value) << keyword;
    EXPECT_EQ(b.bench.set(b.gap, "filmt", std::vector<double>{4e-9}), err_param_value);
    error_text.clear();
    ASSERT_EQ(b.model_vector("relperm", {3.9, 4.5, 1.0}), 0);
    b.bench.set(b.gap, "filmt", std::vector<double>{4e-9, 4e-9});
    ASSERT_EQ(b.bench.setup(), 0);
    EXPECT_EQ(b.model_real("relperm"), 1.0);
    ASSERT_EQ(b.bench.load(b.at(1.0), mode_dcop | init_float), 0);
    // Film 1 of relperm 3.9, film 2 of 4.5, both 4 nm thick.
    const double ge = b.g - (1 - 1 / 3.9) * 4e-9 - (1 - 1 / 4.5) * 4e-9;
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), eps0 * b.t * b.L / ge, 1e-9 * eps0 * b.t * b.L / ge);
}

TEST(Gap2, PulledInCantileverIsNoOperatingPoint) {
    // 200 V is beyond the cantilever's pull-in voltage (about 134 V): the electrode comes to
    // rest on the films of the fixed one, and where a single cubic element rests there depends
    // on the way it came (a transient follows it: FilmContactDecks). The operating point in
    // contact is refused, naming the gap.
    MechBench bench;
    const MechNode tip = bench.mech_node("tip"), anchor = bench.mech_node("anchor");
    bench.set_model(bench.model("Beam", "mb"), "young", 160e9);
    bench.beam("_b1", anchor, tip, 200e-6, 10e-6, 2e-6, "mb");
    bench.beam("_b2", anchor, anchor, 200e-6, 10e-6, 2e-6, "mb");
    InstanceHeader* gap = bench.add("Gap2", "_g1", {"e1", "0"}, "gm");
    bench.set_reference(gap, "electrode1", "_b1");
    bench.set_reference(gap, "electrode2", "_b2");
    bench.set(gap, "gap", 2e-6);
    bench.set(gap, "shift", 0.0);
    bench.set(gap, "filmt", std::vector<double>{50e-9, 50e-9});
    bench.set(bench.add("Vsource", "v1", {"e1", "0"}, "V"), "dc", 200.0);
    ASSERT_EQ(bench.setup(), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(bench.operating_point(), err_load);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("error: _g1: the electrodes come into contact at V = 200 (pull-in or "
                       "contact)\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(error_text, "_g1: the electrodes come into contact at V = 200 (pull-in or contact)");
    error_text.clear();
}

TEST(Gap2, MissingElectrode) {
    Gap2Bench b;
    b.bench.set_reference(b.gap, "electrode1", "_b7");
    EXPECT_EQ(b.bench.setup(), err_instance_params);
    EXPECT_TRUE(reported(b.bench.front_end, "%s: failed to find the electrode"));
}

} // namespace

