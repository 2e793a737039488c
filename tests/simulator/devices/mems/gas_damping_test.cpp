// Gas damping: the parameter block's defaults, setters and checks, and the film formulas
// against the limits of squeeze-film theory (square plates, long strips, the gas spring at high
// frequency), the slide film, the drag of a body, perforations and the degenerate guards.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "simulator/core/param_domain.h"
#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/gas_damping.h"
#include "simulator/support/test_front_end.h"

namespace {

// Equal to the default viscosity that DefaultsByDeviceKind checks, so the expected values can use
// it directly.
constexpr double mu = 1.85e-5;
constexpr double atm = 101325.0;

// The gas properties are the same for the device kinds tested here, but the damping factors depend
// on the kind, which is why the second call takes the type index.
GasDampingParams defaults_for(const char* device) {
    GasDampingParams gas;
    gas_props_defaults(gas);
    gas_damping_defaults(gas, device_type_index(device));
    return gas;
}

// A film of a x b at gap h with plain viscosity and no edge elongation.
FilmGeometry film(const GasDampingParams& gas, double a, double b, double h) {
    FilmGeometry f;
    f.len_a = a;
    f.len_b = b;
    f.gap = h;
    f.params = &gas;
    return f;
}

// With no mean free path the viscosity is not reduced, and with sqc1 at 0 the film is not
// lengthened at its edges. What remains are the ideal formulas that the limits are stated for.
GasDampingParams plain_gas() {
    GasDampingParams gas = defaults_for("RPlate");
    gas.gas[gas_meanpath] = 0.0;
    gas.factor[factor_sqc1] = 0.0;
    return gas;
}

TEST(GasDamping, DefaultsByDeviceKind) {
    struct Case {
        const char* device;
        double slefactor, sqfactor, sqc1, sqc2;
    };
    // The beams have a squeeze factor of 0.7 and no edge elongation. Comb has slefactor 0, which
    // makes the edge term of the level-3 slide film vanish: h / (0 + 1) = h.
    for (const Case& c : {Case{"Beam", 8.5, 0.7, 0.0, 0.0}, Case{"LBeam", 8.5, 0.7, 0.0, 0.0},
                          Case{"EPlate", 8.5, 1.0, 0.0, 0.0}, Case{"RPlate", 8.5, 1.0, 1.3, 3.3},
                          Case{"Comb", 0.0, 1.0, 1.3, 3.3}}) {
        SCOPED_TRACE(c.device);
        const GasDampingParams gas = defaults_for(c.device);
        EXPECT_EQ(gas.viscos(), 1.85e-5);
        EXPECT_EQ(gas.meanpath(), 6.5e-8);
        EXPECT_EQ(gas.pressure(), atm);
        EXPECT_EQ(gas.gasdensity(), 1.177);
        EXPECT_EQ(gas.factor[factor_slide_scale], 1.0);
        EXPECT_EQ(gas.factor[factor_slefactor], c.slefactor);
        EXPECT_EQ(gas.factor[factor_sqfactor], c.sqfactor);
        EXPECT_EQ(gas.factor[factor_sqc1], c.sqc1);
        EXPECT_EQ(gas.factor[factor_sqc2], c.sqc2);
        EXPECT_EQ(gas.factor[factor_drag_scale], 1.0);
        EXPECT_EQ(gas.factor[factor_slide_level], 3.0);
    }
}

// The setters run before the defaults on purpose: the defaults may fill in just what was not
// given.
TEST(GasDamping, SettersKeepFormulasAndGivenValues) {
    GasDampingParams gas;
    ParamValue text{};
    text.type = param_string;
    text.string = const_cast<char*>("visc");
    gas_props_set(gas, gas_viscos, &text);
    ParamValue number{};
    number.type = param_real;
    number.real = 2e5;
    gas_props_set(gas, gas_pressure, &number);
    // The same ParamValue is reused with new numbers, so the pressure checked below also shows
    // that the setter took a copy.
    number.real = 0.5;
    damping_factor_set(gas, factor_sqfactor, &number);
    number.real = 0.1;
    damping_factor_set(gas, factor_slide_level, &number);
    EXPECT_EQ(gas.gas_text[gas_viscos], "visc");
    // Viscosity has bit 0 and pressure bit 2. A formula text counts as given just as a number
    // does.
    EXPECT_EQ(gas.gas_given, 0x1u | 0x4u);
    // The slide level was set as well, but leaves no mark among the given factors.
    EXPECT_EQ(gas.factor_given, 1u << factor_sqfactor);
    // The level passes through single precision, where 0.1 becomes about 0.1000000015, so a
    // comparison with the double 0.1 would fail.
    EXPECT_EQ(gas.factor[factor_slide_level], static_cast<double>(0.1f));
    gas_props_defaults(gas);
    gas_damping_defaults(gas, device_type_index("Beam"));
    EXPECT_EQ(gas.pressure(), 2e5);
    // The given 0.5 must survive; the default for a beam would be 0.7.
    EXPECT_EQ(gas.factor[factor_sqfactor], 0.5);
    // The level is kept too, although it has no given bit.
    EXPECT_EQ(gas.factor[factor_slide_level], static_cast<double>(0.1f));
}

// Every gas-damped kind refuses a negative gas property or damping factor through its table, in
// the same words.
TEST(GasDamping, NegativeGasPropertiesAreRefusedByEveryGasDampedKind) {
    TestFrontEnd front_end;
    ParamValue negative{};
    negative.type = param_real;
    negative.real = -1.0;
    for (const char* device : {"Beam", "LBeam", "EPlate", "RPlate", "Comb"}) {
        SCOPED_TRACE(device);
        const DeviceTable& table = *device_array[device_type_index(device)];
        for (const char* keyword : {"viscos", "meanpath", "pressure", "gasdensity", "sqfactor"}) {
            const ParamEntry* row = nullptr;
            for (int i = 0; i < *table.model_param_count; i++)
                if (std::string(table.model_params[i].keyword) == keyword)
                    row = &table.model_params[i];
            // An ASSERT, because the row is dereferenced below; a missing keyword has to end the
            // test here.
            ASSERT_NE(row, nullptr) << keyword;
            std::string upper = keyword;
            // Messages spell the keyword in upper case. The cast to unsigned char is needed
            // because toupper is undefined for negative char values.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(param_value_refusal(table, *row, front_end.uid("m"), negative, nullptr),
                      "m: " + upper + " = -1 must be zero or positive");
        }
    }
}

// The square plate's factor 0.4217 mu a^4 / h^3, equal tilts of a square, and a long strip as
// the strip formula times its length.
TEST(GasDamping, SqueezeFilmLimits) {
    const GasDampingParams gas = plain_gas();
    const double a = 100e-6, h = 2e-6;
    const FilmGeometry square = film(gas, a, a, h);
    // Direction 2 is motion along the normal, 3 and 4 are the tilts. Here mu a^4 / h^3 is
    // 2.3125e-4, so the damping is about 9.75e-5 N s/m.
    EXPECT_NEAR(squeeze_film_damping(square, 2) / (mu * std::pow(a, 4) / std::pow(h, 3)), 0.42173,
                1e-4);
    EXPECT_DOUBLE_EQ(squeeze_film_damping(square, 3), squeeze_film_damping(square, 4));
    EXPECT_GT(squeeze_film_damping(square, 3), 0.0);
    // Direction 1 is in the plane of the film, which squeezes nothing.
    EXPECT_EQ(squeeze_film_damping(square, 1), 0.0);

    // The ends of a strip lower its damping by about 0.63 b / a, here 6.3e-4, which is why this
    // ratio of 1000 meets the tolerance of 1e-3.
    const FilmGeometry strip = film(gas, 1000 * a, a, h);
    const double per_length = strip_squeeze_damping(strip);
    // Per metre of length: (100 / 2)^3 = 125000 times mu gives 2.3125.
    EXPECT_DOUBLE_EQ(per_length, mu * std::pow(a / h, 3));
    EXPECT_NEAR(squeeze_film_damping(strip, 2) / (per_length * 1000 * a), 1.0, 1e-3);
}

TEST(GasDamping, RarefactionAndEdgeElongation) {
    const GasDampingParams gas = defaults_for("RPlate");
    const double b = 10e-6, h = 1e-6;
    // Mean free path over gap, here 0.065. It cuts the viscosity to about mu / 1.41 and lengthens
    // the 10 um side by 1.2145 * 1.3 um to about 11.58 um.
    const double kn = 6.5e-8 / h;
    const double mu_eff = mu / (1 + 9.658 * std::pow(kn, 1.159));
    const double elongated = b + (kn * 3.3 + 1) * 1.3 * h;
    EXPECT_DOUBLE_EQ(strip_squeeze_damping(film(gas, 0.0, b, h)),
                     mu_eff * std::pow(elongated / h, 3));
    // At half the pressure the mean free path doubles.
    GasDampingParams thin = gas;
    thin.gas[gas_pressure] = atm / 2;
    // Two effects compete in the thinner gas: the viscosity falls by about 26 percent while the
    // cube of the longer side grows by about 7 percent. The damping must come out lower.
    EXPECT_LT(strip_squeeze_damping(film(thin, 0.0, b, h)),
              strip_squeeze_damping(film(gas, 0.0, b, h)));
}

// At low frequency the oscillating film damps like the steady one; at high frequency it is a
// gas spring of stiffness P A / h and its damping fades. (The strip's sums converge slowly; they
// stop after 5000 terms, about 4e-5 short.)
TEST(GasDamping, OscillatingFilmBetweenDamperAndSpring) {
    const GasDampingParams gas = plain_gas();
    const double a = 100e-6, b = 50e-6, h = 2e-6;
    const FilmGeometry plate = film(gas, a, b, h);
    double c = 0, k = 0;
    squeeze_film_damping_ac(plate, 2, 1.0, &c, &k);
    EXPECT_NEAR(c / squeeze_film_damping(plate, 2), 1.0, 1e-6);
    EXPECT_LT(k, 1e-6 * atm * a * b / h);
    squeeze_film_damping_ac(plate, 2, 1e12, &c, &k);
    // The gas has no time to flow out and is compressed like a closed volume, so the spring tends
    // to P A / h, about 253 N/m here.
    EXPECT_NEAR(k / (atm * a * b / h), 1.0, 1e-2);
    EXPECT_LT(c, 1e-2 * squeeze_film_damping(plate, 2));

    const FilmGeometry strip = film(gas, 0.0, b, h);
    strip_squeeze_damping_ac(strip, 1.0, &c, &k);
    EXPECT_NEAR(c / strip_squeeze_damping(strip), 1.0, 1e-4);
    strip_squeeze_damping_ac(strip, 1e12, &c, &k);
    // The strip's values are per length, so the limit is P b / h without the length.
    EXPECT_NEAR(k / (atm * b / h), 1.0, 1e-2);
    // At zero frequency: the steady film, no spring.
    squeeze_film_damping_ac(plate, 3, 0.0, &c, &k);
    EXPECT_EQ(c, squeeze_film_damping(plate, 3));
    EXPECT_EQ(k, 0.0);
}

TEST(GasDamping, SlideFilmAndDrag) {
    GasDampingParams gas = defaults_for("Beam");
    const double a = 200e-6, b = 10e-6, h = 2e-6;
    double c_t = 0, c_r = 0;
    // Level 2 is the plain shear film, mu A / h = 1.85e-8 here. The rotation uses the same film
    // with the mean squared radius (a^2 + b^2) / 12 of the rectangle.
    gas.factor[factor_slide_level] = 2.0;
    slide_film_damping(film(gas, a, b, h), &c_t, &c_r);
    EXPECT_DOUBLE_EQ(c_t, mu * a * b / h);
    EXPECT_DOUBLE_EQ(c_r, mu * a * b * (a * a + b * b) / 12 / h);
    gas.factor[factor_slide_level] = 3.0;
    slide_film_damping(film(gas, a, b, h), &c_t, &c_r);
    const double kn = 6.5e-8 / h;
    const double mu_eff = mu / (1 + 2 * kn + 0.2 * std::pow(kn, 0.788) * std::exp(-0.1 * kn));
    // Level 3 replaces the gap by a smaller effective one to count the edges: 8.5 * 2 um / 44.7 um
    // is about 0.38, so 2 um becomes about 1.45 um.
    const double h_eff = h / (8.5 * h / std::sqrt(a * b) + 1);
    EXPECT_DOUBLE_EQ(c_t, mu_eff * a * b / h_eff);

    FilmGeometry body = film(gas, a, b, 0.0);
    // film() leaves the thickness alone, so it is set here. The gap of 0 doesn't matter, as the
    // drag formulas below have no gap in them.
    body.thick = 2e-6;
    double D[3];
    rotational_film_damping(body, 0.0, D);
    const double t = 2e-6;
    EXPECT_DOUBLE_EQ(D[0], 16 * mu / 3 * (a + b) + 8 * mu * a);
    EXPECT_DOUBLE_EQ(D[1], 16 * mu / 3 * (a + b) + 8 * mu * a);
    // The width of 10 um exceeds the thickness of 2 um, so max(b, t) is b here.
    EXPECT_DOUBLE_EQ(D[2], 16 * mu / 3 * (a + a) + 8 * mu * std::max(b, t));
    // Oscillating: along the thickness it grows with the boundary layer.
    double Dw[3];
    rotational_film_damping(body, 1e6, Dw);
    EXPECT_GT(Dw[0], 0.0);
    EXPECT_EQ(Dw[2], D[2]);
    // The body points at gas, so the new scale applies without building the film again.
    gas.factor[factor_drag_scale] = 0.0;
    rotational_film_damping(body, 0.0, D);
    EXPECT_EQ(D[0], 0.0);
}

TEST(GasDamping, PerforatedPlates) {
    const GasDampingParams gas = defaults_for("RPlate");
    const double a = 100e-6, h = 2e-6;
    FilmGeometry plate = film(gas, a, a, h);
    const double size[2] = {5e-6, 5e-6}, space[2] = {5e-6, 5e-6};
    // No holes along one side means no holes at all, so the first case must equal the solid plate
    // exactly. The plate holds pointers to these arrays, which therefore have to outlive it.
    const int none[2] = {0, 10}, holes[2] = {10, 10};
    plate.etch_size = size;
    plate.etch_space = space;
    plate.etch_count = none;
    EXPECT_EQ(perforated_squeeze_damping(plate, 2), squeeze_film_damping(plate, 2));
    plate.etch_count = holes;
    const double thin = perforated_squeeze_damping(plate, 2);
    // The open share of the plate: 100 holes of 25 um^2 on 10000 um^2 give r = 0.25, and the
    // bracket below is then about 0.71.
    const double r = 100 * 25e-12 / (a * a);
    EXPECT_DOUBLE_EQ(thin, 1.5 * a * a * a * a * mu / (3.141592653589793 * 100 * h * h * h) *
                               ((4 - r) * r - 2 * std::log(r) - 3));
    // With a thickness the holes become channels that resist the flow. The damping must still stay
    // below that of the solid plate.
    plate.thick = 2e-6;
    const double thick = perforated_squeeze_damping(plate, 2);
    EXPECT_GT(thick, 0.0);
    EXPECT_LT(thick, squeeze_film_damping(plate, 2));
    // Tilts scale with the perforated normal damping.
    EXPECT_DOUBLE_EQ(perforated_squeeze_damping(plate, 3) / thick,
                     squeeze_film_damping(plate, 3) / squeeze_film_damping(plate, 2));
}

TEST(GasDamping, SurfaceFilmGoesToItsComponents) {
    const GasDampingParams gas = defaults_for("RPlate");
    const FilmGeometry plate = film(gas, 100e-6, 50e-6, 2e-6);
    // The arrays start at zero, so what they hold afterwards comes from the one call made on them.
    double c[6] = {}, k[6] = {};
    // With the normal along 2, sliding goes to 0 and 1, the spin about the normal to 5, squeezing
    // to 2 and the tilts to 3 and 4. The steady call passes no spring array.
    surface_film_damping_add(2, plate, c, nullptr, 0.0);
    double c_t = 0, c_r = 0;
    slide_film_damping(plate, &c_t, &c_r);
    EXPECT_EQ(c[0], c_t);
    EXPECT_EQ(c[1], c_t);
    EXPECT_EQ(c[5], c_r);
    EXPECT_EQ(c[2], squeeze_film_damping(plate, 2));
    EXPECT_EQ(c[3], squeeze_film_damping(plate, 3));
    EXPECT_EQ(c[4], squeeze_film_damping(plate, 4));
    double ca[6] = {};
    // The normal is now 0, so the slide film moves to component 1 and its spin to 3. At a nonzero
    // frequency squeezing adds a spring along the normal, while sliding adds none.
    surface_film_damping_add(0, plate, ca, k, 1e5);
    EXPECT_EQ(ca[1], c_t);
    EXPECT_EQ(ca[3], c_r);
    EXPECT_GT(k[0], 0.0);
    EXPECT_EQ(k[1], 0.0);
}

TEST(GasDamping, DegenerateFilmsGiveZero) {
    GasDampingParams gas = defaults_for("RPlate");
    for (int which = 0; which < 3; which++) {
        SCOPED_TRACE(which);
        // A fresh copy in each pass keeps one case from leaking into the next. The film points at
        // g, so the changes to g below reach it.
        GasDampingParams g = gas;
        FilmGeometry f = film(g, 100e-6, 50e-6, 2e-6);
        if (which == 0) f.gap = 0.0;
        if (which == 1) g.gas[gas_viscos] = 0.0;
        // The mean free path grows as the pressure falls, so a pressure of 0 would mean a division
        // by zero without a guard.
        if (which == 2) g.gas[gas_pressure] = 0.0;
        // The outputs start at 1, so a function that returned early without writing them would be
        // caught.
        double c = 1, k = 1, c_t = 1, c_r = 1;
        EXPECT_EQ(squeeze_film_damping(f, 2), 0.0);
        EXPECT_EQ(squeeze_film_damping(f, 3), 0.0);
        EXPECT_EQ(perforated_squeeze_damping(f, 2), 0.0);
        EXPECT_EQ(strip_squeeze_damping(f), 0.0);
        squeeze_film_damping_ac(f, 2, 1e4, &c, &k);
        EXPECT_EQ(c + k, 0.0);
        strip_squeeze_damping_ac(f, 1e4, &c, &k);
        EXPECT_EQ(c + k, 0.0);
        slide_film_damping(f, &c_t, &c_r);
        EXPECT_EQ(c_t + c_r, 0.0);
    }
}

} // namespace
