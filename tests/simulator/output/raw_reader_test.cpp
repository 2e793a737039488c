// The raw-file reader and the load command: round trips through the streaming writer, the
// write command's form, runs cut short, and headers whose counts don't fit the file.
#include <gtest/gtest.h>

#include <cmath>

#include "output_fixture.h"

namespace {

class RawReaderTest : public OutputTest {
protected:
    // Writes a transient of `points` points of n1 and v1#branch into one file per run.
    void write_transient(const std::string& name, bool binary, int points, bool end = true) {
        set_flag("rawfileIsSingle");
        std::FILE* file = std::fopen(path(name).c_str(), binary ? "wb" : "w");
        raw_run_begin(file, binary);
        auto plot = std::make_unique<PlotDriver>("TRAN", "Transient Analysis", "time",
                                                 std::vector<std::string>{"n1", "v1#branch"},
                                                 std::vector<int>{3, 4});
        for (int i = 0; i < points; i++)
            plot->point(i * 1e-4, {std::sin(i * 0.1) / 3.0, -i * 1.1e-7});
        if (!end) {
            // Cut short: the file stays as the last point left it while it is read back.
            open_runs_.push_back({std::move(plot), file});
            return;
        }
        plot->end();
        raw_run_end();
        std::fclose(file);
    }

    void TearDown() override {
        for (OpenRun& run : open_runs_) {
            run.plot->end();
            std::fclose(run.file);
        }
        open_runs_.clear();
        OutputTest::TearDown();
    }

    static void expect_transient(PlotRecord* plot, int points, double tolerance) {
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->name, "Transient Analysis");
        EXPECT_EQ(plot->title, "circuit name");
        EXPECT_EQ(names_of(plot), (std::vector<std::string>{"time", "V(n1)", "I(v1)"}));
        const std::vector<double> time = values_of(plot, "time");
        const std::vector<double> n1 = values_of(plot, "V(n1)");
        const std::vector<double> branch = values_of(plot, "I(v1)");
        ASSERT_EQ(time.size(), static_cast<size_t>(points));
        ASSERT_EQ(n1.size(), static_cast<size_t>(points));
        ASSERT_EQ(branch.size(), static_cast<size_t>(points));
        for (int i = 0; i < points; i++) {
            EXPECT_NEAR(time[i], i * 1e-4, tolerance * 1e-4 * i);
            EXPECT_NEAR(n1[i], std::sin(i * 0.1) / 3.0, tolerance);
            EXPECT_NEAR(branch[i], -i * 1.1e-7, tolerance * 1.1e-7 * i);
        }
        for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get()) {
            EXPECT_EQ(v->type, vtype_notype) << "units are no type names";
            EXPECT_EQ(v->length, points);
            EXPECT_EQ(v->flags, vector_real | vector_permanent);
        }
        EXPECT_EQ(plot->scale->name, "time");
    }

    struct OpenRun {
        std::unique_ptr<PlotDriver> plot;
        std::FILE* file;
    };
    std::vector<OpenRun> open_runs_;
};

TEST_F(RawReaderTest, WrittenRunsReadBackIntoTheSameVectors) {
    for (bool binary : {false, true}) {
        const std::string name = binary ? "binary.raw" : "text.raw";
        write_transient(name, binary, 50);
        std::unique_ptr<PlotRecord> plots = raw_read(path(name));
        expect_transient(plots.get(), 50, binary ? 0.0 : 1e-15);
        EXPECT_EQ(plots->next, nullptr);
        EXPECT_EQ(plots->commands, WordList{"version 3f4"});
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(RawReaderTest, ComplexPlotReadsPairs) {
    set_flag("rawfileIsSingle");
    for (bool binary : {false, true}) {
        const std::string name = binary ? "ac.bin" : "ac.raw";
        std::FILE* file = std::fopen(path(name).c_str(), binary ? "wb" : "w");
        raw_run_begin(file, binary);
        {
            PlotDriver plot("AC", "AC Analysis", "frequency", {"out"}, {3}, param_complex);
            plot.complex_point(1e3, {{0.5, -0.5}});
            plot.complex_point(1e4, {{0.25, -0.125}});
        }
        raw_run_end();
        std::fclose(file);
        std::unique_ptr<PlotRecord> plot = raw_read(path(name));
        ASSERT_NE(plot, nullptr);
        VectorRecord* out = plot->vectors->next.get();
        ASSERT_EQ(out->name, "V(out)");
        ASSERT_EQ(out->complex_data.size(), 2u);
        EXPECT_EQ(out->complex_data[1].real, 0.25);
        EXPECT_EQ(out->complex_data[1].imag, -0.125);
        EXPECT_EQ(plot->vectors->complex_data[0].real, 1e3);
        EXPECT_EQ(plot->vectors->complex_data[0].imag, 0.0);
    }
}

TEST_F(RawReaderTest, LoadAddsEveryPlotOfTheFileAndTheLastBecomesCurrent) {
    set_flag("rawfileIsSingle");
    std::FILE* file = std::fopen(path("two.raw").c_str(), "w");
    raw_run_begin(file, false);
    {
        PlotDriver op("OP", "Operating Point", nullptr, {"n1"}, {3});
        op.point(0.0, {1.5});
    }
    {
        PlotDriver tran("TRAN", "Transient Analysis", "time", {"n1"}, {3});
        tran.point(0.0, {1.5});
    }
    raw_run_end();
    std::fclose(file);
    vectors_reset();
    PlotRecord* last = raw_load(path("two.raw"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(current_plot, last);
    EXPECT_EQ(last->type_name, "tran1");
    EXPECT_EQ(last->next->type_name, "op1");
    EXPECT_EQ(last->written, 1);
    EXPECT_EQ(plot_count, 2);
    EXPECT_EQ(values_of(last->next.get(), "V(n1)"), std::vector<double>{1.5});
    const std::string out = outputs();
    EXPECT_TRUE(out.starts_with("Loading raw data file (\"" + path("two.raw") +
                                "\") . . . done.\n"
                                "Title:  circuit name\nName: Operating Point\nDate: "))
        << out;
}

// The one-file sweep form: every block of every header becomes a plot of that header's
// variables, named with its sweep value.
TEST_F(RawReaderTest, EverySweepBlockOfEveryHeaderIsAPlot) {
    write_file(path("sweep.raw"),
               "#Sweep\nTitle: t\nDate: d\nPlotname: DC transfer characteristic (Sweep r1)\n"
               "Flags: real\nSweepname: r1\nNo. Sweepvalue: 2       \nNo. Variables: 2\n"
               "Variables:\n\t0\tsweep\tV\n\t1\tV(out)\tV\nResults:\n"
               "#1,1000\nNo. Points: 2       \nValues:\n0\t\t0\n\t0.5\n1\t\t1\n\t0.25\n"
               "#2,2000\nNo. Points: 1       \nValues:\n0\t\t0\n\t0.125\n"
               "#Sweep\nTitle: t\nDate: d\nPlotname: Transient Analysis (Sweep r1)\n"
               "Flags: real\nSweepname: r1\nNo. Sweepvalue: 1       \nNo. Variables: 3\n"
               "Variables:\n\t0\ttime\ts\n\t1\tV(out)\tV\n\t2\tI(v1)\tA\nResults:\n"
               "#3,1000\nNo. Points: 1       \nValues:\n0\t\t1e-3\n\t2\n\t-3\n");
    std::unique_ptr<PlotRecord> plots = raw_read(path("sweep.raw"));
    std::vector<PlotRecord*> in_file_order;
    for (PlotRecord* p = plots.get(); p; p = p->next.get())
        in_file_order.insert(in_file_order.begin(), p);
    ASSERT_EQ(in_file_order.size(), 3u);
    EXPECT_EQ(in_file_order[0]->name, "DC transfer characteristic (Parameter Sweep: r1=1000)");
    EXPECT_EQ(in_file_order[1]->name, "DC transfer characteristic (Parameter Sweep: r1=2000)");
    EXPECT_EQ(in_file_order[2]->name, "Transient Analysis (Parameter Sweep: r1=1000)");
    EXPECT_EQ(values_of(in_file_order[0], "V(out)"), (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(values_of(in_file_order[0], "sweep"), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(values_of(in_file_order[1], "V(out)"), std::vector<double>{0.125});
    EXPECT_EQ(names_of(in_file_order[2]), (std::vector<std::string>{"time", "V(out)", "I(v1)"}));
    EXPECT_EQ(values_of(in_file_order[2], "I(v1)"), std::vector<double>{-3.0});
    EXPECT_EQ(values_of(in_file_order[2], "time"), std::vector<double>{1e-3});
    EXPECT_EQ(errors(), "");
}

TEST_F(RawReaderTest, WriteCommandFormWithAttributesDimensionsAndNoPadding) {
    write_file(path("write.raw"), "Title: filters\n"
                                  "Date: Mon Jan  1 00:00:00  2024\n"
                                  "Plotname: Transient Analysis\n"
                                  "Flags: real unpadded\n"
                                  "No. Variables: 4\n"
                                  "No. Points: 4\n"
                                  "Dimensions: 2,2\n"
                                  "Command: version 3f4\n"
                                  "Command: let x = 1\n"
                                  "Option: keep\n"
                                  "Variables:\t0\ttime\ttime grid=3 plot=1\n"
                                  "\t1\t2\tvoltage min=-1 max=2 color=red\n"
                                  "\t2\tshort\tvoltage dims=2 scale=time\n"
                                  "\t3\tout\tvoltage bogus=1\n"
                                  "Values:\n"
                                  " 0\t1\n\t10\n\t100\n\t1000\n\n"
                                  " 1\t2\n\t20\n\t200\n\t2000\n\n"
                                  " 2\t3\n\t30\n\t3000\n\n"
                                  " 3\t4\n\t40\n\t4000\n\n");
    static std::vector<std::string> option_words;
    option_words.clear();
    output_services.parse_set_form =
        [](const WordList& words) -> std::optional<std::vector<VariableRecord>> {
        option_words = words;
        VariableRecord v;
        v.name = words.at(0);
        return std::vector<VariableRecord>{v};
    };
    std::unique_ptr<PlotRecord> plot = raw_read(path("write.raw"));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->title, "filters");
    EXPECT_EQ(plot->date, "Mon Jan  1 00:00:00  2024");
    EXPECT_EQ(plot->commands, (WordList{"version 3f4", "let x = 1"}));
    ASSERT_EQ(plot->variables.size(), 1u);
    EXPECT_EQ(option_words, WordList{"keep"});
    EXPECT_EQ(names_of(plot.get()), (std::vector<std::string>{"time", "V(2)", "short", "out"}));
    VectorRecord* time = plot->vectors.get();
    VectorRecord* v2 = time->next.get();
    VectorRecord* shorter = v2->next.get();
    VectorRecord* out = shorter->next.get();
    EXPECT_EQ(time->type, vtype_time);
    EXPECT_EQ(time->grid_type, 3);
    EXPECT_EQ(time->plot_type, 1);
    EXPECT_EQ(time->numdims, 2);
    EXPECT_EQ(v2->min_signal, -1.0);
    EXPECT_EQ(v2->max_signal, 2.0);
    EXPECT_EQ(v2->flags & (vector_min_given | vector_max_given),
              vector_min_given | vector_max_given);
    EXPECT_EQ(v2->default_color, "red");
    EXPECT_EQ(shorter->scale, time);
    EXPECT_EQ(shorter->length, 2);
    EXPECT_EQ(shorter->real_data, (std::vector<double>{100, 200}));
    EXPECT_EQ(out->real_data, (std::vector<double>{1000, 2000, 3000, 4000}));
    EXPECT_EQ(v2->real_data, (std::vector<double>{10, 20, 30, 40}));
    EXPECT_EQ(errors(), "Warning: bad var param bogus=1\n");
}

TEST_F(RawReaderTest, VersionCommandNotesOnlyAnotherVersion) {
    for (const char* version : {"3f4", "3f5"}) {
        write_file(path("v.raw"), std::string("Plotname: x\nFlags: real\nNo. Variables: 1\n"
                                              "No. Points: 1\nCommand: version ") +
                                      version + "\nVariables:\n\t0\ta\tvoltage\nValues:\n0\t1\n");
        testing::internal::CaptureStderr();
        EXPECT_NE(raw_read(path("v.raw")), nullptr);
        const std::string noted = testing::internal::GetCapturedStderr();
        EXPECT_EQ(noted, std::string(version) == "3f4"
                             ? ""
                             : "Note: rawfile is version 3f5 (current version is 3f4)\n");
    }
}

TEST_F(RawReaderTest, MalformedFilesAreRefused) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"Title: t\nPlotname: p\nNo. Variables: 1\nNo. Points: 1\nFunny line here\n",
         "Error: strange line in rawfile;\n\t\"line here\"\nload aborted.\n"},
        {"#Sweep\nTitle: t\nPlotname: p (Sweep w)\nFlags: real\nSweepname: w\n"
         "No. Variables: 2\nVariables:\n\t0\ta\tvoltage\n",
         "Error: rawfile ends after 1 of 2 variables; load aborted.\n"},
        {"Title: t\nNo. Variables: 1\nVariables:\n\t0\ta\tvoltage\n",
         "Error: no plot name given\n"},
        {"Plotname: p\nFlags: real\nNo. Variables: 2000000000\nNo. Points: 1\nVariables:\n"
         "\t0\ta\tvoltage\n",
         "Error: rawfile ends after 1 of 2000000000 variables; load aborted.\n"},
    };
    for (const Case& c : cases) {
        write_file(path("bad.raw"), c.text);
        const size_t before = errors().size();
        EXPECT_EQ(raw_read(path("bad.raw")), nullptr) << c.text;
        EXPECT_EQ(errors().substr(before), c.message);
    }
    EXPECT_EQ(raw_read(path("missing.raw")), nullptr);
    EXPECT_TRUE(errors().ends_with(path("missing.raw") + ": No such file or directory\n"));
}

TEST_F(RawReaderTest, APointCountBeyondTheFileGivesThePointsItHolds) {
    for (const char* flags : {"real", "complex"})
        for (bool binary : {false, true}) {
            std::string text = std::string("Plotname: p\nFlags: ") + flags +
                               "\nNo. Variables: 2\nNo. Points: 2000000000\nVariables:\n"
                               "\t0\ttime\ttime\n\t1\tn1\tvoltage\n";
            const bool real = std::string(flags) == "real";
            if (binary) {
                text += "Binary:\n";
                const double values[] = {1, 2, 3, 4, 5, 6, 7, 8};
                text.append(reinterpret_cast<const char*>(values), (real ? 4 : 8) * 8);
            } else {
                text += real ? "Values:\n0\t1\n\t2\n1\t3\n\t4\n"
                             : "Values:\n0\t1,2\n\t3,4\n1\t5,6\n\t7,8\n";
            }
            write_file(path("huge.raw"), text);
            const size_t before = errors().size();
            std::unique_ptr<PlotRecord> plot = raw_read(path("huge.raw"));
            ASSERT_NE(plot, nullptr);
            EXPECT_EQ(errors().substr(before),
                      "Warning: rawfile ends after 2 of 2000000000 points\n");
            for (VectorRecord* v = plot->vectors.get(); v; v = v->next.get()) {
                EXPECT_EQ(v->length, 2);
                EXPECT_EQ(v->real_data.size() + v->complex_data.size(), 2u);
            }
            EXPECT_EQ(values_of(plot.get(), "n1"),
                      (std::vector<double>{real ? 2.0 : 3.0, real ? 4.0 : 7.0}));
        }
    // Points that no variable takes hold nothing to read, however many the count says.
    for (const char* data : {"Values:\n", "Binary:\n"}) {
        write_file(path("none.raw"), std::string("Plotname: p\nFlags: real\nNo. Points: "
                                                 "2000000000\nVariables:\n") + data);
        std::unique_ptr<PlotRecord> plot = raw_read(path("none.raw"));
        if (plot) {
            EXPECT_EQ(plot->vectors, nullptr);
        }
    }
}

TEST_F(RawReaderTest, ARunCutShortReadsBackWithThePointsItWrote) {
    for (bool binary : {false, true}) {
        const std::string name = binary ? "cut.bin" : "cut.raw";
        write_transient(name, binary, 7, false);
        expect_transient(raw_read(path(name)).get(), 7, binary ? 0.0 : 1e-15);
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(RawReaderTest, APointWrittenBeforeItsCountWasPatchedIsLeftOut) {
    for (bool binary : {false, true}) {
        const std::string name = binary ? "tail.bin" : "tail.raw";
        write_transient(name, binary, 4, false);
        std::string text = read_file(path(name));
        if (binary) {
            const double point[] = {1.0, 2.0};
            text.append(reinterpret_cast<const char*>(point), sizeof point);
        } else {
            text += "4\t\t4.000000000000000e-04\n\t3.0e-01\n";
        }
        write_file(path(name), text);
        expect_transient(raw_read(path(name)).get(), 4, binary ? 0.0 : 1e-15);
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(RawReaderTest, TruncatedInsideAPointKeepsTheCompletePoints) {
    for (bool binary : {false, true}) {
        const std::string name = binary ? "trunc.bin" : "trunc.raw";
        write_transient(name, binary, 10);
        std::string text = read_file(path(name));
        const size_t data = text.find(binary ? "Binary:\n" : "Values:\n") + 8;
        // Six whole points and part of the seventh.
        const size_t point_bytes = binary ? 3 * 8 : (text.size() - data) / 10;
        text.resize(binary ? data + 6 * point_bytes + 12 : text.find("\n6\t", data) + 20);
        write_file(path(name), text);
        const size_t before = errors().size();
        expect_transient(raw_read(path(name)).get(), 6, binary ? 0.0 : 1e-15);
        EXPECT_EQ(errors().substr(before), "Warning: rawfile ends after 6 of 10 points\n");
    }
}

TEST_F(RawReaderTest, TextWithCarriageReturnsReadsAsWell) {
    write_file(path("crlf.raw"), "Title: t\r\nPlotname: p\r\nFlags: real\r\nNo. Variables: 2\r\n"
                                 "No. Points: 1\r\nVariables:\r\n\t0\ttime\ttime\r\n"
                                 "\t1\tn1\tvoltage\r\nValues:\r\n0\t1\r\n\t2\r\n");
    std::unique_ptr<PlotRecord> plot = raw_read(path("crlf.raw"));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->name, "p");
    EXPECT_EQ(values_of(plot.get(), "n1"), std::vector<double>{2.0});
    EXPECT_EQ(errors(), "");
}

// A value that is no number would put 0 in its place and every value after it in another
// vector's place: the reading stops there, naming the line.
TEST_F(RawReaderTest, BadValueEndsTheReadingWithThePointsBeforeIt) {
    write_file(path("bad.raw"), "Plotname: p\nFlags: real\nNo. Variables: 2\nNo. Points: 3\n"
                                "Variables:\n\t0\ta\tvoltage\n\t1\tb\tvoltage\n"
                                "Values:\n0\t1\n\t2\n1\t3\n\tjunk\n2\t5\n\t6\n");
    std::unique_ptr<PlotRecord> plot = raw_read(path("bad.raw"));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(values_of(plot.get(), "a"), std::vector<double>{1});
    EXPECT_EQ(values_of(plot.get(), "b"), std::vector<double>{2});
    EXPECT_EQ(errors(), "Error: " + path("bad.raw") +
                            ", line 12: a value that is no number; the reading stops there and "
                            "keeps 1 point\n");
}

TEST_F(RawReaderTest, LoadCommandTakesQuotedNamesOrTheRawfileVariable) {
    write_transient("run.raw", false, 3);
    vectors_reset();
    com_load({"\"" + path("run.raw") + "\""});
    EXPECT_EQ(current_plot->type_name, "tran1");
    set_string("rawfile", path("run.raw"));
    com_load({});
    EXPECT_EQ(current_plot->type_name, "tran2");
    // Each load ends with the display listing of the plot it made current.
    const std::string listing = outputs();
    std::size_t listings = 0;
    for (std::size_t at = listing.find("Here are the vectors currently active:");
         at != std::string::npos;
         at = listing.find("Here are the vectors currently active:", at + 1))
        listings++;
    EXPECT_EQ(listings, 2u) << listing;
    EXPECT_NE(listing.find("Name: tran2 (Transient Analysis)"), std::string::npos) << listing;
    com_load({path("nothing.raw")});
    EXPECT_NE(outputs().find("no data read.\n"), std::string::npos);
}

} // namespace
