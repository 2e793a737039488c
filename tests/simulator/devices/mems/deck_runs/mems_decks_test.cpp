// MEMS decks run through the built tarnsim in batch mode, their results read back from the raw
// file: static deflections against beam theory, the first resonance from an AC sweep, the
// ringing after a force step with and without a squeeze film, and refused beams.
#include <gtest/gtest.h>

#include <cmath>

#include "deck_run_support.h"
#include "simulator/devices/mems/ringing.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double E = 160e9, rho = 2330.0, L = 200e-6, w = 10e-6, t = 2e-6;
// With w = 5t, Iz is 25 times Iy, so a load carried on the wrong axis misses its expected
// deflection by far more than the tolerance.
constexpr double Iy = w * t * t * t / 12.0, Iz = t * w * w * w / 12.0, A = w * t;

// 3.516 is the squared eigenvalue of a clamped-free beam's first bending mode; with these
// dimensions the result is about 67 kHz.
double first_resonance() {
    return 3.516 / (2.0 * pi * L * L) * std::sqrt(E * Iy / (rho * A));
}

TEST(MemsDecks, StaticDeflectionsMatchBeamTheory) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "statics.cir");
    const double L3 = L * L * L;
    expect_relative(op_value(raw, "Z(tz)"), 1e-6 * L3 / (3 * E * Iy), 5e-3);
    expect_relative(op_value(raw, "Y(ty)"), 1e-6 * L3 / (3 * E * Iz), 5e-3);
    expect_relative(op_value(raw, "X(tx)"), 1e-3 * L / (E * A), 5e-3);
    // Torsion constant of a rectangle with w as the long side: odd terms only, falling as 1 / i^5,
    // so ten are ample. Here J comes to about 0.874 of the thin-strip value w t^3 / 3.
    double series = 0.0;
    for (int i = 1; i <= 19; i += 2)
        series += std::tanh(i * pi * w / (2 * t)) / std::pow(i, 5);
    const double J = (1 - 192 * t / (std::pow(pi, 5) * w) * series) * t * t * t * w / 3;
    // E / 2.6 is the shear modulus E / (2 (1 + nu)) at nu = 0.3.
    expect_relative(op_value(raw, "PX(tt)"), 1e-9 * L / (E / 2.6 * J), 5e-3);
    expect_relative(op_value(raw, "Z(mid)"), 1e-6 * L3 / (192 * E * Iy), 5e-3);
    // Putting x back into the force balance avoids solving the cubic; the root is near 1.23 um,
    // where the cubic term carries about three times the linear one.
    const double x = op_value(raw, "X(sp)");
    expect_relative(2 * x + 4e12 * x * x * x, 10e-6, 1e-6);
    // Every mechanical unknown is written with its decorated name.
    for (const char* name : {"PZ(tz)", "VX(tz)", "VPZ(tz)", "VX(sp)"})
        EXPECT_NE(raw_vector(raw.plot("Operating Point"), name), nullptr) << name;
}

// Finds where the real part of the response turns from positive to zero or below, and interpolates
// linearly between the two frequencies: 3 at 66 kHz and -1 at 67 kHz give 66.75 kHz. The plot must
// not be null; a missing vector skips the loop and ends in the failure below.
double resonance(const PlotRecord* plot, const std::string& name) {
    const VectorRecord* z = raw_vector(plot, name);
    const std::vector<ComplexValue>& f = plot->scale->complex_data;
    for (size_t i = 1; z && i < z->complex_data.size(); i++) {
        const double before = z->complex_data[i - 1].real, after = z->complex_data[i].real;
        if (before > 0 && after <= 0)
            return f[i - 1].real + (f[i].real - f[i - 1].real) * before / (before - after);
    }
    ADD_FAILURE() << "no resonance of " << name;
    // Zero makes the caller's relative error 1, so its comparisons fail too.
    return 0.0;
}

TEST(MemsDecks, FirstResonanceFromAnAcSweep) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "resonance.cir");
    const PlotRecord* ac = raw.plot("AC Analysis");
    ASSERT_NE(ac, nullptr);
    const double one = std::fabs(resonance(ac, "Z(one)") / first_resonance() - 1);
    const double four = std::fabs(resonance(ac, "Z(four)") / first_resonance() - 1);
    EXPECT_LT(one, 0.01);
    EXPECT_LT(four, one);
}

TEST(MemsDecks, ForceStepRingsAndTheFilmDampsIt) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "ringing.cir");
    const PlotRecord* tran = raw.plot("Transient Analysis");
    ASSERT_NE(tran, nullptr);
    const std::vector<double>& time = tran->scale->real_data;
    // Static tip deflection under 1 nN, 2.5 nm: the level the ringing is measured about.
    const double rest = 1e-9 * L * L * L / (3 * E * Iy);

    const Ringing vacuum = ringing(time, raw_vector(tran, "Z(vac)")->real_data, rest);
    ASSERT_GE(vacuum.crossings.size(), 8u);
    expect_relative(1 / vacuum.period(), first_resonance(), 0.01);
    // The sign is left free, since without gas only a small numerical gain or loss remains.
    EXPECT_LT(std::fabs(vacuum.decay_rate()), 100.0);

    const Ringing film = ringing(time, raw_vector(tran, "Z(gas)")->real_data, rest);
    ASSERT_GE(film.crossings.size(), 8u);
    const double mu = 1.85e-5, h = 2e-6, kn = 6.5e-8 / h;
    // The film term, reduced by about 1.18 for rarefaction at h = 2 um, makes up some 85% of the
    // damping. Damping over twice the mass then gives a decay rate near 1.74e4 per second.
    const double squeeze = 0.7 * mu / (1 + 9.658 * std::pow(kn, 1.159)) * std::pow(w / h, 3) * L;
    const double drag = 16 * mu / 3 * (L + w) + 8 * mu * L;
    expect_relative(film.decay_rate(), (squeeze + drag) / (2 * rho * A * L), 0.03);
}

TEST(MemsDecks, RefusedBeamsEndTheRunWithTheirMessages) {
    struct Case {
        const char* deck;
        const char* message;
    };
    for (const Case& c :
         {Case{"zero_width.cir", "Error on line 3 : _b1: W = 0 must be between 1e-09 and 1\n"},
          Case{"triangle.cir", "error:  Not isosceles trianglar cross-section of the beam _b1.\n"
                               "You need to specify the value of the torsion constant\n"}}) {
        SCOPED_TRACE(c.deck);
        // A new folder for each case keeps one deck's err.log from satisfying the next.
        WorkFolder folder;
        folder.copy_deck(c.deck);
        const TarnsimResult run =
            tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", c.deck});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(file_text(folder.file("err.log")).find(c.message), std::string::npos)
            << file_text(folder.file("err.log"));
    }
}

} // namespace
