// The beam's parameters: checks of bad values with their messages and codes, formulas, the
// vector parameters and their special forms, elasticity from crystal directions, the asks,
// contact with a neighbouring surface and user damping.
#include <gtest/gtest.h>

#include <functional>

#include "mech_bench.h"
#include "simulator/devices/linear/formula_stub.h"

namespace {

struct BeamCircuit {
    MechBench bench;
    MechNode tip;
    InstanceHeader* beam = nullptr;
    ModelHeader* model = nullptr;

    BeamCircuit() {
        tip = bench.mech_node("tip");
        const Cantilever c;
        beam = bench.beam("_b1", bench.mech_node("0"), tip, c.L, c.w, c.t);
        model = bench.model("Beam", "beam");
        bench.set_model(model, "young", c.E);
    }
    int set_type(const char* text) {
        ParamValue kind{};
        kind.type = param_string;
        kind.string = const_cast<char*>(text);
        return sim_interface.model_set_param(bench.circuit, model, 106, &kind);
    }
};

struct BadCase {
    const char* name;
    std::function<void(BeamCircuit&)> spoil;
    std::vector<std::string> messages; // the reports, formats as given
};

// Values outside their domains are refused where they arrive, in the table's words; what no
// single value decides is left to the temperature pass.
TEST(BeamChecks, ValuesOutsideTheirDomainsAreRefusedWhereSet) {
    const struct {
        const char* name;
        std::function<int(BeamCircuit&)> set;
        const char* message;
    } cases[] = {
        {"zero thickness", [](BeamCircuit& b) { return b.bench.set(b.beam, "t", 0.0); },
         "_b1: T = 0 must be between 1e-09 and 1"},
        {"negative length", [](BeamCircuit& b) { return b.bench.set(b.beam, "l", -1e-4); },
         "_b1: L = -0.0001 must be between 1e-09 and 1"},
        {"sidewall at 90 degrees",
         [](BeamCircuit& b) {
             return b.bench.set(b.beam, "sidewallangle", std::vector<double>{90.0});
         },
         "_b1: SIDEWALLANGLE = (90): element 1 must be below 90"},
        {"negative torsion constant",
         [](BeamCircuit& b) { return b.bench.set(b.beam, "torsionconstant", -1.0); },
         "_b1: TORSIONCONSTANT = -1 must be between 1e-36 and 1"},
        {"negative user damping",
         [](BeamCircuit& b) { return b.bench.set(b.beam, "rf", std::vector<double>{1.0, -1.0}); },
         "_b1: RF = (1,-1): element 2 must be zero or positive"},
        {"negative air gap",
         [](BeamCircuit& b) {
             return b.bench.set(b.beam, "airgap", std::vector<double>{1e-6, -1e-6, 0.0, 0.0});
         },
         "_b1: AIRGAP = (1e-06,-1e-06,0,0): element 2 must be zero or positive"},
        {"five air gaps",
         [](BeamCircuit& b) {
             return b.bench.set(b.beam, "airgap", std::vector<double>{0, 0, 0, 0, 0});
         },
         "_b1: AIRGAP = (0,0,0,0,0) must have 1 to 4 elements"},
        {"negative density",
         [](BeamCircuit& b) { return b.bench.set_model(b.model, "density", -1.0); },
         "beam: DENSITY = -1 must be zero or positive"},
        {"negative viscosity",
         [](BeamCircuit& b) { return b.bench.set_model(b.model, "viscos", -1.0); },
         "beam: VISCOS = -1 must be zero or positive"},
        {"Poisson's ratio of 0.5", [](BeamCircuit& b) { return b.bench.set_model(b.model, "poisson", 0.5); },
         "beam: POISSON = 0.5 must be below 0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BeamCircuit b;
        EXPECT_EQ(c.set(b), err_param_value);
        EXPECT_EQ(error_text, c.message);
        error_text.clear();
    }
}

TEST(BeamChecks, BadValuesFailTheTemperaturePass) {
    const BadCase cases[] = {
        {"crystal direction of zero length",
         [](BeamCircuit& b) {
             for (const char* c : {"c11", "c12", "c44"})
                 b.bench.set_model(b.model, c, 1e11);
             b.bench.set(b.beam, "ldirec", std::vector<double>{0.0, 0.0, 0.0});
             b.bench.set(b.beam, "wdirec", std::vector<double>{0.0, 1.0, 0.0});
         },
         {"%s: \"LDIREC\" must not be the zero vector"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        BeamCircuit b;
        c.spoil(b);
        EXPECT_EQ(b.bench.setup(), err_param_value);
        std::vector<std::string> reported;
        for (const RecordedReport& report : b.bench.front_end.reports) {
            EXPECT_EQ(report.severity, severity_error);
            reported.push_back(report.message);
        }
        EXPECT_EQ(reported, c.messages);
    }
}

TEST(BeamChecks, MissingSizeAndUnconnectedTerminal) {
    {
        MechBench bench;
        InstanceHeader* beam = bench.add("Beam", "_b1", {}, "beam");
        bench.connect(beam, 1, bench.mech_node("0"));
        bench.connect(beam, 2, bench.mech_node("n"));
        bench.set(beam, "l", 1e-4);
        EXPECT_EQ(bench.setup(), err_param_value);
        ASSERT_EQ(bench.front_end.reports.size(), 2u);
        EXPECT_EQ(bench.front_end.reports[0].message, "%s: \"T\" is not given");
        EXPECT_EQ(bench.front_end.reports[1].message, "%s: \"W\" is not given");
    }
    {
        MechBench bench;
        InstanceHeader* beam = bench.add("Beam", "_b1", {}, "beam");
        bench.connect(beam, 1, bench.mech_node("n"));
        testing::internal::CaptureStderr();
        EXPECT_EQ(bench.setup(), err_param_value);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: _b1: node2 is not connected\n");
    }
    {
        // A selector outside the terminals, and none.
        MechBench bench;
        InstanceHeader* beam = bench.add("Beam", "_b1", {}, "beam");
        EXPECT_EQ(bench.set_unknowns(beam, "node", 3, {1, 2, 3, 4, 5, 6}), err_param_value);
        EXPECT_EQ(bench.set_unknowns(beam, "node", -1, {1, 2, 3, 4, 5, 6}), err_param_value);
        EXPECT_EQ(bench.set_unknowns(beam, "node", 1, {1, 2, 3}), err_param_value);
    }
}

// A triangular section without an isosceles shape has no torsion constant: the pass fails
// with the messages and the program goes on.
TEST(BeamChecks, SectionWithoutTorsionConstantFailsThePass) {
    BeamCircuit b;
    b.bench.set(b.beam, "w", 1e-6);
    b.bench.set(b.beam, "t", 2e-6);
    b.bench.set(b.beam, "sidewallangle", std::vector<double>{30.0, 40.0});
    testing::internal::CaptureStderr();
    EXPECT_EQ(b.bench.setup(), err_param_value);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error:  Not isosceles trianglar cross-section of the beam _b1.\n"
              "You need to specify the value of the torsion constant\n");
    b.bench.set(b.beam, "torsionconstant", 1e-25);
    ASSERT_EQ(circuit_temperature(b.bench.circuit), 0);
}

TEST(BeamParameters, FormulasAreEvaluatedAtEachTemperaturePass) {
    NamedFormulas formulas;
    formulas.values = {{"len", 200e-6}, {"ang", 90.0}, {"e", 160e9}};
    BeamCircuit b;
    b.bench.set_text(b.beam, "l", "len");
    b.bench.set_texts(b.beam, "eulerangle", {nullptr, nullptr, "ang"});
    ParamValue young{};
    young.type = param_string;
    young.string = const_cast<char*>("e");
    sim_interface.model_set_param(b.bench.circuit, b.model, 101, &young);
    ASSERT_EQ(b.bench.setup(), 0);
    EXPECT_EQ(b.bench.ask_real(b.beam, "l"), 200e-6);
    EXPECT_EQ(b.bench.ask_real(b.beam, "eulerangle", 2), 90.0);
    formulas.values["len"] = 100e-6;
    ASSERT_EQ(circuit_temperature(b.bench.circuit), 0);
    EXPECT_EQ(b.bench.ask_real(b.beam, "l"), 100e-6);

    formulas.values.erase("len");
    EXPECT_EQ(circuit_temperature(b.bench.circuit), err_instance_params);
    formulas.values["len"] = 1e-4;
    formulas.values.erase("e");
    EXPECT_EQ(circuit_temperature(b.bench.circuit), err_model_params);
}

TEST(BeamParameters, VectorForms) {
    BeamCircuit b;
    // One sidewall angle sets both; selector 2 as well.
    b.bench.set(b.beam, "sidewallangle", std::vector<double>{5.0});
    EXPECT_EQ(b.bench.ask_real(b.beam, "sidewallangle", 1), 5.0);
    b.bench.set_element(b.beam, "sidewallangle", 2, 3.0);
    EXPECT_EQ(b.bench.ask_real(b.beam, "sidewallangle", 0), 3.0);
    EXPECT_EQ(b.bench.ask_real(b.beam, "sidewallangle", 1), 3.0);
    // Fewer than six user values repeat the last one.
    b.bench.set(b.beam, "rf", std::vector<double>{1.0, 2.0});
    EXPECT_EQ(b.bench.ask_real(b.beam, "rf", 5), 2.0);
    // Too many values are refused whole, the angles as they were.
    b.bench.set(b.beam, "eulerangle", std::vector<double>{1.0, 2.0, 3.0});
    EXPECT_EQ(b.bench.set(b.beam, "eulerangle", std::vector<double>{4.0, 5.0, 6.0, 7.0}),
              err_param_value);
    EXPECT_EQ(error_text, "_b1: EULERANGLE = (4,5,6,7) must have 3 elements");
    EXPECT_EQ(b.bench.ask_real(b.beam, "eulerangle", 2), 3.0);
    // Asks of vectors need a selector in range; the directions answer 11 instead of 7.
    ParamValue v{};
    EXPECT_EQ(b.bench.ask(b.beam, "rf", &v), err_bad_param);
    EXPECT_EQ(b.bench.ask(b.beam, "airgap", &v, 4), err_bad_param);
    EXPECT_EQ(b.bench.ask(b.beam, "ldirec", &v), err_param_value);
    EXPECT_EQ(b.bench.set_element(b.beam, "eulerangle", 3, 1.0), err_param_value);
    EXPECT_EQ(b.set_type("quadratic"), err_param_value);
    EXPECT_EQ(b.bench.front_end.reports.back().message, "%s: illegal \"TYPE\"");
}

// One air gap is the gap to both the -Z and the -Y surface, and leaves only plain slide films
// acting for every beam of the model.
TEST(BeamParameters, SingleAirGapLeavesPlainSlideFilms) {
    BeamCircuit b;
    b.bench.set(b.beam, "airgap", std::vector<double>{2e-6});
    ASSERT_EQ(b.bench.setup(), 0);
    EXPECT_EQ(b.bench.ask_real(b.beam, "airgap", 0), 2e-6);
    EXPECT_EQ(b.bench.ask_real(b.beam, "airgap", 1), 0.0);
    EXPECT_EQ(b.bench.ask_real(b.beam, "airgap", 2), 2e-6);
    ParamValue v{};
    ASSERT_EQ(b.bench.ask_model(b.model, "sqfactor", &v), 0);
    EXPECT_EQ(v.real, 0.0);
    ASSERT_EQ(b.bench.ask_model(b.model, "slefactor", &v), 0);
    EXPECT_EQ(v.real, 0.0);
}

TEST(BeamParameters, SectionAsksAndDefaults) {
    const Cantilever c;
    BeamCircuit b;
    ASSERT_EQ(b.bench.setup(), 0);
    EXPECT_DOUBLE_EQ(b.bench.ask_real(b.beam, "iy"), c.Iy());
    EXPECT_DOUBLE_EQ(b.bench.ask_real(b.beam, "iz"), c.Iz());
    ParamValue v{};
    ASSERT_EQ(b.bench.ask_model(b.model, "density", &v), 0);
    EXPECT_EQ(v.real, 2330.0);
    ASSERT_EQ(b.bench.ask_model(b.model, "viscos", &v), 0);
    EXPECT_EQ(v.real, 1.85e-5);
    ASSERT_EQ(b.bench.ask_model(b.model, "sqfactor", &v), 0);
    EXPECT_EQ(v.real, 0.7);
    // A symmetric trapezoid is narrower at the top: both moments shrink.
    b.bench.set(b.beam, "sidewallangle", std::vector<double>{10.0});
    ASSERT_EQ(circuit_temperature(b.bench.circuit), 0);
    EXPECT_LT(b.bench.ask_real(b.beam, "iy"), c.Iy());
    EXPECT_GT(b.bench.ask_real(b.beam, "torsionconstant"), 0.0);
}

// Silicon's cubic constants along <110> give about 169 GPa whatever length the directions are
// written with; along <100> about 130 GPa.
TEST(BeamParameters, ElasticityFromCrystalDirections) {
    struct Case {
        std::vector<double> l, w;
        double young;
    };
    const Cantilever c;
    for (const Case& k : {Case{{1, 1, 0}, {-1, 1, 0}, 169e9}, Case{{2, 2, 0}, {-3, 3, 0}, 169e9},
                          Case{{1, 0, 0}, {0, 1, 0}, 130e9}}) {
        MechBench bench;
        const MechNode tip = bench.mech_node("tip");
        InstanceHeader* beam = bench.beam("_b1", bench.mech_node("0"), tip, c.L, c.w, c.t);
        ModelHeader* model = bench.model("Beam", "beam");
        bench.set_model(model, "c11", 165.7e9);
        bench.set_model(model, "c12", 63.9e9);
        bench.set_model(model, "c44", 79.6e9);
        bench.set(beam, "ldirec", k.l);
        bench.set(beam, "wdirec", k.w);
        bench.source("Fsource", "_f1", tip, 1e-3, 0.0, 90.0);
        testing::internal::CaptureStderr();
        ASSERT_EQ(bench.setup(), 0);
        EXPECT_EQ(
            testing::internal::GetCapturedStderr().rfind("Applied Crystal direction: young=", 0),
            0u);
        ASSERT_EQ(bench.operating_point(), 0);
        const double young = 1e-3 * c.L / (c.A() * bench.value(tip, 0));
        expect_relative(young, k.young, 0.01);
    }
}

// Contact detection moves the gaps with the beam's mean displacement; an iterate on the surface
// leaves the gap at 0, and a solution there is refused, naming the beam and the surface once.
TEST(BeamParameters, ContactWithTheSurfaceBelow) {
    BeamCircuit b;
    b.bench.set(b.beam, "airgap", std::vector<double>{1e-6, 3e-6, 0.0, 0.0});
    ASSERT_EQ(b.bench.setup(), 0);
    std::vector<double> x = b.bench.zero_solution();
    x[static_cast<size_t>(b.tip.disp[2])] = -0.8e-6; // mean deflection -0.4 um
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_small_signal), 0);
    EXPECT_NEAR(b.bench.ask_real(b.beam, "airgap", 0), 0.6e-6, 1e-18);
    EXPECT_NEAR(b.bench.ask_real(b.beam, "airgap", 1), 3.4e-6, 1e-18);
    EXPECT_EQ(b.bench.convergence_test(x, mode_dcop | init_float), 0);
    // The tip through the surface while the mean stays 0.4 um short of it.
    x[static_cast<size_t>(b.tip.disp[2])] = -1.2e-6;
    expect_solution_refused(b.bench, x, b.beam, "error: _b1: touches -Z surface\n");
    x[static_cast<size_t>(b.tip.disp[2])] = -3e-6;
    ASSERT_EQ(b.bench.load(x, mode_dcop | init_small_signal), 0);
    EXPECT_EQ(b.bench.ask_real(b.beam, "airgap", 0), 0.0);
    EXPECT_TRUE(b.bench.front_end.reports.empty());
    expect_solution_refused(b.bench, x, b.beam, "error: _b1: touches -Z surface\n");
}

// With user damping the gas film is not used; the user values go half to each node.
TEST(BeamParameters, UserDampingReplacesTheGasFilm) {
    const Cantilever c;
    for (bool user : {false, true}) {
        BeamCircuit b;
        b.bench.set(b.beam, "airgap", std::vector<double>{2e-6, 0.0, 0.0, 0.0});
        if (user) b.bench.set(b.beam, "rf", std::vector<double>{0.0, 0.0, 4e-6});
        ASSERT_EQ(b.bench.setup(), 0);
        CircuitRecord* circuit = b.bench.circuit;
        circuit->method = 1;
        circuit->order = 1;
        circuit->ag[0] = 0.0; // no mass term, damping alone
        ASSERT_EQ(b.bench.load(b.bench.zero_solution(), mode_tran | init_float), 0);
        const double damping = b.bench.entry(b.tip.disp[2], b.tip.vel[2]);
        if (user) {
            EXPECT_DOUBLE_EQ(damping, 2e-6);
        } else {
            const double mu = 1.85e-5, kn = 6.5e-8 / 2e-6;
            const double squeeze =
                0.7 * mu / (1 + 9.658 * std::pow(kn, 1.159)) * std::pow(c.w / 2e-6, 3) * c.L;
            const double drag = 16.0 * mu / 3.0 * (c.L + c.w) + 8.0 * mu * c.L;
            expect_relative(damping, 13.0 / 35.0 * (squeeze + drag), 1e-12);
        }
    }
}

} // namespace
