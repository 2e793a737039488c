// Level 1 noise generators through a common-source stage, distortion products against the
// derivatives of the DC transfer, and the distortion stamps of single coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "mos_bench.h"
#include "simulator/core/analyses/disto.h"
#include "simulator/devices/semiconductor/mos_common.h"

namespace {

// Checks the level 1 MOSFET's noise and distortion results in three ways. A biased common-source
// stage is run through the noise analysis and each generator's output density is compared with a
// hand-derived transfer to the output. Held transistors compare harmonics with derivatives of
// their DC transfer. The MosDistoStamps fixture skips the analysis: a test sets coefficients in
// the instance and responses in the job, calls run for one mode, and reads the right-hand side.
// Since run clears only the right-hand sides, coefficients and responses last until the test
// overwrites them.
constexpr double boltzmann = 1.3806226e-23, room = 300.15;
constexpr char density_plot[] = "Noise Spectral Density Curves - (V^2 or A^2)/Hz";

// vin on the gate, vdd -- rl -- d, the drain resistance inside the model, output at d.
TEST(Mos1Noise, GeneratorsOfACommonSourceStage) {
    SemiconductorBench bench;
    const double rl = 20e3, rd = 500.0, kf = 1e-26, af = 1.2, tox = 4e-8;
    const double w = 20e-6, l = 4e-6, ld = 0.5e-6;
    mos_model(bench, "Mos1",
              {{"vto", 1.0}, {"kp", 4e-5}, {"lambda", 0.03}, {"rd", rd}, {"kf", kf}, {"af", af},
               {"tox", tox}, {"ld", ld}},
              false);
    InstanceHeader* m = bench.add("Mos1", "m1", {"d", "g", "0", "0"});
    bench.set(m, "w", w);
    bench.set(m, "l", l);
    InstanceHeader* vin = bench.add("Vsource", "vin", {"g", "0"});
    bench.set(vin, "dc", 1.6);
    bench.set(vin, "ac", std::vector<double>{1.0});
    bench.set(bench.add("Vsource", "vdd", {"vdd", "0"}), "dc", 10.0);
    bench.set(bench.add("Resistor", "rl", {"vdd", "d"}), "resistance", rl);
    ASSERT_EQ(bench.run_noise("d", "vin"), err_none);

    // The drain junction to the grounded bulk loads the internal drain beside gds.
    const double gm = bench.asked(m, "gm"), gds = bench.asked(m, "gds") + bench.asked(m, "gbd");
    const double id = bench.asked(m, "id");
    // With no drain current the channel and flicker terms would vanish and their comparisons would
    // prove nothing.
    ASSERT_GT(id, 1e-6) << "the stage is biased on";
    // A current between the internal drain and the source, and one across rd, seen at d.
    const double channel = rl / (rd + rl) / (gds + 1.0 / (rd + rl));
    // The load and rd as conductances. A current injected at d and drawn from the internal drain
    // gives gds over the determinant a gds + a b + b gds of the two node equations. As gds goes to
    // 0 this noise circulates within rd and none of it reaches d.
    const double a = 1.0 / rl, b = 1.0 / rd;
    const double across_rd = gds / (a * gds + a * b + b * gds);
    // Oxide capacitance per area, 8.63e-4 F/m^2 for this tox. It enters the flicker density
    // squared.
    const double cox = 3.45314379969e-11 / tox;
    // The lateral diffusion is taken off both ends: 4 um - 2 x 0.5 um = 3 um.
    const double leff = l - 2 * ld;
    const RecordedPlot& density = bench.plot(density_plot);
    for (size_t i = 0; i < density.reference.size(); i++) {
        const double f = density.reference[i];
        SCOPED_TRACE(f);
        auto value = [&](const char* name) { return density.column(name).at(i); };
        // Each density is the generator's current density times the square of its transfer to d.
        // The source resistance is not given, yet its entry is still in the plot with the value 0;
        // the 1e-40 in the tolerance serves that row.
        const struct {
            const char* name;
            double expected;
        } cases[] = {
            {"onoise_m1_rd", 4 * boltzmann * room / rd * across_rd * across_rd},
            {"onoise_m1_rs", 0.0},
            {"onoise_m1_id", 4 * boltzmann * room * 2.0 / 3.0 * gm * channel * channel},
            {"onoise_m1_1overf",
             kf * std::pow(id, af) / (f * w * leff * cox * cox) * channel * channel},
        };
        double sum = 0.0;
        for (const auto& c : cases) {
            EXPECT_NEAR(value(c.name), c.expected, 1e-6 * c.expected + 1e-40) << c.name;
            sum += value(c.name);
        }
        // The generators are uncorrelated, so their densities add up to the instance's total.
        EXPECT_NEAR(value("onoise_m1"), sum, 1e-12 * sum);
    }
}

// Harmonics of the drain supply's current with the gate driven: its DC transfer's derivatives
// give the second and third harmonic amplitudes a^2/4 d2 and a^3/24 d3.
TEST(Mos1Distortion, HarmonicsFollowTheDcTransfer) {
    // vto must stay first, because the loop below changes its sign by position for the pmos.
    const ModelValues base = {{"vto", 0.8}, {"kp", 6e-5}, {"gamma", 0.5}, {"phi", 0.7},
                              {"lambda", 0.04}, {"rs", 300.0}, {"rd", 100.0}};
    const struct {
        const char* name;
        double vgs, vds;
        double third_tolerance;
    } cases[] = {
        {"saturation", 1.8, 4.0, 3e-3},
        {"linear", 3.0, 0.3, 3e-3},
        {"inverse", 2.5, -0.4, 3e-3},
    };
    // For this amplitude a^2/4 is 1e-6 and a^3/24 is 3.3e-10, the factors on the second and third
    // derivatives.
    const double a = 2e-3;
    for (const auto& c : cases) {
        for (bool pmos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pmos ? ", pmos" : ", nmos"));
            const double type = pmos ? -1.0 : 1.0;
            ModelValues values = base;
            values[0].second *= type;
            HeldTransistor t("Mos1", values, pmos, type * c.vds, type * c.vgs, type * -1.0);
            // The derivatives are taken about the mirrored gate bias, the same value at which the
            // transistor is held.
            const Harmonics h =
                expect_harmonics_follow_transfer(t, a, type * c.vgs, c.third_tolerance);
            // No capacitance or oxide thickness is given, so the products should stay in phase
            // with the drive; the bound scales with the expected amplitude.
            EXPECT_NEAR(h.second.imag, 0.0, 1e-4 * std::fabs(h.expected2));
            EXPECT_NEAR(h.third.imag, 0.0, 1e-4 * std::fabs(h.expected3));
        }
    }
}

// One instance with coefficients set by hand and responses written into the job: the stamps
// of single branches in the modes that read them.
class MosDistoStamps : public ::testing::Test {
protected:
    // The setup has to come first, since it fixes the number of unknowns. Each vector gets one
    // element more because index 0 is ground. EXPECT is used since a fatal assertion cannot return
    // from a constructor.
    MosDistoStamps() {
        mos_model(bench, "Mos1", {}, false);
        m = static_cast<mos::MosInstance*>(bench.add("Mos1", "m1", {"d", "g", "s", "b"}));
        EXPECT_EQ(bench.setup(), err_none);
        const size_t n = static_cast<size_t>(bench.unknowns()) + 1;
        for (DistoResponse* r : {&job.h1, &job.h2, &job.h11, &job.h1m2}) {
            r->real.assign(n, 0.0);
            r->imag.assign(n, 0.0);
        }
        bench.circuit->cur_job = &job;
        bench.circuit->rhs.assign(n, 0.0);
        bench.circuit->irhs.assign(n, 0.0);
    }
    // The circuit must let go of the job here: job is declared after bench and so is destroyed
    // before it.
    ~MosDistoStamps() override { bench.circuit->cur_job = nullptr; }

    // Clears both right-hand sides first, so what is read afterwards comes from this call alone.
    // omega is passed on unchanged and must already be the frequency of the product.
    int run(int mode, double omega = 0.0) {
        bench.circuit->omega = omega;
        std::fill(bench.circuit->rhs.begin(), bench.circuit->rhs.end(), 0.0);
        std::fill(bench.circuit->irhs.begin(), bench.circuit->irhs.end(), 0.0);
        return device_array[m->model->type]->distortion(mode, m->model, bench.circuit);
    }
    size_t at(const char* node) { return static_cast<size_t>(bench.unknown(node)); }
    void put(DistoResponse& r, const char* node, std::complex<double> v) {
        r.real[at(node)] = v.real();
        r.imag[at(node)] = v.imag();
    }
    double rhs(const char* node) { return bench.circuit->rhs[at(node)]; }
    double irhs(const char* node) { return bench.circuit->irhs[at(node)]; }

    SemiconductorBench bench;
    mos::MosInstance* m = nullptr;
    DistoJob job;
};

TEST_F(MosDistoStamps, QuadraticDrainCurrentInTheSecondHarmonic) {
    // Emptying the record leaves the one coefficient set next as the sole contribution.
    m->small_signal_record().disto = {};
    m->small_signal_record().disto.ids_x2 = 0.25;
    put(job.h1, "g", {1.0, 1.0}); // x = 1 + j, K = 0.25 (1 + j)^2 = 0.5 j
    ASSERT_EQ(run(disto_second_harmonic), err_none);
    // The product current leaves the drain row as -K and enters the source row as +K. (1 + j)^2
    // has no real part, so the real side is exactly 0.
    EXPECT_DOUBLE_EQ(irhs("d"), -0.5);
    EXPECT_DOUBLE_EQ(irhs("s"), 0.5);
    EXPECT_EQ(rhs("d"), 0.0);
    EXPECT_EQ(rhs("s"), 0.0);
}

TEST_F(MosDistoStamps, DifferenceProductConjugatesTheSecondTone) {
    m->small_signal_record().disto = {};
    m->small_signal_record().disto.ids_x2 = 0.5;
    m->small_signal_record().disto.ids_xz = 0.2;
    put(job.h1, "g", {0.3, 0.4});
    put(job.h1, "d", {0.1, -0.2});
    // Equal responses for both tones turn the product with the conjugate into a real number.
    job.h2 = job.h1;
    ASSERT_EQ(run(disto_difference), err_none);
    // P2(V, conj V) is real for real coefficients.
    EXPECT_NEAR(irhs("d"), 0.0, 1e-15);
    const std::complex<double> x(0.3, 0.4), z(0.1, -0.2);
    // |x|^2 = 0.25 gives 0.125. The cross coefficient 0.2 is split over its two orderings, 0.1 (x
    // conj z + z conj x) = 0.2 (-0.05) = -0.01, so k = 0.115.
    const double k = 0.5 * std::norm(x) + 0.1 * 2.0 * (x * std::conj(z)).real();
    EXPECT_NEAR(rhs("d"), -k, 1e-15);
}

TEST_F(MosDistoStamps, ChargeBranchesStampTheirCurrentAtTheProductFrequency) {
    m->small_signal_record().disto = {};
    m->small_signal_record().disto.qgb_2 = 1.0;
    put(job.h1, "g", {1.0, 0.0}); // v_gb = 1, K = 1
    // Twice a fundamental of 1e4, as the second harmonic needs. The charge K = 1 gives the current
    // j omega K, so only the imaginary side is stamped.
    const double omega = 2.0 * 1e4;
    ASSERT_EQ(run(disto_second_harmonic, omega), err_none);
    EXPECT_DOUBLE_EQ(irhs("g"), -omega);
    EXPECT_DOUBLE_EQ(irhs("b"), omega);
    EXPECT_EQ(rhs("g"), 0.0);
}

TEST_F(MosDistoStamps, BulkDrainJunctionLandsInBulkAndDrainRows) {
    m->small_signal_record().disto = {};
    m->small_signal_record().disto.ibd_2 = 2.0;
    // h11 and h1m2 stay zero in this test, so the third-order modes need this coefficient to give
    // a non-zero stamp.
    m->small_signal_record().disto.ibd_3 = 1.0;
    put(job.h1, "b", {0.5, 0.0});
    for (int mode : {disto_second_harmonic, disto_third_harmonic, disto_sum, disto_difference,
                     disto_im_third}) {
        SCOPED_TRACE(mode);
        // The two-tone modes also read h2.
        job.h2 = job.h1;
        ASSERT_EQ(run(mode), err_none);
        EXPECT_NE(rhs("b"), 0.0);
        EXPECT_DOUBLE_EQ(rhs("d"), -rhs("b"));
        EXPECT_EQ(rhs("s"), 0.0);
    }
}

TEST_F(MosDistoStamps, ZeroCoefficientsAddNothingAndOtherModesAreRefused) {
    m->small_signal_record().disto = {};
    put(job.h1, "g", {1.0, 2.0});
    put(job.h1, "d", {0.5, 0.1});
    // All four responses are non-zero at g and d, so a zero right-hand side can only come from the
    // zero coefficients.
    job.h2 = job.h11 = job.h1m2 = job.h1;
    for (int mode : {4, 5, 6, 7, 8}) {
        ASSERT_EQ(run(mode), err_none);
        for (double v : bench.circuit->rhs)
            EXPECT_EQ(v, 0.0);
        for (double v : bench.circuit->irhs)
            EXPECT_EQ(v, 0.0);
    }
    for (int mode : {0, 2, 3, 9, 10})
        EXPECT_EQ(run(mode), err_bad_param) << mode;
}

} // namespace
