// The derivative records and the distortion kernels of the devices' distortion slots.
#include <cmath>
#include <complex>

#include "simulator/core/analyses/disto.h"
#include "simulator/core/passes.h"
#include "simulator/core/sparse/sparse.h"

namespace {

using Complex = std::complex<double>;

// A derivative record as arrays indexed by variable (p 0, q 1, r 2).
struct Partials {
    // The second and third derivatives are stored in full, with equal mixed partials repeated:
    // d2[0][1] and d2[1][0] both hold dpq. That lets the arithmetic run plain loops over i, j and
    // k without sorting indices. The members start at zero, so a result needs only its nonzero
    // parts written.
    double value = 0.0;
    double d1[3] = {};
    double d2[3][3] = {};
    double d3[3][3][3] = {};
};

// The fields of the second and third derivatives, by sorted index.
double DerivRecord::*second_field(int i, int j) {
    // Mixed partials do not depend on the order of differentiation, so (2, 0) becomes (0, 2) and
    // picks dpr.
    if (i > j) std::swap(i, j);
    static double DerivRecord::*const fields[3][3] = {
        {&DerivRecord::dpp, &DerivRecord::dpq, &DerivRecord::dpr},
        {&DerivRecord::dpq, &DerivRecord::dqq, &DerivRecord::dqr},
        {&DerivRecord::dpr, &DerivRecord::dqr, &DerivRecord::drr}};
    return fields[i][j];
}

double DerivRecord::*third_field(int i, int j, int k) {
    // Three compare-and-swap steps sort any triple: (2, 1, 0) goes to (1, 2, 0), then (1, 0, 2),
    // then (0, 1, 2). The third step repeats the first because the second may bring a smaller
    // index into the middle.
    if (i > j) std::swap(i, j);
    if (j > k) std::swap(j, k);
    if (i > j) std::swap(i, j);
    // The sorted triple read as a base 3 number gives each of the ten combinations its own key: q,
    // q, r is (1, 1, 2), so 9 + 3 + 2 = 14. The case labels depend on both the sorting and these
    // weights.
    const int key = i * 9 + j * 3 + k;
    switch (key) {
    case 0:
        return &DerivRecord::dppp;
    case 13:
        return &DerivRecord::dqqq;
    case 26:
        return &DerivRecord::drrr;
    case 1:
        return &DerivRecord::dppq;
    case 2:
        return &DerivRecord::dppr;
    case 4:
        return &DerivRecord::dpqq;
    case 14:
        return &DerivRecord::dqqr;
    case 8:
        return &DerivRecord::dprr;
    case 17:
        return &DerivRecord::dqrr;
    default:
        // The one sorted triple without a case is (0, 1, 2), with key 5. An index outside 0 to 2
        // could also end here unnoticed, so callers must keep to that range.
        return &DerivRecord::dpqr; // 5
    }
}

// Spreads the 20 fields of a record over the full arrays, writing the ten distinct third
// derivatives into all 27 places. Working on this copy is what lets the operations below accept a
// result that is also an operand.
Partials unpack(const DerivRecord& r) {
    Partials p;
    p.value = r.value;
    p.d1[0] = r.dp;
    p.d1[1] = r.dq;
    p.d1[2] = r.dr;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            p.d2[i][j] = r.*second_field(i, j);
            for (int k = 0; k < 3; k++)
                p.d3[i][j][k] = r.*third_field(i, j, k);
        }
    return p;
}

// The reverse of unpack. It reads only the entries with i <= j <= k, so anything placed solely in
// an unsorted position is lost; the arithmetic fills all positions symmetrically.
DerivRecord pack(const Partials& p) {
    DerivRecord r{};
    r.value = p.value;
    r.dp = p.d1[0];
    r.dq = p.d1[1];
    r.dr = p.d1[2];
    for (int i = 0; i < 3; i++)
        for (int j = i; j < 3; j++) {
            r.*second_field(i, j) = p.d2[i][j];
            for (int k = j; k < 3; k++)
                r.*third_field(i, j, k) = p.d3[i][j][k];
        }
    return r;
}

// f(a) by the chain rule, given f and its first three derivatives at a's value.
void chain(DerivRecord* result, const DerivRecord* a, double f, double f1, double f2, double f3) {
    // The operand is fully read here and the result is written only by the last statement, so
    // result and a may be the same record.
    const Partials x = unpack(*a);
    Partials u;
    u.value = f;
    for (int i = 0; i < 3; i++) {
        u.d1[i] = f1 * x.d1[i];
        for (int j = 0; j < 3; j++) {
            // For example, with a = p q at p = 2, q = 3 the value is 6, dp = 3, dq = 2 and dpq =
            // 1. Cubing passes f1 = 108 and f2 = 36, so the new dpq is 36 * 3 * 2 + 108 * 1 = 324,
            // which equals 9 p^2 q^2.
            u.d2[i][j] = f2 * x.d1[i] * x.d1[j] + f1 * x.d2[i][j];
            for (int k = 0; k < 3; k++)
                u.d3[i][j][k] =
                    f3 * x.d1[i] * x.d1[j] * x.d1[k] +
                    f2 * (x.d2[i][j] * x.d1[k] + x.d2[i][k] * x.d1[j] + x.d2[j][k] * x.d1[i]) +
                    f1 * x.d3[i][j][k];
        }
    }
    *result = pack(u);
}

Complex c(double real, double imag) {
    return {real, imag};
}

} // namespace

// Plain member-wise assignment; the source comes first here, while the other record operations
// take the result first.
void deriv_copy(const DerivRecord* source, DerivRecord* destination) {
    *destination = *source;
}

void deriv_add(DerivRecord* result, const DerivRecord* a, const DerivRecord* b) {
    const Partials x = unpack(*a), y = unpack(*b);
    Partials u;
    u.value = x.value + y.value;
    for (int i = 0; i < 3; i++) {
        u.d1[i] = x.d1[i] + y.d1[i];
        for (int j = 0; j < 3; j++) {
            u.d2[i][j] = x.d2[i][j] + y.d2[i][j];
            for (int k = 0; k < 3; k++)
                u.d3[i][j][k] = x.d3[i][j][k] + y.d3[i][j][k];
        }
    }
    *result = pack(u);
}

// Scaling is the linear function f(v) = k v, so its slope is k and its higher derivatives vanish.
// Each derivative is therefore just multiplied by k.
void deriv_scale(DerivRecord* result, const DerivRecord* a, double k) {
    chain(result, a, k * a->value, k, 0.0, 0.0);
}

void deriv_mult(DerivRecord* result, const DerivRecord* a, const DerivRecord* b) {
    const Partials x = unpack(*a), y = unpack(*b);
    Partials u;
    u.value = x.value * y.value;
    for (int i = 0; i < 3; i++) {
        // The product rule to third order. Squaring p at p = 3 multiplies two records with value 3
        // and dp = 1: the value is 9, dp is 3 + 3 = 6, dpp is 1 + 1 = 2 and dppp is 0.
        u.d1[i] = x.d1[i] * y.value + x.value * y.d1[i];
        for (int j = 0; j < 3; j++) {
            u.d2[i][j] =
                x.d2[i][j] * y.value + x.d1[i] * y.d1[j] + x.d1[j] * y.d1[i] + x.value * y.d2[i][j];
            for (int k = 0; k < 3; k++)
                u.d3[i][j][k] = x.d3[i][j][k] * y.value + x.d2[i][j] * y.d1[k] +
                                x.d2[i][k] * y.d1[j] + x.d1[i] * y.d2[j][k] + x.d2[j][k] * y.d1[i] +
                                x.d1[j] * y.d2[i][k] + x.d1[k] * y.d2[i][j] +
                                x.value * y.d3[i][j][k];
        }
    }
    *result = pack(u);
}

void deriv_inverse(DerivRecord* result, const DerivRecord* a) {
    // The value must not be 0, since every factor divides by it. At v = 2 the function and its
    // derivatives are 0.5, -0.25, 0.25 and -0.375.
    const double v = a->value;
    chain(result, a, 1.0 / v, -1.0 / (v * v), 2.0 / (v * v * v), -6.0 / (v * v * v * v));
}

void deriv_div(DerivRecord* result, const DerivRecord* a, const DerivRecord* b) {
    // The quotient is formed as a times 1/b. The local record keeps a intact until the product is
    // taken, even when result and a are the same; b's value must not be 0.
    DerivRecord inverse;
    deriv_inverse(&inverse, b);
    deriv_mult(result, a, &inverse);
}

void deriv_sqrt(DerivRecord* result, const DerivRecord* a) {
    const double v = a->value;
    // The slope of the square root is unbounded at 0 and the factors below would divide by zero,
    // so this point is given a record of zeros instead. A negative value is not caught here and
    // yields NaN from std::sqrt.
    if (v == 0.0) {
        *result = DerivRecord{};
        return;
    }
    const double s = std::sqrt(v);
    // At v = 4, s is 2 and the three derivatives are 0.25, -0.03125 and 0.01171875.
    chain(result, a, s, 0.5 / s, -0.25 / (s * v), 0.375 / (s * v * v));
}

void deriv_cube(DerivRecord* result, const DerivRecord* a) {
    const double v = a->value;
    chain(result, a, v * v * v, 3.0 * v * v, 6.0 * v, 6.0);
}

void deriv_pow(DerivRecord* result, const DerivRecord* a, double k) {
    const double v = a->value;
    const double power = std::pow(v, k);
    // Each derivative comes from the one before by multiplying by the next lower exponent and
    // dividing by v, which saves further calls of std::pow. With v = 2 and k = 3 this gives 8, 12,
    // 12 and 6, the same as deriv_cube. A negative v needs a whole-number k, otherwise std::pow
    // returns NaN.
    const double first = k * power / v;
    const double second = (k - 1.0) * first / v;
    chain(result, a, power, first, second, (k - 2.0) * second / v);
}

void deriv_exp(DerivRecord* result, const DerivRecord* a) {
    const double e = std::exp(a->value);
    // The exponential is its own derivative, so one value serves for all four arguments; if it
    // overflows, all four are infinite.
    chain(result, a, e, e, e, e);
}

void deriv_cos(DerivRecord* result, const DerivRecord* a) {
    const double s = std::sin(a->value), co = std::cos(a->value);
    chain(result, a, co, -s, -co, s);
}

void deriv_tan(DerivRecord* result, const DerivRecord* a) {
    const double t = std::tan(a->value);
    // Uses tan' = 1 + tan^2, so all derivatives are polynomials in t. At t = 1 they are 2, 4 and
    // 16.
    const double secant2 = 1.0 + t * t;
    chain(result, a, t, secant2, 2.0 * t * secant2, 2.0 * secant2 * (1.0 + 3.0 * t * t));
}

void deriv_atan(DerivRecord* result, const DerivRecord* a) {
    const double v = a->value;
    const double w = 1.0 + v * v;
    // At v = 1, w is 2 and the derivatives are 0.5, -0.5 and 4 / 8 = 0.5.
    chain(result, a, std::atan(v), 1.0 / w, -2.0 * v / (w * w), (6.0 * v * v - 2.0) / (w * w * w));
}

namespace {

Complex square(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz, double c_xz,
               Complex x, Complex y, Complex z) {
    // The coefficients are Taylor coefficients, with the factorials already included, whereas a
    // DerivRecord holds plain derivatives. For x * x the record has dpp = 2, but c_xx must be 1.
    return c_xx * x * x + c_yy * y * y + c_zz * z * z + c_xy * x * y + c_yz * y * z + c_xz * x * z;
}

Complex pair(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz, double c_xz,
             Complex x1, Complex y1, Complex z1, Complex x2, Complex y2, Complex z2) {
    // The symmetric two-input form of square: with equal inputs it returns the same as square,
    // which is why the cross terms are halved. With c_xy = 4, x1 = 1, y1 = 2, x2 = 3 and y2 = 5,
    // the cross term is 4 * (5 + 6) / 2 = 22. Nothing is conjugated here or in the other kernels,
    // so a difference frequency needs its negative-frequency input passed already conjugated.
    return c_xx * x1 * x2 + c_yy * y1 * y2 + c_zz * z1 * z2 +
           (c_xy * (x1 * y2 + x2 * y1) + c_yz * (y1 * z2 + y2 * z1) + c_xz * (x1 * z2 + x2 * z1)) /
               2.0;
}

Complex triple(double k, Complex x, Complex y, Complex z, Complex u, Complex v, Complex w) {
    // Sums the three ways of taking two factors from the first set and one from the second, where
    // u, v and w are the counterparts of x, y and z. There is no division by 3 here: with x = y =
    // z and u = v = w the result is 3 k x^2 u, and mixed divides afterwards.
    return k * (x * y * w + x * z * v + y * z * u);
}

Complex third(const double co[16], Complex x1, Complex y1, Complex z1, Complex x11, Complex y11,
              Complex z11) {
    // The positions follow the coefficient order of DistoPass and must agree with the arrays built
    // in disto_third_real and disto_third_imag.
    const double c_xx = co[0], c_yy = co[1], c_zz = co[2], c_xy = co[3], c_yz = co[4], c_xz = co[5],
                 c_xxx = co[6], c_yyy = co[7], c_zzz = co[8], c_xxy = co[9], c_xxz = co[10],
                 c_xyy = co[11], c_yyz = co[12], c_xzz = co[13], c_yzz = co[14], c_xyz = co[15];
    // These are the third-order terms left when x1 + x11 and its counterparts are put into the
    // Taylor series. The square of x1 + x11 contains 2 x1 x11, hence the factor 2, while a product
    // of two different variables gives each cross term once. With c_xx = c_xxx = 1, x1 = 2 and x11
    // = 3 the result is 12 + 8 = 20.
    return 2.0 * (c_xx * x1 * x11 + c_yy * y1 * y11 + c_zz * z1 * z11) +
           c_xy * (x1 * y11 + x11 * y1) + c_yz * (y1 * z11 + y11 * z1) +
           c_xz * (x1 * z11 + x11 * z1) + c_xxx * x1 * x1 * x1 + c_yyy * y1 * y1 * y1 +
           c_zzz * z1 * z1 * z1 + c_xxy * x1 * x1 * y1 + c_xxz * x1 * x1 * z1 +
           c_xyy * x1 * y1 * y1 + c_yyz * y1 * y1 * z1 + c_xzz * x1 * z1 * z1 +
           c_yzz * y1 * z1 * z1 + c_xyz * x1 * y1 * z1;
}

Complex third1(double c_xx, double c_xxx, Complex x1, Complex x2, Complex x11, Complex x12) {
    // The single-variable case of mixed, so a change to the weights there belongs here too. With
    // every input equal to 1 it gives (3 + 2 + 4) / 3 = 3, matching third, which gives 2 + 1.
    return (3.0 * c_xxx * x1 * x1 * x2 + c_xx * (2.0 * x2 * x11 + 4.0 * x1 * x12)) / 3.0;
}

Complex mixed(const DistoPass* p) {
    const Complex x1 = c(p->x1_real, p->x1_imag), y1 = c(p->y1_real, p->y1_imag),
                  z1 = c(p->z1_real, p->z1_imag), x2 = c(p->x2_real, p->x2_imag),
                  y2 = c(p->y2_real, p->y2_imag), z2 = c(p->z2_real, p->z2_imag),
                  x11 = c(p->x11_real, p->x11_imag), y11 = c(p->y11_real, p->y11_imag),
                  z11 = c(p->z11_real, p->z11_imag), x12 = c(p->x12_real, p->x12_imag),
                  y12 = c(p->y12_real, p->y12_imag), z12 = c(p->z12_real, p->z12_imag);
    // The repeated arguments mirror the coefficient's subscript: c_xxy takes x, x, y from both the
    // first and the second set, keeping the same order in each.
    const Complex t =
        triple(p->c_xxx, x1, x1, x1, x2, x2, x2) + triple(p->c_yyy, y1, y1, y1, y2, y2, y2) +
        triple(p->c_zzz, z1, z1, z1, z2, z2, z2) + triple(p->c_xxy, x1, x1, y1, x2, x2, y2) +
        triple(p->c_xyy, x1, y1, y1, x2, y2, y2) + triple(p->c_xxz, x1, x1, z1, x2, x2, z2) +
        triple(p->c_yyz, y1, y1, z1, y2, y2, z2) + triple(p->c_xzz, x1, z1, z1, x2, z2, z2) +
        triple(p->c_yzz, y1, z1, z1, y2, z2, z2) + triple(p->c_xyz, x1, y1, z1, x2, y2, z2);
    // Of the three ways to split two first-set inputs and one second-set input into a pair and a
    // single, one joins x2 with x11 and two join x1 with x12. Together with the factor 2 of a
    // square this gives the weights 2 and 4; the cross terms carry half of that for each ordering.
    const Complex s = p->c_xx * (2.0 * x2 * x11 + 4.0 * x1 * x12) +
                      p->c_yy * (2.0 * y2 * y11 + 4.0 * y1 * y12) +
                      p->c_zz * (2.0 * z2 * z11 + 4.0 * z1 * z12) +
                      p->c_xy * (2.0 * (x1 * y12 + y1 * x12) + y11 * x2 + x11 * y2) +
                      p->c_yz * (2.0 * (y1 * z12 + z1 * y12) + z11 * y2 + y11 * z2) +
                      p->c_xz * (2.0 * (x1 * z12 + z1 * x12) + z11 * x2 + x11 * z2);
    // One division averages over the three arrangements for both parts. If the second set equals
    // the first and the x12 group equals the x11 group, the result is that of third.
    return (t + s) / 3.0;
}

} // namespace

double disto_square_real(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz,
                         double c_xz, double xr, double xi, double yr, double yi, double zr,
                         double zi) {
    // The real and imaginary entry points each evaluate the whole complex kernel and keep one
    // part, so a pair of calls must receive identical arguments to describe one current.
    return square(c_xx, c_yy, c_zz, c_xy, c_yz, c_xz, c(xr, xi), c(yr, yi), c(zr, zi)).real();
}

double disto_square_imag(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz,
                         double c_xz, double xr, double xi, double yr, double yi, double zr,
                         double zi) {
    return square(c_xx, c_yy, c_zz, c_xy, c_yz, c_xz, c(xr, xi), c(yr, yi), c(zr, zi)).imag();
}

double disto_pair_real(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz, double c_xz,
                       double x1r, double x1i, double y1r, double y1i, double z1r, double z1i,
                       double x2r, double x2i, double y2r, double y2i, double z2r, double z2i) {
    return pair(c_xx, c_yy, c_zz, c_xy, c_yz, c_xz, c(x1r, x1i), c(y1r, y1i), c(z1r, z1i),
                c(x2r, x2i), c(y2r, y2i), c(z2r, z2i))
        .real();
}

double disto_pair_imag(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz, double c_xz,
                       double x1r, double x1i, double y1r, double y1i, double z1r, double z1i,
                       double x2r, double x2i, double y2r, double y2i, double z2r, double z2i) {
    return pair(c_xx, c_yy, c_zz, c_xy, c_yz, c_xz, c(x1r, x1i), c(y1r, y1i), c(z1r, z1i),
                c(x2r, x2i), c(y2r, y2i), c(z2r, z2i))
        .imag();
}

double disto_triple_real(double k, double xr, double xi, double yr, double yi, double zr, double zi,
                         double ur, double ui, double vr, double vi, double wr, double wi) {
    return triple(k, c(xr, xi), c(yr, yi), c(zr, zi), c(ur, ui), c(vr, vi), c(wr, wi)).real();
}

double disto_triple_imag(double k, double xr, double xi, double yr, double yi, double zr, double zi,
                         double ur, double ui, double vr, double vi, double wr, double wi) {
    return triple(k, c(xr, xi), c(yr, yi), c(zr, zi), c(ur, ui), c(vr, vi), c(wr, wi)).imag();
}

double disto_third_real(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz,
                        double c_xz, double c_xxx, double c_yyy, double c_zzz, double c_xxy,
                        double c_xxz, double c_xyy, double c_yyz, double c_xzz, double c_yzz,
                        double c_xyz, double x1r, double x1i, double y1r, double y1i, double z1r,
                        double z1i, double x11r, double x11i, double y11r, double y11i, double z11r,
                        double z11i) {
    // The order matters because third reads the coefficients by position; the compiler cannot
    // detect two exchanged doubles.
    const double co[16] = {c_xx,  c_yy,  c_zz,  c_xy,  c_yz,  c_xz,  c_xxx, c_yyy,
                           c_zzz, c_xxy, c_xxz, c_xyy, c_yyz, c_xzz, c_yzz, c_xyz};
    return third(co, c(x1r, x1i), c(y1r, y1i), c(z1r, z1i), c(x11r, x11i), c(y11r, y11i),
                 c(z11r, z11i))
        .real();
}

double disto_third_imag(double c_xx, double c_yy, double c_zz, double c_xy, double c_yz,
                        double c_xz, double c_xxx, double c_yyy, double c_zzz, double c_xxy,
                        double c_xxz, double c_xyy, double c_yyz, double c_xzz, double c_yzz,
                        double c_xyz, double x1r, double x1i, double y1r, double y1i, double z1r,
                        double z1i, double x11r, double x11i, double y11r, double y11i, double z11r,
                        double z11i) {
    const double co[16] = {c_xx,  c_yy,  c_zz,  c_xy,  c_yz,  c_xz,  c_xxx, c_yyy,
                           c_zzz, c_xxy, c_xxz, c_xyy, c_yyz, c_xzz, c_yzz, c_xyz};
    return third(co, c(x1r, x1i), c(y1r, y1i), c(z1r, z1i), c(x11r, x11i), c(y11r, y11i),
                 c(z11r, z11i))
        .imag();
}

double disto_third1_real(double c_xx, double c_xxx, double x1r, double x1i, double x2r, double x2i,
                         double x11r, double x11i, double x12r, double x12i) {
    return third1(c_xx, c_xxx, c(x1r, x1i), c(x2r, x2i), c(x11r, x11i), c(x12r, x12i)).real();
}

double disto_third1_imag(double c_xx, double c_xxx, double x1r, double x1i, double x2r, double x2i,
                         double x11r, double x11i, double x12r, double x12i) {
    return third1(c_xx, c_xxx, c(x1r, x1i), c(x2r, x2i), c(x11r, x11i), c(x12r, x12i)).imag();
}

double disto_third_mixed_real(const DistoPass* pass) {
    return mixed(pass).real();
}

double disto_third_mixed_imag(const DistoPass* pass) {
    return mixed(pass).imag();
}

int disto_scale(CircuitRecord* circuit, double* real, double* imag, int kind) {
    // The factor is chosen by plain numbers: kinds 4 and 5 give 4, kind 6 gives 6 and any other
    // value keeps 2.
    double factor = 2.0;
    if (kind == 4 || kind == 5) factor = 4.0;
    if (kind == 6) factor = 6.0;
    const int size = sparse_size(circuit->matrix);
    // Starts at 1 and includes size, so both arrays need size + 1 entries and the ground entry
    // stays as it is. The scaling is done in place, so a second call on the same vectors would
    // multiply them again.
    for (int i = 1; i <= size; i++) {
        // Both parts take the same positive factor, which changes the amplitude and leaves the
        // phase alone.
        real[i] *= factor;
        imag[i] *= factor;
    }
    return 0;
}
