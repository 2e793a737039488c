/*
 * Turns the command table and the group list below into a help text and an index into it. topics()
 * first builds every topic in memory and checks that the groups and the table agree.
 * help_files_write() then renders the topics in that order, noting where each one's text begins,
 * and touches the disk only when all are rendered. Failure travels upward as an empty list or
 * false, with the message in *error.
 */
#include "simulator/frontend/help_files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

#include "simulator/frontend/command_table.h"
#include "simulator/util/whole_file_save.h"

namespace {

constexpr const char* file_name = "tarnsim";
// Width of the subject field in an index record. help_files_write() refuses subjects of 64 bytes
// or more, so the longest has 63 and at least one zero always follows it.
constexpr std::size_t subject_size = 64;
constexpr std::size_t links_per_line = 6;

// Every command of the table belongs to one group; a group is a topic of its own.
struct CommandGroup {
    const char* subject;
    const char* title;
    const char* text;
    std::vector<const char*> commands;
};

// The lists must cover the command table exactly: topics() fails when a table command is missing
// here, when a name here is no command, or when a name stands twice. Adding or removing a command
// therefore means changing both places. A subject may not equal a command's name, which is why the
// group is "plotting" and not "plot". The order here is the order in the main topic and in the
// text file.
const CommandGroup groups[] = {
    {"analyses",
     "Running analyses",
     "Each analysis command runs one analysis of the current circuit; run runs the deck's own.",
     {"op", "dc", "ac", "tf", "tran", "pz", "sens", "disto", "noise", "run", "resume", "reset",
      "step", "ajob", "jobs", "rjob"}},
    {"breakpoints",
     "Breakpoints, traces and saves",
     "What a running analysis saves, prints and plots as it goes, and where it stops.",
     {"stop", "trace", "save", "iplot", "status", "delete"}},
    {"circuits",
     "Circuits and devices",
     "Reading decks, choosing the current circuit, listing and changing its devices.",
     {"source", "listing", "edit", "setcirc", "show", "showmod", "alter", "state", "dump",
      "where"}},
    {"vectors",
     "Vectors and plots",
     "Result vectors grouped into plots: making, computing, printing, loading and writing them.",
     {"let", "unlet", "define", "undefine", "print", "display", "setplot", "destroy", "setscale",
      "settype", "deftype", "compose", "reshape", "transpose", "cross", "linearize", "diff",
      "fourier", "load", "write"}},
    {"plotting",
     "Plots and hardcopy",
     "Plots of vectors in text, on a display device or into a hardcopy file.",
     {"plot", "asciiplot", "hardcopy", "xgraph"}},
    {"variables",
     "Variables, aliases and history",
     "The variables of the command language, aliases of commands and the command history.",
     {"set", "unset", "shift", "strcmp", "alias", "unalias", "history", "echo"}},
    {"control",
     "Control structures",
     "Blocks of commands that repeat or run on a condition; a condition is a vector expression.",
     {"while", "repeat", "dowhile", "foreach", "if", "else", "end", "break", "continue", "label",
      "goto", "cdump"}},
    {"program",
     "Help and the program",
     "Help, the program's version, its resources, the shell and leaving the program.",
     {"help", "tutorial", "oldhelp", "newhelp", "version", "bug", "rusage", "cd", "shell",
      "rehash", "quit"}},
};

// Links are kept as subjects, not as positions or pointers, so a topic can refer to one that is
// built later, as "main" does with the groups.
struct Topic {
    std::string subject;     // the index key ("help plot" finds "plot")
    std::string description; // how a link to it reads
    std::string title;
    std::vector<std::string> text;
    std::vector<std::string> subtopics; // subjects
    std::vector<std::string> see_also;  // subjects
};

// Blank or empty text has to return early: substr() would throw if it were given npos as its
// start.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\n") - first + 1));
}

// A command's topic from its help text "arguments : what it does".
Topic command_topic(const CommandRow& row, const char* group) {
    const std::string help = trimmed(command_help_text(row));
    // The last ": " separates the two halves, so arguments may contain one themselves: "[a: b] :
    // shows it" gives the arguments "[a: b]" and the description "shows it". Without a separator
    // the whole text is the description and the usage line shows the bare name.
    const std::size_t colon = help.rfind(": ");
    const std::string arguments = colon == std::string::npos ? "" : trimmed(help.substr(0, colon));
    const std::string what = colon == std::string::npos ? help : trimmed(help.substr(colon + 2));
    Topic topic;
    topic.subject = row.name;
    topic.description = row.name;
    topic.title = std::string(row.name) + ": " + what;
    topic.text.push_back("Usage: " + std::string(row.name) +
                         (arguments.empty() ? "" : " " + arguments));
    topic.see_also.push_back(group);
    return topic;
}

// An empty result means failure and nothing else, because a successful list holds at least "main".
std::vector<Topic> topics(std::string* error) {
    std::vector<Topic> all;
    Topic main;
    main.subject = "main";
    main.description = "The tarnsim commands";
    main.title = "The tarnsim commands";
    main.text = {"tarnsim reads circuit decks, runs their analyses and works on the result",
                 "vectors. The commands are grouped below; \"help\" followed by a command's",
                 "name shows that command at once."};
    for (const CommandGroup& group : groups)
        main.subtopics.push_back(group.subject);
    all.push_back(main);

    std::map<std::string, const char*> group_of;
    for (const CommandGroup& group : groups) {
        // Subjects are the keys of the index, so a group named like a command would put two
        // records under one key.
        if (command_find(group.subject)) {
            *error = std::string("the help group ") + group.subject + " has a command's name";
            return {};
        }
        Topic topic;
        topic.subject = group.subject;
        topic.description = group.title;
        topic.title = group.title;
        topic.text.push_back(group.text);
        for (const char* name : group.commands) {
            // Each name becomes a subtopic link, and only commands of the table get a topic below;
            // an unknown name would be a link to nothing.
            if (!command_find(name)) {
                *error = std::string("the help group ") + group.subject + " names " + name +
                         ", which is no command";
                return {};
            }
            // emplace() leaves an existing entry alone and reports false, which catches a name
            // repeated within one group as well as one shared by two groups.
            if (!group_of.emplace(name, group.subject).second) {
                *error = std::string("the command ") + name + " is in two help groups";
                return {};
            }
            topic.subtopics.push_back(name);
        }
        topic.see_also.push_back("main");
        all.push_back(topic);
    }
    // The check in the other direction: the loop above proved that every listed name is a command,
    // this one proves that every command is listed. The group found becomes the command topic's
    // "see also" link.
    for (const CommandRow& row : command_table) {
        auto group = group_of.find(row.name);
        if (group == group_of.end()) {
            *error = std::string("the command ") + row.name + " is in no help group";
            return {};
        }
        all.push_back(command_topic(row, group->second));
    }
    return all;
}

// Starts a new keyword line after every six links, each written as "tarnsim:" and the subject. The
// 16 commands of "analyses" give lines of 6, 6 and 4 links; an empty list writes nothing, so
// "main" has no SEEALSO line.
void links_write(std::string& text, const char* keyword, const std::vector<std::string>& links) {
    for (std::size_t i = 0; i < links.size(); i += links_per_line) {
        text += keyword;
        for (std::size_t k = i; k < links.size() && k < i + links_per_line; ++k)
            text += (k > i ? ", " : "") + std::string(file_name) + ":" + links[k];
        text += "\n";
    }
}

bool file_write(const std::string& path, const std::string& bytes, std::string* error) {
    WholeFileSave save;
    std::FILE* file = save.open(path, false, true);
    // The order matters: commit() is reached only when the file was opened and every byte was
    // accepted, so a short write is never committed.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        !save.commit()) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

bool help_files_write(const std::string& directory, std::string* error) {
    const std::vector<Topic> all = topics(error);
    if (all.empty()) return false;
    std::string text;
    std::string index;
    for (const Topic& topic : all) {
        if (topic.subject.size() >= subject_size) {
            *error = "the help subject " + topic.subject + " is too long";
            return false;
        }
        std::string record = topic.subject;
        record.resize(subject_size, '\0');
        // Taken before the topic's own text is appended, so it is the offset of its SUBJECT line;
        // the first topic, "main", gets 0.
        const auto position = static_cast<std::uint32_t>(text.size());
        // Shifting picks the low byte first whatever the machine's byte order: position 300
        // (0x012c) is stored as 2c 01 00 00.
        for (int byte = 0; byte < 4; ++byte)
            record.push_back(static_cast<char>((position >> (8 * byte)) & 0xff));
        index += record;

        // This line carries the readable description, not the key: the group "analyses" appears
        // here as "Running analyses", while its index record holds "analyses".
        text += "SUBJECT: " + topic.description + "\n";
        text += "TITLE: " + topic.title + "\n";
        for (const std::string& line : topic.text)
            text += "TEXT: " + line + "\n";
        links_write(text, "SUBTOPIC: ", topic.subtopics);
        links_write(text, "SEEALSO: ", topic.see_also);
        text += "\n";
    }
    const std::string base = directory + "/" + file_name;
    // The index is written only after the text has been saved, since its positions are meaningful
    // only for that text.
    return file_write(base + ".txt", text, error) && file_write(base + ".idx", index, error);
}
