// The fourier command: for each real vector of the current (transient) plot, a table of its
// harmonics over the last period of the fundamental and the total harmonic distortion.
#pragma once

#include <string>
#include <vector>

#include "simulator/shell/word_lists.h"

// "fourier" (min 1): fund_freq expr ...
void com_fourier(const WordList& words);

struct FourierResult {
    double thd = 0.0; // percent of the fundamental, harmonics 2 and up
    std::vector<double> frequency, magnitude, phase, norm_magnitude, norm_phase;
};
// The direct Fourier sum of `samples` taken as evenly spaced over one period of f0, for
// `harmonics` rows (0 the mean).
FourierResult fourier_transform(const std::vector<double>& samples, int harmonics,
                                double fundamental);
// "%.*lg" with numdgt_digits() significant digits (6 when below 1), one fewer for a negative x.
std::string fourier_number_text(double x);
