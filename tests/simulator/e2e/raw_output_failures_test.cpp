// What a run leaves in its raw output when something fails: a full disk, a server-mode stream
// with warnings and time-step cuts, a transient whose operating point fails.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

// A small file system that fills after a few kilobytes; unmounted with the object.
class FullDisk {
public:
    explicit FullDisk(const std::filesystem::path& where) : path_(where) {
        std::filesystem::create_directory(path_);
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=16k") == 0)
            mounted_ = true;
        else
            failure_ = std::strerror(errno);
    }
    ~FullDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& failure() const { return failure_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string failure_;
};

// An AC sweep of 6001 points, far more than the disk holds, then a transient.
const char* const ac_then_tran = "full disk\nV1 in 0 DC 5 AC 1\nR1 in out 1k\nC1 out 0 1u\n"
                                 ".ac dec 1000 1 1meg\n.tran 0.5m 2m\n.end\n";

TEST(RawOutputFailures, a_full_disk_stops_the_run_and_the_file_holds_what_the_message_says) {
    for (const bool single : {false, true}) {
        WorkFolder folder;
        FullDisk disk(folder.path() / "disk");
        if (!disk.mounted())
            GTEST_SKIP() << "no small file system can be mounted here: " << disk.failure();
        folder.write("deck.cir", ac_then_tran);
        std::vector<std::string> arguments{"-b", "-r", disk.file("out.raw"), "deck.cir"};
        if (single) arguments.insert(arguments.begin(), "-u");
        const TarnsimResult run = tarnsim_run(folder, arguments);
        EXPECT_EQ(run.status, 1) << single;

        std::smatch said;
        const std::regex message("the raw file can't be written \\(No space left on device\\): "
                                 "the run is stopped; the file holds the ([0-9]+) points");
        ASSERT_TRUE(std::regex_search(run.err, said, message)) << run.err;
        const std::size_t points = std::stoul(said[1]);
        EXPECT_GT(points, 0u);
        EXPECT_EQ(count_of(run.err, "can't be written"), 1u) << run.err;

        const RawFile raw = raw_file_read(disk.file("out.raw"));
        ASSERT_EQ(raw.plots.size(), 1u) << "the transient after the failure must not run";
        EXPECT_EQ(raw.plots[0]->name.find("AC"), 0u) << raw.plots[0]->name;
        const VectorRecord* frequency = raw_vector(raw.plots[0], "frequency");
        ASSERT_NE(frequency, nullptr);
        EXPECT_EQ(frequency->length, points) << single;
        const std::string text = file_text(disk.file("out.raw"));
        EXPECT_NE(text.find("No. Points: " + std::to_string(points) + " "), std::string::npos);
    }
}

// The stream of a server run as a reader sees it: plots of header lines, the variables, then
// the points (an index line and one line per further variable), until the next "Title:".
struct StreamPlot {
    std::string name;
    std::vector<std::string> variables;
    std::vector<std::vector<std::complex<double>>> points;

    std::size_t column(const std::string& variable) const {
        for (std::size_t i = 0; i < variables.size(); ++i)
            if (variables[i] == variable) return i;
        return variables.size();
    }
};

std::complex<double> stream_value(const std::string& text, bool* fault) {
    char* end = nullptr;
    const double real = std::strtod(text.c_str(), &end);
    double imaginary = 0.0;
    if (*end == ',') imaginary = std::strtod(end + 1, &end);
    if (end == text.c_str() || *end) *fault = true;
    return {real, imaginary};
}

// The plots, or an empty list with the first line that does not fit in `fault_line`.
std::vector<StreamPlot> stream_read(const std::string& stream, std::string* fault_line) {
    std::vector<StreamPlot> plots;
    std::istringstream in(stream);
    std::string line;
    enum { header, variables, values } part = header;
    std::size_t count = 0;
    auto fail = [&] {
        *fault_line = line;
        return std::vector<StreamPlot>{};
    };
    while (std::getline(in, line)) {
        if (line.rfind("Title: ", 0) == 0) {
            plots.emplace_back();
            part = header;
            continue;
        }
        if (plots.empty()) return fail();
        StreamPlot& plot = plots.back();
        if (part == header) {
            const std::size_t colon = line.find(": ");
            if (line == "Variables:") {
                part = variables;
            } else if (colon == std::string::npos) {
                return fail();
            } else if (line.rfind("Plotname: ", 0) == 0) {
                plot.name = line.substr(10);
            } else if (line.rfind("No. Variables: ", 0) == 0) {
                count = std::stoul(line.substr(15));
            }
            continue;
        }
        std::istringstream fields(line);
        std::string first, second, third;
        if (part == variables) {
            if (line == "Values:") {
                if (plot.variables.size() != count) return fail();
                part = values;
                continue;
            }
            if (!(fields >> first >> second >> third) ||
                first != std::to_string(plot.variables.size()))
                return fail();
            plot.variables.push_back(second);
            continue;
        }
        bool fault = false;
        if (line.empty() || line[0] != '\t') {
            if (!(fields >> first >> second) || first != std::to_string(plot.points.size()))
                return fail();
            plot.points.emplace_back();
        } else if (!(fields >> second) || plot.points.empty() ||
                   plot.points.back().size() >= count) {
            return fail();
        }
        plot.points.back().push_back(stream_value(second, &fault));
        if (fault) return fail();
    }
    for (const StreamPlot& plot : plots)
        for (const auto& point : plot.points)
            if (point.size() != plot.variables.size()) return {};
    return plots;
}

// The point counts of the "@@@ position count" lines, one per plot: the count follows every point,
// and the end of a plot repeats its last line.
std::vector<int> patched_counts(const std::string& errors) {
    std::vector<int> counts;
    std::istringstream in(errors);
    std::string line, previous;
    while (std::getline(in, line)) {
        long position = 0;
        int count = 0;
        if (std::sscanf(line.c_str(), "@@@ %ld %d", &position, &count) != 2) continue;
        if (line == previous) counts.push_back(count);
        previous = line;
    }
    return counts;
}

// A current source of 1 mA into B1 (I = V^2), whose conductance is 0 at the first guess: a
// singular matrix, then Gmin stepping to V(a) = sqrt(1 mA) = 31.62 mV. An RC low-pass
// (1k, 1u) takes a 5 V step at 1 ms, a sharp edge that cuts the time step.
const char* const server_deck = "server\nV1 in 0 DC 0 AC 1 PULSE(0 5 1m 1n 1n 1 2)\nR1 in out 1k\n"
                                "C1 out 0 1u\nI1 0 a DC 1m\nB1 a 0 I=V(a)*V(a)\n"
                                ".op\n.ac dec 5 1 1k\n.tran 0.1m 3m\n.end\n";

TEST(RawOutputFailures, a_server_stream_holds_only_raw_data_and_the_messages_go_to_stderr) {
    WorkFolder folder;
    const TarnsimResult run = tarnsim_run(folder, {"-s"}, server_deck);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("singular matrix"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("==== Smaller time step ===="), std::string::npos) << run.err;

    std::string fault;
    const std::vector<StreamPlot> plots = stream_read(run.out, &fault);
    ASSERT_EQ(plots.size(), 3u) << "line: " << fault << "\n" << run.out;
    EXPECT_EQ(plots[0].name, "AC Analysis");
    EXPECT_EQ(plots[1].name, "Operating Point");
    EXPECT_EQ(plots[2].name, "Transient Analysis");

    const StreamPlot& op = plots[1];
    ASSERT_EQ(op.points.size(), 1u);
    EXPECT_NEAR(op.points[0][op.column("V(a)")].real(), std::sqrt(1e-3), 1e-9);

    // |V(out)| = 1 / sqrt(1 + (2 pi f R C)^2), 5 points a decade from 1 Hz to 1 kHz.
    const StreamPlot& ac = plots[0];
    ASSERT_EQ(ac.points.size(), 16u);
    for (const auto& point : ac.points) {
        const double f = point[ac.column("frequency")].real();
        const double wrc = 2 * std::numbers::pi * f * 1e-3;
        EXPECT_NEAR(std::abs(point[ac.column("V(out)")]), 1 / std::sqrt(1 + wrc * wrc), 1e-9) << f;
    }

    // V(out) = 5 (1 - exp(-(t - 1 ms) / 1 ms)) after the step.
    const StreamPlot& tran = plots[2];
    ASSERT_GT(tran.points.size(), 20u);
    const std::size_t time = tran.column("time"), out = tran.column("V(out)");
    for (std::size_t k = 1; k < tran.points.size(); ++k)
        EXPECT_GT(tran.points[k][time].real(), tran.points[k - 1][time].real()) << k;
    EXPECT_NEAR(tran.points.back()[time].real(), 3e-3, 1e-12);
    EXPECT_NEAR(tran.points.back()[out].real(), 5 * (1 - std::exp(-2.0)), 5e-3);

    const std::vector<int> counts = patched_counts(run.err);
    ASSERT_EQ(counts.size(), 3u) << run.err;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<std::size_t>(counts[i]), plots[i].points.size()) << plots[i].name;
}

TEST(RawOutputFailures, a_transient_whose_operating_point_fails_writes_a_whole_header) {
    WorkFolder folder;
    // Two sources forcing one node to 1 V and 2 V: no operating point.
    folder.write("deck.cir", "no op\nV1 a 0 1\nV2 a 0 2\nR1 a 0 1k\n.tran 1m 10m\n.end\n");
    const TarnsimResult run = tarnsim_run(folder, {"-b", "-r", "out.raw", "deck.cir"});
    EXPECT_EQ(run.status, 1);
    const auto headers = raw_headers(folder.file("out.raw"));
    ASSERT_EQ(headers.size(), 1u);
    const std::vector<std::string>& header = headers[0];
    EXPECT_EQ(header.back(), "Values:");
    EXPECT_NE(std::find(header.begin(), header.end(), "No. Points: 0       "), header.end());
    EXPECT_NE(std::find(header.begin(), header.end(), "\t1\tV(a)\tV"), header.end());

    const TarnsimResult session =
        tarnsim_run(folder, {}, "set nomoremode\nload out.raw\ndisplay\nquit\n", RunSetup{.piped = true});
    EXPECT_EQ(session.err.find("Error"), std::string::npos) << session.err;
    EXPECT_NE(session.out.find("V(a)"), std::string::npos) << session.out;
}

} // namespace
