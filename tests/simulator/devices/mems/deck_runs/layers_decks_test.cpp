// Laminated beams, piezoelectric patches, piezoresistors and the pressure and acceleration
// sources through the built tarnsim: static results against the composite-beam closed forms,
// and refused decks naming their faults.
#include <gtest/gtest.h>

#include <cmath>

#include "deck_run_support.h"

namespace {

constexpr double L = 200e-6;

// The decks' unsymmetric stack: 2 um of silicon under 0.5 um of a stiffer film, 10 um wide.
struct Bilayer {
    double t[2] = {2e-6, 0.5e-6};
    double E[2] = {160e9, 300e9};
    double rho[2] = {2330.0, 3100.0};
    double w = 10e-6;

    double centre(int i) const { return i == 0 ? t[0] / 2 : t[0] + t[1] / 2; }
    double neutral_axis() const {
        return (E[0] * t[0] * centre(0) + E[1] * t[1] * centre(1)) / (E[0] * t[0] + E[1] * t[1]);
    }
    double EI() const {
        double sum = 0.0;
        for (int i = 0; i < 2; i++) {
            const double d = centre(i) - neutral_axis();
            sum += E[i] * w * (t[i] * t[i] * t[i] / 12 + t[i] * d * d);
        }
        return sum;
    }
    double mass_per_length() const { return (rho[0] * t[0] + rho[1] * t[1]) * w; }
};

TEST(LayerDecks, PatchPressureAndPiezoresistorMatchTheClosedForms) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "layers.cir");
    const Bilayer s;
    // 10 V on the film: its force d31 E w V acts at the film's centre, off the neutral axis.
    const double a = 2.1e-10 * s.E[1] * s.w;
    const double moment = a * 10.0 * (s.centre(1) - s.neutral_axis());
    expect_relative(op_value(raw, "Z(tip1)"), moment * L * L / (2 * s.EI()), 1e-6);
    // 1 kPa on the top face: a line load of p w downwards.
    expect_relative(op_value(raw, "Z(tip2)"), -1e3 * s.w * L * L * L * L / (8 * s.EI()), 1e-6);
    // The resistor's relative change (1 + 2 nu + E pil) eps at its centre 35 um from the root,
    // nu the beam's default 0.3.
    const double E = 160e9, I = 10e-6 * 8e-18 / 12, xc = 35e-6;
    const double strain = -1e-6 * (L - xc) * (2e-6 - 0.5e-6) / 2 / (E * I);
    const double R = 0.078 * 50e-6 / (5e-6 * 0.5e-6) * (1 + (1 + 2 * 0.3 + E * 7e-10) * strain);
    expect_relative(-op_value(raw, "I(v3)"), 1.0 / R, 1e-6);
}

TEST(LayerDecks, AccelerationLoadsEveryCantilever) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "layers_accel.cir");
    const Bilayer s;
    const double a = 100 * 9.80665, L4 = L * L * L * L;
    expect_relative(op_value(raw, "Z(tip1)"), -s.mass_per_length() * a * L4 / (8 * s.EI()), 1e-6);
    const double EI = 160e9 * 10e-6 * 8e-18 / 12;
    expect_relative(op_value(raw, "Z(tip2)"), -2330 * 10e-6 * 2e-6 * a * L4 / (8 * EI), 1e-6);
}

// Layer thicknesses and moduli written as formulas, one pressure on two beams' opposite faces.
TEST(LayerDecks, FormulasInLayerVectorsAndTwoLoadedBeams) {
    WorkFolder folder;
    const RawFile raw = run_deck(folder, "layers_formulas.cir");
    const Bilayer s;
    const double tip = 2e3 * s.w * L * L * L * L / (8 * s.EI());
    expect_relative(op_value(raw, "Z(tip1)"), -tip, 1e-6);
    expect_relative(op_value(raw, "Z(tip2)"), tip, 1e-6);
}

TEST(LayerDecks, RefusedDecksNameTheirFaults) {
    struct Case {
        const char* deck;
        const char* message;
    };
    const Case cases[] = {
        {"layers_refused.cir", "Error: _l1: the size of \"W\" vector must be equal to that of "
                               "the vectors of the other shape parameters"},
        {"layers_missing.cir", "error: _l9 does not exist or is not LBEAM element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deck);
        WorkFolder folder;
        folder.copy_deck(c.deck);
        const TarnsimResult run =
            tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", c.deck});
        EXPECT_EQ(run.status, 1);
        const std::string log = file_text(folder.file("err.log"));
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
}

} // namespace
