/*
 * Runs the help commands in-process and compares the text they leave in out(), err() and
 * process_errors(). The fixture can write a small index and text file and point the helppath
 * variable at them, which makes com_help browse topics instead of listing commands. Replies to the
 * browser's prompts are set up with answer() before the command runs. Reading out() or err() also
 * empties it, so each comparison sees just what was written since the last read.
 */
#include "simulator/frontend/help.h"

#include <cstdint>
#include <map>

#include "command_language_fixture.h"
#include "simulator/frontend/help_files.h"

namespace {

class Help : public CommandLanguageTest {
protected:
    // Writes the help files: topics of (index subject, subject line text, title, body lines).
    struct Topic {
        std::string subject;
        std::string description;
        std::string title;
        std::vector<std::string> lines;
    };

    // An index record has 68 bytes: the subject, cut to 64 and padded with NULs, then the topic's
    // byte offset in the text file.
    void help_files(const std::vector<Topic>& topics) {
        std::string text;
        std::string index;
        for (const Topic& topic : topics) {
            std::string record(68, '\0');
            record.replace(0, std::min<std::size_t>(topic.subject.size(), 64),
                           topic.subject.substr(0, 64));
            // Taken before the topic's text is appended, so the offset points at its SUBJECT line;
            // the first topic gets 0.
            const auto at = static_cast<std::uint32_t>(text.size());
            // The low byte goes first whatever the host's byte order: offset 300 is stored as 44,
            // 1, 0, 0.
            for (int i = 0; i < 4; ++i)
                record[64 + static_cast<std::size_t>(i)] = static_cast<char>((at >> (8 * i)) & 0xff);
            index += record;
            text += "SUBJECT: " + topic.description + "\nTITLE: " + topic.title + "\n";
            for (const std::string& line : topic.lines)
                text += line + "\n";
        }
        // Both streams are temporaries, so they are flushed and closed at the end of their
        // statements, before a command reads the files.
        std::ofstream(path("tarnsim.idx"), std::ios::binary) << index;
        std::ofstream(path("tarnsim.txt")) << text;
        cp_vset(VariableRecord::of_string("helppath", folder_.string()));
    }
};

TEST_F(Help, OldHelpTable) {
    alias_define("begin", {"if", "1"});
    com_oldhelp({"quit", "while", "begin"});
    EXPECT_EQ(out(), "quit : Quit Velmora.\nSorry, no help for while.\n"
                     "begin is aliased to if 1\n\n");
    com_oldhelp({"all"});
    const std::string all = out();
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(all.rfind("For a complete description read the tarnsim User's Manual manual.\n"
                        "ac [.ac line args] : Do an ac analysis.\n",
                        0),
              0u)
        << all;
    EXPECT_NE(all.find("rehash : Rebuild the unix command database.\n"), std::string::npos);
    EXPECT_EQ(all.find("cdump"), std::string::npos);
    // The leading newline ties the match to the start of a line; the word inside some description
    // would not count.
    EXPECT_EQ(all.find("\nwhile"), std::string::npos);
    EXPECT_LT(all.find("\nalias "), all.find("\nalter "));
}

// No helppath is set here, so com_help falls back to the old listing and says so in err().
TEST_F(Help, MajorCommandsWithoutAHelpDirectory) {
    com_help({});
    EXPECT_EQ(err(), "Note: defaulting to old help.\n\n");
    const std::string listing = out();
    EXPECT_NE(listing.find("description of \"command\", type \"help command\".\n"),
              std::string::npos);
    EXPECT_NE(listing.find("\nquit : Quit Velmora.\n"), std::string::npos);
    EXPECT_EQ(listing.find("\nalter "), std::string::npos) << "not a major command";
}

TEST_F(Help, NewHelpLevels) {
    com_newhelp({});
    const std::string beginner = out();
    WordList listed;
    const std::string header_end = "type \"help command\".\n";
    // Starts just past the heading and takes the first word of each line up to the first blank
    // line, so "quit : Quit Velmora." yields "quit".
    std::size_t at = beginner.find(header_end) + header_end.size();
    while (at < beginner.size() && beginner[at] != '\n') {
        const std::size_t end = beginner.find('\n', at);
        listed.push_back(beginner.substr(at, beginner.find(' ', at) - at));
        at = end + 1;
    }
    EXPECT_EQ(listed, (WordList{"display", "load", "print", "quit", "tutorial"}));
    // Raising the level adds commands such as alias, which the exact list above shows to be absent
    // for a beginner.
    cp_vset(VariableRecord::of_string("level", "advanced"));
    com_newhelp({});
    EXPECT_NE(out().find("\nalias [[word] alias] : Define an alias.\n"), std::string::npos);
}

TEST_F(Help, BrowserFollowsLinks) {
    // The escape sequence and the underscore with its backspace must vanish from the shown text.
    // The literal is split after \x1b because the B would otherwise be read as another hex digit.
    // Of the bad links, "broken" is reported, while "nofile:one" is dropped without a message.
    help_files({
        {"main", "main", "Main topic",
         {"TEXT: Welcome \x1b" "Bto _\bhelp.", "SUBTOPIC: tarnsim:one, tarnsim:two",
          "SUBTOPIC: tarnsim:three nofile:one broken", "SEEALSO: tarnsim:four tarnsim:five"}},
        {"one", "First topic", "One", {"TEXT: first text"}},
        {"two", "Second topic", "Two", {"TEXT: second text"}},
        {"three", "Third topic", "Three", {"TEXT: third text"}},
        {"four", "Fourth topic", "Four", {"TEXT: fourth text"}},
        {"five", "Fifth topic", "Five", {"TEXT: fifth text"}},
    });
    // At width 60 the three sub-topics get columns of 20 characters and the two See Also entries
    // columns of 30.
    cp_vset(VariableRecord::of_int("width", 60));
    // There are five links, so 6 is a bad choice; 4 opens "Fifth topic", which is listed before
    // "Fourth topic" although the card names it second. The empty line draws no error, xyz is an
    // invalid command and q leaves.
    answer("6\n4\n\nxyz\nq\n");
    com_help({});
    const std::string shown = out();
    EXPECT_EQ(shown.substr(0, shown.find("Selection")),
              "\n\tMain topic\nWelcome to help.\n\tSub-Topics:\n\n"
              " 1) First topic      2) Second topic     3) Third topic     \n"
              "\n\tSee Also:\n\n"
              " 4) Fifth topic                5) Fourth topic              \n\n")
        << shown;
    EXPECT_NE(shown.find("\n\tFive\nfifth text\n\n"), std::string::npos) << shown;
    EXPECT_EQ(err(), "bad filename:subject pair broken\nBad choice.\nInvalid command\n");
}

// The help files the build makes from the command table: the main topic leads to the groups, and
// every command has a topic of its own that "help" finds by the command's name.
TEST_F(Help, GeneratedFilesHaveATopicForEveryCommand) {
    std::string error;
    ASSERT_TRUE(help_files_write(folder_.string(), &error)) << error;
    cp_vset(VariableRecord::of_string("helppath", folder_.string()));
    // Opens the first group from the main topic, then leaves the browser.
    answer("1\nq\n");
    com_help({});
    const std::string main = out();
    EXPECT_EQ(main.rfind("\n\tThe tarnsim commands\n", 0), 0u) << main;
    EXPECT_NE(main.find(" 1) Running analyses"), std::string::npos) << main;
    EXPECT_NE(main.find(" 8) Help and the program"), std::string::npos) << main;
    EXPECT_NE(main.find("\n\tRunning analyses\n"), std::string::npos) << main;
    EXPECT_NE(main.find(" 1) op "), std::string::npos) << main;
    for (const CommandRow& row : command_table) {
        // Naming a topic still starts the browser, so each command needs its own q.
        answer("q\n");
        com_help({row.name});
        const std::string topic = out();
        EXPECT_EQ(topic.rfind("\n\t" + std::string(row.name) + ": ", 0), 0u) << topic;
        EXPECT_NE(topic.find("\nUsage: " + std::string(row.name)), std::string::npos) << topic;
        EXPECT_NE(topic.find("\tSee Also:"), std::string::npos) << topic;
        EXPECT_EQ(err(), "") << row.name;
    }
    answer("q\n");
    com_help({"plot"});
    EXPECT_NE(out().find("\tplot: Plot things.\nUsage: plot expr ... [vs expr] [xl xlo xhi] "
                         "[yl ylo yhi]\n"),
              std::string::npos);
}

TEST_F(Help, MissingTopics) {
    help_files({{"other", "Other", "Other", {"TEXT: x"}}});
    // The files can be read but hold no topic called "main", which is where help without arguments
    // begins.
    EXPECT_EQ(process_errors([] { com_help({}); }), "Error: no main topic\n");
    EXPECT_EQ(process_errors([] { com_help({"nothing"}); }), "Error: No such topic: nothing\n");
    cp_vset(VariableRecord::of_string("helppath", path("nowhere")));
    // An unreadable index gives two messages: the missing topic through process_errors() and the
    // file's own failure through err().
    EXPECT_EQ(process_errors([] { com_help({"x"}); }), "Error: No such topic: x\n");
    EXPECT_EQ(err(), path("nowhere") + "/tarnsim.idx: No such file or directory\n");
}

} // namespace
