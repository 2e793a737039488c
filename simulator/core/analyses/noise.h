// The noise analysis's records that the devices' noise slots share: the job (for its summary
// step and start frequency), the per-run noise data and the integral over one frequency step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "simulator/core/records.h"

enum NoiseMode : int {
    noise_density = 1,
    noise_integrated = 2,
};

enum NoiseOperation : int {
    noise_open = 1,
    noise_calculate = 2,
    noise_close = 3,
};

struct NoiseData {
    double freq = 0.0;      // Hz
    double last_freq = 0.0; // Hz
    double delta_freq = 0.0;
    double out_noise = 0.0; // running integral of the output noise power
    double in_noise = 0.0;  // the same referred to the input
    double gain_sq_inv = 0.0;
    double ln_gain_inv = 0.0;
    double ln_freq = 0.0;
    double ln_last_freq = 0.0;
    double delta_ln_freq = 0.0;
    int out_number = 0; // next free entry of out_values
    int num_plots = 0;  // entries of names
    int print_summary = 0;
    std::vector<double> out_values;
    void* plot = nullptr;
    std::vector<Uid> names;
};

struct NoiseJob : JobHeader {
    NodeRecord* output = nullptr;
    NodeRecord* output_ref = nullptr;
    Uid input = nullptr;
    double start = 0.0; // Hz
    double stop = 0.0;  // Hz
    double freq_delta = 0.0;
    double saved_step = 0.0; // step at which a paused run stopped; 0 when none
    double saved_out_noise = 0.0;
    double saved_in_noise = 0.0;
    int step_type = 0; // FrequencyStepType
    int num_steps = 0;
    int pts_per_sum = 0;
    // The data record and its open density plot of a paused run, kept for the resume.
    std::unique_ptr<NoiseData> paused;
};

// The integral of a density over the last frequency step, the density taken to vary as a power
// of the frequency between the two points.
double noise_step_integral(double density, double ln_density, double ln_last_density,
                           const NoiseData* data);

// Appends a vector name (a uid of kind 32) to the data's names: 0, or the uid error.
int noise_name_add(CircuitRecord* circuit, NoiseData* data, const std::string& name);
// Writes the next value of the point being built; values beyond the named vectors are dropped.
void noise_value_add(NoiseData* data, double value);
