// The resistor: stamps, resistance from the model, temperature correction, asks and formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/core/passes.h"
#include "simulator/devices/linear/formula_stub.h"
#include "simulator/devices/linear/linear_support.h"
#include "simulator/support/device_bench.h"

namespace {

// Resistors are placed in a small circuit, given parameters by keyword or id, and judged by the
// matrix entries, asked values, return codes and reports that come back. Parameters go in before
// setup, which also runs the temperature pass; a later change reaches the matrix through
// circuit_temperature followed by a load. Each test builds its own bench, so no circuit state
// passes from one test to the next.
constexpr int dc_float = mode_dcop | init_float;

// The comparison is exact and runs on the message as recorded, so expected texts keep their "%s"
// unexpanded.
bool reported(const DeviceBench& bench, int severity, const std::string& message) {
    for (const RecordedReport& report : bench.front_end.reports)
        if (report.severity == severity && report.message == message) return true;
    return false;
}

TEST(Resistor, StampsAreTheConductanceOfItsResidual) {
    DeviceBench bench;
    InstanceHeader* r = bench.add("Resistor", "r1", {"a", "b"});
    ASSERT_EQ(bench.set(r, "resistance", 2000.0), err_none);
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    x[1] = 1.5;
    x[2] = -0.5;
    // The solution puts 2 V across 2000 ohms, a current of 1 mA, so a wrong sign or a missing
    // stamp shows up in the residual.
    bench.expect_stamps_match_residual(x, dc_float);
    const int a = bench.unknown("a"), b = bench.unknown("b");
    EXPECT_DOUBLE_EQ(bench.entry(a, a), 1.0 / 2000);
    EXPECT_DOUBLE_EQ(bench.entry(a, b), -1.0 / 2000);
    // The device is linear: the conductance alone accounts for its current, and no constant part
    // is left for the right-hand side.
    EXPECT_DOUBLE_EQ(bench.rhs(a), 0.0);
    ASSERT_EQ(bench.ac_load(1e3), err_none);
    EXPECT_DOUBLE_EQ(bench.ac_entry(b, b).real, 1.0 / 2000);
    EXPECT_DOUBLE_EQ(bench.ac_entry(b, b).imag, 0.0);
}

// The load reads its copy of the conductances, which the temperature pass renews.
TEST(Resistor, LoadFollowsANewResistanceAfterTheTemperaturePass) {
    DeviceBench bench;
    InstanceHeader* r1 = bench.add("Resistor", "r1", {"a", "b"});
    InstanceHeader* r2 = bench.add("Resistor", "r2", {"b", "0"});
    bench.set(r1, "resistance", 2000.0);
    bench.set(r2, "resistance", 500.0);
    ASSERT_EQ(bench.setup(), err_none);
    const int a = bench.unknown("a"), b = bench.unknown("b");
    ASSERT_EQ(bench.load(bench.zero_solution(), dc_float), err_none);
    EXPECT_DOUBLE_EQ(bench.entry(b, b), 1.0 / 2000 + 1.0 / 500);
    bench.set(r1, "resistance", 4000.0);
    ASSERT_EQ(circuit_temperature(bench.circuit), err_none);
    ASSERT_EQ(bench.load(bench.zero_solution(), dc_float), err_none);
    EXPECT_DOUBLE_EQ(bench.entry(a, b), -1.0 / 4000);
    // The sum is 0.00225, with nothing left of the 0.0025 from the first load, so a load starts
    // from cleared entries.
    EXPECT_DOUBLE_EQ(bench.entry(b, b), 1.0 / 4000 + 1.0 / 500);
}

// rsh_given separates an absent sheet resistance from a given zero, while a length of 0 means that
// the test leaves "l" unset.
struct DerivedCase {
    const char* name;
    bool rsh_given;
    double rsh, narrow, length;
    bool width_given;
    double width;
    double resistance;
    bool warns;
};

TEST(Resistor, ResistanceComesFromTheSheetResistanceOrDefaultsTo1k) {
    // The expected value is rsh * (length - narrow) / (width - narrow): the narrowed row gives 100
    // * 10e-6 / 2e-6 = 500. Without a width, 200 = 100 * 2e-5 / 1e-5 shows a default width of
    // 1e-5. The last three rows have no usable sheet resistance or length and fall back to 1000.
    const DerivedCase cases[] = {
        {"sheet", true, 100, 0, 10e-6, true, 2e-6, 500, false},
        {"narrowed", true, 100, 1e-6, 11e-6, true, 3e-6, 500, false},
        {"default width", true, 100, 0, 2e-5, false, 0, 200, false},
        {"no sheet resistance", false, 0, 0, 1e-5, true, 1e-6, 1000, true},
        {"zero sheet resistance", true, 0, 0, 1e-5, true, 1e-6, 1000, true},
        {"no length", true, 100, 0, 0, true, 1e-6, 1000, true},
    };
    for (const DerivedCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        ModelHeader* model = bench.model("Resistor");
        if (c.rsh_given) {
            ASSERT_EQ(bench.set_model(model, "rsh", c.rsh), err_none);
        }
        ASSERT_EQ(bench.set_model(model, "narrow", c.narrow), err_none);
        InstanceHeader* r = bench.add("Resistor", "r1", {"a", "0"});
        if (c.length != 0) {
            ASSERT_EQ(bench.set(r, "l", c.length), err_none);
        }
        if (c.width_given) {
            ASSERT_EQ(bench.set(r, "w", c.width), err_none);
        }
        ASSERT_EQ(bench.setup(), err_none);
        // The tolerance is relative because the lengths have no exact binary form and their
        // quotient carries rounding.
        EXPECT_NEAR(bench.ask_real(r, "resistance"), c.resistance, 1e-9 * c.resistance);
        // Comparing with c.warns checks both directions: a derived resistance must stay without
        // the warning.
        EXPECT_EQ(reported(bench, severity_warning, "%s: resistance=0, set to 1000"), c.warns);
    }
}

// A given resistance near zero is an error, unlike one that cannot be derived, which becomes 1000
// with a warning. Both signs of 1e-21 are refused, so the limit applies to the magnitude. The code
// of the temperature pass comes back through setup.
TEST(Resistor, ZeroResistanceFailsTheTemperaturePass) {
    for (double resistance : {0.0, 1e-21, -1e-21}) {
        DeviceBench bench;
        InstanceHeader* r = bench.add("Resistor", "r1", {"a", "0"});
        bench.set(r, "resistance", resistance);
        EXPECT_EQ(bench.setup(), err_instance_params);
        EXPECT_TRUE(reported(bench, severity_error, "%s: resistance is zero"));
    }
}

// With 100 degrees between "temp" and "tnom" the factor is 1 + 0.01 * 100 + 1e-4 * 10000 = 3, so
// 1000 ohms become 3000.
TEST(Resistor, TemperatureCorrectionIsQuadraticAroundTnom) {
    DeviceBench bench;
    ModelHeader* model = bench.model("Resistor");
    bench.set_model(model, "tc1", 0.01);
    bench.set_model(model, "tc2", 1e-4);
    bench.set_model(model, "tnom", 27.0);
    InstanceHeader* r = bench.add("Resistor", "r1", {"a", "0"});
    bench.set(r, "resistance", 1000.0);
    bench.set(r, "temp", 127.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.load(bench.zero_solution(), dc_float), err_none);
    // The difference is taken between kelvin values, so its rounding is that of 400.15 - 300.15
    // and not an exact 100.
    const double dt = (127.0 + 273.15) - (27.0 + 273.15);
    EXPECT_DOUBLE_EQ(bench.entry(1, 1), 1.0 / (1000.0 * (1 + 0.01 * dt + 1e-4 * dt * dt)));
    EXPECT_DOUBLE_EQ(bench.ask_real(r, "temp"), 127.0);
    ParamValue tnom{};
    ASSERT_EQ(bench.ask_model(model, "tnom", &tnom), err_none);
    EXPECT_DOUBLE_EQ(tnom.real, 27.0);
}

TEST(Resistor, ZeroTemperatureFactorWarnsAndLeavesTheResistanceUncorrected) {
    DeviceBench bench;
    // These numbers make the factor exactly zero in binary arithmetic: 1 - (364 - 300) / 64 = 0. A
    // decimal coefficient could miss zero by a rounding error and skip the branch under test.
    bench.circuit->temp = 364.0;
    bench.circuit->nominal_temp = 300.0;
    bench.set_model(bench.model("Resistor"), "tc1", -1.0 / 64.0);
    InstanceHeader* r = bench.add("Resistor", "r1", {"a", "0"});
    bench.set(r, "resistance", 500.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.load(bench.zero_solution(), dc_float), err_none);
    EXPECT_TRUE(reported(bench, severity_warning,
                         "%s: factor for temperature correction is zero, no temperature "
                         "correction"));
    EXPECT_DOUBLE_EQ(bench.entry(1, 1), 1.0 / 500.0);
}

TEST(Resistor, CurrentAndPowerFromTheSolutionButNotDuringAc) {
    DeviceBench bench;
    InstanceHeader* r = bench.add("Resistor", "r1", {"a", "b"});
    bench.set(r, "resistance", 100.0);
    ASSERT_EQ(bench.setup(), err_none);
    std::vector<double> x = bench.zero_solution();
    x[static_cast<size_t>(bench.unknown("a"))] = 3.0;
    x[static_cast<size_t>(bench.unknown("b"))] = 1.0;
    // The asks below work from the solution that this load hands to the circuit: (3 - 1) / 100 =
    // 0.02 A, and 0.02 * 2 V = 0.04 W.
    bench.load(x, dc_float);
    EXPECT_DOUBLE_EQ(bench.ask_real(r, "i"), 0.02);
    EXPECT_DOUBLE_EQ(bench.ask_real(r, "p"), 0.04);

    bench.circuit->current_analysis = 4;
    ParamValue value{};
    // Current and power are refused with different codes, 111 and 112, so the caller can tell
    // which ask failed.
    EXPECT_EQ(bench.ask(r, "i", &value), 111);
    EXPECT_EQ(error_text, "Current and power not available for ac analysis");
    EXPECT_STREQ(error_routine, "RESask");
    EXPECT_EQ(bench.ask(r, "p", &value), 112);
}

TEST(Resistor, UnknownParametersAreRefused) {
    DeviceBench bench;
    InstanceHeader* r = bench.add("Resistor", "r1", {"a", "0"});
    ModelHeader* model = bench.model("Resistor");
    ParamValue value{};
    value.real = 1.0;
    // These calls pass the id straight to the interface because the bench helpers look parameters
    // up by keyword, and 99 belongs to no parameter.
    EXPECT_EQ(sim_interface.instance_set_param(bench.circuit, r, 99, &value, nullptr),
              err_bad_param);
    EXPECT_EQ(sim_interface.instance_ask_param(bench.circuit, r, 99, &value, nullptr),
              err_bad_param);
    // "r" is accepted when set on the model but cannot be asked back.
    EXPECT_EQ(bench.set_model(model, "r", 1.0), err_none);
    EXPECT_EQ(bench.ask_model(model, "r", &value), err_bad_param);
}

TEST(Resistor, FormulasFollowTheirValuesAtEveryTemperaturePass) {
    NamedFormulas formulas;
    formulas.values = {{"rval", 2000.0}, {"sheet", 50.0}};
    DeviceBench bench;
    ModelHeader* model = bench.model("Resistor", "sheet_model");
    ParamValue text{};
    // A std::string supplies the writable characters that text.string points to; a literal would
    // be const.
    std::string sheet = "sheet";
    text.type = param_string;
    text.string = sheet.data();
    ASSERT_EQ(sim_interface.model_set_param(bench.circuit, model, 103, &text), err_none);
    InstanceHeader* fixed = bench.add("Resistor", "r1", {"a", "0"});
    InstanceHeader* derived = bench.add("Resistor", "r2", {"a", "0"}, "sheet_model");
    ASSERT_EQ(bench.set_text(fixed, "resistance", "rval"), err_none);
    bench.set(derived, "l", 4e-6);
    bench.set(derived, "w", 1e-6);
    ASSERT_EQ(bench.setup(), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(fixed, "resistance"), 2000.0);
    // The sheet formula gives 50 * 4e-6 / 1e-6 = 200, and 25 * 4 = 100 after the change below.
    EXPECT_DOUBLE_EQ(bench.ask_real(derived, "resistance"), 200.0);

    formulas.values["rval"] = 4000.0;
    formulas.values["sheet"] = 25.0;
    ASSERT_EQ(circuit_temperature(bench.circuit), err_none);
    EXPECT_DOUBLE_EQ(bench.ask_real(fixed, "resistance"), 4000.0);
    EXPECT_DOUBLE_EQ(bench.ask_real(derived, "resistance"), 100.0);
}

TEST(Resistor, FailedFormulasFailThePassWithTheirCode) {
    {
        DeviceBench bench;
        InstanceHeader* r = bench.add("Resistor", "r1", {"a", "0"});
        // The text is taken as it stands; that it cannot be evaluated shows when setup runs the
        // temperature pass.
        bench.set_text(r, "resistance", "undefined");
        EXPECT_EQ(bench.setup(), err_instance_params);
    }
    {
        DeviceBench bench;
        ModelHeader* model = bench.model("Resistor");
        std::string tc = "undefined";
        ParamValue text{};
        text.type = param_string;
        text.string = tc.data();
        ASSERT_EQ(sim_interface.model_set_param(bench.circuit, model, 101, &text), err_none);
        // The instance has a valid resistance of its own, so the failure can come from the model's
        // formula alone, and the code is the model one.
        bench.set(bench.add("Resistor", "r1", {"a", "0"}), "resistance", 10.0);
        EXPECT_EQ(bench.setup(), err_model_params);
    }
}

} // namespace
