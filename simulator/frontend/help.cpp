/*
 * Prints one-line command summaries from the command table and browses topics kept in help files.
 * com_help calls help_browse when a help directory is known and com_oldhelp otherwise; com_newhelp
 * prints a summary filtered by user level and plots. In a browse, HelpFiles turns a subject into
 * an offset through an index file, topic_read loads the topic found there, and topic_browse runs
 * the dialogue. The text streams are cached in HelpFiles and shared, so a reader must seek first
 * and expect link lookups to move the stream.
 */
#include "simulator/frontend/help.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/frontend/command_table.h"
#include "simulator/output/vectors.h"
#include "simulator/shell/aliases.h"
#include "simulator/shell/lexer.h"
#include "simulator/shell/paged_output.h"
#include "simulator/shell/shell_variables.h"
#include "simulator/util/environment.h"

namespace {

// File names without directory and extension, in search order. They have to be in lower case,
// because known_help_file folds the name it is given before comparing.
constexpr const char* help_files[] = {"tarnsim"};
constexpr std::size_t subject_size = 64;
// One index record: 64 bytes of subject and then 4 bytes of position in the text file.
constexpr std::size_t index_record_size = 68;
constexpr int default_line_width = 72;
// The buffer size for fgets, so one read of a help file yields at most 511 characters.
constexpr int line_size = 512;

void summary_heading(bool all) {
    paged_puts("For a complete description read the tarnsim User's Manual manual.\n");
    if (all) return;
    paged_puts("For a list of all commands type \"help all\", for a short\n");
    paged_puts("description of \"command\", type \"help command\".\n");
}

// Returns pointers, so the rows must outlive the list. The order is that of strcmp, with upper
// case before lower case, and rows of equal name keep their table order.
std::vector<const CommandRow*> rows_by_name() {
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : command_rows_with_handlers())
        rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const CommandRow* a, const CommandRow* b) {
        return std::strcmp(a->name, b->name) < 0;
    });
    return rows;
}

void row_print(const CommandRow& row) {
    paged_printf("%s ", row.name);
    // The help text is printed as it stands and not as a format, so a percent sign in it does no
    // harm.
    paged_puts(command_help_text(row));
    paged_puts("\n");
}

std::string lower(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Link targets are read from topic text, so links_parse checks the file name against the list
// before a path is built from it.
bool known_help_file(std::string_view name) {
    for (const char* file : help_files)
        if (lower(name) == file) return true;
    return false;
}

// Where a link leads: topic_read seeks to position in the text of file. The description is what
// the numbered tables show.
struct HelpLink {
    std::string description;
    std::string file;
    long position = 0;
};

// One topic opened during a browse. It owns the topics opened from it through children, while
// parent only points back. Children are held by pointer so that their addresses stay valid when
// the vector grows.
struct HelpTopic {
    std::string title;
    std::vector<std::string> text;
    std::vector<HelpLink> subtopics;
    std::vector<HelpLink> see_also;
    HelpTopic* parent = nullptr;
    std::vector<std::unique_ptr<HelpTopic>> children;
};

// Has to follow the failing call directly, before anything else can change errno.
void system_error(const std::string& path) {
    std::fprintf(error_stream, "%s: %s\n", path.c_str(), std::strerror(errno));
}

// The help files of one browse: their index positions and their open text files.
class HelpFiles {
public:
    explicit HelpFiles(std::string directory) : directory_(std::move(directory)) {}
    ~HelpFiles() {
        // An entry is null when its file could not be opened.
        for (auto& [name, file] : texts_)
            if (file) std::fclose(file);
    }
    // A copy would hold the same streams, and the second destructor would close them again.
    HelpFiles(const HelpFiles&) = delete;
    HelpFiles& operator=(const HelpFiles&) = delete;

    std::optional<long> position(const std::string& file, std::string_view subject);
    std::FILE* text(const std::string& file);

private:
    std::string path(const std::string& file, const char* extension) const {
        return directory_ + "/" + file + extension;
    }

    std::string directory_;
    // Keyed by the lower-case file name. A failed open is stored as null, so its error is printed
    // once and later requests fail quietly.
    std::map<std::string, std::FILE*> texts_;
};

// Reads the index from its start on every call and stops at the first record with exactly this
// subject, case included. A missing index file is reported; a missing subject is left to the
// caller. An incomplete record at the end finishes the search.
std::optional<long> HelpFiles::position(const std::string& file, std::string_view subject) {
    const std::string index_path = path(file, ".idx");
    std::FILE* index = std::fopen(index_path.c_str(), "rb");
    if (!index) {
        system_error(index_path);
        return std::nullopt;
    }
    // A longer subject is cut to the 64 characters that a record can hold, as otherwise it could
    // never match.
    const std::string wanted(subject.substr(0, std::min(subject.size(), subject_size)));
    unsigned char record[index_record_size];
    std::optional<long> found;
    while (!found && std::fread(record, 1, sizeof record, index) == sizeof record) {
        const char* name = reinterpret_cast<const char*>(record);
        // A subject that fills its 64 bytes has no terminating zero, so the length must be
        // bounded.
        const std::size_t length = strnlen(name, subject_size);
        if (std::string_view(name, length) != wanted) continue;
        std::uint32_t at = 0;
        // The position is stored with its lowest byte first, so the bytes are taken from the last
        // to the first: 10 27 00 00 in hexadecimal gives 0x2710, which is 10000.
        for (int i = 3; i >= 0; --i)
            at = (at << 8) | record[subject_size + static_cast<std::size_t>(i)];
        found = static_cast<long>(at);
    }
    std::fclose(index);
    return found;
}

// The stream stays open and belongs to this object, so callers must not close it. Its read
// position is wherever the last user left it.
std::FILE* HelpFiles::text(const std::string& file) {
    auto cached = texts_.find(lower(file));
    if (cached != texts_.end()) return cached->second;
    const std::string text_path = path(file, ".txt");
    std::FILE* stream = std::fopen(text_path.c_str(), "r");
    if (!stream) system_error(text_path);
    texts_[lower(file)] = stream;
    return stream;
}

std::optional<std::string> line_read(std::FILE* file) {
    char buffer[line_size];
    // A line longer than the buffer arrives in pieces, one per call, and only the last piece has a
    // newline to remove. No result means the end of the file or a read error.
    if (!std::fgets(buffer, sizeof buffer, file)) return std::nullopt;
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

std::string after(const std::string& line, std::size_t count) {
    // A line shorter than the keyword gives an empty string, where substr alone would throw.
    return line.size() > count ? line.substr(count) : std::string();
}

// The description of the topic at a position (its subject line without its keyword).
std::optional<std::string> description_at(HelpFiles& files, const std::string& file,
                                          long position) {
    std::FILE* text = files.text(file);
    if (!text || std::fseek(text, position, SEEK_SET) != 0) return std::nullopt;
    std::optional<std::string> subject = line_read(text);
    if (!subject) return std::nullopt;
    return after(*subject, 9);
}

// Splits text such as "tarnsim:plot, tarnsim:print" into file and subject pairs. A subject
// therefore cannot contain blanks or commas, though it may contain further colons, since the first
// one divides the pair. Pairs that name an unlisted file or an unknown subject are dropped, so the
// result may be shorter than the text. The lookups move the shared text stream.
std::vector<HelpLink> links_parse(HelpFiles& files, const std::string& text) {
    std::vector<HelpLink> links;
    std::size_t at = 0;
    auto separator = [](char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n'; };
    while (at < text.size()) {
        while (at < text.size() && separator(text[at]))
            ++at;
        if (at >= text.size()) break;
        std::size_t end = at;
        while (end < text.size() && !separator(text[end]))
            ++end;
        const std::string token = text.substr(at, end - at);
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
            std::fprintf(error_stream, "bad filename:subject pair %s\n", text.c_str() + at);
            // After a word without a colon everything up to the next comma is dropped: in "foo
            // bar, tarnsim:plot" the reading goes on behind the comma.
            const std::size_t comma = text.find(',', at);
            at = comma == std::string::npos ? text.size() : comma + 1;
            continue;
        }
        // Moved on before the tests below, as each of their continue statements would otherwise
        // meet the same word again.
        at = end;
        const std::string file = lower(token.substr(0, colon));
        if (!known_help_file(file)) continue;
        std::optional<long> position = files.position(file, token.substr(colon + 1));
        if (!position) continue;
        std::optional<std::string> description = description_at(files, file, *position);
        if (!description) continue;
        links.push_back(HelpLink{*description, file, *position});
    }
    return links;
}

// Reads a topic in a fixed order: a first line that is discarded, the title line, lines to be
// skipped, then the text, sub-topic and see-also lines. A section ends at the first line with
// another beginning, so lines out of this order are not picked up. Null when the file, the seek or
// one of the first two lines fails.
std::unique_ptr<HelpTopic> topic_read(HelpFiles& files, const std::string& file, long position) {
    std::FILE* text = files.text(file);
    if (!text || std::fseek(text, position, SEEK_SET) != 0) return nullptr;
    if (!line_read(text)) return nullptr;
    std::optional<std::string> title = line_read(text);
    if (!title) return nullptr;
    auto topic = std::make_unique<HelpTopic>();
    topic->title = after(*title, 7);
    std::optional<std::string> line = line_read(text);
    // Refers to line itself and so follows each new read; at the end of the file it is false,
    // which ends the loops below.
    auto starts = [&](const char* keyword) { return line && line->starts_with(keyword); };
    while (line && !starts("TEXT: ") && !starts("SUBTOPIC: ") && !starts("SEEALSO: "))
        line = line_read(text);
    // Link lines are only collected at first. links_parse seeks in the same stream to fetch
    // descriptions, and parsing while reading would lose the place in this topic.
    std::vector<std::string> subtopic_texts;
    std::vector<std::string> see_also_texts;
    while (starts("TEXT: ")) {
        topic->text.push_back(after(*line, 6));
        line = line_read(text);
    }
    while (starts("SUBTOPIC: ")) {
        subtopic_texts.push_back(after(*line, 10));
        line = line_read(text);
    }
    while (starts("SEEALSO: ")) {
        see_also_texts.push_back(after(*line, 9));
        line = line_read(text);
    }
    for (const std::string& links : subtopic_texts) {
        std::vector<HelpLink> parsed = links_parse(files, links);
        topic->subtopics.insert(topic->subtopics.end(), parsed.begin(), parsed.end());
    }
    for (const std::string& links : see_also_texts) {
        std::vector<HelpLink> parsed = links_parse(files, links);
        topic->see_also.insert(topic->see_also.end(), parsed.begin(), parsed.end());
    }
    // Only the see-also links are sorted, by description; sub-topics keep the order of the file.
    std::stable_sort(
        topic->see_also.begin(), topic->see_also.end(),
        [](const HelpLink& a, const HelpLink& b) { return a.description < b.description; });
    return topic;
}

// Text without its font changes: an escape and the character after it, "_" and a backspace.
std::string plain(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The second step skips the character after the escape. An escape at the very end just
        // finishes the loop.
        if (text[i] == 27) {
            ++i;
            continue;
        }
        // Underlining is written as "_", backspace, letter. Dropping the first two leaves the
        // letter; a "_" without a backspace after it is kept.
        if (text[i] == '_' && i + 1 < text.size() && text[i + 1] == '\b') {
            ++i;
            continue;
        }
        shown.push_back(text[i]);
    }
    return shown;
}

void link_table(const std::vector<HelpLink>& links, int first_number, int line_width) {
    if (links.empty()) return;
    std::size_t longest = 0;
    for (const HelpLink& link : links)
        longest = std::max(longest, link.description.size());
    // The 5 characters are the two digits, the ")" with its blank, and the blank at the end of an
    // entry.
    const int button = static_cast<int>(longest) + 5;
    const int columns = std::min(line_width / button, static_cast<int>(links.size()));
    // The line is narrower than one entry. The links are then not shown, but their numbers remain
    // valid as answers.
    if (columns <= 0) {
        std::fprintf(stderr, "Help, button too big!!\n");
        return;
    }
    const int width = line_width / columns;
    const int count = static_cast<int>(links.size());
    // Rounded up, and filled column by column. Seven links with a longest description of 15 on a
    // line of 72 make entries of 20, hence 3 columns of width 24 and 3 rows; the first row holds
    // links 0, 3 and 6, the second 1 and 4.
    const int rows = (count + columns - 1) / columns;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int i = column * rows + row;
            // The last column may be short, so some places in the grid have no link.
            if (i >= count) continue;
            paged_printf("%2d) %-*s ", first_number + i, width - 5,
                         links[static_cast<std::size_t>(i)].description.c_str());
        }
        paged_puts("\n");
    }
}

void topic_show(const HelpTopic& topic, int line_width) {
    paged_output_start();
    paged_printf("\n\t%s\n", topic.title.c_str());
    for (const std::string& line : topic.text)
        paged_printf("%s\n", plain(line).c_str());
    if (!topic.subtopics.empty()) {
        paged_puts("\tSub-Topics:\n\n");
        link_table(topic.subtopics, 1, line_width);
    }
    if (!topic.see_also.empty()) {
        paged_puts("\n\tSee Also:\n\n");
        // The numbers run on from the sub-topics, and topic_browse relies on this when it turns an
        // answer back into a link.
        link_table(topic.see_also, static_cast<int>(topic.subtopics.size()) + 1, line_width);
    }
    paged_puts("\n");
}

// Needs a root that is not null and owns it, and with it every topic opened from it, until the
// dialogue ends.
void topic_browse(HelpFiles& files, std::unique_ptr<HelpTopic> root, int line_width) {
    HelpTopic* current = root.get();
    topic_show(*current, line_width);
    for (;;) {
        std::fputs("Selection (`?' for help): ", output_stream);
        std::fflush(output_stream);
        const std::optional<std::string> line = read_input_line(input_stream, line_size);
        if (!line) {
            // Clears the end-of-file state, so that later reads from the same stream are not
            // refused at once.
            std::clearerr(input_stream);
            return;
        }
        const char* answer = line->c_str();
        while (*answer == ' ' || *answer == '\t')
            ++answer;
        // Only the first character that is not a blank or tab decides, here and in the tests
        // below. Going back from the root topic ends the browse.
        if (*answer == '\0' || *answer == '\n' || *answer == '\r' || *answer == 'p') {
            if (!current->parent) return;
            current = current->parent;
            topic_show(*current, line_width);
        } else if (*answer == '?') {
            std::fputs("\nType the number of a sub-topic or see also, or one of:\n\tr\tReprint "
                       "the current topic\n\tp or CR\tReturn to the previous topic\n\tq\tQuit "
                       "help\n\t?\tPrint this message\n\n",
                       output_stream);
        } else if (*answer == 'q') {
            return;
        } else if (*answer == 'r') {
            topic_show(*current, line_width);
        } else if (std::isdigit(static_cast<unsigned char>(*answer))) {
            // strtol stops at the first character that is not a digit, so "3x" chooses 3.
            const long choice = std::strtol(answer, nullptr, 10);
            const std::size_t subtopics = current->subtopics.size();
            const std::size_t count = subtopics + current->see_also.size();
            if (choice <= 0 || static_cast<std::size_t>(choice) > count) {
                std::fprintf(error_stream, "Bad choice.\n");
                continue;
            }
            // With 3 sub-topics, the answer 5 becomes index 4 and so the second see-also link, 4 -
            // 3 = 1.
            const std::size_t index = static_cast<std::size_t>(choice) - 1;
            const HelpLink& link = index < subtopics ? current->subtopics[index]
                                                     : current->see_also[index - subtopics];
            std::unique_ptr<HelpTopic> chosen = topic_read(files, link.file, link.position);
            if (!chosen) {
                std::fprintf(stderr, "Internal error: bad link\n");
                continue;
            }
            // The parent is the topic the link was chosen from, also for a see-also link, so "p"
            // retraces the reader's steps. A topic chosen again is read again as a new child.
            chosen->parent = current;
            current->children.push_back(std::move(chosen));
            current = current->children.back().get();
            topic_show(*current, line_width);
        } else {
            std::fprintf(error_stream, "Invalid command\n");
        }
    }
}

} // namespace

void com_oldhelp(const WordList& words) {
    paged_output_start();
    // "all" is special only as the first word; later it is looked up like any other name.
    const bool all = !words.empty() && words.front() == "all";
    if (!words.empty() && !all) {
        for (const std::string& word : words) {
            const CommandRow* found = nullptr;
            for (const CommandRow& row : command_rows_with_handlers())
                if (word == row.name) {
                    found = &row;
                    break;
                }
            if (found) {
                row_print(*found);
            } else if (const AliasRecord* alias = alias_find(word)) {
                paged_printf("%s is aliased to ", word.c_str());
                paged_puts(wordlist_join(alias->words));
                paged_puts("\n");
            } else {
                paged_printf("Sorry, no help for %s.\n", word.c_str());
            }
        }
    } else {
        summary_heading(all);
        // Rows without help text are left out of the summary. Without "all", only the rows marked
        // major remain.
        for (const CommandRow* row : rows_by_name())
            if (row->help_text && (all || row->major)) row_print(*row);
    }
    paged_puts("\n");
}

void com_newhelp(const WordList& words) {
    if (!words.empty()) {
        com_oldhelp(words);
        return;
    }
    // Only the first letter of the variable counts: "a" gives 4, "i" gives 2, and anything else,
    // or no variable, leaves 1.
    int level = 1;
    std::string level_text;
    if (cp_getvar("level", &level_text) && !level_text.empty()) {
        if (level_text.front() == 'a') level = 4;
        if (level_text.front() == 'i') level = 2;
    }
    int plots = 0;
    for (const PlotRecord* plot = plot_list.get(); plot; plot = plot->next.get())
        ++plots;
    // A list with a single plot still counts as having no plots.
    const int environment = plots > 1 ? help_has_plots : help_no_plots;
    paged_output_start();
    summary_heading(false);
    for (const CommandRow* row : rows_by_name()) {
        const int help_level = row->help_level;
        // The limits are 8192, 16384 and 32768 for the levels 1, 2 and 4, and a row must lie below
        // the limit. A help level of 8192 is thus hidden at level 1 and shown from level 2 on.
        if (!row->help_text || help_level >= level * 8192) continue;
        // The low 12 bits say in which situations a row is useful. With none of them set it is
        // shown in either; otherwise it must share a bit with the present one.
        if ((help_level & 0xfff) && !(help_level & environment)) continue;
        row_print(*row);
    }
    paged_puts("\n");
}

void com_help(const WordList& words) {
    std::string directory;
    // The shell variable goes before the directory from the environment settings.
    if (!cp_getvar("helppath", &directory)) directory = env_settings().help_directory;
    if (directory.empty()) {
        std::fprintf(error_stream, "Note: defaulting to old help.\n\n");
        com_oldhelp(words);
        return;
    }
    help_browse(directory, words);
}

void help_browse(const std::string& directory, const WordList& words) {
    int line_width = default_line_width;
    if (!cp_getvar("width", &line_width)) line_width = default_line_width;
    // One object serves all the words, so a text file opened for the first topic is reused for the
    // next.
    HelpFiles files(directory);
    // Takes the first help file whose index has the subject, and returns the file's name with the
    // position because topic_read needs both.
    auto find = [&](const std::string& subject) -> std::optional<std::pair<std::string, long>> {
        for (const char* file : help_files)
            if (std::optional<long> position = files.position(file, subject))
                return std::make_pair(std::string(file), *position);
        return std::nullopt;
    };
    if (words.empty()) {
        std::optional<std::pair<std::string, long>> main_topic = find("main");
        if (!main_topic) {
            std::fprintf(stderr, "Error: no main topic\n");
            return;
        }
        std::unique_ptr<HelpTopic> topic = topic_read(files, main_topic->first, main_topic->second);
        if (!topic) {
            std::fprintf(stderr, "Error: can't read topic\n");
            return;
        }
        topic_browse(files, std::move(topic), line_width);
        return;
    }
    // Words are browsed one after another: leaving a topic with "q" ends only its own dialogue,
    // and the next word then starts. A word that is not found, or whose topic cannot be read, is
    // reported and skipped.
    for (const std::string& word : words) {
        std::optional<std::pair<std::string, long>> found = find(word);
        if (!found) {
            std::fprintf(stderr, "Error: No such topic: %s\n", word.c_str());
            continue;
        }
        std::unique_ptr<HelpTopic> topic = topic_read(files, found->first, found->second);
        if (!topic) {
            std::fprintf(stderr, "Error: can't read topic\n");
            continue;
        }
        topic_browse(files, std::move(topic), line_width);
    }
}
