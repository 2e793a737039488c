// The numeric library of the vector language: the named functions of function_table (mag, db,
// interpolate ...), the two unary rows behind "-" and "~", and the functions that carry out the
// two-operand operators. They work on plain element arrays; the evaluator builds the result
// vectors around what they return.
//
// A function that fails prints one line on the error stream ("Error: argument out of range for
// %s\n" with its range word, or its own message) and returns nothing.
//
// Single-threaded; complex_ln and cx_power are not reentrant.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "simulator/core/records.h"

struct PlotRecord;

// Data type codes of function arguments and results (the real and complex bits of a vector).
enum VectorDataType : int {
    data_real = 1,
    data_complex = 2,
};

// The elements of an argument: real (one double each) or complex (real part first).
struct VectorSpan {
    int type = data_real;
    std::span<const double> real;
    std::span<const ComplexValue> complex;

    int length() const {
        return static_cast<int>(type == data_real ? real.size() : complex.size());
    }
};

// New elements made by a function, owned by the caller.
struct VectorValues {
    int type = data_real;
    std::vector<double> real;
    std::vector<ComplexValue> complex;

    int length() const {
        return static_cast<int>(type == data_real ? real.size() : complex.size());
    }
    VectorSpan span() const { return {type, real, complex}; }
};

// What interpolate and deriv get beside their data: the argument vector's plot, the current plot
// and the argument's first dimension (0 for the whole length).
struct FunctionPlots {
    PlotRecord* argument_plot = nullptr;
    PlotRecord* current = nullptr;
    int grouping = 0;
};

// Every handler of function_table and unary_table. `plots` is given to interpolate and deriv
// only (null for the others).
using VectorFunction = std::optional<VectorValues> (*)(const VectorSpan& data,
                                                       const FunctionPlots* plots);
// The two-operand operators; both spans have the same length. The result is real for the
// comparisons and logic operators and for any operator but "," on two real operands, else
// complex.
using OperatorFunction = std::optional<VectorValues> (*)(const VectorSpan& left,
                                                         const VectorSpan& right);

struct FunctionRow {
    const char* name;
    VectorFunction handler; // none for "v"
};

// The 30 named functions in their fixed order, ended by a row without a name.
inline constexpr int function_table_size = 30;
extern const FunctionRow function_table[function_table_size + 1];
// "minus" and "not": applied by the operators "-" and "~", never found by name.
extern const FunctionRow unary_table[2];
inline const FunctionRow* const unary_minus_row = &unary_table[0];
inline const FunctionRow* const unary_not_row = &unary_table[1];

// The row of function_table with exactly this name, or null.
const FunctionRow* function_lookup(std::string_view name);

// Angles in degrees ("units" set to a text beginning with d or D); radians otherwise.
bool angle_degrees();
// The "numdgt" setting: digits of printed numbers, -1 when unset.
int numdgt_digits();
// "%.*le" of a value with d digits (d = numdgt_digits() above 1, else 6), one fewer for a
// negative value so that columns line up.
std::string number_text(double value);

std::optional<VectorValues> cx_mag(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_ph(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_j(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_real(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_imag(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_pos(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_db(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_log(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_ln(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_exp(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_sqrt(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_sin(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_cos(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_tan(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_atan(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_norm(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_rnd(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_mean(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_vector(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_unitvec(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_length(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_minus(const VectorSpan& data, const FunctionPlots* plots);
std::optional<VectorValues> cx_not(const VectorSpan& data, const FunctionPlots* plots);

std::optional<VectorValues> cx_add(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_subtract(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_multiply(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_modulo(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_divide(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_comma(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_power(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_equal(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_greater(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_less(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_greater_equal(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_less_equal(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_not_equal(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_and(const VectorSpan& left, const VectorSpan& right);
std::optional<VectorValues> cx_or(const VectorSpan& left, const VectorSpan& right);

// (a + jb) / (c + jd) by Smith's method. A zero denominator prints "Error: divide by 0\n" and
// leaves the outputs as they were.
void complex_divide(double a, double b, double c, double d, double* real, double* imaginary);
// The natural logarithm (phase 0 for a real number); none after the range message "ln" for 0.
std::optional<ComplexValue> complex_ln(ComplexValue z);
