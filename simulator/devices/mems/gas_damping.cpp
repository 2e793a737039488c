/*
 * Computes the damping, and for oscillating films the gas stiffness, that a thin gas film or the
 * surrounding gas puts on a moving plate, strip or body. Setters fill a GasDampingParams block,
 * the eval functions work out its formula texts, and the defaults functions fill the slots not
 * marked as given; the formulas then read the block through FilmGeometry::params, which must not
 * be null. Squeeze formulas share one sequence: degenerate input gives 0, then Knudsen number,
 * edge elongation and corrected viscosity feed a closed form or a series. surface_film_damping_add
 * combines slide and squeeze results into six-component arrays. The two oscillating series
 * formulas each keep their last result in a static memo, which is the state held between calls.
 */
#include "simulator/devices/mems/gas_damping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "simulator/core/formula_setters.h"
#include "simulator/core/passes.h"

namespace {

constexpr double pi = 3.141592653589793;
constexpr double pi4 = 97.40909103400242;
constexpr double pi5 = 306.0196847852814;
constexpr double pi6 = 961.3891935753043;
constexpr double pi8 = 9488.531016070572;
// Besides being the default pressure, this is the pressure at which mean free path and density are
// stated, so both are rescaled by the ratio to it before use.
constexpr double atmosphere = 101325.0;

// The limit is absolute, not relative to the size of the film, so it acts as 1e-15 m on a length
// and 1e-15 Pa on a pressure.
bool near_zero(double value) {
    return value >= -1e-15 && value <= 1e-15;
}

// A narrower zero test for derived quantities such as damping coefficients, which can be real and
// still lie below the 1e-15 of near_zero.
bool tiny(double value) {
    return value >= -1e-20 && value <= 1e-20;
}

// Mean free path grows as pressure falls, hence the factor atmosphere / pressure. With 6.5e-8 m
// and a 2e-6 m gap this gives 0.0325 at 101325 Pa and 3.25 at a hundredth of that. Pressure and
// gap must be nonzero, which callers check first.
double knudsen(const FilmGeometry& film) {
    const GasDampingParams& gas = *film.params;
    return gas.meanpath() * atmosphere / gas.pressure() / film.gap;
}

// The guards every squeeze formula shares (strips do without len_a).
bool squeeze_degenerate(const FilmGeometry& film, bool strip) {
    const GasDampingParams& gas = *film.params;
    // Gap and pressure end up as divisors in the formulas behind this guard. A zero multiplier
    // would make the result 0 in any case, so testing it here saves the series.
    return (!strip && near_zero(film.len_a)) || near_zero(film.len_b) || near_zero(gas.viscos()) ||
           near_zero(gas.pressure()) || near_zero(film.gap) ||
           near_zero(gas.factor[factor_sqfactor]);
}

// Length added to each in-plane dimension to account for the pressure drop at the film's border.
// It scales with the gap: coefficients 1.3 and 3.3, a 2e-6 m gap and Knudsen number 0.0325 give
// 1.107 * 1.3 * 2e-6, about 2.9e-6 m. With sqc1 at 0 there is no elongation, whatever sqc2 is.
double edge_elongation(const FilmGeometry& film, double kn) {
    const GasDampingParams& gas = *film.params;
    return (kn * gas.factor[factor_sqc2] + 1.0) * gas.factor[factor_sqc1] * film.gap;
}

// Rarefied gas resists the flow less, which is expressed as a lower viscosity: at Knudsen number 1
// it is mu / 10.658. A mean free path of 0 gives the plain viscosity.
double squeeze_viscosity(const FilmGeometry& film, double kn) {
    const double mu = film.params->viscos();
    return tiny(kn) ? mu : mu / (1.0 + 9.658 * std::pow(kn, 1.159));
}

// Carries a pair of values through the series, c for the damping part and k for the stiffness
// part, both as a single addend and as a running sum.
struct SeriesSums {
    double c = 0.0;
    double k = 0.0;
};

// The double sums of the AC squeeze formulas over odd m and n = n0, n0 + 2, ...; `term`
// gives the two addends of (m, n).
template <class Term> SeriesSums ac_series(int n0, Term term) {
    SeriesSums sums;
    bool first = true;
    for (int m = 1; m < 10002; m += 2) {
        bool ended_at_first_n = false;
        for (int n = n0; n < 10002; n += 2) {
            const SeriesSums t = term(m, n);
            // Both parts must have become negligible before a row stops, since they converge at
            // different rates. The flag keeps the first pass from dividing by sums that are still
            // 0.
            if (!first && t.c / sums.c < 1e-10 && t.k / sums.k < 1e-10) {
                ended_at_first_n = n == n0;
                break;
            }
            first = false;
            sums.c += t.c;
            sums.k += t.k;
        }
        // When even the first n of a row is negligible, later rows are smaller still, so the outer
        // sum ends too. Without this the loop would go through every odd m up to 10001.
        if (ended_at_first_n) break;
    }
    return sums;
}

// The last result of an AC series and what it was computed from. Beams split into equal
// elements, or plates of one size, ask for the same film at every frequency point; the sums run
// to thousands of terms, so a repeat hands back the last result.
using SeriesKey = std::array<double, 11>;

// Holds one entry, so a call with another film, mode or frequency replaces it. The stored c and k
// are final values with the multiplier already applied.
struct SeriesMemo {
    SeriesKey inputs{};
    bool valid = false;
    double c = 0.0;
    double k = 0.0;

    bool find(const SeriesKey& key, double* c_out, double* k_out) const {
        // The inputs are compared for exact equality, so a hit returns just what the series would
        // give again; the slightest change in one input leads to a new sum.
        if (!valid || key != inputs) return false;
        *c_out = c;
        *k_out = k;
        return true;
    }
    void keep(const SeriesKey& key, double c_in, double k_in) {
        inputs = key;
        valid = true;
        c = c_in;
        k = k_in;
    }
};

// Lists every input the series results depend on. A formula that starts to read another field must
// add it here, or the memo would return a result computed for a different film. Plate thickness
// and etch data are left out because the series do not use them.
SeriesKey series_key(const FilmGeometry& film, double mode, double omega) {
    const GasDampingParams& gas = *film.params;
    return {film.len_a,
            film.len_b,
            film.gap,
            omega,
            mode,
            gas.viscos(),
            gas.meanpath(),
            gas.pressure(),
            gas.factor[factor_sqfactor],
            gas.factor[factor_sqc1],
            gas.factor[factor_sqc2]};
}

} // namespace

int gas_props_set(GasDampingParams& group, int slot, const ParamValue* value) {
    unsigned given = 0;
    // The mark is collected in a local and then merged, so marks set earlier for other properties
    // stay. gas_props_defaults later leaves marked slots alone.
    number_or_text_set(value, group.gas[static_cast<size_t>(slot)],
                       group.gas_text[static_cast<size_t>(slot)], given, 1u << slot);
    group.gas_given |= given;
    return err_none;
}

int damping_factor_set(GasDampingParams& group, int slot, const ParamValue* value) {
    unsigned given = 0;
    double& number = group.factor[static_cast<size_t>(slot)];
    number_or_text_set(value, number, group.factor_text[static_cast<size_t>(slot)], given,
                       1u << slot);
    // The level is narrowed to single precision, so 2.99999999 becomes 3 and passes the >= 3.0
    // test in slide_film_damping. It gets no given mark; its default is chosen by value instead.
    if (slot == factor_slide_level)
        number = static_cast<float>(number);
    else
        group.factor_given |= given;
    return err_none;
}

int gas_props_eval(GasDampingParams& group, ModelHeader* model, CircuitRecord* circuit,
                   const int ids[4]) {
    int failed = 0;
    // A failed formula is remembered but does not stop the loop, so the remaining slots are still
    // evaluated.
    for (int slot : {gas_density, gas_meanpath, gas_pressure, gas_viscos}) {
        const FormulaText& text = group.gas_text[static_cast<size_t>(slot)];
        if (ids[slot] >= 0 && !model_text_evaluate(text, model, circuit, ids[slot])) failed = 1;
    }
    return failed;
}

int damping_factors_eval(GasDampingParams& group, ModelHeader* model, CircuitRecord* circuit,
                         const int ids[6]) {
    int failed = 0;
    // Covers slots 0 to 5, matching the size of ids; the slide level has no entry there.
    for (int slot = 0; slot < 6; slot++) {
        const FormulaText& text = group.factor_text[static_cast<size_t>(slot)];
        if (ids[slot] >= 0 && !model_text_evaluate(text, model, circuit, ids[slot])) failed = 1;
    }
    return failed;
}

void gas_props_defaults(GasDampingParams& group) {
    // Ordered as GasPropertySlot: viscosity, mean free path, pressure, density. A property
    // explicitly given as 0 keeps its 0, and for viscosity or pressure that makes the film and
    // drag results 0 through their guards.
    static const double defaults[4] = {1.85e-5, 6.5e-8, atmosphere, 1.177};
    for (int slot = 0; slot < 4; slot++)
        if (!(group.gas_given & (1u << slot)))
            group.gas[static_cast<size_t>(slot)] = defaults[slot];
}

void gas_damping_defaults(GasDampingParams& group, int device_type) {
    auto is = [device_type](const char* name) { return device_type == device_type_index(name); };
    const bool beam_like = is("Beam") || is("LBeam");
    const bool no_edge = beam_like || is("EPlate");
    // Ordered as DampingFactorSlot. With both elongation coefficients at 0, Beam, LBeam and EPlate
    // films use their bare dimensions; for Comb the zero slefactor leaves the slide gap
    // uncorrected.
    const double defaults[6] = {1.0,
                                is("Comb") ? 0.0 : 8.5,
                                beam_like ? 0.7 : 1.0,
                                no_edge ? 0.0 : 1.3,
                                no_edge ? 0.0 : 3.3,
                                1.0};
    for (int slot = 0; slot < 6; slot++)
        if (!(group.factor_given & (1u << slot)))
            group.factor[static_cast<size_t>(slot)] = defaults[slot];
    // Without a given mark, 0 stands for not set. A level of 0 therefore cannot be chosen; a value
    // such as 1 selects the uncorrected slide film.
    if (near_zero(group.factor[factor_slide_level])) group.factor[factor_slide_level] = 3.0;
}

// Treats the film as simple shear, force = mu * area / gap times speed. Levels from 3 upward first
// lower the viscosity for rarefaction and shorten the gap for the edges; lower levels use both as
// they are.
void slide_film_damping(const FilmGeometry& film, double* c_t, double* c_r) {
    *c_t = 0.0;
    *c_r = 0.0;
    const GasDampingParams& gas = *film.params;
    const double scale = gas.factor[factor_slide_scale];
    if (near_zero(film.len_a) || near_zero(film.len_b) || near_zero(film.gap) ||
        near_zero(gas.viscos()) || near_zero(gas.pressure()) || near_zero(scale))
        return;
    double mu = gas.viscos();
    double h_eff = film.gap;
    if (gas.factor[factor_slide_level] >= 3.0) {
        const double kn = knudsen(film);
        // At Knudsen number 1 the divisor is 1 + 2 + 0.18, so the viscosity drops to about a
        // third.
        if (!tiny(kn))
            mu = gas.viscos() / (1.0 + 2.0 * kn + 0.2 * std::pow(kn, 0.788) * std::exp(-0.1 * kn));
        // The edge correction makes the gap smaller and so the damping larger. For a 100 um square
        // plate, a 2 um gap and slefactor 8.5 the divisor is 8.5 * 0.02 + 1 = 1.17, which raises
        // the damping by 17 percent.
        h_eff =
            film.gap /
            (gas.factor[factor_slefactor] * film.gap / std::sqrt(film.len_a * film.len_b) + 1.0);
        if (tiny(h_eff)) {
            std::fprintf(stderr, "error: effective airgap of slide film damping must be zero\n");
            return;
        }
    }
    // The rotation coefficient is the same shear integrated with the squared distance from the
    // centre, which for a rectangle gives area * (a^2 + b^2) / 12.
    const double area = film.len_a * film.len_b;
    *c_t = scale * mu * area / h_eff;
    *c_r = scale * mu * area * (film.len_a * film.len_a + film.len_b * film.len_b) / 12.0 / h_eff;
}

// Steady limit with the gas treated as incompressible. Both dimensions are elongated before use,
// so the aspect ratio is that of the enlarged plate.
double squeeze_film_damping(const FilmGeometry& film, int mode) {
    if (squeeze_degenerate(film, false) || mode < 2 || mode > 4) return 0.0;
    const double kn = knudsen(film);
    const double delta = edge_elongation(film, kn);
    const double a = film.len_a + delta, b = film.len_b + delta;
    const double mu = squeeze_viscosity(film, kn);
    const double h = film.gap;
    const double sqfactor = film.params->factor[factor_sqfactor];
    if (mode == 2) {
        // The formula is written for width over length at most 1, so the sides are sorted and the
        // result does not depend on which one is len_a. A square gives a sum of about 0.922 and a
        // bracket of about 0.42.
        const double L = std::max(a, b), W = std::min(a, b), r = W / L;
        double sum = 0.0;
        for (int n = 1; n < 2001; n += 2) {
            const double term = std::tanh(n * pi / (2.0 * r)) / std::pow(n, 5);
            sum += term;
            if (term / sum < 1e-10) break;
        }
        return sqfactor * mu * L * std::pow(W / h, 3) * (1.0 - 192.0 * r / pi5 * sum);
    }
    // The pressure of a tilting plate is antisymmetric along the tilted side d0, so n runs over
    // even numbers there, while m along d1 stays odd. Mode 3 tilts along len_b and mode 4 along
    // len_a, hence the swap.
    const double d0 = mode == 4 ? a : b, d1 = mode == 4 ? b : a;
    const double q = (d1 / d0) * (d1 / d0);
    double sum = 0.0;
    bool first = true;
    for (int m = 1; m <= 10001; m += 2) {
        bool ended_at_first_n = false;
        for (int n = 2; n <= 10001; n += 2) {
            const double mm = static_cast<double>(m) * m, nn = static_cast<double>(n) * n;
            const double term = 1.0 / ((nn * q + mm) * mm * nn);
            if (!first && term / sum < 1e-10) {
                ended_at_first_n = n == 2;
                break;
            }
            first = false;
            sum += term;
        }
        if (ended_at_first_n) break;
    }
    return sqfactor * 192.0 * mu * std::pow(a * b / h, 3) / pi6 * sum;
}

void squeeze_film_damping_ac(const FilmGeometry& film, int mode, double omega, double* c,
                             double* k) {
    *c = 0.0;
    *k = 0.0;
    if (squeeze_degenerate(film, false) || mode < 2 || mode > 4) return;
    // The series results divide by omega, so zero frequency has to leave before them; the
    // stiffness stays 0 there.
    if (near_zero(omega)) {
        // The steady film is the limit of the oscillating one at zero frequency.
        *c = squeeze_film_damping(film, mode);
        return;
    }
    static SeriesMemo memo;
    const SeriesKey key = series_key(film, mode, omega);
    if (memo.find(key, c, k)) return;
    const GasDampingParams& gas = *film.params;
    const double kn = knudsen(film);
    const double delta = edge_elongation(film, kn);
    const double a = film.len_a + delta, b = film.len_b + delta;
    const double mu = squeeze_viscosity(film, kn);
    const double h = film.gap, p = gas.pressure();
    const double sqfactor = gas.factor[factor_sqfactor];
    const double L = std::max(a, b), W = std::min(a, b);
    const double d0 = mode == 4 ? a : b, d1 = mode == 4 ? b : a;
    const double d = mode == 2 ? W : d1;
    const double ratio = mode == 2 ? W / L : d1 / d0;
    // Squeeze number, which weighs compression of the gas against its flow out of the film. Air at
    // 101325 Pa with omega 1e5 rad/s, d 100 um and h 2 um gives about 0.55. For a square plate
    // sigma^2 / pi^4 is then 0.003 beside A^2 = 4 in the first term, so damping dominates.
    const double sigma = 12.0 * mu * omega * d * d / (p * h * h);
    // The normal motion sums odd n, symmetric across the plate, and the tilts even n, as in the
    // steady formula.
    const SeriesSums sums = ac_series(mode == 2 ? 1 : 2, [&](int m, int n) {
        const double mm = static_cast<double>(m) * m, nn = static_cast<double>(n) * n;
        const double A = nn * ratio * ratio + mm;
        const double D = (A * A + sigma * sigma / pi4) * mm * nn;
        return SeriesSums{A / D, 1.0 / D};
    });
    if (mode == 2) {
        *c = 64.0 * sigma * p * W * L * sums.c / (omega * pi6 * h);
        *k = 64.0 * sigma * sigma * p * W * L * sums.k / (pi8 * h);
    } else {
        // As omega goes to 0 the damping agrees with the steady tilt formula: sigma / omega leaves
        // 12 * mu * d1^2 / (p * h^2), and 16 * 12 gives its factor 192. The stiffness varies with
        // sigma squared and vanishes.
        const double X = 16.0 * d1 * d0 * d0 * d0 * sigma * p / h;
        *c = X * sums.c / (pi6 * omega);
        *k = X * sigma * sums.k / pi8;
    }
    *c *= sqfactor;
    *k *= sqfactor;
    memo.keep(key, *c, *k);
}

double strip_squeeze_damping(const FilmGeometry& film) {
    if (squeeze_degenerate(film, true)) return 0.0;
    const double kn = knudsen(film);
    const double b = film.len_b + edge_elongation(film, kn);
    return film.params->factor[factor_sqfactor] * squeeze_viscosity(film, kn) *
           std::pow(b / film.gap, 3);
}

void strip_squeeze_damping_ac(const FilmGeometry& film, double omega, double* c, double* k) {
    *c = 0.0;
    *k = 0.0;
    if (squeeze_degenerate(film, true)) return;
    if (near_zero(omega)) {
        *c = strip_squeeze_damping(film);
        return;
    }
    // The strip does not depend on its length.
    FilmGeometry strip = film;
    // With the length cleared from the key, strips that differ only in len_a share the memo entry.
    strip.len_a = 0.0;
    static SeriesMemo memo;
    const SeriesKey key = series_key(strip, 0.0, omega);
    if (memo.find(key, c, k)) return;
    const GasDampingParams& gas = *film.params;
    const double kn = knudsen(film);
    const double b = film.len_b + edge_elongation(film, kn);
    const double mu = squeeze_viscosity(film, kn);
    const double h = film.gap, p = gas.pressure();
    const double sigma = 12.0 * mu * omega * b * b / (p * h * h);
    // At low frequency mm / D becomes 1 / (n^2 m^4), whose sum over odd m and n is pi^6 / 768.
    // With 64 * 12 = 768 in the prefactor this reproduces mu * (b / h)^3, the steady strip.
    const SeriesSums sums = ac_series(1, [&](int m, int n) {
        const double mm = static_cast<double>(m) * m, nn = static_cast<double>(n) * n;
        const double D = nn * (mm * mm + sigma * sigma / pi4) * mm;
        return SeriesSums{mm / D, 1.0 / D};
    });
    const double sqfactor = gas.factor[factor_sqfactor];
    *c = 64.0 * sigma * p * b * sums.c / (omega * pi6 * h) * sqfactor;
    *k = 64.0 * sigma * sigma * p * b * sums.k / (pi8 * h) * sqfactor;
    memo.keep(key, *c, *k);
}

// Adds the resistance of the hole and that of the film around it for one cell, then multiplies by
// the number of holes. There are no guards inside: hole_size, gap and pressure must be nonzero,
// which perforated_normal_damping and its callers establish.
double perforation_damping(const GasDampingParams& gas, double hole_size, double hole_space,
                           int count, double thick, double gap) {
    const double mu = gas.viscos();
    const double lambda = gas.meanpath() * atmosphere / gas.pressure();
    // The square cell of one pitch is replaced by a circle of equal area, and the hole by a round
    // one of radius r0. A 5 um hole with 5 um spacing gives Rc = 5.64 um, r0 = 2.74 um and beta =
    // 0.485.
    const double Rc = (hole_size + hole_space) / std::sqrt(pi);
    const double r0 = 0.547 * hole_size;
    const double beta = r0 / Rc, beta2 = beta * beta, beta4 = beta2 * beta2;
    // Two Knudsen numbers are needed because the gas passes two different openings, the gap under
    // the plate and the hole itself.
    const double Kh = lambda / gap, Kr = lambda / r0;
    const double G = (Rc * Rc - r0 * r0) / gap;
    const double M = 25.132741228718345 * mu * r0;
    // Falls to 0 as beta approaches 1, where no solid ring is left around the hole for the film to
    // act on.
    const double K8 = beta2 / 2.0 - std::log(beta) / 2.0 - beta4 / 8.0 - 0.375;
    const double q_hole =
        (0.66 - 0.41 * beta - 0.25 * beta2) * (1.0 + 0.6 * Kr) * M +
        25.132741228718345 * mu *
            (thick / (1.0 + 4.0 * Kr) +
             (1.0 + (std::pow(r0 / gap, 3.5) / 178.0) / (1.0 + 17.5 * Kh)) * (1.0 + 0.216 * Kr) *
                 0.5560618996853933 * (1.0 + 0.2 * beta2 - 0.754 * beta4) * r0);
    const double t3 = std::pow(thick / gap, 3);
    const double q_cell =
        37.69911184307752 * mu * Rc * std::pow(Rc / gap, 3) / (1.0 + 6.0 * Kh) * K8 +
        18.84955592153876 * mu * G * G * (0.56 - 0.32 * beta + 0.86 * beta2) /
            ((1.0 + 2.5 * Kh) * r0) +
        (1.0 + std::pow(r0 / gap, 4) * t3 / (7.11 * (1.0 + 43.0 * t3))) * 1.33 *
            (1.0 - 0.812 * beta2) * (1.0 + 0.732 * Kr) / (1.0 + Kh) * M;
    // The hole term is weighted by the squared ratio of cell area to hole area, because the gas of
    // the whole cell has to leave through the hole. At beta = 0.485 the weight is about 18.
    return count * (std::pow(Rc / r0, 4) * q_hole + q_cell);
}

namespace {

// The squeeze damping of the perforated plate along its normal; false when it is not
// perforated.
bool perforated_normal_damping(const FilmGeometry& film, double* c_p) {
    // A missing array, a zero hole size or a zero count in either direction means a solid plate,
    // and the callers fall back to the solid formulas.
    if (!film.etch_size || !film.etch_space || !film.etch_count || near_zero(film.etch_size[0]) ||
        near_zero(film.etch_size[1]) || film.etch_count[0] == 0 || film.etch_count[1] == 0)
        return false;
    const GasDampingParams& gas = *film.params;
    const int N = film.etch_count[0] * film.etch_count[1];
    // The two directions are averaged into one square hole and one spacing, while the counts
    // multiply.
    const double s = (film.etch_size[0] + film.etch_size[1]) / 2.0;
    const double w = (film.etch_space[0] + film.etch_space[1]) / 2.0;
    const double h = film.gap;
    if (!near_zero(film.thick)) {
        *c_p = perforation_damping(gas, s, w, N, film.thick, h);
    } else {
        const double area = film.len_a * film.len_b;
        // Open fraction of the plate, used when no thickness is given and the hole channel is
        // ignored. With 100 holes of 5 um in a 100 um square r = 0.25 and the bracket below is
        // about 0.71; it falls to 0 at r = 1.
        const double r = N * s * s / area;
        *c_p = 1.5 * area * area * gas.viscos() / (pi * N * h * h * h) *
               ((4.0 - r) * r - 2.0 * std::log(r) - 3.0);
    }
    *c_p *= gas.factor[factor_sqfactor];
    return true;
}

} // namespace

double perforated_squeeze_damping(const FilmGeometry& film, int mode) {
    if (squeeze_degenerate(film, false) || mode < 2 || mode > 4) return 0.0;
    double c_p = 0.0;
    if (!perforated_normal_damping(film, &c_p)) return squeeze_film_damping(film, mode);
    if (mode == 2) return c_p;
    const double c_2 = squeeze_film_damping(film, 2);
    if (tiny(c_p) || tiny(c_2)) return c_p;
    // The holes are modelled for normal motion, so a tilt takes the solid plate's tilt damping
    // scaled by the ratio the holes cause in mode 2. sqfactor sits in all three values and cancels
    // once, leaving it applied a single time.
    return c_p / c_2 * squeeze_film_damping(film, mode);
}

// For a perforated plate the damping along the normal is the steady value at every frequency and k
// stays 0; for the tilts omega enters through the ratio of the solid results.
void perforated_squeeze_damping_ac(const FilmGeometry& film, int mode, double omega, double* c,
                                   double* k) {
    *c = 0.0;
    *k = 0.0;
    if (squeeze_degenerate(film, false) || mode < 2 || mode > 4) return;
    double c_p = 0.0;
    if (!perforated_normal_damping(film, &c_p)) {
        squeeze_film_damping_ac(film, mode, omega, c, k);
        return;
    }
    *c = c_p;
    if (mode == 2) return;
    double c_2 = 0.0, k_2 = 0.0, c_mode = 0.0, k_mode = 0.0;
    squeeze_film_damping_ac(film, 2, omega, &c_2, &k_2);
    squeeze_film_damping_ac(film, mode, omega, &c_mode, &k_mode);
    // When either value is too small for a usable ratio, c keeps the c_p stored above, as the
    // steady version does.
    if (!tiny(c_p) && !tiny(c_2)) *c = c_p / c_2 * c_mode;
}

// Results are added to what the arrays already hold, so several films can be collected on one
// element, and the caller must initialise the arrays. A null k selects the steady formulas, and
// omega is then unused.
void surface_film_damping_add(int normal, const FilmGeometry& film, double c[6], double k[6],
                              double omega) {
    struct Targets {
        int slide_a, slide_b, slide_r, mode2, mode3, mode4;
    };
    // One row per normal axis, with len_a and len_b taken as the remaining axes in ascending
    // order. For normal z, sliding goes to x and y, slide rotation to pz, squeeze to z, the mode 3
    // tilt to px and the mode 4 tilt to py.
    static const Targets targets[3] = {{1, 2, 3, 0, 4, 5}, {0, 2, 4, 1, 3, 5}, {0, 1, 5, 2, 3, 4}};
    if (normal < 0 || normal > 2) return;
    const Targets& to = targets[normal];
    double c_t = 0.0, c_r = 0.0;
    slide_film_damping(film, &c_t, &c_r);
    c[to.slide_a] += c_t;
    c[to.slide_b] += c_t;
    c[to.slide_r] += c_r;
    const int into[3] = {to.mode2, to.mode3, to.mode4};
    for (int mode = 2; mode <= 4; mode++) {
        const int component = into[mode - 2];
        if (k) {
            double cm = 0.0, km = 0.0;
            perforated_squeeze_damping_ac(film, mode, omega, &cm, &km);
            c[component] += cm;
            k[component] += km;
        } else {
            c[component] += perforated_squeeze_damping(film, mode);
        }
    }
}

void rotational_film_damping(const FilmGeometry& film, double omega, double D[3]) {
    D[0] = D[1] = D[2] = 0.0;
    const GasDampingParams& gas = *film.params;
    const double a = film.len_a, b = film.len_b, c = film.thick;
    const double scale = gas.factor[factor_drag_scale];
    if (near_zero(gas.viscos()) || near_zero(gas.pressure()) || near_zero(a) || near_zero(b) ||
        near_zero(c) || near_zero(scale))
        return;
    const double mu = gas.viscos();
    const double f = 16.0 * mu / 3.0;
    if (near_zero(omega)) {
        // Each direction sums the shear drag of the four faces parallel to the motion, as two
        // pairs, and the drag of the two faces across it. For motion along the thickness the faces
        // across are len_a by len_b, hence max(a, b) in the last term.
        D[0] = f * (std::max(a, c) + std::max(b, c)) + 8.0 * mu * std::max(a, b);
        D[1] = f * (std::max(a, b) + std::max(b, c)) + 8.0 * mu * std::max(a, c);
        D[2] = f * (std::max(a, b) + std::max(a, c)) + 8.0 * mu * std::max(b, c);
    } else {
        // Only motion along the smaller of len_b and thickness gets the frequency-dependent
        // formula; the other two directions keep the steady expressions, rewritten with dmax and
        // dmin.
        const double dmax = std::max(b, c), dmin = std::min(b, c);
        // Depth to which the oscillation drags the gas along, using the density rescaled to the
        // actual pressure. Air at 101325 Pa and 10 kHz gives about 22 um.
        const double delta =
            std::sqrt(2.0 * mu * atmosphere / (gas.gasdensity() * gas.pressure() * omega));
        // The divisor containing the logarithm runs from about 2.20 for a very flat section to
        // 2.00 for a square one, so it does not reach 0.
        const double oscillating =
            pi * mu * a *
            (4.0 / (dmin / (dmax + dmin) - 0.577 - std::log((dmax + dmin) / (16.0 * dmax))) +
             2.0 * dmax / delta);
        const double other = f * (std::max(a, dmax) + dmax) + 8.0 * mu * std::max(a, dmin);
        // Assigns the oscillating result to the thickness axis when the thickness is the smaller
        // side, or equal, and to the len_b axis otherwise.
        D[0] = c <= b ? oscillating : other;
        D[1] = c <= b ? other : oscillating;
        D[2] = f * (std::max(a, dmax) + std::max(a, dmin)) + 8.0 * mu * dmax;
    }
    for (int i = 0; i < 3; i++)
        D[i] *= scale;
}
