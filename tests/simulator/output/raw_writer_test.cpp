// The streaming raw-file writer: header lines, decorated names and units, text and binary values,
// count fields patched after every point, the one-file sweep form and the per-plot files.
#include <gtest/gtest.h>

#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "output_fixture.h"
#include "support/write_failures.h"

namespace {

// Each test opens a run, drives one or more plots through PlotDriver, ends the run and checks the
// text or bytes of the finished file. The PlotDriver mostly sits in a block of its own, so that it
// is destroyed before end_run closes the FILE. Tests that use no shared file set the "rawfile"
// string instead and leave the opening of files to the writer.
class RawWriterTest : public OutputTest {
protected:
    // One raw file for the whole run, as the run command opens it with -u.
    std::FILE* single_file_run(const std::string& name, bool binary = false) {
        // The flag is set before raw_run_begin and before the first plot. The binary choice is
        // given twice: to fopen for the stream mode and to raw_run_begin for the form of the
        // values.
        set_flag("rawfileIsSingle");
        std::FILE* file = std::fopen(path(name).c_str(), binary ? "wb" : "w");
        raw_run_begin(file, binary);
        return file;
    }
    // The test owns the FILE: raw_run_end has to come first, while the stream is still open, and
    // fclose follows here.
    void end_run(std::FILE* file) {
        raw_run_end();
        std::fclose(file);
    }

    // A swept run over w with one analysis per sweep point, in one file.
    std::string swept_run(const std::string& name) {
        // "rawfileIsSingle" is not set here, so the caller has to set it before this call.
        std::FILE* file = std::fopen(path(name).c_str(), "w");
        raw_run_begin(file, false);
        for (double value : {1e-6, 2e-6, 3e-6}) {
            // The sweep point is in place before the plot is made, so whatever the writer asks
            // during that plot gets this value. The PlotDriver dies at the end of each pass, which
            // gives three plots of two points each.
            sweep_at("w", value);
            PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
            plot.point(0.0, {value});
            plot.point(1.0, {2 * value});
        }
        raw_run_end();
        std::fclose(file);
        return read_file(path(name));
    }

    // These are static because the lambda in sweep_at captures nothing and can reach only static
    // state. They keep their values from one test to the next, so a swept test calls sweep_at
    // before it makes a plot.
    static std::string sweep_name;
    static double sweep_value;
    static bool in_sweep;
    void sweep_at(const std::string& name, double value) {
        sweep_name = name;
        sweep_value = value;
        in_sweep = true;
        // Stands in for the simulator's sweep query: name and value go out through the pointers,
        // and the result tells whether a sweep is running.
        output_services.sweep_point = [](CircuitRecord*, std::string* n, double* v) {
            *n = sweep_name;
            *v = sweep_value;
            return in_sweep;
        };
    }
};

std::string RawWriterTest::sweep_name;
double RawWriterTest::sweep_value = 0.0;
bool RawWriterTest::in_sweep = false;

TEST_F(RawWriterTest, TransientTextForm) {
    std::FILE* file = single_file_run("tran.raw");
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1", "n2"}, {3, 3});
        ASSERT_EQ(plot.result, 0);
        plot.point(0.0, {1.0, 2.0});
        plot.point(1e-3, {-0.5, 2.5e-7});
    }
    end_run(file);
    // The scale counts as a variable, so two nodes give "No. Variables: 3". The count is padded to
    // eight characters, which lets a larger number be written over it without moving the bytes
    // behind it. A point starts with its index and two tabs; its other values take one line each
    // after a single tab.
    EXPECT_EQ(without_dates(read_file(path("tran.raw"))), "Title: circuit name\n"
                                                          "Date: <date>\n"
                                                          "Plotname: Transient Analysis\n"
                                                          "Flags: real\n"
                                                          "No. Variables: 3\n"
                                                          "No. Points: 2       \n"
                                                          "Command: version 3f4\n"
                                                          "Variables:\n"
                                                          "\t0\ttime\ts\n"
                                                          "\t1\tV(n1)\tV\n"
                                                          "\t2\tV(n2)\tV\n"
                                                          "Values:\n"
                                                          "0\t\t0.000000000000000e+00\n"
                                                          "\t1.000000000000000e+00\n"
                                                          "\t2.000000000000000e+00\n"
                                                          "1\t\t1.000000000000000e-03\n"
                                                          "\t-5.000000000000000e-01\n"
                                                          "\t2.500000000000000e-07\n");
}

TEST_F(RawWriterTest, AcPlotWritesPairsWithAZeroImaginaryScaleAndMarksLogGrid) {
    std::FILE* file = single_file_run("ac.raw");
    {
        PlotDriver plot("AC", "AC Analysis", "frequency", {"out", "v1#branch"}, {3, 4},
                        param_complex);
        // The mark is set before the first point and with a null variable name; it shows up as
        // "grid=3" on the line of the scale, variable 0.
        EXPECT_EQ(out_attributes(plot.handle, nullptr, attribute_logarithmic, nullptr), 0);
        plot.complex_point(10.0, {{0.5, -0.5}, {1e-3, 0.0}});
    }
    end_run(file);
    const std::string text = read_file(path("ac.raw"));
    EXPECT_NE(text.find("Flags: complex\n"), std::string::npos);
    // The scale is passed as the plain real 10.0, yet it is written as a pair like the other
    // values, with 0 as its imaginary part. A reader can then take every value of a complex plot
    // in the same way.
    EXPECT_NE(text.find("\t0\tfrequency\tHz\tgrid=3\n\t1\tV(out)\tV\n\t2\tI(v1)\tA\nValues:\n"
                        "0\t\t1.000000000000000e+01,0.000000000000000e+00\n"
                        "\t5.000000000000000e-01,-5.000000000000000e-01\n"
                        "\t1.000000000000000e-03,0.000000000000000e+00\n"),
              std::string::npos)
        << text;
}

TEST_F(RawWriterTest, BinaryFormHasNoIndexAndEightBytesPerReal) {
    std::FILE* file = single_file_run("tran.raw", true);
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        plot.point(0.5, {1.5});
        plot.point(1.0, {-2.0});
    }
    end_run(file);
    const std::string text = read_file(path("tran.raw"));
    const size_t data = text.find("Binary:\n");
    ASSERT_NE(data, std::string::npos);
    // "Binary:\n" is 8 bytes long, and two points of scale plus one value make 4 doubles, 32
    // bytes. The exact size shows that no index or separator lies between them. It is an ASSERT
    // because the memcpy below reads those 32 bytes.
    ASSERT_EQ(text.size(), data + 8 + 4 * sizeof(double));
    double values[4];
    // The data starts wherever the header text ends, which need not be aligned for a double, so
    // the bytes are copied out and not read through a cast pointer.
    std::memcpy(values, text.data() + data + 8, sizeof values);
    EXPECT_EQ(values[0], 0.5);
    EXPECT_EQ(values[1], 1.5);
    EXPECT_EQ(values[2], 1.0);
    EXPECT_EQ(values[3], -2.0);
    // The count field in the text header is patched in the binary form too.
    EXPECT_NE(text.find("No. Points: 2       \n"), std::string::npos);
}

// A plot that got no point (a failed analysis) is still a whole plot: its header says what the
// variable lines and the data line then show.
TEST_F(RawWriterTest, PlotWithoutPointsIsACompletePlotOfNoPoints) {
    std::FILE* file = single_file_run("empty.raw");
    { PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3}); }
    // The plot above is made and destroyed with no point between. The ends_with check below also
    // proves that nothing follows the data line.
    end_run(file);
    const std::string text = read_file(path("empty.raw"));
    EXPECT_TRUE(text.ends_with("No. Variables: 2\nNo. Points: 0       \nCommand: version 3f4\n"
                               "Variables:\n\t0\ttime\ts\n\t1\tV(n1)\tV\nValues:\n"))
        << text;
}

// The count field of the file and the points it holds, read while the run goes on.
std::pair<int, int> counted_and_held(const std::string& text) {
    const size_t field = text.find("No. Points: ");
    const size_t values = text.find("Values:\n");
    if (field == std::string::npos || values == std::string::npos) return {-1, -1};
    int held = 0;
    // Starts at the newline that ends "Values:" and looks at the first character of each following
    // line. Lines of further values begin with a tab and an index line does not, so two points of
    // one value each, four lines, count as 2. The size test stops the loop at the newline that
    // ends the file.
    for (size_t at = text.find('\n', values); at != std::string::npos && at + 1 < text.size();
         at = text.find('\n', at + 1))
        if (text[at + 1] != '\t') held++;
    // "No. Points: " is 12 characters long; stoi reads the digits after it and stops at the
    // padding.
    return {std::stoi(text.substr(field + 12)), held};
}

// Points that come more slowly than the batch time go to the file one by one, each with its
// count; faster ones are gathered and go together once that time has passed, or at the end of
// the plot. The file holds exactly the points its header counts all the while.
TEST_F(RawWriterTest, TheCountCoversThePointsTheFileHolds) {
    // One clock speed and the file content expected from it; held_after_each needs an entry for
    // each of the 12 points driven below.
    struct Case {
        double seconds_per_reading;
        std::vector<int> held_after_each; // points in the file after each of 12
    };
    // In the last row the first point goes alone, then four steps of 0.03 s make 0.12 s, the first
    // sum past 0.1 s. Points 2 to 5 therefore reach the file together, and points 6 to 9 after
    // them; the last three wait for the flush.
    const Case cases[] = {
        {1.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        // The first point goes alone; a still clock holds the rest until 0.1 s has passed.
        {0.0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0.03, {1, 1, 1, 1, 5, 5, 5, 5, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds_per_reading);
        clock_step() = c.seconds_per_reading;
        std::FILE* file = single_file_run("running.raw");
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        for (int i = 0; i < 12; i++) {
            plot.point(i * 1e-3, {static_cast<double>(i)});
            // The file is read by its path while the run still has it open, so only points that
            // have left the stream's buffer are seen. A count patched ahead of its points, or
            // points written ahead of their count, would make the two numbers differ.
            const auto [counted, held] = counted_and_held(read_file(path("running.raw")));
            EXPECT_EQ(counted, c.held_after_each[i]);
            EXPECT_EQ(held, counted);
        }
        // What a paused run does before it waits for the user.
        raw_points_flush();
        // With the still clock this flush has 11 waiting points to write; with one second per
        // reading it has none. The result is the same in each case.
        EXPECT_EQ(counted_and_held(read_file(path("running.raw"))), std::make_pair(12, 12));
        // The plot is still in scope when end_run closes the file, so it is ended by hand here.
        // The same check after it shows that ending a flushed plot writes no point twice.
        plot.end();
        end_run(file);
        EXPECT_EQ(counted_and_held(read_file(path("running.raw"))), std::make_pair(12, 12));
    }
}

// A plot whose points another plot's header and points followed in the one file: when a later
// point of it can't be written, the file is cut back to its last whole point and keeps what the
// other plot wrote.
TEST_F(RawWriterTest, AFailedPointAfterAnotherPlotsPointsKeepsThem) {
    std::FILE* file = single_file_run("two.raw");
    std::string whole;
    {
        PlotDriver first("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        first.point(0.0, {1.0});
        first.point(1.0, {2.0});
        {
            PlotDriver second("TRAN", "Transient Analysis", "time", {"n2", "n3"}, {3, 3});
            second.point(0.0, {3.0, 4.0});
            second.point(1.0, {5.0, 6.0});
        }
        first.point(2.0, {7.0});
        // Taken after the last point that succeeds, this is the content the file must return to.
        whole = read_file(path("two.raw"));
        // Only 8 more bytes fit, while the index line of the next point alone takes 25, so the
        // write fails in the middle of a point. The limit is declared after the first plot and is
        // therefore destroyed before it.
        write_failures::FileSizeLimit limit(whole.size() + 8);
        first.point(3.0, {8.0});
        EXPECT_TRUE(first.descriptor()->write_failed);
    }
    end_run(file);
    // Equality covers both halves of the recovery: the piece of the fourth point is gone, and the
    // first header still counts 3.
    EXPECT_EQ(read_file(path("two.raw")), whole);
    // Every header ahead of the points that follow it, every point whole.
    const std::string header = "Title: circuit name\nDate: <date>\nPlotname: Transient Analysis\n"
                               "Flags: real\n";
    // The third point of the first plot, index 2, lies behind the second plot's header and points,
    // yet it is counted in the first header. Each plot therefore has to remember the place of its
    // own count field; patching the latest header in the file would spoil the second plot's count.
    EXPECT_EQ(without_dates(whole), header +
                                        "No. Variables: 2\nNo. Points: 3       \n"
                                        "Command: version 3f4\nVariables:\n"
                                        "\t0\ttime\ts\n\t1\tV(n1)\tV\nValues:\n"
                                        "0\t\t0.000000000000000e+00\n\t1.000000000000000e+00\n"
                                        "1\t\t1.000000000000000e+00\n\t2.000000000000000e+00\n" +
                                        header +
                                        "No. Variables: 3\nNo. Points: 2       \n"
                                        "Command: version 3f4\nVariables:\n"
                                        "\t0\ttime\ts\n\t1\tV(n2)\tV\n\t2\tV(n3)\tV\n"
                                        "Values:\n"
                                        "0\t\t0.000000000000000e+00\n"
                                        "\t3.000000000000000e+00\n\t4.000000000000000e+00\n"
                                        "1\t\t1.000000000000000e+00\n"
                                        "\t5.000000000000000e+00\n\t6.000000000000000e+00\n"
                                        "2\t\t2.000000000000000e+00\n\t7.000000000000000e+00\n");
    EXPECT_NE(errors().find("the file holds the 3 points written before"), std::string::npos)
        << errors();
}

TEST_F(RawWriterTest, CountsBeyondTheFieldStayAtItsLargestValue) {
    std::FILE* file = single_file_run("many.raw");
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        plot.point(0.0, {1.0});
        // Sets the counter near the limit instead of writing that many points. The next point
        // makes 99999999, which fills all eight characters of the field; the two after it would
        // need nine digits and run over the newline.
        plot.descriptor()->point_count = 99999998;
        plot.point(1.0, {1.0});
        plot.point(2.0, {1.0});
        plot.point(3.0, {1.0});
    }
    end_run(file);
    const std::string text = read_file(path("many.raw"));
    EXPECT_NE(text.find("No. Points: 99999999\nCommand: version"), std::string::npos);
    // Two points go past the limit, but the exact comparison allows the warning only once.
    EXPECT_EQ(errors(),
              "Warning: more than 99999999 points; the raw file's point count stays at 99999999\n");
}

TEST_F(RawWriterTest, DecoratedNamesByKind) {
    struct Case {
        const char* name;
        int kind;
        const char* written;
    };
    // Kinds 5 to 8 are rewritten only when the name has the expected suffix: "n1$$q" has an
    // unknown letter and "n1divx" lacks the "$$", so both stay as they are. The name is cut right
    // where the suffix starts, which is why "pad div$$pz" keeps its blank. Kinds 0 and 1 pass
    // through unchanged, as does "SWEEP" despite its kind 3.
    const Case cases[] = {
        {"n1", 3, "V(n1)"},
        {"SWEEP", 3, "SWEEP"},
        {"v1#branch", 4, "I(v1)"},
        {"n1$$x", 5, "X(n1)"},
        {"n1$$z", 5, "Z(n1)"},
        {"n1$$q", 5, "n1$$q"},
        {"n1$$px", 6, "PX(n1)"},
        {"n1$$pz", 6, "PZ(n1)"},
        {"n1divx", 7, "n1divx"},
        {"n1div$$y", 7, "VY(n1)"},
        {"pad div$$pz", 8, "VPZ(pad )"},
        {"n1div$$px", 8, "VPX(n1)"},
        {"n1", 0, "n1"},
        {"time", 1, "time"},
        {"@r1[i]", 0, "@r1[i]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(raw_decorated_name(c.name, c.kind), c.written) << c.name;
    const std::pair<int, const char*> units[] = {{5, "m"},     {6, "rad"},  {7, "m/s"},
                                                 {8, "rad/s"}, {0, "unit"}, {12, "Pa"}};
    for (const auto& [kind, unit] : units)
        EXPECT_EQ(*raw_unit(kind), unit);
    // A kind without a unit gives a null pointer, so a caller has to test the result before it
    // dereferences it.
    EXPECT_EQ(raw_unit(17), nullptr);
    EXPECT_EQ(raw_unit(20), nullptr);
}

TEST_F(RawWriterTest, MechanicalUnknownsAreWrittenDecoratedWithTheirUnits) {
    std::FILE* file = single_file_run("mems.raw");
    {
        // The names and the kinds are matched by position, and the scale takes index 0, so these
        // four appear as variables 1 to 4.
        PlotDriver plot("TRAN", "Transient Analysis", "time",
                        {"m1$$x", "m1$$py", "m1div$$z", "m1div$$px"}, {5, 6, 7, 8});
        plot.point(0.0, {1, 2, 3, 4});
    }
    end_run(file);
    EXPECT_NE(read_file(path("mems.raw"))
                  .find("\t1\tX(m1)\tm\n\t2\tPY(m1)\trad\n\t3\tVZ(m1)\tm/s\n\t4\tVPX(m1)\trad/s\n"),
              std::string::npos);
}

TEST_F(RawWriterTest, UnitsFollowDeftype) {
    // The definition is made before the plot, so the new unit is known when the variable lines are
    // written; in the other tests the same kind shows "V".
    com_deftype({"v", "voltage", "Volt"});
    std::FILE* file = single_file_run("units.raw");
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        plot.point(0.0, {1});
    }
    end_run(file);
    EXPECT_NE(read_file(path("units.raw")).find("\t1\tV(n1)\tVolt\n"), std::string::npos);
}

TEST_F(RawWriterTest, EverySweptRunWritesItsOwnSweepHeaderAndNumbersBlocksFromOne) {
    set_flag("rawfileIsSingle");
    // Two runs in one process: the second must again start with a "#Sweep" header and block 1, so
    // neither the header state nor the block number may survive raw_run_end.
    for (const char* name : {"first.raw", "second.raw"}) {
        const std::string text = swept_run(name);
        // The 9 is the length of "Results:\n", so the cut keeps the header with that line. The
        // header counts blocks and not points, and it has no "Command:" line; the number of points
        // stands in each block.
        EXPECT_EQ(without_dates(text.substr(0, text.find("Results:\n") + 9)),
                  "#Sweep\n"
                  "Title: circuit name\n"
                  "Date: <date>\n"
                  "Plotname: Transient Analysis (Sweep w)\n"
                  "Flags: real\n"
                  "Sweepname: w\n"
                  "No. Sweepvalue: 3       \n"
                  "No. Variables: 2\n"
                  "Variables:\n"
                  "\t0\ttime\ts\n"
                  "\t1\tV(n1)\tV\n"
                  "Results:\n")
            << name;
        // A block opens with its number and sweep value, has its own patched point count and
        // starts its point index at 0 again.
        EXPECT_NE(text.find("Results:\n#1,1e-06\nNo. Points: 2       \nValues:\n0\t\t"),
                  std::string::npos);
        EXPECT_NE(text.find("#2,2e-06\nNo. Points: 2       \nValues:\n"), std::string::npos);
        EXPECT_NE(text.find("#3,3e-06\nNo. Points: 2       \nValues:\n"), std::string::npos);
    }
}

// Two plots of other layouts at every sweep point: each block lies under a "#Sweep" header that
// describes it, and each header counts its own blocks.
TEST_F(RawWriterTest, APlotOfAnotherLayoutStartsASweepHeaderOfItsOwn) {
    std::FILE* file = single_file_run("layouts.raw");
    for (double value : {1.0, 2.0}) {
        sweep_at("r1", value);
        {
            PlotDriver plot("NOISE", "Noise Spectral Density Curves", "frequency", {"onoise"},
                            {13});
            plot.point(1.0, {value});
            plot.point(2.0, {value});
        }
        // Without a scale name no scale is listed, so the header shows just these two variables.
        PlotDriver plot("NOISE", "Integrated Noise", nullptr, {"onoise_total", "inoise_total"},
                        {14, 16});
        plot.point(0.0, {value, 2 * value});
    }
    end_run(file);
    const std::string text = read_file(path("layouts.raw"));
    std::vector<std::string> headers;
    for (std::size_t at = text.find("#Sweep\n"); at != std::string::npos;
         at = text.find("#Sweep\n", at + 1))
        headers.push_back(text.substr(at, text.find("Results:\n", at) + 9 - at));
    // Two sweep points with two plots each give four headers. The layout changes at every plot,
    // and the third plot gets a new header although its layout equals the first one's, because
    // another header lies between. The ASSERT guards the indexing below.
    ASSERT_EQ(headers.size(), 4u) << text;
    EXPECT_NE(headers[0].find("Plotname: Noise Spectral Density Curves (Sweep r1)\n"),
              std::string::npos);
    EXPECT_NE(headers[1].find("Plotname: Integrated Noise (Sweep r1)\nFlags: real\nSweepname: "
                              "r1\nNo. Sweepvalue: 1       \nNo. Variables: 2\n"),
              std::string::npos);
    for (const std::string& header : headers)
        EXPECT_NE(header.find("No. Sweepvalue: 1       \n"), std::string::npos) << header;
    // The blocks go on counting the plots of the run.
    EXPECT_NE(text.find("Results:\n#4,2\nNo. Points: 1       \nValues:\n0\t\t"), std::string::npos);
}

TEST_F(RawWriterTest, SweepPointsWithoutSingleFileGoToFilesNamedAfterTheBaseName) {
    // No raw_run_begin here: the writer opens its files itself from this name.
    set_string("rawfile", path("out.raw"));
    for (double value : {1e-4, 2e-4}) {
        sweep_at("l", value);
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        plot.point(0.0, {value});
    }
    raw_run_end();
    // The sweep name and value are put in front of the base name, in the same folder, and the
    // plain name itself is never created.
    EXPECT_FALSE(std::filesystem::exists(path("out.raw")));
    for (const char* name : {"l_0.0001_out.raw", "l_0.0002_out.raw"}) {
        const std::string text = read_file(path(name));
        EXPECT_NE(text.find("Plotname: Transient Analysis (Parameter Sweep: l="), std::string::npos)
            << name;
    }
}

TEST_F(RawWriterTest, WithoutSingleFileEachPlotReplacesTheFile) {
    // Both plots below go to this one path, and the second opening starts the file afresh, so only
    // the transient plot is left.
    set_string("rawfile", path("out.raw"));
    {
        PlotDriver op("OP", "Operating Point", nullptr, {"n1"}, {3});
        op.point(0.0, {1.0});
    }
    {
        PlotDriver tran("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        tran.point(0.0, {2.0});
    }
    raw_run_end();
    const std::string text = read_file(path("out.raw"));
    EXPECT_EQ(text.find("Operating Point"), std::string::npos);
    EXPECT_NE(text.find("Plotname: Transient Analysis\n"), std::string::npos);
}

TEST_F(RawWriterTest, UnopenableRawFileKeepsThePlotInMemory) {
    set_string("rawfile", path("no/such/folder/out.raw"));
    PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
    plot.point(0.0, {1.0});
    // A failed open is reported but does not stop the plot: has_file stays 0, and the point goes
    // to the plot in memory under its decorated name.
    EXPECT_EQ(plot.descriptor()->has_file, 0);
    EXPECT_EQ(values_of(current_plot, "V(n1)"), std::vector<double>{1.0});
    EXPECT_NE(errors().find(path("no/such/folder/out.raw") + ": No such file or directory\n"),
              std::string::npos);
}

TEST_F(RawWriterTest, StandardOutputGetsCountLinesOnTheErrorStream) {
    // Text already buffered has to leave before descriptor 1 is switched; otherwise it would land
    // in the captured file and shift the offset checked below.
    std::fflush(stdout);
    const std::string captured = path("stdout.raw");
    const int saved = dup(STDOUT_FILENO);
    const int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    set_flag("rawfileIsSingle");
    raw_run_begin(stdout, false);
    {
        PlotDriver plot("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        plot.point(0.0, {1.0});
        plot.point(1.0, {2.0});
    }
    raw_run_end();
    // The run's last output has to be flushed while descriptor 1 still points at the capture file.
    // The checks come after the restore, so their failure messages reach the real standard output.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    const std::string text = read_file(captured);
    const long field = static_cast<long>(text.find("No. Points: ") + 12);
    const std::string at = "@@@ " + std::to_string(field) + " ";
    // The header on standard output is not patched. Each count is reported on the error stream as
    // "@@@", the byte offset of the count field and the number: 1 and 2 after the two points, and
    // 2 once more by the end of the run. The header therefore still shows 0 below.
    EXPECT_EQ(errors(), at + "1\n" + at + "2\n" + at + "2\n");
    EXPECT_NE(text.find("No. Points: 0       \n"), std::string::npos);
}

} // namespace
