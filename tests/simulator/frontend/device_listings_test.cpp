/*
 * Checks the show, showmod and alter commands against a small voltage divider that SetUp loads for
 * each test. The com_ functions are called directly with ready-made words, so neither the lexer
 * nor docommand takes part. Listings are read from out() and complaints from err(), and each read
 * empties the stream for the next step. Alter is verified by showing the device again afterwards.
 */
#include "simulator/frontend/device_listings.h"

#include "command_language_fixture.h"

namespace {

class DeviceListings : public CommandLanguageTest {
protected:
    void SetUp() override {
        // Must come first: read_circuit writes its deck into folder_, which the base SetUp
        // creates.
        CommandLanguageTest::SetUp();
        ASSERT_EQ(read_circuit("divider\nv1 in 0 dc 10\nr1 in out 1k\nr2 out 0 1k\n.end\n"), 0)
            << err();
        // Drops what loading the deck printed, so that each test's first out() holds its own
        // listing alone.
        out();
    }
};

TEST_F(DeviceListings, DefaultTypesAreTheSources) {
    com_show({});
    const std::string listing = out();
    // rfind with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(listing.rfind(" Vsource: Independent voltage source\n device           v1\n", 0),
              0u)
        << listing;
    EXPECT_NE(listing.find("        dc        10\n"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Resistor"), std::string::npos) << listing;
}

TEST_F(DeviceListings, NamedParametersTable) {
    // "r1" picks one device, "r" those whose names begin with it, and "#R" those of the model R.
    // Question marks stand for a parameter that doesn't exist, dashes for one that exists but has
    // no value before an analysis, such as the current i.
    const std::pair<WordList, const char*> cases[] = {
        {{"r1", ":", "resistance"},
         " Resistor: Simple linear resistor\n device           r1\n model             R\n"
         "resistance     1e+03\n\n"},
        {{"r1", ":", "resistanse"},
         " Resistor: Simple linear resistor\n device           r1\n model             R\n"
         "resistanse ?????????\n\n"},
        {{"r", ":", "i"},
         " Resistor: Simple linear resistor\n device           r2        r1\n"
         " model             R         R\n         i --------- ---------\n\n"},
        {{"#R", ":", "resistance"},
         " Resistor: Simple linear resistor\n device           r2        r1\n"
         " model             R         R\n"
         "resistance     1e+03     1e+03\n\n"},
        {{"q1"}, "No matching instances or models\n"},
    };
    for (const auto& [words, listing] : cases) {
        com_show(words);
        EXPECT_EQ(out(), listing) << wordlist_join(words);
    }
}

TEST_F(DeviceListings, ValuesOfAnAnalysisAppearAfterARun) {
    com_op({});
    out();
    err();
    com_show({"r1", ":", "i"});
    // 10 V across 1k + 1k gives 0.005 A, in place of the dashes shown before the run.
    EXPECT_NE(out().find("         i     0.005\n"), std::string::npos);
}

TEST_F(DeviceListings, EightResistorsMakeTwoColumnGroups) {
    std::string deck = "ladder\nv1 1 0 dc 1\n";
    for (int i = 1; i <= 8; ++i)
        deck += "r" + std::to_string(i) + " 1 0 " + std::to_string(i) + "k\n";
    // The new deck becomes the current circuit, so the divider's own r1 and r2 are not counted
    // among the eight.
    ASSERT_EQ(read_circuit(deck + ".end\n"), 0);
    out();
    com_show({"r", ":", "resistance"});
    const std::string listing = out();
    std::size_t groups = 0;
    // Each group of columns repeats the heading, so counting headings counts groups: six devices
    // in the first, two in the second.
    for (std::size_t at = listing.find(" Resistor:"); at != std::string::npos;
         at = listing.find(" Resistor:", at + 1))
        ++groups;
    EXPECT_EQ(groups, 2u) << listing;
    EXPECT_NE(listing.find(" device           r8        r7        r6        r5        r4  "
                           "      r3\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find(" device           r2        r1\n"), std::string::npos) << listing;

    // The label and each device take 10 characters, so three devices fill 40 of the 45 and a
    // fourth would need 50.
    cp_vset(VariableRecord::of_int("width", 45));
    com_show({"r", ":", "resistance"});
    EXPECT_NE(out().find(" device           r8        r7        r6\n"), std::string::npos);
}

TEST_F(DeviceListings, ModelListing) {
    com_showmod({"all"});
    EXPECT_EQ(out().rfind(" Resistor models (Simple linear resistor)\n model             R\n", 0),
              0u);
    // v1 exists but has no model to list, while "q" matches no device at all; the two cases have
    // different messages.
    com_showmod({"v1"});
    EXPECT_EQ(out(), "No matching models\n");
    com_showmod({"q"});
    EXPECT_EQ(out(), "No matching instances or models\n");
}

TEST_F(DeviceListings, VerboseForm) {
    com_show({"-v", "r1", ":", "resistance"});
    EXPECT_EQ(out(), "r1:\n\tResistance = 1000\n");
    com_show({"-v", "r1", ":", "all"});
    const std::string listing = out();
    EXPECT_EQ(listing.rfind("r1:\n", 0), 0u);
    EXPECT_NE(listing.find("\tResistance = 1000\n"), std::string::npos) << listing;
    err();
    // The names come back sorted, unlike the table's order of r2 before r1. A pattern that matches
    // nothing gives an empty list, but a word without wildcards is returned as it is, even if no
    // device has that name.
    EXPECT_EQ(device_names_expand("all"), (WordList{"r1", "r2", "v1"}));
    EXPECT_EQ(device_names_expand("r*"), (WordList{"r1", "r2"}));
    EXPECT_EQ(device_names_expand("x?"), WordList{});
    EXPECT_EQ(device_names_expand("plain"), WordList{"plain"});
}

TEST_F(DeviceListings, AlterForms) {
    // A form without a parameter name sets the resistance. The rows share one circuit, and each
    // sets a value unlike the row before (2k, 3k, 4k, 5k, 2k, 4k, 5k, 2k), so an alter that did
    // nothing would show; keep that when adding rows. 4k+1 is 4001, which the table rounds to
    // 4e+03.
    const std::pair<WordList, const char*> cases[] = {
        {{"r1", "resistance", "=", "2k"}, "resistance     2e+03\n"},
        {{"@r1[resistance]", "=", "3k"}, "resistance     3e+03\n"},
        {{"r1", "=", "4k"}, "resistance     4e+03\n"},
        {{"r1", "resistance=5k"}, "resistance     5e+03\n"},
        // The right-hand side is an expression, not a number.
        {{"r1", "resistance", "=", "2*1k"}, "resistance     2e+03\n"},
        {{"r1", "=", "4k+1"}, "resistance     4e+03\n"},
        {{"@r1[resistance]", "=", "(5k)"}, "resistance     5e+03\n"},
        {{"r1", "=", "6k", "-", "4k"}, "resistance     2e+03\n"},
    };
    for (const auto& [words, row] : cases) {
        com_alter(words);
        EXPECT_EQ(err(), "") << wordlist_join(words);
        com_show({"r1", ":", "resistance"});
        EXPECT_NE(out().find(row), std::string::npos) << wordlist_join(words);
    }
}

TEST_F(DeviceListings, AlterMessages) {
    com_alter({});
    EXPECT_EQ(err(), "usage: alter dev param = expression\n"
                     "  or   alter @dev[param] = expression\n"
                     "  or   alter dev = expression\n");
    com_alter({"r1", "resistance"});
    EXPECT_EQ(err(), "alter: don't understand \"r1 resistance\"\n");
    com_alter({"r1", "resistance", "3"});
    EXPECT_EQ(err(), "alter: don't understand \"r1 resistance 3\"\n");
    com_alter({"r1", "=", "nothere"});
    EXPECT_NE(err(), "");
    com_alter({"nosuch", "=", "1"});
    EXPECT_EQ(err(), "Error: no such device or model name nosuch\n");
    com_alter({"r1", "nosuch", "=", "1"});
    EXPECT_EQ(err(), "Error: no such parameter nosuch.\n");
    // Has to follow the checks above, which need a loaded circuit to get as far as looking up
    // devices and parameters.
    circuit_list_clear();
    com_alter({"r1", "=", "1"});
    EXPECT_EQ(err(), "Error: no circuit loaded\n");
    com_show({});
    EXPECT_EQ(err(), "Error: no circuit loaded\n");
}

} // namespace
