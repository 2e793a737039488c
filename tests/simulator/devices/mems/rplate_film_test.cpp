// Gas films of the rigid plate: the annular squeeze film against the classic disc formula and
// the gas-spring limit, the circular plate's faces, and the films of a rectangular plate as its
// gaps and model factors say.
#include <gtest/gtest.h>

#include "rplate_bench.h"

namespace {

constexpr double mu = 1.85e-5, h = 2e-6, R0 = 100e-6;

// Continuum gas (no rarefaction) and no edge elongation, so that the classic forms hold.
GasDampingParams continuum_gas() {
    GasDampingParams gas;
    gas.gas = {mu, 1e-16, 101325.0, 1.177};
    gas.factor = {1.0, 8.5, 1.0, 0.0, 0.0, 1.0, 3.0};
    return gas;
}

FilmGeometry disc(const GasDampingParams& gas, double inner = 0.0) {
    FilmGeometry film;
    film.len_a = R0;
    film.len_b = inner;
    film.thick = 2e-6;
    film.gap = h;
    film.params = &gas;
    return film;
}

TEST(DiscFilm, SolidDiscSqueezeIsTheClassicForm) {
    const GasDampingParams gas = continuum_gas();
    const double classic = 1.5 * pi * mu * std::pow(R0, 4) / std::pow(h, 3);
    expect_relative(disc_squeeze_film(disc(gas), 2), classic, 1e-9);
    EXPECT_EQ(disc_squeeze_film(disc(gas), 3), 0.0);
    // Without holes the perforated form is the plain one; its tilt is zero.
    expect_relative(perforated_disc_squeeze(disc(gas), 2), classic, 1e-9);
    EXPECT_EQ(perforated_disc_squeeze(disc(gas), 3), 0.0);
    // An opening leaves less film: the annulus factor falls from 1 towards 0.
    double previous = 1.0;
    for (double b : {0.1, 0.3, 0.6, 0.9, 0.99}) {
        const double f = annulus_factor(b);
        EXPECT_LT(f, previous);
        EXPECT_GT(f, 0.0);
        previous = f;
    }
    EXPECT_LT(annulus_factor(0.999), 1e-6);
}

// Slow motion squeezes the gas out (the steady damping); fast motion compresses it into a
// spring of p A / h.
TEST(DiscFilm, AcSqueezeTendsToDampingAndToTheGasSpring) {
    const GasDampingParams gas = continuum_gas();
    const FilmGeometry film = disc(gas);
    double k = 0.0, c = 0.0;
    disc_squeeze_film_ac(film, &k, &c, 2, 1.0);
    expect_relative(c, disc_squeeze_film(film, 2), 1e-6);
    EXPECT_LT(k, 1e-6 * c * 1e6);
    disc_squeeze_film_ac(film, &k, &c, 2, 1e12);
    // The series of 100 terms stops short of its sum by about 0.4 %.
    expect_relative(k, 101325.0 * pi * R0 * R0 / h, 1e-2);
    disc_squeeze_film_ac(film, &k, &c, 3, 1e5);
    EXPECT_EQ(k, 0.0);
    EXPECT_EQ(c, 0.0);
}

TEST(DiscFilm, SlideAndDragOfAnnulus) {
    const GasDampingParams gas = continuum_gas();
    double slide = 0.0, twist = 0.0;
    disc_slide_film(disc(gas, R0 / 2), &slide, &twist);
    const double R1 = R0 / 2;
    expect_relative(slide, pi * mu * (R0 * R0 - R1 * R1) / h, 1e-8);
    expect_relative(twist, pi * mu * (std::pow(R0, 4) - std::pow(R1, 4)) / (2 * h), 1e-8);
    double in_plane = 0.0, normal = 0.0;
    disc_free_drag(disc(gas), &in_plane, &normal);
    expect_relative(in_plane, 32.0 / 3.0 * mu * R0, 1e-12);
    expect_relative(normal, 32.0 * mu * R0, 1e-12);
    FilmGeometry no_gap = disc(gas);
    no_gap.gap = 0.0;
    disc_slide_film(no_gap, &slide, &twist);
    EXPECT_EQ(slide, 0.0);
    EXPECT_EQ(disc_squeeze_film(no_gap, 2), 0.0);
}

// A circular plate over a surface: no tilt damping or stiffness at any gap or frequency.
TEST(PlateFilm, CircularPlateHasNoTiltFilm) {
    PlateBench b;
    InstanceHeader* plate = b.plate("_r1", {"a", "b", "c"}, nullptr);
    b.set(plate, "r", std::vector<double>{R0});
    b.set(plate, "t", 2e-6);
    b.positions(plate, {R0, 0, 0, 0, R0, 0, -R0, 0, 0});
    b.set(plate, "airgap", std::vector<double>{h, 3 * h});
    ASSERT_EQ(b.setup(), 0);
    ASSERT_EQ(b.load(b.zero_solution(), mode_dcop | init_small_signal), 0);
    RPlateInstance& r = PlateBench::record(plate);
    for (double omega : {0.0, 1e3, 1e7}) {
        SCOPED_TRACE(omega);
        if (omega == 0.0)
            rplate_circ_film(r);
        else
            rplate_ac_circ_film(r, omega);
        EXPECT_GT(r.rf.value[2], 0.0);
        EXPECT_GT(r.rf.value[0], 0.0);
        EXPECT_EQ(r.rf.value[3], 0.0);
        EXPECT_EQ(r.rf.value[4], 0.0);
        EXPECT_EQ(r.kf.value[3], 0.0);
        EXPECT_EQ(r.kf.value[4], 0.0);
    }
}

// A rectangular plate: each face adds its film only where it has a surface (the AC squeeze
// stiffness shows which faces squeeze); one AIRGAP value takes the squeeze films away for every
// plate of the model.
TEST(PlateFilm, RectangularFacesFollowTheirGaps) {
    struct Case {
        const char* what;
        std::vector<double> airgap;
        std::array<bool, 3> squeeze; // along x, y, z
    };
    const Case cases[] = {
        {"no surfaces", {}, {false, false, false}},
        {"a surface below", {2e-6, 0}, {false, false, true}},
        {"surfaces all round", {2e-6, 2e-6, 3e-6, 3e-6, 3e-6, 3e-6}, {true, true, true}},
        {"one value", {2e-6}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlateBench b;
        InstanceHeader* plate = b.plate("_r1", {"a", "b", "c", "d"}, nullptr);
        b.size(plate, 100e-6, 50e-6, 2e-6);
        if (!c.airgap.empty()) b.set(plate, "airgap", c.airgap);
        ASSERT_EQ(b.setup(), 0);
        ASSERT_EQ(b.load(b.zero_solution(), mode_dcop | init_small_signal), 0);
        RPlateInstance& r = PlateBench::record(plate);
        rplate_rect_film(r);
        EXPECT_GT(r.rf.value[0], 0.0);
        rplate_ac_rect_film(r, 1e5);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(r.kf.value[static_cast<size_t>(k)] > 0.0, c.squeeze[static_cast<size_t>(k)])
                << k;
    }
}

// Etch holes take their area from the mass and let the squeezed gas out through the plate.
TEST(PlateFilm, EtchHolesLightenThePlateAndItsFilm) {
    const double L = 100e-6, W = 50e-6, T = 2e-6, s = 4e-6;
    double squeeze[2] = {};
    for (int holes : {0, 1}) {
        SCOPED_TRACE(holes);
        PlateBench b;
        InstanceHeader* plate = b.plate("_r1", {"a", "b", "c", "d"}, nullptr);
        b.size(plate, L, W, T);
        b.set(plate, "airgap", std::vector<double>{2e-6, 0.0});
        if (holes) {
            b.set(plate, "ehs", std::vector<double>{s, s});
            b.set(plate, "ehn", std::vector<double>{5, 3});
            b.set(plate, "ehoffset", std::vector<double>{10e-6, 10e-6});
        }
        ASSERT_EQ(b.setup(), 0);
        ASSERT_EQ(b.load(b.zero_solution(), mode_dcop | init_small_signal), 0);
        RPlateInstance& r = PlateBench::record(plate);
        expect_relative(r.mass, (L * W - holes * 15 * s * s) * T * 2330.0, 1e-12);
        if (holes) {
            expect_relative(r.eh_pitch[0], (L - 20e-6 - 5 * s) / 4, 1e-12);
            expect_relative(r.eh_pitch[1], (W - 20e-6 - 3 * s) / 2, 1e-12);
        }
        rplate_rect_film(r);
        squeeze[holes] = r.rf.value[2];
        EXPECT_TRUE(std::isfinite(squeeze[holes]));
    }
    EXPECT_GT(squeeze[1], 0.0);
    EXPECT_LT(squeeze[1], squeeze[0]);
}

} // namespace
