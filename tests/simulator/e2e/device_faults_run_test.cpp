// Device models through the built tarnsim, each on a small deck in batch mode, against the closed
// forms of what the deck sets up: the piezoresistor's resistance, the level 6 MOSFET's
// small-signal loads, MOSFET series resistances, comb fingers of unequal thickness, a comb's
// mass from formula sizes, a film gap whose electrodes stop facing each other, tilted rigid
// plates over a level-3 gap, beam gaps whose electrode ends on a rigid plate, and the refusal of
// parameters without which a device has no sensible current.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "deck_text_run.h"
#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

constexpr double eps0 = 8.854187e-12;
constexpr double pi = 3.141592653589793;

double op_value(const DeckRun& run, const std::string& name) {
    const VectorRecord* v = raw_vector(run.raw.plot("Operating Point"), name);
    EXPECT_NE(v, nullptr) << name;
    return v ? v->real_data.at(0) : 0.0;
}

void expect_relative(double actual, double expected, double tolerance) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected));
}

TEST(DeviceFaultRuns, PiezoresistorResistivityIsGivenInOhmCentimetres) {
    // The default is 7.8 ohm cm (0.078 ohm m), the resistivity the default coefficients belong
    // to; a given value is read in ohm cm. An unbent beam leaves R = rho L / (W T).
    const double rho_default = 0.078, L = 50e-6, W = 5e-6, T = 0.5e-6;
    const struct {
        const char* model;
        double rho; // ohm m
    } cases[] = {
        {".model mr pr pil=7e-10", rho_default},
        {".model mr pr pil=7e-10 resistivity=7.8", 0.078},
        {".model mr pr pil=7e-10 resistivity=0.078", 0.078e-2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        WorkFolder folder;
        const DeckRun run = run_deck_text(folder, std::string("Piezoresistor on an unbent beam\n") +
                                                      ".model mb beam young=160e9\n" + c.model +
                                                      "\n_b1 anchor tip mb l=200u w=10u t=2u\n"
                                                      "_p1 _b1 e1 0 mr l=50u w=5u t=0.5u "
                                                      "posi=(10u,2u) angle=0\n"
                                                      "v1 e1 0 1\n.op\n.end\n");
        ASSERT_EQ(run.result.status, 0) << run.log;
        expect_relative(-op_value(run, "I(v1)"), W * T / (c.rho * L), 1e-9);
    }
}

// Strain gauges on a cantilever (200 x 20 x 2 um, E = 160 GPa, nu = 0.28) under a 1 uN tip
// force. Under the beam's uniaxial stress E eps a gauge along the beam changes by
// dR/R = (1 + 2 nu + E pil) eps (longer, narrower, thinner), one across it by (E pit - 1) eps
// (wider, its length and thickness shrinking alike). eps is the strain at the gauge's centre:
// -F (L - x) z / (E Iy) at its depth z above the middle for a force up, -F (L - x) y / (E Iz) at
// its distance y from the middle line for one sideways, F / (E A) for a pull. Without a given
// direction the gauge runs along [110] of a (001) surface: pil, pit = (pi11 + pi12 +- pi44) / 2.
TEST(DeviceFaultRuns, StrainGaugesOnABentBeamFollowTheFullGaugeFormula) {
    const double E = 160e9, nu = 0.28, Lb = 200e-6, Wb = 20e-6, Tb = 2e-6, F = 1e-6;
    const double pi11 = 6.6e-11, pi12 = -1.1e-11, pi44 = 1.381e-9;
    const double along_110 = (pi11 + pi12 + pi44) / 2.0, across_110 = (pi11 + pi12 - pi44) / 2.0;
    // Along: 20 x 4 um at (10, 3) um, centre (20, 5) um; across: 8 um long, 4 um wide at (10, 2)
    // um, centre (12, 6) um. Both 0.5 um deep.
    const double T = 0.5e-6;
    struct Gauge {
        const char* card;
        double L, W, x, y;
    };
    const Gauge along = {"l=20u w=4u t=0.5u posi=(10u,3u) angle=0", 20e-6, 4e-6, 20e-6, 5e-6};
    const Gauge across = {"l=8u w=4u t=0.5u posi=(10u,2u) angle=90", 8e-6, 4e-6, 12e-6, 6e-6};
    enum Load { up, sideways, pull };
    const struct {
        const char* name;
        Load load;
        const Gauge* gauge;
        const char* model;
        double pi;
        double tolerance = 1e-9;
    } cases[] = {
        {"along, bent up", up, &along, "", along_110},
        {"across, bent up", up, &across, "", across_110},
        {"along, bent sideways", sideways, &along, "", along_110},
        {"across, bent sideways", sideways, &across, "", across_110},
        {"along, pulled", pull, &along, "", along_110},
        {"across, pulled", pull, &across, "", across_110},
        {"along, only its width along [-110] given", up, &along, " vangle=(45,135,90)", along_110},
        {"along [100]", up, &along, " pangle=(0,90,90)", pi11},
        {"given coefficients", up, &across, " pil=5e-10 pit=-2e-10", -2e-10},
        // [111] is 54.7356103 degrees from each axis: the angles typed to four decimals miss a
        // unit vector by 5e-7, and the coefficient along it, (pi11 + 2 pi12 + 2 pi44) / 3, by
        // about as much.
        {"along [111], its angles typed to four decimals", up, &along,
         " pangle=(54.7356,54.7356,54.7356)", (pi11 + 2 * pi12 + 2 * pi44) / 3, 1e-5},
    };
    const char* forces[] = {"1u phi=0 theta=0", "1u phi=90 theta=90", "1u phi=0 theta=90"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Gauge& g = *c.gauge;
        WorkFolder folder;
        const DeckRun run = run_deck_text(
            folder, std::string("Strain gauge on a cantilever\n"
                                ".model mb beam young=160e9 poisson=0.28\n.model mr pr") +
                        c.model + "\n_b1 anchor tip mb l=200u w=20u t=2u\n_p1 _b1 e1 0 mr " +
                        g.card + "\n_f1 tip " + forces[c.load] + "\nv1 e1 0 1\n.op\n.end\n");
        ASSERT_EQ(run.result.status, 0) << run.log;
        const double moment = F * (Lb - g.x);
        const double strain = c.load == up ? -moment * (Tb - T) / 2 / (E * Wb * Tb * Tb * Tb / 12)
                              : c.load == sideways
                                  ? -moment * (g.y - Wb / 2) / (E * Tb * Wb * Wb * Wb / 12)
                                  : F / (E * Wb * Tb);
        const double shape = c.gauge == &along ? 1 + 2 * nu : -1.0;
        const double R0 = 0.078 * g.L / (g.W * T);
        expect_relative(1.0 / (-op_value(run, "I(v1)") * R0) - 1.0, (shape + E * c.pi) * strain,
                        c.tolerance);
    }
}

// A resistor without a size has no resistance; angles whose cosines are not a unit vector give
// no direction to take the coefficients along, and a width not across the length no resistor.
TEST(DeviceFaultRuns, PiezoresistorsWithoutMeaningfulValuesAreRefused) {
    const struct {
        const char* model;
        const char* sizes;
        std::vector<std::string> messages;
    } cases[] = {
        {"", "l=0 w=0 t=0", {"Error on line 5 : _p1: L = 0 must be between 1e-09 and 1\n"}},
        {" pangle=(0,0,0)",
         "l=50u w=5u t=0.5u",
         {"Error: mr: \"PANGLE\" = (0,0,0) gives no direction: the squares of the cosines of "
          "its angles sum to 3, not 1\n"}},
        // [100] along the length and [110] across it lie 45 degrees apart.
        {" pangle=(0,90,90) vangle=(45,45,90)",
         "l=50u w=5u t=0.5u",
         {"Error: mr: \"PANGLE\" and \"VANGLE\" are not perpendicular: the cosine between them "
          "is 0.707107\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizes);
        WorkFolder folder;
        const DeckRun run = run_deck_text(
            folder, std::string("Piezoresistor refused\n.model mb beam\n.model mr pr") + c.model +
                        "\n_b1 anchor tip mb l=200u w=10u t=2u\n_p1 _b1 e1 0 mr " + c.sizes +
                        " posi=(10u,2u)\nv1 e1 0 1\n.op\n.end\n");
        EXPECT_EQ(run.result.status, 1);
        for (const std::string& message : c.messages)
            EXPECT_NE(run.log.find(message), std::string::npos) << run.log;
    }
}

// A switch on a spring (k = 5 N/m, 100 x 100 um, gap g = 2 um, plate mass m = 2330 kg/m^3 x
// 2 x 100 x 100 um^3, no damping) stepped from 0 to V. The spring's energy k x^2 / 2 meets the
// field's work (eps A V^2 / 2) x / (g (g - x)) at the turning point
// x / g = (1 - sqrt(1 - (32 / 27) (V / Vpi)^2)) / 2, Vpi = sqrt(8 k g^3 / (27 eps A)) = 11.57 V
// the static pull-in; beyond sqrt(27 / 32) Vpi = 10.63 V there is none and the plates close.
// A step below it swings past the static limit of g / 3 and back, one above it closes the gap.
TEST(DeviceFaultRuns, SwitchStepsSwingBackBelowTheDynamicPullInAndCloseAbove) {
    const double k = 5.0, g = 2e-6, A = 1e-8;
    const double pull_in = std::sqrt(8 * k * g * g * g / (27 * eps0 * A));
    EXPECT_NEAR(std::sqrt(27.0 / 32.0) * pull_in, 10.63, 0.005);
    for (double V : {10.4, 10.6, 10.65}) {
        SCOPED_TRACE(V);
        WorkFolder folder;
        char step[64];
        std::snprintf(step, sizeof step, "v1 e1 0 pulse(0 %g 0 1n 1n 1 2)\n", V);
        const DeckRun run =
            run_deck_text(folder, std::string("Switch stepped to a voltage\n"
                                              ".model sw msw density=2330 viscos=0\n"
                                              "_s1 anchor n k1=5 phi=90 theta=90\n"
                                              "_s2 anchor n k1=1 phi=0 theta=90\n"
                                              "_s3 anchor n k1=1 phi=0 theta=0\n"
                                              "_w1 n anchor e1 0 sw t=2u w=100u "
                                              "l=100u gap=2u\n") +
                                      step + ".tran 10n 120u 0 20n\n.end\n");
        const double ratio = V / pull_in;
        if (ratio * ratio * 32.0 / 27.0 >= 1.0) {
            EXPECT_EQ(run.result.status, 1);
            EXPECT_EQ(count_of(run.log, "pull-in occurred for _w1 at V = 10.65: the plates touched "
                                        "at time "),
                      1u)
                << run.log;
            continue;
        }
        ASSERT_EQ(run.result.status, 0) << run.log;
        const VectorRecord* y = raw_vector(run.raw.plot("Transient Analysis"), "Y(n)");
        ASSERT_NE(y, nullptr);
        const std::vector<double>& path = y->real_data;
        const auto deepest = std::min_element(path.begin(), path.end());
        const double turning = (1 - std::sqrt(1 - ratio * ratio * 32.0 / 27.0)) / 2;
        EXPECT_GT(turning, 1.0 / 3.0);
        expect_relative(-*deepest / g, turning, 1e-4);
        // Without damping the plate comes all the way back.
        EXPECT_GT(*std::max_element(deepest, path.end()), -1e-3 * g);
    }
}

// A common-source stage on a level 6 transistor in saturation: gm and gds of the power law.
const char* level6_stage = "Common-source stage on a level 6 MOSFET\n"
                           ".model n6 nmos level=6 vto=0.7 kc=5e-5 nc=1.5 kv=2 nv=0.8 "
                           "lambda0=0.02 tox=2e-8\n"
                           "vdd d1 0 5\n"
                           "vin g 0 dc 1.5 ac 1 distof1 0.1\n"
                           "rd d1 d 10k\n"
                           "cl d 0 1p\n"
                           "m1 d g 0 0 n6 w=10u l=2u\n"
                           ".op\n"
                           ".ac lin 1 1k 1k\n"
                           ".pz g 0 d 0 vol pol\n"
                           ".disto lin 1 1k 1k\n"
                           ".noise v(d) vin lin 1 1k 1k\n"
                           ".end\n";

TEST(DeviceFaultRuns, Level6SmallSignalLoadsFollowItsConductances) {
    WorkFolder folder;
    const DeckRun run = run_deck_text(folder, level6_stage);
    ASSERT_EQ(run.result.status, 0) << run.log;
    // Saturation: id = beta vgon^nc (1 + lambda0 vds), gm = id nc / vgon, gds = beta vgon^nc
    // lambda0, with beta = kc w / l and vgon = vgs - vto.
    const double beta = 5e-5 * 10e-6 / 2e-6, vgon = 1.5 - 0.7;
    const double vds = op_value(run, "V(d)");
    const double idsat = beta * std::pow(vgon, 1.5);
    const double gm = idsat * (1 + 0.02 * vds) * 1.5 / vgon, gds = idsat * 0.02;
    expect_relative((5.0 - vds) / 1e4, idsat * (1 + 0.02 * vds), 1e-6);
    // The gain at 1 kHz (the 1 pF load is far away) and the output pole, Meyer's gate-drain
    // capacitance being 0 in saturation.
    expect_relative(magnitude_near(run.raw.plot("AC Analysis"), "V(d)", 1e3), gm / (1e-4 + gds),
                    1e-6);
    const PlotRecord* pz = run.raw.plot("Pole-Zero Analysis");
    ASSERT_NE(pz, nullptr);
    const VectorRecord* pole = raw_vector(pz, "pole(1)");
    ASSERT_NE(pole, nullptr);
    expect_relative(pole->complex_data.at(0).real, -(1e-4 + gds) / 1e-12, 1e-6);
    // Level 6 has no distortion or noise model: each analysis says so once.
    for (const char* analysis : {"distortion", "noise"}) {
        const std::string note = std::string("Warning: Mos6: no ") + analysis + " model; its " +
                                 "instances are left out of the " + analysis + " analysis\n";
        const size_t first = run.log.find(note);
        EXPECT_NE(first, std::string::npos) << run.log;
        EXPECT_EQ(run.log.find(note, first + 1), std::string::npos) << run.log;
    }
}

TEST(DeviceFaultRuns, AGivenZeroSeriesResistanceMeansNone) {
    // rd = 0 and rs = 0 given beside rsh: no internal node, the square law of vgs - vto = 1.
    const struct {
        int level;
        double current;
    } levels[] = {{1, 2e-5 * 5 / 2}, {2, 2e-5 * 5 / 2}, {3, 2e-5 * 5 / 2}, {6, 2e-5 * 5}};
    for (const auto& c : levels) {
        SCOPED_TRACE(c.level);
        WorkFolder folder;
        const DeckRun run = run_deck_text(
            folder, "Transistor with rd = 0 and rs = 0 beside a sheet resistance\n"
                    ".model mm nmos level=" +
                        std::to_string(c.level) +
                        " vto=1 kp=2e-5 kc=2e-5 rsh=10 rd=0 rs=0\n"
                        "vd d 0 3\nvg g 0 2\nm1 d g 0 0 mm w=10u l=2u nrd=1 nrs=1\n.op\n.end\n");
        ASSERT_EQ(run.result.status, 0) << run.log;
        // Besides the channel only the reverse-biased drain junction: is vds / vt.
        const double leak = 1e-14 / (1.3806226e-23 / 1.6021918e-19 * 300.15) * 3.0;
        expect_relative(-op_value(run, "I(vd)"), c.current + leak, 1e-7);
        EXPECT_EQ(raw_vector(run.raw.plot("Operating Point"), "V(m1#drain)"), nullptr);
    }
}

TEST(DeviceFaultRuns, UnequalCombFingersFaceEachOtherOverTheirSharedHeight) {
    WorkFolder folder;
    const DeckRun run =
        run_deck_text(folder, "Comb drives with fingers 2 um and 2.0001 um thick\n"
                              ".model cm comb nofringe viscos=0\n"
                              "_s1 anchor n k1=2 phi=0 theta=90\n"
                              "_s2 anchor n k1=1e3 phi=90 theta=90\n"
                              "_s3 anchor n k1=1e9 phi=0 theta=0\n"
                              "_c1 anchor n e1 0 cm t=(2u,2.0001u) w=2u l=20u gap=2u "
                              "overlap=10u n=10\n"
                              "v1 e1 0 20\n"
                              "_c2 anchor anchor e2 0 cm t=(2u,2.0001u) w=2u l=20u "
                              "gap=2u overlap=10u n=10\n"
                              "v2 e2 0 0 ac 1\n"
                              ".op\n.ac lin 1 1meg 1meg\n.end\n");
    ASSERT_EQ(run.result.status, 0) << run.log;
    // Over the shared 2 um: C = n eps h ov (2 / g), the lateral force (v^2 / 2) n eps h (2 / g)
    // against the spring and the current j omega C of the unbiased pair.
    const double n = 10, h = 2e-6, ov = 10e-6, g = 2e-6;
    const double force = 20.0 * 20.0 / 2 * n * eps0 * h * 2 / g;
    expect_relative(op_value(run, "X(n)"), -force / 2.0, 1e-6);
    expect_relative(magnitude_near(run.raw.plot("AC Analysis"), "I(v2)", 1e6),
                    2 * pi * 1e6 * n * eps0 * h * ov * 2 / g, 1e-9);
}

TEST(DeviceFaultRuns, CombMassFollowsItsFormulaWidth) {
    // The base length defaults to w + n (2 w + 2 g) of the evaluated width: the moving comb
    // weighs (lb wb + l w n) t rho. Driven at 1 Hz and at 30 kHz its displacement grows by
    // 1 / (1 - m omega^2 / k), below the resonance sqrt(k / m) / 2 pi = 73 kHz.
    WorkFolder folder;
    const DeckRun run = run_deck_text(folder, "Comb whose finger width is a formula\n"
                                              ".param ww=2u\n"
                                              ".model cm comb nofringe viscos=0\n"
                                              "_s1 anchor n k1=2 phi=0 theta=90\n"
                                              "_s2 anchor n k1=1e3 phi=90 theta=90\n"
                                              "_s3 anchor n k1=1e3 phi=0 theta=0\n"
                                              "_c1 anchor n e1 0 cm t=2u w={ww} l=20u gap=2u "
                                              "overlap=10u n=10 wb=(20u,20u)\n"
                                              "v1 e1 0 dc 20 ac 1\n"
                                              ".ac lin 2 1 30k\n.end\n");
    ASSERT_EQ(run.result.status, 0) << run.log;
    const double k = 2.0, w = 2e-6, g = 2e-6, n = 10;
    const double lb = w + n * (2 * w + 2 * g);
    const double m = (lb * 20e-6 + 20e-6 * w * n) * 2e-6 * 2330;
    const PlotRecord* ac = run.raw.plot("AC Analysis");
    const double ratio = magnitude_near(ac, "X(n)", 3e4) / magnitude_near(ac, "X(n)", 1.0);
    const double omega = 2 * pi * 3e4;
    expect_relative(k * (1 - 1 / ratio) / (omega * omega), m, 1e-6);
}

TEST(DeviceFaultRuns, FilmGapWithoutOverlapCarriesNoCurrent) {
    // Two beams facing each other over their length (shift 0), then side by side (shift 300 um),
    // under 1 V at 1 MHz: C = eps t L / ge with the films' share taken off the gap, then none.
    WorkFolder folder;
    folder.write("deck.cir", "Level-2 gap whose electrodes stop facing\n"
                             ".model mb beam young=160e9 density=2330\n"
                             ".model g2 gap level=2\n"
                             ".param sh=0\n"
                             "_b1 anchor anchor mb l=200u w=10u t=2u\n"
                             "_b2 anchor anchor mb l=200u w=10u t=2u\n"
                             "_g1 _b1 _b2 e1 0 g2 gap=2u shift={sh}\n"
                             "v1 e1 0 0 sin(0 1 1meg)\n"
                             ".st list sh 0 300u\n"
                             ".tran 10n 2u\n.end\n");
    // One raw file per sweep value.
    const TarnsimResult run =
        tarnsim_run(folder, {"-b", "-r", "out.raw", "-e", "err.log", "deck.cir"});
    ASSERT_EQ(run.status, 0) << file_text(folder.file("err.log"));
    auto peak = [&](const std::string& file) {
        const RawFile raw = raw_file_read(folder.file(file));
        const VectorRecord* i = raw.plots.empty() ? nullptr : raw_vector(raw.plots[0], "I(v1)");
        EXPECT_NE(i, nullptr) << file;
        double most = 0.0;
        for (double value : i ? i->real_data : std::vector<double>{})
            most = std::max(most, std::fabs(value));
        return most;
    };
    const double ge = 2e-6 - 2 * 0.001 * 2e-6 * (1 - 1 / 4.5);
    expect_relative(peak("sh_0_out.raw"), 2 * pi * 1e6 * eps0 * 2e-6 * 200e-6 / ge, 2e-3);
    EXPECT_EQ(peak("sh_0.0003_out.raw"), 0.0);
}

TEST(DeviceFaultRuns, TiltedPlatesNearTouchdownFollowTheClosedForm) {
    // A plate on a cantilever tip, tilted about both axes by forces at two of its nodes, over
    // an anchored plate; no bias, so the 1 V AC current is j omega C exactly. C is eps times the
    // integral of 1 / (s + a xi + b eta) over the overlap, a sum of u ln u at its corners.
    const struct {
        const char* forces;
        double corner; // nearest corner gap over the mean
    } cases[] = {{"0.1817u", 0.05}, {"0.1835u", 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corner);
        const std::string far = c.forces;
        const std::string side = c.corner == 0.05 ? "0.09087u" : "0.09175u";
        WorkFolder folder;
        const DeckRun run =
            run_deck_text(folder, "Plates tilted over a level-3 gap near touchdown\n"
                                  ".model mb beam young=160e9 density=2330\n"
                                  ".model rp rplate density=2330 viscos=0\n"
                                  ".model gm gap level=3\n"
                                  "_b1 anchor tip mb l=200u w=10u t=2u\n"
                                  "_r2 tip far side rp l=(100u) w=(100u) t=2u "
                                  "pos=(-50u,0,0,50u,0,0,0,50u,0)\n"
                                  "_r1 anchor rp l=(100u) w=(100u) t=2u pos=(0,0,0)\n"
                                  "_f1 far " +
                                      far + " phi=0 theta=180\n_f2 side " + side +
                                      " phi=0 theta=180\n"
                                      "_g1 _r1 _r2 e1 0 gm gap=2u shift=(10u,10u)\n"
                                      "v1 e1 0 0 ac 1\n.op\n.ac lin 1 1meg 1meg\n.end\n");
        ASSERT_EQ(run.result.status, 0) << run.log;
        const double g = 2e-6, L = 100e-6, shift = 10e-6;
        const double z = op_value(run, "Z(_r2)"), rx = op_value(run, "PX(_r2)");
        const double ry = op_value(run, "PY(_r2)");
        // The overlap of [0, L] with plate 2's [m, m + L] along each axis, its half widths and
        // its centre against plate 2's centre.
        const double mx = shift + op_value(run, "X(_r2)"), my = shift + op_value(run, "Y(_r2)");
        const double hx = (L - mx) / 2, hy = (L - my) / 2;
        const double cx = (mx + L) / 2 - (mx + L / 2), cy = (my + L) / 2 - (my + L / 2);
        const long double s = g + z + rx * cy - ry * cx, a = -ry * hx, b = rx * hy;
        EXPECT_NEAR(static_cast<double>((s - std::fabs(a) - std::fabs(b)) / s), c.corner,
                    0.1 * c.corner);
        auto G = [](long double u) { return u * std::log(u); };
        const long double integral =
            (G(s + a + b) - G(s - a + b) - G(s + a - b) + G(s - a - b)) / (a * b);
        const double C = eps0 * hx * hy * static_cast<double>(integral);
        expect_relative(magnitude_near(run.raw.plot("AC Analysis"), "I(v1)", 1e6), 2 * pi * 1e6 * C,
                        1e-9);
    }
}

TEST(DeviceFaultRuns, BeamGapLoadsReachAnElectrodeWhoseTipCarriesAPlate) {
    // A 120 um cantilever with a free plate on its tip beside a 100 um one, 17 um apart across
    // their 3 um widths, 5 V between them. The plate adds no stiffness, so each tip moves as
    // without it. Parallel plates over the facing 2 um thickness pull with q = eps V^2 t / 2g^2
    // per length: the shorter beam bends by q L^4 / 8EI, the longer, loaded over its first
    // a = 100 um, by q a^3 (4L - a) / 24EI; level 4 pulls each tip along the axis by
    // v^2 c1 t / 4, which stretches a beam by that force times L / EA.
    const double E = 160e9, w = 3e-6, t = 2e-6, g = 17e-6, V = 5.0, L1 = 120e-6, a = 100e-6;
    const double EI = E * t * w * w * w / 12, q = eps0 * V * V * t / (2 * g * g);
    const double f4 = V * V / 4 * 2e-4 * t;
    const struct {
        const char* model;
        const char* vector;
        double tip1;
        double tip2;
        double tolerance;
    } cases[] = {
        {"level=1", "Y", -q * a * a * a * (4 * L1 - a) / (24 * EI), q * std::pow(a, 4) / (8 * EI),
         1e-6},
        // The large-deflection form adds its own terms to the parallel plates.
        {"level=2", "Y", -q * a * a * a * (4 * L1 - a) / (24 * EI), q * std::pow(a, 4) / (8 * EI),
         5e-3},
        {"level=4 ply=(0,1e-9,2e-4)", "X", -f4 * L1 / (E * w * t), f4 * a / (E * w * t), 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        double tips[2][2] = {};
        for (int plate = 0; plate < 2; ++plate) {
            WorkFolder folder;
            const DeckRun run = run_deck_text(
                folder, std::string("Beam gap with a plate on one electrode's tip\n"
                                    ".model mb beam young=160e9 density=2330\n"
                                    ".model rp rplate density=2330 viscos=0\n"
                                    ".model gm gap ") +
                            c.model +
                            "\n_b1 anchor tip1 mb l=120u w=3u t=2u\n"
                            "_b2 anchor tip2 mb l=100u w=3u t=2u\n" +
                            (plate ? "_r1 tip1 rp l=(60u) w=(60u) t=10u pos=(-30u,0,0)\n" : "") +
                            "_g1 _b1 _b2 e1 0 gm gap=-17u shift=0 ovsurface=xz\n"
                            "v1 e1 0 5\n.op\n.end\n");
            ASSERT_EQ(run.result.status, 0) << run.log;
            tips[plate][0] = op_value(run, std::string(c.vector) + "(tip1)");
            tips[plate][1] = op_value(run, std::string(c.vector) + "(tip2)");
        }
        expect_relative(tips[0][0], c.tip1, c.tolerance);
        expect_relative(tips[0][1], c.tip2, c.tolerance);
        expect_relative(tips[1][0], tips[0][0], 1e-9);
        expect_relative(tips[1][1], tips[0][1], 1e-9);
    }
}

// How a refused value reaches the error log.
enum class Told {
    refused,   // a Fatal error, and the same text on the analysis's failure line
    on_card,   // an error on the element card (or the one that uses the model)
    unsettled, // the cause of the operating point's iteration limit
    mems,      // a MEMS device's Error line, and a value out of range on the failure line
    mems_own,  // the same with the device's line as it writes it, whole
};

// A cantilever 2 um beside a wide beam that holds still, for the gap rows; then the gap card.
std::string beam_gap(const char* model, const char* gap_card) {
    return std::string(gap_card) + "\n" + model +
           "\n.model mb beam young=160e9 density=2330\n"
           "_b1 anchor anchor mb l=200u w=20u t=40u\n_b2 n1 n2 mb l=200u w=20u t=40u\n"
           "_b3 anchor n1 mb l=100u w=2u t=2u eulerangle=(0,0,90)\n"
           "_b4 anchor n2 mb l=100u w=2u t=2u eulerangle=(0,0,90)\nv2 e1 0 5";
}

TEST(DeviceFaultRuns, ParametersWithoutASensibleCurrentAreRefused) {
    const char* const inverter_at_a_rail =
        "vdd d 0 5\nmn o 0 0 0 bn w=10u l=2u\nmp o 0 d d bp w=20u l=2u\n"
        ".model bn nmos level=4 vfb=-0.8 phi=0.7 k1=0.5 muz=600 mus=600 tox=0.02 vdd=5 n0=1.5\n"
        ".model bp pmos level=4 vfb=-0.2 phi=0.7 k1=0.5 muz=250 mus=250 tox=0.02 vdd=5 n0=1.5";
    const struct {
        std::string cards;
        const char* message;
        Told told = Told::refused;
    } cases[] = {
        {"d1 a 0 dm area=0\n.model dm d", "d1: area = 0 must be positive", Told::on_card},
        {"d1 a 0 dm\n.model dm d n=0", "dm: n = 0 must be positive", Told::on_card},
        {"d1 a 0 dm\n.model dm d is=-1e-14", "dm: is = -1e-14 must be positive", Told::on_card},
        {"d1 a 0 dm\n.model dm d is=0", "dm: is = 0 must be positive", Told::on_card},
        {"d1 a 0 dm\n.model dm d rs=-10", "dm: rs = -10 must be zero or positive", Told::on_card},
        {"d1 a 0 dm\n.model dm d cjo=-1p", "dm: cjo = -1e-12 must be zero or positive", Told::on_card},
        {"d1 a 0 dm\n.model dm d is=nan", "dm: is = nan is not a number", Told::on_card},
        {"q1 a a 0 qm\n.model qm npn bf=0", "qm: bf = 0 must be positive", Told::on_card},
        {"q1 a a 0 qm\n.model qm npn is=-1e-16", "qm: is = -1e-16 must be positive", Told::on_card},
        {"q1 a a 0 qm\n.model qm npn nf=0", "qm: nf = 0 must be positive", Told::on_card},
        {"q1 a a 0 qm area=-1\n.model qm npn", "q1: area = -1 must be positive", Told::on_card},
        {"j1 a a 0 jm\n.model jm njf beta=-1m", "jm: beta = -0.001 must be zero or positive", Told::on_card},
        {"z1 a a 0 zm\n.model zm nmf alpha=0", "zm: alpha = 0 must be positive", Told::on_card},
        {"z1 a a 0 zm\n.model zm nmf beta=-1m", "zm: beta = -0.001 must be zero or positive", Told::on_card},
        {"m1 a a 0 0 mm w=10u l=2u\n.model mm nmos level=2 tox=-1e-7",
         "mm: tox = -1e-07 must be zero or positive", Told::on_card},
        {"m1 a a 0 0 bm w=10u l=2u\n.model bm nmos level=4 vfb=-0.8 phi=0.7 muz=600 vdd=5",
         "bm: tox = 0 must be positive"},
        {"m1 a a 0 0 bm w=10u l=2u\n.model bm nmos level=4 vfb=-0.8 phi=0.7 muz=600 tox=0.02",
         "bm: vdd = 0 must be positive"},
        // The n-channel frame has no negative drain bias.
        {"m1 a a 0 0 bm w=10u l=2u\n"
         ".model bm nmos level=4 vfb=-0.8 phi=0.7 muz=600 tox=0.02 vdd=-5",
         "bm: vdd = -5 must be positive"},
        {"m1 a a 0 0 bm w=10u l=2u\n.model bm nmos level=5 vdd=-5",
         "bm: vdd = -5 must be positive"},
        {"m1 a a 0 0 bm w=10u l=2u\n.model bm nmos level=5 vgg=0", "bm: vgg = 0 must be positive"},
        {"m1 a a 0 0 bm w=10u l=2u\n.model bm pmos level=5 tox=0", "bm: tox = 0 must be positive", Told::on_card},
        {"m1 a a 0 0 mm w=-10u l=2u\n.model mm nmos level=1", "m1: w = -1e-05 must be positive", Told::on_card},
        {"m1 a a 0 0 mm w=10u l=1u\n.model mm nmos level=1 ld=0.5u",
         "m1: effective channel length less than zero"},
        {"m1 a a 0 0 mm w=10u l=1u\n.model mm nmos level=2 ld=0.5u",
         "m1: effective channel length less than zero"},
        {"m1 a a 0 0 mm w=10u l=1u\n.model mm nmos level=6 ld=0.6u",
         "m1: effective channel length less than zero"},
        // Gains and capacitances below zero turn currents and charges around (a drain 1 kOhm
        // from 1 V sat at 1.0125 V on a negative kp).
        {"m1 a a 0 0 mm w=10u l=2u\n.model mm nmos level=1 kp=-2e-5",
         "mm: kp = -2e-05 must be zero or positive", Told::on_card},
        {"m1 a a 0 0 mm w=10u l=2u\n.model mm nmos level=3 kp=-2e-5",
         "mm: kp = -2e-05 must be zero or positive", Told::on_card},
        {"m1 a a 0 0 mm w=10u l=2u\n.model mm nmos level=2 uo=-600",
         "mm: uo = -600 must be zero or positive", Told::on_card},
        {"m1 a a 0 0 mm w=10u l=2u\n.model mm nmos level=6 tox=2e-8 kc=-2e-5",
         "mm: kc = -2e-05 must be zero or positive", Told::on_card},
        {"m1 a a 0 0 mm w=10u l=2u\n.model mm nmos level=1 cgso=-1n",
         "mm: cgso = -1e-09 must be zero or positive", Told::on_card},
        {"q1 a a 0 qm\n.model qm npn tf=-1n", "qm: tf = -1e-09 must be zero or positive", Told::on_card},
        {"q1 a a 0 qm\n.model qm npn cje=-1p", "qm: cje = -1e-12 must be zero or positive", Told::on_card},
        {"q1 a a 0 qm\n.model qm npn vaf=-50", "qm: vaf = -50 must be zero or positive", Told::on_card},
        {"j1 a a 0 jm\n.model jm njf cgs=-1p", "jm: cgs = -1e-12 must be zero or positive", Told::on_card},
        // The depletion charge divides by the junction potential, a transient's even without a
        // capacitance.
        {"d1 a 0 dm\n.model dm d vj=0 cjo=1p", "dm: vj = 0 must be positive", Told::on_card},
        {"d1 a 0 dm\n.model dm d vj=-0.5", "dm: vj = -0.5 must be positive", Told::on_card},
        {"t1 a 0 b 0 z0=50 td=0\nr2 b 0 50", "t1: td = 0 must be positive", Told::on_card},
        {"t1 a 0 b 0 z0=50 td=-1n\nr2 b 0 50", "t1: td = -1e-09 must be positive", Told::on_card},
        {"t1 a 0 b 0 z0=50 f=-1g\nr2 b 0 50", "t1: f = -1e+09 must be positive", Told::on_card},
        {"k1 l1 l2 1.5\nr1 a b 1k\nl1 b 0 1m\nl2 c 0 1m\nr2 c 0 1k",
         "k1: k = 1.5 must be between -1 and 1", Told::on_card},
        {"k1 l1 l2 k=-1.01\nr1 a b 1k\nl1 b 0 1m\nl2 c 0 1m\nr2 c 0 1k",
         "k1: k = -1.01 must be between -1 and 1", Told::on_card},
        // A coupling without its coefficient, or with it in the place of the second inductor,
        // once ran as no coupling at all.
        {"k1 l1 l2\nr1 a b 1k\nl1 b 0 1m\nl2 c 0 1m\nr2 c 0 1k",
         "k1: the coupling coefficient k is not given"},
        {"k1 l1 0.5\nr1 a b 1k\nl1 b 0 1m\nl2 c 0 1m\nr2 c 0 1k",
         "k1: missing inductor name for inductor2 (0.5 is a number)", Told::on_card},
        // The coupling and the inductance take numbers only; a formula's text was read as a
        // number of about 0.
        {"k1 l1 l2 {0.5}\nr1 a b 1k\nl1 b 0 1m\nl2 c 0 1m\nr2 c 0 1k",
         "k1: k = {0.5} must be a number", Told::on_card},
        {"l1 a b {1m}\nr1 b 0 1k", "l1: inductance = {1m} must be a number", Told::on_card},
        // A value that is no number, where the reader once took it for a model or a keyword.
        {"r1 a 0 nan", "r1: resistance = nan is not a number", Told::on_card},
        {"c1 a 0 -inf", "c1: capacitance = -inf is not a number", Told::on_card},
        {"m1 a a 0 0 mm w=nan l=2u\n.model mm nmos level=1", "m1: w = nan is not a number",
         Told::on_card},
        {"_b1 anchor n1 mb l=100u w=2u t=nan\n.model mb beam", "_b1: T = nan is not a number",
         Told::on_card},
        // The MEMS devices: a permittivity beyond any material (1e308 moved a cantilever by
        // 1.4e300 m), fingers that do not overlap, a switch plate of negative mass, films
        // thicker than their gap, a beam of no stiffness, a direction off a unit vector.
        {beam_gap(".model g1m gap relperm=1e308", "_g1 _b1 _b2 e1 0 g1m gap=2u shift=0"),
         "g1m: RELPERM = 1e+308 must be between 1 and 1e+06", Told::on_card},
        {beam_gap(".model g2m gap level=2", "_g1 _b1 _b2 e1 0 g2m gap=2u shift=0 "
                                             "filmt=(1.5u,1.5u)"),
         "_g1: the films \"FILMT\" (1.5e-06 + 1.5e-06 m) are thicker than the gap (2e-06 m)",
         Told::mems},
        {".model cm comb viscos=0\n_s1 anchor n k1=2\n"
         "_c1 anchor n e1 0 cm t=2u w=2u l=20u gap=2u overlap=-1u n=10",
         "_c1: OVERLAP = -1e-06 must be zero or positive", Told::on_card},
        {".model cm comb viscos=0\n_s1 anchor n k1=2\n"
         "_c1 anchor n e1 0 cm t=2u w=2u l=20u gap=2u overlap=20u n=10",
         "_c1: \"OVERLAP\" must be less than the finger length \"L\"", Told::mems},
        {".model sw msw density=2330 viscos=0\n_s1 anchor n k1=5 phi=90 theta=90\n"
         "_w1 n anchor a 0 sw t=-2u w=100u l=100u gap=2u",
         "_w1: T = (-2e-06): element 1 must be between 1e-09 and 1", Told::on_card},
        {".model sw msw density=-2330 viscos=0\n_s1 anchor n k1=5 phi=90 theta=90\n"
         "_w1 n anchor a 0 sw t=2u w=100u l=100u gap=2u",
         "sw: DENSITY = -2330 must be positive", Told::on_card},
        // A level-4 gap without its capacitance function.
        {beam_gap(".model g4m gap level=4", "_g1 _b1 _b2 e1 0 g4m gap=2u shift=0"),
         "error: valid function type not defined in \"g4m\"", Told::mems_own},
        {".model mb beam young=0\n_b1 anchor n1 mb l=100u w=2u t=2u",
         "mb: YOUNG = 0 must be between 1000 and 1e+13", Told::on_card},
        // Angles typed to two decimals miss [111] by more than typing to four would.
        {".model mb beam\n.model mr pr pangle=(54.74,54.74,54.74)\n"
         "_b1 anchor tip mb l=200u w=10u t=2u\n_p1 _b1 a 0 mr l=50u w=5u t=0.5u posi=(10u,2u)",
         "mr: \"PANGLE\" = (54.74,54.74,54.74) gives no direction: the squares of the cosines "
         "of its angles sum to 0.9997833076, not 1",
         Told::mems},
        // The on transistor of an inverter carries only the other's leakage, below the limit of
        // the weak-inversion term, which its channel then steps across. Its current rises from 0
        // to that limit within far less than the last digit of the output's 5 V: at the default
        // tolerances the pseudo-transient continuation settles there and plain Newton accepts
        // it; tolerances that ask for the leakage leave every way unconverged.
        {std::string(inverter_at_a_rail) + "\n.options reltol=1e-6 abstol=1e-15 vntol=1e-12",
         "mp: with n0 = 1.5 (model bp) the subthreshold term adds up to 1.29932e-06 A in strong "
         "inversion as soon as vds leaves 0, and the transistor cannot carry less there; n0 >= "
         "200 leaves the term out",
         Told::unsettled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        WorkFolder folder;
        const DeckRun run = run_deck_text(folder, std::string("Refused parameter\nv1 a 0 1\n") +
                                                      c.cards + "\n.op\n.end\n");
        EXPECT_EQ(run.result.status, 1);
        // The internal fault's text never stands for a refusal.
        EXPECT_EQ(run.log.find("Impossible error - can't occur"), std::string::npos) << run.log;
        const std::string message = std::string(c.message) + "\n";
        switch (c.told) {
        case Told::refused:
            // The device's line and the analysis's own failure line both say what is wrong.
            EXPECT_NE(run.log.find("Fatal error: " + message), std::string::npos) << run.log;
            EXPECT_NE(run.log.find("doAnalyses: " + message), std::string::npos) << run.log;
            break;
        case Told::on_card:
            EXPECT_NE(run.log.find("Error on line "), std::string::npos) << run.log;
            EXPECT_NE(run.log.find(" : " + message), std::string::npos) << run.log;
            break;
        case Told::mems:
        case Told::mems_own:
            EXPECT_NE(run.log.find((c.told == Told::mems ? "Error: " : "") + message),
                      std::string::npos)
                << run.log;
            EXPECT_NE(run.log.find("doAnalyses: parameter value out of range or the wrong type\n"),
                      std::string::npos)
                << run.log;
            break;
        case Told::unsettled:
            EXPECT_NE(
                run.log.find("doAnalyses: Too many iterations without convergence; " + message),
                std::string::npos)
                << run.log;
            break;
        }
    }
}

// Values of either sign that a circuit can hold still run, and to their closed forms: signed
// sources and gains, negative R, C and L (an active network's equivalents), a negative coupling
// and the perfect one, and the ends of the ranges refused above (no gain, a short delay).
TEST(DeviceFaultRuns, PhysicalValuesOfEitherSignStillRun) {
    // 1 kOhm against 1 nF or 1 mH: |omega R C| = |omega L / R| = 1 at 159.155 kHz.
    const std::string corner = ".ac lin 1 159.1549431k 159.1549431k";
    const struct {
        const char* name;
        std::string deck;
        const char* vector;
        double real, imag;
    } cases[] = {
        // -2 V over 1k and -3k: -2 (-3k) / (1k - 3k).
        {"negative source and resistor", "v1 a 0 -2\nr1 a b 1k\nr2 b 0 -3k\n.op", "V(b)", -3.0,
         0.0},
        // The current flows from the first node through the source into b.
        {"negative current source", "i1 0 b -1m\nr1 b 0 1k\n.op", "V(b)", -1.0, 0.0},
        {"negative voltage gain", "v1 a 0 2\ne1 b 0 a 0 -3\nr2 b 0 1k\n.op", "V(b)", -6.0, 0.0},
        {"negative transconductance", "v1 a 0 2\ng1 0 b a 0 -2m\nr2 b 0 1k\n.op", "V(b)", -4.0,
         0.0},
        // I(v1) = -2 mA, the current into its first node from outside.
        {"negative current gain", "v1 a 0 2\nr1 a 0 1k\nf1 0 b v1 -2\nr2 b 0 1k\n.op", "V(b)",
         4.0, 0.0},
        {"negative transresistance", "v1 a 0 2\nr1 a 0 1k\nh1 b 0 v1 -500\nr2 b 0 1k\n.op",
         "V(b)", 1.0, 0.0},
        // 1 / (1 + j omega R C) with C < 0: 1 / (1 - j).
        {"negative capacitor", "v1 a 0 dc 0 ac 1\nr1 a b 1k\nc1 b 0 -1n\n" + corner, "V(b)", 0.5,
         0.5},
        // j omega L / (R + j omega L) with L < 0: -j / (1 - j).
        {"negative inductor", "v1 a 0 dc 0 ac 1\nr1 a b 1k\nl1 b 0 -1m\n" + corner, "V(b)", 0.5,
         -0.5},
        // An open secondary follows the primary by k: k j / (1 + j).
        {"negative coupling",
         "v1 a 0 dc 0 ac 1\nr1 a b 1k\nl1 b 0 1m\nl2 c 0 1m\nr2 c 0 1e12\nk1 l1 l2 -0.5\n" +
             corner,
         "V(c)", -0.25, -0.25},
        // k = 1 with equal inductors is a unity transformer: v(c) = v(b) = j / (1 + 2 j).
        {"perfect coupling",
         "v1 a 0 dc 0 ac 1\nr1 a b 1k\nl1 b 0 1m\nl2 c 0 1m\nr2 c 0 1k\nk1 l1 l2 1\n" +
             corner,
         "V(c)", 0.4, 0.2},
        // No gain, no channel current: the drain stays at its supply, less what the reverse
        // biased junction and the minimum conductance beside it (1e-12 S) let through 1 kOhm.
        {"no gain", "vd a 0 1\nrd a d 1k\nm1 d d 0 0 mm w=10u l=2u\n"
                    ".model mm nmos level=1 kp=0\n.op",
         "V(d)", 1.0, 0.0},
        // A lossless line passes a DC voltage whole.
        {"short delay", "v1 a 0 1\nt1 a 0 b 0 z0=50 td=1p\nr2 b 0 50\n.op", "V(b)", 1.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkFolder folder;
        const DeckRun run = run_deck_text(folder, "Physical value\n" + c.deck + "\n.end\n");
        ASSERT_EQ(run.result.status, 0) << run.log;
        if (c.deck.find(".op") != std::string::npos) {
            EXPECT_NEAR(op_value(run, c.vector), c.real, 2e-9);
            continue;
        }
        const VectorRecord* v = raw_vector(run.raw.plot("AC Analysis"), c.vector);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(v->complex_data.size(), 1u);
        EXPECT_NEAR(v->complex_data[0].real, c.real, 1e-6);
        EXPECT_NEAR(v->complex_data[0].imag, c.imag, 1e-6);
    }
}

// An integer parameter holds what an int holds: a number beyond it is refused on its card,
// where it once ran pinned to the end of the range. Within it, the parameter's own bounds
// decide, and say the number whole.
TEST(DeviceFaultRuns, IntegerParametersBeyondTheIntRangeAreRefused) {
    const std::string beams = ".model mb beam young=160e9 density=2330\n"
                              "_b1 anchor anchor mb l=200u w=20u t=40u\n"
                              "_b2 n1 n2 mb l=200u w=20u t=40u\n"
                              "_b3 anchor n1 mb l=100u w=2u t=2u eulerangle=(0,0,90)\n"
                              "_b4 anchor n2 mb l=100u w=2u t=2u eulerangle=(0,0,90)\n";
    const std::string gap = beams + "_g1 _b1 _b2 e1 0 g2 gap=2u shift=0\nv1 e1 0 5\n";
    const struct {
        std::string deck;
        const char* message; // null: accepted
    } cases[] = {
        {".model mp pe\n_d1 _lx e1 0 mp layer=1e30\n",
         "Error on line 3 : _d1: LAYER = 1e30 is outside the integer range"},
        {".model rp rplate density=2330\n_b1 anchor tip mb l=200u w=10u t=2u\n"
         ".model mb beam young=160e9\n_r1 tip rp l=(100u) w=(100u) t=2u ehn=(1, -3e9)\n",
         "Error on line 5 : _r1: EHN = -3e9 is outside the integer range"},
        {".model g2 gap level=2 relperm=(1,1,1) cpmaxiter=3000000000\n" + gap,
         "Error on line 8 : g2: CPMAXITER = 3000000000 is outside the integer range"},
        {".model g2 gap level=2 relperm=(1,1,1) cpmaxiter=2147483647\n" + gap,
         "Error on line 8 : g2: CPMAXITER = 2147483647 must be between 1 and 1e+06"},
        {".model g2 gap level=2 relperm=(1,1,1) cpmaxiter=1000000\n" + gap, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck);
        WorkFolder folder;
        const DeckRun run = run_deck_text(folder, "Integer parameter\n" + c.deck + ".op\n.end\n");
        if (!c.message) {
            EXPECT_EQ(run.result.status, 0) << run.log;
            EXPECT_EQ(run.log.find("integer range"), std::string::npos) << run.log;
            continue;
        }
        EXPECT_EQ(run.result.status, 1);
        EXPECT_NE(run.log.find(std::string(c.message) + "\n"), std::string::npos) << run.log;
    }
}

// The BSIM models' equations see a p-channel transistor in the n-channel frame, its voltages
// turned around: the p-channel card's vdd = -5 (or 5) is that frame's 5, and the mirrored
// p-channel circuit carries the n-channel one's current, turned around.
TEST(DeviceFaultRuns, BsimPChannelTakesItsSuppliesOfEitherSign) {
    const struct {
        const char* level;
        const char* parameters; // with the supplies as %s
    } models[] = {
        {"4", "vfb=-0.2 phi=0.7 k1=0.5 muz=250 mus=300 x3ms=10 u1=0.1 x3u1=0.02 eta=0.02 "
              "x3e=0.004 tox=0.02 n0=250 vdd=%s"},
        // mu30 and mu40 make the current depend on vdd; vgg = vdd puts the gate clamp at 2 vdd.
        {"5", "mu30=20 mu40=2 vdd=%s vgg=%s"},
    };
    for (const auto& model : models) {
        SCOPED_TRACE(model.level);
        auto drain_current = [&](const char* type, double sign, const char* supply) {
            WorkFolder folder;
            char parameters[256];
            std::snprintf(parameters, sizeof parameters, model.parameters, supply, supply);
            char deck[512];
            std::snprintf(deck, sizeof deck,
                          "BSIM transistor, drain bias inside the mobility interpolation\n"
                          ".model bx %s level=%s %s\n"
                          "vd d 0 %g\nvg g 0 %g\nm1 d g 0 0 bx w=20u l=2u\n.op\n.end\n",
                          type, model.level, parameters, 2.0 * sign, 3.0 * sign);
            const DeckRun run = run_deck_text(folder, deck);
            EXPECT_EQ(run.result.status, 0) << run.log;
            return run.result.status == 0 ? op_value(run, "I(vd)") : 0.0;
        };
        const double n_channel = drain_current("nmos", 1.0, "5");
        ASSERT_GT(-n_channel, 1e-4);
        for (const char* supply : {"-5", "5"}) {
            SCOPED_TRACE(supply);
            expect_relative(drain_current("pmos", -1.0, supply), -n_channel, 1e-12);
        }
        // The supply enters the current: another one gives another current.
        EXPECT_GT(std::fabs(drain_current("pmos", -1.0, "-3") + n_channel), 1e-3 * -n_channel);
    }
}

} // namespace
