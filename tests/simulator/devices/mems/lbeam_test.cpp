// The laminated beam: cantilevers of an unsymmetric stack against the composite-beam closed
// forms at both stiffness levels, a single layer against the straight beam, the transformed
// section, stamps against the residual, the vector parameters and their special forms, contact
// with a surface, and the parameter and check failures with their messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "lbeam_bench.h"
#include "simulator/devices/linear/formula_stub.h"

namespace {

// Length of the whole beam in metres, 200 um against the 2.5 um thickness of bilayer(). Cantilever
// divides it among its elements, so the closed forms use L whatever the segment count.
constexpr double L = 200e-6;

// An anchored cantilever of the stack in `segments` equal elements, loaded at its tip.
struct Cantilever {
    // The two pointers below refer to objects made through this bench, so use them only together
    // with it and while it exists.
    LayerBench bench;
    MechNode tip;
    // Parameters that a test sets through this pointer reach the first element only. The tests
    // that do so build a cantilever of one segment, where that is the whole beam.
    InstanceHeader* beam = nullptr; // the first element
    ModelHeader* model = nullptr;

    // The model comes first because the elements refer to it by its name, "lb". The elements then
    // form a chain from the anchor "0": with 16 segments the nodes are n1 to n15 and then "tip",
    // and each element is 12.5 um long. With one segment the only new node is "tip". Pass at least
    // one segment, or beam stays null and the tip is the anchor itself.
    explicit Cantilever(const Stack& stack, int level = 1, int segments = 1) {
        model = bench.lbeam_model("lb", stack, level);
        MechNode from = bench.mech_node("0");
        for (int i = 1; i <= segments; i++) {
            const MechNode to = bench.mech_node(i == segments ? "tip" : "n" + std::to_string(i));
            InstanceHeader* element =
                bench.lbeam("_l" + std::to_string(i), from, to, L / segments, stack, "lb");
            if (!beam) beam = element;
            // The end of this element becomes the start of the next, so after the loop this
            // variable holds the last node, which is the tip.
            from = to;
        }
        tip = from;
    }
};

// A model parameter asked through the instance, by id, with an element index.
double ask_through_instance(LayerBench& bench, InstanceHeader* instance, int id, int index) {
    // The selector carries the layer index, counted from 0. The check is an EXPECT because an
    // ASSERT returns without a value and does not compile in a function that returns a double.
    ParamValue value{};
    ParamValue selector{};
    selector.type = param_integer;
    selector.integer = index;
    EXPECT_EQ(sim_interface.instance_ask_param(bench.circuit, instance, id, &value, &selector), 0);
    return value.real;
}

TEST(LBeamStatics, TipForceBendsTheStackAsTheCompositeBeam) {
    const Stack stack = bilayer();
    // For bilayer() the closed form gives EI of about 2.69e-12 N m^2, so this force lifts the tip
    // by 1e-6 * 8e-12 / (3 * 2.69e-12), about 0.99 um.
    const double P = 1e-6;
    // The cubic element is exact for a tip force at level 1; at level 2 the axial stretch of
    // the unsymmetric stack couples in through linear end displacements, which converges with
    // the element count.
    for (auto [level, segments, tolerance] : {std::tuple{1, 1, 1e-9}, std::tuple{2, 16, 2e-3}}) {
        SCOPED_TRACE(level);
        // A new circuit for each pass, since the level and the number of elements are fixed when
        // the cantilever is built.
        Cantilever c(stack, level, segments);
        c.bench.source("Fsource", "_f1", c.tip, P, 0.0, 0.0); // along +z
        ASSERT_EQ(c.bench.setup(), 0);
        ASSERT_EQ(c.bench.operating_point(), 0);
        // Index 2 is the displacement along z. The tolerance is relative: 2e-3 allows about 2 nm
        // on the 0.99 um deflection, while level 1 has to agree to 1e-9.
        expect_relative(c.bench.value(c.tip, 2), P * L * L * L / (3.0 * stack.EI()), tolerance);
    }
}

// A tip moment bends the beam uniformly: both levels are exact, the second through its
// axial-bending coupling about the mid-thickness, which also stretches the unsymmetric stack.
TEST(LBeamStatics, TipMomentMatchesTheCompositeCurvatureAtBothLevels) {
    const Stack stack = bilayer();
    // With EI near 2.69e-12 this moment gives a curvature of about 371 per metre, a tip rotation
    // of 0.074 rad and a deflection of 7.4 um.
    const double M = 1e-9;
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        Cantilever c(stack, level);
        c.bench.source("Msource", "_m1", c.tip, M, 90.0, 90.0); // about +y
        ASSERT_EQ(c.bench.setup(), 0);
        ASSERT_EQ(c.bench.operating_point(), 0);
        // A positive rotation about +y turns the x axis towards -z, so the deflection is negative
        // while the rotation at index 4 is positive.
        expect_relative(c.bench.value(c.tip, 2), -M * L * L / (2.0 * stack.EI()), 1e-9);
        expect_relative(c.bench.value(c.tip, 4), M * L / stack.EI(), 1e-9);
        if (level == 1) {
            // An exact comparison: at level 1 bending must put nothing at all into the axial
            // displacement, not even a rounding residue.
            EXPECT_EQ(c.bench.value(c.tip, 0), 0.0);
        } else {
            // The element's axis is the mid-thickness, which lies H/2 - neutral axis from the
            // unstrained fibre: it stretches by kappa times that.
            const double kappa = M / stack.EI();
            // Here the mid-thickness is at 1.25 um and the neutral axis at about 1.399 um, so the
            // offset is about -0.149 um and the expected axial displacement is about -11 nm, a
            // shortening. Swapping the two terms would flip its sign.
            const double offset = stack.thickness() / 2.0 - stack.neutral_axis();
            expect_relative(c.bench.value(c.tip, 0), kappa * offset * L, 1e-9);
        }
    }
}

TEST(LBeamSection, TransformedSectionAndEquivalentPoisson) {
    const Stack stack = bilayer();
    Cantilever c(stack);
    ASSERT_EQ(c.bench.setup(), 0);
    const Layer& a = stack.layers[0];
    const Layer& b = stack.layers[1];
    // The section is expressed in the material of layer 0, so dividing the true stiffness by that
    // layer's modulus gives the expected value, about 1.68e-23 m^4. The film counts 300/160 =
    // 1.875 times its real width.
    expect_relative(c.bench.ask_real(c.beam, "iy"), stack.EI() / a.E, 1e-12);
    // No parallel-axis term is needed here, because the layers are centred on one another across
    // the width. The modulus ratio multiplies the film's term once and is not cubed with the
    // width.
    const double iz = (a.t * a.w * a.w * a.w + b.E / a.E * b.t * b.w * b.w * b.w) / 12.0;
    expect_relative(c.bench.ask_real(c.beam, "iz"), iz, 1e-12);
    const double area = a.w * a.t + b.E / a.E * b.w * b.t;
    // The ratio is averaged by modulus-weighted area: (0.22 * 20 + 0.25 * 9.375) / 29.375, about
    // 0.2296, which lies nearer the silicon's 0.22 than the film's 0.25.
    expect_relative(c.bench.ask_real(c.beam, "eqpoisson"),
                    (a.nu * a.w * a.t + b.E / a.E * b.nu * b.w * b.t) / area, 1e-12);
}

// A trapezoidal layer (side walls leaning in by 10 degrees) against the integral of its width.
TEST(LBeamSection, SidewallAngleNarrowsTheLayerTowardsItsTop) {
    LayerBench bench;
    const Stack stack{{{4e-6, 10e-6, 160e9, 2330.0}}};
    bench.lbeam_model("lb", stack);
    InstanceHeader* beam =
        bench.lbeam("_l1", bench.mech_node("0"), bench.mech_node("tip"), L, stack, "lb");
    // Replaces the upright wall that lbeam() has already set, and does so before setup, after
    // which the section is asked. The width then runs from about 10.71 um at the bottom to 9.29 um
    // at the top.
    bench.set(beam, "sidewallangle", std::vector<double>{10.0});
    ASSERT_EQ(bench.setup(), 0);
    // Width w(z) = w + 2 tan(a) (t/2 - z) about mid-height; integrate numerically.
    const double t = 4e-6, w = 10e-6, k = std::tan(10.0 * pi / 180.0);
    // Midpoint rule: the relative error falls with 1/n^2, to around 1e-9 for this n, far below the
    // 1e-6 tolerance of the comparison.
    const int n = 20000;
    double area = 0.0, moment = 0.0;
    for (int i = 0; i < n; i++) {
        const double z = (i + 0.5) / n * t;
        const double width = w + 2.0 * k * (t / 2.0 - z);
        area += width * t / n;
        moment += width * z * t / n;
    }
    // The centroid has to be known before the second pass can take moments about it. The wider
    // bottom pulls it to about 1.95 um, just below the mid-height of 2 um.
    const double na = moment / area;
    double iy = 0.0, iz = 0.0;
    for (int i = 0; i < n; i++) {
        const double z = (i + 0.5) / n * t;
        const double width = w + 2.0 * k * (t / 2.0 - z);
        // Each strip adds its area times the squared distance from the centroid. For iz a strip is
        // a thin rectangle centred on the axis, so it adds its width cubed over 12.
        iy += width * (z - na) * (z - na) * t / n;
        iz += width * width * width / 12.0 * t / n;
    }
    // With a single layer the modulus ratio is 1, so the purely geometric integrals can be
    // compared directly with the section the device reports.
    expect_relative(bench.ask_real(beam, "iy"), iy, 1e-6);
    expect_relative(bench.ask_real(beam, "iz"), iz, 1e-6);
}

// One upright layer is a straight beam: the same stiffness, mass and gas films, at both levels.
TEST(LBeamDynamics, SingleLayerStampsWhatTheBeamStamps) {
    const double E = 160e9, rho = 2330.0, nu = 0.3, w = 10e-6, t = 2e-6;
    // A gap of zero means there is no surface on that side, so three sides have films here. The
    // three gaps differ, so films assigned to the wrong sides would change the stamps.
    const std::vector<double> gaps = {2e-6, 3e-6, 0.0, 4e-6};
    const double omega = 2.0 * pi * 1e5;
    // Builds one element in a circuit of its own and returns its full small-signal matrix. Both
    // branches create nodes a and b first and in the same order, so equal positions in two results
    // should stand for the same pair of unknowns.
    auto stamped = [&](bool laminated, int level) {
        LayerBench bench;
        const MechNode a = bench.mech_node("a"), b = bench.mech_node("b");
        InstanceHeader* element = nullptr;
        if (laminated) {
            const Stack stack{{{t, w, E, rho, nu}}};
            bench.lbeam_model("lb", stack, level);
            element = bench.lbeam("_l1", a, b, L, stack, "lb");
        } else {
            element = bench.beam("_b1", a, b, L, w, t);
            ModelHeader* model = bench.model("Beam", "beam");
            bench.set_model(model, "young", E);
            bench.set_model(model, "density", rho);
            bench.set_model(model, "poisson", nu);
            // Given explicitly to match the upright walls that lbeam() gives the laminated
            // element.
            bench.set(element, "sidewallangle", std::vector<double>{0.0});
        }
        // Rotation about three axes mixes the local directions, so stiffness, mass and films are
        // also compared after the transformation to global axes.
        bench.set(element, "eulerangle", std::vector<double>{10.0, 20.0, 30.0});
        bench.set(element, "airgap", gaps);
        EXPECT_EQ(bench.setup(), 0);
        // The load at rest comes before ac_load(), so that the small-signal stamps are taken about
        // the undeflected beam.
        EXPECT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_small_signal), 0);
        EXPECT_EQ(bench.ac_load(omega), 0);
        std::vector<ComplexValue> entries;
        for (int i = 1; i <= bench.unknowns(); i++)
            for (int j = 1; j <= bench.unknowns(); j++)
                entries.push_back(bench.ac_entry(i, j));
        return entries;
    };
    // The level passed here has no effect, because the straight-beam branch does not read it. One
    // reference serves both levels.
    const std::vector<ComplexValue> beam = stamped(false, 0);
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        const std::vector<ComplexValue> lbeam = stamped(true, level);
        ASSERT_EQ(lbeam.size(), beam.size());
        for (size_t i = 0; i < beam.size(); i++) {
            // The bound is relative for large entries and absolute for those near zero: an entry
            // of 1e6 may differ by 1e-3, a zero entry by 1e-9.
            EXPECT_NEAR(lbeam[i].real, beam[i].real, 1e-9 * (1.0 + std::fabs(beam[i].real))) << i;
            EXPECT_NEAR(lbeam[i].imag, beam[i].imag, 1e-9 * (1.0 + std::fabs(beam[i].imag))) << i;
        }
    }
}

TEST(LBeamDynamics, TotalMassFromTheLayers) {
    const Stack stack = bilayer();
    LayerBench bench;
    // Both ends of this beam are free to be named, but only this one has unknowns of its own to
    // inspect; the other is tied to the anchor "0".
    const MechNode a = bench.mech_node("a");
    bench.lbeam_model("lb", stack);
    bench.lbeam("_l1", bench.mech_node("0"), a, L, stack, "lb");
    ASSERT_EQ(bench.setup(), 0);
    // The consistent mass of the free end along x is m / 3 of the whole beam.
    ASSERT_EQ(bench.ac_load(1.0), 0);
    // At an angular frequency of 1 the imaginary part is the mass itself. The layers give 4.66e-8
    // + 1.55e-8 = 6.21e-8 kg/m, so the beam weighs 1.242e-11 kg and the entry should be 4.14e-12.
    expect_relative(bench.ac_entry(a.disp[0], a.vel[0]).imag, stack.mass_per_length() * L / 3.0,
                    1e-12);
}

// A rotated beam of the unsymmetric stack at both levels: the stamps match the residual, with
// the mass and user damping of a transient step.
TEST(LBeamStamps, StaticAndTransientMatchTheResidual) {
    for (int level : {1, 2})
        for (int mode : {mode_dcop | init_float, mode_tran | init_float}) {
            SCOPED_TRACE(level * 100 + mode);
            LayerBench bench;
            const MechNode a = bench.mech_node("a"), b = bench.mech_node("b");
            const Stack stack = bilayer();
            bench.lbeam_model("lb", stack, level);
            InstanceHeader* beam = bench.lbeam("_l1", a, b, L, stack, "lb");
            bench.set(beam, "eulerangle", std::vector<double>{10.0, 20.0, 30.0});
            bench.set(beam, "rf", std::vector<double>{1e-6, 2e-6, 3e-6});
            ASSERT_EQ(bench.setup(), 0);
            CircuitRecord* circuit = bench.circuit;
            // The test calls the load directly, with no transient analysis running, so it fills in
            // the integration state itself. These are the backward Euler coefficients: a
            // derivative is (new - old) / delta, hence 1e6 and -1e6 for a step of 1 us.
            circuit->method = 1;
            circuit->order = 1;
            circuit->delta = 1e-6;
            circuit->ag[0] = 1.0 / circuit->delta;
            circuit->ag[1] = -1.0 / circuit->delta;
            std::vector<double> x = bench.zero_solution();
            // The first three components are translations of a few micrometres, the last three
            // rotations of a few hundredths of a radian. The values differ between components and
            // ends, so that a swapped index or sign is not hidden by symmetry.
            for (int k = 0; k < 6; k++) {
                const double scale = k < 3 ? 1e-6 : 1e-2;
                x[static_cast<size_t>(a.disp[static_cast<size_t>(k)])] = scale * (k + 1);
                x[static_cast<size_t>(b.disp[static_cast<size_t>(k)])] = -scale * (k + 2);
                x[static_cast<size_t>(a.vel[static_cast<size_t>(k)])] = 0.1 * (k + 1);
                x[static_cast<size_t>(b.vel[static_cast<size_t>(k)])] = -0.2 * (k + 1);
            }
            bench.expect_stamps_match_residual(x, mode, 1e-6);
        }
}

TEST(LBeamParams, VectorFormsAndAsks) {
    Cantilever c(bilayer());
    LayerBench& bench = c.bench;
    ASSERT_EQ(bench.set(c.beam, "rf", std::vector<double>{1.0, 2.0, 3.0}), 0);
    ASSERT_EQ(bench.set(c.beam, "kf", std::vector<double>{4.0}), 0);
    ASSERT_EQ(bench.set(c.beam, "eulerangle", std::vector<double>{1.0, 2.0, 0.0}), 0);
    ASSERT_EQ(bench.setup(), 0);
    // A damping vector shorter than six entries is continued with its last value, so three numbers
    // fill the rest with 3 and the single kf value applies to all six.
    const double rf[6] = {1, 2, 3, 3, 3, 3};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(bench.ask_real(c.beam, "rf", i), rf[i]);
        EXPECT_EQ(bench.ask_real(c.beam, "kf", i), 4.0);
    }
    EXPECT_EQ(bench.ask_real(c.beam, "eulerangle", 1), 2.0);
    EXPECT_EQ(bench.ask_real(c.beam, "eulerangle", 2), 0.0);
    EXPECT_EQ(bench.ask_real(c.beam, "t", 1), 0.5e-6);
    // Id 101 reads a model vector through the instance: index 1 gives the film's Young's modulus.
    EXPECT_EQ(ask_through_instance(bench, c.beam, 101, 1), 300e9);
    ParamValue value{};
    // There are two layers, so index 2 is already out of range. The next request fails for another
    // reason: a vector parameter asked without a selector is refused.
    EXPECT_EQ(bench.ask(c.beam, "t", &value, 2), err_bad_param);
    EXPECT_EQ(bench.ask(c.beam, "w", &value), err_bad_param);
    ParamValue selector{};
    selector.type = param_integer;
    selector.integer = 5;
    EXPECT_EQ(sim_interface.instance_ask_param(bench.circuit, c.beam, 101, &value, &selector),
              err_bad_param);
    // The model refuses these two by name. The moduli can still be read layer by layer through the
    // instance, as above.
    EXPECT_EQ(bench.ask_model(c.model, "young", &value), err_bad_param);
    EXPECT_EQ(bench.ask_model(c.model, "level", &value), err_bad_param);
    // One element of a layer vector, with a selector.
    ASSERT_EQ(bench.set_element(c.beam, "w", 1, 8e-6), 0);
    EXPECT_EQ(bench.ask_real(c.beam, "w", 1), 8e-6);
    // The limit for a layer vector is the number of layers already set, while for rf it is the six
    // degrees of freedom of a node, so 2 and 6 are the first refused indices.
    EXPECT_EQ(bench.set_element(c.beam, "w", 2, 8e-6), err_param_value);
    EXPECT_EQ(bench.set_element(c.beam, "rf", 6, 1.0), err_param_value);
}

TEST(LBeamParams, TooManyValuesAreRefused) {
    Cantilever c(bilayer());
    ASSERT_EQ(c.bench.set(c.beam, "eulerangle", std::vector<double>{1, 2, 3}), 0);
    EXPECT_EQ(c.bench.set(c.beam, "eulerangle", std::vector<double>{1, 2, 3, 4}), err_param_value);
    EXPECT_EQ(error_text, "_l1: EULERANGLE = (1,2,3,4) must have 3 elements");
    EXPECT_EQ(c.bench.set(c.beam, "airgap", std::vector<double>{0, 0, 0, 0, 0}), err_param_value);
    EXPECT_EQ(error_text, "_l1: AIRGAP = (0,0,0,0,0) must have 1 to 4 elements");
    ASSERT_EQ(c.bench.setup(), 0);
    // The angles from the first, accepted call are still in place: a refused vector does not
    // overwrite the stored one.
    EXPECT_EQ(c.bench.ask_real(c.beam, "eulerangle", 2), 3.0);
}

// Asks the gaps after a small-signal load at rest.
std::vector<double> present_gaps(Cantilever& c) {
    EXPECT_EQ(c.bench.load(c.bench.zero_solution(), mode_dcop | init_small_signal), 0);
    std::vector<double> gaps;
    for (int i = 0; i < 4; i++)
        gaps.push_back(c.bench.ask_real(c.beam, "airgap", i));
    return gaps;
}

TEST(LBeamParams, SingleAirgapNumberFacesTwoSurfacesWithPlainSlideFilms) {
    Cantilever c(bilayer());
    ASSERT_EQ(c.bench.set(c.beam, "airgap", std::vector<double>{3e-6}), 0);
    ASSERT_EQ(c.bench.setup(), 0);
    // A lone number fills positions 0 and 2 and leaves the other two sides without a surface.
    EXPECT_EQ(present_gaps(c), (std::vector<double>{3e-6, 0.0, 3e-6, 0.0}));
    ParamValue value{};
    // The lone number reaches beyond the instance: both film factors of the model read zero
    // afterwards. In the formula form tested next, sqfactor reads 0.7 instead.
    for (const char* factor : {"slefactor", "sqfactor"}) {
        ASSERT_EQ(c.bench.ask_model(c.model, factor, &value), 0);
        EXPECT_EQ(value.real, 0.0) << factor;
    }
}

TEST(LBeamParams, SingleAirgapFormulaSetsOnlyTheFirstGap) {
    // Declared before the cantilever, so it is destroyed after it and the names can be resolved
    // for as long as the bench exists.
    NamedFormulas formulas;
    formulas.values["g"] = 3e-6;
    Cantilever c(bilayer());
    ASSERT_EQ(c.bench.set_texts(c.beam, "airgap", {"g"}), 0);
    ASSERT_EQ(c.bench.setup(), 0);
    EXPECT_EQ(present_gaps(c), (std::vector<double>{3e-6, 0.0, 0.0, 0.0}));
    ParamValue value{};
    ASSERT_EQ(c.bench.ask_model(c.model, "sqfactor", &value), 0);
    EXPECT_EQ(value.real, 0.7);
}

TEST(LBeamParams, LayerFormulasOfInstanceAndModel) {
    NamedFormulas formulas;
    formulas.values["thick"] = 1e-6;
    formulas.values["stiff"] = 200e9;
    Cantilever c(bilayer());
    // Only the second layer is given by a formula here. The first keeps the 2 um that lbeam() set,
    // while the second changes from 0.5 um to 1 um; the moduli below behave in the same way.
    ASSERT_EQ(c.bench.set_texts(c.beam, "t", {"", "thick"}), 0);
    ASSERT_EQ(c.bench.set_model_texts(c.model, "young", {"", "stiff"}), 0);
    ASSERT_EQ(c.bench.setup(), 0);
    EXPECT_EQ(c.bench.ask_real(c.beam, "t", 0), 2e-6);
    EXPECT_EQ(c.bench.ask_real(c.beam, "t", 1), 1e-6);
    EXPECT_EQ(ask_through_instance(c.bench, c.beam, 101, 0), 160e9);
    EXPECT_EQ(ask_through_instance(c.bench, c.beam, 101, 1), 200e9);
}

TEST(LBeamContact, TouchingTheSurfaceBelowReadsZeroGap) {
    Cantilever c(bilayer());
    ASSERT_EQ(c.bench.set(c.beam, "airgap", std::vector<double>{1e-6, 2e-6, 0.0, 0.0}), 0);
    ASSERT_EQ(c.bench.setup(), 0);
    std::vector<double> x = c.bench.zero_solution();
    // With no rotation at either end the cubic deflection is symmetric about midspan, which is why
    // the mean is half the tip value, -1.5 um.
    x[static_cast<size_t>(c.tip.disp[2])] = -3e-6; // the mean deflection is half of it
    ASSERT_EQ(c.bench.load(x, mode_tran | init_float), 0);
    // The gap below would come out as 1 - 1.5 = -0.5 um, but it is reported as zero. The gap above
    // opens by the full 1.5 um.
    EXPECT_EQ(c.bench.ask_real(c.beam, "airgap", 0), 0.0);
    EXPECT_NEAR(c.bench.ask_real(c.beam, "airgap", 1), 2e-6 + 1.5e-6, 1e-18);
    expect_solution_refused(c.bench, x, c.beam, "error: _l1: touches -Z surface\n");
    // The tip through the surface, the mean short of it.
    x[static_cast<size_t>(c.tip.disp[2])] = -1.2e-6;
    expect_solution_refused(c.bench, x, c.beam, "error: _l1: touches -Z surface\n");
    // The tip stops 0.1 um short of the surface, so the same test now accepts the solution.
    x[static_cast<size_t>(c.tip.disp[2])] = -0.9e-6;
    EXPECT_EQ(c.bench.convergence_test(x, mode_tran | init_float), 0);
}

TEST(LBeamParams, VectorLengthsMustAgree) {
    struct Case {
        const char* name;
        std::function<int(Cantilever&)> set;
        // The complete text expected on stderr, compared character for character. The missing
        // newline in the first case and the double space in the last belong to it.
        std::string printed;
    };
    const Case cases[] = {
        {"a third thickness",
         [](Cantilever& c) {
             return c.bench.set(c.beam, "t", std::vector<double>{1e-6, 2e-6, 3e-6});
         },
         "Error: _l1: the size of \"T\" vector must be equal to that of the vectors of the other "
         "shape parameters"},
        {"one width",
         [](Cantilever& c) { return c.bench.set(c.beam, "w", std::vector<double>{1e-6}); },
         "Error: _l1: the size of \"W\" vector must be equal to that of the vectors of the other "
         "shape parameters\n"},

        {"a third modulus",
         [](Cantilever& c) {
             return c.bench.set_model_vector(c.model, "young",
                                             std::vector<double>{1e11, 2e11, 3e11});
         },
         "Error: lb: the size of \"YOUNG\" vector must be equal to that of the vectors of the "
         "other material  parameter\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Building the cantilever has already given the beam and the model two-element vectors, so
        // a vector of another length conflicts as soon as it is set, without a setup.
        Cantilever c(bilayer());
        // Capturing starts only after the cantilever is built, so its construction adds nothing to
        // the text. GoogleTest allows one stderr capture at a time, and the call below ends this
        // one before the next case.
        testing::internal::CaptureStderr();
        EXPECT_EQ(test.set(c), err_param_value);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), test.printed);
    }
}

// Values outside their domains are refused where they arrive, in the table's words: an empty
// layer vector too, which no layer count could match.
TEST(LBeamChecks, ValuesOutsideTheirDomainsAreRefusedWhereSet) {
    // Each case makes one refused call on a new two-layer beam. Messages name the model "lb" or
    // the element "_l1", and they count vector elements from 1, unlike the selectors, which count
    // from 0.
    const struct {
        const char* name;
        std::function<int(Cantilever&)> set;
        const char* message;
    } cases[] = {
        {"level 3", [](Cantilever& c) { return c.bench.set_model_int(c.model, "level", 3); },
         "lb: LEVEL = 3 must be between 1 and 2"},
        {"negative density",
         [](Cantilever& c) { return c.bench.set_model_vector(c.model, "density", {-1.0, 1.0}); },
         "lb: DENSITY = (-1,1): element 1 must be zero or positive"},
        {"zero first modulus",
         [](Cantilever& c) { return c.bench.set_model_vector(c.model, "young", {0.0, 1e11}); },
         "lb: YOUNG = (0,1e+11): element 1 must be between 1000 and 1e+13"},
        {"no density", [](Cantilever& c) { return c.bench.set_model_vector(c.model, "density", {}); },
         "lb: DENSITY = () must have at least 1 element"},
        {"a thickness of zero",
         [](Cantilever& c) { return c.bench.set(c.beam, "t", std::vector<double>{1e-6, 0.0}); },
         "_l1: T = (1e-06,0): element 2 must be between 1e-09 and 1"},
        {"a length below zero", [](Cantilever& c) { return c.bench.set(c.beam, "l", -1.0); },
         "_l1: L = -1 must be between 1e-09 and 1"},
        {"side wall upright",
         [](Cantilever& c) {
             return c.bench.set(c.beam, "sidewallangle", std::vector<double>{0, 90});
         },
         "_l1: SIDEWALLANGLE = (0,90): element 2 must be below 90"},
        {"no side-wall angle",
         [](Cantilever& c) { return c.bench.set(c.beam, "sidewallangle", std::vector<double>{}); },
         "_l1: SIDEWALLANGLE = () must have at least 1 element"},
        {"negative gap",
         [](Cantilever& c) {
             return c.bench.set(c.beam, "airgap", std::vector<double>{1e-6, -1e-6});
         },
         "_l1: AIRGAP = (1e-06,-1e-06): element 2 must be zero or positive"},
        {"no torsion constant",
         [](Cantilever& c) { return c.bench.set(c.beam, "torsionconstant", 0.0); },
         "_l1: TORSIONCONSTANT = 0 must be between 1e-36 and 1"},
        {"negative damping",
         [](Cantilever& c) { return c.bench.set(c.beam, "kf", std::vector<double>{-1.0}); },
         "_l1: KF = (-1): element 1 must be zero or positive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Cantilever beam(bilayer());
        // The error text is read straight after the call, and no setup is run: the refusal has to
        // come from setting the value.
        EXPECT_EQ(c.set(beam), err_param_value);
        EXPECT_EQ(error_text, c.message);
    }
}

// A beam whose stack has another layer count than its model's, or lacks its shape vectors.
TEST(LBeamChecks, LayersMustMatchTheModel) {
    LayerBench bench;
    bench.lbeam_model("lb", bilayer());
    // Assembled by hand, because lbeam() would supply every shape vector and leave nothing to
    // report.
    InstanceHeader* beam = bench.add("LBeam", "_l1", {}, "lb");
    bench.set(beam, "l", L);
    // One thickness against the two layers of the model. Setting it succeeds on its own, since the
    // beam has no other shape vector yet; the mismatch shows only when setup compares the beam
    // with its model.
    bench.set(beam, "t", std::vector<double>{2e-6});
    bench.connect(beam, 1, bench.mech_node("0"));
    bench.connect(beam, 2, bench.mech_node("tip"));
    EXPECT_EQ(bench.setup(), err_param_value);
    std::vector<std::string> reported;
    for (const RecordedReport& report : bench.front_end.reports)
        reported.push_back(report.message);
    // Setup goes on after the first problem, so one run yields three reports, in this order. The
    // recorded messages are format strings, with the name still to be filled in for "%s".
    EXPECT_EQ(reported, (std::vector<std::string>{
                            "%s: number of layers is not equal to that of the model",
                            "%s: failed to parse \"W\"", "%s: failed to parse \"SIDEWALLANGLE\""}));
}

TEST(LBeamChecks, ModelWithoutMaterialsAndBadFormulas) {
    {
        // The beam is complete here and only the model lacks its vectors, so the three reports
        // concern the model alone.
        LayerBench bench;
        bench.model("LBeam", "lb");
        bench.lbeam("_l1", bench.mech_node("0"), bench.mech_node("tip"), L, bilayer(), "lb");
        EXPECT_EQ(bench.setup(), err_param_value);
        std::vector<std::string> reported;
        for (const RecordedReport& report : bench.front_end.reports)
            reported.push_back(report.message);
        EXPECT_EQ(reported, (std::vector<std::string>{"%s: failed to parse \"DENSITY\" vector",
                                                      "%s: failed to parse \"YOUNG\" vector",
                                                      "%s: failed to parse \"POISSON\" vector"}));
    }
    // No names are defined, so a formula that uses "unknown" cannot be evaluated. The object spans
    // both blocks below.
    NamedFormulas formulas;
    {
        Cantilever c(bilayer());
        // The text is accepted when set, and the failure surfaces in setup. An instance formula
        // and a model formula fail with different codes, which the two blocks tell apart.
        c.bench.set_text(c.beam, "l", "unknown");
        EXPECT_EQ(c.bench.setup(), err_instance_params);
    }
    {
        Cantilever c(bilayer());
        c.bench.set_model_texts(c.model, "poisson", {"unknown", ""});
        EXPECT_EQ(c.bench.setup(), err_model_params);
    }
}

TEST(LBeamSetup, UnconnectedTerminalIsRefused) {
    LayerBench bench;
    bench.lbeam_model("lb", bilayer());
    InstanceHeader* beam = bench.add("LBeam", "_l1", {}, "lb");
    // Only the first terminal is connected. The length and the shape vectors are missing too, yet
    // the single line expected on stderr is about the open terminal.
    bench.connect(beam, 1, bench.mech_node("a"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(bench.setup(), err_param_value);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: _l1: node2 is not connected\n");
    // The beam has two terminals, so index 3 is refused even though six unknowns, the right number
    // for a node, are supplied.
    EXPECT_EQ(bench.set_unknowns(beam, "node", 3, std::vector<int>(6, 0)), err_param_value);
}

} // namespace
