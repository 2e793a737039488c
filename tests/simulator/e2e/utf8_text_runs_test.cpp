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

} // namespace
