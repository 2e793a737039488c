// What the electrostatic transducers (comb drive, switch, gaps) share: the permittivity of
// vacuum, vector parameters whose elements are numbers or formula texts, the evaluation of
// their kept texts, and the reservation of matrix elements.
#pragma once

#include <array>

#include "simulator/devices/mems/mech_support.h"

struct SparseMatrix;

constexpr double vacuum_permittivity = 8.854187e-12;

// The largest relative permittivity a transducer's medium or film may have: no material reaches
// it (the ceramics of the highest stay near 1e5), and beyond it a gap's pull is no longer a force
// any structure could meet.
constexpr double largest_relperm = 1e6;
// False after the Error "<model>: "RELPERM" = <value> is beyond any material (at most 1e+06)"
// when `permittivity` (F/m) exceeds largest_relperm times that of vacuum (NaN included).
bool relperm_within_materials(double permittivity, Uid model);

// How a whole vector given with fewer elements than it holds is completed.
enum class VectorFill {
    repeat_last, // the last given element fills the rest
    keep,        // the other elements keep their values
};

// A real vector parameter of N elements, each a number or a formula text.
template <int N> struct TextVector {
    std::array<double, N> value{};
    std::array<FormulaText, N> text;
};

// The elements of a value: a vector's count, or 1 for a scalar (number or text).
int value_count(const ParamValue* value);
// Element i of a value as a number (integer or real), or its text; null for a number.
double value_number_at(const ParamValue* value, int i);
const char* value_text_at(const ParamValue* value, int i);
// Element i converted to int (a fraction cut off); false, leaving `result`, when the number is
// not finite or lies outside the range of int.
bool value_int_at(const ParamValue* value, int i, int* result);

// A whole vector: up to N elements (surplus ones dropped after the Warning
// "%s: number of argument of \"<keyword>\" is too large"), completed by `fill`. A text element
// becomes that element's formula (kept for every temperature pass), a number its value. The
// count given (before dropping).
template <int N>
int text_vector_set(TextVector<N>& vector, const ParamValue* value, Uid name, const char* keyword,
                    VectorFill fill);
// One element from a number or a text; 11 for an index outside 0..N-1.
template <int N> int text_vector_element_set(TextVector<N>& vector, const ParamValue* value,
                                             int index);

// Evaluates every kept element text of a vector; true when all worked.
template <int N>
bool instance_vector_evaluate(const TextVector<N>& vector, InstanceHeader* instance,
                              CircuitRecord* circuit, int id) {
    bool ok = true;
    for (int i = 0; i < N; i++)
        if (!instance_text_evaluate(vector.text[static_cast<size_t>(i)], instance, circuit, id, i))
            ok = false;
    return ok;
}

// Reserves matrix elements, remembering whether any was refused.
class ElementReserver {
public:
    explicit ElementReserver(SparseMatrix* matrix) : matrix_(matrix) {}
    double* operator()(int row, int col);
    bool failed() const { return failed_; }

private:
    SparseMatrix* matrix_;
    bool failed_ = false;
};

// Answers of the ask operations.
int answer_real(ParamValue* value, double number);
