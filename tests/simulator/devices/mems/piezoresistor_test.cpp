// The piezoresistor: its resistance at rest and on a bent cantilever against the surface strain
// of beam theory (along and across the beam), the coefficients derived from the crystal
// directions, the stamps against the residual, and the parameter and check failures.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "mech_bench.h"

namespace {

struct Resistor {
    MechBench bench;
    Cantilever beam_values;
    MechNode tip;
    InstanceHeader* beam = nullptr;
    InstanceHeader* resistor = nullptr;
    ModelHeader* model = nullptr;
    // The resistor: corner (x0, y0), length, width, thickness.
    double x0 = 10e-6, y0 = 2e-6, L = 50e-6, W = 5e-6, T = 0.5e-6;

    explicit Resistor(double angle = 0.0) {
        const Cantilever& c = beam_values;
        tip = bench.mech_node("tip");
        beam = bench.beam("_b1", bench.mech_node("0"), tip, c.L, c.w, c.t);
        bench.set_model(bench.model("Beam", "beam"), "young", c.E);
        InstanceHeader* source = bench.add("Vsource", "v1", {"e1", "0"});
        bench.set(source, "dc", 1.0);
        resistor = bench.add("Piezoresistor", "_p1", {"e1", "0"}, "pr");
        model = bench.model("Piezoresistor", "pr");
        EXPECT_EQ(bench.set_reference(resistor, "melemName", "_b1"), 0);
        EXPECT_EQ(bench.set(resistor, "posi", std::vector<double>{x0, y0}), 0);
        EXPECT_EQ(bench.set(resistor, "l", L), 0);
        EXPECT_EQ(bench.set(resistor, "w", W), 0);
        EXPECT_EQ(bench.set(resistor, "t", T), 0);
        EXPECT_EQ(bench.set(resistor, "angle", angle), 0);
    }
    double model_value(const char* keyword) {
        ParamValue value{};
        EXPECT_EQ(bench.ask_model(model, keyword, &value), 0);
        return value.real;
    }
    // The three angles of the length (pangle) or the width (vangle) to the crystal axes.
    int set_angles(const char* keyword, std::vector<double> angles) {
        ParamValue value{};
        value.type = param_vector | param_real;
        value.vector.count = static_cast<int>(angles.size());
        value.vector.reals = angles.data();
        return sim_interface.model_set_param(bench.circuit, model,
                                             std::string(keyword) == "pangle" ? 107 : 108, &value);
    }
};

TEST(PiezoresistorStatics, UnstrainedResistanceFromTheResistivity) {
    Resistor r;
    ASSERT_EQ(r.bench.set_model(r.model, "resistivity", 7.8), 0); // ohm cm
    ASSERT_EQ(r.bench.setup(), 0);
    ASSERT_EQ(r.bench.operating_point(), 0);
    const double R0 = 0.078 * r.L / (r.W * r.T);
    expect_relative(r.bench.ask_real(r.resistor, "res"), R0, 1e-12);
    expect_relative(r.model_value("resistivity"), 0.078, 1e-12);
    expect_relative(-r.bench.solution(r.bench.unknown("v1#branch")), 1.0 / R0, 1e-9);
    EXPECT_EQ(r.bench.ask_real(r.resistor, "v"), 1.0);
}

// A tip force bends the cantilever; the resistor's relative change is (k + E pi) eps, with eps
// the strain along the beam at the resistor's centre and depth (Tb - T) / 2 above the middle,
// and the longitudinal coefficient along the beam, the transverse one across. The change of
// shape k is 1 + 2 nu along the beam and -1 across it (nu the beam's default 0.3); without the
// piezoresistive effect it is all that is left.
TEST(PiezoresistorStatics, BendingChangesTheResistanceByTheSurfaceStrain) {
    const double P = 1e-6;
    for (auto [angle, pil, pit] : {std::tuple{0.0, 7e-10, -3e-10}, std::tuple{90.0, 7e-10, -3e-10},
                                   std::tuple{0.0, 0.0, 0.0}, std::tuple{90.0, 0.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << angle << " " << pil);
        Resistor r(angle);
        r.bench.set_model(r.model, "pil", pil);
        r.bench.set_model(r.model, "pit", pit);
        r.bench.source("Fsource", "_f1", r.tip, P, 0.0, 0.0);
        ASSERT_EQ(r.bench.setup(), 0);
        ASSERT_EQ(r.bench.operating_point(), 0);
        const Cantilever& c = r.beam_values;
        // Across the beam the resistor's own length runs along y: its centre along x is W / 2 in.
        const double xc = r.x0 + (angle == 0.0 ? r.L : r.W) / 2.0;
        const double strain = -P * (c.L - xc) * (c.t - r.T) / 2.0 / (c.E * c.Iy());
        const double pi = angle == 0.0 ? pil : pit;
        const double shape = angle == 0.0 ? 1.0 + 2.0 * c.nu : -1.0;
        const double R0 = 0.078 * r.L / (r.W * r.T);
        expect_relative(r.bench.ask_real(r.resistor, "res") / R0 - 1.0, (shape + c.E * pi) * strain,
                        1e-6);
    }
}

// Along <110> with the width along <-110>: the classical (pi11 + pi12 +- pi44) / 2, also when
// the angles are left out or only one direction is given (the other lies at 90 degrees to it in
// the (001) surface); along <100>: pi11 and pi12.
TEST(PiezoresistorModel, CoefficientsFromTheCrystalDirections) {
    const double pi11 = 6.6e-11, pi12 = -1.1e-11, pi44 = 1.381e-9;
    const double along_110 = (pi11 + pi12 + pi44) / 2.0, across_110 = (pi11 + pi12 - pi44) / 2.0;
    using Angles = std::vector<double>;
    const struct {
        const char* name;
        Angles pangle, vangle; // empty: not given
        double pil, pit;
    } cases[] = {
        {"no angles", {}, {}, along_110, across_110},
        {"both along <110>", {45.0, 45.0, 90.0}, {45.0, 135.0, 90.0}, along_110, across_110},
        {"only the width along <-110>", {}, {45.0, 135.0, 90.0}, along_110, across_110},
        {"only the length along <100>", {0.0, 90.0, 90.0}, {}, pi11, pi12},
        {"only the width along <010>", {}, {90.0, 0.0, 90.0}, pi11, pi12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Resistor r;
        if (!c.pangle.empty()) {
            ASSERT_EQ(r.set_angles("pangle", c.pangle), 0);
        }
        if (!c.vangle.empty()) {
            ASSERT_EQ(r.set_angles("vangle", c.vangle), 0);
        }
        ASSERT_EQ(r.bench.setup(), 0);
        expect_relative(r.model_value("pil"), c.pil, 1e-9);
        expect_relative(r.model_value("pit"), c.pit, 1e-9);
    }
}

// The current's dependence on the beam's displacements is stamped as its derivative, also on a
// beam turned by Euler angles.
TEST(PiezoresistorStamps, MatchTheResidual) {
    for (double angle : {0.0, 90.0}) {
        SCOPED_TRACE(angle);
        Resistor r(angle);
        r.bench.set(r.beam, "eulerangle", std::vector<double>{10.0, 20.0, 30.0});
        r.bench.set_model(r.model, "resistivity", 1e-4);
        r.bench.set_model(r.model, "pil", 1e-14);
        r.bench.set_model(r.model, "pit", 1e-14);
        ASSERT_EQ(r.bench.setup(), 0);
        std::vector<double> x = r.bench.zero_solution();
        for (int k = 0; k < 6; k++)
            x[static_cast<size_t>(r.tip.disp[static_cast<size_t>(k)])] =
                (k < 3 ? 1e-6 : 1e-2) * (k + 1);
        x[static_cast<size_t>(r.bench.unknown("e1"))] = 2.0;
        // The difference step of 1 um is 1/200 of the beam: the current's curvature over it
        // leaves about 2e-5 of the slope.
        r.bench.expect_stamps_match_residual(x, mode_dcop | init_float, 1e-4);
        ASSERT_EQ(r.bench.ac_load(1e3), 0);
        const int e1 = r.bench.unknown("e1");
        expect_relative(r.bench.ac_entry(e1, e1).real, r.bench.entry(e1, e1), 1e-12);
        expect_relative(r.bench.ac_entry(e1, r.tip.disp[2]).real, r.bench.entry(e1, r.tip.disp[2]),
                        1e-12);
    }
}

struct BadCase {
    const char* name;
    std::function<void(Resistor&)> spoil;
    std::vector<std::string> messages;
};

// Values outside their domains are refused where they arrive, in the table's words.
TEST(PiezoresistorChecks, ValuesOutsideTheirDomainsAreRefusedWhereSet) {
    const struct {
        const char* name;
        std::function<int(Resistor&)> set;
        const char* message;
    } cases[] = {
        {"negative width", [](Resistor& r) { return r.bench.set(r.resistor, "w", -1e-6); },
         "_p1: W = -1e-06 must be between 1e-09 and 1"},
        {"zero thickness", [](Resistor& r) { return r.bench.set(r.resistor, "t", 0.0); },
         "_p1: T = 0 must be between 1e-09 and 1"},
        {"negative position",
         [](Resistor& r) {
             return r.bench.set(r.resistor, "posi", std::vector<double>{-1e-6, 0.0});
         },
         "_p1: POSI = (-1e-06,0): element 1 must be zero or positive"},
        {"one position",
         [](Resistor& r) { return r.bench.set(r.resistor, "posi", std::vector<double>{1e-6}); },
         "_p1: POSI = (1e-06) must have 2 elements"},
        {"negative resistivity",
         [](Resistor& r) { return r.bench.set_model(r.model, "resistivity", -1.0); },
         "pr: RESISTIVITY = -1 must be positive"},
        {"zero resistivity",
         [](Resistor& r) { return r.bench.set_model(r.model, "resistivity", 0.0); },
         "pr: RESISTIVITY = 0 must be positive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Resistor r;
        EXPECT_EQ(c.set(r), err_param_value);
        EXPECT_EQ(error_text, c.message);
    }
}

TEST(PiezoresistorChecks, BadValuesFailTheTemperaturePass) {
    const BadCase cases[] = {
        {"angle of 45 degrees",
         [](Resistor& r) { r.bench.set(r.resistor, "angle", 45.0); },
         {"%s: \"ANGLE\" = 45 must be 0 or 90 in this version"}},
        {"beyond the beam's end",
         [](Resistor& r) {
             r.bench.set(r.resistor, "posi", std::vector<double>{160e-6, 0.0});
         },
         {"%s: invalid position"}},
        {"wider than the beam leaves room for",
         [](Resistor& r) {
             r.bench.set(r.resistor, "posi", std::vector<double>{0.0, 6e-6});
         },
         {"%s: invalid position"}},
        {"angles of no direction",
         [](Resistor& r) {
             r.set_angles("pangle", {0.0, 0.0, 0.0});
         },
         {"%s: \"PANGLE\" = (0,0,0) gives no direction: the squares of the cosines of its "
          "angles sum to 3, not 1"}},
        {"angles of a width of no direction",
         [](Resistor& r) {
             r.set_angles("vangle", {45.0, 45.0, 45.0});
         },
         {"%s: \"VANGLE\" = (45,45,45) gives no direction: the squares of the cosines of its "
          "angles sum to 1.5, not 1"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Resistor r;
        c.spoil(r);
        EXPECT_EQ(r.bench.setup(), err_param_value);
        std::vector<std::string> reported;
        for (const RecordedReport& report : r.bench.front_end.reports)
            reported.push_back(report.message);
        EXPECT_EQ(reported, c.messages);
    }
}

TEST(PiezoresistorParams, SurfaceAndPositionForms) {
    Resistor r;
    EXPECT_EQ(r.bench.set_text(r.resistor, "surf", "+z"), 0);
    EXPECT_EQ(r.bench.set_text(r.resistor, "surf", "-z"), err_param_value);
    ASSERT_EQ(r.bench.front_end.reports.size(), 1u);
    EXPECT_EQ(r.bench.front_end.reports[0].message, "%s: invalid value of \"SURF\"");
    EXPECT_EQ(r.bench.set(r.resistor, "posi", std::vector<double>{1e-6, 2e-6, 3e-6}),
              err_param_value);
    EXPECT_EQ(error_text, "_p1: POSI = (1e-06,2e-06,3e-06) must have 2 elements");
    EXPECT_EQ(r.bench.set_element(r.resistor, "posi", 1, 1e-6), 0);
    EXPECT_EQ(r.bench.set_element(r.resistor, "posi", 2, 1e-6), err_param_value);
    EXPECT_EQ(r.bench.ask_real(r.resistor, "posi", 1), 1e-6);
    ParamValue value{};
    EXPECT_EQ(r.bench.ask(r.resistor, "posi", &value, 2), err_bad_param);
}

TEST(PiezoresistorSetup, MissingBeamIsRefused) {
    Resistor r;
    r.bench.set_reference(r.resistor, "melemName", "_b9");
    testing::internal::CaptureStderr();
    EXPECT_EQ(r.bench.setup(), err_no_device);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: _b9 does not exist or is not BEAM element\n");
}

} // namespace
