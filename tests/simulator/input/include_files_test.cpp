/*
 * Checks how a deck file becomes a list of cards: include files, continuation lines, line numbers,
 * limits and error reports. Most tests write small files, read them through the fixture and
 * compare the list, flattened into number and text pairs, with the expected one. Messages are
 * checked as well, along with the status flags that tell a failed include from an oversized deck.
 * The last tests cover the input path search, the clean-up of one line and the copy of a card
 * list. The path search test sets the global source_path_elements and has to reset it.
 */
#include "simulator/input/include_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "simulator/input/deck_files.h"

namespace {

struct Line {
    int number;
    std::string text;
    bool operator==(const Line&) const = default;
};

// Follows the `next` links and copies the texts. A null list gives an empty vector, so the result
// of a failed read can be passed as well.
std::vector<Line> lines_of(const CardRecord* cards) {
    std::vector<Line> lines;
    for (const CardRecord* card = cards; card; card = card->next.get())
        lines.push_back({card->line_number, card->text.str()});
    return lines;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Line.
// Failures then print "4: + b" instead of raw bytes.
void PrintTo(const Line& line, std::ostream* out) {
    *out << line.number << ": " << line.text;
}

class IncludeFilesTest : public DeckFilesTest {
protected:
    // Closes the file before returning, so the cards can't depend on it. `status` may stay null
    // when a test doesn't look at the flags.
    std::unique_ptr<CardRecord> read(const std::string& name, DeckReadStatus* status = nullptr) {
        std::FILE* file = std::fopen(path(name).c_str(), "r");
        // ASSERT_NE would not compile here, as it returns without a value and this function
        // returns one.
        EXPECT_NE(file, nullptr);
        auto cards = deck_read_lines(file, status);
        std::fclose(file);
        return cards;
    }
};

TEST_F(IncludeFilesTest, included_lines_are_numbered_between_the_two_comment_lines) {
    write("models.lib", "* models\nR7 a b 1\n.model d1 d\n");
    write("deck.cir", "title\nv1 1 0 1\nr1 1 0 1\n.include models.lib\nr2 1 0 1\n");
    auto cards = read("deck.cir");
    EXPECT_EQ(lines_of(cards.get()), (std::vector<Line>{
                                         {1, "title"},
                                         {2, "v1 1 0 1"},
                                         {3, "r1 1 0 1"},
                                         {4, "*include models.lib"},
                                         {5, "* models"},
                                         {6, "R7 a b 1"},
                                         {7, ".model d1 d"},
                                         {8, "*end of: models.lib"},
                                         {9, "r2 1 0 1"},
                                     }));
}

TEST_F(IncludeFilesTest, keyword_in_capitals_includes_and_the_rest_of_the_line_is_cut) {
    write("a.inc", "x\n");
    write("deck.cir", "title\n.INCLUDE a.inc trailing words\n");
    auto cards = read("deck.cir");
    // The file name ends at the first blank after it. The comment keeps the capitals as written.
    EXPECT_EQ(lines_of(cards.get()), (std::vector<Line>{
                                         {1, "title"},
                                         {2, "*INCLUDE a.inc"},
                                         {3, "x"},
                                         {4, "*end of: a.inc"},
                                     }));
}

TEST_F(IncludeFilesTest, continuation_lines_join_across_comments_and_keep_their_file_lines) {
    write("deck.cir", "title\nr1 a\n* between\n+ b\n\n+ 1k\nr2 b 0 1k\n");
    auto cards = read("deck.cir");
    // The joined card has two blanks at each seam, one in place of the plus and one that followed
    // it. The comment in between does not break the join and stays as a card behind it. The empty
    // line takes no number, so r2, the seventh line of the file, is 6.
    EXPECT_EQ(lines_of(cards.get()), (std::vector<Line>{
                                         {1, "title"},
                                         {2, "r1 a  b  1k"},
                                         {3, "* between"},
                                         {6, "r2 b 0 1k"},
                                     }));
    const CardRecord* joined = cards->next.get();
    // The unjoined lines stay available with their own numbers, which lets a message point at the
    // right one.
    EXPECT_EQ(lines_of(joined->physical_lines()),
              (std::vector<Line>{{2, "r1 a"}, {4, "+ b"}, {5, "+ 1k"}}));
    // A card that was never continued has no such list.
    EXPECT_EQ(joined->next->physical_lines(), nullptr);
}

TEST_F(IncludeFilesTest, continuation_at_the_top_of_an_include_joins_the_card_before_it) {
    write("rest.inc", "+ 2k\n");
    write("deck.cir", "title\nr1 a b\n.include rest.inc\n");
    auto cards = read("deck.cir");
    ASSERT_NE(cards->next, nullptr);
    // The join reaches back over the include's opening comment to the last real card.
    EXPECT_EQ(cards->next->text, "r1 a b  2k");

    // A card joined inside the include and continued again behind it.
    write("rest.inc", "r2 c\n+ d\n");
    write("deck.cir", "title\n.include rest.inc\n+ e\n");
    cards = read("deck.cir");
    // Skips the title and the opening comment of the include. That comment is number 2 and the
    // closing one 5, so the three joined lines are 3, 4 and 6.
    const CardRecord* joined = cards->next->next.get();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->text, "r2 c  d  e");
    EXPECT_EQ(lines_of(joined->physical_lines()),
              (std::vector<Line>{{3, "r2 c"}, {4, "+ d"}, {6, "+ e"}}));
}

TEST_F(IncludeFilesTest, a_continuation_right_after_the_title_stays_with_an_error) {
    write("deck.cir", "title\n+ stray\nr1 a b 1\n");
    auto cards = read("deck.cir");
    ASSERT_NE(cards->next, nullptr);
    // The title can't be continued, so the line stays a card of its own that carries the error.
    EXPECT_EQ(cards->next->text, "+ stray");
    EXPECT_EQ(cards->next->error_text(), "Illegal continuation line: ignored.");
}

TEST_F(IncludeFilesTest, blank_lines_vanish_an_at_sign_ends_and_a_missing_newline_warns) {
    write("deck.cir", "title\n\n\n   \nr1 a b 1\n@ end of deck\nr2 never read\n");
    auto cards = read("deck.cir");
    // Only truly empty lines vanish; a line of blanks stays as a card and takes number 2. The line
    // with the at sign leaves no card, and nothing behind it is read.
    EXPECT_EQ(lines_of(cards.get()),
              (std::vector<Line>{{1, "title"}, {2, "   "}, {3, "r1 a b 1"}}));

    // The last line lacks its newline: it is kept, with a warning.
    write("cut.cir", "title\nr1 a b 1");
    auto cut = read("cut.cir");
    EXPECT_EQ(errors(), "Warning: premature EOF\n");
    EXPECT_EQ(lines_of(cut.get()), (std::vector<Line>{{1, "title"}, {2, "r1 a b 1"}}));

    // A file without a single line gives a null list, not an empty title card.
    write("empty.cir", "");
    EXPECT_EQ(read("empty.cir"), nullptr);
}

TEST_F(IncludeFilesTest, windows_line_ends_are_line_ends) {
    write("deck.cir", "title\r\n.op\r\n");
    auto cards = read("deck.cir");
    // The carriage return must not stay in the text, or the second card would read ".op" plus an
    // invisible character.
    EXPECT_EQ(lines_of(cards.get()), (std::vector<Line>{{1, "title"}, {2, ".op"}}));
}

TEST_F(IncludeFilesTest, an_include_without_a_name_is_dropped_with_an_error) {
    write("deck.cir", "title\n.include   \nr1 a b 1\n");
    DeckReadStatus status;
    auto cards = read("deck.cir", &status);
    EXPECT_EQ(errors(), "Error: .include filename missing\n");
    // The line is dropped without a comment card and takes no number, so r1 becomes 2. It counts
    // as a mistake in the deck and leaves include_failed unset.
    EXPECT_EQ(lines_of(cards.get()), (std::vector<Line>{{1, "title"}, {2, "r1 a b 1"}}));
    EXPECT_FALSE(status.include_failed);
}

TEST_F(IncludeFilesTest, a_missing_include_file_is_reported_and_fails_the_read) {
    write("deck.cir", "title\n.include nowhere.lib\nr1 a b 1\n");
    DeckReadStatus status;
    // This message goes to the process's stderr, so it is captured around the read instead of
    // fetched with errors().
    testing::internal::CaptureStderr();
    auto cards = read("deck.cir", &status);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "nowhere.lib: No such file or directory\n");
    EXPECT_TRUE(status.include_failed);
    // The read goes on after the failure, so the cards behind the include are still there.
    EXPECT_EQ(lines_of(cards.get()), (std::vector<Line>{{1, "title"}, {2, "r1 a b 1"}}));
}

TEST_F(IncludeFilesTest, include_cycles_are_refused_instead_of_recursing_forever) {
    write("self.cir", "title\n.include self.cir\nr1 a b 1\n");
    DeckReadStatus status;
    // deck_read_lines gets an open file and no name, so the deck has to be recognised from the
    // file itself.
    auto cards = read("self.cir", &status);
    EXPECT_TRUE(status.include_failed);
    EXPECT_EQ(errors(), "Error: .include self.cir: the file includes itself\n");
    EXPECT_EQ(lines_of(cards.get()), (std::vector<Line>{{1, "title"}, {2, "r1 a b 1"}}));

    write("a.inc", "a\n.include b.inc\n");
    write("b.inc", "b\n.include a.inc\n");
    write("deck.cir", "title\n.include a.inc\n");
    DeckReadStatus mutual;
    read("deck.cir", &mutual);
    EXPECT_TRUE(mutual.include_failed);
    // The include of a.inc inside b.inc is refused, one level below the place where a.inc was
    // first opened.
    EXPECT_EQ(errors(), "Error: .include a.inc: the file includes itself\n");
}

TEST_F(IncludeFilesTest, nesting_deeper_than_the_limit_is_refused) {
    // Writes one file more than the refused one needs, so the refusal can't be mistaken for a
    // missing file.
    for (int level = 0; level <= max_include_depth; level++)
        write("n" + std::to_string(level) + ".inc", "line " + std::to_string(level) +
                                                        "\n.include n" + std::to_string(level + 1) +
                                                        ".inc\n");
    write("deck.cir", "title\n.include n0.inc\n");
    DeckReadStatus status;
    auto cards = read("deck.cir", &status);
    EXPECT_TRUE(status.include_failed);
    // The deck counts as a level itself. With a limit of 4, the deck, n0, n1 and n2 would be open
    // and n3 refused, leaving 1 + 3 * 3 = 10 cards.
    const std::string deepest = "n" + std::to_string(max_include_depth - 1) + ".inc";
    EXPECT_EQ(errors(), "Error: .include " + deepest + ": files nested too deep\n");
    int count = 0;
    for (const CardRecord* card = cards.get(); card; card = card->next.get())
        count++;
    EXPECT_EQ(count, 1 + 3 * (max_include_depth - 1)); // each opened file: its line, 2 comments
}

// A device never ends and a pipe may never answer: only regular files are included, and the
// read goes on at once instead of waiting.
TEST_F(IncludeFilesTest, only_regular_files_are_included) {
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(path("pipe.inc").c_str(), 0600), 0);
    for (const char* name : {"/dev/zero", "pipe.inc", "."}) {
        SCOPED_TRACE(name);
        write("deck.cir", std::string("title\n.include ") + name + "\nr1 a b 1\n");
        DeckReadStatus status;
        auto cards = read("deck.cir", &status);
        EXPECT_TRUE(status.include_failed);
        EXPECT_EQ(errors(), std::string("Error: .include ") + name + ": not a regular file\n");
        EXPECT_EQ(lines_of(cards.get()), (std::vector<Line>{{1, "title"}, {2, "r1 a b 1"}}));
    }
}

// Sizes the memory can't hold are refused with the file named, without reading them whole.
TEST_F(IncludeFilesTest, a_line_or_a_deck_beyond_the_size_limits_is_refused) {
    write("huge.inc", "");
    // One byte over the limit for the whole deck. The file must exist before it can be resized.
    std::filesystem::resize_file(path("huge.inc"), max_deck_bytes + 1); // sparse: nothing written
    write("deck.cir", "title\n.include huge.inc\nr1 a b 1\n");
    DeckReadStatus status;
    read("deck.cir", &status);
    EXPECT_TRUE(status.too_large);
    EXPECT_EQ(errors(), "Error: huge.inc: the deck with its include files is larger than " +
                            std::to_string(max_deck_bytes) + " bytes\n");

    // The same file, now one byte over the line limit. It has to stay within the deck limit, or
    // the other message would come first.
    std::filesystem::resize_file(path("huge.inc"), max_deck_line_bytes + 1); // one line of NULs
    DeckReadStatus line_status;
    read("deck.cir", &line_status);
    EXPECT_TRUE(line_status.too_large);
    EXPECT_EQ(errors(), "Error: huge.inc: a line is longer than " +
                            std::to_string(max_deck_line_bytes) + " bytes\n");

    // The deck itself may come through a pipe, which has no size to look at.
    std::FILE* zeros = std::fopen("/dev/zero", "r");
    ASSERT_NE(zeros, nullptr);
    DeckReadStatus pipe_status;
    // The device never ends and holds no newline, so only a check made while reading can stop
    // this. The result is null, not a partial list.
    EXPECT_EQ(deck_read_lines(zeros, &pipe_status), nullptr);
    std::fclose(zeros);
    EXPECT_TRUE(pipe_status.too_large);
    EXPECT_EQ(errors(), "Error: standard input: a line is longer than " +
                            std::to_string(max_deck_line_bytes) + " bytes\n");
}

TEST_F(IncludeFilesTest, the_input_path_is_searched_in_order_and_the_bare_name_never) {
    std::filesystem::create_directories(path("lib"));
    std::filesystem::create_directories(path("other"));
    write("lib/a.cir", "from lib\n");
    write("other/a.cir", "from other\n");
    write("a.cir", "bare\n");
    // "empty" is never created, so the search has to pass over a directory that doesn't exist.
    std::vector<std::string> elements = {"empty", "lib", "other"};
    static std::vector<std::string>* path_list = nullptr;
    // The hook below captures nothing and reaches the local vector through this static pointer. It
    // copies the list at each call, so later changes to `elements` take effect at once.
    path_list = &elements;
    source_path_elements = [] { return std::optional<std::vector<std::string>>(*path_list); };
    auto first_line = [](std::FILE* file) {
        char buffer[64] = {};
        if (!file) return std::string("<none>");
        std::fgets(buffer, sizeof buffer, file);
        std::fclose(file);
        return std::string(buffer);
    };
    EXPECT_EQ(first_line(input_path_open("a.cir", "r")), "from lib\n");
    elements = {"empty"};
    // a.cir does exist under its bare name, but while a path list is set only the listed
    // directories count.
    EXPECT_EQ(first_line(input_path_open("a.cir", "r")), "<none>");
    EXPECT_EQ(first_line(input_path_open("./a.cir", "r")), "bare\n"); // a path opens directly
    // Must be reset before the test ends, since the hook would otherwise read a vector that is
    // gone.
    source_path_elements = nullptr;
    EXPECT_EQ(first_line(input_path_open("a.cir", "r")), "bare\n");
}

TEST(NormalizeCardLine, folds_case_outside_double_quotes_and_cleans_the_rest) {
    // Quotes turn into blanks, so the line keeps its length. An unclosed quote protects the case
    // up to the end of the line. Control characters become underscores, except the tab.
    const std::pair<std::string, std::string> cases[] = {
        {"R1 TOP 0 \"File Name\"", "r1 top 0  File Name "},
        {"V1 \"Open Quote Stays", "v1  Open Quote Stays"},
        {std::string("r1 a\x01 b\x7f"), "r1 a_ b_"},
        {"R\u00c4 \u4e2d\u592e B", "r\u00c4 \u4e2d\u592e b"}, // UTF-8 stays as written
        {"tab\tstays", "tab\tstays"},
        {"", ""},
    };
    for (const auto& [text, cleaned] : cases) {
        // The clean-up works in place, so it gets a copy and the original is left for the failure
        // message.
        std::string line = text;
        normalize_card_line(line);
        EXPECT_EQ(line, cleaned) << text;
    }
}

TEST(CardListCopy, copies_texts_errors_and_physical_lines) {
    CardRecord title(1, "title");
    title.next = std::make_unique<CardRecord>(2, "r1 a b 1k");
    title.next->error_text() = "bad";
    // Builds by hand what a joined card looks like after reading: one logical line with its two
    // physical lines attached.
    title.next->physical_lines_set(std::make_unique<CardRecord>(2, "r1 a b"));
    title.next->physical_lines()->next = std::make_unique<CardRecord>(3, "+ 1k");
    // The copy has to follow both the `next` chain and the physical lines below each card, and
    // carry the error text along.
    auto copy = card_list_copy(&title);
    EXPECT_EQ(lines_of(copy.get()), (std::vector<Line>{{1, "title"}, {2, "r1 a b 1k"}}));
    EXPECT_EQ(copy->next->error_text(), "bad");
    EXPECT_EQ(lines_of(copy->next->physical_lines()),
              (std::vector<Line>{{2, "r1 a b"}, {3, "+ 1k"}}));
}

} // namespace
