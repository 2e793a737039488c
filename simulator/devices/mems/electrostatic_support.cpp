/*
 * Reads parameter values that may be scalars or vectors of numbers or texts, and stores them in
 * fixed-size vectors holding a number and a formula text per element. The setters ask
 * value_text_at first, and a null answer sends them to value_number_at. Element reservation and
 * scalar answers are separate helpers.
 */
#include "simulator/devices/mems/electrostatic_support.h"

#include <algorithm>
#include <limits>

#include "simulator/core/sparse/sparse.h"

int value_count(const ParamValue* value) {
    if (!value) return 0;
    return (value->type & param_vector) ? value->vector.count : 1;
}

// Any kind but integer is read as real, so callers must rule out texts first. The index is not
// checked, and a scalar ignores it.
double value_number_at(const ParamValue* value, int i) {
    const int kind = value->type & param_kind_mask;
    if (value->type & param_vector)
        return kind == param_integer ? value->vector.integers[i] : value->vector.reals[i];
    return kind == param_integer ? value->integer : value->real;
}

// The bounds are exclusive and one beyond int, so 2147483647.9 is cut to 2147483647 while
// 2147483648.0 is refused. NaN fails both comparisons, which is why the test is negated.
bool value_int_at(const ParamValue* value, int i, int* result) {
    const double number = value_number_at(value, i);
    // Converting a double outside the range of int is undefined.
    if (!(number > std::numeric_limits<int>::min() - 1.0 &&
          number < std::numeric_limits<int>::max() + 1.0))
        return false;
    *result = static_cast<int>(number);
    return true;
}

const char* value_text_at(const ParamValue* value, int i) {
    if ((value->type & param_kind_mask) != param_string) return nullptr;
    const char* text = (value->type & param_vector) ? value->vector.strings[i] : value->string;
    // A missing string becomes an empty text, since null is reserved for numbers.
    return text ? text : "";
}

template <int N>
int text_vector_set(TextVector<N>& vector, const ParamValue* value, VectorFill fill) {
    const int given = value_count(value);
    const int count = std::min(given, N);
    for (int i = 0; i < N; i++) {
        int from = i;
        // For N = 3, the numbers 4, 7 become 4, 7, 7 with repeat_last, while keep leaves the third
        // element alone. A null or empty value stops here before anything is read.
        if (i >= count) {
            if (fill != VectorFill::repeat_last || count == 0) break;
            from = count - 1;
        }
        auto& text = vector.text[static_cast<size_t>(i)];
        // Where a card mixes numbers and formulas the numbers come first, then the formulas
        // as texts with the numbers' places empty: an empty text keeps its number.
        if (const char* element = value_text_at(value, from))
            text = *element ? FormulaText(element) : FormulaText();
        else
            vector.value[static_cast<size_t>(i)] = value_number_at(value, from);
    }
    return given;
}

template <int N>
int text_vector_element_set(TextVector<N>& vector, const ParamValue* value, int index) {
    if (index < 0 || index >= N) return err_param_value;
    auto& text = vector.text[static_cast<size_t>(index)];
    if (const char* element = value_text_at(value, 0))
        text = *element ? FormulaText(element) : FormulaText();
    else
        vector.value[static_cast<size_t>(index)] = value_number_at(value, 0);
    return err_none;
}

// The template bodies are in this source file, so other sources can link only the sizes
// instantiated here; a new size needs its own pair of lines.
template int text_vector_set<2>(TextVector<2>&, const ParamValue*, VectorFill);
template int text_vector_set<3>(TextVector<3>&, const ParamValue*, VectorFill);
template int text_vector_element_set<2>(TextVector<2>&, const ParamValue*, int);
template int text_vector_element_set<3>(TextVector<3>&, const ParamValue*, int);

// The failure flag is never cleared, so a caller can reserve many elements and check failed() once
// before using the pointers.
double* ElementReserver::operator()(int row, int col) {
    double* element = sparse_element_address(matrix_, row, col);
    if (!element) failed_ = true;
    return element;
}

int answer_real(ParamValue* value, double number) {
    value->type = param_real;
    value->real = number;
    return err_none;
}
