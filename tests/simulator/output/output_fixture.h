// A clean output side for each test: the constant plot alone, no front-end services but the
// ones a test installs (variables, save list, breakpoints), the error stream captured, and a
// folder of its own for raw files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/output/output_interface.h"
#include "simulator/output/output_services.h"
#include "simulator/output/raw_reader.h"
#include "simulator/output/raw_writer.h"
#include "simulator/output/vectors.h"

// Puts the global output state into a known condition before each test and afterwards restores the
// front end and the services it replaced. SetUp installs a clock that moves by itself and services
// that read static tables and temporary streams; tests fill those tables through set_flag,
// set_string and save. PlotDriver then calls the output slots in the order begin, points, end, and
// values_of and names_of read the resulting plot back. A derived fixture must run this SetUp
// before it adds its own settings, and this TearDown after it has removed them.
class OutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The writer gathers points that come faster than its batch time; this clock moves on a
        // second at every reading, so that each point goes to the file at once unless a test
        // stops it.
        clock_step() = 1.0;
        saved_front_end_ = sim_front_end;
        // The lambda captures nothing, so the time and its step live in static functions. The time
        // is not set back between tests; only the step is. With step 1.0 two readings in a row
        // differ by one second, with step 0 the clock stands still.
        clock_front_end_.seconds = [] { return clock_now() += clock_step(); };
        sim_front_end = &clock_front_end_;
        vectors_reset();
        saved_services_ = output_services;
        // An empty record drops whatever services were installed before, so a test sees just those
        // set below and its own.
        output_services = OutputServices{};
        // Both tables are static and outlive the fixture object, so entries of the previous test
        // have to be removed here.
        variables().clear();
        saves().clear();
        errors_ = std::tmpfile();
        outputs_ = std::tmpfile();
        error_file() = errors_;
        output_file() = outputs_;
        output_services.error_stream = [] { return error_file(); };
        output_services.output_stream = [] { return output_file(); };
        // The map is keyed by std::string and its default comparison takes no string_view, hence
        // the temporary string. The caller gets a copy of the record, and nullopt for a name that
        // was not set.
        output_services.variable = [](std::string_view name) -> std::optional<VariableRecord> {
            auto found = variables().find(std::string(name));
            if (found == variables().end()) return std::nullopt;
            return found->second;
        };
        output_services.save_list = [] { return saves(); };
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep tests apart when they run in parallel processes.
        // Removing the folder first clears what an aborted run left behind.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora_output_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }

    void TearDown() override {
        // Ends a run the test may have left open while the replaced services, the streams and the
        // folder still exist.
        raw_run_end();
        sim_front_end = saved_front_end_;
        // Must come before the streams are closed, so that no installed lambda can hand out a
        // closed stream.
        output_services = saved_services_;
        vectors_reset();
        std::fclose(errors_);
        std::fclose(outputs_);
        std::filesystem::remove_all(folder_);
    }

    static std::map<std::string, VariableRecord>& variables() {
        static std::map<std::string, VariableRecord> table;
        return table;
    }
    static std::vector<SavedVector>& saves() {
        static std::vector<SavedVector> list;
        return list;
    }

    static void set_flag(const std::string& name) {
        VariableRecord v;
        v.type = var_bool;
        v.name = name;
        v.boolean = true;
        variables()[name] = v;
    }
    static void set_string(const std::string& name, const std::string& value) {
        VariableRecord v;
        v.type = var_string;
        v.name = name;
        v.string = value;
        variables()[name] = v;
    }
    // An entry without an analysis also counts in a TRAN run, while one saved for "AC" is passed
    // over there. The order of the calls is the order of the list.
    static void save(const std::string& name, std::optional<std::string> analysis = {}) {
        saves().push_back({name, std::move(analysis)});
    }

    static std::string contents(std::FILE* stream) {
        // Flushing and rewinding makes the result the whole text since SetUp, not what is new
        // since the last call; tests that want the new part remember the size and cut. Reading up
        // to end-of-file also lets the stream be written again without a seek.
        std::fflush(stream);
        std::rewind(stream);
        std::string text;
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
            text.append(buffer, got);
        return text;
    }
    std::string errors() { return contents(errors_); }
    std::string outputs() { return contents(outputs_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    static std::string read_file(const std::string& name) {
        // The name is used as given, so callers pass it through path() first. A file that doesn't
        // exist gives an empty string, not a failure.
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write_file(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }

    // The text with every "Date: ..." line's value replaced by "<date>".
    static std::string without_dates(const std::string& text) {
        std::string result;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Every line gets a newline back, so a text without a final one gains it: "a\nDate: x"
            // becomes "a\nDate: <date>\n".
            result += line.starts_with("Date: ") ? "Date: <date>" : line;
            result += '\n';
        }
        return result;
    }

    // Seconds the simulator's clock moves on at every reading.
    static double& clock_step() {
        static double step = 1.0;
        return step;
    }

    std::filesystem::path folder_;

private:
    static double& clock_now() {
        static double now = 0.0;
        return now;
    }
    static std::FILE*& error_file() {
        static std::FILE* file = nullptr;
        return file;
    }
    static std::FILE*& output_file() {
        static std::FILE* file = nullptr;
        return file;
    }

    OutputServices saved_services_;
    // sim_front_end points into this object during the test, so TearDown has to put the old
    // pointer back before the fixture is destroyed.
    SimFrontEnd clock_front_end_{};
    SimFrontEnd* saved_front_end_ = nullptr;
    std::FILE* errors_ = nullptr;
    std::FILE* outputs_ = nullptr;
};

// A job of the named analysis type ("TRAN", "AC", "OP" ...).
inline JobHeader analysis_job(const char* name) {
    JobHeader job;
    // A name that matches no analysis leaves the type as JobHeader initialises it.
    for (int type = 0; type < analysis_type_count; type++)
        if (std::string(analysis_array[type]->name) == name) job.type = type;
    return job;
}

// Drives the output slots as an analysis does, without a circuit.
class PlotDriver {
public:
    PlotDriver(const char* analysis, const char* plot_name, const char* scale,
               std::vector<std::string> names, std::vector<int> kinds, int data_type = 4,
               CircuitRecord* circuit = nullptr)
        : job_(analysis_job(analysis)), names_(std::move(names)), kinds_(std::move(kinds)),
          data_type_(data_type) {
        // The uids point into the strings of names_, so names_ must not change while they are in
        // use.
        for (const std::string& name : names_)
            uids_.push_back(name.c_str());
        const std::string scale_name = scale ? scale : "";
        const int scale_kind = scale_name == "time" ? 1 : scale_name == "frequency" ? 2 : 0;
        result = out_begin_plot(circuit, &job_, plot_name, scale, 4, scale_kind,
                                static_cast<int>(uids_.size()), uids_.data(), data_type_,
                                kinds_.empty() ? nullptr : kinds_.data(), &handle);
    }
    // Tests put the driver in an inner block so that this ends the plot before they read its
    // results.
    ~PlotDriver() { end(); }

    void point(double scale, std::vector<double> values) {
        ParamValue data{};
        // The flags tell the receiver which member of the vector to read. The pointer refers to
        // the by-value argument and is good only until this call returns.
        data.type = param_real | param_vector;
        data.vector.count = static_cast<int>(values.size());
        data.vector.reals = values.data();
        OUTpData(handle, scale, &data);
    }
    void complex_point(double scale, std::vector<ComplexValue> values) {
        ParamValue data{};
        data.type = param_complex | param_vector;
        data.vector.count = static_cast<int>(values.size());
        data.vector.complexes = values.data();
        OUTpData(handle, scale, &data);
    }
    void end() {
        // Clearing the handle keeps the destructor from ending a plot twice. A refused plot has a
        // null handle and is not ended at all.
        if (handle) out_end_plot(handle);
        handle = nullptr;
    }
    // Null after a refused begin and after end(), so entries can be read only while the plot is
    // open.
    RunDescriptor* descriptor() const { return static_cast<RunDescriptor*>(handle); }

    int result = 0;
    void* handle = nullptr;

private:
    JobHeader job_;
    std::vector<std::string> names_;
    std::vector<Uid> uids_;
    std::vector<int> kinds_;
    int data_type_;
};

// The values of a vector of a plot (real parts).
inline std::vector<double> values_of(PlotRecord* plot, const std::string& name) {
    for (VectorRecord* v = plot ? plot->vectors.get() : nullptr; v; v = v->next.get())
        if (v->name == name) {
            if (v->is_real()) return v->real_data;
            std::vector<double> reals;
            for (const ComplexValue& c : v->complex_data)
                reals.push_back(c.real);
            return reals;
        }
    // A null plot or an unknown name fails the test without stopping it; the caller goes on with
    // an empty list.
    ADD_FAILURE() << "no vector " << name;
    return {};
}

// The names of a plot's vectors in list order.
inline std::vector<std::string> names_of(PlotRecord* plot) {
    std::vector<std::string> names;
    for (VectorRecord* v = plot ? plot->vectors.get() : nullptr; v; v = v->next.get())
        names.push_back(v->name);
    return names;
}
