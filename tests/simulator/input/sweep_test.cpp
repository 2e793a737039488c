// Parameter sweeps: reading ".st" and ".modif" cards, the progressions and what the parameter is
// left with, resolving the swept names, and whole decks run through the task run.
#include "simulator/input/sweeps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "simulator/core/sim_interface.h"
#include "simulator/input/deck_reader.h"
#include "simulator/input/deck_run.h"
#include "simulator/input/formula.h"

namespace {

// Runs the handler of `word` (".st", ".step", ".modif" or ".param") on a card.
int card_read(CircuitRecord* circuit, CardRecord* card, const std::string& word,
              const std::string& rest) {
    // The handler reads from a position inside the card's own text, so the text is set first and
    // must not change until the handler returns. Word length plus one skips the blank: for ".st
    // r1" the position is at r1. The error text is not cleared here, which matters when one card
    // serves several reads.
    card->text = word + " " + rest;
    char* position = card->text.data() + word.size() + 1;
    if (word == ".param") return dot_param(circuit, nullptr, card, position, nullptr);
    if (word == ".modif") return dot_modif(circuit, nullptr, card, position, nullptr);
    // The remaining words, .st and .step, share one handler.
    return dot_st(circuit, nullptr, card, position, nullptr);
}

// The pointers lead to the circuit's own entries, not to copies, so they are good only as long as
// the circuit is.
std::vector<SweepEntry*> entries_of(const CircuitRecord& circuit) {
    std::vector<SweepEntry*> entries;
    for (SweepEntry* entry = circuit.st_head; entry; entry = entry->next)
        entries.push_back(entry);
    return entries;
}

// A sweep without a type word is linear, as the .step card shows. A list goes on while numbers
// follow, and the other types take a fixed number of values, so the next word can start another
// sweep on the same card.
TEST(SweepCard, sweeps_of_every_type_several_per_card_and_across_cards) {
    CircuitRecord circuit;
    CardRecord card;
    ASSERT_EQ(card_read(&circuit, &card, ".st", "lin r1 1k 10k 1k dec @m1[w] 1u 100u 5"), 0);
    ASSERT_EQ(card_read(&circuit, &card, ".step", "r2 1k 3k 1k"), 0);
    ASSERT_EQ(card_read(&circuit, &card, ".st", "oct c1 1p 8p 2 list v1 1 -2.5 3meg"), 0);
    EXPECT_TRUE(card.error_text().empty());
    const std::vector<SweepEntry*> e = entries_of(circuit);
    ASSERT_EQ(e.size(), 5u);
    // Later cards append to the same list, so the tail must follow the last of the five entries.
    EXPECT_EQ(circuit.st_tail, e.back());

    EXPECT_EQ(e[0]->type, SweepEntry::lin);
    EXPECT_EQ(e[0]->name, "r1");
    EXPECT_EQ(e[0]->start, 1e3);
    EXPECT_EQ(e[0]->stop, 1e4);
    EXPECT_EQ(e[0]->step, 1e3);
    EXPECT_EQ(e[1]->type, SweepEntry::dec);
    EXPECT_EQ(e[1]->name, "@m1[w]");
    EXPECT_DOUBLE_EQ(e[1]->start, 1e-6);
    EXPECT_DOUBLE_EQ(e[1]->stop, 1e-4);
    EXPECT_EQ(e[1]->points, 5);
    EXPECT_EQ(e[2]->type, SweepEntry::lin);
    EXPECT_EQ(e[2]->name, "r2");
    EXPECT_EQ(e[3]->type, SweepEntry::oct);
    EXPECT_EQ(e[3]->points, 2);
    EXPECT_EQ(e[4]->type, SweepEntry::list);
    EXPECT_EQ(e[4]->values, (std::vector<double>{1, -2.5, 3e6}));
    // Reading a card does not look the name up. The entry stays unresolved, with index -1, until
    // st_resolve has run.
    for (SweepEntry* entry : e) {
        EXPECT_EQ(entry->index, -1);
        EXPECT_EQ(entry->kind, SweepEntry::unresolved);
    }

    // A card with one word or none adds nothing.
    ASSERT_EQ(card_read(&circuit, &card, ".st", "r9"), 0);
    ASSERT_EQ(card_read(&circuit, &card, ".st", ""), 0);
    EXPECT_EQ(entries_of(circuit).size(), 5u);
}

// Decade and octave sweeps multiply, so they cannot leave a start of zero or climb from a negative
// one, and a linear sweep with step 0 stays where it is. A missing last value counts as zero: "r1
// 1k 10k" is refused for its step, and "dec r2 1 2" for its points.
TEST(SweepCard, cards_whose_sweep_could_not_end_are_refused) {
    struct Case {
        const char* rest;
        const char* message;
    };
    const Case cases[] = {
        {"dec r1 0 1k 10", "error: start value is illigal for .ST\n"},
        {"oct r1 -1 1k 10", "error: start value is illigal for .ST\n"},
        {"dec r1 2k 1k 10",
         "error: start value is larger than stop value at .ST statement(\"DEC\" or \"OCT\".\n"},
        {"dec r1 1k 10k 0", "error: number of points must be positive for .ST\n"},
        {"oct r1 1k 10k -3", "error: number of points must be positive for .ST\n"},
        {"lin r1 1k 10k 0", "error: step value must not be zero for .ST\n"},
        {"r1 1k 10k", "error: step value must not be zero for .ST\n"},
        {"list r1", "error: no values for the LIST sweep of .ST\n"},
        {"lin r1 1 2 1 dec r2 1 2", "error: number of points must be positive for .ST\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        // A new card per case keeps one case's error text out of the next comparison.
        CircuitRecord circuit;
        CardRecord card;
        EXPECT_EQ(card_read(&circuit, &card, ".st", c.rest), 1);
        EXPECT_EQ(card.error_text(), c.message);
    }
}

// The values a sweep of the ".param" number p (7 before the sweep) runs, and the value p has
// after it.
struct Progression {
    std::vector<double> values;
    // Read after one more st_set_value once the sweep has ended.
    double after = 0.0;
};

// Follows the calls in the order they depend on: read both cards, resolve the name, make the entry
// current, start it, then alternate setting and advancing.
Progression progression(const std::string& sweep) {
    CircuitRecord circuit;
    CardRecord card;
    EXPECT_EQ(card_read(&circuit, &card, ".param", "p=7"), 0);
    EXPECT_EQ(card_read(&circuit, &card, ".st", sweep), 0);
    EXPECT_EQ(st_resolve(&circuit), 0);
    SweepEntry* entry = circuit.st_head;
    // st_advance is given only the circuit, so it has to find the running entry here.
    circuit.st_current = entry;
    const char* label = nullptr;
    double start = 0.0;
    EXPECT_EQ(st_start(&circuit, entry, &label, &start), 0);
    EXPECT_STREQ(label, "p");
    Progression run;
    // The value is set before the first advance, so the start value runs too. For "p 1k 3k 1k" the
    // loop records 1000, 2000 and 3000, and the third advance reports the end.
    for (;;) {
        EXPECT_EQ(st_set_value(&circuit, entry), 0);
        run.values.push_back(circuit.param_head->value.number);
        if (st_advance(&circuit)) break;
        // A sweep that fails to end gives a wrong count instead of hanging the test.
        if (run.values.size() > 1000) break;
    }
    // Advancing past the end does not by itself write the parameter; this last call puts back the
    // 7 from before the sweep.
    EXPECT_EQ(st_set_value(&circuit, entry), 0);
    run.after = circuit.param_head->value.number;
    return run;
}

// The tolerance is relative for large values and absolute below 1: 3000 may be off by 3e-6, 0.5 by
// 1e-9. The size check comes first because the loop indexes both vectors; when it fails, only this
// helper returns and the calling test goes on.
void expect_values(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); i++)
        EXPECT_NEAR(actual[i], expected[i], 1e-9 * std::max(1.0, std::fabs(expected[i])))
            << "point " << i;
}

TEST(SweepRun, progressions_and_the_value_left_behind) {
    struct Case {
        const char* sweep;
        std::vector<double> values;
    };
    // The start value runs even if the step leads away from the stop, so "lin p 1 3 -1" gives just
    // 1, and a decade sweep with equal ends gives one point. Two points per decade mean a factor
    // of the square root of 10: 1, 3.16, 10, 31.6, 100.
    const Case cases[] = {
        {"p 1k 3k 1k", {1e3, 2e3, 3e3}},
        {"lin p 3 1 -1", {3, 2, 1}},
        {"lin p -3 0 1", {-3, -2, -1, 0}},
        {"lin p -3 -1 1", {-3, -2, -1}},
        {"lin p 1 3 -1", {1}},
        {"dec p 1k 1k 10", {1e3}},
        {"dec p 1 100 2", {1, std::sqrt(10.0), 10, std::sqrt(1000.0), 100}},
        {"oct p 1 4 1", {1, 2, 4}},
        {"list p 1k 5k 2k", {1e3, 5e3, 2e3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sweep);
        const Progression run = progression(c.sweep);
        expect_values(run.values, c.values);
        // After the sweep the parameter holds its value from before, not one past the stop.
        EXPECT_EQ(run.after, 7);
    }

    // A step of 0.1 has no exact binary form, so repeated adding can land just beside 2. The stop
    // point must still be run, which makes 11 points and not 10.
    const Progression tenths = progression("lin p 1 2 0.1");
    ASSERT_EQ(tenths.values.size(), 11u);
    EXPECT_NEAR(tenths.values.back(), 2.0, 2e-6);
}

// Only a parameter that holds a plain number can be swept; f holds a formula and is invalid, while
// zz does not exist. Resolving goes on after a failure, so both messages appear in one run and a
// is resolved all the same.
TEST(SweepRun, names_resolve_to_parameters_or_fail_with_their_message) {
    CircuitRecord circuit;
    CardRecord card;
    ASSERT_EQ(card_read(&circuit, &card, ".param", "a=1 f='a*2'"), 0);
    ASSERT_EQ(card_read(&circuit, &card, ".st", "a 1 2 1 f 1 2 1 zz 1 2 1"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(st_resolve(&circuit), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: invalid sweep parameter \"f\"\n"
              "Error: failed to find the definition of the sweep parameter \"zz\"\n");
    const std::vector<SweepEntry*> e = entries_of(circuit);
    EXPECT_EQ(e[0]->kind, SweepEntry::deck_param);
    EXPECT_EQ(e[0]->object, circuit.param_head.get());
    EXPECT_EQ(e[1]->kind, SweepEntry::unresolved);
    // The run refuses an entry that did not resolve.
    const char* label = nullptr;
    double start = 0.0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(st_start(&circuit, e[1], &label, &start), 1);
    // The capture has to be ended even though its text is of no interest here.
    testing::internal::GetCapturedStderr();
}

// Values belong to the name before them until a word that is not a number comes. A parameter in
// parentheses is left out of the stored name, so c2(capacitance) becomes c2.
TEST(ModifCard, entries_values_and_the_loop_count) {
    CircuitRecord circuit;
    CardRecord card;
    ASSERT_EQ(card_read(&circuit, &card, ".modif", "loop 3 r1 1k 2k 3k c2(capacitance) 1p -2p"), 0);
    ASSERT_NE(circuit.modif, nullptr);
    EXPECT_EQ(circuit.modif->loop, 3);
    ASSERT_EQ(circuit.modif->entries.size(), 2u);
    EXPECT_EQ(circuit.modif->entries[0].name, "r1");
    EXPECT_EQ(circuit.modif->entries[0].values, (std::vector<double>{1e3, 2e3, 3e3}));
    EXPECT_EQ(circuit.modif->entries[1].name, "c2");
    EXPECT_EQ(circuit.modif->entries[1].values, (std::vector<double>{1e-12, -2e-12}));

    // The last card wins.
    ASSERT_EQ(card_read(&circuit, &card, ".modif", "r1 5"), 0);
    // The new card replaces the old settings whole: the loop count of 3 does not carry over, and a
    // card without the loop word leaves it at 0.
    EXPECT_EQ(circuit.modif->loop, 0);
    ASSERT_EQ(circuit.modif->entries.size(), 1u);

    EXPECT_EQ(card_read(&circuit, &card, ".modif", "r1"), 1);
    EXPECT_EQ(card.error_text(), "error: no value for \"r1\" at .MODIF statement\n");
}

// The card is skipped with a warning and status 0, so the deck still loads, and no modif record is
// made.
TEST(ModifCard, a_modif_card_after_a_sweep_is_disregarded) {
    CircuitRecord circuit;
    CardRecord card;
    ASSERT_EQ(card_read(&circuit, &card, ".st", "r1 1 2 1"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(card_read(&circuit, &card, ".modif", "r1 1k 2k"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "warning: .MODIF statement is disregarded. Because, .ST statement is specified.\n");
    EXPECT_EQ(circuit.modif, nullptr);
}

using SweepDeckTest = DeckRunTest;

const std::string divider = "divider\n"
                            "v1 in 0 10\n"
                            "r1 in out 1k\n";

// The values 500, 1000 and 1500 reach r2 as 1k, 2k and 3k through its formula, so a formula
// evaluated only once at load time would show up as equal outputs.
TEST_F(SweepDeckTest, a_swept_param_changes_every_formula_that_uses_it) {
    ASSERT_TRUE(load(divider + "r2 out 0 {2*rload}\n"
                               ".param rload=1k\n"
                               ".st rload 500 1.5k 500\n"
                               ".op\n"))
        << messages;
    ASSERT_EQ(run(), 0) << messages;
    ASSERT_EQ(front_end.plots.size(), 3u);
    expect_values(per_plot("out"), {5.0, 20.0 / 3.0, 7.5});
    // The sweep ended at 1500, so 1000 here means that the card's value was put back.
    EXPECT_EQ(current_circuit->circuit->param_head->value.number, 1000.0);
}

// The sweeps follow one another instead of nesting, which gives 3 + 2 plots and not 3 * 2. During
// the second one r2 must be back at 1k: r1=3k then gives 10 * 1k / 4k = 2.5.
TEST_F(SweepDeckTest, sweeps_of_a_card_run_one_after_another_and_give_their_values_back) {
    ASSERT_TRUE(load(divider + "r2 out 0 1k\n"
                               ".st lin r2 1k 3k 1k list @r1[resistance] 3k 1k\n"
                               ".op\n"))
        << messages;
    ASSERT_EQ(run(), 0) << messages;
    expect_values(per_plot("out"), {5.0, 20.0 / 3.0, 7.5, 2.5, 5.0});
    EXPECT_EQ(ask_real("r2", "resistance"), 1000.0);
    EXPECT_EQ(ask_real("r1", "resistance"), 1000.0);
    std::string name;
    double value = 0.0;
    // The last sweep can still be asked for after the run is over.
    ASSERT_TRUE(st_sweep_point(current_circuit->circuit, &name, &value));
    EXPECT_EQ(name, "@r1[resistance]");
}

TEST_F(SweepDeckTest, modif_runs_the_jobs_once_per_value) {
    ASSERT_TRUE(load(divider + "r2 out 0 1k\n"
                               ".modif loop 4 r2 1k 2k 3k\n"
                               ".op\n"))
        << messages;
    ASSERT_EQ(run(), 0) << messages;
    expect_values(per_plot("out"), {5.0, 20.0 / 3.0, 7.5, 7.5});
}

TEST_F(SweepDeckTest, a_waveform_element_is_swept_by_its_name) {
    ASSERT_TRUE(load("pulse\n"
                     "vin a 0 pulse(0 1 0 1n 1n 1u 2u)\n"
                     "r1 a 0 1k\n"
                     ".st lin @vin[pulse,pw] 1u 3u 1u\n"))
        << messages;
    CircuitRecord* circuit = current_circuit->circuit;
    ASSERT_EQ(st_resolve(circuit), 0);
    SweepEntry* entry = circuit->st_head;
    EXPECT_EQ(entry->kind, SweepEntry::instance_param);
    // Elements count from 0, and the pulse width is the sixth number of the waveform, the first
    // 1u.
    EXPECT_EQ(entry->index, 5);
    // 2.5u is not a point of this sweep, so reading it back shows that st_set_value wrote the
    // entry's current value into the source.
    entry->current = 2.5e-6;
    ASSERT_EQ(st_set_value(circuit, entry), 0);
    EXPECT_EQ(ask_real("vin", "pulse", 5), 2.5e-6);
}

// These decks load, and the names are rejected only when the run starts. A malformed or unsuitable
// reference gets its own message first and then the general one; the absent r7 gets only the
// general one.
TEST_F(SweepDeckTest, names_that_do_not_resolve_refuse_the_run) {
    struct Case {
        const char* sweep;
        const char* message;
    };
    const Case cases[] = {
        {"@vin[pulse] 1 2 1", "error: vector-type sweep parameter \"@vin[pulse]\"\n"},
        {"@vin[pulse,zz] 1 2 1", "error: invalid index \"zz\" in the sweep parameter of "
                                 "@vin[pulse,zz]\n"},
        {"@vin[pulse 1 2 1", "error: failed to parse the sweep parameter name \"@vin[pulse\"\n"},
        {"_q1 1 2 1", "error: invalid sweep parameter \"_q1\"\n"},
        {"r7 1 2 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sweep);
        ASSERT_TRUE(load(std::string("refusals\nvin a 0 pulse(0 1 0 1n 1n 1u 2u)\nr1 a 0 1k\n") +
                         ".st " + c.sweep + "\n.op\n"))
            << messages;
        EXPECT_EQ(run(), 1);
        // The name ends at the first blank of the case text: "r7 1 2 1" gives r7.
        const std::string name = std::string(c.sweep).substr(0, std::string(c.sweep).find(' '));
        EXPECT_EQ(messages, std::string(c.message) +
                                "Error: failed to find the definition of the sweep parameter \"" +
                                name + "\"\n");
        EXPECT_TRUE(front_end.plots.empty());
    }
}

// The reference names the model, and the change has to reach the resistor that uses it. r2 has its
// own temperature because at the nominal one tc1 would have no effect and both points would give
// 5.
TEST_F(SweepDeckTest, a_model_parameter_is_swept_by_its_reference) {
    ASSERT_TRUE(load(divider + "r2 out 0 1k rm temp=127\n"
                               ".model rm r tc1=0\n"
                               ".st list @rm[tc1] 0 1e-3\n"
                               ".op\n"))
        << messages;
    ASSERT_EQ(run(), 0) << messages;
    // 100 degrees above nominal: r2 = 1k * (1 + 0.1).
    expect_values(per_plot("out"), {5.0, 10.0 * 1.1 / 2.1});
}

// Unlike an unknown name, a sweep that could not end is noticed while the card is read, so loading
// already fails. Both the card's own message and the closing one for the whole deck must be
// printed.
TEST_F(SweepDeckTest, a_bad_sweep_card_refuses_the_deck) {
    EXPECT_FALSE(load(divider + "r2 out 0 1k\n"
                                ".st lin r2 1k 3k 0\n"
                                ".op\n"));
    EXPECT_NE(messages.find("error: step value must not be zero for .ST"), std::string::npos)
        << messages;
    EXPECT_NE(messages.find("Error: failed to load the netlist without any errors"),
              std::string::npos);
}

} // namespace
