/*
 * Computes functions and operators on vectors, each call building new values and leaving its
 * operands unchanged. A named function is found through function_lookup and receives a span
 * holding either real or complex elements; small templates walk the elements, pick the number type
 * of the result and apply a rule to each one. An absent result stands for an empty or a refused
 * argument, and one refused element discards the whole result. The shared state is outside the
 * arguments: the variables units and numdgt, read afresh when needed, and the C library's random
 * generator.
 */
#include "simulator/output/vector_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "simulator/output/interpolation.h"
#include "simulator/output/output_services.h"

namespace {

constexpr double pi = 3.141592653589793;

void range_error(const char* word) {
    std::fprintf(err_stream(), "Error: argument out of range for %s\n", word);
}

double magnitude(ComplexValue z) {
    return std::sqrt(z.real * z.real + z.imag * z.imag);
}

// Converts only when the angle setting asks for degrees: 180 then becomes pi, and otherwise the
// number passes through. The setting is looked up on every call, so a loop over n elements looks
// it up n times.
double to_radians(double x) {
    return angle_degrees() ? x * pi / 180.0 : x;
}

double from_radians(double x) {
    return angle_degrees() ? x * 180.0 / pi : x;
}

// Widens a real element to a complex one with imaginary part 0, so one rule can serve both types.
// The type tag decides which array is read, and i must be below data.length().
ComplexValue element(const VectorSpan& data, size_t i) {
    return data.type == data_real ? ComplexValue{data.real[i], 0.0} : data.complex[i];
}

// The type tag and the array that is filled must agree, because readers choose the array by the
// tag. Both builders set the two together, so results should start from them.
VectorValues real_values(size_t length) {
    VectorValues result;
    result.type = data_real;
    result.real.assign(length, 0.0);
    return result;
}

VectorValues complex_values(size_t length) {
    VectorValues result;
    result.type = data_complex;
    result.complex.assign(length, ComplexValue{0.0, 0.0});
    return result;
}

// A real result from a rule on each element (complex elements passed whole).
template <typename Rule> std::optional<VectorValues> real_map(const VectorSpan& data, Rule rule) {
    // The rule sees a real element as a complex one with imaginary part 0 and can't tell the two
    // apart. A function that must treat them differently captures the type itself, as cx_ph does.
    const size_t n = static_cast<size_t>(data.length());
    if (n == 0) return std::nullopt;
    VectorValues result = real_values(n);
    for (size_t i = 0; i < n; i++)
        result.real[i] = rule(element(data, i));
    return result;
}

// A result of the argument's type from a real rule and a complex rule.
template <typename RealRule, typename ComplexRule>
std::optional<VectorValues> typed_map(const VectorSpan& data, RealRule real_rule,
                                      ComplexRule complex_rule) {
    // An empty argument gives no result and no message here; a caller that wants to report it must
    // test the length itself.
    const size_t n = static_cast<size_t>(data.length());
    if (n == 0) return std::nullopt;
    // The two rules are kept apart so that real input stays real and never pays for complex
    // arithmetic.
    if (data.type == data_real) {
        VectorValues result = real_values(n);
        for (size_t i = 0; i < n; i++)
            result.real[i] = real_rule(data.real[i]);
        return result;
    }
    VectorValues result = complex_values(n);
    for (size_t i = 0; i < n; i++)
        result.complex[i] = complex_rule(data.complex[i]);
    return result;
}

// Shared by cx_log and cx_ln, which differ only in the base and the word used in the message.
// log_of is a plain function pointer, so the lambdas passed in can't capture anything.
std::optional<VectorValues> logarithm(const VectorSpan& data, double (*log_of)(double),
                                      const char* word) {
    const size_t n = static_cast<size_t>(data.length());
    if (n == 0) return std::nullopt;
    if (data.type == data_real) {
        VectorValues result = real_values(n);
        for (size_t i = 0; i < n; i++) {
            const double x = data.real[i];
            // One negative real element refuses the whole vector, and the values already computed
            // are dropped. The same number held as a complex element is accepted, since only its
            // magnitude goes to log_of.
            if (x < 0.0) {
                range_error(word);
                return std::nullopt;
            }
            // Zero is not refused: the logarithm of HUGE_VAL, negated, stands in for it, which is
            // minus infinity where HUGE_VAL is infinite.
            result.real[i] = x > 0.0 ? log_of(x) : -log_of(HUGE_VAL);
        }
        return result;
    }
    VectorValues result = complex_values(n);
    for (size_t i = 0; i < n; i++) {
        const ComplexValue z = data.complex[i];
        const double r = magnitude(z);
        // A zero element has no direction, so its imaginary part is set to 0 beside the same minus
        // infinity as in the real case.
        result.complex[i] = r == 0.0 ? ComplexValue{-log_of(HUGE_VAL), 0.0}
                                     : ComplexValue{log_of(r), std::atan2(z.imag, z.real)};
    }
    return result;
}

ComplexValue complex_sin(ComplexValue z) {
    // Both parts are converted, not just the real one, so in degrees the hyperbolic factors work
    // on a scaled imaginary part too.
    const double a = to_radians(z.real), b = to_radians(z.imag);
    return {std::sin(a) * std::cosh(b), std::cos(a) * std::sinh(b)};
}

ComplexValue complex_cos(ComplexValue z) {
    const double a = to_radians(z.real), b = to_radians(z.imag);
    return {std::cos(a) * std::cosh(b), -std::sin(a) * std::sinh(b)};
}

// The count of vector() and unitvec(): the first element's magnitude truncated, 0 giving 1.
std::optional<size_t> sequence_count(const VectorSpan& data, const char* word) {
    // Only the first element counts, so there must be one; an empty argument ends here without a
    // message.
    if (data.length() == 0) return std::nullopt;
    const double size = magnitude(element(data, 0));
    // Written as a negated "less than" so that NaN is refused along with sizes of 2^31 and more.
    // It must come before the conversion, which is undefined for a value that size_t can't hold.
    if (!(size < 2147483648.0)) {
        range_error(word);
        return std::nullopt;
    }
    // Truncation, not rounding: 3.7 gives 3, the complex value 3+4i gives 5 through its magnitude,
    // and 0.4 gives 0, which the next line raises to 1.
    const size_t n = static_cast<size_t>(size);
    return n == 0 ? 1 : n;
}

// The remainder of two magnitudes' integer parts, which must both be at least 1.
std::optional<double> integer_remainder(double a, double b) {
    // Signs and fractions are dropped before dividing: for -7.9 and 3.2 the integer parts are 7
    // and 3, and the remainder is 1. The tests below also turn away NaN, as no comparison with it
    // holds.
    const double m = std::floor(std::fabs(a)), n = std::floor(std::fabs(b));
    if (!(m > 0.0) || !(n > 0.0)) return std::nullopt;
    return std::fmod(m, n);
}

// Both operands element by element: real results for two real operands (real_rule), complex
// results from complex_rule otherwise.
template <typename RealRule, typename ComplexRule>
std::optional<VectorValues> arithmetic(const VectorSpan& left, const VectorSpan& right,
                                       RealRule real_rule, ComplexRule complex_rule) {
    // The length comes from the left operand alone, so the right one must have at least as many
    // elements; nothing here checks or stretches it.
    const size_t n = static_cast<size_t>(left.length());
    if (n == 0) return std::nullopt;
    if (left.type == data_real && right.type == data_real) {
        VectorValues result = real_values(n);
        for (size_t i = 0; i < n; i++) {
            const std::optional<double> value = real_rule(left.real[i], right.real[i]);
            // A rule refuses an operand pair by returning nothing. No message is printed here;
            // callers whose rules can refuse add their own word afterwards.
            if (!value) return std::nullopt;
            result.real[i] = *value;
        }
        return result;
    }
    VectorValues result = complex_values(n);
    for (size_t i = 0; i < n; i++) {
        // With mixed operands the real one is widened element by element, so the result is complex
        // even if every imaginary part turns out to be 0.
        const std::optional<ComplexValue> value = complex_rule(element(left, i), element(right, i));
        if (!value) return std::nullopt;
        result.complex[i] = *value;
    }
    return result;
}

// A comparison or logic operator: always real, 1 or 0.
template <typename RealTest, typename ComplexTest>
std::optional<VectorValues> comparison(const VectorSpan& left, const VectorSpan& right,
                                       RealTest real_test, ComplexTest complex_test) {
    const size_t n = static_cast<size_t>(left.length());
    if (n == 0) return std::nullopt;
    VectorValues result = real_values(n);
    // One complex operand is enough to send both through complex_test, where the real side has
    // imaginary part 0. The result stays real in either case, so it can be used directly as a
    // condition.
    const bool both_real = left.type == data_real && right.type == data_real;
    for (size_t i = 0; i < n; i++) {
        const bool truth = both_real ? real_test(left.real[i], right.real[i])
                                     : complex_test(element(left, i), element(right, i));
        result.real[i] = truth ? 1.0 : 0.0;
    }
    return result;
}

} // namespace

// The last row, with a null name, ends the search in function_lookup and must stay last. The array
// size is tied to function_table_size, so adding a row means raising that constant too. Several
// names may share one function: "log" and "log10" are both base 10, while "ln" is the natural
// logarithm.
const FunctionRow function_table[function_table_size + 1] = {
    {"mag", cx_mag},       {"magnitude", cx_mag},
    {"ph", cx_ph},         {"phase", cx_ph},
    {"j", cx_j},           {"real", cx_real},
    {"re", cx_real},       {"imag", cx_imag},
    {"im", cx_imag},       {"db", cx_db},
    {"log", cx_log},       {"log10", cx_log},
    {"ln", cx_ln},         {"exp", cx_exp},
    {"abs", cx_mag},       {"sqrt", cx_sqrt},
    {"sin", cx_sin},       {"cos", cx_cos},
    {"tan", cx_tan},       {"atan", cx_atan},
    {"norm", cx_norm},     {"rnd", cx_rnd},
    {"pos", cx_pos},       {"mean", cx_mean},
    {"vector", cx_vector}, {"unitvec", cx_unitvec},
    {"length", cx_length}, {"interpolate", cx_interpolate},
    {"deriv", cx_deriv},   {"v", nullptr},
    {nullptr, nullptr},
};

// Operators rather than callable names: function_lookup doesn't search this table. It has no
// closing null row, so a loop over it must use the size 2.
const FunctionRow unary_table[2] = {
    {"minus", cx_minus},
    {"not", cx_not},
};

// Matches the whole name, case included, and returns null for an unknown one. A found row may
// still hold a null function, as the row "v" does, so test both before calling.
const FunctionRow* function_lookup(std::string_view name) {
    for (const FunctionRow* row = function_table; row->name; row++)
        if (name == row->name) return row;
    return nullptr;
}

// Only the first letter after removing quote marks is looked at, so "degrees", "Deg" and "d" all
// select degrees. An unset variable, one that isn't a string, or an empty text means radians.
bool angle_degrees() {
    const std::optional<VariableRecord> units = out_variable("units");
    if (!units || units->type != var_string) return false;
    const std::string plain = without_quote_marks(units->string);
    const char first = plain.empty() ? '\0' : plain[0];
    return first == 'd' || first == 'D';
}

int numdgt_digits() {
    // -1 stands for "not set"; number_text treats it like any other value below 2 and uses its
    // default.
    return out_integer("numdgt").value_or(-1);
}

std::string number_text(double value) {
    // Negative zero compares equal to 0.0, so this assignment replaces it with positive zero and
    // leaves other values alone.
    if (value == 0.0) value = 0.0; // no "-0.000000e+00"
    const int digits = numdgt_digits();
    int precision = digits > 1 ? digits : 6;
    // The minus sign takes the place of one digit, which keeps columns aligned: by default 1.5
    // prints as 1.500000e+00 and -1.5 as -1.50000e+00, both 12 characters wide.
    if (value < 0.0) precision--;
    char text[64];
    // The size limit cuts the text at 63 characters if numdgt asks for very many digits, so the
    // buffer can't overflow.
    std::snprintf(text, sizeof text, "%.*le", precision, value);
    return text;
}

// The unnamed second parameter is unused; it is there so that this function has the signature the
// table rows need. The same holds for the other one-argument functions below.
std::optional<VectorValues> cx_mag(const VectorSpan& data, const FunctionPlots*) {
    return real_map(data, [](ComplexValue z) { return magnitude(z); });
}

std::optional<VectorValues> cx_ph(const VectorSpan& data, const FunctionPlots*) {
    // The type is captured because the rule gets real elements already widened. A real vector has
    // phase 0 throughout, so real -1 gives 0, whereas complex -1+0i gives pi, or 180 in degrees.
    const bool is_real = data.type == data_real;
    return real_map(data, [is_real](ComplexValue z) {
        return is_real ? 0.0 : from_radians(std::atan2(z.imag, z.real));
    });
}

// Multiplies by the imaginary unit, a quarter turn: 3+4i becomes -4+3i. The result is complex even
// for a real argument, which is why neither map template fits.
std::optional<VectorValues> cx_j(const VectorSpan& data, const FunctionPlots*) {
    const size_t n = static_cast<size_t>(data.length());
    if (n == 0) return std::nullopt;
    VectorValues result = complex_values(n);
    for (size_t i = 0; i < n; i++) {
        const ComplexValue z = element(data, i);
        result.complex[i] = {-z.imag, z.real};
    }
    return result;
}

std::optional<VectorValues> cx_real(const VectorSpan& data, const FunctionPlots*) {
    return real_map(data, [](ComplexValue z) { return z.real; });
}

std::optional<VectorValues> cx_imag(const VectorSpan& data, const FunctionPlots*) {
    const bool is_real = data.type == data_real;
    return real_map(data, [is_real](ComplexValue z) { return is_real ? z.real : z.imag; });
}

std::optional<VectorValues> cx_pos(const VectorSpan& data, const FunctionPlots*) {
    // Only the real part is tested, so a complex element with real part 0 or less gives 0 whatever
    // its imaginary part is.
    return real_map(data, [](ComplexValue z) { return z.real > 0.0 ? 1.0 : 0.0; });
}

std::optional<VectorValues> cx_db(const VectorSpan& data, const FunctionPlots*) {
    const size_t n = static_cast<size_t>(data.length());
    if (n == 0) return std::nullopt;
    VectorValues result = real_values(n);
    for (size_t i = 0; i < n; i++) {
        const double size = data.type == data_real ? data.real[i] : magnitude(data.complex[i]);
        // A logarithm needs a size above 0, and the negated test refuses NaN as well. Real
        // elements keep their sign here, so a negative one is refused too. For a size of 100 the
        // result is 20 * 2 = 40.
        if (!(size > 0.0)) {
            range_error("db");
            return std::nullopt;
        }
        result.real[i] = 20.0 * std::log10(size);
    }
    return result;
}

std::optional<VectorValues> cx_log(const VectorSpan& data, const FunctionPlots*) {
    return logarithm(
        data, [](double x) { return std::log10(x); }, "log");
}

std::optional<VectorValues> cx_ln(const VectorSpan& data, const FunctionPlots*) {
    return logarithm(
        data, [](double x) { return std::log(x); }, "ln");
}

std::optional<VectorValues> cx_exp(const VectorSpan& data, const FunctionPlots*) {
    return typed_map(
        data, [](double x) { return std::exp(x); },
        [](ComplexValue z) {
            // The imaginary part is used as an angle in radians whatever the units variable says,
            // as the exponential identity requires.
            const double size = std::exp(z.real);
            return ComplexValue{size * std::cos(z.imag), size * std::sin(z.imag)};
        });
}

std::optional<VectorValues> cx_sqrt(const VectorSpan& data, const FunctionPlots*) {
    const size_t n = static_cast<size_t>(data.length());
    if (n == 0) return std::nullopt;
    if (data.type == data_real) {
        // The result has one type for all its elements, so the whole vector is scanned before any
        // root is taken. A single negative element makes everything complex: 4 and -9 give 2+0i
        // and 0+3i.
        bool negative = false;
        for (double x : data.real)
            negative = negative || x < 0.0;
        if (!negative) {
            VectorValues result = real_values(n);
            for (size_t i = 0; i < n; i++)
                result.real[i] = std::sqrt(data.real[i]);
            return result;
        }
        VectorValues result = complex_values(n);
        for (size_t i = 0; i < n; i++) {
            const double x = data.real[i];
            result.complex[i] =
                x >= 0.0 ? ComplexValue{std::sqrt(x), 0.0} : ComplexValue{0.0, std::sqrt(-x)};
        }
        return result;
    }
    VectorValues result = complex_values(n);
    for (size_t i = 0; i < n; i++) {
        const double re = data.complex[i].real, im = data.complex[i].imag;
        const double r = magnitude(data.complex[i]);
        ComplexValue root{0.0, 0.0};
        // The cases are split by the sign of the real part so that the square root below is taken
        // of a sum of two non-negative numbers. Subtracting nearly equal ones would lose digits.
        // An element equal to 0 keeps the root 0 set above.
        if (re == 0.0) {
            if (im > 0.0)
                root = {std::sqrt(im / 2), std::sqrt(im / 2)};
            else if (im < 0.0)
                root = {-std::sqrt(-im / 2), std::sqrt(-im / 2)};
        } else if (re > 0.0) {
            if (im == 0.0) {
                root = {std::sqrt(re), 0.0};
            } else {
                // Finds the real part first and gets the other from im = 2 * p * q. For 3+4i the
                // magnitude is 5, p is sqrt(8 / 2) = 2 and the imaginary part is 4 / 4 = 1, giving
                // 2+i. As re is above 0, p can't be 0 in the division.
                const double p = (im > 0.0 ? 1.0 : -1.0) * std::sqrt((r + re) / 2);
                root = {p, im / (2 * p)};
            }
        } else {
            if (im == 0.0) {
                root = {0.0, std::sqrt(-re)};
            } else {
                // The mirror case, starting from the imaginary part because r - re is now the sum
                // without cancellation. For -3+4i, q is sqrt(8 / 2) = 2 and the real part is 4 / 4
                // = 1, giving 1+2i.
                const double q = (im > 0.0 ? 1.0 : -1.0) * std::sqrt((r - re) / 2);
                root = {im / (2 * q), q};
            }
        }
        result.complex[i] = root;
    }
    return result;
}

std::optional<VectorValues> cx_sin(const VectorSpan& data, const FunctionPlots*) {
    return typed_map(
        data, [](double x) { return std::sin(to_radians(x)); }, complex_sin);
}

std::optional<VectorValues> cx_cos(const VectorSpan& data, const FunctionPlots*) {
    return typed_map(
        data, [](double x) { return std::cos(to_radians(x)); }, complex_cos);
}

std::optional<VectorValues> cx_tan(const VectorSpan& data, const FunctionPlots*) {
    const size_t n = static_cast<size_t>(data.length());
    if (n == 0) return std::nullopt;
    if (data.type == data_real) {
        VectorValues result = real_values(n);
        for (size_t i = 0; i < n; i++) {
            const double x = to_radians(data.real[i]);
            const double cosine = std::cos(x);
            // Catches only an exact zero. Since pi / 2 has no exact double, arguments near a pole
            // normally pass and give a very large quotient.
            if (cosine == 0.0) {
                range_error("tan");
                return std::nullopt;
            }
            result.real[i] = std::sin(x) / cosine;
        }
        return result;
    }
    VectorValues result = complex_values(n);
    for (size_t i = 0; i < n; i++) {
        const ComplexValue s = complex_sin(data.complex[i]);
        const ComplexValue c = complex_cos(data.complex[i]);
        // Tested before the division because complex_divide reports a zero divisor only by a
        // message and leaves its outputs unwritten.
        if (c.real == 0.0 && c.imag == 0.0) {
            range_error("tan");
            return std::nullopt;
        }
        complex_divide(s.real, s.imag, c.real, c.imag, &result.complex[i].real,
                       &result.complex[i].imag);
    }
    return result;
}

std::optional<VectorValues> cx_atan(const VectorSpan& data, const FunctionPlots*) {
    // The result is real for either argument type: the imaginary part of a complex element is
    // ignored. The angle setting applies to the result, not to the argument.
    return real_map(data, [](ComplexValue z) { return from_radians(std::atan(z.real)); });
}

std::optional<VectorValues> cx_norm(const VectorSpan& data, const FunctionPlots*) {
    const size_t n = static_cast<size_t>(data.length());
    double largest = 0.0;
    for (size_t i = 0; i < n; i++)
        largest = std::max(largest, magnitude(element(data, i)));
    // An empty vector ends here too, since largest is never raised, so unlike most functions here
    // it gets a message rather than a silent absent result.
    if (largest == 0.0) {
        std::fputs("Error: can't normalize a 0 vector\n", err_stream());
        return std::nullopt;
    }
    // Divides by the largest magnitude, which keeps signs and phases: -4 and 2 become -1 and 0.5.
    return typed_map(
        data, [largest](double x) { return x / largest; },
        [largest](ComplexValue z) {
            return ComplexValue{z.real / largest, z.imag / largest};
        });
}

std::optional<VectorValues> cx_rnd(const VectorSpan& data, const FunctionPlots*) {
    // Limits beyond the generator's range leave the number as it is, so they are clamped before
    // the conversion to an integer.
    auto draw = [](double x) {
        // Flooring happens first, so a limit of 0.9 becomes 0 and -0.5 becomes -1. The bounds are
        // plus and minus 2^30, which fit in an int.
        const double limit = std::clamp(std::floor(x), -1073741824.0, 1073741824.0);
        const int n = static_cast<int>(limit);
        // Protects the remainder below from dividing by 0. It also returns without drawing, so a
        // zero limit doesn't advance the generator.
        if (n == 0) return 0.0;
        const int r = std::rand() % 32768;
        // r lies between 0 and 32767, and the remainder takes the sign of r, so a limit of 5 or -5
        // gives 0 to 4. A limit of larger size than r returns r itself, so no result exceeds
        // 32767.
        return static_cast<double>(r % n);
    };
    return typed_map(data, draw, [&draw](ComplexValue z) {
        // Drawn into a variable first to make it plain that the real part takes its number before
        // the imaginary one; swapping them would change the results for a given seed.
        const double real = draw(z.real);
        return ComplexValue{real, draw(z.imag)};
    });
}

std::optional<VectorValues> cx_mean(const VectorSpan& data, const FunctionPlots*) {
    const size_t n = static_cast<size_t>(data.length());
    // Handled ahead of the sums because they end in a division by n; the empty case is reported
    // here, not passed over silently.
    if (n == 0) {
        range_error("mean");
        return std::nullopt;
    }
    if (data.type == data_real) {
        double sum = 0.0;
        for (double x : data.real)
            sum += x;
        VectorValues result = real_values(1);
        result.real[0] = sum / static_cast<double>(n);
        return result;
    }
    ComplexValue sum{0.0, 0.0};
    for (const ComplexValue& z : data.complex) {
        sum.real += z.real;
        sum.imag += z.imag;
    }
    VectorValues result = complex_values(1);
    result.complex[0] = {sum.real / static_cast<double>(n), sum.imag / static_cast<double>(n)};
    return result;
}

// Counts from 0 to n - 1: an argument of 3 gives 0, 1, 2. The argument's value sets the length;
// its own length plays no part beyond having a first element.
std::optional<VectorValues> cx_vector(const VectorSpan& data, const FunctionPlots*) {
    const std::optional<size_t> n = sequence_count(data, "vector");
    if (!n) return std::nullopt;
    VectorValues result = real_values(*n);
    for (size_t i = 0; i < *n; i++)
        result.real[i] = static_cast<double>(i);
    return result;
}

std::optional<VectorValues> cx_unitvec(const VectorSpan& data, const FunctionPlots*) {
    const std::optional<size_t> n = sequence_count(data, "unitvec");
    if (!n) return std::nullopt;
    VectorValues result = real_values(*n);
    // Replaces the zeros that real_values filled in; the call above is still needed for the type
    // tag.
    result.real.assign(*n, 1.0);
    return result;
}

// Accepts an empty argument, for which it returns the single value 0 instead of an absent result.
std::optional<VectorValues> cx_length(const VectorSpan& data, const FunctionPlots*) {
    VectorValues result = real_values(1);
    result.real[0] = data.length();
    return result;
}

std::optional<VectorValues> cx_minus(const VectorSpan& data, const FunctionPlots*) {
    return typed_map(
        data, [](double x) { return -x; },
        [](ComplexValue z) {
            return ComplexValue{-z.real, -z.imag};
        });
}

std::optional<VectorValues> cx_not(const VectorSpan& data, const FunctionPlots*) {
    // A complex value counts as false only when both its parts are 0.
    return real_map(data,
                    [](ComplexValue z) { return z.real == 0.0 && z.imag == 0.0 ? 1.0 : 0.0; });
}

std::optional<VectorValues> cx_add(const VectorSpan& left, const VectorSpan& right) {
    return arithmetic(
        left, right, [](double a, double b) -> std::optional<double> { return a + b; },
        [](ComplexValue a, ComplexValue b) -> std::optional<ComplexValue> {
            return ComplexValue{a.real + b.real, a.imag + b.imag};
        });
}

std::optional<VectorValues> cx_subtract(const VectorSpan& left, const VectorSpan& right) {
    return arithmetic(
        left, right, [](double a, double b) -> std::optional<double> { return a - b; },
        [](ComplexValue a, ComplexValue b) -> std::optional<ComplexValue> {
            return ComplexValue{a.real - b.real, a.imag - b.imag};
        });
}

std::optional<VectorValues> cx_multiply(const VectorSpan& left, const VectorSpan& right) {
    return arithmetic(
        left, right, [](double a, double b) -> std::optional<double> { return a * b; },
        [](ComplexValue a, ComplexValue b) -> std::optional<ComplexValue> {
            // The usual product with i * i = -1: (1+2i) * (3+4i) gives 3 - 8 = -5 and 6 + 4 = 10,
            // so -5+10i.
            return ComplexValue{a.real * b.real - a.imag * b.imag,
                                a.imag * b.real + a.real * b.imag};
        });
}

std::optional<VectorValues> cx_modulo(const VectorSpan& left, const VectorSpan& right) {
    auto result = arithmetic(
        left, right, [](double a, double b) { return integer_remainder(a, b); },
        [](ComplexValue a, ComplexValue b) -> std::optional<ComplexValue> {
            // The two parts are treated as separate remainders, not as one complex division. Both
            // pairs must pass integer_remainder, so a complex operand with an imaginary part below
            // 1 in size refuses the vector.
            const std::optional<double> real = integer_remainder(a.real, b.real);
            const std::optional<double> imag = integer_remainder(a.imag, b.imag);
            if (!real || !imag) return std::nullopt;
            return ComplexValue{*real, *imag};
        });
    // An absent result can mean an empty operand or a refused pair; the length tells them apart,
    // so that only a refusal is reported. cx_divide and cx_power rely on the same test.
    if (!result && left.length() > 0) range_error("mod");
    return result;
}

std::optional<VectorValues> cx_divide(const VectorSpan& left, const VectorSpan& right) {
    auto result = arithmetic(
        left, right,
        [](double a, double b) -> std::optional<double> {
            if (b == 0.0) return std::nullopt;
            return a / b;
        },
        [](ComplexValue a, ComplexValue b) -> std::optional<ComplexValue> {
            // The zero divisor has to be caught here, since complex_divide returns nothing that
            // would show the failure.
            if (b.real == 0.0 && b.imag == 0.0) return std::nullopt;
            // Starts at 0 because complex_divide may return without writing to its outputs.
            ComplexValue quotient{0.0, 0.0};
            complex_divide(a.real, a.imag, b.real, b.imag, &quotient.real, &quotient.imag);
            return quotient;
        });
    if (!result && left.length() > 0) range_error("divide");
    return result;
}

std::optional<VectorValues> cx_comma(const VectorSpan& left, const VectorSpan& right) {
    const size_t n = static_cast<size_t>(left.length());
    if (n == 0) return std::nullopt;
    // Complex even for two real operands, which arithmetic() would make real, so the loop is
    // written out. The real operands 3 and 4 give 3+4i.
    VectorValues result = complex_values(n);
    for (size_t i = 0; i < n; i++) {
        const ComplexValue a = element(left, i), b = element(right, i);
        result.complex[i] = {a.real + b.imag, a.imag + b.real};
    }
    return result;
}

std::optional<VectorValues> cx_power(const VectorSpan& left, const VectorSpan& right) {
    auto result = arithmetic(
        left, right,
        [](double a, double b) -> std::optional<double> {
            // A negative base has a real power only for a whole exponent, and floor equals ceil
            // just for whole numbers: -2 to the power 3 gives -8, while -2 to the power 0.5 is
            // refused.
            if (a < 0.0 && std::floor(b) != std::ceil(b)) return std::nullopt;
            return std::pow(a, b);
        },
        [](ComplexValue a, ComplexValue b) -> std::optional<ComplexValue> {
            // A zero base is answered before complex_ln, which would refuse it and print a message
            // about ln.
            if (a.real == 0.0 && a.imag == 0.0) return ComplexValue{0.0, 0.0};
            const std::optional<ComplexValue> log_a = complex_ln(a);
            if (!log_a) return std::nullopt;
            // Uses a^b = exp(b * ln a), where u and v are the real and imaginary parts of b * ln
            // a. For i squared, ln a is 0 + i*pi/2, so u = 0 and v = pi, and the result is -1 up
            // to rounding.
            const double u = b.real * log_a->real - b.imag * log_a->imag;
            const double v = b.imag * log_a->real + b.real * log_a->imag;
            const double size = std::exp(u);
            // The test for v == 0 matters when size has overflowed to infinity: infinity times
            // sin(0) would be NaN instead of 0.
            return ComplexValue{size * std::cos(v), v == 0.0 ? 0.0 : size * std::sin(v)};
        });
    if (!result && left.length() > 0) range_error("power");
    return result;
}

std::optional<VectorValues> cx_equal(const VectorSpan& left, const VectorSpan& right) {
    return comparison(
        left, right, [](double a, double b) { return a == b; },
        [](ComplexValue a, ComplexValue b) { return a.real == b.real && a.imag == b.imag; });
}

// Complex values are only partly ordered, as both parts must be greater: for 1+5i and 2+3i this
// gives 0, and so does cx_less. Don't replace one comparison by the negation of another.
std::optional<VectorValues> cx_greater(const VectorSpan& left, const VectorSpan& right) {
    return comparison(
        left, right, [](double a, double b) { return a > b; },
        [](ComplexValue a, ComplexValue b) { return a.real > b.real && a.imag > b.imag; });
}

std::optional<VectorValues> cx_less(const VectorSpan& left, const VectorSpan& right) {
    return comparison(
        left, right, [](double a, double b) { return a < b; },
        [](ComplexValue a, ComplexValue b) { return a.real < b.real && a.imag < b.imag; });
}

std::optional<VectorValues> cx_greater_equal(const VectorSpan& left, const VectorSpan& right) {
    return comparison(
        left, right, [](double a, double b) { return a >= b; },
        [](ComplexValue a, ComplexValue b) { return a.real >= b.real && a.imag >= b.imag; });
}

std::optional<VectorValues> cx_less_equal(const VectorSpan& left, const VectorSpan& right) {
    return comparison(
        left, right, [](double a, double b) { return a <= b; },
        [](ComplexValue a, ComplexValue b) { return a.real <= b.real && a.imag <= b.imag; });
}

std::optional<VectorValues> cx_not_equal(const VectorSpan& left, const VectorSpan& right) {
    return comparison(
        left, right, [](double a, double b) { return a != b; },
        [](ComplexValue a, ComplexValue b) { return a.real != b.real && a.imag != b.imag; });
}

std::optional<VectorValues> cx_and(const VectorSpan& left, const VectorSpan& right) {
    return comparison(
        left, right, [](double a, double b) { return a != 0.0 && b != 0.0; },
        [](ComplexValue a, ComplexValue b) {
            return a.real != 0.0 && a.imag != 0.0 && b.real != 0.0 && b.imag != 0.0;
        });
}

std::optional<VectorValues> cx_or(const VectorSpan& left, const VectorSpan& right) {
    return comparison(
        left, right, [](double a, double b) { return a != 0.0 || b != 0.0; },
        [](ComplexValue a, ComplexValue b) {
            return (a.real != 0.0 || b.real != 0.0) && (a.imag != 0.0 || b.imag != 0.0);
        });
}

// Divides a + bi by c + di, scaling by the larger divisor part so that c * c + d * d is never
// formed and can't overflow or underflow. For (1+2i) / (3+4i), s = 0.75 and den = 6.25, giving
// 2.75 / 6.25 = 0.44 and 0.5 / 6.25 = 0.08. On a zero divisor the outputs keep their old values,
// so callers should set them first.
void complex_divide(double a, double b, double c, double d, double* real, double* imaginary) {
    if (std::fabs(d) < std::fabs(c)) {
        const double s = d / c;
        const double den = c + d * s;
        if (den == 0.0) {
            std::fputs("Error: divide by 0\n", err_stream());
            return;
        }
        *real = (a + b * s) / den;
        *imaginary = (b - a * s) / den;
    } else {
        const double s = c / d;
        const double den = d + c * s;
        // When c and d are both 0 this branch is taken and s is 0 / 0, so den is NaN rather than
        // 0; the second test is the one that catches it.
        if (den == 0.0 || std::isnan(den)) {
            std::fputs("Error: divide by 0\n", err_stream());
            return;
        }
        *real = (a * s + b) / den;
        *imaginary = (b * s - a) / den;
    }
}

std::optional<ComplexValue> complex_ln(ComplexValue z) {
    const double r = magnitude(z);
    // Zero is refused here, unlike in logarithm(), which turns it into minus infinity; callers
    // must check the result before using it.
    if (r == 0.0) {
        range_error("ln");
        return std::nullopt;
    }
    return ComplexValue{std::log(r), z.imag == 0.0 ? 0.0 : std::atan2(z.imag, z.real)};
}
