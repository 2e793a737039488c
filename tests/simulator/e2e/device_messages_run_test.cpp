// What a batch run tells the user when a deck or a device goes wrong: deck warnings with their
// cards and their count, one line for a device that stops an analysis with the same cause on the
// analysis's failure line, a sweep ended at a device's stop with the points before it, a model
// failing inside an analysis failing the run, and operating-point listings that ask each device
// only what it has.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

const std::vector<std::string> design_program_run = {"-u", "-b",      "-r",      "out.raw",
                                                     "-e", "err.log", "deck.cir"};

struct Logged {
    TarnsimResult result;
    std::string log;
};

Logged run_logged(const WorkFolder& folder, const std::string& deck,
                  const std::vector<std::string>& arguments = design_program_run) {
    folder.write("deck.cir", deck);
    Logged run{tarnsim_run(folder, arguments), {}};
    run.log = file_text(folder.file("err.log"));
    return run;
}

TEST(DeviceMessageRuns, DeckWarningsComeWithTheirCardAndTheirCount) {
    WorkFolder folder;
    const Logged run = run_logged(folder, "Diodes on a missing model and a mistyped parameter\n"
                                          "v1 a 0 1\n"
                                          "d1 a 0 dnone\n"
                                          ".model dx d is=1e-14 foo=3\n"
                                          "d2 a 0 dx\n"
                                          ".op\n.end\n");
    // Both still run, on the default model and without the parameter.
    EXPECT_EQ(run.result.status, 0) << run.log;
    EXPECT_NE(run.log.find("Warning on line 3 :  unable to find definition of model dnone - "
                           "default assumed \n\tcard: d1 a 0 dnone\n"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("Warning on line 5 : unrecognized parameter (foo) - ignored\n"
                           "\tcard: d2 a 0 dx\n"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.result.out.find("Warning: 2 warnings were given while the deck was read; each "
                                  "is on the error stream with its card.\n"),
              std::string::npos)
        << run.result.out;
}

TEST(DeviceMessageRuns, AStoppingDeviceIsNamedOnceAndOnTheFailureLine) {
    const struct {
        const char* name;
        const char* deck;
        const char* line;    // the device's one line
        const char* failure; // the analysis's failure line
    } cases[] = {
        {"switch stepped beyond pull-in",
         "Switch on a spring stepped beyond pull-in\n"
         ".model sw msw density=2330 viscos=0\n"
         "_s1 anchor n k1=5 phi=90 theta=90\n_s2 anchor n k1=1 phi=0 theta=90\n"
         "_s3 anchor n k1=1 phi=0 theta=0\n"
         "_w1 n anchor e1 0 sw t=2u w=100u l=100u gap=2u\n"
         "v1 e1 0 pulse(0 12 0 1u 1u 1 2)\n.tran 1u 200u\n.end\n",
         "pull-in occurred for _w1 at V = 12: the plates touched at time ",
         "doAnalyses: TRAN:  Timestep too small; pull-in occurred for _w1 at V = 12; time = "},
        {"plates pulled into contact",
         "A plate on a cantilever pulled onto a fixed plate\n"
         ".model mb beam young=160e9 density=2330\n.model rp rplate density=2330\n"
         ".model gm gap level=3\n_b1 anchor tip mb l=200u w=10u t=2u\n"
         "_r1 tip rp l=(100u) w=(100u) t=2u pos=(-50u,0,0)\n"
         "_r2 anchor rp l=(100u) w=(100u) t=2u pos=(0,0,0)\n"
         "_g1 _r2 _r1 e1 0 gm gap=2u shift=(0,0)\nv1 e1 0 50\n.op\n.end\n",
         "error: _g1: failed to calculate electrostatic force: the electrodes touch at V = 50 "
         "(pull-in or contact)\n",
         "doAnalyses: _g1: the electrodes touch at V = 50 (pull-in or contact)\n"},
        // With the films' damping given, 5 uN at the free edge presses the plate's mean onto
        // the surface 1 um below.
        {"elastic plate pushed onto its surface",
         "An elastic plate clamped along one edge\n"
         ".model ep eplate young=160e9 poisson=0 density=2330\n"
         "_e1 anchor anchor e3 e4 ep l=200u w=20u t=2u airgap=(1u,1u) "
         "rf=(1e-7,1e-7,1e-7,1e-12,1e-12,1e-12)\n"
         "_f3 e3 pwl(0 0 100u -5u) phi=0 theta=0\n_f4 e4 pwl(0 0 100u -5u) phi=0 theta=0\n"
         ".tran 1u 1m\n.end\n",
         "error: _e1 touches -Z surface\n",
         "doAnalyses: TRAN:  Timestep too small; _e1 touches -Z surface; time = "},
        {"elastic plate resting on its surface",
         "An elastic plate clamped along one edge\n"
         ".model ep eplate young=160e9 poisson=0 density=2330\n"
         "_e1 anchor anchor e3 e4 ep l=200u w=20u t=2u airgap=(1u,1u)\n"
         "_f3 e3 -5u phi=0 theta=0\n_f4 e4 -5u phi=0 theta=0\n.op\n.end\n",
         "error: _e1 touches -Z surface\n", "doAnalyses: _e1 touches -Z surface\n"},
        // A peak of no width divides by zero at any offset.
        {"peak function of no width",
         "Level-4 gap with a peak of no width\n.model mb beam young=160e9 density=2330\n"
         ".model g4 gap level=4 mgl=(0,1e-9,0,0,1e-10,0.5)\n"
         "_b1 anchor tip mb l=200u w=10u t=2u\n_b2 anchor anchor mb l=200u w=10u t=2u\n"
         "_g1 _b1 _b2 e1 0 g4 gap=2u shift=0\nv1 e1 0 5\n.op\n.end\n",
         "error: zero-division in EvalGauss\n",
         "doAnalyses: _g1: zero-division in EvalGauss: the half width of the MGL of g4 is 0\n"},
        {"piezoelectric patch on a missing beam",
         "Piezoelectric patch on a missing beam\n.model mp pe\n_d1 _lx e1 0 mp layer=1\n"
         "v1 e1 0 1\n.op\n.end\n",
         "error: _lx does not exist or is not LBEAM element\n",
         "doAnalyses: _d1: _lx does not exist or is not LBEAM element\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkFolder folder;
        const Logged run = run_logged(folder, c.deck);
        EXPECT_EQ(run.result.status, 1);
        EXPECT_EQ(count_of(run.log, c.line), 1u) << run.log;
        EXPECT_NE(run.log.find(c.failure), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("Impossible error"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("Failed to load matrix"), std::string::npos) << run.log;
    }
}

// A sweep through a device's pull-in or contact keeps its points short of it and ends there with
// exit 1: no Gmin or source stepping retries the point past it into another solution. The last
// point kept also solves on its own, and an operating point at the next one stops the same way.
TEST(DeviceMessageRuns, a_stop_ends_the_sweep_after_the_last_point_short_of_it) {
    const struct {
        const char* name;
        const char* circuit; // the cards but the swept source
        const char* source;  // the swept source without its value
        const char* sweep;
        int kept;            // points before the stop
        const char* last;    // the last value kept and the next one
        const char* next;
        const char* line;    // the device's line at the stop
        const char* failure; // the failure line
    } cases[] = {
        // Pull-in at sqrt(8 k g^3 / (27 eps A)) = 11.57 V.
        {"switch", ".model sw msw density=2330 viscos=0\n_s1 anchor n k1=5 phi=90 theta=90\n"
                   "_s2 anchor n k1=1 phi=0 theta=90\n_s3 anchor n k1=1 phi=0 theta=0\n"
                   "_w1 n anchor e1 0 sw t=2u w=100u l=100u gap=2u\n",
         "v1 e1 0", ".dc v1 10 12 0.5", 4, "11.5", "12",
         "pull-in occurred for _w1 at V = 12: the gap closed to ",
         "doAnalyses: pull-in occurred for _w1 at V = 12\n"},
        {"plates", ".model mb beam young=160e9 density=2330\n.model rp rplate density=2330\n"
                   ".model gm gap level=3\n_b1 anchor tip mb l=200u w=10u t=2u\n"
                   "_r1 tip rp l=(100u) w=(100u) t=2u pos=(-50u,0,0)\n"
                   "_r2 anchor rp l=(100u) w=(100u) t=2u pos=(0,0,0)\n"
                   "_g1 _r2 _r1 e1 0 gm gap=2u shift=(0,0)\n",
         "v1 e1 0", ".dc v1 0 10 0.5", 5, "2", "2.5",
         "error: _g1: failed to calculate electrostatic force: the electrodes touch at V = 2.5",
         "doAnalyses: _g1: the electrodes touch at V = 2.5 (pull-in or contact)\n"},
        // The fingers' constant pull n t eps v^2 / g against 2 N/m closes the 10 um left before
        // the other comb at 475 V.
        {"comb", ".model cm comb nofringe\n_s1 anchor n k1=2 phi=0 theta=90\n"
                 "_s2 anchor n k1=1e3 phi=90 theta=90\n_s3 anchor n k1=1e3 phi=0 theta=0\n"
                 "_c1 anchor n e1 0 cm t=2u w=2u l=20u gap=2u overlap=10u n=10\n",
         "v1 e1 0", ".dc v1 0 800 100", 5, "400", "500",
         "error: d_tip <= 0 for _c1\nPULL-IN occurred for _c1: analysis halted\n",
         "doAnalyses: PULL-IN occurred for _c1 at V = 500 (d_tip <= 0)\n"},
        {"arbitrary source", "b1 x 0 v=v(in) contact=2.5\nr1 x 0 1k\n", "vin in 0",
         ".dc vin 0 5 1", 3, "2", "3",
         "goes past the contact value 2.5: the electrodes touch",
         "doAnalyses: b1: the electrodes touch (pull-in or contact)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string circuit = std::string("A stop\n") + c.circuit + c.source;
        WorkFolder folder;
        const Logged sweep = run_logged(folder, circuit + " 0\n" + c.sweep + "\n.end\n");
        EXPECT_EQ(sweep.result.status, 1) << sweep.log;
        EXPECT_EQ(count_of(sweep.log, c.line), 1u) << sweep.log;
        EXPECT_NE(sweep.log.find(c.failure), std::string::npos) << sweep.log;
        EXPECT_EQ(sweep.log.find("stepping"), std::string::npos) << sweep.log;
        const RawFile raw = raw_file_read(folder.file("out.raw"));
        const PlotRecord* plot = raw.plot("DC transfer characteristic");
        ASSERT_NE(plot, nullptr);
        ASSERT_EQ(plot->scale->real_data.size(), static_cast<size_t>(c.kept));
        EXPECT_DOUBLE_EQ(plot->scale->real_data.back(), std::stod(c.last));

        WorkFolder last, next;
        const Logged below = run_logged(last, circuit + " " + c.last + "\n.op\n.end\n");
        EXPECT_EQ(below.result.status, 0) << below.log;
        const Logged beyond = run_logged(next, circuit + " " + c.next + "\n.op\n.end\n");
        EXPECT_EQ(beyond.result.status, 1) << beyond.log;
        EXPECT_EQ(count_of(beyond.log, c.line), 1u) << beyond.log;
        EXPECT_NE(beyond.log.find(c.failure), std::string::npos) << beyond.log;
        EXPECT_EQ(beyond.log.find("stepping"), std::string::npos) << beyond.log;
    }
    // The switch's closed-form pull-in lies between the last point kept and the next.
    const double pull_in = std::sqrt(8 * 5.0 * 8e-18 / (27 * 8.854187e-12 * 1e-8));
    EXPECT_GT(pull_in, 11.5);
    EXPECT_LT(pull_in, 12.0);
}

// A parameter sweep runs its later points after one that stopped, each from rest; the run still
// fails with the stop, whichever point it met, and keeps the points that solved.
TEST(DeviceMessageRuns, a_parameter_sweep_with_a_stopped_point_fails_the_run) {
    const std::string circuit = "A switch swept in its voltage\n"
                                ".model sw msw density=2330 viscos=0\n"
                                "_s1 anchor n k1=5 phi=90 theta=90\n"
                                "_s2 anchor n k1=1 phi=0 theta=90\n_s3 anchor n k1=1 phi=0 theta=0\n"
                                "_w1 n anchor e1 0 sw t=2u w=100u l=100u gap=2u\nv1 e1 0 0\n";
    // Pull-in at 11.57 V.
    const struct {
        const char* sweep;
        std::vector<const char*> kept;
    } cases[] = {
        {".st lin v1 13 10 -1", {"11", "10"}},
        {".st list v1 10 12 11", {"10", "11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sweep);
        WorkFolder folder;
        const Logged run = run_logged(folder, circuit + c.sweep + "\n.op\n.end\n");
        EXPECT_EQ(run.result.status, 1) << run.log;
        EXPECT_EQ(count_of(run.log, "pull-in occurred for _w1 at V = 1"), 2u) << run.log;
        EXPECT_NE(run.log.find("doAnalyses: pull-in occurred for _w1 at V = 1"), std::string::npos)
            << run.log;
        const RawFile raw = raw_file_read(folder.file("out.raw"));
        ASSERT_EQ(raw.plots.size(), c.kept.size());
        for (const char* value : c.kept)
            EXPECT_NE(raw.plot(std::string("Operating Point (Parameter Sweep: v1=") + value + ")"),
                      nullptr)
                << value;
    }
}

// A device whose model fails inside an analysis (a root it cannot find, a derivative it cannot
// take) ends the run with exit 1 naming itself, instead of going on without that part of its
// loads: the level-2 gap pressed into contact with its contact region's root refinement cut to
// one iteration, in an operating point and at the start of a transient; a comb whose thinner
// fingers are too thin for their side-wall model is refused before it runs.
TEST(DeviceMessageRuns, a_model_failing_inside_an_analysis_fails_the_run) {
    const std::string films = "A cantilever over a level-2 gap\n"
                              ".model mb beam young=160e9 density=2330\n"
                              ".model g2 gap level=2 relperm=(4.5,4.5,1) cpmaxiter=1\n"
                              "_b1 anchor tip mb l=200u w=10u t=2u\n"
                              "_b2 anchor anchor mb l=200u w=10u t=2u\n"
                              "_g1 _b1 _b2 e1 0 g2 gap=2u shift=0\nv1 e1 0 200\n";
    const struct {
        const char* name;
        std::string deck;
        const char* line;
        const char* failure;
    } cases[] = {
        {"gap operating point", films + ".op\n.end\n",
         "error: _g1: failed to determine contact region\n",
         "doAnalyses: _g1: failed to determine contact region\n"},
        {"gap transient", films + ".tran 1u 10u\n.end\n",
         "error: _g1: failed to determine contact region\n",
         "doAnalyses: _g1: failed to determine contact region\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkFolder folder;
        const Logged run = run_logged(folder, c.deck);
        EXPECT_EQ(run.result.status, 1) << run.log;
        EXPECT_EQ(count_of(run.log, c.line), 1u) << run.log;
        EXPECT_NE(run.log.find(c.failure), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("stepping"), std::string::npos) << run.log;
    }
    // Fingers of 1e-22 m, whose vertical force the finger model could not give, no longer reach
    // an analysis: the card is refused.
    WorkFolder folder;
    const Logged run = run_logged(
        folder, "A comb with fingers of 1e-22 m beside fingers of 2 um\n"
                ".model cm comb nofringe\n_s1 anchor n k1=2 phi=0 theta=90\n"
                "_s2 anchor n k1=1e3 phi=90 theta=90\n_s3 anchor n k1=1e3 phi=0 theta=0\n"
                "_c1 anchor n e1 0 cm t=(2u,1e-22) w=2u l=20u gap=2u overlap=10u n=10\n"
                "v1 e1 0 20\n.op\n.end\n");
    EXPECT_EQ(run.result.status, 1);
    EXPECT_NE(run.log.find("_c1: T = (2e-06,1e-22): element 2 must be between 1e-09 and 1"),
              std::string::npos)
        << run.log;
}

// An expression that overflows at an iterate on the way to the solution is not a stop: plain
// Newton from rest sends a junction written as an arbitrary source to 20 V, where exp overflows,
// and stepping still reaches the junction's solution. One that cannot be evaluated at any start
// fails the run naming the source.
TEST(DeviceMessageRuns, an_expression_overflowing_on_the_way_to_a_solution_is_retried) {
    WorkFolder folder;
    const Logged junction = run_logged(folder, "A junction as an arbitrary source\n"
                                               "v1 a 0 20\nr1 a x 1k\n"
                                               "b1 x 0 i=1e-14*(exp(v(x)/0.025)-1)\n.op\n.end\n");
    EXPECT_EQ(junction.result.status, 0) << junction.log;
    // 20 - v = 1e3 * 1e-14 (exp(v / 0.025) - 1), by Newton from 0.8 V.
    double v = 0.8;
    for (int i = 0; i < 50; i++) {
        const double e = 1e-14 * std::exp(v / 0.025);
        v -= (20 - v - 1e3 * (e - 1e-14)) / (-1 - 1e3 * e / 0.025);
    }
    const RawFile raw = raw_file_read(folder.file("out.raw"));
    const VectorRecord* x = raw_vector(raw.plot("Operating Point"), "V(x)");
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->real_data.at(0), v, 1e-3 * v); // the Newton test's reltol

    WorkFolder root;
    const Logged power = run_logged(root, "A square root as a power\nv1 a 0 1\n"
                                          "b1 x 0 v=v(a)^0.5\nr1 x 0 1k\n.op\n.end\n");
    EXPECT_EQ(power.result.status, 1) << power.log;
    EXPECT_NE(power.log.find("doAnalyses: b1: the expression cannot be evaluated on the way to a "
                             "solution\n"),
              std::string::npos)
        << power.log;
}

// Electrodes bent a fraction of a femtometre, as at 100 uV or at the start of a transient from
// rest, have no contact region to search for: the run goes on, and the cantilever takes the
// uniform film-gap load q L^4 / (8 E Iz) with q = eps t v^2 / (2 ge^2).
TEST(DeviceMessageRuns, a_gap_barely_bent_has_no_contact_region_to_search_for) {
    const std::string films = "A cantilever over a level-2 gap\n"
                              ".model mb beam young=160e9 density=2330\n"
                              ".model g2 gap level=2 relperm=(4.5,4.5,1)\n"
                              "_b1 anchor tip mb l=200u w=10u t=2u\n"
                              "_b2 anchor anchor mb l=200u w=10u t=2u\n"
                              "_g1 _b1 _b2 e1 0 g2 gap=2u shift=0\n";
    const struct {
        const char* analysis;
        const char* plot;
    } cases[] = {
        {"v1 e1 0 100u\n.op\n", "Operating Point"},
        {"v1 e1 0 sin(0 0.1 10k)\n.tran 1u 100u\n", "Transient Analysis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plot);
        WorkFolder folder;
        const Logged run = run_logged(folder, films + c.analysis + ".end\n");
        EXPECT_EQ(run.result.status, 0) << run.log;
        EXPECT_EQ(run.log.find("contact region"), std::string::npos) << run.log;
        const RawFile raw = raw_file_read(folder.file("out.raw"));
        const PlotRecord* plot = raw.plot(c.plot);
        ASSERT_NE(plot, nullptr);
        const VectorRecord* y = raw_vector(plot, "Y(tip)");
        ASSERT_NE(y, nullptr);
        if (plot->scale && plot->scale->name == "time") {
            EXPECT_NEAR(plot->scale->real_data.back(), 100e-6, 1e-12);
            continue;
        }
        const double L = 200e-6, w = 10e-6, t = 2e-6, g = 2e-6, v = 100e-6, E = 160e9;
        const double ge = g - 2 * 0.001 * g * (1 - 1 / 4.5);
        const double q = 0.5 * 8.854187e-12 * t * v * v / (ge * ge);
        const double tip = q * L * L * L * L / (8 * E * t * w * w * w / 12);
        EXPECT_NEAR(y->real_data.at(0), tip, 2e-3 * tip);
    }
}

// The error log of a long run holds its warnings, not a line per point: the progress lines go
// to the standard output alone, where the design program's progress bar reads them.
TEST(DeviceMessageRuns, TheErrorLogKeepsTheWarningsAndLeavesTheProgressOut) {
    WorkFolder folder;
    const Logged run = run_logged(folder, "Diode on a missing model, stepped in time\n"
                                          "v1 a 0 1\nr1 a b 1k\nd1 b 0 dnone\n"
                                          ".tran 1u 100u\n.end\n");
    EXPECT_EQ(run.result.status, 0) << run.log;
    EXPECT_NE(run.log.find("unable to find definition of model dnone"), std::string::npos)
        << run.log;
    for (const char* progress : {"Analyzing", "--> converged", "DC Operating Analysis"})
        EXPECT_EQ(run.log.find(progress), std::string::npos) << progress << "\n" << run.log;
    EXPECT_GE(count_of(run.result.out, "time = "), 100u);
    EXPECT_NE(run.result.out.find("DC Operating Analysis ..."), std::string::npos);
}

TEST(DeviceMessageRuns, OperatingPointListingsAskOnlyWhatEachDeviceHas) {
    WorkFolder folder;
    const Logged run = run_logged(folder,
                                  "Switch on a spring beside a beam\n"
                                  ".model sw msw density=2330 viscos=0\n.model mb beam\n"
                                  "_s1 anchor n k1=5 phi=90 theta=90\n"
                                  "_s2 anchor n k1=1 phi=0 theta=90\n"
                                  "_s3 anchor n k1=1 phi=0 theta=0\n"
                                  "_w1 n anchor e1 0 sw t=2u w=100u l=100u gap=2u\n"
                                  "_b1 anchor tip mb l=200u w=10u t=2u\n"
                                  "v1 e1 0 10\n.op\n.end\n",
                                  {"-b", "-e", "err.log", "deck.cir"});
    EXPECT_EQ(run.result.status, 0) << run.log;
    const std::string& listing = run.result.out;
    EXPECT_EQ(listing.find("if_getparam"), std::string::npos) << listing;
    EXPECT_EQ(run.log.find("if_getparam"), std::string::npos) << run.log;
    // The beam model lists the elastic constants its beams use.
    const size_t beam = listing.find(" Beam models");
    ASSERT_NE(beam, std::string::npos) << listing;
    EXPECT_NE(listing.find("     young  1.69e+11\n", beam), std::string::npos) << listing;
    EXPECT_NE(listing.find("   poisson       0.3\n", beam), std::string::npos) << listing;

    // A parameter asked for by name that the device does not hold still says so.
    const TarnsimResult asked =
        tarnsim_run(folder, {"-n", "deck.cir"}, "op\nshow v1 : pulse dc\nquit\n");
    EXPECT_EQ(count_of(asked.err, "if_getparam: No such parameter on this device"), 1u)
        << asked.err;
    EXPECT_NE(asked.out.find("        dc        10\n"), std::string::npos) << asked.out;
}

} // namespace
