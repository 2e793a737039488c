/*
 * Feeds short decks, written as lists of card strings, to the device card pass and checks what
 * each card leaves behind. A test loads its deck once, then looks up cards by their zero-based
 * position for error and warning text, and instances by name for their model, terminal node
 * numbers and recorded parameter sets. Problems with a card are kept on that card, so a load can
 * return 0 while several of its cards carry errors. The circuit and name tables belong to the
 * fixture and are shared by the checks of a test; the table-driven test rebuilds them for each
 * row. The closing fixture repeats the exercise with some device kinds left out.
 */
#include "simulator/input/device_cards.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "simulator/core/passes.h"
#include "simulator/input/card_fixture.h"
#include "simulator/input/card_values.h"
#include "simulator/support/kind_names.h"
#include "simulator/util/utilities.h"

namespace {

using Numbers = std::vector<double>;
using Texts = std::vector<std::string>;

// One row of the classic-card table. Only the listed terminals, numbers and texts are compared, so
// a parameter that a row leaves out may be set without failing it. The warning is compared in
// full, which means that the default "" demands a card with no warning.
struct ClassicCase {
    std::vector<std::string> cards; // model cards first, the element card last
    const char* instance;
    const char* device;
    const char* model;
    std::vector<const char*> terminals; // node names bound to terminals 1, 2, ...
    std::map<std::string, Numbers> numbers;
    std::map<std::string, Texts> texts;
    const char* warning = "";
};

class DeviceCardTest : public CardPassTest {
protected:
    // Looks at errors only: a card that drew a warning still passes, so tests that care about
    // warnings check warning_text as well. The card's text is printed on failure because callers
    // often loop over indices.
    void expect_clean(int index) { EXPECT_EQ(card(index)->error_text(), "") << card(index)->text; }

    // The six unknown numbers of mechanical node `name` (displacement or velocity).
    Numbers mech_numbers(const std::string& name, bool velocity) {
        // Node "p" gives "p$$x" to "p$$pz" for displacement and "pdiv$$x" to "pdiv$$pz" for
        // velocity. The axis order matters, since the result is compared element by element with
        // the recorded vectors.
        Numbers numbers;
        for (const char* axis : {"x", "y", "z", "px", "py", "pz"})
            numbers.push_back(node_number((name + (velocity ? "div$$" : "$$") + axis).c_str()));
        return numbers;
    }
};

// Each row gives the cards, then the expected instance, device kind, model name, terminals,
// numeric parameters, text parameters and warning. Without a model on the card the expected model
// is the default one, named by the card's letter, as "R" for r1. A value in braces, such as
// {rval}, must arrive as text instead of a number.
TEST_F(DeviceCardTest, every_classic_card_creates_its_instance_with_its_parameters) {
    const ClassicCase cases[] = {
        {{"r1 a b 1k"}, "r1", "Resistor", "R", {"a", "b"}, {{"resistance", {1e3}}}, {}},
        {{".model rmod r", "r1 a b rmod 2k"},
         "r1",
         "Resistor",
         "rmod",
         {"a", "b"},
         {{"resistance", {2e3}}},
         {}},
        {{"r1 a 0 {rval} w=2"},
         "r1",
         "Resistor",
         "R",
         {"a", "0"},
         {{"w", {2}}},
         {{"resistance", {"rval"}}}},
        {{"c1 a b 10p"}, "c1", "Capacitor", "C", {"a", "b"}, {{"capacitance", {1e-11}}}, {}},
        {{".model cm c", "c1 a b cm ic=2 3p"},
         "c1",
         "Capacitor",
         "cm",
         {"a", "b"},
         {{"ic", {2}}, {"capacitance", {3e-12}}},
         {}},
        {{".model dm d is=1e-14", "d1 a b dm 2"},
         "d1",
         "Diode",
         "dm",
         {"a", "b"},
         {{"area", {2}}},
         {}},
        {{"e1 a b c d 10"}, "e1", "VCVS", "E", {"a", "b", "c", "d"}, {{"gain", {10}}}, {}},
        {{"f1 a b vx 3"}, "f1", "CCCS", "F", {"a", "b"}, {{"gain", {3}}}, {{"control", {"vx"}}}},
        {{"g1 a b c d 0.5m"}, "g1", "VCCS", "G", {"a", "b", "c", "d"}, {{"gain", {5e-4}}}, {}},
        {{"h1 a b vx 2"}, "h1", "CCVS", "H", {"a", "b"}, {{"gain", {2}}}, {{"control", {"vx"}}}},
        {{"i1 a b 1m"}, "i1", "Isource", "I", {"a", "b"}, {{"dc", {1e-3}}}, {}},
        {{".model jm njf", "j1 d g s jm 1.5"},
         "j1",
         "JFET",
         "jm",
         {"d", "g", "s"},
         {{"area", {1.5}}},
         {}},
        {{"k1 l1 l2 0.9"},
         "k1",
         "mutual",
         "K",
         {},
         {{"coefficient", {0.9}}},
         {{"inductor1", {"l1"}}, {"inductor2", {"l2"}}}},
        {{"l1 a b 1u"}, "l1", "Inductor", "L", {"a", "b"}, {{"inductance", {1e-6}}}, {}},
        {{".model nm nmos level=2", "m1 d g s b nm w=2u l=1u 7"},
         "m1",
         "Mos2",
         "nm",
         {"d", "g", "s", "b"},
         {{"w", {2e-6}}, {"l", {1e-6}}},
         {},
         "MOSFET has no unlabeled number - ignored"},
        {{"m1 d g s b"},
         "m1",
         "Mos1",
         "M",
         {"d", "g", "s", "b"},
         {},
         {},
         " unable to find definition of model  - default assumed \n"},
        {{".model lm ltra", "o1 a 0 b 0 lm"}, "o1", "LTRA", "lm", {"a", "0", "b", "0"}, {}, {}},
        {{".model qm npn bf=80", "q1 c b e qm 2"},
         "q1",
         "BJT",
         "qm",
         {"c", "b", "e", "0"},
         {{"area", {2}}},
         {}},
        {{".model qm pnp", "q1 c b e s qm"}, "q1", "BJT", "qm", {"c", "b", "e", "s"}, {}, {}},
        {{"q1 c b e s qm"},
         "q1",
         "BJT",
         "Q",
         {"c", "b", "e", "s"},
         {},
         {},
         " unable to find definition of model qm - default assumed \n"},
        {{".model sm sw", "s1 a b c d sm on"},
         "s1",
         "Switch",
         "sm",
         {"a", "b", "c", "d"},
         {{"on", {1}}},
         {}},
        {{"t1 a 0 b 0 z0=50 td=1n"},
         "t1",
         "Tranline",
         "T",
         {"a", "0", "b", "0"},
         {{"z0", {50}}, {"td", {1e-9}}},
         {}},
        {{".model um urc", "u1 a b c um l=1u"},
         "u1",
         "URC",
         "um",
         {"a", "b", "c"},
         {{"l", {1e-6}}},
         {}},
        {{"v1 a 0 5"}, "v1", "Vsource", "V", {"a", "0"}, {{"dc", {5}}}, {}},
        {{"v1 a 0 dc 5 sin(0 1 1k)"}, "v1", "Vsource", "V", {"a", "0"}, {{"sin", {0, 1, 1e3}}}, {}},
        {{".model wm csw", "w1 a b vx wm"},
         "w1",
         "CSwitch",
         "wm",
         {"a", "b"},
         {},
         {{"control", {"vx"}}}},
        {{".model zm nmf", "z1 d g s zm 3"},
         "z1",
         "MES",
         "zm",
         {"d", "g", "s"},
         {{"area", {3}}},
         {}},
        {{"b1 a b m=2"}, "b1", "ASRC", "B", {"a", "b"}, {{"m", {2}}}, {}},
        {{"b1 a b 4"},
         "b1",
         "ASRC",
         "B",
         {"a", "b"},
         {},
         {},
         "Asource has no unlabeled number - ignored"},
    };
    for (const ClassicCase& c : cases) {
        SCOPED_TRACE(c.cards.back());
        // Rows reuse names such as r1, and a second r1 in the same circuit would be reported as
        // already existing. Both the circuit and its name tables are therefore replaced before
        // each load, and the new circuit is pointed at the new tables because the old ones are
        // freed.
        circuit_destroy(circuit);
        name_tables_free(tables);
        circuit_create(&circuit);
        tables = name_tables_create(16);
        circuit->name_tables = tables;
        ASSERT_EQ(load(c.cards), 0);
        // The element card closes each row, so with one model card before it the size is 2 and the
        // element has index 1.
        const int last = static_cast<int>(c.cards.size()) - 1;
        expect_clean(last);
        EXPECT_EQ(card(last)->warning_text(), c.warning);

        FakeInstance* made = instance(c.instance);
        // Asserted, not merely expected, because the checks below dereference the instance.
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(device_of(made), c.device);
        EXPECT_STREQ(model_name(made), c.model);
        for (size_t t = 0; t < c.terminals.size(); t++)
            EXPECT_EQ(made->terminal[t], node_number(c.terminals[t])) << "terminal " << t + 1;
        for (const auto& [keyword, numbers] : c.numbers) {
            RecordedSet set = made->last(keyword);
            // The sizes must agree before the loop indexes both vectors.
            ASSERT_EQ(set.numbers.size(), numbers.size()) << keyword;
            // The tolerance is relative: 1e3 may differ by 1e-9. For an expected 0, as in the
            // first number of sin(0 1 1k), it becomes 0 and the match must be exact.
            for (size_t i = 0; i < numbers.size(); i++)
                EXPECT_NEAR(set.numbers[i], numbers[i], std::fabs(numbers[i]) * 1e-12) << keyword;
        }
        for (const auto& [keyword, texts] : c.texts)
            EXPECT_EQ(made->last(keyword).texts, texts);
    }
}

// The name vx stands in two roles here, as the controlling source of f1 and as a node of r1, while
// node a is shared by two cards.
TEST_F(DeviceCardTest, names_and_nodes_are_interned_once) {
    ASSERT_EQ(load({"f1 a b vx 3", "v1 a 0 1", "r1 a vx 1"}), 0);
    // A fresh copy has its own address. The comparison below can hold only if name_intern replaces
    // the pointer with the table's string, the same one that f1 stores as its control; addresses
    // are compared, not characters.
    char* vx = str_copy("vx");
    EXPECT_EQ(name_intern(&vx, tables), 2);
    EXPECT_EQ(static_cast<const void*>(vx), instance("f1")->last("control").pointer);
    EXPECT_EQ(instance("v1")->terminal[0], instance("r1")->terminal[0]);
    EXPECT_EQ(instance("v1")->terminal[1], 0); // "0" is ground
}

// Two resistors without a model card must share one model object, and that object must be the one
// filed under the resistor's type index in default_models.
TEST_F(DeviceCardTest, one_default_model_per_kind) {
    ASSERT_EQ(load({"r1 a b 1", "r2 b c 2"}), 0);
    EXPECT_EQ(instance("r1")->model, instance("r2")->model);
    EXPECT_EQ(tables->default_models[static_cast<size_t>(device_type_by_name("Resistor"))],
              instance("r1")->model);
}

// Kinds whose letters are alike ("C" and "_C", "M" and "_M") still make a default model each,
// named after their own card.
TEST_F(DeviceCardTest, each_card_kind_makes_its_own_default_model) {
    ASSERT_EQ(load({"c1 a b 1p", "_c1 p q e1 e2", "m1 d g s b", "_m1 p 2", "c2 b 0 2p"}), 0);
    const char* expected[][2] = {{"c1", "C"}, {"_c1", "_C"}, {"m1", "M"}, {"_m1", "_M"}};
    std::set<const ModelHeader*> models;
    for (const auto& [element, model] : expected) {
        ASSERT_NE(instance(element), nullptr) << element;
        EXPECT_STREQ(model_name(instance(element)), model) << element;
        models.insert(instance(element)->model);
    }
    // The set holds addresses, so two kinds sharing a model would leave fewer than four entries.
    // The names alone would not prove that the models are distinct.
    EXPECT_EQ(models.size(), 4u);
    // c2 comes after the other kinds have made their defaults and must still find the one made for
    // c1.
    EXPECT_EQ(instance("c2")->model, instance("c1")->model);
}

// Cards are addressed by the positions noted beside them, so inserting one shifts the indices in
// the checks below.
TEST_F(DeviceCardTest, card_errors_carry_the_parts_texts) {
    // Joins an underscore and the lower-case form of a letter that has no MEMS kind, so that card
    // 8 has the shape of a MEMS card but no parser.
    const std::string unknown(
        {'_', static_cast<char>(std::tolower(unregistered_mems_letter()))});
    ASSERT_EQ(load({
                  "r1 a b 1k tc=0.01 w=3", // 0
                  "c1 a b 10p cmod",       // 1
                  "r2 a b 1k",             // 2
                  "r2 c d 2k",             // 3
                  ".model bm comb",        // 4
                  "_b1 p q bm",            // 5
                  "x1 a b sub",            // 6
                  "_",                     // 7
                  unknown + "1 a",         // 8
                  "_a1 n",                 // 9
                  " r9 a b 1",             // 10
                  "* a comment",           // 11
                  "r3 a b w=}x",           // 12
                  "d1 a b",                // 13
              }),
              0);
    EXPECT_EQ(card(0)->error_text(), " unknown parameter (tc)");
    // The unknown tc stops the parse of this card, so w=3 behind it is never set. The instance
    // exists all the same, since it was made before the parameters were read.
    EXPECT_TRUE(instance("r1")->last("w").numbers.empty()); // nothing after it is read
    EXPECT_EQ(card(1)->error_text(), " unknown parameter (cmod)");
    expect_clean(2);
    // The second r2 makes no new instance. Its value goes to the first one, whose last recorded
    // resistance is therefore 2e3 and not 1e3.
    EXPECT_EQ(card(3)->error_text(), "Device already exists, existing one being used\n");
    EXPECT_EQ(instance("r2")->last("resistance").numbers, Numbers{2e3}); // finished on it
    // The model bm exists but is a comb, which a beam card cannot use; the card is refused and no
    // instance is made.
    EXPECT_EQ(card(5)->error_text(), "incorrect model type");
    EXPECT_EQ(instance("_b1"), nullptr);
    EXPECT_EQ(card(6)->error_text(), " unknown device type - error \n");
    EXPECT_EQ(card(7)->error_text(), " unknown MEMS device type - error \n");
    EXPECT_EQ(card(8)->error_text(), " unknown MEMS device type - error \n");
    // These cards draw no message at all. The r9 card starts with a blank and is passed over,
    // which the missing instance confirms.
    for (int quiet : {9, 10, 11}) {
        expect_clean(quiet);
        EXPECT_EQ(card(quiet)->warning_text(), "");
    }
    EXPECT_EQ(instance("r9"), nullptr);
    EXPECT_EQ(card(12)->error_text(),
              "r3: w = }x: parameter value out of range or the wrong type\n");
    // The message puts the model name between two spaces. With no name on the card nothing stands
    // between them, hence the double space; the device is still made, on the default model D.
    EXPECT_EQ(card(13)->warning_text(),
              " unable to find definition of model  - default assumed \n");
    EXPECT_STREQ(model_name(instance("d1")), "D");
    EXPECT_EQ(card(3)->line_number, 5);
}

TEST_F(DeviceCardTest, messages_on_one_card_are_joined_by_newlines) {
    ASSERT_EQ(load({"r1 a b 1", "r1 a b 2 tc=1"}), 0);
    // The first message already ends in a newline and the join adds another, which is why two
    // appear in a row.
    EXPECT_EQ(card(1)->error_text(),
              "Device already exists, existing one being used\n\n unknown parameter (tc)");
}

TEST_F(DeviceCardTest, letters_without_a_parser_are_unknown_device_types) {
    ASSERT_EQ(load({"a1 x y", "n1 x y", "p1 x y", "y1 x y", "1r x y"}), 0);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(card(i)->error_text(), " unknown device type - error \n") << card(i)->text;
}

TEST_F(DeviceCardTest, the_pass_ends_at_the_end_card) {
    // A pass that meets .end returns 1, where decks without it return 0. The x1 card behind it has
    // an unknown letter and would carry an error if it were read, so its clean state shows that it
    // was not.
    EXPECT_EQ(load({"r1 a b 1", ".end", "r2 a b 1", "x1 a"}), 1);
    EXPECT_NE(instance("r1"), nullptr);
    EXPECT_EQ(instance("r2"), nullptr);
    expect_clean(3);
}

TEST_F(DeviceCardTest, bjt_fourth_token_is_the_model_only_when_the_deck_defines_it) {
    // The token qm could be a substrate node or a model. Its .model card comes later in the deck,
    // yet it must count as the model, so model names have to be known before the element is
    // parsed. The substrate then falls to ground, number 0. Without such a model card, the table
    // above expects a fourth node and the default model Q.
    ASSERT_EQ(load({"q1 c b e qm", ".model qm npn"}), 0); // model card after the element
    FakeInstance* q1 = instance("q1");
    ASSERT_NE(q1, nullptr);
    EXPECT_STREQ(model_name(q1), "qm");
    EXPECT_EQ(q1->terminal[3], 0);
    expect_clean(0);
}

TEST_F(DeviceCardTest, beam_binds_mechanical_nodes_and_keeps_formula_vector_elements) {
    ASSERT_EQ(load({".model mb beam", "_b1 p q mb w=2u 5 eulerangle=(0,{ang},0)",
                    "_b2 anchor q mb eulerangle=(0,90,0)", "_b3 p q", "_b4 p q w=3u"}),
              0);
    // The stray 5 on this card costs only a warning, checked below, and leaves no error.
    expect_clean(1);
    FakeInstance* b1 = instance("_b1");
    ASSERT_NE(b1, nullptr);
    EXPECT_STREQ(model_name(b1), "mb");
    EXPECT_EQ(card(1)->warning_text(), "Beam has no unlabeled number - ignored");
    EXPECT_EQ(b1->last("w").numbers, Numbers{2e-6});

    // A vector with a formula in it is set twice. For (0,{ang},0) the first set carries the
    // numbers 0, 0, 0, with 0 holding the place of the formula; the second carries the texts "",
    // "ang", "", where an empty text marks an element that is already a number.
    const std::vector<RecordedSet>& euler = b1->sets["eulerangle"];
    ASSERT_EQ(euler.size(), 2u);
    EXPECT_EQ(euler[0].kind, kind_real_vector);
    EXPECT_EQ(euler[0].numbers, (Numbers{0, 0, 0}));
    EXPECT_EQ(euler[1].kind, kind_string_vector);
    EXPECT_EQ(euler[1].texts, (Texts{"", "ang", ""}));

    // Mechanical terminals are bound through the "node" parameter, with the one-based terminal
    // number as selector, and their velocities through "node_v".
    const std::vector<RecordedSet>& nodes = b1->sets["node"];
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].selector, 1);
    EXPECT_EQ(nodes[0].numbers, mech_numbers("p", false));
    EXPECT_EQ(nodes[1].selector, 2);
    EXPECT_EQ(nodes[1].numbers, mech_numbers("q", false));
    EXPECT_EQ(b1->sets["node_v"][0].numbers, mech_numbers("p", true));

    FakeInstance* b2 = instance("_b2");
    // With no formula in the vector there is no second, textual set.
    EXPECT_EQ(b2->sets["eulerangle"].size(), 1u);
    EXPECT_EQ(b2->last("eulerangle").numbers, (Numbers{0, 90, 0}));
    // An anchored end is still bound, with six zeros for displacement and six for velocity, and no
    // node is created under the name anchor.
    EXPECT_EQ(b2->sets["node"][0].numbers, Numbers(6, 0.0));
    EXPECT_EQ(b2->sets["node_v"][0].numbers, Numbers(6, 0.0));
    EXPECT_EQ(node("anchor$$x"), nullptr);

    // A beam without any model name falls back to _B silently, unlike the diode above, which
    // warns.
    EXPECT_STREQ(model_name(instance("_b3")), "_B");
    EXPECT_EQ(card(3)->warning_text(), "");
    // A keyword where the model may stand is a parameter, not a model name.
    EXPECT_EQ(instance("_b4")->last("w").numbers, Numbers{3e-6});
    EXPECT_EQ(card(4)->warning_text(), "");
}

TEST_F(DeviceCardTest, a_mems_card_short_of_nodes_is_refused) {
    // The load result is left unchecked here; the assertion that the card exists guards the
    // accesses below.
    load({"_b5 p"});
    ASSERT_NE(card(0), nullptr);
    EXPECT_EQ(card(0)->error_text(), "missing node for terminal node2");
    // "$$x" is the name an empty node name would produce, so finding it would mean that the
    // missing node had been bound as a nameless one.
    EXPECT_EQ(node("$$x"), nullptr);
}

TEST_F(DeviceCardTest, a_classic_card_short_of_nodes_is_refused) {
    // The cards lack their second, fourth, third and first node in turn, so the error must name
    // the first terminal left without a node, whatever its position.
    load({"r1 in", "e1 a 0 b", "q1 c b", "v2"});
    // The terminal names of the fake devices.
    const char* errors[] = {"missing node for terminal neg", "missing node for terminal cneg",
                            "missing node for terminal e", "missing node for terminal pos"};
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(card(i), nullptr);
        EXPECT_EQ(card(i)->error_text(), errors[i]);
    }
    EXPECT_EQ(instance("r1"), nullptr);
    EXPECT_EQ(node(""), nullptr);
}

TEST_F(DeviceCardTest, electrical_and_mechanical_terminals_of_mems_cards) {
    ASSERT_EQ(load({"_c1 p q e1 e2", "_w1 p q e1 0", "_d1 beam1 e1 e2", "_p1 beam1 e3 e4 7",
                    "_e1 n1 n2 n3 anchor", "_l1 p q", "_f1 p 1m", "_m1 p 2", "_h1 q"}),
              0);
    for (int i = 0; i < 9; i++)
        expect_clean(i);
    // Electrical terminals are numbered apart from the mechanical ones: e1 is the third node on
    // the card but lands in terminal 0, while p and q go to the "node" sets.
    FakeInstance* comb = instance("_c1");
    EXPECT_EQ(comb->terminal[0], node_number("e1"));
    EXPECT_EQ(comb->terminal[1], node_number("e2"));
    EXPECT_EQ(comb->sets["node"][1].numbers, mech_numbers("q", false));
    EXPECT_EQ(instance("_w1")->terminal[1], 0);

    // The first token of this card names a beam element. It is stored as text and takes no
    // terminal, so e1 and e2 fill terminals 0 and 1.
    FakeInstance* pe = instance("_d1");
    EXPECT_EQ(pe->last("melemName").texts, Texts{"beam1"});
    EXPECT_EQ(pe->terminal[1], node_number("e2"));
    // A bare value where the model goes is taken as a model name.
    EXPECT_EQ(card(3)->warning_text(),
              " unable to find definition of model 7 - default assumed \n");
    EXPECT_EQ(instance("_p1")->terminal[0], node_number("e3"));

    EXPECT_EQ(instance("_e1")->sets["node"][3].numbers, Numbers(6, 0.0));
    EXPECT_EQ(instance("_e1")->sets["node"][3].selector, 4);
    EXPECT_EQ(instance("_l1")->sets["node"].size(), 2u);

    FakeInstance* force = instance("_f1");
    EXPECT_EQ(force->last("dc").numbers, Numbers{1e-3});
    EXPECT_EQ(force->sets["node"][0].numbers, mech_numbers("p", false));
    EXPECT_TRUE(force->sets["node_v"].empty()); // displacement unknowns only
    EXPECT_TRUE(instance("_m1")->sets["node_v"].empty());
    EXPECT_TRUE(instance("_h1")->sets["node_v"].empty());
    EXPECT_EQ(card(8)->warning_text(), "");
}

TEST_F(DeviceCardTest, mechanical_sources_without_nodes_take_their_value) {
    // These cards have no node tokens, so the first token after the name is the value itself,
    // either a number or a formula in braces.
    ASSERT_EQ(load({"_i1 9.8", "_o1 {w0}", "_v1 1k ename=(b1, b2) surface=(1, 2)"}), 0);
    EXPECT_EQ(instance("_i1")->last("dc").numbers, Numbers{9.8});
    EXPECT_EQ(instance("_o1")->last("dc").texts, Texts{"w0"});
    FakeInstance* pressure = instance("_v1");
    EXPECT_EQ(pressure->last("dc").numbers, Numbers{1e3});
    EXPECT_EQ(pressure->last("ename").texts, (Texts{"b1", "b2"}));
    // The surface entries stay texts even though they look like numbers.
    EXPECT_EQ(pressure->last("surface").texts, (Texts{"1", "2"}));
    for (int i = 0; i < 3; i++)
        expect_clean(i);
}

TEST_F(DeviceCardTest, gap_level_comes_from_its_model) {
    ASSERT_EQ(load({"_g1 b1 b2 e1 e2", ".model g3 gap level=3", "_g2 b1 b2 e1 e2 g3",
                    ".model bm beam", "_g3 b1 b2 e1 e2 bm"}),
              0);
    FakeInstance* g1 = instance("_g1");
    ASSERT_NE(g1, nullptr);
    EXPECT_STREQ(device_of(g1), "Gap1");
    // The level picks the device kind, Gap1 or Gap3. With no model on the card, level 1 is used
    // and a warning says so.
    EXPECT_EQ(card(0)->warning_text(), "no model name - default (LEVEL 1) assumed");
    EXPECT_EQ(g1->last("electrode1").texts, Texts{"b1"});
    EXPECT_EQ(g1->last("electrode2").texts, Texts{"b2"});
    EXPECT_EQ(g1->terminal[0], node_number("e1"));
    EXPECT_STREQ(device_of(instance("_g2")), "Gap3");
    EXPECT_EQ(card(4)->error_text(), "incorrect model type");
    EXPECT_EQ(instance("_g3"), nullptr);
}

TEST_F(DeviceCardTest, rigid_plate_counts_its_nodes_and_names_its_own_unknowns) {
    ASSERT_EQ(load({".model rp rplate", "_r1 a b c rp w=1", "_r2 a anchor rp w=1", "_r3 rp"}), 0);
    expect_clean(1);
    FakeInstance* free_plate = instance("_r1");
    ASSERT_NE(free_plate, nullptr);
    // The number of nodes is not fixed for this kind: the tokens before the model name are
    // counted, three for _r1 and two for _r2.
    EXPECT_EQ(free_plate->last("nnode").numbers, Numbers{3});
    const std::vector<RecordedSet>& nodes = free_plate->sets["node"];
    // Three nodes give four sets, because the plate also binds unknowns of its own, named after
    // the instance. Selectors count from 0 here, so c has 2, unlike the beam, whose first node has
    // selector 1; the plate's own set uses -1.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[2].selector, 2);
    EXPECT_EQ(nodes[2].numbers, mech_numbers("c", false));
    EXPECT_EQ(nodes[3].selector, -1);
    EXPECT_EQ(nodes[3].numbers, mech_numbers("_r1", false));
    EXPECT_EQ(free_plate->last("danode").numbers,
              (Numbers{double(node_number("_r1$$da")), double(node_number("_r1$$db")),
                       double(node_number("_r1$$dg"))}));
    EXPECT_EQ(node("_r1$$db")->type, node_angular_velocity);

    FakeInstance* anchored = instance("_r2");
    EXPECT_EQ(anchored->last("nnode").numbers, Numbers{2});
    // One anchored node is enough to fix the whole plate: its own displacement and angular
    // unknowns are all bound to 0. The anchor still counts towards nnode.
    EXPECT_EQ(anchored->sets["node"].back().numbers, Numbers(6, 0.0));
    EXPECT_EQ(anchored->last("danode").numbers, (Numbers{0, 0, 0}));

    EXPECT_EQ(card(3)->error_text(), "No mechanical node");
    EXPECT_EQ(instance("_r3"), nullptr);
}

TEST_F(DeviceCardTest, spring_acts_along_its_direction_only) {
    ASSERT_EQ(load({"_s1 p q", "_s2 p anchor phi=90 theta=90", "_s3 p q phi= theta=90",
                    "_s4 p q theta=x"}),
              0);
    FakeInstance* along_x = instance("_s1");
    ASSERT_NE(along_x, nullptr);
    const std::vector<RecordedSet>& nodes = along_x->sets["node"];
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].selector, 1);
    // Springs bind three components per node instead of six. Without angles the direction is x, so
    // only the first component has an unknown.
    EXPECT_EQ(nodes[0].numbers, (Numbers{double(node_number("p$$x")), 0, 0}));
    EXPECT_EQ(nodes[1].selector, 2);
    EXPECT_EQ(nodes[1].numbers, (Numbers{double(node_number("q$$x")), 0, 0}));
    EXPECT_EQ(along_x->sets["node_v"][0].numbers, (Numbers{double(node_number("pdiv$$x")), 0, 0}));
    // Components off the spring's direction must not create nodes.
    EXPECT_EQ(node("q$$y"), nullptr);

    FakeInstance* along_y = instance("_s2");
    // The angles turn the direction to y, which moves the unknown to the second component. The
    // anchored end stays all zeros.
    EXPECT_EQ(along_y->sets["node"][0].numbers, (Numbers{0, double(node_number("p$$y")), 0}));
    EXPECT_EQ(along_y->sets["node"][1].numbers, (Numbers{0, 0, 0}));
    EXPECT_EQ(along_y->last("phi").numbers, Numbers{90});

    // Index 2 has an empty phi and index 3 a theta that is not a number. The direction decides
    // which nodes are bound, so neither card can be completed and no instance is made.
    for (int bad : {2, 3}) {
        EXPECT_EQ(card(bad)->error_text(), "cannot parse Spring line") << card(bad)->text;
    }
    EXPECT_EQ(instance("_s3"), nullptr);
    EXPECT_EQ(instance("_s4"), nullptr);
}

// The deck reader knows a card by its table alone: the spring's table under another letter is
// read as the spring's card, its terminals numbered as every MEMS card numbers them.
TEST_F(DeviceCardTest, a_kind_binds_its_terminals_by_its_table_whatever_its_letter) {
    DeviceTable* spring = device_array[device_type_index("Spring")];
    static char letter[] = "_?"; // the table keeps the pointer
    letter[1] = unregistered_mems_letter();
    // The table letter is lowered for the card: were it Z, the instance would be called _z1.
    const std::string name({'_', static_cast<char>(std::tolower(letter[1])), '1'});
    // Must be changed before the load, since the pass finds the kind through this letter. It also
    // takes the old letter away, which is why the _s1 card below ends up unknown.
    spring->card.letter = letter;
    ASSERT_EQ(load({name + " p q phi=90", "_s1 p q"}), 0);
    const std::vector<RecordedSet>& nodes = instance(name.c_str())->sets["node"];
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].selector, 1);
    EXPECT_EQ(nodes[0].numbers, (Numbers{0, double(node_number("p$$y")), 0}));
    EXPECT_EQ(nodes[1].selector, 2);
    EXPECT_EQ(instance(name.c_str())->sets["node_v"][1].numbers,
              (Numbers{0, double(node_number("qdiv$$y")), 0}));
    EXPECT_EQ(node("p$$x"), nullptr);
    EXPECT_EQ(card(1)->error_text(), " unknown MEMS device type - error \n");
}

// A value the device refuses for a terminal's unknowns names the terminal, its node and the
// parameter, not only the code's text.
TEST_F(DeviceCardTest, a_refused_terminal_binding_names_the_terminal_and_parameter) {
    // Replaces the spring's parameter setter with one that refuses only calls with selector 2, so
    // terminal 1 binds and terminal 2 fails. The selector is tested first because it may be null.
    device_array[device_type_index("Spring")]->set_instance_param =
        [](int, ParamValue*, InstanceHeader*, ParamValue* selector) {
            return selector && selector->integer == 2 ? int(err_param_value) : int(err_none);
        };
    ASSERT_EQ(load({"_s1 p q"}), 0);
    // Searches for a part of the message, so the wording around it, including the text for the
    // error code, is left open.
    EXPECT_NE(card(0)->error_text().str().find("terminal node2 (q): parameter \"node\": "),
              std::string::npos)
        << card(0)->error_text().str();
}

class UnbuiltDeviceCardTest : public CardPassTest {
protected:
    // Lists the kinds to leave out of the fixture's devices.
    UnbuiltDeviceCardTest() : CardPassTest({"Diode", "Beam", "Mos1"}) {}
};

TEST_F(UnbuiltDeviceCardTest, cards_of_kinds_not_built_are_refused) {
    // The m1 card has no model and falls to Mos1, which is left out, while m2 reaches Mos2 through
    // level=2 and is built. Availability thus depends on the kind chosen through the model, not on
    // the letter.
    ASSERT_EQ(load({"d1 a b", "_b1 p q", "m1 d g s b", ".model nm nmos level=2", "m2 d g s b nm",
                    "r1 a b 1"}),
              0);
    EXPECT_EQ(card(0)->error_text(), "Device type Diode not available in this binary\n");
    EXPECT_EQ(card(1)->error_text(), "Device type Beam not available in this binary\n");
    EXPECT_EQ(card(2)->error_text(), "Device type Mos1 not available in this binary\n");
    // The default model is chosen before availability is tested, so this card carries both the
    // warning and the error.
    EXPECT_EQ(card(2)->warning_text(), " unable to find definition of model  - default assumed \n");
    EXPECT_EQ(card(4)->error_text(), "");
    EXPECT_STREQ(device_of(instance("m2")), "Mos2");
    EXPECT_EQ(instance("d1"), nullptr);
    EXPECT_EQ(instance("_b1"), nullptr);
    EXPECT_EQ(instance("m1"), nullptr);
    // A refused card does not stop the pass: r1, the last card, is still made.
    EXPECT_NE(instance("r1"), nullptr);
}

} // namespace
