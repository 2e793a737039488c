// Sixteen significant digits come from one 128-bit product of the value's 53-bit mantissa with a
// 64-bit mantissa of a power of ten: the product's integer part is the 16-digit integer, and its
// fraction is known to far better than a thousandth of the last digit. Fewer digits are that
// integer rounded at their last place. Only a value that close to one half of its last digit,
// values outside the table (beyond about 1e-265 to 1e295), precisions above 15 and machines
// without 128-bit integers go the general way (std::to_chars), which rounds exactly as printf
// does.
#include "simulator/util/scientific_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Out of line and apart: the fast way then keeps its registers to itself.
[[gnu::noinline, gnu::cold]] char* general_text(char* out, double value, int precision) {
    return std::to_chars(out, out + scientific_text_size(precision), value,
                         std::chars_format::scientific, precision)
        .ptr;
}

} // namespace

#if defined(__SIZEOF_INT128__)

namespace {

using uint128 = unsigned __int128;

// Powers of ten to about 106 bits as a pair of doubles, from which the 64-bit mantissas are cut.
struct DoubleDouble {
    double hi;
    double lo;
};

DoubleDouble renormalized(double hi, double lo) {
    const double sum = hi + lo;
    return {sum, lo - (sum - hi)};
}

DoubleDouble times_ten(DoubleDouble a) {
    const double product = a.hi * 10.0;
    const double error = std::fma(a.hi, 10.0, -product);
    return renormalized(product, error + a.lo * 10.0);
}

DoubleDouble reciprocal(DoubleDouble a) {
    const double q1 = 1.0 / a.hi;
    const double residual = std::fma(-q1, a.hi, 1.0) - q1 * a.lo;
    return renormalized(q1, residual / a.hi);
}

// 10^n = mantissa * 2^binary_exponent, 2^63 <= mantissa < 2^64, rounded to nearest.
struct Power {
    std::uint64_t mantissa;
    int binary_exponent;
};

Power power_of(DoubleDouble value) {
    int exponent = 0;
    std::frexp(value.hi, &exponent);
    const double high = std::ldexp(value.hi, 64 - exponent);
    const double low = std::ldexp(value.lo, 64 - exponent);
    const auto mantissa =
        static_cast<std::uint64_t>(high) + static_cast<std::uint64_t>(std::llround(low));
    return {mantissa, exponent - 64};
}

constexpr int lowest_power = -280;
constexpr int highest_power = 280;
// Decimal exponents E whose scale 10^(15 - E) the table holds.
constexpr int lowest_exponent = 15 - highest_power;
constexpr int highest_exponent = 15 - lowest_power;

struct PowerTable {
    std::array<Power, highest_power - lowest_power + 1> powers{};
    PowerTable() {
        DoubleDouble power{1.0, 0.0};
        for (int n = 0; n <= highest_power; n++) {
            powers[n - lowest_power] = power_of(power);
            if (n > 0) powers[-n - lowest_power] = power_of(reciprocal(power));
            power = times_ten(power);
        }
    }
    const Power& operator[](int n) const { return powers[n - lowest_power]; }
};

const PowerTable& power_table() {
    static const PowerTable table;
    return table;
}

constexpr std::uint64_t lowest_16_digits = 1000000000000000u;
constexpr std::uint64_t beyond_16_digits = 10000000000000000u;

const char* const digit_pairs = "00010203040506070809101112131415161718192021222324"
                                "25262728293031323334353637383940414243444546474849"
                                "50515253545556575859606162636465666768697071727374"
                                "75767778798081828384858687888990919293949596979899";

// The eight digits of `part` (below 10^8) at `out`: the part as a fraction of 10^8 in 32-bit
// fixed point, whose pairs of digits come out by multiplying with 100 (exact for every part).
void eight_digits(char* out, std::uint32_t part) {
    std::uint64_t fixed = ((static_cast<std::uint64_t>(part) * 144115188076u) >> 25) + 1;
    std::memcpy(out, digit_pairs + 2 * (fixed >> 32), 2);
    fixed = (fixed & 0xffffffffu) * 100;
    std::memcpy(out + 2, digit_pairs + 2 * (fixed >> 32), 2);
    fixed = (fixed & 0xffffffffu) * 100;
    std::memcpy(out + 4, digit_pairs + 2 * (fixed >> 32), 2);
    fixed = (fixed & 0xffffffffu) * 100;
    std::memcpy(out + 6, digit_pairs + 2 * (fixed >> 32), 2);
}

// "d.ddd" of an integer of precision + 1 digits (no point for precision 0) at `at`, which has
// room for at least eight digits after the point.
char* digits_text(char* at, std::uint64_t digits, int precision) {
    char all[24] = {};
    if (precision <= 8) {
        // Nine digits at most, the usual case: the first alone, the other eight in one go.
        all[7] = static_cast<char>('0' + digits / 100000000u);
        eight_digits(all + 8, static_cast<std::uint32_t>(digits % 100000000u));
    } else {
        eight_digits(all, static_cast<std::uint32_t>(digits / 100000000u));
        eight_digits(all + 8, static_cast<std::uint32_t>(digits % 100000000u));
    }
    const char* first = all + 15 - precision;
    *at++ = *first;
    if (precision == 0) return at;
    *at++ = '.';
    if (precision <= 8)
        std::memcpy(at, first + 1, 8); // what lies beyond the digits is written over
    else
        std::memcpy(at, first + 1, static_cast<std::size_t>(precision));
    return at + precision;
}

constexpr std::array<std::uint64_t, 17> powers_of_ten = [] {
    std::array<std::uint64_t, 17> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); i++)
        p[i] = p[i - 1] * 10;
    return p;
}();

} // namespace

char* scientific_text(char* out, double value, int precision) {
    if (precision < 0 || precision > 15 || !std::isfinite(value) || value == 0.0)
        return general_text(out, value, precision);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased_exponent = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased_exponent == 0) return general_text(out, value, precision);
    // value = mantissa * 2^binary_exponent with the implicit bit, mantissa below 2^53.
    const std::uint64_t mantissa = (bits & 0xfffffffffffffu) | (std::uint64_t{1} << 52);
    const int binary_exponent = biased_exponent - 1075;
    // log2 of the value from below (k + m - 1 for m * 2^k, 1 <= m < 2), times log10(2): the
    // decimal exponent or one below it.
    const std::int64_t log2_scaled =
        static_cast<std::int64_t>(biased_exponent - 1023) * (1 << 20) + ((bits >> 32) & 0xfffff);
    int exponent = static_cast<int>((log2_scaled * 78913) >> 38);
    std::uint64_t digits = 0;
    uint128 remainder = 0;
    int shift = 0;
    for (int attempt = 0;; attempt++) {
        if (attempt > 2 || exponent < lowest_exponent || exponent > highest_exponent)
            return general_text(out, value, precision);
        // value * 10^(15 - E) = product * 2^-shift.
        const Power& scale = power_table()[15 - exponent];
        const uint128 product = static_cast<uint128>(mantissa) * scale.mantissa;
        shift = -(binary_exponent + scale.binary_exponent);
        if (shift < 54 || shift > 120) return general_text(out, value, precision);
        digits = static_cast<std::uint64_t>(product >> shift);
        remainder = product & ((uint128{1} << shift) - 1);
        if (digits < lowest_16_digits)
            exponent--;
        else if (digits >= beyond_16_digits)
            exponent++;
        else
            break;
    }
    if (precision == 15) {
        // The rounded power of ten puts the product off by less than the mantissa (below
        // 2^53); a remainder that close to one half is decided the general way.
        const uint128 half = uint128{1} << (shift - 1);
        const uint128 distance = remainder > half ? remainder - half : half - remainder;
        if (distance <= (uint128{1} << 54)) return general_text(out, value, precision);
        if (remainder > half && ++digits == beyond_16_digits) {
            digits = lowest_16_digits;
            exponent++;
        }
    } else {
        // The 16-digit integer is off from the exact value by less than a quarter, so the
        // dropped digits decide the rounding unless they lie within one of one half.
        const std::uint64_t unit = powers_of_ten[static_cast<std::size_t>(15 - precision)];
        const std::uint64_t half = unit / 2;
        // The precisions of the listings and the progress lines divide by a constant, which
        // costs a multiplication instead of a division.
        const std::uint64_t kept = precision == 6   ? digits / powers_of_ten[9]
                                   : precision == 8 ? digits / powers_of_ten[7]
                                                    : digits / unit;
        const std::uint64_t dropped = digits - kept * unit;
        if (dropped == half || dropped + 1 == half) return general_text(out, value, precision);
        digits = kept;
        if (dropped > half &&
            ++digits == powers_of_ten[static_cast<std::size_t>(precision) + 1]) {
            digits = powers_of_ten[static_cast<std::size_t>(precision)];
            exponent++;
        }
    }
    char* at = out;
    if (value < 0) *at++ = '-';
    at = digits_text(at, digits, precision);
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    int shown = exponent < 0 ? -exponent : exponent;
    if (shown >= 100) {
        *at++ = static_cast<char>('0' + shown / 100);
        shown %= 100;
    }
    std::memcpy(at, digit_pairs + 2 * shown, 2);
    return at + 2;
}

#else

char* scientific_text(char* out, double value, int precision) {
    return general_text(out, value, precision);
}

#endif

void append_scientific(std::string& text, double value, int precision) {
    const size_t start = text.size();
    text.resize(start + static_cast<size_t>(scientific_text_size(precision)));
    char* end = scientific_text(text.data() + start, value, precision);
    text.resize(static_cast<size_t>(end - text.data()));
}
