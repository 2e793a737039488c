// Rigid plate parameters, setup and checks: the vector forms and their special cases, the
// refused shapes and positions with their messages, the default node positions, the joints
// between plates and the serial groups' merged damping geometry.
#include <gtest/gtest.h>

#include <functional>

#include "rplate_bench.h"

namespace {

// Compares whole strings, so a message counts as present only when it matches to the last
// character, with the plate's name still standing as "%s". Other messages in the list do not
// matter here.
bool contains(const std::vector<std::string>& messages, const std::string& message) {
    for (const std::string& m : messages)
        if (m == message) return true;
    return false;
}

// The two plates use different models because the one-element "airgap" also writes into the
// plate's model. With a shared model the last check on `factor_given` could not tell the two forms
// apart.
TEST(RPlateParams, AirgapRfAndKfVectors) {
    PlateBench b;
    InstanceHeader* one = b.plate("_r1", {"a", "b", "c", "d"}, nullptr);
    InstanceHeader* two = b.plate("_r2", {"e", "f", "g", "h"}, nullptr, "other");
    EXPECT_EQ(b.set(one, "airgap", std::vector<double>{2e-6}), 0);
    EXPECT_EQ(b.set(two, "airgap", std::vector<double>{2e-6, 2e-6}), 0);
    const auto& g1 = PlateBench::record(one).airgap.value;
    // A single value fills element 0 and elements 2 to 5, while element 1 stays 0: {2e-6} becomes
    // (2e-6, 0, 2e-6, 2e-6, 2e-6, 2e-6).
    const std::array<double, 6> single = {2e-6, 0.0, 2e-6, 2e-6, 2e-6, 2e-6};
    EXPECT_EQ(g1, single);
    // Two values are taken as elements 0 and 1 as they stand, and the remaining four stay 0
    // instead of being filled.
    const std::array<double, 6> pair = {2e-6, 2e-6, 0.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(PlateBench::record(two).airgap.value, pair);
    // The one-element form also overrides gas factors of the model: three are forced to 0 and
    // marked as given, so the zeros count as settings and not as absent values.
    const GasDampingParams& changed = plate_model(PlateBench::record(one)).gas;
    for (int slot : {factor_slefactor, factor_sqfactor, factor_drag_scale}) {
        EXPECT_EQ(changed.factor[static_cast<size_t>(slot)], 0.0);
        // `factor_given` is a bit mask in which the bit number is the slot's index in `factor`.
        EXPECT_TRUE(changed.factor_given & (1u << slot));
    }
    EXPECT_EQ(changed.factor[factor_slide_level], 2.0);
    EXPECT_EQ(plate_model(PlateBench::record(two)).gas.factor_given, 0u);

    EXPECT_EQ(b.set(one, "rf", std::vector<double>{1e-6}), 0);
    EXPECT_EQ(b.set(two, "rf", std::vector<double>{1, 2}), 0);
    // The length is checked before anything is judged usable: seven elements are refused with the
    // whole vector quoted in the message, and a six-element set afterwards still succeeds.
    EXPECT_EQ(b.set(two, "kf", std::vector<double>{1, 2, 3, 4, 5, 6, 7}), err_param_value);
    EXPECT_EQ(error_text, "_r2: KF = (1,2,3,4,5,6,7) must have 1 to 6 elements");
    EXPECT_EQ(b.set(two, "kf", std::vector<double>{1, 2, 3, 4, 5, 6}), 0);
    const std::array<double, 6> all = {1e-6, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6};
    EXPECT_EQ(PlateBench::record(one).rf.value, all);
    // Unlike "airgap", a short "rf" is completed by repeating its last given element: {1, 2}
    // becomes (1, 2, 2, 2, 2, 2), and {1e-6} above becomes six equal values.
    const std::array<double, 6> filled = {1, 2, 2, 2, 2, 2};
    EXPECT_EQ(PlateBench::record(two).rf.value, filled);
    const std::array<double, 6> first_six = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(PlateBench::record(two).kf.value, first_six);
}

TEST(RPlateParams, RefusedValuesAndTheirMessages) {
    struct Case {
        const char* what;
        // Returns the code of its last call, which is the one that must be refused. Results of the
        // preparing calls before it are dropped.
        std::function<int(PlateBench&, InstanceHeader*)> act;
        const char* message; // null: no report
    };
    const Case cases[] = {
        {"W on a circular plate",
         [](PlateBench& b, InstanceHeader* p) {
             // The order matters: setting "r" first makes the plate circular, and only then is "w"
             // out of place. The next case is the mirror image, with "l" fixing the rectangle
             // before "r" is tried.
             b.set(p, "r", std::vector<double>{1e-4});
             return b.set(p, "w", std::vector<double>{1e-4});
         },
         "%s: TYPE must be rectanglar"},
        {"R on a rectangular plate",
         [](PlateBench& b, InstanceHeader* p) {
             b.set(p, "l", std::vector<double>{1e-4});
             return b.set(p, "r", std::vector<double>{1e-4});
         },
         "%s: TYPE must be circular"},
        {"unknown type",
         [](PlateBench& b, InstanceHeader* p) { return b.set_text(p, "type", "rectangular"); },
         "%s: illegal \"TYPE\""},
        {"pos of the wrong length",
         [](PlateBench& b, InstanceHeader* p) {
             // The plate has two nodes, so "pos" needs 3 * 2 = 6 numbers; three are refused.
             return b.positions(p, {0, 0, 0});
         },
         "%s: number of argument of \"POS\" must be 3\x81\x7E[number of nodes]"},
        {"nnode twice", [](PlateBench& b, InstanceHeader* p) { return b.set(p, "nnode", 3.0); },
         nullptr},
        {"node beyond the attached nodes",
         [](PlateBench& b, InstanceHeader* p) { return b.bind(p, 2, b.node("z")); }, nullptr},
        {"airgap element 6",
         [](PlateBench& b, InstanceHeader* p) { return b.set_element(p, "airgap", 6, 1.0); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bench for each case keeps the shape chosen by one case, and its messages, out of
        // the next.
        PlateBench b;
        InstanceHeader* plate = b.plate("_r1", {"a", "b"}, nullptr);
        EXPECT_EQ(c.act(b, plate), err_param_value);
        if (c.message) {
            EXPECT_TRUE(contains(b.messages(), c.message));
        }
    }
    PlateBench b;
    // Added directly and not through `plate`, so that no node count has been set and the length of
    // "pos" has nothing to be measured against.
    InstanceHeader* early = b.add("RPlate", "_r9", {}, "rplate");
    EXPECT_EQ(b.positions(early, {0, 0, 0}), err_param_value); // before "nnode"
    ParamValue asked{};
    // The mass can be asked for before any setup has run, whereas the inertia matrix needs to be
    // told which element is wanted.
    EXPECT_EQ(b.ask(early, "mass", &asked), 0);
    EXPECT_EQ(b.ask(early, "inertiamatrix", &asked), err_bad_param); // no selector
}

// The temperature pass's checks: each case one plate, the messages it must report.
TEST(RPlateChecks, ReportTheFaultsOfEachShape) {
    struct Case {
        const char* what;
        std::function<void(PlateBench&, InstanceHeader*)> set;
        std::vector<const char*> messages;
        // Three nodes, because a plate with four gets default positions at its edge midpoints, and
        // the missing "POS" in the first case would then not be reported.
        int nodes = 3;
    };
    const double L = 100e-6, W = 50e-6, T = 2e-6;
    const Case cases[] = {
        {"no thickness, no positions",
         [&](PlateBench& b, InstanceHeader* p) {
             b.set(p, "l", std::vector<double>{L});
             b.set(p, "w", std::vector<double>{W});
         },
         {"%s: \"T\" is not given", "%s: \"POS\" is not given"}},
        {"a node just outside the edge",
         [&](PlateBench& b, InstanceHeader* p) {
             b.size(p, L, W, T);
             // The edge is at 50 um. The first node, at 50.004 um, is accepted and the third, at
             // 50.02 um, is refused, so the case pins the tolerance between 4 nm and 20 nm.
             b.positions(p, {0.50004 * L, 0, 0, -0.5 * L, 0, 0, 0.5002 * L, 0, 0});
         },
         {"%s: out-of-range value of \"POS\" (5.002e-05, 0, 0)"}},
        {"a node inside the opening of a frame",
         [&](PlateBench& b, InstanceHeader* p) {
             // The opening spans 25 um either side of the centre in x and 12.5 um in y, so the
             // node at the origin hangs in it. The other two sit on the outer edge and pass.
             b.set(p, "l", std::vector<double>{L, L / 2});
             b.set(p, "w", std::vector<double>{W, W / 2});
             b.set(p, "t", T);
             b.positions(p, {0, 0, 0, -0.5 * L, 0, 0, 0.5 * L, 0, 0});
         },
         {"%s: out-of-range value of \"POS\" (0, 0, 0)"}},
        {"an opening larger than the plate",
         [&](PlateBench& b, InstanceHeader* p) {
             // The nodes at the origin would lie in such an opening, yet only the bad dimension is
             // expected: no position message may follow it.
             b.set(p, "l", std::vector<double>{L, 2 * L});
             b.set(p, "w", std::vector<double>{W});
             b.set(p, "t", T);
             b.positions(p, {0, 0, 0, 0, 0, 0, 0, 0, 0});
         },
         {"%s: \"L[1]\" is invalid"}},
        {"a circular frame with etch holes",
         [&](PlateBench& b, InstanceHeader* p) {
             b.set(p, "r", std::vector<double>{L, L / 4});
             b.set(p, "t", T);
             // All three nodes are 50 um from the centre, between the inner radius of 25 um and
             // the outer one of 100 um, so the holes remain the only fault.
             b.positions(p, {L / 2, 0, 0, 0, L / 2, 0, -L / 2, 0, 0});
             b.set(p, "ehs", std::vector<double>{2e-6, 2e-6});
             b.set(p, "ehn", std::vector<double>{3, 3});
             b.set(p, "ehoffset", std::vector<double>{5e-6, 5e-6});
         },
         {"%s: frame cannot have etch holes"}},
        {"holes closer than their size",
         [&](PlateBench& b, InstanceHeader* p) {
             b.size(p, L, W, T);
             b.positions(p, {0, 0, 0, 0, 0, 0, 0, 0, 0});
             // Four holes of 30 um need 120 um along a plate 100 um long, so no positive distance
             // between them is possible. Across the width one hole of 2 um fits easily.
             b.set(p, "ehs", std::vector<double>{30e-6, 2e-6});
             b.set(p, "ehn", std::vector<double>{4, 1});
             b.set(p, "ehoffset", std::vector<double>{5e-6, 5e-6});
         },
         {"%s: the distance between etching holes in L direction must be over zero"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlateBench b;
        std::vector<std::string> names;
        for (int i = 0; i < c.nodes; i++)
            names.push_back("n" + std::to_string(i));
        InstanceHeader* plate = b.plate("_r1", names, nullptr);
        c.set(b, plate);
        EXPECT_EQ(b.setup(), err_param_value);
        // Copied into strings so that the comparison is by text and not by pointer. Comparing
        // whole vectors also fixes the order of the messages and rules out extra ones.
        std::vector<std::string> expected(c.messages.begin(), c.messages.end());
        EXPECT_EQ(b.messages(), expected);
    }
}

// Bad numbers are refused as soon as they are set, while a formula is accepted as text and can
// fail only when the setup evaluates it.
TEST(RPlateChecks, ModelChecksAndFormulaFailures) {
    PlateBench b;
    InstanceHeader* plate = b.plate("_r1", {"a", "b", "c", "d"}, nullptr);
    b.size(plate, 1e-4, 1e-4, 2e-6);
    // Zero is refused for "jstiff" but would pass the rule quoted for "density", which has to be
    // just zero or positive.
    EXPECT_EQ(b.set_model(b.model("RPlate", "rplate"), "jstiff", 0.0), err_param_value);
    EXPECT_EQ(error_text, "rplate: JSTIFF = 0 must be positive");
    EXPECT_EQ(b.set_model(b.model("RPlate", "rplate"), "density", -1.0), err_param_value);
    EXPECT_EQ(error_text, "rplate: DENSITY = -1 must be zero or positive");
    EXPECT_EQ(b.set(plate, "airgap", std::vector<double>{1e-6, -1e-6}), err_param_value);
    // The message counts elements from 1, so the second value, at index 1, is called element 2.
    EXPECT_EQ(error_text, "_r1: AIRGAP = (1e-06,-1e-06): element 2 must be zero or positive");
    EXPECT_EQ(b.set(plate, "rf", std::vector<double>{-1}), err_param_value);
    EXPECT_EQ(error_text, "_r1: RF = (-1): element 1 must be zero or positive");

    // A separate bench, so the failing setup can be put down to the formula alone and not to the
    // refused values above.
    PlateBench f;
    InstanceHeader* formula = f.plate("_r1", {"a", "b", "c", "d"}, nullptr);
    f.size(formula, 1e-4, 1e-4, 2e-6);
    // Nothing in this test defines `thick`. Setting the text still returns 0, and the failure
    // surfaces in the setup with its own code, not `err_param_value`.
    EXPECT_EQ(f.set_text(formula, "t", "thick*2"), 0);
    EXPECT_EQ(f.setup(), err_instance_params);
}

TEST(RPlateSetup, FourNodesTakeTheEdgeMidpoints) {
    PlateBench b;
    InstanceHeader* plate = b.plate("_r1", {"a", "b", "c", "d"}, nullptr);
    b.size(plate, 100e-6, 50e-6, 2e-6);
    // The turn separates the two position tables: `node_pos` is in the plate's own axes and must
    // not change, while `node_arm` is in global axes and must.
    b.set(plate, "eulerangle", std::vector<double>{0, 0, 90});
    ASSERT_EQ(b.setup(), 0);
    const RPlateInstance& r = PlateBench::record(plate);
    const std::vector<std::array<double, 3>> expected = {
        {-50e-6, 0, 0}, {0, 25e-6, 0}, {50e-6, 0, 0}, {0, -25e-6, 0}};
    EXPECT_EQ(r.node_pos, expected);
    // Turned by 90 degrees about z: the plate's x axis lies along global y.
    EXPECT_NEAR(r.node_arm[0][0], 0.0, 1e-18);
    // The first node, (-50, 0, 0) um in the plate, turns to (0, -50, 0). The second, (0, 25, 0),
    // turns to (-25, 0, 0).
    EXPECT_NEAR(r.node_arm[0][1], -50e-6, 1e-18);
    EXPECT_NEAR(r.node_arm[1][0], -25e-6, 1e-18);
    // No "airgap" was given, so all six elements read back as 0.
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(b.ask_real(plate, "airgap", k), 0.0);
}

TEST(RPlateSetup, DirectionAnglesPointTheFirstRowAlongTheVector) {
    // The set covers negative components and both directions along z, where x and y vanish and the
    // heading in the xy plane is undefined. Lengths differ on purpose: only the direction may
    // count.
    const double vectors[][3] = {{1, 0, 0},  {0, 2, 0},  {-1, 1, 0},  {0, 0, 3},
                                 {0, 0, -1}, {1, -2, 3}, {-3, -1, -2}};
    for (const auto& d : vectors) {
        double angles[3], R[9];
        direction_angles(d, angles);
        // A direction settles two angles. The turn about the direction itself is free, and the
        // function keeps it at 0.
        EXPECT_EQ(angles[0], 0.0);
        euler_rotation_deg(angles, nullptr, R);
        const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int k = 0; k < 3; k++)
            EXPECT_NEAR(R[k], d[k] / n, 1e-12);
    }
    // A zero vector points nowhere and has no length to divide by. `angles` starts uninitialised,
    // so the function itself has to write the zeros.
    double zero[3] = {0, 0, 0}, angles[3];
    direction_angles(zero, angles);
    EXPECT_EQ(angles[1], 0.0);
    EXPECT_EQ(angles[2], 0.0);
}

// Plates of one model sharing a node get one joint; of two models, one from each side.
TEST(RPlateSetup, JointsAndLinkCounts) {
    for (bool same_model : {true, false}) {
        SCOPED_TRACE(same_model);
        PlateBench b;
        InstanceHeader* p1 = b.plate("_r1", {"a", "s"}, nullptr);
        InstanceHeader* p2 = b.plate("_r2", {"s", "c"}, nullptr, same_model ? "rplate" : "other");
        for (InstanceHeader* p : {p1, p2}) {
            b.size(p, 100e-6, 50e-6, 2e-6);
            b.positions(p, {-50e-6, 0, 0, 50e-6, 0, 0});
        }
        ASSERT_EQ(b.setup(), 0);
        const RPlateInstance& r1 = PlateBench::record(p1);
        const RPlateInstance& r2 = PlateBench::record(p2);
        // Either plate's record may hold the single joint of the one-model case, so only the sum
        // is checked.
        EXPECT_EQ(r1.joints.size() + r2.joints.size(), same_model ? 1u : 2u);
        // A joint counts as a link for the plates at both of its ends. One shared joint gives each
        // plate 1; two joints, one owned by each side, give each plate 2.
        EXPECT_EQ(r1.link_count, same_model ? 1 : 2);
        EXPECT_EQ(r2.link_count, same_model ? 1 : 2);
        // The group spans models: the plates share an id in both cases, and it is not negative.
        EXPECT_EQ(r1.group_id, r2.group_id);
        EXPECT_GE(r1.group_id, 0);
        // Node "s" is r1's +x edge and r2's -x edge: r2 lies L further along x.
        for (const RPlateInstance* owner : {&r1, &r2})
            for (const PlateJoint& joint : owner->joints)
                EXPECT_NEAR(joint.offset[0], owner == &r1 ? 100e-6 : -100e-6, 1e-18);
        // A second setup finds the same joints, not twice as many.
        ASSERT_EQ(b.plate_setup_again(), 0);
        EXPECT_EQ(r1.joints.size() + r2.joints.size(), same_model ? 1u : 2u);
        EXPECT_EQ(r2.link_count, same_model ? 1 : 2);
    }
}

// Serial chains: the plate nearest the centroid carries the damping of the merged outline.
TEST(RPlateGroups, ChainsMergeTheirDampingGeometry) {
    const double L = 100e-6, W = 50e-6, T = 2e-6;
    struct Case {
        int plates;
        double size_x;
        double arm_x;
    };
    // For two plates the centroid is at the shared node, L / 2 from either reference point, hence
    // an arm of 50 um. For three it falls on the middle plate's reference point and the arm is 0.
    for (const Case c : {Case{2, 2 * L, L / 2}, Case{3, 3 * L, 0.0}}) {
        SCOPED_TRACE(c.plates);
        PlateBench b;
        std::vector<InstanceHeader*> plates;
        for (int i = 0; i < c.plates; i++) {
            InstanceHeader* p =
                b.plate("_r" + std::to_string(i),
                        {"j" + std::to_string(i), "j" + std::to_string(i + 1)}, nullptr);
            b.size(p, L, W, T);
            b.positions(p, {-L / 2, 0, 0, L / 2, 0, 0});
            plates.push_back(p);
        }
        ASSERT_EQ(b.setup(), 0);
        int carriers = 0;
        for (int i = 0; i < c.plates; i++) {
            const RPlateInstance& r = PlateBench::record(plates[static_cast<size_t>(i)]);
            // A plate whose damping has been handed to another member of the group is marked by a
            // size of 0.
            if (r.damp_size[0] == 0.0) {
                EXPECT_EQ(r.damp_size[1], 0.0);
                continue;
            }
            carriers++;
            if (c.plates == 3) {
                // The middle plate of three is nearest the centroid. With two plates the distances
                // are equal, so the test does not say which one carries.
                EXPECT_EQ(i, 1);
            }
            EXPECT_NEAR(r.damp_size[0], c.size_x, 1e-12);
            EXPECT_NEAR(r.damp_size[1], W, 1e-12);
            EXPECT_NEAR(r.damp_size[2], T, 1e-12);
            // The sign depends on which of the two plates carries: the centroid lies at +L / 2
            // from the first and at -L / 2 from the second.
            EXPECT_NEAR(std::fabs(r.damp_arm[0]), c.arm_x, 1e-12);
            EXPECT_EQ(r.damp_ehn[0], 1);
        }
        // Exactly one carrier: with none the film would be lost, with two it would be counted
        // twice.
        EXPECT_EQ(carriers, 1);
    }
}

TEST(RPlateGroups, UnfitGroupsKeepTheirOwnDamping) {
    const double L = 100e-6, W = 50e-6, T = 2e-6;
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> nodes;
        std::function<void(PlateBench&, InstanceHeader*, int)> extra;
    };
    // Each case breaks one condition for merging: equal gaps, no given damping on any member (one
    // plate with "rf" is enough), an open chain, and no plate with three links.
    const Case cases[] = {
        {"different gaps",
         {{"a", "s"}, {"s", "c"}},
         [](PlateBench& b, InstanceHeader* p, int i) {
             b.set(p, "airgap", std::vector<double>{1e-6 * (i + 1), 0});
         }},
        {"given damping",
         {{"a", "s"}, {"s", "c"}},
         [](PlateBench& b, InstanceHeader* p, int i) {
             if (i == 1) b.set(p, "rf", std::vector<double>{1e-6});
         }},
        {"a ring", {{"a", "b"}, {"b", "c"}, {"c", "a"}}, nullptr},
        {"three links", {{"a", "b", "c", "d"}, {"a", "e"}, {"b", "f"}, {"c", "g"}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlateBench b;
        std::vector<InstanceHeader*> plates;
        for (size_t i = 0; i < c.nodes.size(); i++) {
            InstanceHeader* p = b.plate("_r" + std::to_string(i), c.nodes[i], nullptr);
            b.size(p, L, W, T);
            // Every node is put at the plate's centre, which is inside the outline for any number
            // of nodes, so the position check stays quiet and only the links between plates
            // matter.
            std::vector<double> pos(3 * c.nodes[i].size(), 0.0);
            b.positions(p, pos);
            // The ring and the three-link case have no extra step, and calling an empty
            // `std::function` would throw.
            if (c.extra) c.extra(b, p, static_cast<int>(i));
            plates.push_back(p);
        }
        ASSERT_EQ(b.setup(), 0);
        for (InstanceHeader* p : plates) {
            const RPlateInstance& r = PlateBench::record(p);
            // An unmerged plate keeps its own length L and no arm; a merge would show as a longer
            // outline on one plate and 0 on the others.
            EXPECT_EQ(r.damp_size[0], L);
            EXPECT_EQ(r.damp_arm[0], 0.0);
        }
    }
}

} // namespace
