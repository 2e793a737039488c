// The inductor and the mutual inductor: DC short, transient stamps of the coupled system,
// coupling factor, couplings that name a missing inductor or one twice, initial flux and AC
// stamps.
#include <gtest/gtest.h>

#include <cmath>

#include "simulator/core/analyses/sens.h"
#include "simulator/core/integration.h"
#include "simulator/core/passes.h"
#include "simulator/devices/linear/inductor_records.h"
#include "simulator/support/device_bench.h"

namespace {

bool reported(const DeviceBench& bench, int severity, const std::string& message) {
    // The text is compared whole: the device's place is still "%s" in the record, while the
    // inductor's name is already filled in.
    for (const RecordedReport& report : bench.front_end.reports)
        if (report.severity == severity && report.message == message) return true;
    return false;
}

// Two 1 mH inductors from a and b to ground, coupled with k = 0.5 unless told otherwise.
struct Coupled {
    DeviceBench bench;
    InstanceHeader* l1 = nullptr;
    InstanceHeader* l2 = nullptr;
    InstanceHeader* k = nullptr;
    // Branch equation numbers, 0 until ready() has run.
    int b1 = 0, b2 = 0;

    // The argument names the second inductor of k1, so a test can point it at a missing one or at
    // l1 again. Setup is left to ready(), so a test can change values first or expect setup to
    // fail.
    explicit Coupled(const std::string& second = "l2") {
        l1 = bench.add("Inductor", "l1", {"a", "0"});
        l2 = bench.add("Inductor", "l2", {"b", "0"});
        bench.set(l1, "inductance", 1e-3);
        bench.set(l2, "inductance", 1e-3);
        k = bench.add("mutual", "k1", {});
        bench.set(k, "k", 0.5);
        bench.set_reference(k, "inductor1", "l1");
        bench.set_reference(k, "inductor2", second);
    }
    void ready() {
        ASSERT_EQ(bench.setup(), err_none);
        b1 = bench.unknown("l1#branch");
        b2 = bench.unknown("l2#branch");
    }
    void gear1(double h) {
        CircuitRecord* circuit = bench.circuit;
        // Order 1 looks back one step, so states[1] is the only flux history needed. ag[0] is then
        // 1/h, 1e9 for the 1e-9 used in these tests.
        circuit->method = 2;
        circuit->order = 1;
        circuit->delta = h;
        circuit->delta_old.fill(h);
        ASSERT_EQ(integration_coefficients(circuit), err_none);
    }
};

TEST(Inductor, IsAShortInDc) {
    DeviceBench bench;
    bench.set(bench.add("Vsource", "v1", {"in", "0"}), "dc", 1.0);
    bench.set(bench.add("Inductor", "l1", {"in", "out"}), "inductance", 1e-3);
    bench.set(bench.add("Resistor", "r1", {"out", "0"}), "resistance", 1000.0);
    ASSERT_EQ(bench.setup(), err_none);
    ASSERT_EQ(bench.operating_point(), err_none);
    // No voltage drops across the inductor, so out is at 1 V and 1 V / 1000 gives 1 mA in the
    // branch.
    EXPECT_NEAR(bench.solution(bench.unknown("out")), 1.0, 1e-12);
    EXPECT_NEAR(bench.solution(bench.unknown("l1#branch")), 1e-3, 1e-15);
    const std::vector<double> x = bench.circuit->rhs_old;
    bench.expect_stamps_match_residual(x, mode_dcop | init_float);
    // In a transient this diagonal entry carries -L * ag[0]; in DC it has to stay 0.
    EXPECT_EQ(bench.entry(bench.unknown("l1#branch"), bench.unknown("l1#branch")), 0.0);
}

TEST(Mutual, FactorIsKTimesTheRootOfBothInductances) {
    Coupled c;
    ParamValue value{};
    ASSERT_EQ(c.bench.ask(c.k, "k", &value), err_none);
    EXPECT_EQ(value.real, 0.0); // not before setup
    c.ready();
    // The ask returns the mutual inductance, not the 0.5 that was set: 0.5 * sqrt(1e-3 * 1e-3) =
    // 0.5e-3.
    EXPECT_DOUBLE_EQ(c.bench.ask_real(c.k, "k"), 0.5e-3);
    ASSERT_EQ(c.bench.ask(c.k, "inductor2", &value), err_none);
    EXPECT_STREQ(value.string, "l2");
}

TEST(Mutual, TransientStampsMatchTheCoupledResidual) {
    Coupled c;
    c.ready();
    c.gear1(1e-9);
    CircuitRecord* circuit = c.bench.circuit;
    // With the currents below, the present fluxes are 2e-6 - 0.5e-6 = 1.5e-6 in l1 and -1e-6 +
    // 1e-6 = 0 in l2. The earlier values differ from both, so a change of flux enters each
    // residual.
    circuit->states[1][static_cast<size_t>(c.l1->state)] = 2e-6;
    circuit->states[1][static_cast<size_t>(c.l2->state)] = -1e-6;
    std::vector<double> x = c.bench.zero_solution();
    x[static_cast<size_t>(c.bench.unknown("a"))] = 0.3;
    x[static_cast<size_t>(c.b1)] = 2e-3;
    x[static_cast<size_t>(c.b2)] = -1e-3;
    c.bench.expect_stamps_match_residual(x, mode_tran | init_float, 1e-6);
    // Both entries are negative because the branch row subtracts the rate of change of flux from
    // the voltage.
    EXPECT_DOUBLE_EQ(c.bench.entry(c.b1, c.b2), -0.5e-3 * circuit->ag[0]);
    EXPECT_DOUBLE_EQ(c.bench.entry(c.b1, c.b1), -1e-3 * circuit->ag[0]);
}

TEST(Mutual, NothingOfTheIntegrationTermIsStampedInDc) {
    Coupled c;
    c.ready();
    c.gear1(1e-9); // a coefficient left over from an earlier transient
    std::vector<double> x = c.bench.zero_solution();
    x[static_cast<size_t>(c.b1)] = 1e-3;
    // A current of 1 mA would give l1 a flux of 1e-6, so an unchanged state shows that the DC load
    // does not write it.
    const double flux_before = c.bench.circuit->states[0][static_cast<size_t>(c.l1->state)];
    c.bench.expect_stamps_match_residual(x, mode_dcop | init_float);
    EXPECT_EQ(c.bench.entry(c.b1, c.b2), 0.0);
    EXPECT_EQ(c.bench.entry(c.b2, c.b1), 0.0);
    EXPECT_EQ(c.bench.circuit->states[0][static_cast<size_t>(c.l1->state)], flux_before);
}

// A coupling that names a missing inductor, or one inductor twice, would run as no coupling or
// as one inductor of twice the inductance: setup refuses it by name.
TEST(Mutual, CouplingToAMissingInductorOrToItselfIsRefused) {
    const struct {
        const char* second;
        const char* message;
    } cases[] = {
        {"lmissing", "%s: coupling to non-existant inductor lmissing."},
        {"l1", "%s: couples inductor l1 with itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        Coupled coupled(c.second);
        // Called directly, because ready() asserts that setup succeeds.
        EXPECT_EQ(coupled.bench.setup(), err_param_value);
        EXPECT_TRUE(reported(coupled.bench, severity_fatal, c.message));
    }
}

TEST(Inductor, FirstTransientFluxComesFromTheInitialCurrent) {
    Coupled c;
    c.bench.set(c.l1, "ic", 2e-3);
    c.ready();
    c.gear1(1e-9);
    ASSERT_EQ(c.bench.load(c.bench.zero_solution(), mode_tran | mode_uic | init_tran), err_none);
    // 1e-3 * 2e-3 = 2e-6 is written to the present and the previous point alike, though the
    // solution is zero. l2 has no ic and stays at 0.
    EXPECT_DOUBLE_EQ(c.bench.circuit->states[0][static_cast<size_t>(c.l1->state)], 2e-6);
    EXPECT_DOUBLE_EQ(c.bench.circuit->states[1][static_cast<size_t>(c.l1->state)], 2e-6);
    EXPECT_DOUBLE_EQ(c.bench.circuit->states[0][static_cast<size_t>(c.l2->state)], 0.0);
}

TEST(Mutual, AcStampsCarryOmegaLAndOmegaM) {
    Coupled c;
    c.ready();
    ASSERT_EQ(c.bench.ac_load(1e4), err_none);
    // The diagonal is -1e4 * 1e-3 = -10, and both off-diagonal entries are -1e4 * 0.5e-3 = -5.
    EXPECT_DOUBLE_EQ(c.bench.ac_entry(c.b1, c.b1).imag, -10.0);
    EXPECT_DOUBLE_EQ(c.bench.ac_entry(c.b1, c.b2).imag, -5.0);
    EXPECT_DOUBLE_EQ(c.bench.ac_entry(c.b2, c.b1).imag, -5.0);
    EXPECT_EQ(c.bench.ac_entry(c.bench.unknown("a"), c.b1).real, 1.0);
}

TEST(Inductor, CurrentIsNotAvailableDuringAc) {
    Coupled c;
    c.ready();
    // In analysis 4, AC, current and power are refused with their own codes, while the flux still
    // answers.
    c.bench.circuit->current_analysis = 4;
    ParamValue value{};
    EXPECT_EQ(c.bench.ask(c.l1, "i", &value), 111);
    EXPECT_STREQ(error_routine, "INDask");
    EXPECT_EQ(c.bench.ask(c.l1, "p", &value), 112);
    EXPECT_EQ(c.bench.ask(c.l1, "flux", &value), err_none);
}

// No analysis calls these two slots; they number the marked couplings and list them.
TEST(Mutual, SensitivitySlotsNumberTheMarkedCouplingsAndListThem) {
    Coupled c;
    auto* marked = static_cast<MutualInstance*>(c.k);
    // A nonzero sens_param marks the coupling; the numbering then overwrites the mark with the
    // parameter's number.
    marked->sens_param = 1;
    const DeviceTable& table = *device_array[c.k->model->type];
    ASSERT_TRUE(table.sens_setup && table.sens_print);
    SensInfo info;
    // Three parameters are already counted, so the marked coupling becomes number 4 and the count
    // rises to 4.
    info.param_count = 3;
    EXPECT_EQ(table.sens_setup(&info, c.k->model), err_none);
    EXPECT_EQ(marked->sens_param, 4);
    EXPECT_EQ(info.param_count, 4);
    // Without an info record nothing is numbered, and the 4 stays.
    EXPECT_EQ(table.sens_setup(nullptr, c.k->model), err_none);
    EXPECT_EQ(marked->sens_param, 4);

    testing::internal::CaptureStdout();
    table.sens_print(c.k->model, c.bench.circuit);
    const std::string listing = testing::internal::GetCapturedStdout();
    // rfind limited to position 0 returns 0 only when the listing starts with this heading.
    EXPECT_EQ(listing.rfind("MUTUAL INDUCTORS-----------------\n", 0), 0u);
    EXPECT_NE(listing.find("k1"), std::string::npos);
}

} // namespace
