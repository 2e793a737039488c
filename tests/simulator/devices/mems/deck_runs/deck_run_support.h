// What the MEMS deck tests share: a fixture deck run through the built tarnsim with the options
// Korvath gives, and the operating-point values read back from its raw file.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simulator/e2e/raw_file_check.h"
#include "simulator/e2e/tarnsim_process.h"

// Runs a fixture deck in batch mode; the raw file read back.
inline RawFile run_deck(const WorkFolder& folder, const std::string& deck) {
    folder.copy_deck(deck);
    const TarnsimResult run =
        tarnsim_run(folder, {"-u", "-b", "-r", "out.raw", "-e", "err.log", deck});
    EXPECT_EQ(run.status, 0) << file_text(folder.file("err.log"));
    return raw_file_read(folder.file("out.raw"));
}

// The operating point's value of a vector; 0 (with a failure) when the run wrote none.
inline double op_value(const RawFile& raw, const std::string& name) {
    const VectorRecord* v = raw_vector(raw.plot("Operating Point"), name);
    EXPECT_NE(v, nullptr) << name;
    return v ? v->real_data.at(0) : 0.0;
}

inline void expect_relative(double actual, double expected, double tolerance) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected));
}
