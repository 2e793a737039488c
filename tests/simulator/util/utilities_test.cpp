/*
 * Covers general helpers for storage, tokens, text, numbers, dates, timing, lines and temporary
 * files, mostly through tables of inputs with the expected results. Texts that a helper allocates
 * pass through take, which copies them into a std::string and frees the storage, so they can be
 * compared by value. The token and line tests collect results until the reader returns null, and
 * the temporary file tests run inside a directory that their fixture creates and enters.
 */
#include "simulator/util/utilities.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A null result becomes "<null>", so a table or expectation can ask for a missing text in the same
// way as for a real one.
std::string take(char* text) {
    std::string result = text ? text : "<null>";
    mem_free(text);
    return result;
}

std::vector<std::string> all_tokens(const char* line) {
    std::vector<std::string> tokens;
    const char* cursor = line;
    while (char* token = next_token(&cursor))
        tokens.push_back(take(token));
    // Null must mean the end of the line, with trailing blanks passed over too, and not a stop
    // somewhere in the middle.
    EXPECT_EQ(*cursor, '\0') << line;
    return tokens;
}

TEST(Memory, AllocZeroGivesNullAndNewStorageIsZeroFilled) {
    EXPECT_EQ(mem_alloc(0), nullptr);
    // Reallocating a null pointer acts as a fresh allocation, so its storage must be zero-filled
    // as well.
    for (void* storage : {mem_alloc(257), mem_realloc(nullptr, 257)}) {
        const auto* bytes = static_cast<const unsigned char*>(storage);
        for (int i = 0; i < 257; ++i)
            ASSERT_EQ(bytes[i], 0) << i;
        mem_free(storage);
    }
}

TEST(Memory, ReallocKeepsContentsAndFreesOnZero) {
    char* text = static_cast<char*>(mem_alloc(4));
    std::memcpy(text, "abc", 4);
    text = static_cast<char*>(mem_realloc(text, 100000));
    EXPECT_STREQ(text, "abc");
    // Size zero releases the block, so text must not be freed again after this.
    EXPECT_EQ(mem_realloc(text, 0), nullptr);
}

TEST(MemoryDeathTest, ExhaustionPrintsMessageAndExitsWithOne) {
    // The expected messages spell out SIZE_MAX and half of it as 64-bit numbers, 2^64-1 and
    // 2^63-1, so they hold only where size_t has 64 bits. Each call exits in a child process, and
    // the test itself goes on.
    EXPECT_EXIT(mem_alloc(SIZE_MAX), testing::ExitedWithCode(1),
                "malloc: Internal Error: can't allocate 18446744073709551615 bytes\\.\n");
    // Kept reachable so the leak checker of sanitizer builds stays quiet at the exit.
    static void* block = mem_alloc(8);
    EXPECT_EXIT(mem_realloc(block, SIZE_MAX / 2), testing::ExitedWithCode(1),
                "realloc: Internal Error: can't allocate 9223372036854775807 bytes\\.\n");
}

TEST(Tokens, SplitAtBlanksAndAtCommasOutsideBrackets) {
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
    };
    // Brackets protect commas but not blanks: "v(1, 2)" splits after "v(1,". Commas in a row give
    // no empty token, and a closing bracket without an opening one, as in ")x,y", also keeps the
    // comma from splitting.
    const Case cases[] = {
        {"v(1,2) , x", {"v(1,2)", "x"}},
        {"a,b", {"a", "b"}},
        {" \t  ", {}},
        {"", {}},
        {"v(1, 2)", {"v(1,", "2)"}},
        {"i[a,b],,c", {"i[a,b]", "c"}},
        {")x,y", {")x", "y"}},
        {"  tran 1n\t10n\n", {"tran", "1n", "10n"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(all_tokens(c.line), c.tokens) << '"' << c.line << '"';
}

TEST(Tokens, LongTokenIsCutButSkippedWhole) {
    // The token is longer than max_token_length; the letters past the cut must be dropped, not
    // returned as a token of their own.
    std::string line(2000, 'a');
    line += " b";
    std::vector<std::string> tokens = all_tokens(line.c_str());
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], std::string(max_token_length, 'a'));
    EXPECT_EQ(tokens[1], "b");
}

TEST(Tokens, MutableCursorAdvances) {
    char line[] = "r1 1 0";
    char* cursor = line;
    EXPECT_EQ(take(next_token(&cursor)), "r1");
    // The cursor has also passed the blank after "r1" and stands on the next token.
    EXPECT_STREQ(cursor, "1 0");
}

TEST(Strings, CaseFoldedComparisons) {
    struct Case {
        const char* a;
        const char* b;
        int prefix;
        int equal;
    };
    // The prefix check asks whether a begins b, so the order matters: "TRAN" begins "tran 1n", but
    // "tranx" does not begin "tran". An empty a begins any b, yet equals only an empty one.
    const Case cases[] = {
        {"TRAN", "tran 1n", 1, 0}, {"tranx", "tran", 0, 0}, {"", "tran", 1, 0},
        {"Tran", "tRAN", 1, 1},    {"", "", 1, 1},          {"tra", "trb", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str_prefix_nocase(c.a, c.b), c.prefix) << c.a << " / " << c.b;
        EXPECT_EQ(str_eq_nocase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

TEST(Strings, ContainsAndDecimalScan) {
    EXPECT_EQ(str_contains("tarnsim.rc", "tarnsim.rc"), 1);
    EXPECT_EQ(str_contains("x/tarnsim.rcx", ".rc"), 1);
    EXPECT_EQ(str_contains("deck", "rc"), 0);
    // Unlike strstr, which finds an empty text at the start of any other, this reports no match.
    EXPECT_EQ(str_contains("", ""), 0);

    EXPECT_EQ(scan_decimal("12ab"), 12);
    // Reading stops at the first character that is not a digit, so a leading letter or minus sign
    // gives 0.
    EXPECT_EQ(scan_decimal("x12"), 0);
    EXPECT_EQ(scan_decimal("-3"), 0);
    // A number too large for int is held at INT_MAX instead of wrapping around.
    EXPECT_EQ(scan_decimal("99999999999999999999"), INT_MAX);
}

TEST(Strings, CopiesAndJoins) {
    EXPECT_EQ(take(str_copy("abc")), "abc");
    EXPECT_EQ(take(str_concat3("a", "b", "c")), "abc");
    // Null counts by position: a null middle part is left out, but a null first part makes the
    // whole result null.
    EXPECT_EQ(take(str_concat3("a", nullptr, "c")), "ac");
    EXPECT_EQ(take(str_concat3(nullptr, "b", "c")), "<null>");

    // A negative index means none, so the brackets hold the parameter alone.
    EXPECT_EQ(take(param_ref_name(-1, "m1", "w")), "@m1[w]");
    EXPECT_EQ(take(param_ref_name(2, "m1", "w")), "@m1[w,2]");
    EXPECT_EQ(take(param_ref_name(0, nullptr, "w")), "<null>");
    EXPECT_EQ(take(param_ref_name(0, "m1", nullptr)), "<null>");

    char buffer[] = "abcdef";
    byte_copy(buffer, "xyz", 2);
    // A negative count copies nothing. The call before it copied two bytes and no terminator,
    // which is why "cdef" survives.
    byte_copy(buffer + 2, "xyz", -1);
    EXPECT_STREQ(buffer, "xycdef");
}

int digits_setting = -1;
int current_digits() {
    return digits_setting;
}

TEST(Numbers, PrecisionFollowsDigitsSettingWithRoomForTheSign) {
    struct Case {
        int digits;
        double value;
        const char* text;
    };
    // The sign costs one decimal: with a setting of 3, 250.0 gives "2.500e+02" and -250.0 gives
    // "-2.50e+02", both nine characters long. The settings -1 and 1 both print six decimals for a
    // positive number.
    const Case cases[] = {
        {-1, 1.5, "1.500000e+00"}, {-1, -1.5, "-1.50000e+00"}, {1, 1.5, "1.500000e+00"},
        {3, -250.0, "-2.50e+02"},  {3, 250.0, "2.500e+02"},
    };
    // The function is asked again at each print, so changing digits_setting between calls is
    // enough.
    print_number_set_digits_source(current_digits);
    for (const Case& c : cases) {
        digits_setting = c.digits;
        EXPECT_STREQ(print_number(c.value), c.text) << c.digits << " " << c.value;
    }
    digits_setting = 300;
    // One digit, the point, 300 decimals and the four characters of "e+00" make 306.
    EXPECT_EQ(std::strlen(print_number(1.0)), 306u);
    // Removing the source brings back the default of six decimals, less one for the sign, and
    // keeps digits_setting from affecting later prints.
    print_number_set_digits_source(nullptr);
    EXPECT_STREQ(print_number(-1.5), "-1.50000e+00");
}

TEST(Dates, CalendarFormWithTwoBlanksBeforeYear) {
    // 'a' a letter, '9' a digit, ' ' a blank, 'd' a day digit or its blank padding.
    const std::string form = "aaa aaa d9 99:99:99  9999";
    std::string date = date_string();
    ASSERT_EQ(date.size(), form.size()) << '"' << date << '"';
    for (std::size_t i = 0; i < form.size(); ++i) {
        char c = date[i];
        bool fits = form[i] == 'a'   ? std::isalpha(static_cast<unsigned char>(c))
                    : form[i] == '9' ? std::isdigit(static_cast<unsigned char>(c))
                    : form[i] == 'd' ? c == ' ' || std::isdigit(static_cast<unsigned char>(c))
                                     : c == form[i];
        EXPECT_TRUE(fits) << '"' << date << "\" at " << i;
    }
    auto is_name = [](const std::string& names, const std::string& name) {
        std::size_t at = names.find(name);
        // Names are three letters each, so a match counts only at a multiple of three; "unM" is
        // found at 1 and is refused.
        return at != std::string::npos && at % 3 == 0;
    };
    EXPECT_TRUE(is_name("SunMonTueWedThuFriSat", date.substr(0, 3))) << date;
    EXPECT_TRUE(is_name("JanFebMarAprMayJunJulAugSepOctNovDec", date.substr(4, 3))) << date;
}

TEST(Timer, CountsFromStart) {
    timer_start();
    usleep(20000);
    double elapsed = seconds_elapsed();
    // The sleep of 20000 microseconds is the lower bound; the wide upper one allows for a busy
    // machine.
    EXPECT_GE(elapsed, 0.02);
    EXPECT_LT(elapsed, 5.0);
}

std::vector<std::string> all_lines(const std::string& text) {
    std::string path = testing::TempDir() + "read_line_input.txt";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before fopen reads it.
    std::ofstream(path, std::ios::binary) << text;
    std::FILE* stream = std::fopen(path.c_str(), "r");
    std::vector<std::string> lines;
    while (char* line = read_line(stream))
        lines.push_back(take(line));
    std::fclose(stream);
    std::remove(path.c_str());
    return lines;
}

TEST(Lines, EmptyLinesSkippedAndLastLineKept) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string long_line = std::string(100000, 'x') + "\n";
    // Each line keeps its newline, and the last is returned even without one. A line holding a
    // single blank is not empty, so it is kept.
    const Case cases[] = {
        {"", {}},
        {"\n\n\n", {}},
        {"\n\nr1 1 0\n\n\nc1 1 0", {"r1 1 0\n", "c1 1 0"}},
        {"a\n \nb\n", {"a\n", " \n", "b\n"}},
        {long_line + long_line, {long_line, long_line}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(all_lines(c.text), c.lines);
}

class TempFiles : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "tempfilesXXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        previous = std::filesystem::current_path();
        // Temporary names without a folder are created relative to the working directory, so this
        // keeps them inside the test's own folder.
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is put back before the folder
        // is removed.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    std::filesystem::path directory;
    std::filesystem::path previous;
};

TEST_F(TempFiles, NamesAreNewEmptyFilesWithPrefixAndSuffix) {
    // This name has the default prefix and suffix, so it checks that a user's file of that form is
    // neither reused nor emptied.
    std::ofstream("sp0.tmp") << "user data";
    std::string first = take(temp_file_name(nullptr));
    std::string second = take(temp_file_name(nullptr));
    std::string prefixed = take(temp_file_name((directory / "deck").c_str()));
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(name.rfind("sp", 0), 0u) << name;
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
    }
    EXPECT_EQ(prefixed.rfind((directory / "deck").string(), 0), 0u) << prefixed;
    for (const std::string& name : {first, second, prefixed}) {
        EXPECT_TRUE(name.ends_with(".tmp")) << name;
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
        EXPECT_EQ(std::filesystem::file_size(name), 0u) << name;
    }
    std::ifstream user("sp0.tmp");
    std::string content;
    std::getline(user, content);
    EXPECT_EQ(content, "user data");
}

TEST_F(TempFiles, MissingDirectoryGivesNull) {
    EXPECT_EQ(temp_file_name((directory / "absent" / "sp").c_str()), nullptr);
}

} // namespace
