/*
 * Checks how .model cards are turned into model entries and how elements then use them. One route
 * runs the model pass on a single card and looks the entry up by name, which shows the chosen
 * device kind and the card's messages. The other loads a whole deck and follows an element
 * instance to its fake model, which shows the parameters that were set. The simulator's own model
 * is made when the first element needs it, so many messages of a model card appear on an element
 * card instead.
 */
#include "simulator/input/model_cards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/input/card_fixture.h"

namespace {

class ModelCardTest : public CardPassTest {
protected:
    ModelCardTest() = default;
    // Takes the names of device kinds to leave out and passes them to the base class, which needs
    // them during construction.
    explicit ModelCardTest(std::vector<std::string> unbuilt) : CardPassTest(std::move(unbuilt)) {}

    // The device kind the model pass entered for `model`: "-" for no device type, "" when the
    // card was not entered. The list is read before it is freed.
    std::string entered_kind(const std::string& card_text, const std::string& model) {
        // Held in the fixture's deck member, so a caller can still read the card's error text
        // after this returns.
        deck = std::make_unique<CardRecord>(2, card_text);
        model_pass(deck.get(), tables);
        DeckModel* entry = model_list_find(model.c_str());
        // The type is an index into device_array, so a negative one has to be caught first. The
        // name is copied into a string because the entry is gone after model_list_free.
        std::string kind = !entry ? "" : entry->type < 0 ? "-" : device_array[entry->type]->name;
        model_list_free();
        return kind;
    }

    // Gives null both for an instance that does not exist and for one without a model. The cast
    // relies on the fixture's devices being fakes.
    const FakeModel* model_of(const char* instance_name) {
        FakeInstance* found = instance(instance_name);
        return found ? static_cast<const FakeModel*>(found->model) : nullptr;
    }

    // sets keeps one value for each time a keyword was set; this takes the latest. A keyword that
    // was not set gives -1, which no test here uses as a parameter value.
    static double set_number(const FakeModel* model, const std::string& keyword) {
        auto found = model->sets.find(keyword);
        if (found == model->sets.end() || found->second.empty()) return -1.0;
        return found->second.back().numbers.at(0);
    }
};

// Three outcomes are told apart: a named kind, an entry without a device type, and no entry at
// all. An unsupported level still enters the model, so elements can find it and report it, while
// an unknown type word enters nothing.
TEST_F(ModelCardTest, type_words_and_levels_pick_the_device_kind) {
    struct Case {
        const char* card;
        const char* kind;
        const char* message;
    };
    const Case cases[] = {
        {".model qn npn bf=80", "BJT", ""},
        {".model qp pnp", "BJT", ""},
        {".model dd d is=1e-14", "Diode", ""},
        {".model jj pjf", "JFET", ""},
        {".model zz nmf", "MES", ""},
        {".model uu urc", "URC", ""},
        {".model rr r", "Resistor", ""},
        {".model cc c", "Capacitor", ""},
        {".model ss sw", "Switch", ""},
        {".model ww csw", "CSwitch", ""},
        {".model ll ltra", "LTRA", ""},
        {".model bb beam", "Beam", ""},
        {".model pp pr", "Piezoresistor", ""},
        {".model mm nmos", "Mos1", ""},
        {".model mm pmos level=2", "Mos2", ""},
        {".model mm nmos level 3", "Mos3", ""},
        {".model mm nmos (level=4)", "BSIM1", ""},
        {".model mm nmos level=5", "BSIM2", ""},
        {".model mm nmos level=6", "Mos6", ""},
        {".model mm nmos level=12", "Mos1", ""},
        {".model mm nmos level=x", "Mos1",
         " illegal argument to level parameter - level=1 assumed"},
        {".model mm nmos level=7", "-", "Device type BSIM3 not available in this binary\n"},
        {".model mm nmos level=8", "-", "Device type BSIM3 not available in this binary\n"},
        {".model mm nmos level=9", "-",
         "Only MOS device levels 1-8 are supported in this binary\n"},
        {".model gg gap", "Gap1", ""},
        {".model gg gap level=3", "Gap3", ""},
        {".model gg gap level=4", "Gap4", ""},
        {".model gg gap level=5", "-", "Only Gap device levels 1-2 are supported in this binary\n"},
        {".model xx resistor", "", "unknown model type resistor - ignored\n"},
        {".model xx", "", "unknown model type  - ignored\n"},
        {"  .model tt nmos level=2", "Mos2", ""},
    };
    for (const Case& c : cases) {
        std::string name = c.card;
        // Skips the six characters of .model and one blank, so "  .model tt nmos level=2" leaves
        // "tt nmos level=2", and the next line cuts that at the blank. For ".model xx" there is no
        // further blank, and the whole rest is the name.
        name = name.substr(name.find(".model") + 7);
        name = name.substr(0, name.find(' '));
        EXPECT_EQ(entered_kind(c.card, name), c.kind) << c.card;
        EXPECT_EQ(deck->error_text(), c.message) << c.card;
    }
}

// The word has to open the card. A comment line and an element that mentions .model as its last
// word both leave the list empty.
TEST_F(ModelCardTest, only_cards_beginning_with_model_are_read) {
    EXPECT_EQ(entered_kind("* .model qn npn", "qn"), "");
    EXPECT_EQ(entered_kind("q1 c b e .model", ".model"), "");
}

// Only the first digit counts, so level=12 silently gives 1. A zero, a letter or nothing after the
// word also gives 1, but with a message. The word is found inside a longer one too, as xlevel=4
// shows.
TEST_F(ModelCardTest, level_finder_reads_one_digit_after_the_first_level) {
    struct Case {
        const char* text;
        int level;
        bool message;
    };
    const Case cases[] = {
        {"", 1, false},          {" vto=1", 1, false},
        {" level=2", 2, false},  {" level = ( 3 )", 3, false},
        {" level=12", 1, false}, {" level=0", 1, true},
        {" level=x", 1, true},   {" level", 1, true},
        {" xlevel=4", 4, false},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, which proves that the finder writes a level even
        // when the text has none.
        int level = 0;
        const std::string message = model_level_find(c.text, &level);
        EXPECT_EQ(level, c.level) << c.text;
        EXPECT_EQ(!message.empty(), c.message) << c.text;
    }
}

TEST_F(ModelCardTest, first_model_card_of_a_name_wins_and_order_in_the_deck_does_not_matter) {
    load({"q1 c b e qm", ".model qm pnp bf=80", ".model qm npn bf=10"});
    const FakeModel* model = model_of("q1");
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(device_array[model->type]->name, "BJT");
    // The type word is itself set on the model as a flag with the value 1, so this shows which of
    // the two cards was used.
    EXPECT_EQ(set_number(model, "pnp"), 1.0);
    EXPECT_EQ(model->sets.count("npn"), 0u);
    EXPECT_EQ(set_number(model, "bf"), 80.0);
    // The second card of the same name is dropped without a message on any card.
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(card(i)->error_text(), "") << card(i)->text;
        EXPECT_EQ(card(i)->warning_text(), "") << card(i)->text;
    }
}

TEST_F(ModelCardTest, a_model_is_made_once_on_first_use_and_shared) {
    load({".model dm d is=1e-14", "d1 a 0 dm", "d2 b 0 dm", ".model unused d is=2"});
    ASSERT_NE(model_of("d1"), nullptr);
    EXPECT_EQ(model_of("d1"), model_of("d2"));
    // One recorded value means the parameters were applied once, not again for d2.
    EXPECT_EQ(model_of("d1")->sets.at("is").size(), 1u);
    int diode = device_type_by_name("Diode");
    int models = 0;
    for (ModelHeader* m = circuit->models[diode]; m; m = m->next)
        models++;
    EXPECT_EQ(models, 1); // "unused" never reached the simulator
}

// Card 1 is d1, whose use of dm creates the model and so collects the warning about foo. d2 finds
// the finished model and stays silent. The word level is not reported as unknown.
TEST_F(ModelCardTest, parameter_messages_land_on_the_first_element_card) {
    load({".model dm d is=1e-14 foo=3 level=2", "d1 a 0 dm", "d2 b 0 dm"});
    const FakeModel* model = model_of("d1");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(set_number(model, "is"), 1e-14);
    EXPECT_EQ(card(1)->warning_text(), "unrecognized parameter (foo) - ignored\n");
    EXPECT_EQ(card(1)->error_text(), "");
    EXPECT_EQ(card(2)->warning_text(), "");
}

TEST_F(ModelCardTest, an_unreadable_value_fails_the_element_and_is_not_retried) {
    load({".model dm d is=}", "d1 a 0 dm", "d2 b 0 dm", ".model quiet d is=}"});
    EXPECT_EQ(card(1)->error_text(),
              "dm: is = }: parameter value out of range or the wrong type\n");
    // d2 does not read the bad value again: it gets the existing model and only the message that
    // says so.
    EXPECT_EQ(card(2)->error_text(), "Device already exists, existing one being used\n");
    EXPECT_EQ(card(3)->error_text(), ""); // an unused model's errors are never seen
}

// A model entered without a device type is an error on the element, but a model that is missing
// altogether is only a warning, and the default is used.
TEST_F(ModelCardTest, model_messages_on_elements) {
    load({".model m7 nmos level=7", "m1 d g s b m7", "d1 a 0 nosuch", ".model lx nmos level=x",
          ".model ly nmos level=x", "m2 d g s b ly"});
    EXPECT_EQ(card(0)->error_text(), "Device type BSIM3 not available in this binary\n");
    EXPECT_EQ(card(1)->error_text(), "Unknown device type for model m7 \n");
    EXPECT_EQ(card(2)->warning_text(),
              " unable to find definition of model nosuch - default assumed \n");
    // The level message stays only on the model card that no element uses.
    EXPECT_EQ(card(3)->error_text(), " illegal argument to level parameter - level=1 assumed");
    EXPECT_EQ(card(4)->error_text(), "");
    // The unreadable level of ly fell back to 1, so m2 still gets a working model of the first MOS
    // kind.
    ASSERT_NE(model_of("m2"), nullptr);
    EXPECT_STREQ(device_array[model_of("m2")->type]->name, "Mos1");
}

// Repeats the fixture with the Diode kind left out of the available devices.
class UnbuiltModelCardTest : public ModelCardTest {
protected:
    UnbuiltModelCardTest() : ModelCardTest({"Diode"}) {}
};

// The type word d is still recognized, so the model is entered without a device type instead of
// being ignored like an unknown word.
TEST_F(UnbuiltModelCardTest, a_kind_not_built_yet_is_named_as_not_available) {
    EXPECT_EQ(entered_kind(".model dm d is=1e-14", "dm"), "-");
    EXPECT_EQ(deck->error_text(), "Device type Diode not available in this binary\n");
}

} // namespace
