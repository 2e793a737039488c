// What the electrostatic transducers (comb drive, switch, gaps) share: the permittivity of
// vacuum, vector parameters whose elements are numbers or formula texts, the evaluation of
// their kept texts, and the reservation of matrix elements.
#pragma once

#include <array>

#include "simulator/core/param_domain.h"
#include "simulator/devices/mems/mech_support.h"

struct SparseMatrix;

constexpr double vacuum_permittivity = 8.854187e-12;

// The domain of a gap's "gap" and "shift" (m): either sign, the side the electrodes face; a gap of
// no width is refused by the device itself.
inline constexpr ParamDomain gap_distance = domain::of(domain::range(-1.0, 1.0)).formulas();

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

// A whole vector: up to N elements (the table's domain bounds the count), completed by `fill`. A
// text element becomes that element's formula (kept for every temperature pass), a number its
// value. The count given.
template <int N>
int text_vector_set(TextVector<N>& vector, const ParamValue* value, VectorFill fill);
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
