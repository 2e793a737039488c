// Subcircuit expansion: the worked example card for card, nesting, parameters, references, model
// cards, the node count rules, and the refusals with their messages.
#include "simulator/input/subcircuits.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "simulator/input/deck_reader.h"

namespace {

using Lines = std::vector<std::string>;

// The cards become lines 2, 3, ... (the title is line 1).
std::unique_ptr<CardRecord> cards_of(const Lines& texts) {
    // The returned head owns the whole chain through the next pointers. The link variable points
    // at the empty slot where the next card belongs, first the head and then the last card's next,
    // so the first card needs no special case.
    std::unique_ptr<CardRecord> cards;
    std::unique_ptr<CardRecord>* link = &cards;
    int line = 2;
    for (const std::string& text : texts) {
        *link = std::make_unique<CardRecord>(line++, text);
        link = &(*link)->next;
    }
    return cards;
}

// A null list gives no lines, which is what a refused expansion looks like to the callers.
Lines texts_of(const CardRecord* cards) {
    Lines texts;
    for (; cards; cards = cards->next.get())
        texts.push_back(cards->text.str());
    return texts;
}

// The front end lambdas below capture nothing, so the settings they read live outside the fixture.
// They persist from one test to the next, and SetUp has to clear them.
std::map<std::string, std::string> variables;
std::map<std::string, bool> flags;

class SubcircuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        variables.clear();
        flags.clear();
        // An unset variable comes back as no value, not as an empty text, and the expansion then
        // uses its own keywords: .subckt, .ends and x.
        deck_front_end.text_variable = [](const char* name) -> std::optional<std::string> {
            auto found = variables.find(name);
            if (found == variables.end()) return std::nullopt;
            return found->second;
        };
        // Looking up an unknown flag inserts it as false, so a flag that no test has set reads as
        // off.
        deck_front_end.boolean_variable = [](const char* name) { return flags[name]; };
    }
    // The front end is global state, so the lambdas are taken out again before other tests run.
    void TearDown() override { deck_front_end = {}; }

    // Expands the cards; `ok` tells whether a list came back, `messages` what was printed.
    Lines expand(const Lines& texts, bool* ok = nullptr, std::string* messages = nullptr) {
        // Only the expansion runs between the two capture calls, so the text holds its messages
        // and nothing else.
        testing::internal::CaptureStderr();
        std::unique_ptr<CardRecord> result = subckt_expand(cards_of(texts));
        const std::string printed = testing::internal::GetCapturedStderr();
        if (ok) *ok = result != nullptr;
        if (messages) *messages = printed;
        // Keeping the list lets a test look at more than the texts after the call, such as line
        // numbers. The next call of expand releases it.
        last_ = std::move(result);
        return texts_of(last_.get());
    }

    std::unique_ptr<CardRecord> last_;
};

// Instance x1 maps in to a and out to b, its r=10k beats the default 1k, and g keeps its default
// 2. Local names get the instance path: mid becomes 1:mid. A device keeps its kind in front, one
// letter or an underscore and a letter, so r1 becomes r:1:1 and _beam1 becomes _b:1:eam1. The
// inner x2 extends the path, which makes buf's resistor r:1:2:1.
TEST_F(SubcircuitTest, the_worked_example_expands_card_for_card) {
    bool ok = false;
    const Lines result =
        expand({".subckt buf p q", "r1 p q 1k", ".ends buf", ".subckt amp in out g=2 r=1k",
                "r1 in mid {r}", "e1 out 0 mid 0 {g}", "_beam1 mid anchor modelbeam1 l=100u",
                ".model modelbeam1 beam", "x2 mid out buf", ".ends", "x1 a b amp r=10k", ".op"},
               &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(result, (Lines{"r:1:1 a 1:mid 10k", "e:1:1 b 0 1:mid 0 2",
                             "_b:1:eam1 1:mid anchor 1:modelbeam1 l=100u",
                             ".model 1:modelbeam1 beam", "r:1:2:1 1:mid b 1k", ".op"}));
    // Copies keep the line numbers of their definition's cards.
    std::vector<int> lines;
    for (const CardRecord* card = last_.get(); card; card = card->next.get())
        lines.push_back(card->line_number);
    EXPECT_EQ(lines, (std::vector<int>{6, 7, 8, 9, 3, 13}));
}

// A brace or quote reference is replaced only if it is exactly a parameter name: with w=5, {w}
// gives 5, while {2*w} and the unknown {other} stay as written for later evaluation. An instance
// parameter that the definition does not declare, extra=1, is dropped without a message.
TEST_F(SubcircuitTest, rewrites_of_names_parameters_and_references) {
    struct Case {
        const char* what;
        Lines deck;
        Lines expanded;
    };
    // Some rows hinge on small differences. In the mechanical row tip stands for n3, so tip$$z
    // gives n3$$z and tipdiv$$y gives n3div$$y, while an unknown of anchor becomes ground, 0. In
    // the model row m1 is renamed in copies of dm, which define it, but stays m1 in the copy of
    // dg, which does not. In the transistor row the fourth word of q1 is the model qm, whereas q2
    // has qm one word later, so its fourth word sub is a node and becomes 1:sub.
    const Case cases[] = {
        {"a deck without definitions stays as it is",
         {"r1 a b 1", "x1 a b nothing"},
         {"r1 a b 1", "x1 a b nothing"}},
        {"nested definitions, names chained once per level",
         {".subckt outer a b", ".subckt inner p q", "r1 p q 1", ".ends", "xi a b inner", ".ends",
          "x1 n1 n2 outer", "x2 n3 0 outer"},
         {"r:1:i:1 n1 n2 1", "r:2:i:1 n3 0 1"}},
        {"parameters: instance values, defaults, formulas and unknown names",
         {".subckt p a w=2 l=3", "r1 a 0 {w}", "r2 a 0 'l'", "r3 a 0 {2*w}", "r4 a 0 {other}",
          ".ends", "x7 n p w=5 extra=1"},
         {"r:7:1 n 0 5", "r:7:2 n 0 3", "r:7:3 n 0 {2*w}", "r:7:4 n 0 {other}"}},
        {"macromodel mode parameters",
         {".subckt mm e m xi#1=0 xi#2=0", "r1 e m {xi#1}", "r2 e 0 {xi#2}", ".ends",
          "xmacromodel3 1 2 mm xi#1=0.5 xi#2=2"},
         {"r:macromodel3:1 1 2 0.5", "r:macromodel3:2 1 0 2"}},
        {"a name defined twice names the definition found last",
         {".subckt d a", "r1 a 0 1", ".ends", ".subckt d a", "r2 a 0 2", ".ends", "x1 n d"},
         {"r:1:2 n 0 2"}},
        {"ground and the fixed mechanical node stay global",
         {".subckt g top", "r1 top 0 1", "_beam1 top anchor bm", ".ends", "x3 t g"},
         {"r:3:1 t 0 1", "_b:3:eam1 t anchor bm"}},
        {"the unknowns of a mechanical terminal follow its node",
         {".subckt mm tip e", "vs tip$$z m1 0", "b1 0 w1 i=v(tip$$x)+v(tipdiv$$y)+v(mid$$x)",
          "r1 anchor$$x mid$$px 1", ".ends", "x2 n3 n4 mm"},
         {"v:2:s n3$$z 2:m1 0", "b:2:1 0 2:w1 i=v(n3$$x)+v(n3div$$y)+v(2:mid$$x)",
          "r:2:1 0 2:mid$$px 1"}},
        {"voltage and current references",
         {".subckt s top", "b1 out 0 i=v(top, bot)+i(vsense)+v(0)+i(e2)", "vsense x 0 sin(0 1 1k)",
          ".ends", "x3 t s"},
         {"b:3:1 3:out 0 i=v(t,3:bot)+i(v:3:sense)+v(0)+i(e:3:2)", "v:3:sense 3:x 0 sin(0 1 1k)"}},
        {"device references come first on mems cards and after the nodes elsewhere",
         {".subckt d a b", "f1 a b vc 2", "k1 l1 l2 0.9", "_dmp1 _b1 a b m", "_gap1 _p1 _p2 a b",
          ".ends", "x1 n1 n2 d"},
         {"f:1:1 n1 n2 v:1:c 2", "k:1:1 l:1:1 l:1:2 0.9", "_d:1:mp1 _b:1:1 n1 n2 m",
          "_g:1:ap1 _p:1:1 _p:1:2 n1 n2"}},
        {"a copy's own models are renamed on its cards, other models are not",
         {".model global d", ".subckt dm a", ".model m1 d", "d1 a 0 m1", ".ends", ".subckt dg a",
          "d1 a 0 m1", "d2 a 0 global", ".ends", "x1 n dm", "x2 n dg", "x3 n dm"},
         {".model global d", ".model 1:m1 d", "d:1:1 n 0 1:m1", "d:2:1 n 0 m1", "d:2:2 n 0 global",
          ".model 3:m1 d", "d:3:1 n 0 3:m1"}},
        {"a bipolar transistor's fourth node unless a model follows",
         {".subckt t c b e", ".model qm npn", "q1 c b e qm", "q2 c b e sub qm", "q3 c b e", ".ends",
          "x1 n1 n2 n3 t"},
         {".model 1:qm npn", "q:1:1 n1 n2 n3 1:qm", "q:1:2 n1 n2 n3 1:sub 1:qm", "q:1:3 n1 n2 n3"}},
        {"an empty definition expands to nothing",
         {".subckt e a b", ".ends", "x1 n1 n2 e", "r1 n1 n2 1"},
         {"r1 n1 n2 1"}},
        {"parentheses around the nodes",
         {".subckt amp (in out)", "r1 in out 1", ".ends", "x1 (a b) amp"},
         {"r:1:1 a b 1"}},
        {"instance cards in a body use the definitions of the level that holds it",
         {".subckt leaf p", "c1 p 0 1p", ".ends", ".subckt mid p", "x1 p leaf", "x2 p leaf",
          ".ends", "x9 top mid"},
         {"c:9:1:1 top 0 1p", "c:9:2:1 top 0 1p"}},
    };
    // These decks must also expand silently: a leftover formula or an undeclared parameter counts
    // neither as an error nor as a warning.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        std::string messages;
        EXPECT_EQ(expand(c.deck, &ok, &messages), c.expanded);
        EXPECT_TRUE(ok);
        EXPECT_EQ(messages, "");
    }
}

// The instance keyword is matched regardless of letter case: "Y" picks up the card y1. The path is
// what follows the keyword, hence r:1:1.
TEST_F(SubcircuitTest, the_shell_variables_choose_the_keywords) {
    variables["substart"] = ".sub";
    variables["subend"] = ".endsub";
    variables["subinvoke"] = "Y";
    bool ok = false;
    EXPECT_EQ(expand({".sub a p", "r1 p 0 1", ".endsub", "y1 n a"}, &ok), (Lines{"r:1:1 n 0 1"}));
    EXPECT_TRUE(ok);

    // The default keywords have to be back before the flag is tried, since the second deck uses
    // .subckt and x.
    variables.clear();
    // No .model card exists in this deck, so the expected 1:qm shows the fourth word being renamed
    // like a local node.
    flags["nobjthack"] = true;
    EXPECT_EQ(expand({".subckt t c b e", "q1 c b e qm", ".ends", "x1 n1 n2 n3 t"}, &ok),
              (Lines{"q:1:1 n1 n2 n3 1:qm"}));
}

// The chain has one definition per level, each holding an instance of the next, and a resistor in
// the last. A depth of 2 would give r:1:1:1, one path element per level plus the device's own.
// Level 22 is the last that is accepted.
TEST_F(SubcircuitTest, instances_nest_22_deep) {
    auto chain = [](int depth) {
        Lines deck;
        for (int level = 1; level <= depth; level++) {
            deck.push_back(".subckt s" + std::to_string(level) + " p");
            deck.push_back(level < depth ? "x1 p s" + std::to_string(level + 1) : "r1 p 0 1");
            deck.push_back(".ends");
        }
        deck.push_back("x1 n s1");
        return deck;
    };
    bool ok = false;
    std::string messages;
    const Lines deep = expand(chain(22), &ok, &messages);
    ASSERT_TRUE(ok) << messages;
    ASSERT_EQ(deep.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the full name repeats 1 for all 22 levels.
    EXPECT_EQ(deep[0].rfind("r:1:1:", 0), 0u);

    // The card left over names a definition that exists: the message says why it stayed.
    expand(chain(23), &ok, &messages);
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages.rfind("Error: subcircuit instances nested deeper than 22 levels: x:1:", 0),
              0u)
        << messages;
}

// The definitions sit inside one another and none is instantiated, so an accepted deck shrinks to
// the one card after the last end card. This limit concerns nested definitions and is separate
// from the 22 levels of instances.
TEST_F(SubcircuitTest, definitions_nest_1000_deep_and_deeper_nesting_is_refused) {
    auto nested = [](int depth) {
        Lines deck;
        for (int level = 0; level < depth; level++)
            deck.push_back(".subckt d" + std::to_string(level) + " p");
        deck.push_back("r1 p 0 1");
        for (int level = 0; level < depth; level++)
            deck.push_back(".ends");
        deck.push_back("r2 n 0 1");
        return deck;
    };
    bool ok = false;
    std::string messages;
    EXPECT_EQ(expand(nested(1000), &ok, &messages), (Lines{"r2 n 0 1"}));
    EXPECT_TRUE(ok) << messages;
    // Far deeper than the stack would hold if each level took a call of its own.
    expand(nested(20000), &ok, &messages);
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages, "Error: subcircuit definitions nested deeper than 1000 levels\n");
}

TEST_F(SubcircuitTest, definitions_that_multiply_are_refused_before_memory_runs_out) {
    // Seven levels of ten instances each would make ten million copies.
    Lines deck;
    // The top instance gives 10 instances of d2, those give 100 of d3, and so on up to 1000000 of
    // d7, which would bring ten resistors each. Seven levels stay well under the depth limit of
    // 22, so only the card limit can stop this deck.
    for (int level = 1; level <= 7; level++) {
        deck.push_back(".subckt d" + std::to_string(level) + " p");
        for (int i = 0; i < 10; i++)
            deck.push_back(level < 7 ? "x" + std::to_string(i) + " p d" + std::to_string(level + 1)
                                     : "r" + std::to_string(i) + " p 0 1");
        deck.push_back(".ends");
    }
    deck.push_back("x1 n d1");
    bool ok = true;
    std::string messages;
    expand(deck, &ok, &messages);
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages, "Error: subcircuit expansion exceeds 1000000 cards\n");
}

// A refused deck returns no list, and the message is compared whole, so an extra line fails too.
// Cards with too few nodes or devices, such as e1 p 0, are quoted as written, before renaming;
// leftover instances show their expanded name, as in x:1:a n1 n2 a.
TEST_F(SubcircuitTest, bad_decks_are_refused_with_their_message) {
    struct Case {
        const char* what;
        Lines deck;
        const char* messages;
    };
    // In the mutual recursion row x1 makes two instances of b, and these make four of a. The
    // expansion stops there, since a is already being expanded, and reports four pairs of messages
    // instead of doubling on to the depth limit. In the nested row the only end card closes b,
    // which leaves a open.
    const Case cases[] = {
        {"an end card outside a definition",
         {"r1 a b 1", ".ends"},
         "Error: misplaced .ends line: .ends\n"},
        {"a start card as the last card", {"r1 a b 1", ".subckt a p"}, "Error: no .ends line.\n"},
        {"a missing end card", {".subckt a p", "r1 p 0 1", "x1 n a"}, "Error: no .ends line.\n"},
        {"a nested definition without its own end card",
         {".subckt a p", ".subckt b q", "r1 q 0 1", ".ends", "x1 n a"},
         "Error: no .ends line.\n"},
        {"an instance of an unknown subcircuit",
         {".subckt a p", "r1 p 0 1", ".ends", "x1 n b"},
         "Error: unknown subckt: x1 n b\n"},
        {"a definition nested elsewhere is not visible",
         {".subckt a p", ".subckt b q", "r1 q 0 1", ".ends", ".ends", "x1 n b"},
         "Error: unknown subckt: x1 n b\n"},
        {"too few nodes",
         {".subckt a p q r", "r1 p q 1", ".ends", "x1 n1 n2 a"},
         "Too few parameters for subcircuit type \"a\" (instance: x1)\n"},
        {"too many nodes",
         {".subckt a p", "r1 p 0 1", ".ends", "x1 n1 n2 a"},
         "Too many parameters for subcircuit type \"a\" (instance: x1)\n"},
        {"a subcircuit that instantiates itself",
         {".subckt a p q", "r1 p q 1", "xa p q a", ".ends", "x1 n1 n2 a"},
         "Error: infinite subckt recursion\nError: unknown subckt: x:1:a n1 n2 a\n"},
        {"two subcircuits that instantiate each other twice (no blow-up before the refusal)",
         {".subckt a p", "x1 p b", "x2 p b", ".ends", ".subckt b p", "x1 p a", "x2 p a", ".ends",
          "x1 n a"},
         "Error: infinite subckt recursion\nError: unknown subckt: x:1:1:1 n a\n"
         "Error: infinite subckt recursion\nError: unknown subckt: x:1:1:2 n a\n"
         "Error: infinite subckt recursion\nError: unknown subckt: x:1:2:1 n a\n"
         "Error: infinite subckt recursion\nError: unknown subckt: x:1:2:2 n a\n"},
        {"an unterminated parameter reference",
         {".subckt a p", "r1 p 0 {r", ".ends", "x1 n a"},
         "Error: Incomplete parenthesis: {r\n"},
        {"a card with fewer nodes than its kind",
         {".subckt a p", "e1 p 0", ".ends", "x1 n a"},
         "Error: too few nodes: e1 p 0\n"},
        {"a coupling with one inductor",
         {".subckt a p", "k1 l1", ".ends", "x1 n a"},
         "Error: too few devs: k1 l1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = true;
        std::string messages;
        expand(c.deck, &ok, &messages);
        EXPECT_FALSE(ok);
        EXPECT_EQ(messages, c.messages);
    }
}

// Both cards stay in the list although one notice begins with "Error:", so that word alone does
// not mean refusal. The unknown device still has its node p replaced by n, whereas the short
// transistor card is renamed but keeps p as it was.
TEST_F(SubcircuitTest, notices_that_do_not_refuse_the_deck) {
    bool ok = false;
    std::string messages;
    const Lines result =
        expand({".subckt a p", "y1 p 0 1", "q1 p", ".ends", "x1 n a"}, &ok, &messages);
    EXPECT_TRUE(ok);
    EXPECT_EQ(messages, "Warning: unknown device type: y\nError: too few nodes for BJT: q1 p\n");
    EXPECT_EQ(result, (Lines{"y:1:1 n 0 1", "q:1:1 p"}));
}

} // namespace
