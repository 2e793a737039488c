// The deck's names of the device kinds (element cards, ".model" type words, element-name prefixes)
// come from the kinds' own tables. The expected rows below are the separate tables the card
// parsers, the model pass and the element lookup kept before, row for row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "simulator/core/passes.h"
#include "simulator/core/sim_interface.h"
#include "simulator/devices/mems/mech_support.h"
#include "simulator/input/card_pass.h"
#include "simulator/input/device_cards.h"
#include "simulator/input/model_cards.h"
#include "simulator/input/name_tables.h"

namespace {

using Token = CardModelToken;

// One expected row. In the table below exactly one of leading_param and leading_warning is set per
// row: either the parameter that takes an unlabeled number, or the text saying that the card takes
// none.
struct CardRow {
    const char* card;
    const char* device;
    int nodes;
    Token model;
    const char* leading_param;
    const char* leading_warning;
    // Defaults to full, so only the rows that bind otherwise spell it out: _F, _H and _M with
    // displacement_only and _S with axial.
    MechBinding binding = MechBinding::full;
};

// A leading underscore marks a MEMS card, so B and _B are different rows. The texts are compared
// character by character with the device tables; a changed wording has to be changed in both
// places.
constexpr CardRow card_rows[] = {
    {"B", "ASRC", 2, Token::none, nullptr, "Asource has no unlabeled number - ignored"},
    {"C", "Capacitor", 2, Token::always, "capacitance", nullptr},
    {"D", "Diode", 2, Token::always, "area", nullptr},
    {"E", "VCVS", 4, Token::none, "gain", nullptr},
    {"F", "CCCS", 2, Token::none, "gain", nullptr},
    {"G", "VCCS", 4, Token::none, "gain", nullptr},
    {"H", "CCVS", 2, Token::none, "gain", nullptr},
    {"I", "Isource", 2, Token::none, "dc", nullptr},
    {"J", "JFET", 3, Token::always, "area", nullptr},
    {"K", "mutual", 0, Token::none, "coefficient", nullptr},
    {"L", "Inductor", 2, Token::none, "inductance", nullptr},
    {"M", "Mos1", 4, Token::always, nullptr, "MOSFET has no unlabeled number - ignored"},
    {"O", "LTRA", 4, Token::always, nullptr, "LossyXmissionLine has no unlabeled number - ignored"},
    {"Q", "BJT", 3, Token::always, "area", nullptr},
    {"R", "Resistor", 2, Token::optional, "resistance", nullptr},
    {"S", "Switch", 4, Token::always, nullptr, "Switch has no unlabeled number - ignored"},
    {"T", "Tranline", 4, Token::none, nullptr, "Tranline has no unlabeled number - ignored"},
    {"U", "URC", 3, Token::always, nullptr, "URC has no unlabeled number - ignored"},
    {"V", "Vsource", 2, Token::none, "dc", nullptr},
    {"W", "CSwitch", 2, Token::always, nullptr, "CSwitch has no unlabeled number - ignored"},
    {"Z", "MES", 3, Token::always, "area", nullptr},
    {"_B", "Beam", -1, Token::optional, nullptr, "Beam has no unlabeled number - ignored"},
    {"_C", "Comb", -1, Token::optional, nullptr, "Comb has no unlabeled number - ignored"},
    {"_D", "PE", -1, Token::optional, nullptr,
     "Piezoelectric layer has no unlabeled number - ignored"},
    {"_E", "EPlate", -1, Token::optional, nullptr, "Elastic Plate has no unlabaled parameter"},
    {"_F", "Fsource", -1, Token::none, "dc", nullptr, MechBinding::displacement_only},
    {"_G", "Gap1", -1, Token::optional, nullptr, "Gap has no unlabeled number - ignored"},
    {"_H", "AFsource", -1, Token::none, nullptr,
     "Arbitary Force Source has no unlabeled number - ignored", MechBinding::displacement_only},
    {"_I", "ACsource", 0, Token::none, "dc", nullptr},
    {"_L", "LBeam", -1, Token::optional, nullptr,
     "Laminated Beam has no unlabeled parameter - ignored"},
    {"_M", "Msource", -1, Token::none, "dc", nullptr, MechBinding::displacement_only},
    {"_O", "AVsource", 0, Token::none, "dc", nullptr},
    {"_P", "Piezoresistor", -1, Token::optional, nullptr,
     "Piezoresistor has no unlabeled number - ignored"},
    {"_R", "RPlate", -1, Token::optional, nullptr, "Rigid Plate has no unlabeled number - ignored"},
    {"_S", "Spring", 2, Token::none, nullptr, "Spring has no unlabeled number - ignored",
     MechBinding::axial},
    {"_V", "Psource", 0, Token::none, "dc", nullptr},
    {"_W", "MSW", -1, Token::optional, nullptr, "MEMS switch has no unlabeled number - ignored"},
};

// Builds the card name the way the rows spell it, an underscore and the letter for a MEMS card,
// and takes the first row with that name. Null says that the letter has no card, which the caller
// turns into the demand that no kind answers to it.
const CardRow* card_row(char letter, bool mems) {
    const std::string card = mems ? std::string("_") + letter : std::string(1, letter);
    for (const CardRow& row : card_rows)
        if (card == row.card) return &row;
    return nullptr;
}

// A null expectation demands a null field; an empty text in the device table would not do.
void expect_text(const char* actual, const char* expected, const std::string& where) {
    if (!expected)
        EXPECT_EQ(actual, nullptr) << where;
    else
        EXPECT_STREQ(actual, expected) << where;
}

// Goes through the 26 letters twice, plain and MEMS, rather than through the rows. So it also
// fails when a kind gets a letter that has no row: A, N, P, X and Y among the plain ones must give
// -1.
TEST(DeckNames, every_card_letter_names_the_kind_and_card_it_named_before) {
    for (bool mems : {false, true})
        for (char letter = 'A'; letter <= 'Z'; letter++) {
            const std::string where = (mems ? "_" : "") + std::string(1, letter);
            const CardRow* row = card_row(letter, mems);
            const int type = card_device_type(letter, mems);
            if (!row) {
                EXPECT_EQ(type, -1) << where;
                continue;
            }
            // Stops the test here, as a -1 would index before the start of device_array.
            ASSERT_GE(type, 0) << where;
            const DeviceTable& device = *device_array[type];
            EXPECT_STREQ(device.name, row->device) << where;
            EXPECT_STREQ(device.card.letter, row->card) << where;
            EXPECT_EQ(device.card.nodes, row->nodes) << where;
            EXPECT_EQ(device.card.model, row->model) << where;
            expect_text(device.card.leading_param, row->leading_param, where);
            expect_text(device.card.leading_warning, row->leading_warning, where);
            EXPECT_EQ(device.card.binding, row->binding) << where;
        }
}

// The deck reader reaches a card by one letter, after "_" for a MEMS card; "_A" lines are the
// anchors, made from their node names, so a kind given that letter would never see its cards.
TEST(DeckNames, every_card_letter_is_one_the_deck_reader_reaches) {
    // Starts from the kinds instead of the letters, because a card name such as "_BB" or "b" would
    // never turn up in a loop over A to Z.
    for (int type = 0; type < device_type_count; type++) {
        // Both an empty entry of device_array and a kind without a card of its own are passed
        // over.
        const char* card = device_array[type] ? device_array[type]->card.letter : nullptr;
        if (!card) continue;
        // Takes off one underscore, so _B leaves B, which passes, while a name of two letters
        // fails the size check.
        const std::string letter = card[0] == '_' ? card + 1 : card;
        EXPECT_TRUE(letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z')
            << device_array[type]->name << ": card \"" << card << "\"";
        EXPECT_STRNE(card, "_A") << device_array[type]->name;
    }
}

// What the model pass enters for one ".model" card: the kind's name ("-" for none, "" when the
// card is not entered) and the card's message.
std::pair<std::string, std::string> model_entry(const std::string& word, const std::string& rest) {
    // Runs one card through the model pass and reports what was entered under m1. The model list
    // is reached without the tables made here, so it is emptied separately before returning;
    // otherwise the m1 of the previous call could be found again.
    NameTables* tables = name_tables_create(4);
    CardRecord card(1, ".model m1 " + word + rest);
    const std::string message = model_card_read(&card, tables);
    const DeckModel* entry = model_list_find("m1");
    // Copied into a string now, because entry belongs to the list that is freed next. A negative
    // type is an entry without a kind, which differs from no entry at all.
    std::string kind = !entry ? "" : entry->type < 0 ? "-" : device_array[entry->type]->name;
    model_list_free();
    name_tables_free(tables);
    return {kind, message};
}

TEST(DeckNames, every_model_word_and_level_picks_the_kind_it_picked_before) {
    const std::pair<const char*, const char*> single[] = {
        {"npn", "BJT"},       {"pnp", "BJT"},     {"d", "Diode"},          {"njf", "JFET"},
        {"pjf", "JFET"},      {"nmf", "MES"},     {"pmf", "MES"},          {"urc", "URC"},
        {"r", "Resistor"},    {"c", "Capacitor"}, {"sw", "Switch"},        {"csw", "CSwitch"},
        {"ltra", "LTRA"},     {"beam", "Beam"},   {"comb", "Comb"},        {"eplate", "EPlate"},
        {"lbeam", "LBeam"},   {"pe", "PE"},       {"pr", "Piezoresistor"}, {"rplate", "RPlate"},
        {"spring", "Spring"}, {"msw", "MSW"},
    };
    for (const auto& [word, device] : single) {
        EXPECT_EQ(model_entry(word, ""), std::make_pair(std::string(device), std::string()))
            << word;
        // A level does not change a word that picks its kind alone.
        EXPECT_EQ(model_entry(word, " level=3").first, device) << word;
    }
    const std::string bsim3 = "Device type BSIM3 not available in this binary\n";
    const std::string mos_beyond = "Only MOS device levels 1-8 are supported in this binary\n";
    const std::string gap_beyond = "Only Gap device levels 1-2 are supported in this binary\n";
    // Row level - 1 holds the outcome for a level. Levels 7 and 8 are within the supported range
    // but have no kind here, so they get a message of their own; level 9 is beyond it. In both
    // cases the model is still entered, only without a kind.
    const std::pair<std::string, std::string> mos_levels[] = {
        {"Mos1", ""}, {"Mos2", ""}, {"Mos3", ""}, {"BSIM1", ""},     {"BSIM2", ""},
        {"Mos6", ""}, {"-", bsim3}, {"-", bsim3}, {"-", mos_beyond},
    };
    const std::pair<std::string, std::string> gap_levels[] = {
        {"Gap1", ""},      {"Gap2", ""},      {"Gap3", ""},
        {"Gap4", ""},      {"-", gap_beyond}, {"-", gap_beyond},
        {"-", gap_beyond}, {"-", gap_beyond}, {"-", gap_beyond},
    };
    for (int level = 1; level <= 9; level++) {
        const std::string rest = " level=" + std::to_string(level);
        for (const char* word : {"nmos", "pmos"})
            EXPECT_EQ(model_entry(word, rest), mos_levels[level - 1]) << word << rest;
        EXPECT_EQ(model_entry("gap", rest), gap_levels[level - 1]) << rest;
    }
    // Without a level the word behaves as with level 1.
    EXPECT_EQ(model_entry("nmos", "").first, "Mos1");
    EXPECT_EQ(model_entry("gap", "").first, "Gap1");
    // Every kind's words are among those above.
    for (int type = 0; type < device_type_count; type++)
        for (const char* word : device_array[type]->model_words) {
            if (!word) continue;
            // The check in the other direction: a word added to a kind's table but not to the
            // lists above fails here, so no model word stays untested.
            bool listed = std::strcmp(word, "nmos") == 0 || std::strcmp(word, "pmos") == 0 ||
                          std::strcmp(word, "gap") == 0;
            for (const auto& [known, device] : single)
                listed = listed || std::strcmp(word, known) == 0;
            EXPECT_TRUE(listed) << device_array[type]->name << " " << word;
        }
    // These look like names of kinds or cards but are no model words. Nothing is entered for them,
    // which the empty first text shows, and the message names the word.
    for (const char* word : {"resistor", "q", "mos", "bsim1", "anchor", "gap1"})
        EXPECT_EQ(model_entry(word, ""),
                  std::make_pair(std::string(),
                                 "unknown model type " + std::string(word) + " - ignored\n"))
            << word;
}

// The two null rows, _g and m, are the prefixes whose kinds come in several levels, such as Gap1
// and Gap2 or Mos1 and Mos2, so the letter alone cannot tell them apart.
TEST(DeckNames, every_element_prefix_names_the_kind_it_named_before) {
    // Null: the element's model decides (-1).
    const std::pair<const char*, const char*> prefixes[] = {
        {"_a", "Anchor"},        {"_b", "Beam"},    {"_c", "Comb"},     {"_e", "EPlate"},
        {"_f", "Fsource"},       {"_g", nullptr},   {"_l", "LBeam"},    {"_m", "Msource"},
        {"_p", "Piezoresistor"}, {"_r", "RPlate"},  {"_s", "Spring"},   {"_v", "Psource"},
        {"_w", "MSW"},           {"b", "ASRC"},     {"c", "Capacitor"}, {"d", "Diode"},
        {"e", "VCVS"},           {"f", "CCCS"},     {"g", "VCCS"},      {"h", "CCVS"},
        {"i", "Isource"},        {"j", "JFET"},     {"k", "mutual"},    {"l", "Inductor"},
        {"m", nullptr},          {"o", "LTRA"},     {"q", "BJT"},       {"r", "Resistor"},
        {"s", "Switch"},         {"t", "Tranline"}, {"u", "URC"},       {"v", "Vsource"},
        {"w", "CSwitch"},        {"z", "MES"},
    };
    for (bool mems : {false, true})
        for (char letter = 'a'; letter <= 'z'; letter++) {
            const std::string prefix = (mems ? "_" : "") + std::string(1, letter);
            const char* const* device = nullptr;
            bool known = false;
            for (const auto& [p, d] : prefixes)
                if (prefix == p) {
                    // Points into prefixes itself, as the loop binds by reference, so it stays
                    // valid after the loop. A null inside a row is kept apart from a prefix
                    // without a row.
                    device = &d;
                    known = true;
                }
            // Starts at 99 so that an unknown prefix can be seen to leave it untouched.
            int type = 99;
            // Only one capture of standard error can be open at a time, so it is ended right after
            // the call, ahead of the continue below.
            testing::internal::CaptureStderr();
            const int result = element_type_from_name((prefix + "1").c_str(), &type);
            const std::string said = testing::internal::GetCapturedStderr();
            if (!known) {
                EXPECT_EQ(result, 1) << prefix;
                EXPECT_EQ(type, 99) << prefix;
                EXPECT_EQ(said, (mems ? "unknown MEMS device type " : "unknown device type ") +
                                    prefix + " - error\n")
                    << prefix;
                continue;
            }
            EXPECT_EQ(result, 0) << prefix;
            // When the model has to decide, the call still succeeds and hands back -1 as the type.
            EXPECT_EQ(type, *device ? device_type_index(*device) : -1) << prefix;
        }
}

// The model pass sets a ".model" card's type word on its model as a flag: a word the model table
// lacks would be reported as an unknown parameter of every card of the kind.
TEST(DeckNames, every_model_word_is_a_flag_of_its_kinds_model_table) {
    for (int type = 0; type < device_type_count; type++) {
        const DeviceTable& device = *device_array[type];
        for (const char* word : device.model_words) {
            if (!word) continue;
            // Without a parameter count the loop finds nothing, and a kind that has model words
            // then fails the check below.
            const int count = device.model_param_count ? *device.model_param_count : 0;
            const ParamEntry* row = nullptr;
            for (int i = 0; i < count; i++)
                if (std::strcmp(device.model_params[i].keyword, word) == 0)
                    row = &device.model_params[i];
            // Has to end the test on failure, as row is read in the next statement.
            ASSERT_NE(row, nullptr) << device.name << " " << word;
            EXPECT_EQ(row->type & param_kind_mask, param_flag) << device.name << " " << word;
        }
    }
}

} // namespace
