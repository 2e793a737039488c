// A small front end for tests of the simulator core: interns names, records error reports and
// keeps every plot the analyses write in memory.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"

struct RecordedPlot {
    std::string name;
    std::string reference_name;
    int reference_type = 0;         // data type of the scale (4 real)
    int reference_vector_type = 0;  // vector type code of the scale
    std::vector<std::string> names;
    std::vector<int> node_types;
    int data_type = 0;
    std::vector<double> reference;
    std::vector<std::vector<double>> points;           // real data, one row per point
    std::vector<std::vector<ComplexValue>> complex_points;
    bool ended = false;

    // The values of the named vector over all points (real plots).
    std::vector<double> column(const std::string& vector) const;
};

struct RecordedReport {
    int severity;
    std::string message;
};

class TestFrontEnd {
public:
    // Installs itself as the core's front end; the previous one comes back on destruction.
    TestFrontEnd();
    ~TestFrontEnd();

    Uid uid(const std::string& name);

    SimInterface* sim = nullptr;
    std::vector<RecordedPlot> plots;
    std::vector<RecordedReport> reports;
    int pause_after_points = -1;  // pause_test answers 1 once this many points were appended

private:
    SimFrontEnd record_{};
    SimFrontEnd* previous_ = nullptr;
};

// The front end the recording slots write into (the one most recently made).
TestFrontEnd* current_test_front_end();
