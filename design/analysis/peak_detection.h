#pragma once

#include "design/model/ary1d.h"

#include <QString>

// Resonance peaks of a frequency response and their quality factors, for the peak block of the
// graph data. Each returns 0 on success and 1 otherwise, with a line on a standard stream.

// Column 0 into x and column j (0-based) into y of every CSV line that starts with a digit.
int readCsvColumn(const QString& path, int j, Ary1d<double>& x, Ary1d<double>& y);

// Indices of the maxima (mode 0) or minima (mode 1) by the sign change of the derivative,
// without those below threshold of the largest swing. replace: y becomes the smoothed curve.
int getPeak(const Ary1d<double>& x, Ary1d<double>& y, Ary1d<int>& peaks, int order, int npoints,
            double threshold, int mode, bool replace);

// Q = f / bandwidth at the half-power level (peak - 3 in dB, else peak / sqrt 2); -1 for a
// peak whose width was not found.
int peakQValues(const Ary1d<double>& x, const Ary1d<double>& y, const Ary1d<int>& peaks,
                Ary1d<double>& q, bool decibel);
