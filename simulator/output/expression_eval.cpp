/*
 * Evaluates a parse tree into vectors. ft_evaluate dispatches on the node, and the operator
 * handlers call it again for their operands, so evaluation runs depth first and a null result at
 * any level ends it all the way up. New results are handed to vec_new and passed on as plain
 * pointers. A result can be a chain of vectors linked through link2, which apply_function handles
 * member by member and binary_operation refuses. Element arithmetic runs inside `trapped`, which
 * shares one jump buffer with math_error_trap, so such calls must not be nested.
 */
#include "simulator/output/expression_eval.h"

#include <setjmp.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "simulator/output/output_services.h"

namespace {

// Holds a valid target only while `trapped` is running a call.
sigjmp_buf math_trap_point;

// Runs one arithmetic call with the illegal-instruction signal routed to math_error_trap; none
// when the trap fired.
template <typename Call> std::optional<VectorValues> trapped(Call call) {
    std::signal(SIGILL, math_error_trap);
    // Returns 0 when the point is set and 1 when math_error_trap jumps back here. The second
    // argument saves the signal mask, so that SIGILL, blocked while its handler runs, is unblocked
    // again after the jump.
    if (sigsetjmp(math_trap_point, 1) != 0) {
        std::signal(SIGILL, SIG_DFL);
        return std::nullopt;
    }
    std::optional<VectorValues> result = call();
    std::signal(SIGILL, SIG_DFL);
    return result;
}

// The span borrows the vector's data and is valid only until that data changes. It is cut to the
// values actually held if length claims more.
VectorSpan span_of(const VectorRecord* vector) {
    if (vector->is_real()) {
        const size_t n = std::min(vector->real_data.size(), static_cast<size_t>(vector->length));
        return {data_real, std::span<const double>(vector->real_data.data(), n), {}};
    }
    const size_t n = std::min(vector->complex_data.size(), static_cast<size_t>(vector->length));
    return {data_complex, {}, std::span<const ComplexValue>(vector->complex_data.data(), n)};
}

// An operand continued to n elements by repeating its last element (in `storage`).
VectorSpan extended(const VectorSpan& span, int n, VectorValues& storage) {
    // An empty operand has no last element to repeat and is returned as it is. Otherwise {1, 2}
    // extended to 4 becomes {1, 2, 2, 2}, and the returned span points into `storage`, which must
    // outlive it.
    if (span.length() >= n || span.length() == 0) return span;
    storage.type = span.type;
    if (span.type == data_real) {
        storage.real.assign(span.real.begin(), span.real.end());
        storage.real.resize(static_cast<size_t>(n), span.real.back());
    } else {
        storage.complex.assign(span.complex.begin(), span.complex.end());
        storage.complex.resize(static_cast<size_t>(n), span.complex.back());
    }
    return storage.span();
}

// Exactly one of the two kind bits is set afterwards and the other kind's array is emptied, so
// is_real and the data agree. The length is taken before the arrays are moved out.
void store_values(VectorRecord* vector, VectorValues&& values) {
    vector->length = values.length();
    if (values.type == data_real) {
        vector->flags = static_cast<short>((vector->flags & ~vector_complex) | vector_real);
        vector->real_data = std::move(values.real);
        vector->complex_data.clear();
    } else {
        vector->flags = static_cast<short>((vector->flags & ~vector_real) | vector_complex);
        vector->complex_data = std::move(values.complex);
        vector->real_data.clear();
    }
}

// A count of 0 gives 1, the empty product.
long dims_product(int count, const std::array<int, max_dimensions>& dims) {
    long product = 1;
    for (int i = 0; i < count && i < max_dimensions; i++)
        product *= dims[i];
    return product;
}

// The shape of a result of n elements: the preferred operand's, else the other's, as long as
// their sizes multiply to n; else one dimension.
void result_shape(VectorRecord* result, const VectorRecord* preferred, const VectorRecord* other,
                  int n) {
    // For a 2 by 3 matrix plus a scalar, n is 6; the matrix is preferred and 2 * 3 fits, so the
    // result stays 2 by 3. A source without dimensions counts as one dimension of its full length.
    for (const VectorRecord* source : {preferred, other}) {
        const int count = std::max(source->numdims, 1);
        const std::array<int, max_dimensions> dims =
            source->numdims > 0 ? source->dims : std::array<int, max_dimensions>{source->length};
        if (dims_product(count, dims) == n) {
            result->numdims = count;
            result->dims = dims;
            return;
        }
    }
    result->numdims = 1;
    result->dims = {};
    result->dims[0] = n;
}

// An index or bound truncated toward zero, kept within the integer range.
int truncated(double value) {
    // NaN and values outside the int range can't be converted, so they become 0 or the nearest
    // limit. 2.9 gives 2 and -0.5 gives 0.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -2147483647.0, 2147483647.0));
}

// A number's part as an element of either kind.
double real_part(const VectorRecord* vector, int i) {
    // The imaginary part is ignored, and the index is not checked against the data, so the caller
    // must keep it in range.
    return vector->is_real() ? vector->real_data[static_cast<size_t>(i)]
                             : vector->complex_data[static_cast<size_t>(i)].real;
}

} // namespace

// May run only after `trapped` has set the jump point. It doesn't return: control continues in
// `trapped`, which then yields no value.
void math_error_trap(int) {
    std::fputs("Error: argument out of range for math function\n", err_stream());
    siglongjmp(math_trap_point, 1);
}

// '[' and ']' are codes for the two index forms: "v(1)" with "3" becomes "v(1)[3]" or "v(1)[[3]]".
// Anything else is written between bracketed operands, so '+' gives "(v(1))+(v(2))".
std::string result_name(char c, std::string_view left, std::string_view right) {
    const std::string l(left), r(right);
    if (c == '[') return l + "[" + r + "]";
    if (c == ']') return l + "[[" + r + "]]";
    return "(" + l + ")" + c + "(" + r + ")";
}

// A node is taken as a value first, then as a function, then as an operator. The caller doesn't
// own the result, and for a value the tree doesn't own it is the very vector the node points to,
// not a copy.
VectorRecord* ft_evaluate(ParseNode* node) {
    if (!node) return nullptr;
    VectorRecord* result = nullptr;
    if (node->value) {
        result = node->value;
        if (node->own_value) {
            // A leaf that lives in the tree: report a placeholder by name, and hand out a
            // temporary copy of a frozen vector so that nobody changes the tree's own.
            if (result->length == 0) {
                std::fprintf(err_stream(), "Error: no such vector %s\n", result->name.c_str());
                return nullptr;
            }
            result = vec_new(vec_copy(result));
        }
    } else if (node->function) {
        result = apply_function(node->function, node->left.get());
    } else if (node->op) {
        // The operand count is in the low byte of arity, and the mask drops whatever the higher
        // bits hold. A unary handler gets null as its second operand.
        if ((node->op->arity & 0xff) == 1)
            result = node->op->handler(node->left.get(), nullptr);
        else
            result = node->op->handler(node->left.get(), node->right.get());
    } else {
        std::fputs("ft_evaluate: Internal Error: bad node\n", err_stream());
        return nullptr;
    }
    if (!result) return nullptr;
    // The name kept in the node replaces the one built from the operands. A chain is left alone,
    // since only its head would be renamed.
    if (node->name && !debug_class_on("eval") && !result->link2) result->name = *node->name;
    // An empty result counts as a missing vector, so callers needn't handle a head of length 0.
    // This is also where an op_range that selects no points ends.
    if (result->length == 0) {
        std::fprintf(err_stream(), "Error: no such vector %s\n", result->name.c_str());
        return nullptr;
    }
    return result;
}

// Evaluates both operands, brings them to equal length, applies the element function and registers
// the result. The character `c` only serves to build the name; `function` does the arithmetic.
VectorRecord* binary_operation(char c, OperatorFunction function, ParseNode* left,
                               ParseNode* right) {
    // If the left operand fails, the right one is not evaluated at all.
    VectorRecord* a = ft_evaluate(left);
    if (!a) return nullptr;
    VectorRecord* b = ft_evaluate(right);
    if (!b) return nullptr;
    // A set link2 means the operand stands for several vectors, and only the first of them would
    // be used below.
    if (a->link2 || b->link2) {
        std::fputs("Warning: no operations on wildcards yet.\n", err_stream());
        if (a->link2 && b->link2) std::fputs("\t(You couldn't do that one anyway)\n", err_stream());
        return nullptr;
    }
    // The number of dimensions and all sizes but the first must agree: 4 by 3 goes with 2 by 3,
    // whose last element is then repeated, but not with 3 by 4. The check is skipped if either
    // operand has fewer than two dimensions.
    if (a->numdims > 1 && b->numdims > 1) {
        bool compatible = a->numdims == b->numdims;
        for (int i = 1; compatible && i < a->numdims; i++)
            compatible = a->dims[i] == b->dims[i];
        if (!compatible) {
            std::fprintf(err_stream(), "Warning: operands %s and %s have incompatible shapes.\n",
                         a->name.c_str(), b->name.c_str());
            return nullptr;
        }
    }
    const int n = std::max(a->length, b->length);
    // Declared before the spans because an extended span points into this storage until the
    // element function has run.
    VectorValues left_storage, right_storage;
    const VectorSpan left_data = extended(span_of(a), n, left_storage);
    const VectorSpan right_data = extended(span_of(b), n, right_storage);
    std::optional<VectorValues> values = trapped([&] { return function(left_data, right_data); });
    if (!values) return nullptr;

    auto result = std::make_unique<VectorRecord>();
    // The union can carry both kind bits; store_values then leaves only the one that fits the
    // computed data. The permanent bit is never passed on to a result.
    result->flags = static_cast<short>((a->flags | b->flags) & ~vector_permanent);
    store_values(result.get(), std::move(*values));
    result->name = result_name(c, a->name, b->name);
    // Type, colour, grid and plot style come from the left operand, so swapping the operands can
    // change how a result is shown.
    result->type = a->type;
    result->default_color = a->default_color;
    result->grid_type = a->grid_type;
    result->plot_type = a->plot_type;
    // Two missing scales count as equal. If the scales differ, the warning is printed but the
    // result is still produced, without taking either scale.
    if (a->scale == b->scale) {
        result->scale = a->scale;
    } else {
        std::fprintf(err_stream(), "Warning: scales of %s and %s are different.\n", a->name.c_str(),
                     b->name.c_str());
    }
    // The operand with more dimensions gives the shape, and with equal counts it is the right one,
    // so long as its size fits the result.
    const bool left_wider = a->numdims > b->numdims;
    result_shape(result.get(), left_wider ? a : b, left_wider ? b : a, result->length);
    return vec_new(std::move(result));
}

// Applies a function to every vector of the argument and returns the results as a chain in the
// same order. If it fails for one vector, the whole call returns null.
VectorRecord* apply_function(const FunctionRow* row, ParseNode* argument) {
    // A row without a handler is v(). Its argument is not evaluated, only its name is used: a node
    // named "5" leads to a lookup of "v(5)" in the current plot.
    if (!row->handler) {
        if (!argument || !argument->value) {
            std::fputs("Error: bad v() syntax\n", err_stream());
            return nullptr;
        }
        const std::string name = "v(" + argument->value->name + ")";
        VectorRecord* found = vec_lookup_in_plot(current_plot, name);
        if (!found) {
            std::fprintf(err_stream(), "Error: no such vector %s\n", name.c_str());
            return nullptr;
        }
        // Handing out a copy keeps the plot's own vector from being renamed by ft_evaluate.
        return vec_new(vec_copy(found));
    }
    VectorRecord* vectors = ft_evaluate(argument);
    if (!vectors) return nullptr;
    // Handlers of other functions get a null pointer in place of the plots.
    const bool with_plots =
        std::strcmp(row->name, "interpolate") == 0 || std::strcmp(row->name, "deriv") == 0;
    VectorRecord* head = nullptr;
    VectorRecord* tail = nullptr;
    for (VectorRecord* v = vectors; v; v = v->link2) {
        // Runs of a multi-dimensional argument are its rows (the last dimension).
        const FunctionPlots plots{v->plot, current_plot,
                                  v->numdims > 1 ? v->dims[v->numdims - 1] : v->length};
        const VectorSpan data = span_of(v);
        std::optional<VectorValues> values =
            trapped([&] { return row->handler(data, with_plots ? &plots : nullptr); });
        if (!values) return nullptr;
        auto result = std::make_unique<VectorRecord>();
        // The kind bits are set again by store_values from the data computed. Given minimum and
        // maximum limits describe the argument's values, not the result's, so they are dropped.
        result->flags =
            static_cast<short>(v->flags & ~(vector_real | vector_complex | vector_min_given |
                                            vector_max_given | vector_permanent));
        store_values(result.get(), std::move(*values));
        // The rows are compared by address, so that the two unary operators are named by their
        // sign, as in "-(v(1))", and not as a function call.
        if (row == unary_minus_row)
            result->name = "-(" + v->name + ")";
        else if (row == unary_not_row)
            result->name = "~(" + v->name + ")";
        else
            result->name = std::string(row->name) + "(" + v->name + ")";
        result->type = v->type;
        result->scale = v->scale;
        result->default_color = v->default_color;
        result->grid_type = v->grid_type;
        result->plot_type = v->plot_type;
        // The argument's shape describes the result only if the element count is unchanged, which
        // it isn't when a function reduces 100 elements to 1.
        if (result->length == v->length) {
            result->numdims = v->numdims;
            result->dims = v->dims;
        }
        VectorRecord* added = vec_new(std::move(result));
        if (tail)
            tail->link2 = added;
        else
            head = added;
        tail = added;
    }
    return head;
}

namespace expression_ops {

VectorRecord* op_plus(ParseNode* left, ParseNode* right) {
    return binary_operation('+', cx_add, left, right);
}

VectorRecord* op_minus(ParseNode* left, ParseNode* right) {
    return binary_operation('-', cx_subtract, left, right);
}

// op_ind and op_range expect both bounds of a range in one complex value, the first as the real
// part and the second as the imaginary part.
VectorRecord* op_comma(ParseNode* left, ParseNode* right) {
    return binary_operation(',', cx_comma, left, right);
}

VectorRecord* op_times(ParseNode* left, ParseNode* right) {
    return binary_operation('*', cx_multiply, left, right);
}

VectorRecord* op_mod(ParseNode* left, ParseNode* right) {
    return binary_operation('%', cx_modulo, left, right);
}

VectorRecord* op_divide(ParseNode* left, ParseNode* right) {
    return binary_operation('/', cx_divide, left, right);
}

VectorRecord* op_power(ParseNode* left, ParseNode* right) {
    return binary_operation('^', cx_power, left, right);
}

VectorRecord* op_eq(ParseNode* left, ParseNode* right) {
    return binary_operation('=', cx_equal, left, right);
}

VectorRecord* op_gt(ParseNode* left, ParseNode* right) {
    return binary_operation('>', cx_greater, left, right);
}

VectorRecord* op_lt(ParseNode* left, ParseNode* right) {
    return binary_operation('<', cx_less, left, right);
}

// result_name takes a single character, so the two-character comparisons use a letter, giving
// "(a)G(b)" here.
VectorRecord* op_ge(ParseNode* left, ParseNode* right) {
    return binary_operation('G', cx_greater_equal, left, right);
}

VectorRecord* op_le(ParseNode* left, ParseNode* right) {
    return binary_operation('L', cx_less_equal, left, right);
}

VectorRecord* op_ne(ParseNode* left, ParseNode* right) {
    return binary_operation('N', cx_not_equal, left, right);
}

VectorRecord* op_and(ParseNode* left, ParseNode* right) {
    return binary_operation('&', cx_and, left, right);
}

VectorRecord* op_or(ParseNode* left, ParseNode* right) {
    return binary_operation('|', cx_or, left, right);
}

// Going through apply_function lets the unary operators work on a wildcard chain, which the binary
// ones refuse. The second parameter exists only to match the handler signature.
VectorRecord* op_uminus(ParseNode* operand, ParseNode*) {
    return apply_function(unary_minus_row, operand);
}

VectorRecord* op_not(ParseNode* operand, ParseNode*) {
    return apply_function(unary_not_row, operand);
}

// Selects along the first dimension by position, counting from 0. A real index picks one position;
// a complex one picks the range from its real to its imaginary part, both ends included.
VectorRecord* op_ind(ParseNode* vector_node, ParseNode* index_node) {
    VectorRecord* v = ft_evaluate(vector_node);
    if (!v) return nullptr;
    VectorRecord* index = ft_evaluate(index_node);
    if (!index) return nullptr;
    if (v->numdims < 2) {
        // Writing the shape out lets the block arithmetic below serve vectors and matrices alike.
        v->numdims = 1;
        v->dims[0] = v->length;
        // A single element can't be indexed, not even with 0.
        if (v->length <= 1) {
            std::fprintf(err_stream(), "Error: no indexing on a scalar (%s)\n", v->name.c_str());
            return nullptr;
        }
    } else if (const long product = dims_product(v->numdims, v->dims); product != v->length) {
        // The copy below cuts the data into equal blocks, which only works if the dimensions
        // account for every element.
        std::fprintf(err_stream(), "op_ind: Internal Error: len %d should be %ld\n", v->length,
                     product);
        return nullptr;
    }
    if (index->length != 1) {
        std::fprintf(err_stream(), "Error: index %s is not of length 1\n", index->name.c_str());
        return nullptr;
    }
    // A block is what one index of the first dimension covers. For dimensions 4 and 3 with 12
    // elements it is 3, so index 2 copies elements 6 to 8; for a plain vector it is 1.
    const int m = v->dims[0];
    const int block = m > 0 ? v->length / m : 0;
    int down = 0, up = 0;
    bool reversed = false;
    const bool complex_index = !index->is_real();
    if (!complex_index) {
        down = up = truncated(index->real_data[0]);
    } else {
        down = truncated(index->complex_data[0].real);
        up = truncated(index->complex_data[0].imag);
        // A range given downwards, such as 3 to 1, is put in rising order for the limit checks and
        // reversed again while copying.
        if (up < down) {
            std::swap(up, down);
            reversed = true;
        }
    }
    // Each bound is moved into 0 to m - 1 with its own warning, and evaluation goes on. With m =
    // 5, the range 3 to 9 becomes 3 to 4, and the single index 9 becomes 4 after two warnings.
    if (up < 0) {
        std::fprintf(err_stream(), "Warning: upper limit %d should be 0\n", up);
        up = 0;
    }
    if (up >= m) {
        std::fprintf(err_stream(), "Warning: upper limit %d should be %d\n", up, m - 1);
        up = m - 1;
    }
    if (down < 0) {
        std::fprintf(err_stream(), "Warning: lower limit %d should be 0\n", down);
        down = 0;
    }
    if (down >= m) {
        std::fprintf(err_stream(), "Warning: lower limit %d should be %d\n", down, m - 1);
        down = m - 1;
    }
    // At least 1, because limiting both bounds to the same interval keeps `down` from passing
    // `up`.
    const int count = up - down + 1;
    auto result = std::make_unique<VectorRecord>();
    result->name = result_name('[', v->name, index->name);
    result->type = v->type;
    result->flags = static_cast<short>(v->flags & ~vector_permanent);
    result->default_color = v->default_color;
    result->grid_type = v->grid_type;
    result->plot_type = v->plot_type;
    result->length = count * block;
    if (!complex_index) {
        // One block: the dimension it was chosen from goes away.
        result->numdims = v->numdims - 1;
        // The remaining sizes move up one place. Indexing a plain vector leaves no dimensions,
        // which result_shape reads as one dimension of the vector's length.
        for (int i = 1; i < v->numdims; i++)
            result->dims[i - 1] = v->dims[i];
    } else {
        // A range keeps the dimension count, even when it selects one block.
        result->numdims = v->numdims;
        result->dims = v->dims;
        // Only the first size changes: the range 1 to 2 of a 4 by 3 matrix gives 2 by 3.
        result->dims[0] = count;
    }
    if (v->is_real())
        result->real_data.assign(static_cast<size_t>(result->length), 0.0);
    else
        result->complex_data.assign(static_cast<size_t>(result->length), ComplexValue{0.0, 0.0});
    // A reversed range changes the order of whole blocks, never the order within one. For 3 to 1,
    // k = 0 copies block 1 to the last place, 2.
    for (int k = 0; k < count; k++) {
        const size_t source = static_cast<size_t>(down + k) * static_cast<size_t>(block);
        const size_t target =
            static_cast<size_t>(reversed ? count - 1 - k : k) * static_cast<size_t>(block);
        if (v->is_real())
            std::copy_n(v->real_data.begin() + static_cast<long>(source), block,
                        result->real_data.begin() + static_cast<long>(target));
        else
            std::copy_n(v->complex_data.begin() + static_cast<long>(source), block,
                        result->complex_data.begin() + static_cast<long>(target));
    }
    return vec_new(std::move(result));
}

// Selects by the value of the scale, not by position as op_ind does: an element is kept if its
// scale point lies within the bounds. The result always has one dimension.
VectorRecord* op_range(ParseNode* vector_node, ParseNode* range_node) {
    VectorRecord* v = ft_evaluate(vector_node);
    if (!v) return nullptr;
    VectorRecord* range = ft_evaluate(range_node);
    if (!range) return nullptr;
    // The vector's own scale comes first, then the default scale of its plot.
    VectorRecord* scale = v->scale ? v->scale : v->plot ? v->plot->scale : nullptr;
    if (!scale) {
        std::fprintf(err_stream(), "Error: no scale for vector %s\n", v->name.c_str());
        return nullptr;
    }
    if (range->length != 1) {
        std::fputs("Error: strange range specification\n", err_stream());
        return nullptr;
    }
    double low = 0.0, high = 0.0;
    bool reversed = false;
    // A single real value keeps only points whose scale equals it exactly; there is no tolerance.
    if (range->is_real()) {
        low = high = range->real_data[0];
    } else {
        low = range->complex_data[0].real;
        high = range->complex_data[0].imag;
        if (high < low) {
            std::swap(low, high);
            reversed = true;
        }
    }
    // Both ends are included, and a NaN scale point is never within. Of a complex scale only the
    // real part counts.
    auto within = [&](int i) {
        const double s = real_part(scale, i);
        return low <= s && s <= high;
    };
    int count = 0;
    // Counting first gives the result its final size before copying. All points are tested, so the
    // scale needn't be sorted.
    for (int i = 0; i < scale->length; i++)
        if (within(i)) count++;
    auto result = std::make_unique<VectorRecord>();
    result->name = result_name(']', v->name, range->name);
    result->type = v->type;
    result->flags = static_cast<short>(v->flags & ~vector_permanent);
    result->default_color = v->default_color;
    result->grid_type = v->grid_type;
    result->plot_type = v->plot_type;
    result->length = count;
    result->numdims = 1;
    result->dims[0] = count;
    result->scale = scale;
    if (v->is_real())
        result->real_data.assign(static_cast<size_t>(count), 0.0);
    else
        result->complex_data.assign(static_cast<size_t>(count), ComplexValue{0.0, 0.0});
    // Only positions that exist in both the vector and its scale can be copied.
    const int positions = std::min(v->length, scale->length);
    int copied = 0;
    for (int step = 0; step < positions; step++) {
        // A falling range walks from the last position to the first: with the scale 1, 2, 3, 4 and
        // bounds 3 to 2, the element at 3 comes before the one at 2.
        const int i = reversed ? positions - 1 - step : step;
        if (!within(i) || copied >= count) continue;
        if (v->is_real())
            result->real_data[static_cast<size_t>(copied)] = v->real_data[static_cast<size_t>(i)];
        else
            result->complex_data[static_cast<size_t>(copied)] =
                v->complex_data[static_cast<size_t>(i)];
        copied++;
    }
    // The count covered the whole scale, so a vector shorter than its scale can fall short of it.
    // The message is then printed, and the places not filled keep their zeros.
    if (copied != count) std::fputs("Error: something funny..\n", err_stream());
    return vec_new(std::move(result));
}

} // namespace expression_ops
