// UTF-8 text through the built program: bytes >= 0x80 are ordinary word characters in commands
// and decks, never syntax, and names keep them in the raw file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "raw_file_check.h"
#include "tarnsim_process.h"

namespace {

TEST(Utf8Text, multibyte_characters_are_never_command_syntax) {
    // Each word holds a byte that, cut to 7 bits, would be ">", "!", ";", "<" or "$".
    const struct {
        const char* word;
        const char* seven_bit_meaning;
    } cases[] = {
        {"25\u00be", ">"},     {"L\u00e4nge", "$"},   {"\u307e\u3069", ">"}, {"\u3061\u3083", "!"},
        {"\u307b\u3093", ";"}, {"\u307c\u304f", "<"}, {"\u3064\u304d", "$"}, {"\u4e2d\u592e", "$"},
    };
    for (const auto& c : cases) {
        WorkFolder folder;
        const std::string line = std::string("Temperatur ") + c.word + " Grad";
        const TarnsimResult run =
            tarnsim_run(folder, {}, "set nomoremode\necho " + line + "\nquit\n", RunSetup{.piped = true});
        EXPECT_EQ(run.status, 0) << c.word;
        EXPECT_NE(run.out.find(line + "\n"), std::string::npos)
            << c.word << " (" << c.seven_bit_meaning << ")\n"
            << run.out << run.err;
        EXPECT_EQ(run.err.find("Error"), std::string::npos) << c.word << "\n" << run.err;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  0)
            << c.word << ": a file was written";
    }
}

TEST(Utf8Text, quoting_still_hides_syntax_next_to_multibyte_text) {
    WorkFolder folder;
    const TarnsimResult run = tarnsim_run(
        folder, {}, "set nomoremode\nset w = \u00e4\necho '$w;>'\u00e4 \"$w\" $w\nquit\n",
        RunSetup{.piped = true});
    EXPECT_NE(run.out.find("$w;>\u00e4 \u00e4"), std::string::npos) << run.out << run.err;
}

// A divider between UTF-8 node names: v(ausgänge) = 1 V * 1k / 2k; the names reach the raw
// file as written, `load` reads them back and expressions name them.
TEST(Utf8Text, node_names_keep_their_utf8_in_the_raw_file) {
    WorkFolder folder;
    folder.write("deck.cir", "utf8 nodes\nV1 \u4e2d\u592e 0 1\nR1 \u4e2d\u592e ausg\u00e4nge 1k\n"
                             "R\u00e4 ausg\u00e4nge 0 1k\n.op\n.end\n");
    const TarnsimResult batch = tarnsim_run(folder, {"-b", "-r", "out.raw", "deck.cir"});
    ASSERT_EQ(batch.status, 0) << batch.err;
    const RawFile raw = raw_file_read(folder.file("out.raw"));
    ASSERT_EQ(raw.plots.size(), 1u);
    ASSERT_NE(raw_vector(raw.plots[0], "V(\u4e2d\u592e)"), nullptr);
    ASSERT_NE(raw_vector(raw.plots[0], "V(ausg\u00e4nge)"), nullptr);
    EXPECT_DOUBLE_EQ(raw_vector(raw.plots[0], "V(ausg\u00e4nge)")->real_data.at(0), 0.5);

    const TarnsimResult session =
        tarnsim_run(folder, {},
                    "set nomoremode\nload out.raw\nlet \u00e4 = 2*v(ausg\u00e4nge)\nprint \u00e4\n"
                    "show r\u00e4\nquit\nyes\n",
                    RunSetup{.piped = true});
    EXPECT_NE(session.out.find("\u00e4 = 1.000000e+00"), std::string::npos)
        << session.out << session.err;
}

// The terminal columns of text made of ASCII, Latin letters and CJK characters (two columns).
std::size_t columns(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        count += bytes == 3 && lead >= 0xE3 ? 2 : 1;
        i += bytes;
    }
    return count;
}

// True when every multibyte character of the text is whole.
bool whole_characters(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead >= 0x80 && lead < 0xC2) return false;
        for (std::size_t k = 1; k < bytes; k++)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += bytes;
    }
    return true;
}

std::string line_with(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return "";
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
}

// display, asciiplot and print col line names up by the columns they take on a terminal, and
// cut them between characters.
TEST(Utf8Text, listings_align_utf8_names_by_their_columns) {
    WorkFolder folder;
    const std::string wide = "\u51fa\u529b\u96fb\u5727\u30ce\u30fc\u30c9"; // seven, 14 columns
    folder.write("deck.cir",
                 "utf8 columns\nV1 in 0 PULSE(0 1 0 1n 1n 1 2)\nR1 in ausgangsspannung 1k\n"
                 "C1 ausgangsspannung 0 1u\nR2 in " +
                     wide + " 1k\nC2 " + wide + " 0 1u\n.tran 0.1m 1m\n.end\n");
    const TarnsimResult run = tarnsim_run(folder, {"deck.cir"},
                                          "set nomoremode\nrun\ndisplay\nasciiplot v(" + wide +
                                              ") v(ausgangsspannung)\n"
                                              "print col v(" +
                                              wide + ") v(ausgangsspannung)\nquit\nyes\n",
                                          RunSetup{.piped = true});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(whole_characters(run.out));

    // display: "    %-20s: " in columns, so every colon stands in column 24.
    for (const std::string& name :
         {"V(" + wide + ")", std::string("V(ausgangsspannung)"), std::string("time")}) {
        const std::string line = line_with(run.out, "    " + name + " ");
        ASSERT_FALSE(line.empty()) << name << "\n" << run.out;
        EXPECT_EQ(columns(line.substr(0, line.find(':'))), 24u) << line;
    }

    // asciiplot: the first vector's name takes the 8 columns left of the first tick label (at
    // column 21): four of its characters, none cut in two.
    const std::string labels = line_with(run.out, " time       v(");
    ASSERT_FALSE(labels.empty()) << run.out;
    EXPECT_NE(labels.find(" time       v(\u51fa\u529b\u96fb 0.00e+00"), std::string::npos)
        << labels;
    EXPECT_EQ(columns(labels.substr(0, labels.find("0.00e+00"))), 21u) << labels;
    EXPECT_NE(run.out.find("Legend:  + = v(" + wide + ") \n         * = v(ausgangsspannung)"),
              std::string::npos)
        << run.out;

    // print col: names cut to 15 columns and padded to 16.
    const std::string header = line_with(run.out, "Index   time");
    ASSERT_FALSE(header.empty()) << run.out;
    EXPECT_NE(header.find("v(\u51fa\u529b\u96fb\u5727\u30ce\u30fc  v(ausgangsspann "),
              std::string::npos)
        << header;
    EXPECT_EQ(columns(header.substr(0, header.find("v(ausgangs"))), 40u) << header;
}

} // namespace
