// The level-4 gap with user capacitance functions: the polynomial and peak forms in their
// numeric and text forms, the capacitance and force against the function, the force-function
// kind, the stamps against the residual and the refused forms.
#include <gtest/gtest.h>

#include "mech_bench.h"

namespace {

// Two beams along x facing across y, a level-4 gap between e1 and e2.
struct Gap4Bench {
    MechBench bench;
    MechNode a1, b1, a2, b2;
    InstanceHeader* gap = nullptr;
    ModelHeader* model = nullptr;
    // t is the beam thickness, L / 50, so 2 um for the default length. The expected capacitances
    // and forces multiply the user function by it.
    double L, t, shift;

    // Adds two equal beams and the gap, but sets no capacitance function and doesn't call setup().
    // A test must give the model a function first, or setup() fails as in RefusedForms.
    explicit Gap4Bench(double length = 100e-6, double shift_value = 0.0)
        : L(length), t(length / 50), shift(shift_value) {
        a1 = bench.mech_node("a1");
        b1 = bench.mech_node("b1");
        a2 = bench.mech_node("a2");
        b2 = bench.mech_node("b2");
        bench.set_model(bench.model("Beam", "mb"), "young", 160e9);
        bench.beam("_b1", a1, b1, L, L / 10, t, "mb");
        bench.beam("_b2", a2, b2, L, L / 10, t, "mb");
        model = bench.model("Gap4", "gm");
        gap = bench.add("Gap4", "_g1", {"e1", "e2"}, "gm");
        bench.set_reference(gap, "electrode1", "_b1");
        bench.set_reference(gap, "electrode2", "_b2");
        bench.set(gap, "gap", 2e-6);
        bench.set(gap, "shift", shift);
    }
    // Hands a numeric list straight to the model setter and returns its code, so refusals can be
    // checked. The value points into the local copy of the list, which lives until the call
    // returns.
    int model_vector(const char* keyword, std::vector<double> values) {
        ParamValue value{};
        value.type = param_vector | param_real;
        value.vector.count = static_cast<int>(values.size());
        value.vector.reals = values.data();
        return sim_interface.model_set_param(bench.circuit, model, keyword_id(keyword), &value);
    }
    // The same for a list of texts. The parameter type wants char*, so the const of the literals
    // is cast away. An empty list is passed on with a count of 0.
    int model_texts(const char* keyword, std::vector<const char*> texts) {
        std::vector<char*> pointers;
        for (const char* text : texts)
            pointers.push_back(const_cast<char*>(text));
        ParamValue value{};
        value.type = param_vector | param_string;
        value.vector.count = static_cast<int>(pointers.size());
        value.vector.strings = pointers.data();
        return sim_interface.model_set_param(bench.circuit, model, keyword_id(keyword), &value);
    }
    // Looks the id up in the device's own table, so the tests need not know the numbers. The match
    // is case-sensitive, and an unknown keyword gives -1.
    int keyword_id(const char* keyword) const {
        const DeviceTable& table = *device_array[model->type];
        for (int i = 0; i < *table.model_param_count; i++)
            if (std::string(table.model_params[i].keyword) == keyword)
                return table.model_params[i].id;
        return -1;
    }
    // Both ends of beam 2 get the same dx2, so the beam slides along x without being stretched. e2
    // stays at 0, so v is the voltage across the gap.
    std::vector<double> at(double v, double dx2 = 0.0) {
        std::vector<double> x = bench.zero_solution();
        x[static_cast<size_t>(bench.unknown("e1"))] = v;
        x[static_cast<size_t>(a2.disp[0])] = dx2;
        x[static_cast<size_t>(b2.disp[0])] = dx2;
        return x;
    }
};

TEST(Gap4, LinearPolynomialCapacitanceAndForce) {
    Gap4Bench b(100e-6, 3e-6);
    const double c0 = 1e-9, c1 = 2e-4;
    // The leading 0 is a required first argument. The coefficients follow, starting with the
    // constant term.
    ASSERT_EQ(b.model_vector("ply", {0, c0, c1}), 0);
    ASSERT_EQ(b.bench.setup(), 0);
    const double v = 10.0, dx = 1e-6;
    ASSERT_EQ(b.bench.load(b.at(v, dx), mode_dcop | init_float), 0);
    // The function's argument is the shift plus the relative axial motion: 3 um + 1 um = 4 um.
    // This gives 1e-9 + 2e-4 * 4e-6 = 1.8e-9 F/m, and times the 2 um thickness 3.6e-15 F.
    const double q = b.shift + dx, w = b.t;
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), (c0 + c1 * q) * w, 1e-25);
    // Each terminal of electrode 2 gets (v^2 / 4) dC/dq along the axis, electrode 1 the
    // opposite; no moments.
    const double f = v * v / 4 * c1 * w;
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_n1_x"), f, 1e-9 * f);
    // The two ends of electrode 1 together take the opposite of the whole force, (v^2 / 2) dC/dq:
    // 2e-8 N, twice the 1e-8 N of a single end.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b1_x"), -2 * f, 1e-9 * f);
    EXPECT_EQ(b.bench.ask_real(b.gap, "force_b1_n1_pz"), 0.0);
    ParamValue value{};
    ASSERT_EQ(b.bench.ask_model(b.model, "unitx", &value), 0);
    // The numeric form carries no units, so the scale of x reads back as 1.
    EXPECT_EQ(value.real, 1.0);
}

TEST(Gap4, TextFormWithUnits) {
    Gap4Bench b(100e-6, 2e-6);
    // The text form puts the units of x and y between the leading 0 and the coefficients. An
    // offset of 2 um is x = 2, so the function gives 1 + 2 * 2 = 5 pF per metre of width.
    ASSERT_EQ(b.model_texts("c", {"ply", "0", "u", "p", "1", "2"}), 0);
    ASSERT_EQ(b.bench.setup(), 0);
    ASSERT_EQ(b.bench.load(b.at(1.0), mode_dcop | init_float), 0);
    // x in micrometres of axial offset, C per width (1 + 2 x) pF.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), (1 + 2 * 2.0) * 1e-12 * b.t, 1e-27);
    ParamValue value{};
    ASSERT_EQ(b.bench.ask_model(b.model, "unitx", &value), 0);
    EXPECT_EQ(value.real, 1e-6);
    ASSERT_EQ(b.bench.ask_model(b.model, "unity", &value), 0);
    EXPECT_EQ(value.real, 1e-12);
}

TEST(Gap4, ForceFunctionKeepsTheCapacitance) {
    Gap4Bench b(100e-6, 2e-6);
    // Here the polynomial describes the force and has a constant term alone, so the force must not
    // change with the offset. The capacitance comes from c0 instead.
    ASSERT_EQ(b.model_texts("f", {"ply", "0", "1", "1", "3e-6"}), 0);
    b.bench.set_model(b.model, "c0", 1e-13);
    ASSERT_EQ(b.bench.setup(), 0);
    // Two offsets show that neither the capacitance nor the force follows the motion. The force is
    // 16 / 2 * 6e-6 * 2e-6 = 9.6e-11 N both times.
    for (double dx : {0.0, 5e-6}) {
        ASSERT_EQ(b.bench.load(b.at(4.0, dx), mode_dcop | init_float), 0);
        EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), 1e-13 * b.t, 1e-30);
        // dC/dq = 2 unity F: the electrode-2 pair gets (v^2 / 2) of it.
        EXPECT_NEAR(b.bench.ask_real(b.gap, "force_b2_x"), 16.0 / 2 * 2 * 3e-6 * b.t, 1e-20);
    }
}

TEST(Gap4, StampsMatchTheResidual) {
    for (const std::vector<double>& ply :
         {std::vector<double>{0, 1e-9, 2e-9, -3e-9, 4e-9}, std::vector<double>{0, 0, 0, 5e-9}}) {
        Gap4Bench b(1.0, 0.1);
        ASSERT_EQ(b.model_vector("ply", ply), 0);
        ASSERT_EQ(b.bench.setup(), 0);
        std::vector<double> x = b.at(30.0, 0.02);
        x[static_cast<size_t>(b.bench.unknown("e2"))] = 4.0;
        // Moving one end of beam 1 along the axis and the other across it makes the four beam ends
        // differ, so stamps put in each other's place would show.
        x[static_cast<size_t>(b.a1.disp[0])] = -0.01;
        x[static_cast<size_t>(b.b1.disp[1])] = 0.03;
        b.bench.expect_stamps_match_residual(x, mode_dcop | init_float);
    }
    Gap4Bench b(1.0, 0.1);
    // The offset of 0.1 + 0.02 = 0.12 lies away from the peak centre at 0.05, so the slope is not
    // zero and the force terms are tested too.
    ASSERT_EQ(b.model_vector("mgl", {0, 1e-9, 0.05, 0.2, 3e-9, 0.4}), 0);
    ASSERT_EQ(b.bench.setup(), 0);
    b.bench.expect_stamps_match_residual(b.at(30.0, 0.02), mode_dcop | init_float);
}

TEST(Gap4, PeakFunctionValues) {
    Gap4Bench b(100e-6, 0.0);
    // b, c, d, e, f: baseline counted twice, Lorentz weight f at the peak centre.
    const double base = 1e-9, height = 4e-9, f = 0.25;
    ASSERT_EQ(b.model_vector("mgl", {0, base, 0.0, 1e-6, height, f}), 0);
    ASSERT_EQ(b.bench.setup(), 0);
    ASSERT_EQ(b.bench.load(b.at(1.0), mode_dcop | init_float), 0);
    // At the centre the Lorentz and Gauss parts add up to the full height whatever f is: 2e-9 +
    // 4e-9 = 6e-9, times 2 um gives 1.2e-14 F.
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), (2 * base + height) * b.t, 1e-28);
    const double x = 0.5e-6, u = x / 1e-6;
    ASSERT_EQ(b.bench.load(b.at(1.0, x), mode_dcop | init_float), 0);
    // At half a width, u = 0.5, the Lorentz part is 0.25 * 4e-9 / 2 = 0.5e-9 and the Gauss part
    // 3e-9 * exp(-0.5), about 1.82e-9. With the baseline the sum is about 4.32e-9.
    const double value = 2 * base + f * height / (1 + 4 * u * u) + (1 - f) * height * std::exp(-2 * u * u);
    EXPECT_NEAR(b.bench.ask_real(b.gap, "cap"), value * b.t, 1e-28);
}

TEST(Gap4, RefusedForms) {
    Gap4Bench b;
    // The capture also spans setup(), since its message is among those looked for below.
    testing::internal::CaptureStderr();
    // The number of arguments would fit a peak function; it is the upper-case name that is not
    // known.
    EXPECT_EQ(b.model_texts("c", {"MGL", "0", "1", "1", "1", "2", "3", "4", "5"}), err_param_value);
    // Units but no coefficient. The 3 in the message counts the arguments after the name.
    EXPECT_EQ(b.model_texts("c", {"ply", "0", "1", "1"}), err_param_value);
    EXPECT_EQ(b.model_texts("c", {"ply", "1", "1", "1", "2"}), err_param_value);
    EXPECT_EQ(b.model_texts("c", {"ply", "0", "q", "1", "2"}), err_param_value);
    // The numeric form needs at least two coefficients after the 0, while the text form accepts
    // one, as in ForceFunctionKeepsTheCapacitance.
    EXPECT_EQ(b.model_vector("ply", {0, 1}), err_param_value);
    EXPECT_EQ(error_text, "gm: PLY = (0,1) must have at least 3 elements");
    EXPECT_EQ(b.model_vector("ply", {2, 1, 1}), err_param_value);
    EXPECT_EQ(b.model_vector("mgl", {0, 1, 1, 1, 1}), err_param_value);
    EXPECT_EQ(error_text, "gm: MGL = (0,1,1,1,1) must have 6 elements");
    EXPECT_EQ(b.model_texts("c", {}), err_param_value);
    // None of the refused calls may leave a function behind, so setup() finds none defined.
    EXPECT_EQ(b.bench.setup(), err_param_value);
    const std::string err = testing::internal::GetCapturedStderr();
    for (const char* text : {"error: no function type \"MGL\" in gm\n",
                             "error: number of argument (3) of PLY is small in gm\n",
                             "error: the first argument(1) of C on gm must be \"0\" in this version\n",
                             "error: the second argument(q) of C is invalid in gm\n",
                             "error: the first argument of PLY on gm must be \"0\" in this version\n",
                             "error: the formula is not defined in gm\n",
                             "error: valid function type not defined in \"gm\"\n"})
        EXPECT_NE(err.find(text), std::string::npos) << text;
}

TEST(Gap4, ZeroHalfWidthFailsTheLoad) {
    Gap4Bench b;
    // The setter and setup() accept a half width of 0. The division by it comes up when the
    // function is evaluated, so the load is what fails.
    ASSERT_EQ(b.model_vector("mgl", {0, 1e-9, 0.0, 0.0, 1e-9, 0.5}), 0);
    ASSERT_EQ(b.bench.setup(), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(b.bench.load(b.at(1.0), mode_dcop | init_float), err_load);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: zero-division in EvalGauss\n");
    // stderr gets the short form, while error_text also names the instance and the model.
    EXPECT_EQ(error_text, "_g1: zero-division in EvalGauss: the half width of the MGL of gm is 0");
}

} // namespace
