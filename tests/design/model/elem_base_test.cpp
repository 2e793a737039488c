/*
 * Exercises the element base class mostly through TestElem, which records the parameter changes it
 * is told about: parameters as numbers or formulas, terminals in two domains, layers, attached
 * elements, and the free functions that clone, assign and compare by class. Several results depend
 * on process-wide state, namely the global variables, the MEnv settings and the mask-layer lookup.
 * Tests that alter this state restore it before they end, because others assert default settings
 * such as the grid size.
 */
#include "design/model/elem_base.h"

#include "design/model/elem_group.h"
#include "design/model/elem_types.h"
#include "design/model/gvar_manager.h"
#include "design/model/menv.h"
#include "design/model/variant_compat.h"
#include "manager_fixture.h"
#include "test_elements.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Copies the array into a vector so that a whole list can be compared, and printed on failure, in
// one expectation.
std::vector<int> ints(const Ary1d<int>& a) {
    return std::vector<int>(a.data(), a.data() + a.size());
}

// Lists the mechanical nodes by index; slots without a node appear as -1.
std::vector<int> mechNodes(const ElemBase& e) {
    std::vector<int> out;
    for (int i = 0; i < e.terminalCount(ElemBase::kMechanical); ++i)
        out.push_back(e.terminalNode(ElemBase::kMechanical, i));
    return out;
}

// Defines the global variable w as 2e-6, so that "w/2" evaluates to 1e-6, and clears the variables
// afterwards so that no other test sees it.
class GlobalParams : public testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_NE(GVarManager::instance()->add(QStringLiteral("w"), QStringLiteral("2e-6"), error),
                  nullptr);
    }
    void TearDown() override { GVarManager::instance()->clear(); }
};

TEST(ElemBase, ConstructionDefaults) {
    const RegisteredFakeKinds kinds;
    // The arguments are type, document id, element id, mechanical terminals, electrical terminals,
    // parameters and layers. Two plus one terminals give the total of 3 below, with flat index 2
    // as the electrical one.
    TestElem beam(ElemType::BEAM, 3, 12, 2, 1, 4, 2);
    EXPECT_EQ(beam.name(), QStringLiteral("_Beam12"));
    EXPECT_EQ(beam.type(), ElemType::BEAM);
    EXPECT_EQ(beam.id(), 12);
    EXPECT_EQ(beam.documentId(), 3);
    EXPECT_EQ(beam.isSelected(), 0);
    EXPECT_EQ(beam.isEnabled(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(isInvalidVariant(beam.param(i)));
    EXPECT_EQ(beam.layerCount(), 2);
    EXPECT_EQ(beam.layerId(1), -1);
    EXPECT_EQ(beam.terminalCount(ElemBase::kBothDomains), 3);
    EXPECT_EQ(beam.terminalNodeFlat(2), -1);
    EXPECT_EQ(beam.terminalPosFlat(1), Vec3());
    // The default name is a prefix for the type followed by the id. A wire has no prefix, and a
    // negative id keeps its sign.
    EXPECT_EQ(TestElem(ElemType::WIRE, 0, 3).name(), QStringLiteral("3"));
    EXPECT_EQ(TestElem(ElemType::GND, 0, -1).name(), QStringLiteral("Gnd-1"));
}

TEST(ElemBase, BaseVirtualsGiveNeutralAnswers) {
    ElemGroup plain(0, 1); // keeps every base behaviour
    // Starts non-empty to show that a successful validate also clears an old message.
    QString message = QStringLiteral("stale");
    EXPECT_TRUE(plain.validate(message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(plain.netlistText({}, 0, false).isEmpty());
    EXPECT_TRUE(plain.outputExpression(0).isNull());
    EXPECT_TRUE(plain.paramKey(0).isNull());
    EXPECT_EQ(plain.paramCount(), 0);
    EXPECT_EQ(plain.layerWidth(0), QVariant(0.0));
    EXPECT_EQ(plain.damper(), nullptr);
    // Non-zero start values make it visible that endPoints overwrites both points.
    Vec3 a(1, 1, 1), b(2, 2, 2);
    plain.endPoints(a, b);
    EXPECT_EQ(a, Vec3());
    EXPECT_EQ(b, Vec3());
    EXPECT_FALSE(plain.contains(Vec3()));
    EXPECT_FALSE(plain.isRotated());
}

// Unit 0 has the visible name "-", while kNoUnit and a negative index give a null string.
TEST(ElemBase, UnitNames) {
    EXPECT_EQ(unitName(0), QStringLiteral("-"));
    EXPECT_EQ(unitName(UNIT_M), QStringLiteral("m"));
    EXPECT_EQ(unitName(UNIT_DEGREE), QStringLiteral("degree"));
    EXPECT_EQ(unitName(UNIT_KG_PER_M3), QStringLiteral("kg/m^3"));
    EXPECT_EQ(unitName(UNIT_G), QStringLiteral("G"));
    EXPECT_TRUE(unitName(kNoUnit).isNull());
    EXPECT_TRUE(unitName(-1).isNull());
}

TEST_F(GlobalParams, ParamValueReadsNumbersAndFormulas) {
    TestElem e(ElemType::BEAM, 0, 1, 0, 0, 5, 0);
    e.setParam(0, QVariant(1.5), false);
    e.setParam(1, QVariant(QStringLiteral("w/2")), false);
    // The suffix k multiplies by 1000, so this reads as 3000.
    e.setParam(2, QVariant(QStringLiteral("3k")), false);
    e.setParam(3, QVariant(QStringLiteral("nosuch*2")), false);
    EXPECT_DOUBLE_EQ(e.paramValue(0), 1.5);
    EXPECT_DOUBLE_EQ(e.paramValue(1), 1e-6);
    EXPECT_DOUBLE_EQ(e.paramValue(2), 3000.0);
    EXPECT_EQ(e.paramValue(3), 0.0) << "a formula that fails counts as 0";
    EXPECT_EQ(e.paramValue(4), 0.0) << "an unset parameter counts as 0";
    // Indices outside 0 to 4 read as 0 here, and as an invalid variant through param().
    EXPECT_EQ(e.paramValue(-1), 0.0);
    EXPECT_EQ(e.paramValue(5), 0.0);
    EXPECT_TRUE(isInvalidVariant(e.param(-1)));
    EXPECT_TRUE(isInvalidVariant(e.param(5)));
}

TEST_F(GlobalParams, SetParamValueKeepsAFormulaOfTheSameValue) {
    TestElem e(ElemType::BEAM, 0, 1, 0, 0, 2, 0);
    e.setParam(0, QVariant(QStringLiteral("w/2")), false);
    // Differs from the formula's 1e-6 by only 1e-13, which counts as the same value. The formula
    // text therefore survives and no change is reported.
    e.setParamValue(0, 1.0000001e-6, true);
    EXPECT_EQ(e.param(0), QVariant(QStringLiteral("w/2")));
    EXPECT_TRUE(e.changes.empty());

    // A really different value replaces the formula by a plain double, so the link to w is gone.
    e.setParamValue(0, 5e-6, true);
    EXPECT_EQ(e.param(0).metaType().id(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(e.param(0).toDouble(), 5e-6);
    EXPECT_EQ(e.changes, std::vector<int>{0});

    // With false as the last argument the value is stored but no change is reported.
    e.setParamValue(1, 2.0, false);
    EXPECT_DOUBLE_EQ(e.paramValue(1), 2.0);
    EXPECT_EQ(e.changes.size(), 1u);
    // The element has two parameters, so index 7 is ignored without a report.
    e.setParamValue(7, 1.0, true);
    EXPECT_EQ(e.changes.size(), 1u);
}

// A parameter of one unit, to see the margin setParamValue gives each quantity.
class UnitElem : public TestElem {
public:
    explicit UnitElem(int unit) : TestElem(ElemType::BEAM, 0, 1, 0, 0, 1, 0), m_unit(unit) {}
    // setParamValue asks this virtual for the unit, which decides the margin it applies.
    int paramUnit(int) const override { return m_unit; }

private:
    int m_unit;
};

TEST(ElemBase, SetParamValueTakesEveryChangeBeyondRoundOffAndTheGeometricMargin) {
    struct Case {
        int unit;
        double scale; // G_SCALE, metres per model unit
        double stored, set;
        bool taken;
    };
    // Only lengths and degrees get the geometric margin. At scale 1e-6 a picometre is 1e-6 model
    // units, so from 0 a step of 5e-7 is dropped and 2e-6 is taken. The margin also grows with the
    // value: 100 to 100.00005 is 5e-11 m, yet only 5e-7 of the value, and is dropped. Other units
    // refuse just round-off, such as a relative 1e-9, and take even 1e-300 from 0.
    const Case cases[] = {
        {UNIT_F, 1e-6, 1e-12, 2e-12, true},
        {UNIT_F, 1e-6, 1e-12, 1e-12 * (1 + 1e-9), false},
        {UNIT_NS_PER_M, 1e-6, 1e-6, 2e-6, true},
        {UNIT_OHM, 1e-6, 0.0, 1e-9, true},
        {UNIT_M4, 1e-6, 1e-24, 2e-24, true},
        {UNIT_RAD, 1e-6, 0.0, 1e-9, true},
        {kNoUnit, 1e-6, 0.0, 1e-300, true},
        // Lengths are in model units: below a picometre they are the same length.
        {UNIT_M, 1e-6, 0.0, 5e-7, false},
        {UNIT_M, 1e-6, 0.0, 2e-6, true},
        {UNIT_M, 1e-6, 100.0, 100.00005, false},
        {UNIT_M, 1.0, 2e-6, 3e-6, true},
        {UNIT_M, 1.0, 0.0, 5e-13, false},
        {UNIT_DEGREE, 1e-6, 0.0, 5e-7, false},
        {UNIT_DEGREE, 1e-6, 90.0, 90.001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << unitName(c.unit).toStdString() << " scale " << c.scale
                                        << ": " << c.stored << " to " << c.set);
        // Must be set before setParamValue, since the length margin depends on the scale.
        MEnv::instance()->setDouble(MEnv::G_SCALE, c.scale);
        UnitElem e(c.unit);
        e.setParam(0, QVariant(c.stored), false);
        e.setParamValue(0, c.set, true);
        // Exact comparison: the parameter holds either the old or the new number, never a rounded
        // mix.
        EXPECT_EQ(e.param(0).toDouble(), c.taken ? c.set : c.stored);
        EXPECT_EQ(e.changes.size(), c.taken ? 1u : 0u);
    }
    // The settings are shared by the whole process, so the last case's scale would otherwise reach
    // later tests.
    MEnv::instance()->setDefaults();
}

TEST_F(GlobalParams, SetParamTextStoresNumbersInTheirExactForm) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Every digit a typed number needs is kept: 1234567 is not rounded to 1.23457e+06.
    const Case cases[] = {{"1234567", "1234567"},
                          {"100.0004567", "100.0004567"},
                          {"1.2345678901234567", "1.2345678901234567"},
                          {"0.00001", "1e-05"},
                          {"2.50", "2.5"},
                          {"w*2", "w*2"},
                          {"2.5", "2.5"},
                          {"10u", "10u"}};
    for (const Case& c : cases) {
        TestElem e(ElemType::BEAM, 0, 1, 0, 0, 1, 0);
        // Text that is a plain number is rewritten in a short form with the same value, so "2.50"
        // becomes "2.5". Anything else, such as "w*2" or "10u", is kept as typed. Both remain
        // strings.
        e.setParamText(0, QString::fromLatin1(c.typed), true);
        EXPECT_EQ(e.param(0).metaType().id(), QMetaType::QString) << c.typed;
        EXPECT_EQ(e.param(0).toString(), QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_EQ(e.changes, std::vector<int>{0});
        e.setParamText(0, QString::fromLatin1(c.stored), true);
        EXPECT_EQ(e.changes.size(), 1u) << "repeating the current text changes nothing";
    }
    TestElem real(ElemType::BEAM, 0, 1, 0, 0, 1, 0);
    // Here the parameter holds a double, not text. Setting the text "1e-06" matches that number's
    // own text form, so nothing changes.
    real.setParam(0, QVariant(1e-6), false);
    real.setParamText(0, QStringLiteral("1e-06"), true);
    EXPECT_TRUE(real.changes.empty()) << "the text form of a real is its exact 'g' text";
}

TEST_F(GlobalParams, SetParamComparesNumbersWithTheirText) {
    TestElem e(ElemType::BEAM, 0, 1, 0, 0, 1, 0);
    e.setParam(0, QVariant(QStringLiteral("1.5")), true);
    EXPECT_EQ(e.changes.size(), 1u);
    // The number equals the stored text "1.5", so the string stays and no second change is
    // reported; 1.6 below does replace it, with a double.
    e.setParam(0, QVariant(1.5), true);
    EXPECT_EQ(e.changes.size(), 1u);
    EXPECT_EQ(e.param(0).metaType().id(), QMetaType::QString);
    e.setParam(0, QVariant(1.6), true);
    EXPECT_EQ(e.changes.size(), 2u);
    EXPECT_EQ(e.param(0), QVariant(1.6));
}

TEST_F(GlobalParams, ParamsContainAndRefresh) {
    TestElem e(ElemType::BEAM, 0, 1, 0, 0, 3, 0);
    e.setParam(0, QVariant(QStringLiteral("w*2")), false);
    e.setParam(1, QVariant(0.25), false);
    EXPECT_TRUE(e.paramsContain(QStringLiteral("w")));
    // The search is case-sensitive. Numbers are searched by their text form, which is why "0.25"
    // is found in a parameter stored as a double.
    EXPECT_FALSE(e.paramsContain(QStringLiteral("W")));
    EXPECT_TRUE(e.paramsContain(QStringLiteral("0.25")));
    EXPECT_FALSE(e.paramsContain(QStringLiteral("L1")));
    // Reports every parameter in index order, including number 2, which was never set.
    e.refreshParameters();
    EXPECT_EQ(e.changes, (std::vector<int>{0, 1, 2}));
}

// Removal fills the gap with the last terminal instead of shifting the rest: 5, 6, 7 without index
// 0 becomes 7, 6. The position moves along with its node, and code that holds the last terminal's
// index must expect it to change.
TEST(ElemBase, RemoveTerminalMovesTheLastIntoThePlace) {
    TestElem e(ElemType::ANCHOR, 0, 1, 0, 0, 0, 0);
    for (int node : {5, 6, 7})
        e.addTerminal(ElemBase::kMechanical, node, Vec3(node, 0, 0));
    e.removeTerminal(ElemBase::kMechanical, 0);
    EXPECT_EQ(mechNodes(e), (std::vector<int>{7, 6}));
    EXPECT_EQ(e.terminalPos(ElemBase::kMechanical, 0), Vec3(7, 0, 0));
    EXPECT_EQ(e.terminalPos(ElemBase::kMechanical, 1), Vec3(6, 0, 0));
    // Two terminals are left, so index 2 is past the end; this call and the one with an unknown
    // domain do nothing.
    e.removeTerminal(ElemBase::kMechanical, 2);
    e.removeTerminal(3, 0);
    EXPECT_EQ(mechNodes(e), (std::vector<int>{7, 6}));
    // Returns the index the node was found at, or -1 when no terminal has it.
    EXPECT_EQ(e.removeTerminalOfNode(ElemBase::kMechanical, 6), 1);
    EXPECT_EQ(e.removeTerminalOfNode(ElemBase::kMechanical, 6), -1);
    EXPECT_EQ(mechNodes(e), (std::vector<int>{7}));
}

// With two terminals in each domain, flat 0 and 1 are mechanical and flat 2 and 3 electrical, so
// flat 2 is electrical terminal 0. Outside 0 to 3 the node reads as -1 and the domain as 0.
TEST(ElemBase, FlatNumberingPutsMechanicalTerminalsFirst) {
    TestElem e(ElemType::PRESISTOR, 0, 1, 2, 2, 0, 0);
    e.setTerminalNodeFlat(0, 10);
    e.setTerminalNodeFlat(1, 11);
    e.setTerminalNodeFlat(2, 20);
    e.setTerminalNodeFlat(3, 21);
    e.setTerminalPosFlat(2, Vec3(1, 2, 3));
    EXPECT_EQ(e.terminalNode(ElemBase::kElectrical, 0), 20);
    EXPECT_EQ(e.terminalNodeFlat(2), 20);
    EXPECT_EQ(e.terminalNodeFlat(3), 21);
    EXPECT_EQ(e.terminalNodeFlat(4), -1);
    EXPECT_EQ(e.terminalNodeFlat(-1), -1);
    EXPECT_EQ(e.terminalPos(ElemBase::kElectrical, 0), Vec3(1, 2, 3));
    EXPECT_EQ(e.terminalDomain(1), ElemBase::kMechanical);
    EXPECT_EQ(e.terminalDomain(3), ElemBase::kElectrical);
    EXPECT_EQ(e.terminalDomain(4), 0);
    EXPECT_EQ(e.terminalDomain(-1), 0);
    EXPECT_EQ(e.terminalNode(5, 0), -1);
    EXPECT_EQ(e.terminalCount(0), 0);
    EXPECT_EQ(e.terminalCount(ElemBase::kBothDomains), 4);
}

TEST(ElemBase, SetTerminalNodeGrowsOnlyTheNodeList) {
    TestElem e(ElemType::ANCHOR, 0, 1, 1, 0, 0, 0);
    // The element starts with one terminal, so writing index 3 grows the node list to four and
    // fills the gap with -1. The position list keeps its single entry, and reading past it gives a
    // zero vector.
    e.setTerminalNode(ElemBase::kMechanical, 3, 9);
    EXPECT_EQ(mechNodes(e), (std::vector<int>{-1, -1, -1, 9}));
    EXPECT_EQ(e.terminalPos(ElemBase::kMechanical, 3), Vec3());
    e.setTerminalPos(ElemBase::kMechanical, 3, Vec3(5, 5, 5));
    EXPECT_EQ(e.terminalPos(ElemBase::kMechanical, 3), Vec3()) << "no position slot to set";
    e.setTerminalNode(ElemBase::kMechanical, -1, 4);
    e.setTerminalNode(3, 0, 4);
    EXPECT_EQ(e.terminalCount(ElemBase::kMechanical), 4);
    // Adding and removing terminals while the lists differ in length stays within bounds.
    e.addTerminal(ElemBase::kMechanical, 12, Vec3(1, 1, 1));
    // The new node takes index 4, so the shorter position list has to be extended until both parts
    // of the terminal share that index.
    EXPECT_EQ(e.terminalPos(ElemBase::kMechanical, 4), Vec3(1, 1, 1));
    // The last terminal, node 12, moves into slot 0 together with its position.
    e.removeTerminal(ElemBase::kMechanical, 0);
    EXPECT_EQ(e.terminalNode(ElemBase::kMechanical, 0), 12);
    EXPECT_EQ(e.terminalPos(ElemBase::kMechanical, 0), Vec3(1, 1, 1));
    e.clearTerminals();
    EXPECT_EQ(e.terminalCount(ElemBase::kBothDomains), 0);
}

// After the two removals the nodes are 5, 6, 7, then 7, 6, then 7, and the storage behind the end
// may still hold the old 6. Growing to index 2 must therefore write -1 into slot 1, or the removed
// terminal would seem to be connected again.
TEST(ElemBase, SetTerminalNodeNeverRevivesARemovedTerminalsNode) {
    TestElem e(ElemType::ANCHOR, 0, 1, 0, 0, 0, 0);
    for (int node : {5, 6, 7})
        e.addTerminal(ElemBase::kMechanical, node, Vec3());
    e.removeTerminal(ElemBase::kMechanical, 0);
    e.removeTerminal(ElemBase::kMechanical, 1);
    e.setTerminalNode(ElemBase::kMechanical, 2, 9); // fits the kept storage
    EXPECT_EQ(mechNodes(e), (std::vector<int>{7, -1, 9}));
}

// The node lists take the source's length both ways: the mechanical one shrinks from three to two
// and the electrical one grows from one to two.
TEST(ElemBase, CopyTerminalsTakesTheOthersNodes) {
    TestElem target(ElemType::ANCHOR, 0, 1, 0, 0, 0, 0);
    for (int node : {1, 2, 3})
        target.addTerminal(ElemBase::kMechanical, node, Vec3(node, 0, 0));
    target.addTerminal(ElemBase::kElectrical, 4, Vec3());
    TestElem source(ElemType::ANCHOR, 0, 2, 0, 0, 0, 0);
    source.addTerminal(ElemBase::kMechanical, 7, Vec3(9, 9, 9));
    source.addTerminal(ElemBase::kMechanical, 8, Vec3(9, 9, 9));
    source.addTerminal(ElemBase::kElectrical, 30, Vec3());
    source.addTerminal(ElemBase::kElectrical, 31, Vec3());
    target.copyTerminals(source);
    EXPECT_EQ(mechNodes(target), (std::vector<int>{7, 8}));
    EXPECT_EQ(target.terminalPos(ElemBase::kMechanical, 0), Vec3(1, 0, 0)) << "positions stay";
    EXPECT_EQ(target.terminalNode(ElemBase::kElectrical, 1), 31);
}

TEST(ElemBase, PickTerminalHonoursTheGridAndTheIgnoredAxis) {
    // The distances in the cases below hold only for a grid size of 10.
    ASSERT_DOUBLE_EQ(MEnv::instance()->getDouble(MEnv::G_GRId_SIZE), 10.0);
    TestElem e(ElemType::PRESISTOR, 0, 1, 0, 0, 0, 0);
    e.addTerminal(ElemBase::kMechanical, 1, Vec3(100, 100, 100));
    e.addTerminal(ElemBase::kMechanical, 2, Vec3(0, 0, 50));
    e.addTerminal(ElemBase::kElectrical, 3, Vec3(0, 0, 50));
    struct Case {
        Vec3 point;
        int domain, ignoredAxis, flat;
    };
    // Each axis is compared on its own: (6.9, -6.9) is a hit although its straight distance is
    // about 9.8. An offset of 7 still hits and 7.1 misses. Ignored axis 2 leaves out z, while -1
    // compares all three, so the first point then misses by 50 in z. Electrical terminal 0 has
    // flat index 2, after the two mechanical ones.
    const Case cases[] = {
        {Vec3(6.9, -6.9, 0), ElemBase::kMechanical, 2, 1},
        {Vec3(6.9, -6.9, 0), ElemBase::kMechanical, -1, -1},
        {Vec3(7.1, 0, 0), ElemBase::kMechanical, 2, -1},
        {Vec3(0, 0, 57), ElemBase::kMechanical, -1, 1},
        {Vec3(0, 0, 0), ElemBase::kElectrical, 2, 2},
        {Vec3(0, 0, 0), 3, 2, -1},
    };
    for (const Case& c : cases) {
        Vec3 found(-1, -1, -1);
        EXPECT_EQ(e.pickTerminal(c.point, &found, c.domain, c.ignoredAxis), c.flat)
            << c.point.x << "," << c.point.z << " domain " << c.domain;
        if (c.flat >= 0) {
            EXPECT_EQ(found, Vec3(0, 0, 50)) << "the stored position, not the projected one";
        }
    }
    // Becomes mechanical terminal 2. Ignoring z, the point (1, 0, 0) is 1 away from terminal 1 and
    // 2 away from this one, so both are found in index order.
    e.addTerminal(ElemBase::kMechanical, 4, Vec3(3, 0, 0));
    Ary1d<Vec3> positions;
    Ary1d<int> flats;
    // The leftover entry must vanish: the output lists are emptied before hits are added, also
    // when nothing is found.
    flats.append(99);
    EXPECT_EQ(e.pickTerminals(Vec3(1, 0, 0), positions, flats, ElemBase::kMechanical, 2), 2);
    EXPECT_EQ(ints(flats), (std::vector<int>{1, 2}));
    EXPECT_EQ(positions.at(1), Vec3(3, 0, 0));
    EXPECT_EQ(e.pickTerminals(Vec3(50, 50, 50), positions, flats, ElemBase::kMechanical, -1), 0);
    EXPECT_EQ(flats.size(), 0);
}

// Maps mask-layer ids to material ids; only layers 0 and 3 exist. On an unknown id the output is
// left untouched.
class FakeMaskLayers : public MaskLayerLookup {
public:
    bool findLayer(int id, int* materialId) const override {
        auto it = layers.find(id);
        if (it == layers.end()) return false;
        *materialId = it->second;
        return true;
    }
    std::map<int, int> layers{{0, 40}, {3, 43}};
};

TEST(ElemBase, MaskLayersThroughTheLookup) {
    FakeMaskLayers masks;
    // The lookup is a pointer to a local object, so it has to be unset before this test returns.
    setMaskLayerLookup(&masks);
    TestElem e(ElemType::LBEAM, 0, 1, 2, 0, 0, 1);
    e.setLayerId(0, 3);
    EXPECT_EQ(e.layerId(0), 3);
    EXPECT_EQ(e.material(0), 43);
    // Mask layer 5 is unknown: the layer id becomes -1, but the material 43 taken from mask layer
    // 3 stays.
    e.setLayerId(0, 5);
    EXPECT_EQ(e.layerId(0), -1);
    // The element has one layer, so index 1 is out of range and nothing is stored.
    e.setLayerId(1, 0);
    EXPECT_EQ(e.layerId(1), -1);
    e.deleteLayer(0);
    EXPECT_EQ(e.layerCount(), 1) << "the last layer stays";
    // Takes a material and a mask-layer id. Mask layer 0 is known, so its material 40 replaces the
    // 7; the next two calls name no known layer and keep their own materials 8 and 9.
    e.appendLayer(7, 0);
    e.appendLayer(8, 9);
    e.appendLayer(9, -1);
    EXPECT_EQ(e.layerCount(), 4);
    EXPECT_EQ(e.materials, (std::vector<int>{43, 40, 8, 9}))
        << "layer 0 kept mask layer 3's material";
    EXPECT_EQ(e.layerId(1), 0);
    EXPECT_EQ(e.layerId(2), -1);
    // Later layers move down and keep their order, unlike terminals, where the last one fills the
    // gap.
    e.deleteLayer(1);
    EXPECT_EQ(e.layerCount(), 3);
    EXPECT_EQ(e.materials, (std::vector<int>{43, 8, 9}));
    setMaskLayerLookup(nullptr);
    e.setLayerId(0, 3);
    EXPECT_EQ(e.layerId(0), -1) << "without a mask-layer list no layer is known";
}

TEST(ElemBase, AttachedElements) {
    TestElem beam(ElemType::BEAM, 0, 1);
    Ary1d<int> ids;
    beam.attachedIds(ElemType::GAP, ids);
    EXPECT_EQ(ids.size(), 0);
    // The gap and the presistor share id 4, so an id alone does not identify an attached element.
    // All three are locals, so the beam must not delete them when they are detached.
    TestElem gap(ElemType::GAP, 0, 4), pres(ElemType::PRESISTOR, 0, 4), gap2(ElemType::GAP, 0, 6);
    beam.addAttached(&gap);
    beam.addAttached(&pres);
    beam.addAttached(&gap2);
    // A null element adds no entry.
    beam.addAttached(nullptr);
    beam.attachedIds(ElemType::GAP, ids);
    EXPECT_EQ(ints(ids), (std::vector<int>{4, 6}));
    beam.removeAttached(ElemType::PRESISTOR, 4);
    beam.attachedIds(ElemType::PRESISTOR, ids);
    EXPECT_EQ(ints(ids), (std::vector<int>{4})) << "the first entry with id 4 is the gap";
    beam.removeAttachedElement(&gap);
    Ary1d<int> types;
    // Fills two parallel lists: the same index in types and ids describes one attached element, in
    // the order of attachment.
    beam.attachedElements(types, ids);
    EXPECT_EQ(ints(types), (std::vector<int>{ElemType::PRESISTOR, ElemType::GAP}));
    EXPECT_EQ(ints(ids), (std::vector<int>{4, 6}));
    beam.clearAttached();
    beam.attachedElements(types, ids);
    EXPECT_EQ(types.size(), 0);
}

TEST(ElemBase, RemovableTerminalsByType) {
    const RegisteredFakeKinds kinds;
    // The rigid-plate cases depend on this setting: their first four terminals are fixed.
    ASSERT_EQ(MEnv::instance()->getInt(MEnv::PLATE_NNODEId), 4);
    struct Case {
        int type;
        int flat;
        bool removable;
    };
    // Each element has six terminals, flat 0 to 5. Anchors and frames may lose any of them, plates
    // only those from index 4 on, and a beam none. Indices -1 and 6 name no terminal, so they are
    // refused even for an anchor.
    const Case cases[] = {
        {ElemType::ANCHOR, 0, true},      {ElemType::RECT_FRAME, 5, true},
        {ElemType::CIRC_FRAME, 2, true},  {ElemType::RECT_RPLATE, 3, false},
        {ElemType::RECT_RPLATE, 4, true}, {ElemType::CIRC_RPLATE, 5, true},
        {ElemType::BEAM, 0, false},       {ElemType::ANCHOR, 6, false},
        {ElemType::ANCHOR, -1, false},
    };
    for (const Case& c : cases) {
        TestElem e(c.type, 0, 1, 6, 0, 0, 0);
        EXPECT_EQ(e.isRemovableTerminal(c.flat), c.removable) << c.type << " flat " << c.flat;
    }
}

TEST(ElemBase, DispatchCopiesAssignsAndComparesByClass) {
    const RegisteredFakeKinds kinds;
    TestElem source(ElemType::GAP, 2, 9);
    source.extra = 42;
    source.setParam(0, QVariant(QStringLiteral("w")), false);
    // The default constructor arguments already give one electrical terminal, so this one gets
    // index 1, which is checked on the target below.
    source.addTerminal(ElemBase::kElectrical, 5, Vec3(1, 0, 0));
    source.setSelected(1);

    // Creates a new object that the caller must delete. It keeps the class's own data, here extra,
    // as well as the id and the document id.
    ElemBase* copy = cloneElement(&source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<TestElem*>(copy)->extra, 42);
    EXPECT_EQ(copy->id(), 9);
    EXPECT_EQ(copy->documentId(), 2);
    EXPECT_TRUE(equalElements(copy, &source, 1));
    delete copy;

    // Has its own id and document id to show that assignment keeps both while taking over the
    // name, terminals and class data.
    TestElem target(ElemType::GAP, 7, 3);
    assignElement(&target, &source);
    EXPECT_EQ(target.extra, 42);
    EXPECT_EQ(target.id(), 3);
    EXPECT_EQ(target.documentId(), 7);
    EXPECT_EQ(target.name(), source.name());
    EXPECT_EQ(target.terminalNode(ElemBase::kElectrical, 1), 5);
    EXPECT_FALSE(equalElements(&target, &source, 0)) << "ids differ";

    // Document and id match the source, so the type is the only reason to refuse.
    TestElem other(ElemType::BEAM, 2, 9);
    assignElement(&other, &source);
    EXPECT_EQ(other.extra, 0) << "types differ: nothing assigned";
    EXPECT_FALSE(equalElements(&other, &source, 0));

    TestElem twin(source);
    twin.setSelected(0);
    // The last argument decides whether the selection state counts: with 0 the twins are equal,
    // with 1 they differ.
    EXPECT_TRUE(equalElements(&twin, &source, 0));
    EXPECT_FALSE(equalElements(&twin, &source, 1));
    // Parameters are compared as stored, not evaluated: "w*1" would give the same number as "w"
    // but is a different text.
    twin.setParam(0, QVariant(QStringLiteral("w*1")), false);
    EXPECT_FALSE(equalElements(&twin, &source, 0));

    // The dispatch does not handle groups: cloning gives null, and a group does not even equal
    // itself.
    ElemGroup group(0, 1);
    EXPECT_EQ(cloneElement(&group), nullptr);
    EXPECT_FALSE(equalElements(&group, &group, 0));
    EXPECT_EQ(cloneElement(nullptr), nullptr);
}

} // namespace
