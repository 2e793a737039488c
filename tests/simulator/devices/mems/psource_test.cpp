// The pressure source: uniform pressure on each face of a cantilever against the static
// deflections of beam theory (straight and laminated beams), its AC phasor, and the element and
// surface lists with their order, propagation and refusals.
#include <gtest/gtest.h>

#include "lbeam_bench.h"
#include "simulator/support/kind_names.h"

namespace {

// Builds the circuit completely but leaves setup to the test, so a test can still change the
// source, as the AC test does, before it calls setup.
struct Loaded {
    LayerBench bench;
    MechNode tip;
    InstanceHeader* source = nullptr;
    Cantilever c;

    // A straight (or one-layer laminated) cantilever under pressure `p` on `face`.
    Loaded(bool laminated, const char* face, double p) {
        tip = bench.mech_node("tip");
        const char* name = laminated ? "_l1" : "_b1";
        if (laminated) {
            // One layer with the beam's own thickness, width and material, so the laminated and
            // the straight cantilever share the same closed forms.
            const Stack stack{{{c.t, c.w, c.E, c.rho, c.nu}}};
            bench.lbeam_model("lb", stack);
            bench.lbeam(name, bench.mech_node("0"), tip, c.L, stack, "lb");
        } else {
            bench.beam(name, bench.mech_node("0"), tip, c.L, c.w, c.t);
            ModelHeader* model = bench.model("Beam", "beam");
            bench.set_model(model, "young", c.E);
            bench.set_model(model, "poisson", c.nu);
        }
        source = bench.add("Psource", "_v1", {}, "psrc");
        // The element list goes in before the surface list, because a surface given without
        // elements is refused with err_param_value.
        EXPECT_EQ(bench.set_texts(source, "ename", {name}), 0);
        EXPECT_EQ(bench.set_texts(source, "surface", {face}), 0);
        EXPECT_EQ(bench.set(source, "dc", p), 0);
    }
};

// A uniform line load q on a cantilever: the consistent nodal loads make the tip deflection
// q L^4 / (8 E I) and the slope q L^3 / (6 E I) exact.
TEST(PsourceStatics, PressureOnEachFaceDeflectsTheCantilever) {
    const double p = 1e3;
    const Cantilever c;
    struct Case {
        const char* face;
        int component;   // of the tip's displacement
        double expected; // and its closed form
    };
    // A pressure pushes into its face: "pz" drives the tip towards -z and "mz" towards +z. The
    // line load is p times the face's width, so p w bends about y with Iy, while the side faces
    // carry p t and bend with Iz. A tip going down turns positively about y, hence the positive
    // sign of component 4 under "pz".
    const double L4 = c.L * c.L * c.L * c.L;
    const Case cases[] = {
        {"pz", 2, -p * c.w * L4 / (8.0 * c.E * c.Iy())},
        {"mz", 2, p * c.w * L4 / (8.0 * c.E * c.Iy())},
        {"pz", 4, p * c.w * c.L * c.L * c.L / (6.0 * c.E * c.Iy())},
        {"py", 1, -p * c.t * L4 / (8.0 * c.E * c.Iz())},
        {"my", 5, p * c.t * c.L * c.L * c.L / (6.0 * c.E * c.Iz())},
        // The end faces take the product of length and width.
        {"px", 0, -p * c.L * c.w * c.L / (c.E * c.A())},
        {"mx", 0, 0.0},
    };
    // Each of the seven cases gets its own bench for both beam kinds, 14 solutions in all, so no
    // load is carried over from one case to the next.
    for (bool laminated : {false, true})
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.face) + (laminated ? " laminated" : " straight"));
            Loaded l(laminated, test.face, p);
            ASSERT_EQ(l.bench.setup(), 0);
            ASSERT_EQ(l.bench.operating_point(), 0);
            // A relative comparison has no meaning against zero. The "mx" face belongs to the
            // clamped end, so the tip has to stay exactly at rest.
            if (test.expected == 0.0)
                EXPECT_EQ(l.bench.value(l.tip, test.component), 0.0);
            else
                expect_relative(l.bench.value(l.tip, test.component), test.expected, 1e-9);
        }
}

TEST(PsourceStatics, NoSurfaceGivenLoadsTheTopFace) {
    const Cantilever c;
    LayerBench bench;
    const MechNode tip = bench.mech_node("tip");
    bench.beam("_b1", bench.mech_node("0"), tip, c.L, c.w, c.t);
    InstanceHeader* source = bench.add("Psource", "_v1", {}, "psrc");
    bench.set_texts(source, "ename", {"_b1"});
    bench.set(source, "dc", 2.0);
    // The surface is deliberately never set here; setup has to succeed without it.
    ASSERT_EQ(bench.setup(), 0);
    ASSERT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
    // Half of the total force 2 w L goes to the tip. The consistent end moment is q L^2 / 12,
    // written as that half force times L / 6, and its sign is opposite to the tip rotation that
    // "pz" causes.
    EXPECT_DOUBLE_EQ(bench.rhs(tip.disp[2]), -2.0 * c.w * c.L / 2.0);
    EXPECT_DOUBLE_EQ(bench.rhs(tip.disp[4]), -2.0 * c.w * c.L / 2.0 * c.L / 6.0);
}

TEST(PsourceAc, PhasorOfTheLoads) {
    const Cantilever c;
    Loaded l(false, "mz", 0.0);
    // The DC pressure is zero, so the phasor comes from the magnitude and phase alone.
    l.bench.set(l.source, "acmag", 3.0);
    l.bench.set(l.source, "acphase", 90.0);
    ASSERT_EQ(l.bench.setup(), 0);
    ASSERT_EQ(l.bench.ac_load(1.0), 0);
    const ComplexValue fz = l.bench.ac_rhs(l.tip.disp[2]);
    // At 90 degrees the whole force is imaginary. The real part gets a tolerance scaled to the
    // full force, since the cosine of a rounded pi/2 is not exactly zero.
    EXPECT_NEAR(fz.real, 0.0, 1e-12 * 3.0 * c.w * c.L);
    EXPECT_DOUBLE_EQ(fz.imag, 3.0 * c.w * c.L / 2.0);
}

// Three beams, each tip loaded on its own node: the face codes they end up with.
struct ThreeBeams {
    LayerBench bench;
    MechNode tips[3];
    InstanceHeader* source = nullptr;
    Cantilever c;

    ThreeBeams() {
        for (int i = 0; i < 3; i++) {
            // The beams share only the clamped node "0", so a force at tip i can come from beam i
            // + 1 alone.
            tips[i] = bench.mech_node("t" + std::to_string(i));
            bench.beam("_b" + std::to_string(i + 1), bench.mech_node("0"), tips[i], c.L, c.w, c.t);
        }
        source = bench.add("Psource", "_v1", {}, "psrc");
        // With unit pressure a loaded tip shows just half its face area: w L / 2 along z or t L /
        // 2 along y.
        bench.set(source, "dc", 1.0);
    }
    // The force along y and z at each tip after one load.
    std::vector<std::pair<double, double>> tip_forces() {
        // EXPECT is used since a fatal ASSERT can't stand in a function that returns a value. The
        // element and surface lists must be set before this call.
        EXPECT_EQ(bench.setup(), 0);
        EXPECT_EQ(bench.load(bench.zero_solution(), mode_dcop | init_float), 0);
        std::vector<std::pair<double, double>> forces;
        for (const MechNode& tip : tips)
            forces.emplace_back(bench.rhs(tip.disp[1]), bench.rhs(tip.disp[2]));
        return forces;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const RecordedReport& report : bench.front_end.reports)
            out.push_back(report.message);
        return out;
    }
};

TEST(PsourceElements, AMissingSurfaceTakesThePreviousOne) {
    ThreeBeams b;
    ASSERT_EQ(b.bench.set_texts(b.source, "ename", {"_b1", "_b2", "_b3"}), 0);
    ASSERT_EQ(b.bench.set_texts(b.source, "surface", {"my"}), 0);
    const double fy = b.c.t * b.c.L / 2.0;
    // The single "my" serves all three beams; a fallback to the top face would show up as a force
    // along z.
    for (auto [y, z] : b.tip_forces()) {
        EXPECT_DOUBLE_EQ(y, fy);
        EXPECT_EQ(z, 0.0);
    }
}

TEST(PsourceElements, RefusedNamesAndSurfacesAreLeftOut) {
    ThreeBeams b;
    const std::string unknown(
        {'_', static_cast<char>(std::tolower(unregistered_mems_letter()))});
    // The unknown device type is written to stderr as well as reported, so the capture has to
    // start before the names are set.
    testing::internal::CaptureStderr();
    ASSERT_EQ(b.bench.set_texts(b.source, "ename", {"_b1", (unknown + "2").c_str(), "_b3"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "unknown MEMS device type " + unknown + " - error\n");
    // Surfaces pair with names by position, and a refused name keeps its place: "mz" falls to the
    // refused name and "qq" to _b3. If the list closed up, _b3 would take "mz" and show +w L / 2.
    // The fourth surface has no partner.
    ASSERT_EQ(b.bench.set_texts(b.source, "surface", {"pz", "mz", "qq", "py"}), 0);
    const auto forces = b.tip_forces();
    EXPECT_DOUBLE_EQ(forces[0].second, -b.c.w * b.c.L / 2.0);
    EXPECT_EQ(forces[1], std::make_pair(0.0, 0.0));
    // An invalid surface leaves its element unloaded; it does not take over the previous surface
    // as a missing one does.
    EXPECT_EQ(forces[2], std::make_pair(0.0, 0.0));
    EXPECT_EQ(b.messages(), (std::vector<std::string>{
                                "%s: invalid element name - ignored",
                                "%s: number of argument of \"SURFACE\" is too large - ignored",
                                "%s: invalid surface type - ignored"}));
    for (const RecordedReport& report : b.bench.front_end.reports)
        EXPECT_EQ(report.severity, severity_warning);
}

TEST(PsourceElements, OrderAndCountErrors) {
    {
        ThreeBeams b;
        EXPECT_EQ(b.bench.set_texts(b.source, "surface", {"pz"}), err_param_value);
        EXPECT_EQ(b.messages(),
                  (std::vector<std::string>{"%s: \"SURFACE\" must be placed after \"ENAME\""}));
    }
    {
        ThreeBeams b;
        // An empty list is refused without counting as given, so the next "ename" is still
        // accepted.
        EXPECT_EQ(b.bench.set_texts(b.source, "ename", {}), err_param_value);
        ASSERT_EQ(b.bench.set_texts(b.source, "ename", {"_b1"}), 0);
        ASSERT_EQ(b.bench.set_texts(b.source, "surface", {"pz"}), 0);
        // Once surfaces are set the element list is closed, since the pairing by position is
        // already made.
        EXPECT_EQ(b.bench.set_texts(b.source, "ename", {"_b2"}), err_param_value);
        EXPECT_EQ(b.bench.set_texts(b.source, "surface", {}), err_param_value);
        EXPECT_EQ(b.messages(),
                  (std::vector<std::string>{"%s: no argument of \"ENAME\"",
                                            "%s: \"ENAME\" must be placed before \"SURFACE\"",
                                            "%s: no argument of \"SURFACE\""}));
        ParamValue value{};
        value.type = param_integer;
        value.integer = 1;
        // An unknown parameter id is refused by its return code only; it comes after the message
        // check.
        EXPECT_EQ(sim_interface.instance_set_param(b.bench.circuit, b.source, 18, &value, nullptr),
                  err_bad_param);
    }
}

TEST(PsourceSetup, AMissingElementIsReportedAndLeftOut) {
    ThreeBeams b;
    // The name is well formed, so it is accepted here; that no such element exists only comes out
    // when tip_forces runs.
    ASSERT_EQ(b.bench.set_texts(b.source, "ename", {"_b9", "_b2"}), 0);
    testing::internal::CaptureStderr();
    const auto forces = b.tip_forces();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: _b9 don't exist in _v1\n");
    // The missing first name does not stop the second one from being loaded, on the default top
    // face.
    EXPECT_DOUBLE_EQ(forces[1].second, -b.c.w * b.c.L / 2.0);
}

TEST(PsourceParams, WaveformAsksAndMissingDcWarning) {
    LayerBench bench;
    InstanceHeader* source = bench.add("Psource", "_v1", {}, "psrc");
    ASSERT_EQ(bench.set(source, "pulse", std::vector<double>{0.0, 5.0, 1e-6}), 0);
    // Setup succeeds though the source names no element at all.
    ASSERT_EQ(bench.setup(), 0);
    EXPECT_EQ(bench.ask_real(source, "pulse", 1), 5.0);
    ParamValue value{};
    // Only the waveform that was set can be asked for; "sin" fails on a source holding a pulse.
    EXPECT_EQ(bench.ask(source, "sin", &value, 1), err_bad_param);
    ASSERT_EQ(bench.front_end.reports.size(), 1u);
    EXPECT_EQ(bench.front_end.reports[0].message,
              "Source %s has no DC value, transient time 0 value used");
}

} // namespace

namespace {

// A DC transfer curve steps the pressure: the tip follows it linearly, the sweep's scale is a
// pressure, and the source keeps its own value afterwards.
TEST(PsourceSweep, DcTransferCurveStepsThePressure) {
    Loaded l(false, "pz", 5.0);
    JobHeader* dc = l.bench.job("DC", "DC transfer characteristic");
    ParamValue name{};
    name.type = param_instance;
    // The job finds the swept source by the front end's uid for its name; the cast is there
    // because the value's string field is not const.
    name.string = const_cast<char*>(l.bench.front_end.uid("_v1"));
    ASSERT_EQ(sim_interface.job_set_param(l.bench.circuit, dc, 4, &name), 0);
    l.bench.set(dc, "start1", 0.0);
    l.bench.set(dc, "stop1", 2e3);
    l.bench.set(dc, "step1", 1e3);
    ASSERT_EQ(l.bench.run(), 0);
    const RecordedPlot& plot = l.bench.plot("DC transfer characteristic");
    EXPECT_EQ(plot.reference_vector_type, 12);
    ASSERT_EQ(plot.reference, (std::vector<double>{0.0, 1e3, 2e3}));
    const Cantilever& c = l.c;
    for (size_t i = 0; i < plot.points.size(); i++) {
        const double expected =
            -plot.reference[i] * c.w * c.L * c.L * c.L * c.L / (8.0 * c.E * c.Iy());
        // Unknown n is stored at index n - 1. The first step has zero pressure and so zero
        // relative tolerance, which is why a tiny absolute one is added.
        EXPECT_NEAR(plot.points[i].at(static_cast<size_t>(l.tip.disp[2] - 1)), expected,
                    1e-9 * std::fabs(expected) + 1e-30);
    }
    // The sweep ended at 2e3, so reading 5.0 shows that the original value was put back.
    EXPECT_EQ(l.bench.ask_real(l.source, "dc"), 5.0);
}

} // namespace
