// The batch run as the design program starts it: tarnsim -u -b -r <raw> -e <log> <deck>, checked
// through its exit status, its streams and the raw file it leaves.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <thread>

#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

// The file names are relative, and the tests read them back through their own WorkFolder, so a
// test that passes this list has to put rc_filter.cir into the folder first.
const std::vector<std::string> design_program_run = {"-u", "-b",      "-r",           "out.raw",
                                                     "-e", "err.log", "rc_filter.cir"};

// R times C in seconds, 1000 * 1.5915494e-6 = 1.5915494e-3. The corner 1 / (2 pi tau) then falls
// on 100 Hz, which is where the magnitude is checked.
constexpr double tau = 1e3 * 1.5915494e-6;

// The expected texts are compared character by character. The count stands apart from the lines
// because the header states it in a field of its own, which could disagree with the lines that
// follow it.
struct BlockHeader {
    const char* plot_name;
    const char* flags;
    int variables;
    // One line per variable: tab, index, tab, name, tab, unit. Extra attributes such as grid=3
    // follow after another tab.
    std::vector<std::string> variable_lines;
};

// Title, Date, Plotname, Flags, counts, Command and the variable lines of one block.
void expect_header(const std::vector<std::string>& lines, const BlockHeader& expected, int points) {
    // Nine lines are fixed: seven from Title to Command, then "Variables:" and the closing
    // "Values:". Four variables thus make 13 lines. The size is asserted because the indexing
    // below would otherwise run past the end; a failed assertion leaves just this function, not
    // the calling test.
    ASSERT_EQ(lines.size(), 9 + expected.variable_lines.size());
    EXPECT_EQ(lines[0], "Title: RC low-pass filter: 1k and 1.5915494u, tau = 1.5915 ms, corner "
                        "at 100 Hz");
    // The date changes from run to run, so its shape alone is checked: a day below ten is padded
    // with a blank, and two blanks stand before the year.
    EXPECT_TRUE(std::regex_match(lines[1],
                                 std::regex(R"(Date: \w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d  \d{4})")))
        << lines[1];
    EXPECT_EQ(lines[2], std::string("Plotname: ") + expected.plot_name);
    EXPECT_EQ(lines[3], std::string("Flags: ") + expected.flags);
    EXPECT_EQ(lines[4], "No. Variables: " + std::to_string(expected.variables));
    std::string count = std::to_string(points);
    // The count is left-justified in a field eight characters wide, so 41 is expected as "41"
    // followed by six blanks.
    count.resize(8, ' ');
    EXPECT_EQ(lines[5], "No. Points: " + count);
    EXPECT_EQ(lines[6], "Command: version 3f4");
    EXPECT_EQ(lines[7], "Variables:");
    for (std::size_t i = 0; i < expected.variable_lines.size(); i++)
        EXPECT_EQ(lines[8 + i], expected.variable_lines[i]);
    EXPECT_EQ(lines.back(), "Values:");
}

TEST(BatchRun, RcDeckGivesOneNormalFormBlockPerAnalysis) {
    WorkFolder folder;
    folder.copy_deck("rc_filter.cir");
    const TarnsimResult run = tarnsim_run(folder, design_program_run);
    EXPECT_EQ(run.status, 0) << file_text(folder.file("err.log"));
    // With -e given, messages belong in the log, so nothing may reach the process's own error
    // stream.
    EXPECT_EQ(run.err, "");
    // The progress lines go to the standard output, not into the error log.
    EXPECT_EQ(file_text(folder.file("err.log")).find("DC Operating Analysis"), std::string::npos);
    EXPECT_NE(run.out.find("DC Operating Analysis"), std::string::npos);

    const RawFile raw = raw_file_read(folder.file("out.raw"));
    const std::vector<std::vector<std::string>> headers = raw_headers(folder.file("out.raw"));
    ASSERT_EQ(raw.plots.size(), 4u);
    ASSERT_EQ(headers.size(), 4u);
    // Listed in the order of the blocks in the file, since the loop below pairs headers[i] with
    // expected[i]. The plots themselves are looked up by name.
    const BlockHeader expected[] = {
        {"AC Analysis",
         "complex",
         4,
         {"\t0\tfrequency\tHz\tgrid=3", "\t1\tV(in)\tV", "\t2\tV(out)\tV", "\t3\tI(v1)\tA"}},
        {"DC transfer characteristic",
         "real",
         4,
         {"\t0\tsweep\tV", "\t1\tV(in)\tV", "\t2\tV(out)\tV", "\t3\tI(v1)\tA"}},
        {"Operating Point", "real", 3, {"\t0\tV(in)\tV", "\t1\tV(out)\tV", "\t2\tI(v1)\tA"}},
        {"Transient Analysis",
         "real",
         4,
         {"\t0\ttime\ts", "\t1\tV(in)\tV", "\t2\tV(out)\tV", "\t3\tI(v1)\tA"}},
    };
    for (std::size_t i = 0; i < headers.size(); i++) {
        SCOPED_TRACE(expected[i].plot_name);
        const PlotRecord* plot = raw.plot(expected[i].plot_name);
        ASSERT_NE(plot, nullptr);
        ASSERT_NE(plot->vectors, nullptr);
        // The point count comes from the first vector as loaded, so the check ties the header's
        // field to the data that was really read back.
        expect_header(headers[i], expected[i], plot->vectors->length);
    }

    const PlotRecord* op = raw.plot("Operating Point");
    // At dc no current flows through the capacitor, so the resistor drops nothing: the output sits
    // at the input's 1 V and the source current is zero.
    EXPECT_NEAR(raw_vector(op, "V(out)")->real_data.at(0), 1.0, 1e-9);
    EXPECT_NEAR(raw_vector(op, "I(v1)")->real_data.at(0), 0.0, 1e-12);

    const PlotRecord* dc = raw.plot("DC transfer characteristic");
    // Five sweep points, 0, 0.25, 0.5, 0.75 and 1 V. The output follows the sweep itself, again
    // because no dc current flows.
    ASSERT_EQ(dc->scale->length, 5);
    for (int i = 0; i < 5; i++)
        EXPECT_NEAR(raw_vector(dc, "V(out)")->real_data.at(i), 0.25 * i, 1e-9);

    const PlotRecord* ac = raw.plot("AC Analysis");
    EXPECT_EQ(ac->scale->length, 41);
    // The magnitude is 1 / sqrt(1 + (f / 100)^2): 0.7071 at the corner and 0.99995 at 1 Hz, which
    // is why the second check can compare with 1 at a tolerance of 1e-3.
    EXPECT_NEAR(magnitude_near(ac, "V(out)", 100.0), 1.0 / std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(magnitude_near(ac, "V(out)", 1.0), 1.0, 1e-3);

    const PlotRecord* tran = raw.plot("Transient Analysis");
    // The step response is 1 - exp(-t / tau), about 0.632 after one tau and 0.950 after three. The
    // tolerance of 2e-3 leaves room for the error of the time stepping, while the driven input
    // must match far more closely.
    EXPECT_NEAR(value_at(tran, "V(out)", tau), 1.0 - std::exp(-1.0), 2e-3);
    EXPECT_NEAR(value_at(tran, "V(out)", 3 * tau), 1.0 - std::exp(-3.0), 2e-3);
    EXPECT_NEAR(value_at(tran, "V(in)", 2 * tau), 1.0, 1e-9);
}

// Every plot, vector and value of `a` equals those of `b`.
void expect_same_plots(const RawFile& a, const RawFile& b) {
    ASSERT_EQ(a.plots.size(), b.plots.size());
    for (std::size_t p = 0; p < a.plots.size(); p++) {
        SCOPED_TRACE(a.plots[p]->name);
        EXPECT_EQ(a.plots[p]->name, b.plots[p]->name);
        const VectorRecord* u = a.plots[p]->vectors.get();
        const VectorRecord* v = b.plots[p]->vectors.get();
        // The two lists are walked in step and the loop ends with the shorter one. The null checks
        // after it are what catch a plot with more vectors than its partner.
        for (; u && v; u = u->next.get(), v = v->next.get()) {
            ASSERT_EQ(u->name, v->name);
            EXPECT_EQ(u->type, v->type);
            ASSERT_EQ(u->length, v->length);
            ASSERT_EQ(u->is_real(), v->is_real());
            for (int i = 0; i < u->length; i++) {
                const double x = u->is_real() ? u->real_data[i] : u->complex_data[i].real;
                const double y = v->is_real() ? v->real_data[i] : v->complex_data[i].real;
                // The tolerance is relative, about 1e-14 for a value of 1. For x = 0 it shrinks to
                // 1e-314, so a zero has to come back as practically zero.
                EXPECT_NEAR(x, y, 1e-14 * (std::abs(x) + 1e-300)) << u->name << "[" << i << "]";
                if (!u->is_real()) {
                    EXPECT_NEAR(u->complex_data[i].imag, v->complex_data[i].imag,
                                1e-14 * (std::abs(u->complex_data[i].imag) + 1e-300));
                }
            }
        }
        EXPECT_EQ(u, nullptr);
        EXPECT_EQ(v, nullptr);
    }
}

// A short run's phases last microseconds: the accounting times must still come out above zero
// and add up within the analysis time and the elapsed time of the run.
TEST(BatchRun, acct_times_the_phases_of_a_short_run) {
    WorkFolder folder;
    // The transient covers 1 ms, one time constant of 1k and 1u, so the work to be timed is small.
    folder.write("rc.cir", "short rc\nV1 in 0 DC 1\nR1 in out 1k\nC1 out 0 1u\n.options acct\n"
                           ".tran 10u 1m\n.print tran v(out)\n.end\n");
    const TarnsimResult run = tarnsim_run(folder, {"-b", "rc.cir"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The leading newline keeps a label from matching in the middle of a line. The offset of 4 is
    // that newline plus the three characters of " = ". A label that is not found gives -1, which
    // fails the check for times above zero.
    auto seconds = [&](const std::string& label) {
        const std::size_t at = run.out.find("\n" + label + " = ");
        if (at == std::string::npos) return -1.0;
        return std::stod(run.out.substr(at + label.size() + 4));
    };
    const double load = seconds("Load time");
    const double decomposition = seconds("L-U decomposition time");
    const double solve = seconds("Matrix solve time");
    const double transient = seconds("Transient time");
    const double total = seconds("Total Analysis Time");
    for (const double phase : {load, decomposition, solve, transient, total})
        EXPECT_GT(phase, 0.0) << run.out;
    // Load, decomposition and solve are separate parts of the analysis, so their sum has to stay
    // below the total. The transient is the one analysis in the deck and may equal it.
    EXPECT_LT(load + decomposition + solve, total) << run.out;
    EXPECT_LE(transient, total) << run.out;
    const std::size_t elapsed = run.out.find("Total elapsed time: ");
    ASSERT_NE(elapsed, std::string::npos) << run.out;
    // 20 is the length of "Total elapsed time: ", and stod stops at whatever follows the number.
    // The extra millisecond gives slack between two separately printed times.
    EXPECT_LE(total, std::stod(run.out.substr(elapsed + 20)) + 1e-3) << run.out;
}

TEST(BatchRun, RawFileLoadsBackInTextAndBinaryForm) {
    WorkFolder text_run;
    text_run.copy_deck("rc_filter.cir");
    ASSERT_EQ(tarnsim_run(text_run, design_program_run).status, 0);

    WorkFolder binary_run;
    binary_run.copy_deck("rc_filter.cir");
    // Both runs use the same deck and arguments and differ in this settings file alone, so a
    // difference between the vectors comes from the form of the raw file.
    binary_run.write("tarnsim.rc", "set filetype = binary\n");
    ASSERT_EQ(tarnsim_run(binary_run, design_program_run).status, 0);

    const std::string binary_text = file_text(binary_run.file("out.raw"));
    EXPECT_NE(binary_text.find("\nBinary:\n"), std::string::npos);
    EXPECT_EQ(binary_text.find("\nValues:\n"), std::string::npos);

    const RawFile text = raw_file_read(text_run.file("out.raw"));
    const RawFile binary = raw_file_read(binary_run.file("out.raw"));
    ASSERT_EQ(text.plots.size(), 4u);
    expect_same_plots(text, binary);
}

// The count field of the first block as written in the file.
int points_field(const std::string& path) {
    std::smatch match;
    // The match holds iterators into the searched string, so the text needs a named variable that
    // lives until match[1] is read.
    const std::string text = file_text(path);
    // The search stops at the first hit, hence the first block, and " *" takes up the padding
    // after the digits. A file without a complete count line gives -1.
    if (!std::regex_search(text, match, std::regex(R"(No\. Points: (\d+) *\n)"))) return -1;
    return std::stoi(match[1]);
}

TEST(BatchRun, RunStoppedEarlyReadsBackConsistently) {
    WorkFolder folder;
    folder.copy_deck("stop_early.cir");
    const TarnsimResult run = tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "stop_early.cir"});
    // A run that stops early still counts as a success: the status is 0 and the interruption shows
    // as a message on the error stream.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("run simulation interrupted\n"), std::string::npos) << run.err;
    // The count in the header must be the 7 points actually stored, not the number a full run
    // would have given. The vectors below are held to the same length.
    EXPECT_EQ(points_field(folder.file("out.raw")), 7);
    const RawFile raw = raw_file_read(folder.file("out.raw"));
    ASSERT_EQ(raw.plots.size(), 1u);
    for (const VectorRecord* v = raw.plots[0]->vectors.get(); v; v = v->next.get())
        EXPECT_EQ(v->length, 7) << v->name;
}

// SIGKILL cannot be caught, so the program gets no chance to finish its raw file. Whatever is on
// disk at that moment must already have a count that agrees with the points the reader returns.
TEST(BatchRun, RunKilledHalfWayReadsBackConsistently) {
    WorkFolder folder;
    folder.copy_deck("long_tran.cir");
    // The whole run takes under a second: on a loaded machine this process may not be
    // scheduled again before it ends, so a run that ended on its own is tried again.
    int signal = 0;
    for (int attempt = 0; attempt < 5 && signal != SIGKILL; attempt++) {
        // The file of an earlier attempt has to go first: the loop below watches the size and
        // would take the old bytes for progress of the new run.
        std::filesystem::remove(folder.file("out.raw"));
        const pid_t pid = tarnsim_start(folder, {"-u", "-b", "-r", "out.raw", "long_tran.cir"});
        ASSERT_GT(pid, 0);
        // The limit keeps a run that never reaches the size from hanging the test. The steady
        // clock is not moved by changes to the system time.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waiting for 200000 bytes puts the header and a good number of points on disk before the
        // kill.
        while (file_size_now(folder.file("out.raw")) < 200000 &&
               std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ::kill(pid, SIGKILL);
        // Reports the signal that ended the process. Anything but SIGKILL means the run finished
        // by itself, and the loop tries again, up to five times in all.
        tarnsim_wait(folder, pid, &signal);
    }
    ASSERT_EQ(signal, SIGKILL) << "the run ended before it could be cut short";

    const int points = points_field(folder.file("out.raw"));
    // Also stops the test when points_field returned -1 because no count could be read.
    ASSERT_GT(points, 0);
    const RawFile raw = raw_file_read(folder.file("out.raw"));
    ASSERT_EQ(raw.plots.size(), 1u);
    const PlotRecord* tran = raw.plots[0];
    for (const VectorRecord* v = tran->vectors.get(); v; v = v->next.get())
        EXPECT_EQ(v->length, points) << v->name;
    // The points read are the run's own: time grows and the source follows its sine.
    const std::vector<double>& time = tran->scale->real_data;
    const std::vector<double>& in = raw_vector(tran, "V(in)")->real_data;
    // Starts at 1 because each time is compared with the one before it. The source is a 1 kHz sine
    // of amplitude 1, so points read from shifted positions would break either the order or the
    // sine.
    for (int i = 1; i < points; i++) {
        ASSERT_GT(time[i], time[i - 1]);
        EXPECT_NEAR(in[i], std::sin(2e3 * M_PI * time[i]), 1e-9);
    }
}

TEST(BatchRun, CardErrorExitsOneWithTheMessagesOnTheErrorStream) {
    WorkFolder folder;
    folder.copy_deck("card_error.cir");
    const TarnsimResult logged =
        tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", "card_error.cir"});
    EXPECT_EQ(logged.status, 1);
    const std::string log = file_text(folder.file("err.log"));
    EXPECT_NE(log.find("Error on line 5 : "), std::string::npos) << log;
    EXPECT_NE(log.find("Error: failed to load the netlist without any errors\n"
                       "simulation(s) aborted\n"),
              std::string::npos)
        << log;
    // The deck fails before any analysis, so even with -r no raw file may appear.
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.raw")));

    // The same deck without -e: the messages now have to arrive on the process's error stream.
    const TarnsimResult plain = tarnsim_run(folder, {"-b", "card_error.cir"});
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("simulation(s) aborted\n"), std::string::npos) << plain.err;
}

TEST(BatchRun, WithoutRawFileTheListingPrintsTheOperatingPoint) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    const TarnsimResult run = tarnsim_run(folder, {"-b", "divider.cir"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Circuit: Resistive divider: 10 V across 1k and 1k\nDate: "),
              std::string::npos);
    EXPECT_NE(run.out.find("\nOperating point information:\n\n\tNode\tVoltage\n\t----\t-------\n"),
              std::string::npos)
        << run.out;
    // Equal resistors halve the 10 V source, and the listing prints voltages with six decimals and
    // an exponent.
    EXPECT_NE(run.out.find("\tV(out)\t5.000000e+00\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\tV(in)\t1.000000e+01\n"), std::string::npos);
}

// An output card that does not read (a deck cut inside it, an expression left open) fails the run
// with its line named; the cards around it are still listed.
TEST(BatchRun, an_output_card_that_does_not_read_fails_the_run_naming_its_line) {
    const std::string deck = "cut deck\nV1 in 0 1\nR1 in out 1k\nR2 out 0 1k\n.dc V1 0 1 0.5\n"
                             ".tran 1m 10m\n.print dc v(in)\n.print tran v(out)\n";
    // The null entry is the control: the same kind of card, properly closed, must give status 0.
    // The first case ends without a newline or .end, like a file cut in the middle of the card.
    const struct {
        const char* card;
        const char* named; // the message's line; none for a card that reads
    } cases[] = {
        {".print dc v(out", "Error on line 9 : .print dc v(out\n"},
        {".print dc v(out)+\n.end\n", "Error on line 9 : .print dc v(out)+\n"},
        {".plot dc v(out\n.end\n", "Error on line 9 : .plot dc v(out\n"},
        {".four 100 v(out\n.end\n", "Error on line 9 : .four 100 v(out\n"},
        {".print dc v(out)\n.end\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        WorkFolder folder;
        folder.write("deck.cir", deck + c.card);
        const TarnsimResult run = tarnsim_run(folder, {"-b", "deck.cir"});
        EXPECT_EQ(run.status, c.named ? 1 : 0) << run.err;
        if (c.named) {
            EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        }
        // The good card before it still gives its table.
        EXPECT_NE(run.out.find("Index   V(sweep)        v(in)"), std::string::npos) << run.out;
    }
}

TEST(BatchRun, WithRawFileTheListingOnlyNotesTheOperatingPoint) {
    WorkFolder folder;
    folder.copy_deck("divider.cir");
    const TarnsimResult run = tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "divider.cir"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("OP information in rawfile.\n"), std::string::npos) << run.out;
    // With a raw file the values go there, so the listing must not repeat the table.
    EXPECT_EQ(run.out.find("Operating point information"), std::string::npos);
    const RawFile raw = raw_file_read(folder.file("out.raw"));
    ASSERT_EQ(raw.plots.size(), 1u);
    EXPECT_NEAR(raw_vector(raw.plots[0], "V(out)")->real_data.at(0), 5.0, 1e-9);
}

TEST(BatchRun, MechanicalUnknownsAreWrittenWithTheirDecoratedNamesAndUnits) {
    WorkFolder folder;
    folder.copy_deck("cantilever.cir");
    const TarnsimResult run =
        tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", "cantilever.cir"});
    ASSERT_EQ(run.status, 0) << file_text(folder.file("err.log"));
    const std::vector<std::vector<std::string>> headers = raw_headers(folder.file("out.raw"));
    ASSERT_EQ(headers.size(), 1u);
    // Cuts off the eight lines up to "Variables:" and the closing "Values:", leaving the variable
    // lines.
    const std::vector<std::string> variables(headers[0].begin() + 8, headers[0].end() - 1);
    // One node carries twelve unknowns: three displacements, three rotations, then the velocities
    // of both in the same order. The comparison covers order, index and unit together.
    EXPECT_EQ(variables,
              (std::vector<std::string>{
                  "\t0\tX(tip)\tm", "\t1\tY(tip)\tm", "\t2\tZ(tip)\tm", "\t3\tPX(tip)\trad",
                  "\t4\tPY(tip)\trad", "\t5\tPZ(tip)\trad", "\t6\tVX(tip)\tm/s",
                  "\t7\tVY(tip)\tm/s", "\t8\tVZ(tip)\tm/s", "\t9\tVPX(tip)\trad/s",
                  "\t10\tVPY(tip)\trad/s", "\t11\tVPZ(tip)\trad/s"}));
    const RawFile raw = raw_file_read(folder.file("out.raw"));
    ASSERT_EQ(raw.plots.size(), 1u);
    // Just the sign is checked, so the test does not depend on the beam's exact deflection.
    EXPECT_GT(raw_vector(raw.plots[0], "Z(tip)")->real_data.at(0), 0.0)
        << "the tip bends along the force";
}

// A supply net: one driven node shared by thousands of two-resistor branches, whose column and
// row of the matrix hold an entry per branch. Each branch is a divider: V(m) = V rb / (ra + rb).
TEST(BatchRun, ANodeSharedByThousandsOfBranchesGivesEveryDividerItsClosedForm) {
    constexpr int branches = 4000;
    std::string deck = "branches on one supply node\nv1 s 0 2\n";
    // The lower resistor cycles through 2k to 7k and then 1k: branch 1 gets 2k and branch 7 gets
    // 1k. Neighbours therefore have different voltages, and a mix-up between them would show.
    for (int i = 1; i <= branches; i++)
        deck += "ra" + std::to_string(i) + " s m" + std::to_string(i) + " 1k\nrb" +
                std::to_string(i) + " m" + std::to_string(i) + " 0 " + std::to_string(1 + i % 7) +
                "k\n";
    deck += ".op\n.end\n";
    WorkFolder folder;
    folder.write("branches.cir", deck);
    const TarnsimResult run = tarnsim_run(folder, {"-b", "-r", "out.raw", "branches.cir"});
    ASSERT_EQ(run.status, 0) << run.err;
    const RawFile raw = raw_file_read(folder.file("out.raw"));
    ASSERT_EQ(raw.plots.size(), 1u);
    for (int i = 1; i <= branches; i++) {
        // Must repeat the formula used to write the deck. Branch 1 gives 2 * 2k / 3k = 1.3333 V
        // and branch 7 gives 2 * 1k / 2k = 1 V.
        const double rb = 1e3 * (1 + i % 7);
        const VectorRecord* v = raw_vector(raw.plots[0], "V(m" + std::to_string(i) + ")");
        ASSERT_NE(v, nullptr) << i;
        EXPECT_NEAR(v->real_data.at(0), 2.0 * rb / (1e3 + rb), 1e-12) << i;
    }
}

} // namespace
