/*
 * Checks how input is split into words, how prompts are printed and how control levels open and
 * close. Text reaches lex_line either as its argument or, when that is null, from lexer_stream,
 * which feed fills. Results are compared through shown, which puts brackets around words and makes
 * quoted characters visible. The prompt, the control stack and the input stream are globals, so
 * tests reset what they change.
 */
#include "simulator/shell/lexer.h"

#include "simulator/shell/front_end_fixture.h"

namespace {

class Lexer : public FrontEndTest {
protected:
    // The words with quoted characters shown as "^c".
    static std::string shown(const std::optional<WordList>& words) {
        // A missing list means end of input or a comment line. It must look different from an
        // empty list, which gives an empty text.
        if (!words) return "<none>";
        std::string text;
        for (const std::string& word : *words) {
            text += '[';
            // Looks at two characters at a time, because a quote mark belongs to the character
            // after it. If removing marks shortens the pair, the character is shown behind "^" and
            // both are passed over.
            for (std::size_t i = 0; i < word.size(); ++i) {
                const std::string pair = word.substr(i, 2);
                const std::string plain = without_quote_marks(pair);
                if (plain.size() < pair.size()) {
                    text += '^' + plain;
                    ++i;
                } else {
                    text += word[i];
                }
            }
            text += ']';
        }
        return text;
    }

    // Feeds `text` to the lexer as its input stream.
    void feed(const std::string& text) {
        // Lets a test feed input more than once without leaking the earlier file.
        if (lexer_stream) std::fclose(lexer_stream);
        lexer_stream = std::tmpfile();
        std::fputs(text.c_str(), lexer_stream);
        std::rewind(lexer_stream);
    }

    void TearDown() override {
        if (lexer_stream) std::fclose(lexer_stream);
        // Without this the next feed would close the same stream again.
        lexer_stream = nullptr;
        FrontEndTest::TearDown();
    }
};

TEST_F(Lexer, WordsFromStringsTable) {
    struct Case {
        const char* line;
        const char* words;
    };
    // A comma separates words but not inside parentheses, so v(1,2) stays whole. Single quotes
    // vanish and mark each character they held, while double quotes and backquotes stay in the
    // word. The \x16 byte quotes the next character, so the semicolon after it does not split the
    // word.
    const Case cases[] = {
        {"a;b", "[a][;][b]"},
        {"plot v(1,2) x", "[plot][v(1,2)][x]"},
        {"a,b", "[a][b]"},
        {",a", "[,a]"},
        {"echo 'a b'c", "[echo][^a^ ^bc]"},
        {"echo \"a b\"", "[echo][\"a b\"]"},
        {"echo \"a\\\"b\"", "[echo][\"a^\"b\"]"},
        {"echo `x y`", "[echo][`x y`]"},
        {"a>b<c&d", "[a][>][b][<][c][&][d]"},
        {"echo $<", "[echo][$<]"},
        {"  lots   of\tblanks  ", "[lots][of][blanks]"},
        {"back\\slash", "[back\\slash]"},
        {"", ""},
        {"'unclosed quote", "[^u^n^c^l^o^s^e^d^ ^q^u^o^t^e]"},
        {"x\x16;y", "[x^;y]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(lex_line(c.line)), c.words) << c.line;
}

TEST_F(Lexer, CommentLinesOnlyWhenNotInteractive) {
    EXPECT_EQ(shown(lex_line("* comment")), "<none>");
    EXPECT_EQ(shown(lex_line("a * b")), "[a][*][b]");
    // From a stream a comment line is passed over and the following line is returned, whereas a
    // comment given as an argument has nothing after it and yields no list.
    feed("* skipped\nreal line\n");
    EXPECT_EQ(shown(lex_line(nullptr)), "[real][line]");
    EXPECT_EQ(shown(lex_line(nullptr)), "<none>") << "end of non-interactive input";
}

TEST_F(Lexer, StreamInputEndsAtEachNewline) {
    // The empty line in the middle is a result of its own, an empty list, and does not end the
    // input.
    feed("first line\n\nlast");
    EXPECT_EQ(shown(lex_line(nullptr)), "[first][line]");
    EXPECT_EQ(shown(lex_line(nullptr)), "");
    EXPECT_EQ(shown(lex_line(nullptr)), "<none>") << "a last line without newline is dropped";
}

TEST_F(Lexer, LongWordsAreSplitWithOneWarning) {
    // The word is split over two calls, not into two words of one list. 511 and 88 make 599, so
    // one of the 600 characters is in neither part.
    feed(std::string(600, 'w') + "\n");
    std::optional<WordList> first = lex_line(nullptr);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->front().size(), 511u);
    std::optional<WordList> rest = lex_line(nullptr);
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->size(), 1u);
    EXPECT_EQ(rest->front().size(), 88u);
    EXPECT_EQ(err(), "Warning: line too long.\n");
}

TEST_F(Lexer, InteractiveEndOfInputRunsQuit) {
    static int quits = 0;
    // The lambda has no captures and reaches the counter because quits is static.
    quit_command = [] { ++quits; };
    interactive = true;
    completion_off = true;
    feed("");
    std::optional<WordList> words = lex_line(nullptr);
    // End of input still returns a list here, unlike in the non-interactive case, since quitting
    // is left to the command.
    EXPECT_TRUE(words);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(out(), "-> ");
    quit_command = nullptr;
    completion_off = false;
}

TEST_F(Lexer, PromptShowsEventNumberAndEscapes) {
    interactive = true;
    // The escaped "!" is printed as it is and the bare one becomes the event number 12.
    prompt_text = "tarn \\! ! -> ";
    event_number = 12;
    print_prompt();
    EXPECT_EQ(out(), "tarn ! 12 -> ");
    // A block prompt wins over prompt_text while it is set. With neither set the prompt is "-> ".
    block_prompt = "> ";
    print_prompt();
    EXPECT_EQ(out(), "> ");
    block_prompt.reset();
    prompt_text.reset();
    print_prompt();
    EXPECT_EQ(out(), "-> ");
    interactive = false;
    print_prompt();
    EXPECT_EQ(out(), "");
}

TEST_F(Lexer, ControlLevelsPushPopAndOverflow) {
    debug_trace = true;
    push();
    EXPECT_EQ(err(), "push: stackp: 0 -> 1\n");
    control_stack[1].first = std::make_unique<ControlNode>();
    cp_popcontrol();
    EXPECT_EQ(err(), "pop: stackp: 1 -> 0\n");
    cp_popcontrol();
    EXPECT_EQ(err(), "cp_popcontrol: Internal Error: stack empty\n");
    debug_trace = false;

    // Depth 0 is a level too, so 255 pushes use up all 256. Tracing is off by now, and err() must
    // therefore stay empty.
    for (int i = 0; i < 255; ++i)
        push();
    EXPECT_EQ(stack_depth, 255);
    EXPECT_EQ(err(), "");
    control_stack[255].first = std::make_unique<ControlNode>();
    push();
    EXPECT_EQ(err(), "Error: stack overflow -- max depth = 256\n");
    EXPECT_EQ(stack_depth, 255) << "the levels in use stay";
    EXPECT_TRUE(control_stack[255].first);
    // The refused push is remembered, and the first pop only cancels it. Otherwise the end of the
    // refused block would close level 255, which belongs to an outer block.
    cp_popcontrol();
    EXPECT_EQ(stack_depth, 255) << "the refused open is closed first";
    cp_popcontrol();
    EXPECT_EQ(stack_depth, 254);
    reset_control();
}

// Each node owns the next one, so default destruction would go one call deeper per node and could
// exhaust the stack with 200000 of them.
TEST_F(Lexer, LongControlChainsAreFreedWithoutRecursion) {
    auto first = std::make_unique<ControlNode>();
    ControlNode* last = first.get();
    for (int i = 0; i < 200000; ++i) {
        last->next = std::make_unique<ControlNode>();
        last->next->previous = last;
        last = last->next.get();
    }
    control_stack[0].first = std::move(first);
    reset_control();
    EXPECT_FALSE(control_stack[0].first);
}

TEST_F(Lexer, InitSetsClassesAndHistory) {
    // The fixture has already entered the break characters. Clearing them shows that lexer_init
    // sets them itself.
    char_class.fill(0);
    lexer_init();
    EXPECT_EQ(char_class[';'], break_left | break_right);
    EXPECT_EQ(char_class['a'], 0);
    int history = 0;
    // The default has to appear both as a variable and in history_limit.
    ASSERT_TRUE(cp_getvar("history", &history));
    EXPECT_EQ(history, 1000);
    EXPECT_EQ(history_limit, 1000);
}

} // namespace
