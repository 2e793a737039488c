// An RC low-pass run as the design program runs it (tarnsim -u -b -r -e) with ".measure",
// ".let" and ".probe" cards: the measurement report in the error log, the probe files beside the
// deck, a probe that follows a swept source, and decks whose cards or probes are bad; and a
// control block that writes a PostScript hardcopy of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

const std::vector<std::string> batch_run = {"-u", "-b",      "-r",      "out.raw",
                                            "-e", "err.log", "deck.cir"};

// 1 kOhm and 1 uF: RC = 1 ms. The input ramps to 1 V over the first 10 us.
const std::string rc_circuit = "rc low-pass\n"
                               "v1 in 0 pulse(0 1 0 10u 10u 1 2)\n"
                               "r1 in out 1k\n"
                               "c1 out 0 1u\n";

// The number after `word` on the line that begins with `name`.
double reported(const std::string& log, const std::string& name, const std::string& word) {
    const size_t line = log.find("\n" + name + " ");
    if (line == std::string::npos) return NAN;
    const size_t at = log.find(word, line);
    return at == std::string::npos ? NAN : std::strtod(log.c_str() + at + word.size(), nullptr);
}

TEST(ProbeMeasureRun, an_rc_step_reports_its_measurements_and_writes_its_probe_file) {
    WorkFolder folder;
    folder.write("deck.cir", rc_circuit + ".tran 5u 5m\n"
                                          ".let vd = v(in)-v(out)\n"
                                          ".measure tran tdel trig v(in) val=0.5 rise=1 targ "
                                          "v(out) val=0.5 rise=1\n"
                                          ".measure tran vmax max v(out)\n"
                                          ".measure tran dmin min vd from=1m\n"
                                          ".measure tran twice max 'v(out)*2'\n"
                                          ".probe tran v(out) vd\n"
                                          ".end\n");
    const TarnsimResult run = tarnsim_run(folder, batch_run);
    const std::string log = file_text(folder.file("err.log"));
    ASSERT_EQ(run.status, 0) << log;
    EXPECT_NE(log.find("Printname: Transient Analysis\n"), std::string::npos) << log;
    EXPECT_NEAR(reported(log, "tdel", "DELAY "), 1e-3 * std::log(2.0) - 5e-6, 2e-5) << log;
    EXPECT_NEAR(reported(log, "vmax", "MAX "), 1.0 - std::exp(-5.0), 1e-3);
    EXPECT_NEAR(reported(log, "dmin", "MIN "), std::exp(-5.0), 1e-3);
    EXPECT_NEAR(reported(log, "twice", "MAX "), 2.0 * (1.0 - std::exp(-5.0)), 2e-3);

    const RawFile probes = raw_file_read(folder.file("deck_probe_time.raw"));
    const PlotRecord* plot = probes.plot("Transient Analysis");
    ASSERT_NE(plot, nullptr);
    const VectorRecord* out = raw_vector(plot, "V(out)");
    const VectorRecord* vd = raw_vector(plot, "vd");
    ASSERT_NE(out, nullptr);
    ASSERT_NE(vd, nullptr);
    ASSERT_FALSE(out->real_data.empty());
    EXPECT_NEAR(out->real_data.back(), 1.0 - std::exp(-5.0), 1e-3);
    EXPECT_NEAR(vd->real_data.back(), std::exp(-5.0), 1e-3);
}

TEST(ProbeMeasureRun, a_probe_of_a_swept_source_has_one_variable_per_sweep_value) {
    WorkFolder folder;
    folder.write("deck.cir", "divider\n"
                             "vin in 0 1\n"
                             "r1 in out 1k\n"
                             "r2 out 0 1k\n"
                             ".st lin vin 1 3 1\n"
                             ".probe vin v(out)\n"
                             ".tran 0.1m 1m\n"
                             ".end\n");
    const TarnsimResult run = tarnsim_run(folder, batch_run);
    ASSERT_EQ(run.status, 0) << file_text(folder.file("err.log"));
    const std::string text = file_text(folder.file("deck_probe_vin.raw"));
    EXPECT_NE(text.find("No. Points: 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t  0\tvoltage\tvoltage\n"), std::string::npos) << text;
    // The x values are the swept values, each point holding v(out) over the whole transient.
    EXPECT_NE(text.find("\t\t  1\tV(out)_time_0.00000\tvoltage\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  2\t\t3.0000e+00\n\t1.500000000000000e+00\n"), std::string::npos)
        << text;
}

TEST(ProbeMeasureRun, a_control_block_writes_a_postscript_hardcopy_of_the_run) {
    WorkFolder folder;
    folder.write("deck.cir", rc_circuit + ".tran 10u 2m\n"
                                          ".control\n"
                                          "run\n"
                                          "set hcopydevtype=postscript\n"
                                          "hardcopy rc.ps v(out) v(in)\n"
                                          ".endc\n"
                                          ".end\n");
    // The batch run itself has no output lines, so its status is not looked at here.
    const TarnsimResult run = tarnsim_run(folder, {"-b", "deck.cir"});
    EXPECT_NE(run.out.find("The file \"rc.ps\" may be printed on a postscript printer.\n"),
              std::string::npos)
        << run.out;
    const std::string ps = file_text(folder.file("rc.ps"));
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
    EXPECT_NE(ps.find("(v\\(out\\)) show\n"), std::string::npos) << ps;
    EXPECT_NE(ps.find("(time) show\n"), std::string::npos);
    EXPECT_NE(ps.find("lineto\n"), std::string::npos);
    EXPECT_EQ(ps.substr(ps.size() - 9), "showpage\n");
}

TEST(ProbeMeasureRun, bad_cards_and_probes_end_the_run_with_status_1) {
    struct Case {
        const char* what;
        const char* cards;
        const char* message;
    };
    const Case cases[] = {
        {"an unsupported measurement", ".measure tran p find v(out)\n",
         "error: \"FINDWHEN\" is not supported yet."},
        {"a probe of a source that is not swept", ".st lin r1 1k 2k 1k\n.probe v1 v(out)\n",
         "error: failed to find sweep name \"r1\" for .probe statement."},
        {"a probe of a name no .let defines", ".probe tran nothing\n", ""},
        {"a .let that cannot be evaluated", ".let bad = v(nowhere)+\n",
         "error: failed to evaluate .let for \"bad\"(\"v(nowhere)+\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkFolder folder;
        folder.write("deck.cir", rc_circuit + c.cards + ".tran 10u 1m\n.end\n");
        const TarnsimResult run = tarnsim_run(folder, batch_run);
        EXPECT_EQ(run.status, 1);
        const std::string printed = run.err + file_text(folder.file("err.log"));
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    }
}

} // namespace
