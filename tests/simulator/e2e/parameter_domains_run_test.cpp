// Values off a parameter's domain through the built tarnsim, wherever they arrive (element and
// model cards, formulas, sweep passes, alter, options), refused with the owner, the parameter and
// the value; and the values around them that are physical, run to their closed forms.
#include <gtest/gtest.h>

#include <complex>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "deck_text_run.h"
#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

#define BEAM ".model mb beam young=160e9 density=2330\n"
#define TWO_BEAMS                                                                                  \
    BEAM "_b1 anchor tip mb l=200u w=10u t=2u\n_b2 anchor anchor mb l=200u w=10u t=2u\n"
#define GAP2(model, instance)                                                                      \
    TWO_BEAMS ".model gm gap level=2 " model "\n_g1 _b1 _b2 e1 0 gm gap=2u shift=0 " instance "\n"
#define GAUGE(model, instance)                                                                     \
    BEAM ".model mr pr pil=7e-10 " model "\n_b3 anchor tip3 mb l=200u w=10u t=2u\n"                \
         "_f3 tip3 1u phi=0 theta=0\n_p3 _b3 e3 0 mr l=50u w=5u t=0.5u angle=0 " instance          \
         "\nv3 e3 0 1\n"
#define MSW(model, instance)                                                                       \
    ".model sw msw density=2330 viscos=0 " model "\n_s1 anchor n k1=5 phi=90 theta=90\n"           \
    "_s2 anchor n k1=1 phi=0 theta=90\n_s3 anchor n k1=1 phi=0 theta=0\n"                          \
    "_w1 n anchor e1 0 sw w=100u l=100u gap=2u " instance "\nv1 e1 0 10\n"
#define LOSSY_LINE(model)                                                                          \
    "v1 a 0 1\nr1 a b 50\no1 b 0 c 0 lm\nr2 c 0 50\n.model lm ltra " model "\n"
#define PLATE(poisson)                                                                             \
    ".model ep eplate young=160e9 poisson=" poisson " density=2330\n"                              \
    "_e1 anchor anchor e3 e4 ep l=200u w=20u t=2u\n_f3 e3 0.5u phi=0 theta=0\n"                    \
    "_f4 e4 0.5u phi=0 theta=0\n"
#define PE_LAYER(eps33)                                                                            \
    ".model ml2 lbeam young=(160e9,300e9) density=(2330,3100) poisson=(0.22,0.25) level=2\n"       \
    ".model mp pe eps33=" eps33 "\n"                                                               \
    "_l1 anchor tip1 ml2 l=200u t=(2u,0.5u) w=(10u,10u) sidewallangle=(0,0)\n"                     \
    "_d1 _l1 e1 0 mp layer=1\nv1 e1 0 10\n"
#define COUPLED "v1 a 0 1\nr1 a b 1k\nl1 b 0 1m\n"

// Each deck runs an operating point and must end with exit 1 and this line in its log.
TEST(ParameterDomainRuns, values_off_their_domain_are_refused_with_owner_parameter_and_value) {
    const struct {
        std::string cards;
        const char* line;
    } cases[] = {
        // A Poisson ratio of 0.5 or more turned a plate against its load.
        {PLATE("1.5"), "ep: POISSON = 1.5 must be below 0.5"},
        {PLATE("3"), "ep: POISSON = 3 must be below 0.5"},
        {".model mb beam young=160e9 poisson=3\n_b1 anchor tip mb l=200u w=10u t=2u\n",
         "mb: POISSON = 3 must be below 0.5"},
        {".model ml lbeam young=(160e9,300e9) density=(2330,3100) poisson=(0.22,3)\n"
         "_l1 anchor tip ml l=200u t=(2u,0.5u) w=(10u,10u) sidewallangle=(0,0)\n",
         "ml: POISSON = (0.22,3): element 2 must be below 0.5"},
        // A permittivity below vacuum's reversed the current; 1e308 gave 3.5e294 F.
        {PE_LAYER("-2400"), "mp: EPS33 = -2400 must be between 1 and 1e+06"},
        {PE_LAYER("1e308"), "mp: EPS33 = 1e+308 must be between 1 and 1e+06"},
        {"vd d 0 5\nvg g 0 3\nm1 d g 0 0 bm w=10u l=2u\n.model bm nmos level=4 vfb=-0.8 "
         "phi=0.7 k1=0.5 muz=-300 mus=600 tox=0.02 vdd=5 n0=1.5\n",
         "bm: muz = -300 must be zero or positive"},
        {"vd d 0 5\nvg g 0 3\nm1 d g 0 0 bm w=10u l=2u\n.model bm nmos level=5 mu0=-600\n",
         "bm: mu0 = -600 must be zero or positive"},
        // An inductor coupled with itself ran as twice its inductance; a missing one warned.
        {COUPLED "k1 l1 l1 0.5\n", "k1: couples inductor l1 with itself"},
        {COUPLED "k1 l1 l3 0.5\n", "k1: coupling to non-existant inductor l3."},
        // 1e999 reads as infinity: it ran as an open resistor.
        {"r1 a b 1e999\nr2 b 0 1k\n", "r1: resistance = inf must be finite"},
        {".model sm sw vt=0.5 ron=-1\ns1 b 0 a 0 sm\nr2 a b 1k\n", "sm: ron = -1 must be positive"},
        {".model sm sw vt=0.5 roff=-1e6\ns1 b 0 a 0 sm\nr2 a b 1k\n",
         "sm: roff = -1e+06 must be positive"},
        {MSW("relperm=0", "t=2u"), "sw: RELPERM = 0 must be between 1 and 1e+06"},
        // Vectors short of their elements ran on what the missing ones happened to hold.
        {".model ml lbeam young=(160e9,300e9) density=(2330,3100) poisson=(0.22,0.25)\n"
         "_l1 anchor tip ml l=200u t=(2u,0.5u) w=(10u,10u) sidewallangle=(5)\n",
         "_l1: SIDEWALLANGLE = (5): parameter value out of range or the wrong type"},
        {GAUGE("", "posi=(10u)"), "_p3: POSI = (1e-05) must have 2 elements"},
        {GAP2("", "filmt=(1n)"), "_g1: FILMT = (1e-09) must have 2 elements"},
        {GAP2("relperm=(1,1)", ""), "gm: RELPERM = (1,1) must have 3 elements"},
        {GAP2("filmyoung=(1e9)", ""), "gm: FILMYOUNG = (1e+09) must have 2 elements"},
        // Not a number, named with its parameter.
        {MSW("", "t=nan"), "_w1: T = nan is not a number"},
        {MSW("", "t=2u,nan"), "_w1: T = nan is not a number"},
        {GAP2("", "filmt=(nan,nan)"), "_g1: FILMT = nan is not a number"},
        {BEAM ".model rp rplate density=2330\n_b1 anchor tip mb l=200u w=10u t=2u\n"
              "_r1 tip far rp l=(nan) w=(100u) t=2u pos=(-50u,0,0,50u,0,0)\n",
         "_r1: L = nan is not a number"},
        {GAUGE("pangle=(nan,45,90)", "posi=(10u,2u)"), "mr: PANGLE = nan is not a number"},
        // A lossy line of no length or negative inductance per length stopped on a time step.
        {LOSSY_LINE("r=1 l=250n c=100p len=0"), "lm: len = 0 must be positive"},
        {LOSSY_LINE("r=1 l=250n c=100p len=-1"), "lm: len = -1 must be positive"},
        {LOSSY_LINE("r=1 l=-250n c=100p len=1"), "lm: l = -2.5e-07 must be zero or positive"},
        {LOSSY_LINE("r=1 l=250n c=-100p len=1"), "lm: c = -1e-10 must be zero or positive"},
        // A formula's value passes the same check.
        {".param x=1e200\nc1 a 0 {x*x}\n", "c1: capacitance = inf must be finite"},
        {".param x=nan\nr1 a 0 {x}\n", "\"x\" = nan is not a finite number"},
        {".param x=-3\n.model ep eplate young=160e9 poisson={x/10} density=2330\n"
         "_e1 anchor anchor e3 e4 ep l=200u w=20u t=2u\n",
         "ep: POISSON = -0.3 must be zero or positive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        WorkFolder folder;
        const DeckRun run = run_deck_text(folder, "Off its domain\n" + c.cards + ".op\n.end\n");
        EXPECT_EQ(run.result.status, 1);
        EXPECT_NE(run.log.find(std::string(c.line) + "\n"), std::string::npos) << run.log;
    }
}

// v(node) of the single point of the AC analysis in `raw`.
std::complex<double> ac_value(const RawFile& raw, const char* node) {
    const VectorRecord* v = raw.plots.empty() ? nullptr : raw_vector(raw.plots[0], node);
    EXPECT_NE(v, nullptr) << node;
    if (!v || v->complex_data.size() != 1) return {};
    return {v->complex_data[0].real, v->complex_data[0].imag};
}

// 1 V through 1 kOhm into L1, L2 open, at omega = 1e6: v(c) = j omega M / (R + j omega L1).
std::complex<double> open_secondary(double l1, double l2, double k) {
    const double omega = 1e6, r = 1e3;
    const std::complex<double> j(0.0, 1.0);
    return j * omega * k * std::sqrt(l1 * l2) / (r + j * omega * l1);
}

const char* const transformer = "Coupled inductors\nv1 a 0 dc 0 ac 1\nr1 a b 1k\nl1 b 0 1m\n"
                                "l2 c 0 1m\nr2 c 0 1e12\nk1 l1 l2 %s\n"
                                ".ac lin 1 159.1549431k 159.1549431k\n%s\n.end\n";

std::string transformer_deck(const char* k, const char* sweep) {
    char text[512];
    std::snprintf(text, sizeof text, transformer, k, sweep);
    return text;
}

// A pass of a sweep (or a run of .modif) sets its value through the same check and takes setup
// and the temperature pass again, so the mutual inductance follows both its coefficient and the
// inductances.
TEST(ParameterDomainRuns, sweep_passes_check_their_values_and_derived_values_follow) {
    {
        SCOPED_TRACE("coupling swept into 1.5");
        WorkFolder folder;
        folder.write("deck.cir", transformer_deck("0.5", ".st list @k1[k] 0.9 0.5 1.5"));
        const TarnsimResult run =
            tarnsim_run(folder, {"-b", "-r", "out.raw", "-e", "err.log", "deck.cir"});
        EXPECT_EQ(run.status, 1);
        const std::string log = file_text(folder.file("err.log"));
        EXPECT_NE(log.find("k1: k = 1.5 must be between -1 and 1\n"), std::string::npos) << log;
        for (double k : {0.9, 0.5}) {
            const std::string file = "@k1[k]_" + std::string(k == 0.9 ? "0.9" : "0.5") + "_out.raw";
            const std::complex<double> v = ac_value(raw_file_read(folder.file(file)), "V(c)");
            EXPECT_NEAR(std::abs(v - open_secondary(1e-3, 1e-3, k)), 0.0, 1e-6) << file;
        }
        EXPECT_FALSE(std::filesystem::exists(folder.file("@k1[k]_1.5_out.raw")));
    }
    {
        SCOPED_TRACE("inductance swept under a fixed coupling");
        WorkFolder folder;
        folder.write("deck.cir", transformer_deck("0.9", ".step list @l1[inductance] 1m 0.1m"));
        const TarnsimResult run =
            tarnsim_run(folder, {"-b", "-r", "out.raw", "-e", "err.log", "deck.cir"});
        ASSERT_EQ(run.status, 0) << file_text(folder.file("err.log"));
        for (double l1 : {1e-3, 1e-4}) {
            const std::string file =
                "@l1[inductance]_" + std::string(l1 == 1e-3 ? "0.001" : "0.0001") + "_out.raw";
            const std::complex<double> v = ac_value(raw_file_read(folder.file(file)), "V(c)");
            EXPECT_NEAR(std::abs(v - open_secondary(l1, 1e-3, 0.9)), 0.0, 1e-6) << file;
        }
    }
    for (const char* values : {"1k -1 1e999", "1e999 1k"}) {
        SCOPED_TRACE(values);
        WorkFolder folder;
        const DeckRun run = run_deck_text(folder, std::string("Runs of a divider\nv1 a 0 1\n"
                                                              "r1 a b 1k\nr2 b 0 1k\n.modif r1 ") +
                                                      values + "\n.op\n.end\n");
        EXPECT_EQ(run.result.status, 1);
        EXPECT_NE(run.log.find("doAnalyses: r1: resistance = inf must be finite\n"),
                  std::string::npos)
            << run.log;
        EXPECT_EQ(run.log.find("Impossible error"), std::string::npos) << run.log;
    }
}

// alter sets through the same check, and the next analysis sees what setup derives from it.
TEST(ParameterDomainRuns, alter_checks_its_value_and_the_mutual_inductance_follows) {
    WorkFolder folder;
    folder.write("deck.cir", transformer_deck("0.5", ""));
    const char* const ac = "ac lin 1 159.1549431k 159.1549431k\nprint v(c)\n";
    const TarnsimResult run =
        tarnsim_run(folder, {"deck.cir"},
                    std::string("alter k1 k = 1.5\n") + ac + "alter k1 k = 0.9\n" + ac +
                        "alter l1 inductance = 0.1m\n" + ac + "alter r1 resistance = 1e999\n",
                    RunSetup{.piped = true});
    EXPECT_NE(run.err.find("k1: k = 1.5 must be between -1 and 1\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("r1: resistance = inf must be finite\n"), std::string::npos) << run.err;
    // The refused 1.5 leaves 0.5.
    auto printed = [](std::complex<double> v) {
        char text[64];
        std::snprintf(text, sizeof text, "v(c) = %.6e,%.6e", v.real(), v.imag());
        return std::string(text);
    };
    for (const std::complex<double> v :
         {open_secondary(1e-3, 1e-3, 0.5), open_secondary(1e-3, 1e-3, 0.9),
          open_secondary(1e-4, 1e-3, 0.9)})
        EXPECT_NE(run.out.find(printed(v)), std::string::npos) << printed(v) << "\n" << run.out;
}

// A value given by a formula and then swept or altered takes the new value: the temperature pass
// that follows once evaluated the formula again and ran every pass at its value.
TEST(ParameterDomainRuns, a_swept_or_altered_value_replaces_the_formula_it_was_given) {
    const std::string divider =
        "Formula divider\n.param x=1k\nv1 a 0 1\nr1 a b {x}\nr2 b 0 1k\n.op\n";
    {
        WorkFolder folder;
        folder.write("deck.cir", divider + ".st list @r1[resistance] 3k 9k\n.end\n");
        const TarnsimResult run =
            tarnsim_run(folder, {"-b", "-r", "out.raw", "-e", "err.log", "deck.cir"});
        ASSERT_EQ(run.status, 0) << file_text(folder.file("err.log"));
        for (const auto& [file, expected] :
             {std::pair<const char*, double>{"3000", 0.25}, {"9000", 0.1}}) {
            const RawFile raw =
                raw_file_read(folder.file(std::string("@r1[resistance]_") + file + "_out.raw"));
            const VectorRecord* v = raw.plots.empty() ? nullptr : raw_vector(raw.plots[0], "V(b)");
            ASSERT_NE(v, nullptr) << file;
            EXPECT_NEAR(v->real_data.at(0), expected, 1e-12) << file;
        }
    }
    WorkFolder folder;
    folder.write("deck.cir", divider + ".end\n");
    const TarnsimResult run =
        tarnsim_run(folder, {"deck.cir"}, "op\nprint v(b)\nalter r1 = 3k\nop\nprint v(b)\n",
                    RunSetup{.piped = true});
    EXPECT_NE(run.out.find("v(b) = 5.000000e-01"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("v(b) = 2.500000e-01"), std::string::npos) << run.out;
}

// An option off its domain refuses the deck that sets it, and a set command leaves the option as
// it was; the name the card used is the one the refusal gives.
TEST(ParameterDomainRuns, options_off_their_domain_are_refused_by_name) {
    const char* const divider = "v1 a 0 1\nr1 a b 1k\nr2 b 0 1k\n";
    const struct {
        const char* option;
        const char* line;
    } cases[] = {
        {"temp=-300", "Error: options: temp = -300 must be above -273.15"},
        {"reltol=2", "Error: options: reltol = 2 must be at most 1"},
        {"srcsteps=-2", "Error: options: srcsteps = -2 must be zero or positive"},
        {"gmin=nan", "Error: bad type given for option gmin --"},
        {"itl1=1e10", "Error: options: itl1 = 1e+10 is outside the integer range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        WorkFolder folder;
        const DeckRun run = run_deck_text(folder, std::string("Option\n") + divider + ".options " +
                                                      c.option + "\n.op\n.end\n");
        EXPECT_EQ(run.result.status, 1);
        EXPECT_NE(run.log.find(std::string(c.line) + "\n"), std::string::npos) << run.log;
    }
    WorkFolder folder;
    folder.write("deck.cir", std::string("Option\n") + divider + ".end\n");
    const TarnsimResult run = tarnsim_run(folder, {"deck.cir"}, "set reltol=-1\nop\nprint v(b)\n",
                                          RunSetup{.piped = true});
    EXPECT_NE(run.err.find("Error: options: reltol = -1 must be positive\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("v(b) = 5.000000e-01"), std::string::npos) << run.out;
}

TEST(ParameterDomainRuns, physical_values_near_the_refused_ones_run) {
    {
        // 0.5 uN up at each free corner lifts the plate.
        WorkFolder folder;
        const DeckRun run = run_deck_text(folder, "Plate\n" PLATE("0.3") ".op\n.end\n");
        ASSERT_EQ(run.result.status, 0) << run.log;
        const VectorRecord* z = raw_vector(run.raw.plot("Operating Point"), "Z(e3)");
        ASSERT_NE(z, nullptr);
        EXPECT_NEAR(z->real_data.at(0), 1.157e-6, 1e-9);
    }
    {
        // A capacitance formula evaluates as a resistance's does: 1 / (1 + j omega R C) at
        // omega R C = 1.
        WorkFolder folder;
        const DeckRun run = run_deck_text(
            folder, "Formula capacitor\n.param x=1p\nv1 a 0 dc 0 ac 1\nr1 a b 1k\nc1 b 0 {x}\n"
                    ".ac lin 1 159.1549431meg 159.1549431meg\n.end\n");
        ASSERT_EQ(run.result.status, 0) << run.log;
        const std::complex<double> v = ac_value(run.raw, "V(b)");
        EXPECT_NEAR(v.real(), 0.5, 1e-6);
        EXPECT_NEAR(v.imag(), -0.5, 1e-6);
    }
}

} // namespace
