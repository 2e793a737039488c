// The elastic plate: parameter forms and checks with their messages, rigid motions that load
// nothing, the cantilever plate against beam theory in bending and in tension, the consistent
// mass, the contact with the surface below, user and gas damping, and the stamps against the
// plate's own residual.
#include <gtest/gtest.h>

#include <functional>

#include "mech_bench.h"
#include "simulator/devices/mems/eplate.h"
#include "simulator/devices/mems/mech_support.h"

namespace {

constexpr double L = 200e-6, W = 20e-6, T = 2e-6;

// A bench holding one plate, _e1, with its four corners connected and valid sizes already set, so
// a test changes only what it examines. Tests add their parameters and sources first and then call
// setup, which has to precede loads and analyses.
struct PlateFixture {
    explicit PlateFixture(const std::vector<std::string>& names = {"n1", "n2", "n3", "n4"}) {
        plate = bench.add("EPlate", "_e1", {}, "eplate");
        for (int k = 0; k < 4; k++) {
            // The name "0" gives a default MechNode instead of a named one, which grounds the
            // corner and so clamps all its motions. The cantilever test clamps the edge
            // node1-node2 in this way.
            nodes[k] = names[static_cast<size_t>(k)] == "0"
                           ? MechNode{}
                           : bench.mech_node(names[static_cast<size_t>(k)]);
            // Terminals are numbered from 1 while the node array starts at 0. EXPECT is used
            // because the ASSERT macros return from the enclosing function, which a constructor
            // does not allow.
            EXPECT_EQ(bench.connect(plate, k + 1, nodes[k]), 0);
        }
        bench.set(plate, "l", L);
        bench.set(plate, "w", W);
        bench.set(plate, "t", T);
    }
    ModelHeader* model() { return bench.model("EPlate", "eplate"); }
    // Sets the membrane formulation, the model parameter that the messages call STMATTYPE. The
    // status alone does not show whether the text was understood: an unknown type is reported and
    // ignored, and the call still returns 0.
    int set_type(const char* text) {
        ParamValue value{};
        value.type = param_string;
        value.string = const_cast<char*>(text);
        return bench.front_end.sim->model_set_param(bench.circuit, model(), 113, &value);
    }
    // The reports are kept as format strings, so expected texts contain a literal "%s" where the
    // device name would go. The error_text compared elsewhere already has the name filled in.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const RecordedReport& r : bench.front_end.reports)
            out.push_back(r.message);
        return out;
    }
    MechAnalysis bench;
    InstanceHeader* plate = nullptr;
    MechNode nodes[4];
};

TEST(EPlateParams, FormsAndSpecialCases) {
    PlateFixture f;
    // The spelling is matched with its case: "linear_stress" is a known type, but the capitalised
    // form is not.
    EXPECT_EQ(f.set_type("Linear_Stress"), 0);
    EXPECT_EQ(f.messages(),
              std::vector<std::string>{"%s: unknown type of \"STMATTYPE\" - ignored"});
    EXPECT_EQ(f.set_type("linear_disp"), 0);
    // The gaps are elements 0 and 1, so index 2 is out of range. A vector with only the first gap
    // is accepted on the next line.
    EXPECT_EQ(f.bench.set_element(f.plate, "airgap", 2, 1e-6), err_param_value);
    EXPECT_EQ(f.bench.set(f.plate, "airgap", std::vector<double>{3e-6}), 0);
    EXPECT_EQ(f.bench.set(f.plate, "eulerangle", std::vector<double>{1, 2, 3, 4}),
              err_param_value);
    EXPECT_EQ(error_text, "_e1: EULERANGLE = (1,2,3,4) must have 3 elements");
    // The parameter takes a terminal number beside its value, so it is set directly through the
    // device table with a selector. The value only points at the numbers, which therefore have to
    // outlive the call.
    ParamValue selector{};
    selector.type = param_integer;
    selector.integer = 5;
    ParamValue value{};
    value.type = param_vector | param_integer;
    std::vector<int> numbers(6, 1);
    value.vector.count = 6;
    value.vector.integers = numbers.data();
    // Terminal 5 does not exist.
    const DeviceTable& table = *device_array[f.plate->model->type];
    EXPECT_EQ(table.set_instance_param(6, &value, f.plate, &selector), err_param_value);
    ASSERT_EQ(f.bench.setup(), 0);
    ParamValue asked{};
    EXPECT_EQ(f.bench.ask_model(f.model(), "sqfactor", &asked), 0);
    EXPECT_EQ(asked.real, 0.0); // one gap: no squeeze film for any plate of the model
    EXPECT_EQ(f.bench.ask_real(f.plate, "airgap", 0), 0.0); // before any load
    // Coefficients that were not given cannot be asked for: the query fails instead of returning
    // zeros.
    EXPECT_EQ(f.bench.ask(f.plate, "rf", &asked), err_bad_param);
}

// Values outside their domains are refused where they arrive, in the table's words.
TEST(EPlateChecks, MessagesOfModelAndInstance) {
    const struct {
        const char* what;
        std::function<int(PlateFixture&)> set;
        const char* message;
    } cases[] = {
        {"zero thickness", [](PlateFixture& f) { return f.bench.set(f.plate, "t", 0.0); },
         "_e1: T = 0 must be between 1e-09 and 1"},
        {"drilling coefficient too small",
         [](PlateFixture& f) { return f.bench.set_model(f.model(), "vstiffcoef", 1e-21); },
         "eplate: VSTIFFCOEF = 1e-21 must be above 1e-20"},
        {"negative modulus",
         [](PlateFixture& f) { return f.bench.set_model(f.model(), "young", -1.0); },
         "eplate: YOUNG = -1 must be between 1000 and 1e+13"},
        {"negative Poisson's ratio",
         [](PlateFixture& f) { return f.bench.set_model(f.model(), "poisson", -0.1); },
         "eplate: POISSON = -0.1 must be zero or positive"},
        // A plate that moves against its load.
        {"Poisson's ratio past the incompressible",
         [](PlateFixture& f) { return f.bench.set_model(f.model(), "poisson", 1.5); },
         "eplate: POISSON = 1.5 must be below 0.5"},
        {"negative air gap",
         [](PlateFixture& f) {
             return f.bench.set(f.plate, "airgap", std::vector<double>{1e-6, -1e-6});
         },
         "_e1: AIRGAP = (1e-06,-1e-06): element 2 must be zero or positive"},
        {"negative film stiffness",
         [](PlateFixture& f) { return f.bench.set(f.plate, "kf", std::vector<double>{-1.0}); },
         "_e1: KF = (-1): element 1 must be zero or positive"},
    };
    // Each case gets a fresh plate, so one refusal cannot influence the next. Setup must still
    // succeed afterwards: a refused value is an error of the assignment only, and the plate keeps
    // a usable value, such as the fixture's thickness after T = 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlateFixture f;
        EXPECT_EQ(c.set(f), err_param_value);
        EXPECT_EQ(error_text, c.message);
        EXPECT_EQ(f.bench.setup(), err_none);
    }
    // The fixture's own plate has all its sizes, so the reports concern only the bare _e2. Setup
    // must list all three missing sizes before it fails, not stop at the first.
    PlateFixture missing;
    InstanceHeader* bare = missing.bench.add("EPlate", "_e2", {}, "eplate");
    for (int k = 0; k < 4; k++)
        missing.bench.connect(bare, k + 1, missing.bench.mech_node("m" + std::to_string(k)));
    EXPECT_EQ(missing.bench.setup(), err_param_value);
    const std::vector<std::string> expected = {"%s: \"T\" is not given", "%s: \"W\" is not given",
                                               "%s: \"L\" is not given"};
    EXPECT_EQ(missing.messages(), expected);
}

// The sources read the plate's geometry and material as the last temperature pass left them.
TEST(EPlateBody, SourcesReadThePlate) {
    PlateFixture f;
    f.bench.set_model(f.model(), "density", 2000.0);
    f.bench.set(f.plate, "eulerangle", std::vector<double>{0, 0, 90});
    // A device of another type on the same bench, to show that eplate_body answers false for
    // anything but an elastic plate.
    InstanceHeader* beam = f.bench.beam("_b1", f.nodes[0], f.bench.mech_node("x"), L, W, T);
    ASSERT_EQ(f.bench.setup(), 0);
    ElasticPlateBody body;
    ASSERT_TRUE(eplate_body(f.plate, &body));
    EXPECT_EQ(body.l, L);
    EXPECT_EQ(body.w, W);
    EXPECT_EQ(body.t, T);
    EXPECT_EQ(body.density, 2000.0);
    // Poisson's ratio and the modulus were not set above, so these two are the model's defaults.
    EXPECT_EQ(body.poisson, 0.3);
    EXPECT_EQ(body.young, 1.69e11);
    // The rows of R are the local axes written in global components. After 90 degrees about z the
    // first row is (0, 1, 0), so R[1] is 1.
    EXPECT_NEAR(body.R[1], 1.0, 1e-15); // local x along global y
    EXPECT_EQ(body.terminals[3].disp, f.nodes[3].disp);
    EXPECT_FALSE(eplate_body(beam, &body));
}

// Node positions of the local frame, in global axes after the plate's rotation.
std::array<std::array<double, 3>, 4> corner_positions(const double R[9]) {
    // Corners in terminal order: the edge node1-node2 runs along the width at local x = 0, and
    // node3-node4 is the opposite edge at x = L. Any code that places or connects corners must
    // keep this order.
    const double local[4][3] = {{0, 0, 0}, {0, W, 0}, {L, W, 0}, {L, 0, 0}};
    std::array<std::array<double, 3>, 4> out{};
    for (int k = 0; k < 4; k++)
        for (int j = 0; j < 3; j++)
            out[static_cast<size_t>(k)][static_cast<size_t>(j)] =
                R[j] * local[k][0] + R[3 + j] * local[k][1] + R[6 + j] * local[k][2];
    return out;
}

// A small rigid translation or rotation of the whole plate gives no force or moment, in both
// membrane formulations and for a turned plate.
TEST(EPlateStiffness, RigidMotionsLoadNothing) {
    for (const char* type : {"linear_stress", "linear_displacement"}) {
        SCOPED_TRACE(type);
        PlateFixture f;
        f.set_type(type);
        const std::vector<double> angles = {20, -35, 50};
        f.bench.set(f.plate, "eulerangle", angles);
        ASSERT_EQ(f.bench.setup(), 0);
        double R[9];
        euler_rotation_deg(angles.data(), nullptr, R);
        const auto positions = corner_positions(R);
        // Motions 0 to 2 are translations along the global axes, and 3 to 5 are rotations about
        // them through node1, which lies at the origin.
        for (int motion = 0; motion < 6; motion++) {
            SCOPED_TRACE(motion);
            std::vector<double> x = f.bench.zero_solution();
            const double small = 1e-3;
            double a[3] = {0, 0, 0};
            if (motion >= 3) a[motion - 3] = small;
            for (int k = 0; k < 4; k++) {
                const auto& p = positions[static_cast<size_t>(k)];
                // The displacement of a small rotation is the cross product a x p. Turning by 1e-3
                // about z, for example, moves a corner at (px, py) by (-1e-3 py, 1e-3 px).
                const double d[3] = {a[1] * p[2] - a[2] * p[1], a[2] * p[0] - a[0] * p[2],
                                     a[0] * p[1] - a[1] * p[0]};
                for (int c = 0; c < 3; c++) {
                    // The translation is 1e-3 L = 2e-7 m, the size of the far corners' movement in
                    // a rotation, so one force scale suits both kinds of motion.
                    const double translation = motion < 3 ? (c == motion ? small * L : 0.0) : d[c];
                    x[static_cast<size_t>(f.nodes[k].disp[static_cast<size_t>(c)])] = translation;
                    // Each corner also has to turn by the same angles. With the displacements
                    // alone, the nodal rotations would disagree with the tilt of the plate and it
                    // would be bent or twisted.
                    x[static_cast<size_t>(f.nodes[k].disp[static_cast<size_t>(3 + c)])] = a[c];
                }
            }
            const std::vector<double> F = f.bench.residual(x, mode_dcop | init_float);
            // The force scale of the same motion against one fixed corner.
            const double scale = 1e-3 * 1.69e11 * T * L;
            // The scale is 1e-3 * 1.69e11 * 2e-6 * 2e-4 = 0.0676 N, so forces must stay below
            // about 7e-11 N. Moments are compared with the same limit times the arm L.
            for (int k = 0; k < 4; k++)
                for (int c = 0; c < 6; c++) {
                    const double arm = c < 3 ? 1.0 : L;
                    EXPECT_NEAR(F[static_cast<size_t>(f.nodes[k].disp[static_cast<size_t>(c)])],
                                0.0, 1e-9 * scale * arm);
                }
        }
    }
}

// A narrow cantilever plate, clamped along node1-node2 and loaded along node3-node4, bends and
// stretches as the beam of the same section (no Poisson effect).
TEST(EPlateStiffness, CantileverPlateMatchesBeamTheory) {
    const double E = 160e9, F = 1e-6;
    struct Case {
        int component;
        double expected;
        double tolerance;
    };
    // The expected deflection is 1e-6 * 8e-12 / (3 * 160e9 * 1.33e-23) = 1.25e-6 m. The expected
    // stretch is 1e-6 * 2e-4 / (160e9 * 4e-11) = 3.125e-11 m.
    const double I = W * T * T * T / 12.0;
    for (const char* type : {"linear_stress", "linear_displacement"})
        for (const Case c :
             {Case{2, F * L * L * L / (3 * E * I), 1e-4}, Case{0, F * L / (E * W * T), 1e-9}}) {
            SCOPED_TRACE(type);
            SCOPED_TRACE(c.component);
            PlateFixture f({"0", "0", "n3", "n4"});
            f.set_type(type);
            f.bench.set_model(f.model(), "young", E);
            f.bench.set_model(f.model(), "poisson", 0.0);
            // Each free corner takes half of the force, so the edge moves without twisting. The
            // last angle points the force along z at 0 degrees and along x at 90 degrees.
            for (int k : {2, 3})
                f.bench.source("Fsource", "_f" + std::to_string(k), f.nodes[k], F / 2, 0.0,
                               c.component == 2 ? 0.0 : 90.0);
            ASSERT_EQ(f.bench.setup(), 0);
            ASSERT_EQ(f.bench.operating_point(), 0);
            for (int k : {2, 3})
                expect_relative(f.bench.value(f.nodes[k], c.component), c.expected, c.tolerance);
        }
}

// Four plates in a row make a narrow cantilever whose first bending resonance is the beam's.
TEST(EPlateMass, CantileverStripResonatesAsTheBeam) {
    const Cantilever c;
    MechAnalysis a;
    const int elements = 4;
    // Entry 0 of both rows is a grounded node, so the first plate is clamped along its node1-node2
    // edge.
    std::vector<MechNode> lower = {MechNode{}}, upper = {MechNode{}};
    for (int k = 1; k <= elements; k++) {
        lower.push_back(a.mech_node("a" + std::to_string(k)));
        upper.push_back(a.mech_node("b" + std::to_string(k)));
    }
    for (int k = 0; k < elements; k++) {
        InstanceHeader* plate = a.add("EPlate", "_e" + std::to_string(k), {}, "eplate");
        // The corners follow the plate's terminal order, so each local x axis runs along the strip
        // and neighbouring plates share both nodes of their common edge.
        const MechNode* corners[4] = {
            &lower[static_cast<size_t>(k)], &upper[static_cast<size_t>(k)],
            &upper[static_cast<size_t>(k + 1)], &lower[static_cast<size_t>(k + 1)]};
        for (int n = 0; n < 4; n++)
            ASSERT_EQ(a.connect(plate, n + 1, *corners[n]), 0);
        a.set(plate, "l", c.L / elements);
        a.set(plate, "w", c.w);
        a.set(plate, "t", c.t);
    }
    ModelHeader* model = a.model("EPlate", "eplate");
    a.set_model(model, "young", c.E);
    a.set_model(model, "poisson", 0.0);
    a.set_model(model, "density", c.rho);
    // Without gas the response is undamped: its real part changes sign at the resonance, which is
    // what the search below looks for.
    a.set_model(model, "viscos", 0.0);
    for (const MechNode* tip : {&lower.back(), &upper.back()}) {
        InstanceHeader* force =
            a.source("Fsource", tip == &lower.back() ? "_f1" : "_f2", *tip, 0.0, 0.0, 0.0);
        ASSERT_EQ(a.set(force, "ac", std::vector<double>{1e-9}), 0);
    }
    const double f1 = c.first_resonance();
    JobHeader* ac = a.job("AC", "AC Analysis");
    // The sweep covers 10 % of f1 in 801 points, about 1.25e-4 f1 apart, which is fine enough for
    // the 5e-3 tolerance at the end.
    a.set(ac, "lin", 1);
    a.set(ac, "numsteps", 801);
    a.set(ac, "start", 0.95 * f1);
    a.set(ac, "stop", 1.05 * f1);
    ASSERT_EQ(a.run(), 0);
    const RecordedPlot& plot = a.plot("AC Analysis");
    // Solution index 0 belongs to ground and has no column in the plot, so the columns lie one
    // below the node numbers.
    const size_t z = static_cast<size_t>(lower.back().disp[2] - 1);
    double f = 0.0;
    // Below the resonance the tip follows the force and above it opposes it, so the first change
    // from positive to negative marks the resonance. The interpolated frequency stays within that
    // one step. Without a crossing f remains 0 and the comparison fails.
    for (size_t i = 1; i < plot.complex_points.size() && f == 0.0; i++) {
        const double before = plot.complex_points[i - 1].at(z).real;
        const double after = plot.complex_points[i].at(z).real;
        if (before > 0.0 && after <= 0.0)
            f = plot.reference[i - 1] +
                (plot.reference[i] - plot.reference[i - 1]) * before / (before - after);
    }
    expect_relative(f, f1, 5e-3);
}

// The consistent masses carry the plate's mass in every rigid translation (AC, gas off).
TEST(EPlateMass, RigidTranslationsCarryTheWholeMass) {
    for (const char* type : {"linear_stress", "linear_displacement"}) {
        SCOPED_TRACE(type);
        PlateFixture f;
        f.set_type(type);
        f.bench.set_model(f.model(), "viscos", 0.0);
        // The turn of 30 degrees mixes the two in-plane directions, so the sums along global x and
        // y both depend on the rotation of the mass matrix.
        f.bench.set(f.plate, "eulerangle", std::vector<double>{0, 0, 30});
        ASSERT_EQ(f.bench.setup(), 0);
        const double omega = 1e5;
        ASSERT_EQ(f.bench.ac_load(omega), 0);
        // The mass is 2330 * 200e-6 * 20e-6 * 2e-6 = 1.864e-11 kg, so each sum should be 1.864e-6
        // at omega = 1e5.
        const double m = 2330.0 * L * W * T;
        for (int c = 0; c < 3; c++) {
            // The force balance of a node is in the row of its displacement, and the mass acts on
            // the column of its velocity. Summing over all pairs of corners gives the net force
            // when the whole plate moves at unit velocity along one axis.
            double sum = 0.0;
            for (const MechNode& row : f.nodes)
                for (const MechNode& col : f.nodes)
                    sum += f.bench
                               .ac_entry(row.disp[static_cast<size_t>(c)],
                                         col.vel[static_cast<size_t>(c)])
                               .imag;
            expect_relative(sum, omega * m, 1e-9);
        }
    }
}

// An iterate on the lower surface loads with the gap there at 0; a solution there is refused.
TEST(EPlateLoad, TouchingTheLowerSurfaceRefusesTheSolution) {
    PlateFixture f;
    f.bench.set(f.plate, "airgap", std::vector<double>{2e-6, 4e-6});
    ASSERT_EQ(f.bench.setup(), 0);
    // The corners go down by 3 um with 2 um below and 4 um above: the lower gap is held at 0 and
    // the upper one grows to 7 um.
    std::vector<double> x = f.bench.zero_solution();
    for (const MechNode& n : f.nodes)
        x[static_cast<size_t>(n.disp[2])] = -3e-6;
    EXPECT_EQ(f.bench.load(x, mode_dcop | init_small_signal), 0);
    EXPECT_EQ(f.bench.ask_real(f.plate, "airgap", 0), 0.0);
    expect_relative(f.bench.ask_real(f.plate, "airgap", 1), 7e-6, 1e-12);
    expect_solution_refused(f.bench, x, f.plate, "error: _e1 touches -Z surface\n");
    // Back at 1 um down the lower gap is 2 - 1 = 1 um, so neither the contact nor the refusal
    // leaves anything behind.
    for (const MechNode& n : f.nodes)
        x[static_cast<size_t>(n.disp[2])] = -1e-6;
    EXPECT_EQ(f.bench.load(x, mode_dcop | init_small_signal), 0);
    expect_relative(f.bench.ask_real(f.plate, "airgap", 0), 1e-6, 1e-12);
}

// The net damping force along z when all four corners move along z at unit velocity. The bench
// must be set up first, and a plate with gaps also needs a load beforehand to establish their
// present size.
double normal_damping(PlateFixture& f, double omega) {
    EXPECT_EQ(f.bench.ac_load(omega), 0);
    double sum = 0.0;
    for (const MechNode& row : f.nodes)
        for (const MechNode& col : f.nodes)
            sum += f.bench.ac_entry(row.disp[2], col.vel[2]).real;
    return sum;
}

// A film whose gap is 0 adds nothing; the body's drag remains. Given coefficients replace the
// gas altogether, a quarter at each node.
TEST(EPlateDamping, FilmsDragsAndGivenCoefficients) {
    PlateFixture none;
    ASSERT_EQ(none.bench.setup(), 0);
    const double drag = normal_damping(none, 1e4);
    EXPECT_GT(drag, 0.0);

    PlateFixture film;
    film.bench.set(film.plate, "airgap", std::vector<double>{2e-6, 0.0});
    ASSERT_EQ(film.bench.setup(), 0);
    ASSERT_EQ(film.bench.load(film.bench.zero_solution(), mode_dcop | init_small_signal), 0);
    // The lower film alone has to exceed the bare drag many times over, which shows that the 2 um
    // gap is in use although the other gap is 0.
    EXPECT_GT(normal_damping(film, 1e4), 10.0 * drag);

    PlateFixture given;
    given.bench.set(given.plate, "airgap", std::vector<double>{2e-6, 0.0});
    given.bench.set(given.plate, "rf", std::vector<double>{1, 2, 3});
    ASSERT_EQ(given.bench.setup(), 0);
    ASSERT_EQ(given.bench.load(given.bench.zero_solution(), mode_dcop | init_small_signal), 0);
    // The film's gap is set here too, yet the sum is exactly the given 3, with no gas part. The
    // entry checked next is one node's rotational share, 3 / 4 = 0.75.
    expect_relative(normal_damping(given, 1e4), 3.0, 1e-12);
    EXPECT_NEAR(given.bench.ac_entry(given.nodes[0].disp[4], given.nodes[0].vel[4]).real, 0.75,
                1e-12);
}

// The stamps against the residual, in an operating point and a transient step, for a turned
// plate with a gap below.
TEST(EPlateStamps, MatchTheResidual) {
    for (int mode : {mode_dcop | init_float, mode_tran | init_float}) {
        SCOPED_TRACE(mode);
        PlateFixture f;
        f.bench.set(f.plate, "eulerangle", std::vector<double>{10, 20, 30});
        ASSERT_EQ(f.bench.setup(), 0);
        CircuitRecord* circuit = f.bench.circuit;
        // Coefficients of a first-order step of 1e-2: the derivative is 100 times the present
        // state minus 100 times the previous one.
        circuit->method = 1;
        circuit->order = 1;
        circuit->delta = 1e-2;
        circuit->ag[0] = 1.0 / circuit->delta;
        circuit->ag[1] = -1.0 / circuit->delta;
        // A previous state other than zero makes the history term take part in the transient
        // residual.
        for (double& s : circuit->states[1])
            s = 1e-3;
        std::vector<double> x = f.bench.zero_solution();
        for (int k = 0; k < 4; k++)
            for (int c = 0; c < 6; c++) {
                // The corners move by different amounts, so the plate is strained instead of
                // carried along rigidly. No displacement is zero: node1 moves by -5e-6 m along x,
                // and node4 turns by 0.1 about z.
                x[static_cast<size_t>(f.nodes[k].disp[static_cast<size_t>(c)])] =
                    (c < 3 ? L : 1.0) * 0.01 * (k + 1) * (c - 2.5);
                x[static_cast<size_t>(f.nodes[k].vel[static_cast<size_t>(c)])] = 0.1 * (k - c);
            }
        f.bench.expect_stamps_match_residual(x, mode, 1e-6);
    }
}

} // namespace
