// Polynomials through a sliding window of neighbouring points: the fit, the resampler built on
// it, the table functions "interpolate" and "deriv", and the resampling of one vector onto the
// even time grid of the linearize command.
//
// Messages go to the error stream. Single-threaded.
#pragma once

#include <optional>
#include <span>

#include "simulator/output/vector_functions.h"

struct VectorRecord;

// The polynomial of degree d through the d + 1 points (x, y): coefficients c[0..d], c[k]
// multiplying x^k. `workspace` holds (d + 1)(d + 2) doubles. 1 when found and every point is
// met within 0.001 (absolute and relative), else 0.
int ft_polyfit(const double* x, const double* y, double* coefficients, int degree,
               double* workspace);
// Horner's rule; null coefficients give 0.
double poly_eval(double x, const double* coefficients, int degree);
// The derivative's coefficients in place (evaluate with degree d - 1); c[d] stays.
void poly_deriv(double* coefficients, int degree);
// From the index after `last`, sets new_data[k] = poly_eval(new_scale[k]) while k < new_length
// and direction * new_scale[k] <= direction * limit; returns the last index set (or `last`).
int fill_interval(const double* coefficients, int degree, double* new_data, int last,
                  const double* new_scale, int new_length, double limit, int direction);
// Resamples data over old_scale (old_length points) onto new_scale (new_length points) with
// polynomials of `degree`; 1 on success, 0 after a message. new_data is written, never read.
int ft_interpolate(int degree, const double* data, double* new_data, const double* old_scale,
                   int old_length, const double* new_scale, int new_length);

// "interpolate": the argument from its own plot's scale onto the current plot's scale.
std::optional<VectorValues> cx_interpolate(const VectorSpan& data, const FunctionPlots* plots);
// "deriv": the derivative with respect to the argument's own plot's scale.
std::optional<VectorValues> cx_deriv(const VectorSpan& data, const FunctionPlots* plots);

// The vector resampled (degree 1) from old_scale onto the new scale values, added to the current
// plot as a permanent vector; a warning or error instead when it can't be.
void linearize_vector(const VectorRecord* vector, std::span<const double> new_scale,
                      const VectorRecord* old_scale);
